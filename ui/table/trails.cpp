// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/trails.h"

namespace trefomat::ui {

void Stopy::pridej(const TStul& stul) {
  const auto pocet = static_cast<std::size_t>(stul.pocet);
  if (pocet != koule_) {
    vymaz();
    koule_ = pocet;
  }
  casy_.push_back(stul.cas);
  for (std::size_t i = 0; i < pocet; ++i) body_.push_back({stul.koule[i].x, stul.koule[i].y});
  // The oldest line must still reach back to the limit: its start stays.
  const float mez = stul.cas - kNejdelsi;
  while (casy_.size() > 1 && casy_[1] <= mez) {
    casy_.pop_front();
    body_.erase(body_.begin(), body_.begin() + static_cast<std::ptrdiff_t>(koule_));
  }
}

void Stopy::vymaz() {
  casy_.clear();
  body_.clear();
}

}  // namespace trefomat::ui
