// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface with the rules the table drawing and the trajectory view
// were written against: colours as 0x00BBGGRR, rectangles and ellipses whose
// right and bottom bounds are exclusive, lines whose end point is not drawn,
// and brush and pen that stay set between calls.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

#include "trefomat/types.h"

namespace trefomat::ui {

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLime = 0x00FF00;

// Only the low 24 bits carry a colour; a channel that spilled over its byte
// leaves bits above them, which are not drawn.
QColor qBarva(TColor barva);

class Canvas {
 public:
  Canvas(int sirka, int vyska);

  // Null until something has been drawn; then a white picture of the given
  // size with everything drawn on it.
  const QImage& image() const { return obraz_; }

  TColor brushColor() const { return stetec_; }
  void setBrushColor(TColor barva) { stetec_ = barva; }
  TColor penColor() const { return pero_; }
  void setPenColor(TColor barva) { pero_ = barva; }

  // Filled with the brush and outlined with the pen; (r, b) lies just
  // outside the shape.
  void Rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
  void Ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);

  void MoveTo(std::int64_t x, std::int64_t y);
  // A one-pixel line from the pen position to (x, y), which becomes the new
  // pen position. The start pixel is drawn and the end pixel is not.
  void LineTo(std::int64_t x, std::int64_t y);

 private:
  enum class Tvar { Obdelnik, Elipsa };
  void kresliTvar(Tvar tvar, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
  QImage& plocha();
  // I and U are wide enough for the differences of the coordinates and for
  // the products of two of them.
  template <typename I, typename U>
  void kresliCaru(I x0, I y0, I x1, I y1);

  int sirka_;
  int vyska_;
  QImage obraz_;
  TColor stetec_ = clWhite;
  TColor pero_ = clBlack;
  std::int64_t peroX_ = 0;
  std::int64_t peroY_ = 0;
};

}  // namespace trefomat::ui
