// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window under the offscreen platform, and the thinning it draws
// with (the growth fit's own tests are in tests/measure/growth_test.cpp).
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart.h"
#include "chart_experiments.h"
#include "chart_legend.h"
#include "chart_plot.h"
#include "clip.h"
#include "curve.h"
#include "form.h"
#include "message_boxes.h"
#include "translations.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"
#include "trefomat/run.h"
#include "trefomat/types.h"
#include "window_fixture.h"

namespace trefomat::ui {
namespace {

// The mean difference of two grey pictures of one size, from 0 (the same) to
// 1, after blurring each to blocks of 4 by 4 pixels: antialiasing and the
// fonts' hinting hardly count, a text in another place or size does.
double rozdilObrazku(const QImage& a, const QImage& b) {
  const QSize mala = a.size() / 4;
  const QImage ma = a.scaled(mala, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage mb = b.scaled(mala, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double soucet = 0;
  for (int y = 0; y < mala.height(); ++y) {
    for (int x = 0; x < mala.width(); ++x)
      soucet += std::abs(qGray(ma.pixel(x, y)) - qGray(mb.pixel(x, y)));
  }
  return soucet / (255.0 * mala.width() * mala.height());
}

int pocetOkenGrafu() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<OknoGrafu*>(w) != nullptr;
  return n;
}

}  // namespace

class TestGrafu : public QObject {
  Q_OBJECT

  QTemporaryDir adresar_;

  // The owner's callback where no error is expected.
  static void bezChyb(const QString& chyba) { QFAIL(qPrintable(chyba)); }

  static std::vector<QLineSeries*> pokusy(OknoGrafu& g) { return g.rady_; }
  static std::vector<QString> nazvy(OknoGrafu& g) {
    std::vector<QString> n;
    for (const auto& k : g.krivky_.krivky()) n.push_back(nazevPokusu(k.vysledek.pokus));
    return n;
  }
  static QLineSeries& ziva(OknoGrafu& g) { return *g.ziva_; }
  static QLineSeries& prolozeni(OknoGrafu& g) { return *g.prolozeni_; }
  static PanelPokusu& panel(OknoGrafu& g) { return *g.panel_; }
  static PlochaGrafu& plocha(OknoGrafu& g) { return *g.plocha_; }
  static LegendaGrafu& legenda(OknoGrafu& g) { return *g.legenda_; }
  static void nastavPrubeh(OknoGrafu& g, PrubehPokusu p) { g.panel_->prubeh = std::move(p); }
  static QScrollArea& svitekLegendy(OknoGrafu& g) { return *g.svitekLegendy_; }

  // A quick stand-in for the core's run: a distance growing at a rate that
  // depends on the offset and precision, so that every curve differs.
  static void rychlyPrubeh(const Pokus& p, long long ticks,
                           const std::function<bool(long double, long double)>& zaznam) {
    const double posun = double(p.posun.x.hodnota + p.posun.y.hodnota);
    const double rust = 0.004 + 0.00002 * double(int(p.presnost));
    for (long long t = 1; t <= ticks; ++t) {
      if (!zaznam(10.0L * t, posun * std::exp(rust * 10.0 * double(t)))) return;
    }
  }

  // The 45 curves of "Dekády napříč" in all five precisions.
  static void vsechnyDekady(OknoGrafu& graf) {
    nastavPrubeh(graf, rychlyPrubeh);
    for (int i = 0; i < panel(graf).presnost_->count(); ++i) {
      panel(graf).presnost_->setCurrentIndex(i);
      graf.dekadyClick();
    }
    QTRY_VERIFY(!graf.pocita());
  }

  // Pixels of a picture that a curve drew outside the plot: anything
  // coloured, where only the axes' black and grey texts may be.
  static QStringList barevneMimoPlochu(const QImage& obraz, const QRect& plocha, int vyskaPlochy) {
    QStringList mimo;
    for (int y = 0; y < vyskaPlochy && y < obraz.height(); ++y) {
      for (int x = 0; x < obraz.width(); ++x) {
        if (plocha.adjusted(-3, -3, 3, 3).contains(x, y)) continue;
        const QColor c = obraz.pixelColor(x, y);
        if (c.hsvSaturation() > 90 && c.value() > 40) {
          mimo << QStringLiteral("%1,%2").arg(x).arg(y);
          if (mimo.size() > 5) return mimo;
        }
      }
    }
    return mimo;
  }

  // The time at which an experiment's curve first reaches a distance of 1
  // (drawn as its power of ten, 0).
  static double casDoJedne(const QLineSeries& rada) {
    for (const QPointF& b : rada.points()) {
      if (b.y() >= 0) return b.x();
    }
    return qInf();
  }

  // Every text of the plot's axes and of the legend that is not drawn whole:
  // cut short by the chart, or given less width than it needs.
  static QStringList neceleTexty(PlochaGrafu& plocha, const LegendaGrafu* legenda) {
    QStringList necele;
    int textu = 0;
    for (QGraphicsItem* polozka : plocha.scene()->items()) {
      const auto* text = dynamic_cast<QGraphicsTextItem*>(polozka);
      if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
      ++textu;
      const QString t = text->toPlainText();
      const qreal potreba = QFontMetricsF(text->font()).horizontalAdvance(t);
      if (t.contains(QStringLiteral("...")) || t.contains(u'…') ||
          text->boundingRect().width() < potreba) {
        necele << t;
      }
    }
    if (textu == 0) necele << QStringLiteral("(no axis labels at all)");
    if (!legenda) return necele;
    const std::vector<MistoPolozky> mista = legenda->rozlozeni(legenda->width());
    for (std::size_t i = 0; i < mista.size(); ++i) {
      const PolozkaLegendy& p = legenda->polozky()[i];
      QFont pismo = legenda->font();
      pismo.setBold(p.zvyraznena);
      if (mista[i].text.width() < QFontMetrics(pismo).horizontalAdvance(p.text) ||
          mista[i].text.right() >= legenda->width() ||
          mista[i].text.bottom() >= legenda->height()) {
        necele << p.text;
      }
    }
    return necele;
  }

