// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

#include "table/controls.h"

namespace trefomat::ui {
namespace {

// The keys of the view besides Space; a chart lying in the view gives up its
// own keys of these while it is there.
const QKeySequence kZnovu(Qt::Key_R);
const QKeySequence kKrok(Qt::Key_Right);
const QKeySequence kGraf(Qt::Key_G);
const QKeySequence kCelaObrazovka(Qt::Key_F11);
const QKeySequence kZpet(Qt::Key_Escape);
const QKeySequence kNapoveda(Qt::Key_F1);
const QKeySequence kObrat(Qt::Key_V);
const QKeySequence kObratZpet(Qt::Key_Backspace);

bool jeTextovePole(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) != nullptr; }

// What gives the keys back to the table after a click.
std::vector<QWidget*> tlacitkaASeznamy(const QWidget& okno) {
  std::vector<QWidget*> vsechny;
  for (QWidget* w : okno.findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) vsechny.push_back(w);
  }
  return vsechny;
}

}  // namespace

KlavesyStolu::KlavesyStolu(QWidget& okno, QWidget& plocha, OvladaniStolu& ovladani, AkceKlaves akce)
    : QObject(&okno), okno_(okno), plocha_(plocha), ovladani_(ovladani), akce_(std::move(akce)) {
  const auto klavesy = [this](const QList<QKeySequence>& sekvence, std::function<void()> akce) {
    auto* a = new QAction(&okno_);
    a->setShortcuts(sekvence);
    a->setShortcutContext(Qt::WindowShortcut);
    okno_.addAction(a);
    connect(a, &QAction::triggered, this, [akce = std::move(akce)] { akce(); });
    return a;
  };
  // A text field takes the printable keys and the arrows before these: in a
  // field typing only types.
  klavesy({kZnovu}, akce_.znovu);
  klavesy({kKrok}, akce_.krok);
  klavesy({Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus}, akce_.rychleji);
  klavesy({Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, akce_.pomaleji);
  // Held down, it would reverse back and forth at the key's rate.
  klavesy({kObrat, kObratZpet}, akce_.obrat)->setAutoRepeat(false);
  klavesy({kGraf}, akce_.graf);
  klavesy({kCelaObrazovka}, akce_.celaObrazovka);
  klavesy({kNapoveda}, akce_.napoveda);
  // Esc in a field gives the keys back to the table, the field unchanged.
  klavesy({kZpet}, [this] { vratPosunNeboOkno(); });

  for (QLineEdit* e : {ovladani_.posunX, ovladani_.posunY}) {
    // Enter applies the offset as Znovu does and gives the keys back to the
    // table; a refused one keeps the field for correcting.
    connect(e, &QLineEdit::returnPressed, this, [this] {
      akce_.znovu();
      if (ovladani_.zpravaPosunu->isHidden()) vratStolu();
    });
    e->installEventFilter(this);
  }
  // After a click on a button, a box or a readout the keys go back to the
  // table; from the keyboard the focus stays where Tab put it.
  ovladani_.cas->installEventFilter(this);
  ovladani_.vzdalenost->installEventFilter(this);
  for (QWidget* w : tlacitkaASeznamy(ovladani_)) w->installEventFilter(this);
}

void KlavesyStolu::vratStolu() {
  // Not out of a field the user has just clicked into.
  plocha_.setFocus(Qt::OtherFocusReason);
}

void KlavesyStolu::vratPosunNeboOkno() {
  if (jeTextovePole(okno_.focusWidget())) {
    akce_.vratPosun();
  } else {
    akce_.zpet();
  }
}

void KlavesyStolu::vypniKlavesyGrafu(QWidget& graf) {
  // The chart's own keys that clash with the view's give way while it lies
  // here: the view's act on the run.
  const QKeySequence nase[] = {kZnovu, kKrok,     kGraf,  kCelaObrazovka,
                               kZpet,  kNapoveda, kObrat, kObratZpet};
  for (QShortcut* k : graf.findChildren<QShortcut*>()) {
    if (std::find(std::begin(nase), std::end(nase), k->key()) != std::end(nase) && k->isEnabled()) {
      k->setEnabled(false);
      vypnuteKlavesy_.emplace_back(k);
    }
  }
  // After a click on one of the chart's buttons or lists the keys go back to
  // the table, as after one on the view's own: Space runs the table instead
  // of pressing that button again.
  for (QWidget* w : tlacitkaASeznamy(graf)) {
    w->installEventFilter(this);
    sledovanyGraf_.emplace_back(w);
  }
}

void KlavesyStolu::zapniKlavesyGrafu() {
  for (const QPointer<QShortcut>& k : vypnuteKlavesy_) {
    if (k) k->setEnabled(true);
  }
  vypnuteKlavesy_.clear();
  for (const QPointer<QWidget>& w : sledovanyGraf_) {
    if (w) w->removeEventFilter(this);
  }
  sledovanyGraf_.clear();
}

bool KlavesyStolu::eventFilter(QObject* objekt, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(objekt);
  if (!w) return false;
  if (jeTextovePole(w)) {
    // A click into a field selects its text, so that typing replaces it.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
      auto* pole = static_cast<QLineEdit*>(w);
      QTimer::singleShot(0, pole, &QLineEdit::selectAll);
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // After the click has done its work.
    QTimer::singleShot(0, this, &KlavesyStolu::vratStolu);
  } else if (event->type() == QEvent::KeyPress) {
    // Return presses the focused button or toggles the focused box, as Space
    // does.
    const auto* k = static_cast<QKeyEvent*>(event);
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      auto* p = qobject_cast<QPushButton*>(b);
      if (p && p->menu()) {
        p->showMenu();
      } else {
        b->click();
      }
      return true;
    }
  }
  return false;
}

}  // namespace trefomat::ui
