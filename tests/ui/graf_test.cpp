// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window under the offscreen platform, and the thinning and the
// growth fit it draws with.
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <set>

#include "form.h"
#include "graf.h"
#include "krivka.h"
#include "schranky.h"

namespace trefomat::ui {
namespace {

// A record that stays at d0 until t0, then grows by e^(lambda t) until the
// table bounds it near 100, one point every 10 time units.
std::vector<BodKrivky> umelyZaznam(double d0, double t0, double lambda, double konec) {
  std::vector<BodKrivky> body;
  for (double t = 10; t <= konec; t += 10) {
    const double d = t <= t0 ? d0 : std::min(100.0, d0 * std::exp(lambda * (t - t0)));
    body.push_back({t, d});
  }
  return body;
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

  static std::vector<QLineSeries*>& pokusy(OknoGrafu& g) { return g.pokusy_; }
  static QLineSeries& ziva(OknoGrafu& g) { return *g.ziva_; }
  static QLineSeries& prolozeni(OknoGrafu& g) { return *g.prolozeni_; }
  static void nastavPrubeh(OknoGrafu& g, PrubehPokusu p) { g.prubeh_ = std::move(p); }

  // The time at which an experiment's curve first reaches a distance of 1.
  static double casDoJedne(const QLineSeries& rada) {
    for (const QPointF& b : rada.points()) {
      if (b.y() >= 1) return b.x();
    }
    return qInf();
  }

 private slots:
  void tlacitkoOteviraAZvedaJednoOkno() {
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
  void tikPridaJedenBod() {
    TForm1 w;
    w.Button3Click();
    w.Timer1->stop();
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

  void prolozeniUmelehoRustu_data() {
    QTest::addColumn<double>("d0");
    QTest::addColumn<double>("t0");
    QTest::addColumn<double>("lambda");
    QTest::newRow("the window's offset") << 0.1 << 1000.0 << std::log(4.0) / 200;
    QTest::newRow("a tiny offset, fast growth") << 1e-9 << 300.0 << 0.02;
    QTest::newRow("growth from the start") << 1e-3 << 0.0 << 0.005;
  }

  void prolozeniUmelehoRustu() {
    QFETCH(double, d0);
    QFETCH(double, t0);
    QFETCH(double, lambda);
    const std::vector<BodKrivky> body = umelyZaznam(d0, t0, lambda, 20000);
    const std::optional<Rust> r = prolozRust(body);
    QVERIFY(r);
    QCOMPARE(r->lambda, lambda);
    QCOMPARE(r->casDoZdvojeni(), std::log(2.0) / lambda);
    // From the last point within twice the start to the first at a tenth of
    // the table's height: neither the flat start nor the bounded end bends it.
    const double zdvojeno = std::max(t0, 10.0) + std::log(2.0) / lambda;
    QVERIFY(r->odCasu <= zdvojeno && r->odCasu > zdvojeno - 10);
    QVERIFY(r->vzdalenostV(r->doCasu) >= RustovaFaze::kNasyceni);
    QVERIFY(r->vzdalenostV(r->doCasu) < RustovaFaze::kNasyceni * std::exp(lambda * 10) * 1.0001);

    // Fed point by point, it has the same figures at the end.
    RustovaFaze faze;
    for (const BodKrivky& b : body) faze.pridej(b);
    QCOMPARE(faze.vysledek()->lambda, r->lambda);
  }

  void bezRustuBezProlozeni() {
    QVERIFY(!prolozRust({}));
    QVERIFY(!prolozRust(umelyZaznam(0.1, 1e9, 0.01, 5000)));      // flat
    QVERIFY(!prolozRust(umelyZaznam(0.1, 4980, 0.01, 5000)));     // two points of growth
    QVERIFY(!prolozRust(std::vector<BodKrivky>(50, {10, 0.0})));  // games that never part
  }

  void proredeniZachovaExtremy() {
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

  // The run computes on another thread, the chart stays responsive, and its
  // labelled curve appears.
  void pokusMimoVlaknoOkna() {
    std::vector<double> zaznam;
    ZaznamKrivky ziveBody;
    QStringList chyby;
    OknoGrafu graf(ziveBody, [&](const std::function<void()>& telo) {
      try {
        telo();
      } catch (const std::exception& e) {
        chyby << QString::fromUtf8(e.what());
      }
    });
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
    QCOMPARE(pokusy(graf)[0]->name().left(16), QStringLiteral("podél 1e-1, floa"));
    QVERIFY(pokusy(graf)[0]->count() > 100);
    QVERIFY(chyby.isEmpty());

    graf.vymazClick();
    QVERIFY(pokusy(graf).empty());
  }

  // Nine decades across the motion in double: each smaller offset reaches a
  // distance of 1 later.
  void dekadyNapricRostouPozdeji() {
    ZaznamKrivky ziveBody;
    OknoGrafu graf(ziveBody, [](const std::function<void()>& telo) { telo(); });
    graf.show();
    graf.presnost_->setCurrentIndex(1);
    graf.dekadyClick();
    QTRY_VERIFY_WITH_TIMEOUT(!graf.pocita(), 60000);
    QCOMPARE(pokusy(graf).size(), std::size_t(9));
    double predtim = 0;
    for (int i = 0; i < 9; ++i) {
      const QLineSeries& rada = *pokusy(graf)[std::size_t(i)];
      QVERIFY2(rada.name().startsWith(QStringLiteral("napříč 1e-%1, double").arg(i + 1)),
               qPrintable(rada.name()));
      const double cas = casDoJedne(rada);
      QVERIFY2(cas > predtim && std::isfinite(cas), qPrintable(rada.name()));
      predtim = cas;
    }
  }

  // Cancel, closing the window and destroying it while a run computes: the
  // worker stops, nothing arrives afterwards.
  void zruseniBehemVypoctu() {
    ZaznamKrivky ziveBody;
    auto graf =
        std::make_unique<OknoGrafu>(ziveBody, [](const std::function<void()>& telo) { telo(); });
    graf->show();
    std::atomic<int> bezi = 0;
    nastavPrubeh(*graf, [&](const Pokus&, long long, const auto& zaznam) {
      ++bezi;
      for (double t = 0; zaznam(t, 1); ++t) QThread::msleep(1);
      --bezi;
    });
    const std::function<void()> ukonceni[] = {
        [&] { QTest::mouseClick(graf->zrus_, Qt::LeftButton); },
        [&] { graf->close(); },
        [&] { graf->vymazClick(); },
        [&] { graf.reset(); },
    };
    for (const auto& ukonci : ukonceni) {
      graf->show();
      graf->dekadyClick();
      QTRY_COMPARE(bezi.load(), 1);
      QVERIFY(!graf->dekady_->isEnabled());
      QVERIFY(graf->zrus_->isEnabled());
      QTRY_VERIFY(graf->prubehPokusu_->value() > 0);
      ukonci();
      QTRY_COMPARE(bezi.load(), 0);
      if (!graf) break;
      QTRY_VERIFY(!graf->pocita());
      QVERIFY(graf->dekady_->isEnabled());
      QCOMPARE(graf->prubehPokusu_->value(), 0);
      QVERIFY(pokusy(*graf).empty());
    }
    QVERIFY(!graf);
  }

  void ulozeniObrazku_data() {
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<bool>("svg");
    QTest::newRow("png") << QStringLiteral("graf.png") << false;
    QTest::newRow("svg") << QStringLiteral("graf.svg") << true;
    QTest::newRow("upper-case suffix") << QStringLiteral("GRAF.SVG") << true;
    QTest::newRow("no suffix: the chosen filter") << QStringLiteral("graf") << false;
  }

  void ulozeniObrazku() {
    QFETCH(QString, jmeno);
    QFETCH(bool, svg);
    TForm1 w;
    w.Button3Click();
    w.Timer1->stop();
    for (int i = 0; i < 300; ++i) w.Timer1Timer();
    w.Button7Click();
    OknoGrafu& graf = *w.oknoGrafu();
    QVERIFY(QTest::qWaitForWindowExposed(&graf));
    QVERIFY(prolozeni(graf).count() == 2);
    const QString soubor = adresar_.filePath(jmeno);
    QVERIFY(graf.ulozObrazek(soubor));
    if (svg) {
      QSvgRenderer obraz(soubor);
      QVERIFY(obraz.isValid());
      QVERIFY(!obraz.defaultSize().isEmpty());
    } else {
      const QImage obraz(soubor, "PNG");
      QVERIFY(!obraz.isNull());
      QVERIFY(obraz.width() > 300);
      QVERIFY(obraz.height() > 150);
    }
  }

  // A picture that cannot be written is reported in the window's error box,
  // with the file and the system's reason.
  void ulozeniObrazkuSelze() {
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
#include "graf_test.moc"
