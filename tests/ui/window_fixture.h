// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up that the window's tests share: a run started with Start/Stop
// whose ticks the test drives by hand, the chart opened on it, and what the
// text boxes and the saved files hold.
#pragma once

#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "form.h"

namespace trefomat::ui {

/// Whether the main window records the distances from the run's first tick.
enum class Vzdalenosti { bez, zaznamenat };

/// Presses Start/Stop (ticking the distances' check box first when asked),
/// stops the timer so that the test drives the ticks, and runs `tiku` ticks.
inline void spustRucne(TForm1& w, int tiku, Vzdalenosti vzdalenosti = Vzdalenosti::bez) {
  if (vzdalenosti == Vzdalenosti::zaznamenat) w.CheckBox1->setChecked(true);
  w.Button3Click();
  w.Timer1->stop();
  for (int t = 0; t < tiku; ++t) w.Timer1Timer();
}

/// spustRucne for `tiku` ticks, then Graf pressed; returns the chart window,
/// drawn from the record of those ticks.
inline OknoGrafu& grafPoTicich(TForm1& w, int tiku) {
  spustRucne(w, tiku);
  w.Button7Click();
  return *w.oknoGrafu();
}

/// The lines of a text box.
inline QStringList radky(const TMemo* memo) {
  QStringList r;
  for (qsizetype k = 0; k < memo->pocetRadku(); ++k) r << memo->radek(k);
  return r;
}

/// What a file holds, or "<missing>" when it cannot be read.
inline QByteArray obsah(const QString& soubor) {
  QFile f(soubor);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace trefomat::ui
