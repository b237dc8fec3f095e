// SPDX-License-Identifier: GPL-3.0-or-later
// The options that choose the reference game a run starts from (--start,
// --from), the checks of a start against each precision it runs in, the
// bound on the work a command may take, and the warnings of offsets that the
// precision cannot hold beside the table's coordinates: shared by lyapunov,
// horizon and law.
#pragma once

#include <QString>
#include <QTextStream>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "trefomat/bounds.h"
#include "trefomat/first_game.h"

namespace trefomat::batch {

/// --start x1,y1,vx1,vy1,x2,y2,vx2,vy2, checked as a first game.
void volbaStartu(Deklarace& d, std::optional<StartHry>& cil);

/// --start S of run and step: the first game's eight numbers as volbaStartu
/// takes them, or the numbers of a state line (pocetCiselStavu(4), comma
/// separated), each game checked as a first game is.
void volbaStartuNeboStavu(Deklarace& d, std::optional<StartHry>& hra,
                          std::optional<StavStartu>& stav);

/// Why a run cannot go on from stav in p, naming --start, or nothing: either
/// game's start with a vadaStartuV, or a clock or target that p's clock does
/// not count in whole time units (below 0 or from 2^bits on).
std::optional<QString> vadaStavuV(const StavStartu& stav, Presnost p);

/// Why the first game cannot start from s in p, naming --start, or nothing:
/// a value that p cannot hold, that rounds to 0 there or to a subnormal
/// number; a start that is none once rounded; a velocity component so slow
/// that the time to a wall overflows; balls (rychlostHry) so slow that
/// neither crosses the table within the times p's clock counts, or so fast
/// that the products of a step overflow. Every command that takes --start
/// checks it so in each precision it runs the first game in.
std::optional<QString> vadaStartuV(const StartHry& s, Presnost p);

/// Why the first game from start (none: the start scene's) cannot run in p
/// up to the time cas: a start with a vadaStartuV, or a speed that over that
/// time makes more events than the clock tells apart. kde names the options
/// that give cas ("--time 100").
std::optional<QString> vadaStartuDo(const std::optional<StartHry>& start, Presnost p,
                                    long double cas, const QString& kde);

/// A part of a command's work: its seconds (casKroku) and the options that
/// set it, as a message names them ("--time or --interval"); CastPrace's.
struct Prace {
  long double cas;
  QString volby;
};

/// The options that set work at the speed of start, with "or the speeds of
/// --start" when the balls run faster than the start scene's.
QString volbyPrace(const char* volby, const std::optional<StartHry>& start);

/// Why the work of these parts is refused, or nothing: together they take
/// more than kNejdelePrace. The message says how long and names the options
/// of the longest part.
std::optional<QString> vadaPrace(std::initializer_list<Prace> casti);

/// x in three digits, whatever its magnitude (a long double goes far beyond
/// double), as the messages give a value.
QString kratce(long double x);

/// --from T: the time along the reference at which the second game is made.
void volbaOd(Deklarace& d, long double& cil);

/// Why the clock of p cannot reach --from od and run on from there, or nothing.
std::optional<QString> vadaOd(long double od, Presnost p);

/// Warns on err, naming the option, the value as typed and the precision,
/// when the offset hodnota rounds away or lies below rozliseni(p); zaklad is
/// the coordinate it is added to (nullopt: unknown before the run, no
/// rounded value is given). Returns whether it warned.
bool varujPredPosunem(QTextStream& err, const char* prikaz, const QString& volba,
                      const SlozkaPosunu& posun, Presnost p, std::optional<long double> zaklad);

}  // namespace trefomat::batch
