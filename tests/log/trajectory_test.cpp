// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "trefomat/fp.h"
#include "trefomat/trajectory.h"

namespace trefomat {
namespace {

struct Segment {
  TColor pen;
  std::int64_t x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

class Recorder : public KresliciPlocha {
 public:
  void nastavPero(TColor c) override {
    pen = c;
    ++penChanges;
  }
  void usecka(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) override {
    segments.push_back({pen, x1, y1, x2, y2});
  }
  TColor pen = 0;
  int penChanges = 0;
  std::vector<Segment> segments;
};

struct View {
  float casRadku = 0;
  std::vector<TBod> body;
  Recorder plocha;
  int oddHeaders = 0;

  void draw(const std::vector<std::string>& lines) {
    const ZdrojRadku src{lines.size(), [&](std::size_t k) { return lines[k]; }};
    kresliTrajektorie(
        src, Oddelovac{}, kPaleta, casRadku, body, [this] { ++oddHeaders; }, plocha);
  }
};

const std::string kHeader = "T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y";
const std::string kStart = "0\t50\t50\t150\t60\t50.0999984741211\t50\t150\t60";

TEST(Trajectory, RightAfterStartOnlyThePenChanges) {
  View v;
  v.draw({kHeader, kStart});
  EXPECT_EQ(v.oddHeaders, 0);
  EXPECT_EQ(v.body.size(), 4u);
  EXPECT_EQ(v.plocha.penChanges, 4);
  EXPECT_EQ(v.plocha.pen, 0xFF0000u);  // the fourth ball's blue at time 0
  for (const Segment& s : v.plocha.segments) EXPECT_TRUE(s.x1 == s.x2 && s.y1 == s.y2);
}

TEST(Trajectory, SegmentsFadeWithTheTimeOfTheirEnd) {
  View v;
  v.draw({"T\ta\tb", "0\t10.5\t20", "1000\t11.5\t30", "2000\t12.5\t-2.5"});
  ASSERT_EQ(v.plocha.segments.size(), 3u);
  EXPECT_EQ(v.plocha.segments[1], (Segment{0x5E5E5E, 10, 20, 12, 30}));  // halves to even
  EXPECT_EQ(v.plocha.segments[2], (Segment{0x232323, 12, 30, 12, -2}));
}

TEST(Trajectory, OddHeaderAndBallsBeyondThePalette) {
  View v;
  v.draw({"T\ta\tb\tc\td\te\tf\tg", "0\t1\t1\t2\t2\t3\t3\t4"});
  EXPECT_EQ(v.oddHeaders, 1);
  EXPECT_EQ(v.body.size(), 3u);

  std::string header = "T";
  std::string line = "0";
  for (int j = 0; j < 9; ++j) header += "\tx\ty", line += "\t1\t1";
  View nine;
  nine.draw({header, line});
  EXPECT_EQ(nine.plocha.segments.size(), 9u);
  EXPECT_EQ(nine.plocha.segments[7].pen, kPaleta[0]);
  EXPECT_EQ(nine.plocha.segments[8].pen, kPaleta[1]);
}

TEST(Trajectory, NegativeTimeSpillsIntoTheNextChannel) {
  // Red 255 at time -1000 becomes 693, which carries into green.
  EXPECT_EQ(vyblednuti(0x0000FF, -1000), static_cast<TColor>(693));
  EXPECT_EQ(vyblednuti(0xFFFFFF, 0), 0xFFFFFFu);
  EXPECT_EQ(vyblednuti(0xFFFFFF, 1000), 0x5E5E5Eu);
}

TEST(Trajectory, BrokenLinesKeepWhatWasReadAndBodyPersists) {
  View v;
  v.body = {{7, 8}};
  // No line 1: body keeps its old point, which is the segment's start.
  v.draw({"T\ta\tb"});
  EXPECT_TRUE(v.plocha.segments.empty());
  EXPECT_EQ(v.body[0].x, 7);

  v.draw({"T\ta\tb", "5\t1\t2", "6\tx\t9", "7\t3"});
  ASSERT_EQ(v.plocha.segments.size(), 3u);
  // The failed line stored only its time; the last line's single field is y.
  EXPECT_EQ(v.plocha.segments[1], (Segment{vyblednuti(0xFFFFFF, 6), 1, 2, 1, 2}));
  EXPECT_EQ(v.plocha.segments[2], (Segment{vyblednuti(0xFFFFFF, 6), 1, 2, 1, 3}));
}

TEST(Trajectory, OverflowStopsTheDrawingAfterWhatWasDrawn) {
  // The error names the line it came on, counted from 1 as the box shows.
  const struct {
    std::vector<std::string> lines;
    std::size_t drawn;
    std::size_t line;
  } cases[] = {
      {{"T\ta\tb", "0\t1\t1", "1\t2\t2", "-1e30\t3\t3"}, 2, 4},        // exp overflows
      {{"T\ta\tb", "0\t1\t1", "1\t1e30\t2"}, 1, 3},                    // pixel beyond int64
      {{"T\ta\tb\tc\td", "0\t1\t1\t1\t1", "-2e7\t1\t1\t1\t1"}, 2, 3},  // channel beyond int64
      {{"T\ta\tb", "-1e6\t-1e30\t1"}, 0, 2},  // the first line, drawn as a point
  };
  for (const auto& c : cases) {
    View v;
    try {
      v.draw(c.lines);
      ADD_FAILURE() << c.lines.back() << " drew";
    } catch (const FloatErrorNaRadku& e) {
      EXPECT_EQ(e.radek(), c.line) << c.lines.back();
    }
    EXPECT_EQ(v.plocha.segments.size(), c.drawn);
  }
}

// What the batch tool's check asks of a line: the fault the drawing would
// stop at, by the same fade and rounding, or none where it draws.
TEST(Trajectory, WhatStopsTheDrawingOfALine) {
  const struct {
    float time;
    std::vector<TBod> points;
    std::optional<FloatError::Kind> fault;
  } cases[] = {
      {0, {{50, 50}, {150, 60}}, std::nullopt},
      {-1e6f, {{50, 50}}, FloatError::Kind::Invalid},            // a channel beyond int64
      {-1e30f, {{50, 50}}, FloatError::Kind::Overflow},          // the fade itself
      {0, {{50, 50}, {-1e30f, 60}}, FloatError::Kind::Invalid},  // a pixel beyond int64
      {-5000, {{1e9f, -1e9f}}, std::nullopt},                    // large, but it draws
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vadaKresleni(c.time, c.points), c.fault) << c.time;
  }
}

// Every segment against the plain definition: each ball's colour faded by its
// line's time, each point rounded half to even, segments from the previous
// line's points; times repeat and change, points sit on halves.
TEST(Trajectory, EverySegmentMatchesTheFadeAndTheRoundingOfItsLine) {
  const std::vector<float> times = {0, 0, 500, 500, 500, -250, 1000, 1000, 3e4f};
  const std::vector<float> coordinates = {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, 7.25f, 1e9f, -3.5f};
  constexpr std::size_t kBalls = 9;  // beyond the palette
  std::string header = "T";
  for (std::size_t j = 0; j < kBalls; ++j) header += "\tx\ty";
  std::vector<std::string> lines = {header};
  std::vector<std::vector<TBod>> points;
  for (std::size_t k = 0; k < times.size(); ++k) {
    std::string line = std::to_string(times[k]);
    std::vector<TBod> p;
    for (std::size_t j = 0; j < kBalls; ++j) {
      const TBod b{coordinates[(k + j) % coordinates.size()],
                   coordinates[(k * 3 + j) % coordinates.size()]};
      p.push_back(b);
      line += "\t" + std::to_string(b.x) + "\t" + std::to_string(b.y);
    }
    lines.push_back(line);
    points.push_back(p);
  }
  View v;
  v.draw(lines);
  ASSERT_EQ(v.plocha.segments.size(), times.size() * kBalls);
  for (std::size_t k = 0; k < times.size(); ++k) {
    const std::vector<TBod>& from = points[k == 0 ? 0 : k - 1];
    for (std::size_t j = 0; j < kBalls; ++j) {
      const Segment expected{vyblednuti(kPaleta[j % kPaleta.size()], times[k]),
                             roundHalfEven(from[j].x), roundHalfEven(from[j].y),
                             roundHalfEven(points[k][j].x), roundHalfEven(points[k][j].y)};
      EXPECT_EQ(v.plocha.segments[k * kBalls + j], expected) << "line " << k + 1 << " ball " << j;
    }
  }
}

}  // namespace
}  // namespace trefomat
