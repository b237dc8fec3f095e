// SPDX-License-Identifier: GPL-3.0-or-later
// Where the table view opens: on the screen, beside the main window's
// controls and never over them, as large as the room there allows; and the
// view over the whole screen and back. The rules are only rectangles, so
// that any screen can be tried without one; the rest applies them to the
// windows.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

#include <functional>
#include <optional>

namespace trefomat::ui {

/// Room a window manager's frame takes around a window at most, and above
/// it: a place asked for before the frame is known is the inside's.
inline constexpr QSize kRam(16, 48);

struct MistoStolu {
  /// The view's room, its frame included.
  QRect misto;
  /// How far the main window moves sideways first to make that room; 0 where
  /// the room is there already.
  int posunHlavniho = 0;
};

/// The part of the screen `obrazovka` (its available geometry) left, right,
/// above or below the main window's controls `prvky` (the main window's frame
/// is `hlavni`) that gives the largest table by `stul`, which tells the
/// table's size for a room (at most 0 where the room is too small). Where no
/// such part holds a table, the main window moves to the screen's edge first,
/// to whichever side frees the larger one. Nothing where even that is too
/// small.
std::optional<MistoStolu> mistoStolu(const QRect& obrazovka, const QRect& hlavni,
                                     const QRect& prvky, const std::function<double(QSize)>& stul);

/// A window's own buttons and boxes (not those of the windows it owns), in
/// screen coordinates.
QRect prvkyOkna(const QWidget& okno);

/// The room beside the visible window hlavni's controls that gives the
/// largest value by stul, hlavni moved aside where it must (see mistoStolu);
/// nothing without such a window or room.
std::optional<QRect> mistoVedle(QWidget* hlavni, const QRect& obrazovka,
                                const std::function<double(QSize)>& stul);

/// mistoVedle for okno beside its parent, the main window, on okno's screen;
/// nothing without a screen.
std::optional<QRect> mistoVedleHlavniho(QWidget& okno, const std::function<double(QSize)>& stul);

/// The view's first size and place: the table at 800 by 400 where the
/// screen has room for it and the frame, smaller where it has not, with the
/// controls panel below it; beside the main window's controls, never over
/// them.
void nastavVelikostStolu(QWidget& okno, QSize panel);

/// Gives okno its whole screen; returns where it was before.
QRect zaberObrazovku(QWidget& okno);

/// okno out of full screen, back at mimo, its layout first made for the size
/// its contents have now.
void vratZCeleObrazovky(QWidget& okno, const QRect& mimo);

}  // namespace trefomat::ui
