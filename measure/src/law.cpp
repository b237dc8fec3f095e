// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/law.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "trefomat/precisions.h"
#include "trefomat/reference.h"

namespace trefomat {

namespace {

// The runs of both sweeps of reference k, appended to pokusy, and their points.
ReferenceZakona pridejReferenci(std::span<const int> dekady, long long pokusu, std::uint64_t seed,
                                Presnost napric, std::span<const Presnost> podel,
                                const NastaveniZakona& n, int k, std::optional<StartHry> stav,
                                std::vector<Pokus>& pokusy) {
  ReferenceZakona z;
  z.od = odReference(n, k);
  z.stav = stav;
  // Where each run across starts: from the reference, or from its own state
  // along the first game after it.
  NastaveniZakona napricOd = n;
  napricOd.od = z.od;
  napricOd.rozestup = n.rozestupNapric;
  const std::vector<std::optional<StartHry>> stavyNapric =
      n.rozestupNapric > 0 && pokusu > 0 ? stavyReferenci(napricOd, static_cast<int>(pokusu))
                                         : std::vector<std::optional<StartHry>>{};
  for (int d : dekady) {
    z.napric.push_back({static_cast<long double>(d), napric, {}});
    const long double r = std::pow(10.0L, -d);
    const auto pridej = [&](Posun posun, long long i = 0) {
      if (stavyNapric.empty()) {
        pokusy.push_back({std::move(posun), napric, z.stav, z.od, 0});
      } else {
        pokusy.push_back({std::move(posun), napric, stavyNapric[static_cast<std::size_t>(i)],
                          odReference(napricOd, static_cast<int>(i)), 0});
      }
    };
    // Straight across, the offset's text: finer types read 10^-d exactly.
    if (pokusu == 0) {
      const std::string text = "1e-" + std::to_string(d);
      pridej(Posun({0, "0", "0"}, {r, text, text}));
    }
    const auto prvni = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(pokusu);
    for (long long i = 0; i < pokusu; ++i)
      pridej(posunVeSmeru(r, uhelSmeru(seed, prvni + static_cast<std::uint64_t>(i))), i);
  }
  for (Presnost p : podel) {
    z.podel.push_back({cifryPresnosti(p), p, {}});
    pokusy.push_back(pokusPodel(p, z.stav, z.od));
  }
  return z;
}

}  // namespace

long double odReference(const NastaveniZakona& n, int k) {
  return n.od + static_cast<long double>(k) * n.rozestup;
}

std::vector<std::optional<StartHry>> stavyReferenci(const NastaveniZakona& n, int referenci) {
  const auto pocet = static_cast<std::size_t>(std::max(referenci, 0));
  std::vector<std::optional<StartHry>> stavy(pocet);
  std::vector<std::exception_ptr> chyby(pocet);
  // Each reference runs the first game from its start alone: the later ones
  // run longest, so the threads take them one at a time, as horizonty does.
  std::atomic<std::size_t> dalsi{0};
  const auto pracuj = [&] {
    for (std::size_t k; (k = dalsi++) < pocet;) {
      const long double od = odReference(n, static_cast<int>(k));
      if (!n.start && !(od > 0)) continue;
      try {
        stavy[k] = stavReference(n.start, od);
      } catch (...) {
        chyby[k] = std::current_exception();
      }
    }
  };
  naVlaknech(n.vlaken, pocet, pracuj);
  for (const std::exception_ptr& e : chyby) {
    if (e) std::rethrow_exception(e);
  }
  return stavy;
}

std::vector<ReferenceZakona> zakonReferenci(std::span<const int> dekady, long long pokusu,
                                            std::uint64_t seed, Presnost napric,
                                            std::span<const Presnost> podel,
                                            const NastaveniZakona& n, int referenci) {
  return zakonReferenci(dekady, pokusu, seed, napric, podel, n, stavyReferenci(n, referenci));
}

std::vector<ReferenceZakona> zakonReferenci(std::span<const int> dekady, long long pokusu,
                                            std::uint64_t seed, Presnost napric,
                                            std::span<const Presnost> podel,
                                            const NastaveniZakona& n,
                                            std::span<const std::optional<StartHry>> stavy,
                                            int prvni) {
  const auto referenci = static_cast<int>(stavy.size());
  std::vector<ReferenceZakona> z;
  z.reserve(stavy.size());
  std::vector<Pokus> pokusy;
  for (int j = 0; j < referenci; ++j) {
    z.push_back(pridejReferenci(dekady, pokusu, seed, napric, podel, n, prvni + j,
                                stavy[static_cast<std::size_t>(j)], pokusy));
  }
  const std::vector<VysledekHorizontu> vysledky = horizonty(pokusy, n.prah, n.ticks, n.vlaken);
  const std::size_t naBod = pokusu == 0 ? 1 : static_cast<std::size_t>(pokusu);
  std::size_t i = 0;
  const auto shrnDalsi = [&](std::size_t kolik) {
    std::vector<std::optional<long double>> h;
    for (std::size_t j = 0; j < kolik; ++j, ++i) {
      if (vysledky[i].chyba) std::rethrow_exception(vysledky[i].chyba);
      h.push_back(vysledky[i].horizont);
    }
    return shrn(h);
  };
  for (ReferenceZakona& r : z) {
    for (BodZakona& b : r.napric) b.souhrn = shrnDalsi(naBod);
    for (BodZakona& b : r.podel) b.souhrn = shrnDalsi(1);
    r.primkaNapric = prolozBody(r.napric);
    r.primkaPodel = prolozBody(r.podel);
  }
  return z;
}

std::vector<BodZakona> zakonNapric(std::span<const int> dekady, long long pokusu,
                                   std::uint64_t seed, Presnost p, const NastaveniZakona& n) {
  return zakonReferenci(dekady, pokusu, seed, p, {}, n, 1).front().napric;
}

std::vector<BodZakona> zakonPodel(std::span<const Presnost> presnosti, const NastaveniZakona& n) {
  return zakonReferenci({}, 0, 0, Presnost::Single, presnosti, n, 1).front().podel;
}

Pokus pokusPodel(Presnost p, const std::optional<StartHry>& stav, long double od) {
  // The start scene's offset is this very shift, a tenth of a time unit
  // ahead, with the text finer types read it from.
  if (!stav) return {posunStartu(), p};
  return {Posun(0, 0), p, stav, od, kNaskokPodel};
}

Odhad odhadZReferenci(std::span<const long double> sklony) {
  constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
  Odhad o{kNic, kNic, 0};
  long double soucet = 0;
  for (long double s : sklony) {
    if (!std::isfinite(s)) continue;
    soucet += s;
    ++o.referenci;
  }
  if (o.referenci == 0) return o;
  const auto n = static_cast<long double>(o.referenci);
  o.prumer = soucet / n;
  if (o.referenci < 2) return o;
  long double ctverce = 0;
  for (long double s : sklony) {
    if (std::isfinite(s)) ctverce += (s - o.prumer) * (s - o.prumer);
  }
  o.chyba = std::sqrt(ctverce / (n - 1) / n);
  return o;
}

Posun posunStartu() { return {}; }

long double cifryPresnosti(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice) return p.cislic;
  return vPresnosti(
      p, [](auto typ) { return std::numeric_limits<decltype(typ)>::digits * std::log10(2.0L); });
}

Primka prolozBody(std::span<const BodZakona> body) {
  std::vector<long double> x;
  std::vector<long double> y;
  for (const BodZakona& b : body) {
    if (b.souhrn.pokusu == 0) continue;
    x.push_back(b.x);
    y.push_back(b.souhrn.prumer);
  }
  return prolozPrimku(x, y);
}

}  // namespace trefomat
