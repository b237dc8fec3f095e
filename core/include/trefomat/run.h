// The animation's timing rules. The window's timer and buttons and the batch
// tool call exactly these, so both produce the same log for the same presses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "trefomat/core.h"

namespace trefomat {

inline constexpr int kPeriodaCasovaceMs = 60;
inline constexpr float kCasZaTik = 10;
// The hidden step button's target: far enough to reach the next event.
inline constexpr float kCilKroku = 100000;

// The target time set by a press of "Start/Stop": round(cas) + 1, halves to even.
float cilPoStisku(float cas);

using LineSink = std::function<void(std::string_view)>;

// Steps in a row that leave the clock where it was after which a tick gives
// up on its target. Contacts at one moment take a handful; far more means the
// clock cannot count the time between events any more (from 2^24 on its
// spacing exceeds the gaps between the events of fast balls) or a contact that
// changes nothing recurs at once (touching balls of unequal mass whose momenta
// are equal), and the tick would never end.
inline constexpr int kMaxKrokuBezPosunuCasu = 1000;

// One animation tick: raises the target by 10 and steps until the clock reaches
// it, handing over the line of every step that ended before the target; it
// also ends after kMaxKrokuBezPosunuCasu steps in a row that did not move the
// clock, and the next tick carries on from there. A FloatError leaves the
// lines already handed over and propagates.
void tik(Simulace& sim, float& cilovyCas, const LineSink& pridejRadek);

// The divergence record's line: time, a tab, the summed distance of
// corresponding balls.
std::string radekVzdalenosti(const Simulace& sim);

}  // namespace trefomat
