// SPDX-License-Identifier: GPL-3.0-or-later
// The table view and the run it shares with the main window, under the
// offscreen platform: starting over is a fresh start, and the speed changes
// only how many ticks an interval gets, never what they log.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "form.h"
#include "table/controls.h"
#include "table/window.h"
#include "trefomat/experiment.h"
#include "window_fixture.h"

namespace trefomat::ui {
namespace {

// What a run leaves that a user can save or see: the log, the record, the
// chart's curve and the main window's picture.
struct Stopa {
  QByteArray log;
  QString zaznam;
  std::vector<double> krivka;
  QImage obraz;
  bool operator==(const Stopa&) const = default;
};

Stopa stopa(const TForm1& w) {
  Stopa s{w.Memo1->textSouboru(), w.Memo2->toPlainText(), {}, w.Image1->Canvas().image()};
  for (const BodKrivky& b : w.zaznamVzdalenosti().krivka.kreslene()) {
    s.krivka.push_back(b.cas);
    s.krivka.push_back(b.vzdalenost);
  }
  return s;
}

}  // namespace

class TestStolu : public QObject {
  Q_OBJECT

  static OknoStolu& stul(TForm1& w) {
    w.Button8Click();
    return *w.oknoStolu();
  }
  static OvladaniStolu& ovladani(TForm1& w) { return *stul(w).ovladani_; }

 private slots:
  void opensFromTheButton() {
    TForm1 w;
    QCOMPARE(w.oknoStolu(), nullptr);
    OknoStolu& s = stul(w);
    QVERIFY(s.isVisible());
    QCOMPARE(s.windowTitle(), QStringLiteral("Trefomat – stůl"));
    w.Button8Click();
    QCOMPARE(w.oknoStolu(), &s);
    // Start/Stop of either window runs the one run, and both show it.
    s.startStopClick();
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.Button3->isChecked());
    QCOMPARE(ovladani(w).startStop->text(), QStringLiteral("Stop"));
    w.Button3Click();
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(!w.Button3->isChecked());
    QCOMPARE(ovladani(w).startStop->text(), QStringLiteral("Start"));
  }

  // A start over after a run, with the trajectories drawn, then the same
  // presses again: everything as in a window just started.
  void startOverIsAFreshStart() {
    TForm1 cerstve;
    spustRucne(cerstve, 250, Vzdalenosti::zaznamenat);

    TForm1 w;
    OknoStolu& s = stul(w);
    spustRucne(w, 300, Vzdalenosti::zaznamenat);
    w.Button6Click();
    QVERIFY(s.stopy_.pocetBodu() > 1);
    s.znovuClick();
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.Memo1->pocetRadku(), 2);
    QCOMPARE(w.Memo2->pocetRadku(), 0);
    QCOMPARE(w.zaznamVzdalenosti().krivka.pocet(), 0u);
    QCOMPARE(s.stopy_.pocetBodu(), 1u);
    w.Button3Click();
    for (int t = 0; t < 250; ++t) w.Timer1Timer();
    w.Timer1->stop();
    QVERIFY(stopa(w) == stopa(cerstve));
  }

  void speedsLogTheSame_data() {
    QTest::addColumn<int>("kroky");  // presses of + (positive) or - from 1x
    QTest::newRow("0.5x") << -1;
    QTest::newRow("5x") << 2;
    QTest::newRow("20x") << 4;
  }

  void speedsLogTheSame() {
    QFETCH(int, kroky);
    constexpr int kTiku = 300;
    TForm1 vzor;
    spustRucne(vzor, kTiku, Vzdalenosti::zaznamenat);

    TForm1 w;
    OknoStolu& s = stul(w);
    for (int k = 0; k < kroky; ++k) s.rychlejiClick();
    for (int k = 0; k > kroky; --k) s.pomalejiClick();
    const Rychlost& r = kRychlosti[kZakladniRychlost + kroky];
    QCOMPARE(ovladani(w).rychlost->text().replace(u',', u'.'), QString::fromLatin1(r.nazev));
    spustRucne(w, kTiku / r.tiku * r.intervalu, Vzdalenosti::zaznamenat);
    QCOMPARE(w.Memo2->pocetRadku(), kTiku);
    QVERIFY(stopa(w) == stopa(vzor));
  }

  void offsetRefused() {
    TForm1 w;
    OvladaniStolu& o = ovladani(w);
    o.posunX->setText(QStringLiteral("0"));
    o.posunY->setText(QStringLiteral("35"));
    QVERIFY(!o.zpravaPosunu->text().isEmpty());
    w.Button3Click();
    stul(w).znovuClick();
    // Nothing started over: the run goes on from the start scene.
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.Memo1->radek(1).contains(
        QStringLiteral("50.0999984741211").replace(u'.', QLocale::system().decimalPoint())));
    w.Timer1->stop();
  }

  // An offset typed into the fields takes effect at the start over, and the
  // view tells when the games part as the batch tool's horizon does.
  void offsetAndParting_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("across 0.001") << QStringLiteral("0") << QStringLiteral("0.001");
    QTest::newRow("along 0.001") << QStringLiteral("0.001") << QStringLiteral("0");
  }

  void offsetAndParting() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    TForm1 w;
    OvladaniStolu& o = ovladani(w);
    const QString sep = QLocale::system().decimalPoint();
    o.posunX->setText(QString(x).replace(u'.', sep));
    o.posunY->setText(QString(y).replace(u'.', sep));
    QVERIFY(o.zpravaPosunu->text().isEmpty());
    stul(w).znovuClick();
    QVERIFY(o.posunStolu->text().contains(o.posunX->text()));
    QVERIFY(o.posunStolu->text().contains(o.posunY->text()));
    for (int k = 0; k < 4; ++k) stul(w).rychlejiClick();
    spustRucne(w, 1, Vzdalenosti::zaznamenat);  // 20 ticks, to time 201
    QVERIFY(o.rozchod->text().isEmpty());
    for (int t = 0; t < 15; ++t) w.Timer1Timer();
    const auto h = horizont({{x.toDouble(), y.toDouble()}, Presnost::Single}, kPrahRozchodu, 3000);
    QVERIFY(h.has_value());
    QCOMPARE(o.rozchod->text().replace(sep, QStringLiteral(".")),
             QStringLiteral("rozešly se v čase %1").arg(double(*h)));
  }
};

}  // namespace trefomat::ui

QTEST_MAIN(trefomat::ui::TestStolu)
#include "table_test.moc"
