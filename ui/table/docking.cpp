// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/docking.h"

#include <QAbstractButton>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

#include "table/keys.h"
#include "table/placement.h"

namespace trefomat::ui {

// Moves the chart's widget between a window of its own and the table's splitter, and finds room
// for both. graf_ is set only between vloz and vrat, and vrat and rozvrhni do nothing without it.
// The window, splitter, keys and button are held by reference and must outlive this object.
GrafVeStolu::GrafVeStolu(QWidget& okno, QSplitter& rozdeleni, KlavesyStolu& klavesy,
                         QAbstractButton& tlacitko)
    : okno_(okno), rozdeleni_(rozdeleni), klavesy_(klavesy), tlacitko_(tlacitko) {}

void GrafVeStolu::vloz(QWidget& graf, bool dejMisto) {
  // Read before addWidget, which reparents the chart and so ends its own window.
  if (graf.isWindow() && graf.isVisible()) grafVlastni_ = graf.geometry();
  klavesy_.vypniKlavesyGrafu(graf);
  graf_ = &graf;
  rozdeleni_.addWidget(&graf);
  graf.show();
  if (dejMisto) {
    dejMistoGrafu(okno_);
  }
  rozvrhni(true);
  tlacitko_.setChecked(true);
}

void GrafVeStolu::vrat() {
  if (!graf_) return;
  // Cleared first, so that graf() already answers nullptr during the steps below.
  QWidget* g = graf_;
  graf_ = nullptr;
  klavesy_.zapniKlavesyGrafu();
  g->hide();
  g->setParent(okno_.parentWidget() ? okno_.parentWidget() : nullptr, Qt::Window);
  if (grafVlastni_) {
    g->setGeometry(*grafVlastni_);
    grafVlastni_.reset();
  }
  tlacitko_.setChecked(false);
}

void GrafVeStolu::rozvrhni(bool znovu) {
  if (!graf_) return;
  // Beside the table on a wide window, below it on a tall one or where the
  // chart's controls would leave the table too narrow; the table keeps a
  // little more than half.
  const QSize s = rozdeleni_.size();
  // At 1200 x 800 the width passes 960; a chart at least 600 wide leaves 600, above the 480
  // needed, but one of 760 leaves 440 and goes below.
  const bool vedle = s.width() >= s.height() * 6 / 5 &&
                     s.width() - graf_->minimumSizeHint().width() >= s.width() * 2 / 5;
  const Qt::Orientation smer = vedle ? Qt::Horizontal : Qt::Vertical;
  // Otherwise the division the user has dragged stays.
  if (znovu || rozdeleni_.orientation() != smer || rozdeleni_.sizes().value(1) == 0) {
    rozdeleni_.setOrientation(smer);
    const int delka = smer == Qt::Horizontal ? s.width() : s.height();
    rozdeleni_.setSizes({delka * 11 / 20, delka - delka * 11 / 20});
  }
}

void dejMistoGrafu(QWidget& okno) {
  // No larger when asked again: a window already that large keeps its size.
  const QScreen* s = okno.screen();
  if (!s) return;
  const auto velikost = [&okno](QSize k) {
    return QSize(std::min(k.width() - kRam.width(), std::max(okno.width(), 2 * 808)),
                 std::min(k.height() - kRam.height(), std::max(okno.height(), 900)));
  };
  const auto plocha = [&velikost](QSize k) {
    const QSize v = velikost(k);
    return v.isValid() ? double(v.width()) * v.height() : 0.0;
  };
  const QRect misto = mistoVedleHlavniho(okno, plocha).value_or(s->availableGeometry());
  const QSize chce = velikost(misto.size()).expandedTo(okno.minimumSizeHint());
  okno.resize(chce);
  // The inner max keeps the upper bound from falling under the lower, which std::clamp requires; a
  // window too large for the room starts at its left edge.
  okno.move(std::clamp(okno.x(), misto.left(),
                       std::max(misto.left(), misto.right() - chce.width() - kRam.width())),
            std::clamp(okno.y(), misto.top(),
                       std::max(misto.top(), misto.bottom() - chce.height() - kRam.height())));
}

}  // namespace trefomat::ui
