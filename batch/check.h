// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch check: reads position logs as the window does and names
// the lines that do not read.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "command.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyKontroly {
  QStringList files;
  Oddelovac sep;
};

/// Exit status 1 when a line of any file does not read, a file is no log or
/// cannot be read.
int check(const VolbyKontroly& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazCheck;

}  // namespace trefomat::batch
