// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the window's message boxes in a test and keeps their texts.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace trefomat::ui {

// A box can be held open for a while, as a user would, to see what happens
// meanwhile.
class Schranky : public QObject {
 public:
  explicit Schranky(int drzetMs = 0) : drzetMs_(drzetMs) {
    connect(&hlidac_, &QTimer::timeout, this, &Schranky::zkontroluj);
    hlidac_.start(5);
  }
  QStringList texty;
  std::function<void()> priOtevreni;

 private:
  void zkontroluj() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!otevreno_.isValid()) {
      otevreno_.start();
      if (priOtevreni) priOtevreni();
    }
    if (otevreno_.elapsed() < drzetMs_) return;
    otevreno_.invalidate();
    texty << box->text();
    box->done(QMessageBox::Ok);
  }

  int drzetMs_;
  QTimer hlidac_;
  QElapsedTimer otevreno_;
};

}  // namespace trefomat::ui
