// SPDX-License-Identifier: GPL-3.0-or-later
// horizon --ensemble: many runs per radius instead of the sweep of offsets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "horizon.h"
#include "output.h"
#include "trefomat/decimal.h"
#include "trefomat/ensemble.h"
#include "trefomat/law.h"
#include "trefomat/offset.h"

namespace trefomat::batch {
namespace {

// The longest offset that keeps ball 3 on the table in any direction: from
// where it starts to the nearest bound of its centre.
float nejdelsiPosun() {
  Simulace sim;
  sim.postavScenu(Posun(0, 0));
  const TKoule& k = sim.stul.koule[2];
  const MezeStolu m = mezeStolu();
  return std::min({k.x - m.xOd, m.xDo - k.x, k.y - m.yOd, m.yDo - k.y});
}

// One run of an ensemble.
struct PokusSouboru {
  const SlozkaPosunu* r;
  std::uint64_t index;
  long double uhel;
  Presnost presnost;
  Posun posun;
};

// Where each run starts: with --spacing, run i from the first game at
// --from + i spacing, the state made alone from the start as --from makes it,
// so that a run is typed back with its own --from; else every run from the
// state of --from.
class StartySouboru {
 public:
  explicit StartySouboru(const VolbyHorizontu& v) : v_(v) {
    if (!(v.spacing > 0)) return;
    stavy_ = stavyReferenci(nastaveni(), static_cast<int>(v.ensemble));
  }
  bool podelBehu() const { return !stavy_.empty(); }
  long double od(std::uint64_t i) const {
    return podelBehu() ? odReference(nastaveni(), static_cast<int>(i)) : v_.from;
  }
  const std::optional<StartHry>& stav(std::uint64_t i) const {
    return podelBehu() ? stavy_[static_cast<std::size_t>(i)] : v_.stav;
  }

 private:
  NastaveniZakona nastaveni() const {
    NastaveniZakona n;
    n.vlaken = v_.jobs;
    n.start = v_.start;
    n.od = v_.from;
    n.rozestup = v_.spacing;
    return n;
  }
  const VolbyHorizontu& v_;
  std::vector<std::optional<StartHry>> stavy_;
};

// Runs are made and measured this many at a time, so that memory does not
// grow with the ensemble.
constexpr std::uint64_t kBlok = 4096;

// The ensemble's runs in the order radius, then run, then precision (varying
// fastest), those of this shard only, made a block at a time.
class BehySouboru {
 public:
  BehySouboru(const VolbyHorizontu& v, const StartySouboru& starty)
      : v_(v),
        starty_(starty),
        celkem_(static_cast<std::uint64_t>(v.radius.size()) *
                static_cast<std::uint64_t>(v.ensemble) * v.presnosti.size()),
        dalsi_(static_cast<std::uint64_t>(v.shard)) {}

  // The next block, empty at the end.
  std::vector<PokusSouboru> blok() {
    std::vector<PokusSouboru> b;
    const auto krok = static_cast<std::uint64_t>(v_.shards);
    const std::uint64_t pocetPresnosti = v_.presnosti.size();
    const auto pokusu = static_cast<std::uint64_t>(v_.ensemble);
    for (; dalsi_ < celkem_ && b.size() < kBlok; dalsi_ += krok) {
      const std::uint64_t pokus = dalsi_ / pocetPresnosti;
      const SlozkaPosunu& r = v_.radius[pokus / pokusu];
      const std::uint64_t i = pokus % pokusu;
      const long double uhel = uhelSmeru(static_cast<std::uint64_t>(v_.seed), i);
      b.push_back(
          {&r, i, uhel, v_.presnosti[dalsi_ % pocetPresnosti], posunVeSmeru(r.hodnota, uhel)});
    }
    return b;
  }

  // The horizons of a block.
  std::vector<VysledekHorizontu> zmer(const std::vector<PokusSouboru>& b) const {
    std::vector<Pokus> pokusy;
    pokusy.reserve(b.size());
    for (const PokusSouboru& x : b)
      pokusy.push_back({x.posun, x.presnost, starty_.stav(x.index), starty_.od(x.index), 0});
    return horizonty(pokusy, v_.threshold, v_.ticks, v_.jobs);
  }

