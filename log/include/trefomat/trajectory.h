// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory view's reading of a log: one segment per ball between
// consecutive lines, in a colour that fades with the logged time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/log.h"

namespace trefomat {

using Paleta = std::array<TColor, 7>;
/// White, red, green, blue, maroon, olive, fuchsia.
inline constexpr Paleta kPaleta = {0xFFFFFF, 0x0000FF, 0x008000, 0xFF0000,
                                   0x000080, 0x008080, 0xFF00FF};

/// Where the segments go: a pen colour that stays set, and a line from one
/// pixel to another whose end point is not drawn.
class KresliciPlocha {
 public:
  virtual ~KresliciPlocha() = default;
  virtual void nastavPero(TColor barva) = 0;
  virtual void usecka(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) = 0;
};

/// Each channel scaled by exp(-cas / 1000) and rounded half to even, without
/// clamping: a channel above 255 spills into the next one up. Throws
/// FloatError when the exponential or a rounding overflows.
TColor vyblednuti(TColor barva, float cas);

struct ZdrojRadku {
  std::size_t pocet;                              // number of lines of the log
  std::function<std::string(std::size_t)> radek;  // line k, without its line end
};

/// The log's lines for a caller that has them cheaper one after another than
/// by number: radek is asked for 0, 1, 2 and on in turn, and its text stays
/// valid until the next call.
class CtenarRadku {
 public:
  virtual ~CtenarRadku() = default;
  virtual std::string_view radek(std::size_t k) = 0;
};

/// The FloatError that stopped the drawing, with the line of the log it came
/// on, counted from 1 as the log box shows them, so that a hand-edited value
/// can be found.
class FloatErrorNaRadku : public FloatError {
 public:
  FloatErrorNaRadku(Kind kind, std::size_t radek) : FloatError(kind), radek_(radek) {}
  std::size_t radek() const { return radek_; }

 private:
  std::size_t radek_;
};

/// What stops the view at a line read into cas and body: the fade of its
/// time, or a point beyond the pixels, as its drawing would find them;
/// nothing where the line draws.
std::optional<FloatError::Kind> vadaKresleni(float cas, const std::vector<TBod>& body,
                                             const Paleta& paleta = kPaleta);

/// Draws the whole log. body keeps its values between drawings; its length
/// becomes the log's ball count, new points zero. lichaHlavicka is called,
/// before anything is drawn, when the header has an odd number of tabs.
/// A FloatError stops the drawing after the segments already drawn; it
/// comes as FloatErrorNaRadku.
void kresliTrajektorie(const ZdrojRadku& log, Oddelovac sep, const Paleta& paleta, float& casRadku,
                       std::vector<TBod>& body, const std::function<void()>& lichaHlavicka,
                       KresliciPlocha& plocha);
/// The same, reading the pocet lines of the log in order from cteni.
void kresliTrajektorie(std::size_t pocet, CtenarRadku& cteni, Oddelovac sep, const Paleta& paleta,
                       float& casRadku, std::vector<TBod>& body,
                       const std::function<void()>& lichaHlavicka, KresliciPlocha& plocha);

}  // namespace trefomat
