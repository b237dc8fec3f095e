// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

namespace trefomat::ui {

namespace {

// The pixel of a colour; lines take it without going through QColor.
QRgb pixelBarvy(TColor barva) {
  return qRgb(static_cast<int>(barva & 0xFF), static_cast<int>((barva >> 8) & 0xFF),
              static_cast<int>((barva >> 16) & 0xFF));
}

}  // namespace

QColor qBarva(TColor barva) { return QColor::fromRgb(pixelBarvy(barva)); }

Canvas::Canvas(int sirka, int vyska) : sirka_(sirka), vyska_(vyska) {}

QImage& Canvas::plocha() {
  if (obraz_.isNull()) {
    obraz_ = QImage(sirka_, vyska_, QImage::Format_RGB32);
    obraz_.fill(Qt::white);
  }
  return obraz_;
}

void Canvas::Rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  kresliTvar(Tvar::Obdelnik, l, t, r, b);
}

void Canvas::Ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  kresliTvar(Tvar::Elipsa, l, t, r, b);
}

void Canvas::kresliTvar(Tvar tvar, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b) return;
  // A rectangle's edges beyond the picture are invisible, so cutting it to a
  // margin around the picture changes no pixel. An ellipse that large would
  // change shape, but the table never asks for one; the limit only keeps the
  // arithmetic in int.
  const std::int64_t mez = tvar == Tvar::Obdelnik ? 2 : 1 << 16;
  const auto x = [&](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -mez, sirka_ + mez));
  };
  const auto y = [&](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -mez, vyska_ + mez));
  };
  const int x1 = x(l);
  const int y1 = y(t);
  const int x2 = x(r);
  const int y2 = y(b);

  QPainter p(&plocha());
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(qBarva(pero_), 1));
  p.setBrush(qBarva(stetec_));
  // Without antialiasing a one-pixel outline of QRect(x, y, w, h) covers
  // x to x + w inclusive.
  const QRect obrys(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
  if (tvar == Tvar::Obdelnik) {
    p.drawRect(obrys);
  } else {
    p.drawEllipse(obrys);
  }
}

void Canvas::MoveTo(std::int64_t x, std::int64_t y) {
  peroX_ = x;
  peroY_ = y;
}

void Canvas::LineTo(std::int64_t x, std::int64_t y) {
  const std::int64_t x0 = peroX_;
  const std::int64_t y0 = peroY_;
  peroX_ = x;
  peroY_ = y;
  // The segments of a log on the table fit 64-bit arithmetic; a coordinate
  // anywhere in its range needs 128 bits.
  constexpr std::int64_t kMalo = std::int64_t{1} << 30;
  const auto male = [](std::int64_t v) { return v > -kMalo && v < kMalo; };
  if (male(x0) && male(y0) && male(x) && male(y)) {
    kresliCaru<std::int64_t, std::uint64_t>(x0, y0, x, y);
  } else {
    kresliCaru<__int128, unsigned __int128>(x0, y0, x, y);
  }
}

template <typename I, typename U>
void Canvas::kresliCaru(I x0, I y0, I x1, I y1) {
  const I dx = x1 - x0;
  const I dy = y1 - y0;
  if (dx == 0 && dy == 0) return;

  // The line steps one pixel at a time along its major axis (a) and takes the
  // nearest pixel on the minor one (b).
  const auto abs = [](I v) { return static_cast<U>(v < 0 ? -v : v); };
  const bool xHlavni = abs(dx) >= abs(dy);
  const I a0 = xHlavni ? x0 : y0;
  const I b0 = xHlavni ? y0 : x0;
  const I da = xHlavni ? dx : dy;
  const I db = xHlavni ? dy : dx;
  const I aMez = xHlavni ? sirka_ : vyska_;
  const I bMez = xHlavni ? vyska_ : sirka_;
  const U n = abs(da);
  const U dbAbs = abs(db);

  // Only the steps whose major coordinate lies on the picture are walked, so
  // a line from far outside costs no more than one across it.
  I iOd = da > 0 ? -a0 : a0 - (aMez - 1);
  I iDo = da > 0 ? aMez - 1 - a0 : a0;
  iOd = std::max<I>(iOd, 0);
  iDo = std::min<I>(iDo, static_cast<I>(n) - 1);
  if (iOd > iDo) return;

  QImage& obraz = plocha();
  uchar* const bity = obraz.bits();
  const qsizetype radek = obraz.bytesPerLine();
  const QRgb barva = pixelBarvy(pero_);

  // Step i takes the nearest minor offset to db * i / n, an exact half going
  // to the smaller coordinate: ceil((2 db i - n) / 2n). Bresenham's error
  // term, kept in (-2n, 0] and counted the same way for either sign of db,
  // says when the offset moves on, so that each step only adds.
  const I smer = db >= 0 ? 1 : -1;
  const I dvaN = 2 * static_cast<I>(n);
  const I dvaDb = 2 * static_cast<I>(dbAbs);
  I b = b0;
  I chyba = db >= 0 ? -static_cast<I>(n) : 1 - static_cast<I>(n);
  if (iOd > 0) {
    // The offset and the error term at the first step on the picture.
    const U s = dbAbs * static_cast<U>(iOd);
    const auto q = static_cast<I>(s / n);
    const auto zbytek = static_cast<I>(s % n);
    const bool dal = db >= 0 ? 2 * zbytek > static_cast<I>(n) : 2 * zbytek >= static_cast<I>(n);
    b += smer * (q + (dal ? 1 : 0));
    chyba += 2 * zbytek - (dal ? dvaN : 0);
  }
  const auto dalsiPixel = [&] {
    chyba += dvaDb;
    if (chyba <= 0) return false;
    chyba -= dvaN;
    b += smer;
    return true;
  };
  const auto naPlose = [&] { return b >= 0 && b < bMez; };

  // The minor coordinate only grows or only falls, so the pixels drawn are
  // one run of steps: walk to its start, then draw until it ends.
  I i = iOd;
  for (; i <= iDo && !naPlose(); ++i) dalsiPixel();
  if (i > iDo) return;
  const I a = da > 0 ? a0 + i : a0 - i;
  const qsizetype skokA = (xHlavni ? 4 : radek) * (da > 0 ? 1 : -1);
  const qsizetype skokB = (xHlavni ? radek : 4) * static_cast<qsizetype>(smer);
  auto kde = static_cast<qsizetype>(xHlavni ? b * radek + a * 4 : a * radek + b * 4);
  for (; i <= iDo; ++i) {
    *reinterpret_cast<QRgb*>(bity + kde) = barva;
    // Whether the minor coordinate moves on follows the slope, not a pattern
    // a branch predictor learns, so it is chosen without a branch.
    chyba += dvaDb;
    const bool dal = chyba > 0;
    chyba -= dal ? dvaN : 0;
    b += dal ? smer : 0;
    kde += skokA + (dal ? skokB : 0);
    if (!naPlose()) return;
  }
}

}  // namespace trefomat::ui
