// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool: its command line as a plain struct, and one function per
// command, on the same calls as the window.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

#include "trefomat/log.h"

namespace trefomat::batch {

/// Exit status of a command line that does not parse.
inline constexpr int kChybneArgumenty = 2;

/// A parsed command line. The commands and options are English, as their users
/// type them.
struct Volby {
  enum class Prikaz { Help, Version, Run, Step, Check };
  Prikaz prikaz = Prikaz::Help;
  long long ticks = 1000;   // run
  bool divergence = false;  // run
  long long count = 1;      // step
  Oddelovac sep;            // every command
  QString output;           // run, step; empty: standard output
  QString file;             // check
};

/// The outcome of parsing: the options, or the one-line reason they are wrong.
struct RozborArgumentu {
  Volby volby;
  std::optional<QString> chyba;
  QString napoveda;  // the --help text
};

/// Parses the arguments (the program name first); never exits or prints.
RozborArgumentu rozeberArgumenty(const QStringList& argumenty);

/// Writes "trefomat-batch: REASON" and the usage to err; returns kChybneArgumenty.
int chybaPouziti(QTextStream& err, const QString& duvod);

/// Each command returns the exit status: 0 success, 1 failure, with the
/// messages already written to err.
int run(const Volby& v, QTextStream& out, QTextStream& err);
int step(const Volby& v, QTextStream& out, QTextStream& err);
int check(const Volby& v, QTextStream& out, QTextStream& err);

}  // namespace trefomat::batch
