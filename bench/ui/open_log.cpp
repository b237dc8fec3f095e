// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a log in the main window, off-screen, as Otevřít does, and prints how
// long it took and the longest time the window's event loop went unserved
// meanwhile, and the peak of its resident and of its virtual memory (which an
// address-space limit counts).
//
//   trefomat_open_log FILE
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "form.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: trefomat_open_log FILE\n");
    return 2;
  }
  const QString soubor = QString::fromLocal8Bit(argv[1]);
  trefomat::ui::TForm1 w;
  w.show();
  QCoreApplication::processEvents();

  // A timer of the event loop: the longest gap between its ticks is how long
  // the window could not answer.
  QElapsedTimer odTiku;
  qint64 nejdelsi = 0;
  QTimer hodiny;
  QObject::connect(&hodiny, &QTimer::timeout,
                   [&] { nejdelsi = std::max(nejdelsi, odTiku.restart()); });
  hodiny.start(10);
  odTiku.start();

  QElapsedTimer cas;
  cas.start();
  const bool ok = w.otevriZ(soubor);
  const qint64 ms = cas.elapsed();
  // A refusal's box would wait for a click.
  if (ok) QCoreApplication::processEvents();
  nejdelsi = std::max(nejdelsi, odTiku.elapsed());
  std::printf("%s: %lld lines in %lld ms, longest wait of the event loop %lld ms\n",
              ok ? "opened" : "refused", static_cast<long long>(w.Memo1->pocetRadku()),
              static_cast<long long>(ms), static_cast<long long>(nejdelsi));
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& rad : status.readAll().split('\n')) {
      if (rad.startsWith("VmPeak:") || rad.startsWith("VmHWM:"))
        std::printf("%s\n", rad.constData());
    }
  }
  return ok ? 0 : 1;
}
