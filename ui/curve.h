// SPDX-License-Identifier: GPL-3.0-or-later
// The distance record as the chart draws it: thinned to what a window can
// show, and the rate at which it grows. Plain C++, no widgets, so that both
// can be tested and timed on their own.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace trefomat::ui {

struct BodKrivky {
  double cas = 0;
  double vzdalenost = 0;
};

/// A record of any length kept in at most nejvicUseku segments of equal
/// length, each remembered by its lowest and highest positive distance, so
/// that a spike or a dip survives the thinning. Zero distances are counted
/// but never drawn: a logarithmic axis has no place for them.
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
  std::size_t delkaUseku_ = 1;
  std::vector<Usek> useky_;
  Usek otevreny_;
  std::size_t vOtevrenem_ = 0;
  std::size_t pocet_ = 0;
  BodKrivky posledni_;
  double nejmensi_ = 0;
  double nejvetsi_ = 0;
};

/// A straight line ln(vzdalenost) = lnZacatku + lambda (cas - odCasu) fitted
/// over the phase of exponential growth.
struct Rust {
  double lambda = 0;     // per time unit
  double lnZacatku = 0;  // ln of the fitted distance at odCasu
  double odCasu = 0;
  double doCasu = 0;
  std::size_t bodu = 0;
  /// How much of the points' spread the line explains: 1 for points on it,
  /// near 0 for a cloud or steps that no straight line follows.
  double r2 = 1;
  /// True when the slope means something as a number: the line explains
  /// the points (r2 at least kPresvedcivy) over at least kNejkratsiFaze time
  /// units, a few collisions, not the single jump of one.
  bool presvedcivy() const { return r2 >= kPresvedcivy && doCasu - odCasu >= kNejkratsiFaze; }
  static constexpr double kPresvedcivy = 0.9;
  static constexpr double kNejkratsiFaze = 200;
  /// ln 2 / lambda.
  double casDoZdvojeni() const;
  double vzdalenostV(double cas) const;
};

/// Finds the phase of exponential growth in a record as it grows, point by
/// point in constant time, and fits it by least squares.
class RustovaFaze {
 public:
  /// Where the table's size starts to bound the distance: a tenth of its
  /// height.
  static constexpr double kNasyceni = 10;

  void pridej(BodKrivky bod);
  /// The fit, or nullopt while the growth is not yet clear.
  std::optional<Rust> vysledek() const;

 private:
  void zacniOd(BodKrivky bod);

  double prvni_ = 0;  // the first positive distance
  bool ukoncena_ = false;
  // Sums over the phase so far, times taken from its start for precision.
  double odCasu_ = 0;
  double posledni_ = 0;
  double doCasu_ = 0;
  std::size_t n_ = 0;
  double st_ = 0, sy_ = 0, stt_ = 0, sty_ = 0, syy_ = 0;
};

/// The fit of a whole record: RustovaFaze fed with every point.
std::optional<Rust> prolozRust(const std::vector<BodKrivky>& body);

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
