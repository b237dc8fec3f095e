// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "trefomat/core.h"
#include "trefomat/log.h"

namespace trefomat {
namespace {

TEST(Lines, HeaderAndStartLine) {
  Simulace sim;
  sim.postavScenu();
  EXPECT_EQ(hlavicka(), "T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y");
  EXPECT_EQ(pocetKouliLogu(hlavicka()), 4u);
  EXPECT_EQ(startovniRadek(sim.stul, Oddelovac{U'.'}),
            "0\t50\t50\t150\t60\t50.0999984741211\t50\t150\t60");
  EXPECT_EQ(startovniRadek(sim.stul, Oddelovac{U','}),
            "0\t50\t50\t150\t60\t50,0999984741211\t50\t150\t60");
  sim.stul.cas = 2.5f;
  EXPECT_EQ(datovyRadek(sim.stul, Oddelovac{U','}),
            "2,5\t50\t50\t150\t60\t50,0999984741211\t50\t150\t60");
}

TEST(Lines, BallCountOfALog) {
  EXPECT_EQ(pocetKouliLogu(""), 0u);
  EXPECT_EQ(pocetKouliLogu("T\ta"), 0u);
  EXPECT_EQ(pocetKouliLogu("T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x"), 3u);
}

struct Read {
  float cas = -1;
  std::vector<TBod> body;
  CteniRadku r;
};

Read read(std::string_view line, std::size_t n, Oddelovac sep = Oddelovac{U'.'}) {
  Read out;
  out.body.assign(n, TBod{-1, -1});
  out.r = ctiRadek(line, sep, out.cas, out.body);
  return out;
}

TEST(Lines, ReadsADataLine) {
  const Read r = read("2.5\t1\t2\t3\t4", 2);
  EXPECT_TRUE(r.r.ok);
  EXPECT_EQ(r.cas, 2.5f);
  EXPECT_EQ(r.body[0].x, 1);
  EXPECT_EQ(r.body[0].y, 2);
  EXPECT_EQ(r.body[1].x, 3);
  EXPECT_EQ(r.body[1].y, 4);
}

TEST(Lines, ReadingEdgeCases) {
  // An empty line has one empty field.
  Read r = read("", 1);
  EXPECT_FALSE(r.r.ok);
  EXPECT_EQ(r.r.pole, 0u);

  // A single field goes to y of the last point; the time is left alone.
  r = read("5", 1);
  EXPECT_TRUE(r.r.ok);
  EXPECT_EQ(r.cas, -1);
  EXPECT_EQ(r.body[0].y, 5);
  EXPECT_EQ(r.body[0].x, -1);

  // A failure keeps what was stored before it and names the field.
  r = read("1\t2\tx\t4\t5", 2);
  EXPECT_FALSE(r.r.ok);
  EXPECT_EQ(r.r.pole, 2u);
  EXPECT_EQ(r.r.text, "x");
  EXPECT_EQ(r.cas, 1);
  EXPECT_EQ(r.body[0].x, 2);
  EXPECT_EQ(r.body[0].y, -1);

  // Written with a full stop, read under a comma: fails at the first fraction.
  r = read("0\t50\t50\t150\t60\t50.0999984741211\t50", 3, Oddelovac{U','});
  EXPECT_FALSE(r.r.ok);
  EXPECT_EQ(r.r.pole, 5u);
  EXPECT_EQ(r.body[1].y, 60);

  // Fields with no place in body are converted but not stored, the last
  // still lands on the last point.
  r = read("1\t2\t3\t4\t5\t6\t7", 1);
  EXPECT_TRUE(r.r.ok);
  EXPECT_EQ(r.body[0].x, 2);
  EXPECT_EQ(r.body[0].y, 7);
  r = read("1\t2\t3\t1e39\t5", 1);
  EXPECT_FALSE(r.r.ok);
  EXPECT_EQ(r.r.pole, 3u);

  // An empty body stores nothing but the time.
  r = read("1\t2\t3", 0);
  EXPECT_TRUE(r.r.ok);
  EXPECT_EQ(r.cas, 1);
}

}  // namespace
}  // namespace trefomat
