// SPDX-License-Identifier: GPL-3.0-or-later
#include "law.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <tuple>

#include "law_output.h"
#include "lyapunov.h"
#include "lyapunov_limits.h"
#include "output.h"
#include "reference_options.h"
#include "trefomat/first_game.h"
#include "trefomat/law.h"
#include "trefomat/lyapunov.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"

namespace trefomat::batch {
namespace {

// The digits of the sweep along the path unless --digits gives them: 20 to
// 100 in steps of 5 where numbers of any digits are built in, else the three
// machine types.
std::vector<Presnost> vychoziPodel() {
  if (!presnostZNazvu("digits:20")) return {Presnost::Single, Presnost::Double, Presnost::Extended};
  std::vector<Presnost> p;
  // The dereference relies on the probe above: where 20 digits parse, the other steps up to 100
  // are taken to parse too. The loop gives 17 precisions, 20, 25 and so on to 100.
  for (int c = 20; c <= 100; c += 5) p.push_back(*presnostZNazvu("digits:" + std::to_string(c)));
  return p;
}

// The handlers capture v, and some also d, by reference, so both must still exist when the options
// are parsed and when the final check runs.
void deklaruj(Deklarace& d, VolbyZakona& v) {
  // Set before any option is read, so that --digits can replace the whole list and leaving it out
  // keeps this one.
  v.along = vychoziPodel();
  d.volba("decades", "A..B", "Across: offsets of 10^-A to 10^-B, one point a decade (3..14).",
          [&v](const QString& text) {
            // Four digits at most keep toInt within range. On a failed match the captures are
            // empty and convert to 0, which is harmless because hasMatch is tested before a and b
            // are stored. "3..14" passes; "14..3" fails on the order and "3..1001" on the upper
            // bound, which through a <= b limits both ends.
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
         "Across: runs per decade and reference, directions from the seed; 0: one straight "
         "across (100).",
         v.ensemble);
  d.cele("seed", "S", "The seed of the directions across and of the bootstrap over references (1).",
         v.seed);
  d.cele("references", "K",
         "Independent references; each slope is their mean with its error and their median with "
         "its interval (16).",
         v.references);
  d.desetinna("spacing", "S", "The time between references along the first game (30000).",
              v.spacing, true);
  d.desetinna("across-spacing", "S",
              "Across: run i of each decade starts from the first game at its reference's "
              "start + i S, a state of its own (0: every run from the reference's).",
              v.acrossSpacing, false);
  volbaStartu(d, v.start);
  volbaOd(d, v.from);
  presnost(d, "Across: a precision whose rounding floor lies beyond the decades (extended).",
           v.presnost);
  d.opakovana("digits", "D[,D]", "Along: the digits of each run (20,25,...,100).",
              [&v](const QStringList& texty) {
                // The default sweep goes first, else the digits given would be added to it.
                // Joining and splitting again flattens repeated options and comma lists alike:
                // {"20,25", "30"} becomes 20, 25, 30, in the order typed. An empty piece, as in
                // "20,,30", is not skipped but looked up like the others.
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
  // Kept as an optional: a value here makes law() skip the measurement of the exponent altogether.
  d.volba("lambda", "L", "The Lyapunov exponent as given, instead of measuring it.",
          [&d, &v](const QString& text) { v.lambda = d.cislo("lambda", text, true); });
  d.prepinac("tsv", "The points of both sweeps, one line each, instead of the fits.", v.tsv);
  oddelovac(d, v.sep);
  // These checks weigh options against each other, so they can't sit in the handlers of single
  // options. The first asks whether --time was typed, since v.time holds a value either way.
  d.kontrola([&d, &v] {
    if (d.dano("--time") && d.dano("--lambda"))
      throw ChybaVolby(QStringLiteral("--time and --lambda are alternatives: give one"));
    const auto vada = textVadyZakona(v);
    if (vada) throw ChybaVolby(QString::fromStdString(*vada));
  });
}

// Warns of decades whose horizons reach the floor that rounding alone sets,
// in any reference; a floor never reached within --ticks is none.
void varujPredPodlahou(const std::vector<ReferenceZakona>& reference,
                       const std::vector<std::optional<long double>>& podlahy, Presnost p,
                       QTextStream& err) {
  // The decades are read from the first reference, so the list must not be empty, and each
  // reference must hold the same decades in the same order.
  for (std::size_t d = 0; d < reference.front().napric.size(); ++d) {
    std::size_t naPodlaze = 0;
    for (std::size_t k = 0; k < reference.size(); ++k) {
      const Souhrn& s = reference[k].napric[d].souhrn;
      // podlahy[k] belongs to reference[k]. Touching the floor is enough: with a floor of 80, a
      // longest horizon of 80 counts and one of 79 does not. The count of runs is tested before
      // the maximum is used.
      if (podlahy[k] && s.pokusu > 0 && s.maximum >= *podlahy[k]) ++naPodlaze;
    }
    if (naPodlaze == 0) continue;
    err << "trefomat-batch: law: decade " << static_cast<int>(reference.front().napric[d].x)
        << " reaches the rounding floor of " << QString::fromStdString(nazevPresnosti(p)) << " in "
        << naPodlaze << " of " << reference.size()
        << " references; choose more digits with --precision\n";
  }
}

// Each reference's floor: its horizon along the path in the precision across.
std::vector<std::optional<long double>> podlahy(const VolbyZakona& v,
                                                const std::vector<ReferenceZakona>& reference) {
  std::vector<Pokus> pokusy;
  pokusy.reserve(reference.size());
  // Each run starts from its reference's own state and time, one run per reference in the same
  // order, which lets the caller pair floors with references by index.
  for (const ReferenceZakona& r : reference) pokusy.push_back(pokusPodel(v.presnost, r.stav, r.od));
  std::vector<std::optional<long double>> h;
  for (const VysledekHorizontu& x : horizonty(pokusy, v.threshold, v.ticks, v.jobs)) {
    // A failed run is not turned into a missing floor, which would read as "never reached": the
    // exception travels on to the handler in law(), which reports it and returns 1.
    if (x.chyba) std::rethrow_exception(x.chyba);
    h.push_back(x.horizont);
  }
  return h;
}

}  // namespace

int law(const VolbyZakona& v, QTextStream& out, QTextStream& err) {
  // The values are matched to the fields by position, so a change in the order of
  // NastaveniZakona's fields must be followed here.
  NastaveniZakona n{v.threshold, v.ticks, v.jobs, v.start, v.from, v.spacing, v.acrossSpacing};
  std::vector<int> dekady;
  // Both ends are included: 3..14 gives 12 decades.
  for (int d = v.decadeFrom; d <= v.decadeTo; ++d) dekady.push_back(d);
  try {
    // The references' states, made once for the check and the sweeps.
    const std::vector<std::optional<StartHry>> stavy =
        stavyReferenci(n, static_cast<int>(v.references));
    // Tested before the sweeps, so that a threshold that doesn't suit these starts is refused as a
    // bad argument before their cost is paid.
    if (const auto vada = textVadyPrahu(n, stavy)) {
      err << "trefomat-batch: law: " << QString::fromStdString(*vada) << '\n';
      return kChybneArgumenty;
    }
    for (int d : dekady) {
      const auto text = QStringLiteral("1e-%1").arg(d).toStdString();
      // Decade 3 is checked as the offset 0.001 with the text "1e-3". That text has no decimal
      // mark, so it serves for both text fields whatever the separator.
      varujPredPosunem(err, "law", QStringLiteral("--decades"), {std::pow(10.0L, -d), text, text},
                       v.presnost, std::nullopt);
    }
    const std::vector<ReferenceZakona> reference = zakonReferenci(
        dekady, v.ensemble, static_cast<std::uint64_t>(v.seed), v.presnost, v.along, n, stavy);
    // The points are written before the slopes are checked, so they can be had even where the fits
    // would be refused. This way out also skips the floors and the exponent.
    if (v.tsv) {
      puvodZakona(v).zapisKomentare(out);
      zapisBodyZakona(reference, v.presnost, v.sep, out);
      return 0;
    }
    if (const auto vada = textVadySklonu(reference, v.threshold, v.ticks)) {
      err << "trefomat-batch: " << QString::fromStdString(*vada) << '\n';
      return 1;
    }
    // Along the path only rounding parts the games: its horizon is the floor.
    const std::vector<std::optional<long double>> podlaha = podlahy(v, reference);
    if (v.acrossSpacing > 0) {
      // Each run across has a floor of its own start, which no run here
      // measures; the references' would be the wrong ones to hold them to.
      err << "trefomat-batch: law: --across-spacing: the rounding floor is known at the "
             "references' starts only, and the decades are not checked against it\n";
    } else {
      varujPredPodlahou(reference, podlaha, v.presnost, err);
    }
    // The smallest floor among the references that have one: floors of 90, none and 85 give 85. If
    // none has one it stays empty and is printed as "never". It is reported with --across-spacing
    // too.
    std::optional<long double> nejnizsi;
    for (const auto& p : podlaha) {
      if (p && (!nejnizsi || *p < *nejnizsi)) nejnizsi = p;
    }
    if (v.references == 1) {
      err << "trefomat-batch: law: one reference: the errors measure only how well a line "
             "follows its points, not how far the slopes would spread\n";
    }
    Lyapunov l;
    // A lambda given by hand has no measured error. The NaN carries through to the printed error
    // of ln 10 / lambda, where a zero would claim an exact value. A measurement replaces the whole
    // of l.
    l.chyba = std::numeric_limits<long double>::quiet_NaN();
    if (v.lambda) {
      l.lambda = *v.lambda;
    } else {
      // As lyapunov measures it by default, in double precision, over --time.
      NastaveniLyapunova nastaveni;
      nastaveni.cas = v.time;
      // Measured from the first game's start itself; --from and the spacing of the references play
      // no part.
      l = trefomat::lyapunov(prvniHra<double>(v.start), nastaveni);
    }
    // Nothing goes to out until the last measurement is done, so an exception from a run or from
    // the exponent leaves no partial result there. The origin follows as keys, to match the key
    // and value lines above it, where the table of points has it as comments.
    zapisPrimkyZakona(v, reference, l, nejnizsi, out);
    puvodZakona(v).zapisKlice(out);
  } catch (const std::exception& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// The extern declaration in law.h gives this constant external linkage; constexpr alone would keep
// it private to this source file.
constexpr Prikaz kPrikazLaw = prikaz<VolbyZakona, deklaruj, law>(
    "law", "How much predictable time a digit of knowledge buys, measured three ways.",
    "Horizons across the path against the offset's decade (ensemble means),\n"
    "horizons along it against the digits of the arithmetic, and ln 10 / lambda\n"
    "from the Lyapunov exponent: the slopes, in time units per decade or digit.\n"
    "Each is measured from K independent references, stretches of the first\n"
    "game --spacing apart, and given as their mean with the standard error of\n"
    "their spread, and as their median with a bootstrap interval drawn from\n"
    "--seed, the headline figure. Values whose references, longest run and\n"
    "lambda would take more than an hour together are refused, with how long\n"
    "and what to lower.",
    "[--decades A..B] [--ensemble M] [--seed S] [--references K] [--spacing S] "
    "[--across-spacing S] [--start S] "
    "[--from T] [--precision P] [--digits D[,D]]... [--threshold H] [--ticks N] [--jobs J] "
    "[--time T | --lambda L] [--tsv] [--separator C]");

}  // namespace trefomat::batch
