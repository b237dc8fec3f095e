// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat: the billiard window.
#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <csignal>

#include "form.h"
#include "translations.h"

int main(int argc, char* argv[]) {
  // A file size limit (ulimit -f) then fails a save with "File too large",
  // shown in the error box with the old file kept, instead of killing the
  // window.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("trefomat"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TREFOMAT_VERSION));
  // Lets the desktop match the window to its launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("cz.trefomat.Trefomat"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("cz.trefomat.Trefomat")));
  const trefomat::ui::Preklady preklady(QLocale::system());
  trefomat::ui::TForm1 okno;
  okno.show();
  return QApplication::exec();
}
