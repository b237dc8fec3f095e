// SPDX-License-Identifier: GPL-3.0-or-later
// The member templates of Relace, included where a stored type's run is
// instantiated: session.cpp for float, the batch tool for the others.
#include <cmath>
#include <utility>

#include "trefomat/session.h"

namespace trefomat {

template <class F>
Relace<F>::Relace(Hlasic hlasic) : sim(std::move(hlasic)) {}

template <class F>
void Relace<F>::stisk() {
  cilovyCas = cilPoStisku(sim.stul.cas);
  bezi_ = !bezi_;
  zahajena_ = true;
  interval_ = 0;
}

template <class F>
void Relace<F>::prepni() {
  if (!bezi_ && !zahajena_) {
    stisk();
    return;
  }
  bezi_ = !bezi_;
  interval_ = 0;
}

template <class F>
int Relace<F>::tikuVIntervalu() {
  const Rychlost& r = rychlost();
  return interval_++ % r.intervalu == 0 ? r.tiku : 0;
}

template <class F>
void Relace<F>::poZalogovanemKroku() {
  if (vystupy_.radekLogu) {
    radek_.clear();
    pridejDatovyRadek(radek_, sim.stul, sep_);
    vystupy_.radekLogu(radek_);
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
}

template <class F>
bool Relace<F>::tikni() {
  if (ozvena_) {
    using L = Pracovni<F>;
    // An ordinary tick's last step may take an event up to 1 past its new
    // target; from where that could pass the mirrored time, the last tick.
    const L dalsi = widen<L>(storeAs<F>(widen<L>(cilovyCas) + kCasZaTik));
    if (!(dalsi + 1 <= widen<L>(ozvena_->casNavratu))) return tikniKNavratu();
  }
  if (!tik(sim, cilovyCas, [this] { poZalogovanemKroku(); })) {
    bezi_ = false;
    return false;
  }
  poTiku();
  return true;
}

template <class F>
bool Relace<F>::tikniKNavratu() {
  const F cil = ozvena_->casNavratu;
  // As tik's loop, with steps that never pass cil.
  int bezPosunu = 0;
  while (sim.stul.cas < cil) {
    const F pred = sim.stul.cas;
    sim.krokNejvyseDo(cil);
    if (sim.stul.cas < cil) poZalogovanemKroku();
    if (sim.stul.cas != pred) {
      bezPosunu = 0;
    } else if (++bezPosunu >= kMaxKrokuBezPosunuCasu) {
      break;
    }
  }
  cilovyCas = cil;
  poTiku();
  if (!(sim.stul.cas < cil)) vratSe();
  return true;
}

template <class F>
void Relace<F>::poTiku() {
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
  const F vzdalenost = sim.fVzdalenost();
  if (vystupy_.radekZaznamu)
    vystupy_.radekZaznamu(radekVzdalenosti(sim.stul.cas, vzdalenost, sep_));
  const BodKrivky bod{static_cast<double>(sim.stul.cas), static_cast<double>(vzdalenost)};
  rust_.pridej(bod);
  if (vystupy_.bodZaznamu) vystupy_.bodZaznamu(bod);
  if (!rozchod_ && vzdalenost >= F(kPrahRozchodu)) zjistiRozchod();
}

template <class F>
void Relace<F>::obrat() {
  using L = Pracovni<F>;
  const F cas = sim.stul.cas;
  Ozvena<F> o{startUseku_, cas, F(0)};
  o.casNavratu = storeAs<F>(widen<L>(cas) + (widen<L>(cas) - widen<L>(o.start.cas)));
  for (Koule<F>& k : sim.stul.koule) {
    k.vx = -k.vx;
    k.vy = -k.vy;
  }
  startUseku_ = sim.stul;
  navrat_.reset();
  ozvena_ = std::move(o);
  if (!(sim.stul.cas < ozvena_->casNavratu)) vratSe();
}

template <class F>
void Relace<F>::vratSe() {
  using L = Pracovni<F>;
  using std::hypot;
  std::array<L, 2> soucet{L(0), L(0)};
  const auto& start = ozvena_->start.koule;
  const auto& koule = sim.stul.koule;
  for (std::size_t i = 0; i < koule.size() && i < start.size(); ++i) {
    const L dx = widen<L>(koule[i].x) - widen<L>(start[i].x);
    const L dy = widen<L>(koule[i].y) - widen<L>(start[i].y);
    soucet[koule[i].skupina == 0 ? 0 : 1] += hypot(dx, dy);
  }
  navrat_ = Navrat<F>{sim.stul.cas, {storeAs<F>(soucet[0]), storeAs<F>(soucet[1])}};
  ozvena_.reset();
  startUseku_ = sim.stul;
  bezi_ = false;
  if (vystupy_.navrat) vystupy_.navrat(*navrat_);
}

template <class F>
std::optional<F> Relace<F>::zbyvaDoNavratu() const {
  if (!ozvena_) return std::nullopt;
  using L = Pracovni<F>;
  return storeAs<F>(widen<L>(ozvena_->casNavratu) - widen<L>(sim.stul.cas));
}

template <class F>
void Relace<F>::zjistiRozchod() {
  const Stul<F>& t = sim.stul;
  using std::hypot;
  const auto vzdalenost = [&t](int a, int b) {
    return hypot(t.koule[a].x - t.koule[b].x, t.koule[a].y - t.koule[b].y);
  };
  const int i = vzdalenost(0, 2) >= vzdalenost(1, 3) ? 0 : 1;
  const auto& a = t.koule[i];
  const auto& b = t.koule[i + 2];
  rozchod_ = Rozchod<F>{t.cas, F((a.x + b.x) / 2), F((a.y + b.y) / 2)};
}

template <class F>
bool Relace<F>::dalsiTik() {
  if (bezi_) return true;
  if (!zahajena_) {
    cilovyCas = cilPoStisku(sim.stul.cas);
    zahajena_ = true;
  }
  return tikni();
}

template <class F>
void Relace<F>::krok() {
  if (ozvena_) {
    sim.krokNejvyseDo(ozvena_->casNavratu);
    if (vystupy_.radekLogu) vystupy_.radekLogu(datovyRadek(sim.stul, sep_));
    if (vystupy_.polohy) vystupy_.polohy(sim.stul);
    if (!(sim.stul.cas < ozvena_->casNavratu)) vratSe();
    return;
  }
  if (vystupy_.radekLogu) {
    vystupy_.radekLogu(fKrok(sim, F(kCilKroku), sep_));
  } else {
    sim.krok(F(kCilKroku));
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
}

template <class F>
bool Relace<F>::zrychli() {
  if (rychlost_ + 1 >= kRychlosti.size()) return false;
  ++rychlost_;
  return true;
}

template <class F>
bool Relace<F>::zpomal() {
  if (rychlost_ == 0) return false;
  --rychlost_;
  return true;
}

template <class F>
void Relace<F>::znovu() {
  posun_ = pristiPosun_;
  sim.postavScenu(posun_);
  zacniZnovu();
}

template <class F>
void Relace<F>::znovu(const Stul<F>& stul) {
  posun_ = pristiPosun_;
  sim.stul = stul;
  zacniZnovu();
}

template <class F>
void Relace<F>::znovuZeStavu(const Stul<F>& stul, F cil) {
  posun_ = {};
  sim.stul = stul;
  zacniZnovu();
  cilovyCas = cil;
  bezi_ = true;
  zahajena_ = true;
}

template <class F>
Stul<F> stulStavu(const std::vector<F>& cisla) {
  Kulecnik<F> sim;
  sim.postavScenu();
  Stul<F> stul = sim.stul;
  stul.cas = cisla.at(0);
  for (std::size_t i = 0; i < stul.koule.size(); ++i) {
    Koule<F>& k = stul.koule[i];
    k.x = cisla.at(2 + 4 * i);
    k.y = cisla.at(3 + 4 * i);
    k.vx = cisla.at(4 + 4 * i);
    k.vy = cisla.at(5 + 4 * i);
  }
  return stul;
}

template <class F>
void Relace<F>::zacniZnovu() {
  cilovyCas = 0;
  bezi_ = false;
  zahajena_ = false;
  interval_ = 0;
  rozchod_.reset();
  rust_ = {};
  startUseku_ = sim.stul;
  ozvena_.reset();
  navrat_.reset();
  if (vystupy_.zacinaZnovu) vystupy_.zacinaZnovu();
  if (vystupy_.radekLogu) {
    vystupy_.radekLogu(hlavicka());
    vystupy_.radekLogu(startovniRadek(sim.stul, sep_));
  }
  if (vystupy_.polohy) vystupy_.polohy(sim.stul);
}

}  // namespace trefomat
