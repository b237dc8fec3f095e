// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving the log when the file is odd, huge or cannot be used.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>
#include <QtTest>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "form.h"
#include "message_boxes.h"
#include "window_fixture.h"

namespace trefomat::ui {
namespace {

bool zapis(const QString& soubor, const QByteArray& data) {
  QFile f(soubor);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A log line of the program's form whose time is the line's number.
QByteArray radekLogu(int k) {
  return QByteArray::number(k) + "\t50.0999984741211\t50\t150\t60\t50.0999984741211\t50\t150\t60";
}

QByteArray logORadcich(int pocet) {
  QByteArray log("T\t1.x\t1.y\t2.x\t2.y\t3.x\t3.y\t4.x\t4.y\r\n");
  for (int k = 1; k < pocet; ++k) log += radekLogu(k) + "\r\n";
  return log;
}

QString plnaCesta(const QString& soubor) { return QDir::toNativeSeparators(soubor); }

// Root may read and write whatever the permission bits say.
bool jsemRoot() { return ::geteuid() == 0; }

// The test function that runs now, with its data row, as the command line
// names it.
QString tentoTest() {
  QString jmeno = QString::fromLatin1(QTest::currentTestFunction());
  if (QTest::currentDataTag()) jmeno += u':' + QString::fromLatin1(QTest::currentDataTag());
  return jmeno;
}

// The address space this process has taken already, in bytes (0 when it
// cannot be read): the tests that limit it give room above this.
rlim_t obsazenyProstor() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return statm.readLine().split(' ').value(0).toULongLong() * rlim_t(::sysconf(_SC_PAGESIZE));
}

}  // namespace

class TestSouboru : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir adresar_;
  QString cesta(const QString& jmeno) const { return adresar_.filePath(jmeno); }

  // Runs this test again in a child process, started by the given command
  // line, and passes when it passes there.
  static void spustZnovu(
      const QString& program, QStringList argumenty, const QString& testy,
      const QProcessEnvironment& prostredi = QProcessEnvironment::systemEnvironment()) {
    argumenty << testy << tentoTest();
    QProcess p;
    p.setProcessEnvironment(prostredi);
    p.setWorkingDirectory(QFileInfo(testy).path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    QVERIFY(p.waitForFinished(-1));
    const QString vystup = QString::fromLocal8Bit(p.readAll());
    const QString prosel = QStringLiteral("PASS   : trefomat::ui::TestSouboru::") +
                           QString::fromLatin1(QTest::currentTestFunction());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && vystup.contains(prosel),
             qPrintable(program + u' ' + argumenty.join(u' ') + u'\n' + vystup));
  }

