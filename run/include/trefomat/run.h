// SPDX-License-Identifier: GPL-3.0-or-later
// The animation's timing rules and the lines its steps log. The window's timer
// and buttons and the batch tool call exactly these, so both produce the same
// log for the same presses.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "trefomat/core.h"
#include "trefomat/log.h"

namespace trefomat {

inline constexpr int kPeriodaCasovaceMs = 60;
inline constexpr float kCasZaTik = 10;
/// The hidden step button's target: far enough to reach the next event.
inline constexpr float kCilKroku = 100000;

/// The target time a press of "Start/Stop" sets: round(cas) + 1, halves to
/// even, in the stored type.
template <class F>
requires(!std::integral<F>) F cilPoStisku(F cas) {
  return storeAs<F>(static_cast<long double>(roundHalfEven(static_cast<long double>(cas)) + 1));
}
inline float cilPoStisku(float cas) { return cilPoStisku<float>(cas); }

/// Steps in a row that leave the clock where it was after which a tick gives
/// up on its target. Contacts at one moment take a handful; far more means the
/// clock cannot count the time between events any more (from 2^24 on its
/// spacing exceeds the gaps between the events of fast balls) or a contact that
/// changes nothing recurs at once (touching balls of unequal mass whose momenta
/// are equal), and the tick would never end.
inline constexpr int kMaxKrokuBezPosunuCasu = 1000;

/// One animation tick: raises cilovyCas by 10 (rounded to float) and steps
/// until the clock reaches it, calling poZalogovanemKroku() after every step
/// that ended before the target (the steps the log keeps). Ends early after
/// kMaxKrokuBezPosunuCasu steps in a row that did not move the clock; the next
/// tick carries on. Returns false, and does nothing, when 10 added to the
/// target rounds back to it (in float from 268435456 on): the clock can never
/// move again. A FloatError propagates after the calls already made.
template <class F, class PoKroku>
bool tik(Kulecnik<F>& sim, F& cilovyCas, PoKroku&& poZalogovanemKroku) {
  const F dalsi = storeAs<F>(static_cast<Pracovni<F>>(cilovyCas) + kCasZaTik);
  if (!(dalsi > cilovyCas)) return false;
  cilovyCas = dalsi;
  int bezPosunu = 0;
  while (sim.stul.cas < cilovyCas) {
    const F pred = sim.stul.cas;
    sim.krok(cilovyCas);
    // The last step of a tick went to the target, or just past it, and is
    // not logged.
    if (sim.stul.cas < cilovyCas) poZalogovanemKroku();
    // Without this the tick would never end once the clock stops counting.
    if (sim.stul.cas != pred) {
      bezPosunu = 0;
    } else if (++bezPosunu >= kMaxKrokuBezPosunuCasu) {
      break;
    }
  }
  return true;
}

using PrijemceRadku = std::function<void(std::string_view)>;

/// The same tick, handing over the data line of every logged step, written
/// with the separator sep.
template <class F>
bool tik(Kulecnik<F>& sim, F& cilovyCas, Oddelovac sep, const PrijemceRadku& pridejRadek) {
  std::string radek;
  return tik(sim, cilovyCas, [&] {
    radek.clear();
    pridejDatovyRadek(radek, sim.stul, sep);
    pridejRadek(radek);
  });
}

/// One event step (Kulecnik::krok) that returns the data line of the state it
/// leaves.
template <class F>
std::string fKrok(Kulecnik<F>& sim, F cil, Oddelovac sep) {
  sim.krok(cil);
  return datovyRadek(sim.stul, sep);
}

/// The divergence record's line: time, a tab, the summed distance of
/// corresponding balls.
template <class F>
std::string radekVzdalenosti(const F& cas, const F& vzdalenost, Oddelovac sep) {
  std::string radek = cisloText(cas, sep);
  radek += '\t';
  pridejCislo(radek, vzdalenost, sep);
  return radek;
}
/// The same line for the table's time and distance now.
template <class F>
std::string radekVzdalenosti(const Kulecnik<F>& sim, Oddelovac sep) {
  return radekVzdalenosti(sim.stul.cas, sim.fVzdalenost(), sep);
}

/// Why a run stops when a tick cannot move its clock (tik returns false):
/// "the clock stops at CAS: ...", with a full stop as the separator.
std::string textZastavenychHodin(long double cas);

// The program's own run is compiled once, in run.cpp.
extern template bool tik(Simulace&, float&, Oddelovac, const PrijemceRadku&);
extern template std::string fKrok(Simulace&, float, Oddelovac);
extern template std::string radekVzdalenosti(const Simulace&, Oddelovac);

}  // namespace trefomat
