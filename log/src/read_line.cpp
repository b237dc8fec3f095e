// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/log.h"

namespace trefomat {

CteniRadku ctiRadek(std::string_view radek, Oddelovac sep, float& casRadku, std::span<TBod> body) {
  const std::size_t n = body.size();
  std::size_t pole = 0;  // index of the field being read; column = pole - 1
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = radek.find('\t', start);
    const bool posledni = tab == std::string_view::npos;
    const std::string_view text =
        radek.substr(start, posledni ? std::string_view::npos : tab - start);
    float hodnota;
    if (!textNaCislo(text, sep, hodnota)) return {false, pole, text};
    if (posledni) {
      // The last field always belongs to y of the last point.
      if (n > 0) body[n - 1].y = hodnota;
      return {};
    }
    if (pole == 0) {
      casRadku = hodnota;
    } else {
      const std::size_t sloupec = pole - 1;
      const std::size_t bod = sloupec / 2;
      if (bod < n) (sloupec % 2 == 0 ? body[bod].x : body[bod].y) = hodnota;
    }
    ++pole;
    start = tab + 1;
  }
}

bool fNactiRadek(std::string_view radek, Oddelovac sep, float& casRadku, std::span<TBod> body) {
  return ctiRadek(radek, sep, casRadku, body).ok;
}

}  // namespace trefomat
