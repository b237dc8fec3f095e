// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch check: reads a position log as the window does and names
// the lines that do not read.
#pragma once

#include <QString>
#include <QTextStream>

#include "command.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyKontroly {
  QString file;
  Oddelovac sep;
};

/// Exit status 1 when a line does not read or the file cannot be read.
int check(const VolbyKontroly& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazCheck;

}  // namespace trefomat::batch
