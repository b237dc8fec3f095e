// SPDX-License-Identifier: GPL-3.0-or-later
// The lyapunov command's values against what its precision can hold: a run
// its clock can count, intervals its clock can tell apart, a start separation
// its numbers can hold beside the table's coordinates, and work that ends
// within the hour a command may take.
#pragma once

#include <QString>

#include <optional>

#include "lyapunov.h"

namespace trefomat::batch {

/// Why lyapunov cannot give a true figure with these values, naming the
/// option; nullopt when it can.
std::optional<QString> vadaLyapunova(const VolbyLyapunova& v);

/// The warning that the clock of v's precision is spaced too widely before
/// --time ends for the two-copy method to compare its copies at events,
/// naming the time from which it is; nullopt when it is not.
std::optional<QString> varovaniHodin(const VolbyLyapunova& v);

/// The seconds a run of lyapunov with these values takes (casKroku), apart
/// from the renormalisations of the two-copy method.
long double casLyapunova(const VolbyLyapunova& v);

}  // namespace trefomat::batch
