// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "provenance.h"
#include "reference_options.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/lyapunov.h"

namespace trefomat::batch {
namespace {

using L = long double;

// The largest x coordinate of the table: the numbers near it round the most.
constexpr L kSirkaStolu = 200;
// The command measures the first game: two balls, each with x, y, vx and vy.
constexpr int kSouradnic = 2 * 4;
// Far more intervals than any run could take, and still a count that fits.
constexpr L kNejviceIntervalu = 0x1p62L;
// The largest separation that is still small beside the table: a tenth of a
// length unit (the balls' radius is 16) and a tenth of the start scene's
// speed. Beyond it the companion follows a different game, not a deviation of
// this one, and the exponent no longer says anything about the first game.
constexpr L kNejvetsiDelta = 0.1L;

// The distance from x (positive) to the next value above it with bitu bits.
L rozestup(L x, int bitu) {
  int exponent = 0;
  std::frexp(x, &exponent);
  return std::ldexp(L(1), exponent - bitu);
}

// Whether a --time of x is a whole number of intervals: the run's own
// tolerance of the sum of its intervals.
bool celyPocet(L x, L interval) {
  const L intervalu = std::max(L(1), std::round(x / interval));
  return std::fabs(intervalu * interval - x) <= 1e-9L * x;
}

// The --time of n intervals, exact: in the fewest digits, its whole part at
// least, that still read as n intervals, where three digits would give two
// neighbours alike.
QString nasobek(L n, L interval) {
  const L x = n * interval;
  char buf[64];
  const int celych = x < 1 ? 1 : static_cast<int>(std::floor(std::log10(x))) + 1;
  for (int cifer = std::min(celych, std::numeric_limits<L>::max_digits10);; ++cifer) {
    auto* const konec =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, cifer).ptr;
    L zpet = 0;
    std::from_chars(buf, konec, zpet);
    if (cifer >= std::numeric_limits<L>::max_digits10 ||
        (celyPocet(zpet, interval) && std::round(zpet / interval) == n))
      return QString::fromLatin1(buf, konec - buf);
  }
}

// What the two-copy method's values say about the run, before its work is
// weighed.
std::optional<QString> vadaHodnot(const VolbyLyapunova& v) {
  const int bitu = bituPresnosti(v.presnost);
  const QString presnost = QString::fromLatin1(nazevPresnosti(v.presnost));
  // From here on the clock's spacing exceeds one time unit, and with it the
  // gaps between the events of a ball at speed 1: the clock stops counting
  // the time between events.
  const L hranice = std::ldexp(L(1), bitu);
  const L celkem = v.spectrum ? v.time + v.transient : v.time;
  if (celkem >= hranice)
    return QStringLiteral(
               "--time %1 lies beyond what the %2 clock counts in whole time units "
               "(below %3)")
        .arg(kratce(celkem), presnost, QString::number(static_cast<double>(hranice), 'f', 0));
  if (auto vada = vadaStartuDo(v.start, v.presnost, celkem,
                               QStringLiteral("--time %1").arg(kratce(celkem))))
    return vada;
  // The spectrum orthonormalises at its own pace and has no separation.
  if (v.spectrum) return std::nullopt;
  if (v.interval > v.time) return QStringLiteral("--interval must not exceed --time");
  if (v.time / v.interval > kNejviceIntervalu)
    return QStringLiteral("--interval %1 makes more than 2^62 intervals in --time %2")
        .arg(kratce(v.interval), kratce(v.time));
  if (v.interval < rozestup(v.time, bitu))
    return QStringLiteral("--interval %1 is below the spacing of the %2 clock at time %3 (%4)")
        .arg(kratce(v.interval), presnost, kratce(v.time), kratce(rozestup(v.time, bitu)));
  const L intervalu = std::max(L(1), std::round(v.time / v.interval));
  if (!celyPocet(v.time, v.interval))
    return QStringLiteral(
               "--time %1 is no whole number of intervals of --interval %2: give a --time of "
               "%3 or %4")
        .arg(textZpet(v.time), textZpet(v.interval),
             nasobek(std::floor(v.time / v.interval), v.interval),
             nasobek(std::ceil(v.time / v.interval), v.interval));
  if (v.blocks > 0 && v.blocks > intervalu)
    return QStringLiteral("--blocks %1 is more than the %2 intervals of --time %3")
        .arg(QString::number(v.blocks), kratce(intervalu), kratce(v.time));
  if (v.delta == 0) return std::nullopt;
  if (v.delta > kNejvetsiDelta)
    return QStringLiteral(
               "--delta %1 is not small beside the table: the companion would follow another "
               "game (at most %2)")
        .arg(kratce(v.delta), kratce(kNejvetsiDelta));
  // Each coordinate of the companion gets delta / sqrt(8): below one step of
  // the precision near the table's edge it rounds away.
  const L nejmene = rozestup(kSirkaStolu, bitu) * std::sqrt(L(kSouradnic));
  if (v.delta < nejmene)
    return QStringLiteral(
               "--delta %1 is below what %2 resolves beside the table's coordinates "
               "(at least %3)")
        .arg(kratce(v.delta), presnost, kratce(nejmene));
  return std::nullopt;
}

}  // namespace

std::optional<QString> varovaniHodin(const VolbyLyapunova& v) {
  if (v.spectrum) return std::nullopt;
  const int bitu = bituPresnosti(v.presnost);
  const L hranice = hraniceHodin(v.interval, bitu);
  if (v.time <= hranice) return std::nullopt;
  const QString presnost = QString::fromLatin1(nazevPresnosti(v.presnost));
  return QStringLiteral(
             "lyapunov: from time %1 on, the %2 clock's spacing (%3) is at least twice %4, the "
             "hundredth of --interval by which copies that straddle an event are moved past it, "
             "so that they are compared while one has bounced and the other not yet: lambda over "
             "--time %5 is biased upwards. Keep --time at most %1, raise --interval above %6, or "
             "choose a finer --precision")
      .arg(QString::number(static_cast<double>(hranice), 'f', 0), presnost,
           kratce(rozestup(hranice, bitu)), kratce(v.interval / kKrokuPorovnani), kratce(v.time),
           kratce(L(kKrokuPorovnani) / 2 * rozestup(v.time, bitu)));
}

long double casLyapunova(const VolbyLyapunova& v) {
  const L udalosti = miraUdalosti(v.start);
  // The spectrum steps one game from event to event, its tangent space
  // beside it: five steps' worth an event.
  if (v.spectrum) return casKroku(5 * udalosti * (v.time + v.transient), v.presnost);
  return casKroku(2 * udalosti * v.time, v.presnost);
}

std::optional<QString> vadaLyapunova(const VolbyLyapunova& v) {
  if (auto vada = vadaHodnot(v)) return vada;
  if (v.spectrum)
    return vadaPrace({{casLyapunova(v), volbyPrace("--time or --transient", v.start)}});
  // Each copy steps to the end of every interval and is renormalised there:
  // two steps' worth an interval and copy.
  const L intervalu = v.time / v.interval;
  return vadaPrace(
      {{casLyapunova(v), volbyPrace("--time", v.start)},
       {casKroku(2 * 2 * intervalu, v.presnost), QStringLiteral("--time or raise --interval")}});
}

}  // namespace trefomat::batch
