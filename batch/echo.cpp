// SPDX-License-Identifier: GPL-3.0-or-later
#include "echo.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "output.h"
#include "provenance.h"
#include "reference_options.h"
#include "run.h"
#include "trefomat/echo.h"

namespace trefomat::batch {
namespace {

// Runs the games forward for a set of times and back again in each chosen precision, then prints
// how far they return or the first time they no longer do. deklaruj fills VolbyOzveny through
// handlers that hold references to it, and its closing check builds the times with casyBehu just
// as echo does, so the times judged are the times run. echo finishes every precision before it
// writes to out, and then finds results by their index in the ascending list of times. A failed
// echo becomes "error" in its columns, a message on err and exit status 1, while the remaining
// lines are still written.
QString opt(const char* text) { return QString::fromLatin1(text); }

constexpr long long kTik = kTikOzveny;
// Far beyond an hour's work in any precision, and within long long's range
// of the sums of ticks.
constexpr long long kNejdelsiCas = 1'000'000'000;

// Reads one time option. An empty result of pocet is tested first, since the later tests
// dereference it; then 0 and negatives fall to the lower bound, and 1005 is refused because 1005 %
// 10 leaves 5.
long long casVolby(const char* jmeno, const QString& text) {
  const auto t = pocet(text);
  // Both values go into one call of arg, which substitutes them in a single pass, so a "%1" typed
  // by the user is shown as it is and not replaced.
  if (!t || *t < kTik || *t % kTik != 0 || *t > kNejdelsiCas)
    throw ChybaVolby(opt("--%1 takes a whole multiple of 10 (a tick) from 10 to 1e9, not \"%2\"")
                         .arg(opt(jmeno), text));
  return *t;
}

// The forward times a run takes: those given, or the horizon's grid.
std::vector<long long> casyBehu(const VolbyOzveny& v) {
  std::vector<long long> casy;
  if (v.horizon) {
    // The step is at least a tick after casVolby, so the loop ends, and both bounds of 1e9 keep t
    // + step far from overflow. A step of 30 up to 100 gives 30, 60 and 90; a step above maxTime
    // gives no times at all.
    for (long long t = v.step; t <= v.maxTime; t += v.step) casy.push_back(t);
  } else {
    casy = v.casy;
    // --time 50 --time 20 --time 50 becomes 20, 50: each time is run once, and the order is the
    // one that the binary search in echo needs.
    std::sort(casy.begin(), casy.end());
    casy.erase(std::unique(casy.begin(), casy.end()), casy.end());
  }
  return casy;
}

// Why the runs cannot be made: a start that the precisions cannot run up to
// twice the longest forward time, or more than an hour's work: the forward
// leg once, and every leg back.
std::optional<QString> vadaBehu(const VolbyOzveny& v) {
  const auto vada = textVadyOzveny(v.start, v.presnosti, casyBehu(v), v.horizon);
  if (!vada) return std::nullopt;
  return QString::fromStdString(*vada);
}

void deklaruj(Deklarace& d, VolbyOzveny& v) {
  // The thread count is not a constant, so the default is set here and not in the struct; max
  // keeps it at 1 or more whatever Qt reports.
  v.jobs = std::max(1, QThread::idealThreadCount());
  d.opakovana("time", "T",
              "Time run forward before the reversal, a whole multiple of 10 (1000); every one "
              "given is run.",
              [&v](const QStringList& texty) {
                // The default of 1000 is dropped before the given times are added; without this it
                // would be run beside them.
                v.casy.clear();
                for (const QString& t : texty) v.casy.push_back(casVolby("time", t));
              });
  presnosti(
      d,
      "single, double, extended or digits:D, D from 20 to 1000 (single); every one given is run.",
      v.presnosti);
  posun(d, v.posun);
  volbaStartu(d, v.start);
  d.desetinna("threshold", "H", "The return distance of a game that has not come back (10).",
              v.threshold, true);
  d.prepinac("horizon",
             "The echo horizon of each precision instead: the least forward time whose first "
             "game does not come back.",
             v.horizon);
  d.volba("step", "DT", "--horizon: the grid of forward times, a multiple of 10 (10).",
          [&v](const QString& text) { v.step = casVolby("step", text); });
  d.volba("max-time", "T", "--horizon: the longest forward time tried (20000).",
          [&v](const QString& text) { v.maxTime = casVolby("max-time", text); });
  d.volba("jobs", "J", "Threads (every core).", [&v](const QString& text) {
    const auto j = pocet(text);
    if (!j || *j < 1 || *j > 1024)
      throw ChybaVolby(opt("--jobs takes a whole number from 1 to 1024, not \"%1\"").arg(text));
    v.jobs = static_cast<int>(*j);
  });
  oddelovac(d, v.sep);
  d.kontrola([&d, &v] {
    if (v.horizon && d.dano("--time"))
      throw ChybaVolby(opt("option --time does not apply to echo --horizon"));
    // step and maxTime hold defaults even when nothing was typed, so only dano can tell whether
    // the user gave an option that the mode ignores.
    for (const char* jmeno : {"--step", "--max-time"}) {
      if (!v.horizon && d.dano(jmeno))
        throw ChybaVolby(opt("option %1 applies to echo --horizon only").arg(opt(jmeno)));
    }
    // Last, because it judges the work from the final combination of times, precisions, start and
    // mode.
    if (const auto vada = vadaBehu(v)) throw ChybaVolby(*vada);
  });
}

// The echoes of one precision after each of casy (ascending), their
// messages on err.
std::vector<VysledekOzveny> ozvenyPresnosti(const VolbyOzveny& v, Presnost p,
                                            const std::vector<long long>& casy,
                                            std::optional<long double> konec, QTextStream& err) {
  return ozveny(p, v.posun, v.start, casy, konec, v.jobs, hlasicDavky(err));
}

// The decimal text is preferred because digits:D can read more digits from it than the long double
// holds.
QString posunZpet(const SlozkaPosunu& s) {
  return s.desetinne.empty() ? textZpet(s.hodnota) : QString::fromStdString(s.desetinne);
}

void zapisPuvod(const VolbyOzveny& v, QTextStream& out) {
  Puvod p("echo");
  if (v.horizon) {
    p.prepinac("--horizon", true).cele("--step", v.step).cele("--max-time", v.maxTime);
  } else {
    // Written from the times as typed, in their order and with repeats, not from the sorted list;
    // --jobs is left out.
    for (long long t : v.casy) p.cele("--time", t);
  }
  for (Presnost presnost : v.presnosti) p.presnost(presnost);
  p.volba("--offset-x", posunZpet(v.posun.x)).volba("--offset-y", posunZpet(v.posun.y));
  p.cislo("--threshold", v.threshold).start(v.start).oddelovac(v.sep);
  p.zapisKomentare(out);
}

// The error that ended an echo, on err; "error" for its columns.
QString chyba(const VysledekOzveny& z, Presnost p, long long cas, QTextStream& err) {
  // Rethrowing is how the text of a stored exception is reached. The pointer must not be null
  // here, so both callers test z.chyba first.
  try {
    std::rethrow_exception(z.chyba);
  } catch (const std::exception& e) {
    err << "trefomat-batch: echo: " << QString::fromLatin1(nazevPresnosti(p)) << ", --time " << cas
        << ": " << e.what() << '\n';
  }
  return QStringLiteral("error");
}

}  // namespace

int echo(const VolbyOzveny& v, QTextStream& out, QTextStream& err) {
  if (!v.start) {
    for (Presnost p : v.presnosti) varujPredPosuny("echo", v.posun, p, err);
  }
  const std::vector<long long> casy = casyBehu(v);
  // Only the horizon mode passes a return distance to end at; the timed mode passes none, because
  // its table needs a result for every time.
  const std::optional<long double> konec =
      v.horizon ? std::optional<long double>(v.threshold) : std::nullopt;
  std::vector<std::vector<VysledekOzveny>> vysledky;
  for (Presnost p : v.presnosti) {
    vysledky.push_back(ozvenyPresnosti(v, p, casy, konec, err));
  }

  int status = 0;
  zapisPuvod(v, out);
  const auto cislo = [&v](long double x, Presnost p) {
    return QString::fromStdString(cisloVPresnosti(x, p, v.sep));
  };
  if (v.horizon) {
    out << "precision\techo_horizon\n";
    for (std::size_t j = 0; j < v.presnosti.size(); ++j) {
      const Presnost p = v.presnosti[j];
      const std::vector<VysledekOzveny>& z = vysledky[j];
      QString horizont = QStringLiteral("never");
      // Only the last result is read, as the one at which the search ended. An empty list, or a
      // last game that came back, leaves "never".
      if (!z.empty() && z.back().chyba) {
        status = 1;
        horizont = chyba(z.back(), p, casy[z.size() - 1], err);
      } else if (!z.empty() && !(z.back().navrat[0] < v.threshold)) {
        horizont = QString::number(casy[z.size() - 1]);
      }
      out << QString::fromLatin1(nazevPresnosti(p)) << '\t' << horizont << '\n';
    }
    return status;
  }
  out << "precision\ttime\treturn_1\treturn_2\treturned\n";
  for (std::size_t j = 0; j < v.presnosti.size(); ++j) {
    const Presnost p = v.presnosti[j];
    // Lines follow the times as typed, repeats included. For 50, 20, 50 the sorted list is 20, 50,
    // so the lookups give indices 1, 0, 1 and the two lines for 50 share one result.
    for (long long t : v.casy) {
      const auto i =
          static_cast<std::size_t>(std::lower_bound(casy.begin(), casy.end(), t) - casy.begin());
      const VysledekOzveny& z = vysledky[j][i];
      out << QString::fromLatin1(nazevPresnosti(p)) << '\t' << t << '\t';
      // The error fills the three result columns, so the line keeps its five fields, and the loop
      // goes on to the next time.
      if (z.chyba) {
        status = 1;
        const QString e = chyba(z, p, t, err);
        out << e << '\t' << e << '\t' << e << '\n';
        continue;
      }
      out << cislo(z.navrat[0], p) << '\t' << cislo(z.navrat[1], p) << '\t'
          << (z.navrat[0] < v.threshold ? "yes" : "no") << '\n';
    }
  }
  return status;
}

// The extern declaration in the header gives this constant external linkage; a constexpr variable
// without it would be visible in this file only.
constexpr Prikaz kPrikazEcho = prikaz<VolbyOzveny, deklaruj, echo>(
    "echo", "Time reversed after a timed run: how far the games come back.",
    "For every precision and --time T, the timed run of T/10 ticks from one\n"
    "press of Start/Stop, then every velocity reversed and the run ticked on\n"
    "until its clock has run as long again, stopping exactly at the mirrored\n"
    "time: each game's return distance, its two balls' summed distance from\n"
    "their start, and whether the first game's lies below H. With --horizon,\n"
    "the echo horizon of each precision: the least forward time on the grid\n"
    "of --step whose first game's return distance reaches H, or \"never\" up\n"
    "to --max-time. Work beyond an hour is refused.",
    "[--time T]... [--precision P]... [--offset-x D] [--offset-y D] [--start S] [--threshold H] "
    "[--horizon [--step DT] [--max-time T]] [--jobs J] [--separator C]");

}  // namespace trefomat::batch
