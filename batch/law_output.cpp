// SPDX-License-Identifier: GPL-3.0-or-later
#include "law_output.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "output.h"
#include "trefomat/robust_estimate.h"

namespace trefomat::batch {
namespace {

// The slope over the references: with one, its fit's error, which measures
// only how well a line follows that reference's points.
Odhad odhad(const std::vector<ReferenceZakona>& reference, Primka ReferenceZakona::*primka) {
  if (reference.size() == 1) {
    const Primka& p = reference.front().*primka;
    return {p.sklon, p.chybaSklonu, 1};
  }
  std::vector<long double> sklony;
  sklony.reserve(reference.size());
  for (const ReferenceZakona& r : reference) sklony.push_back((r.*primka).sklon);
  return odhadZReferenci(sklony);
}

// The median of the references' slopes with its bootstrap interval, drawn
// from --seed.
RobustniOdhad median(const VolbyZakona& v, const std::vector<ReferenceZakona>& reference,
                     Primka ReferenceZakona::*primka) {
  std::vector<long double> sklony;
  sklony.reserve(reference.size());
  for (const ReferenceZakona& r : reference) sklony.push_back((r.*primka).sklon);
  return bootstrapMedianu(sklony, static_cast<std::uint64_t>(v.seed));
}

}  // namespace

void zapisBodyZakona(const std::vector<ReferenceZakona>& reference, Presnost napric, Oddelovac sep,
                     QTextStream& out) {
  constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
  out << "sweep\tprecision\tx\truns\tmean\tstderr\tmin\tmedian\tmax\tnever\treference\n";
  for (std::size_t k = 0; k < reference.size(); ++k) {
    const ReferenceZakona& r = reference[k];
    for (const auto& [smer, body] :
         {std::pair{"across", &r.napric}, std::pair{"along", &r.podel}}) {
      for (const BodZakona& b : *body) {
        const Souhrn& s = b.souhrn;
        out << smer << '\t' << QString::fromStdString(nazevPresnosti(b.presnost)) << '\t'
            << textCisla(b.x, sep) << '\t' << s.pokusu;
        for (long double x : {s.prumer, s.chyba, s.minimum, s.median, s.maximum})
          out << '\t' << textCisla(x, sep);
        out << '\t' << s.nikdy << '\t' << k << '\n';
      }
    }
  }
  for (std::size_t k = 0; k < reference.size(); ++k) {
    const ReferenceZakona& r = reference[k];
    for (const auto& [smer, primka, presnost] :
         {std::tuple{"across_slope", &r.primkaNapric, nazevPresnosti(napric)},
          std::tuple{"along_slope", &r.primkaPodel, std::string("digits")}}) {
      out << smer << '\t' << QString::fromStdString(presnost) << '\t' << textCisla(r.od, sep)
          << '\t' << primka->bodu << '\t' << textCisla(primka->sklon, sep) << '\t'
          << textCisla(primka->chybaSklonu, sep);
      for (int i = 0; i < 3; ++i) out << '\t' << textCisla(kNic, sep);
      out << "\t0\t" << k << '\n';
    }
  }
}

void zapisPrimkyZakona(const VolbyZakona& v, const std::vector<ReferenceZakona>& reference,
                       const Lyapunov& l, std::optional<long double> podlaha, QTextStream& out) {
  const Odhad a = odhad(reference, &ReferenceZakona::primkaNapric);
  const Odhad b = odhad(reference, &ReferenceZakona::primkaPodel);
  const long double ln10 = std::log(10.0L);
  const Oddelovac sep = v.sep;
  out << "across_per_decade\t" << textCisla(a.prumer, sep) << '\n'
      << "across_stderr\t" << textCisla(a.chyba, sep) << '\n'
      << "along_per_digit\t" << textCisla(b.prumer, sep) << '\n'
      << "along_stderr\t" << textCisla(b.chyba, sep) << '\n'
      << "ln10_over_lambda\t" << textCisla(ln10 / l.lambda, sep) << '\n'
      << "ln10_over_lambda_stderr\t" << textCisla(ln10 * l.chyba / (l.lambda * l.lambda), sep)
      << '\n'
      << "lambda\t" << textCisla(l.lambda, sep) << '\n'
      << "lambda_stderr\t" << textCisla(l.chyba, sep) << '\n'
      << "across_points\t" << reference.front().primkaNapric.bodu << '\n'
      << "along_points\t" << reference.front().primkaPodel.bodu << '\n'
      << "across_floor\t"
      << (podlaha ? QString::fromStdString(cisloVPresnosti(*podlaha, v.presnost, sep))
                  : QStringLiteral("never"))
      << '\n';
  // The slopes of single references have heavy tails (one in a hundred buys
  // several times what the others do per decade), so the median with an
  // interval from the references themselves is the figure to quote.
  for (const auto& [smer, primka] : {std::pair{"across", &ReferenceZakona::primkaNapric},
                                     std::pair{"along", &ReferenceZakona::primkaPodel}}) {
    const RobustniOdhad m = median(v, reference, primka);
    out << smer << "_median\t" << textCisla(m.median, sep) << '\n'
        << smer << "_median_low\t" << textCisla(m.dolni, sep) << '\n'
        << smer << "_median_high\t" << textCisla(m.horni, sep) << '\n';
  }
  out << "interval_level\t" << textCisla(kHladinaIntervalu, sep) << '\n'
      << "bootstrap_resamples\t" << kVzorkuBootstrapu << '\n'
      << "bootstrap_seed\t" << v.seed << '\n'
      << "headline\tmedian\n";
}

Puvod puvodZakona(const VolbyZakona& v) {
  Puvod p("law");
  p.volba("--decades", QStringLiteral("%1..%2").arg(v.decadeFrom).arg(v.decadeTo));
  p.cele("--ensemble", v.ensemble).cele("--seed", v.seed).cele("--references", v.references);
  p.cislo("--spacing", v.spacing);
  if (v.acrossSpacing > 0) p.cislo("--across-spacing", v.acrossSpacing);
  // Not the start scene's game in its place: the runs along the path of the
  // start scene are made from its offset, 0.1 as typed, where a game given
  // with --start is run the long double 0.1 ahead, which numbers of more
  // digits than long double tell apart.
  if (v.start) p.start(v.start);
  p.cislo("--from", v.from).presnost(v.presnost);
  // The machine types along the path, where no digits are built in, are
  // what no --digits names.
  QStringList cislice;
  for (Presnost a : v.along) {
    const std::string nazev = nazevPresnosti(a);
    if (nazev.starts_with("digits:")) cislice << QString::fromStdString(nazev.substr(7));
  }
  if (cislice.size() == static_cast<qsizetype>(v.along.size()))
    p.volba("--digits", cislice.join(u','));
  p.cislo("--threshold", v.threshold).cele("--ticks", v.ticks);
  if (v.lambda) {
    p.cislo("--lambda", *v.lambda);
  } else {
    p.cislo("--time", v.time);
  }
  p.prepinac("--tsv", v.tsv).oddelovac(v.sep);
  return p;
}

}  // namespace trefomat::batch
