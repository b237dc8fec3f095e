// SPDX-License-Identifier: GPL-3.0-or-later
// What made an output: the build (version, commit, compiler and libraries)
// and the whole command, every option with the value the run used, defaults
// included, so that a figure can be made again from the file that holds it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat::batch {

/// The program's version, as --version prints it.
QString verzeProgramu();

/// The shortest text, with a full stop, that reads back as the same long double.
QString textZpet(long double x);

class Puvod {
 public:
  explicit Puvod(const char* prikaz);

  /// An option with its value as typed ("--precision", "digits:40").
  Puvod& volba(const char* jmeno, const QString& hodnota);
  /// A number, in the shortest text that reads back as the same long double.
  Puvod& cislo(const char* jmeno, long double x);
  Puvod& cele(const char* jmeno, long long n);
  /// A switch, written only when on.
  Puvod& prepinac(const char* jmeno, bool zapnut);
  Puvod& presnost(Presnost p);
  /// --start with the first game's eight numbers, the start scene's when none
  /// was given: that game given with --start is the start scene.
  Puvod& start(const std::optional<StartHry>& start);
  /// --separator with the character the numbers are written with.
  Puvod& oddelovac(Oddelovac sep);

  /// trefomat-batch COMMAND --option value ..., each value quoted for a shell
  /// where it needs it.
  QString prikazovaRadka() const;

  /// The build (puvodSestaveni) and the command as lines of key/value output.
  void zapisKlice(QTextStream& out) const;
  /// The same as "# " lines, for above the header of a table.
  void zapisKomentare(QTextStream& out) const;

 private:
  QStringList casti_;
};

}  // namespace trefomat::batch
