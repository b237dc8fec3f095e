// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: Qt's texts and the program's messages follow the
// locale, the window's own captions stay Czech.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "form.h"
#include "message_boxes.h"
#include "translations.h"

namespace trefomat::ui {

// Runs the same checks once per locale row: Qt's own texts and the program's error messages must
// match the row, while the window's captions are compared with one fixed Czech list. Each row
// builds a fresh message box and form under its locale, then provokes two errors, one in drawing a
// log and one in opening a file. Schranky collects the texts of the boxes these raise, in the
// order they appear.
class TestPrekladu : public QObject {
  Q_OBJECT

 private slots:
  void messagesFollowTheLocaleCaptionsStayCzech_data() {
    QTest::addColumn<QLocale>("jazyk");
    // Same order as the widgets read below: Cancel button, open dialog title, file type label.
    QTest::addColumn<QStringList>("qt");
    // The second text keeps its %1, which the test fills with the missing file's path.
    QTest::addColumn<QStringList>("nase");
    QTest::newRow("cs") << QLocale(QLocale::Czech, QLocale::Czechia)
                        << QStringList{"Zrušit", "Otevřít", "Soubory typu:"}
                        << QStringList{
                               "Neplatná operace v plovoucí řádové čárce na řádku 3 záznamu",
                               "Soubor %1 nelze otevřít:"};
    QTest::newRow("C") << QLocale::c() << QStringList{"Cancel", "Open", "Files of type:"}
                       << QStringList{"Invalid floating point operation on line 3 of the log",
                                      "Cannot open file %1:"};
  }

  void messagesFollowTheLocaleCaptionsStayCzech() {
    QFETCH(QLocale, jazyk);
    QFETCH(QStringList, qt);
    QFETCH(QStringList, nase);
    // Declared before the box and the form, so it is in place while they are built and is
    // destroyed after them.
    const Preklady preklady(jazyk);

    QMessageBox box(QMessageBox::Critical, QStringLiteral("Trefomat"), QString(),
                    QMessageBox::Ok | QMessageBox::Cancel);
    TForm1 w;
    const auto* typ = w.OpenDialog1->findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    QVERIFY(typ);
    QCOMPARE(QStringList({box.button(QMessageBox::Cancel)->text(), w.OpenDialog1->windowTitle(),
                          typ->text()}),
             qt);

    // A coordinate whose rounding overflows, and a file that is not there.
    QTemporaryDir adresar;
    const QString log = adresar.filePath(QStringLiteral("huge.txt"));
    QFile f(log);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("T\t1.x\t1.y\r\n0\t10\t10\r\n0\t1e30\t10\r\n");
    f.close();
    QVERIFY(w.otevriZ(log));
    Schranky schranky;
    w.Button6Click();
    const QString chybi = adresar.filePath(QStringLiteral("missing.txt"));
    QVERIFY(!w.otevriZ(chybi));
    // The boxes appear only after the failing calls have returned, hence the wait.
    QTRY_COMPARE(schranky.texty.size(), 2);
    QCOMPARE(schranky.texty[0], nase[0]);
    // Only the start is compared, since the system's reason follows the path.
    QVERIFY2(schranky.texty[1].startsWith(nase[1].arg(QDir::toNativeSeparators(chybi))),
             qPrintable(schranky.texty[1]));

    // The window's own captions are the same in every language.
    QCOMPARE(QStringList({w.Button3->text(), w.Button4->text(), w.Button5->text(),
                          w.Button6->text(), w.CheckBox1->text(), w.Label1->text()}),
             QStringList({"Start/Stop", "Uložit", "Otevřít", "Trajektorije",
                          "Zaznamenávat vzdálenosti odpovídajících koulí",
                          "Celková kinetická energie:"}));
  }
};

}  // namespace trefomat::ui

QTEST_MAIN(trefomat::ui::TestPrekladu)
#include "translation_test.moc"
