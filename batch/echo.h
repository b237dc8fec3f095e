// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch echo: time reversed after a timed run and run back as long
// again (Relace::obrat), how far each game comes back from its start, and
// the echo horizon, the least forward time after which the first game no
// longer comes back.
#pragma once

#include <QTextStream>

#include <optional>
#include <vector>

#include "command.h"
#include "trefomat/core.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyOzveny {
  std::vector<long long> casy{1000};  // --time: forward legs, whole multiples of a tick
  std::vector<Presnost> presnosti{Presnost::Single};
  Posun posun;
  std::optional<StartHry> start;  // the first game; none: the start scene's
  long double threshold = 10;
  bool horizon = false;
  long long step = 10;        // --horizon: the grid of forward times
  long long maxTime = 20000;  // --horizon: searched up to
  int jobs = 1;
  Oddelovac sep;
};

/// Exit status 1 when a run ends in an error.
int echo(const VolbyOzveny& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazEcho;

}  // namespace trefomat::batch
