// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/bounds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <tuple>
#include <type_traits>

#include "trefomat/core.h"
#include "trefomat/decimal.h"
#include "trefomat/digits.h"
#include "trefomat/lyapunov.h"
#include "trefomat/offset.h"
#include "trefomat/precisions.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"
#include "trefomat/state.h"

namespace trefomat {
namespace {

using L = long double;

// The length of the table: a ball crosses at most this between two walls.
constexpr L kSirkaStolu = 200;

// x with cifer digits after the point, as the messages give a count or a
// duration.
std::string pevne(double x, int cifer) {
  std::array<char, 400> b{};
  char* const konec =
      std::to_chars(b.data(), b.data() + b.size(), x, std::chars_format::fixed, cifer).ptr;
  return {b.data(), konec};
}

// A bound of the table as the messages of --start write it.
std::string mez(float x) { return cisloText(x, Oddelovac(U'.')); }

// The largest value of p. MPFR's exponent reaches far beyond long double's,
// in which --start is read: nothing it holds is too large for digits:D.
L nejvetsi(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice) return std::numeric_limits<L>::infinity();
  return vPresnosti(p, [](auto typ) { return L(std::numeric_limits<decltype(typ)>::max()); });
}

// The smallest normal value of p; for digits:D that of long double, in which
// --start is read.
template <class F>
L limitsMin() {
  if constexpr (std::is_floating_point_v<F>) {
    return L(std::numeric_limits<F>::min());
  } else {
    return std::numeric_limits<L>::min();
  }
}

// Each value of the start as F holds it, and the start checked again in
// those values.
template <class F>
std::optional<std::string> vadaHodnot(const StartHry& s, const std::string& presnost) {
  StartHry zaokrouhleny{};
  for (std::size_t i = 0; i < s.size(); ++i) {
    try {
      zaokrouhleny[i] = static_cast<L>(storeAs<F>(s[i]));
    } catch (const FloatError&) {
      zaokrouhleny[i] = std::numeric_limits<L>::infinity();
    }
    if (!std::isfinite(zaokrouhleny[i]))
      return "--start: " + kratce(s[i]) + " is more than " + presnost + " can hold";
    if (s[i] != 0 && zaokrouhleny[i] == 0)
      return "--start: " + kratce(s[i]) + " rounds to 0 in " + presnost;
    // A subnormal number keeps only part of the precision's digits, and the
    // times computed from it overflow.
    if (zaokrouhleny[i] != 0 && std::fabs(zaokrouhleny[i]) < limitsMin<F>())
      return "--start: " + kratce(s[i]) + " is subnormal in " + presnost +
             " (its smallest normal number is " + kratce(limitsMin<F>()) + ")";
  }
  if (vadaStartu(zaokrouhleny))
    return "--start rounded to " + presnost + " is no start; give values " + presnost + " can hold";
  return std::nullopt;
}

// A duration as a message gives it: minutes, hours, days or years.
std::string textCasuPrace(L sekund) {
  const auto text = [](L x) { return pevne(static_cast<double>(x), x < 10 ? 1 : 0); };
  if (sekund < 2 * 3600) return text(sekund / 60) + " minutes";
  if (sekund < 2 * 86400) return text(sekund / 3600) + " hours";
  if (sekund < 730 * 86400) return text(sekund / 86400) + " days";
  const L x = sekund / (365.25L * 86400);
  return (x < 1000 ? text(x) : kratce(x)) + " years";
}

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
std::string nasobek(L n, L interval) {
  const L x = n * interval;
  std::array<char, 64> buf{};
  const int celych = x < 1 ? 1 : static_cast<int>(std::floor(std::log10(x))) + 1;
  for (int cifer = std::min(celych, std::numeric_limits<L>::max_digits10);; ++cifer) {
    char* const konec =
        std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::general, cifer)
            .ptr;
    L zpet = 0;
    std::from_chars(buf.data(), konec, zpet);
    if (cifer >= std::numeric_limits<L>::max_digits10 ||
        (celyPocet(zpet, interval) && std::round(zpet / interval) == n))
      return {buf.data(), konec};
  }
}

