// SPDX-License-Identifier: GPL-3.0-or-later
// The bounds a run must keep before it starts, as messages that name the
// options: a first game or a state line given with --start against each
// precision it runs in, the clock against the times asked for, and the work
// against the hour a command may take. Every front end refuses with these
// words; the batch tool's readers and the Python module's share them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/law.h"
#include "trefomat/log.h"
#include "trefomat/spectrum.h"

namespace trefomat {

/// A value as the messages echo it: its first 40 UTF-16 units (never half a
/// code point) of UTF-8 text, and an ellipsis when it is longer than 41.
std::string ukazkaTextu(std::string_view text);

/// The message with each quoted value shortened by ukazkaTextu.
std::string zkratHodnotyTextu(std::string_view zprava);

/// The shortest text, with a full stop, that reads back as the same long double.
std::string cisloZpet(long double x);

/// x in three digits, whatever its magnitude (a long double goes far beyond
/// double), as the messages give a value.
std::string kratce(long double x);

/// The significand's bits of p.
int bituPresnosti(Presnost p);

/// Why a decimal of the right form does not read (1e-4950, 1e5000), to
/// follow the option's name and the value; empty when it reads or is no
/// decimal at all.
std::string mimoRozsah(std::string_view text, Oddelovac regionalni);

/// Why the start s of a game is none (off the table, balls in each other, at
/// rest, not finite), naming --start, or nothing.
std::optional<std::string> textVadyStartu(const StartHry& s);

/// Plain decimal numbers (full stops) read into hodnoty; the reason when one
/// is no such number.
std::optional<std::string> ctiCislaStartu(const std::vector<std::string>& casti,
                                          std::vector<long double>& hodnoty);

/// text split at its commas.
std::vector<std::string> castiStartu(std::string_view text);

/// Eight plain decimal numbers separated by commas, checked as a first game
/// into s; the reason when they are not one.
std::optional<std::string> ctiStartHry(std::string_view text, StartHry& s);

/// Why the first game cannot start from s in p, naming --start, or nothing:
/// a value that p cannot hold, that rounds to 0 there or to a subnormal
/// number; a start that is none once rounded; a velocity component so slow
/// that the time to a wall overflows; balls (rychlostHry) so slow that
/// neither crosses the table within the times p's clock counts, or so fast
/// that the products of a step overflow.
std::optional<std::string> textVadyStartuV(const StartHry& s, Presnost p);

/// The first game's start (skupina 0: balls 1 and 2) or the second's (1: balls
/// 3 and 4) of a state line's numbers (clock, target, then every ball).
StartHry hraStavu(const std::vector<long double>& hodnoty, int skupina);

/// A run's whole state as --start takes it from a state line: the clock, the
/// target and x, y, vx, vy of balls 1 to 4, as typed and read in long double.
struct StavStartu {
  std::vector<std::string> texty;
  std::vector<long double> hodnoty;
  /// The first game's start (balls 1 and 2) or the second's (3 and 4).
  StartHry hra(int skupina) const { return hraStavu(hodnoty, skupina); }
};

/// --start S of run and step, trimmed: the first game's eight numbers into
/// hra, or a state line's numbers (pocetCiselStavu(4), comma separated) into
/// stav, each game checked as a first game is; the reason when S is neither.
std::optional<std::string> ctiStartNeboStav(std::string_view text, std::optional<StartHry>& hra,
                                            std::optional<StavStartu>& stav);

/// Why run (tiku: its ticks) or step (none) cannot go from hra or stav in p,
/// or nothing: offsets (posun) beside a state, which holds the second game's
/// balls; a start or state the clock cannot run up to the ticks' time; work
/// beyond the hour.
std::optional<std::string> textVadyStartuBehu(const std::optional<StartHry>& hra,
                                              const std::optional<StavStartu>& stav, bool posun,
                                              Presnost p, std::optional<long long> tiku);

/// Why a run cannot go on in p from a state line's numbers, naming --start,
/// or nothing: a clock or target that p's clock does not count in whole time
/// units (below 0 or from 2^bits on), or either game's start with a
/// textVadyStartuV.
std::optional<std::string> textVadyStavuV(const std::vector<long double>& hodnoty, Presnost p);

/// Why the first game from start (none: the start scene's) cannot run in p up
/// to the time cas: a start with a textVadyStartuV, or a speed that over that
/// time makes more events than the clock tells apart. kde names the options
/// that give cas ("--time 100").
std::optional<std::string> textVadyStartuDo(const std::optional<StartHry>& start, Presnost p,
                                            long double cas, std::string_view kde);

/// Why the clock of p cannot reach --from od and run on from there, or nothing.
std::optional<std::string> textVadyOd(long double od, Presnost p);

/// The seconds that kroku steps of a two-ball game take in p, as measured
/// with the tool's own commands; a table with both games costs two such
/// steps a step.
long double casKroku(long double kroku, Presnost p);

/// The seconds a horizon run of tiku ticks from start takes in p at most:
/// both games step at each of their events, and once a tick.
long double casBehu(const std::optional<StartHry>& start, long long tiku, Presnost p);

/// The longest a command may work, in seconds: an hour.
inline constexpr long double kNejdelePrace = 3600;

/// A part of a command's work: its seconds (casKroku) and the options that
/// set it, as a message names them ("--time or --interval").
struct CastPrace {
  long double cas;
  std::string volby;
};

/// The options that set work at the speed of start, with "or the speeds of
/// --start" when the balls run faster than the start scene's.
std::string textVolebPrace(std::string_view volby, const std::optional<StartHry>& start);

/// Why the work of these parts is refused, or nothing: together they take
/// more than kNejdelePrace. The message says how long and names the options
/// of the longest part.
std::optional<std::string> textVadyPrace(const std::vector<CastPrace>& casti);

/// Why horizon's runs cannot start or end as asked, or nothing: the clock of
/// each precision against the last start (--from od, and with spacing above 0
/// ensemble starts that far apart along the first game), the start in each
/// precision up to it and tiku ticks more, the first game run alone in
/// extended to each start, and the work of that and of the longest run of the
/// sweep.
std::optional<std::string> textVadyHorizontu(const std::optional<StartHry>& start,
                                             const std::vector<Presnost>& presnosti, long double od,
                                             long long tiku, long double spacing = 0,
                                             long long ensemble = 0);

/// The values of lyapunov that its checks weigh.
struct MezeLyapunova {
  long double time = 1e6;
  long double interval = 10;
  long double delta = 0;  // 0: the precision's default
  Presnost presnost = Presnost::Double;
  bool spectrum = false;
  long double transient = kVychoziPrechod;  // --spectrum only
  long long blocks = 0;           // given: each block's exponents as TSV instead of the summary
  std::optional<StartHry> start;  // none: the start scene's first game
};

/// The seconds a run of lyapunov with these values takes (casKroku), apart
/// from the renormalisations of the two-copy method.
long double casLyapunova(const MezeLyapunova& v);

/// Why lyapunov cannot give a true figure with these values, naming the
/// option: a run its clock cannot count, intervals its clock cannot tell
/// apart, a separation its numbers cannot hold beside the table's
/// coordinates, work beyond the hour; nothing when it can.
std::optional<std::string> textVadyLyapunova(const MezeLyapunova& v);
/// The warning that the clock of v's precision is spaced too widely before
/// --time ends for the two-copy method to compare its copies at events,
/// naming the time from which it is (hraniceHodin); nothing when it is not,
/// and for the spectrum, which compares no copies.
std::optional<std::string> textVarovaniHodin(const MezeLyapunova& v);

/// The values of law that its checks weigh.
struct MezeZakona {
  // Across: offsets 10^-decadeFrom to 10^-decadeTo, ensemble runs each.
  int decadeFrom = 3;
  int decadeTo = 14;
  long long ensemble = 100;
  // Independent references: stretches of the first game spacing apart, the
  // first at from along it, from start (none: the start scene's).
  long long references = 16;
  // Beyond the longest run of a reference (26000 time units along the path
  // in 100 digits), so that no two references share a stretch.
  long double spacing = 30000;
  long double from = 0;
  // Across, above 0: run i of each decade from its own state, that far apart
  // along the first game after its reference; 0: all from the reference.
  long double acrossSpacing = 0;
  std::optional<StartHry> start;
  Presnost presnost = Presnost::Extended;
  std::vector<Presnost> along;  // the precisions along the path
  long long ticks = 20000;
  long double time = 1e6;             // of the Lyapunov exponent
  std::optional<long double> lambda;  // given instead of measured
  bool tsv = false;                   // the points instead of the fits
};

/// Why law cannot measure with these values, naming the option, or nothing:
/// lambda's measurement as lyapunov would refuse it, references out of
/// range, more than 10^8 runs, clocks that cannot reach the last reference,
/// a start the runs or references cannot take, work beyond the hour, and
/// (but with tsv) sweeps of one point.
std::optional<std::string> textVadyZakona(const MezeZakona& v);

/// Why law's runs along the path cannot measure from the references' states
/// stavy: a threshold at or below their start separation, whose horizon would
/// be the first tick; or nothing.
std::optional<std::string> textVadyPrahu(const NastaveniZakona& n,
                                         const std::vector<std::optional<StartHry>>& stavy);

/// Why law gives no slope (prefixed "law: "): a reference whose sweep had
/// too few points reach the threshold prah within tiku ticks; or nothing.
std::optional<std::string> textVadySklonu(const std::vector<ReferenceZakona>& reference,
                                          long double prah, long long tiku);

/// Why echo cannot make its runs back from the forward times casy (sorted,
/// whole ticks; horizont: the grid of --horizon), or nothing: no time at
/// all, a time the clocks cannot mirror, a start they cannot run, or more
/// than an hour's work.
std::optional<std::string> textVadyOzveny(const std::optional<StartHry>& start,
                                          const std::vector<Presnost>& presnosti,
                                          const std::vector<long long>& casy, bool horizont);

/// The smallest offset p resolves beside every coordinate of the table: its
/// spacing near the largest, 200.
long double rozliseni(Presnost p);

/// The warning of prikaz ("horizon") that the offset posun given with volba
/// ("--offset-x") rounds away in p beside the coordinate zaklad it is added
/// to, or lies below rozliseni(p) (zaklad nullopt: unknown before the run, no
/// rounded value is given); nothing when p holds it.
std::optional<std::string> textVarovaniPosunu(std::string_view prikaz, std::string_view volba,
                                              const SlozkaPosunu& posun, Presnost p,
                                              std::optional<long double> zaklad);

}  // namespace trefomat
