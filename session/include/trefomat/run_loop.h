// SPDX-License-Identifier: GPL-3.0-or-later
// The loops of run and step after the start: ticks or event steps of a
// session, each state line (with --state) and each message handed out as
// they come. The batch tool writes them to its file and standard error, the
// Python module gathers them into text and warnings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "trefomat/run.h"
#include "trefomat/session.h"
#include "trefomat/state.h"

namespace trefomat {

/// Where the loops hand out what they make: each state line, each message
/// ("tick 5: ..."), and before tick or step n whether to go on at all.
struct CestaBehu {
  std::function<void(std::string_view radek)> radek;
  std::function<void(const std::string& zprava)> hlaseni;
  std::function<bool(long long n)> dal;
};

/// Ticks 1 to tiku of a run already started; with stav each tick's state
/// line. Returns false where the clock stopped (its message given), which
/// ends the run.
template <class F>
bool tikejBeh(Relace<F>& relace, long long tiku, bool stav, Oddelovac sep, const CestaBehu& c) {
  for (long long t = 1; t <= tiku && c.dal(t); ++t) {
    try {
      if (!relace.tikni()) {
        c.hlaseni("tick " + std::to_string(t) + ": " +
                  textZastavenychHodin(static_cast<long double>(relace.sim.stul.cas)));
        return false;
      }
      if (stav) c.radek(radekStavu(relace.sim.stul, relace.cilovyCas, sep));
    } catch (const FloatError& e) {
      // As in the window: the rest of the tick is abandoned, the next goes on.
      c.hlaseni("tick " + std::to_string(t) + ": " + e.what());
    }
  }
  return true;
}

/// Event steps 1 to kroku; with stav each step's state line.
template <class F>
void krokujBeh(Relace<F>& relace, long long kroku, bool stav, Oddelovac sep, const CestaBehu& c) {
  for (long long n = 1; n <= kroku && c.dal(n); ++n) {
    try {
      relace.krok();
      if (stav) c.radek(radekStavu(relace.sim.stul, relace.cilovyCas, sep));
    } catch (const FloatError& e) {
      c.hlaseni("step " + std::to_string(n) + ": " + e.what());
    }
  }
}

}  // namespace trefomat
