// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts and the program's messages in the user's language.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <exception>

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

/// The message of an error that ended a handler or a run, in the user's
/// language: the core's floating-point errors by their kind, the others by
/// what they say.
QString textChyby(const std::exception_ptr& chyba);

}  // namespace trefomat::ui
