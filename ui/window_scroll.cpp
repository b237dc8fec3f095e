// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_scroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace trefomat::ui {

// Scrolls a window by moving its direct child widgets, without a viewport. The event filter turns
// a resize into rozvrhni(), which sizes the bars and their ranges; a changed bar value, from the
// user, the wheel or a shrunken range, reaches posunNa(), which shifts the children by the
// difference from posun_.
PosuvnikyOkna::PosuvnikyOkna(QWidget& okno, QSize obsah)
    : QObject(&okno),
      okno_(okno),
      obsah_(obsah),
      vodorovny_(new QScrollBar(Qt::Horizontal, &okno)),
      svisly_(new QScrollBar(Qt::Vertical, &okno)) {
  vodorovny_->setAccessibleName(tr("Posunout okno vodorovně"));
  svisly_->setAccessibleName(tr("Posunout okno svisle"));
  for (QScrollBar* b : {vodorovny_, svisly_}) {
    b->hide();
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QScrollBar::valueChanged, this, [this] {
      posunNa({vodorovny_->value(), svisly_->value()});
    });
  }
  okno_.installEventFilter(this);
}

bool PosuvnikyOkna::eventFilter(QObject* objekt, QEvent* event) {
  if (objekt == &okno_) {
    if (event->type() == QEvent::Resize) rozvrhni();
    // The wheel anywhere in a window that scrolls, as in a page.
    if (event->type() == QEvent::Wheel && svisly_->isVisible()) {
      const auto* kolecko = static_cast<QWheelEvent*>(event);
      // A usual wheel notch of 120 scrolls 60 pixels; setValue() keeps the result within the bar's
      // range.
      svisly_->setValue(svisly_->value() - kolecko->angleDelta().y() / 2);
      return true;
    }
  }
  return false;
}

void PosuvnikyOkna::nastavObsah(QSize obsah) {
  obsah_ = obsah;
  rozvrhni();
}

void PosuvnikyOkna::rozvrhni() {
  const int tloustka = okno_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &okno_);
  const QSize velikost = okno_.size();
  // A bar takes room from the other direction, which may then need one too.
  bool dolu = velikost.height() < obsah_.height();
  bool vpravo = velikost.width() < obsah_.width();
  // With 16-pixel bars and an inside of 800x600, a window of 810x590 needs the vertical bar, which
  // leaves 794 of width, so the horizontal one shows too.
  if (dolu && !vpravo) vpravo = velikost.width() - tloustka < obsah_.width();
  if (vpravo && !dolu) dolu = velikost.height() - tloustka < obsah_.height();
  const int sirka = velikost.width() - (dolu ? tloustka : 0);
  const int vyska = velikost.height() - (vpravo ? tloustka : 0);
  const auto nastav = [](QScrollBar* b, bool treba, int navic, int krok) {
    b->setVisible(treba);
    // Narrowing the range clamps the value, so a growing window pulls its controls back, to 0 once
    // the bar is hidden.
    b->setRange(0, treba ? navic : 0);
    b->setPageStep(krok);
    b->setSingleStep(20);
    b->raise();
  };
  nastav(vodorovny_, vpravo, obsah_.width() - sirka, sirka);
  nastav(svisly_, dolu, obsah_.height() - vyska, vyska);
  vodorovny_->setGeometry(0, vyska, sirka, tloustka);
  svisly_->setGeometry(sirka, 0, tloustka, vyska);
  posunNa({vodorovny_->value(), svisly_->value()});
}

void PosuvnikyOkna::posunNa(QPoint posun) {
  // Old minus new: scrolling from 0 to 60 gives -60, moving the controls up or left.
  const QPoint o = posun_ - posun;
  if (o.isNull()) return;
  posun_ = posun;
  for (QWidget* w : okno_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The bars stay at their edges, and child dialogs keep their own place on the screen.
    if (w != vodorovny_ && w != svisly_ && !w->isWindow()) w->move(w->pos() + o);
  }
}

}  // namespace trefomat::ui
