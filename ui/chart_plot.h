// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's plot: the time axis, the distance axis in powers of ten, the
// curves, and zooming into a stretch of time with the mouse.
#pragma once

#include <QChartView>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <vector>

#include "curve.h"

class QCategoryAxis;
class QLineSeries;
class QRubberBand;
class QValueAxis;

namespace trefomat::ui {

/// "10⁻³", "10⁰", "10²": a power of ten as the axis and the lists write it.
QString mocninaDeseti(int exponent);
/// x with the regional decimal separator and no group separator.
QString cislo(double x, int cifer);
/// A growth exponent, always to four decimal places, so that exponents side
/// by side compare digit by digit.
QString exponentRustu(double lambda);
/// A time rounded to a whole number, as the axis writes it.
QString celyCas(double cas);

class PlochaGrafu : public QChartView {
  Q_OBJECT

 public:
  explicit PlochaGrafu(QWidget* parent = nullptr);

  /// A new curve drawn with pero on both axes; the plot owns it.
  QLineSeries* pridejRadu(const QPen& pero);
  /// Removes and deletes a curve made by pridejRadu.
  void odeberRadu(QLineSeries* rada);
  /// The points of a record as the plot draws them: the distance as its
  /// power of ten, for the logarithmic scale.
  static QList<QPointF> body(const std::vector<BodKrivky>& body);
  /// The same cut to the time the plot shows: the curves never run outside
  /// it, on the screen or in a picture.
  QList<QPointF> viditelne(const std::vector<BodKrivky>& body) const;

  /// Sets what the whole run spans. The time axis follows it unless zoomed;
  /// the distance axis always shows whole decades around it.
  void nastavRozsah(const RozsahKrivek& rozsah);

  /// Shows the time from od to po (clamped to the whole run, at least
  /// kNejkratsiUsek long) until celyPrubeh.
  void priblizCas(double od, double po);
  /// Shows the whole run again.
  void celyPrubeh();
  bool priblizeno() const { return priblizeno_; }
  double casOd() const;
  double casDo() const;

  /// Sets the axes' fonts to meritko times the widget's own.
  void zvetsiPisma(double meritko);

  /// The shortest stretch of time a zoom shows.
  static constexpr double kNejkratsiUsek = 20;

 signals:
  void priblizeniZmeneno(bool priblizeno);
  /// The shown stretch of time was changed by a zoom or by celyPrubeh.
  void usekZmenen();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void upravOsy();
  void upravCas(double od, double po);
  void upravVzdalenost();
  double casVBode(QPointF bod) const;
  void nastavPisma();
  double konecCelku() const;

  QValueAxis* osaCasu_;
  QCategoryAxis* osaVzdalenosti_;
  QRubberBand* gumicka_;
  int zacatekTahu_ = -1;

  RozsahKrivek rozsah_;
  bool priblizeno_ = false;
  double priblizenoOd_ = 0, priblizenoDo_ = 0;
  int odRadu_ = 0, poRad_ = 0, krokRadu_ = 0;
  double meritkoPisma_ = 1;
  QFont pismoPopisku_, pismoNazvu_;  // the theme's, at meritko 1
};

}  // namespace trefomat::ui
