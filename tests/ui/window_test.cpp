// SPDX-License-Identifier: GPL-3.0-or-later
// The window's behaviour under the offscreen platform.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "chart.h"
#include "form.h"
#include "message_boxes.h"
#include "table/help.h"
#include "trefomat/run.h"
#include "trefomat/trajectory.h"
#include "window_fixture.h"

namespace trefomat::ui {
namespace {

QString carka() { return QLocale::system().decimalPoint(); }
// Numbers as the window writes them under the current regional settings.
QString cislo(const char* sTeckou) { return QString::fromLatin1(sTeckou).replace(u'.', carka()); }

const QString kHlavicka = QStringLiteral("T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y");

QRgb pixel(const TForm1& w, int x, int y) {
  return std::as_const(*w.Image1).Canvas().image().pixel(x, y);
}

void zapis(const QString& soubor, const QByteArray& data) {
  QFile f(soubor);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(data), data.size());
}

}  // namespace

class TestOkna : public QObject {
  Q_OBJECT

 private:
  static Simulace& sim(TForm1& w) { return w.sim_; }
  static Oddelovac oddelovac(const TForm1& w) { return w.oddelovac_; }
  static float cilovyCas(const TForm1& w) { return w.cilovyCas; }
  static TColor pero(const TForm1& w) { return std::as_const(*w.Image1).Canvas().penColor(); }

  QTemporaryDir adresar_;
  QString cesta(const char* jmeno) const { return adresar_.filePath(QString::fromLatin1(jmeno)); }

