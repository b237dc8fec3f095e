// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch check on arbitrary file contents: the command itself, with
// its file reading and its messages, compared with a plain reading of the
// same bytes.
#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "check.h"
#include "trefomat/log.h"

using namespace trefomat;

namespace {

[[noreturn]] void fail(const char* what, const QString& out) {
  std::fprintf(stderr, "invariant broken: %s\n--- output:\n%s\n", what, out.toUtf8().constData());
  std::abort();
}

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};

// One in-memory file for the whole run, reached through its /proc path as a
// user's file would be.
struct MemFile {
  int fd = memfd_create("fuzz-log", 0);
  QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
  void set(const std::uint8_t* data, std::size_t size) {
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
      std::perror("memfd");
      std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemFile file;
  if (size < 1) return 0;
  const Oddelovac sep(kSeparators[data[0] % std::size(kSeparators)]);
  file.set(data + 1, size - 1);

  QString outText, errText;
  QTextStream out(&outText), err(&errText);
  batch::VolbyKontroly v;
  v.files = {file.path};
  v.sep = sep;
  const int rc = batch::check(v, out, err);
  out.flush();
  err.flush();
  // No log has a zero byte: UTF-16 is refused before any line is read, and
  // any other zero byte is named on a line of its own, with exit status 1.
  const bool nula = std::memchr(data + 1, 0, size - 1) != nullptr;
  if (errText.contains(QStringLiteral("UTF-16"))) {
    const bool znacka =
        size >= 3 && ((data[1] == 0xFF && data[2] == 0xFE) || (data[1] == 0xFE && data[2] == 0xFF));
    if (!(nula || znacka) || rc != 1 || !outText.isEmpty()) fail("UTF-16 refused wrongly", errText);
    return 0;
  }

  const TextSouboru text =
      rozdelText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  // A zero byte ends the text; the line it cuts is still read.
  const std::size_t radku = text.radky.size();
  if (radku == 0 && !nula) {
    if (rc != 1 || !outText.isEmpty() || !errText.contains(QStringLiteral("is empty")))
      fail("an empty file passed", errText);
    return 0;
  }
  // Only the program's own header makes a log; a header a zero byte cut is
  // named by its zero byte instead.
  if (radku > 0 && text.radky[0] != hlavicka() && !nula) {
    if (rc != 1 || !outText.isEmpty() || !errText.contains(QStringLiteral("it is no log")))
      fail("a file with no log's header passed", errText);
    const bool oddWarned = errText.contains(QStringLiteral("Nesedí počet sloupečků a 2D prostor"));
    if (oddWarned != (pocetTabulatoru(text.radky[0]) % 2 == 1))
      fail("odd header warning wrong", errText);
    return 0;
  }
  if (nula && (radku == 0 || text.radky[0] != hlavicka())) {
    if (rc != 1) fail("wrong exit status", outText);
    return 0;
  }

  // The header is the log's: every line after it is read up to the first
  // bytes that are no UTF-8.
  std::vector<TBod> body(pocetKouliLogu(text.radky[0]));
  float cas = 0;
  std::size_t bad = 0;
  std::size_t precteno = radku - 1;
  bool mimoUtf8 = false;
  for (std::size_t k = 1; k < radku; ++k) {
    const std::string& r = text.radky[k];
    if (!QByteArrayView(r.data(), static_cast<qsizetype>(r.size())).isValidUtf8()) {
      mimoUtf8 = true;
      precteno = k - 1;
      break;
    }
    if (!ctiRadek(r, sep, cas, body).ok) ++bad;
  }

  const QStringList lines = outText.split(u'\n', Qt::SkipEmptyParts);
  if (lines.isEmpty() || lines.front() != QStringLiteral("balls: %1").arg(body.size())) {
    fail("ball count line wrong", outText);
  }
  // The summary, then at most a line on the decimal separator; short lines
  // and lines the trajectory view cannot draw are counted in it when there
  // are any.
  qsizetype souhrn = lines.size() - 1;
  if (souhrn > 0 && lines[souhrn].startsWith(QStringLiteral("decimal separator: "))) --souhrn;
  static const QRegularExpression kSouhrn(QStringLiteral(
      R"(^data lines: (\d+), not readable: (\d+)(?:, short: (\d+), not drawable: (\d+))?$)"));
  const auto m = kSouhrn.match(lines[souhrn]);
  if (!m.hasMatch() || m.captured(1).toULongLong() != precteno ||
      m.captured(2).toULongLong() != bad)
    fail("summary line wrong", outText);
  const std::size_t kratkych = m.captured(3).toULongLong();
  const std::size_t nekreslenych = m.captured(4).toULongLong();
  if (m.hasCaptured(3) && kratkych + nekreslenych == 0) fail("summary counts nothing", outText);
  const bool cisty = bad == 0 && kratkych == 0 && nekreslenych == 0 && !nula && !mimoUtf8;
  if (rc != (cisty ? 0 : 1)) fail("wrong exit status", outText);
  // One message per unreadable, short or undrawable line, each on a line of
  // its own, and one for bytes that are no UTF-8 or else a zero byte.
  const bool konciNula = nula && !mimoUtf8;
  if (mimoUtf8 && (souhrn < 1 || !lines[souhrn - 1].contains(QStringLiteral("no UTF-8"))))
    fail("bytes that are no UTF-8 not named", outText);
  if (konciNula && (souhrn < 1 || !lines[souhrn - 1].contains(QStringLiteral("a zero byte"))))
    fail("zero byte not named", outText);
  const auto zprav = static_cast<std::size_t>(souhrn) - 1;
  if (zprav != bad + kratkych + nekreslenych + (mimoUtf8 || konciNula ? 1 : 0))
    fail("a message spans lines", outText);
  return 0;
}
