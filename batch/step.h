// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch step: single event steps and the position log.
#pragma once

#include <QString>
#include <QTextStream>

#include "command.h"
#include "trefomat/core.h"
#include "trefomat/experiment.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyKroku {
  long long count = 1;
  Posun posun;
  Presnost presnost = Presnost::Single;
  Oddelovac sep;
  QString output;  // empty: standard output
};

int step(const VolbyKroku& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazStep;

}  // namespace trefomat::batch
