// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <CLI/CLI.hpp>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "trefomat/bounds.h"
#include "trefomat/decimal.h"
#include "trefomat/offset.h"

namespace trefomat::batch {
namespace {

// Reads the texts of a command line into option values and refuses bad ones with a ChybaVolby.
// Options with a value pass through pridej, which registers a callback with CLI11, converts the
// texts to Qt strings and hands them to a reader; switches are bound to their bool directly.
// Readers write through references into the command's own struct, so the struct and the Deklarace
// must stay in place until parsing is over. Checks across several options are collected during
// declaration and run by zkontroluj, which has to be called after the parse.
QString opt(const char* text) { return QString::fromLatin1(text); }

// One character that cannot be mistaken for part of a number or a field end,
// nor breaks a line (U+0085, U+2028) or hides (a format character). U+FFFD
// stands for bytes that were no UTF-8: the arguments come decoded.
std::optional<Oddelovac> ctiOddelovac(const QString& text) {
  // Counts code points, not UTF-16 units, so a character above U+FFFF is still one. A letter
  // followed by a separate combining mark is two and is refused.
  const QList<uint> znaky = text.toUcs4();
  if (znaky.size() != 1) return std::nullopt;
  const char32_t c = znaky.front();
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ' ||
      c == 0xFFFD) {
    return std::nullopt;
  }
  // Tab and line feed are control characters, so the field and line ends of the output cannot
  // become separators. A comma passes, and so do spaces other than U+0020, which have a category
  // not listed here.
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return std::nullopt;
    default:
      return Oddelovac(c);
  }
}

// Why a decimal of the right form does not read (1e-4950, 1e5000), after
// the option's name and the value; empty for no decimal at all.
QString mimoRozsah(const QString& text, Oddelovac regionalni) {
  return QString::fromStdString(trefomat::mimoRozsah(text.toStdString(), regionalni));
}

// The offsets' own messages, with the example decimal written the way the
// options read it.
[[noreturn]] void odmitniPosun(VadaPosunu vada, const std::string& x, const std::string& y,
                               Oddelovac regionalni) {
  // Shortened here because the joint check of offsets runs from zkontroluj, outside the callback
  // in pridej that shortens the messages of the readers.
  const auto kratce = [](const std::string& t) {
    return ukazka(QString::fromStdString(t)).toStdString();
  };
  throw ChybaVolby(QString::fromStdString(
      textVadyPosunu(vada, Ctenar::Davka, kratce(x), kratce(y), regionalni)));
}

// A text that does not read gets one of two messages: the reason, when it is a decimal of the
// right form but out of range, or else the fault neniCislo, which also tells whether the x or the
// y option is meant.
SlozkaPosunu slozka(const Deklarace& d, VadaPosunu neniCislo, const QString& text) {
  const std::string t = text.toStdString();
  std::optional<SlozkaPosunu> s = ctiSlozkuPosunu(t, d.regionalni());
  if (!s) {
    const QString proc = mimoRozsah(text, d.regionalni());
    if (!proc.isEmpty()) {
      throw ChybaVolby(
          opt("%1 \"%2\" %3")
              .arg(opt(neniCislo == VadaPosunu::NeniCisloX ? "--offset-x" : "--offset-y"),
                   ukazka(text), proc));
    }
    // Just one component is known at this point, so its text fills both places and neniCislo says
    // which one is at fault.
    odmitniPosun(neniCislo, t, t, d.regionalni());
  }
  return std::move(*s);
}

void zkontrolujPosun(const Posun& p, Oddelovac regionalni) {
  if (const auto vada = vadaPosunu(p)) odmitniPosun(*vada, p.x.text, p.y.text, regionalni);
}

Presnost ctiPresnost(const QString& text) {
  const auto p = presnostZNazvu(text.toStdString());
  if (!p) {
    // The typed text is filled in last. Any earlier, a "%2" inside it would be taken for a place
    // marker by the next arg.
    throw ChybaVolby(opt("--precision takes single, double, extended or digits:D with D from "
                         "%1 to %2, not \"%3\"")
                         .arg(kNejmeneCislic)
                         .arg(kNejviceCislic)
                         .arg(text));
  }
  return *p;
}

}  // namespace

std::optional<long long> pocet(const QString& text) {
  // Digits with an optional sign and nothing around them, as the decimals
  // are read: " 5" is refused like " 0.5".
  const std::string t = text.toStdString();
  // from_chars reads a minus but no plus, so the sign is stepped over here and a minus is judged
  // after the digits are read.
  const std::size_t od = t.starts_with('+') || t.starts_with('-') ? 1 : 0;
  // A size equal to od covers both the empty text and a lone sign, so t[0] below exists.
  if (t.size() == od || t.find_first_not_of("0123456789", od) != std::string::npos)
    return std::nullopt;
  long long n = 0;
  const auto [kde, ec] = std::from_chars(t.data() + od, t.data() + t.size(), n);
  // "+5" gives 5 and "-0" gives 0, while "-5" is refused. A number above 9223372036854775807 sets
  // ec and is refused too, not wrapped round.
  if (ec != std::errc() || (t[0] == '-' && n != 0)) return std::nullopt;
  return n;
}

