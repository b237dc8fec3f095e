// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of trefomat-batch: one subcommand per command, each
// declaring its options, how their values are read and its help in one
// function. A new option is one line in its command's function.
#include <CLI/CLI.hpp>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "commands.h"
#include "lyapunov_limits.h"
#include "trefomat/decimal.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"

namespace trefomat::batch {
namespace {

const char* const kPouziti =
    "Usage: trefomat-batch run [--ticks N] [--divergence] [OFFSETS] [--precision P]\n"
    "                          [--separator C] [--output FILE]\n"
    "       trefomat-batch step [--count N] [OFFSETS] [--precision P] [--separator C]\n"
    "                           [--output FILE]\n"
    "       trefomat-batch check FILE [--separator C]\n"
    "       trefomat-batch horizon [--offset-x D]... [--offset-y D]... [--precision P]...\n"
    "                              [--threshold H] [--ticks N] [--jobs J] [--shard K/N]\n"
    "       trefomat-batch horizon --ensemble M --radius R... [--seed S] [--summary]\n"
    "                              [--precision P]... [--threshold H] [--ticks N] [--jobs J]\n"
    "                              [--shard K/N]\n"
    "       trefomat-batch lyapunov [--time T] [--interval TAU] [--delta D0] [--precision P]\n"
    "                               [--start S]\n"
    "       trefomat-batch lyapunov --spectrum [--time T] [--precision P] [--start S]\n"
    "       trefomat-batch law [--decades A..B] [--ensemble M] [--seed S] [--precision P]\n"
    "                          [--digits D,...] [--time T | --lambda L] [--tsv]\n"
    "       trefomat-batch COMMAND --help\n"
    "  OFFSETS: [--offset-x D] [--offset-y D]; P: single, double, extended or digits:D\n"
    "  S: x1,y1,vx1,vy1,x2,y2,vx2,vy2\n";

const char* const kPopis =
    "Runs the billiard of Trefomat without a window and writes what the window would,\n"
    "or measures how fast its two games part. Each command has its own options:\n"
    "trefomat-batch COMMAND --help lists them.\n";

const char* const kPoznamky =
    "The second game's moving ball starts at (50 + Dx, 50 + Dy): --offset-x 0.1\n"
    "and --offset-y 0 unless given. --precision holds every stored value in float\n"
    "(single, the program's model), double, long double (extended), or a number of\n"
    "D decimal digits, 20 to 1000 (digits:D, MPFR), which the offsets are read into.\n"
    "\n"
    "Numbers use the decimal separator of the regional settings (LC_ALL,\n"
    "LC_NUMERIC, LANG) unless --separator gives one. Exit status: 0 success,\n"
    "1 failure, 2 bad arguments.";

// A value that does not read: the whole message, naming the option.
struct ChybaVolby : std::exception {
  explicit ChybaVolby(QString d) : duvod(std::move(d)) {}
  QString duvod;
};

QString opt(const char* text) { return QString::fromLatin1(text); }
QString qs(const std::string& text) { return QString::fromStdString(text); }

std::optional<long long> pocet(const QString& text) {
  bool ok = false;
  const long long n = text.toLongLong(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}

// One character that cannot be mistaken for part of a number or a field end.
std::optional<Oddelovac> oddelovac(const QString& text) {
  const QList<uint> znaky = text.toUcs4();
  if (znaky.size() != 1) return std::nullopt;
  const char32_t c = znaky.front();
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ' ||
      c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  return Oddelovac(c);
}

// A decimal number such as 0.001, 1e-4 or -0,01: a full stop or the regional
// separator before the fraction.
std::optional<long double> desetinne(const QString& text, Oddelovac regionalni) {
  return ctiDesetinne(text.toStdString(), regionalni);
}

// The same number as text with a full stop and no plus sign, as MPFR reads it.
std::string desetinnyText(const QString& text, Oddelovac regionalni) {
  return sTeckou(text.toStdString(), regionalni);
}

// Eight plain decimal numbers separated by commas, checked as a start; the
// reason when they are not one.
std::optional<QString> ctiStart(const QString& text, StartHry& s) {
  const QStringList casti = text.split(u',');
  if (casti.size() != 8)
    return opt("--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2, not \"%1\"").arg(text);
  for (int i = 0; i < 8; ++i) {
    const auto d = desetinne(casti[i], Oddelovac(U'.'));
    if (!d) return opt("--start: \"%1\" is not a finite decimal number").arg(casti[i]);
    s[i] = *d;
  }
  const auto vada = vadaStartu(s);
  if (!vada) return std::nullopt;
  switch (*vada) {
    case VadaStartu::NeniKonecny:
      return opt("--start takes finite numbers only");
    case VadaStartu::MimoStul:
      return opt(
          "--start puts a ball off the table (its centre must lie within x 16..184 and y "
          "16..84)");
    case VadaStartu::Prekryti:
      return opt(
          "--start puts the balls into each other (their centres must be at least 32 "
          "apart)");
    case VadaStartu::Klid:
      return opt("--start leaves both balls at rest");
  }
  return std::nullopt;
}

// The options of one command, declared into its subcommand and read into its
// own Volby. Each reader gets the texts as typed and throws ChybaVolby with
// the message when one does not read; checks of several options together run
// once everything has been read.
class Deklarace {
 public:
  Deklarace(CLI::App& prikaz, Volby& volby, Oddelovac regionalni)
      : v(volby), app_(prikaz), regionalni_(regionalni) {}

  Volby& v;

  // An option with a value, given at most once.
  CLI::Option* volba(const char* jmeno, const char* hodnota, const char* popis,
                     std::function<void(const QString&)> cti) {
    return pridej(jmeno, popis,
                  [jmeno, cti = std::move(cti)](const QStringList& texty) {
                    if (texty.size() > 1)
                      throw ChybaVolby(opt("option --%1 is given more than once").arg(opt(jmeno)));
                    cti(texty.front());
                  })
        ->option_text(hodnota);
  }

  // An option with a value that may be given several times: cti gets them all.
  CLI::Option* opakovana(const char* jmeno, const char* hodnota, const char* popis,
                         std::function<void(const QStringList&)> cti) {
    return pridej(jmeno, popis, std::move(cti))->option_text(std::string(hodnota) + "...");
  }

  CLI::Option* prepinac(const char* jmeno, const char* popis, bool& cil) {
    return app_.add_flag(std::string("--") + jmeno, cil, popis);
  }

  CLI::Option* cele(const char* jmeno, const char* hodnota, const char* popis, long long& cil) {
    return volba(jmeno, hodnota, popis, [jmeno, &cil](const QString& text) {
      const auto n = pocet(text);
      if (!n) {
        throw ChybaVolby(
            opt("--%1 takes a whole number of 0 or more, not \"%2\"").arg(opt(jmeno), text));
      }
      cil = *n;
    });
  }

  CLI::Option* desetinna(const char* jmeno, const char* hodnota, const char* popis,
                         long double& cil, bool kladna) {
    return volba(jmeno, hodnota, popis, [this, jmeno, &cil, kladna](const QString& text) {
      cil = cislo(jmeno, text, kladna);
    });
  }

  // The decimal number of option jmeno, with the full stop or the regional separator.
  long double cislo(const char* jmeno, const QString& text, bool kladne) const {
    const auto d = desetinne(text, regionalni_);
    if (!d || (kladne && !(*d > 0))) {
      throw ChybaVolby(opt("--%1 takes a %2decimal number such as 0.001 or 1e-4, not \"%3\"")
                           .arg(opt(jmeno), kladne ? opt("positive ") : QString(), text));
    }
    return *d;
  }

  // An offset as typed, as read, and as text for a precision finer than long double.
  HodnotaPosunu posun(const char* jmeno, const QString& text) const {
    return {text, cislo(jmeno, text, false), desetinnyText(text, regionalni_)};
  }

  // A check of the options together; throws ChybaVolby.
  void kontrola(std::function<void(const Volby&)> k) { kontroly_.push_back(std::move(k)); }
  void zkontroluj() const {
    for (const auto& k : kontroly_) k(v);
  }

  CLI::App& app() { return app_; }

 private:
  CLI::Option* pridej(const char* jmeno, const char* popis,
                      std::function<void(const QStringList&)> cti) {
    CLI::Option* o = app_.add_option_function<std::vector<std::string>>(
        std::string("--") + jmeno,
        [cti = std::move(cti)](const std::vector<std::string>& texty) {
          QStringList t;
          for (const std::string& s : texty) t.push_back(qs(s));
          cti(t);
        },
        popis);
    // One value per occurrence, however often the option is given.
    return o->allow_extra_args(false)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  }

  CLI::App& app_;
  Oddelovac regionalni_;
  std::vector<std::function<void(const Volby&)>> kontroly_;
};

// --- Options shared by several commands ---

void posuny(Deklarace& d, bool opakovane) {
  const auto deklaruj = [&d, opakovane](const char* jmeno, const char* popis,
                                        std::vector<HodnotaPosunu>& cil) {
    const auto cti = [&d, jmeno, &cil](const QStringList& texty) {
      cil.clear();
      for (const QString& text : texty) cil.push_back(d.posun(jmeno, text));
    };
    if (opakovane)
      d.opakovana(jmeno, "D", popis, cti);
    else
      d.volba(jmeno, "D", popis, [cti](const QString& text) { cti({text}); });
  };
  deklaruj("offset-x", "The second game's moving ball starts at x = 50 + D (0.1).", d.v.offsetX);
  deklaruj("offset-y", "The second game's moving ball starts at y = 50 + D (0).", d.v.offsetY);
  d.kontrola([](const Volby& v) {
    for (const HodnotaPosunu& x : v.offsetX) {
      for (const HodnotaPosunu& y : v.offsetY) {
        const auto vada = vadaPosunu({x.hodnota, y.hodnota});
        if (!vada) continue;
        switch (*vada) {
          case VadaPosunu::NeniCisloX:
          case VadaPosunu::NeniCisloY:
          case VadaPosunu::MimoStulX:
            throw ChybaVolby(opt("--offset-x %1 puts ball 3 off the table (its centre must lie "
                                 "within x 16..184)")
                                 .arg(x.text));
          case VadaPosunu::MimoStulY:
            throw ChybaVolby(opt("--offset-y %1 puts ball 3 off the table (its centre must lie "
                                 "within y 16..84)")
                                 .arg(y.text));
          case VadaPosunu::DoKoule:
            throw ChybaVolby(
                opt("--offset-x %1 --offset-y %2 puts ball 3 into ball 4").arg(x.text, y.text));
        }
      }
    }
  });
}

void presnost(Deklarace& d, bool opakovana, const char* popis) {
  const auto cti = [&d](const QStringList& texty) {
    d.v.precision.clear();
    for (const QString& text : texty) {
      const auto p = presnostZNazvu(text.toStdString());
      if (!p)
        throw ChybaVolby(opt("--precision takes single, double, extended or digits:D with D from "
                             "%1 to %2, not \"%3\"")
                             .arg(kNejmeneCislic)
                             .arg(kNejviceCislic)
                             .arg(text));
      d.v.precision.push_back(*p);
    }
  };
  if (opakovana)
    d.opakovana("precision", "P", popis, cti);
  else
    d.volba("precision", "P", popis, [cti](const QString& text) { cti({text}); });
}

void oddelovac(Deklarace& d) {
  d.volba("separator", "C", "Decimal separator, one character.", [&d](const QString& text) {
    const auto s = oddelovac(text);
    if (!s) {
      throw ChybaVolby(
          opt("--separator takes one character that is not a digit, sign, E, space or control "
              "character"));
    }
    d.v.sep = *s;
  });
}

void vystup(Deklarace& d) {
  d.volba("output", "FILE", "Write to FILE instead of standard output.", [&d](const QString& text) {
    if (text.isEmpty()) throw ChybaVolby(opt("--output needs a file name"));
    d.v.output = text;
  });
}

// --- The commands ---

void deklarujRun(Deklarace& d) {
  d.cele("ticks", "N", "Animation ticks (1000).", d.v.ticks);
  d.prepinac("divergence", "Write the divergence record instead of the log.", d.v.divergence);
  posuny(d, false);
  presnost(d, false, "single, double, extended or digits:D, D from 20 to 1000 (single).");
  oddelovac(d);
  vystup(d);
}

void deklarujStep(Deklarace& d) {
  d.cele("count", "N", "Number of steps (1).", d.v.count);
  posuny(d, false);
  presnost(d, false, "single, double, extended or digits:D, D from 20 to 1000 (single).");
  oddelovac(d);
  vystup(d);
}

void deklarujCheck(Deklarace& d) {
  d.app()
      .add_option_function<std::vector<std::string>>(
          "FILE", [&d](const std::vector<std::string>& s) { d.v.file = qs(s.front()); },
          "The log to read.")
      ->type_name("");
  d.kontrola([&d](const Volby&) {
    const CLI::Option* soubor = d.app().get_option("FILE");
    if (soubor->count() != 1) throw ChybaVolby(opt("check takes exactly one FILE"));
  });
  oddelovac(d);
}

// horizon --ensemble: many runs per radius instead of the sweep of offsets.
void souborHorizontu(Deklarace& d) {
  d.volba("ensemble", "M", "Runs per radius, each in a direction drawn from the seed.",
          [&d](const QString& text) {
            const auto m = pocet(text);
            if (!m || *m < 1) {
              throw ChybaVolby(
                  opt("--ensemble takes a whole number of 1 or more, not \"%1\"").arg(text));
            }
            d.v.ensemble = *m;
          });
  d.opakovana("radius", "R", "--ensemble: the length of the offset of ball 3 (up to 34).",
              [&d](const QStringList& texty) {
                for (const QString& text : texty) {
                  const long double r = d.cislo("radius", text, true);
                  if (r > 34) {
                    throw ChybaVolby(
                        opt("--radius %1 can put ball 3 off the table (34 at most)").arg(text));
                  }
                  d.v.radius.push_back({text, r, {}});
                }
              });
  d.cele("seed", "S", "--ensemble: the seed of the directions (1).", d.v.seed);
  d.prepinac("summary", "--ensemble: statistics per precision and radius instead of the runs.",
             d.v.summary);
  d.kontrola([&d](const Volby& v) {
    const auto dano = [&d](const char* jmeno) { return d.app().get_option(jmeno)->count() > 0; };
    if (v.ensemble == 0) {
      for (const char* jmeno : {"--radius", "--seed", "--summary"}) {
        if (dano(jmeno)) throw ChybaVolby(opt("%1 needs --ensemble").arg(opt(jmeno)));
      }
      return;
    }
    if (v.radius.empty()) throw ChybaVolby(opt("--ensemble needs --radius"));
    for (const char* jmeno : {"--offset-x", "--offset-y"}) {
      if (dano(jmeno)) throw ChybaVolby(opt("%1 does not combine with --ensemble").arg(opt(jmeno)));
    }
    if (v.summary && dano("--shard")) {
      throw ChybaVolby(
          opt("--summary does not combine with --shard: each shard would summarise its part"));
    }
  });
}

// The threshold, the ticks before "never" and the threads of horizon runs.
void behyHorizontu(Deklarace& d) {
  d.v.ticks = 20000;
  d.v.jobs = std::max(1, QThread::idealThreadCount());
  d.desetinna("threshold", "H", "The record distance that ends predictability (10).", d.v.threshold,
              true);
  d.cele("ticks", "N", "Ticks before \"never\" (20000).", d.v.ticks);
  d.volba("jobs", "J", "Threads (every core).", [&d](const QString& text) {
    const auto j = pocet(text);
    if (!j) throw ChybaVolby(opt("--jobs takes a whole number of 0 or more, not \"%1\"").arg(text));
    if (*j < 1 || *j > 1024) throw ChybaVolby(opt("--jobs takes a whole number from 1 to 1024"));
    d.v.jobs = static_cast<int>(*j);
  });
}

void deklarujHorizon(Deklarace& d) {
  posuny(d, true);
  presnost(
      d, true,
      "single, double, extended or digits:D, D from 20 to 1000 (single); every one given is run.");
  behyHorizontu(d);
  d.volba("shard", "K/N", "Only the combinations whose index is K mod N.",
          [&d](const QString& text) {
            static const QRegularExpression kTvar(opt(R"(^(\d{1,9})/(\d{1,9})$)"));
            const auto m = kTvar.match(text);
            if (!m.hasMatch() || m.captured(2).toInt() < 1 ||
                m.captured(1).toInt() >= m.captured(2).toInt())
              throw ChybaVolby(opt("--shard takes K/N with 0 <= K < N, not \"%1\"").arg(text));
            d.v.shard = m.captured(1).toInt();
            d.v.shards = m.captured(2).toInt();
          });
  souborHorizontu(d);
  oddelovac(d);
}

// The digits of the sweep along the path unless --digits gives them: 20 to
// 100 in steps of 5 where numbers of any digits are built in, else the three
// machine types.
std::vector<Presnost> vychoziPodel() {
  if (!presnostZNazvu("digits:20")) return {Presnost::Single, Presnost::Double, Presnost::Extended};
  std::vector<Presnost> p;
  for (int c = 20; c <= 100; c += 5) p.push_back(*presnostZNazvu("digits:" + std::to_string(c)));
  return p;
}

void deklarujLaw(Deklarace& d) {
  d.v.ensemble = 1000;
  d.v.precision = {Presnost::Extended};
  d.v.along = vychoziPodel();
  d.volba("decades", "A..B", "Across: offsets of 10^-A to 10^-B, one point a decade (3..14).",
          [&d](const QString& text) {
            static const QRegularExpression kTvar(opt(R"(^(\d{1,4})\.\.(\d{1,4})$)"));
            const auto m = kTvar.match(text);
            const int a = m.captured(1).toInt();
            const int b = m.captured(2).toInt();
            if (!m.hasMatch() || a > b || b > 1000) {
              throw ChybaVolby(
                  opt("--decades takes A..B with 0 <= A <= B <= 1000, not \"%1\"").arg(text));
            }
            d.v.decadeFrom = a;
            d.v.decadeTo = b;
          });
  d.cele("ensemble", "M",
         "Across: runs per decade, directions from the seed; 0: one straight across (1000).",
         d.v.ensemble);
  d.cele("seed", "S", "Across: the seed of the directions (1).", d.v.seed);
  presnost(d, false,
           "Across: a precision whose rounding floor lies beyond the decades (extended).");
  d.opakovana(
      "digits", "D[,D]", "Along: the digits of each run (20,25,...,100).",
      [&d](const QStringList& texty) {
        d.v.along.clear();
        for (const QString& text : texty.join(u',').split(u',')) {
          const auto p = presnostZNazvu("digits:" + text.toStdString());
          if (!p)
            throw ChybaVolby(opt("--digits takes numbers of digits from %1 to %2, not \"%3\"")
                                 .arg(kNejmeneCislic)
                                 .arg(kNejviceCislic)
                                 .arg(text));
          d.v.along.push_back(*p);
        }
      });
  behyHorizontu(d);
  d.desetinna("time", "T", "The total time of the Lyapunov exponent (1000000).", d.v.time, true);
  d.volba("lambda", "L", "The Lyapunov exponent as given, instead of measuring it.",
          [&d](const QString& text) { d.v.lambda = d.cislo("lambda", text, true); });
  d.prepinac("tsv", "The points of both sweeps, one line each, instead of the fits.", d.v.tsv);
  oddelovac(d);
}

void deklarujLyapunov(Deklarace& d) {
  d.v.precision = {Presnost::Double};
  d.desetinna("time", "T", "Total time (1000000).", d.v.time, true);
  d.desetinna("interval", "TAU", "Time between renormalisations (10).", d.v.interval, true);
  d.desetinna("delta", "D0",
              "Start separation (single 1e-2, double 1e-8, extended and digits:D 1e-10).",
              d.v.delta, true);
  presnost(d, false, "single, double, extended or digits:D, D from 20 to 1000 (double).");
  d.prepinac("spectrum", "All eight exponents (double or extended only).", d.v.spectrum);
  d.volba("start", "S", "The first game's start x1,y1,vx1,vy1,x2,y2,vx2,vy2 (full stops).",
          [&d](const QString& text) {
            StartHry s{};
            if (const auto vada = ctiStart(text, s)) throw ChybaVolby(*vada);
            d.v.start = s;
          });
  oddelovac(d);
  d.kontrola([&d](const Volby& v) {
    if (v.interval > v.time) throw ChybaVolby(opt("--interval must not exceed --time"));
    if (const auto vada = vadaLyapunova(v)) throw ChybaVolby(*vada);
    if (!v.spectrum) return;
    for (const char* jmeno : {"--interval", "--delta"}) {
      if (d.app().get_option(jmeno)->count() > 0)
        throw ChybaVolby(opt("option %1 does not apply to lyapunov --spectrum").arg(opt(jmeno)));
    }
    if (v.precision.front() != Presnost::Double && v.precision.front() != Presnost::Extended)
      throw ChybaVolby(opt("--spectrum takes --precision double or extended"));
  });
}

struct Prikaz {
  const char* jmeno;
  Volby::Prikaz prikaz;
  const char* popis;
  void (*deklarace)(Deklarace&);
};

// The first line of each description is its line in the list of commands.
const Prikaz kPrikazy[] = {
    {"run", Volby::Prikaz::Run,
     "The animation: the position log or the distance record.\n\n"
     "Start-up, one press of \"Start/Stop\", then N animation ticks of 60 ms\n"
     "(10 time units each); writes the position log as \"Uložit\" saves it, or\n"
     "with --divergence the record of the distance between corresponding balls,\n"
     "one line per tick.",
     deklarujRun},
    {"step", Volby::Prikaz::Step,
     "Single event steps and the position log.\n\n"
     "Start-up, then N single event steps: each goes to the next contact of\n"
     "two balls or of a ball and a wall, and logs the positions there.",
     deklarujStep},
    {"check", Volby::Prikaz::Check,
     "Reads a position log and names the lines that do not read.\n\n"
     "Reads a position log as \"Trajektorije\" does and names every line\n"
     "that does not read; exit status 1 when there is one.",
     deklarujCheck},
    {"horizon", Volby::Prikaz::Horizon,
     "The predictability horizon of each offset and precision.\n\n"
     "For every combination of the given offsets and precisions, the time of\n"
     "the first tick whose distance record reaches H, or \"never\" within N\n"
     "ticks.",
     deklarujHorizon},
    {"lyapunov", Volby::Prikaz::Lyapunov,
     "The largest Lyapunov exponent of the first game, or all eight.\n\n"
     "The two-copy method with renormalisation every TAU time units; with\n"
     "--spectrum all eight exponents by tangent-space dynamics.",
     deklarujLyapunov},
    {"law", Volby::Prikaz::Law,
     "How much predictable time a digit of knowledge buys, measured three ways.\n\n"
     "Horizons across the path against the offset's decade (ensemble means),\n"
     "horizons along it against the digits of the arithmetic, and ln 10 / lambda\n"
     "from the Lyapunov exponent: the slopes, in time units per decade or digit,\n"
     "with their standard errors.",
     deklarujLaw},
};

// The list of commands shows the first line of each description.
class Napoveda : public CLI::Formatter {
 public:
  std::string make_subcommand(const CLI::App* sub) const override {
    std::stringstream out;
    const std::string& popis = sub->get_description();
    CLI::detail::format_help(out, sub->get_name(), popis.substr(0, popis.find('\n')),
                             get_column_width());
    return out.str();
  }
};

// Every command with its subcommand and its own Volby.
struct Rozhrani {
  CLI::App app{kPopis, "trefomat-batch"};
  std::deque<Volby> volby;
  std::deque<Deklarace> deklarace;
  bool verze = false;

  explicit Rozhrani(Oddelovac regionalni) {
    app.allow_extras();  // named by rozeberArgumenty in the tool's own words
    app.set_help_flag("-?,-h,--help", "Displays help on commandline options.");
    app.set_help_all_flag("--help-all", "Displays help on every command and its options.");
    app.add_flag("-v,--version", verze, "Displays version information.");
    app.footer(kPoznamky);
    auto napoveda = std::make_shared<Napoveda>();
    napoveda->column_width(22);
    napoveda->label("SUBCOMMAND", "COMMAND");
    napoveda->label("Subcommands", "Commands");
    app.formatter(napoveda);
    for (const Prikaz& p : kPrikazy) {
      CLI::App* sub = app.add_subcommand(p.jmeno, std::string(p.popis) + "\n")->group("Commands");
      sub->set_help_flag("-?,-h,--help", "Displays help on the options of this command.");
      sub->set_help_all_flag();
      sub->footer(kPoznamky);
      Volby& v = volby.emplace_back();
      v.prikaz = p.prikaz;
      v.sep = regionalni;
      p.deklarace(deklarace.emplace_back(*sub, v, regionalni));
    }
  }

  // The option of that name ("--ticks") in any command, or null.
  const CLI::Option* volbaKterehokoli(const std::string& jmeno) const {
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
      if (const CLI::Option* o = sub->get_option_no_throw(jmeno)) return o;
    }
    return nullptr;
  }
};

// "--ticks=5" is "--ticks"; "-x" is "-x".
std::string jmenoVolby(const std::string& arg) { return arg.substr(0, arg.find('=')); }

// Options before the command (trefomat-batch --ticks 5 run) are the command's:
// the command goes first.
void prikazNaZacatek(std::vector<std::string>& args, const Rozhrani& r) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") return;
    if (a.starts_with('-')) {
      const CLI::Option* o = r.volbaKterehokoli(jmenoVolby(a));
      if (o && o->get_expected_min() > 0 && a.find('=') == std::string::npos) ++i;
      continue;
    }
    const bool prikaz = std::any_of(std::begin(kPrikazy), std::end(kPrikazy),
                                    [&a](const Prikaz& p) { return a == p.jmeno; });
    const auto kde = args.begin() + static_cast<std::ptrdiff_t>(i);
    if (prikaz) std::rotate(args.begin(), kde, kde + 1);
    return;
  }
}

