// SPDX-License-Identifier: GPL-3.0-or-later
// One run as every front end drives it: the main window, the table view,
// the chart, the page and the batch tool. It owns the game and its clock,
// the target of its ticks, whether it goes, its speed, the offset it starts
// from, the time and place where its two games parted, the growth of
// their distance and the reversal of time with its return; it writes the
// position log's lines, the divergence record's lines and the trail points
// and hands each to whoever asked for it. What a front end shows, keeps or saves of them is its own
// business; how they are made is decided here alone. The timer that calls it belongs to the front
// end.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/growth.h"
#include "trefomat/log.h"
#include "trefomat/offset.h"
#include "trefomat/run.h"
#include "trefomat/state.h"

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

/// An offset of the lesson, as typed with a full stop, and the time at which
/// a run from it parts the games (the lesson's numbers, which the tests hold
/// every front end to).
struct Predvolba {
  std::string_view x;
  std::string_view y;
  float rozchod;
};
/// The lesson's three steps: along, across, and a thousandth along.
inline constexpr std::array<Predvolba, 3> kPredvolby{
    {{"0.1", "0", 2151}, {"0", "0.001", 1141}, {"0.001", "0", 2621}}};

/// Where and when the two games parted: the first tick whose distance reached
/// kPrahRozchodu, and the midpoint of the pair of corresponding balls (1 and
/// 3, or 2 and 4) that were then farther apart.
template <class F>
struct Rozchod {
  F cas;
  F x;
  F y;
};

/// A reversal of time (Relace::obrat): the leg it mirrors began with the
/// table start at start.cas; reversed at casObratu, the balls are due back
/// at casNavratu, which is casObratu + (casObratu - start.cas) rounded once
/// to F.
template <class F>
struct Ozvena {
  /// The table at the start of the mirrored leg, the velocities as they were
  /// then: where the balls should come back to (the ghost outlines).
  Stul<F> start;
  F casObratu;
  F casNavratu;
};

/// How an echo came back: at cas (its casNavratu) each game's two balls
/// stood vzdalenost[g] from their start positions in all (game g: the
/// balls of skupina g, the first game's and the offset copy's), the sum of
/// the two distances formed in the working type and rounded once to F.
template <class F>
struct Navrat {
  F cas;
  std::array<F, 2> vzdalenost;
};

/// The fields a refused offset is at fault in: the coordinate along for x's
/// faults, across for y's, both for an offset into ball 4.
struct PoleVady {
  bool x = false;
  bool y = false;
};
PoleVady poleVady(VadaPosunu vada);

/// An offset as typed, read and checked: the offset, or why it is refused
/// with the message for its reader and the fields at fault.
struct CteniPosunu {
  std::optional<Posun> posun;
  std::optional<VadaPosunu> vada;
  std::string zprava;
  /// Which of the two fields the fault lies in (both for DoKoule).
  bool vadaX = false;
  bool vadaY = false;
};

/// Reads and checks the offset typed as x and y, with the message in
/// ctenar's words and sep as the regional separator. Spaces around a number
/// are no part of it: the caller trims them as its toolkit knows them.
CteniPosunu ctiPosunRelace(std::string_view x, std::string_view y, Oddelovac sep, Ctenar ctenar);

/// What the run hands out as it goes; each is optional, and what nobody asked
/// for is not made.
template <class F>
struct Vystupy {
  /// The run starts over: whatever was kept of the old run is stale.
  std::function<void()> zacinaZnovu;
  /// Each line of the position log, without its line end: the header and the
  /// start line after a start over, then each logged step.
  std::function<void(std::string_view)> radekLogu;
  /// The divergence record's line after each tick.
  std::function<void(std::string_view)> radekZaznamu;
  /// The record's point (time, distance) after each tick.
  std::function<void(BodKrivky)> bodZaznamu;
  /// The table after a start over, after each logged step and at the end of
  /// each tick: between two of these a ball moves in a straight line.
  std::function<void(const Stul<F>&)> polohy;
  /// An echo came back (after that tick's own outputs); the run has stopped.
  std::function<void(const Navrat<F>&)> navrat;
};

/// One run of the stored type F. Every tick is `tik` (run.h), so the log and
/// the record depend only on the presses and ticks, never on the front end.
template <class F>
class Relace {
 public:
  /// hlasic receives the table's consistency messages. The table is empty
  /// until znovu().
  explicit Relace(Hlasic hlasic = {});

  /// The outputs from now on.
  void nastavVystupy(Vystupy<F> vystupy) { vystupy_ = std::move(vystupy); }
  /// The decimal separator of the lines from now on.
  void nastavOddelovac(Oddelovac sep) { sep_ = sep; }
  Oddelovac oddelovac() const { return sep_; }

  Kulecnik<F> sim;
  F cilovyCas = 0;

  bool bezi() const { return bezi_; }

  /// The main window's Start/Stop: cilovyCas = cilPoStisku(cas), then running
  /// toggles. A FloatError leaves both as they were.
  void stisk();
  /// The table view's and the page's Start/Stop: a pause that leaves the
  /// target where it is, so that a run paused and resumed ticks exactly as
  /// one that never stopped. The first start after a start over sets the
  /// target as stisk() does.
  void prepni();

  /// The ticks the next interval of the timer gets: the speed's tiku on every
  /// intervalu-th call counted from the last press or start over (the first
  /// call included), otherwise 0.
  int tikuVIntervalu();

