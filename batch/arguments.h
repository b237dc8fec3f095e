// SPDX-License-Identifier: GPL-3.0-or-later
// The arguments of trefomat-batch read into a command and its options, or
// into the help, the version, or the reason they are wrong.
#pragma once

#include <QString>
#include <QStringList>

#include <any>
#include <optional>

#include "command.h"

namespace trefomat::batch {

struct RozborArgumentu {
  /// The command named, also when its arguments are wrong or its help is asked.
  const Prikaz* prikaz = nullptr;
  /// Its options, read, when it is to run (the struct of its own, such as VolbyBehu).
  std::any volby;
  /// The one line that says what is wrong with the arguments.
  std::optional<QString> chyba;
  /// The help asked for, to print instead of running.
  std::optional<QString> napoveda;
  bool verze = false;
};

/// Parses the arguments (the program name first); never exits or prints.
/// The command's options go after its name: only the help and the version
/// go before it.
RozborArgumentu rozeberArgumenty(const QStringList& argumenty);

}  // namespace trefomat::batch
