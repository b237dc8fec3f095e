// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation.h"

#include <QScopedValueRollback>
#include <QTimer>

#include "controls.h"

namespace trefomat::ui {

Animace::Animace(Hlasic hlasic, QObject* parent)
    : QObject(parent), relace(std::move(hlasic)), casovac_(new QTimer(this)) {
  casovac_->setInterval(kPeriodaCasovaceMs);
  Vystupy<float> v;
  v.zacinaZnovu = [this] { emit zacinaZnovu(); };
  v.radekLogu = [this](std::string_view radek) { emit radekLogu(qText(radek)); };
  v.radekZaznamu = [this](std::string_view radek) { emit radekZaznamu(qText(radek)); };
  v.bodZaznamu = [this](BodKrivky bod) { emit bodZaznamu(bod); };
  v.polohy = [this](const TStul&) { emit polohy(); };
  relace.nastavVystupy(std::move(v));
}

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
  for (int n = relace.tikuVIntervalu(); n > 0; --n) {
    if (!relace.tikni()) {
      casovac_->stop();
      emit hodinyStoji();
      emit stavZmenen();
      break;
    }
    emit tikl();
  }
  emit intervalSkoncil();
}

void Animace::dalsiTik() {
  if (krokBezi || relace.bezi()) return;
  const QScopedValueRollback hlidka(krokBezi, true);
  if (relace.dalsiTik()) {
    emit tikl();
  } else {
    emit hodinyStoji();
  }
  emit intervalSkoncil();
  emit dalsiTikSkoncil();
  emit stavZmenen();
}

void Animace::krok() {
  const QScopedValueRollback hlidka(krokBezi, true);
  relace.krok();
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
