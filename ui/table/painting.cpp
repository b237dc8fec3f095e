// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace trefomat::ui {
namespace {

// A trail is drawn in this many pieces, each one shade fainter than the one
// after it: a pen per piece, not per line.
constexpr int kStupnu = 8;
constexpr qsizetype kBoduKusu = 8;

bool ukazana(int skupina, const NastaveniKresby& n) {
  return skupina == 0 ? n.prvniHra : n.druhaHra;
}

// The ball's hue, deeper and darker, so that light colours show on the
// cloth, and a light and a dark ball of one hue stay apart; each shade older
// is mixed further into the cloth. Opaque: a plain fill is cheaper than a
// blend on a screen this large.
// The start scene's balls take the colour-blind-safe palette (palette.h).
QColor barvaVeStole(TColor barva) {
  if (const std::optional<paleta::Rgb> c = paleta::barvaKoule(barva)) return {c->r, c->g, c->b};
  return qBarva(barva);
}

QColor barvaStopy(TColor barva, int stupen) {
  const QColor koule = qBarva(barva).toHsv();
  const QColor c = paleta::barvaKoule(barva)
                       ? barvaVeStole(barva)
                       : QColor::fromHsv(koule.hsvHue(), std::max(koule.hsvSaturation(), 180),
                                         std::min(koule.value(), 210))
                             .toRgb();
  const QColor latka = qBarva(clLime);
  const double f = 1.0 - 0.85 * stupen / kStupnu;
  const auto mix = [f](int a, int b) { return int(std::lround(b + (a - b) * f)); };
  return {mix(c.red(), latka.red()), mix(c.green(), latka.green()), mix(c.blue(), latka.blue())};
}

// One piece of a trail, all in one shade.
struct KusStopy {
  QColor barva;
  QPolygonF cara;
};
using KusyPodleStari = std::array<std::vector<KusStopy>, kStupnu>;

// Cuts ball i's trail into pieces by their age; returns the points.
std::size_t rozdelStopu(KusyPodleStari& kusy, const Stopy& stopy, std::size_t i, TColor barva,
                        float delka, double meritko, QPointF pocatek) {
  const std::size_t n = stopy.pocetBodu();
  if (n < 2) return 0;
  const auto naObrazovce = [&](TBod b) { return pocatek + QPointF(b.x * meritko, b.y * meritko); };
  const float ted = stopy.cas(n - 1);
  const float od = ted - delka;
  std::size_t bodu = 0;
  QPolygonF cara;
  int stupen = 0;
  const auto dokonci = [&] {
    if (cara.size() < 2) return;
    bodu += static_cast<std::size_t>(cara.size());
    kusy[static_cast<std::size_t>(stupen)].push_back({barvaStopy(barva, stupen), cara});
  };
  cara << naObrazovce(stopy.bod(n - 1, i));
  for (std::size_t j = n - 1; j > 0; --j) {
    const float t1 = stopy.cas(j);
    const float t0 = stopy.cas(j - 1);
    if (t1 <= od) break;
    const int s = std::min(kStupnu - 1, static_cast<int>((ted - t1) / delka * kStupnu));
    if (s != stupen) {
      dokonci();
      const QPointF spoj = cara.last();
      cara.clear();
      cara << spoj;
      stupen = s;
    }
    TBod b = stopy.bod(j - 1, i);
    if (t0 < od && t1 > t0) {
      // The oldest line ends where the trail's length does.
      const TBod a = stopy.bod(j, i);
      const float u = (t1 - od) / (t1 - t0);
      b = {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
    }
    cara << naObrazovce(b);
  }
  dokonci();
  return bodu;
}

// The oldest pieces first, so that the newest lie on top.
void kresliKusy(QPainter& p, const KusyPodleStari& kusy, double meritko) {
  // As wide as a tenth of a ball, so that it grows with the table and shows
  // from the back of a room.
  QPen pero(Qt::NoBrush, std::max(2.0, 1.0 * meritko), Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
  for (std::size_t stupen = kusy.size(); stupen-- > 0;) {
    for (const KusStopy& kus : kusy[stupen]) {
      pero.setColor(kus.barva);
      p.setPen(pero);
      // In short pieces: the rasteriser's buffers grow with the area a
      // piece spans, and one across the whole screen costs more than many.
      const QPolygonF& c = kus.cara;
      for (qsizetype z = 0; z + 1 < c.size(); z += kBoduKusu - 1)
        p.drawPolyline(c.constData() + z, int(std::min(kBoduKusu, c.size() - z)));
    }
  }
}

}  // namespace

QRectF obdelnikStolu(const QRectF& oblast, const TStul& stul) {
  if (!(stul.sirka > 0 && stul.vyska > 0)) return oblast;
  const double meritko = std::min(oblast.width() / stul.sirka, oblast.height() / stul.vyska);
  QRectF r(0, 0, stul.sirka * meritko, stul.vyska * meritko);
  r.moveCenter(oblast.center());
  return r;
}

void kresliKouli(QPainter& p, QPointF stred, double polomer, TColor barva, int skupina) {
  // Filled shapes only: a stroked outline of a large circle costs several
  // times its fill.
  p.setPen(Qt::NoPen);
  if (skupina == 0) {
    const double obrys = std::max(1.0, polomer / 16);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(stred, polomer, polomer);
    p.setBrush(barvaVeStole(barva));
    p.drawEllipse(stred, polomer - obrys, polomer - obrys);
    return;
  }
  // The ring's outer edge is the ball's edge.
  const double sirka = std::max(2.0, polomer / 3);
  QPainterPath prsten;
  prsten.addEllipse(stred, polomer, polomer);
  prsten.addEllipse(stred, polomer - sirka, polomer - sirka);
  p.fillPath(prsten, barvaVeStole(barva));
}

namespace {

void kresliCislo(QPainter& p, QPointF stred, double polomer, int cislo) {
  QFont pismo = p.font();
  pismo.setBold(true);
  pismo.setPixelSize(std::max(8, int(polomer * 1.1)));
  p.setFont(pismo);
  QRectF r(0, 0, 2 * polomer, 2 * polomer);
  r.moveCenter(stred);
  const QString text = QString::number(cislo);
  // Dark on light, with a light halo, so that it reads on any ball and on
  // the cloth under a ring.
  p.setPen(QColor(255, 255, 255));
  for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
    p.drawText(r.translated(d), Qt::AlignCenter, text);
  p.setPen(QColor(0, 0, 0));
  p.drawText(r, Qt::AlignCenter, text);
}

void kresliZnacku(QPainter& p, QPointF misto, double meritko, float cas) {
  const double d = std::max(6.0, 6 * meritko);
  QPen pero(QColor(0, 0, 0), std::max(2.0, 0.8 * meritko));
  p.setPen(pero);
  p.setBrush(Qt::NoBrush);
  p.drawLine(misto + QPointF(-d, -d), misto + QPointF(d, d));
  p.drawLine(misto + QPointF(-d, d), misto + QPointF(d, -d));
  QFont pismo = p.font();
  pismo.setBold(true);
  pismo.setPixelSize(std::max(10, int(5 * meritko)));
  p.setFont(pismo);
  p.drawText(misto + QPointF(d + 2, -d), QString::number(std::lround(cas)));
}

// White dashes a little outside the ball's edge: a ball that has come back
// sits inside its outline, one that has not leaves it empty.
void kresliObrysy(QPainter& p, QPointF pocatek, double meritko, const TStul& obrysy,
                  const NastaveniKresby& nastaveni) {
  QPen pero(QColor(255, 255, 255), std::max(1.5, 0.3 * meritko), Qt::DashLine, Qt::FlatCap);
  p.setPen(pero);
  p.setBrush(Qt::NoBrush);
  for (const TKoule& k : obrysy.koule) {
    if (!ukazana(k.skupina, nastaveni)) continue;
    const double r = k.r * meritko + pero.widthF();
    p.drawEllipse(pocatek + QPointF(k.x * meritko, k.y * meritko), r, r);
  }
}

}  // namespace

std::size_t kresliStul(QPainter& p, const QRectF& oblast, const TStul& stul, const Stopy& stopy,
                       const NastaveniKresby& nastaveni, const ZnackaRozchodu* znacka,
                       const TStul* obrysy) {
  const QRectF r = obdelnikStolu(oblast, stul);
  const double meritko = stul.sirka > 0 ? r.width() / stul.sirka : 1;
  // The cloth on whole pixels: a plain fill, the cheapest thing to paint on
  // a large screen.
  p.fillRect(r.toAlignedRect(), qBarva(clLime));

  std::size_t body = 0;
  const auto pocet = static_cast<std::size_t>(std::max(stul.pocet, 0));
  // Trails without antialiasing: at full screen its coverage raster costs
  // five times the rest of the frame, and a step of one pixel on a line
  // several pixels wide hardly shows.
  p.setRenderHint(QPainter::Antialiasing, false);
  if (nastaveni.stopy && stopy.pocetKouli() == pocet) {
    KusyPodleStari kusy;
    for (std::size_t i = 0; i < pocet; ++i) {
      const TKoule& k = stul.koule[i];
      if (ukazana(k.skupina, nastaveni))
        body += rozdelStopu(kusy, stopy, i, k.barva, nastaveni.delkaStopy, meritko, r.topLeft());
    }
    kresliKusy(p, kusy, meritko);
  }
  p.setRenderHint(QPainter::Antialiasing);
  // The first game under the second: a ring around a disc shows both.
  for (int skupina : {0, 1}) {
    if (!ukazana(skupina, nastaveni)) continue;
    for (std::size_t i = pocet; i-- > 0;) {
      const TKoule& k = stul.koule[i];
      if (k.skupina != skupina) continue;
      kresliKouli(p, r.topLeft() + QPointF(k.x * meritko, k.y * meritko), k.r * meritko, k.barva,
                  skupina);
    }
  }
  if (obrysy) kresliObrysy(p, r.topLeft(), meritko, *obrysy, nastaveni);
  if (znacka)
    kresliZnacku(p, r.topLeft() + QPointF(znacka->misto.x * meritko, znacka->misto.y * meritko),
                 meritko, znacka->cas);
  if (nastaveni.cislaKouli) {
    for (std::size_t i = 0; i < pocet; ++i) {
      const TKoule& k = stul.koule[i];
      if (ukazana(k.skupina, nastaveni))
        kresliCislo(p, r.topLeft() + QPointF(k.x * meritko, k.y * meritko), k.r * meritko,
                    int(i) + 1);
    }
  }
  return body;
}

}  // namespace trefomat::ui
