// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch lyapunov: the largest Lyapunov exponent of the first game,
// or all eight.
#pragma once

#include <QTextStream>

#include <optional>

#include "command.h"
#include "trefomat/bounds.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"
#include "trefomat/spectrum.h"

namespace trefomat::batch {

// The values its checks weigh (bounds.h), and the rest.
struct VolbyLyapunova : MezeLyapunova {
  long long seed = 1;
  long long histogram = 0;  // given with blocks: the blocks' exponents counted in bins
  Oddelovac sep;
};

/// Exit status 1 when the measurement ends in a floating-point error.
int lyapunov(const VolbyLyapunova& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazLyapunov;

}  // namespace trefomat::batch
