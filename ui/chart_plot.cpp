// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_plot.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace trefomat::ui {
namespace {

// Room between two labels of the time axis, in widths of a digit.
constexpr int kMezeraPopisku = 4;

// A step of 1, 2 or 5 times a power of ten that divides delka into at most
// casti parts: round labels, and an axis that changes only now and then as
// the run grows.
double kulatyKrok(double delka, int casti) {
  const double rad = std::pow(10.0, std::floor(std::log10(std::max(delka, 10.0) / casti)));
  for (const double nasobek : {1.0, 2.0, 5.0}) {
    if (delka / (nasobek * rad) <= casti) return nasobek * rad;
  }
  return 10 * rad;
}

QLocale mistni() {
  QLocale l = QLocale::system();
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

}  // namespace

QString mocninaDeseti(int exponent) {
  static const char16_t* const kHorni[] = {u"⁰", u"¹", u"²", u"³", u"⁴",
                                           u"⁵", u"⁶", u"⁷", u"⁸", u"⁹"};
  QString text = QStringLiteral("10");
  if (exponent < 0) text += u'⁻';
  for (const QChar c : QString::number(std::abs(exponent))) {
    text += QString::fromUtf16(kHorni[c.digitValue()]);
  }
  return text;
}

QString cislo(double x, int cifer) { return mistni().toString(x, 'g', cifer); }

QString exponentRustu(double lambda) { return mistni().toString(lambda, 'f', 4); }

QString celyCas(double cas) { return mistni().toString(std::round(cas), 'f', 0); }

PlochaGrafu::PlochaGrafu(QWidget* parent) : QChartView(parent) {
  auto* graf = new QChart;
  graf->setMargins(QMargins(4, 4, 12, 4));
  // Our own legend under the plot draws each curve's dash.
  graf->legend()->hide();
  graf->setLocalizeNumbers(true);
  graf->setLocale(mistni());
  setChart(graf);
  setRenderHint(QPainter::Antialiasing);

  osaCasu_ = new QValueAxis;
  osaCasu_->setTitleText(tr("čas"));
  osaCasu_->setLabelFormat(QStringLiteral("%.0f"));
  osaCasu_->setTickType(QValueAxis::TicksDynamic);
  osaCasu_->setTickAnchor(0);
  osaCasu_->setTickInterval(100);
  osaCasu_->setRange(0, 500);
  graf->addAxis(osaCasu_, Qt::AlignBottom);

  // The distance as its power of ten on a linear axis: exponential growth is
  // a straight line, and the labels can be written as powers.
  osaVzdalenosti_ = new QCategoryAxis;
  osaVzdalenosti_->setTitleText(tr("vzdálenost"));
  osaVzdalenosti_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  graf->addAxis(osaVzdalenosti_, Qt::AlignLeft);

  pismoPopisku_ = osaCasu_->labelsFont();
  pismoNazvu_ = osaCasu_->titleFont();

  gumicka_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  // After the layout pass that changed the plot: labels changed within it
  // would keep the room measured for the old ones.
  connect(
      graf, &QChart::plotAreaChanged, this, [this] { upravOsy(); }, Qt::QueuedConnection);
  upravOsy();
}

QLineSeries* PlochaGrafu::pridejRadu(const QPen& pero) {
  auto* rada = new QLineSeries;
  rada->setPen(pero);
  chart()->addSeries(rada);
  rada->attachAxis(osaCasu_);
  rada->attachAxis(osaVzdalenosti_);
  return rada;
}

void PlochaGrafu::odeberRadu(QLineSeries* rada) {
  chart()->removeSeries(rada);
  delete rada;
}

QList<QPointF> PlochaGrafu::body(const std::vector<BodKrivky>& body) {
  QList<QPointF> vysledek;
  vysledek.reserve(static_cast<qsizetype>(body.size()));
  for (const BodKrivky& b : body) vysledek.append({b.cas, std::log10(b.vzdalenost)});
  return vysledek;
}

QList<QPointF> PlochaGrafu::viditelne(const std::vector<BodKrivky>& b) const {
  if (!priblizeno_) return body(b);
  return body(orizni(b, priblizenoOd_, priblizenoDo_));
}

void PlochaGrafu::zvetsiPisma(double meritko) {
  if (meritko == meritkoPisma_) return;
  meritkoPisma_ = meritko;
  nastavPisma();
  // The labels' room is measured anew.
  odRadu_ = poRad_ = krokRadu_ = 0;
  upravOsy();
}

namespace {

QFont zvetsene(QFont f, double meritko) {
  if (f.pixelSize() > 0) {
    f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * meritko))));
  } else {
    f.setPointSizeF(f.pointSizeF() * meritko);
  }
  return f;
}

}  // namespace