QString ukazka(const QString& text) {
  return QString::fromStdString(ukazkaTextu(text.toStdString()));
}

QString zkratHodnoty(const QString& zprava) {
  return QString::fromStdString(zkratHodnotyTextu(zprava.toStdString()));
}

// Repeated values arrive as one list, which lets this reader refuse them with its own message.
// CLI11 runs the callback for an option that was given, so the list has a first entry. jmeno is
// kept as a pointer and must outlive the parse, as a string literal does.
CLI::Option* Deklarace::volba(const char* jmeno, const char* hodnota, const std::string& popis,
                              std::function<void(const QString&)> cti) {
  return pridej(jmeno, popis,
                [jmeno, cti = std::move(cti)](const QStringList& texty) {
                  if (texty.size() > 1)
                    throw ChybaVolby(opt("option --%1 is given more than once").arg(opt(jmeno)));
                  cti(texty.front());
                })
      ->option_text(hodnota);
}

// The dots after the value name mark in the help that the option may be repeated. The reader gets
// all values in one call, in the order typed.
CLI::Option* Deklarace::opakovana(const char* jmeno, const char* hodnota, const std::string& popis,
                                  std::function<void(const QStringList&)> cti) {
  return pridej(jmeno, popis, std::move(cti))->option_text(std::string(hodnota) + "...");
}

CLI::Option* Deklarace::prepinac(const char* jmeno, const std::string& popis, bool& cil) {
  return app_.add_flag(std::string("--") + jmeno, cil, popis);
}

// Zero is accepted; a command that needs at least 1 has to check that itself, as lyapunov does for
// --blocks.
CLI::Option* Deklarace::cele(const char* jmeno, const char* hodnota, const std::string& popis,
                             long long& cil) {
  return volba(jmeno, hodnota, popis, [jmeno, &cil](const QString& text) {
    const auto n = pocet(text);
    if (!n) {
      throw ChybaVolby(
          opt("--%1 takes a whole number of 0 or more, not \"%2\"").arg(opt(jmeno), text));
    }
    cil = *n;
  });
}

CLI::Option* Deklarace::desetinna(const char* jmeno, const char* hodnota, const std::string& popis,
                                  long double& cil, bool kladna) {
  // Captures this because the regional separator is read when the value arrives, not when the
  // option is declared.
  return volba(jmeno, hodnota, popis, [this, jmeno, &cil, kladna](const QString& text) {
    cil = cislo(jmeno, text, kladna);
  });
}

long double Deklarace::cislo(const char* jmeno, const QString& text, bool kladne) const {
  const auto d = ctiDesetinne(text.toStdString(), regionalni_);
  if (!d) {
    // Asked just for a text that did not read: a decimal out of range gets that reason, and any
    // other text falls through to the general message below.
    const QString proc = mimoRozsah(text, regionalni_);
    if (!proc.isEmpty()) throw ChybaVolby(opt("--%1 \"%2\" %3").arg(opt(jmeno), text, proc));
  }
  // Written as a negated comparison so that a NaN would be refused as well; a test for 0 or less
  // would let it pass. Without kladne, zero and negative numbers are returned as they are.
  if (!d || (kladne && !(*d > 0))) {
    throw ChybaVolby(opt("--%1 takes a %2decimal number such as 0.001 or 1e-4, not \"%3\"")
                         .arg(opt(jmeno), kladne ? opt("positive ") : QString(), text));
  }
  return *d;
}

// Counts occurrences, so an option typed with its default value counts as given. The name must be
// one declared for this command, since CLI11 throws on an unknown one.
bool Deklarace::dano(const char* jmeno) const { return app_.get_option(jmeno)->count() > 0; }

// Runs the checks in the order they were added. The first to throw ends the run, so with several
// faults the earliest check decides the message.
void Deklarace::zkontroluj() const {
  for (const auto& k : kontroly_) k();
}