  // As root, runs this test again as nobody; the permission faults do not
  // happen to root.
  static void znovuJakoNobody(
      const QProcessEnvironment& prostredi = QProcessEnvironment::systemEnvironment()) {
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
      QSKIP("Running as root, where permissions do not apply, and setpriv is missing");
    // A copy of this program where nobody may run it, wherever the build is.
    QTemporaryDir kopie;
    QVERIFY(kopie.isValid());
    const QString testy = kopie.filePath(QStringLiteral("tests"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), testy));
    const auto vsem = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(kopie.path(), vsem));
    QVERIFY(QFile::setPermissions(testy, vsem));
    const QStringList nobody = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral("--")};
    if (QProcess::execute(
            QStringLiteral("setpriv"),
            nobody + QStringList{QStringLiteral("test"), QStringLiteral("-x"), testy}) != 0)
      QSKIP("Running as root, where permissions do not apply, and nobody cannot run this test");
    spustZnovu(QStringLiteral("setpriv"), nobody, testy, prostredi);
  }

  // The window's error box, shown once the call has returned, names the file
  // and the system's reason; the log is what it was.
  static void overChybu(const TForm1& w, Schranky& schranky, const QString& soubor,
                        const QString& duvod, const QStringList& log) {
    QTRY_COMPARE(schranky.texty.size(), 1);
    QVERIFY2(schranky.texty[0].contains(plnaCesta(soubor)), qPrintable(schranky.texty[0]));
    QVERIFY2(schranky.texty[0].contains(duvod),
             qPrintable(schranky.texty[0] + QStringLiteral(" / expected: ") + duvod));
    QCOMPARE(radky(w.Memo1), log);
  }

 private slots:
  void openingAnUnreadableFileFails() {
    if (jsemRoot()) return znovuJakoNobody();
    const QString soubor = cesta(QStringLiteral("secret.txt"));
    QVERIFY(zapis(soubor, logORadcich(5)));
    QVERIFY(QFile::setPermissions(soubor, QFile::WriteOwner));
    TForm1 w;
    const QStringList log = radky(w.Memo1);
    QString duvod;
    {
      QFile f(soubor);
      QVERIFY(!f.open(QIODevice::ReadOnly));
      duvod = f.errorString();
    }
    Schranky schranky;
    QVERIFY(!w.otevriZ(soubor));
    overChybu(w, schranky, soubor, duvod, log);
  }

  void saveWhereNoFileCanBeMadeKeepsTheOldFiles_data() {
    QTest::addColumn<bool>("jenBezRoota");
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<int>("chyba");
    QTest::newRow("new file in a read-only folder")
        << true << QStringLiteral("read-only/new.txt") << EACCES;
    QTest::newRow("a file as the folder") << false << QStringLiteral("file/log.txt") << ENOTDIR;
    QTest::newRow("a loop of symbolic links") << false << QStringLiteral("loop1") << ELOOP;
  }

  // Saving where no file can be made leaves the old files as they were.
  void saveWhereNoFileCanBeMadeKeepsTheOldFiles() {
    QFETCH(bool, jenBezRoota);
    QFETCH(QString, soubor);
    QFETCH(int, chyba);
    if (jenBezRoota && jsemRoot()) return znovuJakoNobody();
    QDir(cesta({})).mkdir(QStringLiteral("read-only"));
    QFile::remove(cesta(QStringLiteral("loop1")));
    QFile::remove(cesta(QStringLiteral("loop2")));
    QVERIFY(QFile::link(QStringLiteral("loop2"), cesta(QStringLiteral("loop1"))));
    QVERIFY(QFile::link(QStringLiteral("loop1"), cesta(QStringLiteral("loop2"))));
    const QByteArray stary = logORadcich(3);
    QVERIFY(zapis(cesta(QStringLiteral("read-only/log.txt")), stary));
    QVERIFY(zapis(cesta(QStringLiteral("file")), stary));
    QVERIFY(QFile::setPermissions(cesta(QStringLiteral("read-only")),
                                  QFile::ReadOwner | QFile::ExeOwner));
    const auto pozdeji = qScopeGuard([this] {
      QFile::setPermissions(cesta(QStringLiteral("read-only")),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    const QString plne = cesta(soubor);
    const QString duvod = qt_error_string(chyba);
    TForm1 w;
    const QStringList log = radky(w.Memo1);
    Schranky schranky;
    QVERIFY(!w.ulozDo(plne));
    overChybu(w, schranky, plne, duvod, log);
    QCOMPARE(obsah(cesta(QStringLiteral("read-only/log.txt"))), stary);
    QCOMPARE(obsah(cesta(QStringLiteral("file"))), stary);
    QCOMPARE(QDir(cesta(QStringLiteral("read-only"))).entryList(QDir::Files),
             QStringList{QStringLiteral("log.txt")});
    QCOMPARE(QFileInfo(cesta(QStringLiteral("loop1"))).symLinkTarget(),
             cesta(QStringLiteral("loop2")));
    QCOMPARE(QFileInfo(cesta(QStringLiteral("loop2"))).symLinkTarget(),
             cesta(QStringLiteral("loop1")));
  }

  void saveOverwritesInPlaceWhereItMust_data() {
    QTest::addColumn<QString>("druh");
    QTest::newRow("writable file in a read-only folder") << QStringLiteral("read-only folder");
    QTest::newRow("hard-linked file") << QStringLiteral("hard link");
    QTest::newRow("symbolic link") << QStringLiteral("symlink");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
  }

  // Where a new file cannot take the old one's place, or must not, the file
  // itself is overwritten: it stays the same file, and a link keeps pointing
  // where it pointed.
  void saveOverwritesInPlaceWhereItMust() {
    QFETCH(QString, druh);
    const bool slozka = druh == QStringLiteral("read-only folder");
    if (slozka && jsemRoot()) return znovuJakoNobody();
    const QString dir = cesta(QStringLiteral("in-place-") + druh);
    QVERIFY(QDir().mkpath(dir));
    const QString soubor = QDir(dir).filePath(QStringLiteral("log.txt"));
    const QString druhy = QDir(dir).filePath(QStringLiteral("other.txt"));
    const QByteArray stary = logORadcich(3);
    int fifo = -1;
    const auto pozdeji = qScopeGuard([&] {
      if (fifo >= 0) ::close(fifo);
      QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (druh == QStringLiteral("fifo")) {
      QCOMPARE(::mkfifo(QFile::encodeName(soubor).constData(), 0600), 0);
      // A reader must be there, or opening the FIFO to write would wait.
      fifo = ::open(QFile::encodeName(soubor).constData(), O_RDONLY | O_NONBLOCK);
      QVERIFY(fifo >= 0);
    } else {
      QVERIFY(zapis(soubor, stary));
    }
    if (druh == QStringLiteral("hard link"))
      QCOMPARE(::link(QFile::encodeName(soubor).constData(), QFile::encodeName(druhy).constData()),
               0);
    if (druh == QStringLiteral("symlink")) QVERIFY(QFile::link(soubor, druhy));
    if (slozka) QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    const QString cil = druh == QStringLiteral("symlink") ? druhy : soubor;

    TForm1 w;
    const QByteArray text = w.Memo1->textSouboru();
    Schranky schranky;
    QVERIFY(w.ulozDo(cil));
    if (fifo >= 0) {
      QByteArray precteno(text.size() + 1, '\0');
      QCOMPARE(qsizetype(::read(fifo, precteno.data(), size_t(precteno.size()))), text.size());
      QCOMPARE(precteno.left(text.size()), text);
      QVERIFY(!QFileInfo(soubor).isFile());
    } else {
      QCOMPARE(obsah(soubor), text);
      QCOMPARE(obsah(druhy) == text, druh != QStringLiteral("read-only folder"));
    }
    if (druh == QStringLiteral("hard link")) {
      struct stat a {};
      struct stat b {};
      QCOMPARE(::stat(QFile::encodeName(soubor).constData(), &a), 0);
      QCOMPARE(::stat(QFile::encodeName(druhy).constData(), &b), 0);
      QCOMPARE(a.st_ino, b.st_ino);
    }
    if (druh == QStringLiteral("symlink")) QCOMPARE(QFileInfo(druhy).symLinkTarget(), soubor);
    QCOMPARE(schranky.texty.size(), 0);
  }

  void saveFailingHalfWayKeepsTheOldFile_data() {
    QTest::addColumn<int>("chyba");
    QTest::addColumn<int>("vejde");
    QTest::addColumn<int>("radku");
    QTest::addColumn<bool>("odkaz");
    // Up to 16 KiB a file is written in one piece when it is closed; a longer
    // one goes out as it is written.
    QTest::newRow("file size limit, long log") << EFBIG << 64 * 1024 << 4000 << false;
    QTest::newRow("file size limit, short log") << EFBIG << 4096 << 150 << false;
    QTest::newRow("full file system, long log") << ENOSPC << 64 * 1024 << 4000 << false;
    QTest::newRow("full file system, short log") << ENOSPC << 8192 << 200 << false;
    // A hard-linked file is overwritten in place, and must still be whole.
    QTest::newRow("file size limit, hard link") << EFBIG << 4096 << 150 << true;
    QTest::newRow("full file system, hard link") << ENOSPC << 8192 << 200 << true;
    QTest::newRow("full file system, hard link, long log") << ENOSPC << 64 * 1024 << 4000 << true;
  }

  // A save that fails after part of the file is written: the old file stays
  // whole, and nothing written aside is left behind.
  void saveFailingHalfWayKeepsTheOldFile() {
    QFETCH(int, chyba);
    QFETCH(int, vejde);
    QFETCH(int, radku);
    QFETCH(bool, odkaz);
    QString slozka = qEnvironmentVariable("TREFOMAT_MALY_DISK");
    if (chyba == ENOSPC && slozka.isEmpty()) {
      // A file system of its own, in a mount namespace of a child process.
      slozka = cesta(QStringLiteral("small-disk"));
      QVERIFY(QDir().mkpath(slozka));
      const QStringList unshare = {
          jsemRoot() ? QStringLiteral("-m") : QStringLiteral("-rm"),
          QStringLiteral("--"),
          QStringLiteral("sh"),
          QStringLiteral("-c"),
          QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$0\" && exec \"$@\"")
              .arg(QString::number(vejde)),
          slozka};
      if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty() ||
          QProcess::execute(QStringLiteral("unshare"),
                            unshare + QStringList{QStringLiteral("true")}) != 0)
        QSKIP("No small file system can be mounted here (unshare and mount)");
      QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
      prostredi.insert(QStringLiteral("TREFOMAT_MALY_DISK"), slozka);
      return spustZnovu(QStringLiteral("unshare"), unshare, QCoreApplication::applicationFilePath(),
                        prostredi);
    }
    if (slozka.isEmpty()) {
      slozka = cesta(QStringLiteral("limited"));
      QVERIFY(QDir().mkpath(slozka));
    }
    const QString soubor = QDir(slozka).filePath(QStringLiteral("log.txt"));
    const QByteArray stary = logORadcich(20);
    QVERIFY(zapis(soubor, stary));
    const QString druhy = QDir(slozka).filePath(QStringLiteral("link.txt"));
    QFile::remove(druhy);
    if (odkaz)
      QCOMPARE(::link(QFile::encodeName(soubor).constData(), QFile::encodeName(druhy).constData()),
               0);
    const auto bezOdkazu = qScopeGuard([&] { QFile::remove(druhy); });
    TForm1 w;
    QVERIFY(zapis(cesta(QStringLiteral("new.txt")), logORadcich(radku)));
    QVERIFY(w.otevriZ(cesta(QStringLiteral("new.txt"))));
    const QStringList log = radky(w.Memo1);
    // More than fits, so that the failure comes half-way.
    QVERIFY(w.Memo1->textSouboru().size() > vejde);

    Schranky schranky;
    if (chyba == EFBIG) {
      // Writing past the limit fails with EFBIG instead of killing.
      const auto signal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit puvodni{};
      QCOMPARE(::getrlimit(RLIMIT_FSIZE, &puvodni), 0);
      rlimit omezeni = puvodni;
      omezeni.rlim_cur = rlim_t(vejde);
      QCOMPARE(::setrlimit(RLIMIT_FSIZE, &omezeni), 0);
      const bool ulozeno = w.ulozDo(soubor);
      QCOMPARE(::setrlimit(RLIMIT_FSIZE, &puvodni), 0);
      std::signal(SIGXFSZ, signal);
      QVERIFY(!ulozeno);
    } else {
      QVERIFY(!w.ulozDo(soubor));
    }
    overChybu(w, schranky, soubor, qt_error_string(chyba), log);
    QCOMPARE(obsah(soubor), stary);
    QStringList soubory{QStringLiteral("log.txt")};
    if (odkaz) soubory.prepend(QStringLiteral("link.txt"));
    QCOMPARE(QDir(slozka).entryList(QDir::Files, QDir::Name), soubory);
  }

  void saveKeepsOwnerGroupAndMode_data() {
    QTest::addColumn<uint>("vlastnik");
    QTest::addColumn<uint>("skupina");
    QTest::addColumn<uint>("mod");
    QTest::newRow("another owner's file") << 65534u << 65534u << 0664u;
    QTest::newRow("read-only file") << 0u << 0u << 0444u;
    QTest::newRow("setgid file") << 0u << 65534u << 02664u;
  }

  // Saved as root, a file keeps its owner, group and mode.
  void saveKeepsOwnerGroupAndMode() {
    QFETCH(uint, vlastnik);
    QFETCH(uint, skupina);
    QFETCH(uint, mod);
    if (!jsemRoot()) QSKIP("Only root can give a file to another owner");
    const QString soubor = cesta(QStringLiteral("owned.txt"));
    QFile::remove(soubor);
    QVERIFY(zapis(soubor, logORadcich(3)));
    const QByteArray jmeno = QFile::encodeName(soubor);
    QCOMPARE(::chown(jmeno.constData(), vlastnik, skupina), 0);
    QCOMPARE(::chmod(jmeno.constData(), mod), 0);
    TForm1 w;
    Schranky schranky;
    QVERIFY(w.ulozDo(soubor));
    QCOMPARE(obsah(soubor), w.Memo1->textSouboru());
    struct stat st {};
    QCOMPARE(::stat(jmeno.constData(), &st), 0);
    QCOMPARE(uint(st.st_uid), vlastnik);
    QCOMPARE(uint(st.st_gid), skupina);
    QCOMPARE(uint(st.st_mode & 07777), mod);
    QCOMPARE(schranky.texty.size(), 0);
  }

  // Another member of a file's group may save it, but a new file would be
  // the saver's: the file is overwritten in place and stays the owner's.
  void saveOfAGroupMembersFileKeepsItsOwner() {
    const QString soubor = qEnvironmentVariable("TREFOMAT_CIZI_SOUBOR");
    if (soubor.isEmpty()) {
      if (!jsemRoot()) QSKIP("Only root can make a file of another owner");
      // Where nobody may go and write: a folder open to all, a file of root's
      // that nobody's group may write.
      QTemporaryDir slozka(QDir::tempPath() + QStringLiteral("/trefomat-XXXXXX"));
      QVERIFY(slozka.isValid());
      QCOMPARE(::chmod(QFile::encodeName(slozka.path()).constData(), 0777), 0);
      const QString jeho = slozka.filePath(QStringLiteral("shared.txt"));
      QVERIFY(zapis(jeho, logORadcich(3)));
      QCOMPARE(::chown(QFile::encodeName(jeho).constData(), 0, 65534), 0);
      QCOMPARE(::chmod(QFile::encodeName(jeho).constData(), 0664), 0);
      QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
      prostredi.insert(QStringLiteral("TREFOMAT_CIZI_SOUBOR"), jeho);
      return znovuJakoNobody(prostredi);
    }
    if (::getegid() != 65534) QSKIP("Run by root as nobody");
    TForm1 w;
    Schranky schranky;
    QVERIFY(w.ulozDo(soubor));
    QCOMPARE(obsah(soubor), w.Memo1->textSouboru());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(soubor).constData(), &st), 0);
    QCOMPARE(uint(st.st_uid), 0u);
    QCOMPARE(uint(st.st_gid), 65534u);
    QCOMPARE(uint(st.st_mode & 07777), 0664u);
    QCOMPARE(QDir(QFileInfo(soubor).path()).entryList(QDir::Files),
             QStringList{QStringLiteral("shared.txt")});
  }

  void fifoWithoutTheOtherSideFailsAtOnce_data() {
    QTest::addColumn<bool>("ulozit");
    QTest::addColumn<bool>("odkazem");
    QTest::newRow("save, no reader") << true << false;
    QTest::newRow("save through a link, no reader") << true << true;
    QTest::newRow("open, no writer") << false << false;
    QTest::newRow("open through a link, no writer") << false << true;
  }

  // The window never waits on a FIFO: without the other side it fails at
  // once, naming the file, and the log stays as it was.
  void fifoWithoutTheOtherSideFailsAtOnce() {
    QFETCH(bool, ulozit);
    QFETCH(bool, odkazem);
    const QString fifo = cesta(QStringLiteral("fifo"));
    const QString odkaz = cesta(QStringLiteral("fifo-link"));
    QFile::remove(fifo);
    QFile::remove(odkaz);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, odkaz));
    const QString soubor = odkazem ? odkaz : fifo;
    // Should the window wait after all, the other side comes after a while,
    // so that the test fails rather than hangs.
    std::jthread protejsek([fifo](const std::stop_token& stop) {
      for (int k = 0; k < 100 && !stop.stop_requested(); ++k) QThread::msleep(50);
      if (stop.stop_requested()) return;
      const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
      QThread::msleep(200);
      ::close(fd);
    });
    TForm1 w;
    const QStringList log = radky(w.Memo1);
    Schranky schranky;
    QElapsedTimer cas;
    cas.start();
    const bool ok = ulozit ? w.ulozDo(soubor) : w.otevriZ(soubor);
    QVERIFY2(cas.elapsed() < 2000, qPrintable(QString::number(cas.elapsed())));
    QVERIFY(!ok);
    overChybu(w, schranky, soubor, qt_error_string(ENXIO), log);
    QVERIFY(QFileInfo(odkaz).isSymLink());
  }

  // A FIFO whose writer waits for the window, and writes slowly, opens whole.
  void fifoWithASlowWriterOpensWhole() {
    const QString fifo = cesta(QStringLiteral("fifo-writer"));
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray log = logORadcich(3000);
    std::jthread zapisovatel([&] {
      const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
      for (qsizetype k = 0; fd >= 0 && k < log.size(); k += 4096) {
        QThread::msleep(20);
        [[maybe_unused]] const ssize_t n =
            ::write(fd, log.data() + k, size_t(std::min<qsizetype>(4096, log.size() - k)));
      }
      if (fd >= 0) ::close(fd);
    });
    QThread::msleep(100);  // the writer now waits in open
    TForm1 w;
    Schranky schranky;
    QVERIFY(w.otevriZ(fifo));
    QCOMPARE(w.Memo1->textSouboru(), log);
    QCOMPARE(schranky.texty.size(), 0);
  }

  void openingRefusesBytesThatAreNotUtf8_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("radek");
    QRandomGenerator nahoda(4);
    QByteArray nahodny;
    while (nahodny.size() < 100000) {
      const char c = char(nahoda.bounded(1, 256));
      if (c != '\r' && c != '\n') nahodny += c;
    }
    const QByteArray neplatny("\xFF\xFE\xC3\x28\x80\xE2\x82\xF4\x90\x80\x80\xED\xA0\x80");
    QTest::newRow("a binary file") << "T\tx\r\n" + neplatny + '\r' + nahodny + "\nlast" << 2;
    QTest::newRow("a comment in cp1250") << logORadcich(3) + "# p\xF8\xEDli\x9A\r\n" << 4;
    QTest::newRow("FF FE C3") << logORadcich(5) + "5\t\xFF\xFE\xC3\r\n" << 6;
    QTest::newRow("a surrogate") << QByteArray("T\tx\r\n1\t\xED\xA0\x80\r\n") << 2;
    QTest::newRow("an overlong slash") << QByteArray("T\t\xC0\xAF\r\n") << 1;
  }

  // Bytes that are no UTF-8 would become replacement characters in the box,
  // and the next save would write those over the file's own: such a file is
  // refused, naming the line, and the log stays as it was.
  void openingRefusesBytesThatAreNotUtf8() {
    QFETCH(QByteArray, data);
    QFETCH(int, radek);
    const QString soubor = cesta(QStringLiteral("not-utf8.txt"));
    QVERIFY(zapis(soubor, data));
    TForm1 w;
    w.Memo1->pridejRadek(QStringLiteral("a line of the user's"));
    const QStringList log = radky(w.Memo1);
    Schranky schranky;
    QVERIFY(!w.otevriZ(soubor));
    overChybu(w, schranky, soubor, QStringLiteral("Line %1 of the file").arg(radek), log);
    QVERIFY2(schranky.texty[0].contains(QStringLiteral("bytes that are not UTF-8")),
             qPrintable(schranky.texty[0]));
    QCOMPARE(obsah(soubor), data);
  }

  void specialCharactersStayInTheirLine_data() {
    QTest::addColumn<QByteArray>("soubor");
    QTest::addColumn<QStringList>("radky");
    QTest::addColumn<QByteArray>("ulozeny");
    QTest::newRow("byte-order mark at the start")
        << QByteArray("\xEF\xBB\xBFT\tx\r\n") << QStringList{QStringLiteral("\uFEFFT\tx")}
        << QByteArray("\xEF\xBB\xBFT\tx\r\n");
    QTest::newRow("byte-order mark at a line's start")
        << QByteArray("a\r\n\xEF\xBB\xBF\xEF\xBB\xBF\x62\r\n")
        << QStringList{QStringLiteral("a"), QStringLiteral("\uFEFF\uFEFFb")}
        << QByteArray("a\r\n\xEF\xBB\xBF\xEF\xBB\xBF\x62\r\n");
    QTest::newRow("line separator")
        << QByteArray("a\xE2\x80\xA8\x62\r\n") << QStringList{QStringLiteral("a\u2028b")}
        << QByteArray("a\xE2\x80\xA8\x62\r\n");
    // The text box would break its line at these; they become replacement
    // characters, like bytes that are no UTF-8, and the lines stay the file's.
    QTest::newRow("paragraph separator")
        << QByteArray("a\xE2\x80\xA9\x62\r\nc")
        << QStringList{QStringLiteral("a\uFFFDb"), QStringLiteral("c")}
        << QByteArray("a\xEF\xBF\xBD\x62\r\nc");
    QTest::newRow("frame marks") << QByteArray("\xEF\xB7\x90\x61\xEF\xB7\x91\r\n")
                                 << QStringList{QStringLiteral("\uFFFDa\uFFFD")}
                                 << QByteArray("\xEF\xBF\xBD\x61\xEF\xBF\xBD\r\n");
  }

  // Characters that mean something to a text box are text of their line.
  void specialCharactersStayInTheirLine() {
    QFETCH(QByteArray, soubor);
    QFETCH(QStringList, radky);
    QFETCH(QByteArray, ulozeny);
    QVERIFY(zapis(cesta(QStringLiteral("in.txt")), soubor));
    TForm1 w;
    QVERIFY(w.otevriZ(cesta(QStringLiteral("in.txt"))));
    QCOMPARE(trefomat::ui::radky(w.Memo1), radky);
    QVERIFY(w.ulozDo(cesta(QStringLiteral("out.txt"))));
    QCOMPARE(obsah(cesta(QStringLiteral("out.txt"))), ulozeny);
  }

  void openingRefusesAZeroByteOrUtf16_data() {
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("zprava");
    // A log of 22 lines whose line 11 has a zero byte: opened up to it, the
    // log would be 10 lines, and the next save would write them over the file.
    QByteArray nula = logORadcich(22);
    nula.insert(nula.indexOf("10\t") + 5, '\0');
    QTest::newRow("zero byte in line 11")
        << QStringLiteral("zero.txt") << nula << QStringLiteral("Line 11 of the file");
    QTest::newRow("zero byte after a lone CR and LF CR")
        << QStringLiteral("zero-cr.txt") << QByteArray("T\rx\n\r1\r\n2\0\r\n", 12)
        << QStringLiteral("Line 5 of the file");
    const QString text = QString::fromLatin1(logORadcich(5));
    const auto utf16 = [&](QStringConverter::Encoding kodovani) {
      return QByteArray(QStringEncoder(kodovani)(text));
    };
    QTest::newRow("UTF-16 with its byte-order mark")
        << QStringLiteral("utf16-bom.txt") << ("\xFF\xFE" + utf16(QStringConverter::Utf16LE))
        << QStringLiteral("UTF-16");
    QTest::newRow("UTF-16 without a mark")
        << QStringLiteral("utf16le.txt") << utf16(QStringConverter::Utf16LE)
        << QStringLiteral("UTF-16");
    QTest::newRow("UTF-16, big end first")
        << QStringLiteral("utf16be.txt") << utf16(QStringConverter::Utf16BE)
        << QStringLiteral("UTF-16");
    // A device without end: refused at its first byte.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << QByteArray()
                               << QStringLiteral("Line 1 of the file");
    // Its size says it cannot be opened, before a byte of it is read.
    QTest::newRow("64 GiB, almost all of it a hole")
        << QStringLiteral("sparse") << QByteArray("T\tx\r\n0\t1") << qt_error_string(EFBIG);
  }

  // No log has a zero byte, nor is one in UTF-16: such a file is refused, at
  // once, with a message that says why, and the log stays as it was (opened
  // up to the zero byte, the next save would have cut the file there).
  void openingRefusesAZeroByteOrUtf16() {
    QFETCH(QString, soubor);
    QFETCH(QByteArray, data);
    QFETCH(QString, zprava);
    if (!soubor.startsWith(u'/')) {
      soubor = cesta(soubor);
      QVERIFY(zapis(soubor, data));
      if (soubor.endsWith(QStringLiteral("sparse"))) {
        QFile f(soubor);
        QVERIFY(f.resize(qint64(64) << 30));
      }
    }
    if (!QFileInfo::exists(soubor)) QSKIP("No such file here");
    TForm1 w;
    w.Memo1->pridejRadek(QStringLiteral("a line of the user's"));
    const QStringList log = radky(w.Memo1);
    Schranky schranky;
    QElapsedTimer cas;
    cas.start();
    QVERIFY(!w.otevriZ(soubor));
    QVERIFY2(cas.elapsed() < 5000, qPrintable(QString::number(cas.elapsed())));
    overChybu(w, schranky, soubor, zprava, log);
    if (!data.isEmpty() && !soubor.endsWith(QStringLiteral("sparse")))
      QCOMPARE(obsah(soubor), data);
  }

  // A file over the size limit is refused from its size, before it is read
  // (its zero byte is never seen), and the log on screen stays.
  void openingAFileOverTheLimitKeepsTheLog() {
    const QString soubor = cesta(QStringLiteral("over-the-limit.txt"));
    QByteArray data = logORadcich(200);
    data.insert(8, '\0');
    QVERIFY(zapis(soubor, data));
    TForm1 w;
    w.Memo1->pridejRadek(QStringLiteral("a line of the user's"));
    const QStringList log = radky(w.Memo1);
    w.nastavNejvetsiLog(data.size() - 1);
    Schranky schranky;
    QVERIFY(!w.otevriZ(soubor));
    overChybu(w, schranky, soubor, qt_error_string(EFBIG), log);
    // At the limit it is read, and then its zero byte is what it says.
    w.nastavNejvetsiLog(data.size());
    QVERIFY(!w.otevriZ(soubor));
    QTRY_COMPARE(schranky.texty.size(), 2);
    QVERIFY2(schranky.texty[1].contains(QStringLiteral("Line 1 of the file")),
             qPrintable(schranky.texty[1]));
    data.remove(8, 1);
    QVERIFY(zapis(soubor, data));
    QVERIFY(w.otevriZ(soubor));
    QCOMPARE(w.Memo1->textSouboru(), data);
  }

  // Under an address-space limit (ulimit -v), a log the box has no room for is
  // refused from its size, before it is read, and the log on screen stays.
  void openingWhatCannotFitInMemoryKeepsTheLog() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("The sanitizer's allocator needs address space of its own");
