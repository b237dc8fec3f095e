// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a log in the main window, off-screen, as Otevřít does, and prints how
// long it took, the longest time the window's event loop went unserved
// meanwhile, how often the open showed its progress, the resident memory the
// log box holds per line once it is open, and the peak of the resident and of
// the virtual memory (which an address-space limit counts). With TICKS it
// then runs that many animation ticks, each shown in the box as the running
// window shows it, and prints what the box held per line they added.
//
//   trefomat_open_log FILE [TICKS]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>

#include "form.h"

namespace {

// A line of /proc/self/status in kB; 0 when it is missing.
long long stavKb(const char* pole) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& rad : status.readAll().split('\n')) {
    if (rad.startsWith(pole))
      return rad.mid(qstrlen(pole)).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

// The resident memory once what was freed has gone back to the system.
long long rezidentniKb() {
  ::malloc_trim(0);
  return stavKb("VmRSS:");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: trefomat_open_log FILE [TICKS]\n");
    return 2;
  }
  const QString soubor = QString::fromLocal8Bit(argv[1]);
  const long tiku = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
  trefomat::ui::TForm1 w;
  w.show();
  QCoreApplication::processEvents();
  const long long predKb = rezidentniKb();
  const qsizetype predRadku = w.Memo1->pocetRadku();

  // A timer of the event loop: the longest gap between its ticks is how long
  // the window could not answer.
  QElapsedTimer odTiku;
  qint64 nejdelsi = 0;
  QTimer hodiny;
  QObject::connect(&hodiny, &QTimer::timeout,
                   [&] { nejdelsi = std::max(nejdelsi, odTiku.restart()); });
  hodiny.start(10);
  odTiku.start();
  // The open's progress dialog, each time its value changes.
  int prubehu = 0;
  QTimer sledovani;
  QObject::connect(&sledovani, &QTimer::timeout, [&] {
    for (QProgressDialog* p : w.findChildren<QProgressDialog*>()) {
      if (p->property("sledovan").isNull()) {
        p->setProperty("sledovan", true);
        QObject::connect(p->findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                         [&prubehu] { ++prubehu; });
      }
    }
  });
  sledovani.start(0);
  // A message the open leaves (a refusal, a note) is printed and closed: its
  // box would wait for a click.
  QTimer schranky;
  QObject::connect(&schranky, &QTimer::timeout, [] {
    for (QWidget* okno : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(okno);
      if (box == nullptr || !box->isVisible()) continue;
      std::printf("message: %s\n", qPrintable(box->text()));
      box->done(QMessageBox::Ok);
    }
  });
  schranky.start(50);

  QElapsedTimer cas;
  cas.start();
  const bool ok = w.otevriZ(soubor);
  const qint64 ms = cas.elapsed();
  QCoreApplication::processEvents();
  nejdelsi = std::max(nejdelsi, odTiku.elapsed());
  hodiny.stop();
  sledovani.stop();
  const qsizetype radku = w.Memo1->pocetRadku();
  std::printf(
      "%s: %lld lines in %lld ms, longest wait of the event loop %lld ms, "
      "progress shown %d times\n",
      ok ? "opened" : "refused", static_cast<long long>(radku), static_cast<long long>(ms),
      static_cast<long long>(nejdelsi), prubehu);
  const long long otevrenoKb = rezidentniKb();
  if (ok && radku > predRadku) {
    std::printf("resident after opening: %lld MiB, %.0f bytes per line\n", otevrenoKb / 1024,
                double(otevrenoKb - predKb) * 1024 / double(radku - predRadku));
  }
  if (tiku > 0) {
    w.Button3Click();
    w.Timer1->stop();
    cas.start();
    for (long t = 0; t < tiku; ++t) {
      w.Timer1Timer();
      QCoreApplication::processEvents();
    }
    const long long poBehuKb = rezidentniKb();
    const qsizetype pridano = w.Memo1->pocetRadku() - radku;
    std::printf(
        "run: %ld ticks in %lld ms, %lld lines added, resident %lld MiB, %.0f bytes per "
        "added line\n",
        tiku, static_cast<long long>(cas.elapsed()), static_cast<long long>(pridano),
        poBehuKb / 1024,
        pridano > 0 ? double(poBehuKb - otevrenoKb) * 1024 / double(pridano) : 0.0);
  }
  std::printf("VmPeak: %lld kB\nVmHWM: %lld kB\n", stavKb("VmPeak:"), stavKb("VmHWM:"));
  return ok ? 0 : 1;
}
