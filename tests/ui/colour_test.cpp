// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's and the chart's colours as viewers with the three
// dichromacies see them: every pair that tells two things apart differs by at
// least a set colour difference in each simulated vision, and in normal
// vision.
//
// The simulation is Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency", IEEE Transactions on
// Visualization and Computer Graphics 15(6), 2009, at severity 1.0: a 3x3
// matrix applied to linear RGB. The difference is CIEDE2000 (Sharma, Wu and
// Dalal, "The CIEDE2000 color-difference formula: implementation notes,
// supplementary test data, and mathematical observations", Color Research &
// Application 30(1), 2005) in CIELAB under D65.
//
// Thresholds: a difference of about 1 to 2 is just noticeable between two
// large patches side by side; a curve of 1.5 px or a trail of a few pixels is
// seen far less well, and a projector washes colours out. The chart's curves
// must differ by at least 12, about five times the just noticeable step of
// large patches; the table's trails and rings, which a class reads from the
// back row against a bright cloth, by at least 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "palette.h"

namespace trefomat::ui::paleta {
namespace {

constexpr double kPrahGrafu = 12;
constexpr double kPrahStolu = 20;

using Matice = std::array<std::array<double, 3>, 3>;

struct Videni {
  const char* nazev;
  std::optional<Matice> matice;  // none: normal vision
};

// Machado et al. 2009, table of severity 1.0.
const std::array<Videni, 4> kVideni{{
    {"normal", std::nullopt},
    {"protanopia", Matice{{{0.152286, 1.052583, -0.204868},
                           {0.114503, 0.786281, 0.099216},
                           {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", Matice{{{0.367322, 0.860646, -0.227968},
                             {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", Matice{{{1.255528, -0.076749, -0.178779},
                           {-0.078411, 0.930809, 0.147602},
                           {0.004733, 0.691367, 0.308900}}}},
}};

double linearni(int kanal) {
  const double c = kanal / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Lab {
  double l, a, b;
};

Lab lab(Rgb barva, const Videni& v) {
  std::array<double, 3> rgb{linearni(barva.r), linearni(barva.g), linearni(barva.b)};
  if (v.matice) {
    std::array<double, 3> s{};
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) s[i] += (*v.matice)[i][j] * rgb[j];
      s[i] = std::clamp(s[i], 0.0, 1.0);
    }
    rgb = s;
  }
  const double x = 0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2];
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = 0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2];
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double stupne(double rad) { return rad * 180 / std::numbers::pi; }
double radiany(double st) { return st * std::numbers::pi / 180; }

// CIEDE2000 as Sharma et al. write it out, with kL = kC = kH = 1.
double ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cp = (c1 + c2) / 2;
  const double g = 0.5 * (1 - std::sqrt(std::pow(cp, 7) / (std::pow(cp, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1c = std::hypot(a1, p.b), c2c = std::hypot(a2, q.b);
  const auto odstin = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = stupne(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = odstin(p.b, a1), h2 = odstin(q.b, a2);
  const double dl = q.l - p.l, dc = c2c - c1c;
  double dh = 0;
  if (c1c * c2c != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1c * c2c) * std::sin(radiany(dh / 2));
  const double lp = (p.l + q.l) / 2, cc = (c1c + c2c) / 2;
  double hp = h1 + h2;
  if (c1c * c2c != 0) {
    if (std::abs(h1 - h2) <= 180) {
      hp = (h1 + h2) / 2;
    } else {
      hp = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(radiany(hp - 30)) + 0.24 * std::cos(radiany(2 * hp)) +
                   0.32 * std::cos(radiany(3 * hp + 6)) - 0.20 * std::cos(radiany(4 * hp - 63));
  const double dTheta = 30 * std::exp(-std::pow((hp - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cc, 7) / (std::pow(cc, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lp - 50, 2) / std::sqrt(20 + std::pow(lp - 50, 2));
  const double sc = 1 + 0.045 * cc;
  const double sh = 1 + 0.015 * cc * t;
  const double rt = -std::sin(radiany(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dc / sc) * (dH / sh));
}

std::string text(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

struct Dvojice {
  std::string co;
  Rgb a, b;
  double prah;
};

void ocekavejRozdil(const std::vector<Dvojice>& dvojice) {
  for (const Dvojice& d : dvojice) {
    for (const Videni& v : kVideni) {
      const double rozdil = ciede2000(lab(d.a, v), lab(d.b, v));
      EXPECT_GE(rozdil, d.prah) << d.co << " " << text(d.a) << " against " << text(d.b) << " in "
                                << v.nazev;
    }
  }
}

// The implementation against Sharma et al.'s published test pairs, so that
// the thresholds mean what they say.
TEST(ColourDifference, MatchesPublishedCiede2000Data) {
  const struct {
    Lab p, q;
    double rozdil;
  } pripady[] = {
      {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
      {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
      {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& p : pripady) EXPECT_NEAR(ciede2000(p.p, p.q), p.rozdil, 1e-4);
}

// Sanity of the simulation: red and green, told apart by hue alone in normal
// vision, nearly merge for a deuteranope.
TEST(ColourDifference, SimulationMergesRedAndGreenForDeuteranopes) {
  const Rgb cervena{200, 60, 40}, zelena{110, 120, 40};
  EXPECT_GT(ciede2000(lab(cervena, kVideni[0]), lab(zelena, kVideni[0])), 20);
  EXPECT_LT(ciede2000(lab(cervena, kVideni[2]), lab(zelena, kVideni[2])), 8);
}

// The balls' trails and rings: each against every other, and each, fresh or
// half faded, against the cloth.
TEST(ColourVision, TrailsAndRingsStandApart) {
  std::vector<Dvojice> dvojice;
  for (std::size_t i = 0; i < kKoule.size(); ++i) {
    for (std::size_t j = i + 1; j < kKoule.size(); ++j) {
      dvojice.push_back({"balls " + std::to_string(i) + " and " + std::to_string(j), kKoule[i],
                         kKoule[j], kPrahStolu});
    }
    for (const double podil : {1.0, (1 + kNejmensiPodilStopy) / 2, kNejmensiPodilStopy}) {
      dvojice.push_back({"ball " + std::to_string(i) + " at " + std::to_string(podil),
                         doLatky(kKoule[i], podil), kLatka, kPrahStolu});
    }
  }
  ocekavejRozdil(dvojice);
}

// The chart: the nine decades across pairwise, the sizes along pairwise,
// each size in one direction against the same in the other, and every curve
// against the background, the live curve and its fit.
TEST(ColourVision, ChartCurvesStandApart) {
  std::vector<Dvojice> dvojice;
  const auto jmeno = [](const char* smer, std::size_t rad) {
    return std::string(smer) + " 1e-" + std::to_string(rad);
  };
  for (std::size_t i = 0; i < kNapric.size(); ++i) {
    for (std::size_t j = i + 1; j < kNapric.size(); ++j) {
      if (i > 0) {
        dvojice.push_back(
            {jmeno("across", i) + ", " + jmeno("across", j), kNapric[i], kNapric[j], kPrahGrafu});
      }
      dvojice.push_back(
          {jmeno("along", i) + ", " + jmeno("along", j), kPodel[i], kPodel[j], kPrahGrafu});
    }
    dvojice.push_back(
        {jmeno("across", i) + ", " + jmeno("along", i), kNapric[i], kPodel[i], kPrahGrafu});
    for (const Rgb& c : {kNapric[i], kPodel[i]}) {
      dvojice.push_back({"a curve and the background", c, kPozadiGrafu, kPrahGrafu});
      dvojice.push_back({"a curve and the live run", c, kZiva, kPrahGrafu});
      dvojice.push_back({"a curve and the fit", c, kProlozeni, kPrahGrafu});
    }
  }
  ocekavejRozdil(dvojice);
}

}  // namespace
}  // namespace trefomat::ui::paleta
