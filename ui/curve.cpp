// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve.h"

#include <algorithm>

namespace trefomat::ui {

ProredenaKrivka::ProredenaKrivka(std::size_t nejvicUseku)
    : nejvicUseku_(std::max<std::size_t>(2, nejvicUseku & ~std::size_t{1})) {
  useky_.reserve(nejvicUseku_);
}

void ProredenaKrivka::Usek::pridej(BodKrivky bod, long long i) {
  if (!(bod.vzdalenost > 0)) return;
  if (iNizsi < 0 || bod.vzdalenost < nizsi.vzdalenost) {
    nizsi = bod;
    iNizsi = i;
  }
  if (iVyssi < 0 || bod.vzdalenost > vyssi.vzdalenost) {
    vyssi = bod;
    iVyssi = i;
  }
}

void ProredenaKrivka::Usek::pripoj(const Usek& dalsi) {
  if (dalsi.iNizsi >= 0) pridej(dalsi.nizsi, dalsi.iNizsi);
  if (dalsi.iVyssi >= 0) pridej(dalsi.vyssi, dalsi.iVyssi);
}

void ProredenaKrivka::Usek::vypis(std::vector<BodKrivky>& kam) const {
  if (iNizsi < 0) return;
  if (iNizsi == iVyssi) {
    kam.push_back(nizsi);
  } else if (iNizsi < iVyssi) {
    kam.push_back(nizsi);
    kam.push_back(vyssi);
  } else {
    kam.push_back(vyssi);
    kam.push_back(nizsi);
  }
}

void ProredenaKrivka::pridej(BodKrivky bod) {
  otevreny_.pridej(bod, static_cast<long long>(pocet_));
  ++pocet_;
  posledni_ = bod;
  if (bod.vzdalenost > 0) {
    if (nejmensi_ == 0 || bod.vzdalenost < nejmensi_) nejmensi_ = bod.vzdalenost;
    nejvetsi_ = std::max(nejvetsi_, bod.vzdalenost);
  }
  if (++vOtevrenem_ < delkaUseku_) return;
  useky_.push_back(otevreny_);
  otevreny_ = {};
  vOtevrenem_ = 0;
  if (useky_.size() < nejvicUseku_) return;
  // Twice as long segments from pairs of neighbours: the drawn points stay
  // bounded however long the run, and a new point costs constant time except
  // here, once every nejvicUseku_ / 2 segments.
  for (std::size_t i = 0; i < useky_.size() / 2; ++i) {
    Usek spojeny = useky_[2 * i];
    spojeny.pripoj(useky_[2 * i + 1]);
    useky_[i] = spojeny;
  }
  useky_.resize(useky_.size() / 2);
  delkaUseku_ *= 2;
}

std::vector<BodKrivky> ProredenaKrivka::kreslene() const {
  std::vector<BodKrivky> body;
  body.reserve(2 * useky_.size() + 3);
  for (const Usek& u : useky_) u.vypis(body);
  otevreny_.vypis(body);
  // The curve reaches the present even when the last point is neither the
  // lowest nor the highest of its segment.
  if (posledni_.vzdalenost > 0 && (body.empty() || body.back().cas != posledni_.cas)) {
    body.push_back(posledni_);
  }
  return body;
}

void RozsahKrivek::pridej(const RozsahKrivek& r) {
  konec = std::max(konec, r.konec);
  if (r.nejmensi > 0 && (nejmensi == 0 || r.nejmensi < nejmensi)) nejmensi = r.nejmensi;
  nejvetsi = std::max(nejvetsi, r.nejvetsi);
}

}  // namespace trefomat::ui
