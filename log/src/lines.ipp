// SPDX-License-Identifier: GPL-3.0-or-later
// The start and data lines of each stored type: templates instantiated once
// per type (lines.cpp, and digits_text.cpp for numbers of any digits).
#pragma once

#include "trefomat/log.h"

namespace trefomat {

template <class F>
std::string startovniRadek(const Stul<F>& stul, Oddelovac sep) {
  // The start line is written for four balls, its time as the fixed text "0".
  std::string radek = "0";
  for (int i = 0; i < 4; ++i) {
    radek += '\t';
    pridejCislo(radek, stul.koule.at(static_cast<std::size_t>(i)).x, sep);
    radek += '\t';
    pridejCislo(radek, stul.koule.at(static_cast<std::size_t>(i)).y, sep);
  }
  return radek;
}

template <class F>
void pridejDatovyRadek(std::string& out, const Stul<F>& stul, Oddelovac sep) {
  if constexpr (!std::is_floating_point_v<F>) {
    // Numbers of any digits have no bound on their text.
    pridejCislo(out, stul.cas, sep);
    for (int i = 0; i < stul.pocet; ++i) {
      out += '\t';
      pridejCislo(out, stul.koule[static_cast<std::size_t>(i)].x, sep);
      out += '\t';
      pridejCislo(out, stul.koule[static_cast<std::size_t>(i)].y, sep);
    }
  } else {
    char buf[kNejdelsiCisloText];
    out.append(buf, zapisCislo(buf, stul.cas, sep));
    for (int i = 0; i < stul.pocet; ++i) {
      const Koule<F>& k = stul.koule[static_cast<std::size_t>(i)];
      out += '\t';
      out.append(buf, zapisCislo(buf, k.x, sep));
      out += '\t';
      out.append(buf, zapisCislo(buf, k.y, sep));
    }
  }
}

template <class F>
std::string datovyRadek(const Stul<F>& stul, Oddelovac sep) {
  std::string radek;
  radek.reserve(static_cast<std::size_t>(stul.pocet) * 2 * 20 + 20);
  pridejDatovyRadek(radek, stul, sep);
  return radek;
}

#define TREFOMAT_RADKY(F)                                                   \
  template std::string startovniRadek(const Stul<F>&, Oddelovac);           \
  template void pridejDatovyRadek(std::string&, const Stul<F>&, Oddelovac); \
  template std::string datovyRadek(const Stul<F>&, Oddelovac);

}  // namespace trefomat
