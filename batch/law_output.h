// SPDX-License-Identifier: GPL-3.0-or-later
// What law writes: the points of its sweeps for --tsv, its three slopes as
// key and value lines, and the command line that makes them again.
#pragma once

#include <QTextStream>

#include <optional>
#include <vector>

#include "law.h"
#include "provenance.h"
#include "trefomat/law.h"
#include "trefomat/lyapunov.h"

namespace trefomat::batch {

/// The points of both sweeps of every reference, one line each, with the
/// statistics of horizon --summary; then each reference's two slopes, their
/// points counted in runs and the slope's error from its fit in stderr.
void zapisBodyZakona(const std::vector<ReferenceZakona>& reference, Presnost napric, Oddelovac sep,
                     QTextStream& out);

/// The three slopes over the references, in time units per decade or digit,
/// with their errors; podlaha is the lowest floor across, none when no
/// reference reached one.
void zapisPrimkyZakona(const VolbyZakona& v, const std::vector<ReferenceZakona>& reference,
                       const Lyapunov& l, std::optional<long double> podlaha, QTextStream& out);

/// The run as a command line with every default filled in; --jobs changes no
/// figure and is left out.
Puvod puvodZakona(const VolbyZakona& v);

}  // namespace trefomat::batch
