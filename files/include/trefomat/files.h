// SPDX-License-Identifier: GPL-3.0-or-later
// The position log as a file, and the regional settings it is written with:
// the one implementation the window and the batch tool share. Qt Core only.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <sys/types.h>

#include <climits>
#include <functional>
#include <optional>

#include "trefomat/log.h"

struct stat;

namespace trefomat {

/// The separator a locale writes numbers with; '.' when its decimal point is
/// not one character.
Oddelovac oddelovacZTextu(const QString& desetinnyZnak);
/// The separator of the system's regional settings (LC_ALL, LC_NUMERIC, LANG).
Oddelovac regionalniOddelovac();

/// What the window says, and the batch tool warns, when a log's header has an
/// odd number of tabs.
QString textLicheHlavicky();

/// A file that could not be used: which file, what was being done, and the
/// system's reason, or the program's own.
struct ChybaSouboru {
  enum class Cinnost { Otevreni, Cteni, Vytvoreni, Zapis };
  Cinnost cinnost;
  QString soubor;
  QString duvod;
};

/// The error's text for a message box: "Cannot open file NAME:\nREASON.", in
/// the language of the installed translation.
QString zpravaOChybe(const ChybaSouboru& chyba);

/// The reason a save gives for a symbolic link that it does not follow: one
/// of another user in a sticky folder that anyone may write to.
QString textCizihoOdkazu();

/// The most bytes a log may have: the window's text box counts in int.
inline constexpr qsizetype kNejvetsiLog = INT_MAX - 1;

/// Whether reading or saving may wait on a file: on a FIFO without the other
/// side, or a terminal. The window never waits; the batch tool waits as cat
/// does.
enum class Cekani {
  /// Special files are opened without waiting: a FIFO with no one at the other
  /// end fails (ENXIO), and one that stays silent (or full) for about a second
  /// fails (EAGAIN).
  Nikdy,
  Muze,
};

/// Why a file's bytes are no log's text, which is UTF-8 without zero bytes.
struct VadaTextu {
  enum class Druh {
    /// UTF-16: the file starts with its byte-order mark, or every other byte
    /// of its start is zero.
    Utf16,
    /// A zero byte: the file is no text, or it is damaged.
    NulovyBajt,
    /// Bytes that are no UTF-8 (a byte no UTF-8 has, such as FE or FF, a
    /// sequence cut short, an overlong form, a surrogate): text in another
    /// encoding, or a damaged file. Opened, they would become replacement
    /// characters, and a save would write those over the file's bytes.
    NeniUtf8,
  };
  Druh druh = Druh::NulovyBajt;
  /// The line of the first zero byte or of the first bytes that are no UTF-8,
  /// from 1 (CR LF, a lone CR and a lone LF end a line); 1 for UTF-16.
  qsizetype radek = 1;
};

/// How many bytes of a file's start jeUtf16 judges.
inline constexpr qsizetype kZacatekUtf16 = 1024;
/// Whether a file's start is text in UTF-16: its byte-order mark, or zero
/// bytes at every other place of its first kZacatekUtf16 bytes and nowhere
/// else, as text in the ASCII range has them.
bool jeUtf16(QByteArrayView zacatek);

/// Called with the bytes read so far and the file's size (0 when unknown);
/// returning false stops the reading (ECANCELED).
using PrubehCteni = std::function<bool(qint64 precteno, qint64 celkem)>;

/// A log file's bytes up to its first zero byte, read in pieces, so that a
/// device without end stops at once. Fails (EFBIG) when the text exceeds
/// nejvic bytes, before reading anything when the file's size says so; and
/// (ENOMEM) when there is no memory for it. A zero byte ends what is read; it,
/// UTF-16 and bytes that are no UTF-8 before it are reported in vada (the
/// first of them by line, UTF-16 before all), and the caller decides what to
/// do, as no log has them.
struct CteniSouboru {
  QByteArray data;
  std::optional<ChybaSouboru> chyba;
  std::optional<VadaTextu> vada;
};
CteniSouboru nactiLog(const QString& soubor, qsizetype nejvic = kNejvetsiLog,
                      Cekani cekani = Cekani::Nikdy, const PrubehCteni& prubeh = {});

/// The other decimal separator ('.', or ',' when sep is '.') when a log's data
/// lines do not all read with sep but every one that does not reads with it;
/// nullopt otherwise. Looks at the log's first lines only.
std::optional<Oddelovac> jinyOddelovacLogu(QByteArrayView data, Oddelovac sep);

/// Writes a file whole or fails naming the system's reason, and a failed save
/// leaves the old file as it was. A regular file is written aside and renamed
/// over the old one only when complete, with the old one's owner, group and
/// mode, set-id bits too. Where that cannot be had it is overwritten in place,
/// only once the new size is reserved and found within the process's file-size
/// limit (else EFBIG): in a folder that cannot take the new file, for a file
/// with further hard links (which must stay the same file), and where the new
/// file could not keep the old one's owner, group or mode; the system clears
/// the set-id bits of a file overwritten by others than its owner and root. A
/// new file is written aside too. Where the file system has files without a
/// name (O_TMPFILE) and /proc is there to link one, the file written aside has
/// none until it is complete, so that nothing is left of it however the
/// program ends: a new file then takes its own name, and an old one is
/// replaced through a name beside it that exists only until the rename.
/// Elsewhere it is written under a name beside, a shorter one for a new file
/// whose own leaves no room for the suffix. A FIFO or a device is written as
/// it is, never truncated. A path that names an open descriptor of the process
/// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written through that
/// descriptor, where it stands. A symbolic link keeps pointing where it
/// pointed; a loop of links fails (ELOOP) and changes nothing. A link is
/// followed only where the kernel's fs.protected_symlinks would follow it,
/// whether that is switched on or not: in a sticky folder that anyone may
/// write to, a link of another user than this process's and the folder's
/// owner fails (textCizihoOdkazu) and changes nothing.
class UkladaniSouboru {
 public:
  explicit UkladaniSouboru(QString soubor, Cekani cekani = Cekani::Nikdy);
  ~UkladaniSouboru();
  UkladaniSouboru(const UkladaniSouboru&) = delete;
  UkladaniSouboru& operator=(const UkladaniSouboru&) = delete;

