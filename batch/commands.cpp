// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <unistd.h>

#include "trefomat/decimal.h"
#include "trefomat/ensemble.h"
#include "trefomat/experiment.h"
#include "trefomat/files.h"
#include "trefomat/law.h"
#include "trefomat/lyapunov.h"
#include "trefomat/run.h"
#include "trefomat/spectrum.h"

namespace trefomat::batch {
namespace {

// Collects lines, each followed by CR LF as the window saves them, and writes
// them out in large pieces: to a file, which an existing file is replaced by
// only when complete, or to standard output.
class Zapisovac {
 public:
  Zapisovac(const QString& soubor, QTextStream& err) : err_(err), soubor_(soubor) {
    if (soubor_.isEmpty()) {
      ok_ = true;
    } else {
      ok_ = ukladani_.otevri();
      if (!ok_) selhani(ukladani_.chyba()->duvod);
    }
    buffer_.reserve(kKus + 4096);
  }

  bool ok() const { return ok_; }

  void pridej(std::string_view radek) {
    buffer_.append(radek);
    buffer_.append("\r\n");
    if (buffer_.size() >= kKus) vyprazdni();
  }

  // Returns the exit status.
  int dokonci() {
    vyprazdni();
    if (!ok_) return 1;
    if (!soubor_.isEmpty()) {
      if (ukladani_.dokonci()) return 0;
      selhani(ukladani_.chyba()->duvod);
      return 1;
    }
    return 0;
  }

 private:
  static constexpr std::size_t kKus = 1 << 20;

  void vyprazdni() {
    if (!ok_ || buffer_.empty()) return;
    const QByteArrayView data(buffer_.data(), static_cast<qsizetype>(buffer_.size()));
    if (soubor_.isEmpty()) {
      ok_ = naStandardniVystup(data);
      if (!ok_) selhani(qt_error_string(errno));
    } else {
      ok_ = ukladani_.zapis(data);
      if (!ok_) selhani(ukladani_.chyba()->duvod);
    }
    buffer_.clear();
  }

  void selhani(const QString& duvod) {
    const QString co = soubor_.isEmpty() ? QStringLiteral("standard output") : soubor_;
    err_ << "trefomat-batch: cannot write " << co << ": " << duvod << '\n';
    err_.flush();
  }

  // Past the standard library's buffer, so that a failure shows with its
  // reason at once.
  static bool naStandardniVystup(QByteArrayView data) {
    for (qsizetype hotovo = 0; hotovo < data.size();) {
      const ssize_t n = ::write(STDOUT_FILENO, data.data() + hotovo,
                                static_cast<std::size_t>(data.size() - hotovo));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      hotovo += n;
    }
    return true;
  }

  QTextStream& err_;
  QString soubor_;
  UkladaniSouboru ukladani_{soubor_, Cekani::Muze};
  std::string buffer_;
  bool ok_ = false;
};

// The window's start-up: the scene and the log's first two lines.
template <class F>
Kulecnik<F> spust(const Volby& v, QTextStream& err, Zapisovac* log) {
  Kulecnik<F> sim([&err](const std::string& zprava) {
    err << "trefomat-batch: " << QString::fromStdString(zprava) << '\n';
    err.flush();
  });
  sim.postavScenu(posun(v.offsetX.front(), v.offsetY.front()));
  if (log) {
    log->pridej(hlavicka());
    log->pridej(startovniRadek(sim.stul, v.sep));
  }
  return sim;
}

void ohlasChybu(QTextStream& err, const FloatError& e, const char* kde, long long n) {
  err << "trefomat-batch: " << kde << ' ' << n << ": " << e.what() << '\n';
  err.flush();
}

// A field's text as it can be shown on one terminal line.
QString zobrazitelne(std::string_view text) {
  constexpr std::size_t kNejvic = 60;
  QString s =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(text.size(), kNejvic)));
  for (QChar& c : s) {
    if (c.category() == QChar::Other_Control) c = QChar(u'?');
  }
  if (text.size() > kNejvic) s += QStringLiteral("...");
  return s;
}

