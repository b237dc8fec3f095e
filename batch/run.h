// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch run: the animation, writing the position log or the
// distance record; and the start-up that step shares with it.
#pragma once

#include <QString>
#include <QTextStream>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command.h"
#include "output.h"
#include "reference_options.h"
#include "trefomat/core.h"
#include "trefomat/fp.h"
#include "trefomat/log.h"
#include "trefomat/precisions.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"
#include "trefomat/run_loop.h"
#include "trefomat/session.h"
#include "trefomat/state.h"

namespace trefomat::batch {

struct VolbyBehu {
  long long ticks = 1000;
  bool divergence = false;  // the distance record instead of the log
  bool state = false;       // the state after each tick instead of the log
  std::optional<StartHry> start;
  std::optional<StavStartu> stav;  // --start with a state line's numbers
  Posun posun;
  Presnost presnost = Presnost::Single;
  Oddelovac sep;
  QString output;  // empty: standard output
};

int run(const VolbyBehu& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazRun;

/// The window's start-up: the run of the start scene with posun, its
/// consistency messages to err, and, for every output vystupy asks for,
/// the separator sep (the log's first two lines among them).
template <class F>
void spust(Relace<F>& relace, const Posun& posun, Oddelovac sep, Vystupy<F> vystupy) {
  relace.nastavOddelovac(sep);
  relace.nastavVystupy(std::move(vystupy));
  relace.nastavPosun(posun);
  relace.znovu();
}

/// The run spust starts, from the first game start (none: the start scene)
/// with posun, or from the state stav as it stands; false, with the reason on
/// err, when posun puts ball 3 off the table or into ball 4.
template <class F>
bool spustOd(Relace<F>& relace, const std::optional<StartHry>& start,
             const std::optional<StavStartu>& stav, const Posun& posun, Oddelovac sep,
             Vystupy<F> vystupy, QTextStream& err) {
  if (!start && !stav) {
    spust(relace, posun, sep, std::move(vystupy));
    return true;
  }
  relace.nastavOddelovac(sep);
  relace.nastavVystupy(std::move(vystupy));
  if (stav) {
    std::vector<F> cisla;
    for (const std::string& t : stav->texty) cisla.push_back(*ctiPresne<F>(t));
    relace.znovuZeStavu(stulStavu(cisla), cisla[1]);
    return true;
  }
  Kulecnik<F> sim;
  try {
    postavPokus(sim, Pokus{posun, Presnost::Single, start, 0, 0});
  } catch (const std::runtime_error& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    err.flush();
    return false;
  }
  relace.nastavPosun(posun);
  relace.znovu(sim.stul);
  return true;
}

/// --start and --state of run and step, with the checks they share: no
/// offset beside a state, each precision's checks of the start (the work of
/// tiku ticks after it for run; none for step, whose steps have no time).
void volbyStavu(Deklarace& d, bool& state, std::optional<StartHry>& start,
                std::optional<StavStartu>& stav, const Presnost& presnost, const long long* tiku);

/// The consistency messages of a run, as the batch tool reports them.
Hlasic hlasicDavky(QTextStream& err);

/// Warns on err, as horizon does, of each coordinate of posun that p rounds
/// away or cannot resolve beside the start scene's 50, where ball 3 starts
/// (prikaz: "run", "step"). The run goes on with what p holds.
void varujPredPosuny(const char* prikaz, const Posun& posun, Presnost p, QTextStream& err);

/// The lines of run and step to zapis, their messages to err, while zapis
/// writes.
CestaBehu cestaDavky(Zapisovac& zapis, QTextStream& err);

/// Reports a floating-point error of tick or step n ("tick", "step").
void ohlasChybu(QTextStream& err, const FloatError& e, const char* kde, long long n);

}  // namespace trefomat::batch