#endif
    const QString soubor = cesta(QStringLiteral("no-room.txt"));
    QByteArray data;
    while (data.size() < 32 * 1024 * 1024) data += logORadcich(1000);
    QVERIFY(zapis(soubor, data));
    data.clear();
    TForm1 w;
    w.Memo1->pridejRadek(QStringLiteral("a line of the user's"));
    const QStringList log = radky(w.Memo1);
    Schranky schranky;
    rlimit puvodni{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &puvodni), 0);
    const rlim_t obsazeno = obsazenyProstor();
    QVERIFY(obsazeno > 0);
    // Room for the file's bytes, not for the text the box would make of them.
    rlimit mez = puvodni;
    mez.rlim_cur = obsazeno + 64 * 1024 * 1024;
    if (puvodni.rlim_cur != RLIM_INFINITY && puvodni.rlim_cur < mez.rlim_cur)
      QSKIP("The address space is limited already");
    QCOMPARE(::setrlimit(RLIMIT_AS, &mez), 0);
    const bool ok = w.otevriZ(soubor);
    QCOMPARE(::setrlimit(RLIMIT_AS, &puvodni), 0);
    QVERIFY(!ok);
    overChybu(w, schranky, soubor, qt_error_string(ENOMEM), log);
  }

  // The memory a file takes in the box grows with its lines as well as its
  // bytes: with 100 MB left, 6 MB of short lines (some 170 MB in the box) are
  // refused before their text is made, and 6 MB of log lines open.
  void openingCountsTheLinesOfAFile() {
    const struct {
      const char* jmeno;
      QByteArray radek;
      bool otevre;
    } pripady[] = {
        {"short-lines.txt", "1234567\r\n", false},
        {"log-lines.txt", radekLogu(1) + "\r\n", true},
    };
    for (const auto& pripad : pripady) {
      const QString soubor = cesta(QString::fromLatin1(pripad.jmeno));
      QByteArray data;
      while (data.size() < 6 * 1024 * 1024) data += pripad.radek;
      QVERIFY(zapis(soubor, data));
      TForm1 w;
      w.nastavZdrojPameti([] { return qint64{100} * 1024 * 1024; });
      const QStringList log = radky(w.Memo1);
      Schranky schranky;
      QCOMPARE(w.otevriZ(soubor), pripad.otevre);
      if (pripad.otevre) {
        QCOMPARE(w.Memo1->textSouboru(), data);
      } else {
        overChybu(w, schranky, soubor, qt_error_string(ENOMEM), log);
      }
    }
  }

  // A file's text grows in the box a piece at a time; stopped halfway (the
  // user's Cancel, or memory running out), the box gets the log it had back,
  // still undoable, and a finished text is no edit that Ctrl+Z could undo.
  void openingStoppedHalfwayGivesTheLogBack() {
    QByteArray data;
    while (data.size() < 3 * 1024 * 1024) data += logORadcich(1000);
    TForm1 w;
    QTest::keyClicks(w.Memo1, QStringLiteral("a line of the user's"));
    const QByteArray stary = w.Memo1->textSouboru();
    {
      NovyText novy(*w.Memo1, data);
      QVERIFY(novy.dalsiKus());
      QVERIFY(novy.hotovo() > 0 && novy.hotovo() < novy.celkem());
      QCOMPARE(w.Memo1->radek(1), QString::fromLatin1(radekLogu(1)));
    }
    QCOMPARE(w.Memo1->textSouboru(), stary);
    QVERIFY(w.Memo1->document()->isUndoAvailable());

    NovyText novy(*w.Memo1, data);
    while (novy.dalsiKus()) {
    }
    novy.predej();
    QCOMPARE(w.Memo1->textSouboru(), data);
    QVERIFY(!w.Memo1->document()->isUndoAvailable());
  }

  // A log of 100 MB, well beyond anything a run writes in a day, opens whole
  // and saves back unchanged.
  void hundredMegabyteLogOpensAndSaves() {
    const QString vstup = cesta(QStringLiteral("100MB.txt"));
    const QString vystup = cesta(QStringLiteral("100MB-saved.txt"));
    int pocet = 0;
    {
      QByteArray log = logORadcich(1);
      while (log.size() < qsizetype{100} * 1000 * 1000) log += radekLogu(++pocet) + "\r\n";
      QVERIFY(zapis(vstup, log));
    }
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Opened while the animation runs; its lines go on after the file's.
    w.Button3Click();
    QElapsedTimer t;
    t.start();
    QVERIFY(w.otevriZ(vstup));
    QCoreApplication::processEvents();
    qInfo("opened %d lines in %lld ms", pocet + 1, t.elapsed());
    QVERIFY(w.Memo1->pocetRadku() >= pocet + 1);
    QCOMPARE(w.Memo1->radek(pocet / 2), QString::fromLatin1(radekLogu(pocet / 2)));
    QCOMPARE(w.Memo1->radek(pocet), QString::fromLatin1(radekLogu(pocet)));
    QTRY_VERIFY_WITH_TIMEOUT(w.Memo1->pocetRadku() > pocet + 2, 30000);
    w.Button3Click();
    QCOMPARE(w.Memo1->radek(pocet), QString::fromLatin1(radekLogu(pocet)));
    QVERIFY(w.Memo1->radek(pocet + 1).startsWith(QStringLiteral("69")));

    t.start();
    QVERIFY(w.ulozDo(vystup));
    qInfo("saved in %lld ms", t.elapsed());
    const QByteArray ulozeny = obsah(vystup);
    QVERIFY(ulozeny.startsWith(obsah(vstup)));
    QCOMPARE(ulozeny.count('\n'), w.Memo1->pocetRadku());
    QFile::remove(vstup);
    QFile::remove(vystup);
  }

  void tenMegabyteLineOpensAndSaves() {
    const QString vstup = cesta(QStringLiteral("10MB-line.txt"));
    const QString vystup = cesta(QStringLiteral("10MB-line-saved.txt"));
    QByteArray radek;
    for (int k = 0; radek.size() < qsizetype{10} * 1000 * 1000; ++k)
      radek += QByteArray::number(k) + '\t';
    radek += "end";
    const QByteArray soubor = logORadcich(2) + radek + "\r\n" + radekLogu(3) + "\r\n";
    QVERIFY(zapis(vstup, soubor));
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Schranky schranky;
    QElapsedTimer t;
    t.start();
    QVERIFY(w.otevriZ(vstup));
    QCoreApplication::processEvents();
    qInfo("opened in %lld ms", t.elapsed());
    // The box shows the start of the long line, and says so.
    QTRY_COMPARE(schranky.texty.size(), 1);
    QVERIFY2(schranky.texty[0].startsWith(QStringLiteral("Line 3 of the file")),
             qPrintable(schranky.texty[0]));
    QCOMPARE(w.Memo1->pocetRadku(), 4);
    QCOMPARE(w.Memo1->radek(2).size(), radek.size());
    QVERIFY(w.Memo1->radek(2).endsWith(QStringLiteral("\tend")));
    // Scrolling to its end lays the long line out.
    w.Memo1->moveCursor(QTextCursor::End);
    w.Memo1->ensureCursorVisible();
    QCoreApplication::processEvents();
    qInfo("scrolled in %lld ms", t.elapsed());
    QVERIFY(w.ulozDo(vystup));
    QVERIFY(obsah(vystup) == soubor);
  }

  // A line far longer than any log's is taken a megabyte at a time, so that
  // the window shows its progress and answers meanwhile; the box shows its
  // start, which Qt lays out at once, and keeps the line whole: it saves
  // unchanged. Edited, the line is what the box shows.
  void aWideLineIsTakenInPiecesAndKeptWhole() {
    QByteArray siroky;
    while (siroky.size() < 3 * 1024 * 1024) siroky += "123\t";
    siroky +=
        "\xC5\xBE"
        "end";
    const QByteArray data = logORadcich(1) + siroky + "\r\n" + radekLogu(2) + "\r\n";
    TForm1 w;
    int kusu = 0;
    {
      NovyText novy(*w.Memo1, data);
      while (novy.dalsiKus()) ++kusu;
      QCOMPARE(novy.prvniDlouhy(), 2);
      QCOMPARE(novy.pocetDlouhych(), 1);
      novy.predej();
    }
    QVERIFY2(kusu >= 3, qPrintable(QString::number(kusu)));
    QCOMPARE(w.Memo1->pocetRadku(), 3);
    QCOMPARE(w.Memo1->radek(1), QString::fromUtf8(siroky));
    QCOMPARE(w.Memo1->radek(2), QString::fromLatin1(radekLogu(2)));
    const QTextBlock blok = w.Memo1->document()->findBlockByNumber(1);
    QVERIFY2(blok.length() <= DlouheRadky::kNejdelsiUkazany + 2,
             qPrintable(QString::number(blok.length())));
    const QString ukazany = blok.text();
    QVERIFY(ukazany.startsWith(QStringLiteral("123\t123\t")));
    QVERIFY(ukazany.endsWith(QChar(0x2026)));
    QCOMPARE(w.Memo1->textSouboru(), data);

    // A line break after its end keeps the line; a character typed into it
    // makes it the text shown.
    QTextCursor kurzor(blok);
    kurzor.movePosition(QTextCursor::EndOfBlock);
    w.Memo1->setTextCursor(kurzor);
    QTest::keyClick(w.Memo1, Qt::Key_Return);
    QCOMPARE(w.Memo1->textSouboru(), logORadcich(1) + siroky + "\r\n\r\n" + radekLogu(2) + "\r\n");
    w.Memo1->setTextCursor(QTextCursor(blok));
    QTest::keyClicks(w.Memo1, QStringLiteral("x"));
    QCOMPARE(w.Memo1->radek(1), u'x' + ukazany);
    QCOMPARE(w.Memo1->textSouboru(),
             logORadcich(1) + w.Memo1->radek(1).toUtf8() + "\r\n\r\n" + radekLogu(2) + "\r\n");
  }

  // A wide line costs the box little more than its bytes: under an
  // address-space limit that a layout of it whole (some 60 bytes a byte)
  // exceeds many times over, it opens, shows and saves.
  void aWideLineOpensInLittleMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("The sanitizer's allocator needs address space of its own");