// The first argument that no option of the command took, in the tool's words.
QString nevzato(const std::vector<std::string>& zbytek, const std::vector<std::string>& args,
                const CLI::App* prikaz, const Rozhrani& r) {
  const std::string& a = zbytek.front();
  const auto dvePomlcky = std::find(args.begin(), args.end(), "--");
  const bool zaPomlckami = std::find(dvePomlcky, args.end(), a) != args.end() &&
                           std::find(args.begin(), dvePomlcky, a) == dvePomlcky;
  if (!a.starts_with('-') || a == "-" || zaPomlckami) {
    if (!prikaz) return opt("unknown command: ") + qs(a);
    if (prikaz->get_name() == "check") return opt("check takes exactly one FILE");
    return opt("unexpected argument: ") + qs(a);
  }
  const std::string jmeno = jmenoVolby(a);
  if (prikaz && r.volbaKterehokoli(jmeno)) {
    return opt("option %1 does not apply to %2").arg(qs(jmeno), qs(prikaz->get_name()));
  }
  const std::string bezPomlcek = jmeno.substr(jmeno.find_first_not_of('-'));
  return opt("Unknown option '%1'.")
      .arg(qs(jmeno.starts_with("--") ? bezPomlcek : bezPomlcek.substr(0, 1)));
}

