// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "trefomat/law.h"
#include "trefomat/reference.h"

namespace trefomat {
namespace {

BodZakona bod(long double x, std::size_t pokusu, long double prumer) {
  BodZakona b;
  b.x = x;
  b.souhrn.pokusu = pokusu;
  b.souhrn.prumer = prumer;
  return b;
}

// Points where no run reached the threshold have no mean and stay out of
// the fit; the rest give its slope in time units per decade.
TEST(Law, FitLeavesOutPointsWithoutHorizons) {
  const std::vector<BodZakona> body{bod(3, 10, 1000), bod(4, 10, 1250), bod(5, 0, NAN),
                                    bod(6, 10, 1750), bod(7, 10, 2000)};
  const Primka p = prolozBody(body);
  EXPECT_EQ(p.bodu, 4u);
  EXPECT_NEAR(static_cast<double>(p.sklon), 250, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.chybaSklonu), 0, 1e-9);
}

TEST(Law, DigitsOfEachPrecision) {
  EXPECT_NEAR(static_cast<double>(cifryPresnosti(Presnost::Single)), 24 * std::log10(2.0), 1e-12);
  EXPECT_NEAR(static_cast<double>(cifryPresnosti(Presnost::Double)), 53 * std::log10(2.0), 1e-12);
  EXPECT_NEAR(static_cast<double>(cifryPresnosti(Presnost::Extended)), 64 * std::log10(2.0), 1e-12);
  EXPECT_EQ(cifryPresnosti(Presnost::naCislice(40)), 40);
}

// The along sweep starts from the start scene's offset with its text, so a
// finer type reads 0.1 as the batch tool's --offset-x 0.1 does.
TEST(Law, AlongStartsFromTheStartOffset) {
  const Posun p = posunStartu();
  EXPECT_EQ(p.x.hodnota, 0.1L);
  EXPECT_EQ(p.x.desetinne, "0.1");
  EXPECT_EQ(p.y.hodnota, 0);
}

// Synthetic laws of known slope: each reference has its own slope about the
// truth (the finite-time spread of a chaotic game), and its points scatter
// about its line. How often truth lies within one and two reported errors.
struct Pokryti {
  double jednou = 0;
  double dvakrat = 0;
};

Pokryti pokryti(int referenci, double rozptylReferenci, double sum, bool zReferenci) {
  constexpr double kPravda = 250;
  constexpr int kPokusu = 4000;
  std::mt19937_64 nahoda(20261216);
  std::normal_distribution<double> normalni;
  int jednou = 0;
  int dvakrat = 0;
  for (int pokus = 0; pokus < kPokusu; ++pokus) {
    std::vector<long double> sklony;
    Primka posledni;
    for (int k = 0; k < referenci; ++k) {
      const double sklon = kPravda + rozptylReferenci * normalni(nahoda);
      std::vector<long double> x;
      std::vector<long double> y;
      for (int d = 3; d <= 14; ++d) {
        x.push_back(d);
        y.push_back(500 + sklon * d + sum * normalni(nahoda));
      }
      posledni = prolozPrimku(x, y);
      sklony.push_back(posledni.sklon);
    }
    const Odhad o =
        zReferenci ? odhadZReferenci(sklony) : Odhad{posledni.sklon, posledni.chybaSklonu, 1};
    const double odchylka = std::fabs(static_cast<double>(o.prumer) - kPravda);
    jednou += odchylka <= static_cast<double>(o.chyba) ? 1 : 0;
    dvakrat += odchylka <= 2 * static_cast<double>(o.chyba) ? 1 : 0;
  }
  return {static_cast<double>(jednou) / kPokusu, static_cast<double>(dvakrat) / kPokusu};
}

// The error of the mean over eight references covers the truth as Student's
// t with 7 degrees of freedom says: within one error 64.9 %, two 91.4 %;
// 4000 trials hold those to about a percent.
TEST(Law, ErrorOverReferencesCoversTheTruthAsOftenAsItShould) {
  for (const auto& [rozptyl, sum] : {std::pair{40.0, 5.0}, std::pair{10.0, 30.0}}) {
    const Pokryti p = pokryti(8, rozptyl, sum, true);
    EXPECT_NEAR(p.jednou, 0.649, 0.03) << rozptyl << ' ' << sum;
    EXPECT_NEAR(p.dvakrat, 0.914, 0.02) << rozptyl << ' ' << sum;
  }
}

// One line's error covers its own points' scatter (t with 10 degrees of
// freedom: 65.9 % and 92.7 %), and not at all the spread of slopes from one
// reference to the next: why one reference gives no uncertainty.
TEST(Law, ErrorOfOneFitCoversOnlyItsScatter) {
  const Pokryti jenSum = pokryti(1, 0, 30, false);
  EXPECT_NEAR(jenSum.jednou, 0.659, 0.03);
  EXPECT_NEAR(jenSum.dvakrat, 0.927, 0.02);
  const Pokryti sReferencemi = pokryti(1, 40, 5, false);
  EXPECT_LT(sReferencemi.dvakrat, 0.3);
}

TEST(Law, EstimateSkipsSlopesThatAreNoNumber) {
  const std::vector<long double> sklony{200, NAN, 300};
  const Odhad o = odhadZReferenci(sklony);
  EXPECT_EQ(o.referenci, 2u);
  EXPECT_EQ(o.prumer, 250);
  EXPECT_NEAR(static_cast<double>(o.chyba), 50, 1e-12);
  EXPECT_TRUE(std::isnan(odhadZReferenci(std::vector<long double>{200}).chyba));
}

// The first game given as the start scene's own, with the second made from it
// at time 0, is the start scene: the same horizon to the last bit.
TEST(Law, StartOfTheStartScenesGameIsTheStartScene) {
  const StartHry scena{50, 50, 1, 0, 150, 60, 0, 0};
  for (Presnost p : {Presnost::Single, Presnost::Double, Presnost::naCislice(30)}) {
    const Posun posun(SlozkaPosunu{0, "0", "0"}, SlozkaPosunu{1e-6L, "1e-6", "1e-6"});
    const auto zeSceny = horizont({posun, p}, 10, 2000);
    const auto zeStartu = horizont({posun, p, scena, 0, 0}, 10, 2000);
    ASSERT_TRUE(zeSceny.has_value());
    EXPECT_EQ(zeSceny, zeStartu) << nazevPresnosti(p);
  }
}

// A second game made at time T counts its record from T, with the ticks of a
// press of Start/Stop then; the first game there is one state for every
// precision, reached in extended.
TEST(Law, RecordCountsFromWhenTheSecondGameIsMade) {
  const StartHry stav = stavReference(std::nullopt, 1000);
  EXPECT_NE(stav[0], 50);
  for (Presnost p : {Presnost::Double, Presnost::Extended}) {
    std::vector<long double> casy;
    prubehVzdalenosti({Posun(0, 1e-6L), p, stav, 1000, 0}, 3, [&](long double cas, long double) {
      casy.push_back(cas);
      return true;
    });
    EXPECT_EQ(casy, (std::vector<long double>{11, 21, 31}));
  }
  // Along the path the second game is the first a tenth ahead: apart by a
  // tenth of each ball's speed, and no more until rounding parts them.
  const Pokus podel = pokusPodel(Presnost::Double, stav, 1000);
  EXPECT_EQ(podel.napred, kNaskokPodel);
  const long double rychlosti = std::hypot(stav[2], stav[3]) + std::hypot(stav[6], stav[7]);
  EXPECT_NEAR(static_cast<double>(pocatecniVzdalenost(podel)),
              static_cast<double>(kNaskokPodel * rychlosti), 1e-9);
}

// The references' states, made on several threads, are those each would be
// alone; the start scene itself has none, a later reference or a given start
// has one.
TEST(Law, StatesOfReferencesOnThreadsAreEachAlone) {
  NastaveniZakona n;
  n.rozestup = 700;
  for (int vlaken : {1, 2, 3}) {
    n.vlaken = vlaken;
    const auto stavy = stavyReferenci(n, 3);
    ASSERT_EQ(stavy.size(), 3u);
    EXPECT_FALSE(stavy[0].has_value());
    for (int k : {1, 2}) {
      ASSERT_TRUE(stavy[k].has_value());
      EXPECT_EQ(*stavy[k], stavReference(std::nullopt, odReference(n, k))) << k;
    }
  }
  n.start = StartHry{50, 50, 1, 0, 150, 60, 0, 0};
  EXPECT_EQ(stavyReferenci(n, 1).front(), stavReference(n.start, 0));
}

}  // namespace
}  // namespace trefomat
