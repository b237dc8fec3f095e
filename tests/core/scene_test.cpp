// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "trefomat/core.h"
#include "trefomat/log.h"

namespace trefomat {
namespace {

TEST(Scene, InitialTable) {
  Simulace sim;
  sim.postavScenu();
  const TStul& s = sim.stul;
  EXPECT_EQ(s.pocet, 4);
  ASSERT_EQ(s.koule.size(), 4u);
  EXPECT_EQ(s.sirka, 200.0f);
  EXPECT_EQ(s.vyska, 100.0f);
  EXPECT_EQ(s.cas, 0.0f);
  EXPECT_EQ(static_cast<double>(s.koule[2].x), 50.099998474121094);
  const TColor barvy[] = {0xFFA0A0, 0xFF0000, 0xA0A0FF, 0x0000FF};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.koule[i].barva, barvy[i]);
    EXPECT_EQ(s.koule[i].skupina, i / 2);
    EXPECT_EQ(s.koule[i].tUdalosti, kZadnaUdalost);
    EXPECT_EQ(s.koule[i].r, 16.0f);
    EXPECT_EQ(s.koule[i].m, 1.0f);
  }
}

TEST(Scene, EnergyAndDistanceOfTheInitialScene) {
  Simulace sim;
  sim.postavScenu();
  EXPECT_EQ(sim.fEnergie(), 1.0f);
  EXPECT_EQ(static_cast<double>(sim.fVzdalenost()), 0.09999847412109375);
  EXPECT_EQ(cisloText(sim.fEnergie(), Oddelovac{}), "1");
  EXPECT_EQ(cisloText(sim.fVzdalenost(), Oddelovac{}), "0.0999984741210938");
}

TEST(Scene, EnergyRoundsTheSumAfterEachBall) {
  Simulace sim;
  sim.postavScenu();
  // Each of the last two terms is below half a unit in the last place of 1
  // and is lost; added up in extended precision they would carry.
  sim.stul.koule[1].vx = 1.0f;
  for (int i : {2, 3}) {
    sim.stul.koule[i].vx = 0x1p-12f;
    sim.stul.koule[i].m = 1.5f;
  }
  EXPECT_EQ(sim.fEnergie(), 1.0f);
}

}  // namespace
}  // namespace trefomat
