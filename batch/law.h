// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch law: how much predictable time a digit of knowledge buys,
// measured three ways.
#pragma once

#include <QTextStream>

#include <optional>
#include <vector>

#include "command.h"
#include "trefomat/bounds.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat::batch {

// The values its checks weigh (bounds.h), and the rest.
struct VolbyZakona : MezeZakona {
  long long seed = 1;  // of the directions across and of the bootstrap's resamples
  long double threshold = 10;
  int jobs = 1;
  Oddelovac sep;
};

/// Exit status 1 when a run ends in an error.
int law(const VolbyZakona& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazLaw;

}  // namespace trefomat::batch
