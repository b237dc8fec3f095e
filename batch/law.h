// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch law: how much predictable time a digit of knowledge buys,
// measured three ways.
#pragma once

#include <QTextStream>

#include <optional>
#include <vector>

#include "command.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyZakona {
  // Across: offsets 10^-decadeFrom to 10^-decadeTo, ensemble runs each.
  int decadeFrom = 3;
  int decadeTo = 14;
  long long ensemble = 100;
  long long seed = 1;
  // Independent references: stretches of the first game spacing apart, the
  // first at from along it, from start (none: the start scene's).
  long long references = 16;
  // Beyond the longest run of a reference (26000 time units along the path
  // in 100 digits), so that no two references share a stretch.
  long double spacing = 30000;
  long double from = 0;
  // Across, above 0: run i of each decade from its own state, that far apart
  // along the first game after its reference; 0: all from the reference.
  long double acrossSpacing = 0;
  std::optional<StartHry> start;
  Presnost presnost = Presnost::Extended;
  std::vector<Presnost> along;  // the precisions along the path
  long double threshold = 10;
  long long ticks = 20000;
  int jobs = 1;
  long double time = 1e6;             // of the Lyapunov exponent
  std::optional<long double> lambda;  // given instead of measured
  bool tsv = false;                   // the points instead of the fits
  Oddelovac sep;
};

/// Exit status 1 when a run ends in an error.
int law(const VolbyZakona& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazLaw;

}  // namespace trefomat::batch
