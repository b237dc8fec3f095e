// SPDX-License-Identifier: GPL-3.0-or-later
// Experiments on the timed run: the start difference moved in any direction,
// the stored values held in float, double, long double or a number of any
// digits, the record of the distance tick by tick, and the predictability
// horizon. No text is built, apart from the names of the precisions.
// Choosing the stored type of a precision (precisions.h) is kept apart, so
// that the files that only name precisions or read records do not compile
// the number of any digits.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat {

/// The digits a run may ask for.
inline constexpr int kNejmeneCislic = 20;
inline constexpr int kNejviceCislic = 1000;

/// The type every stored value of a run is held in: float (the program's
/// model), double, long double, or Cislice (digits.h) of a chosen number of
/// digits; vPresnosti (precisions.h) computes in it.
struct Presnost {
  enum class Druh : std::uint8_t { Single, Double, Extended, Cislice };

  constexpr Presnost() = default;
  constexpr Presnost(Druh d, int c = 0) : druh(d), cislic(c) {}  // NOLINT: a Druh is a Presnost
  /// The inverse of int(p), for a precision kept in a whole number.
  constexpr explicit Presnost(int kod)
      : druh(kod >= kNejmeneCislic ? Druh::Cislice
                                   : static_cast<Druh>(kod >= 0 && kod <= 2 ? kod : 0)),
        cislic(kod >= kNejmeneCislic ? kod : 0) {}
  /// cislic decimal digits; whether they lie within kNejmeneCislic and
  /// kNejviceCislic is the caller's to check (presnostZNazvu does).
  static constexpr Presnost naCislice(int cislic) { return {Druh::Cislice, cislic}; }

  /// 0, 1 and 2 for float, double and long double; the digits for Cislice.
  constexpr explicit operator int() const {
    return druh == Druh::Cislice ? cislic : static_cast<int>(druh);
  }
  friend constexpr bool operator==(const Presnost&, const Presnost&) = default;

  static const Presnost Single;
  static const Presnost Double;
  static const Presnost Extended;

  Druh druh = Druh::Single;
  int cislic = 0;  // Cislice only
};
inline constexpr Presnost Presnost::Single{Presnost::Druh::Single};
inline constexpr Presnost Presnost::Double{Presnost::Druh::Double};
inline constexpr Presnost Presnost::Extended{Presnost::Druh::Extended};

/// "single", "double", "extended" or "digits:D" (D the digits).
std::string nazevPresnosti(Presnost p);
/// The precision of that name, or nullopt: the three names, and "digits:D"
/// with D written in decimal, without sign or leading zero, from
/// kNejmeneCislic to kNejviceCislic. The batch tool and the chart window
/// both name their precisions through it.
std::optional<Presnost> presnostZNazvu(std::string_view nazev);

/// One run: the offset of the second game's moving ball and the precision;
/// and the first game's state (none: the start scene's) at the time od when
/// the second game is made from it, and napred, when above 0, the time the
/// whole second game is ahead instead of the offset (reference.h).
struct Pokus {
  Posun posun;
  Presnost presnost = Presnost::Single;
  std::optional<StartHry> start{};
  long double od = 0;
  long double napred = 0;
};

/// The divergence record of a timed run from the start scene with the press of
/// Start/Stop at time 0 (or from the table postavPokus builds, with the press
/// when the second game is made, cas counted from then): after each tick
/// calls zaznam(cas, fVzdalenost), the stored values widened to long double; stops after ticks
/// ticks or when zaznam returns false. A FloatError propagates; a clock that can no longer advance
/// throws std::runtime_error (textZastavenychHodin).
void prubehVzdalenosti(const Pokus& pokus, long long ticks,
                       const std::function<bool(long double cas, long double vzdalenost)>& zaznam);

/// The time of the first tick whose record reaches prah, or nullopt when none
/// does within ticks ticks.
std::optional<long double> horizont(const Pokus& pokus, long double prah, long long ticks);

/// The horizon of one run, or the exception that ended it.
struct VysledekHorizontu {
  std::optional<long double> horizont;
  std::exception_ptr chyba;
};

/// Runs pracuj on up to vlaken threads, but no more than prace (the number of
/// pieces of work it takes one at a time), this one included: under a limit
/// of processes or of memory, the threads that did start take all the work.
void naVlaknech(int vlaken, std::size_t prace, const std::function<void()>& pracuj);

/// The horizons of many runs, spread over vlaken threads (as many of them as
/// the system lets start, the calling one at least); the results are in the
/// order of pokusy whatever the number of threads.
std::vector<VysledekHorizontu> horizonty(std::span<const Pokus> pokusy, long double prah,
                                         long long ticks, int vlaken);
/// The same, every run ending at its next tick once stop is set (its
/// results are then of no use): a caller that is asked to stop returns at
/// once and leaves the threads to end soon.
std::vector<VysledekHorizontu> horizonty(std::span<const Pokus> pokusy, long double prah,
                                         long long ticks, int vlaken,
                                         const std::atomic<bool>& stop);

/// The number text of a value stored in precision p (exact when widened); for
/// Cislice, whose values reach this as long double, that of the long double.
std::string cisloVPresnosti(long double v, Presnost p, Oddelovac sep);

}  // namespace trefomat
