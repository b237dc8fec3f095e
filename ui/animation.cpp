// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation.h"

#include <QScopedValueRollback>
#include <QTimer>

#include "controls.h"

namespace trefomat::ui {

Animace::Animace(Hlasic hlasic, QObject* parent)
    : QObject(parent), beh(std::move(hlasic)), casovac_(new QTimer(this)) {
  casovac_->setInterval(kPeriodaCasovaceMs);
  Vystupy<float> v;
  v.zacinaZnovu = [this] { emit zacinaZnovu(); };
  v.radekLogu = [this](std::string_view radek) {
    emit radekLogu(qText(radek));
    if (vTiku_) emit zalogovanyKrok();
  };
  v.radekZaznamu = [this](std::string_view radek) { emit radekZaznamu(qText(radek)); };
  v.bodZaznamu = [this](BodKrivky bod) { emit bodZaznamu(bod); };
  v.polohy = [this](const TStul&) { emit polohy(); };
  beh.nastavVystupy(std::move(v));
}

void Animace::poStisku() {
  if (beh.bezi()) {
    casovac_->start();
  } else {
    casovac_->stop();
  }
  emit stavZmenen();
}

void Animace::stisk() {
  beh.stisk();
  poStisku();
}

void Animace::prepni() {
  beh.prepni();
  poStisku();
}

bool Animace::tik() {
  const QScopedValueRollback vTiku(vTiku_, true);
  return beh.tikni();
}

void Animace::interval() {
  const QScopedValueRollback hlidka(krokBezi, true);
  for (int n = beh.tikuVIntervalu(); n > 0; --n) {
    if (!tik()) {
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
  const QScopedValueRollback vTiku(vTiku_, true);
  if (beh.dalsiTik()) {
    emit tikl();
  } else {
    emit hodinyStoji();
  }
  emit intervalSkoncil();
  emit krokSkoncil();
  emit stavZmenen();
}

void Animace::krokUdalosti() {
  const QScopedValueRollback hlidka(krokBezi, true);
  beh.krok();
}

bool Animace::znovu() {
  if (krokBezi) return false;
  if (smiZacitZnovu && !smiZacitZnovu()) return false;
  casovac_->stop();
  beh.znovu();
  emit zacaloZnovu();
  emit stavZmenen();
  return true;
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