 private slots:
  void startsWithTheInitialScene() {
    TForm1 w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Trefomat"));
    QCOMPARE(w.Label2->text(), QStringLiteral("1"));
    QCOMPARE(radky(w.Memo1),
             QStringList({kHlavicka, cislo("0\t50\t50\t150\t60\t50.0999984741211\t50\t150\t60")}));
    QCOMPARE(w.Memo2->pocetRadku(), 0);
    QCOMPARE(w.Image1->Canvas().image().size(), QSize(553, 265));

    const QRgb lime = qRgb(0, 255, 0);
    const QRgb cerna = qRgb(0, 0, 0);
    const QRgb bila = qRgb(255, 255, 255);
    const struct {
      int x, y;
      QRgb barva;
      const char* co;
    } body[] = {
        {5, 95, lime, "table"},
        {100, 5, lime, "table"},
        {0, 0, cerna, "table corner"},
        {199, 99, cerna, "table corner"},
        {200, 50, bila, "right of the table"},
        {100, 100, bila, "below the table"},
        {50, 50, qRgb(0xA0, 0xA0, 0xFF), "ball 0 (light blue)"},
        {150, 60, qRgb(0, 0, 255), "ball 1 (blue) over ball 3"},
        {34, 50, cerna, "ball 0 outline"},
        {65, 50, cerna, "ball 0 outline"},
        {66, 50, lime, "right of ball 0"},
        {150, 44, cerna, "ball 1 outline"},
        {300, 200, bila, "rest of the picture"},
    };
    for (const auto& b : body) QVERIFY2(pixel(w, b.x, b.y) == b.barva, b.co);
    // Ball 0 covers ball 2 completely.
    const QImage obraz = w.Image1->Canvas().image();
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) QVERIFY(obraz.pixel(x, y) != qRgb(0xFF, 0xA0, 0xA0));
    }
  }

  void layoutAndTabOrder() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.frameGeometry(), QRect(192, 107, 698, 500));

    const struct {
      QWidget* prvek;
      QRect misto;
      QString text;
      bool viditelny;
    } prvky[] = {
        {w.Image1, {0, 0, 553, 265}, {}, true},
        {w.Button3, {560, 8, 75, 25}, QStringLiteral("Start/Stop"), true},
        {w.Button2, {560, 72, 75, 25}, QStringLiteral("Krok"), false},
        {w.Button1, {560, 104, 75, 25}, QStringLiteral("Kreslit"), false},
        {w.CheckBox1,
         {432, 168, 249, 17},
         QStringLiteral("Zaznamenávat vzdálenosti odpovídajících koulí"),
         true},
        {w.Memo2, {432, 184, 249, 89}, {}, true},
        {w.Memo1, {0, 280, 561, 177}, {}, true},
        {w.Button4, {568, 280, 75, 25}, QStringLiteral("Uložit"), true},
        {w.Button5, {568, 312, 75, 25}, QStringLiteral("Otevřít"), true},
        {w.Button6, {568, 360, 75, 25}, QStringLiteral("Trajektorije"), true},
        {w.Button7, {568, 392, 75, 25}, QStringLiteral("Graf"), true},
        {w.Button8, {568, 424, 75, 25}, QStringLiteral("Stůl"), true},
    };
    for (const auto& p : prvky) {
      QCOMPARE(p.prvek->geometry(), p.misto);
      QCOMPARE(p.prvek->isVisible(), p.viditelny);
      if (auto* b = qobject_cast<QAbstractButton*>(p.prvek)) QCOMPARE(b->text(), p.text);
    }
    QCOMPARE(w.Label1->pos(), QPoint(560, 40));
    QCOMPARE(w.Label1->text(), QStringLiteral("Celková kinetická energie:"));
    QCOMPARE(w.Label2->pos(), QPoint(560, 56));
    QVERIFY(!w.CheckBox1->isChecked());
    // The picture lies under the check box and Memo2.
    QCOMPARE(w.childAt(500, 200), w.Memo2->viewport());

    QCOMPARE(w.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(w.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.Memo2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(w.Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w.Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!w.Memo1->isReadOnly());
    QVERIFY(!w.Memo2->isReadOnly());

    QCOMPARE(w.Timer1->interval(), 60);
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(w.SaveDialog1->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(w.SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(w.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(w.SaveDialog1->defaultSuffix().isEmpty());
    QVERIFY(w.OpenDialog1->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(w.OpenDialog1->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(w.OpenDialog1->fileMode(), QFileDialog::AnyFile);

    // Focus starts in Memo1 and Tab walks the visible controls in order.
    QTRY_COMPARE(QApplication::focusWidget(), w.Memo1);
    const QList<QWidget*> poradi = {w.Button3, w.Button4, w.Button5,   w.Button6, w.Button7,
                                    w.Button8, w.Memo2,   w.CheckBox1, w.Memo1};
    for (QWidget* dalsi : poradi) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), dalsi);
    }
    QCOMPARE(w.Button1->nextInFocusChain(), w.Button2);
    QCOMPARE(w.Button2->nextInFocusChain(), w.Memo1);
  }

  void targetTimeAfterAPress_data() {
    QTest::addColumn<float>("cas");
    QTest::addColumn<float>("cil");
    QTest::newRow("start") << 0.0f << 1.0f;
    QTest::newRow("35.5") << 35.5f << 37.0f;
    QTest::newRow("36.5, half to even") << 36.5f << 37.0f;
    QTest::newRow("69.6") << 69.6f << 71.0f;
  }

  void targetTimeAfterAPress() {
    QFETCH(float, cas);
    QFETCH(float, cil);
    TForm1 w;
    QCOMPARE(cilovyCas(w), 0.0f);
    sim(w).stul.cas = cas;
    w.Button3Click();
    QCOMPARE(cilovyCas(w), cil);
    QVERIFY(w.Timer1->isActive());
    w.Timer1Timer();
    QCOMPARE(cilovyCas(w), cil + 10);
    // Stopping resets the target too.
    sim(w).stul.cas = cas;
    w.Button3Click();
    QCOMPARE(cilovyCas(w), cil);
    QVERIFY(!w.Timer1->isActive());
  }

  void runLogsOnlyTheEventsBeforeTheTarget() {
    TForm1 w;
    spustRucne(w, 0);
    Simulace vzor;
    vzor.postavScenu();
    float cil = cilPoStisku(0);
    QStringList ocekavane = radky(w.Memo1);
    for (int t = 1; t <= 10; ++t) {
      w.Timer1Timer();
      tik(vzor, cil, oddelovac(w),
          [&](std::string_view r) { ocekavane << QString::fromStdString(std::string(r)); });
      QCOMPARE(radky(w.Memo1), ocekavane);
      // Targets 11 to 61 lie before the first contact: nothing is logged.
      QCOMPARE(w.Memo1->pocetRadku(), t < 7 ? 2 : 4);
    }
    QVERIFY(radky(w.Memo1)[2].startsWith(cislo("69.5026")));
    QVERIFY(radky(w.Memo1)[3].startsWith(cislo("69.6026")));
    QCOMPARE(sim(w).stul.cas, 101.0f);
    QCOMPARE(w.Label2->text(), QString::fromStdString(cisloText(vzor.fEnergie(), oddelovac(w))));
    QCOMPARE(w.Memo2->pocetRadku(), 0);
  }

  void distancesAreRecordedWhileTheBoxIsTicked() {
    TForm1 w;
    spustRucne(w, 6, Vzdalenosti::zaznamenat);
    QStringList ocekavane;
    for (const char* cas : {"11", "21", "31", "41", "51", "61"}) {
      ocekavane << QString::fromLatin1(cas) + u'\t' + cislo("0.0999984741210938");
    }
    QCOMPARE(radky(w.Memo2), ocekavane);
    w.CheckBox1->setChecked(false);
    w.Timer1Timer();
    QCOMPARE(w.Memo2->pocetRadku(), 6);
  }

  void hiddenStepButtonLogsOneEventEach() {
    TForm1 w;
    const QImage pred = w.Image1->Canvas().image();
    for (const char* cas : {"69.5026", "69.6026", "107.18", "107.28"}) {
      w.Button2Click();
      QVERIFY2(w.Memo1->radek(w.Memo1->pocetRadku() - 1).startsWith(cislo(cas)), cas);
    }
    QCOMPARE(w.Memo1->pocetRadku(), 6);
    QVERIFY(w.Image1->Canvas().image() != pred);
    QCOMPARE(w.Label2->text(), QStringLiteral("1"));
  }

  // A tick that arrives while a step waits on its diagnostic box must not run
  // a step inside the interrupted one.
  void tickDuringAStepsMessageBoxIsDropped() {
    TForm1 w;
    // Far from the origin the positions round so coarsely that two touching
    // balls end up more than 0.001 apart, which the collision reports.
    TStul& stul = sim(w).stul;
    stul.sirka = stul.vyska = 4e6f;
    stul.koule[0].x = 1e6f;
    stul.koule[0].y = 1e6f;
    stul.koule[0].vx = 0.37f;
    stul.koule[0].vy = 0.1f;
    stul.koule[1].x = 1e6f + 100;
    stul.koule[1].y = 1e6f + 7;
    stul.koule[2].x = stul.koule[2].y = 10;
    stul.koule[2].vx = 0;
    stul.koule[3].x = 100;
    stul.koule[3].y = 10;
    w.Button3Click();
    const float cilPred = cilovyCas(w);

    Schranky schranky(300);
    w.Button2Click();
    QCOMPARE(schranky.texty,
             QStringList{QStringLiteral("chyba: f-ce fHybnosti; koule jsou podezřele daleko")});
    QCOMPARE(cilovyCas(w), cilPred);
    QCOMPARE(w.Memo1->pocetRadku(), 3);
    // Once the box is closed the animation goes on.
    QTRY_VERIFY(cilovyCas(w) > cilPred);
    w.Timer1->stop();
  }

  void errorInAHandlerDoesNotEndTheProgram() {
    TForm1 w;
    Schranky schranky;
    w.Button3Click();
    // A ball beyond the right wall racing away: moving it overflows.
    sim(w).stul.koule[0].x = 1000;
    sim(w).stul.koule[0].vx = 1e38f;
    const QStringList log = radky(w.Memo1);
    w.Timer1Timer();
    QVERIFY(schranky.texty.isEmpty());  // shown after the handler returns
    QTRY_COMPARE(schranky.texty, QStringList{QStringLiteral("Floating point overflow")});
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(radky(w.Memo1), log);
    QCOMPARE(w.Label2->text(), QStringLiteral("1"));
    w.Timer1->stop();

    // A press that cannot round the clock leaves the timer as it was.
    sim(w).stul.cas = 1e30f;
    w.Button3Click();
    QTRY_COMPARE(schranky.texty.size(), 2);
    QCOMPARE(schranky.texty.last(), QStringLiteral("Invalid floating point operation"));
    QVERIFY(!w.Timer1->isActive());
  }

  // An error that comes back on every tick shows one box at a time: the
  // ticks go on while it is open but do not pile up boxes inside it, which in
  // a long run left unattended would end in a stack overflow.
  void repeatedErrorShowsOneBoxAtATime() {
    TForm1 w;
    Schranky schranky(500);
    int nejvic = 0;
    QTimer pocitadlo;
    connect(&pocitadlo, &QTimer::timeout, [&] {
      QList<QMessageBox*> boxy;
      for (QWidget* okno : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        if (box && box->isVisible()) boxy << box;
      }
      nejvic = std::max(nejvic, int(boxy.size()));
      if (boxy.size() > 1) {
        // Unwinds the pile so that the test ends.
        w.Timer1->stop();
        for (QMessageBox* box : boxy) box->done(QMessageBox::Ok);
      }
    });
    pocitadlo.start(20);
    w.Button3Click();
    // A ball beyond the right wall racing away: every tick overflows.
    sim(w).stul.koule[0].x = 1000;
    sim(w).stul.koule[0].vx = 1e38f;
    QTRY_VERIFY_WITH_TIMEOUT(schranky.texty.size() >= 2 || !w.Timer1->isActive(), 10000);
    w.Timer1->stop();
    QCOMPARE(nejvic, 1);
    QCOMPARE(schranky.texty.constFirst(), QStringLiteral("Floating point overflow"));
  }

  // A different error while a box is open waits for it to close; each is
  // shown once.
  void differentErrorsShowOneAfterAnother() {
    TForm1 w;
    Schranky schranky(200);
    // A ball beyond the right wall racing away: every tick overflows.
    sim(w).stul.koule[0].x = 1000;
    sim(w).stul.koule[0].vx = 1e38f;
    const QString nelze = cesta("none/out.txt");
    schranky.priOtevreni = [&] {
      if (!schranky.texty.isEmpty()) return;
      w.Timer1Timer();
      QVERIFY(!w.ulozDo(nelze));
      QVERIFY(!w.ulozDo(nelze));
      w.Timer1Timer();
    };
    w.Timer1Timer();
    QTRY_COMPARE(schranky.texty.size(), 2);
    QTest::qWait(100);
    QCOMPARE(schranky.texty.size(), 2);
    QCOMPARE(schranky.texty[0], QStringLiteral("Floating point overflow"));
    QVERIFY2(schranky.texty[1].contains(QDir::toNativeSeparators(nelze)),
             qPrintable(schranky.texty[1]));
  }

  // From 268435456 on, 10 added to the float clock rounds back to it: the run
  // stops there and says why, once, instead of ticking on without moving.
  // When the memory left could not hold the log again, the window says so
  // once, in a box that blocks nothing, and the run goes on; while it is
  // unknown, or plenty, nothing is said.
  void shortMemoryIsToldOnceAndTheRunGoesOn() {
    TForm1 w;
    qint64 volno = -1;
    w.nastavZdrojPameti([&volno] { return volno; });
    const auto upozorneni = [&w] {
      return w.findChildren<QMessageBox*>(QStringLiteral("pametDochazi"));
    };
    w.Button3Click();
    const auto pridej = [&w](qsizetype radku) {
      const qsizetype cil = w.Memo1->pocetRadku() + radku;
      while (w.Memo1->pocetRadku() < cil) w.Timer1Timer();
    };
    for (const qint64 neznamoNeboDost : {qint64{-1}, qint64{1} << 40}) {
      volno = neznamoNeboDost;
      pridej(600);
      QVERIFY(upozorneni().isEmpty());
    }
    // Less than the log of 1200 lines takes.
    volno = 1024 * 1024;
    pridej(600);
    QCOMPARE(upozorneni().size(), 1);
    QMessageBox* box = upozorneni().constFirst();
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY2(box->text().startsWith(QStringLiteral("Memory is running short")),
             qPrintable(box->text()));
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.Button3->isChecked());
    pridej(600);
    QCOMPARE(upozorneni().size(), 1);
  }

  void stalledClockStopsTheRun() {
    TForm1 w;
    Schranky schranky;
    w.CheckBox1->setChecked(true);
    sim(w).stul.cas = 268435440.0f;
    w.Button3Click();
    QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->isActive(), 5000);
    QTRY_COMPARE(schranky.texty.size(), 1);
    QVERIFY2(schranky.texty[0].contains(QStringLiteral("268435456")),
             qPrintable(schranky.texty[0]));
    QCOMPARE(sim(w).stul.cas, 268435456.0f);
    QCOMPARE(w.Memo2->pocetRadku(), 1);
    QTest::qWait(200);
    QCOMPARE(schranky.texty.size(), 1);
  }

  // A log written with the other separator opens unchanged, and the window
  // says once why Trajektorije will not draw it.
  void logWithTheOtherSeparatorOpensUnchanged() {
    TForm1 w;
    const QString jiny = carka() == u"," ? QStringLiteral(".") : QStringLiteral(",");
    const QString radek = QStringLiteral(
                              "69.5026321411133\t119.502632141113\t50\t150\t60\t"
                              "119.602630615234\t50\t150\t60")
                              .replace(u'.', jiny);
    const QStringList jeho = {kHlavicka, QStringLiteral("0\t50\t50\t150\t60\t50\t50\t150\t60"),
                              radek};
    zapis(cesta("other.txt"),
          (jeho.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    Schranky schranky;
    QVERIFY(w.otevriZ(cesta("other.txt")));
    QCOMPARE(radky(w.Memo1), jeho);
    QTRY_COMPARE(schranky.texty.size(), 1);
    QVERIFY2(schranky.texty[0].contains(u'"' + jiny + u'"') &&
                 schranky.texty[0].contains(QStringLiteral("trefomat-batch check")),
             qPrintable(schranky.texty[0]));
    // The window's own separator, or a line that reads with neither: nothing
    // to say.
    zapis(cesta("own.txt"), w.Memo1->textSouboru().replace(jiny.toLatin1(), carka().toLatin1()));
    QVERIFY(w.otevriZ(cesta("own.txt")));
    zapis(cesta("broken.txt"), w.Memo1->textSouboru() + radek.toUtf8() + "x\r\n");
    QVERIFY(w.otevriZ(cesta("broken.txt")));
    QTest::qWait(100);
    QCOMPARE(schranky.texty.size(), 1);
  }

  // The window offers to read such a log with its own separator; answered
  // so, Trajektorije draws it, until another log is opened.
  void otherSeparatorIsReadWhenTheUserSaysSo() {
    TForm1 w;
    const QString jiny = carka() == u"," ? QStringLiteral(".") : QStringLiteral(",");
    const QString log = QStringList{kHlavicka, QStringLiteral("0\t10.5\t10\t1\t1\t1\t1\t1\t1"),
                                    QStringLiteral("0\t30.5\t10\t1\t1\t1\t1\t1\t1")}
                            .join(QStringLiteral("\r\n"))
                            .replace(u'.', jiny);
    zapis(cesta("other.txt"), log.toUtf8());
    QTimer odpoved;
    connect(&odpoved, &QTimer::timeout, this, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>()) {
        if (b->text().startsWith(QStringLiteral("Read with"))) b->click();
      }
    });
    odpoved.start(5);
    QVERIFY(w.otevriZ(cesta("other.txt")));
    QTRY_VERIFY(w.oddelovacCteni_.has_value());
    odpoved.stop();
    w.Button6Click();
    QCOMPARE(pixel(w, 20, 10), qRgb(255, 255, 255));
    // Another log is read with the regional separator again.
    zapis(cesta("own.txt"), w.Memo1->textSouboru().replace(jiny.toLatin1(), carka().toLatin1()));
    QVERIFY(w.otevriZ(cesta("own.txt")));
    QVERIFY(!w.oddelovacCteni_.has_value());
  }

  void trajectoriesRightAfterStartSetTheBluePen() {
    TForm1 w;
    const QImage pred = w.Image1->Canvas().image();
    w.Button6Click();
    QCOMPARE(w.Image1->Canvas().image(), pred);
    QCOMPARE(pero(w), TColor{0xFF0000});
    w.Button1Click();
    for (QPoint p : {QPoint(0, 0), QPoint(199, 50), QPoint(34, 50), QPoint(150, 44)}) {
      QCOMPARE(pixel(w, p.x(), p.y()), qRgb(0, 0, 255));
    }
  }

  void trajectoriesFadeWithTimeInThePalettesColours_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("lichaHlavicka");
    QTest::addColumn<QList<QPoint>>("kde");
    QTest::addColumn<QList<QRgb>>("barvy");
    QTest::addColumn<quint32>("posledniPero");
    const QRgb lime = qRgb(0, 255, 0);
    const QRgb bila = qRgb(255, 255, 255);
    // Time 1000 fades every channel to round(255 / e) = 94.
    QTest::newRow("two balls")
        << QByteArray("T\t1.x\t1.y\t2.x\t2.y\r\n0\t10\t10\t10\t20\r\n1000\t20\t10\t20\t20\r\n")
        << false << QList<QPoint>{{10, 10}, {19, 10}, {20, 10}, {10, 20}, {19, 20}}
        << QList<QRgb>{qRgb(94, 94, 94), qRgb(94, 94, 94), lime, qRgb(94, 0, 0), qRgb(94, 0, 0)}
        << quint32(0x00005E);
    // A negative time brightens: 255 e = 693 spills into the next channel.
    QTest::newRow("spill") << QByteArray("T\t1.x\t1.y\r\n0\t10\t10\r\n-1000\t10\t15\r\n") << false
                           << QList<QPoint>{{10, 10}, {10, 14}, {10, 15}}
                           << QList<QRgb>{qRgb(0xB5, 0xB7, 0xB7), qRgb(0xB5, 0xB7, 0xB7), lime}
                           << quint32(0x2B7B7B5);
    // Three balls; the last field of a line always goes to the last ball's y.
    QTest::newRow("seven tabs")
        << QByteArray(
               "T\ta\tb\tc\td\te\tf\tg\r\n0\t300\t10\t300\t20\t300\t30\t300\t40\r\n"
               "0\t310\t10\t310\t20\t310\t30\t310\t40\r\n")
        << true << QList<QPoint>{{300, 20}, {300, 30}, {300, 40}}
        << QList<QRgb>{qRgb(255, 0, 0), bila, qRgb(0, 128, 0)} << quint32(0x008000);
    QTest::newRow("eighth ball takes the first colour")
        << QByteArray(
               "T\t1\t1\t2\t2\t3\t3\t4\t4\t5\t5\t6\t6\t7\t7\t8\t8\n"
               "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t300\t50\n"
               "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t300\t60")
        << false << QList<QPoint>{{300, 50}, {300, 59}} << QList<QRgb>{qRgb(1, 1, 1), qRgb(1, 1, 1)}
        << quint32(0xFFFFFF);
  }

  void trajectoriesFadeWithTimeInThePalettesColours() {
    QFETCH(QByteArray, log);
    QFETCH(bool, lichaHlavicka);
    QFETCH(QList<QPoint>, kde);
    QFETCH(QList<QRgb>, barvy);
    QFETCH(quint32, posledniPero);
    TForm1 w;
    zapis(cesta("log.txt"), log);
    QVERIFY(w.otevriZ(cesta("log.txt")));
    Schranky schranky;
    w.Button6Click();
    QCOMPARE(schranky.texty,
             lichaHlavicka ? QStringList{QStringLiteral("Nesedí počet sloupečků a 2D prostor")}
                           : QStringList{});
    // The pixels of the white trajectory tell apart from the picture's white.
    for (qsizetype i = 0; i < kde.size(); ++i) {
      QRgb ocekavana = barvy[i];
      if (ocekavana == qRgb(1, 1, 1)) ocekavana = qRgb(255, 255, 255);
      QVERIFY2(pixel(w, kde[i].x(), kde[i].y()) == ocekavana,
               qPrintable(QStringLiteral("(%1, %2)").arg(kde[i].x()).arg(kde[i].y())));
    }
    QCOMPARE(pero(w), TColor{posledniPero});
  }

  // What the screen shows, not only what the picture holds.
  void trajectoriesShowOnScreenAfterTheMessage() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    zapis(cesta("seven.txt"),
          "T\ta\tb\tc\td\te\tf\tg\r\n0\t300\t10\t300\t20\t300\t30\t300\t40\r\n"
          "0\t310\t10\t310\t20\t310\t30\t310\t40\r\n");
    QVERIFY(w.otevriZ(cesta("seven.txt")));
    Schranky schranky;
    w.Button6Click();
    QCOMPARE(schranky.texty, QStringList{QStringLiteral("Nesedí počet sloupečků a 2D prostor")});
    QCOMPARE(pixel(w, 305, 20), qRgb(255, 0, 0));
    const auto naObrazovce = [&](QPoint p) {
      return w.screen()->grabWindow(w.winId()).toImage().pixel(w.Image1->mapTo(&w, p));
    };
    QTRY_COMPARE(naObrazovce({305, 20}), qRgb(255, 0, 0));
  }

  void trajectoriesWithAnErrorDrawUpToIt() {
    TForm1 w;
    zapis(cesta("huge.txt"),
          "T\t1.x\t1.y\t2.x\t2."
          "y\r\n0\t10\t10\t10\t30\r\n0\t20\t10\t1e30\t30\r\n0\t30\t10\t10\t40\r\n");
    QVERIFY(w.otevriZ(cesta("huge.txt")));
    Schranky schranky;
    w.Button6Click();
    QTRY_COMPARE(
        schranky.texty,
        QStringList{QStringLiteral("Invalid floating point operation on line 3 of the log")});
    QCOMPARE(pixel(w, 15, 10), qRgb(255, 255, 255));  // ball 0 drawn up to the error
    QCOMPARE(pixel(w, 25, 10), qRgb(0, 255, 0));      // and no further
  }

  // A log of many thousand lines goes through the window in batches, read
  // on one thread and drawn on another; the picture, the pen and the values
  // kept for the next drawing are those of drawing the lines in one go, also
  // when a line deep in the log stops the drawing.
  void trajectoriesOfALongLogAreThoseOfItsLines_data() {
    QTest::addColumn<int>("jinyRadek");
    QTest::addColumn<QString>("jinaHodnota");
    QTest::newRow("whole") << 0 << QString();
    // The batches hold 1024 lines each.
    QTest::newRow("stopped in a late batch") << 7001 << QStringLiteral("1e30");
    QTest::newRow("a broken line") << 1500 << QStringLiteral("x");
    QTest::newRow("a line of fewer balls first in a batch") << 3073 << QStringLiteral("5\t6\t7");
  }

  void trajectoriesOfALongLogAreThoseOfItsLines() {
    QFETCH(int, jinyRadek);
    QFETCH(QString, jinaHodnota);
    TForm1 w;
    QByteArray log = "T\t1.x\t1.y\t2.x\t2.y\r\n";
    for (int k = 1; k < 9000; ++k) {
      if (k == jinyRadek && jinaHodnota.contains(u'\t')) {
        log += cislo(qPrintable(jinaHodnota)).toUtf8() + "\r\n";
        continue;
      }
      const QString x = k == jinyRadek ? jinaHodnota : QString::number(k * 7 % 600);
      log += cislo(qPrintable(QStringLiteral("%1.25\t%2\t%3.5\t%4\t%5\r\n")
                                  .arg(k)
                                  .arg(k * 13 % 560)
                                  .arg(k * 5 % 270)
                                  .arg(x)
                                  .arg(k % 280)))
                 .toUtf8();
    }
    zapis(cesta("long.txt"), log);
    QVERIFY(w.otevriZ(cesta("long.txt")));

    struct ZPameti : CtenarRadku {
      QList<QByteArray> radky;
      std::string_view radek(std::size_t k) override {
        return {radky[qsizetype(k)].constData(), std::size_t(radky[qsizetype(k)].size())};
      }
    } cteni;
    for (const QByteArray& r : log.split('\n')) cteni.radky << r.chopped(r.endsWith('\r') ? 1 : 0);
    cteni.radky.removeLast();
    struct NaPlatno : KresliciPlocha {
      Canvas platno;
      explicit NaPlatno(Canvas c) : platno(std::move(c)) {}
      void nastavPero(TColor barva) override { platno.setPenColor(barva); }
      void usecka(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) override {
        platno.MoveTo(x1, y1);
        platno.LineTo(x2, y2);
      }
    } ocekavane(std::as_const(*w.Image1).Canvas());
    float cas = w.casRadku;
    std::vector<TBod> body = w.body;
    bool chyba = false;
    try {
      kresliTrajektorie(std::size_t(cteni.radky.size()), cteni, oddelovac(w), w.paleta, cas, body,
                        {}, ocekavane);
    } catch (const FloatError&) {
      chyba = true;
    }
    QCOMPARE(chyba, jinaHodnota == QStringLiteral("1e30"));

    Schranky schranky;
    w.Button6Click();
    QTRY_COMPARE(
        schranky.texty,
        chyba ? QStringList{QStringLiteral("Invalid floating point operation on line %1 of the log")
                                .arg(jinyRadek + 1)}
              : QStringList{});
    QVERIFY(std::as_const(*w.Image1).Canvas().image() == ocekavane.platno.image());
    QCOMPARE(pero(w), ocekavane.platno.penColor());
    QCOMPARE(w.casRadku, cas);
    QVERIFY(std::equal(w.body.begin(), w.body.end(), body.begin(), body.end(),
                       [](TBod a, TBod b) { return a.x == b.x && a.y == b.y; }));
  }

  void savesTheStartLog() {
    TForm1 w;
    QVERIFY(w.ulozDo(cesta("start.txt")));
    QCOMPARE(obsah(cesta("start.txt")),
             (kHlavicka + QStringLiteral("\r\n") +
              cislo("0\t50\t50\t150\t60\t50.0999984741211\t50\t150\t60") + QStringLiteral("\r\n"))
                 .toUtf8());
  }

  void openThenSaveEndsLinesWithCrLf_data() {
    QTest::addColumn<QByteArray>("soubor");
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QByteArray>("ulozeny");
    QTest::newRow("CR LF") << QByteArray("a\tb\r\nc\r\n") << QStringList{"a\tb", "c"}
                           << QByteArray("a\tb\r\nc\r\n");
    QTest::newRow("LF only") << QByteArray("a\tb\nc\n") << QStringList{"a\tb", "c"}
                             << QByteArray("a\tb\r\nc\r\n");
    QTest::newRow("CR only") << QByteArray("a\rc\r") << QStringList{"a", "c"}
                             << QByteArray("a\r\nc\r\n");
    QTest::newRow("LF CR") << QByteArray("a\n\rc") << QStringList{"a", "", "c"}
                           << QByteArray("a\r\n\r\nc");
    QTest::newRow("no final line end")
        << QByteArray("a\r\nc") << QStringList{"a", "c"} << QByteArray("a\r\nc");
    QTest::newRow("empty") << QByteArray() << QStringList{} << QByteArray();
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("UTF-8") << QByteArray("Nesedí\r\n") << QStringList{QStringLiteral("Nesedí")}
                           << QByteArray("Nesedí\r\n");
  }

  void openThenSaveEndsLinesWithCrLf() {
    QFETCH(QByteArray, soubor);
    QFETCH(QStringList, radky);
    QFETCH(QByteArray, ulozeny);
    TForm1 w;
    w.Memo2->pridejRadek(QStringLiteral("kept"));
    zapis(cesta("in.txt"), soubor);
    QVERIFY(w.otevriZ(cesta("in.txt")));
    QCOMPARE(trefomat::ui::radky(w.Memo1), radky);
    QVERIFY(w.ulozDo(cesta("out.txt")));
    QCOMPARE(obsah(cesta("out.txt")), ulozeny);
    QCOMPARE(trefomat::ui::radky(w.Memo2), QStringList{QStringLiteral("kept")});
    QCOMPARE(sim(w).stul.cas, 0.0f);
  }

  // A last line without a line end keeps missing it; the program's next line
  // then goes after a line end of its own.
  void appendsAfterALineWithoutAnEnd() {
    TForm1 w;
    zapis(cesta("open.txt"), "T\ta\r\n0\tb");
    QVERIFY(w.otevriZ(cesta("open.txt")));
    w.Button2Click();
    w.Button2Click();
    const QStringList r = radky(w.Memo1);
    QCOMPARE(r.size(), 4);
    QVERIFY(w.ulozDo(cesta("saved.txt")));
    QCOMPARE(obsah(cesta("saved.txt")), ("T\ta\r\n0\tb\r\n" + r[2] + "\r\n" + r[3]).toUtf8());
  }

  void typedTextBelongsToTheLog() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.Memo1, QStringLiteral("x y"));
    QTest::keyClick(w.Memo1, Qt::Key_Return);
    QTest::keyClicks(w.Memo1, QStringLiteral("z"));
    QCOMPARE(w.Memo1->pocetRadku(), 4);
    w.Button2Click();
    const QStringList r = radky(w.Memo1);
    QCOMPARE(r.mid(2, 2), QStringList({QStringLiteral("x y"), QStringLiteral("z")}));
    QVERIFY(r[4].startsWith(cislo("69.5026")));
    QVERIFY(w.ulozDo(cesta("typed.txt")));
    QVERIFY(obsah(cesta("typed.txt")).endsWith(("\r\nx y\r\nz\r\n" + r[4]).toUtf8()));
  }

  // A start over replaces the log; one the user has typed into or opened is
  // not replaced without a question, and a stray Enter keeps it.
  void startingOverAsksBeforeItReplacesAnEditedLog_data() {
    QTest::addColumn<QString>("upravy");  // "", "typed" or "opened"
    QTest::addColumn<int>("odpoved");     // the role of the button pressed, -1 for Enter
    QTest::addColumn<bool>("otazka");
    QTest::addColumn<bool>("znovu");
    const int ponechat = QMessageBox::RejectRole;
    const int zahodit = QMessageBox::DestructiveRole;
    QTest::newRow("the run's own log") << QString() << -1 << false << true;
    QTest::newRow("typed, kept by Enter") << QStringLiteral("typed") << -1 << true << false;
    QTest::newRow("typed, kept") << QStringLiteral("typed") << ponechat << true << false;
    QTest::newRow("typed, replaced") << QStringLiteral("typed") << zahodit << true << true;
    QTest::newRow("opened, replaced") << QStringLiteral("opened") << zahodit << true << true;
  }

  void startingOverAsksBeforeItReplacesAnEditedLog() {
    QFETCH(QString, upravy);
    QFETCH(int, odpoved);
    QFETCH(bool, otazka);
    QFETCH(bool, znovu);
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Button2Click();
    if (upravy == u"typed") {
      w.Memo1->moveCursor(QTextCursor::End);
      QTest::keyClicks(w.Memo1, QStringLiteral("moje"));
    } else if (upravy == u"opened") {
      zapis(cesta("mine.txt"), "T\ta\r\n0\tb\r\n");
      QVERIFY(w.otevriZ(cesta("mine.txt")));
    }
    const QStringList pred = radky(w.Memo1);
    QStringList otazky;
    QTimer odpovidac;
    connect(&odpovidac, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      otazky << box->text();
      if (odpoved < 0) {
        QTest::keyClick(box, Qt::Key_Return);
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == odpoved) b->click();
    });
    odpovidac.start(5);
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    odpovidac.stop();
    QCOMPARE(otazky.size(), otazka ? 1 : 0);
    if (znovu) {
      QCOMPARE(w.Memo1->pocetRadku(), 2);
    } else {
      QCOMPARE(radky(w.Memo1), pred);
    }
    // Once started over, the log is the run's own again.
    if (znovu) {
      QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
      QCOMPARE(otazky.size(), otazka ? 1 : 0);
    }
  }

  // Shift+Return breaks a line like Return, and the log counts what the box
  // shows.
  void shiftReturnBreaksALineLikeReturn_data() {
    QTest::addColumn<int>("klavesa");
    QTest::addColumn<int>("modifikatory");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter)
                                 << int(Qt::ShiftModifier | Qt::KeypadModifier);
  }

  void shiftReturnBreaksALineLikeReturn() {
    QFETCH(int, klavesa);
    QFETCH(int, modifikatory);
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (TMemo* memo : {w.Memo1, w.Memo2}) {
      memo->moveCursor(QTextCursor::End);
      QTest::keyClicks(memo, QStringLiteral("x"));
      QTest::keyClick(memo, Qt::Key(klavesa), Qt::KeyboardModifiers(modifikatory));
      QTest::keyClicks(memo, QStringLiteral("y"));
      QCOMPARE(radky(memo).mid(memo->pocetRadku() - 2),
               QStringList({QStringLiteral("x"), QStringLiteral("y")}));
      QVERIFY(!memo->toPlainText().contains(QChar::LineSeparator));
    }
    QVERIFY(w.ulozDo(cesta("typed.txt")));
    QVERIFY(obsah(cesta("typed.txt")).endsWith("\r\nx\r\ny"));
  }

  // Return and Enter press the focused button as Space does; the ones that
  // open a window are tried elsewhere.
  void returnPressesTheFocusedButton_data() {
    QTest::addColumn<int>("klavesa");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  void returnPressesTheFocusedButton() {
    QFETCH(int, klavesa);
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Button3->setFocus();
    QTest::keyClick(w.Button3, Qt::Key(klavesa));
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.Button3->isChecked());
    QTest::keyClick(w.Button3, Qt::Key(klavesa));
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(!w.Button3->isChecked());
  }

  // A screen reader's Toggle checks the button without a click: the run
  // follows, so that the button is checked exactly while it runs.
  void toggledStartStopStartsTheRun() {
    TForm1 w;
    w.Button3->toggle();
    QTRY_VERIFY(w.Timer1->isActive());
    QVERIFY(w.Button3->isChecked());
    w.Button3->toggle();
    QTRY_VERIFY(!w.Timer1->isActive());
    QVERIFY(!w.Button3->isChecked());
  }

  // Tab leaves the log box; Ctrl+Tab types the tab between two fields.
  void ctrlTabTypesATabIntoTheLog() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Memo1->setFocus();
    w.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(w.Memo1, Qt::Key_Return);
    QTest::keyClicks(w.Memo1, QStringLiteral("1"));
    QTest::keyClick(w.Memo1, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(w.Memo1, QStringLiteral("2"));
    QCOMPARE(w.Memo1->radek(w.Memo1->pocetRadku() - 1), QStringLiteral("1\t2"));
    QCOMPARE(QApplication::focusWidget(), w.Memo1);
    QTest::keyClick(w.Memo1, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w.Memo1);
  }

  // F1 in the main window and in the chart: the help, its offsets written
  // with the separator the fields take and its button in Czech.
  void helpByF1InTheMainWindowAndTheChart() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Button7Click();
    QWidget* graf = w.oknoGrafu();
    QVERIFY(QTest::qWaitForWindowExposed(graf));
    for (QWidget* okno : {static_cast<QWidget*>(&w), graf}) {
      okno->activateWindow();
      QTest::keyClick(okno, Qt::Key_F1);
      auto* napoveda = okno->findChild<NapovedaStolu*>();
      QVERIFY(napoveda && napoveda->isVisible());
      const QString text = napoveda->findChild<QTextBrowser*>()->toPlainText();
      QVERIFY(text.contains(QStringLiteral("napříč ") + cislo("0.001")));
      QVERIFY(!text.contains(carka() == u"," ? QStringLiteral("0.001") : QStringLiteral("0,001")));
      QVERIFY(text.contains(QStringLiteral("Ctrl+Tab")));
      const auto* zavrit =
          napoveda->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
      QCOMPARE(zavrit->text(), QStringLiteral("Zavřít"));
      napoveda->close();
    }
  }

  // The check box and Memo2 cover the corner of the picture under them.
  void checkBoxAndMemo2CoverThePicture() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Red, green and blue lines across the check box, from left of it.
    zapis(cesta("lines.txt"),
          "T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y\r\n"
          "0\t0\t0\t300\t169\t300\t176\t300\t183\r\n"
          "0\t0\t0\t560\t169\t560\t176\t560\t183\r\n");
    QVERIFY(w.otevriZ(cesta("lines.txt")));
    w.Button6Click();
    const QList<QRgb> cary = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255)};
    const QImage okno = w.grab().toImage();
    for (int i = 0; i < 3; ++i) QCOMPARE(okno.pixel(400, 169 + 7 * i), cary[i]);
    for (int y = 168; y < 184; ++y) {
      for (int x = 432; x < 553; ++x) {
        QVERIFY2(!cary.contains(okno.pixel(x, y)),
                 qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
      }
    }
  }

  // Every field of the log starts at the same x on every line, the widest
  // number texts included, so each column stays under its heading.
  void logColumnsStayUnderTheirHeadings() {
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    spustRucne(w, 0);
    while (sim(w).stul.cas < 1200) w.Timer1Timer();
    QString nejsirsi = cislo("-888.888888888888");
    for (int i = 0; i < 8; ++i) nejsirsi += u'\t' + cislo("-888.888888888888");
    w.Memo1->pridejRadek(nejsirsi);
    w.Memo1->pridejRadek(QStringList(9, cislo("1.52587890625E-5")).join(u'\t'));
    const auto zacatkyPoli = [&](qsizetype k) {
      const QTextBlock blok = w.Memo1->document()->findBlockByNumber(int(k));
      QList<int> x;
      for (qsizetype i = -1; (i = blok.text().indexOf(u'\t', i + 1)) >= 0;) {
        QTextCursor c(blok);
        c.setPosition(blok.position() + int(i) + 1);
        x << w.Memo1->cursorRect(c).left();
      }
      return x;
    };
    const QList<int> nadpisy = zacatkyPoli(0);
    QCOMPARE(nadpisy.size(), 8);
    QVERIFY(w.Memo1->pocetRadku() > 10);
    for (qsizetype k = 1; k < w.Memo1->pocetRadku(); ++k) {
      QVERIFY2(zacatkyPoli(k) == nadpisy, qPrintable(w.Memo1->radek(k)));
    }
  }

  void fileErrorsNameTheFileAndTheReason_data() {
    QTest::addColumn<bool>("ulozit");
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<int>("chyba");
    QTest::newRow("open a missing file") << false << QStringLiteral("missing.txt") << ENOENT;
    QTest::newRow("open a folder") << false << QStringLiteral(".") << EISDIR;
    QTest::newRow("save into a missing folder") << true << QStringLiteral("none/out.txt") << ENOENT;
    QTest::newRow("save over a folder") << true << QStringLiteral(".") << EISDIR;
  }

  void fileErrorsNameTheFileAndTheReason() {
    QFETCH(bool, ulozit);
    QFETCH(QString, soubor);
    QFETCH(int, chyba);
    TForm1 w;
    const QString plne = adresar_.filePath(soubor);
    // The system's reason, in whatever language it speaks here.
    const QString duvod = qt_error_string(chyba);
    const QStringList pred = radky(w.Memo1);
    Schranky schranky;
    QVERIFY(!(ulozit ? w.ulozDo(plne) : w.otevriZ(plne)));
    QTRY_COMPARE(schranky.texty.size(), 1);
    QVERIFY2(schranky.texty[0].contains(QDir::toNativeSeparators(plne)),
             qPrintable(schranky.texty[0]));
    QVERIFY2(schranky.texty[0].contains(duvod), qPrintable(schranky.texty[0]));
    QCOMPARE(radky(w.Memo1), pred);
  }

  // A name typed into the file dialog and confirmed with Return while the
  // dialog's completion list is open: the list goes with the dialog, so the
  // next click reaches the window.
  void dialogClosesItsCompletionList_data() {
    QTest::addColumn<bool>("ulozit");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
  }

  void dialogClosesItsCompletionList() {
    QFETCH(bool, ulozit);
    TForm1 w;
    w.show();
    // The window is active before the dialog, or it takes the focus back
    // from the dialog when its activation arrives late.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A folder of its own, where the name typed has one other completion.
    const QTemporaryDir slozkaDialogu;
    const QString alpha = slozkaDialogu.filePath(QStringLiteral("alpha.txt"));
    zapis(alpha, "T\ta\r\n");
    zapis(slozkaDialogu.filePath(QStringLiteral("alpine.txt")), "");
    QFileDialog* dialog = ulozit ? w.SaveDialog1 : w.OpenDialog1;
    dialog->setDirectory(slozkaDialogu.path());
    bool seznamOtevren = false;
    const auto napisJmeno = [&] {
      QVERIFY(QTest::qWaitForWindowActive(dialog));
      auto* jmeno = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(jmeno && jmeno->completer());
      QTRY_VERIFY(jmeno->hasFocus());
      // The list needs the folder read, which happens on another thread.
      const auto* slozka = dialog->findChild<QFileSystemModel*>();
      QTRY_COMPARE(slozka->rowCount(slozka->index(slozkaDialogu.path())), 2);
      QTest::keyClicks(jmeno, QStringLiteral("alpha.txt"));
      QTRY_VERIFY(jmeno->completer()->popup()->isVisible());
      // As a user's Return comes, with everything read and shown.
      QTest::qWait(100);
      seznamOtevren = jmeno->completer()->popup()->isVisible();
      QWidget* klavesnice = QApplication::activePopupWidget();
      QTest::keyClick(klavesnice ? klavesnice : jmeno, Qt::Key_Return);
    };
    QTimer::singleShot(0, [&] {
      napisJmeno();
      // A failed check must not leave the test waiting on the dialog.
      if (dialog->isVisible()) dialog->reject();
    });
    ulozit ? w.Button4Click() : w.Button5Click();
    QVERIFY(seznamOtevren);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    if (ulozit) {
      QCOMPARE(obsah(alpha), w.Memo1->textSouboru());
    } else {
      QCOMPARE(radky(w.Memo1), QStringList{QStringLiteral("T\ta")});
    }
  }

  // The separator follows the regional settings: the system's at start-up
  // (the suite also runs with a comma), and a new one after a change.
  void separatorFollowsTheRegionalSettings() {
    TForm1 w;
    QCOMPARE(w.Memo1->radek(1).contains(u','), carka() == u",");
    w.nastavZdrojOddelovace([] { return QStringLiteral(";"); });
    QEvent zmena(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &zmena);
    spustRucne(w, 1, Vzdalenosti::zaznamenat);
    QCOMPARE(w.Memo2->radek(0), QStringLiteral("11\t0;0999984741210938"));
    w.Button2Click();
    QVERIFY(w.Memo1->radek(2).startsWith(QStringLiteral("69;5026")));
  }
};

}  // namespace trefomat::ui

QTEST_MAIN(trefomat::ui::TestOkna)
#include "window_test.moc"
