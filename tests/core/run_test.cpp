#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trefomat/run.h"

namespace trefomat {
namespace {

TEST(Run, TargetAfterAPress) {
  const struct {
    float cas, cil;
  } cases[] = {{0, 1}, {35.5f, 37}, {36.5f, 37}, {36.4f, 37}, {69.6f, 71}, {-0.5f, 1}};
  for (const auto& c : cases) EXPECT_EQ(cilPoStisku(c.cas), c.cil) << c.cas;
}

TEST(Run, TicksLogOnlyTheStepsBeforeTheirTarget) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(sim.stul.cas);
  std::vector<std::string> log;
  std::vector<float> targetsWithLines;
  for (int t = 0; t < 7; ++t) {
    const std::size_t before = log.size();
    tik(sim, cil, [&](std::string_view line) { log.emplace_back(line); });
    if (log.size() != before) targetsWithLines.push_back(cil);
  }
  ASSERT_EQ(targetsWithLines, std::vector<float>{71.0f});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(0, 7), "69.5026");
  EXPECT_EQ(log[1].substr(0, 7), "69.6026");
  EXPECT_EQ(sim.stul.cas, 71.0f);
}

TEST(Run, DivergenceLine) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(0);
  tik(sim, cil, [](std::string_view) {});
  EXPECT_EQ(radekVzdalenosti(sim), "11\t0.0999984741210938");
  sim.oddelovac = Separator{U','};
  EXPECT_EQ(radekVzdalenosti(sim), "11\t0,0999984741210938");
}

}  // namespace
}  // namespace trefomat
