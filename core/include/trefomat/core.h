// SPDX-License-Identifier: GPL-3.0-or-later
// The billiard simulation: table state, contact prediction and the event step.
// Knows nothing of text: the line a step logs is built one layer up.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "trefomat/fp.h"
#include "trefomat/types.h"

namespace trefomat {

/// Receives an internal consistency message ("chyba: f-ce ..."); the operation
/// that sent it carries on once the call returns.
using Hlasic = std::function<void(const std::string&)>;

/// One coordinate of an offset: its value, and for a typed one its text as
/// typed (shown back to the user) and as a plain decimal with a full stop and
/// no plus sign, which a working type finer than long double reads instead of
/// the value. Both texts are empty for an offset computed by the program.
struct SlozkaPosunu {
  long double hodnota = 0;
  std::string text;
  std::string desetinne;
};

/// Where the moving ball of the second game starts, relative to the first
/// game's (50, 50): the start scene has (0.1, 0), typed as "0.1" and "0".
struct Posun {
  Posun() = default;
  /// A computed offset: values without text.
  Posun(long double x_, long double y_) : x{x_, {}, {}}, y{y_, {}, {}} {}
  Posun(SlozkaPosunu x_, SlozkaPosunu y_) : x(std::move(x_)), y(std::move(y_)) {}

  SlozkaPosunu x{0.1L, "0.1", "0.1"};
  SlozkaPosunu y{0, "0", "0"};
};

/// One table and its operations, its real values stored as F. Every operation
/// takes ball indices, works in the working type L and rounds to F exactly
/// where a value is stored. Instantiated for float (the program's model,
/// Simulace), double and long double, each working in extended precision, and
/// for Cislice (digits.h), which works in itself.
template <class F, class L = Pracovni<F>>
class Kulecnik {
 public:
  /// hlasic receives the consistency messages; none is shown when it is empty.
  explicit Kulecnik(Hlasic hlasic = {});

  /// Overwrites the whole table with the start scene: four balls in two
  /// groups, ball 2 at the value of F nearest to (50, 50) + posun, the sum
  /// formed in L (from the offset's text where L is finer than long double
  /// and the text is given; std::runtime_error when it does not read).
  void postavScenu(const Posun& posun = {});

  /// Total kinetic energy, the sum rounded to F after each ball in index order.
  F fEnergie() const;
  /// Distance of balls 0 and 2 plus distance of balls 1 and 3, rounded once;
  /// needs at least four balls.
  F fVzdalenost() const;

  /// Time until balls i and j touch, or kBezUdalosti; records a strictly
  /// earlier time on both balls (tUdalosti, partner). Touching balls that
  /// still approach get time 0.
  F fCasSrazky(int i, int j);
  /// Time of the last wall contact it recorded on ball i (a wall the ball
  /// moves towards, strictly earlier than its record), or kBezUdalosti.
  F fCasOdrazu(int i);

  /// One event step towards the target time cil: predicts every contact, then
  /// either takes the earliest event (when it falls before cil + 1) and
  /// resolves it, or moves every ball to cil. Clears all predictions before
  /// returning; partner keeps the last value written. Named apart from fKrok,
  /// which also returns the step's log line (run.h).
  void krok(F cil);
  /// The same step, except that it never passes cil: it takes the earliest
  /// event only when it falls at cil or before, so the clock ends at cil or
  /// below. Returns whether it took an event. For measurements that compare
  /// copies at equal times.
  bool krokNejvyseDo(F cil);
  /// krok with every contact predicted in the full order: each ordered pair of
  /// balls, then all the walls of every moving ball. Leaves the same state and
  /// raises the same faults at the same places as krok, which predicts with
  /// less work; kept as the measure krok is checked and timed against.
  void krokVPlnemPoradi(F cil);

  /// Moves ball i along its velocity for the time dt.
  void fPosun(int i, F dt);
  /// Exchanges momentum of balls i and j along their line of centres; reports
  /// i == j and balls more than 0.001 beyond contact, then throws FloatError
  /// for i == j (division by a zero distance).
  void fHybnosti(int i, int j);
  /// Reverses the velocity component of the wall in ball i's partner; reports
  /// a partner that is no wall code and changes nothing.
  void fOdraz(int i);

  Stul<F> stul;

 private:
  void ohlas(const std::string& zprava);
  // Takes the earliest event when it falls before mez, else moves to cil.
  // A hardware type by value, as it was before L existed; a number of any
  // digits by reference, which saves a copy.
  using Mez = std::conditional_t<std::is_floating_point_v<L>, L, const L&>;
  bool krokDo(F cil, Mez mez, bool plne = false);
  // Records every ball's earliest contact (tUdalosti, partner) in the full
  // order, each ordered pair and then the walls, faults where they arise.
  void zaznamenejVsechnyUdalosti();
  // The same records and faults with each pair once and only the walls a
  // ball moves towards; false for more balls than it has room for. vMezich
  // tells whether every value it read was small enough that no move of the
  // step can overflow either.
  // Also finds the earliest event (tmin, owner k, as the step picks it).
  bool zaznamenejUdalostiRychle(bool& vMezich, F& tmin, int& k);
  // Every ball moved along its velocity for dt, as fPosun does; unchecked
  // where vMezich and dt bound every result.
  void posunVse(F dt, bool vMezich);
  template <bool kHlidat>
  void zaznamenejRychle(F& tmin, int& k);
  static constexpr int kNejviceKouli = 16;

  Hlasic hlasic_;
};

extern template class Kulecnik<float>;
extern template class Kulecnik<double>;
extern template class Kulecnik<long double>;
#ifndef TREFOMAT_SOFT_X87
extern template class Kulecnik<float, X87>;
#endif

/// The program's model: every stored value a float.
using Simulace = Kulecnik<float>;

}  // namespace trefomat