template <class F>
int spustBeh(const Volby& v, QTextStream& err) {
  Zapisovac zapis(v.output, err);
  if (!zapis.ok()) return 1;
  Kulecnik<F> sim = spust<F>(v, err, v.divergence ? nullptr : &zapis);
  F cilovyCas = cilPoStisku(sim.stul.cas);
  const PrijemceRadku doLogu = [&](std::string_view radek) { zapis.pridej(radek); };
  bool hodinyStoji = false;
  for (long long t = 1; t <= v.ticks && zapis.ok() && !hodinyStoji; ++t) {
    try {
      hodinyStoji =
          v.divergence ? !tik(sim, cilovyCas, [] {}) : !tik(sim, cilovyCas, v.sep, doLogu);
      if (hodinyStoji) {
        err << "trefomat-batch: tick " << t << ": "
            << QString::fromStdString(textZastavenychHodin(static_cast<long double>(sim.stul.cas)))
            << '\n';
        err.flush();
      } else if (v.divergence) {
        zapis.pridej(radekVzdalenosti(sim, v.sep));
      }
    } catch (const FloatError& e) {
      // As in the window: the rest of the tick is abandoned, the next goes on.
      ohlasChybu(err, e, "tick", t);
    }
  }
  const int status = zapis.dokonci();
  return hodinyStoji ? 1 : status;
}

template <class F>
int spustKroky(const Volby& v, QTextStream& err) {
  Zapisovac zapis(v.output, err);
  if (!zapis.ok()) return 1;
  Kulecnik<F> sim = spust<F>(v, err, &zapis);
  for (long long n = 1; n <= v.count && zapis.ok(); ++n) {
    try {
      zapis.pridej(fKrok(sim, F(kCilKroku), v.sep));
    } catch (const FloatError& e) {
      ohlasChybu(err, e, "step", n);
    }
  }
  return zapis.dokonci();
}

}  // namespace

int run(const Volby& v, QTextStream& /*out*/, QTextStream& err) {
  return vPresnosti(v.precision.front(), [&](auto typ) { return spustBeh<decltype(typ)>(v, err); });
}

int step(const Volby& v, QTextStream& /*out*/, QTextStream& err) {
  return vPresnosti(v.precision.front(),
                    [&](auto typ) { return spustKroky<decltype(typ)>(v, err); });
}

int check(const Volby& v, QTextStream& out, QTextStream& err) {
  const CteniSouboru cteni = nactiLog(v.file, kNejvetsiLog, Cekani::Muze);
  if (cteni.chyba) {
    const bool otevreni = cteni.chyba->cinnost == ChybaSouboru::Cinnost::Otevreni;
    err << "trefomat-batch: cannot " << (otevreni ? "open " : "read ") << v.file << ": "
        << cteni.chyba->duvod << '\n';
    return 1;
  }
  const TextSouboru text = rozdelText(std::string_view(cteni.data.constData(), cteni.data.size()));
  const std::string hlavicka = text.radky.empty() ? std::string() : text.radky.front();
  if (pocetTabulatoru(hlavicka) % 2 != 0) err << textLicheHlavicky() << '\n';
  const std::size_t n = pocetKouliLogu(hlavicka);
  out << "balls: " << n << '\n';

  std::vector<TBod> body(n);
  float casRadku = 0;
  std::size_t spatnych = 0;
  for (std::size_t k = 1; k < text.radky.size(); ++k) {
    const CteniRadku r = ctiRadek(text.radky[k], v.sep, casRadku, body);
    if (r.ok) continue;
    ++spatnych;
    out << v.file << ':' << k + 1 << ": field " << r.pole + 1 << ": \"" << zobrazitelne(r.text)
        << "\" is not a number\n";
  }
  const std::size_t radku = text.radky.size() > 0 ? text.radky.size() - 1 : 0;
  out << "data lines: " << radku << ", not readable: " << spatnych << '\n';
  return spatnych == 0 ? 0 : 1;
}

