// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's readouts as texts, from plain numbers and a separator,
// without a window or an application: what a class reads from the screen,
// the exact figures behind it, the speed and the offset on the table and
// what the table holds of it.
#include <QtTest>

#include <limits>
#include <optional>

#include "table/readouts.h"
#include "translations.h"
#include "trefomat/session.h"

namespace trefomat::ui {

class TestUdaju : public QObject {
  Q_OBJECT

 private slots:
  void distanceForReading_data() {
    QTest::addColumn<float>("vzdalenost");
    QTest::addColumn<QString>("text");
    QTest::newRow("hundreds") << 133.755386352539f << QStringLiteral("134");
    QTest::newRow("tens") << 12.345f << QStringLiteral("12.3");
    QTest::newRow("hundredths") << 0.0123456f << QStringLiteral("0.0123");
    QTest::newRow("below a hundredth") << 0.00999f << QStringLiteral("9.99·10⁻³");
    QTest::newRow("tiny") << 1.1444091796875e-5f << QStringLiteral("1.14·10⁻⁵");
    QTest::newRow("zero") << 0.0f << QStringLiteral("0");
    QTest::newRow("integer digits kept") << 999000.f << QStringLiteral("999000");
    QTest::newRow("huge") << 2.5e7f << QStringLiteral("2.50·10⁷");
    QTest::newRow("rounded up") << 0.0999999f << QStringLiteral("0.100");
    QTest::newRow("rounded up, power") << 9.9996e-6f << QStringLiteral("1.00·10⁻⁵");
    QTest::newRow("rounded up to a thousand") << 999.7f << QStringLiteral("1000");
    QTest::newRow("rounded up out of plain") << 999996.f << QStringLiteral("1.00·10⁶");
  }

  // Every separator a region may have: one byte, two bytes (the Arabic
  // decimal separator) and none written where there are no decimals.
  void distanceForReading() {
    QFETCH(float, vzdalenost);
    QFETCH(QString, text);
    QCOMPARE(vzdalenostKeCteni(vzdalenost, Oddelovac()), text);
    QCOMPARE(vzdalenostKeCteni(vzdalenost, Oddelovac(U',')), QString(text).replace(u'.', u','));
    QCOMPARE(vzdalenostKeCteni(vzdalenost, Oddelovac(U'\u066B')),
             QString(text).replace(u'.', QChar(0x066B)));
  }

  // A distance that is no longer a number is written as the log has it, not
  // as a power of ten of garbage.
  void distanceThatIsNotFinite() {
    const float nekonecno = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float v : {nekonecno, -nekonecno, nan}) {
      const QString text = vzdalenostKeCteni(v, Oddelovac(U','));
      QCOMPARE(text, QString::fromStdString(cisloText(v, Oddelovac(U','))));
      QVERIFY2(!text.contains(QStringLiteral("·10")), qPrintable(text));
    }
  }

  void timeInWholeUnits() {
    QCOMPARE(casKeCteni(7301.509765625f), QStringLiteral("7302"));
    QCOMPARE(casKeCteni(2150.5f), QStringLiteral("2151"));
    QCOMPARE(casKeCteni(0.4f), QStringLiteral("0"));
    QCOMPARE(casKeCteni(0.0f), QStringLiteral("0"));
  }

  // The readouts beside the table and the one sentence a screen reader
  // gets, before and after the games part.
  void readoutsAndDescription() {
    const UdajeStolu pred = udajeStolu(201.0f, 0.0999999f, std::nullopt, Oddelovac(U','));
    QCOMPARE(pred.cas, QStringLiteral("Čas: 201"));
    QCOMPARE(pred.vzdalenost, QStringLiteral("Vzdálenost: 0,100"));
    QVERIFY(pred.rozchod.isEmpty());
    QCOMPARE(pred.popis, QStringLiteral("Čas 201, vzdálenost 0,100"));

    const UdajeStolu po = udajeStolu(1200.4f, 12.345f, 1141.0f, Oddelovac());
    QCOMPARE(po.cas, QStringLiteral("Čas: 1200"));
    QCOMPARE(po.vzdalenost, QStringLiteral("Vzdálenost: 12.3"));
    QCOMPARE(po.rozchod, QStringLiteral("rozešly se v čase 1141"));
    QCOMPARE(po.popis, QStringLiteral("Čas 1200, vzdálenost 12.3, rozešly se v čase 1141"));
  }

  // On hover: the figures unrounded, as the log and the record write them.
  void exactFiguresOnHover() {
    QCOMPARE(casPresne(7301.509765625f, Oddelovac(U',')), QStringLiteral("Čas: 7301,509765625"));
    QCOMPARE(vzdalenostPresne(0.5f, Oddelovac(U',')),
             QStringLiteral("Vzdálenost koulí 1 a 3 plus vzdálenost koulí 2 a 4 po posledním "
                            "tiku, jako v záznamu: 0,5"));
    QCOMPARE(vzdalenostPresne(50.1f, Oddelovac()).section(u' ', -1),
             QStringLiteral("50.0999984741211"));
  }

  void runStateTexts() {
    QCOMPARE(textStartStop(true), QStringLiteral("Stop"));
    QCOMPARE(textStartStop(false), QStringLiteral("Start"));
    QCOMPARE(rychlostKeCteni("0.5x", Oddelovac(U',')), QStringLiteral("0,5x"));
    QCOMPARE(rychlostKeCteni("20x", Oddelovac(U',')), QStringLiteral("20x"));
  }

