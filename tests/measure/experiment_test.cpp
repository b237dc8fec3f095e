// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "trefomat/experiment.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

TEST(Experiment, TheDefaultOffsetIsTheStartScene) {
  Simulace puvodni;
  puvodni.postavScenu();
  Simulace posunuta;
  posunuta.postavScenu(Posun{0.1L, 0});
  EXPECT_EQ(posunuta.stul.koule[2].x, puvodni.stul.koule[2].x);
  EXPECT_EQ(posunuta.stul.koule[2].y, 50.0f);

  // The record of an experiment in single precision is the window's record.
  float cil = cilPoStisku(0.0f);
  std::vector<std::string> okno;
  std::vector<std::string> pokus;
  for (int t = 0; t < 400; ++t) {
    tik(puvodni, cil, [] {});
    okno.push_back(radekVzdalenosti(puvodni, Oddelovac{}));
  }
  prubehVzdalenosti({}, 400, [&](long double cas, long double d) {
    pokus.push_back(cisloText(float(cas), Oddelovac{}) + '\t' + cisloText(float(d), Oddelovac{}));
    return true;
  });
  EXPECT_EQ(pokus, okno);
}

// Across the motion the games part at a time that grows with the logarithm of
// the offset; along it, only rounding parts them.
TEST(Experiment, Horizons) {
  EXPECT_EQ(horizont({{0, 0.001L}, Presnost::Single}, 10, 3000), 1141.0L);
  const auto h2 = horizont({{0, 0.01L}, Presnost::Double}, 10, 3000);
  const auto h3 = horizont({{0, 0.001L}, Presnost::Double}, 10, 3000);
  const auto h4 = horizont({{0, 0.0001L}, Presnost::Double}, 10, 3000);
  ASSERT_TRUE(h2 && h3 && h4);
  EXPECT_LT(*h2, *h3);
  EXPECT_LT(*h3, *h4);
  EXPECT_EQ(horizont({{0, 0.001L}, Presnost::Single}, 10, 100), std::nullopt);
  // The float nearest 50 + 1e-7 is 50 itself: two equal games, parted only by
  // the order in which their simultaneous events are rounded.
  EXPECT_EQ(horizont({{0, 1e-7L}, Presnost::Single}, 10, 5000),
            horizont({{0, 0}, Presnost::Single}, 10, 5000));
}

TEST(Experiment, PrecisionNames) {
  for (Presnost p : {Presnost::Single, Presnost::Double, Presnost::Extended})
    EXPECT_EQ(presnostZNazvu(nazevPresnosti(p)), p);
  EXPECT_EQ(presnostZNazvu("float"), std::nullopt);
  EXPECT_EQ(cisloVPresnosti(0.1L, Presnost::Double, Oddelovac{U','}), "0,1");
}

// The one table of precision names, which the batch tool's --precision and
// the chart window's choices both go through.
TEST(Experiment, PrecisionNameTable) {
  const struct {
    const char* nazev;
    std::optional<Presnost> presnost;
  } cases[] = {
      {"single", Presnost::Single},
      {"double", Presnost::Double},
      {"extended", Presnost::Extended},
      {"digits:20", Presnost::naCislice(20)},
      {"digits:60", Presnost::naCislice(60)},
      {"digits:1000", Presnost::naCislice(1000)},
      {"digits:19", std::nullopt},  // below the range
      {"digits:1001", std::nullopt},
      {"digits:0", std::nullopt},
      {"digits:", std::nullopt},
      {"digits:060", std::nullopt},  // one spelling per precision
      {"digits:+60", std::nullopt},
      {"digits:-60", std::nullopt},
      {"digits: 60", std::nullopt},
      {"digits:60 ", std::nullopt},
      {"digits:6e1", std::nullopt},
      {"digits:99999999999", std::nullopt},
      {"Digits:60", std::nullopt},
      {"digits60", std::nullopt},
      {"quad", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presnostZNazvu(c.nazev), c.presnost) << c.nazev;
    if (c.presnost) {
      EXPECT_EQ(nazevPresnosti(*c.presnost), c.nazev);
      // The whole number a combo box keeps reads back as the same precision.
      EXPECT_EQ(Presnost(int(*c.presnost)), *c.presnost) << c.nazev;
    }
  }
}

}  // namespace
}  // namespace trefomat