namespace {

// One run of a horizon sweep, with its offsets as typed.
struct Kombinace {
  const HodnotaPosunu* x;
  const HodnotaPosunu* y;
  Presnost presnost;
};

// The sweep's runs in the order x, then y, then precision (varying fastest),
// those of this shard only.
std::vector<Kombinace> kombinace(const Volby& v) {
  std::vector<Kombinace> k;
  std::size_t index = 0;
  for (const HodnotaPosunu& x : v.offsetX) {
    for (const HodnotaPosunu& y : v.offsetY) {
      for (Presnost p : v.precision) {
        if (index++ % static_cast<std::size_t>(v.shards) == static_cast<std::size_t>(v.shard))
          k.push_back({&x, &y, p});
      }
    }
  }
  return k;
}

// The horizon column: the time in the run's precision, "never", or "error"
// with the reason, and the run's offsets as typed, on standard error.
QString sloupecHorizontu(const QString& posun, Presnost presnost, const VysledekHorizontu& h,
                         const Volby& v, QTextStream& err) {
  if (h.chyba) {
    try {
      std::rethrow_exception(h.chyba);
    } catch (const std::exception& e) {
      err << "trefomat-batch: offset " << posun << ": " << e.what() << '\n';
    }
    return QStringLiteral("error");
  }
  if (!h.horizont) return QStringLiteral("never");
  return QString::fromStdString(cisloVPresnosti(*h.horizont, presnost, v.sep));
}

// A measured figure, six significant digits unless asked, with the log's
// separator; "inf" for an infinite one, "nan" for none.
QString cislo(long double x, Oddelovac sep, int cifer = 6) {
  QString s = QString::number(static_cast<double>(x), 'g', cifer);
  return s.replace(
      u'.', QString::fromUtf8(sep.bajty().data(), static_cast<qsizetype>(sep.bajty().size())));
}

// One run of an ensemble.
struct BehSouboru {
  const HodnotaPosunu* r;
  std::uint64_t index;
  long double uhel;
  Presnost presnost;
  Posun posun;
};

// The ensemble's runs in the order radius, then run, then precision (varying
// fastest), those of this shard only.
std::vector<BehSouboru> behySouboru(const Volby& v) {
  std::vector<BehSouboru> b;
  std::size_t index = 0;
  const auto seed = static_cast<std::uint64_t>(v.seed);
  for (const HodnotaPosunu& r : v.radius) {
    for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(v.ensemble); ++i) {
      const long double uhel = uhelSmeru(seed, i);
      for (Presnost p : v.precision) {
        if (index++ % static_cast<std::size_t>(v.shards) == static_cast<std::size_t>(v.shard))
          b.push_back({&r, i, uhel, p, posunVeSmeru(r.hodnota, uhel)});
      }
    }
  }
  return b;
}

QString textPosunu(long double x, Oddelovac sep) {
  return QString::fromStdString(cisloVPresnosti(x, Presnost::Extended, sep));
}

// One line per run: its direction, offsets that reproduce it, its horizon.
int radkySouboru(const Volby& v, const std::vector<BehSouboru>& behy,
                 const std::vector<VysledekHorizontu>& vysledky, QTextStream& out,
                 QTextStream& err) {
  int status = 0;
  out << "precision\tradius\trun\tangle\toffset_x\toffset_y\thorizon\n";
  for (std::size_t i = 0; i < behy.size(); ++i) {
    const BehSouboru& b = behy[i];
    if (vysledky[i].chyba) status = 1;
    const QString x = textPosunu(b.posun.x.hodnota, v.sep);
    const QString y = textPosunu(b.posun.y.hodnota, v.sep);
    out << QString::fromLatin1(nazevPresnosti(b.presnost)) << '\t' << b.r->text << '\t' << b.index
        << '\t' << cislo(b.uhel, v.sep) << '\t' << x << '\t' << y << '\t'
        << sloupecHorizontu(x + QStringLiteral(", ") + y, b.presnost, vysledky[i], v, err) << '\n';
  }
  return status;
}

// One line per precision and radius: the statistics of the horizons reached,
// and how many runs never reached the threshold.
int souhrnSouboru(const Volby& v, const std::vector<BehSouboru>& behy,
                  const std::vector<VysledekHorizontu>& vysledky, QTextStream& out,
                  QTextStream& err) {
  int status = 0;
  out << "precision\tradius\truns\tmean\tstderr\tmin\tmedian\tmax\tnever\n";
  for (const HodnotaPosunu& r : v.radius) {
    for (Presnost p : v.precision) {
      std::vector<std::optional<long double>> horizonty;
      for (std::size_t i = 0; i < behy.size(); ++i) {
        if (behy[i].r != &r || behy[i].presnost != p) continue;
        if (vysledky[i].chyba) {
          status = 1;
          sloupecHorizontu(textPosunu(behy[i].posun.x.hodnota, v.sep) + QStringLiteral(", ") +
                               textPosunu(behy[i].posun.y.hodnota, v.sep),
                           p, vysledky[i], v, err);
          continue;
        }
        horizonty.push_back(vysledky[i].horizont);
      }
      const Souhrn s = shrn(horizonty);
      out << QString::fromLatin1(nazevPresnosti(p)) << '\t' << r.text << '\t' << s.behu;
      for (long double x : {s.prumer, s.chyba, s.minimum, s.median, s.maximum})
        out << '\t' << cislo(x, v.sep);
      out << '\t' << s.nikdy << '\n';
    }
  }
  return status;
}

