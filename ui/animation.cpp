// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace trefomat::ui {

// Passes presses, timer intervals and single steps on to the run rules in beh, keeps the timer in
// line with whether the run goes, and reports results as signals. While krokBezi is set, krok()
// and znovu() do nothing.
Animace::Animace(Hlasic hlasic, QObject* parent)
    : QObject(parent), beh(std::move(hlasic)), casovac_(new QTimer(this)) {
  casovac_->setInterval(kPeriodaCasovaceMs);
}

void Animace::stisk() {
  // Comes first, so that a throw leaves the timer untouched.
  beh.stisk();
  if (beh.bezi()) {
    casovac_->start();
  } else {
    casovac_->stop();
  }
  emit stavZmenen();
}

void Animace::interval() {
  const QScopedValueRollback hlidka(krokBezi, true);
  // The count is read once, so a speed change during a tick counts from the next interval. With 3
  // ticks and the second refused, tikl goes out once and intervalSkoncil still follows.
  for (int n = beh.tikuVIntervalu(); n > 0; --n) {
    if (!beh.tikni([this] { emit zalogovanyKrok(); })) {
      casovac_->stop();
      emit hodinyStoji();
      emit stavZmenen();
      break;
    }
    emit tikl();
  }
  emit intervalSkoncil();
}

void Animace::krok() {
  if (krokBezi || beh.bezi()) return;
  const QScopedValueRollback hlidka(krokBezi, true);
  // Starts the run without casovac_, so no timeout adds ticks.
  beh.stisk();
  try {
    if (beh.tikni([this] { emit zalogovanyKrok(); })) emit tikl();
  } catch (...) {
    // The run must not be left going without its timer.
    if (beh.bezi()) beh.stisk();
    emit stavZmenen();
    throw;
  }
  // A clock that cannot advance has stopped the run already.
  if (beh.bezi()) {
    beh.stisk();
  } else {
    emit hodinyStoji();
  }
  emit intervalSkoncil();
  emit krokSkoncil();
  emit stavZmenen();
}

void Animace::znovu() {
  if (krokBezi) return;
  casovac_->stop();
  beh.znovu();
  emit zacaloZnovu();
  emit stavZmenen();
}

void Animace::zrychli() {
  if (beh.zrychli()) emit stavZmenen();
}

void Animace::zpomal() {
  if (beh.zpomal()) emit stavZmenen();
}

void Animace::nastavPosun(const Posun& posun) {
  beh.nastavPosun(posun);
  emit stavZmenen();
}

}  // namespace trefomat::ui
