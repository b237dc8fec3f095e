// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the chart's experiment curves, without a window: adding and
// replacing, clearing and bringing back, the highlight, curves the same as
// one before them, and what the curves span.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart_curves.h"

namespace trefomat::ui {
namespace {

using Druh = ZmenaKrivek::Druh;

// From a table, not from pow: pow folded by the compiler and pow called at
// run time may differ in the last bit, and a curve is found by its offset.
Pokus napric(int rad, Presnost presnost = Presnost::Double) {
  static constexpr long double kVelikosti[] = {1,     1e-1L, 1e-2L, 1e-3L, 1e-4L,
                                               1e-5L, 1e-6L, 1e-7L, 1e-8L, 1e-9L};
  return {Posun{0, kVelikosti[rad]}, presnost};
}

VysledekPokusu vysledek(const Pokus& pokus, long long delka, std::vector<BodKrivky> body) {
  return {pokus, delka, std::move(body), std::nullopt, nullptr};
}

// A curve of its own for each offset: the distance grows from the offset.
VysledekPokusu vlastni(int rad, long long delka = 600, Presnost presnost = Presnost::Double) {
  const double d = std::pow(10.0, -rad);
  return vysledek(napric(rad, presnost), delka, {{10, d}, {20, 10 * d}, {10.0 * delka, 100 * d}});
}

// Every announcement, in order.
struct Zaznamnik {
  std::vector<ZmenaKrivek> zmeny;
  explicit Zaznamnik(KrivkyGrafu& k) {
    k.sleduj([this](const ZmenaKrivek& z) { zmeny.push_back(z); });
  }
  std::vector<Druh> druhy() const {
    std::vector<Druh> d;
    for (const ZmenaKrivek& z : zmeny) d.push_back(z.druh);
    return d;
  }
};

TEST(ChartCurves, AddsNewCurvesAndReplacesALongerRunInItsPlace) {
  KrivkyGrafu krivky;
  Zaznamnik zaznam(krivky);
  EXPECT_EQ(krivky.pridej(vlastni(1)), 0u);
  EXPECT_EQ(krivky.pridej(vlastni(2)), 1u);
  // The same offset in another precision is another curve.
  EXPECT_EQ(krivky.pridej(vlastni(1, 600, Presnost::Single)), 2u);
  EXPECT_EQ(krivky.pridej(vlastni(2, 1200)), 1u);
  ASSERT_EQ(zaznam.zmeny.size(), 4u);
  EXPECT_EQ(zaznam.druhy(),
            (std::vector{Druh::Pridana, Druh::Pridana, Druh::Pridana, Druh::Nahrazena}));
  EXPECT_EQ(zaznam.zmeny[3].krivka, 1u);
  ASSERT_EQ(krivky.krivky().size(), 3u);
  EXPECT_EQ(krivky.krivky()[1].vysledek.delka, 1200);
  EXPECT_EQ(krivky.krivky()[1].rozsah.konec, 12000);

  // Found by offset and precision; already there only at the same length.
  EXPECT_EQ(krivky.najdi(napric(2)), 1u);
  EXPECT_EQ(krivky.najdi(napric(3)), std::nullopt);
  EXPECT_TRUE(krivky.uzJe(napric(2), 1200));
  EXPECT_FALSE(krivky.uzJe(napric(2), 600));
  EXPECT_FALSE(krivky.uzJe(napric(3), 600));
}

TEST(ChartCurves, RangeSpansEveryCurveAndIsEmptyWithoutThem) {
  KrivkyGrafu krivky;
  EXPECT_EQ(krivky.rozsah().konec, 0);
  EXPECT_EQ(krivky.rozsah().nejmensi, 0);
  krivky.pridej(vlastni(3, 300));
  krivky.pridej(vlastni(1, 900));
  const RozsahKrivek r = krivky.rozsah();
  EXPECT_EQ(r.konec, 9000);
  EXPECT_DOUBLE_EQ(r.nejmensi, 1e-3);
  EXPECT_DOUBLE_EQ(r.nejvetsi, 10);
  krivky.vymaz();
  EXPECT_EQ(krivky.rozsah().konec, 0);
  EXPECT_EQ(krivky.rozsah().nejvetsi, 0);
}

TEST(ChartCurves, ClearingKeepsTheCurvesForUndo) {
  KrivkyGrafu krivky;
  Zaznamnik zaznam(krivky);
  // Nothing to clear: nothing changes, nothing to bring back.
  EXPECT_FALSE(krivky.vymaz());
  EXPECT_FALSE(krivky.obnov());
  EXPECT_TRUE(zaznam.zmeny.empty());

  krivky.pridej(vlastni(1));
  krivky.pridej(vlastni(2));
  krivky.pridej(vlastni(3));
  zaznam.zmeny.clear();
  EXPECT_TRUE(krivky.vymaz());
  EXPECT_TRUE(krivky.krivky().empty());
  EXPECT_TRUE(krivky.lzeObnovit());
  EXPECT_EQ(zaznam.druhy(), (std::vector{Druh::Vymazany, Druh::Obnovitelne}));
  // Clearing the empty chart again keeps what the first clearing took.
  EXPECT_FALSE(krivky.vymaz());
  EXPECT_TRUE(krivky.lzeObnovit());

  // A curve added since stays first; one added again is not doubled.
  krivky.pridej(vlastni(4));
  krivky.pridej(vlastni(2, 1200));
  zaznam.zmeny.clear();
  EXPECT_TRUE(krivky.obnov());
  EXPECT_FALSE(krivky.lzeObnovit());
  ASSERT_EQ(krivky.krivky().size(), 4u);
  std::vector<Pokus> poradi;
  for (const KrivkaPokusu& k : krivky.krivky()) poradi.push_back(k.vysledek.pokus);
  EXPECT_TRUE(stejnyPokus(poradi[0], napric(4)));
  EXPECT_TRUE(stejnyPokus(poradi[1], napric(2)));
  EXPECT_TRUE(stejnyPokus(poradi[2], napric(1)));
  EXPECT_TRUE(stejnyPokus(poradi[3], napric(3)));
  EXPECT_EQ(krivky.krivky()[1].vysledek.delka, 1200);
  EXPECT_EQ(zaznam.druhy(), (std::vector{Druh::Pridana, Druh::Pridana, Druh::Obnovitelne}));
  EXPECT_EQ(zaznam.zmeny[0].krivka, 2u);
  EXPECT_EQ(zaznam.zmeny[1].krivka, 3u);
  EXPECT_FALSE(krivky.obnov());
}

TEST(ChartCurves, NewRunsForgetTheClearedCurves) {
  KrivkyGrafu krivky;
  Zaznamnik zaznam(krivky);
  krivky.zapomenSmazane();
  EXPECT_TRUE(zaznam.zmeny.empty());
  krivky.pridej(vlastni(1));
  krivky.vymaz();
  zaznam.zmeny.clear();
  krivky.zapomenSmazane();
  EXPECT_FALSE(krivky.lzeObnovit());
  EXPECT_EQ(zaznam.druhy(), std::vector{Druh::Obnovitelne});
  EXPECT_FALSE(krivky.obnov());
  EXPECT_TRUE(krivky.krivky().empty());
}

TEST(ChartCurves, OneCurveAtATimeIsHighlightedUntilClearedOrEnded) {
  KrivkyGrafu krivky;
  Zaznamnik zaznam(krivky);
  krivky.pridej(vlastni(1));
  krivky.pridej(vlastni(2));
  zaznam.zmeny.clear();
  EXPECT_FALSE(krivky.zvyrazni(napric(5)));
  EXPECT_TRUE(zaznam.zmeny.empty());
  EXPECT_TRUE(krivky.zvyrazni(napric(1)));
  EXPECT_TRUE(krivky.zvyrazni(napric(2)));
  EXPECT_FALSE(krivky.zvyraznena(0));
  EXPECT_TRUE(krivky.zvyraznena(1));
  EXPECT_FALSE(krivky.zvyraznena(2));
  // Not a curve that is not there.
  EXPECT_FALSE(krivky.zvyrazni(napric(2, Presnost::Single)));
  EXPECT_TRUE(krivky.zvyraznena(1));
  EXPECT_EQ(zaznam.druhy(), (std::vector{Druh::Zvyrazneni, Druh::Zvyrazneni}));

  // A longer run of the highlighted curve stays highlighted.
  krivky.pridej(vlastni(2, 1200));
  EXPECT_TRUE(krivky.zvyraznena(1));
  zaznam.zmeny.clear();
  krivky.zrusZvyrazneni();
  krivky.zrusZvyrazneni();
  EXPECT_FALSE(krivky.zvyraznena(1));
  EXPECT_EQ(zaznam.druhy(), std::vector{Druh::Zvyrazneni});

  // Cleared and brought back, no curve is highlighted any more.
  krivky.zvyrazni(napric(1));
  krivky.vymaz();
  krivky.obnov();
  EXPECT_FALSE(krivky.zvyraznena(0));
  EXPECT_FALSE(krivky.zvyraznena(1));
}

TEST(ChartCurves, ACurveTheSameAsAnEarlierOneNamesTheFirst) {
  KrivkyGrafu krivky;
  const std::vector<BodKrivky> body{{10, 1e-3}, {20, 2e-3}, {30, 8e-3}};
  krivky.pridej(vysledek(napric(7, Presnost::Single), 600, body));
  krivky.pridej(vysledek(napric(8, Presnost::Single), 600, body));
  krivky.pridej(vysledek(napric(9, Presnost::Single), 600, body));
  // The same points in another precision, at another length, or with one
  // distance apart are curves of their own.
  krivky.pridej(vysledek(napric(7, Presnost::Double), 600, body));
  krivky.pridej(vysledek(napric(6, Presnost::Single), 300, body));
  std::vector<BodKrivky> jinak = body;
  jinak[1].vzdalenost = std::nextafter(jinak[1].vzdalenost, 1.0);
  krivky.pridej(vysledek(napric(5, Presnost::Single), 600, jinak));
  // Shorter by one point.
  krivky.pridej(vysledek(napric(4, Presnost::Single), 600, {body[0], body[1]}));

  EXPECT_EQ(krivky.stejnaDriv(0), std::nullopt);
  EXPECT_EQ(krivky.stejnaDriv(1), 0u);
  EXPECT_EQ(krivky.stejnaDriv(2), 0u);
  for (std::size_t i = 3; i < krivky.krivky().size(); ++i) {
    EXPECT_EQ(krivky.stejnaDriv(i), std::nullopt) << i;
  }
}

}  // namespace
}  // namespace trefomat::ui