 private slots:
  void buttonOpensAndRaisesOneWindow() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Button7->text(), QStringLiteral("Graf"));
    QCOMPARE(w.Button7->geometry(), QRect(568, 392, 75, 25));
    QCOMPARE(w.oknoGrafu(), nullptr);

    QTest::mouseClick(w.Button7, Qt::LeftButton);
    OknoGrafu* graf = w.oknoGrafu();
    QVERIFY(graf);
    QVERIFY(QTest::qWaitForWindowExposed(graf));
    QCOMPARE(graf->windowTitle(), QStringLiteral("Trefomat – graf"));
    QVERIFY(graf->isWindow());
    QVERIFY(!graf->isModal());
    QTRY_COMPARE(QApplication::activeWindow(), graf);

    // Back in the main window, the button raises the same window; closed, it
    // shows it again.
    w.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QTest::mouseClick(w.Button7, Qt::LeftButton);
    QCOMPARE(w.oknoGrafu(), graf);
    QTRY_COMPARE(QApplication::activeWindow(), graf);
    graf->close();
    QVERIFY(!graf->isVisible());
    QTest::mouseClick(w.Button7, Qt::LeftButton);
    QCOMPARE(w.oknoGrafu(), graf);
    QVERIFY(graf->isVisible());
    QCOMPARE(pocetOkenGrafu(), 1);
  }

