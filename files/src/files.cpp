// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/files.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <vector>

#include "posix.h"

namespace trefomat {

using soubory::Deskriptor;
using soubory::pockej;

Oddelovac oddelovacZTextu(const QString& desetinnyZnak) {
  const QList<uint> znaky = desetinnyZnak.toUcs4();
  return znaky.size() == 1 ? Oddelovac(znaky.front()) : Oddelovac();
}

Oddelovac regionalniOddelovac() { return oddelovacZTextu(QLocale::system().decimalPoint()); }

QString textLicheHlavicky() { return QStringLiteral("Nesedí počet sloupečků a 2D prostor"); }

QString zpravaOChybe(const ChybaSouboru& chyba) {
  const char* vzor = "";
  switch (chyba.cinnost) {
    case ChybaSouboru::Cinnost::Otevreni:
      vzor = QT_TRANSLATE_NOOP("trefomat::Soubory", "Cannot open file %1:\n%2.");
      break;
    case ChybaSouboru::Cinnost::Cteni:
      vzor = QT_TRANSLATE_NOOP("trefomat::Soubory", "Cannot read file %1:\n%2.");
      break;
    case ChybaSouboru::Cinnost::Vytvoreni:
      vzor = QT_TRANSLATE_NOOP("trefomat::Soubory", "Cannot create file %1:\n%2.");
      break;
    case ChybaSouboru::Cinnost::Zapis:
      vzor = QT_TRANSLATE_NOOP("trefomat::Soubory", "Cannot write file %1:\n%2.");
      break;
  }
  return QCoreApplication::translate("trefomat::Soubory", vzor)
      .arg(QDir::toNativeSeparators(chyba.soubor), chyba.duvod);
}

CteniSouboru nactiLog(const QString& soubor, qsizetype nejvic, Cekani cekani) {
  const auto chyba = [&](ChybaSouboru::Cinnost cinnost, int kod) {
    return CteniSouboru{{}, ChybaSouboru{cinnost, soubor, qt_error_string(kod)}};
  };
  const bool neceka = cekani == Cekani::Nikdy;
  const Deskriptor f(::open(QFile::encodeName(soubor).constData(),
                            O_RDONLY | O_CLOEXEC | (neceka ? O_NONBLOCK : 0)));
  if (f.fd() < 0) return chyba(ChybaSouboru::Cinnost::Otevreni, errno);
  struct stat st {};
  if (::fstat(f.fd(), &st) != 0) return chyba(ChybaSouboru::Cinnost::Otevreni, errno);
  if (S_ISDIR(st.st_mode)) return chyba(ChybaSouboru::Cinnost::Otevreni, EISDIR);
  try {
    // The text ends at the first zero byte: reading stops there, so a device
    // without end such as /dev/zero, or a huge file that is mostly a hole,
    // is read at once.
    constexpr qsizetype kKus = 1 << 20;
    QByteArray data;
    for (;;) {
      const qsizetype pred = data.size();
      data.resize(pred + kKus);
      const ssize_t n = ::read(f.fd(), data.data() + pred, std::size_t(kKus));
      data.resize(pred + std::max<ssize_t>(n, 0));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN && pockej(f.fd(), POLLIN)) continue;
      if (n < 0) return chyba(ChybaSouboru::Cinnost::Cteni, errno);
      // Opened without waiting, a FIFO that no one writes to reads as ended.
      if (n == 0 && pred == 0 && neceka && S_ISFIFO(st.st_mode))
        return chyba(ChybaSouboru::Cinnost::Otevreni, ENXIO);
      const qsizetype nula = data.indexOf('\0', pred);
      if (nula >= 0) {
        data.truncate(nula);
        break;
      }
      if (n == 0) break;
      if (data.size() > nejvic) return chyba(ChybaSouboru::Cinnost::Cteni, EFBIG);
    }
    return {std::move(data), std::nullopt};
  } catch (const std::bad_alloc&) {
    return chyba(ChybaSouboru::Cinnost::Cteni, ENOMEM);
  }
}

std::optional<Oddelovac> jinyOddelovacLogu(QByteArrayView data, Oddelovac sep) {
  const Oddelovac jiny(sep == Oddelovac(U'.') ? U',' : U'.');
  // The start tells; splitting a huge log whole would keep the window busy.
  constexpr qsizetype kZacatek = qsizetype{64} * 1024;
  const QByteArrayView zacatek = data.first(std::min(data.size(), kZacatek));
  TextSouboru text = rozdelText(std::string_view(zacatek.data(), std::size_t(zacatek.size())));
  // A line cut at the end of the start is no line of the log.
  if (zacatek.size() < data.size() && !text.radky.empty()) text.radky.pop_back();
  if (text.radky.empty()) return std::nullopt;
  std::vector<TBod> body(pocetKouliLogu(text.radky.front()));
  float cas = 0;
  bool nejakyNeprecteny = false;
  for (std::size_t k = 1; k < text.radky.size(); ++k) {
    if (fNactiRadek(text.radky[k], sep, cas, body)) continue;
    if (!fNactiRadek(text.radky[k], jiny, cas, body)) return std::nullopt;
    nejakyNeprecteny = true;
  }
  if (!nejakyNeprecteny) return std::nullopt;
  return jiny;
}

}  // namespace trefomat
