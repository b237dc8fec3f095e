// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov_limits.h"

#include "trefomat/bounds.h"

namespace trefomat::batch {

// Hands the command's values to the library's limit functions and turns their messages into
// QString, an empty result staying nullopt; without trefomat:: this call would pick this very
// function and recurse without end.
long double casLyapunova(const VolbyLyapunova& v) { return trefomat::casLyapunova(v); }

std::optional<QString> vadaLyapunova(const VolbyLyapunova& v) {
  const auto vada = textVadyLyapunova(v);
  if (!vada) return std::nullopt;
  return QString::fromStdString(*vada);
}

std::optional<QString> varovaniHodin(const VolbyLyapunova& v) {
  const auto varovani = textVarovaniHodin(v);
  if (!varovani) return std::nullopt;
  return QString::fromStdString(*varovani);
}

}  // namespace trefomat::batch
