// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov_limits.h"

#include "trefomat/bounds.h"

namespace trefomat::batch {

long double casLyapunova(const VolbyLyapunova& v) { return trefomat::casLyapunova(v); }

std::optional<QString> vadaLyapunova(const VolbyLyapunova& v) {
  const auto vada = textVadyLyapunova(v);
  if (!vada) return std::nullopt;
  return QString::fromStdString(*vada);
}

}  // namespace trefomat::batch
