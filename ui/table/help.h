// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's help (F1): what the table shows, the lesson in three
// steps and the keys.
#pragma once

#include <QDialog>

namespace trefomat::ui {

class NapovedaStolu : public QDialog {
  Q_OBJECT

 public:
  explicit NapovedaStolu(QWidget* parent = nullptr);

  /// The help's text, as HTML.
  static QString text();
};

}  // namespace trefomat::ui
