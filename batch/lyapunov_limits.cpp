// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "trefomat/core.h"
#include "trefomat/digits.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/precisions.h"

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

// What a precision's significand holds: its bits, and its largest value.
struct Vyznamna {
  int bitu;
  L nejvetsi;
};

Vyznamna vyznamna(Presnost p) {
  // MPFR's exponent reaches far beyond long double's, in which the options
  // are read: nothing they hold is too large for it.
  if (p.druh == Presnost::Druh::Cislice)
    return {static_cast<int>(std::ceil(p.cislic * std::log2(L(10)))),
            std::numeric_limits<L>::infinity()};
  return vPresnosti(p, [](auto typ) {
    using F = decltype(typ);
    return Vyznamna{std::numeric_limits<F>::digits, L(std::numeric_limits<F>::max())};
  });
}

// The distance from x (positive) to the next value above it with bitu bits.
L rozestup(L x, int bitu) {
  int exponent = 0;
  std::frexp(x, &exponent);
  return std::ldexp(L(1), exponent - bitu);
}

// Three digits, whatever the magnitude (a long double goes far beyond double).
QString cislo(L x) {
  char buf[64];
  auto* const konec = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 3).ptr;
  return QString::fromLatin1(buf, konec - buf);
}

// What the run's precision makes of the start: each value as the run holds it,
// and the start checked again in those values.
template <class F>
std::optional<QString> vadaStartuV(const StartHry& s, const QString& presnost) {
  StartHry zaokrouhleny{};
  for (std::size_t i = 0; i < s.size(); ++i) {
    try {
      zaokrouhleny[i] = static_cast<L>(storeAs<F>(s[i]));
    } catch (const FloatError&) {
      zaokrouhleny[i] = std::numeric_limits<L>::infinity();
    }
    if (!std::isfinite(zaokrouhleny[i]))
      return QStringLiteral("--start: %1 is more than %2 can hold").arg(cislo(s[i]), presnost);
    if (s[i] != 0 && zaokrouhleny[i] == 0)
      return QStringLiteral("--start: %1 rounds to 0 in %2").arg(cislo(s[i]), presnost);
  }
  if (vadaStartu(zaokrouhleny))
    return QStringLiteral("--start rounded to %1 is no start; give values %1 can hold")
        .arg(presnost);
  return std::nullopt;
}

// How far a ball travels, in lengths of the table, while the run's clock
// counts its time: a faster ball is a longer run at speed 1, and its events
// must fit the clock in the same way.
L nejvetsiRychlost(const StartHry& s) {
  L v = 0;
  for (std::size_t i = 0; i < 2; ++i) v = std::max(v, std::hypot(s[4 * i + 2], s[4 * i + 3]));
  return v;
}

// The slowest motion the run's numbers carry: a component below it takes
// longer to cross the table than the precision's largest number, and the
// time to the next bounce overflows.
L nejmensiSlozka(const Vyznamna& typ) {
  return std::isinf(typ.nejvetsi) ? 0 : kSirkaStolu / typ.nejvetsi * 16;
}

}  // namespace

std::optional<QString> vadaLyapunova(const VolbyLyapunova& v) {
  const Vyznamna typ = vyznamna(v.presnost);
  const QString presnost = QString::fromLatin1(nazevPresnosti(v.presnost));
  if (v.start) {
    auto vada = vPresnosti(v.presnost,
                           [&](auto t) { return vadaStartuV<decltype(t)>(*v.start, presnost); });
    if (vada) return vada;
    const L nejmene = nejmensiSlozka(typ);
    for (std::size_t i : {2, 3, 6, 7}) {
      const L c = std::fabs((*v.start)[i]);
      if (c != 0 && c < nejmene)
        return QStringLiteral(
                   "--start: speed %1 is too slow for %2: the time to the next wall would "
                   "overflow (at least %3, or 0)")
            .arg(cislo(c), presnost, cislo(nejmene));
    }
  }
  // From here on the clock's spacing exceeds one time unit, and with it the
  // gaps between the events of a ball at speed 1: the clock stops counting
  // the time between events.
  const L hranice = std::ldexp(L(1), typ.bitu);
  const L celkem = v.spectrum ? v.time + v.transient : v.time;
  if (celkem >= hranice)
    return QStringLiteral(
               "--time %1 lies beyond what the %2 clock counts in whole time units "
               "(below %3)")
        .arg(cislo(celkem), presnost, QString::number(static_cast<double>(hranice), 'f', 0));
  // A ball at speed s covers in --time T what one at speed 1 covers in s T:
  // as many events, on a clock that must count them as finely.
  const L rychlost = v.start ? nejvetsiRychlost(*v.start) : 1;
  if (rychlost > 1 && celkem * rychlost >= hranice)
    return QStringLiteral(
               "--start: speed %1 over --time %2 makes more events than the %3 clock can "
               "tell apart (speed times time below %4)")
        .arg(cislo(rychlost), cislo(celkem), presnost,
             QString::number(static_cast<double>(hranice), 'f', 0));
  // The spectrum orthonormalises at its own pace and has no separation.
  if (v.spectrum) return std::nullopt;
  if (v.interval > v.time) return QStringLiteral("--interval must not exceed --time");
  if (v.time / v.interval > kNejviceIntervalu)
    return QStringLiteral("--interval %1 makes more than 2^62 intervals in --time %2")
        .arg(cislo(v.interval), cislo(v.time));
  if (v.interval < rozestup(v.time, typ.bitu))
    return QStringLiteral("--interval %1 is below the spacing of the %2 clock at time %3 (%4)")
        .arg(cislo(v.interval), presnost, cislo(v.time), cislo(rozestup(v.time, typ.bitu)));
  const L intervalu = std::max(L(1), std::round(v.time / v.interval));
  if (std::fabs(intervalu * v.interval - v.time) > 1e-9L * v.time)
    return QStringLiteral(
               "--time %1 is no whole number of intervals of %2: give a --time of %3 or %4")
        .arg(cislo(v.time), cislo(v.interval), cislo(std::floor(v.time / v.interval) * v.interval),
             cislo(std::ceil(v.time / v.interval) * v.interval));
  if (v.blocks > 0 && v.blocks > intervalu)
    return QStringLiteral("--blocks %1 is more than the %2 intervals of --time %3")
        .arg(QString::number(v.blocks), cislo(intervalu), cislo(v.time));
  if (v.delta == 0) return std::nullopt;
  if (v.delta > kNejvetsiDelta)
    return QStringLiteral(
               "--delta %1 is not small beside the table: the companion would follow another "
               "game (at most %2)")
        .arg(cislo(v.delta), cislo(kNejvetsiDelta));
  // Each coordinate of the companion gets delta / sqrt(8): below one step of
  // the precision near the table's edge it rounds away.
  const L nejmene = rozestup(kSirkaStolu, typ.bitu) * std::sqrt(L(kSouradnic));
  if (v.delta < nejmene)
    return QStringLiteral(
               "--delta %1 is below what %2 resolves beside the table's coordinates "
               "(at least %3)")
        .arg(cislo(v.delta), presnost, cislo(nejmene));
  return std::nullopt;
}

}  // namespace trefomat::batch
