// SPDX-License-Identifier: GPL-3.0-or-later
// The one run that both windows show: the run rules (Beh) and the timer that
// drives them. A window presses Start/Stop, changes the speed or starts over
// here, and hears of every step, tick and change from here, never from the
// other window.
#pragma once

#include <QObject>

#include "trefomat/run_state.h"

class QTimer;

namespace trefomat::ui {

class Animace : public QObject {
  Q_OBJECT

 public:
  explicit Animace(Hlasic hlasic, QObject* parent = nullptr);

  Beh beh;

  /// Fires every interval while the run goes; whoever handles it calls
  /// interval().
  QTimer* casovac() const { return casovac_; }

  /// Set while a step runs: a tick that arrives while the step waits on a
  /// message box is dropped, and nothing starts over under it.
  bool krokBezi = false;

  /// Beh::stisk, the timer following; a FloatError leaves both as they were.
  void stisk();
  /// The ticks of one interval at the current speed, each announced; a
  /// FloatError ends the interval after the ticks already made.
  void interval();
  /// One tick while the run stands, as Start, one tick and Stop would make
  /// it: the log and the record are those of such presses. Ignored while
  /// the run goes or a step runs.
  void krok();
  /// Beh::znovu with the timer stopped; ignored while a step runs.
  void znovu();
  void zrychli();
  void zpomal();
  void nastavPosun(const Posun& posun);

 signals:
  /// After each step the log keeps, with the table as that step left it.
  void zalogovanyKrok();
  /// After each tick.
  void tikl();
  /// The clock can no longer advance by a tick: the run and its timer have
  /// stopped.
  void hodinyStoji();
  /// After the ticks of an interval, also when there were none.
  void intervalSkoncil();
  /// After the tick of krok(); the windows draw the table as after an
  /// interval of the timer.
  void krokSkoncil();
  /// Running, speed or the offset for the next start changed.
  void stavZmenen();
  /// After a start over.
  void zacaloZnovu();

 private:
  QTimer* casovac_;
};

}  // namespace trefomat::ui
