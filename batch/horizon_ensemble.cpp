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
#include "trefomat/ensemble.h"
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
struct BehSouboru {
  const SlozkaPosunu* r;
  std::uint64_t index;
  long double uhel;
  Presnost presnost;
  Posun posun;
};

// The ensemble's runs in the order radius, then run, then precision (varying
// fastest), those of this shard only.
std::vector<BehSouboru> behySouboru(const VolbyHorizontu& v) {
  std::vector<BehSouboru> b;
  std::size_t index = 0;
  const auto seed = static_cast<std::uint64_t>(v.seed);
  for (const SlozkaPosunu& r : v.radius) {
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

// The offsets of a run as they reproduce it, for its error message.
QString posunBehu(const BehSouboru& b, Oddelovac sep) {
  return textPosunu(b.posun.x.hodnota, sep) + QStringLiteral(", ") +
         textPosunu(b.posun.y.hodnota, sep);
}

// One line per run: its direction, offsets that reproduce it, its horizon.
int radkySouboru(const VolbyHorizontu& v, const std::vector<BehSouboru>& behy,
                 const std::vector<VysledekHorizontu>& vysledky, QTextStream& out,
                 QTextStream& err) {
  int status = 0;
  out << "precision\tradius\trun\tangle\toffset_x\toffset_y\thorizon\n";
  for (std::size_t i = 0; i < behy.size(); ++i) {
    const BehSouboru& b = behy[i];
    if (vysledky[i].chyba) status = 1;
    const QString x = textPosunu(b.posun.x.hodnota, v.sep);
    const QString y = textPosunu(b.posun.y.hodnota, v.sep);
    out << QString::fromLatin1(nazevPresnosti(b.presnost)) << '\t'
        << QString::fromStdString(b.r->text) << '\t' << b.index << '\t' << textCisla(b.uhel, v.sep)
        << '\t' << x << '\t' << y << '\t'
        << sloupecHorizontu(x + QStringLiteral(", ") + y, b.presnost, vysledky[i], v.sep, err)
        << '\n';
  }
  return status;
}

// One line per precision and radius: the statistics of the horizons reached,
// and how many runs never reached the threshold.
int souhrnSouboru(const VolbyHorizontu& v, const std::vector<BehSouboru>& behy,
                  const std::vector<VysledekHorizontu>& vysledky, QTextStream& out,
                  QTextStream& err) {
  int status = 0;
  out << "precision\tradius\truns\tmean\tstderr\tmin\tmedian\tmax\tnever\n";
  for (const SlozkaPosunu& r : v.radius) {
    for (Presnost p : v.precision) {
      std::vector<std::optional<long double>> horizonty;
      for (std::size_t i = 0; i < behy.size(); ++i) {
        if (behy[i].r != &r || behy[i].presnost != p) continue;
        if (vysledky[i].chyba) {
          status = 1;
          sloupecHorizontu(posunBehu(behy[i], v.sep), p, vysledky[i], v.sep, err);
          continue;
        }
        horizonty.push_back(vysledky[i].horizont);
      }
      const Souhrn s = shrn(horizonty);
      out << QString::fromLatin1(nazevPresnosti(p)) << '\t' << QString::fromStdString(r.text)
          << '\t' << s.behu;
      for (long double x : {s.prumer, s.chyba, s.minimum, s.median, s.maximum})
        out << '\t' << textCisla(x, v.sep);
      out << '\t' << s.nikdy << '\n';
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
          v.radius.push_back({r, text.toStdString(), {}});
        }
      });
  d.cele("seed", "S", "--ensemble: the seed of the directions (1).", v.seed);
  d.prepinac("summary", "--ensemble: statistics per precision and radius instead of the runs.",
             v.summary);
  d.kontrola([&d, &v] {
    if (v.ensemble == 0) {
      for (const char* jmeno : {"--radius", "--seed", "--summary"}) {
        if (d.dano(jmeno))
          throw ChybaVolby(QStringLiteral("%1 needs --ensemble").arg(QLatin1StringView(jmeno)));
      }
      return;
    }
    if (v.radius.empty()) throw ChybaVolby(QStringLiteral("--ensemble needs --radius"));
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
  const std::vector<BehSouboru> behy = behySouboru(v);
  std::vector<Pokus> pokusy;
  pokusy.reserve(behy.size());
  for (const BehSouboru& b : behy) pokusy.push_back({b.posun, b.presnost});
  const std::vector<VysledekHorizontu> vysledky = horizonty(pokusy, v.threshold, v.ticks, v.jobs);
  return v.summary ? souhrnSouboru(v, behy, vysledky, out, err)
                   : radkySouboru(v, behy, vysledky, out, err);
}

}  // namespace trefomat::batch
