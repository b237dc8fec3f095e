// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <CLI/CLI.hpp>
#include <QThread>

#include <algorithm>
#include <string>

#include "trefomat/decimal.h"
#include "trefomat/offset.h"

namespace trefomat::batch {
namespace {

QString opt(const char* text) { return QString::fromLatin1(text); }

// One character that cannot be mistaken for part of a number or a field end.
std::optional<Oddelovac> ctiOddelovac(const QString& text) {
  const QList<uint> znaky = text.toUcs4();
  if (znaky.size() != 1) return std::nullopt;
  const char32_t c = znaky.front();
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ' ||
      c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  return Oddelovac(c);
}

// The offsets' own messages, with the example decimal written the way the
// options read it.
[[noreturn]] void odmitniPosun(VadaPosunu vada, const std::string& x, const std::string& y,
                               Oddelovac regionalni) {
  throw ChybaVolby(QString::fromStdString(textVadyPosunu(vada, Ctenar::Davka, x, y, regionalni)));
}

SlozkaPosunu slozka(const Deklarace& d, VadaPosunu neniCislo, const QString& text) {
  const std::string t = text.toStdString();
  std::optional<SlozkaPosunu> s = ctiSlozkuPosunu(t, d.regionalni());
  if (!s) odmitniPosun(neniCislo, t, t, d.regionalni());
  return std::move(*s);
}

void zkontrolujPosun(const Posun& p, Oddelovac regionalni) {
  if (const auto vada = vadaPosunu(p)) odmitniPosun(*vada, p.x.text, p.y.text, regionalni);
}

Presnost ctiPresnost(const QString& text) {
  const auto p = presnostZNazvu(text.toStdString());
  if (!p) {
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
  bool ok = false;
  const long long n = text.toLongLong(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}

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

CLI::Option* Deklarace::opakovana(const char* jmeno, const char* hodnota, const std::string& popis,
                                  std::function<void(const QStringList&)> cti) {
  return pridej(jmeno, popis, std::move(cti))->option_text(std::string(hodnota) + "...");
}

CLI::Option* Deklarace::prepinac(const char* jmeno, const std::string& popis, bool& cil) {
  return app_.add_flag(std::string("--") + jmeno, cil, popis);
}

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
  return volba(jmeno, hodnota, popis, [this, jmeno, &cil, kladna](const QString& text) {
    cil = cislo(jmeno, text, kladna);
  });
}

long double Deklarace::cislo(const char* jmeno, const QString& text, bool kladne) const {
  const auto d = ctiDesetinne(text.toStdString(), regionalni_);
  if (!d || (kladne && !(*d > 0))) {
    throw ChybaVolby(opt("--%1 takes a %2decimal number such as 0.001 or 1e-4, not \"%3\"")
                         .arg(opt(jmeno), kladne ? opt("positive ") : QString(), text));
  }
  return *d;
}

bool Deklarace::dano(const char* jmeno) const { return app_.get_option(jmeno)->count() > 0; }

void Deklarace::zkontroluj() const {
  for (const auto& k : kontroly_) k();
}

CLI::Option* Deklarace::pridej(const char* jmeno, const std::string& popis,
                               std::function<void(const QStringList&)> cti) {
  CLI::Option* o = app_.add_option_function<std::vector<std::string>>(
      std::string("--") + jmeno,
      [cti = std::move(cti)](const std::vector<std::string>& texty) {
        QStringList t;
        for (const std::string& s : texty) t.push_back(QString::fromStdString(s));
        cti(t);
      },
      popis);
  // One value per occurrence, however often the option is given.
  return o->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// --- Options shared by several commands ---

namespace {
const char* const kPopisX = "The second game's moving ball starts at x = 50 + D (0.1).";
const char* const kPopisY = "The second game's moving ball starts at y = 50 + D (0).";
}  // namespace

void posun(Deklarace& d, Posun& cil) {
  d.volba("offset-x", "D", kPopisX,
          [&d, &cil](const QString& text) { cil.x = slozka(d, VadaPosunu::NeniCisloX, text); });
  d.volba("offset-y", "D", kPopisY,
          [&d, &cil](const QString& text) { cil.y = slozka(d, VadaPosunu::NeniCisloY, text); });
  d.kontrola([&d, &cil] { zkontrolujPosun(cil, d.regionalni()); });
}

void posuny(Deklarace& d, std::vector<SlozkaPosunu>& x, std::vector<SlozkaPosunu>& y) {
  const auto deklaruj = [&d](const char* jmeno, const std::string& popis, VadaPosunu neniCislo,
                             std::vector<SlozkaPosunu>& cil) {
    d.opakovana(jmeno, "D", popis, [&d, neniCislo, &cil](const QStringList& texty) {
      cil.clear();
      for (const QString& text : texty) cil.push_back(slozka(d, neniCislo, text));
    });
  };
  deklaruj("offset-x", kPopisX, VadaPosunu::NeniCisloX, x);
  deklaruj("offset-y", kPopisY, VadaPosunu::NeniCisloY, y);
  d.kontrola([&d, &x, &y] {
    for (const SlozkaPosunu& sx : x) {
      for (const SlozkaPosunu& sy : y) zkontrolujPosun(Posun(sx, sy), d.regionalni());
    }
  });
}

void presnost(Deklarace& d, const std::string& popis, Presnost& cil) {
  d.volba("precision", "P", popis, [&cil](const QString& text) { cil = ctiPresnost(text); });
}

void presnosti(Deklarace& d, const std::string& popis, std::vector<Presnost>& cil) {
  d.opakovana("precision", "P", popis, [&cil](const QStringList& texty) {
    cil.clear();
    for (const QString& text : texty) cil.push_back(ctiPresnost(text));
  });
}

void oddelovac(Deklarace& d, Oddelovac& cil) {
  cil = d.regionalni();
  d.volba("separator", "C", "Decimal separator, one character.", [&cil](const QString& text) {
    const auto s = ctiOddelovac(text);
    if (!s) {
      throw ChybaVolby(
          opt("--separator takes one character that is not a digit, sign, E, space or control "
              "character"));
    }
    cil = *s;
  });
}

void vystup(Deklarace& d, QString& cil) {
  d.volba("output", "FILE", "Write to FILE instead of standard output.",
          [&cil](const QString& text) {
            if (text.isEmpty()) throw ChybaVolby(opt("--output needs a file name"));
            cil = text;
          });
}

void behyHorizontu(Deklarace& d, long double& prah, long long& tiku, int& vlaken) {
  vlaken = std::max(1, QThread::idealThreadCount());
  d.desetinna("threshold", "H", "The record distance that ends predictability (10).", prah, true);
  d.cele("ticks", "N", "Ticks before \"never\" (20000).", tiku);
  d.volba("jobs", "J", "Threads (every core).", [&vlaken](const QString& text) {
    const auto j = pocet(text);
    if (!j) throw ChybaVolby(opt("--jobs takes a whole number of 0 or more, not \"%1\"").arg(text));
    if (*j < 1 || *j > 1024) throw ChybaVolby(opt("--jobs takes a whole number from 1 to 1024"));
    vlaken = static_cast<int>(*j);
  });
}

}  // namespace trefomat::batch
