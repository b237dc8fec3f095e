// SPDX-License-Identifier: GPL-3.0-or-later
// One table of offsets as typed, accepted or refused alike by the shared
// reading and by the batch tool's --offset-x/--offset-y. The table view reads
// its fields with the same function. '%' stands for the regional separator.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <variant>

#include "arguments.h"
#include "run.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"

namespace trefomat {
namespace {

struct Radek {
  const char* x;
  const char* y;
  std::optional<VadaPosunu> vada;  // nullopt: accepted with the values below
  long double hodnotaX = 0;
  long double hodnotaY = 0;
};

const Radek kPosuny[] = {
    {"0.1", "0", {}, 0.1L, 0},
    {"0", "0.001", {}, 0, 0.001L},
    {"1e-4", "-1E-9", {}, 1e-4L, -1e-9L},
    {"-0.01", "+0", {}, -0.01L, 0},
    {".5", "5.", {}, 0.5L, 5},
    {"0%001", "0", {}, 0.001L, 0},
    {"134", "0", {}, 134, 0},  // centre at x 184, on the edge
    {"-34", "-34", {}, -34, -34},
    {"134.001", "0", VadaPosunu::MimoStulX},
    {"-35", "0", VadaPosunu::MimoStulX},
    {"0", "34.5", VadaPosunu::MimoStulY},
    {"100", "10", VadaPosunu::DoKoule},
    {"abc", "0", VadaPosunu::NeniCisloX},
    {"", "0", VadaPosunu::NeniCisloX},
    {" 0.1", "0", VadaPosunu::NeniCisloX},
    {"0.1.2", "0", VadaPosunu::NeniCisloX},
    {"0x1p3", "0", VadaPosunu::NeniCisloX},
    {"1e5000", "0", VadaPosunu::NeniCisloX},
    {"0", "1e", VadaPosunu::NeniCisloY},
    {"0", "-", VadaPosunu::NeniCisloY},
};

std::string sOddelovacem(const char* text, Oddelovac sep) {
  std::string s;
  for (const char* c = text; *c; ++c) {
    if (*c == '%') {
      s += sep.bajty();
    } else {
      s += *c;
    }
  }
  return s;
}

// What the batch tool's message must name for each refusal.
const char* nazevVady(VadaPosunu v) {
  switch (v) {
    case VadaPosunu::NeniCisloX:
    case VadaPosunu::MimoStulX:
      return "--offset-x";
    case VadaPosunu::NeniCisloY:
    case VadaPosunu::MimoStulY:
      return "--offset-y";
    case VadaPosunu::DoKoule:
      break;
  }
  return "into ball 4";
}

TEST(Offsets, SharedReadingAndBatchToolAgree) {
  const Oddelovac sep = regionalniOddelovac();
  for (const Radek& r : kPosuny) {
    const std::string x = sOddelovacem(r.x, sep);
    const std::string y = sOddelovacem(r.y, sep);
    SCOPED_TRACE(std::string("x \"").append(x).append("\", y \"").append(y).append("\""));
    const auto cteni = ctiPosun(x, y, sep);
    const auto rozbor = batch::rozeberArgumenty(
        {QStringLiteral("trefomat-batch"), QStringLiteral("run"), QStringLiteral("--offset-x"),
         QString::fromStdString(x), QStringLiteral("--offset-y"), QString::fromStdString(y)});
    if (r.vada) {
      ASSERT_TRUE(std::holds_alternative<VadaPosunu>(cteni));
      EXPECT_EQ(std::get<VadaPosunu>(cteni), *r.vada);
      ASSERT_TRUE(rozbor.chyba.has_value());
      EXPECT_TRUE(rozbor.chyba->contains(QString::fromLatin1(nazevVady(*r.vada))))
          << rozbor.chyba->toStdString();
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Posun>(cteni));
    const Posun& p = std::get<Posun>(cteni);
    EXPECT_EQ(p.x.hodnota, r.hodnotaX);
    EXPECT_EQ(p.y.hodnota, r.hodnotaY);
    // The text stays as typed, to be read again in a wider type.
    EXPECT_EQ(p.x.text, x);
    EXPECT_EQ(p.y.text, y);
    ASSERT_FALSE(rozbor.chyba.has_value()) << rozbor.chyba->toStdString();
    const auto* volby = std::any_cast<batch::VolbyBehu>(&rozbor.volby);
    ASSERT_NE(volby, nullptr);
    EXPECT_EQ(volby->posun.x.hodnota, r.hodnotaX);
    EXPECT_EQ(volby->posun.y.hodnota, r.hodnotaY);
    EXPECT_EQ(volby->posun.x.text, x);
  }
}

}  // namespace
}  // namespace trefomat
