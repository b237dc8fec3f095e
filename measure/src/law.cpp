// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/law.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace trefomat {
namespace {

// The statistics of consecutive groups of vysledky, one group per point.
void shrnPoSkupinach(const std::vector<VysledekHorizontu>& vysledky, std::vector<BodZakona>& body) {
  const std::size_t naBod = vysledky.size() / body.size();
  for (std::size_t b = 0; b < body.size(); ++b) {
    std::vector<std::optional<long double>> h;
    for (std::size_t i = b * naBod; i < (b + 1) * naBod; ++i) {
      if (vysledky[i].chyba) std::rethrow_exception(vysledky[i].chyba);
      h.push_back(vysledky[i].horizont);
    }
    body[b].souhrn = shrn(h);
  }
}

}  // namespace

std::vector<BodZakona> zakonNapric(std::span<const int> dekady, long long behu, std::uint64_t seed,
                                   Presnost p, const NastaveniZakona& n) {
  std::vector<BodZakona> body;
  std::vector<Pokus> pokusy;
  for (int d : dekady) {
    body.push_back({static_cast<long double>(d), p, {}});
    const long double r = std::pow(10.0L, -d);
    // Straight across, the offset's text: finer types read 10^-d exactly.
    if (behu == 0) {
      const std::string text = "1e-" + std::to_string(d);
      pokusy.push_back({Posun({0, "0", "0"}, {r, text, text}), p});
    }
    for (long long i = 0; i < behu; ++i)
      pokusy.push_back({posunVeSmeru(r, uhelSmeru(seed, static_cast<std::uint64_t>(i))), p});
  }
  if (body.empty()) return body;
  shrnPoSkupinach(horizonty(pokusy, n.prah, n.ticks, n.vlaken), body);
  return body;
}

std::vector<BodZakona> zakonPodel(std::span<const Presnost> presnosti, const NastaveniZakona& n) {
  std::vector<BodZakona> body;
  std::vector<Pokus> pokusy;
  for (Presnost p : presnosti) {
    body.push_back({cifryPresnosti(p), p, {}});
    pokusy.push_back({posunStartu(), p});
  }
  if (body.empty()) return body;
  shrnPoSkupinach(horizonty(pokusy, n.prah, n.ticks, n.vlaken), body);
  return body;
}

Posun posunStartu() { return {}; }

long double cifryPresnosti(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice) return p.cislic;
  return vPresnosti(
      p, [](auto typ) { return std::numeric_limits<decltype(typ)>::digits * std::log10(2.0L); });
}

Primka prolozBody(std::span<const BodZakona> body) {
  std::vector<long double> x;
  std::vector<long double> y;
  for (const BodZakona& b : body) {
    if (b.souhrn.behu == 0) continue;
    x.push_back(b.x);
    y.push_back(b.souhrn.prumer);
  }
  return prolozPrimku(x, y);
}

}  // namespace trefomat