  // The offset on the table as typed, with the regional separator and a
  // small exponent letter; a computed one, without text, as the log writes
  // its value. One below what float resolves on the table (1.53e-5) comes
  // with what the table holds of it.
  void offsetOnTheTable() {
    const Posun napsany(SlozkaPosunu{0.001L, "0.001", "0.001"},
                        SlozkaPosunu{1.23456789e-5L, "1.23456789E-5", "0.0000123456789"});
    QCOMPARE(posunNaStole(napsany, Oddelovac(U',')),
             QStringLiteral("Na stole posun podél 0,001, napříč 1,1444091796875e-5\n"
                            "1,23456789e-5 is below float's resolution on the table"));
    QCOMPARE(posunNaStole(Posun(0.25L, 0.0L), Oddelovac(U',')),
             QStringLiteral("Na stole posun podél 0,25, napříč 0"));
  }

  // An offset float rounds away never stands beside a distance of 0 without
  // a word: the view names what the table holds, in the user's language.
  void offsetTheTableCannotHold_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QLocale::Language>("jazyk");
    QTest::addColumn<QString>("text");
    QTest::newRow("rounds away")
        << "1e-50"
        << "0" << QLocale::English
        << "Na stole posun podél 0, napříč 0\n1e-50 is lost to rounding in float";
    QTest::newRow("rounds away, Czech")
        << "1e-50"
        << "0" << QLocale::Czech
        << "Na stole posun podél 0, napříč 0\n1e-50 se ve float ztratí zaokrouhlením";
    QTest::newRow("below the resolution, Czech")
        << "0"
        << "-3e-6" << QLocale::Czech
        << "Na stole posun podél 0, napříč -3,814697265625e-6\n-3e-6 je pod rozlišením floatu na "
           "stole";
    QTest::newRow("beyond double, both")
        << "1e-400"
        << "3E-6" << QLocale::English
        << "Na stole posun podél 0, napříč 3,814697265625e-6\n1e-400 is lost to rounding in float; "
           "3e-6 is below float's resolution on the table";
    QTest::newRow("resolved") << "1,6e-5"
                              << "-0,001" << QLocale::Czech
                              << "Na stole posun podél 1,6e-5, napříč -0,001";
  }

  void offsetTheTableCannotHold() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QLocale::Language, jazyk);
    QFETCH(QString, text);
    const Oddelovac carka(U',');
    const CteniPosunu cteni = ctiPosunRelace(x.toStdString(), y.toStdString(), carka, Ctenar::Okno);
    QVERIFY(cteni.posun);
    const Preklady preklady{QLocale(jazyk)};
    QCOMPARE(posunNaStole(*cteni.posun, carka), text);
  }

  // The echo's readout in the user's language: nothing before a reversal,
  // the countdown while it runs, then each game's return, or its miss from
  // the parting's threshold on (a distance that is no number missed too).
  void echoForReading_data() {
    QTest::addColumn<std::optional<float>>("zbyva");
    QTest::addColumn<std::optional<Navrat<float>>>("navrat");
    QTest::addColumn<QLocale::Language>("jazyk");
    QTest::addColumn<QString>("text");
    const std::optional<float> nic;
    const std::optional<Navrat<float>> zadny;
    const Navrat<float> doma{2002, {0.00888290721923113f, 0.00224927510134876f}};
    const Navrat<float> mimo{10002, {9.99f, 10}};
    QTest::newRow("before") << nic << zadny << QLocale::English << QString();
    QTest::newRow("countdown") << std::optional(999.6f) << zadny << QLocale::Czech
                               << QStringLiteral("návrat za 1000");
    QTest::newRow("home") << nic << std::optional(doma) << QLocale::English
                          << QStringLiteral(
                                 "Back at time 2002: game 1 returned to within "
                                 "8,88·10⁻³, game 2 returned to within 2,25·10⁻³");
    QTest::newRow("home, Czech") << nic << std::optional(doma) << QLocale::Czech
                                 << QStringLiteral(
                                        "Zpátky v čase 2002: 1. hra se vrátila na "
                                        "8,88·10⁻³, 2. hra se vrátila na 2,25·10⁻³");
    QTest::newRow("at the threshold, Czech")
        << nic << std::optional(mimo) << QLocale::Czech
        << QStringLiteral(
               "Zpátky v čase 10002: 1. hra se vrátila na 9,99, 2. hra minula start o 10,0");
    QTest::newRow("no number")
        << nic << std::optional(Navrat<float>{20, {std::numeric_limits<float>::quiet_NaN(), 0}})
        << QLocale::English
        << QStringLiteral(
               "Back at time 20: game 1 missed its start by NAN, game 2 returned to "
               "within 0");
  }

  void echoForReading() {
    QFETCH(std::optional<float>, zbyva);
    QFETCH(std::optional<Navrat<float>>, navrat);
    QFETCH(QLocale::Language, jazyk);
    QFETCH(QString, text);
    const Preklady preklady{QLocale(jazyk)};
    QCOMPARE(ozvenaKeCteni(zbyva, navrat, Oddelovac(U',')), text);
  }
};

}  // namespace trefomat::ui

// An application of its own, for the translations the user's language
// installs.
QTEST_GUILESS_MAIN(trefomat::ui::TestUdaju)
#include "table_readouts_test.moc"
