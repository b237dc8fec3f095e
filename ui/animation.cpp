// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

#include "controls.h"

namespace trefomat::ui {

// Turns the session's callbacks into Qt signals and keeps a repeating timer in step with whether
// the session runs. The timer's timeout is not connected here: its handler has to call interval(),
// which makes the ticks one by one. The step methods share two flags. krokBezi marks a step in
// progress, and dalsiTik(), obrat() and znovu() do nothing while it is set. vratilaSe_ carries an
// echo's return out of a session call to ohlasNavrat(), which announces it after the step's own
// signals.
Animace::Animace(Hlasic hlasic, QObject* parent)
    : QObject(parent), relace(std::move(hlasic)), casovac_(new QTimer(this)) {
  casovac_->setInterval(kPeriodaCasovaceMs);
  Vystupy<float> v;
  v.zacinaZnovu = [this] { emit zacinaZnovu(); };
  v.radekLogu = [this](std::string_view radek) { emit radekLogu(qText(radek)); };
  v.radekZaznamu = [this](std::string_view radek) { emit radekZaznamu(qText(radek)); };
  v.bodZaznamu = [this](BodKrivky bod) { emit bodZaznamu(bod); };
  v.polohy = [this](const TStul&) { emit polohy(); };
  v.navrat = [this](const Navrat<float>&) {
    vratilaSe_ = true;
    casovac_->stop();
  };
  relace.nastavVystupy(std::move(v));
}

// Comes after the session call, so one that throws leaves the timer untouched and emits nothing.
void Animace::poStisku() {
  if (relace.bezi()) {
    casovac_->start();
  } else {
    casovac_->stop();
  }
  emit stavZmenen();
}

void Animace::stisk() {
  relace.stisk();
  poStisku();
}

void Animace::prepni() {
  relace.prepni();
  poStisku();
}

void Animace::interval() {
  const QScopedValueRollback hlidka(krokBezi, true);
  vratilaSe_ = false;
  // The tick count is read once, so a speed changed by a slot during the loop counts from the next
  // interval.
  for (int n = relace.tikuVIntervalu(); n > 0; --n) {
    if (!relace.tikni()) {
      casovac_->stop();
      emit hodinyStoji();
      emit stavZmenen();
      break;
    }
    emit tikl();
    // The run has stopped at the mirrored time: the interval's other ticks
    // would run on past it.
    if (vratilaSe_) break;
  }
  emit intervalSkoncil();
  ohlasNavrat();
}

void Animace::dalsiTik() {
  if (krokBezi || relace.bezi()) return;
  const QScopedValueRollback hlidka(krokBezi, true);
  vratilaSe_ = false;
  if (relace.dalsiTik()) {
    emit tikl();
  } else {
    emit hodinyStoji();
  }
  emit intervalSkoncil();
  emit dalsiTikSkoncil();
  emit stavZmenen();
  ohlasNavrat();
}

void Animace::krok() {
  const QScopedValueRollback hlidka(krokBezi, true);
  vratilaSe_ = false;
  relace.krok();
  ohlasNavrat();
}

void Animace::obrat() {
  if (krokBezi) return;
  vratilaSe_ = false;
  relace.obrat();
  emit poObratu();
  emit stavZmenen();
  ohlasNavrat();
}

void Animace::ohlasNavrat() {
  // Cleared before the signals go out, so a slot that leads back here cannot announce the same
  // return twice.
  if (!std::exchange(vratilaSe_, false)) return;
  emit navrat();
  emit stavZmenen();
}

bool Animace::znovu() {
  if (krokBezi) return false;
  if (smiZacitZnovu && !smiZacitZnovu()) return false;
  casovac_->stop();
  relace.znovu();
  emit zacaloZnovu();
  emit stavZmenen();
  return true;
}

void Animace::zrychli() {
  if (relace.zrychli()) emit stavZmenen();
}

void Animace::zpomal() {
  if (relace.zpomal()) emit stavZmenen();
}

void Animace::nastavPosun(const Posun& posun) {
  relace.nastavPosun(posun);
  emit stavZmenen();
}

}  // namespace trefomat::ui
