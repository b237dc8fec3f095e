// trefomat: the billiard window.
#include <QApplication>

#include "form.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("trefomat"));
  trefomat::ui::TForm1 okno;
  okno.show();
  return QApplication::exec();
}