// horizon --ensemble: M runs per radius and precision.
int horizontySouboru(const Volby& v, QTextStream& out, QTextStream& err) {
  const std::vector<BehSouboru> behy = behySouboru(v);
  std::vector<Pokus> pokusy;
  pokusy.reserve(behy.size());
  for (const BehSouboru& b : behy) pokusy.push_back({b.posun, b.presnost});
  const std::vector<VysledekHorizontu> vysledky = horizonty(pokusy, v.threshold, v.ticks, v.jobs);
  return v.summary ? souhrnSouboru(v, behy, vysledky, out, err)
                   : radkySouboru(v, behy, vysledky, out, err);
}

}  // namespace

int horizon(const Volby& v, QTextStream& out, QTextStream& err) {
  if (v.ensemble > 0) return horizontySouboru(v, out, err);
  const std::vector<Kombinace> beh = kombinace(v);
  std::vector<Pokus> pokusy;
  for (const Kombinace& k : beh) pokusy.push_back({posun(*k.x, *k.y), k.presnost});
  const std::vector<VysledekHorizontu> vysledky = horizonty(pokusy, v.threshold, v.ticks, v.jobs);

  int status = 0;
  out << "precision\toffset_x\toffset_y\thorizon\n";
  for (std::size_t i = 0; i < beh.size(); ++i) {
    const Kombinace& k = beh[i];
    if (vysledky[i].chyba) status = 1;
    out << QString::fromLatin1(nazevPresnosti(k.presnost)) << '\t' << k.x->text << '\t' << k.y->text
        << '\t'
        << sloupecHorizontu(k.x->text + QStringLiteral(", ") + k.y->text, k.presnost, vysledky[i],
                            v, err)
        << '\n';
  }
  return status;
}

namespace {

// Percentages on standard error while a terminal shows it, nothing otherwise.
class Ukazatel {
 public:
  explicit Ukazatel(QTextStream& err) : err_(err), terminal_(::isatty(STDERR_FILENO) == 1) {}
  ~Ukazatel() {
    if (terminal_ && posledni_ >= 0) {
      err_ << '\n';
      err_.flush();
    }
  }
  void operator()(double podil) {
    const int procento = static_cast<int>(podil * 100);
    if (!terminal_ || procento == posledni_) return;
    posledni_ = procento;
    err_ << "\rlyapunov: " << procento << " %";
    err_.flush();
  }

 private:
  QTextStream& err_;
  bool terminal_;
  int posledni_ = -1;
};

}  // namespace

namespace {

// The largest Lyapunov exponent of the start scene's first game in double
// precision, by two copies. A FloatError propagates.
Lyapunov lyapunovStartu(const NastaveniLyapunova& nastaveni) {
  return trefomat::lyapunov(prvniHra<double>(), nastaveni);
}

int dveKopie(const Volby& v, QTextStream& out, Ukazatel& ukazatel) {
  const NastaveniLyapunova nastaveni{v.interval, v.time, v.delta};
  const Lyapunov l = vPresnosti(v.precision.front(), [&](auto typ) {
    using F = decltype(typ);
    return trefomat::lyapunov(prvniHra<F>(v.start), nastaveni, std::ref(ukazatel));
  });
  out << "lambda\t" << cislo(l.lambda, v.sep) << '\n'
      << "stderr\t" << cislo(l.chyba, v.sep) << '\n'
      << "doubling_time\t" << cislo(l.casDoZdvojeni, v.sep) << '\n'
      << "time\t" << cislo(l.cas, v.sep, 12) << '\n'
      << "events\t" << l.udalosti << '\n';
  return 0;
}

// The spectrum needs double or extended; the parser lets no other through.
Spektrum spektrumVPresnosti(const Volby& v, Ukazatel& ukazatel) {
  const NastaveniSpektra nastaveni{v.time};
  if (v.precision.front() == Presnost::Extended)
    return spektrum(prvniHra<long double>(v.start), nastaveni, std::ref(ukazatel));
  return spektrum(prvniHra<double>(v.start), nastaveni, std::ref(ukazatel));
}

int celeSpektrum(const Volby& v, QTextStream& out, Ukazatel& ukazatel) {
  const Spektrum s = spektrumVPresnosti(v, ukazatel);
  for (int i = 0; i < 8; ++i) {
    out << "lambda_" << i + 1 << '\t' << cislo(s.lambda[i], v.sep) << '\n'
        << "lambda_" << i + 1 << "_stderr\t" << cislo(s.chyba[i], v.sep) << '\n';
  }
  const long double casNaSrazku =
      s.srazek > 0 ? s.cas / s.srazek : std::numeric_limits<long double>::infinity();
  out << "ks_entropy\t" << cislo(s.ks, v.sep) << '\n'
      << "ks_entropy_stderr\t" << cislo(s.ksChyba, v.sep) << '\n'
      << "pair_sum_max\t" << cislo(s.parovySoucetMax, v.sep) << '\n'
      << "time\t" << cislo(s.cas, v.sep, 12) << '\n'
      << "events\t" << s.udalosti << '\n'
      << "disc_collisions\t" << s.srazek << '\n'
      << "time_per_disc_collision\t" << cislo(casNaSrazku, v.sep) << '\n';
  return 0;
}

}  // namespace

