// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace trefomat::ui {

namespace {

std::uint64_t novaRadaZmen() {
  static std::atomic<std::uint64_t> zaznamu{0};
  return ++zaznamu << 32;
}

}  // namespace

ProredenaKrivka::ProredenaKrivka(std::size_t nejvicUseku)
    : nejvicUseku_(std::max<std::size_t>(2, nejvicUseku & ~std::size_t{1})),
      zmenUstalenych_(novaRadaZmen()) {
  useky_.reserve(nejvicUseku_);
}

namespace {

bool kladny(const BodKrivky& b) { return b.vzdalenost > 0; }

// The point where the line from a to b crosses the time cas, straight on the
// logarithmic axis.
BodKrivky naCase(const BodKrivky& a, const BodKrivky& b, double cas) {
  if (!(b.cas > a.cas)) return {cas, b.vzdalenost};
  const double u = (cas - a.cas) / (b.cas - a.cas);
  return {cas, a.vzdalenost * std::pow(b.vzdalenost / a.vzdalenost, u)};
}

}  // namespace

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
  vse_.push_back(bod);
  otevreny_.pridej(bod, static_cast<long long>(pocet_));
  ++pocet_;
  posledni_ = bod;
  if (bod.vzdalenost > 0) {
    if (nejmensi_ == 0 || bod.vzdalenost < nejmensi_) nejmensi_ = bod.vzdalenost;
    nejvetsi_ = std::max(nejvetsi_, bod.vzdalenost);
  }
  if (++vOtevrenem_ < delkaUseku_) return;
  useky_.push_back(otevreny_);
  ++zmenUstalenych_;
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
  std::vector<BodKrivky> body = ustalene();
  const std::vector<BodKrivky> konec = konecKrivky();
  // The end starts with the last closed point, already there.
  body.insert(body.end(), konec.begin() + (body.empty() ? 0 : 1), konec.end());
  return body;
}

std::vector<BodKrivky> ProredenaKrivka::ustalene() const {
  std::vector<BodKrivky> body;
  body.reserve(2 * useky_.size());
  for (const Usek& u : useky_) u.vypis(body);
  return body;
}

std::vector<BodKrivky> ProredenaKrivka::konecKrivky() const {
  std::vector<BodKrivky> body;
  const auto u = std::find_if(useky_.rbegin(), useky_.rend(),
                              [](const auto& usek) { return usek.iNizsi >= 0; });
  if (u != useky_.rend()) body.push_back(u->iNizsi > u->iVyssi ? u->nizsi : u->vyssi);
  otevreny_.vypis(body);
  // The curve reaches the present even when the last point is neither the
  // lowest nor the highest of its segment.
  if (posledni_.vzdalenost > 0 && (body.empty() || body.back().cas != posledni_.cas)) {
    body.push_back(posledni_);
  }
  return body;
}

std::pair<std::size_t, std::size_t> ProredenaKrivka::usek(double od, double po) const {
  const auto zacatek = std::lower_bound(vse_.begin(), vse_.end(), od,
                                        [](const BodKrivky& b, double t) { return b.cas < t; });
  const auto konec = std::upper_bound(zacatek, vse_.end(), po,
                                      [](double t, const BodKrivky& b) { return t < b.cas; });
  return {std::size_t(zacatek - vse_.begin()), std::size_t(konec - vse_.begin())};
}

std::vector<BodKrivky> ProredenaKrivka::kreslene(double od, double po, std::size_t useku) const {
  std::vector<BodKrivky> body;
  const auto [zacatek, konec] = usek(od, po);
  // The nearest drawn point before the stretch, so that the line enters it.
  for (std::size_t i = zacatek; i-- > 0;) {
    if (kladny(vse_[i])) {
      body.push_back(vse_[i]);
      break;
    }
  }
  const std::size_t n = konec - zacatek;
  useku = std::max<std::size_t>(1, useku);
  if (n <= 2 * useku) {
    for (std::size_t i = zacatek; i < konec; ++i) {
      if (kladny(vse_[i])) body.push_back(vse_[i]);
    }
  } else {
    // Segments of equal time, each by its lowest and highest point, as the
    // whole record is thinned.
    const double delka = (po - od) / double(useku);
    std::size_t i = zacatek;
    for (std::size_t k = 0; k < useku && i < konec; ++k) {
      const double hranice = k + 1 == useku ? po : od + delka * double(k + 1);
      Usek u;
      for (; i < konec && (vse_[i].cas <= hranice || k + 1 == useku); ++i) {
        u.pridej(vse_[i], static_cast<long long>(i));
      }
      u.vypis(body);
    }
  }
  for (std::size_t i = konec; i < vse_.size(); ++i) {
    if (kladny(vse_[i])) {
      body.push_back(vse_[i]);
      break;
    }
  }
  return body;
}

std::vector<BodKrivky> orizni(const std::vector<BodKrivky>& body, double od, double po) {
  std::vector<BodKrivky> vysledek;
  vysledek.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    const BodKrivky& b = body[i];
    if (b.cas < od) {
      if (i + 1 < body.size() && body[i + 1].cas > od)
        vysledek.push_back(naCase(b, body[i + 1], od));
      continue;
    }
    if (b.cas > po) {
      if (i > 0 && body[i - 1].cas < po) vysledek.push_back(naCase(body[i - 1], b, po));
      break;
    }
    vysledek.push_back(b);
  }
  return vysledek;
}

void RozsahKrivek::pridej(const RozsahKrivek& r) {
  konec = std::max(konec, r.konec);
  if (r.nejmensi > 0 && (nejmensi == 0 || r.nejmensi < nejmensi)) nejmensi = r.nejmensi;
  nejvetsi = std::max(nejvetsi, r.nejvetsi);
}

}  // namespace trefomat::ui
