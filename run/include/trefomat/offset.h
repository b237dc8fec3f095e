// SPDX-License-Identifier: GPL-3.0-or-later
// An offset of the second game's moving ball as a user types it: read as a
// decimal, checked against the start scene, and the one table of messages
// for what is wrong with it. The batch tool's options, the table view's
// fields and the chart go by these same rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "trefomat/core.h"
#include "trefomat/log.h"

namespace trefomat {

/// Where a ball's centre may lie on the start scene's table, and how far
/// apart two balls' centres must be: read from the scene itself (x 16..184,
/// y 16..84, 32 apart).
struct MezeStolu {
  float xOd = 0;
  float xDo = 0;
  float yOd = 0;
  float yDo = 0;
  float odstup = 0;
};
MezeStolu mezeStolu();

/// Why an offset is refused: a coordinate that is no decimal, or an offset
/// that puts ball 3's centre off the table or into ball 4.
enum class VadaPosunu { NeniCisloX, NeniCisloY, MimoStulX, MimoStulY, DoKoule };

/// One coordinate read by ctiDesetinne (decimal.h), with its texts; nullopt
/// when it does not read.
std::optional<SlozkaPosunu> ctiSlozkuPosunu(std::string_view text, Oddelovac regionalni);

/// Why the offset cannot start a run (MimoStulX, MimoStulY or DoKoule, in
/// that order), or nothing.
std::optional<VadaPosunu> vadaPosunu(const Posun& posun);

/// Reads both coordinates and checks the offset they make: the offset, or the
/// first thing wrong with it (x read before y, reading before the check).
std::variant<Posun, VadaPosunu> ctiPosun(std::string_view x, std::string_view y,
                                         Oddelovac regionalni);

/// Who reads a message: the windows (Czech, naming the fields), the batch
/// tool (English, naming its options) or the page in Czech or in English
/// (naming its fields by their captions). The values are fixed: the page's
/// module hands the number over as it is.
enum class Ctenar { Okno = 0, Davka = 1, StrankaCesky = 2, StrankaAnglicky = 3 };

/// The message for vada, with the offset's coordinates x and y as typed and
/// the example decimal written with sep, the separator the caller reads;
/// empty for a number that names no reader. A coordinate that does not read
/// but has a decimal's form is named too small or too large to be
/// represented, as the batch tool's options name it: for that its text must
/// be given whole.
std::string textVadyPosunu(VadaPosunu vada, Ctenar ctenar, std::string_view x, std::string_view y,
                           Oddelovac sep);

/// The smallest size a typed decimal other than 0 may have (long double's
/// smallest normal value) to two digits, with sep: "3.4e-4932".
std::string nejmensiDesetinne(Oddelovac sep);

/// One coordinate of an offset as the program's table (float) holds it: ball
/// 3's start as the scene stores it, less ball 1's. zmizi: a nonzero offset
/// that rounds away; podRozlisenim: a nonzero one below what float resolves
/// beside every coordinate of the table (its spacing near 200), so that the
/// table holds another value or none. These are the cases the batch tool
/// warns of.
struct DrzenaSlozka {
  long double hodnota = 0;
  bool zmizi = false;
  bool podRozlisenim = false;
  bool varovat() const { return zmizi || podRozlisenim; }
};
struct DrzenyPosun {
  DrzenaSlozka x;
  DrzenaSlozka y;
};
DrzenyPosun drzenyPosun(const Posun& posun);

}  // namespace trefomat
