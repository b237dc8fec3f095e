// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch gaps: the times between the collisions of the first game's
// two balls, summarised or as a histogram.
#pragma once

#include <QTextStream>

#include <optional>
#include <vector>

#include "command.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyMezer {
  long double time = 2e7;
  Presnost presnost = Presnost::Double;
  std::optional<StartHry> start;  // none: the start scene's first game
  std::vector<long double> over{1000, 2000, 10000};
  bool histogram = false;
  long long bins = 10;  // a decade, --histogram
  Oddelovac sep;
};

/// Exit status 1 when the run ends in an error of its arithmetic or clock.
int gaps(const VolbyMezer& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazGaps;

}  // namespace trefomat::batch
