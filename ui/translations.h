// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts and the program's messages in the user's language.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace trefomat::ui {

// Installed for as long as it lives. The captions of the window are Czech in
// every language; what follows the language are Qt's texts (dialogs, buttons)
// and the program's own messages.
class Preklady {
 public:
  explicit Preklady(const QLocale& jazyk);
  ~Preklady();
  Preklady(const Preklady&) = delete;
  Preklady& operator=(const Preklady&) = delete;

 private:
  QTranslator qt_;
  QTranslator nase_;
};

}  // namespace trefomat::ui