void PlochaGrafu::nastavPisma() {
  const QFont popisky = zvetsene(pismoPopisku_, meritkoPisma_);
  const QFont nazvy = zvetsene(pismoNazvu_, meritkoPisma_);
  for (QAbstractAxis* osa :
       {static_cast<QAbstractAxis*>(osaCasu_), static_cast<QAbstractAxis*>(osaVzdalenosti_)}) {
    osa->setLabelsFont(popisky);
    osa->setTitleFont(nazvy);
  }
}

void PlochaGrafu::nastavRozsah(const RozsahKrivek& rozsah) {
  rozsah_ = rozsah;
  upravOsy();
}

double PlochaGrafu::konecCelku() const { return std::max(rozsah_.konec, 1.0); }

void PlochaGrafu::priblizCas(double od, double po) {
  const double konec = konecCelku();
  if (po < od) std::swap(od, po);
  od = std::max(od, 0.0);
  po = std::min(po, konec);
  if (po - od < kNejkratsiUsek) {
    const double stred = std::clamp((od + po) / 2, kNejkratsiUsek / 2, konec - kNejkratsiUsek / 2);
    od = std::max(0.0, stred - kNejkratsiUsek / 2);
    po = std::min(konec, od + kNejkratsiUsek);
  }
  if (od <= 0 && po >= konec) {
    celyPrubeh();
    return;
  }
  priblizenoOd_ = od;
  priblizenoDo_ = po;
  const bool zmena = !priblizeno_;
  priblizeno_ = true;
  upravOsy();
  if (zmena) emit priblizeniZmeneno(true);
  emit usekZmenen();
}

void PlochaGrafu::celyPrubeh() {
  const bool zmena = priblizeno_;
  priblizeno_ = false;
  upravOsy();
  if (zmena) {
    emit priblizeniZmeneno(false);
    emit usekZmenen();
  }
}

double PlochaGrafu::casOd() const { return osaCasu_->min(); }
double PlochaGrafu::casDo() const { return osaCasu_->max(); }

void PlochaGrafu::upravOsy() {
  if (priblizeno_) {
    upravCas(priblizenoOd_, priblizenoDo_);
  } else {
    upravCas(0, konecCelku());
  }
  upravVzdalenost();
}

// As many labels as fit the plot's width with room between them, whole
// numbers at round steps.
void PlochaGrafu::upravCas(double od, double po) {
  const QFontMetrics metrika(osaCasu_->labelsFont());
  const int sirkaPopisku = metrika.horizontalAdvance(celyCas(std::max(po, 10000.0))) +
                           kMezeraPopisku * metrika.horizontalAdvance(u'0');
  const int casti = std::clamp(int(chart()->plotArea().width()) / std::max(1, sirkaPopisku), 2, 10);
  const double krok = std::max(1.0, kulatyKrok(po - od, casti));
  if (!priblizeno_) po = std::max(1.0, std::ceil(po / krok)) * krok;
  if (osaCasu_->tickInterval() != krok) osaCasu_->setTickInterval(krok);
  if (osaCasu_->min() != od || osaCasu_->max() != po) osaCasu_->setRange(od, po);
}

