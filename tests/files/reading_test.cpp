// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a log file: special files that must not keep the window waiting,
// files refused from their size or their bytes, and the error that is named.
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "process.h"
#include "trefomat/files.h"

namespace trefomat {
namespace {

QByteArray radekLogu(int k) { return QByteArray::number(k) + "\t50.5\t50\t150\t60\r\n"; }

// A log of pocet lines, its header included.
QByteArray logORadcich(int pocet) {
  QByteArray log("T\t1.x\t1.y\t2.x\t2.y\r\n");
  for (int k = 1; k < pocet; ++k) log += radekLogu(k);
  return log;
}

// A log longer than the megabyte that nactiLog reads at a time, so that what
// follows it is in a later piece; radku is the number of its lines.
QByteArray velkyLog(int& radku) {
  QByteArray log = logORadcich(1);
  radku = 1;
  while (log.size() < qsizetype{1536} * 1024) log += radekLogu(radku++);
  return log;
}

std::string duvod(int chyba) { return qt_error_string(chyba).toStdString(); }

class Reading : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(adresar_.isValid()); }

  QString cesta(const QString& jmeno) const { return adresar_.filePath(jmeno); }
  QString soubor(const QString& jmeno, const QByteArray& data) const {
    QFile f(cesta(jmeno));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == data.size())
        << jmeno.toStdString();
    return f.fileName();
  }
  QString fifo(const QString& jmeno) const {
    QString c = cesta(jmeno);
    EXPECT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0);
    return c;
  }

  QTemporaryDir adresar_;
};

// The error a read ends with: what was being done, which file and why.
void overChybu(const CteniSouboru& r, ChybaSouboru::Cinnost cinnost, const QString& soubor,
               int chyba) {
  ASSERT_TRUE(r.chyba.has_value()) << "read " << r.data.size() << " bytes";
  EXPECT_EQ(r.chyba->cinnost, cinnost);
  EXPECT_EQ(r.chyba->soubor, soubor);
  EXPECT_EQ(r.chyba->duvod.toStdString(), duvod(chyba));
  EXPECT_TRUE(r.data.isEmpty());
  EXPECT_FALSE(r.vada.has_value());
}

TEST_F(Reading, MissingFileNamesTheFileAndTheReason) {
  const QString chybi = cesta(QStringLiteral("missing.txt"));
  const CteniSouboru r = nactiLog(chybi);
  overChybu(r, ChybaSouboru::Cinnost::Otevreni, chybi, ENOENT);
  ASSERT_TRUE(r.chyba);
  EXPECT_EQ(zpravaOChybe(*r.chyba).toStdString(),
            "Cannot open file " + chybi.toStdString() + ":\n" + duvod(ENOENT) + ".");
}

TEST_F(Reading, UnreadableFileFailsOnOpening) {
  const QString tajny = soubor(QStringLiteral("secret.txt"), logORadcich(3));
  ASSERT_EQ(::chmod(QFile::encodeName(tajny).constData(), 0200), 0);
  // Root reads whatever the bits say: nobody, in a child, does not.
  ASSERT_EQ(::chmod(QFile::encodeName(adresar_.path()).constData(), 0755), 0);
  const VysledekPotomka v = vPotomkovi([&] {
    if (::geteuid() == 0 && !staniSeNobody()) return std::string("no nobody");
    const CteniSouboru r = nactiLog(tajny);
    if (!r.chyba) return "read " + std::to_string(r.data.size()) + " bytes";
    return std::to_string(int(r.chyba->cinnost)) + ' ' + r.chyba->duvod.toStdString();
  });
  ASSERT_TRUE(v.skoncil()) << v.stav;
  if (v.text == "no nobody") GTEST_SKIP() << "Running as root, and cannot become nobody";
  EXPECT_EQ(v.text, std::to_string(int(ChybaSouboru::Cinnost::Otevreni)) + ' ' + duvod(EACCES));
}

