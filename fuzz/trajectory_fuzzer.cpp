// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory view's whole computation on an arbitrary log file.
//
// Input: byte 0 picks the decimal separator, byte 1 the number of points body
// already holds from an earlier drawing, the rest is the file's bytes. Huge
// coordinates and very negative times must end in FloatError (checked against
// the values the log holds), never in undefined behaviour or an out-of-range
// cast, which the sanitizers catch.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/trajectory.h"

using namespace trefomat;

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};

class Counter : public KresliciPlocha {
 public:
  void nastavPero(TColor) override { ++pens; }
  void usecka(std::int64_t, std::int64_t, std::int64_t, std::int64_t) override {
    if (pens != segments + 1) fail("a segment without its own pen colour");
    ++segments;
  }
  std::size_t pens = 0;
  std::size_t segments = 0;
};

// A pixel coordinate must round into int64; exp(-t/1000) times a channel of
// 255 must too. Below these bounds nothing may fail.
constexpr float kSafeCoordinate = 0x1p62f;
constexpr float kSafeTime = -38000.0f;  // 255 * e^38 < 2^63

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Oddelovac sep(kSeparators[data[0] % std::size(kSeparators)]);
  std::vector<TBod> body(data[1] % 16);
  for (std::size_t k = 0; k < body.size(); ++k) body[k] = {static_cast<float>(k) * 3, 7};
  float casRadku = 0;
  const TextSouboru text =
      rozdelText(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  const std::vector<std::string>& lines = text.radky;

  // Every value that can reach body or casRadku, whatever the line reader does.
  bool risky = false;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    for (std::size_t start = 0, field = 0;; ++field) {
      const std::size_t tab = line.find('\t', start);
      float v;
      if (textNaCislo(line.substr(start, tab == std::string_view::npos ? tab : tab - start), sep,
                      v)) {
        if (!(v < kSafeCoordinate && v > -kSafeCoordinate)) risky = true;
        if (field == 0 && !(v > kSafeTime)) risky = true;
      }
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }

  int oddHeaders = 0;
  Counter plocha;
  const ZdrojRadku src{lines.size(), [&](std::size_t k) { return lines[k]; }};
  bool error = false;
  try {
    kresliTrajektorie(
        src, sep, kPaleta, casRadku, body, [&] { ++oddHeaders; }, plocha);
  } catch (const FloatError&) {
    error = true;
  }

  const std::size_t tabs = lines.empty() ? 0 : pocetTabulatoru(lines[0]);
  const std::size_t n = tabs / 2;
  if (oddHeaders != (tabs % 2 == 1 ? 1 : 0)) fail("odd header reported wrongly");
  if (body.size() != n) fail("body does not have the log's ball count");
  const std::size_t all = lines.size() > 1 ? n * (lines.size() - 1) : 0;
  if (error && !risky) fail("floating-point error on a log with only moderate values");
  if (!error && plocha.segments != all) fail("not every segment drawn");
  if (error && plocha.segments >= all) fail("error after the last segment");
  return 0;
}
