// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines.ipp"

#include <algorithm>

namespace trefomat {

std::string_view hlavicka() { return "T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y"; }

TREFOMAT_RADKY(float)
TREFOMAT_RADKY(double)
TREFOMAT_RADKY(long double)

std::size_t pocetTabulatoru(std::string_view radek) {
  return static_cast<std::size_t>(std::count(radek.begin(), radek.end(), '\t'));
}

std::size_t pocetKouliLogu(std::string_view hlavicka) { return pocetTabulatoru(hlavicka) / 2; }

}  // namespace trefomat
