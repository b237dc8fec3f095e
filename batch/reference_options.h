// SPDX-License-Identifier: GPL-3.0-or-later
// The options that choose the reference game a run starts from (--start,
// --from), and the warnings of offsets that the precision cannot hold beside
// the table's coordinates: shared by lyapunov, horizon and law.
#pragma once

#include <QString>
#include <QTextStream>

#include <optional>

#include "options.h"
#include "trefomat/first_game.h"

namespace trefomat::batch {

/// --start x1,y1,vx1,vy1,x2,y2,vx2,vy2, checked as a first game.
void volbaStartu(Deklarace& d, std::optional<StartHry>& cil);

/// --from T: the time along the reference at which the second game is made.
void volbaOd(Deklarace& d, long double& cil);

/// Why the clock of p cannot reach --from od and run on from there, or nothing.
std::optional<QString> vadaOd(long double od, Presnost p);

/// The smallest offset p resolves beside every coordinate of the table: its
/// spacing near the largest, 200.
long double rozliseni(Presnost p);

/// Warns on err, naming the option, the value as typed and the precision,
/// when the offset hodnota rounds away or lies below rozliseni(p); zaklad is
/// the coordinate it is added to (nullopt: unknown before the run, no
/// rounded value is given). Returns whether it warned.
bool varujPredPosunem(QTextStream& err, const char* prikaz, const QString& volba,
                      const SlozkaPosunu& posun, Presnost p, std::optional<long double> zaklad);

}  // namespace trefomat::batch