TEST_F(Reading, FailingReadNamesTheReading) {
  // Regular, of size 0, and its first byte (address 0) cannot be read.
  const QString pamet = QStringLiteral("/proc/self/mem");
  if (::access(QFile::encodeName(pamet).constData(), R_OK) != 0)
    GTEST_SKIP() << "No /proc/self/mem to read here";
  overChybu(nactiLog(pamet), ChybaSouboru::Cinnost::Cteni, pamet, EIO);
}

TEST_F(Reading, DirectoryIsRefusedOnOpening) {
  overChybu(nactiLog(adresar_.path()), ChybaSouboru::Cinnost::Otevreni, adresar_.path(), EISDIR);
}

// Should the reading wait on a FIFO after all, a writer comes after a while
// with a line of its own, so that the test fails rather than hangs.
class PozdniZapisovatel {
 public:
  explicit PozdniZapisovatel(const QString& fifo)
      : vlakno_([jmeno = QFile::encodeName(fifo)](const std::stop_token& stop) {
          for (int k = 0; k < 100 && !stop.stop_requested(); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          while (!stop.stop_requested()) {
            const int fd = ::open(jmeno.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
              [[maybe_unused]] const ssize_t n = ::write(fd, "late\r\n", 6);
              ::close(fd);
              return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        }) {}

 private:
  std::jthread vlakno_;
};

TEST_F(Reading, FifoWithoutAWriterFailsAtOnce) {
  const QString f = fifo(QStringLiteral("fifo"));
  const QString odkaz = cesta(QStringLiteral("fifo-link"));
  ASSERT_TRUE(QFile::link(f, odkaz));
  PozdniZapisovatel pozdni(f);
  for (const QString& jmeno : {f, odkaz}) {
    SCOPED_TRACE(jmeno.toStdString());
    overChybu(nactiLog(jmeno), ChybaSouboru::Cinnost::Otevreni, jmeno, ENXIO);
  }
}

// A writer that keeps the FIFO open and says nothing: the reading gives up
// after its bounded wait instead of waiting for good.
TEST_F(Reading, FifoWhoseWriterStaysSilentFails) {
  const QString f = fifo(QStringLiteral("fifo"));
  const int druhaStrana = ::open(QFile::encodeName(f).constData(), O_RDWR);
  ASSERT_GE(druhaStrana, 0);
  ASSERT_EQ(::write(druhaStrana, "T\tx\r\n", 5), 5);
  overChybu(nactiLog(f), ChybaSouboru::Cinnost::Cteni, f, EAGAIN);
  ::close(druhaStrana);
}

// The writer has written and gone once the file is open (the progress call
// before the first read closes its side): what it wrote is read whole.
TEST_F(Reading, FifoWhoseWriterHasGoneReadsWhatItWrote) {
  const QString f = fifo(QStringLiteral("fifo"));
  const QByteArray log = logORadcich(500);
  ASSERT_LT(log.size(), 60000);  // within the pipe's buffer
  int druhaStrana = ::open(QFile::encodeName(f).constData(), O_RDWR);
  ASSERT_GE(druhaStrana, 0);
  ASSERT_EQ(::write(druhaStrana, log.constData(), std::size_t(log.size())), log.size());
  const auto zavri = [&](qint64, qint64) {
    if (druhaStrana >= 0) ::close(std::exchange(druhaStrana, -1));
    return true;
  };
  const CteniSouboru r = nactiLog(f, kNejvetsiLog, Cekani::Nikdy, zavri);
  EXPECT_FALSE(r.chyba.has_value()) << r.chyba->duvod.toStdString();
  EXPECT_EQ(r.data, log);

  // Beyond the limit it is refused as it is read, having no size to judge.
  druhaStrana = ::open(QFile::encodeName(f).constData(), O_RDWR);
  ASSERT_GE(druhaStrana, 0);
  ASSERT_EQ(::write(druhaStrana, log.constData(), std::size_t(log.size())), log.size());
  overChybu(nactiLog(f, log.size() - 1, Cekani::Nikdy, zavri), ChybaSouboru::Cinnost::Cteni, f,
            EFBIG);
}

// The batch tool may wait: the reading waits for the writer to come.
TEST_F(Reading, FifoMayBeWaitedFor) {
  const QString f = fifo(QStringLiteral("fifo"));
  const QByteArray log = logORadcich(20000);
  std::jthread zapisovatel([&] {
    const int fd = ::open(QFile::encodeName(f).constData(), O_WRONLY);
    for (qsizetype k = 0; fd >= 0 && k < log.size();) {
      const ssize_t n = ::write(fd, log.constData() + k, std::size_t(log.size() - k));
      if (n <= 0) break;
      k += n;
    }
    if (fd >= 0) ::close(fd);
  });
  const CteniSouboru r = nactiLog(f, kNejvetsiLog, Cekani::Muze);
  EXPECT_FALSE(r.chyba.has_value()) << r.chyba->duvod.toStdString();
  EXPECT_EQ(r.data, log);
}

TEST_F(Reading, TerminalThatSaysNothingFails) {
  const int pan = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (pan < 0 || ::grantpt(pan) != 0 || ::unlockpt(pan) != 0) GTEST_SKIP() << "No terminals here";
  const QString terminal = QString::fromLocal8Bit(::ptsname(pan));
  overChybu(nactiLog(terminal), ChybaSouboru::Cinnost::Cteni, terminal, EAGAIN);
  ::close(pan);
}

// Devices without end, or empty ones, are read at once.
TEST_F(Reading, CharacterDevicesReadAtOnce) {
  const CteniSouboru nuly = nactiLog(QStringLiteral("/dev/zero"));
  EXPECT_FALSE(nuly.chyba.has_value());
  EXPECT_TRUE(nuly.data.isEmpty());
  ASSERT_TRUE(nuly.vada.has_value());
  EXPECT_EQ(nuly.vada->druh, VadaTextu::Druh::NulovyBajt);
  EXPECT_EQ(nuly.vada->radek, 1);

  const CteniSouboru nic = nactiLog(QStringLiteral("/dev/null"));
  EXPECT_FALSE(nic.chyba.has_value());
  EXPECT_FALSE(nic.vada.has_value());
  EXPECT_TRUE(nic.data.isEmpty());
}

// A file whose size is over the limit is refused before a byte of it is read:
// its zero byte is never seen and the progress is never called.
TEST_F(Reading, FileOverTheLimitIsRefusedFromItsSize) {
  const struct {
    qint64 velikost;
    qsizetype nejvic;
  } pripady[] = {
      {1001, 1000}, {qint64{64} << 30, kNejvetsiLog},  // almost all of it a hole
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.velikost);
    const QString velky = soubor(QStringLiteral("big"), QByteArray(1, '\0'));
    ASSERT_EQ(::truncate(QFile::encodeName(velky).constData(), off_t(p.velikost)), 0);
    int volani = 0;
    const auto pocitej = [&](qint64, qint64) { return ++volani, true; };
    overChybu(nactiLog(velky, p.nejvic, Cekani::Nikdy, pocitej), ChybaSouboru::Cinnost::Cteni,
              velky, EFBIG);
    EXPECT_EQ(volani, 0);
  }
  // At the limit it is read, and then its zero byte is what it says.
  const QString presne = soubor(QStringLiteral("exact"), QByteArray(1, '\0'));
  ASSERT_EQ(::truncate(QFile::encodeName(presne).constData(), 1000), 0);
  const CteniSouboru r = nactiLog(presne, 1000);
  EXPECT_FALSE(r.chyba.has_value());
  ASSERT_TRUE(r.vada.has_value());
  EXPECT_EQ(r.vada->druh, VadaTextu::Druh::NulovyBajt);
}

TEST_F(Reading, ProgressSeesTheWholeFileAndCanStopIt) {
  QByteArray log = logORadcich(1);
  while (log.size() < qsizetype{3} * 1024 * 1024) log += logORadcich(1000);
  const QString velky = soubor(QStringLiteral("3MB.txt"), log);
  std::vector<std::pair<qint64, qint64>> volani;
  const CteniSouboru r =
      nactiLog(velky, kNejvetsiLog, Cekani::Nikdy, [&](qint64 precteno, qint64 celkem) {
        volani.emplace_back(precteno, celkem);
        return true;
      });
  EXPECT_FALSE(r.chyba.has_value());
  EXPECT_EQ(r.data, log);
  ASSERT_GE(volani.size(), 3u);
  EXPECT_EQ(volani.front(), std::make_pair(qint64{0}, qint64(log.size())));
  EXPECT_EQ(volani.back(), std::make_pair(qint64(log.size()), qint64(log.size())));
  for (std::size_t k = 1; k < volani.size(); ++k) EXPECT_GT(volani[k].first, volani[k - 1].first);

  // Stopped before the first piece and after it.
  for (const int dovoleno : {0, 1}) {
    int zbyva = dovoleno;
    overChybu(
        nactiLog(velky, kNejvetsiLog, Cekani::Nikdy, [&](qint64, qint64) { return zbyva-- > 0; }),
        ChybaSouboru::Cinnost::Cteni, velky, ECANCELED);
  }
}

// A zero byte ends the text; the line it is in is named, counting CR LF, a
// lone CR and a lone LF as one line end each, and what comes before is kept.
TEST_F(Reading, ZeroByteNamesItsLine) {
  int radku = 0;
  const QByteArray zaMegabajtem = velkyLog(radku);
  const struct {
    const char* popis;
    QByteArray pred;  // the text before the zero byte
    qsizetype radek;
  } pripady[] = {
      {"at the start", "", 1},
      {"after the header", "T\tx\r\n", 2},
      {"within line 11 of CR LF lines", logORadcich(10) + "10\t5", 11},
      {"after a lone CR, LF CR and CR LF", "T\rx\n\r1\r\n2", 5},
      {"right after a CR", "T\r", 2},
      {"after blank lines", "\n\n\r\n\r\r", 6},
      {"in the second megabyte", zaMegabajtem + "1", radku + 1},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.popis);
    const QString s = soubor(QStringLiteral("zero"), p.pred + '\0' + "\r\nrest of the file\r\n");
    const CteniSouboru r = nactiLog(s);
    EXPECT_FALSE(r.chyba.has_value());
    EXPECT_EQ(r.data, p.pred);
    ASSERT_TRUE(r.vada.has_value());
    EXPECT_EQ(r.vada->druh, VadaTextu::Druh::NulovyBajt);
    EXPECT_EQ(r.vada->radek, p.radek);
  }
}

TEST_F(Reading, Utf16IsRefused) {
  const QString text = QString::fromLatin1(logORadcich(5));
  const auto utf16 = [&](QStringConverter::Encoding kodovani) {
    return QByteArray(QStringEncoder(kodovani)(text));
  };
  const struct {
    const char* popis;
    QByteArray data;
  } pripady[] = {
      {"little end first, with its mark", "\xFF\xFE" + utf16(QStringConverter::Utf16LE)},
      {"big end first, with its mark", "\xFE\xFF" + utf16(QStringConverter::Utf16BE)},
      {"little end first, no mark", utf16(QStringConverter::Utf16LE)},
      {"big end first, no mark", utf16(QStringConverter::Utf16BE)},
      // The mark alone has no zero byte, and is still no log's start.
      {"the mark alone", "\xFF\xFE"},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.popis);
    const CteniSouboru r = nactiLog(soubor(QStringLiteral("utf16"), p.data));
    EXPECT_FALSE(r.chyba.has_value());
    ASSERT_TRUE(r.vada.has_value());
    EXPECT_EQ(r.vada->druh, VadaTextu::Druh::Utf16);
    EXPECT_EQ(r.vada->radek, 1);
  }
}

