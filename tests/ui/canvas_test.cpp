// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel tests of the drawing surface's rules.
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

#include "canvas.h"

namespace trefomat::ui {
namespace {

// Draws shapes and lines on a fresh Canvas, reads the picture back as a QImage and compares its
// pixels with expected ones. The helpers reduce a picture to the pixels that are not white, to
// their bounding box or to a sorted list, and a separate slow calculation supplies the expected
// pixels for random lines. White counts as untouched background throughout, so a test has to draw
// in another colour for its result to be seen.
constexpr int kSirka = 553;
constexpr int kVyska = 265;
const QRgb kBila = qRgb(255, 255, 255);

using Body = QList<QPoint>;

// Scans row by row, so no pixel appears twice and the result is already in the order that serazene
// produces.
Body nebilePixely(const QImage& obraz) {
  Body body;
  for (int y = 0; y < obraz.height(); ++y) {
    for (int x = 0; x < obraz.width(); ++x) {
      if (obraz.pixel(x, y) != kBila) body << QPoint(x, y);
    }
  }
  return body;
}

// Starts from a null rectangle, which a union ignores; a picture with nothing drawn therefore
// gives QRect(), of width and height 0.
QRect ohraniceni(const QImage& obraz) {
  QRect r;
  for (const QPoint& p : nebilePixely(obraz)) r |= QRect(p, QSize(1, 1));
  return r;
}

// Puts pixels in order of y, then x, so that two lists compare equal whatever order they were
// written or drawn in. Duplicates are kept, so a pixel listed twice by mistake makes the
// comparison fail.
Body serazene(Body body) {
  std::sort(body.begin(), body.end(),
            [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
  return body;
}

// The pixels of the line from od to kam on a picture of the given size, by
// the rule itself: each step along the major axis takes the integer nearest
// to the exact minor coordinate, an exact half going to the smaller one,
// ceil(t - 1/2); the end point is left out.
Body pixelyCary(QPoint od, QPoint kam, int sirka, int vyska) {
  const qint64 dx = kam.x() - od.x();
  const qint64 dy = kam.y() - od.y();
  // A diagonal counts as x-major; with equal lengths both choices give the same pixels.
  const bool xHlavni = std::abs(dx) >= std::abs(dy);
  // The number of pixels before clipping. A line of zero length has n = 0, so the loop below,
  // which divides by 2n, does not run.
  const qint64 n = std::max(std::abs(dx), std::abs(dy));
  // Rounds a quotient up for b > 0. Integer division truncates towards zero, which is already
  // upwards for negative a: -12 / 8 gives -1, while 4 / 8 needs the added b - 1 to give 1.
  const auto ceilDiv = [](qint64 a, qint64 b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); };
  Body body;
  for (qint64 i = 0; i < n; ++i) {
    const qint64 da = xHlavni ? dx : dy;
    const qint64 db = xHlavni ? dy : dx;
    const qint64 a = (xHlavni ? od.x() : od.y()) + (da > 0 ? i : -i);
    // ceil(db * i / n - 1/2) in whole numbers, so exact halves are not blurred by floating point.
    // From (0, 0) to (4, 2), n = 4 and db = 2: i = 1 gives ceil(0 / 8) = 0, i = 2 gives ceil(4 /
    // 8) = 1, i = 3 gives ceil(8 / 8) = 1.
    const qint64 b = (xHlavni ? od.y() : od.x()) + ceilDiv(2 * db * i - n, 2 * n);
    const QPoint p(static_cast<int>(xHlavni ? a : b), static_cast<int>(xHlavni ? b : a));
    // Clipping comes after the rounding, so the part inside the picture is the same as that of the
    // unclipped line.
    if (p.x() >= 0 && p.x() < sirka && p.y() >= 0 && p.y() < vyska) body << p;
  }
  return body;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row; the column names and types must match those in its
// QFETCH calls.
class TestPlatna : public QObject {
  Q_OBJECT

 private slots:
  void shapesLeaveOutTheirRightAndBottomEdges_data() {
    QTest::addColumn<bool>("elipsa");
    QTest::addColumn<QRect>("meze");  // left, top, right, bottom as x1, y1, x2, y2
    const struct {
      const char* nazev;
      bool elipsa;
      int l, t, r, b;
    } pripady[] = {
        {"table", false, 0, 0, 200, 100},         {"odd rectangle", false, 5, 7, 22, 40},
        {"3x3 rectangle", false, 10, 10, 13, 13}, {"ball", true, 34, 34, 66, 66},
        {"flat ellipse", true, 100, 20, 161, 41}, {"small ellipse", true, 10, 10, 15, 15},
    };
    for (const auto& p : pripady) {
      // The QRect only carries four numbers: right() and bottom() return the second point as
      // given, whereas width() would count one more than r - l.
      QTest::newRow(p.nazev) << p.elipsa << QRect(QPoint(p.l, p.t), QPoint(p.r, p.b));
    }
  }

  void shapesLeaveOutTheirRightAndBottomEdges() {
    QFETCH(bool, elipsa);
    QFETCH(QRect, meze);
    Canvas c(kSirka, kVyska);
    c.setBrushColor(clLime);
    const std::int64_t l = meze.left();
    const std::int64_t t = meze.top();
    const std::int64_t r = meze.right();
    const std::int64_t b = meze.bottom();
    if (elipsa) {
      c.Ellipse(l, t, r, b);
    } else {
      c.Rectangle(l, t, r, b);
    }
    const QImage& obraz = c.image();
    // The right and bottom coordinates are exclusive: the table from 0 to 200 covers columns 0 to
    // 199.
    QCOMPARE(ohraniceni(obraz), QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    const int stredX = static_cast<int>((l + r) / 2);
    const int stredY = static_cast<int>((t + b) / 2);
    QCOMPARE(obraz.pixel(l, stredY), qRgb(0, 0, 0));
    QCOMPARE(obraz.pixel(r - 1, stredY), qRgb(0, 0, 0));
    QCOMPARE(obraz.pixel(stredX, t), qRgb(0, 0, 0));
    QCOMPARE(obraz.pixel(stredX, b - 1), qRgb(0, 0, 0));
    // The smallest shape, 10 to 13, has columns 10, 11 and 12, so the middle pixel at 11 is the
    // only one inside the outline.
    if (r - l > 2) QCOMPARE(obraz.pixel(stredX, stredY), qRgb(0, 255, 0));
  }

  void rectangleFarBeyondTheEdgesIsClipped() {
    Canvas c(kSirka, kVyska);
    c.setBrushColor(0x0000FF);
    // The width from one end of the 64-bit range to the other does not itself fit in 64 bits, so
    // plain subtraction would overflow.
    c.Rectangle(std::numeric_limits<std::int64_t>::min(), -5,
                std::numeric_limits<std::int64_t>::max(), 50);
    const QImage& obraz = c.image();
    QCOMPARE(ohraniceni(obraz), QRect(0, 0, kSirka, 50));
    // The left and right outlines lie outside the picture, so columns 0 and 552 show the brush;
    // the bottom outline is in view at row 49.
    QCOMPARE(obraz.pixel(0, 10), qRgb(255, 0, 0));
    QCOMPARE(obraz.pixel(kSirka - 1, 10), qRgb(255, 0, 0));
    QCOMPARE(obraz.pixel(0, 49), qRgb(0, 0, 0));
  }

  void coloursAreBgrInTheLow24Bits_data() {
    QTest::addColumn<quint32>("barva");
    QTest::addColumn<QRgb>("pixel");
    QTest::newRow("red") << quint32(0x0000FF) << qRgb(255, 0, 0);
    QTest::newRow("blue") << quint32(0xFF0000) << qRgb(0, 0, 255);
    // The lowest byte is red and the third is blue, so 0xFFA0A0 has blue at full strength.
    QTest::newRow("light blue") << quint32(0xFFA0A0) << qRgb(0xA0, 0xA0, 0xFF);
    QTest::newRow("olive") << quint32(0x008080) << qRgb(0x80, 0x80, 0);
    // White faded at time -1000: each channel 693, spilling into the next.
    QTest::newRow("spilled") << quint32(0x2B7B7B5) << qRgb(0xB5, 0xB7, 0xB7);
    QTest::newRow("top byte") << quint32(0xFF00FF00) << qRgb(0, 255, 0);
  }

  void coloursAreBgrInTheLow24Bits() {
    QFETCH(quint32, barva);
    QFETCH(QRgb, pixel);
    Canvas c(kSirka, kVyska);
    c.setPenColor(barva);
    c.setBrushColor(barva);
    c.MoveTo(0, 0);
    // Ending at (1, 0) leaves exactly one pixel, the start, in the pen's colour. The rectangle
    // then shows the pen at its corner and the brush inside.
    c.LineTo(1, 0);
    c.Rectangle(10, 10, 20, 20);
    QCOMPARE(c.image().pixel(0, 0), pixel);
    QCOMPARE(c.image().pixel(10, 10), pixel);
    QCOMPARE(c.image().pixel(15, 15), pixel);
  }

  void lineToLeavesOutItsEndPoint_data() {
    QTest::addColumn<QPoint>("od");
    QTest::addColumn<QPoint>("kam");
    QTest::addColumn<Body>("pixely");
    QTest::newRow("right") << QPoint(2, 2) << QPoint(6, 2) << Body{{2, 2}, {3, 2}, {4, 2}, {5, 2}};
    QTest::newRow("left, start drawn")
        << QPoint(6, 2) << QPoint(2, 2) << Body{{3, 2}, {4, 2}, {5, 2}, {6, 2}};
    QTest::newRow("up") << QPoint(3, 5) << QPoint(3, 2) << Body{{3, 3}, {3, 4}, {3, 5}};
    QTest::newRow("one pixel") << QPoint(2, 2) << QPoint(2, 3) << Body{{2, 2}};
    QTest::newRow("zero length") << QPoint(4, 4) << QPoint(4, 4) << Body{};
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << Body{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("diagonal back") << QPoint(3, 3) << QPoint(0, 0) << Body{{1, 1}, {2, 2}, {3, 3}};
    // Exact halves go to the smaller coordinate, so a line and its reverse
    // can take different pixels.
    QTest::newRow("halves down") << QPoint(0, 0) << QPoint(4, 2)
                                 << Body{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    // Going back, x = 3 lies at y = 1.5 and x = 1 at y = 0.5; they go to 1 and 0, as on the way
    // down. Only the omitted end differs here.
    QTest::newRow("halves back") << QPoint(4, 2) << QPoint(0, 0)
                                 << Body{{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    QTest::newRow("halves rising")
        << QPoint(0, 4) << QPoint(4, 2) << Body{{2, 3}, {3, 2}, {0, 4}, {1, 3}};
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(2, 4) << Body{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
    QTest::newRow("thirds") << QPoint(0, 0) << QPoint(3, 1) << Body{{0, 0}, {1, 0}, {2, 1}};
    QTest::newRow("from outside") << QPoint(-5, 1) << QPoint(3, 1) << Body{{0, 1}, {1, 1}, {2, 1}};
    QTest::newRow("to outside") << QPoint(551, 264) << QPoint(560, 264)
                                << Body{{551, 264}, {552, 264}};
  }

  void lineToLeavesOutItsEndPoint() {
    QFETCH(QPoint, od);
    QFETCH(QPoint, kam);
    QFETCH(Body, pixely);
    Canvas c(kSirka, kVyska);
    c.setPenColor(0x0000FF);
    c.MoveTo(od.x(), od.y());
    c.LineTo(kam.x(), kam.y());
    QCOMPARE(serazene(nebilePixely(c.image())), serazene(pixely));
    // The comparison above sees only which pixels are not white; this checks that they have the
    // pen's colour.
    for (const QPoint& p : pixely) QCOMPARE(c.image().pixel(p), qRgb(255, 0, 0));
  }

  // Lines of every slope and direction, inside, across and outside a small
  // picture's edges, against the rule worked out pixel by pixel.
  void linesTakeTheNearestPixels() {
    constexpr int kMalaSirka = 23;
    constexpr int kMalaVyska = 17;
    // A fixed seed repeats the same generator sequence on every run, and the failure message gives
    // the end points.
    std::mt19937 nahoda(5);
    for (int k = 0; k < 20000; ++k) {
      // Mostly near the picture; some from far away.
      const int mez = k % 10 == 0 ? 5000 : 30;
      std::uniform_int_distribution<int> x(-mez, kMalaSirka + mez);
      std::uniform_int_distribution<int> y(-mez, kMalaVyska + mez);
      const QPoint od(x(nahoda), y(nahoda));
      const QPoint kam(x(nahoda), y(nahoda));
      Canvas c(kMalaSirka, kMalaVyska);
      c.setPenColor(0x0000FF);
      c.MoveTo(od.x(), od.y());
      c.LineTo(kam.x(), kam.y());
      // A null image is taken as nothing drawn, which is right for a line that misses the picture.
      const Body nakresleno = c.image().isNull() ? Body{} : nebilePixely(c.image());
      QVERIFY2(serazene(nakresleno) == serazene(pixelyCary(od, kam, kMalaSirka, kMalaVyska)),
               qPrintable(QStringLiteral("(%1, %2) to (%3, %4)")
                              .arg(od.x())
                              .arg(od.y())
                              .arg(kam.x())
                              .arg(kam.y())));
    }
  }

  void lineToGoesOnFromThePreviousEnd() {
    Canvas c(kSirka, kVyska);
    c.MoveTo(1, 1);
    c.LineTo(4, 1);
    // The corner (4, 1) is left out by the first line and drawn as the start of the second, so
    // joined lines have no gap.
    c.LineTo(4, 4);
    QCOMPARE(serazene(nebilePixely(c.image())),
             serazene(Body{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
  }

  // Coordinates from a log can be anywhere in the 64-bit range; the line
  // through the picture must still be the right one and cost no more.
  void lineToWithHugeCoordinatesIsClippedQuickly_data() {
    QTest::addColumn<qint64>("x1");
    QTest::addColumn<qint64>("y1");
    QTest::addColumn<qint64>("x2");
    QTest::addColumn<qint64>("y2");
    QTest::addColumn<QRect>("ocekavane");
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    QTest::newRow("whole range") << kMin << qint64(0) << kMax << qint64(0)
                                 << QRect(0, 0, kSirka, 1);
    QTest::newRow("back") << kMax << qint64(7) << kMin << qint64(7) << QRect(0, 7, kSirka, 1);
    // y = 5 + 10 (x + 3e18) / 6e18 is 10 all across the picture.
    QTest::newRow("shallow") << qint64(-3'000'000'000'000'000'000) << qint64(5)
                             << qint64(3'000'000'000'000'000'000) << qint64(15)
                             << QRect(0, 10, kSirka, 1);
    QTest::newRow("vertical") << qint64(9) << kMax << qint64(9) << kMin << QRect(9, 0, 1, kVyska);
    QTest::newRow("missing the picture") << qint64(-10) << kMin << qint64(-10) << kMax << QRect();
  }

  void lineToWithHugeCoordinatesIsClippedQuickly() {
    QFETCH(qint64, x1);
    QFETCH(qint64, y1);
    QFETCH(qint64, x2);
    QFETCH(qint64, y2);
    QFETCH(QRect, ocekavane);
    Canvas c(kSirka, kVyska);
    QElapsedTimer hodiny;
    hodiny.start();
    // Repeating the same line leaves the picture unchanged and makes the time measurable. Visiting
    // every pixel of a line some 2^64 long could not finish within the limit.
    for (int i = 0; i < 100; ++i) {
      c.MoveTo(x1, y1);
      c.LineTo(x2, y2);
    }
    QVERIFY2(hodiny.elapsed() < 200, qPrintable(QString::number(hodiny.elapsed()) + " ms"));
    QCOMPARE(ohraniceni(c.image()), ocekavane);
    // Each expected line is one pixel thick and straight, so it fills its bounding box; an equal
    // count shows there are no gaps. For the missed picture both sides are 0.
    QCOMPARE(nebilePixely(c.image()).size(), ocekavane.width() * ocekavane.height());
  }
};

}  // namespace trefomat::ui

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the definition.
QTEST_MAIN(trefomat::ui::TestPlatna)
#include "canvas_test.moc"
