// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the table view and the chart, in one place and without Qt,
// so that the test of colour vision (tests/ui/colour_test.cpp) checks what
// both draw. Chosen so that every pair a viewer must tell apart stays apart
// under deuteranopia, protanopia and tritanopia too; the main window keeps
// the balls' own colours and is not drawn from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace trefomat::ui::paleta {

/// An sRGB colour, 0 to 255 a channel.
struct Rgb {
  int r = 0, g = 0, b = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

/// The table view's cloth: the main window's lime, so that both show one
/// table.
inline constexpr Rgb kLatka{0, 255, 0};

/// The balls of the start scene in the table view, their rings and trails:
/// the first game in blues, the second in reds, the lighter ball of each
/// the brighter. Picked by search for the largest smallest difference; the
/// balls' own light colours vanish into lime when the red-green axis is lost.
inline constexpr std::array<Rgb, 4> kKoule{{
    {20, 80, 200},  // ball 0, light blue in the main window
    {0, 0, 90},     // ball 1, blue
    {230, 40, 0},   // ball 2, light red
    {100, 10, 30},  // ball 3, red
}};
/// The main window's colours of those balls (0x00BBGGRR), in the same order.
inline constexpr std::array<std::uint32_t, 4> kBarvyKouli{0xFFA0A0, 0xFF0000, 0xA0A0FF, 0x0000FF};

/// The table view's colour of a ball the main window draws in barva, when
/// it is one of the start scene's.
constexpr std::optional<Rgb> barvaKoule(std::uint32_t barva) {
  for (std::size_t i = 0; i < kBarvyKouli.size(); ++i) {
    if (kBarvyKouli[i] == barva) return kKoule[i];
  }
  return std::nullopt;
}

/// c mixed into the cloth: podil 1 is c, 0 the cloth. Trails fade with age
/// so; the test requires the colours to hold against the cloth up to
/// kNejmensiPodilStopy.
constexpr Rgb doLatky(Rgb c, double podil) {
  const auto mix = [podil](int a, int b) {
    const double v = b + (a - b) * podil;
    // v is never negative, so adding a half rounds to nearest; std::lround
    // is not constexpr.
    return int(v + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  };
  return {mix(c.r, kLatka.r), mix(c.g, kLatka.g), mix(c.b, kLatka.b)};
}
/// The faintest shade of a trail that must still stand out from the cloth:
/// the older half of a trail may fade into it.
inline constexpr double kNejmensiPodilStopy = 0.575;

/// The chart's background, its live curve and the live curve's fit.
inline constexpr Rgb kPozadiGrafu{255, 255, 255};
inline constexpr Rgb kZiva{0, 0, 0};
inline constexpr Rgb kProlozeni{128, 128, 128};

/// The chart's experiments by the size of the offset, 10^0 to 10^-9, across
/// the motion and along it. The nine decades across that "Dekády napříč"
/// draws together differ pairwise, the sizes along too, and each from the
/// same size in the other direction. Found by a random search for the
/// largest smallest difference over the simulated visions, with the chart's
/// rule that no curve is pale (saturation above 80 %).
inline constexpr std::array<Rgb, 10> kNapric{{
    {235, 143, 34},  // 10^-0
    {112, 4, 0},     // 10^-1
    {32, 106, 240},  // 10^-2
    {5, 244, 175},   // 10^-3
    {168, 167, 19},  // 10^-4
    {51, 10, 85},    // 10^-5
    {163, 85, 16},   // 10^-6
    {30, 0, 233},    // 10^-7
    {7, 97, 99},     // 10^-8
    {188, 236, 30},  // 10^-9
}};
inline constexpr std::array<Rgb, 10> kPodel{{
    {27, 227, 169},  // 10^-0
    {206, 255, 12},  // 10^-1
    {55, 0, 203},    // 10^-2
    {76, 52, 0},     // 10^-3
    {255, 3, 211},   // 10^-4
    {162, 186, 26},  // 10^-5
    {3, 166, 101},   // 10^-6
    {164, 0, 79},    // 10^-7
    {51, 2, 85},     // 10^-8
    {141, 110, 0},   // 10^-9
}};

}  // namespace trefomat::ui::paleta
