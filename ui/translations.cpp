// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

#include "trefomat/fp.h"
#include "trefomat/trajectory.h"

namespace trefomat::ui {

Preklady::Preklady(const QLocale& jazyk) {
  // A language without a translation keeps the English texts.
  if (qt_.load(jazyk, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qt_);
  }
  // Built into the program.
  if (nase_.load(jazyk, QStringLiteral("trefomat"), QStringLiteral("_"),
                 QStringLiteral(":/i18n"))) {
    QCoreApplication::installTranslator(&nase_);
  }
}

Preklady::~Preklady() {
  QCoreApplication::removeTranslator(&nase_);
  QCoreApplication::removeTranslator(&qt_);
}

QString textChyby(const std::exception_ptr& chyba) {
  // The main window's context, where the catalogue has always kept these:
  // an error in the chart's run reads as one in the window. Written out each
  // time, as lupdate reads only a literal context.
  try {
    std::rethrow_exception(chyba);
  } catch (const FloatErrorNaRadku& e) {
    return QCoreApplication::translate("trefomat::ui::TForm1", "%1 on line %2 of the log")
        .arg(textChyby(std::make_exception_ptr(FloatError(e.kind()))))
        .arg(e.radek());
  } catch (const FloatError& e) {
    switch (e.kind()) {
      case FloatError::Kind::Invalid:
        return QCoreApplication::translate("trefomat::ui::TForm1",
                                           "Invalid floating point operation");
      case FloatError::Kind::DivisionByZero:
        return QCoreApplication::translate("trefomat::ui::TForm1",
                                           "Floating point division by zero");
      case FloatError::Kind::Overflow:
        return QCoreApplication::translate("trefomat::ui::TForm1", "Floating point overflow");
    }
    return QCoreApplication::translate("trefomat::ui::TForm1", "Floating point error");
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QCoreApplication::translate("trefomat::ui::TForm1", "Unknown error");
  }
}

}  // namespace trefomat::ui
