// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/growth.h"

#include <cmath>
#include <numbers>

namespace trefomat {

double Rust::casDoZdvojeni() const { return std::numbers::ln2 / lambda; }

double Rust::vzdalenostV(double cas) const { return std::exp(lnZacatku + lambda * (cas - odCasu)); }

// The rule for the phase of exponential growth. At first the distance only
// wobbles about its start value as the collisions turn the offset; at the end
// the walls and the size of the table bound it. In between, each collision
// multiplies it, and ln(distance) rises along a straight line. So the phase
// starts at the last point that is still within twice the first positive
// distance, and ends at the first point that reaches kNasyceni, a tenth of
// the table's height, or at the latest point while the distance is still
// below that. It counts as growth once its last point is at least four times
// the first distance and it holds three points. Zero distances (two games
// that a float cannot tell apart) have no logarithm and are left out.
void RustovaFaze::pridej(BodKrivky bod) {
  if (ukoncena_ || !(bod.vzdalenost > 0)) return;
  if (prvni_ == 0) prvni_ = bod.vzdalenost;
  if (bod.vzdalenost <= 2 * prvni_) {
    zacniOd(bod);
    return;
  }
  soucty_.pridej(bod.cas - odCasu_, std::log(bod.vzdalenost));
  posledni_ = bod.vzdalenost;
  doCasu_ = bod.cas;
  if (bod.vzdalenost >= kNasyceni) ukoncena_ = true;
}

void RustovaFaze::zacniOd(BodKrivky bod) {
  odCasu_ = doCasu_ = bod.cas;
  posledni_ = bod.vzdalenost;
  soucty_ = {};
  soucty_.pridej(0, std::log(bod.vzdalenost));
}

std::optional<Rust> RustovaFaze::vysledek() const {
  if (soucty_.bodu() < 3 || posledni_ < 4 * prvni_) return std::nullopt;
  const Primka p = soucty_.primka();
  if (!(p.sklon > 0)) return std::nullopt;
  return Rust{static_cast<double>(p.sklon), static_cast<double>(p.usek), odCasu_, doCasu_, p.bodu,
              static_cast<double>(p.r2)};
}

std::optional<Rust> prolozRust(const std::vector<BodKrivky>& body) {
  RustovaFaze faze;
  for (const BodKrivky& b : body) faze.pridej(b);
  return faze.vysledek();
}

}  // namespace trefomat
