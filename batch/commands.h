// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool: its command line as a plain struct, and one function per
// command, on the same calls as the window.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <string>
#include <vector>

#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"
#include "trefomat/offset.h"

namespace trefomat::batch {

/// Exit status of a command line that does not parse.
inline constexpr int kChybneArgumenty = 2;

/// An offset as typed and as read; desetinne is the text with a full stop
/// and no plus sign, which a precision finer than long double reads.
struct HodnotaPosunu {
  QString text;
  long double hodnota = 0;
  std::string desetinne;
};

/// The start scene's offset of one run.
inline Posun posun(const HodnotaPosunu& x, const HodnotaPosunu& y) {
  return {{x.hodnota, x.text.toStdString(), x.desetinne},
          {y.hodnota, y.text.toStdString(), y.desetinne}};
}

/// A parsed command line. The commands and options are English, as their users
/// type them.
struct Volby {
  enum class Prikaz { Help, Version, Run, Step, Check, Horizon, Lyapunov, Law };
  Prikaz prikaz = Prikaz::Help;
  long long ticks = 1000;   // run (1000), horizon (20000)
  bool divergence = false;  // run
  long long count = 1;      // step
  Oddelovac sep;            // every command
  QString output;           // run, step; empty: standard output
  QString file;             // check
  // run, step: one value each; horizon: every combination
  std::vector<HodnotaPosunu> offsetX{{QStringLiteral("0.1"), 0.1L, "0.1"}};
  std::vector<HodnotaPosunu> offsetY{{QStringLiteral("0"), 0, "0"}};
  std::vector<Presnost> precision{Presnost::Single};
  long double threshold = 10;  // horizon
  int jobs = 1;                // horizon
  int shard = 0;               // horizon: this machine's part K of shards N
  int shards = 1;
  long long ensemble = 0;             // horizon: runs per radius (0: the sweep of offsets); law
  std::vector<HodnotaPosunu> radius;  // horizon --ensemble: offset lengths
  long long seed = 1;                 // horizon --ensemble, law: the directions' seed
  bool summary = false;               // horizon --ensemble: statistics instead of runs
  int decadeFrom = 3;                 // law: offsets 10^-decadeFrom to 10^-decadeTo across
  int decadeTo = 14;
  std::vector<Presnost> along;        // law: the precisions along the path
  std::optional<long double> lambda;  // law: given instead of measured
  bool tsv = false;                   // law: the points instead of the fits
  long double interval = 10;          // lyapunov
  long double time = 1e6;             // lyapunov
  long double delta = 0;              // lyapunov; 0: the precision's default
  bool spectrum = false;              // lyapunov
  std::optional<StartHry> start;      // lyapunov; none: the start scene's first game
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
int horizon(const Volby& v, QTextStream& out, QTextStream& err);
int lyapunov(const Volby& v, QTextStream& out, QTextStream& err);
int law(const Volby& v, QTextStream& out, QTextStream& err);

}  // namespace trefomat::batch
