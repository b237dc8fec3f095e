// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "trefomat/offset.h"

namespace trefomat {
namespace {

TEST(Offset, OffsetsThatCannotStartARun) {
  const struct {
    Posun posun;
    std::optional<VadaPosunu> vada;
  } cases[] = {
      {{0.1L, 0}, std::nullopt},
      {{-34, -34}, std::nullopt},  // the corner x = y = 16
      {{134, 34}, std::nullopt},   // the corner x = 184, y = 84
      {{-34.001L, 0}, VadaPosunu::MimoStulX},
      {{134.001L, 0}, VadaPosunu::MimoStulX},
      {{0, 34.001L}, VadaPosunu::MimoStulY},
      {{0, -40}, VadaPosunu::MimoStulY},
      {{100, 10}, VadaPosunu::DoKoule},    // on ball 4
      {{68.1L, 10}, VadaPosunu::DoKoule},  // 31.9 from it
      {{68, 10}, std::nullopt},            // just touching
  };
  for (const auto& c : cases)
    EXPECT_EQ(vadaPosunu(c.posun), c.vada)
        << double(c.posun.x.hodnota) << ", " << double(c.posun.y.hodnota);
}

// The bounds of the messages come from the start scene, not from a copy.
TEST(Offset, TableBoundsFromTheScene) {
  const MezeStolu m = mezeStolu();
  EXPECT_EQ(m.xOd, 16);
  EXPECT_EQ(m.xDo, 184);
  EXPECT_EQ(m.yOd, 16);
  EXPECT_EQ(m.yDo, 84);
  EXPECT_EQ(m.odstup, 32);
}

TEST(Offset, ReadingKeepsBothTexts) {
  const auto p = ctiPosun("+0,001", "1e-4", Oddelovac(U','));
  ASSERT_TRUE(std::holds_alternative<Posun>(p));
  const Posun& posun = std::get<Posun>(p);
  EXPECT_EQ(posun.x.hodnota, 0.001L);
  EXPECT_EQ(posun.x.text, "+0,001");      // shown back as typed
  EXPECT_EQ(posun.x.desetinne, "0.001");  // read again in a finer type
  EXPECT_EQ(posun.y.desetinne, "1e-4");
  EXPECT_EQ(std::get<VadaPosunu>(ctiPosun("x", "y", Oddelovac())), VadaPosunu::NeniCisloX);
  EXPECT_EQ(std::get<VadaPosunu>(ctiPosun("0", "y", Oddelovac())), VadaPosunu::NeniCisloY);
}

// One table serves every reader; the example reads under the caller's
// separator, and a typed text with braces is shown as typed.
TEST(Offset, Messages) {
  const Oddelovac tecka(U'.');
  const Oddelovac carka(U',');
  const struct {
    VadaPosunu vada;
    Ctenar ctenar;
    Oddelovac sep;
    const char* x;
    const char* y;
    const char* text;
  } cases[] = {
      {VadaPosunu::NeniCisloX, Ctenar::Okno, carka, "a", "0",
       "Posun podél není desetinné číslo, jako 0,001 nebo 1e-4."},
      {VadaPosunu::NeniCisloY, Ctenar::Okno, tecka, "0", "a",
       "Posun napříč není desetinné číslo, jako 0.001 nebo 1e-4."},
      {VadaPosunu::MimoStulX, Ctenar::Okno, carka, "200", "0",
       "Posun podél dá kouli 3 mimo stůl: její střed musí ležet v x 16 až 184."},
      {VadaPosunu::MimoStulY, Ctenar::Okno, carka, "0", "40",
       "Posun napříč dá kouli 3 mimo stůl: její střed musí ležet v y 16 až 84."},
      {VadaPosunu::DoKoule, Ctenar::Okno, carka, "100", "10", "Posun dá kouli 3 do koule 4."},
      {VadaPosunu::NeniCisloX, Ctenar::Davka, tecka, "{y}", "0",
       "--offset-x takes a decimal number such as 0.001 or 1e-4, not \"{y}\""},
      {VadaPosunu::MimoStulX, Ctenar::Davka, tecka, "200", "0",
       "--offset-x 200 puts ball 3 off the table (its centre must lie within x 16..184)"},
      {VadaPosunu::MimoStulY, Ctenar::Davka, tecka, "0", "40",
       "--offset-y 40 puts ball 3 off the table (its centre must lie within y 16..84)"},
      {VadaPosunu::DoKoule, Ctenar::Davka, tecka, "100", "10",
       "--offset-x 100 --offset-y 10 puts ball 3 into ball 4"},
      {VadaPosunu::NeniCisloX, Ctenar::StrankaCesky, carka, "{y}", "0",
       "Posun koule 3 podél (x) není desetinné číslo, jako 0,001 nebo 1e-4."},
      {VadaPosunu::NeniCisloY, Ctenar::StrankaCesky, carka, "0", "a",
       "Posun koule 3 napříč (y) není desetinné číslo, jako 0,001 nebo 1e-4."},
      {VadaPosunu::MimoStulX, Ctenar::StrankaCesky, carka, "200", "0",
       "Posun koule 3 podél (x) ji dá mimo stůl: její střed musí ležet v x 16 až 184."},
      {VadaPosunu::MimoStulY, Ctenar::StrankaCesky, carka, "0", "40",
       "Posun koule 3 napříč (y) ji dá mimo stůl: její střed musí ležet v y 16 až 84."},
      {VadaPosunu::DoKoule, Ctenar::StrankaCesky, carka, "100", "10",
       "Posun koule 3 podél (x) a napříč (y) ji dá do koule 4: jejich středy musí být aspoň 32 "
       "od sebe."},
      {VadaPosunu::NeniCisloX, Ctenar::StrankaAnglicky, tecka, "a", "0",
       "Offset of ball 3 along (x) is not a decimal such as 0.001 or 1e-4."},
      {VadaPosunu::NeniCisloY, Ctenar::StrankaAnglicky, tecka, "0", "{x}",
       "Offset of ball 3 across (y) is not a decimal such as 0.001 or 1e-4."},
      {VadaPosunu::MimoStulX, Ctenar::StrankaAnglicky, tecka, "200", "0",
       "Offset of ball 3 along (x) puts it off the table: its centre must lie within x 16 to "
       "184."},
      {VadaPosunu::MimoStulY, Ctenar::StrankaAnglicky, tecka, "0", "40",
       "Offset of ball 3 across (y) puts it off the table: its centre must lie within y 16 to "
       "84."},
      {VadaPosunu::DoKoule, Ctenar::StrankaAnglicky, tecka, "100", "10",
       "Offset of ball 3 along (x) and across (y) puts it into ball 4: their centres must be at "
       "least 32 apart."},
  };
  for (const auto& c : cases) EXPECT_EQ(textVadyPosunu(c.vada, c.ctenar, c.x, c.y, c.sep), c.text);
}

// A coordinate of a decimal's form that long double cannot hold is named too
// small or too large, as the batch tool's options name it, for every reader
// and in either field; one with anything after the number is still no
// decimal.
TEST(Offset, CoordinatesBeyondLongDouble) {
  const Oddelovac tecka(U'.');
  const Oddelovac carka(U',');
  const std::string devitky(30000, '9');
  const struct {
    VadaPosunu vada;
    Ctenar ctenar;
    Oddelovac sep;
    std::string x;
    std::string y;
    std::string text;
  } cases[] = {
      {VadaPosunu::NeniCisloX, Ctenar::Okno, carka, "1e-4950", "0",
       "Posun podél je příliš malý, než aby se dal vyjádřit: nejmenší je asi 3,4e-4932."},
      {VadaPosunu::NeniCisloY, Ctenar::Okno, carka, "0", "-0,0000001e-4926",
       "Posun napříč je příliš malý, než aby se dal vyjádřit: nejmenší je asi 3,4e-4932."},
      {VadaPosunu::NeniCisloX, Ctenar::Okno, tecka, devitky, "0",
       "Posun podél je příliš velký, než aby se dal vyjádřit."},
      {VadaPosunu::NeniCisloY, Ctenar::Okno, carka, "0", "-1e5000",
       "Posun napříč je příliš velký, než aby se dal vyjádřit."},
      {VadaPosunu::NeniCisloX, Ctenar::Davka, tecka, "1e-4950", "0",
       "--offset-x \"1e-4950\" is too small to be represented: the smallest is about 3.4e-4932"},
      {VadaPosunu::NeniCisloY, Ctenar::Davka, tecka, "0", "1e5000",
       "--offset-y \"1e5000\" is too large to be represented"},
      {VadaPosunu::NeniCisloX, Ctenar::StrankaCesky, carka, "1e-4950", "0",
       "Posun koule 3 podél (x) je příliš malý, než aby se dal vyjádřit: nejmenší je asi "
       "3,4e-4932."},
      {VadaPosunu::NeniCisloY, Ctenar::StrankaCesky, carka, "0", devitky,
       "Posun koule 3 napříč (y) je příliš velký, než aby se dal vyjádřit."},
      {VadaPosunu::NeniCisloY, Ctenar::StrankaAnglicky, tecka, "0", "1e-4950",
       "Offset of ball 3 across (y) is too small to be represented: the smallest is about "
       "3.4e-4932."},
      {VadaPosunu::NeniCisloX, Ctenar::StrankaAnglicky, tecka, devitky, "0",
       "Offset of ball 3 along (x) is too large to be represented."},
      {VadaPosunu::NeniCisloX, Ctenar::StrankaAnglicky, tecka, std::string("1e-4950\0", 8), "0",
       "Offset of ball 3 along (x) is not a decimal such as 0.001 or 1e-4."},
      {VadaPosunu::NeniCisloX, Ctenar::Okno, carka, "1e-4950x", "0",
       "Posun podél není desetinné číslo, jako 0,001 nebo 1e-4."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::get<VadaPosunu>(ctiPosun(c.x, c.y, c.sep)), c.vada) << c.text;
    EXPECT_EQ(textVadyPosunu(c.vada, c.ctenar, c.x, c.y, c.sep), c.text);
  }
  // Every text of a zero byte and more after a number is refused whole.
  EXPECT_EQ(std::get<VadaPosunu>(ctiPosun(std::string("0,1\0", 4), "0", carka)),
            VadaPosunu::NeniCisloX);
}

// What the program's table (float) holds of an offset beside ball 1's 50,
// and whether the batch tool would warn of it: nothing rounds away below
// half of float's spacing there (3.8e-6), and float resolves offsets from
// its spacing near 200 (1.53e-5) up.
TEST(Offset, WhatTheTableHolds) {
  const struct {
    long double hodnota;
    long double drzena;
    bool zmizi;
    bool podRozlisenim;
  } cases[] = {
      {0, 0, false, false},
      {0.1L, 0.09999847412109375L, false, false},
      {-0.001L, -0.00099945068359375L, false, false},
      {1e-4L, 0.00009918212890625L, false, false},
      {1.6e-5L, 0.0000152587890625L, false, false},
      {1.5e-5L, 0.0000152587890625L, false, true},
      {3e-6L, 3.814697265625e-6L, false, true},
      {-3e-6L, -3.814697265625e-6L, false, true},
      {1e-7L, 0, true, true},
      {1e-50L, 0, true, true},
      {-1e-400L, 0, true, true},
  };
  for (const auto& c : cases) {
    const DrzenyPosun d = drzenyPosun(Posun(c.hodnota, c.hodnota));
    for (const DrzenaSlozka& s : {d.x, d.y}) {
      EXPECT_EQ(s.hodnota, c.drzena) << static_cast<double>(c.hodnota);
      EXPECT_EQ(s.zmizi, c.zmizi) << static_cast<double>(c.hodnota);
      EXPECT_EQ(s.podRozlisenim, c.podRozlisenim) << static_cast<double>(c.hodnota);
      EXPECT_EQ(s.varovat(), c.zmizi || c.podRozlisenim);
    }
  }
}

// The page's module hands the reader over as a bare number: each reader
// keeps its number, and one that names no reader gets no text.
TEST(Offset, ReadersAreNumbered) {
  const struct {
    Ctenar ctenar;
    int cislo;
  } cases[] = {{Ctenar::Okno, 0},
               {Ctenar::Davka, 1},
               {Ctenar::StrankaCesky, 2},
               {Ctenar::StrankaAnglicky, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.ctenar), c.cislo);
    EXPECT_EQ(
        textVadyPosunu(VadaPosunu::DoKoule, static_cast<Ctenar>(c.cislo), "100", "10", Oddelovac()),
        textVadyPosunu(VadaPosunu::DoKoule, c.ctenar, "100", "10", Oddelovac()));
  }
  EXPECT_EQ(textVadyPosunu(VadaPosunu::DoKoule, static_cast<Ctenar>(4), "100", "10", Oddelovac()),
            "");
}

}  // namespace
}  // namespace trefomat
