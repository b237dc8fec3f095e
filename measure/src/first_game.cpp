// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/first_game.h"

#include <cmath>

#include "trefomat/core.h"
#include "trefomat/digits.h"

namespace trefomat {

StartHry vychoziStartHry() {
  const Stul<long double> scena = prvniHra<long double>();
  StartHry s{};
  for (std::size_t i = 0; i < 2; ++i) {
    const Koule<long double>& k = scena.koule[i];
    s[4 * i] = k.x;
    s[4 * i + 1] = k.y;
    s[4 * i + 2] = k.vx;
    s[4 * i + 3] = k.vy;
  }
  return s;
}

std::optional<VadaStartu> vadaStartu(const StartHry& s) {
  for (long double v : s) {
    if (!std::isfinite(v)) return VadaStartu::NeniKonecny;
  }
  const Stul<long double> scena = prvniHra<long double>();
  for (std::size_t i = 0; i < 2; ++i) {
    const long double x = s[4 * i];
    const long double y = s[4 * i + 1];
    const long double r = scena.koule[i].r;
    if (!(x >= r && x <= scena.sirka - r && y >= r && y <= scena.vyska - r))
      return VadaStartu::MimoStul;
  }
  if (std::hypot(s[0] - s[4], s[1] - s[5]) < scena.koule[0].r + scena.koule[1].r)
    return VadaStartu::Prekryti;
  if (s[2] == 0 && s[3] == 0 && s[6] == 0 && s[7] == 0) return VadaStartu::Klid;
  return std::nullopt;
}

long double rychlostHry(const StartHry& s) {
  return std::hypot(std::hypot(s[2], s[3]), std::hypot(s[6], s[7]));
}

long double miraUdalosti(const std::optional<StartHry>& start) {
  const Stul<long double> scena = prvniHra<long double>();
  const long double prumer = 2 * scena.koule[0].r;
  const long double rychlost = rychlostHry(start.value_or(vychoziStartHry()));
  return rychlost * (1 / (scena.sirka - prumer) + 1 / (scena.vyska - prumer));
}

template <class F>
Stul<F> prvniHra(const std::optional<StartHry>& start) {
  Kulecnik<F> sim;
  sim.postavScenu();
  sim.stul.koule.resize(2);
  sim.stul.pocet = 2;
  if (start) {
    for (std::size_t i = 0; i < 2; ++i) {
      Koule<F>& k = sim.stul.koule[i];
      k.x = storeAs<F>((*start)[4 * i]);
      k.y = storeAs<F>((*start)[4 * i + 1]);
      k.vx = storeAs<F>((*start)[4 * i + 2]);
      k.vy = storeAs<F>((*start)[4 * i + 3]);
    }
  }
  return sim.stul;
}

template Stul<float> prvniHra(const std::optional<StartHry>&);
template Stul<double> prvniHra(const std::optional<StartHry>&);
template Stul<long double> prvniHra(const std::optional<StartHry>&);
template Stul<Cislice> prvniHra(const std::optional<StartHry>&);

}  // namespace trefomat
