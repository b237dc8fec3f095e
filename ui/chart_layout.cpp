// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window's size and place: where it opens on the screen, its fonts
// grown with its size, the legend's share of its height, and full screen.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <cmath>

#include "chart.h"
#include "chart_legend.h"
#include "chart_plot.h"
#include "table/placement.h"

namespace trefomat::ui {
namespace {

constexpr int kRamNahore = 32;
// The size at which the fonts are the desktop's own; a larger window, full
// screen on a projector say, writes larger in proportion, in quarter steps
// so that a resize by a few pixels does not lay everything out again.
constexpr QSize kZakladniVelikost(900, 560);
constexpr double kNejvetsiMeritkoPisma = 3;
// The share of the window's height the plot keeps however many curves the
// legend lists; the legend scrolls beyond it.
constexpr double kPodilPlochy = 0.6;

}  // namespace

void OknoGrafu::showEvent(QShowEvent* event) {
  if (!umisteno_ && isWindow()) umistiNaObrazovku();
  for (QShortcut* k : klavesyOkna_) k->setEnabled(isWindow());
  QWidget::showEvent(event);
  prekresliZivou();
}

void OknoGrafu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  prizpusobPisma();
  omezLegendu();
}

void OknoGrafu::prepniCelouObrazovku() {
  if (!isWindow()) return;
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void OknoGrafu::prizpusobPisma() {
  const double podleSirky = double(width()) / kZakladniVelikost.width();
  const double podleVysky = double(height()) / kZakladniVelikost.height();
  const double meritko =
      std::clamp(std::floor(std::min(podleSirky, podleVysky) * 4) / 4, 1.0, kNejvetsiMeritkoPisma);
  if (meritko == meritkoPisma_) return;
  meritkoPisma_ = meritko;
  QFont pismo = zakladniPismo_;
  if (pismo.pixelSize() > 0) {
    pismo.setPixelSize(int(std::lround(pismo.pixelSize() * meritko)));
  } else {
    pismo.setPointSizeF(pismo.pointSizeF() * meritko);
  }
  setFont(pismo);
  plocha_->zvetsiPisma(meritko);
}

// The plot keeps its share of the window: the legend is as tall as its rows
// up to what is left, at least two rows, and scrolls beyond that.
void OknoGrafu::omezLegendu() {
  const int sirka = svitekLegendy_->width();
  const int cela = legenda_->heightForWidth(sirka);
  const int radek = QFontMetrics(legenda_->font()).height() + 2;
  const int ostatni = height() - obraz_->height();
  const int nejvic = std::max(2 * radek + 8, int(height() * (1 - kPodilPlochy)) - ostatni);
  const int vyska = std::min(cela, nejvic);
  if (svitekLegendy_->height() != vyska || svitekLegendy_->minimumHeight() != vyska) {
    svitekLegendy_->setFixedHeight(vyska);
  }
}

// Three fifths of the screen, at least 900 by 560 where the screen has room,
// never less than the labels need, and wholly on the screen.
void OknoGrafu::umistiNaObrazovku() {
  umisteno_ = true;
  const QScreen* obrazovka = parentWidget() ? parentWidget()->screen() : screen();
  if (!obrazovka) obrazovka = QGuiApplication::primaryScreen();
  QRect misto = obrazovka->availableGeometry();
  const QSize chce = (misto.size() * 0.6).expandedTo(QSize(900, 560));
  // Beside the main window's buttons, not over them, where the screen has
  // room for the chart's controls there.
  const QSize nejmensi = minimumSizeHint();
  const auto plocha = [&](QSize k) {
    const QSize v = (k - kRam).boundedTo(chce);
    return v.width() >= nejmensi.width() && v.height() >= nejmensi.height()
               ? double(v.width()) * v.height()
               : 0.0;
  };
  if (const auto vedle = mistoVedle(parentWidget(), misto, plocha)) misto = *vedle;
  const QSize nejvic = misto.size() - kRam;
  QSize velikost = chce.boundedTo(nejvic);
  velikost = velikost.expandedTo(nejmensi);
  resize(velikost);
  const QPoint roh(
      misto.left() + std::max(0, (misto.width() - velikost.width() - kRam.width()) / 2),
      misto.top() + kRamNahore +
          std::max(0, (misto.height() - velikost.height() - kRam.height()) / 2));
  move(roh);
}

}  // namespace trefomat::ui
