// SPDX-License-Identifier: GPL-3.0-or-later
// The table view and the run it shares with the main window, under the
// offscreen platform: starting over is a fresh start, and the speed changes
// only how many ticks an interval gets, never what they log; the keys go
// where a user expects them, with the real window's focus and shortcuts.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>
#include <optional>

#include "chart.h"
#include "clip.h"
#include "form.h"
#include "message_boxes.h"
#include "table/controls.h"
#include "table/placement.h"
#include "table/readouts.h"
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

  // The main window shown and the view opened and active, as a user has them.
  static OknoStolu& otevreny(TForm1& w) {
    w.show();
    OknoStolu& s = stul(w);
    if (!QTest::qWaitForWindowActive(&s)) qWarning("the table view is not active");
    return s;
  }
  // A key pressed where the focus is, as the keyboard sends it.
  static void klavesa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClick(f, k, m);
  }
  static void napis(const QString& text) {
    QWidget* f = QApplication::focusWidget();
    QVERIFY(f);
    QTest::keyClicks(f, text);
  }
  static void klikni(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  // Ticks by hand while the run goes, until the games part or `nejvic` ticks.
  static void tikejDoRozchodu(TForm1& w, int nejvic) {
    QVERIFY(w.Timer1->isActive());
    w.Timer1->stop();
    for (int t = 0; t < nejvic && !w.oknoStolu()->animace_.relace.casRozchodu(); ++t)
      w.Timer1Timer();
  }

 private slots:
  // "Uložit obrázek…": the table as shown, as PNG or SVG by the name.
  void savesThePictureOfTheTable() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    spustRucne(w, 40);
    QTemporaryDir adresar;
    QVERIFY(adresar.isValid());
    const QString png = adresar.filePath(QStringLiteral("stul.png"));
    const QString svg = adresar.filePath(QStringLiteral("stul.svg"));
    QVERIFY(s.ulozObrazek(png));
    QVERIFY(s.ulozObrazek(svg));
    const QImage obraz(png);
    const QImage naObrazovce = s.plocha_->grab().toImage();
    QCOMPARE(obraz.size(), naObrazovce.size());
    QVERIFY(obraz.convertToFormat(QImage::Format_RGB32) ==
            naObrazovce.convertToFormat(QImage::Format_RGB32));
    QFile f(svg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("<path") || text.contains("<ellipse") || text.contains("<circle"));
    // A folder that is not there: refused, and the box says why.
    Schranky schranky;
    QVERIFY(!s.ulozObrazek(adresar.filePath(QStringLiteral("chybi/stul.png"))));
    QCOMPARE(schranky.texty.size(), 1);
  }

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

  // What the table says it holds, for offsets typed as a user may: spaces
  // around, an exponent in either case; written with a small e and the
  // regional separator, never refused. One that float cannot resolve on the
  // table is the value float holds, its reason on a line below
  // (table_readouts_test).
  void offsetOnTheTableAsWritten_data() {
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("naStole");
    QTest::newRow("spaces") << QStringLiteral(" 0.01 ") << QStringLiteral("0.01");
    QTest::newRow("capital E") << QStringLiteral("1.23456789E-4")
                               << QStringLiteral("1.23456789e-4");
    QTest::newRow("below float") << QStringLiteral("1e-400") << QStringLiteral("0");
    QTest::newRow("below long double") << QStringLiteral("1e-1000") << QStringLiteral("0");
    QTest::newRow("least double") << QStringLiteral("5e-324") << QStringLiteral("0");
  }

  // A number of thousands of digits, pasted: refused whole with why, not cut
  // to a different number.
  void offsetOfThousandsOfDigitsIsRefused() {
    TForm1 w;
    OvladaniStolu& o = ovladani(w);
    const QString sep = QLocale::system().decimalPoint();
    o.posunY->setText(QStringLiteral("0") + sep + QString(9998, u'1'));
    QCOMPARE(o.posunY->text().size(), 10000);
    QVERIFY2(o.zpravaPosunu->text().startsWith(
                 QStringLiteral("Posun koule 3 napříč (y) má 10000 znaků; vezme nejvýš 200")),
             qPrintable(o.zpravaPosunu->text()));
    const QString predtim = o.posunStolu->text();
    stul(w).znovuClick();
    QCOMPARE(o.posunStolu->text(), predtim);
  }

  void offsetOnTheTableAsWritten() {
    QFETCH(QString, y);
    QFETCH(QString, naStole);
    TForm1 w;
    OvladaniStolu& o = ovladani(w);
    const QString sep = QLocale::system().decimalPoint();
    o.posunY->setText(QString(y).replace(u'.', sep));
    QVERIFY2(o.zpravaPosunu->text().isEmpty(), qPrintable(o.zpravaPosunu->text()));
    stul(w).znovuClick();
    const QString text = o.posunStolu->text().section(u'\n', 0, 0);
    QVERIFY2(text.endsWith(QStringLiteral("napříč ") + QString(naStole).replace(u'.', sep)),
             qPrintable(text));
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

  // The lesson's second step as docs/teaching.md has a user type it: click
  // the fields, type, Enter, R, Space.
  void lessonByKeyboard() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    const QString sep = QLocale::system().decimalPoint();
    klikni(o.posunX);
    QCOMPARE(QApplication::focusWidget(), o.posunX);
    napis(QStringLiteral("0"));
    klikni(o.posunY);
    const QString tisicina = QStringLiteral("0") + sep + QStringLiteral("001");
    napis(tisicina);
    QCOMPARE(o.posunX->text(), QStringLiteral("0"));
    QCOMPARE(o.posunY->text(), tisicina);
    klavesa(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.plocha_);
    QVERIFY(o.posunStolu->text().contains(o.posunY->text()));
    klavesa(Qt::Key_R);
    klavesa(Qt::Key_Space);
    tikejDoRozchodu(w, 200);
    QCOMPARE(o.rozchod->text(), QStringLiteral("rozešly se v čase 1141"));
    // The mark sits on the table at that time.
    QVERIFY(s.znacka_.has_value());
    QCOMPARE(s.znacka_->cas, 1141.0f);
  }

  // In a field typing only types; Esc gives the keys back and the field its
  // offset; on a button or a box Space and Return are theirs; elsewhere the
  // view's keys act on the run.
  void keysGoWhereTheyShould() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    const QString y = o.posunY->text();
    const std::size_t rychlost = w.oknoStolu()->animace_.relace.indexRychlosti();

    klikni(o.posunY);
    napis(QStringLiteral("r +-"));
    QVERIFY(o.posunY->text().endsWith(QStringLiteral("r +-")));
    QCOMPARE(w.oknoStolu()->animace_.relace.indexRychlosti(), rychlost);
    QVERIFY(!w.Timer1->isActive());
    klavesa(Qt::Key_Escape);
    QCOMPARE(o.posunY->text(), y);
    QCOMPARE(QApplication::focusWidget(), s.plocha_);

    // From the table: + and - change the speed, Space runs and stops.
    klavesa(Qt::Key_Plus);
    QCOMPARE(w.oknoStolu()->animace_.relace.indexRychlosti(), rychlost + 1);
    klavesa(Qt::Key_Minus);
    QCOMPARE(w.oknoStolu()->animace_.relace.indexRychlosti(), rychlost);
    klavesa(Qt::Key_Space);
    QVERIFY(w.Timer1->isActive());
    w.Timer1->stop();
    for (int t = 0; t < 5; ++t) w.Timer1Timer();
    klavesa(Qt::Key_Space);
    QVERIFY(!w.Timer1->isActive());

    // A box by Tab: Space and Return toggle it, the run stays still, and the
    // view's other keys still work there.
    o.druhaHra->setFocus(Qt::TabFocusReason);
    klavesa(Qt::Key_Space);
    QVERIFY(!o.druhaHra->isChecked());
    QVERIFY(!w.Timer1->isActive());
    klavesa(Qt::Key_Return);
    QVERIFY(o.druhaHra->isChecked());
    klavesa(Qt::Key_Plus);
    QCOMPARE(w.oknoStolu()->animace_.relace.indexRychlosti(), rychlost + 1);
    QCOMPARE(QApplication::focusWidget(), o.druhaHra);

    // A button by Tab: Return and Space press it.
    o.vymazStopy->setFocus(Qt::TabFocusReason);
    QVERIFY(s.stopy_.pocetBodu() > 1);
    klavesa(Qt::Key_Return);
    QCOMPARE(s.stopy_.pocetBodu(), 1u);
    o.znovu->setFocus(Qt::TabFocusReason);
    klavesa(Qt::Key_Space);
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.Memo1->pocetRadku(), 2);

    // A click on a button, from a field, leaves the keys with the table.
    klikni(o.posunX);
    klikni(o.rychleji);
    QCOMPARE(w.oknoStolu()->animace_.relace.indexRychlosti(), rychlost + 2);
    QCOMPARE(QApplication::focusWidget(), s.plocha_);
  }

  void tabReachesEveryControl() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    QSet<QWidget*> dosazene;
    s.plocha_->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i) {
      klavesa(Qt::Key_Tab);
      dosazene.insert(QApplication::focusWidget());
    }
    for (QWidget* prvek : o.findChildren<QWidget*>()) {
      const bool ovladaci = qobject_cast<QAbstractButton*>(prvek) ||
                            qobject_cast<QLineEdit*>(prvek) || qobject_cast<QComboBox*>(prvek);
      if (ovladaci && prvek->isVisible())
        QVERIFY2(dosazene.contains(prvek),
                 qPrintable(prvek->accessibleName() + prvek->objectName()));
    }
    QVERIFY(dosazene.contains(s.plocha_));
  }

  // The view's Space is a pause and → the next tick of the same run: the
  // games part at 2151 however the run was paused and stepped, as in a run
  // never stopped (the main window's Start/Stop would move the ticks).
  void pausingAndSteppingKeepTheParting_data() {
    QTest::addColumn<int>("pauzaPo");  // the time after which Space pauses, 0 for none
    QTest::addColumn<int>("kroku");    // presses of → before the first Space
    QTest::newRow("unbroken") << 0 << 0;
    QTest::newRow("Space at 491 and again") << 491 << 0;
    QTest::newRow("Space at 821 and again") << 821 << 0;
    QTest::newRow("five steps, then Space") << 0 << 5;
  }

  void pausingAndSteppingKeepTheParting() {
    QFETCH(int, pauzaPo);
    QFETCH(int, kroku);
    TForm1 w;
    OknoStolu& s = otevreny(w);
    s.plocha_->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < kroku; ++i) klavesa(Qt::Key_Right);
    const Relace<float>& relace = s.animace_.relace;
    // The first step starts the ticks at 1, as Start does.
    QCOMPARE(relace.sim.stul.cas, kroku > 0 ? float(1 + 10 * kroku) : 0.0f);
    klavesa(Qt::Key_Space);
    if (pauzaPo > 0) {
      w.Timer1->stop();
      while (relace.sim.stul.cas < float(pauzaPo)) w.Timer1Timer();
      QCOMPARE(relace.sim.stul.cas, float(pauzaPo));
      klavesa(Qt::Key_Space);
      QVERIFY(!relace.bezi());
      klavesa(Qt::Key_Space);
      QVERIFY(relace.bezi());
    }
    tikejDoRozchodu(w, 400);
    QCOMPARE(relace.casRozchodu(), std::optional<float>(2151));
    QVERIFY2(ovladani(w).rozchod->text().contains(QStringLiteral("2151")),
             qPrintable(ovladani(w).rozchod->text()));
  }

  // R replaces the main window's log only when asked: a log the user typed
  // into is kept unless the question is answered with its button to start
  // over.
  void startingOverFromTheViewAsksForAnEditedLog() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    w.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Memo1, QStringLiteral("poznamka"));
    const QString upraveny = w.Memo1->toPlainText();
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.plocha_->setFocus(Qt::OtherFocusReason);
    {
      // Closed without a choice: the log stays.
      Schranky schranky;
      klavesa(Qt::Key_R);
      QCOMPARE(schranky.texty.size(), 1);
    }
    QCOMPARE(w.Memo1->toPlainText(), upraveny);
    QTimer odpovidac;
    connect(&odpovidac, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        for (QAbstractButton* b : box->buttons())
          if (box->buttonRole(b) == QMessageBox::DestructiveRole) b->click();
      }
    });
    odpovidac.start(5);
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QTest::keyClick(s.plocha_, Qt::Key_R);
    odpovidac.stop();
    QCOMPARE(w.Memo1->pocetRadku(), 2);
    QVERIFY(!w.Memo1->toPlainText().contains(QStringLiteral("poznamka")));
  }

  // Every way to start over, from the view and from the main window, asks
  // before it replaces a log the user typed into or opened (of two pieces, as
  // a large one is opened): Enter, Esc and "Keep the log" keep it byte for
  // byte with the run where it stood; "Start over" starts over, and the new
  // log is the run's own, replaced without a question.
  void everyStartOverAsksForAnEditedLog_data() {
    QTest::addColumn<QString>("cesta");  // where the start over is asked for
    QTest::addColumn<QString>("log");    // "typed" or "opened"
    QTest::addColumn<int>("odpoved");    // the role of the button pressed; -1 Enter, -2 Esc
    const int ponechat = QMessageBox::RejectRole;
    const int zahodit = QMessageBox::DestructiveRole;
    for (const char* cesta : {"R", "Enter in an offset", "Znovu", "Lekce", "Vychozi", "Ctrl+R"}) {
      const QString c = QString::fromLatin1(cesta);
      QTest::addRow("%s, typed, Enter", cesta) << c << QStringLiteral("typed") << -1;
      QTest::addRow("%s, typed, Esc", cesta) << c << QStringLiteral("typed") << -2;
      QTest::addRow("%s, typed, kept", cesta) << c << QStringLiteral("typed") << ponechat;
      QTest::addRow("%s, typed, replaced", cesta) << c << QStringLiteral("typed") << zahodit;
      QTest::addRow("%s, opened, Enter", cesta) << c << QStringLiteral("opened") << -1;
      QTest::addRow("%s, opened, replaced", cesta) << c << QStringLiteral("opened") << zahodit;
    }
  }

  void everyStartOverAsksForAnEditedLog() {
    QFETCH(QString, cesta);
    QFETCH(QString, log);
    QFETCH(int, odpoved);
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    const Relace<float>& relace = s.animace_.relace;
    spustRucne(w, 3);
    w.Button3Click();
    QTemporaryDir adresar;
    if (log == u"typed") {
      w.Memo1->moveCursor(QTextCursor::End);
      QTest::keyClicks(w.Memo1, QStringLiteral("poznamka"));
    } else {
      QByteArray data = "T\tmoje\r\n";
      for (int i = 0; data.size() <= (1 << 20); ++i) data += QByteArray::number(i) + "\tradek\r\n";
      const QString soubor = adresar.filePath(QStringLiteral("mine.txt"));
      QFile f(soubor);
      QVERIFY(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
      f.close();
      QVERIFY(w.otevriZ(soubor));
      QVERIFY(w.Memo1->textSouboru() == data);
    }
    const QByteArray pred = w.Memo1->textSouboru();
    const float cas = relace.sim.stul.cas;
    QVERIFY(cas > 0);

    const auto zacni = [&] {
      QWidget* okno = cesta == u"Ctrl+R" ? static_cast<QWidget*>(&w) : &s;
      okno->activateWindow();
      // Not qWaitForWindowActive: the main window counts as active while
      // the view, its child, is.
      QTRY_COMPARE(QApplication::activeWindow(), okno);
      if (cesta == u"R") {
        s.plocha_->setFocus(Qt::OtherFocusReason);
        klavesa(Qt::Key_R);
      } else if (cesta == u"Enter in an offset") {
        o.posunX->setFocus(Qt::OtherFocusReason);
        klavesa(Qt::Key_Return);
      } else if (cesta == u"Znovu") {
        klikni(o.znovu);
      } else if (cesta == u"Lekce") {
        o.nabidkaLekce->actions().at(1)->trigger();
      } else if (cesta == u"Vychozi") {
        klikni(o.vychozi);
      } else {
        // Where the focus is in the main window: its log box.
        w.Memo1->setFocus(Qt::OtherFocusReason);
        klavesa(Qt::Key_R, Qt::ControlModifier);
      }
    };
    int otazek = 0;
    QTimer odpovidac;
    connect(&odpovidac, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      ++otazek;
      if (odpoved == -1) {
        QTest::keyClick(box, Qt::Key_Return);
      } else if (odpoved == -2) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        for (QAbstractButton* b : box->buttons())
          if (box->buttonRole(b) == odpoved) b->click();
      }
    });
    odpovidac.start(5);
    zacni();
    QCOMPARE(otazek, 1);
    if (odpoved != QMessageBox::DestructiveRole) {
      QVERIFY(w.Memo1->textSouboru() == pred);
      QCOMPARE(relace.sim.stul.cas, cas);
      return;
    }
    QCOMPARE(w.Memo1->pocetRadku(), 2);
    QCOMPARE(relace.sim.stul.cas, 0.0f);
    zacni();
    QCOMPARE(otazek, 1);
    QCOMPARE(w.Memo1->pocetRadku(), 2);
  }

  // Krok is one tick, as Start, one tick and Stop make it; from the table by
  // the right arrow too.
  void stepIsOneTick() {
    TForm1 vzor;
    vzor.Button3Click();
    vzor.Timer1->stop();
    vzor.Timer1Timer();
    vzor.Button3Click();
    TForm1 w;
    OknoStolu& s = otevreny(w);
    klikni(s.ovladani_->krok);
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.zaznamVzdalenosti().krivka.pocet(), 1u);
    QVERIFY(stopa(w) == stopa(vzor));
    klavesa(Qt::Key_Right);
    QCOMPARE(w.zaznamVzdalenosti().krivka.pocet(), 2u);
    // While the run goes it does nothing.
    klavesa(Qt::Key_Space);
    klavesa(Qt::Key_Right);
    QCOMPARE(w.zaznamVzdalenosti().krivka.pocet(), 2u);
    w.Timer1->stop();
  }

  void presetsStartOver_data() {
    QTest::addColumn<int>("lekce");  // the lesson's menu entry, -1 for Výchozí
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<int>("rozchod");
    QTest::newRow("lesson 1") << 0 << QStringLiteral("0.1") << QStringLiteral("0") << 2151;
    QTest::newRow("lesson 2 across") << 1 << QStringLiteral("0") << QStringLiteral("0.001") << 1141;
    QTest::newRow("lesson 2 along") << 2 << QStringLiteral("0.001") << QStringLiteral("0") << 2621;
    QTest::newRow("default") << -1 << QStringLiteral("0.1") << QStringLiteral("0") << 2151;
  }

  void presetsStartOver() {
    QFETCH(int, lekce);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(int, rozchod);
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    const QString sep = QLocale::system().decimalPoint();
    o.posunX->setText(QStringLiteral("3"));
    spustRucne(w, 3);
    if (lekce < 0) {
      klikni(o.vychozi);
    } else {
      QAction* a = o.nabidkaLekce->actions().at(lekce);
      QVERIFY(a->text().contains(QString(x).replace(u'.', sep)));
      a->trigger();
    }
    QCOMPARE(o.posunX->text(), QString(x).replace(u'.', sep));
    QCOMPARE(o.posunY->text(), QString(y).replace(u'.', sep));
    QCOMPARE(w.Memo1->pocetRadku(), 2);
    QCOMPARE(QApplication::focusWidget(), s.plocha_);
    klavesa(Qt::Key_Space);
    tikejDoRozchodu(w, 300);
    QCOMPARE(o.rozchod->text(), QStringLiteral("rozešly se v čase %1").arg(rozchod));
  }

  void numbersForReading_data() {
    QTest::addColumn<float>("vzdalenost");
    QTest::addColumn<QString>("text");
    QTest::newRow("hundreds") << 133.755386352539f << QStringLiteral("134");
    QTest::newRow("tens") << 12.345f << QStringLiteral("12.3");
    QTest::newRow("hundredths") << 0.0123456f << QStringLiteral("0.0123");
    QTest::newRow("tiny") << 1.1444091796875e-5f << QStringLiteral("1.14·10⁻⁵");
    QTest::newRow("zero") << 0.0f << QStringLiteral("0");
    QTest::newRow("huge") << 2.5e7f << QStringLiteral("2.50·10⁷");
    // Rounded up into the next power of ten: the default offset's distance
    // and one below a power that the blackboard form writes.
    QTest::newRow("rounded up") << 0.0999999f << QStringLiteral("0.100");
    QTest::newRow("rounded up, power") << 9.9996e-6f << QStringLiteral("1.00·10⁻⁵");
    QTest::newRow("rounded up to a thousand") << 999.7f << QStringLiteral("1000");
  }

  void numbersForReading() {
    QFETCH(float, vzdalenost);
    QFETCH(QString, text);
    TForm1 w;
    OknoStolu& s = stul(w);
    const QString sep = QLocale::system().decimalPoint();
    // With the separator the view has from the main window.
    QCOMPARE(vzdalenostKeCteni(vzdalenost, s.zdrojOddelovace_()), QString(text).replace(u'.', sep));
    QCOMPARE(casKeCteni(7301.509765625f), QStringLiteral("7302"));
  }

  // Full screen makes the readouts about 4 % of the screen's height and the
  // table's description says what they say.
  void readoutsAndAccessibility() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    spustRucne(w, 20);
    const QRect okno = s.geometry();
    s.celaObrazovka();
    const int vyska = s.screen()->geometry().height();
    const QRect cislice =
        QFontMetrics(o.cas->font()).tightBoundingRect(QStringLiteral("0123456789"));
    QVERIFY2(cislice.height() >= 0.04 * vyska, qPrintable(QString::number(cislice.height())));
    QCOMPARE(o.cas->text(), QStringLiteral("Čas: 201"));
    s.opustCelouObrazovku();
    QCOMPARE(s.geometry(), okno);
    QVERIFY(QFontMetrics(o.cas->font()).tightBoundingRect(QStringLiteral("0")).height() <
            0.04 * vyska);

    // What a screen reader is told, read through Qt's accessibility layer.
    const auto text = [](QObject* objekt, QAccessible::Text druh) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(objekt);
      return a ? a->text(druh) : QStringLiteral("<none>");
    };
    QCOMPARE(o.popisekX->buddy(), o.posunX);
    QCOMPARE(o.popisekY->buddy(), o.posunY);
    QCOMPARE(text(o.posunX, QAccessible::Name), QStringLiteral("Posun koule 3 podél (x)"));
    QCOMPARE(text(o.posunY, QAccessible::Name), QStringLiteral("Posun koule 3 napříč (y)"));
    QCOMPARE(text(s.plocha_, QAccessible::Name), QStringLiteral("Stůl"));
    QVERIFY(text(s.plocha_, QAccessible::Description)
                .startsWith(QStringLiteral("Čas 201, vzdálenost")));
    QCOMPARE(text(&s, QAccessible::Name), QStringLiteral("Trefomat – stůl"));
    QCOMPARE(text(&w, QAccessible::Name), QStringLiteral("Trefomat"));
  }

  void helpByF1() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    klavesa(Qt::Key_F1);
    QVERIFY(s.napoveda_ && s.napoveda_->isVisible());
    const QString text = s.napoveda_->findChild<QTextBrowser*>()->toPlainText();
    for (const char* co : {"Lekce ve třech krocích", "1141", "mezerník", "F11"})
      QVERIFY2(text.contains(QString::fromUtf8(co)), co);
    // The offsets it names are written as the fields take them.
    const QString sep = QLocale::system().decimalPoint();
    QVERIFY(text.contains(QStringLiteral("napříč 0") + sep + QStringLiteral("001")));
    QVERIFY2(s.ovladani_->vychozi->toolTip().contains(QStringLiteral("podél 0") + sep +
                                                      QStringLiteral("1 a")),
             qPrintable(s.ovladani_->vychozi->toolTip()));
  }

  // While a clip records the view says so, with its length, and the frames
  // carry the readouts; the mark goes with the recording.
  void recordingIsShownWhileAClipRecords() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    QVERIFY(o.nahravaniKlipu->isHidden());
    QTemporaryDir adresar;
    auto* klip = new NahravaniKlipu(*s.plocha_, s.animace_, s.plocha_);
    QVERIFY(klip->zacni(adresar.filePath(QStringLiteral("klip.gif"))));
    for (int i = 0; i < 20; ++i) klip->snimek();
    s.poIntervalu();
    QVERIFY(o.nahravaniKlipu->isVisible());
    QCOMPARE(o.nahravaniKlipu->text(), QStringLiteral("● nahrává se klip, 1 s"));
    QVERIFY(o.nahratKlip->isChecked());
    QVERIFY(klip->skonci());
    s.poIntervalu();
    QVERIFY(o.nahravaniKlipu->isHidden());
    QVERIFY(!o.nahratKlip->isChecked());
  }

  // While the view is open, Graf of the main window lays the chart beside
  // the table there, never over the view; with the view closed it opens the
  // chart's own window.
  void mainWindowsGrafNeverCoversTheView() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    w.Button7Click();
    QWidget* g = s.grafVeStolu();
    QVERIFY(g);
    QCOMPARE(g->window(), &s);
    QVERIFY(s.ovladani_->graf->isChecked());
    w.Button7Click();  // again: it stays there
    QCOMPARE(s.grafVeStolu(), g);
    s.close();
    w.Button7Click();
    QVERIFY(w.oknoGrafu()->isWindow());
    QVERIFY(w.oknoGrafu()->isVisible());
  }

  // Graf lays the one chart beside the table and takes it back.
  void chartBesideTheTable() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    spustRucne(w, 30);
    klikni(s.ovladani_->graf);
    QWidget* g = s.grafVeStolu();
    QVERIFY(g);
    QCOMPARE(static_cast<QWidget*>(w.oknoGrafu()), g);
    QCOMPARE(g->window(), &s);
    QVERIFY(g->isVisible());
    QCOMPARE(s.rozdeleni_->count(), 2);
    QVERIFY(s.ovladani_->graf->isChecked());
    QCOMPARE(QApplication::focusWidget(), s.plocha_);
    // A click on the chart's buttons there leaves the keys with the table, as
    // one on the view's own does: Space runs the table, not the button again.
    QPushButton* vymaz = nullptr;
    for (QPushButton* b : g->findChildren<QPushButton*>()) {
      if (b->text() == QStringLiteral("Vymazat")) vymaz = b;
    }
    QVERIFY(vymaz);
    klikni(vymaz);
    QCOMPARE(QApplication::focusWidget(), s.plocha_);
    const bool bezi = w.Button3->isChecked();
    klavesa(Qt::Key_Space);
    QCOMPARE(w.Button3->isChecked(), !bezi);
    klavesa(Qt::Key_G);
    QCOMPARE(s.grafVeStolu(), nullptr);
    QVERIFY(w.oknoGrafu()->isWindow());
    QVERIFY(!w.oknoGrafu()->isVisible());
    // Closing the view gives the chart back too.
    klavesa(Qt::Key_G);
    QVERIFY(s.grafVeStolu());
    s.close();
    QVERIFY(w.oknoGrafu()->isWindow());
    // In its own window the chart keeps the focus a click gives.
    w.oknoGrafu()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.oknoGrafu()));
    klikni(vymaz);
    QCOMPARE(QApplication::focusWidget(), vymaz);
  }

  // The main window's Start/Stop, pressed while the run goes, is clearly
  // darker than released.
  // The view's room on the screens a class meets, the main window at its
  // designed place (moved up where the screen is short, as it does) with a
  // frame of 1 by 20: never over its buttons and boxes, the main window
  // moved sideways only where it must and never off the screen.
  void viewBesideTheMainWindowsControls_data() {
    QTest::addColumn<QRect>("obrazovka");
    QTest::addColumn<bool>("posun");
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << true;
    QTest::newRow("1280x720") << QRect(0, 0, 1280, 720) << true;
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << true;
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << false;
    QTest::newRow("1920x1080 at scale 2") << QRect(0, 0, 960, 540) << true;
    QTest::newRow("2560x1440 with a panel") << QRect(0, 30, 2560, 1410) << false;
  }

  void viewBesideTheMainWindowsControls() {
    QFETCH(QRect, obrazovka);
    QFETCH(bool, posun);
    QRect hlavni(QPoint(192, 107), QSize(698, 500));
    hlavni.moveBottom(std::min(hlavni.bottom(), obrazovka.bottom()));
    const QPoint klient = hlavni.topLeft() + QPoint(1, 20);
    // Start/Stop at the top, the check box at the left, Stůl at the bottom.
    const QRect prvky = QRect(klient + QPoint(432, 8), klient + QPoint(642, 448));
    TForm1 w;
    const QSize panel = ovladani(w).minimumSizeHint();
    const auto stul = [&panel](QSize k) {
      if (k.width() < panel.width() + 16) return 0.0;
      const double v = std::min((k.width() - 24) / 2.0, double(k.height() - 56 - panel.height()));
      return v >= 100 ? v : 0.0;
    };
    const auto m = mistoStolu(obrazovka, hlavni, prvky, stul);
    QVERIFY(m.has_value());
    QVERIFY(obrazovka.contains(m->misto));
    QVERIFY(!m->misto.intersects(prvky.translated(m->posunHlavniho, 0)));
    QVERIFY(stul(m->misto.size()) >= 100);
    QCOMPARE(m->posunHlavniho != 0, posun);
    QVERIFY(obrazovka.contains(hlavni.translated(m->posunHlavniho, 0)));
  }

  void pressedStartStopStandsOut() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto sed = [&w] {
      const QImage obraz = w.Button3->grab().toImage();
      return qGray(obraz.pixel(6, obraz.height() / 2));
    };
    const int pusteny = sed();
    w.Button3Click();
    w.Timer1->stop();
    const int stisknuty = sed();
    QVERIFY2(pusteny - stisknuty >= 40,
             qPrintable(QStringLiteral("%1 %2").arg(pusteny).arg(stisknuty)));
    w.Button3Click();
    QCOMPARE(sed(), pusteny);
  }

  // Obrátit čas after a run of `tiku` ticks from Start: the run goes on to
  // the mirrored time and stops there, the countdown and the outlines of the
  // start meanwhile, then the return distances; after 1000 the first game
  // comes back within 0.01, after 5000 float has lost it. Its key V, then
  // the button.
  void reversedTimeComesBackOrNot_data() {
    QTest::addColumn<int>("tiku");
    QTest::addColumn<bool>("vratilaSe");
    QTest::newRow("after 1000, V") << 100 << true;
    QTest::newRow("after 5000, the button") << 500 << false;
  }

  void reversedTimeComesBackOrNot() {
    QFETCH(int, tiku);
    QFETCH(bool, vratilaSe);
    TForm1 w;
    OknoStolu& s = otevreny(w);
    OvladaniStolu& o = *s.ovladani_;
    const Relace<float>& relace = s.animace_.relace;
    const QImage predObratem = [&] {
      klavesa(Qt::Key_Space);
      w.Timer1->stop();
      for (int t = 0; t < tiku; ++t) w.Timer1Timer();
      return s.plocha_->grab().toImage();
    }();
    QVERIFY(o.ozvena->isHidden());
    const float casObratu = relace.sim.stul.cas;
    if (vratilaSe) {
      klavesa(Qt::Key_V);
    } else {
      klikni(o.obrat);
    }
    QVERIFY(relace.ozvenaBezi());
    QCOMPARE(relace.ozvena()->casObratu, casObratu);
    // Reversed between ticks: the run goes on, the balls where they were,
    // their outlines at the start now on the table.
    QVERIFY(relace.bezi());
    QVERIFY(s.plocha_->grab().toImage() != predObratem);
    QVERIFY(o.ozvena->isVisible());
    QVERIFY2(o.ozvena->text().contains(casKeCteni(*relace.zbyvaDoNavratu())),
             qPrintable(o.ozvena->text()));
    // At 20x an interval holds 20 ticks: the last one stops at the return.
    for (int k = 0; k < 4; ++k) s.rychlejiClick();
    for (int t = 0; t < tiku && !relace.navrat(); ++t) w.Timer1Timer();
    QVERIFY(relace.navrat());
    QVERIFY(!relace.bezi());
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(o.startStop->text(), QStringLiteral("Start"));
    QCOMPARE(relace.sim.stul.cas, relace.navrat()->cas);
    QCOMPARE(relace.navrat()->cas, 2 * casObratu);
    // The interval that brought it back ticked no further.
    QCOMPARE(w.zaznamVzdalenosti().krivka.posledniCas(), double(relace.navrat()->cas));
    const float d = relace.navrat()->vzdalenost[0];
    QVERIFY2(vratilaSe ? d < 0.01f : d > 10, qPrintable(QString::number(d)));
    const QString text = o.ozvena->text();
    QVERIFY2(text.contains(vzdalenostKeCteni(d, s.zdrojOddelovace_())), qPrintable(text));
    QVERIFY2(text.contains(casKeCteni(relace.navrat()->cas)), qPrintable(text));
    QVERIFY(s.plocha_->accessibleDescription().endsWith(text));
    // The message stays until the run starts over, which clears it.
    klavesa(Qt::Key_R);
    QVERIFY(o.ozvena->isHidden());
    QVERIFY(!relace.navrat());
  }

  // Reversals no run has gone into: at time 0, at once again, during a
  // pause. Each comes back (at once where there is no time to mirror) and
  // never ticks past the return.
  void reversalsAtOddMoments() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    const Relace<float>& relace = s.animace_.relace;
    klavesa(Qt::Key_V);
    QVERIFY(relace.navrat());
    QCOMPARE(relace.navrat()->cas, 0.0f);
    QCOMPARE(relace.navrat()->vzdalenost, (std::array<float, 2>{0, 0}));
    QVERIFY(s.ovladani_->ozvena->isVisible());
    // Paused at 301, reversed twice: back at once where the first began.
    klavesa(Qt::Key_Space);
    w.Timer1->stop();
    for (int t = 0; t < 30; ++t) w.Timer1Timer();
    klavesa(Qt::Key_Space);
    QVERIFY(!relace.bezi());
    const TStul predObraty = relace.sim.stul;
    klavesa(Qt::Key_Backspace);
    QVERIFY(relace.ozvenaBezi());
    klavesa(Qt::Key_V);
    QVERIFY(!relace.ozvenaBezi());
    QCOMPARE(relace.navrat()->vzdalenost, (std::array<float, 2>{0, 0}));
    QCOMPARE(relace.sim.stul.koule[0].vx, predObraty.koule[0].vx);
    // Reversed in the pause, stepped home by →.
    klavesa(Qt::Key_V);
    for (int t = 0; t < 40 && !relace.navrat(); ++t) klavesa(Qt::Key_Right);
    QVERIFY(relace.navrat());
    QCOMPARE(relace.sim.stul.cas, relace.navrat()->cas);
    QVERIFY(relace.navrat()->vzdalenost[0] < 0.01f);
    // In an offset field V and Backspace only type.
    klikni(s.ovladani_->posunX);
    klavesa(Qt::Key_Backspace);
    napis(QStringLiteral("v"));
    QVERIFY(!relace.ozvenaBezi());
  }

  void ballNumbersAndMark() {
    TForm1 w;
    OknoStolu& s = otevreny(w);
    const auto obraz = [&s] { return s.plocha_->grab().toImage(); };
    const QImage bez = obraz();
    s.ovladani_->cislaKouli->setChecked(true);
    QVERIFY(obraz() != bez);
    s.ovladani_->cislaKouli->setChecked(false);
    QCOMPARE(obraz(), bez);
    QVERIFY(!s.znacka_);
  }
};

}  // namespace trefomat::ui

QTEST_MAIN(trefomat::ui::TestStolu)
#include "table_test.moc"
