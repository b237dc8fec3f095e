// SPDX-License-Identifier: GPL-3.0-or-later
// The help of every window (F1): what the table shows, the lesson in three
// steps and the keys.
#pragma once

#include <QDialog>

namespace trefomat::ui {

class NapovedaStolu : public QDialog {
  Q_OBJECT

 public:
  /// oddelovac: the decimal separator the fields take, in the lesson's
  /// offsets.
  explicit NapovedaStolu(const QString& oddelovac, QWidget* parent = nullptr);

  /// The help's text, as HTML.
  static QString text(const QString& oddelovac);
  void nastavOddelovac(const QString& oddelovac);
};

/// F1 in any of the program's windows: okno's help, made when first asked
/// for and written with the separator the program reads now.
NapovedaStolu* ukazNapovedu(QWidget& okno, const QString& oddelovac);

}  // namespace trefomat::ui
