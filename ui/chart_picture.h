// SPDX-License-Identifier: GPL-3.0-or-later
// The chart saved as a picture: PNG as the screen shows it, or SVG drawn
// with the same fonts and places.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace trefomat::ui {

/// True when the name ends in .svg, or ends in neither .svg nor .png and the
/// chosen filter is the SVG one.
bool jmenoSvg(const QString& soubor, const QString& filtr);

/// The widget and its children as the screen shows them, as PNG.
QByteArray obrazekPng(QWidget& co);
/// The same as SVG titled titulek, its fonts sized in the picture's own
/// units, so that another program draws the text where this one did.
QByteArray obrazekSvg(QWidget& co, const QString& titulek);

/// What kresli draws into a picture of the size velikost, as PNG at the
/// screen's pixel ratio, or as SVG at the screen's dpi.
using Kresba = std::function<void(QPainter&)>;
QByteArray obrazekPng(QSize velikost, qreal pomerPixelu, const Kresba& kresli);
QByteArray obrazekSvg(QSize velikost, int dpi, const QString& titulek, const Kresba& kresli);

}  // namespace trefomat::ui
