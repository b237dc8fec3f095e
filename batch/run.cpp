// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <string_view>
#include <utility>

#include "reference_options.h"
#include "session.ipp"

namespace trefomat::batch {
namespace {

void deklaruj(Deklarace& d, VolbyBehu& v) {
  d.cele("ticks", "N", "Animation ticks (1000).", v.ticks);
  d.prepinac("divergence", "Write the divergence record instead of the log.", v.divergence);
  volbyStavu(d, v.state, v.start, v.stav, v.presnost, &v.ticks);
  d.kontrola([&v] {
    if (v.state && v.divergence)
      throw ChybaVolby(QStringLiteral("--state and --divergence exclude each other"));
  });
  posun(d, v.posun);
  presnost(d, "single, double, extended or digits:D, D from 20 to 1000 (single).", v.presnost);
  oddelovac(d, v.sep);
  vystup(d, v.output);
}

template <class F>
int spustBeh(const VolbyBehu& v, QTextStream& err) {
  Zapisovac zapis(v.output, err);
  if (!zapis.ok()) return 1;
  Relace<F> relace(hlasicDavky(err));
  Vystupy<F> vystupy;
  const auto doZapisu = [&zapis](std::string_view radek) { zapis.pridej(radek); };
  if (v.state) {
    zapis.pridej(hlavickaStavu(4));
  } else if (v.divergence) {
    vystupy.radekZaznamu = doZapisu;
  } else {
    vystupy.radekLogu = doZapisu;
  }
  if (!spustOd(relace, v.start, v.stav, v.posun, v.sep, std::move(vystupy), err)) return 1;
  // A state goes on from its own target, as the press before it left it.
  if (!v.stav) relace.stisk();
  const bool hodinyStoji = !tikejBeh(relace, v.ticks, v.state, v.sep, cestaDavky(zapis, err));
  const int status = zapis.dokonci();
  return hodinyStoji ? 1 : status;
}

}  // namespace

int run(const VolbyBehu& v, QTextStream& /*out*/, QTextStream& err) {
  varujPredPosuny("run", v.posun, v.presnost, err);
  return vPresnosti(v.presnost, [&](auto typ) { return spustBeh<decltype(typ)>(v, err); });
}

void volbyStavu(Deklarace& d, bool& state, std::optional<StartHry>& start,
                std::optional<StavStartu>& stav, const Presnost& presnost, const long long* tiku) {
  d.prepinac("state",
             "Write the state after each " + std::string(tiku ? "tick" : "step") +
                 " instead of the log: the clock, the target and every ball's x, y, vx, vy, "
                 "each the exact decimal of the stored value.",
             state);
  volbaStartuNeboStavu(d, start, stav);
  d.kontrola([&d, &start, &stav, &presnost, tiku] {
    const bool posun = d.dano("--offset-x") || d.dano("--offset-y");
    if (auto vada = textVadyStartuBehu(start, stav, posun, presnost,
                                       tiku ? std::optional<long long>(*tiku) : std::nullopt))
      throw ChybaVolby(QString::fromStdString(*vada));
  });
}

Hlasic hlasicDavky(QTextStream& err) {
  return [&err](const std::string& zprava) {
    err << "trefomat-batch: " << QString::fromStdString(zprava) << '\n';
    err.flush();
  };
}

void varujPredPosuny(const char* prikaz, const Posun& posun, Presnost p, QTextStream& err) {
  // Ball 3 starts where ball 1 does, at (50, 50), offset.
  constexpr long double kZaklad = 50;
  varujPredPosunem(err, prikaz, QStringLiteral("--offset-x"), posun.x, p, kZaklad);
  varujPredPosunem(err, prikaz, QStringLiteral("--offset-y"), posun.y, p, kZaklad);
  err.flush();
}

CestaBehu cestaDavky(Zapisovac& zapis, QTextStream& err) {
  return {[&zapis](std::string_view radek) { zapis.pridej(radek); },
          [&err](const std::string& zprava) {
            err << "trefomat-batch: " << QString::fromStdString(zprava) << '\n';
            err.flush();
          },
          [&zapis](long long /*n*/) { return zapis.ok(); }};
}

void ohlasChybu(QTextStream& err, const FloatError& e, const char* kde, long long n) {
  err << "trefomat-batch: " << kde << ' ' << n << ": " << e.what() << '\n';
  err.flush();
}

constexpr Prikaz kPrikazRun = prikaz<VolbyBehu, deklaruj, run>(
    "run", "The animation: the position log or the distance record.",
    "Start-up, one press of \"Start/Stop\", then N animation ticks of 60 ms\n"
    "(10 time units each); writes the position log as \"Uložit\" saves it, or\n"
    "with --divergence the record of the distance between corresponding balls,\n"
    "one line per tick.",
    "[--ticks N] [--divergence | --state] [--start S] [--offset-x D] [--offset-y D] [--precision "
    "P] [--separator C] "
    "[--output FILE]");

}  // namespace trefomat::batch
