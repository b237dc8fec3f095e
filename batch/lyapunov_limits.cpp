// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov_limits.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "trefomat/experiment.h"

namespace trefomat::batch {
namespace {

using L = long double;

// The largest x coordinate of the table: the numbers near it round the most.
constexpr L kSirkaStolu = 200;
// The command measures the first game: two balls, each with x, y, vx and vy.
constexpr int kSouradnic = 2 * 4;
// Far more intervals than any run could take, and still a count that fits.
constexpr L kNejviceIntervalu = 0x1p62L;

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

}  // namespace

std::optional<QString> vadaLyapunova(const VolbyLyapunova& v) {
  const Vyznamna typ = vyznamna(v.precision);
  const QString presnost = QString::fromLatin1(nazevPresnosti(v.precision));
  // From here on the clock's spacing exceeds one time unit, and with it the
  // gaps between the events of a ball at speed 1: the clock stops counting
  // the time between events.
  const L hranice = std::ldexp(L(1), typ.bitu);
  if (v.time >= hranice)
    return QStringLiteral(
               "--time %1 lies beyond what the %2 clock counts in whole time units "
               "(below %3)")
        .arg(cislo(v.time), presnost, QString::number(static_cast<double>(hranice), 'f', 0));
  if (v.time / v.interval > kNejviceIntervalu)
    return QStringLiteral("--interval %1 makes more than 2^62 intervals in --time %2")
        .arg(cislo(v.interval), cislo(v.time));
  if (v.interval < rozestup(v.time, typ.bitu))
    return QStringLiteral("--interval %1 is below the spacing of the %2 clock at time %3 (%4)")
        .arg(cislo(v.interval), presnost, cislo(v.time), cislo(rozestup(v.time, typ.bitu)));
  if (v.delta == 0) return std::nullopt;
  // Each coordinate of the companion gets delta / sqrt(8): below one step of
  // the precision near the table's edge it rounds away.
  const L nejmene = rozestup(kSirkaStolu, typ.bitu) * std::sqrt(L(kSouradnic));
  if (v.delta < nejmene)
    return QStringLiteral(
               "--delta %1 is below what %2 resolves beside the table's coordinates "
               "(at least %3)")
        .arg(cislo(v.delta), presnost, cislo(nejmene));
  if (v.delta > typ.nejvetsi)
    return QStringLiteral("--delta %1 is more than %2 can hold").arg(cislo(v.delta), presnost);
  return std::nullopt;
}

}  // namespace trefomat::batch
