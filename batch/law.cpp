// SPDX-License-Identifier: GPL-3.0-or-later
#include "law.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "output.h"
#include "trefomat/first_game.h"
#include "trefomat/law.h"
#include "trefomat/lyapunov.h"

namespace trefomat::batch {
namespace {

// The digits of the sweep along the path unless --digits gives them: 20 to
// 100 in steps of 5 where numbers of any digits are built in, else the three
// machine types.
std::vector<Presnost> vychoziPodel() {
  if (!presnostZNazvu("digits:20")) return {Presnost::Single, Presnost::Double, Presnost::Extended};
  std::vector<Presnost> p;
  for (int c = 20; c <= 100; c += 5) p.push_back(*presnostZNazvu("digits:" + std::to_string(c)));
  return p;
}

void deklaruj(Deklarace& d, VolbyZakona& v) {
  v.along = vychoziPodel();
  d.volba("decades", "A..B", "Across: offsets of 10^-A to 10^-B, one point a decade (3..14).",
          [&v](const QString& text) {
            static const QRegularExpression kTvar(QStringLiteral(R"(^(\d{1,4})\.\.(\d{1,4})$)"));
            const auto m = kTvar.match(text);
            const int a = m.captured(1).toInt();
            const int b = m.captured(2).toInt();
            if (!m.hasMatch() || a > b || b > 1000) {
              throw ChybaVolby(
                  QStringLiteral("--decades takes A..B with 0 <= A <= B <= 1000, not \"%1\"")
                      .arg(text));
            }
            v.decadeFrom = a;
            v.decadeTo = b;
          });
  d.cele("ensemble", "M",
         "Across: runs per decade, directions from the seed; 0: one straight across (1000).",
         v.ensemble);
  d.cele("seed", "S", "Across: the seed of the directions (1).", v.seed);
  presnost(d, "Across: a precision whose rounding floor lies beyond the decades (extended).",
           v.precision);
  d.opakovana("digits", "D[,D]", "Along: the digits of each run (20,25,...,100).",
              [&v](const QStringList& texty) {
                v.along.clear();
                for (const QString& text : texty.join(u',').split(u',')) {
                  const auto p = presnostZNazvu("digits:" + text.toStdString());
                  if (!p) {
                    throw ChybaVolby(
                        QStringLiteral("--digits takes numbers of digits from %1 to %2, not \"%3\"")
                            .arg(kNejmeneCislic)
                            .arg(kNejviceCislic)
                            .arg(text));
                  }
                  v.along.push_back(*p);
                }
              });
  behyHorizontu(d, v.threshold, v.ticks, v.jobs);
  d.desetinna("time", "T", "The total time of the Lyapunov exponent (1000000).", v.time, true);
  d.volba("lambda", "L", "The Lyapunov exponent as given, instead of measuring it.",
          [&d, &v](const QString& text) { v.lambda = d.cislo("lambda", text, true); });
  d.prepinac("tsv", "The points of both sweeps, one line each, instead of the fits.", v.tsv);
  oddelovac(d, v.sep);
}

// The points of both sweeps, one line each, with the statistics of horizon
// --summary.
void bodyZakona(const std::vector<BodZakona>& napric, const std::vector<BodZakona>& podel,
                Oddelovac sep, QTextStream& out) {
  out << "sweep\tprecision\tx\truns\tmean\tstderr\tmin\tmedian\tmax\tnever\n";
  for (const auto& [smer, body] : {std::pair{"across", &napric}, std::pair{"along", &podel}}) {
    for (const BodZakona& b : *body) {
      const Souhrn& s = b.souhrn;
      out << smer << '\t' << QString::fromStdString(nazevPresnosti(b.presnost)) << '\t'
          << textCisla(b.x, sep) << '\t' << s.behu;
      for (long double x : {s.prumer, s.chyba, s.minimum, s.median, s.maximum})
        out << '\t' << textCisla(x, sep);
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
        << " reaches the rounding floor of " << QString::fromStdString(nazevPresnosti(b.presnost))
        << "; choose more digits with --precision\n";
  }
}

// The three slopes, in time units per decade or digit, with their errors.
void primky(const VolbyZakona& v, const std::vector<BodZakona>& napric,
            const std::vector<BodZakona>& podel, const Lyapunov& l,
            std::optional<long double> podlaha, QTextStream& out) {
  const Primka a = prolozBody(napric);
  const Primka b = prolozBody(podel);
  const long double ln10 = std::log(10.0L);
  const Oddelovac sep = v.sep;
  out << "across_per_decade\t" << textCisla(a.sklon, sep) << '\n'
      << "across_stderr\t" << textCisla(a.chybaSklonu, sep) << '\n'
      << "along_per_digit\t" << textCisla(b.sklon, sep) << '\n'
      << "along_stderr\t" << textCisla(b.chybaSklonu, sep) << '\n'
      << "ln10_over_lambda\t" << textCisla(ln10 / l.lambda, sep) << '\n'
      << "ln10_over_lambda_stderr\t" << textCisla(ln10 * l.chyba / (l.lambda * l.lambda), sep)
      << '\n'
      << "lambda\t" << textCisla(l.lambda, sep) << '\n'
      << "lambda_stderr\t" << textCisla(l.chyba, sep) << '\n'
      << "across_points\t" << a.bodu << '\n'
      << "along_points\t" << b.bodu << '\n'
      << "across_floor\t"
      << (podlaha ? QString::fromStdString(cisloVPresnosti(*podlaha, v.precision, sep))
                  : QStringLiteral("never"))
      << '\n';
}

}  // namespace

int law(const VolbyZakona& v, QTextStream& out, QTextStream& err) {
  const NastaveniZakona n{v.threshold, v.ticks, v.jobs};
  std::vector<int> dekady;
  for (int d = v.decadeFrom; d <= v.decadeTo; ++d) dekady.push_back(d);
  try {
    const std::vector<BodZakona> napric =
        zakonNapric(dekady, v.ensemble, static_cast<std::uint64_t>(v.seed), v.precision, n);
    const std::vector<BodZakona> podel = zakonPodel(v.along, n);
    if (v.tsv) {
      bodyZakona(napric, podel, v.sep, out);
      return 0;
    }
    // Along the path only rounding parts the games: its horizon is the floor.
    const std::optional<long double> podlaha =
        horizont({posunStartu(), v.precision}, v.threshold, v.ticks);
    varujPredPodlahou(napric, podlaha, err);
    Lyapunov l;
    l.chyba = std::numeric_limits<long double>::quiet_NaN();
    if (v.lambda) {
      l.lambda = *v.lambda;
    } else {
      // As lyapunov measures it by default, in double precision, over --time.
      NastaveniLyapunova nastaveni;
      nastaveni.cas = v.time;
      l = trefomat::lyapunov(prvniHra<double>(), nastaveni);
    }
    primky(v, napric, podel, l, podlaha, out);
  } catch (const std::exception& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

constexpr Prikaz kPrikazLaw = prikaz<VolbyZakona, deklaruj, law>(
    "law", "How much predictable time a digit of knowledge buys, measured three ways.",
    "Horizons across the path against the offset's decade (ensemble means),\n"
    "horizons along it against the digits of the arithmetic, and ln 10 / lambda\n"
    "from the Lyapunov exponent: the slopes, in time units per decade or digit,\n"
    "with their standard errors.",
    "[--decades A..B] [--ensemble M] [--seed S] [--precision P] [--digits D[,D]]... "
    "[--threshold H] [--ticks N] [--jobs J] [--time T | --lambda L] [--tsv] [--separator C]");

}  // namespace trefomat::batch
