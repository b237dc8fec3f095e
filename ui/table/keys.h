// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's keys and where the focus goes: the view's shortcuts, the
// keys a text field keeps for typing, Return on a button, the keys back to
// the table after a click, and the chart's own keys that give way while the
// chart lies in the view.
#pragma once

#include <QObject>
#include <QPointer>
#include <QShortcut>

#include <functional>
#include <vector>

class QWidget;

namespace trefomat::ui {

class OvladaniStolu;

/// What the view's keys do, besides Space (the table's own).
struct AkceKlaves {
  std::function<void()> znovu;          // R, Enter in an offset field
  std::function<void()> krok;           // Right arrow
  std::function<void()> rychleji;       // +
  std::function<void()> pomaleji;       // -
  std::function<void()> obrat;          // V, Backspace
  std::function<void()> graf;           // G
  std::function<void()> celaObrazovka;  // F11
  std::function<void()> napoveda;       // F1
  /// Esc in an offset field: the field's offset back, the keys to the table.
  std::function<void()> vratPosun;
  /// Esc elsewhere.
  std::function<void()> zpet;
};

class KlavesyStolu : public QObject {
  Q_OBJECT

 public:
  /// The view's keys on okno, acting while okno has the focus and no text
  /// field has it; plocha gets the keys back after a click on ovladani's
  /// buttons and boxes.
  KlavesyStolu(QWidget& okno, QWidget& plocha, OvladaniStolu& ovladani, AkceKlaves akce);

  /// The keys back to the table.
  void vratStolu();

  /// Turns off graf's shortcuts for the view's keys, and gives the keys back
  /// to the table after a click on its buttons and lists, until
  /// zapniKlavesyGrafu.
  void vypniKlavesyGrafu(QWidget& graf);
  /// Undoes vypniKlavesyGrafu.
  void zapniKlavesyGrafu();

 protected:
  bool eventFilter(QObject* objekt, QEvent* event) override;

 private:
  void vratPosunNeboOkno();

  QWidget& okno_;
  QWidget& plocha_;
  OvladaniStolu& ovladani_;
  AkceKlaves akce_;
  std::vector<QPointer<QShortcut>> vypnuteKlavesy_;
  std::vector<QPointer<QWidget>> sledovanyGraf_;
};

}  // namespace trefomat::ui
