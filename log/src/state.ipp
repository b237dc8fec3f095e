// SPDX-License-Identifier: GPL-3.0-or-later
// The state line of any stored type, instantiated beside its exact decimals:
// state.cpp for the hardware types, digits_text.cpp for Cislice.
#pragma once

#include <string>

#include "trefomat/state.h"

namespace trefomat {

template <class F>
std::string radekStavu(const Stul<F>& stul, const F& cil, Oddelovac sep) {
  std::string radek;
  pridejPresne(radek, stul.cas, sep);
  radek += '\t';
  pridejPresne(radek, cil, sep);
  for (const Koule<F>& k : stul.koule) {
    for (const F* v : {&k.x, &k.y, &k.vx, &k.vy}) {
      radek += '\t';
      pridejPresne(radek, *v, sep);
    }
  }
  return radek;
}

// Every digit of a fixed text is exact; the zeros it ends in say nothing.
inline void pripojBezNul(std::string& out, std::string text, Oddelovac sep) {
  const auto tecka = text.find('.');
  if (tecka != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (tecka != std::string::npos && tecka < text.size()) {
    out.append(text, 0, tecka);
    out += sep.bajty();
    out.append(text, tecka + 1);
  } else {
    out += text;
  }
}

}  // namespace trefomat

#define TREFOMAT_STAV(F) template std::string radekStavu<F>(const Stul<F>&, const F&, Oddelovac);
