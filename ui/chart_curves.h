// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's experiment curves without widgets: the curves there are, those
// cleared that "Obnovit" brings back, the one highlighted, which curve is the
// same as one before it, and what they span together. The window (chart.h)
// draws them as Qt Charts series and follows each change; plain C++, so that
// the rules can be tested without a window.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "curve.h"
#include "trefomat/experiment.h"

namespace trefomat::ui {

/// Same offset and same precision.
bool stejnyPokus(const Pokus& a, const Pokus& b);

/// One experiment's curve as its worker hands it over.
struct VysledekPokusu {
  Pokus pokus;
  long long delka = 0;  // steps asked for
  std::vector<BodKrivky> kreslene;
  std::optional<Rust> rust;
  std::exception_ptr chyba;  // why the run stopped early, null when it ran to the end
};

/// An experiment's curve in the chart: the result and what its points span.
struct KrivkaPokusu {
  VysledekPokusu vysledek;
  RozsahKrivek rozsah;
};

/// A change of KrivkyGrafu, for whoever draws its curves.
struct ZmenaKrivek {
  enum class Druh {
    Pridana,      // a new curve at the end, the one at index krivka
    Nahrazena,    // the curve at index krivka has a new result
    Vymazany,     // every curve is gone
    Zvyrazneni,   // another curve is highlighted, or none
    Obnovitelne,  // whether there are cleared curves to bring back changed
  };
  Druh druh;
  std::size_t krivka = 0;
};

class KrivkyGrafu {
 public:
  using Pozorovatel = std::function<void(const ZmenaKrivek&)>;
  /// Calls pozorovatel after each change from now on, instead of the one
  /// before.
  void sleduj(Pozorovatel pozorovatel) { pozorovatel_ = std::move(pozorovatel); }

  /// The curves in the order they were first added.
  const std::vector<KrivkaPokusu>& krivky() const { return krivky_; }
  /// The index of the curve of pokus (same offset and precision), if any.
  std::optional<std::size_t> najdi(const Pokus& pokus) const;
  /// True when the curve of pokus is there from a run of delka steps: it
  /// need not be computed again.
  bool uzJe(const Pokus& pokus, long long delka) const;

  /// Adds the curve, or gives the curve of the same experiment the new
  /// result (a longer run); returns its index. Announces Pridana or
  /// Nahrazena.
  std::size_t pridej(const VysledekPokusu& vysledek);
  /// Removes every curve and the highlight, keeping the curves for obnov;
  /// returns false, changing nothing, when there are none. Announces
  /// Vymazany and Obnovitelne.
  bool vymaz();
  /// Brings the cleared curves back after those added since, all but the
  /// ones added again; returns false when there were none. Announces each
  /// curve as pridej does, then Obnovitelne.
  bool obnov();
  /// True while there are cleared curves to bring back.
  bool lzeObnovit() const { return !smazane_.empty(); }
  /// Forgets the cleared curves: new runs end what obnov would bring back.
  /// Announces Obnovitelne when there were any.
  void zapomenSmazane();

  /// Highlights the curve of pokus instead of any other; returns false,
  /// changing nothing, when it is not there. Announces Zvyrazneni.
  bool zvyrazni(const Pokus& pokus);
  /// Ends the highlight; announces Zvyrazneni when there was one.
  void zrusZvyrazneni();
  /// True when the curve at index i is the highlighted one.
  bool zvyraznena(std::size_t i) const;

  /// The index of an earlier curve the same point for point as the one at
  /// index i, in the same precision and length: the offset of i was lost in
  /// rounding the start to that precision. None when i is the first such.
  std::optional<std::size_t> stejnaDriv(std::size_t i) const;

  /// What the curves span together; all zero when there are none.
  RozsahKrivek rozsah() const;

 private:
  void ohlas(ZmenaKrivek::Druh druh, std::size_t krivka = 0) const;

  std::vector<KrivkaPokusu> krivky_;
  std::vector<VysledekPokusu> smazane_;  // what obnov brings back
  std::optional<Pokus> zvyrazneny_;
  Pozorovatel pozorovatel_;
};

}  // namespace trefomat::ui