CLI::Option* Deklarace::pridej(const char* jmeno, const std::string& popis,
                               std::function<void(const QStringList&)> cti) {
  // Asking for a vector of strings leaves the reading of numbers to this code, with its own
  // separator and messages, instead of CLI11's conversions.
  CLI::Option* o = app_.add_option_function<std::vector<std::string>>(
      std::string("--") + jmeno,
      [cti = std::move(cti)](const std::vector<std::string>& texty) {
        QStringList t;
        for (const std::string& s : texty) t.push_back(QString::fromStdString(s));
        // A value of any length is echoed in a line that fits a terminal.
        try {
          cti(t);
        } catch (ChybaVolby& e) {
          // Caught by reference and thrown on, so the same exception leaves with the shortened
          // message.
          e.duvod = zkratHodnoty(e.duvod);
          throw;
        }
      },
      popis);
  // One value per occurrence, however often the option is given.
  return o->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// --- Options shared by several commands ---

namespace {
// Shared by posun and posuny. The values in brackets are plain text: the defaults themselves sit
// in each command's options and must be kept equal to them.
const char* const kPopisX = "The second game's moving ball starts at x = 50 + D (0.1).";
const char* const kPopisY = "The second game's moving ball starts at y = 50 + D (0).";
}  // namespace

void posun(Deklarace& d, Posun& cil) {
  d.volba("offset-x", "D", kPopisX,
          [&d, &cil](const QString& text) { cil.x = slozka(d, VadaPosunu::NeniCisloX, text); });
  d.volba("offset-y", "D", kPopisY,
          [&d, &cil](const QString& text) { cil.y = slozka(d, VadaPosunu::NeniCisloY, text); });
  // Runs after both options are read, so their order does not matter. With just --offset-x given,
  // it is checked together with the y that cil already held.
  d.kontrola([&d, &cil] { zkontrolujPosun(cil, d.regionalni()); });
}

void posuny(Deklarace& d, std::vector<SlozkaPosunu>& x, std::vector<SlozkaPosunu>& y) {
  const auto deklaruj = [&d](const char* jmeno, const std::string& popis, VadaPosunu neniCislo,
                             std::vector<SlozkaPosunu>& cil) {
    d.opakovana(jmeno, "D", popis, [&d, neniCislo, &cil](const QStringList& texty) {
      // Drops the defaults before the typed values go in; otherwise they would be measured as
      // well.
      cil.clear();
      for (const QString& text : texty) cil.push_back(slozka(d, neniCislo, text));
    });
  };
  deklaruj("offset-x", kPopisX, VadaPosunu::NeniCisloX, x);
  deklaruj("offset-y", kPopisY, VadaPosunu::NeniCisloY, y);
  d.kontrola([&d, &x, &y] {
    // Checks each x with each y: three of one and two of the other make six starts. The first one
    // refused ends the check.
    for (const SlozkaPosunu& sx : x) {
      for (const SlozkaPosunu& sy : y) zkontrolujPosun(Posun(sx, sy), d.regionalni());
    }
  });
}

void presnost(Deklarace& d, const std::string& popis, Presnost& cil) {
  d.volba("precision", "P", popis, [&cil](const QString& text) { cil = ctiPresnost(text); });
}

void presnosti(Deklarace& d, const std::string& popis, std::vector<Presnost>& cil) {
  // The typed list replaces the default and keeps its order and duplicates, so a precision given
  // twice stands in it twice.
  d.opakovana("precision", "P", popis, [&cil](const QStringList& texty) {
    cil.clear();
    for (const QString& text : texty) cil.push_back(ctiPresnost(text));
  });
}

void oddelovac(Deklarace& d, Oddelovac& cil) {
  // Set at declaration, because the reader below does not run when --separator is absent.
  cil = d.regionalni();
  d.volba("separator", "C", "Decimal separator, one character.", [&cil](const QString& text) {
    const auto s = ctiOddelovac(text);
    // Bytes that were no UTF-8 arrive as U+FFFD, which ctiOddelovac refuses. They are sought in
    // the whole text, since several may have come, and get a message of their own.
    if (!s && text.contains(QChar::ReplacementCharacter)) {
      throw ChybaVolby(
          opt("--separator takes one character in UTF-8, not bytes that are no UTF-8 "
              "(or U+FFFD)"));
    }
    if (!s) {
      throw ChybaVolby(
          opt("--separator takes one character that is not a digit, sign, E, space, control "
              "character or line separator"));
    }
    cil = *s;
  });
}

void vystup(Deklarace& d, QString& cil) {
  d.volba("output", "FILE", "Write to FILE instead of standard output.",
          [&cil](const QString& text) {
            // An empty cil means that no file was named, so an empty name has to be refused, or it
            // would pass for standard output.
            if (text.isEmpty()) throw ChybaVolby(opt("--output needs a file name"));
            cil = text;
          });
}

void behyHorizontu(Deklarace& d, long double& prah, long long& tiku, int& vlaken) {
  // Set before --jobs is read, so a given value replaces it; max keeps the count at 1 or more.
  // prah and tiku keep the values the caller put in them unless their options are given.
  vlaken = std::max(1, QThread::idealThreadCount());
  d.desetinna("threshold", "H", "The record distance that ends predictability (10).", prah, true);
  d.cele("ticks", "N", "Ticks before \"never\" (20000).", tiku);
  d.volba("jobs", "J", "Threads (every core).", [&vlaken](const QString& text) {
    const auto j = pocet(text);
    // The empty result is tested first, before j is read. The upper limit of 1024 also means that
    // the cast to int below loses nothing.
    if (!j || *j < 1 || *j > 1024)
      throw ChybaVolby(opt("--jobs takes a whole number from 1 to 1024, not \"%1\"").arg(text));
    vlaken = static_cast<int>(*j);
  });
}

}  // namespace trefomat::batch
