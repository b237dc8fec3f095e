// SPDX-License-Identifier: GPL-3.0-or-later
// How the table view paints: the table scaled into any rectangle with its
// aspect kept, the two games told apart (the first as filled balls, the
// second as rings in the balls' own colours), and the trails fading with
// their age. Everything is drawn as shapes, so it stays sharp at any size and
// pixel ratio.
#pragma once

#include <QPointF>
#include <QRectF>

#include <cstddef>

#include "table/trails.h"
#include "trefomat/types.h"

class QPainter;

namespace trefomat::ui {

struct NastaveniKresby {
  bool prvniHra = true;
  bool druhaHra = true;
  bool stopy = true;
  /// How far back a trail reaches, in time units.
  float delkaStopy = 500;
  /// The balls' numbers, 1 to 4, on the balls.
  bool cislaKouli = false;
};

/// Where and when the two games parted: the first game's ball of the pair
/// that had moved apart the most, at the first tick past the threshold.
struct ZnackaRozchodu {
  TBod misto;
  float cas = 0;
};

/// The largest rectangle of the table's aspect centred in oblast.
QRectF obdelnikStolu(const QRectF& oblast, const TStul& stul);

/// Paints the table, the trails of the shown games and their balls into the
/// table's rectangle in oblast, the mark of the parting when there is one,
/// and over the balls the dashed outlines of the shown games' balls of
/// obrysy (where an echo is to bring them back), when given. Returns how
/// many trail points it drew.
std::size_t kresliStul(QPainter& p, const QRectF& oblast, const TStul& stul, const Stopy& stopy,
                       const NastaveniKresby& nastaveni, const ZnackaRozchodu* znacka = nullptr,
                       const TStul* obrysy = nullptr);

/// One ball as the table shows it: a disc for the first game (skupina 0), a
/// ring for the second.
void kresliKouli(QPainter& p, QPointF stred, double polomer, TColor barva, int skupina);

}  // namespace trefomat::ui
