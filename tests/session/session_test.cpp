// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trefomat/session.h"

namespace trefomat {
namespace {

// A run with everything it hands out kept, as a front end keeps it.
struct Zapsano {
  std::string log;
  std::string zaznam;
  std::vector<BodKrivky> body;
  std::size_t poloh = 0;
  int zacatku = 0;
};

Vystupy<float> doZapisu(Zapsano& z) {
  return {[&z] {
            const int zacatku = z.zacatku + 1;
            z = Zapsano();
            z.zacatku = zacatku;
          },
          [&z](std::string_view r) { (z.log += r) += "\r\n"; },
          [&z](std::string_view r) { (z.zaznam += r) += "\r\n"; },
          [&z](BodKrivky b) { z.body.push_back(b); },
          [&z](const Stul<float>&) { ++z.poloh; },
          {}};
}

// Ticks until the games part (or a bound), pausing with prepni() before the
// ticks listed.
float rozchodSPauzami(Relace<float>& r, const std::vector<int>& pauzyPred, int prvnichKroku = 0) {
  for (int i = 0; i < prvnichKroku; ++i) r.dalsiTik();
  r.prepni();
  for (int t = prvnichKroku; t < 1000 && !r.rozchod(); ++t) {
    for (int p : pauzyPred) {
      if (p == t) {
        r.prepni();
        EXPECT_FALSE(r.bezi());
        r.prepni();
      }
    }
    r.tikni();
  }
  return r.rozchod() ? r.rozchod()->cas : -1;
}

TEST(Session, StartOverWritesTheHeaderAndTheStartLine) {
  Relace<float> r;
  Zapsano z;
  r.nastavVystupy(doZapisu(z));
  r.znovu();
  EXPECT_EQ(z.zacatku, 1);
  EXPECT_EQ(z.log,
            std::string(hlavicka()) + "\r\n" + startovniRadek(r.sim.stul, Oddelovac{}) + "\r\n");
  EXPECT_EQ(z.poloh, 1u);
  EXPECT_FALSE(r.bezi());
  EXPECT_EQ(r.cilovyCas, 0);
}

TEST(Session, TicksHandOutTheLogTheRecordAndTheTrails) {
  Relace<float> r;
  Zapsano z;
  r.nastavVystupy(doZapisu(z));
  r.znovu();
  r.stisk();
  EXPECT_EQ(r.cilovyCas, 1);
  r.tikni();
  EXPECT_EQ(z.zaznam, "11\t0.0999984741210938\r\n");
  for (int t = 1; t < 7; ++t) r.tikni();
  // Two lines after start-up, from the tick whose target is 71: the same
  // bytes as the run rules' own tick.
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(0.0f);
  std::string log =
      std::string(hlavicka()) + "\r\n" + startovniRadek(sim.stul, Oddelovac{}) + "\r\n";
  for (int t = 0; t < 7; ++t)
    tik(sim, cil, Oddelovac{}, [&](std::string_view l) { (log += l) += "\r\n"; });
  EXPECT_EQ(z.log, log);
  EXPECT_EQ(z.body.size(), 7u);
  EXPECT_EQ(z.body.back().cas, 71);
  // The start, two logged steps, seven ticks.
  EXPECT_EQ(z.poloh, 10u);
}

TEST(Session, StepsLogEveryEvent) {
  Relace<float> r;
  Zapsano z;
  r.nastavVystupy(doZapisu(z));
  r.znovu();
  z.log.clear();
  std::vector<std::string> casy;
  for (int i = 0; i < 4; ++i) {
    r.krok();
    casy.push_back(z.log.substr(0, 6));
    z.log.clear();
  }
  EXPECT_EQ(casy, (std::vector<std::string>{"69.502", "69.602", "107.18", "107.28"}));
}

// A pause and → leave the tick boundaries where an unbroken run has them,
// so the games part when they would have; the main window's Start/Stop moves
// them (its target restarts from the clock), which the lesson must not feel.
TEST(Session, PausingAndSteppingDoNotMoveTheParting) {
  const struct {
    const char* name;
    std::vector<int> pauzy;
    int kroku;
  } cases[] = {
      {"unbroken", {}, 0},       {"pause at 491", {49}, 0},         {"pause at 661", {66}, 0},
      {"pause at 821", {82}, 0}, {"three pauses", {49, 66, 82}, 0}, {"five steps first", {}, 5}};
  for (const auto& c : cases) {
    Relace<float> r;
    r.znovu();
    EXPECT_EQ(rozchodSPauzami(r, c.pauzy, c.kroku), 2151) << c.name;
  }
}

TEST(Session, PausedRunLogsTheSameBytesAsAnUnbrokenOne) {
  const auto log = [](const std::vector<int>& pauzy, int kroku) {
    Relace<float> r;
    Zapsano z;
    r.nastavVystupy(doZapisu(z));
    r.znovu();
    for (int i = 0; i < kroku; ++i) r.dalsiTik();
    r.prepni();
    for (int t = kroku; t < 250; ++t) {
      for (int p : pauzy)
        if (p == t) r.prepni(), r.prepni();
      r.tikni();
    }
    return z.log + z.zaznam;
  };
  // Compared whole, but not printed whole: 250 ticks of log and record.
  const std::string unbroken = log({}, 0);
  EXPECT_TRUE(log({49, 66, 82}, 0) == unbroken) << "three pauses";
  EXPECT_TRUE(log({}, 5) == unbroken) << "five steps first";
}

TEST(Session, TheMainWindowsPressStillRestartsTheTarget) {
  Relace<float> r;
  r.znovu();
  r.stisk();
  for (int t = 0; t < 49; ++t) r.tikni();
  EXPECT_EQ(r.sim.stul.cas, 491);
  r.stisk();
  r.stisk();
  EXPECT_EQ(r.cilovyCas, 492);
}

TEST(Session, TheLessonsOffsetsPartWhereTheLessonSays) {
  for (const Predvolba& p : kPredvolby) {
    Relace<float> r;
    const CteniPosunu cteni = ctiPosunRelace(p.x, p.y, Oddelovac{}, Ctenar::Okno);
    ASSERT_TRUE(cteni.posun) << p.x << ' ' << p.y;
    r.nastavPosun(*cteni.posun);
    r.znovu();
    EXPECT_EQ(rozchodSPauzami(r, {}), p.rozchod) << p.x << ' ' << p.y;
    EXPECT_EQ(r.posun().x.text, p.x);
  }
}

TEST(Session, PartingIsMarkedBetweenThePairThatMovedApartMost) {
  Relace<float> r;
  r.znovu();
  rozchodSPauzami(r, {});
  ASSERT_TRUE(r.rozchod());
  const Stul<float>& t = r.sim.stul;
  const float d02 = std::hypot(t.koule[0].x - t.koule[2].x, t.koule[0].y - t.koule[2].y);
  const float d13 = std::hypot(t.koule[1].x - t.koule[3].x, t.koule[1].y - t.koule[3].y);
  const int i = d02 >= d13 ? 0 : 1;
  EXPECT_EQ(r.rozchod()->x, (t.koule[i].x + t.koule[i + 2].x) / 2);
  EXPECT_EQ(r.rozchod()->y, (t.koule[i].y + t.koule[i + 2].y) / 2);
  // A start over forgets it, and the growth with it.
  ASSERT_TRUE(r.rust());
  r.znovu();
  EXPECT_FALSE(r.rozchod());
  EXPECT_FALSE(r.rust());
}

TEST(Session, RefusedOffsetsNameTheirFields) {
  const struct {
    const char *x, *y;
    VadaPosunu vada;
    bool vadaX, vadaY;
  } cases[] = {{"a", "0", VadaPosunu::NeniCisloX, true, false},
               {"0", "b", VadaPosunu::NeniCisloY, false, true},
               {"200", "0", VadaPosunu::MimoStulX, true, false},
               {"0", "50", VadaPosunu::MimoStulY, false, true},
               {"100", "10", VadaPosunu::DoKoule, true, true}};
  for (const auto& c : cases) {
    const CteniPosunu cteni = ctiPosunRelace(c.x, c.y, Oddelovac{}, Ctenar::Davka);
    EXPECT_FALSE(cteni.posun) << c.x << ' ' << c.y;
    EXPECT_EQ(cteni.vada, c.vada) << c.x << ' ' << c.y;
    EXPECT_EQ(cteni.vadaX, c.vadaX) << c.x << ' ' << c.y;
    EXPECT_EQ(cteni.vadaY, c.vadaY) << c.x << ' ' << c.y;
    EXPECT_EQ(cteni.zprava, textVadyPosunu(c.vada, Ctenar::Davka, c.x, c.y, Oddelovac{}));
  }
  EXPECT_TRUE(ctiPosunRelace("0,001", "0", Oddelovac{U','}, Ctenar::Okno).posun);
}

// A coordinate beyond long double is named too small or too large in the
// reader's words, not a text that is no decimal; its field is the one marked.
TEST(Session, OffsetsBeyondLongDoubleSaySo) {
  const std::string devitky(30000, '9');
  const struct {
    std::string x, y;
    Ctenar ctenar;
    const char* zprava;
    bool vadaX;
  } cases[] = {
      {"1e-4950", "0", Ctenar::Okno,
       "Posun podél je příliš malý, než aby se dal vyjádřit: nejmenší je asi 3,4e-4932.", true},
      {"0", devitky, Ctenar::Okno, "Posun napříč je příliš velký, než aby se dal vyjádřit.", false},
      {devitky, "0", Ctenar::StrankaAnglicky,
       "Offset of ball 3 along (x) is too large to be represented.", true},
  };
  for (const auto& c : cases) {
    const CteniPosunu cteni = ctiPosunRelace(c.x, c.y, Oddelovac{U','}, c.ctenar);
    EXPECT_FALSE(cteni.posun);
    EXPECT_EQ(cteni.zprava, c.zprava);
    EXPECT_EQ(cteni.vadaX, c.vadaX);
    EXPECT_EQ(cteni.vadaY, !c.vadaX);
  }
}

TEST(Session, TheSlowSpeedTicksEveryOtherInterval) {
  Relace<float> r;
  r.znovu();
  EXPECT_TRUE(r.zpomal());
  EXPECT_FALSE(r.zpomal());
  std::vector<int> tiku;
  for (int i = 0; i < 4; ++i) tiku.push_back(r.tikuVIntervalu());
  EXPECT_EQ(tiku, (std::vector<int>{1, 0, 1, 0}));
  while (r.zrychli()) {
  }
  EXPECT_EQ(r.rychlost().nazev, "20x");
  EXPECT_EQ(r.tikuVIntervalu(), 20);
}

TEST(Session, AStoppedClockStopsTheRun) {
  Relace<float> r;
  r.znovu();
  r.prepni();
  r.sim.stul.cas = 268435456.0f;
  r.cilovyCas = 268435456.0f;
  EXPECT_FALSE(r.tikni());
  EXPECT_FALSE(r.bezi());
}

}  // namespace
}  // namespace trefomat
