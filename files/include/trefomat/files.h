// SPDX-License-Identifier: GPL-3.0-or-later
// The position log as a file, and the regional settings it is written with:
// the one implementation the window and the batch tool share. Qt Core only.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

#include <climits>
#include <memory>
#include <optional>

#include "trefomat/log.h"

class QFileDevice;

namespace trefomat {

/// The separator a locale writes numbers with; '.' when its decimal point is
/// not one character.
Oddelovac oddelovacZTextu(const QString& desetinnaTecka);
/// The separator of the system's regional settings (LC_ALL, LC_NUMERIC, LANG).
Oddelovac regionalniOddelovac();

/// What the window says, and the batch tool warns, when a log's header has an
/// odd number of tabs.
QString textLicheHlavicky();

/// A file that could not be used: which file, what was being done, and the
/// system's reason.
struct ChybaSouboru {
  enum class Cinnost { Otevreni, Cteni, Vytvoreni, Zapis };
  Cinnost cinnost;
  QString soubor;
  QString duvod;
};

/// The error's text for a message box: "Cannot open file NAME:\nREASON.", in
/// the language of the installed translation.
QString zpravaOChybe(const ChybaSouboru& chyba);

/// The most bytes a log may have: the window's text box counts in int.
inline constexpr qsizetype kNejvetsiLog = INT_MAX - 1;

/// A log file's bytes up to its first zero byte, read in pieces, so that a
/// device without end or a huge sparse file stops at once; fails (EFBIG) when
/// the text before the zero byte exceeds nejvic bytes.
struct CteniSouboru {
  QByteArray data;
  std::optional<ChybaSouboru> chyba;
};
CteniSouboru nactiLog(const QString& soubor, qsizetype nejvic = kNejvetsiLog);

/// Writes a file whole or fails naming the system's reason. A regular file is
/// written aside and renamed over the old one only when complete, so a failed
/// save leaves the old file as it was. Where that cannot be had it is written
/// in place: in a folder that cannot take the new file, and for a file that is
/// not a regular file (a FIFO, a device) or has further hard links, which must
/// stay the same file. A symbolic link keeps pointing where it pointed.
class UkladaniSouboru {
 public:
  explicit UkladaniSouboru(QString soubor);
  ~UkladaniSouboru();
  UkladaniSouboru(const UkladaniSouboru&) = delete;
  UkladaniSouboru& operator=(const UkladaniSouboru&) = delete;

  /// Opens the file; false with chyba() set when it cannot be created.
  bool otevri();
  /// Writes all of data, also when the system takes it in parts; false with
  /// chyba() set when a write fails (a full disk, a size limit).
  bool zapis(QByteArrayView data);
  /// Completes the file (renames it over the old one); after a failure of any
  /// step, discards what was written aside and returns false.
  bool dokonci();
  const std::optional<ChybaSouboru>& chyba() const { return chyba_; }

 private:
  bool selhani(ChybaSouboru::Cinnost cinnost);

  QString soubor_;
  std::unique_ptr<QFileDevice> zarizeni_;
  std::optional<ChybaSouboru> chyba_;
};

/// Saves data as the whole file; the error, if any, goes to chyba.
bool ulozSoubor(const QString& soubor, QByteArrayView data, std::optional<ChybaSouboru>& chyba);

}  // namespace trefomat