  /// One tick (tik): its logged steps' lines and trail points, then the
  /// record's line and point, the growth fit and the parting. Where the
  /// clock cannot move any more it does nothing, the run stops and it
  /// returns false. A FloatError abandons the rest of the tick after the
  /// outputs already made.
  bool tikni();
  /// One tick while the run stands (→), started as prepni() starts it: a run
  /// of such ticks ticks as an unbroken run does. Nothing (and true) while
  /// it goes; false where the clock cannot move any more.
  bool dalsiTik();

  /// One event step (Kulecnik::krok to kCilKroku, the hidden step button):
  /// its line always goes to the log.
  void krok();

  std::size_t indexRychlosti() const { return rychlost_; }
  const Rychlost& rychlost() const { return kRychlosti[rychlost_]; }
  /// One step up or down kRychlosti; false at its end, where nothing changes.
  bool zrychli();
  bool zpomal();

  /// The offset the next start over builds the scene with.
  void nastavPosun(Posun posun) { pristiPosun_ = std::move(posun); }
  const Posun& pristiPosun() const { return pristiPosun_; }
  /// The offset of the table's scene since the last start over.
  const Posun& posun() const { return posun_; }

  /// Starts over: the start scene with pristiPosun(), target 0, stopped, not
  /// yet parted, no growth, no echo nor return, a new leg, the slow speed's count from the start;
  /// then the log's header and start line and the trail's first points. The speed stays.
  void znovu();
  /// The same start over from the table stul instead of the start scene (the
  /// batch tool's runs from a first game of its own); posun() is still
  /// pristiPosun(), which the caller built stul with.
  void znovu(const Stul<F>& stul);
  /// Goes on from a state as radekStavu (state.h) writes it: the same start
  /// over from stul, its clock as it stands, then the target cil and the run
  /// going as the press before that state left it, so that the ticks from
  /// here are those that followed it. stul's balls are both games' as they
  /// stand: no offset is applied, posun() is empty.
  void znovuZeStavu(const Stul<F>& stul, F cil);

  /// Reverses time now, between ticks: every ball's vx and vy negated, which
  /// is exact in every precision, the clock and the target left as they are.
  /// It mirrors the leg since the last start over, reversal or return: from
  /// now on no tick takes an event past the mirrored time casNavratu. The
  /// ticks are the ordinary ones while an ordinary tick cannot pass it (its
  /// new target + 1 at most casNavratu, as its last step may take an event up
  /// to 1 beyond its target); the one after them is the last: it steps
  /// without passing casNavratu (Kulecnik::krokNejvyseDo), logging each step
  /// that ends short of it, until the clock stands exactly at casNavratu, and
  /// leaves the target there. At its end, after its outputs, the echo comes
  /// back: navrat() is set, the navrat output called, the run stops, and a
  /// new leg starts there. The event step likewise never passes casNavratu
  /// while an echo runs. A reversal during an echo starts a new echo, which
  /// mirrors the leg since the first reversal; one with no time since the
  /// leg began comes back at once, at distance 0. Parting and growth go on as
  /// in any tick.
  void obrat();
  /// The echo under way, from a reversal to its return; empty otherwise.
  const std::optional<Ozvena<F>>& ozvena() const { return ozvena_; }
  bool ozvenaBezi() const { return ozvena_.has_value(); }
  /// casNavratu - the clock while an echo runs, rounded once to F.
  std::optional<F> zbyvaDoNavratu() const;
  /// The return of the last echo, until the next reversal or start over.
  const std::optional<Navrat<F>>& navrat() const { return navrat_; }

  /// When and where the games parted, once they have.
  const std::optional<Rozchod<F>>& rozchod() const { return rozchod_; }
  std::optional<F> casRozchodu() const {
    return rozchod_ ? std::optional<F>(rozchod_->cas) : std::nullopt;
  }
  /// The growth fit of the record since the last start over (RustovaFaze).
  std::optional<Rust> rust() const { return rust_.vysledek(); }

 private:
  void poZalogovanemKroku();
  void zjistiRozchod();
  void zacniZnovu();
  void poTiku();
  bool tikniKNavratu();
  void vratSe();

  Vystupy<F> vystupy_;
  Oddelovac sep_;
  std::string radek_;
  bool bezi_ = false;
  // Whether a start has set the target since the last start over.
  bool zahajena_ = false;
  std::size_t rychlost_ = kZakladniRychlost;
  long long interval_ = 0;
  Posun pristiPosun_;
  Posun posun_;
  std::optional<Rozchod<F>> rozchod_;
  RustovaFaze rust_;
  // The table where the leg the next reversal mirrors began.
  Stul<F> startUseku_;
  std::optional<Ozvena<F>> ozvena_;
  std::optional<Navrat<F>> navrat_;
};

/// The table of the start scene with the clock and every ball's x, y, vx, vy
/// of a state: cisla holds pocetCiselStavu(4) values in the order of
/// radekStavu (the target second, which the table does not hold). Its radii,
/// masses, colours and groups are the scene's.
template <class F>
Stul<F> stulStavu(const std::vector<F>& cisla);

// The program's own run is compiled once, in session.cpp; other stored types
// include session.ipp where they are instantiated.
extern template class Relace<float>;
extern template Stul<float> stulStavu(const std::vector<float>&);

}  // namespace trefomat