// What the two-copy method's values say about the run, before its work is
// weighed.
std::optional<std::string> vadaLyapunovaBezPrace(const MezeLyapunova& v) {
  const int bitu = bituPresnosti(v.presnost);
  const std::string presnost = nazevPresnosti(v.presnost);
  // From here on the clock's spacing exceeds one time unit, and with it the
  // gaps between the events of a ball at speed 1: the clock stops counting
  // the time between events.
  const L hranice = std::ldexp(L(1), bitu);
  const L celkem = v.spectrum ? v.time + v.transient : v.time;
  if (celkem >= hranice)
    return "--time " + kratce(celkem) + " lies beyond what the " + presnost +
           " clock counts in whole time units (below " + pevne(static_cast<double>(hranice), 0) +
           ")";
  if (auto vada = textVadyStartuDo(v.start, v.presnost, celkem, "--time " + kratce(celkem)))
    return vada;
  // The spectrum orthonormalises at its own pace and has no separation.
  if (v.spectrum) return std::nullopt;
  if (v.interval > v.time) return "--interval must not exceed --time";
  if (v.time / v.interval > kNejviceIntervalu)
    return "--interval " + kratce(v.interval) + " makes more than 2^62 intervals in --time " +
           kratce(v.time);
  if (v.interval < rozestup(v.time, bitu))
    return "--interval " + kratce(v.interval) + " is below the spacing of the " + presnost +
           " clock at time " + kratce(v.time) + " (" + kratce(rozestup(v.time, bitu)) + ")";
  const L intervalu = std::max(L(1), std::round(v.time / v.interval));
  if (!celyPocet(v.time, v.interval))
    return "--time " + cisloZpet(v.time) + " is no whole number of intervals of --interval " +
           cisloZpet(v.interval) + ": give a --time of " +
           nasobek(std::floor(v.time / v.interval), v.interval) + " or " +
           nasobek(std::ceil(v.time / v.interval), v.interval);
  if (v.blocks > 0 && v.blocks > intervalu)
    return "--blocks " + std::to_string(v.blocks) + " is more than the " + kratce(intervalu) +
           " intervals of --time " + kratce(v.time);
  if (v.delta == 0) return std::nullopt;
  if (v.delta > kNejvetsiDelta)
    return "--delta " + kratce(v.delta) +
           " is not small beside the table: the companion would follow another game (at most " +
           kratce(kNejvetsiDelta) + ")";
  // Each coordinate of the companion gets delta / sqrt(8): below one step of
  // the precision near the table's edge it rounds away.
  const L nejmene = rozestup(kSirkaStolu, bitu) * std::sqrt(L(kSouradnic));
  if (v.delta < nejmene)
    return "--delta " + kratce(v.delta) + " is below what " + presnost +
           " resolves beside the table's coordinates (at least " + kratce(nejmene) + ")";
  return std::nullopt;
}

// The UTF-16 units of a code point whose UTF-8 sequence starts with b: the
// batch tool counts a value's length in them.
std::size_t jednotekUtf16(unsigned char b) { return b >= 0xF0 ? 2 : 1; }

}  // namespace

std::string ukazkaTextu(std::string_view text) {
  constexpr std::size_t kUkazka = 40;
  std::size_t delka = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) delka += jednotekUtf16(b);
  }
  if (delka <= kUkazka + 1) return std::string(text);
  std::size_t jednotek = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (jednotek + jednotekUtf16(b) > kUkazka) break;
    jednotek += jednotekUtf16(b);
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i)) + "\u2026";
}

std::string zkratHodnotyTextu(std::string_view zprava) {
  std::string vysledek;
  std::size_t i = 0;
  for (;;) {
    const std::size_t od = zprava.find('"', i);
    const std::size_t po = od == std::string_view::npos ? od : zprava.find('"', od + 1);
    if (po == std::string_view::npos) break;
    vysledek += zprava.substr(i, od + 1 - i);
    vysledek += ukazkaTextu(zprava.substr(od + 1, po - od - 1));
    vysledek += '"';
    i = po + 1;
  }
  vysledek += zprava.substr(i);
  return vysledek;
}