  // One point per tick whatever the check box and the chart window, and the
  // history is drawn when the chart opens late.
  void eachTickAddsOnePoint() {
    TForm1 w;
    spustRucne(w, 0);
    const struct {
      bool zaskrtnuto, otevreno;
    } pripady[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    std::size_t bodu = 0;
    for (const auto& p : pripady) {
      w.CheckBox1->setChecked(p.zaskrtnuto);
      if (p.otevreno) w.Button7Click();
      w.Timer1Timer();
      ++bodu;
      QCOMPARE(w.zaznamVzdalenosti().krivka.pocet(), bodu);
      QCOMPARE(w.zaznamVzdalenosti().krivka.posledniCas(), double(w.sim_.stul.cas));
      if (p.otevreno) QCOMPARE(ziva(*w.oknoGrafu()).count(), qsizetype(bodu));
    }
    QCOMPARE(w.Memo2->pocetRadku(), 2);
  }

  void thinningKeepsTheExtremes() {
    ProredenaKrivka krivka(100);
    const int n = 100'000;
    for (int i = 0; i < n; ++i) {
      const double d = i == 31'337 ? 1e6 : i == 77'777 ? 1e-12 : i < 10 ? 0 : 1 + (i % 7);
      krivka.pridej({double(i), d});
    }
    const std::vector<BodKrivky> body = krivka.kreslene();
    QCOMPARE(krivka.pocet(), std::size_t(n));
    QVERIFY(body.size() <= 2 * 100 + 3);
    QVERIFY(body.size() >= 100);
    for (std::size_t i = 1; i < body.size(); ++i) QVERIFY(body[i - 1].cas < body[i].cas);
    for (const BodKrivky& b : body) QVERIFY(b.vzdalenost > 0);
    QCOMPARE(body.back().cas, double(n - 1));
    const auto ma = [&](double cas) {
      return std::any_of(body.begin(), body.end(),
                         [&](const BodKrivky& b) { return b.cas == cas; });
    };
    QVERIFY(ma(31'337));
    QVERIFY(ma(77'777));
    QCOMPARE(krivka.nejvetsi(), 1e6);
    QCOMPARE(krivka.nejmensi(), 1e-12);
  }

  // A tick redraws only the curve's end: the closed part changes only when
  // its counter does, the end joins it, and the two together are the whole
  // thinned curve; a record started afresh is never taken for the old one.
  void closedPartChangesOnlyWithItsCounter() {
    ProredenaKrivka krivka(16);
    std::vector<BodKrivky> ustalene;
    auto zmen = krivka.zmenUstalenych();
    for (int i = 0; i < 5000; ++i) {
      const double d = i % 97 == 0 ? 0 : i == 2345 ? 1e9 : 1 + (i * 7919 % 13);
      krivka.pridej({double(i), d});
      const std::vector<BodKrivky> nove = krivka.ustalene();
      const auto stejne = [](const BodKrivky& a, const BodKrivky& b) {
        return a.cas == b.cas && a.vzdalenost == b.vzdalenost;
      };
      if (krivka.zmenUstalenych() == zmen) {
        QVERIFY(std::equal(nove.begin(), nove.end(), ustalene.begin(), ustalene.end(), stejne));
      }
      zmen = krivka.zmenUstalenych();
      ustalene = nove;
      const std::vector<BodKrivky> konec = krivka.konecKrivky();
      std::vector<BodKrivky> spojene = ustalene;
      if (!ustalene.empty()) {
        QVERIFY(!konec.empty() && stejne(konec.front(), ustalene.back()));
        spojene.insert(spojene.end(), konec.begin() + 1, konec.end());
      } else {
        spojene = konec;
      }
      const std::vector<BodKrivky> cela = krivka.kreslene();
      QVERIFY(std::equal(spojene.begin(), spojene.end(), cela.begin(), cela.end(), stejne));
    }
    QVERIFY(ProredenaKrivka(16).zmenUstalenych() != ProredenaKrivka(16).zmenUstalenych());
  }

  // The run computes on another thread, the chart stays responsive, and its
  // labelled curve appears.
  void experimentRunsOffTheWindowsThread() {
    std::vector<double> zaznam;
    ZaznamKrivky ziveBody;
    QStringList chyby;
    OknoGrafu graf(ziveBody, [&](const QString& chyba) { chyby << chyba; });
    graf.show();
    std::atomic<QThread*> vlakno = nullptr;
    nastavPrubeh(graf, [&](const Pokus& p, long long ticks, const auto& zaznam) {
      vlakno = QThread::currentThread();
      prubehVzdalenosti(p, ticks, zaznam);
    });
    graf.pridejClick();
    QVERIFY(graf.pocita());
    QVERIFY(pokusy(graf).empty());
    QTRY_VERIFY(!graf.pocita());
    QCOMPARE(pokusy(graf).size(), std::size_t(1));
    QVERIFY(vlakno.load());
    QVERIFY(vlakno.load() != QThread::currentThread());
    QCOMPARE(nazvy(graf)[0], QStringLiteral("podél 10⁻¹, float"));
    QVERIFY(pokusy(graf)[0]->count() > 100);
    QVERIFY(chyby.isEmpty());

    graf.vymazClick();
    QVERIFY(pokusy(graf).empty());
  }

  // The chart's errors go to its owner's callback as their messages: an
  // offset that cannot start a run, and a run stopped by a floating-point
  // error, in the main window's words, or by another.
  void errorsGoToTheOwnersCallback() {
    ZaznamKrivky ziveBody;
    QStringList chyby;
    OknoGrafu graf(ziveBody, [&](const QString& chyba) { chyby << chyba; });
    graf.show();
    const Pokus mimo{Posun{1000, 0}, Presnost::Double};
    const std::optional<VadaPosunu> vada = vadaPosunu(mimo.posun);
    QVERIFY(vada);
    const QString textVady = QString::fromStdString(textVadyPosunu(
        *vada, Ctenar::Okno, mimo.posun.x.text, mimo.posun.y.text, regionalniOddelovac()));
    graf.spustPokusy({mimo});
    QVERIFY(!graf.pocita());
    QCOMPARE(chyby, QStringList{textVady});

    nastavPrubeh(graf, [](const Pokus& p, long long, const auto& zaznam) {
      for (double t = 10; t <= 50; t += 10) zaznam(t, 1e-3 * t);
      if (p.presnost == Presnost::Single) throw FloatError(FloatError::Kind::Overflow);
      throw std::runtime_error("došla paměť");
    });
    {
      // In Czech, where the core's own text would read otherwise.
      const Preklady cestina(QLocale(QLocale::Czech, QLocale::Czechia));
      const QString preteceni =
          textChyby(std::make_exception_ptr(FloatError(FloatError::Kind::Overflow)));
      QVERIFY(preteceni != QStringLiteral("Floating point overflow"));
      graf.pridejClick();
      QTRY_VERIFY(!graf.pocita());
      panel(graf).presnost_->setCurrentIndex(1);
      graf.pridejClick();
      QTRY_VERIFY(!graf.pocita());
      QCOMPARE(chyby, (QStringList{textVady, preteceni, QStringLiteral("došla paměť")}));
    }
    // What the runs did before they stopped is drawn.
    QCOMPARE(pokusy(graf).size(), std::size_t(2));
  }

  // Nine decades across the motion in double: each smaller offset reaches a
  // distance of 1 later.
  void smallerDecadesAcrossGrowLater() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    panel(graf).presnost_->setCurrentIndex(1);
    graf.dekadyClick();
    QTRY_VERIFY_WITH_TIMEOUT(!graf.pocita(), 60000);
    QCOMPARE(pokusy(graf).size(), std::size_t(9));
    double predtim = 0;
    for (int i = 0; i < 9; ++i) {
      const QLineSeries& rada = *pokusy(graf)[std::size_t(i)];
      const QString nazev = nazvy(graf)[std::size_t(i)];
      QCOMPARE(nazev, QStringLiteral("napříč %1, double").arg(mocninaDeseti(-i - 1)));
      const double cas = casDoJedne(rada);
      QVERIFY2(cas > predtim && std::isfinite(cas), qPrintable(nazev));
      predtim = cas;
    }
  }

  // Cancel, closing the window, clearing and destroying it while the third
  // of nine runs computes: the worker stops; cancelling and closing keep the
  // two finished curves and say so, clearing drops them.
  void cancelWhileComputing() {
    ZaznamKrivky ziveBody;
    auto graf = std::make_unique<OknoGrafu>(ziveBody, bezChyb);
    graf->show();
    std::atomic<int> bezi = 0;
    nastavPrubeh(*graf, [&](const Pokus& p, long long, const auto& zaznam) {
      ++bezi;
      const bool rychly = p.posun.y.hodnota > 0.005L;  // 1e-1 and 1e-2 finish at once
      for (double t = 10; zaznam(t, 1) && (!rychly || t < 50); t += 10) QThread::msleep(1);
      --bezi;
    });
    struct Ukonceni {
      std::function<void()> ukonci;
      std::size_t zustane;
    };
    const Ukonceni ukonceni[] = {
        {[&] { QTest::mouseClick(panel(*graf).zrus_, Qt::LeftButton); }, 2},
        {[&] { graf->close(); }, 2},
        {[&] { graf->vymazClick(); }, 0},
        {[&] { graf.reset(); }, 0},
    };
    for (const auto& [ukonci, zustane] : ukonceni) {
      graf->vymazClick();
      graf->show();
      QVERIFY(!panel(*graf).prubehPokusu_->isVisibleTo(graf.get()));
      graf->dekadyClick();
      QTRY_COMPARE(pokusy(*graf).size(), std::size_t(2));
      QTRY_COMPARE(bezi.load(), 1);
      QVERIFY(panel(*graf).zrus_->isVisibleTo(graf.get()));
      QVERIFY(panel(*graf).prubehPokusu_->isVisibleTo(graf.get()));
      QTRY_VERIFY(panel(*graf).prubehPokusu_->value() > 0);
      ukonci();
      QTRY_COMPARE(bezi.load(), 0);
      if (!graf) break;
      QTRY_VERIFY(!graf->pocita());
      QVERIFY(!panel(*graf).prubehPokusu_->isVisibleTo(graf.get()));
      QVERIFY(!panel(*graf).zrus_->isVisibleTo(graf.get()));
      QCOMPARE(pokusy(*graf).size(), zustane);
      if (zustane > 0)
        QVERIFY2(panel(*graf).stav_->text().contains(QStringLiteral("2 z 9")),
                 qPrintable(panel(*graf).stav_->text()));
    }
    QVERIFY(!graf);
  }

  // The decades and the window's run at the window's smallest size: every
  // label of the axes and the legend whole; each curve its own colour and
  // dash; and long enough runs for the time axis to reach five digits.
  void readableAtTheSmallestSize() {
    TForm1 w;
    OknoGrafu& graf = grafPoTicich(w, 1200);
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    panel(graf).presnost_->setCurrentIndex(1);
    graf.dekadyClick();
    graf.pridejClick();  // along the motion, 1e-1, double
    QTRY_VERIFY_WITH_TIMEOUT(!graf.pocita(), 60000);
    QCOMPARE(pokusy(graf).size(), std::size_t(10));
    // The run goes on meanwhile.
    for (int i = 0; i < 20; ++i) {
      w.Timer1Timer();
      QTest::qWait(20);
    }
    QVERIFY(plocha(graf).casDo() >= 12000);

    // As opened, then from the smallest size up through the heights where
    // the distance axis goes from every second decade to every decade.
    QStringList necele;
    const auto vseCele = [&] {
      // The axes settle after the layout pass that a change starts.
      QTRY_VERIFY2((necele = neceleTexty(plocha(graf), &legenda(graf))).isEmpty(),
                   qPrintable(QStringLiteral("%1x%2: ").arg(graf.width()).arg(graf.height()) +
                              necele.join(QStringLiteral(" | "))));
    };
    vseCele();
    if (QTest::currentTestFailed()) return;
    graf.resize(1, 1);
    QTRY_COMPARE(graf.size(), graf.minimumSize());
    const QSize nejmensi = graf.size();
    for (int navic = 0; navic <= 300; navic += 20) {
      graf.resize(nejmensi + QSize(navic, navic));
      vseCele();
      if (QTest::currentTestFailed()) return;
    }
    // The check itself sees a label cut short: a plot far too small.
    PlochaGrafu mala;
    mala.resize(90, 90);
    mala.nastavRozsah({15000, 1e-9, 100});
    mala.show();
    QTest::qWait(50);
    QVERIFY(!neceleTexty(mala, nullptr).isEmpty());

    std::set<std::pair<QRgb, QList<qreal>>> pera;
    for (const PolozkaLegendy& p : legenda(graf).polozky()) {
      const QList<qreal> carky =
          p.pero.style() == Qt::SolidLine ? QList<qreal>() : p.pero.dashPattern();
      QVERIFY2(pera.insert({p.pero.color().rgb(), carky}).second, qPrintable(p.text));
    }
  }

  // The chart offers the batch tool's precisions under the same names, two of
  // them of any digits, and hands a run in digits its offsets as text.
  void precisionsAsInTheBatchTool() {
    std::vector<std::string> jmena;
    for (const PresnostPokusu& p : presnostiPokusu()) {
      jmena.push_back(nazevPresnosti(p.presnost));
      QVERIFY(presnostZNazvu(jmena.back()) == p.presnost);
    }
    QVERIFY((jmena ==
             std::vector<std::string>{"single", "double", "extended", "digits:30", "digits:100"}));
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    panel(graf).presnost_->setCurrentIndex(3);
    const std::vector<Pokus> dekady = panel(graf).dekady();
    QVERIFY(dekady.back().presnost == Presnost::naCislice(30));
    QCOMPARE(dekady.back().posun.y.desetinne, std::string("1e-9"));
    QCOMPARE(panel(graf).zvoleny().posun.x.desetinne, std::string("1e-1"));
    graf.show();
    graf.pridejClick();
    QTRY_VERIFY(!graf.pocita());
    QCOMPARE(nazvy(graf), std::vector<QString>{QStringLiteral("podél 10⁻¹, 30 číslic")});
    QVERIFY(pokusy(graf)[0]->count() > 100);
  }

  // Every offset the lists offer: no two the same colour, none black or grey
  // as the live run and its fit.
  void experimentColoursDoNotRepeat() {
    std::set<std::pair<QRgb, QList<qreal>>> pera;
    for (const PresnostPokusu& presnost : presnostiPokusu()) {
      for (int rad = 0; rad <= kNejmensiRad; ++rad) {
        const long double d = std::pow(10.0L, -rad);
        for (const Posun& posun : {Posun{d, 0}, Posun{0, d}}) {
          const QPen pero = peroPokusu({posun, presnost.presnost});
          QVERIFY(pero.color().hsvSaturation() > 200);
          QVERIFY(pera.insert({pero.color().rgb(), pero.dashPattern()}).second);
        }
      }
    }
  }

  // Space on "Přidat" twice: the focus stays, nothing is cleared, the curve
  // is not doubled but highlighted; a cleared chart comes back with Ctrl+Z.
  void spaceOnAddDoesNotClear() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    QVERIFY(QTest::qWaitForWindowActive(&graf));
    QPushButton* pridej = panel(graf).pridej_;
    pridej->setFocus();
    QTest::keyClick(pridej, Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), pridej);
    QTRY_VERIFY(!graf.pocita());
    QCOMPARE(pokusy(graf).size(), std::size_t(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), pridej);
    QVERIFY(!graf.pocita());
    QCOMPARE(pokusy(graf).size(), std::size_t(1));
    QVERIFY(legenda(graf).polozky().back().zvyraznena);

    graf.dekadyClick();
    QTRY_VERIFY(!graf.pocita());
    QCOMPARE(pokusy(graf).size(), std::size_t(10));
    QTest::mouseClick(panel(graf).vymaz_, Qt::LeftButton);
    QVERIFY(pokusy(graf).empty());
    QVERIFY(panel(graf).obnov_->isVisibleTo(&graf));
    QTest::keyClick(&graf, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pokusy(graf).size(), std::size_t(10));
    QVERIFY(!panel(graf).obnov_->isVisibleTo(&graf));
  }

  // Return and Enter press the focused button as Space does.
  void returnPressesTheFocusedButton_data() {
    QTest::addColumn<int>("klavesa");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }

  void returnPressesTheFocusedButton() {
    QFETCH(int, klavesa);
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    QVERIFY(QTest::qWaitForWindowActive(&graf));
    const auto stiskni = [&](QPushButton* b) {
      b->setFocus();
      QTest::keyClick(b, Qt::Key(klavesa));
    };
    stiskni(panel(graf).pridej_);
    QTRY_VERIFY(!graf.pocita());
    QCOMPARE(pokusy(graf).size(), std::size_t(1));
    stiskni(panel(graf).vymaz_);
    QVERIFY(pokusy(graf).empty());
    stiskni(panel(graf).obnov_);
    QCOMPARE(pokusy(graf).size(), std::size_t(1));
  }

  // Dragging zooms into a stretch of time, the wheel in and out about the
  // pointer; new points keep the zoom; a double click shows the whole run.
  void zoomsIntoTime() {
    TForm1 w;
    OknoGrafu& graf = grafPoTicich(w, 500);
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    PlochaGrafu& p = plocha(graf);
    QCOMPARE(p.casOd(), 0.0);
    QVERIFY(p.casDo() >= 5000);
    const QRectF plocha = p.chart()->plotArea();
    const auto xCasu = [&](double cas) {
      return p.mapFromScene(p.chart()->mapToScene(p.chart()->mapToPosition({cas, 0}))).x();
    };
    const int y = int(plocha.center().y());
    QTest::mousePress(p.viewport(), Qt::LeftButton, {}, QPoint(xCasu(1000), y));
    QTest::mouseMove(p.viewport(), QPoint(xCasu(2000), y));
    QTest::mouseRelease(p.viewport(), Qt::LeftButton, {}, QPoint(xCasu(3000), y));
    QVERIFY(p.priblizeno());
    QVERIFY2(std::abs(p.casOd() - 1000) < 30 && std::abs(p.casDo() - 3000) < 30,
             qPrintable(QStringLiteral("%1 %2").arg(p.casOd()).arg(p.casDo())));
    QVERIFY(graf.celyPrubeh_->isEnabled());
    const double od = p.casOd();
    const double po = p.casDo();
    for (int i = 0; i < 20; ++i) w.Timer1Timer();
    QCOMPARE(p.casOd(), od);
    QCOMPARE(p.casDo(), po);

    const QPoint stred(xCasu(2000), y);
    QWheelEvent dovnitr(stred, p.viewport()->mapToGlobal(stred), {}, {0, 120}, Qt::NoButton, {},
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.viewport(), &dovnitr);
    QVERIFY(p.casOd() > od && p.casDo() < po);
    QVERIFY(p.casOd() < 2000 && p.casDo() > 2000);

    QTest::mouseDClick(p.viewport(), Qt::LeftButton, {}, stred);
    QVERIFY(!p.priblizeno());
    QCOMPARE(p.casOd(), 0.0);
    QVERIFY(p.casDo() >= 5200);
    QVERIFY(!graf.celyPrubeh_->isEnabled());
  }

  // The zoomed stretch of the live record is thinned afresh: every point
  // where there are few, the extremes where there are many, and the nearest
  // point on each side so that the line reaches the edges.
  void zoomThinsTheWholeRecordAfresh() {
    ProredenaKrivka krivka;
    const int n = 1'000'000;
    for (int i = 0; i < n; ++i) krivka.pridej({10.0 * i, i == 500'123 ? 1e9 : 1 + (i % 13)});
    const std::vector<BodKrivky> blizko = krivka.kreslene(5'000'000, 5'004'000, 800);
    QCOMPARE(blizko.size(), std::size_t(401 + 2));
    QCOMPARE(blizko.front().cas, 4'999'990.0);
    QCOMPARE(blizko.back().cas, 5'004'010.0);
    for (std::size_t i = 1; i < blizko.size(); ++i) QVERIFY(blizko[i - 1].cas < blizko[i].cas);
    const std::vector<BodKrivky> daleko = krivka.kreslene(1e6, 9e6, 400);
    QVERIFY(daleko.size() <= 2 * 400 + 2);
    QVERIFY(std::any_of(daleko.begin(), daleko.end(),
                        [](const BodKrivky& b) { return b.cas == 5'001'230.0; }));
    // The whole run's thinning is as coarse as before, the zoom is not.
    QVERIFY(krivka.kreslene().size() <= 2 * 400 + 3);

    // Cut at the edges where the line crosses them, straight on the log axis.
    const std::vector<BodKrivky> oriznute = orizni({{0, 1}, {10, 100}, {20, 1}, {30, 10}}, 5, 25);
    QCOMPARE(oriznute.size(), std::size_t(4));
    QCOMPARE(oriznute.front().cas, 5.0);
    QVERIFY(std::abs(oriznute.front().vzdalenost - 10) < 1e-9);
    QCOMPARE(oriznute.back().cas, 25.0);
    QVERIFY(std::abs(oriznute.back().vzdalenost - std::sqrt(10.0)) < 1e-9);
  }

  // A long run zoomed into: the live curve has every tick of the stretch,
  // not the few hundred points of the whole run; zoomed out it is thin again.
  void zoomShowsTheLiveDetail() {
    TForm1 w;
    OknoGrafu& graf = grafPoTicich(w, 3000);
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    QVERIFY(ziva(graf).count() <= 2 * 400 + 3);
    plocha(graf).priblizCas(10000, 12000);
    QVERIFY(ziva(graf).count() >= 195);
    for (const QPointF& b : ziva(graf).points()) QVERIFY(b.x() >= 10000 && b.x() <= 12000);
    w.Timer1Timer();
    QVERIFY(ziva(graf).count() >= 195);
    plocha(graf).celyPrubeh();
    QVERIFY(ziva(graf).count() <= 2 * 400 + 3);
  }

  // 45 curves: the legend scrolls instead of pushing the plot below 60 % of
  // the window, the window still fits a 1280x720 screen, and nothing of the
  // panel leaves the window.
  void manyCurvesKeepThePlotLarge() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    vsechnyDekady(graf);
    QCOMPARE(pokusy(graf).size(), std::size_t(45));
    QVERIFY(graf.minimumSizeHint().width() <= 1264);
    QVERIFY(graf.minimumSizeHint().height() <= 672);
    for (const QSize velikost : {QSize(1264, 640), QSize(900, 560), QSize(1880, 1000)}) {
      graf.resize(velikost);
      QTRY_COMPARE(graf.size(), velikost);
      QTRY_VERIFY2(
          plocha(graf).height() >= 0.55 * graf.height(),
          qPrintable(QStringLiteral("%1 of %2").arg(plocha(graf).height()).arg(graf.height())));
      QVERIFY(legenda(graf).height() > svitekLegendy(graf).height());
      for (QWidget* prvek : graf.findChildren<QWidget*>()) {
        const bool ovladani = qobject_cast<QPushButton*>(prvek) ||
                              qobject_cast<QComboBox*>(prvek) || qobject_cast<QSpinBox*>(prvek);
        if (!ovladani || !prvek->isVisibleTo(&graf)) continue;
        const QRect kde(prvek->mapTo(&graf, QPoint(0, 0)), prvek->size());
        QVERIFY2(graf.rect().contains(kde), prvek->metaObject()->className());
      }
    }
    // The saved picture holds the whole legend, not the part in view.
    const QString soubor = adresar_.filePath(QStringLiteral("mnoho.png"));
    QVERIFY(graf.ulozObrazek(soubor));
    QVERIFY(QImage(soubor).height() >= plocha(graf).height() + legenda(graf).height() - 2);
  }

  // Zoomed with curves that run past both edges: neither the PNG nor the SVG
  // draws any of them outside the plot.
  void zoomedPicturesAreClipped() {
    TForm1 w;
    OknoGrafu& graf = grafPoTicich(w, 600);
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    graf.resize(1000, 700);
    nastavPrubeh(graf, rychlyPrubeh);
    graf.dekadyClick();
    QTRY_VERIFY(!graf.pocita());
    plocha(graf).priblizCas(2000, 3000);
    QTest::qWait(50);
    PlochaGrafu& p = plocha(graf);
    const QRect obdelnik =
        p.mapFromScene(p.chart()->mapToScene(p.chart()->plotArea())).boundingRect();
    const QString png = adresar_.filePath(QStringLiteral("zoom.png"));
    const QString svg = adresar_.filePath(QStringLiteral("zoom.svg"));
    QVERIFY(graf.ulozObrazek(png));
    QVERIFY(graf.ulozObrazek(svg));
    const QImage obrazPng = QImage(png).scaled(graf.velikostObrazu());
    QSvgRenderer vykreslovac(svg);
    QImage obrazSvg(graf.velikostObrazu(), QImage::Format_ARGB32);
    obrazSvg.fill(Qt::white);
    QPainter malir(&obrazSvg);
    vykreslovac.render(&malir);
    malir.end();
    // The check sees a curve: inside the plot there is colour.
    QVERIFY(!barevneMimoPlochu(obrazPng, QRect(), p.height()).isEmpty());
    QStringList mimo = barevneMimoPlochu(obrazPng, obdelnik, p.height());
    QVERIFY2(mimo.isEmpty(), qPrintable(QStringLiteral("PNG: ") + mimo.join(u' ')));
    mimo = barevneMimoPlochu(obrazSvg, obdelnik, p.height());
    QVERIFY2(mimo.isEmpty(), qPrintable(QStringLiteral("SVG: ") + mimo.join(u' ')));
  }

  // F11 and Esc as in the table view; the fonts grow with the window.
  void fullScreenAndGrowingFonts() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    QVERIFY(QTest::qWaitForWindowActive(&graf));
    graf.resize(900, 560);
    QTRY_COMPARE(graf.size(), QSize(900, 560));
    const qreal maly = QFontInfo(legenda(graf).font()).pixelSize();
    const qreal malaOsa = QFontInfo(plocha(graf).chart()->axes().front()->labelsFont()).pixelSize();
    graf.resize(1800, 1100);
    QTRY_COMPARE(graf.size(), QSize(1800, 1100));
    QVERIFY(QFontInfo(legenda(graf).font()).pixelSize() >= 1.7 * maly);
    QVERIFY(QFontInfo(plocha(graf).chart()->axes().front()->labelsFont()).pixelSize() >=
            1.7 * malaOsa);
    QTest::keyClick(&graf, Qt::Key_F11);
    QTRY_VERIFY(graf.isFullScreen());
    QTest::keyClick(&graf, Qt::Key_Escape);
    QTRY_VERIFY(!graf.isFullScreen());
  }

  // A second "Dekády napříč" names every curve already drawn; new curves end
  // what Obnovit would bring back; exponents side by side are written alike.
  void smallFaultsOfTheChart() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    nastavPrubeh(graf, rychlyPrubeh);
    graf.dekadyClick();
    QTRY_VERIFY(!graf.pocita());
    graf.dekadyClick();
    for (int rad = 1; rad <= 9; ++rad) {
      QVERIFY2(panel(graf).stav_->text().contains(mocninaDeseti(-rad)),
               qPrintable(panel(graf).stav_->text()));
    }
    graf.vymazClick();
    QVERIFY(panel(graf).obnov_->isVisibleTo(&graf));
    graf.pridejClick();
    QTRY_VERIFY(!graf.pocita());
    QVERIFY(!panel(graf).obnov_->isVisibleTo(&graf));
    QCOMPARE(exponentRustu(0.0074), cislo(0.0074, 2));
    QCOMPARE(exponentRustu(0.01).size(), exponentRustu(0.0074).size());
  }

  // In float the smallest offsets across are lost in rounding the start: the
  // chart says which curves are the same and which precision separates them.
  void lostOffsetsAreNamed() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, bezChyb);
    graf.show();
    panel(graf).delka_->setValue(300);
    graf.dekadyClick();
    QTRY_VERIFY_WITH_TIMEOUT(!graf.pocita(), 60000);
    QStringList stejne;
    for (const PolozkaLegendy& p : legenda(graf).polozky()) {
      if (p.text.contains(QStringLiteral("táž křivka"))) stejne << p.text;
    }
    QVERIFY(!stejne.isEmpty());
    QVERIFY2(panel(graf).stav_->text().contains(QStringLiteral("double")),
             qPrintable(panel(graf).stav_->text()));
  }

  // A clip of the running window: one frame at the start and one per
  // interval, readable by Qt's own GIF decoder (not giflib), each shown for
  // the timer's period, the first as the window looked.
  void recordsAClip() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    spustRucne(w, 0);
    const QImage prvni = w.grab().toImage();
    const QString soubor = adresar_.filePath(QStringLiteral("klip.gif"));
    NahravaniKlipu nahravani(w, w.animace_);
    QVERIFY2(nahravani.zacni(soubor), qPrintable(nahravani.chyba()));
    constexpr int kIntervalu = 50;  // three seconds at the timer's pace
    for (int i = 0; i < kIntervalu; ++i) w.Timer1Timer();
    QVERIFY2(nahravani.skonci(), qPrintable(nahravani.chyba()));
    QCOMPARE(nahravani.pocetSnimku(), kIntervalu + 1);

    QImageReader ctenar(soubor, "gif");
    QVERIFY(ctenar.canRead());
    QCOMPARE(ctenar.imageCount(), kIntervalu + 1);
    const QImage dekodovany = ctenar.read();
    QVERIFY2(!dekodovany.isNull(), qPrintable(ctenar.errorString()));
    QCOMPARE(dekodovany.size(), prvni.size() / prvni.devicePixelRatio());
    const double rozdil =
        rozdilObrazku(prvni.scaled(dekodovany.size()).convertToFormat(QImage::Format_Grayscale8),
                      dekodovany.convertToFormat(QImage::Format_Grayscale8));
    QVERIFY2(rozdil < 0.01, qPrintable(QString::number(rozdil)));
    int delka = ctenar.nextImageDelay();
    int snimku = 1;
    for (; !ctenar.read().isNull(); ++snimku) delka += ctenar.nextImageDelay();
    QCOMPARE(snimku, kIntervalu + 1);
    QCOMPARE(delka, (kIntervalu + 1) * kPeriodaCasovaceMs);

    // Wider than 1280: scaled down.
    ZapisGifu zapis;
    const QString siroky = adresar_.filePath(QStringLiteral("siroky.gif"));
    QVERIFY(zapis.otevri(siroky, 60));
    QImage velky(1920, 1080, QImage::Format_RGB32);
    velky.fill(Qt::green);
    QVERIFY(zapis.pridej(velky));
    QVERIFY(zapis.zavri());
    QCOMPARE(QImage(siroky).size(), QSize(1280, 720));
  }

  // A view made wider while it records (F11): its frames fit the clip with
  // their aspect kept, a square stays a square, the rest in the corner's
  // colour; and a clip's frames carry the text given for them.
  void clipKeepsTheAspectAndCarriesItsText() {
    ZapisGifu zapis;
    const QString soubor = adresar_.filePath(QStringLiteral("f11.gif"));
    QVERIFY(zapis.otevri(soubor, 60));
    const QColor pozadi(48, 48, 48);
    QImage maly(200, 100, QImage::Format_RGB32);
    maly.fill(pozadi);
    QVERIFY(zapis.pridej(maly));
    QImage siroky(400, 100, QImage::Format_RGB32);
    siroky.fill(pozadi);
    QPainter(&siroky).fillRect(150, 0, 100, 100, Qt::red);
    QVERIFY(zapis.pridej(siroky));
    QVERIFY(zapis.zavri());
    QImageReader ctenar(soubor, "gif");
    ctenar.read();
    const QImage druhy = ctenar.read();
    QCOMPARE(druhy.size(), QSize(200, 100));
    const auto blizko = [](QRgb a, QColor b) {
      return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
                 std::abs(qBlue(a) - b.blue()) <
             40;
    };
    QVERIFY(blizko(druhy.pixel(100, 50), Qt::red));
    QVERIFY(blizko(druhy.pixel(100, 10), pozadi));  // squashed, the square would reach here
    QVERIFY(blizko(druhy.pixel(60, 50), pozadi));

    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString sTextem = adresar_.filePath(QStringLiteral("text.gif"));
    NahravaniKlipu nahravani(w, w.animace_, nullptr, [] { return QStringLiteral("Čas: 11"); });
    QVERIFY(nahravani.zacni(sTextem));
    QVERIFY(nahravani.skonci());
    const QImage snimek = QImage(sTextem).convertToFormat(QImage::Format_RGB32);
    const QImage bez =
        w.grab().toImage().scaled(snimek.size()).convertToFormat(QImage::Format_RGB32);
    // The band along the bottom is dark, with white letters in it.
    int bilych = 0;
    for (int y = snimek.height() * 9 / 10; y < snimek.height(); ++y) {
      for (int x = 0; x < snimek.width() / 4; ++x)
        bilych += snimek.pixel(x, y) == qRgb(255, 255, 255);
    }
    QVERIFY(bilych > 10);
    QVERIFY(snimek.pixel(2, 2) == bez.pixel(2, 2) || blizko(snimek.pixel(2, 2), bez.pixel(2, 2)));
  }

  void savesThePicture_data() {
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<bool>("svg");
    QTest::newRow("png") << QStringLiteral("graf.png") << false;
    QTest::newRow("svg") << QStringLiteral("graf.svg") << true;
    QTest::newRow("upper-case suffix") << QStringLiteral("GRAF.SVG") << true;
    QTest::newRow("no suffix: the chosen filter") << QStringLiteral("graf") << false;
  }

  void savesThePicture() {
    QFETCH(QString, jmeno);
    QFETCH(bool, svg);
    TForm1 w;
    OknoGrafu& graf = grafPoTicich(w, 300);
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    QVERIFY(prolozeni(graf).count() == 2);
    const QString soubor = adresar_.filePath(jmeno);
    QVERIFY(graf.ulozObrazek(soubor));
    if (svg) {
      // Drawn by Qt's own SVG renderer, the picture looks like the PNG: the
      // texts in their places and sizes, the legend's words without gaps.
      QSvgRenderer obraz(soubor);
      QVERIFY(obraz.isValid());
      const QString png = adresar_.filePath(QStringLiteral("srovnani.png"));
      QVERIFY(graf.ulozObrazek(png));
      const QImage predloha = QImage(png).convertToFormat(QImage::Format_Grayscale8);
      QCOMPARE(obraz.viewBox().size(), predloha.size());
      QImage vykresleny(predloha.size(), QImage::Format_ARGB32);
      vykresleny.fill(Qt::white);
      QPainter malir(&vykresleny);
      obraz.render(&malir);
      malir.end();
      const double rozdil =
          rozdilObrazku(predloha, vykresleny.convertToFormat(QImage::Format_Grayscale8));
      QVERIFY2(rozdil < 0.003, qPrintable(QString::number(rozdil)));
    } else {
      const QImage obraz(soubor, "PNG");
      QVERIFY(!obraz.isNull());
      QVERIFY(obraz.width() > 300);
      QVERIFY(obraz.height() > 150);
    }
  }

  // A picture that cannot be written is reported in the window's error box,
  // with the file and the system's reason.
  void failedPictureSaveIsReported() {
    TForm1 w;
    w.Button7Click();
    const QString soubor = adresar_.filePath(QStringLiteral("none/graf.png"));
    QSaveFile f(soubor);
    QVERIFY(!f.open(QIODevice::WriteOnly));
    Schranky schranky;
    QVERIFY(!w.oknoGrafu()->ulozObrazek(soubor));
    QTRY_COMPARE(schranky.texty.size(), 1);
    QVERIFY2(schranky.texty[0].contains(QDir::toNativeSeparators(soubor)),
             qPrintable(schranky.texty[0]));
    QVERIFY2(schranky.texty[0].contains(f.errorString()), qPrintable(schranky.texty[0]));
  }
};

}  // namespace trefomat::ui

QTEST_MAIN(trefomat::ui::TestGrafu)
#include "chart_test.moc"
