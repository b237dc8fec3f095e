// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch lyapunov: the largest Lyapunov exponent of the first game,
// or all eight.
#pragma once

#include <QTextStream>

#include <optional>

#include "command.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"
#include "trefomat/spectrum.h"

namespace trefomat::batch {

struct VolbyLyapunova {
  long double time = 1e6;
  long double interval = 10;
  long double delta = 0;  // 0: the precision's default
  Presnost presnost = Presnost::Double;
  bool spectrum = false;
  long double transient = kVychoziPrechod;  // --spectrum only
  long long seed = 1;
  long long blocks = 0;           // given: each block's exponents as TSV instead of the summary
  long long histogram = 0;        // given with blocks: the blocks' exponents counted in bins
  std::optional<StartHry> start;  // none: the start scene's first game
  Oddelovac sep;
};

/// Exit status 1 when the measurement ends in a floating-point error.
int lyapunov(const VolbyLyapunova& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazLyapunov;

}  // namespace trefomat::batch
