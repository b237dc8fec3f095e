// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_curves.h"

#include <algorithm>
#include <utility>

namespace trefomat::ui {
namespace {

// Computed once, when a curve is stored, so rozsah can join finished ranges without going over the
// points again. Each point enters with its distance in both distance fields.
RozsahKrivek rozsahBodu(const std::vector<BodKrivky>& body) {
  RozsahKrivek r;
  for (const BodKrivky& b : body) r.pridej({b.cas, b.vzdalenost, b.vzdalenost});
  return r;
}

}  // namespace

// The numeric values must be exactly equal; the texts of the offsets are not compared.
bool stejnyPokus(const Pokus& a, const Pokus& b) {
  return a.posun.x.hodnota == b.posun.x.hodnota && a.posun.y.hodnota == b.posun.y.hodnota &&
         a.presnost == b.presnost;
}

// The observer runs inside this call, so each method makes its change complete first.
void KrivkyGrafu::ohlas(ZmenaKrivek::Druh druh, std::size_t krivka) const {
  if (pozorovatel_) pozorovatel_({druh, krivka});
}

// At most one curve can match, since pridej overwrites a curve of the same experiment instead of
// adding a second.
std::optional<std::size_t> KrivkyGrafu::najdi(const Pokus& pokus) const {
  const auto i = std::find_if(krivky_.begin(), krivky_.end(), [&](const KrivkaPokusu& k) {
    return stejnyPokus(k.vysledek.pokus, pokus);
  });
  if (i == krivky_.end()) return std::nullopt;
  return std::size_t(i - krivky_.begin());
}

bool KrivkyGrafu::uzJe(const Pokus& pokus, long long delka) const {
  const std::optional<std::size_t> i = najdi(pokus);
  return i && krivky_[*i].vysledek.delka == delka;
}

std::size_t KrivkyGrafu::pridej(const VysledekPokusu& vysledek) {
  // A longer run of a curve that is there replaces it in its place.
  const std::optional<std::size_t> byla = najdi(vysledek.pokus);
  // A new curve's index is the size before emplace_back: with three curves there it is 3.
  const std::size_t i = byla.value_or(krivky_.size());
  if (!byla) krivky_.emplace_back();
  krivky_[i] = {vysledek, rozsahBodu(vysledek.kreslene)};
  ohlas(byla ? ZmenaKrivek::Druh::Nahrazena : ZmenaKrivek::Druh::Pridana, i);
  return i;
}

bool KrivkyGrafu::vymaz() {
  // Clearing an empty chart keeps what the last clearing would bring back.
  if (krivky_.empty()) return false;
  smazane_.clear();
  // Only the results are kept, since pridej computes the ranges anew when obnov calls it. The move
  // leaves krivky_ hollow, so it is cleared before anyone is told.
  for (KrivkaPokusu& k : krivky_) smazane_.push_back(std::move(k.vysledek));
  krivky_.clear();
  zvyrazneny_.reset();
  ohlas(ZmenaKrivek::Druh::Vymazany);
  ohlas(ZmenaKrivek::Druh::Obnovitelne);
  return true;
}

bool KrivkyGrafu::obnov() {
  if (smazane_.empty()) return false;
  // Curves added since the clearing stay; the cleared ones come back beside
  // them.
  for (const VysledekPokusu& v : std::exchange(smazane_, {})) {
    // smazane_ is already empty here, so an observer called from pridej finds nothing left to
    // restore. A curve added again since the clearing keeps its newer result.
    if (!najdi(v.pokus)) pridej(v);
  }
  ohlas(ZmenaKrivek::Druh::Obnovitelne);
  return true;
}

void KrivkyGrafu::zapomenSmazane() {
  if (smazane_.empty()) return;
  smazane_.clear();
  ohlas(ZmenaKrivek::Druh::Obnovitelne);
}

bool KrivkyGrafu::zvyrazni(const Pokus& pokus) {
  if (!najdi(pokus)) return false;
  // Kept as the experiment, not as an index, so the highlight stays on its curve when that gets a
  // new result.
  zvyrazneny_ = pokus;
  ohlas(ZmenaKrivek::Druh::Zvyrazneni);
  return true;
}

void KrivkyGrafu::zrusZvyrazneni() {
  if (!zvyrazneny_) return;
  zvyrazneny_.reset();
  ohlas(ZmenaKrivek::Druh::Zvyrazneni);
}

bool KrivkyGrafu::zvyraznena(std::size_t i) const {
  return zvyrazneny_ && i < krivky_.size() && stejnyPokus(*zvyrazneny_, krivky_[i].vysledek.pokus);
}

std::optional<std::size_t> KrivkyGrafu::stejnaDriv(std::size_t i) const {
  const VysledekPokusu& b = krivky_.at(i).vysledek;
  // Going up from 0 finds the first of several equal curves: if 0, 2 and 5 match, both 2 and 5
  // give 0.
  for (std::size_t j = 0; j < i; ++j) {
    const VysledekPokusu& a = krivky_[j].vysledek;
    // Equal sizes also let std::equal below take the second list by its start alone.
    if (a.pokus.presnost != b.pokus.presnost || a.delka != b.delka ||
        a.kreslene.size() != b.kreslene.size())
      continue;
    if (std::equal(a.kreslene.begin(), a.kreslene.end(), b.kreslene.begin(),
                   [](const BodKrivky& x, const BodKrivky& y) {
                     return x.cas == y.cas && x.vzdalenost == y.vzdalenost;
                   }))
      return j;
  }
  return std::nullopt;
}

RozsahKrivek KrivkyGrafu::rozsah() const {
  RozsahKrivek r;
  for (const KrivkaPokusu& k : krivky_) r.pridej(k.rozsah);
  return r;
}

}  // namespace trefomat::ui
