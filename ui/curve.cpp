// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

double Rust::casDoZdvojeni() const { return std::numbers::ln2 / lambda; }

double Rust::vzdalenostV(double cas) const { return std::exp(lnZacatku + lambda * (cas - odCasu)); }

// The rule for the phase of exponential growth. At first the distance only
// wobbles about its start value as the collisions turn the offset; at the end
// the walls and the size of the table bound it. In between, each collision
// multiplies it, and ln(distance) rises along a straight line. So the phase
// starts at the last point that is still within twice the first positive
// distance, and ends at the first point that reaches kNasyceni, a tenth of
// the table's height, or at the latest point while the distance is still
// below that. It counts as growth once its last point is at least four times
// the first distance and it holds three points. Zero distances (two games
// that a float cannot tell apart) have no logarithm and are left out.
void RustovaFaze::pridej(BodKrivky bod) {
  if (ukoncena_ || !(bod.vzdalenost > 0)) return;
  if (prvni_ == 0) prvni_ = bod.vzdalenost;
  if (bod.vzdalenost <= 2 * prvni_) {
    zacniOd(bod);
    return;
  }
  const double t = bod.cas - odCasu_;
  const double y = std::log(bod.vzdalenost);
  ++n_;
  st_ += t;
  sy_ += y;
  stt_ += t * t;
  sty_ += t * y;
  syy_ += y * y;
  posledni_ = bod.vzdalenost;
  doCasu_ = bod.cas;
  if (bod.vzdalenost >= kNasyceni) ukoncena_ = true;
}

void RustovaFaze::zacniOd(BodKrivky bod) {
  const double y = std::log(bod.vzdalenost);
  odCasu_ = doCasu_ = bod.cas;
  posledni_ = bod.vzdalenost;
  n_ = 1;
  st_ = stt_ = sty_ = 0;
  sy_ = y;
  syy_ = y * y;
}

std::optional<Rust> RustovaFaze::vysledek() const {
  if (n_ < 3 || posledni_ < 4 * prvni_) return std::nullopt;
  const double n = static_cast<double>(n_);
  const double jmenovatel = n * stt_ - st_ * st_;
  if (!(jmenovatel > 0)) return std::nullopt;
  const double lambda = (n * sty_ - st_ * sy_) / jmenovatel;
  if (!(lambda > 0)) return std::nullopt;
  const double rozptylY = n * syy_ - sy_ * sy_;
  const double r2 = rozptylY > 0 ? std::min(1.0, lambda * (n * sty_ - st_ * sy_) / rozptylY) : 1.0;
  return Rust{lambda, (sy_ - lambda * st_) / n, odCasu_, doCasu_, n_, r2};
}

std::optional<Rust> prolozRust(const std::vector<BodKrivky>& body) {
  RustovaFaze faze;
  for (const BodKrivky& b : body) faze.pridej(b);
  return faze.vysledek();
}

}  // namespace trefomat::ui
