// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch horizon: the predictability horizon of each combination of
// offsets and precisions, or of an ensemble of offsets of given lengths in
// directions drawn at random (horizon_ensemble.cpp).
#pragma once

#include <QString>
#include <QTextStream>

#include <optional>
#include <vector>

#include "command.h"
#include "trefomat/core.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/log.h"

namespace trefomat::batch {

struct VolbyHorizontu {
  // Every combination of these is run.
  std::vector<SlozkaPosunu> offsetX{Posun().x};
  std::vector<SlozkaPosunu> offsetY{Posun().y};
  std::vector<Presnost> presnosti{Presnost::Single};
  long double threshold = 10;
  long long ticks = 20000;  // before "never"
  int jobs = 1;
  int shard = 0;  // this machine's part K of shards N
  int shards = 1;
  long long ensemble = 0;            // runs per radius; 0: the sweep of offsets
  std::vector<SlozkaPosunu> radius;  // --ensemble: the offsets' lengths, as typed
  long long seed = 1;                // --ensemble: the directions' seed
  bool summary = false;              // --ensemble: statistics instead of runs
  long double spacing = 0;        // --ensemble: run i from --from + i spacing; 0: all from --from
  std::optional<StartHry> start;  // the first game; none: the start scene's
  long double from = 0;           // when the second game is made from it
  std::optional<StartHry> stav;   // the first game then, once measured
  Oddelovac sep;
};

/// Exit status 1 when a run ends in an error.
/// Exit status 1 also when the reference game cannot reach --from.
int horizon(const VolbyHorizontu& v, QTextStream& out, QTextStream& err);

extern const Prikaz kPrikazHorizon;

// Between horizon.cpp and horizon_ensemble.cpp.

/// --ensemble and the options that go with it, checked together with the sweep's.
void deklarujSoubor(Deklarace& d, VolbyHorizontu& v);
/// horizon --ensemble: M runs per radius and precision.
int horizontySouboru(const VolbyHorizontu& v, QTextStream& out, QTextStream& err);
/// What made the output, as "# " lines above its header; a shard's part
/// adds "# shard K/N".
void zapisPuvod(const VolbyHorizontu& v, QTextStream& out);
/// Warns of every offset or radius given that the precisions cannot hold.
void varujPredPosuny(const VolbyHorizontu& v, QTextStream& err);
/// The horizon column: the time in the run's precision, "never", or "error"
/// with the reason and the run's offsets (posun) on err.
QString sloupecHorizontu(const QString& posun, Presnost presnost, const VysledekHorizontu& h,
                         Oddelovac sep, QTextStream& err);

}  // namespace trefomat::batch
