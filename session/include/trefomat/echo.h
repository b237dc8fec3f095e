// SPDX-License-Identifier: GPL-3.0-or-later
// Time reversed after a timed run: the run from one press of Start/Stop
// ticked forward, kept at each of the times asked for, and each copy
// reversed (Relace::obrat) and ticked back until its echo returns. The batch
// tool's echo and the Python module's measure with this.
#pragma once

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"

namespace trefomat {

/// Times are whole ticks: a forward leg is the timed run of T/10 ticks.
inline constexpr long long kTikOzveny = 10;

/// One echo: the two games' return distances, or the exception that ended it.
struct VysledekOzveny {
  std::array<long double, 2> navrat{};
  std::exception_ptr chyba;
};

/// The echoes in p after each of casy (ascending, whole multiples of a tick)
/// from the start scene with posun, or from start: one forward run, a copy
/// kept at each time, then the runs back spread over vlaken threads. With
/// konec, an echo whose first game's return distance reaches it ends the
/// search: the later ones are not run (those of every time before the first
/// such are, whatever the threads), and the results end after it. hlasic
/// takes the consistency messages, from any thread one at a time.
std::vector<VysledekOzveny> ozveny(Presnost p, const Posun& posun,
                                   const std::optional<StartHry>& start,
                                   const std::vector<long long>& casy,
                                   std::optional<long double> konec, int vlaken,
                                   const Hlasic& hlasic);

}  // namespace trefomat
