// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch run: the animation, writing the position log or the
// distance record; and the start-up that step shares with it.
#pragma once

#include <QString>
#include <QTextStream>

#include "command.h"
#include "output.h"
#include "trefomat/core.h"
#include "trefomat/fp.h"
#include "trefomat/log.h"
#include "trefomat/precisions.h"
#include "trefomat/run.h"
#include "trefomat/session.h"

namespace trefomat::batch {

struct VolbyBehu {
  long long ticks = 1000;
  bool divergence = false;  // the distance record instead of the log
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

/// The consistency messages of a run, as the batch tool reports them.
Hlasic hlasicDavky(QTextStream& err);

/// Warns on err, as horizon does, of each coordinate of posun that p rounds
/// away or cannot resolve beside the start scene's 50, where ball 3 starts
/// (prikaz: "run", "step"). The run goes on with what p holds.
void varujPredPosuny(const char* prikaz, const Posun& posun, Presnost p, QTextStream& err);

/// Reports a floating-point error of tick or step n ("tick", "step").
void ohlasChybu(QTextStream& err, const FloatError& e, const char* kde, long long n);

}  // namespace trefomat::batch