std::string cisloZpet(long double x) {
  std::array<char, 64> b{};
  char* const konec = std::to_chars(b.data(), b.data() + b.size(), x).ptr;
  return {b.data(), konec};
}

std::string kratce(long double x) {
  std::array<char, 64> b{};
  char* const konec =
      std::to_chars(b.data(), b.data() + b.size(), x, std::chars_format::general, 3).ptr;
  return {b.data(), konec};
}

int bituPresnosti(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice)
    return static_cast<int>(std::ceil(p.cislic * std::log2(10.0L)));
  return vPresnosti(p, [](auto typ) { return std::numeric_limits<decltype(typ)>::digits; });
}

std::string mimoRozsah(std::string_view text, Oddelovac regionalni) {
  const auto vada = vadaDesetinneho(text, regionalni);
  if (!vada || *vada == VadaDesetinneho::NeniCislo) return {};
  if (*vada == VadaDesetinneho::PrilisVelke) return "is too large to be represented";
  // Written with a full stop, which every reader takes.
  std::array<char, 16> nejmensi{};
  char* const konec =
      std::to_chars(nejmensi.data(), nejmensi.data() + nejmensi.size(),
                    std::numeric_limits<long double>::min(), std::chars_format::general, 2)
          .ptr;
  return "is too small to be represented: the smallest is about " +
         std::string(nejmensi.data(), konec);
}

std::optional<std::string> textVadyStartu(const StartHry& s) {
  const auto vada = vadaStartu(s);
  if (!vada) return std::nullopt;
  const MezeStolu m = mezeStolu();
  switch (*vada) {
    case VadaStartu::NeniKonecny:
      return "--start takes finite numbers only";
    case VadaStartu::MimoStul:
      return "--start puts a ball off the table (its centre must lie within x " + mez(m.xOd) +
             ".." + mez(m.xDo) + " and y " + mez(m.yOd) + ".." + mez(m.yDo) + ")";
    case VadaStartu::Prekryti:
      return "--start puts the balls into each other (their centres must be at least " +
             mez(m.odstup) + " apart)";
    case VadaStartu::Klid:
      return "--start leaves both balls at rest";
  }
  return std::nullopt;
}

std::optional<std::string> ctiCislaStartu(const std::vector<std::string>& casti,
                                          std::vector<long double>& hodnoty) {
  for (const std::string& c : casti) {
    const auto d = ctiDesetinne(c, Oddelovac(U'.'));
    if (!d) return "--start: \"" + c + "\" is not a finite decimal number";
    hodnoty.push_back(*d);
  }
  return std::nullopt;
}

std::vector<std::string> castiStartu(std::string_view text) {
  std::vector<std::string> casti;
  for (std::size_t i = 0;;) {
    const std::size_t c = text.find(',', i);
    casti.emplace_back(text.substr(i, c == std::string_view::npos ? c : c - i));
    if (c == std::string_view::npos) return casti;
    i = c + 1;
  }
}

std::optional<std::string> ctiStartHry(std::string_view text, StartHry& s) {
  const std::vector<std::string> casti = castiStartu(text);
  if (casti.size() != s.size())
    return "--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2, not \"" + std::string(text) +
           "\"";
  std::vector<long double> hodnoty;
  if (auto vada = ctiCislaStartu(casti, hodnoty)) return vada;
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = hodnoty[i];
  return textVadyStartu(s);
}

