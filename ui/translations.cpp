// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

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

}  // namespace trefomat::ui