#endif
    const QString soubor = cesta(QStringLiteral("wide.txt"));
    {
      QByteArray data = logORadcich(1);
      while (data.size() < 16 * 1024 * 1024) data += "123\t";
      data += "end\r\n";
      QVERIFY(zapis(soubor, data));
    }
    TForm1 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Schranky schranky;
    rlimit puvodni{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &puvodni), 0);
    const rlim_t obsazeno = obsazenyProstor();
    QVERIFY(obsazeno > 0);
    rlimit mez = puvodni;
    mez.rlim_cur = obsazeno + 512 * 1024 * 1024;
    if (puvodni.rlim_cur != RLIM_INFINITY && puvodni.rlim_cur < mez.rlim_cur)
      QSKIP("The address space is limited already");
    QCOMPARE(::setrlimit(RLIMIT_AS, &mez), 0);
    const bool ok = w.otevriZ(soubor);
    if (ok) {
      w.Memo1->moveCursor(QTextCursor::End);
      w.Memo1->moveCursor(QTextCursor::Up);
      w.Memo1->ensureCursorVisible();
      w.Memo1->repaint();
      QCoreApplication::processEvents();
    }
    // Qt gives a layout up when it has no memory for it: the line would show
    // nothing.
    const qreal sirka = ok ? w.Memo1->document()
                                 ->documentLayout()
                                 ->blockBoundingRect(w.Memo1->document()->findBlockByNumber(1))
                                 .width()
                           : 0;
    QCOMPARE(::setrlimit(RLIMIT_AS, &puvodni), 0);
    QVERIFY(ok);
    QVERIFY2(sirka > 1000, qPrintable(QString::number(sirka)));
    QVERIFY(w.ulozDo(cesta(QStringLiteral("wide-saved.txt"))));
    QVERIFY(obsah(cesta(QStringLiteral("wide-saved.txt"))) == obsah(soubor));
  }
};

}  // namespace trefomat::ui

QTEST_MAIN(trefomat::ui::TestSouboru)
#include "file_faults_test.moc"