std::optional<std::string> textVadyStartuV(const StartHry& s, Presnost p) {
  const std::string presnost = nazevPresnosti(p);
  if (auto vada = vPresnosti(p, [&](auto typ) { return vadaHodnot<decltype(typ)>(s, presnost); }))
    return vada;
  // A component below this takes longer to cross the table than the
  // precision's largest number, and the time to the next wall overflows.
  const L nejmene = kSirkaStolu / nejvetsi(p) * 16;
  for (std::size_t i : {2, 3, 6, 7}) {
    const L c = std::fabs(s[i]);
    if (c != 0 && c < nejmene)
      return "--start: speed " + kratce(c) + " is too slow for " + presnost +
             ": the time to the next wall would overflow (at least " + kratce(nejmene) + ", or 0)";
  }
  // Slower than this no ball crosses the table before the clock's spacing
  // exceeds a time unit, or, with more digits, within 2^64 time units, far
  // more than any run within the hour reaches: the balls never meet anything.
  const L rychlost = rychlostHry(s);
  const L casy = std::ldexp(L(1), std::min(bituPresnosti(p), 64));
  const L dolniMez = kSirkaStolu / casy;
  if (rychlost < dolniMez)
    return "--start: speed " + kratce(rychlost) + " is too slow for " + presnost +
           ": no ball would cross the table within " + pevne(static_cast<double>(casy), 0) +
           " time units (at least " + kratce(dolniMez) + ")";
  // A step squares differences of positions times velocities: beyond this
  // they overflow.
  const L horniMez = std::sqrt(nejvetsi(p)) / (4 * kSirkaStolu);
  if (rychlost > horniMez)
    return "--start: speed " + kratce(rychlost) + " is too fast for " + presnost +
           ": the products of a step would overflow (at most " + kratce(horniMez) + ")";
  return std::nullopt;
}

StartHry hraStavu(const std::vector<long double>& hodnoty, int skupina) {
  StartHry s{};
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = hodnoty[2 + 8 * static_cast<std::size_t>(skupina) + i];
  return s;
}

std::optional<std::string> textVadyStavuV(const std::vector<long double>& hodnoty, Presnost p) {
  const long double hranice = std::ldexp(1.0L, bituPresnosti(p));
  const std::array<const char*, 2> nazvy{"clock", "target"};
  for (std::size_t i : {0, 1}) {
    const long double t = hodnoty[i];
    if (t < 0 || t >= hranice)
      return std::string("--start: the ") + nazvy[i] + " " + kratce(t) + " lies outside what the " +
             nazevPresnosti(p) + " clock counts in whole time units (0 up to " +
             pevne(static_cast<double>(hranice), 0) + ")";
  }
  for (int skupina : {0, 1}) {
    if (auto vada = textVadyStartuV(hraStavu(hodnoty, skupina), p)) return vada;
  }
  return std::nullopt;
}

std::optional<std::string> ctiStartNeboStav(std::string_view text, std::optional<StartHry>& hra,
                                            std::optional<StavStartu>& stav) {
  std::vector<std::string> casti = castiStartu(text);
  if (casti.size() != pocetCiselStavu(4)) {
    StartHry s{};
    if (auto vada = ctiStartHry(text, s)) {
      if (casti.size() == s.size()) return vada;
      return "--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2 or the " +
             std::to_string(pocetCiselStavu(4)) + " of a state line, not \"" + std::string(text) +
             "\"";
    }
    hra = s;
    stav.reset();
    return std::nullopt;
  }
  StavStartu s;
  if (auto vada = ctiCislaStartu(casti, s.hodnoty)) return vada;
  s.texty = std::move(casti);
  for (int skupina : {0, 1}) {
    if (auto vada = textVadyStartu(s.hra(skupina))) return vada;
  }
  stav = std::move(s);
  hra.reset();
  return std::nullopt;
}

std::optional<std::string> textVadyStartuBehu(const std::optional<StartHry>& hra,
                                              const std::optional<StavStartu>& stav, bool posun,
                                              Presnost p, std::optional<long long> tiku) {
  if (stav && posun)
    return "--offset-x and --offset-y do not apply to a state given to --start: it holds the "
           "second game's balls";
  const long double cas = tiku ? static_cast<long double>(*tiku) * kCasZaTik : 0;
  const std::string kde = "--ticks " + std::to_string(tiku ? *tiku : 0);
  if (stav) {
    if (auto vada = textVadyStavuV(stav->hodnoty, p)) return vada;
    for (int skupina : {0, 1}) {
      if (auto vada = textVadyStartuDo(stav->hra(skupina), p, cas, kde)) return vada;
    }
  } else if (hra) {
    if (auto vada = textVadyStartuDo(hra, p, cas, kde)) return vada;
  }
  if (tiku && (hra || stav)) {
    const std::optional<StartHry> prvni = hra ? hra : stav->hra(0);
    return textVadyPrace({{casBehu(prvni, *tiku, p), textVolebPrace("--ticks", prvni)}});
  }
  return std::nullopt;
}

