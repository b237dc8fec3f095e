// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory view drawn from the log box. A QTextDocument is read on the
// thread that owns it, and for a long log that reading takes about as long as
// parsing and drawing the lines; so this thread reads the box's blocks while
// another parses and draws them, and a click costs about the longer of the
// two instead of both.
#pragma once

#include <QTextDocument>

#include <cstddef>
#include <functional>
#include <vector>

#include "trefomat/trajectory.h"

namespace trefomat::ui {

/// kresliTrajektorie over the first pocet lines of the box's document, with
/// the same results, errors and header message; lichaHlavicka runs on this
/// thread, before anything is drawn. plocha, casRadku and body are used by
/// the drawing thread until this returns. Where no thread can be started it
/// all happens on this one.
void kresliTrajektorieZBoxu(const QTextDocument& dokument, std::size_t pocet, Oddelovac sep,
                            const Paleta& paleta, float& casRadku, std::vector<TBod>& body,
                            const std::function<void()>& lichaHlavicka, KresliciPlocha& plocha);

}  // namespace trefomat::ui