  /// Opens the file; false with chyba() set when it cannot be created.
  bool otevri();
  /// Writes all of data, also when the system takes it in parts; false with
  /// chyba() set when a write fails (a full disk, a size limit). A file
  /// overwritten in place is collected in memory until dokonci.
  bool zapis(QByteArrayView data);
  /// Completes the file (renames it over the old one, or overwrites the old
  /// one in place); after a failure of any step, discards what was written
  /// aside and returns false.
  bool dokonci();
  const std::optional<ChybaSouboru>& chyba() const { return chyba_; }

 private:
  enum class Zpusob { Vedle, NaMiste, Proud };
  bool otevriVedle(const struct stat* stary);
  void otevriSeJmenem(const struct stat* stary);
  bool pojmenujHotovy();
  bool otevriNaMiste(Zpusob zpusob);
  bool otevriDeskriptor(int fd);
  bool selhani(ChybaSouboru::Cinnost cinnost, int chyba);
  void zahodVedlejsi();

  QString soubor_;
  Cekani cekani_;
  QByteArray cesta_;       // where the links end
  QByteArray vedle_;       // the name of the file written aside, if it has one
  bool bezJmena_ = false;  // written aside with no name yet (O_TMPFILE)
  bool novy_ = false;      // there is no old file
  QByteArray naMiste_;     // what an in-place save will write
  mode_t mod_ = 0;         // the old file's mode, set again once written aside
  Zpusob zpusob_ = Zpusob::Vedle;
  int fd_ = -1;
  std::optional<ChybaSouboru> chyba_;
};

/// Makes SIGINT, SIGTERM and SIGHUP remove every file still being written
/// aside under a name before they end the program as they would have (a
/// signal the process ignores stays ignored). For a program without its own
/// handlers.
void mazVedlejsiPriPreruseni();

/// Saves data as the whole file; the error, if any, goes to chyba.
bool ulozSoubor(const QString& soubor, QByteArrayView data, std::optional<ChybaSouboru>& chyba,
                Cekani cekani = Cekani::Nikdy);

}  // namespace trefomat
