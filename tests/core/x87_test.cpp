// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated extended format against this machine's own x87 long double,
// bit for bit, over seeded random operands of every kind the format has.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "trefomat/fp.h"
#include "trefomat/x87.h"

static_assert(LDBL_MANT_DIG == 64, "the reference is the hardware's x87 format");

namespace trefomat {
namespace {

using u64 = std::uint64_t;

struct Bity {
  std::uint16_t se = 0;
  u64 m = 0;
};

Bity bityDlouheho(long double v) {
  Bity b;
  std::memcpy(&b.m, &v, sizeof b.m);
  std::memcpy(&b.se, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof b.se);
  return b;
}

long double dlouhe(std::uint16_t se, u64 m) {
  long double v = 0;
  std::memcpy(&v, &m, sizeof m);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &se, sizeof se);
  return v;
}

std::string hex(long double v) {
  const Bity b = bityDlouheho(v);
  std::ostringstream o;
  o << std::hex << b.se << ':' << b.m << " (" << v << ')';
  return o.str();
}

// Equal bits, or both NaN: the model never stores a NaN, so its payload is
// not part of any output.
bool stejne(long double ocekavane, const X87& v) {
  if (std::isnan(ocekavane)) return v.jeNan();
  const Bity b = bityDlouheho(ocekavane);
  return b.se == v.znamenkoAExponent() && b.m == v.mantisaBitu();
}

// Operands of every kind: normal at any scale, denormal, near the ends of the
// range, with few significant bits (exact ties in sums and products), floats
// and doubles as the model widens them, and the special values.
class Generator {
 public:
  explicit Generator(u64 seed) : rng_(seed) {}

  long double operand() {
    const u64 druh = rng_() % 9;
    const std::uint16_t s = (rng_() & 1U) ? 0x8000 : 0;
    switch (druh) {
      case 0:
        return dlouhe(s | static_cast<std::uint16_t>(1 + rng_() % 0x7FFE), mantisa());
      case 1:
        return dlouhe(s | static_cast<std::uint16_t>(16383 - 80 + rng_() % 160), mantisa());
      case 2:
        return dlouhe(s, mantisa() >> (1 + rng_() % 63));
      case 3:
        return dlouhe(s | static_cast<std::uint16_t>(0x7FFE - rng_() % 70), mantisa());
      case 4:
        return dlouhe(s | static_cast<std::uint16_t>(1 + rng_() % 70), mantisa());
      case 5:
        return specialni();
      case 6: {
        float f = 0;
        const auto b = static_cast<std::uint32_t>(rng_());
        std::memcpy(&f, &b, sizeof f);
        return f;
      }
      case 7: {
        double d = 0;
        const u64 b = rng_();
        std::memcpy(&d, &b, sizeof d);
        return d;
      }
      default:
        // Floats at the table's scales: a few bits, exponents a few apart.
        return std::ldexp(
            static_cast<long double>(static_cast<std::int32_t>(rng_() % 2000001) - 1000000),
            static_cast<int>(rng_() % 60) - 40);
    }
  }

  // A second operand near the first in exponent: cancellation in sums,
  // ties at the last place, quotients and products near the range's ends.
  long double soused(long double a) {
    if (rng_() % 2 || !std::isfinite(a) || a == 0) return operand();
    const int posun = static_cast<int>(rng_() % 141) - 70;
    long double b = std::ldexp(a, posun);
    if (rng_() % 2) b = std::ldexp(static_cast<long double>(1 + rng_() % 8), std::ilogb(b));
    if (rng_() % 4 == 0) b = std::nextafter(b, 0.0L);
    return (rng_() & 1U) ? -b : b;
  }

  u64 vyber(u64 n) { return rng_() % n; }

 private:
  u64 mantisa() {
    u64 m = rng_() | (u64{1} << 63);
    // Runs of zeros or ones in the low bits make exact halves and carries.
    switch (rng_() % 4) {
      case 0:
        m &= ~u64{0} << (rng_() % 64);
        break;
      case 1:
        m |= ~(~u64{0} << (rng_() % 64));
        break;
      default:
        break;
    }
    return m;
  }

  long double specialni() {
    constexpr long double kVse[] = {
        0.0L,
        -0.0L,
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::denorm_min(),
        -std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(),
        -std::numeric_limits<long double>::max(),
        1.0L,
        0x1p-64L,
    };
    return kVse[rng_() % std::size(kVse)];
  }