std::optional<std::string> textVadyStartuDo(const std::optional<StartHry>& start, Presnost p,
                                            long double cas, std::string_view kde) {
  if (start) {
    if (auto vada = textVadyStartuV(*start, p)) return vada;
  }
  // A ball at speed s covers in time T what one at speed 1 covers in s T: as
  // many events, on a clock that must count them as finely. At speed 1 and
  // below the clock's own limit (textVadyOd) is the one that holds.
  const L rychlost = start ? rychlostHry(*start) : 1;
  const L hranice = std::ldexp(L(1), bituPresnosti(p));
  if (!(rychlost > 1 && cas * rychlost >= hranice)) return std::nullopt;
  return "--start: speed " + kratce(rychlost) + " over " + std::string(kde) +
         " makes more events than the " + nazevPresnosti(p) +
         " clock can tell apart (speed times time below " + pevne(static_cast<double>(hranice), 0) +
         ")";
}

std::optional<std::string> textVadyOd(long double od, Presnost p) {
  // Beyond this the clock's spacing exceeds a time unit and the ticks after
  // it no longer count the time between events.
  const long double hranice = std::ldexp(1.0L, bituPresnosti(p));
  if (od < hranice) return std::nullopt;
  return "--from " + kratce(od) + " lies beyond what the " + nazevPresnosti(p) +
         " clock counts in whole time units";
}

long double casKroku(long double kroku, Presnost p) {
  // A step of a two-ball game, measured with horizon and lyapunov runs fast
  // enough for their events to outweigh the rest: a horizon step costs two
  // (both games), a lyapunov step one, its renormalisations two. Numbers of
  // any digits took 4.6 us a step at 20 digits, 6.9 at 100, 11.7 at 300 and
  // 38 at 1000: a fit in the digits.
  switch (p.druh) {
    case Presnost::Druh::Single:
    case Presnost::Druh::Double:
      return kroku * 140e-9L;
    case Presnost::Druh::Extended:
      return kroku * 290e-9L;
    case Presnost::Druh::Cislice:
      break;
  }
  const L d = p.cislic;
  return kroku * (4.2L + 0.021L * d + 1.3e-5L * d * d) * 1e-6L;
}

long double casBehu(const std::optional<StartHry>& start, long long tiku, Presnost p) {
  const auto t = static_cast<L>(tiku);
  return casKroku(2 * (t + 2 * miraUdalosti(start) * kCasZaTik * t), p);
}

std::string textVolebPrace(std::string_view volby, const std::optional<StartHry>& start) {
  std::string text(volby);
  if (start && rychlostHry(*start) > 1) text += " or the speeds of --start";
  return text;
}

std::optional<std::string> textVadyPrace(const std::vector<CastPrace>& casti) {
  L celkem = 0;
  const CastPrace* nejdelsi = casti.data();
  for (const CastPrace& c : casti) {
    celkem += c.cas;
    if (c.cas > nejdelsi->cas) nejdelsi = &c;
  }
  if (!(celkem > kNejdelePrace)) return std::nullopt;
  return "this would take about " + textCasuPrace(celkem) +
         ", more than the hour a command may take: lower " + nejdelsi->volby;
}

