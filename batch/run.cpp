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
  if (v.divergence) {
    vystupy.radekZaznamu = doZapisu;
  } else {
    vystupy.radekLogu = doZapisu;
  }
  spust(relace, v.posun, v.sep, std::move(vystupy));
  relace.stisk();
  bool hodinyStoji = false;
  for (long long t = 1; t <= v.ticks && zapis.ok() && !hodinyStoji; ++t) {
    try {
      hodinyStoji = !relace.tikni();
      if (hodinyStoji) {
        err << "trefomat-batch: tick " << t << ": "
            << QString::fromStdString(
                   textZastavenychHodin(static_cast<long double>(relace.sim.stul.cas)))
            << '\n';
        err.flush();
      }
    } catch (const FloatError& e) {
      // As in the window: the rest of the tick is abandoned, the next goes on.
      ohlasChybu(err, e, "tick", t);
    }
  }
  const int status = zapis.dokonci();
  return hodinyStoji ? 1 : status;
}

}  // namespace

int run(const VolbyBehu& v, QTextStream& /*out*/, QTextStream& err) {
  varujPredPosuny("run", v.posun, v.presnost, err);
  return vPresnosti(v.presnost, [&](auto typ) { return spustBeh<decltype(typ)>(v, err); });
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
    "[--ticks N] [--divergence] [--offset-x D] [--offset-y D] [--precision P] [--separator C] "
    "[--output FILE]");

}  // namespace trefomat::batch
