// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told beyond what Qt tells of itself: the program's
// windows are frames (a plain widget's window is a filler to Qt), and a
// button's drop-down menu is the button's child, with its items, even while
// it is closed.
#pragma once

namespace trefomat::ui {

/// Installs the program's accessibility interfaces; once, before the first
/// window is asked for its interface. Further calls do nothing.
void zapniPristupnost();

}  // namespace trefomat::ui