std::optional<std::string> textVadyHorizontu(const std::optional<StartHry>& start,
                                             const std::vector<Presnost>& presnosti, long double od,
                                             long long tiku, long double spacing,
                                             long long ensemble) {
  // With spacing the last run of an ensemble starts furthest along.
  const long double pocet = spacing > 0 ? static_cast<long double>(ensemble) : 1;
  const long double posledni = od + spacing * (pocet - 1);
  for (Presnost p : presnosti) {
    if (auto vada = textVadyOd(posledni, p)) return vada;
  }
  const long double konec = posledni + kCasZaTik * static_cast<long double>(tiku);
  const std::string kde = "--from, --spacing and --ticks (" + kratce(konec) + " time units)";
  long double nejdelsiBeh = 0;
  for (Presnost p : presnosti) {
    if (auto vada = textVadyStartuDo(start, p, konec, kde)) return vada;
    nejdelsiBeh = std::max(nejdelsiBeh, casBehu(start, tiku, p));
  }
  long double reference = 0;
  if (posledni > 0) {
    if (auto vada = textVadyOd(posledni, Presnost::Extended)) return vada;
    if (auto vada =
            textVadyStartuDo(start, Presnost::Extended, posledni, "--from " + kratce(posledni)))
      return vada;
    // Each start along the first game is run to alone, from the beginning.
    reference = casKroku(miraUdalosti(start) * (pocet * od + spacing * pocet * (pocet - 1) / 2),
                         Presnost::Extended);
  }
  return textVadyPrace(
      {{reference,
        textVolebPrace(spacing > 0 ? "--from, --spacing or --ensemble" : "--from", start)},
       {nejdelsiBeh, textVolebPrace("--ticks", start)}});
}

long double casLyapunova(const MezeLyapunova& v) {
  const L udalosti = miraUdalosti(v.start);
  // The spectrum steps one game from event to event, its tangent space
  // beside it: five steps' worth an event.
  if (v.spectrum) return casKroku(5 * udalosti * (v.time + v.transient), v.presnost);
  return casKroku(2 * udalosti * v.time, v.presnost);
}

std::optional<std::string> textVadyLyapunova(const MezeLyapunova& v) {
  if (auto vada = vadaLyapunovaBezPrace(v)) return vada;
  if (v.spectrum)
    return textVadyPrace({{casLyapunova(v), textVolebPrace("--time or --transient", v.start)}});
  // Each copy steps to the end of every interval and is renormalised there:
  // two steps' worth an interval and copy.
  const L intervalu = v.time / v.interval;
  return textVadyPrace({{casLyapunova(v), textVolebPrace("--time", v.start)},
                        {casKroku(2 * 2 * intervalu, v.presnost), "--time or raise --interval"}});
}

std::optional<std::string> textVarovaniHodin(const MezeLyapunova& v) {
  if (v.spectrum) return std::nullopt;
  const int bitu = bituPresnosti(v.presnost);
  const L hranice = hraniceHodin(v.interval, bitu);
  if (v.time <= hranice) return std::nullopt;
  // A whole number below 2^113: every digit, as the clock counts it.
  std::array<char, 48> cele{};
  std::snprintf(cele.data(), cele.size(), "%.0Lf", hranice);
  const std::string od = cele.data();
  return "lyapunov: from time " + od + " on, the " + nazevPresnosti(v.presnost) +
         " clock's spacing (" + kratce(rozestup(hranice, bitu)) + ") is at least twice " +
         kratce(v.interval / kKrokuPorovnani) +
         ", the hundredth of --interval by which copies that straddle an event are moved past "
         "it, so that they are compared while one has bounced and the other not yet: lambda over "
         "--time " +
         kratce(v.time) + " is biased upwards. Keep --time at most " + od +
         ", raise --interval above " + kratce(L(kKrokuPorovnani) / 2 * rozestup(v.time, bitu)) +
         ", or choose a finer --precision";
}