int lyapunov(const Volby& v, QTextStream& out, QTextStream& err) {
  Ukazatel ukazatel(err);
  try {
    return v.spectrum ? celeSpektrum(v, out, ukazatel) : dveKopie(v, out, ukazatel);
  } catch (const FloatError& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    return 1;
  }
}

namespace {

// The points of both sweeps, one line each, with the statistics of horizon
// --summary.
void bodyZakona(const std::vector<BodZakona>& napric, const std::vector<BodZakona>& podel,
                Oddelovac sep, QTextStream& out) {
  out << "sweep\tprecision\tx\truns\tmean\tstderr\tmin\tmedian\tmax\tnever\n";
  for (const auto& [smer, body] : {std::pair{"across", &napric}, std::pair{"along", &podel}}) {
    for (const BodZakona& b : *body) {
      const Souhrn& s = b.souhrn;
      out << smer << '\t' << QString::fromStdString(std::string(nazevPresnosti(b.presnost))) << '\t'
          << cislo(b.x, sep) << '\t' << s.behu;
      for (long double x : {s.prumer, s.chyba, s.minimum, s.median, s.maximum})
        out << '\t' << cislo(x, sep);
      out << '\t' << s.nikdy << '\n';
    }
  }
}

// Warns of decades whose horizons reach the floor that rounding alone sets.
void varujPredPodlahou(const std::vector<BodZakona>& napric, std::optional<long double> podlaha,
                       QTextStream& err) {
  for (const BodZakona& b : napric) {
    if (b.souhrn.behu > 0 && podlaha && b.souhrn.maximum < *podlaha) continue;
    err << "trefomat-batch: law: decade " << static_cast<int>(b.x)
        << " reaches the rounding floor of "
        << QString::fromStdString(std::string(nazevPresnosti(b.presnost)))
        << "; choose more digits with --precision\n";
  }
}

}  // namespace

int law(const Volby& v, QTextStream& out, QTextStream& err) {
  const NastaveniZakona n{v.threshold, v.ticks, v.jobs};
  std::vector<int> dekady;
  for (int d = v.decadeFrom; d <= v.decadeTo; ++d) dekady.push_back(d);
  const Presnost napricV = v.precision.front();
  try {
    const std::vector<BodZakona> napric =
        zakonNapric(dekady, v.ensemble, static_cast<std::uint64_t>(v.seed), napricV, n);
    const std::vector<BodZakona> podel = zakonPodel(v.along, n);
    if (v.tsv) {
      bodyZakona(napric, podel, v.sep, out);
      return 0;
    }
    // Along the path only rounding parts the games: its horizon is the floor.
    const std::optional<long double> podlaha =
        horizont({posunStartu(), napricV}, v.threshold, v.ticks);
    varujPredPodlahou(napric, podlaha, err);
    Lyapunov l;
    l.chyba = std::numeric_limits<long double>::quiet_NaN();
    if (v.lambda)
      l.lambda = *v.lambda;
    else
      l = lyapunovStartu({v.interval, v.time, 0});

    const Primka a = prolozBody(napric);
    const Primka b = prolozBody(podel);
    const long double ln10 = std::log(10.0L);
    out << "across_per_decade\t" << cislo(a.sklon, v.sep) << '\n'
        << "across_stderr\t" << cislo(a.chybaSklonu, v.sep) << '\n'
        << "along_per_digit\t" << cislo(b.sklon, v.sep) << '\n'
        << "along_stderr\t" << cislo(b.chybaSklonu, v.sep) << '\n'
        << "ln10_over_lambda\t" << cislo(ln10 / l.lambda, v.sep) << '\n'
        << "ln10_over_lambda_stderr\t" << cislo(ln10 * l.chyba / (l.lambda * l.lambda), v.sep)
        << '\n'
        << "lambda\t" << cislo(l.lambda, v.sep) << '\n'
        << "lambda_stderr\t" << cislo(l.chyba, v.sep) << '\n'
        << "across_points\t" << a.bodu << '\n'
        << "along_points\t" << b.bodu << '\n'
        << "across_floor\t"
        << (podlaha ? QString::fromStdString(cisloVPresnosti(*podlaha, napricV, v.sep))
                    : QStringLiteral("never"))
        << '\n';
  } catch (const std::exception& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace trefomat::batch
