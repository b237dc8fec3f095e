// SPDX-License-Identifier: GPL-3.0-or-later
// The trails of the table view: where each ball was over the last stretch of
// time, taken from the table at every logged step and at the end of every
// tick. Between two such moments a ball moves in a straight line, so the
// points joined by lines are its path. Plain C++, no widgets.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "trefomat/log.h"
#include "trefomat/types.h"

namespace trefomat::ui {

class Stopy {
 public:
  /// The longest trail a view can ask for, in time units.
  static constexpr float kNejdelsi = 2000;

  /// Adds the positions of every ball at the table's time; points older than
  /// kNejdelsi before it are dropped, all but the one the oldest line starts
  /// from. A table with another number of balls starts the trails anew.
  void pridej(const TStul& stul);
  void vymaz();

  std::size_t pocetKouli() const { return koule_; }
  /// Moments kept, oldest first.
  std::size_t pocetBodu() const { return casy_.size(); }
  float cas(std::size_t k) const { return casy_[k]; }
  /// Ball i's position at moment k.
  TBod bod(std::size_t k, std::size_t i) const { return body_[k * koule_ + i]; }

 private:
  std::size_t koule_ = 0;
  std::deque<float> casy_;
  std::deque<TBod> body_;
};

}  // namespace trefomat::ui
