// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>

#include "chart.h"
#include "form.h"
#include "table/window.h"

namespace trefomat::ui {
namespace {

// A window of ours, and a panel once the chart lies in the table view.
class OknoProCteni : public QAccessibleWidget {
 public:
  explicit OknoProCteni(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  QAccessible::Role role() const override {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
  }
};

// Qt's own interface for a control, with what it leaves out: a list box is
// named by its value alone, and a button hides its drop-down menu from the
// tree until it pops up, so that a reader cannot tell what "Lekce" offers.
// Everything else is Qt's.
class PrvekProCteni : public QAccessibleInterface {
 public:
  explicit PrvekProCteni(QAccessibleInterface* qt) : qt_(qt) {}

  bool isValid() const override { return qt_->isValid(); }
  QObject* object() const override { return qt_->object(); }
  QWindow* window() const override { return qt_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return qt_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return qt_->parent(); }
  QAccessibleInterface* child(int index) const override {
    if (index == qt_->childCount() && nabidka())
      return QAccessible::queryAccessibleInterface(nabidka());
    return qt_->child(index);
  }
  int childCount() const override { return qt_->childCount() + (nabidka() ? 1 : 0); }
  int indexOfChild(const QAccessibleInterface* dite) const override {
    if (dite && nabidka() && dite->object() == nabidka()) return qt_->childCount();
    return qt_->indexOfChild(dite);
  }
  QString text(QAccessible::Text t) const override {
    const auto* w = qobject_cast<const QWidget*>(object());
    if (t == QAccessible::Name && w && !w->accessibleName().isEmpty()) return w->accessibleName();
    return qt_->text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
  QRect rect() const override { return qt_->rect(); }
  QAccessible::Role role() const override { return qt_->role(); }
  QAccessible::State state() const override {
    QAccessible::State s = qt_->state();
    if (nabidka()) s.hasPopup = true;
    return s;
  }
  QColor foregroundColor() const override { return qt_->foregroundColor(); }
  QColor backgroundColor() const override { return qt_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType typ) override { return qt_->interface_cast(typ); }

 private:
  QMenu* nabidka() const {
    const auto* b = qobject_cast<const QPushButton*>(object());
    return b ? b->menu() : nullptr;
  }

  // Not deleted here: it stays in Qt's cache, which deletes it when the
  // program ends and would meet it again there.
  QAccessibleInterface* qt_;
};

// Set while Qt's own interface is asked for, for PrvekProCteni to wrap.
bool ptaSeQt = false;

QAccessibleInterface* tovarna(const QString& trida, QObject* objekt) {
  if (!objekt || !objekt->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(objekt);
  const QByteArray jmeno = trida.toLatin1();
  if (jmeno == TForm1::staticMetaObject.className() ||
      jmeno == OknoStolu::staticMetaObject.className() ||
      jmeno == OknoGrafu::staticMetaObject.className())
    return new OknoProCteni(w);
  if (!ptaSeQt && (jmeno == QPushButton::staticMetaObject.className() ||
                   jmeno == QComboBox::staticMetaObject.className())) {
    // Qt's interface goes into its cache under the control, where this
    // one, made of it, then takes its place.
    const QScopedValueRollback hlidka(ptaSeQt, true);
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(w);
    return qt ? new PrvekProCteni(qt) : nullptr;
  }
  return nullptr;
}

}  // namespace

void zapniPristupnost() {
  static const bool zapnuto = [] {
    QAccessible::installFactory(tovarna);
    return true;
  }();
  (void)zapnuto;
}

}  // namespace trefomat::ui