  std::mt19937_64 rng_;
};

// The four operations and the square root over chains of random operands:
// each result feeds the next operation half the time, so values the
// emulation produced are read back by it too.
TEST(X87, OperationsRoundAsTheHardware) {
  Generator g(20270103);
  int chyb = 0;
  long double a = 1;
  constexpr int kKroku = 1 << 21;
  for (int i = 0; i < kKroku && chyb < 10; ++i) {
    if (g.vyber(2) == 0 || !std::isfinite(a)) a = g.operand();
    const long double b = g.soused(a);
    const X87 ea(a);
    const X87 eb(b);
    const long double vysledky[] = {a + b, a - b, a * b, a / b, std::sqrt(a)};
    const X87 emulovane[] = {ea + eb, ea - eb, ea * eb, ea / eb, sqrt(ea)};
    const char* nazvy[] = {"+", "-", "*", "/", "sqrt"};
    for (std::size_t k = 0; k < std::size(vysledky); ++k) {
      if (!stejne(vysledky[k], emulovane[k])) {
        ADD_FAILURE() << hex(a) << ' ' << nazvy[k] << ' ' << hex(b) << ": expected "
                      << hex(vysledky[k]) << ", got "
                      << hex(static_cast<long double>(emulovane[k]));
        ++chyb;
      }
    }
    a = vysledky[g.vyber(std::size(vysledky))];
  }
}

// Comparisons, conversions to the stored types, the value above and the
// model's checked operations, with the error each raises.
TEST(X87, ComparesConvertsAndChecksAsTheHardware) {
  Generator g(7);
  int chyb = 0;
  for (int i = 0; i < (1 << 20) && chyb < 10; ++i) {
    const long double a = g.operand();
    const long double b = g.soused(a);
    const X87 ea(a);
    const X87 eb(b);
    const bool porovnani[] = {a<b, a <= b, a> b, a >= b, a == b, a != b};
    const bool emulovana[] = {ea<eb, ea <= eb, ea> eb, ea >= eb, ea == eb, ea != eb};
    for (std::size_t k = 0; k < std::size(porovnani); ++k) {
      if (porovnani[k] != emulovana[k]) {
        ADD_FAILURE() << "comparison " << k << " of " << hex(a) << " and " << hex(b);
        ++chyb;
      }
    }
    const float f = static_cast<float>(a);
    const float ef = static_cast<float>(ea);
    const double d = static_cast<double>(a);
    const double ed = static_cast<double>(ea);
    if (std::bit_cast<std::uint32_t>(f) != std::bit_cast<std::uint32_t>(ef) &&
        !(std::isnan(f) && std::isnan(ef))) {
      ADD_FAILURE() << "float of " << hex(a) << ": " << f << " against " << ef;
      ++chyb;
    }
    if (std::bit_cast<u64>(d) != std::bit_cast<u64>(ed) && !(std::isnan(d) && std::isnan(ed))) {
      ADD_FAILURE() << "double of " << hex(a) << ": " << d << " against " << ed;
      ++chyb;
    }
    // And back: the stored types widen exactly.
    if (!stejne(static_cast<long double>(f), X87(f)) ||
        !stejne(static_cast<long double>(d), X87(d))) {
      ADD_FAILURE() << "widening of " << f << " or " << d;
      ++chyb;
    }
    if (!stejne(nextAbove(a), nextAbove(ea))) {
      ADD_FAILURE() << "above " << hex(a) << ": " << hex(static_cast<long double>(nextAbove(ea)));
      ++chyb;
    }
    auto chyba = [](auto&& f) -> int {
      try {
        f();
      } catch (const FloatError& e) {
        return static_cast<int>(e.kind());
      }
      return -1;
    };
    const int ocekavana = chyba([&] { (void)storeAs<float>(divide(a, b)); });
    const int emulovana2 = chyba([&] { (void)storeAs<float>(divide(ea, eb)); });
    if (ocekavana != emulovana2) {
      ADD_FAILURE() << "error of " << hex(a) << " / " << hex(b) << ": " << ocekavana << " against "
                    << emulovana2;
      ++chyb;
    }
  }
}

TEST(X87, ConversionsFromTheModelsTypesAreExact) {
  // The stored types widen exactly; the integers the model writes too.
  const float floaty[] = {0.0f,
                          -0.0f,
                          1e-45f,
                          -1.17549435e-38f,
                          3.4028235e38f,
                          0.1f,
                          std::numeric_limits<float>::infinity()};
  for (const float f : floaty) EXPECT_TRUE(stejne(static_cast<long double>(f), X87(f))) << f;
  const double doubly[] = {4.9406564584124654e-324, -2.2250738585072014e-308,
                           1.7976931348623157e308, 0.1};
  for (const double d : doubly) EXPECT_TRUE(stejne(static_cast<long double>(d), X87(d))) << d;
  const long long cela[] = {0,
                            1,
                            -1,
                            50,
                            1000000007LL,
                            std::numeric_limits<long long>::min(),
                            std::numeric_limits<long long>::max()};
  for (const long long c : cela) EXPECT_TRUE(stejne(static_cast<long double>(c), X87(c))) << c;
  EXPECT_TRUE(stejne(0.001L, X87(0.001L)));
  EXPECT_TRUE(stejne(0x1p-16445L, X87(0x1p-16445L)));
}

// Where the model stores one operation on floats, or a sum of products of
// floats, the web build works it out in double: every float it then stores
// must be the one the hardware's extended format gives. Random floats with
// runs of equal low bits, and exponents close enough to make halfway cases.
TEST(X87, DoubleGivesTheExtendedFormatsFloats) {
  std::mt19937_64 rng(20270103);
  auto nahodny = [&rng](int exponent) {
    std::uint32_t m = static_cast<std::uint32_t>(rng()) | (1U << 23);
    m &= (1U << 24) - 1;
    if (rng() % 2) m &= ~0U << (rng() % 24);
    const float f = std::ldexp(static_cast<float>(m), exponent - 23);
    return (rng() & 1U) ? -f : f;
  };
  int chyb = 0;
  int rychle = 0;
  constexpr int kPokusu = 1 << 20;
  for (int i = 0; i < kPokusu && chyb < 10; ++i) {
    const int e = static_cast<int>(rng() % 60) - 30;
    const float a = nahodny(e);
    const float b = nahodny(e - static_cast<int>(rng() % 30));
    const float c = nahodny(e + static_cast<int>(rng() % 60) - 40);
    const float d = nahodny(e - static_cast<int>(rng() % 40));
    using P = OneStepType<X87, float>;
    static_assert(std::is_same_v<P, double>);
    const float jeden[] = {static_cast<float>(widen<P>(a) + b), static_cast<float>(widen<P>(a) - b),
                           static_cast<float>(widen<P>(a) * b),
                           static_cast<float>(widen<P>(a) / b)};
    const float ref[] = {static_cast<float>(static_cast<long double>(a) + b),
                         static_cast<float>(static_cast<long double>(a) - b),
                         static_cast<float>(static_cast<long double>(a) * b),
                         static_cast<float>(static_cast<long double>(a) / b)};
    for (std::size_t k = 0; k < std::size(jeden); ++k) {
      if (std::bit_cast<std::uint32_t>(jeden[k]) != std::bit_cast<std::uint32_t>(ref[k])) {
        ADD_FAILURE() << "operation " << k << " of " << a << ", " << b;
        ++chyb;
      }
    }
    const double soucty[] = {widen<double>(a) * b + c, widen<double>(a) * b + widen<double>(c) * d};
    const long double presne[] = {
        static_cast<long double>(a) * b + c,
        static_cast<long double>(a) * b + static_cast<long double>(c) * d};
    for (std::size_t k = 0; k < std::size(soucty); ++k) {
      if (!roundsOnceToFloat(soucty[k])) continue;
      ++rychle;
      if (std::bit_cast<std::uint32_t>(static_cast<float>(soucty[k])) !=
          std::bit_cast<std::uint32_t>(static_cast<float>(presne[k]))) {
        ADD_FAILURE() << "sum " << k << " of " << a << ", " << b << ", " << c << ", " << d;
        ++chyb;
      }
    }
  }
  // Nearly every sum takes the double's way.
  EXPECT_GT(rychle, 2 * kPokusu * 9 / 10);
  // 1 + 2^-24 + 2^-57: double rounds it onto the halfway point between 1 and
  // the float above, and its tie goes down; the extended format keeps the
  // 2^-57 and rounds up.
  const float a = 1.0f + 0x1p-11f;
  const float b = 0x1p-24f * (1.0f - 0x1p-11f + 0x1p-22f);
  const float c = 1.0f;
  const double v = widen<double>(a) * b + c;
  EXPECT_NE(static_cast<float>(v), static_cast<float>(static_cast<long double>(a) * b + c));
  EXPECT_FALSE(roundsOnceToFloat(v));
}

}  // namespace
}  // namespace trefomat
