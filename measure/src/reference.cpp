// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/reference.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "trefomat/digits.h"
#include "trefomat/first_game.h"
#include "trefomat/precisions.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

template <class F>
F vTypu(long double v) {
  if constexpr (std::is_floating_point_v<F>) {
    return storeAs<F>(v);
  } else {
    return F(v);
  }
}

// An offset in the working type, as the start scene reads it: a finer type
// from its text, so that 1e-25 is not first rounded to long double.
template <class L>
L slozkaVPracovnim(const SlozkaPosunu& s) {
  if constexpr (std::is_floating_point_v<L> || std::is_same_v<L, X87>) {
    return s.hodnota;
  } else {
    return s.desetinne.empty() ? L(s.hodnota) : L(s.desetinne);
  }
}

// Steps the table to the time cil exactly, events at cil included.
template <class F>
void dojdiDo(Kulecnik<F>& sim, const F& cil) {
  int bezPosunu = 0;
  while (sim.stul.cas < cil) {
    const F pred = sim.stul.cas;
    sim.krokNejvyseDo(cil);
    if (sim.stul.cas != pred) {
      bezPosunu = 0;
    } else if (++bezPosunu >= kMaxKrokuBezPosunuCasu) {
      throw std::runtime_error(textZastavenychHodin(static_cast<long double>(sim.stul.cas)));
    }
  }
}

std::string textCasu(long double t) { return cisloText(t, Oddelovac{}); }

}  // namespace

template <class F>
long double postavPokus(Kulecnik<F>& sim, const Pokus& pokus) {
  using L = Pracovni<F>;
  if (!pokus.start && pokus.od == 0 && !(pokus.napred > 0)) {
    sim.postavScenu(pokus.posun);
    return 0;
  }
  sim.stul = prvniHra<F>(pokus.start);
  sim.stul.cas = vTypu<F>(pokus.od);
  Stul<F> druha = sim.stul;
  if (pokus.napred > 0) {
    Kulecnik<F> dale;
    dale.stul = sim.stul;
    dojdiDo(dale, storeAs<F>(widen<L>(sim.stul.cas) + L(pokus.napred)));
    druha = dale.stul;
  } else {
    Koule<F>& k = druha.koule[0];
    k.x = storeAs<F>(widen<L>(k.x) + slozkaVPracovnim<L>(pokus.posun.x));
    k.y = storeAs<F>(widen<L>(k.y) + slozkaVPracovnim<L>(pokus.posun.y));
    const Koule<F>& d = druha.koule[1];
    const auto x = static_cast<long double>(k.x);
    const auto y = static_cast<long double>(k.y);
    const auto r = static_cast<long double>(k.r);
    if (x < r || x > static_cast<long double>(druha.sirka) - r || y < r ||
        y > static_cast<long double>(druha.vyska) - r)
      throw std::runtime_error("the offset puts ball 3 off the table at time " +
                               textCasu(pokus.od));
    if (std::hypot(x - static_cast<long double>(d.x), y - static_cast<long double>(d.y)) <
        r + static_cast<long double>(d.r))
      throw std::runtime_error("the offset puts ball 3 into ball 4 at time " + textCasu(pokus.od));
  }
  constexpr TColor kBarvy[] = {0xA0A0FF, 0x0000FF};
  for (std::size_t i = 0; i < 2; ++i) {
    Koule<F> k = druha.koule[i];
    k.skupina = 1;
    k.barva = kBarvy[i];
    k.tUdalosti = kBezUdalosti<F>;
    k.partner = 0;
    sim.stul.koule.push_back(k);
  }
  for (Koule<F>& k : sim.stul.koule) {
    k.tUdalosti = kBezUdalosti<F>;
    k.partner = 0;
  }
  sim.stul.pocet = static_cast<std::int32_t>(sim.stul.koule.size());
  return static_cast<long double>(sim.stul.cas);
}

long double pouzityPosun(const SlozkaPosunu& s, long double zaklad, Presnost p) {
  return vPresnosti(p, [&](auto typ) {
    using F = decltype(typ);
    using L = Pracovni<F>;
    const F soucet = storeAs<F>(L(zaklad) + slozkaVPracovnim<L>(s));
    return static_cast<long double>(L(soucet) - L(zaklad));
  });
}

StartHry stavReference(const std::optional<StartHry>& start, long double od) {
  Kulecnik<long double> sim;
  sim.stul = prvniHra<long double>(start);
  dojdiDo(sim, od);
  StartHry s{};
  for (std::size_t i = 0; i < 2; ++i) {
    const Koule<long double>& k = sim.stul.koule[i];
    s[4 * i] = k.x;
    s[4 * i + 1] = k.y;
    s[4 * i + 2] = k.vx;
    s[4 * i + 3] = k.vy;
  }
  return s;
}

long double pocatecniVzdalenost(const Pokus& pokus) {
  Kulecnik<double> sim;
  postavPokus(sim, pokus);
  return sim.fVzdalenost();
}

template long double postavPokus(Kulecnik<float>&, const Pokus&);
template long double postavPokus(Kulecnik<double>&, const Pokus&);
template long double postavPokus(Kulecnik<long double>&, const Pokus&);
template long double postavPokus(Kulecnik<Cislice>&, const Pokus&);

}  // namespace trefomat