std::optional<std::string> textVadyZakona(const MezeZakona& v) {
  // Lambda is measured as lyapunov measures it by default, over --time.
  const MezeLyapunova lambda{v.time, 10, 0, Presnost::Double, false, kVychoziPrechod, 0, v.start};
  if (lambda.interval > v.time) return "--time must be at least 10";
  if (!v.lambda) {
    if (auto vada = textVadyLyapunova(lambda)) return vada;
  }
  if (v.references < 1 || v.references > 1000)
    return "--references takes a whole number from 1 to 1000";
  // Every run of every reference is listed before the threads take them.
  const long double pokusu = static_cast<long double>(std::max(v.ensemble, 1LL)) *
                             (v.decadeTo - v.decadeFrom + 1) *
                             static_cast<long double>(v.references);
  if (pokusu > 1e8) {
    std::array<char, 32> b{};
    char* const konec = std::to_chars(b.data(), b.data() + b.size(), static_cast<double>(pokusu),
                                      std::chars_format::general, 3)
                            .ptr;
    return "--ensemble " + std::to_string(v.ensemble) + " makes " + std::string(b.data(), konec) +
           " runs over the decades and references: more than 10^8";
  }
  // The references run in extended; each run sets its own clock there.
  std::vector<Presnost> hodiny = v.along;
  hodiny.push_back(v.presnost);
  hodiny.push_back(Presnost::Extended);
  if (v.acrossSpacing < 0) return "--across-spacing takes a time of 0 or more";
  if (v.acrossSpacing > 0 && v.ensemble == 0)
    return "--across-spacing needs --ensemble of 1 or more";
  // The last run across of the last reference starts furthest along.
  const long double posledni =
      v.from + v.spacing * static_cast<long double>(v.references - 1) +
      v.acrossSpacing * static_cast<long double>(std::max(v.ensemble, 1LL) - 1);
  for (Presnost p : hodiny) {
    if (auto vada = textVadyOd(posledni, p)) return vada;
  }
  const long double konec = posledni + kCasZaTik * static_cast<long double>(v.ticks);
  const std::string kde =
      "--from, --spacing, --references and --ticks (" + kratce(konec) + " time units)";
  // The precision across first: the one the user chose.
  std::vector<Presnost> behy{v.presnost};
  behy.insert(behy.end(), v.along.begin(), v.along.end());
  long double nejdelsiBeh = 0;
  for (Presnost p : behy) {
    if (auto vada = textVadyStartuDo(v.start, p, konec, kde)) return vada;
    nejdelsiBeh = std::max(nejdelsiBeh, casBehu(v.start, v.ticks, p));
  }
  // Each reference runs the first game alone in extended from its start, and
  // with --across-spacing so does each run across from its own.
  if (auto vada = textVadyStartuDo(v.start, Presnost::Extended, posledni, kde)) return vada;
  const auto k = static_cast<long double>(v.references);
  const auto m = static_cast<long double>(std::max(v.ensemble, 1LL));
  const long double napric = v.acrossSpacing > 0 ? m * k * (v.from + v.spacing * (k - 1) / 2) +
                                                       k * v.acrossSpacing * m * (m - 1) / 2
                                                 : 0;
  if (auto vada = textVadyPrace(
          {{casKroku(miraUdalosti(v.start) * (posledni + napric), Presnost::Extended),
            textVolebPrace(v.acrossSpacing > 0
                               ? "--from, --spacing, --references, --ensemble or --across-spacing"
                               : "--from, --spacing or --references",
                           v.start)},
           {nejdelsiBeh, textVolebPrace("--ticks or --digits", v.start)},
           {v.lambda ? 0 : casLyapunova(lambda),
            textVolebPrace("--time", v.start) + ", or give --lambda"}}))
    return vada;
  if (v.tsv) return std::nullopt;
  // A slope needs two points apart; --tsv gives the points alone.
  if (v.decadeFrom == v.decadeTo) {
    return "--decades " + std::to_string(v.decadeFrom) + ".." + std::to_string(v.decadeFrom) +
           " is one decade: a slope needs two (or give --tsv)";
  }
  if (std::all_of(v.along.begin(), v.along.end(),
                  [&v](Presnost p) { return p == v.along.front(); }))
    return "--digits gives one number of digits: a slope needs two different (or give --tsv)";
  return std::nullopt;
}

