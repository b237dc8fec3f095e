// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_legend.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace trefomat::ui {
namespace {

constexpr int kDelkaVzorku = 36;  // long enough to show two periods of a dash
constexpr int kMezera = 6;        // between a sample and its text
constexpr int kMeziPolozkami = 18;
constexpr int kOkraj = 4;

QFont pismo(const QFont& zaklad, bool zvyraznena) {
  QFont f = zaklad;
  f.setBold(zvyraznena);
  return f;
}

}  // namespace

LegendaGrafu::LegendaGrafu(QWidget* parent) : QWidget(parent) {
  QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
  politika.setHeightForWidth(true);
  setSizePolicy(politika);
}

bool LegendaGrafu::nastav(std::vector<PolozkaLegendy> polozky) {
  const bool stejne =
      std::equal(polozky.begin(), polozky.end(), polozky_.begin(), polozky_.end(),
                 [](const PolozkaLegendy& a, const PolozkaLegendy& b) {
                   return a.pero == b.pero && a.text == b.text && a.zvyraznena == b.zvyraznena;
                 });
  if (stejne) return false;
  polozky_ = std::move(polozky);
  drzVysku();
  updateGeometry();
  update();
  return true;
}

// The window's layout does not ask a child for its height at the width it
// gives it; held as the minimum, every row stays in view at any width.
void LegendaGrafu::drzVysku() { setMinimumHeight(heightForWidth(width())); }

void LegendaGrafu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  drzVysku();
}

int LegendaGrafu::sirkaTextu(const PolozkaLegendy& p) const {
  // Rounded up: the text is drawn at the width it asks for, never narrower.
  return QFontMetrics(pismo(font(), p.zvyraznena)).horizontalAdvance(p.text) + 1;
}

std::vector<MistoPolozky> LegendaGrafu::rozlozeni(int sirka) const {
  std::vector<MistoPolozky> mista;
  const int vyska = QFontMetrics(pismo(font(), true)).height();
  int x = kOkraj;
  int y = kOkraj;
  for (const PolozkaLegendy& p : polozky_) {
    const int delka = kDelkaVzorku + kMezera + sirkaTextu(p);
    if (x > kOkraj && x + delka > sirka - kOkraj) {
      x = kOkraj;
      y += vyska + 2;
    }
    mista.push_back({QRect(x, y, kDelkaVzorku, vyska),
                     QRect(x + kDelkaVzorku + kMezera, y, sirkaTextu(p), vyska)});
    x += delka + kMeziPolozkami;
  }
  return mista;
}

int LegendaGrafu::heightForWidth(int sirka) const {
  const std::vector<MistoPolozky> mista = rozlozeni(sirka);
  return mista.empty() ? 0 : mista.back().text.bottom() + 1 + kOkraj;
}

QSize LegendaGrafu::sizeHint() const {
  const int sirka = std::max(width(), minimumSizeHint().width());
  return {sirka, heightForWidth(sirka)};
}

// The widest entry alone on its row.
QSize LegendaGrafu::minimumSizeHint() const {
  int sirka = 0;
  for (const PolozkaLegendy& p : polozky_) {
    sirka = std::max(sirka, kDelkaVzorku + kMezera + sirkaTextu(p));
  }
  sirka += 2 * kOkraj;
  return {sirka, heightForWidth(sirka)};
}

void LegendaGrafu::paintEvent(QPaintEvent*) {
  QPainter malir(this);
  malir.setRenderHint(QPainter::Antialiasing);
  const std::vector<MistoPolozky> mista = rozlozeni(width());
  for (std::size_t i = 0; i < mista.size(); ++i) {
    const PolozkaLegendy& p = polozky_[i];
    QPen pero = p.pero;
    // At least as wide as the curve, so that a dotted line reads as one.
    pero.setWidthF(std::max(2.0, pero.widthF()) * (p.zvyraznena ? 2 : 1));
    malir.setPen(pero);
    const int y = mista[i].vzorek.center().y();
    malir.drawLine(mista[i].vzorek.left(), y, mista[i].vzorek.right(), y);
    // One run of text per entry, so that a picture saved as SVG places it
    // as the window does.
    malir.setPen(palette().color(QPalette::WindowText));
    malir.setFont(pismo(font(), p.zvyraznena));
    malir.drawText(mista[i].text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, p.text);
  }
}

}  // namespace trefomat::ui
