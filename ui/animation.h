// SPDX-License-Identifier: GPL-3.0-or-later
// The one run that both windows show, and the timer that drives it: the
// session (Relace) with its outputs turned into signals. A window presses
// Start/Stop, pauses, ticks, changes the speed or starts over here, and
// hears of every line, tick and change from here, never from the other
// window.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "trefomat/session.h"

class QTimer;

namespace trefomat::ui {

class Animace : public QObject {
  Q_OBJECT

 public:
  explicit Animace(Hlasic hlasic, QObject* parent = nullptr);

  Relace<float> relace;

  /// Fires every interval while the run goes; whoever handles it calls
  /// interval().
  QTimer* casovac() const { return casovac_; }

  /// Set while a step runs: a tick that arrives while the step waits on a
  /// message box is dropped, and nothing starts over under it.
  bool krokBezi = false;

  /// Asked before every start over; a start over it refuses does not
  /// happen. The main window asks whether its log may go.
  std::function<bool()> smiZacitZnovu;

  /// The main window's Start/Stop (Relace::stisk), the timer following; a
  /// FloatError leaves both as they were.
  void stisk();
  /// The table view's Start/Stop (Relace::prepni): a pause that moves no
  /// tick.
  void prepni();
  /// The ticks of one interval at the current speed, each announced; a
  /// FloatError ends the interval after the ticks already made.
  void interval();
  /// One tick while the run stands (Relace::dalsiTik). Ignored while the
  /// run goes or a step runs.
  void dalsiTik();
  /// One event step (Relace::krok), its line to the log; the window that
  /// asked for it draws what it shows of it.
  void krok();
  /// Relace::znovu with the timer stopped, once smiZacitZnovu allows it;
  /// ignored while a step runs. Whether it started over.
  bool znovu();
  /// Reverses time between ticks (Relace::obrat), running or not; ignored
  /// while a step runs. A reversal with no time to mirror comes back at once.
  void obrat();
  void zrychli();
  void zpomal();
  void nastavPosun(const Posun& posun);

 signals:
  /// The run starts over: the log, the record and the trails start afresh.
  void zacinaZnovu();
  /// Each line of the position log (the header and the start line after a
  /// start over, then each logged step).
  void radekLogu(const QString& radek);
  /// The divergence record's line of a tick.
  void radekZaznamu(const QString& radek);
  /// The record's point of a tick.
  void bodZaznamu(trefomat::BodKrivky bod);
  /// After a start over, each logged step and each tick: where the balls
  /// are now.
  void polohy();
  /// After each tick.
  void tikl();
  /// The clock can no longer advance by a tick: the run and its timer have
  /// stopped.
  void hodinyStoji();
  /// After the ticks of an interval, also when there were none.
  void intervalSkoncil();
  /// After the tick of dalsiTik(); the windows draw the table as after an
  /// interval of the timer.
  void dalsiTikSkoncil();
  /// Running, speed or the offset for the next start changed.
  void stavZmenen();
  /// After a start over.
  void zacaloZnovu();
  /// Time was reversed: an echo runs (or has come back at once).
  void poObratu();
  /// An echo came back (Relace::navrat()), after that tick's own signals:
  /// the run and its timer have stopped.
  void navrat();

 private:
  void poStisku();
  // After whatever may have brought an echo back: its signal, once.
  void ohlasNavrat();

  QTimer* casovac_;
  // Set by the return of an echo, so that the interval ticks no further.
  bool vratilaSe_ = false;
};

}  // namespace trefomat::ui
