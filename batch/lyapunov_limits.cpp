// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov_limits.h"

#include "trefomat/bounds.h"

namespace trefomat::batch {
namespace {

MezeLyapunova meze(const VolbyLyapunova& v) {
  return {v.time, v.interval, v.delta, v.presnost, v.spectrum, v.transient, v.blocks, v.start};
}

}  // namespace

long double casLyapunova(const VolbyLyapunova& v) { return trefomat::casLyapunova(meze(v)); }

std::optional<QString> vadaLyapunova(const VolbyLyapunova& v) {
  const auto vada = textVadyLyapunova(meze(v));
  if (!vada) return std::nullopt;
  return QString::fromStdString(*vada);
}

}  // namespace trefomat::batch