 private:
  const VolbyHorizontu& v_;
  const StartySouboru& starty_;
  std::uint64_t celkem_;
  std::uint64_t dalsi_;
};

QString textPosunu(long double x, Oddelovac sep) {
  return QString::fromStdString(cisloVPresnosti(x, Presnost::Extended, sep));
}

// The offsets of a run as they reproduce it, for its error message.
QString posunBehu(const PokusSouboru& b, Oddelovac sep) {
  return textPosunu(b.posun.x.hodnota, sep) + QStringLiteral(", ") +
         textPosunu(b.posun.y.hodnota, sep);
}

// One line per run: its direction, offsets that reproduce it, its horizon.
int radkySouboru(const VolbyHorizontu& v, QTextStream& out, QTextStream& err) {
  int status = 0;
  const StartySouboru starty(v);
  zapisPuvod(v, out);
  out << "precision\tradius\trun\t" << (starty.podelBehu() ? "from\t" : "")
      << "angle\toffset_x\toffset_y\thorizon\n";
  BehySouboru zdroj(v, starty);
  for (std::vector<PokusSouboru> behy; !(behy = zdroj.blok()).empty();) {
    const std::vector<VysledekHorizontu> vysledky = zdroj.zmer(behy);
    for (std::size_t i = 0; i < behy.size(); ++i) {
      const PokusSouboru& b = behy[i];
      if (vysledky[i].chyba) status = 1;
      const QString x = textPosunu(b.posun.x.hodnota, v.sep);
      const QString y = textPosunu(b.posun.y.hodnota, v.sep);
      out << QString::fromLatin1(nazevPresnosti(b.presnost)) << '\t'
          << QString::fromStdString(b.r->text) << '\t' << b.index << '\t';
      if (starty.podelBehu()) out << textPosunu(starty.od(b.index), v.sep) << '\t';
      out << textCisla(b.uhel, v.sep) << '\t' << x << '\t' << y << '\t'
          << sloupecHorizontu(x + QStringLiteral(", ") + y, b.presnost, vysledky[i], v.sep, err)
          << '\n';
    }
  }
  return status;
}

// The floor of each precision: the horizon of the run along the path, where
// rounding alone parts the games; with --spacing, of each start, run i's in
// i P + p.
std::vector<std::optional<long double>> podlahy(const VolbyHorizontu& v,
                                                const StartySouboru& starty) {
  std::vector<Pokus> pokusy;
  const std::uint64_t startu = starty.podelBehu() ? static_cast<std::uint64_t>(v.ensemble) : 1;
  for (std::uint64_t i = 0; i < startu; ++i) {
    for (Presnost p : v.presnosti) pokusy.push_back(pokusPodel(p, starty.stav(i), starty.od(i)));
  }
  std::vector<std::optional<long double>> h;
  for (const VysledekHorizontu& x : horizonty(pokusy, v.threshold, v.ticks, v.jobs))
    h.push_back(x.chyba ? std::nullopt : x.horizont);
  return h;
}

// One line per precision and radius: the statistics of the horizons reached,
// how many runs never reached the threshold, and whether any reached the
// precision's floor.
int souhrnSouboru(const VolbyHorizontu& v, QTextStream& out, QTextStream& err) {
  int status = 0;
  // The runs are made as they are needed, and summed as they end: the memory
  // does not grow with the ensemble.
  std::vector<SouhrnPokusu> souhrny(v.radius.size() * v.presnosti.size());
  const StartySouboru starty(v);
  // Each start has its own floor: whether a run reaches it is known only
  // beside that run.
  std::vector<std::optional<long double>> podlaha;
  std::vector<char> naPodlazi(souhrny.size(), 0);
  if (starty.podelBehu()) podlaha = podlahy(v, starty);
  BehySouboru zdroj(v, starty);
  for (std::vector<PokusSouboru> behy; !(behy = zdroj.blok()).empty();) {
    const std::vector<VysledekHorizontu> vysledky = zdroj.zmer(behy);
    for (std::size_t i = 0; i < behy.size(); ++i) {
      const PokusSouboru& b = behy[i];
      const auto r = static_cast<std::size_t>(b.r - v.radius.data());
      const auto p = static_cast<std::size_t>(
          std::find(v.presnosti.begin(), v.presnosti.end(), b.presnost) - v.presnosti.begin());
      if (vysledky[i].chyba) {
        status = 1;
        sloupecHorizontu(posunBehu(b, v.sep), b.presnost, vysledky[i], v.sep, err);
        continue;
      }
      souhrny[r * v.presnosti.size() + p].pridej(vysledky[i].horizont);
      if (!starty.podelBehu()) continue;
      const std::optional<long double>& f = podlaha[b.index * v.presnosti.size() + p];
      if (f && vysledky[i].horizont && *vysledky[i].horizont >= *f)
        naPodlazi[r * v.presnosti.size() + p] = 1;
    }
  }
  if (!starty.podelBehu()) podlaha = podlahy(v, starty);
  zapisPuvod(v, out);
  out << "precision\tradius\truns\tmean\tstderr\tmin\tmedian\tmax\tnever\tat_floor\n";
  for (std::size_t r = 0; r < v.radius.size(); ++r) {
    for (std::size_t p = 0; p < v.presnosti.size(); ++p) {
      const Souhrn s = souhrny[r * v.presnosti.size() + p].souhrn();
      const QString presnost = QString::fromLatin1(nazevPresnosti(v.presnosti[p]));
      const QString polomer = QString::fromStdString(v.radius[r].text);
      const bool naPodlaze = starty.podelBehu()
                                 ? naPodlazi[r * v.presnosti.size() + p] != 0
                                 : podlaha[p] && s.pokusu > 0 && s.maximum >= *podlaha[p];
      out << presnost << '\t' << polomer << '\t' << s.pokusu;
      for (long double x : {s.prumer, s.chyba, s.minimum, s.median, s.maximum})
        out << '\t' << textCisla(x, v.sep);
      out << '\t' << s.nikdy << '\t' << (naPodlaze ? "yes" : "no") << '\n';
      if (naPodlaze) {
        err << "trefomat-batch: horizon: --radius " << polomer << " in " << presnost
            << ": horizons reach the rounding floor (";
        if (starty.podelBehu()) {
          err << "the horizon along the path of their start";
        } else {
          err << QString::fromStdString(cisloVPresnosti(*podlaha[p], v.presnosti[p], v.sep))
              << ", the horizon along the path";
        }
        err << "); choose more digits with --precision\n";
      }
    }
  }
  return status;
}

}  // namespace

void deklarujSoubor(Deklarace& d, VolbyHorizontu& v) {
  d.volba(
      "ensemble", "M", "Runs per radius, each in a direction drawn from the seed.",
      [&v](const QString& text) {
        const auto m = pocet(text);
        if (!m || *m < 1) {
          throw ChybaVolby(
              QStringLiteral("--ensemble takes a whole number of 1 or more, not \"%1\"").arg(text));
        }
        v.ensemble = *m;
      });
  const float nejvic = nejdelsiPosun();
  const QString nejvicText = QString::fromStdString(cisloText(nejvic, d.regionalni()));
  d.opakovana(
      "radius", "R",
      QStringLiteral("--ensemble: the length of the offset of ball 3 (up to %1).")
          .arg(nejvicText)
          .toStdString(),
      [&d, &v, nejvic, nejvicText](const QStringList& texty) {
        for (const QString& text : texty) {
          const long double r = d.cislo("radius", text, true);
          if (r > nejvic) {
            throw ChybaVolby(QStringLiteral("--radius %1 can put ball 3 off the table (%2 at most)")
                                 .arg(text, nejvicText));
          }
          v.radius.push_back({r, text.toStdString(), sTeckou(text.toStdString(), d.regionalni())});
        }
      });
  d.cele("seed", "S", "--ensemble: the seed of the directions (1).", v.seed);
  d.prepinac("summary", "--ensemble: statistics per precision and radius instead of the runs.",
             v.summary);
  d.desetinna("spacing", "S",
              "--ensemble: run i starts from the first game at --from + i S, a state of its own "
              "(0: every run from --from).",
              v.spacing, false);
  d.kontrola([&d, &v] {
    if (v.ensemble == 0) {
      for (const char* jmeno : {"--radius", "--seed", "--summary", "--spacing"}) {
        if (d.dano(jmeno))
          throw ChybaVolby(QStringLiteral("%1 needs --ensemble").arg(QLatin1StringView(jmeno)));
      }
      return;
    }
    if (v.radius.empty()) throw ChybaVolby(QStringLiteral("--ensemble needs --radius"));
    if (v.spacing < 0) throw ChybaVolby(QStringLiteral("--spacing takes a time of 0 or more"));
    // Every start is kept while the runs are made.
    if (v.spacing > 0 && v.ensemble > 1000000)
      throw ChybaVolby(QStringLiteral("--spacing takes --ensemble of 1000000 at most"));
    // Every run's index must fit the count, with room to step past the last.
    const auto radku = static_cast<unsigned __int128>(v.radius.size()) * v.presnosti.size() *
                       static_cast<unsigned __int128>(v.ensemble);
    if (radku > (static_cast<unsigned __int128>(1) << 62)) {
      throw ChybaVolby(
          QStringLiteral("--ensemble %1 with %2 radii and %3 precisions makes more than 2^62 runs")
              .arg(v.ensemble)
              .arg(v.radius.size())
              .arg(v.presnosti.size()));
    }
    for (const char* jmeno : {"--offset-x", "--offset-y"}) {
      if (d.dano(jmeno))
        throw ChybaVolby(
            QStringLiteral("%1 does not combine with --ensemble").arg(QLatin1StringView(jmeno)));
    }
    if (v.summary && d.dano("--shard")) {
      throw ChybaVolby(QStringLiteral(
          "--summary does not combine with --shard: each shard would summarise its part"));
    }
  });
}

int horizontySouboru(const VolbyHorizontu& v, QTextStream& out, QTextStream& err) {
  varujPredPosuny(v, err);
  return v.summary ? souhrnSouboru(v, out, err) : radkySouboru(v, out, err);
}

}  // namespace trefomat::batch
