// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch check on arbitrary file contents: the command itself, with
// its file reading and its messages, compared with a plain reading of the
// same bytes.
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
  const std::string header = text.radky.empty() ? std::string() : text.radky[0];
  std::vector<TBod> body(pocetKouliLogu(header));
  float cas = 0;
  std::size_t bad = 0;
  for (std::size_t k = 1; k < text.radky.size(); ++k) {
    if (!ctiRadek(text.radky[k], sep, cas, body).ok) ++bad;
  }

  if (rc != (bad == 0 && !nula ? 0 : 1)) fail("wrong exit status", outText);
  const bool oddWarned = errText.contains(QStringLiteral("Nesedí počet sloupečků a 2D prostor"));
  if (oddWarned != (pocetTabulatoru(header) % 2 == 1)) fail("odd header warning wrong", errText);
  const QStringList lines = outText.split(u'\n', Qt::SkipEmptyParts);
  if (lines.isEmpty() || lines.front() != QStringLiteral("balls: %1").arg(body.size())) {
    fail("ball count line wrong", outText);
  }
  const std::size_t data_lines = text.radky.empty() ? 0 : text.radky.size() - 1;
  if (lines.back() != QStringLiteral("data lines: %1, not readable: %2").arg(data_lines).arg(bad)) {
    fail("summary line wrong", outText);
  }
  // One message per unreadable line, each on a line of its own, and one for
  // a zero byte.
  if (nula &&
      (lines.size() < 2 || !lines[lines.size() - 2].contains(QStringLiteral("a zero byte"))))
    fail("zero byte not named", outText);
  if (static_cast<std::size_t>(lines.size()) != bad + 2 + (nula ? 1 : 0))
    fail("a message spans lines", outText);
  return 0;
}
