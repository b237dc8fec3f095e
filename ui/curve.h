// SPDX-License-Identifier: GPL-3.0-or-later
// The distance record as the chart draws it: thinned to what a window can
// show, beside its growth (trefomat/growth.h). Plain C++, no widgets, so that
// the thinning can be tested and timed on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "trefomat/growth.h"

namespace trefomat::ui {

/// A record of any length, kept whole for zooming and also in at most
/// nejvicUseku segments of equal length, each remembered by its lowest and
/// highest positive distance, so that a spike or a dip survives the
/// thinning. Zero distances are counted but never drawn: a logarithmic axis
/// has no place for them.
class ProredenaKrivka {
 public:
  /// The default gives about two points per pixel of the chart's width; Qt
  /// Charts spends time on every drawn point of a changed series.
  explicit ProredenaKrivka(std::size_t nejvicUseku = 400);

  /// Adds the next point (times never decrease); constant time, apart from
  /// halving the segments each time their number reaches the limit.
  void pridej(BodKrivky bod);

  /// The points to draw, in time order: for each segment its lowest and
  /// highest point, then the last point added. At most 2 nejvicUseku + 3.
  std::vector<BodKrivky> kreslene() const;
  /// The same split in two: the points of the closed segments, which change
  /// only when a segment closes (once in delka ticks), and the growing end
  /// from the last of those on. A tick redraws only the end; Qt Charts
  /// spends time on every point of a changed series.
  std::vector<BodKrivky> ustalene() const;
  std::vector<BodKrivky> konecKrivky() const;
  /// Grows each time ustalene changes; records made apart never share a
  /// value, so that a record started afresh is never taken for the old one.
  std::uint64_t zmenUstalenych() const { return zmenUstalenych_; }
  /// The points to draw between the times od and po, thinned afresh into at
  /// most useku segments of that stretch, with the nearest positive point on
  /// each side outside it, so that the curve runs to the plot's edges. Costs
  /// time in the number of points in the stretch, not in the whole record.
  std::vector<BodKrivky> kreslene(double od, double po, std::size_t useku) const;
  /// Where the stretch from od to po lies in the record: the index of its
  /// first point and one past its last. A drawing of the stretch changes
  /// only when these do.
  std::pair<std::size_t, std::size_t> usek(double od, double po) const;

  std::size_t pocet() const { return pocet_; }
  /// The time of the last point, 0 when empty.
  double posledniCas() const { return posledni_.cas; }
  /// The smallest and largest positive distance, 0 when there is none.
  double nejmensi() const { return nejmensi_; }
  double nejvetsi() const { return nejvetsi_; }

 private:
  struct Usek {
    // Indices order the two points in time; -1 when the segment has only
    // zero distances.
    BodKrivky nizsi, vyssi;
    long long iNizsi = -1, iVyssi = -1;
    void pridej(BodKrivky bod, long long i);
    void pripoj(const Usek& dalsi);
    void vypis(std::vector<BodKrivky>& kam) const;
  };

  std::size_t nejvicUseku_;
  std::vector<BodKrivky> vse_;  // 16 bytes a tick: a day's run is some 20 MB
  std::size_t delkaUseku_ = 1;
  std::vector<Usek> useky_;
  Usek otevreny_;
  std::size_t vOtevrenem_ = 0;
  std::size_t pocet_ = 0;
  std::uint64_t zmenUstalenych_;
  BodKrivky posledni_;
  double nejmensi_ = 0;
  double nejvetsi_ = 0;
};

/// The points of a curve between the times od and po, those outside cut off
/// where the line crosses od and po (the distance interpolated as the
/// logarithmic axis draws it): no picture, SVG included, draws a curve
/// outside its plot.
std::vector<BodKrivky> orizni(const std::vector<BodKrivky>& body, double od, double po);

/// What the curves span: the last time and the smallest and largest
/// positive distance (0 when there is none).
struct RozsahKrivek {
  double konec = 0;
  double nejmensi = 0;
  double nejvetsi = 0;
  /// Widened to hold r as well.
  void pridej(const RozsahKrivek& r);
};

/// A record as the chart keeps it: the thinned curve and its growth.
struct ZaznamKrivky {
  ProredenaKrivka krivka;
  RustovaFaze rust;
  void pridej(BodKrivky bod) {
    krivka.pridej(bod);
    rust.pridej(bod);
  }
};

}  // namespace trefomat::ui