// A log in UTF-8, with its byte-order mark, any character and any line ends,
// is text: no fault is reported, and the bytes are the file's.
TEST_F(Reading, Utf8TextIsReadAsItIs) {
  const QByteArray pripady[] = {
      logORadcich(3),
      "\xEF\xBB\xBF" + logORadcich(3),
      // Two, three and four bytes, the last character before the surrogates,
      // the first after them, a noncharacter and the last of all.
      QByteArray("T\tx\r\n\xC4\x8D\xE2\x82\xAC\xF0\x9F\x98\x80\xED\x9F\xBF\xEE\x80\x80"
                 "\xEF\xBF\xBE\xF4\x8F\xBF\xBF\r\n"),
      "a\rb\n\rc\r\n\xC3\xA9",
      "",
  };
  for (const QByteArray& data : pripady) {
    SCOPED_TRACE(data.toStdString());
    const CteniSouboru r = nactiLog(soubor(QStringLiteral("utf8"), data));
    EXPECT_FALSE(r.chyba.has_value());
    EXPECT_FALSE(r.vada.has_value());
    EXPECT_EQ(r.data, data);
  }
}

// Bytes that are no UTF-8 (text in another encoding, or a damaged file) are
// named by their line, counted as for a zero byte, and what was read is the
// file's bytes as they are; a zero byte before them is reported instead, as
// nothing after it is read.
TEST_F(Reading, BytesThatAreNotUtf8NameTheirLine) {
  int radku = 0;
  const QByteArray zaMegabajtem = velkyLog(radku);
  const struct {
    const char* popis;
    QByteArray data;
    VadaTextu::Druh druh;
    qsizetype radek;
  } pripady[] = {
      {"FF FE C3 in a line", logORadcich(3) + "3\t\xFF\xFE\xC3\r\n" + logORadcich(2),
       VadaTextu::Druh::NeniUtf8, 4},
      {"a comment in cp1250", "T\tx\r\n# p\xF8\xEDli\x9A\r\n", VadaTextu::Druh::NeniUtf8, 2},
      {"a surrogate", "T\tx\r\n1\t\xED\xA0\x80\r\n", VadaTextu::Druh::NeniUtf8, 2},
      {"an overlong slash", "T\t\xC0\xAF\r\n", VadaTextu::Druh::NeniUtf8, 1},
      {"an overlong of three bytes", "T\n\xE0\x80\xAF", VadaTextu::Druh::NeniUtf8, 2},
      {"beyond U+10FFFF", "T\n\n\xF4\x90\x80\x80\n", VadaTextu::Druh::NeniUtf8, 3},
      {"a lone continuation byte", "T\r\x80", VadaTextu::Druh::NeniUtf8, 2},
      {"cut short by a line end", "T\tx\r\n\xC3\r\n\xA9\r\n", VadaTextu::Druh::NeniUtf8, 2},
      {"cut short by the file's end", "T\tx\r\n1\t\xE2\x82", VadaTextu::Druh::NeniUtf8, 2},
      {"after a lone CR, LF CR and CR LF", "T\rx\n\r1\r\n\xFF", VadaTextu::Druh::NeniUtf8, 5},
      {"in the second megabyte", zaMegabajtem + "1\t\xFE", VadaTextu::Druh::NeniUtf8, radku + 1},
      {"before a zero byte", "T\r\n\xFF\r\n" + QByteArray(1, '\0'), VadaTextu::Druh::NeniUtf8, 2},
      {"after a zero byte", "T\r\n" + QByteArray(1, '\0') + "\r\n\xFF\r\n",
       VadaTextu::Druh::NulovyBajt, 2},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.popis);
    const CteniSouboru r = nactiLog(soubor(QStringLiteral("not-utf8"), p.data));
    EXPECT_FALSE(r.chyba.has_value());
    const qsizetype nula = p.data.indexOf('\0');
    EXPECT_EQ(r.data, nula < 0 ? p.data : p.data.first(nula));
    ASSERT_TRUE(r.vada.has_value());
    EXPECT_EQ(r.vada->druh, p.druh);
    EXPECT_EQ(r.vada->radek, p.radek);
  }
}

}  // namespace
}  // namespace trefomat
