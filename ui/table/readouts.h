// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's readouts as texts: the time, the distance and the parting
// as a class reads them from the screen, the exact figures behind them, the
// speed and the offset on the table, all with the regional separator. Plain
// numbers in, texts out: no window needed.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "trefomat/core.h"
#include "trefomat/log.h"
#include "trefomat/session.h"

namespace trefomat::ui {

/// The separator's own text.
QString textOddelovace(Oddelovac sep);

/// The number text of a stored value (float, double or long double), as the
/// log and the record write it, with sep.
template <class F>
QString textCisla(F v, Oddelovac sep) {
  return QString::fromStdString(cisloText(v, sep));
}

/// The time as read from a screen: in whole units.
QString casKeCteni(float cas);

/// The distance as read from a screen: three significant digits with sep,
/// from 0.01 to 999999 in plain decimals, else a power of ten with
/// superscripts (1.14·10⁻⁵); a value that is not finite as the log writes it.
QString vzdalenostKeCteni(float vzdalenost, Oddelovac sep);

struct UdajeStolu {
  /// "Čas: 201".
  QString cas;
  /// "Vzdálenost: 0.100".
  QString vzdalenost;
  /// When the games parted; empty before they have.
  QString rozchod;
  /// All of them in one sentence, for a screen reader.
  QString popis;
};

/// The readouts for the table's time, the games' distance and the time they
/// parted (none before they have).
UdajeStolu udajeStolu(float cas, float vzdalenost, std::optional<float> casRozchodu, Oddelovac sep);

/// The echo's readout: while one runs (zbyva, the time left to its
/// return), the countdown; once it has come back, when, and how far each
/// game came back to its start, or missed it by kPrahRozchodu or more;
/// empty before a reversal.
QString ozvenaKeCteni(std::optional<float> zbyva, const std::optional<Navrat<float>>& navrat,
                      Oddelovac sep);
/// Its tooltip: the exact return distances, as the batch tool's echo
/// writes them; empty before a return.
QString navratPresne(const std::optional<Navrat<float>>& navrat, Oddelovac sep);

/// The tooltip of the time's readout: the exact time, as the log has it.
QString casPresne(float cas, Oddelovac sep);
/// The tooltip of the distance's readout: the exact distance, as the record
/// has it, and what it measures.
QString vzdalenostPresne(float vzdalenost, Oddelovac sep);

/// The Start/Stop button's text while the run goes (bezi) or stands.
QString textStartStop(bool bezi);

/// A speed's name ("0.5x") with sep.
QString rychlostKeCteni(std::string_view nazev, Oddelovac sep);

/// The offset the table holds, each coordinate as typed with sep and a small
/// exponent letter, a computed one as the log writes it; where float rounds
/// it away or cannot resolve it beside the table's coordinates
/// (drzenyPosun), the value the table holds, and on a second line why.
QString posunNaStole(const Posun& posun, Oddelovac sep);

}  // namespace trefomat::ui
