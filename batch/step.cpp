// SPDX-License-Identifier: GPL-3.0-or-later
#include "step.h"

#include <string_view>
#include <utility>

#include "run.h"
#include "session.ipp"

namespace trefomat::batch {
namespace {

void deklaruj(Deklarace& d, VolbyKroku& v) {
  d.cele("count", "N", "Number of steps (1).", v.count);
  volbyStavu(d, v.state, v.start, v.stav, v.presnost, nullptr);
  posun(d, v.posun);
  presnost(d, "single, double, extended or digits:D, D from 20 to 1000 (single).", v.presnost);
  oddelovac(d, v.sep);
  vystup(d, v.output);
}

template <class F>
int spustKroky(const VolbyKroku& v, QTextStream& err) {
  Zapisovac zapis(v.output, err);
  if (!zapis.ok()) return 1;
  Relace<F> relace(hlasicDavky(err));
  Vystupy<F> vystupy;
  if (v.state) {
    zapis.pridej(hlavickaStavu(4));
  } else {
    vystupy.radekLogu = [&zapis](std::string_view radek) { zapis.pridej(radek); };
  }
  if (!spustOd(relace, v.start, v.stav, v.posun, v.sep, std::move(vystupy), err)) return 1;
  krokujBeh(relace, v.count, v.state, v.sep, cestaDavky(zapis, err));
  return zapis.dokonci();
}

}  // namespace

int step(const VolbyKroku& v, QTextStream& /*out*/, QTextStream& err) {
  varujPredPosuny("step", v.posun, v.presnost, err);
  return vPresnosti(v.presnost, [&](auto typ) { return spustKroky<decltype(typ)>(v, err); });
}

constexpr Prikaz kPrikazStep = prikaz<VolbyKroku, deklaruj, step>(
    "step", "Single event steps and the position log.",
    "Start-up, then N single event steps: each goes to the next contact of\n"
    "two balls or of a ball and a wall, and logs the positions there.",
    "[--count N] [--state] [--start S] [--offset-x D] [--offset-y D] [--precision P] [--separator "
    "C] [--output FILE]");

}  // namespace trefomat::batch
