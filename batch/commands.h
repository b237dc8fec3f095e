// The batch tool's three commands, on the same core calls as the window.
#pragma once

#include <QString>
#include <QTextStream>

#include "trefomat/log.h"

namespace trefomat::batch {

struct Output {
  QString file;  // empty: standard output
};

// Each returns the process exit code: 0 success, 1 failure (messages already
// written to err).
int run(long long ticks, bool divergence, Separator sep, const Output& out, QTextStream& err);
int step(long long count, Separator sep, const Output& out, QTextStream& err);
int check(const QString& file, Separator sep, QTextStream& out, QTextStream& err);

}  // namespace trefomat::batch
