// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum against a computation that shares none of its code: an event
// loop of its own for two discs in the 200 x 100 box, in double, and the
// tangent map of hard discs as the textbook gives it (Dellago, Posch and
// Hoover 1996), with Gram-Schmidt after every collision of the balls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "trefomat/first_game.h"
#include "trefomat/spectrum.h"

namespace trefomat {
namespace {

constexpr double kR = 16;
constexpr double kSirka = 200;
constexpr double kVyska = 100;
constexpr double kNikdy = std::numeric_limits<double>::infinity();

// Each deviation in the order x, y, vx, vy of ball 1, then of ball 2.
using Vektor = std::array<double, 8>;

struct Disky {
  double q[2][2];
  double v[2][2];
  std::array<Vektor, 8> odchylky;
};

double casKeStene(double x, double v, double rozmer) {
  if (v > 0) return std::max(0.0, (rozmer - kR - x) / v);
  if (v < 0) return std::max(0.0, (kR - x) / v);
  return kNikdy;
}

double casSrazky(const Disky& d) {
  const double qx = d.q[0][0] - d.q[1][0];
  const double qy = d.q[0][1] - d.q[1][1];
  const double vx = d.v[0][0] - d.v[1][0];
  const double vy = d.v[0][1] - d.v[1][1];
  const double b = qx * vx + qy * vy;
  if (b >= 0) return kNikdy;
  const double vv = vx * vx + vy * vy;
  const double diskriminant = b * b - vv * (qx * qx + qy * qy - 4 * kR * kR);
  if (diskriminant < 0) return kNikdy;
  return std::max(0.0, (-b - std::sqrt(diskriminant)) / vv);
}

void srazka(Disky& d) {
  const double nx0 = d.q[0][0] - d.q[1][0];
  const double ny0 = d.q[0][1] - d.q[1][1];
  const double delka = std::hypot(nx0, ny0);
  const double n[2] = {nx0 / delka, ny0 / delka};
  const double v[2] = {d.v[0][0] - d.v[1][0], d.v[0][1] - d.v[1][1]};
  const double vn = v[0] * n[0] + v[1] * n[1];
  for (Vektor& o : d.odchylky) {
    double dq[2];
    double dv[2];
    for (int c = 0; c < 2; ++c) {
      dq[c] = o[c] - o[4 + c];
      dv[c] = o[2 + c] - o[6 + c];
    }
    const double dqn = dq[0] * n[0] + dq[1] * n[1];
    const double dvn = dv[0] * n[0] + dv[1] * n[1];
    // The deviated game meets dtau later, its line of centres turned by dn.
    const double dtau = -dqn / vn;
    double dn[2];
    for (int c = 0; c < 2; ++c) dn[c] = (dq[c] + v[c] * dtau) / (2 * kR);
    const double vdn = v[0] * dn[0] + v[1] * dn[1];
    for (int c = 0; c < 2; ++c) {
      const double dqPo = dq[c] - 2 * dqn * n[c];
      const double dvPo = dv[c] - 2 * dvn * n[c] - 2 * (vdn * n[c] + vn * dn[c]);
      const double stredQ = (o[c] + o[4 + c]) / 2;
      const double stredV = (o[2 + c] + o[6 + c]) / 2;
      o[c] = stredQ + dqPo / 2;
      o[4 + c] = stredQ - dqPo / 2;
      o[2 + c] = stredV + dvPo / 2;
      o[6 + c] = stredV - dvPo / 2;
    }
  }
  for (int c = 0; c < 2; ++c) {
    d.v[0][c] -= vn * n[c];
    d.v[1][c] += vn * n[c];
  }
}

// Gram-Schmidt, adding each vector's stretch to its sum of logarithms.
void ortonormalizuj(std::array<Vektor, 8>& o, std::array<double, 8>& logy) {
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < i; ++j) {
      double s = 0;
      for (int k = 0; k < 8; ++k) s += o[i][k] * o[j][k];
      for (int k = 0; k < 8; ++k) o[i][k] -= s * o[j][k];
    }
    double norma = 0;
    for (double x : o[i]) norma += x * x;
    norma = std::sqrt(norma);
    logy[i] += std::log(norma);
    for (double& x : o[i]) x /= norma;
  }
}

// The eight exponents over cas after a transient of prechod, from the start
// scene's first game.
std::array<double, 8> spektrumNezavisle(double prechod, double cas) {
  Disky d{{{50, 50}, {150, 60}}, {{1, 0}, {0, 0}}, {}};
  // Any basis off the direction of motion, which neither grows nor shrinks.
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 8; ++k) d.odchylky[i][k] = std::sin(1.0 + 8 * i + k);
  }
  std::array<double, 8> logy{};
  ortonormalizuj(d.odchylky, logy);
  logy.fill(0);
  double t = 0;
  bool meri = false;
  const double konec = prechod + cas;
  while (t < konec) {
    const double doMereni = meri ? konec - t : prechod - t;
    double dt = casSrazky(d);
    int stena = -1;  // 4 i + c: ball i's wall across coordinate c; -1 the balls
    for (int i = 0; i < 2; ++i) {
      for (int c = 0; c < 2; ++c) {
        const double ts = casKeStene(d.q[i][c], d.v[i][c], c == 0 ? kSirka : kVyska);
        if (ts < dt) {
          dt = ts;
          stena = 2 * i + c;
        }
      }
    }
    const bool udalost = dt <= doMereni;
    dt = std::min(dt, doMereni);
    for (int i = 0; i < 2; ++i) {
      for (int c = 0; c < 2; ++c) d.q[i][c] += d.v[i][c] * dt;
    }
    for (Vektor& o : d.odchylky) {
      for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < 2; ++c) o[4 * i + c] += o[4 * i + 2 + c] * dt;
      }
    }
    t += dt;
    if (!udalost) {
      ortonormalizuj(d.odchylky, logy);
      if (!meri) logy.fill(0);
      meri = true;
      continue;
    }
    if (stena >= 0) {
      const int i = stena / 2;
      const int c = stena % 2;
      d.v[i][c] = -d.v[i][c];
      for (Vektor& o : d.odchylky) {
        o[4 * i + c] = -o[4 * i + c];
        o[4 * i + 2 + c] = -o[4 * i + 2 + c];
      }
    } else {
      srazka(d);
      ortonormalizuj(d.odchylky, logy);
    }
  }
  std::array<double, 8> lambda{};
  for (int i = 0; i < 8; ++i) lambda[i] = logy[i] / cas;
  std::sort(lambda.begin(), lambda.end(), [](double a, double b) { return a > b; });
  return lambda;
}

// Both are chaotic games that part within a few thousand time units, so they
// agree as two runs of one dynamics do: within three of the spectrum's
// standard errors, taken for both.
TEST(IndependentSpectrum, TwoLargestExponentsAgree) {
  constexpr double kPrechod = 3000;
  constexpr double kCas = 1e7;
  NastaveniSpektra n;
  n.cas = kCas;
  n.prechod = kPrechod;
  const Spektrum s = spektrum(prvniHra<double>(), n);
  const std::array<double, 8> nezavisle = spektrumNezavisle(kPrechod, kCas);
  for (int i = 0; i < 2; ++i) {
    const double chyba = std::sqrt(2.0) * static_cast<double>(s.chyba[i]);
    EXPECT_NEAR(nezavisle[i], static_cast<double>(s.lambda[i]), 3 * chyba) << "lambda_" << i + 1;
  }
  // The independent sums pair as the symplectic map makes them.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(nezavisle[i] + nezavisle[7 - i], 0, 1e-6) << i;
}

}  // namespace
}  // namespace trefomat