std::optional<std::string> textVadyPrahu(const NastaveniZakona& n,
                                         const std::vector<std::optional<StartHry>>& stavy) {
  for (std::size_t k = 0; k < stavy.size(); ++k) {
    const long double od = odReference(n, static_cast<int>(k));
    const long double d = pocatecniVzdalenost(pokusPodel(Presnost::Double, stavy[k], od));
    if (n.prah > d) continue;
    return "--threshold " + cisloText(n.prah, Oddelovac{}) +
           " lies at or below the start separation of the runs along the path (" +
           cisloText(d, Oddelovac{}) + " in reference " + std::to_string(k) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> textVadySklonu(const std::vector<ReferenceZakona>& reference,
                                          long double prah, long long tiku) {
  for (std::size_t k = 0; k < reference.size(); ++k) {
    for (const auto& [smer, primka, co] :
         {std::tuple{"across", &reference[k].primkaNapric, "decades"},
          std::tuple{"along", &reference[k].primkaPodel, "numbers of digits"}}) {
      if (std::isfinite(primka->sklon)) continue;
      return std::string("law: ") + smer + ": " + std::to_string(primka->bodu) + " " + co +
             " reached --threshold " + cisloText(prah, Oddelovac{}) + " within --ticks " +
             std::to_string(tiku) + " in reference " + std::to_string(k) +
             ", too few for a slope; raise --ticks";
    }
  }
  return std::nullopt;
}

std::optional<std::string> textVadyOzveny(const std::optional<StartHry>& start,
                                          const std::vector<Presnost>& presnosti,
                                          const std::vector<long long>& casy, bool horizont) {
  constexpr long long kTik = 10;
  if (casy.empty()) return "--max-time must not be below --step";
  const long long nejdelsi = casy.back();
  long long tiku = nejdelsi / kTik;
  for (long long t : casy) tiku += t / kTik;
  const char* volby = horizont ? "--max-time or --step" : "--time";
  const std::string kde = std::string(horizont ? "--max-time" : "--time") + " " +
                          std::to_string(nejdelsi) + " and back";
  long double prace = 0;
  for (Presnost p : presnosti) {
    // Beyond this the clock's spacing exceeds a time unit: the mirrored time
    // would be no time the ticks count.
    const long double konecZpet = 2 * static_cast<long double>(nejdelsi + kTik);
    if (konecZpet >= std::ldexp(1.0L, bituPresnosti(p)))
      return kde + " lies beyond what the " + nazevPresnosti(p) +
             " clock counts in whole time units";
    if (auto vada = textVadyStartuDo(start, p, konecZpet, kde)) return vada;
    prace += casBehu(start, tiku, p);
  }
  return textVadyPrace({{prace, textVolebPrace(volby, start)}});
}

long double rozliseni(Presnost p) {
  // 200 lies in [128, 256): its spacing is 2^(8 - bits).
  return std::ldexp(1.0L, 8 - bituPresnosti(p));
}

std::optional<std::string> textVarovaniPosunu(std::string_view prikaz, std::string_view volba,
                                              const SlozkaPosunu& posun, Presnost p,
                                              std::optional<long double> zaklad) {
  if (posun.hodnota == 0) return std::nullopt;
  const long double nejmene = rozliseni(p);
  const long double pouzity = zaklad ? pouzityPosun(posun, *zaklad, p) : posun.hodnota;
  const bool zmizi = zaklad && pouzity == 0;
  if (!zmizi && std::fabs(posun.hodnota) >= nejmene) return std::nullopt;
  const std::string text = posun.text.empty() ? kratce(posun.hodnota) : posun.text;
  std::string t =
      std::string(prikaz) + ": " + std::string(volba) + " " + text +
      (zmizi ? " rounds away in " : " lies below what ") + nazevPresnosti(p) +
      (zmizi ? " beside the table's coordinates" : " resolves beside the table's coordinates") +
      " (" + kratce(nejmene) + " near 200)";
  if (zaklad) t += "; the run uses " + cisloVPresnosti(pouzity, Presnost::Extended, Oddelovac{});
  return t;
}

}  // namespace trefomat
