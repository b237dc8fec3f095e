// SPDX-License-Identifier: GPL-3.0-or-later
#include "gaps.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numeric>

#include "output.h"
#include "provenance.h"
#include "reference_options.h"
#include "trefomat/collision_gaps.h"
#include "trefomat/precisions.h"

namespace trefomat::batch {
namespace {

// Measures the times between collisions of the first game's balls and prints them as a summary or
// a histogram. deklaruj declares the options and refuses combinations that the later code does not
// handle, so zmer and histogram rely on its checks. gaps lets zmer run to the end in the chosen
// floating type, then passes the collected gaps to souhrn or histogram. Both also write the
// options through puvod: the summary as keys at its end, the histogram as comments at its head. An
// exception on the way becomes a message on err and exit status 1.
void deklaruj(Deklarace& d, VolbyMezer& v) {
  d.desetinna("time", "T", "Time the first game runs (20000000).", v.time, true);
  presnost(d, "single, double or extended (double).", v.presnost);
  volbaStartu(d, v.start);
  d.opakovana("over", "G", "Count the gaps longer than G (1000, 2000 and 10000).",
              [&d, &v](const QStringList& texty) {
                // Given values replace the defaults 1000, 2000 and 10000 instead of joining them.
                v.over.clear();
                for (const QString& text : texty) v.over.push_back(d.cislo("over", text, true));
              });
  d.prepinac("histogram", "The gaps in bins on a logarithmic axis instead of the summary.",
             v.histogram);
  d.cele("bins", "B", "--histogram: bins a decade (10).", v.bins);
  oddelovac(d, v.sep);
  d.kontrola([&d, &v] {
    // zmer takes whatever is neither single nor extended as double, so digits:D has to be refused
    // here or it would run in double under another name.
    if (v.presnost.druh == Presnost::Druh::Cislice)
      throw ChybaVolby(QStringLiteral("gaps takes --precision single, double or extended"));
    // bins is 10 even when not typed, so its value cannot show whether the option was given; dano
    // can.
    if (d.dano("--bins") && !v.histogram)
      throw ChybaVolby(QStringLiteral("--bins needs --histogram"));
    // The range is tested on the long long, before histogram narrows it to int.
    if (v.bins < 1 || v.bins > 1000)
      throw ChybaVolby(QStringLiteral("--bins takes a whole number from 1 to 1000"));
    // Beyond 2^bits the clock no longer counts whole time units, and the
    // gaps it gives are its spacing rather than the game's.
    const long double hranice = std::ldexp(1.0L, bituPresnosti(v.presnost));
    // The bound itself is refused too. With 24 bits it is 16777216, so the default time of
    // 20000000 would not pass; with 53 bits it is 9007199254740992.
    if (v.time >= hranice) {
      throw ChybaVolby(
          QStringLiteral("--time %1 lies beyond what the %2 clock counts in whole time units "
                         "(below %3)")
              .arg(kratce(v.time), QString::fromStdString(nazevPresnosti(v.presnost)),
                   QString::number(static_cast<double>(hranice), 'f', 0)));
    }
    const QString kde = QStringLiteral("--time %1").arg(kratce(v.time));
    // The work estimate after this multiplies the event rate of the start by the time, so the
    // start is judged first and its own reason is the one reported.
    if (const auto vada = vadaStartuDo(v.start, v.presnost, v.time, kde)) throw ChybaVolby(*vada);
    // Every gap is kept, eight bytes each, until the run ends.
    if (const auto vada = vadaPrace({{casKroku(miraUdalosti(v.start) * v.time, v.presnost),
                                      volbyPrace("--time", v.start)}}))
      throw ChybaVolby(*vada);
  });
}

Puvod puvod(const VolbyMezer& v) {
  Puvod p("gaps");
  p.cislo("--time", v.time).presnost(v.presnost).start(v.start);
  for (long double g : v.over) p.cislo("--over", g);
  p.prepinac("--histogram", v.histogram);
  // Given only beside --histogram, because the command line refuses --bins alone and the recorded
  // options should be accepted again.
  if (v.histogram) p.cele("--bins", v.bins);
  p.oddelovac(v.sep);
  return p;
}

// The precision is a value known only at run time, while mezerySrazek takes its number type as a
// template argument, so each type needs its own call.
MezerySrazek zmer(const VolbyMezer& v) {
  if (v.presnost == Presnost::Single) return mezerySrazek<float>(v.start, v.time);
  if (v.presnost == Presnost::Extended) return mezerySrazek<long double>(v.start, v.time);
  return mezerySrazek<double>(v.start, v.time);
}

// The median of the gaps: the middle one, or the mean of the middle two.
long double median(std::vector<double> g) {
  // An empty list has no middle element to index, so it gives NaN. The parameter is a copy because
  // nth_element reorders it, and the caller still needs its gaps.
  if (g.empty()) return std::numeric_limits<long double>::quiet_NaN();
  const std::size_t s = g.size() / 2;
  std::nth_element(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(s), g.end());
  const long double horni = g[s];
  if (g.size() % 2 == 1) return horni;
  // nth_element leaves nothing larger than g[s] before it, so the lower middle is the maximum of
  // that part, which is not empty for an even size. For 4, 1, 3, 2 the index s is 2, the upper
  // middle 3, the lower 2 and the median 2.5.
  const long double dolni =
      *std::max_element(g.begin(), g.begin() + static_cast<std::ptrdiff_t>(s));
  return (dolni + horni) / 2;
}

void souhrn(const VolbyMezer& v, const MezerySrazek& m, QTextStream& out) {
  const std::vector<double>& g = m.mezery;
  // Stands in for each figure that does not exist when there are no gaps, so the summary keeps the
  // same lines for any run.
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  // Summed in long double, so that the mean keeps its digits over any run.
  const long double soucet = std::accumulate(g.begin(), g.end(), 0.0L);
  const long double prumer = g.empty() ? nan : soucet / static_cast<long double>(g.size());
  out << "collisions\t" << m.srazek << '\n'
      << "gaps\t" << g.size() << '\n'
      << "mean\t" << textCisla(prumer, v.sep) << '\n'
      << "median\t" << textCisla(median(g), v.sep) << '\n';
  // Strictly longer: a gap of exactly 1000 is not counted in over_1000.
  for (long double hranice : v.over) {
    out << "over_" << textCisla(hranice, v.sep) << '\t'
        << std::count_if(g.begin(), g.end(), [hranice](double x) { return x > hranice; }) << '\n';
  }
  // On an empty list max_element returns end, which must not be dereferenced; the next statement
  // tests for it.
  const auto nejdelsi = std::max_element(g.begin(), g.end());
  out << "longest\t" << textCisla(nejdelsi == g.end() ? nan : *nejdelsi, v.sep) << '\n'
      << "longest_from\t" << textCisla(m.nejdelsi ? m.nejdelsi->cas : nan, v.sep, 12) << '\n'
      << "longest_vy\t" << textCisla(m.nejdelsi ? m.nejdelsi->vy : nan, v.sep) << '\n'
      << "longest_dy\t" << textCisla(m.nejdelsi ? m.nejdelsi->dy : nan, v.sep) << '\n'
      << "time\t" << textCisla(m.cas, v.sep, 12) << '\n'
      << "events\t" << m.udalosti << '\n';
  puvod(v).zapisKlice(out);
}

void histogram(const VolbyMezer& v, const MezerySrazek& m, QTextStream& out) {
  puvod(v).zapisKomentare(out);
  out << "from\tto\tcount\tdensity\n";
  const auto vsech = static_cast<long double>(m.mezery.size());
  // With 200 gaps in all, 50 of them in a bin from 10 to 20, the density is 50 / (200 * 10) =
  // 0.025.
  for (const TridaMezer& t : tridyMezer(m.mezery, static_cast<int>(v.bins))) {
    // Per unit of gap and per gap, so that bins of any width compare.
    const long double hustota = static_cast<long double>(t.pocet) / (vsech * (t.po - t.od));
    out << textCisla(t.od, v.sep) << '\t' << textCisla(t.po, v.sep) << '\t' << t.pocet << '\t'
        << textCisla(hustota, v.sep) << '\n';
  }
}

}  // namespace

int gaps(const VolbyMezer& v, QTextStream& out, QTextStream& err) {
  try {
    // The run is complete before the first line is written, so an error in it leaves out
    // untouched.
    const MezerySrazek m = zmer(v);
    if (v.histogram) {
      histogram(v, m, out);
    } else {
      souhrn(v, m, out);
    }
  } catch (const std::exception& e) {
    err << "trefomat-batch: gaps: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// The synopsis and help are plain strings that nothing ties to deklaruj, so a changed option or
// default has to be changed in both places.
constexpr Prikaz kPrikazGaps = prikaz<VolbyMezer, deklaruj, gaps>(
    "gaps", "The times between the collisions of the first game's two balls.",
    "Runs the first game alone, event by event, and gives the times from each\n"
    "collision of its balls to the next: how many, their mean and median, how\n"
    "many are longer than each --over, the longest, and the balls as it began\n"
    "(the larger |vy| and the difference of their heights); with --histogram\n"
    "their counts in bins on a logarithmic axis. A run that would take more\n"
    "than an hour is refused, with how long and what to lower.",
    "[--time T] [--precision P] [--start S] [--over G]... [--histogram [--bins B]] "
    "[--separator C]");

}  // namespace trefomat::batch