// A switch given a value (--divergence=x), which CLI11 would read as true or false.
std::optional<QString> hodnotaPrepinace(const std::vector<std::string>& args, const Rozhrani& r) {
  for (const std::string& a : args) {
    if (a == "--") break;
    if (!a.starts_with("--") || a.find('=') == std::string::npos) continue;
    if (const CLI::Option* o = r.volbaKterehokoli(jmenoVolby(a)); o && o->get_expected_max() == 0)
      return opt("Unexpected value after '%1'.").arg(qs(jmenoVolby(a)));
  }
  return std::nullopt;
}

// A parse error of CLI11 in the tool's words when it is a value missing at the end.
QString chybaCli(const CLI::ParseError& e, const std::vector<std::string>& args,
                 const Rozhrani& r) {
  if (!args.empty() && args.back().starts_with("--") &&
      args.back().find('=') == std::string::npos) {
    if (const CLI::Option* o = r.volbaKterehokoli(args.back()); o && o->get_expected_min() > 0)
      return opt("Missing value after '%1'.").arg(qs(args.back()));
  }
  return qs(e.what());
}

}  // namespace

RozborArgumentu rozeberArgumenty(const QStringList& argumenty) {
  RozborArgumentu r;
  Rozhrani rozhrani(regionalniOddelovac());
  std::vector<std::string> args;
  for (qsizetype i = 1; i < argumenty.size(); ++i) {
    // "--output=" gives an empty value, which CLI11 would take for none.
    std::string a = argumenty[i].toStdString();
    const CLI::Option* o = rozhrani.volbaKterehokoli(jmenoVolby(a));
    const bool prazdna = a.starts_with("--") && a.ends_with('=') && o && o->get_expected_min() > 0;
    if (prazdna) a.pop_back();
    args.push_back(a);
    if (prazdna) args.emplace_back();
  }
  prikazNaZacatek(args, rozhrani);
  if (auto chyba = hodnotaPrepinace(args, rozhrani)) {
    r.chyba = std::move(chyba);
    return r;
  }

  try {
    std::vector<std::string> obracene(args.rbegin(), args.rend());
    rozhrani.app.parse(obracene);
  } catch (const CLI::CallForHelp&) {
    r.volby.prikaz = Volby::Prikaz::Help;
    r.napoveda = qs(rozhrani.app.help());
    return r;
  } catch (const CLI::CallForAllHelp&) {
    r.volby.prikaz = Volby::Prikaz::Help;
    r.napoveda = qs(rozhrani.app.help("", CLI::AppFormatMode::All));
    return r;
  } catch (const CLI::ParseError& e) {
    r.chyba = chybaCli(e, args, rozhrani);
    return r;
  } catch (const ChybaVolby& e) {
    r.chyba = e.duvod;
    return r;
  }
  if (rozhrani.verze) {
    r.volby.prikaz = Volby::Prikaz::Version;
    return r;
  }

  const std::vector<CLI::App*> vybrane = rozhrani.app.get_subcommands();
  const CLI::App* prikaz = vybrane.empty() ? nullptr : vybrane.front();
  if (!rozhrani.app.remaining().empty()) {
    r.chyba = nevzato(rozhrani.app.remaining(), args, prikaz, rozhrani);
    return r;
  }
  if (!prikaz) {
    r.chyba = opt("missing command");
    return r;
  }
  if (!prikaz->remaining().empty()) {
    r.chyba = nevzato(prikaz->remaining(), args, prikaz, rozhrani);
    return r;
  }
  const auto cislo = static_cast<std::size_t>(
      std::find_if(std::begin(kPrikazy), std::end(kPrikazy),
                   [&](const Prikaz& p) { return prikaz->get_name() == p.jmeno; }) -
      std::begin(kPrikazy));
  try {
    rozhrani.deklarace[cislo].zkontroluj();
  } catch (const ChybaVolby& e) {
    r.chyba = e.duvod;
    return r;
  }
  r.volby = rozhrani.volby[cislo];
  return r;
}

int chybaPouziti(QTextStream& err, const QString& duvod) {
  err << "trefomat-batch: " << duvod << '\n' << kPouziti;
  return kChybneArgumenty;
}

}  // namespace trefomat::batch
