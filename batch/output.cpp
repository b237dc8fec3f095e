// SPDX-License-Identifier: GPL-3.0-or-later
#include "output.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace trefomat::batch {
namespace {

// Past the standard library's buffer, so that a failure shows with its
// reason at once.
bool naStandardniVystup(QByteArrayView data) {
  // write may take only part of the data, so each round continues after the bytes already taken.
  // Empty data succeeds without a call.
  for (qsizetype hotovo = 0; hotovo < data.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, data.data() + hotovo,
                              static_cast<std::size_t>(data.size() - hotovo));
    // A signal arriving before anything was written is no failure; the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hotovo += n;
  }
  return true;
}

}  // namespace

Zapisovac::Zapisovac(QString soubor, QTextStream& err) : err_(err), soubor_(std::move(soubor)) {
  if (soubor_.isEmpty()) {
    ok_ = true;
  } else {
    ok_ = ukladani_.otevri();
    if (!ok_) selhani(ukladani_.chyba()->duvod);
  }
  // The extra 4096 bytes leave room for the line that crosses kKus, so ordinary lines cause no
  // reallocation.
  buffer_.reserve(kKus + 4096);
}

void Zapisovac::pridej(std::string_view radek) {
  buffer_.append(radek);
  buffer_.append("\r\n");
  if (buffer_.size() >= kKus) vyprazdni();
}

int Zapisovac::dokonci() {
  // The rest goes out first, as this write can still fail and clear ok_; the file is completed
  // only if every write succeeded.
  vyprazdni();
  if (!ok_) return 1;
  if (!soubor_.isEmpty()) {
    if (ukladani_.dokonci()) return 0;
    selhani(ukladani_.chyba()->duvod);
    return 1;
  }
  return 0;
}

void Zapisovac::vyprazdni() {
  // After a failure nothing more is written, so a failed write is reported once.
  if (!ok_ || buffer_.empty()) return;
  const QByteArrayView data(buffer_.data(), static_cast<qsizetype>(buffer_.size()));
  if (soubor_.isEmpty()) {
    ok_ = naStandardniVystup(data);
    // errno still belongs to the failed write; no call may come between.
    if (!ok_) selhani(qt_error_string(errno));
  } else {
    ok_ = ukladani_.zapis(data);
    if (!ok_) selhani(ukladani_.chyba()->duvod);
  }
  buffer_.clear();
}

void Zapisovac::selhani(const QString& duvod) {
  const QString co = soubor_.isEmpty() ? QStringLiteral("standard output") : soubor_;
  err_ << "trefomat-batch: cannot write " << co << ": " << duvod << '\n';
  err_.flush();
}

QString textCisla(long double x, Oddelovac sep, int cifer) {
  // QString::number always writes a full stop, whatever the locale, so 0.125 becomes "0,125" with
  // a comma as separator.
  QString s = QString::number(static_cast<double>(x), 'g', cifer);
  return s.replace(
      u'.', QString::fromUtf8(sep.bajty().data(), static_cast<qsizetype>(sep.bajty().size())));
}

}  // namespace trefomat::batch
