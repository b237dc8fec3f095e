// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch step: single event steps and the position log.
#pragma once

#include <QString>
#include <QTextStream>

#include <optional>

#include "command.h"
#include "reference_options.h"
#include "trefomat/core.h"
#include "trefomat/experiment.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyKroku {
  long long count = 1;
  bool state = false;  // the state after each step instead of the log
  std::optional<StartHry> start;
  std::optional<StavStartu> stav;  // --start with a state line's numbers
  Posun posun;
  Presnost presnost = Presnost::Single;
  Oddelovac sep;
  QString output;  // empty: standard output
};

int step(const VolbyKroku& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazStep;

}  // namespace trefomat::batch
