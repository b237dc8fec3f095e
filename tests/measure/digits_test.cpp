// SPDX-License-Identifier: GPL-3.0-or-later
// Tables computed in numbers of chosen digits (Cislice).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trefomat/digits.h"
#include "trefomat/digits_text.h"
#include "trefomat/experiment.h"
#include "trefomat/precisions.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

// Every ball's position after each of n event steps from the start scene with
// posun, as the text that reads back exactly.
template <class F>
std::vector<std::string> polohy(const Posun& posun, int n) {
  Kulecnik<F> sim;
  sim.postavScenu(posun);
  std::vector<std::string> p;
  for (int k = 0; k < n; ++k) {
    sim.krok(F(kCilKroku));
    for (const Koule<F>& koule : sim.stul.koule) {
      p.push_back(cisloText(koule.x, Oddelovac{}));
      p.push_back(cisloText(koule.y, Oddelovac{}));
    }
  }
  return p;
}

std::vector<std::string> polohyVPresnosti(Presnost presnost, const Posun& posun, int n) {
  return vPresnosti(presnost, [&](auto typ) { return polohy<decltype(typ)>(posun, n); });
}

// The largest difference of two runs' positions, formed in 100 digits.
double nejvetsiRozdil(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const NastaveniCislic cislice(100);
  Cislice nejvic = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Cislice rozdil = abs(Cislice(a[i]) - Cislice(b[i]));
    if (rozdil > nejvic) nejvic = rozdil;
  }
  return static_cast<double>(static_cast<long double>(nejvic));
}

// 20 events: long double agrees with 30 digits to its own rounding, grown a
// little by the collisions; 30 and 40 digits agree far beyond it, which only
// holds when no step of the arithmetic went through long double.
TEST(Digits, AgreeWithLongDoubleToItsFloor) {
  const Posun posun({0, "0", "0"}, {1e-3L, "1e-3", "1e-3"});
  constexpr int kUdalosti = 20;
  const auto extended = polohyVPresnosti(Presnost::Extended, posun, kUdalosti);
  const auto d30 = polohyVPresnosti(Presnost::naCislice(30), posun, kUdalosti);
  const auto d40 = polohyVPresnosti(Presnost::naCislice(40), posun, kUdalosti);
  ASSERT_EQ(extended.size(), d30.size());
  ASSERT_EQ(d40.size(), d30.size());
  // Positions near 100 are 1.4e-17 apart in long double.
  const double odLongDouble = nejvetsiRozdil(extended, d30);
  EXPECT_LT(odLongDouble, 1e-13);
  EXPECT_GT(odLongDouble, 1e-19);
  const double od40 = nejvetsiRozdil(d40, d30);
  EXPECT_LT(od40, 1e-24);
  EXPECT_GT(od40, 0);
}

// An offset far below long double's spacing at 50 is kept, read from its text.
TEST(Digits, OffsetIsReadFromItsText) {
  const Posun posun({0, "0", "0"}, {1e-30L, "1e-30", "1e-30"});
  vPresnosti(Presnost::naCislice(60), [&](auto) {
    Kulecnik<Cislice> sim;
    sim.postavScenu(posun);
    EXPECT_EQ(cisloText(sim.stul.koule[2].y, Oddelovac{}), "50.000000000000000000000000000001");
    EXPECT_EQ(cisliceHodnoty(sim.stul.koule[2].y), 60);
  });
  // In long double it rounds away, as it must.
  Kulecnik<long double> ld;
  ld.postavScenu(posun);
  EXPECT_EQ(ld.stul.koule[2].y, 50.0L);
}

// The fewest digits that read back as the value in its own precision, in the
// log's layout.
TEST(Digits, NumberText) {
  vPresnosti(Presnost::naCislice(30), [](auto) {
    const Oddelovac carka{U','};
    EXPECT_EQ(cisloText(Cislice("50.1"), carka), "50,1");
    EXPECT_EQ(cisloText(Cislice(0), carka), "0");
    EXPECT_EQ(cisloText(Cislice(-1e20L), carka), "-1E20");
    EXPECT_EQ(cisloText(Cislice("1e-30"), carka), "1E-30");
    const Cislice tretina = Cislice(1) / 3;
    const std::string text = cisloText(tretina, Oddelovac{});
    EXPECT_EQ(Cislice(text), tretina);
    // One digit fewer no longer reads back.
    EXPECT_NE(Cislice(text.substr(0, text.size() - 1)), tretina) << text;
  });
}

// Threads computing in different digits at once do not hand each other theirs.
TEST(Digits, ThreadsKeepTheirDigits) {
  std::vector<Pokus> pokusy;
  for (int d : {20, 30, 40, 50, 60, 80}) pokusy.push_back({{0.1L, 0}, Presnost::naCislice(d)});
  const auto jedno = horizonty(pokusy, 10, 3000, 1);
  const auto dve = horizonty(pokusy, 10, 3000, 2);
  for (std::size_t i = 0; i < pokusy.size(); ++i) {
    EXPECT_EQ(jedno[i].horizont, dve[i].horizont) << i;
    EXPECT_TRUE(jedno[i].horizont) << i;
  }
  // More digits, later parting.
  EXPECT_LT(*jedno.front().horizont, *jedno.back().horizont);
}

}  // namespace
}  // namespace trefomat
