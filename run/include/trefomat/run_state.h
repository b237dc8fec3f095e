// SPDX-License-Identifier: GPL-3.0-or-later
// One animation as the windows run it: the table, the target of its ticks,
// whether it runs, its speed, the offset it starts from and when its two games
// parted. The main window and the table view both drive it through these
// rules, never through each other; the timer that calls them is the window's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "trefomat/core.h"
#include "trefomat/offset.h"
#include "trefomat/run.h"

namespace trefomat {

/// A speed of the animation: tiku ticks in every intervalu-th interval of the
/// timer. Each tick is the same tick whatever the speed, so a run's log and
/// record depend only on how many ticks it made.
struct Rychlost {
  int tiku;
  int intervalu;
  std::string_view nazev;
};

/// From the slowest to the fastest.
inline constexpr std::array<Rychlost, 6> kRychlosti{
    {{1, 2, "0.5x"}, {1, 1, "1x"}, {2, 1, "2x"}, {5, 1, "5x"}, {10, 1, "10x"}, {20, 1, "20x"}}};
inline constexpr std::size_t kZakladniRychlost = 1;

/// The record's distance from which the two games count as parted: a third of
/// a ball, as for the batch tool's horizon.
inline constexpr float kPrahRozchodu = 10;

class Beh {
 public:
  /// hlasic receives the table's consistency messages. The table is empty
  /// until znovu() or sim.postavScenu().
  explicit Beh(Hlasic hlasic = {});

  Simulace sim;
  float cilovyCas = 0;

  bool bezi() const { return bezi_; }
  /// A press of Start/Stop: cilovyCas = cilPoStisku(cas), then running
  /// toggles. A FloatError leaves both as they were.
  void stisk();

  /// The ticks the next interval of the timer gets: the speed's tiku on every
  /// intervalu-th call counted from the last press or start over (the first
  /// call included), otherwise 0.
  int tikuVIntervalu();

  /// One tick (tik), calling poZalogovanemKroku() after each step the log
  /// keeps; notes the first tick whose distance reaches kPrahRozchodu. Where
  /// the tick cannot move the clock any more it does nothing, the run stops
  /// and it returns false. A FloatError propagates after the calls already
  /// made.
  template <class PoKroku>
  bool tikni(PoKroku&& poZalogovanemKroku) {
    if (!tik(sim, cilovyCas, std::forward<PoKroku>(poZalogovanemKroku))) {
      bezi_ = false;
      return false;
    }
    if (!casRozchodu_ && sim.fVzdalenost() >= kPrahRozchodu) casRozchodu_ = sim.stul.cas;
    return true;
  }

  std::size_t indexRychlosti() const { return rychlost_; }
  const Rychlost& rychlost() const { return kRychlosti[rychlost_]; }
  /// One step up or down kRychlosti; false at its end, where nothing changes.
  bool zrychli();
  bool zpomal();

  /// The offset the next start over builds the scene with.
  void nastavPosun(Posun posun) { pristiPosun_ = std::move(posun); }
  const Posun& pristiPosun() const { return pristiPosun_; }
  /// The offset of the table's scene since start-up or the last start over.
  const Posun& posun() const { return posun_; }

  /// Starts over: the start scene with pristiPosun(), target 0, stopped, not
  /// yet parted, the slow speed's count from the start. The speed stays.
  void znovu();

  /// The time of the first tick whose distance reached kPrahRozchodu.
  std::optional<float> casRozchodu() const { return casRozchodu_; }

 private:
  bool bezi_ = false;
  std::size_t rychlost_ = kZakladniRychlost;
  long long interval_ = 0;
  Posun pristiPosun_;
  Posun posun_;
  std::optional<float> casRozchodu_;
};

}  // namespace trefomat