// Whole decades around the curves, labelled every decade where the plot is
// tall enough and every second or fifth where it is not.
void PlochaGrafu::upravVzdalenost() {
  int od = -2;
  int po = 3;
  if (rozsah_.nejmensi > 0) {
    od = int(std::floor(std::log10(rozsah_.nejmensi)));
    po = std::max(int(std::ceil(std::log10(rozsah_.nejvetsi))), od + 1);
  }
  const int vyskaPopisku = QFontMetrics(osaVzdalenosti_->labelsFont()).height();
  const double naRad = chart()->plotArea().height() / (po - od);
  int krok = 1;
  for (const int k : {1, 2, 5, 10}) {
    krok = k;
    // The chart gives a label the room between two ticks and cuts it short
    // when its box, margins included, is taller.
    if (naRad * k >= 2 * vyskaPopisku) break;
  }
  if (od == odRadu_ && po == poRad_ && krok == krokRadu_) return;
  odRadu_ = od;
  poRad_ = po;
  krokRadu_ = krok;
  for (const QString& popisek : osaVzdalenosti_->categoriesLabels()) {
    osaVzdalenosti_->remove(popisek);
  }
  osaVzdalenosti_->setStartValue(od - 1);
  for (int rad = od; rad <= po; ++rad) {
    if (rad % krok == 0) osaVzdalenosti_->append(mocninaDeseti(rad), rad);
  }
  osaVzdalenosti_->setRange(od, po);
}

double PlochaGrafu::casVBode(QPointF bod) const {
  return chart()->mapToValue(chart()->mapFromScene(mapToScene(bod.toPoint()))).x();
}

void PlochaGrafu::mousePressEvent(QMouseEvent* event) {
  const QRectF plocha = chart()->plotArea();
  const QPointF vGrafu = chart()->mapFromScene(mapToScene(event->position().toPoint()));
  if (event->button() == Qt::LeftButton && plocha.contains(vGrafu)) {
    zacatekTahu_ = event->position().toPoint().x();
    gumicka_->setGeometry(QRect(zacatekTahu_, int(plocha.top()), 0, int(plocha.height())));
    gumicka_->show();
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void PlochaGrafu::mouseMoveEvent(QMouseEvent* event) {
  if (zacatekTahu_ < 0) {
    QChartView::mouseMoveEvent(event);
    return;
  }
  const QRect plocha = mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
  const int x = std::clamp(event->position().toPoint().x(), plocha.left(), plocha.right());
  gumicka_->setGeometry(QRect(QPoint(std::min(x, zacatekTahu_), plocha.top()),
                              QPoint(std::max(x, zacatekTahu_), plocha.bottom())));
}

void PlochaGrafu::mouseReleaseEvent(QMouseEvent* event) {
  if (zacatekTahu_ < 0 || event->button() != Qt::LeftButton) {
    QChartView::mouseReleaseEvent(event);
    return;
  }
  gumicka_->hide();
  const int od = zacatekTahu_;
  const int po = event->position().toPoint().x();
  zacatekTahu_ = -1;
  // A click is not a zoom.
  if (std::abs(po - od) < 4) return;
  priblizCas(casVBode(QPointF(od, 0)), casVBode(QPointF(po, 0)));
}

void PlochaGrafu::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  celyPrubeh();
}

// Zooms the time about the pointer: forward in, back out.
void PlochaGrafu::wheelEvent(QWheelEvent* event) {
  const int otoceni = event->angleDelta().y();
  if (otoceni == 0) return;
  const double stred = std::clamp(casVBode(event->position()), casOd(), casDo());
  const double nasobek = std::pow(0.8, otoceni / 120.0);
  priblizCas(stred - (stred - casOd()) * nasobek, stred + (casDo() - stred) * nasobek);
  event->accept();
}

}  // namespace trefomat::ui
