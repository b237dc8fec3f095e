// SPDX-License-Identifier: GPL-3.0-or-later
// A window of fixed layout on a screen smaller than it: the window takes what
// the screen has, and two scroll bars along its right and bottom edges move
// its controls, all together and unchanged among themselves, so that every
// one can be reached. On a screen that holds the window they stay hidden and
// nothing moves.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

namespace trefomat::ui {

class PosuvnikyOkna : public QObject {
  Q_OBJECT

 public:
  /// okno's controls are laid out for an inside of obsah.
  PosuvnikyOkna(QWidget& okno, QSize obsah);

  /// The inside the controls are laid out for, once the frame is known.
  void nastavObsah(QSize obsah);

  /// How far the controls are moved from their places: 0, 0 while the window
  /// holds them all.
  QPoint posun() const { return posun_; }
  QScrollBar* vodorovny() const { return vodorovny_; }
  QScrollBar* svisly() const { return svisly_; }

 protected:
  bool eventFilter(QObject* objekt, QEvent* event) override;

 private:
  void rozvrhni();
  void posunNa(QPoint posun);

  QWidget& okno_;
  QSize obsah_;
  QScrollBar* vodorovny_;
  QScrollBar* svisly_;
  QPoint posun_;
};

}  // namespace trefomat::ui
