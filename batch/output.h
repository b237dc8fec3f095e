// SPDX-License-Identifier: GPL-3.0-or-later
// Where the commands write: lines with CR LF to a file or to standard output,
// and the measured figures as their lines show them.
#pragma once

#include <QString>
#include <QTextStream>

#include <cstddef>
#include <string>
#include <string_view>

#include "trefomat/files.h"
#include "trefomat/log.h"

namespace trefomat::batch {

/// Collects lines, each followed by CR LF as the window saves them, and writes
/// them out in large pieces: to a file, which an existing file is replaced by
/// only when complete, or to standard output. Each failure is reported on err
/// with its reason.
class Zapisovac {
 public:
  /// soubor empty: standard output.
  Zapisovac(QString soubor, QTextStream& err);

  /// False once opening or a write has failed.
  bool ok() const { return ok_; }

  void pridej(std::string_view radek);

  /// Writes the rest and completes the file; returns the exit status.
  int dokonci();

 private:
  static constexpr std::size_t kKus = 1 << 20;

  void vyprazdni();
  void selhani(const QString& duvod);

  QTextStream& err_;
  QString soubor_;
  UkladaniSouboru ukladani_{soubor_, Cekani::Muze};
  std::string buffer_;
  bool ok_ = false;
};

/// A measured figure, six significant digits unless asked, with the log's
/// separator; "inf" for an infinite one, "nan" for none.
QString textCisla(long double x, Oddelovac sep, int cifer = 6);

}  // namespace trefomat::batch
