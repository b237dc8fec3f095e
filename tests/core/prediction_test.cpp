// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "trefomat/core.h"

namespace trefomat {
namespace {

class Prediction : public ::testing::Test {
 protected:
  void SetUp() override { sim.postavScenu(); }
  TKoule& ball(int i) { return sim.stul.koule[i]; }
  Simulace sim;
};

TEST_F(Prediction, ContactsOfTheInitialScene) {
  const float t01 = sim.fCasSrazky(0, 1);
  EXPECT_EQ(t01, static_cast<float>(100.0L - std::sqrt(924.0L)));
  EXPECT_NEAR(t01, 69.6026, 1e-4);
  EXPECT_EQ(ball(0).tUdalosti, t01);
  EXPECT_EQ(ball(0).partner, 1);
  EXPECT_EQ(ball(1).tUdalosti, t01);
  EXPECT_EQ(ball(1).partner, 0);
  EXPECT_NEAR(sim.fCasSrazky(2, 3), 69.5026, 1e-4);
}

TEST_F(Prediction, WallsOfTheInitialScene) {
  EXPECT_EQ(sim.fCasOdrazu(0), 134.0f);
  EXPECT_EQ(ball(0).partner, kStenaPrava);
  EXPECT_EQ(sim.fCasOdrazu(1), kZadnaUdalost);  // at rest
  EXPECT_EQ(ball(1).tUdalosti, kZadnaUdalost);

  // Inside a step the ball contact is offered first and is earlier.
  Simulace fresh;
  fresh.postavScenu();
  fresh.fCasSrazky(0, 1);
  EXPECT_EQ(fresh.fCasOdrazu(0), kZadnaUdalost);
  EXPECT_EQ(fresh.stul.koule[0].partner, 1);
}

TEST_F(Prediction, NoContact) {
  // Equal velocities never touch.
  ball(1).vx = 1;
  EXPECT_EQ(sim.fCasSrazky(0, 1), kZadnaUdalost);
  // Paths that miss each other.
  ball(1).vx = 0;
  ball(1).y = 90;
  EXPECT_EQ(sim.fCasSrazky(0, 1), kZadnaUdalost);
  // Moving apart.
  ball(1).y = 60;
  ball(0).vx = -1;
  EXPECT_EQ(sim.fCasSrazky(0, 1), kZadnaUdalost);
  EXPECT_EQ(ball(0).tUdalosti, kZadnaUdalost);
}

TEST_F(Prediction, StrictlyEarlierWinsTies) {
  // A corner reached at once: the first wall in the order -1..-4 stays.
  ball(0) = {.x = 180, .y = 80, .vx = 1, .vy = 1, .r = 16, .m = 1};
  EXPECT_EQ(sim.fCasOdrazu(0), 4.0f);
  EXPECT_EQ(ball(0).partner, kStenaPrava);
  // An equal time offered later does not replace a recorded event.
  ball(2).tUdalosti = 4.0f;
  ball(2).partner = 3;
  ball(2).x = 180, ball(2).y = 80, ball(2).vx = 1, ball(2).vy = 1;
  sim.fCasOdrazu(2);
  EXPECT_EQ(ball(2).partner, 3);
}

TEST_F(Prediction, BallBeyondAWallStillMovingOutIsReflectedAtOnce) {
  const float contact = 200 - 16;
  ball(0).x = std::nextafter(contact, 300.0f);
  ball(0).vx = 1;
  EXPECT_EQ(sim.fCasOdrazu(0), 0.0f);
  EXPECT_FALSE(std::signbit(ball(0).tUdalosti));
  EXPECT_EQ(ball(0).partner, kStenaPrava);

  // Lying exactly on the line and moving out.
  ball(0).tUdalosti = kZadnaUdalost;
  ball(0).x = contact;
  EXPECT_EQ(sim.fCasOdrazu(0), 0.0f);

  // Beyond the line but already moving back: the wall no longer counts.
  ball(0).tUdalosti = kZadnaUdalost;
  ball(0).x = std::nextafter(contact, 300.0f);
  ball(0).vx = -1;
  ball(0).y = 50;
  EXPECT_EQ(sim.fCasOdrazu(0), static_cast<float>((16.0L - ball(0).x) / -1.0L));
  EXPECT_EQ(ball(0).partner, kStenaLeva);
}

TEST_F(Prediction, TouchingBallsThatApproachCollideNow) {
  ball(0).x = 118;  // exactly 32 from ball 1 along x
  ball(0).y = 60;
  EXPECT_EQ(sim.fCasSrazky(0, 1), 0.0f);
  EXPECT_EQ(ball(0).partner, 1);
  EXPECT_EQ(ball(1).tUdalosti, 0.0f);

  // Touching but separating: no contact.
  Simulace apart;
  apart.postavScenu();
  apart.stul.koule[0].x = 118;
  apart.stul.koule[0].y = 60;
  apart.stul.koule[0].vx = -1;
  EXPECT_EQ(apart.fCasSrazky(0, 1), kZadnaUdalost);
}

}  // namespace
}  // namespace trefomat
