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

bool jeUtf16(QByteArrayView zacatek) {
  if (zacatek.startsWith("\xFF\xFE") || zacatek.startsWith("\xFE\xFF")) return true;
  const qsizetype n = std::min(zacatek.size(), kZacatekUtf16) & ~qsizetype{1};
  if (n < 2) return false;
  for (const qsizetype nulaNa : {0, 1}) {
    bool stridave = true;
    for (qsizetype i = 0; i < n && stridave; ++i)
      stridave = (zacatek[i] == '\0') == (i % 2 == nulaNa);
    if (stridave) return true;
  }
  return false;
}

QString textCizihoOdkazu() {
  return QCoreApplication::translate(
      "trefomat::Soubory",
      "it is a symbolic link of another user in a sticky folder that anyone may write to; such a "
      "link is not followed, as it could lead the save to any file of yours");
}

namespace {

// The line that the byte after text is in, from 1.
qsizetype radekZa(QByteArrayView text) {
  qsizetype radek = 1;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == n || text[i + 1] != '\n'))) ++radek;
  }
  return radek;
}

// The line of the first bytes in text that are no UTF-8, from 1, as radekZa
// counts; 0 when all of it is UTF-8. A line end is ASCII, which no sequence of
// UTF-8 holds, so the text is UTF-8 exactly when each of its lines is, and the
// first line that is not holds the first bytes that are not.
qsizetype radekMimoUtf8(QByteArrayView text) {
  if (text.isValidUtf8()) return 0;
  qsizetype radek = 1;
  qsizetype zacatek = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    if (!text.sliced(zacatek, i - zacatek).isValidUtf8()) return radek;
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    ++radek;
    zacatek = i + 1;
  }
  return radek;
}

// What no log has in the bytes read up to a zero byte (nula, or -1 when there
// is none), judged as nactiLog says.
std::optional<VadaTextu> vadaTextu(QByteArrayView data, qsizetype nula) {
  // Judged on what has been read, beyond the zero byte too.
  if (jeUtf16(data)) return VadaTextu{VadaTextu::Druh::Utf16, 1};
  const QByteArrayView text = nula < 0 ? data : data.first(nula);
  if (const qsizetype radek = radekMimoUtf8(text))
    return VadaTextu{VadaTextu::Druh::NeniUtf8, radek};
  if (nula < 0) return std::nullopt;
  return VadaTextu{VadaTextu::Druh::NulovyBajt, radekZa(text)};
}

}  // namespace

CteniSouboru nactiLog(const QString& soubor, qsizetype nejvic, Cekani cekani,
                      const PrubehCteni& prubeh) {
  const auto chyba = [&](ChybaSouboru::Cinnost cinnost, int kod) {
    return CteniSouboru{{}, ChybaSouboru{cinnost, soubor, qt_error_string(kod)}, std::nullopt};
  };
  const bool neceka = cekani == Cekani::Nikdy;
  const Deskriptor f(::open(QFile::encodeName(soubor).constData(),
                            O_RDONLY | O_CLOEXEC | (neceka ? O_NONBLOCK : 0)));
  if (f.fd() < 0) return chyba(ChybaSouboru::Cinnost::Otevreni, errno);
  struct stat st {};
  if (::fstat(f.fd(), &st) != 0) return chyba(ChybaSouboru::Cinnost::Otevreni, errno);
  if (S_ISDIR(st.st_mode)) return chyba(ChybaSouboru::Cinnost::Otevreni, EISDIR);
  // A file whose size says it cannot fit is refused before a byte is read.
  const qint64 velikost = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
  if (velikost > nejvic) return chyba(ChybaSouboru::Cinnost::Cteni, EFBIG);
  try {
    // The text ends at the first zero byte: reading stops there, so a device
    // without end such as /dev/zero is read at once.
    constexpr qsizetype kKus = 1 << 20;
    QByteArray data;
    // Room for the whole file at once, so that it is never copied to grow.
    if (velikost > 0) data.reserve(qsizetype(velikost) + kKus);
    if (prubeh && !prubeh(0, velikost)) return chyba(ChybaSouboru::Cinnost::Cteni, ECANCELED);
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
        const std::optional<VadaTextu> vada = vadaTextu(data, nula);
        data.truncate(nula);
        return {std::move(data), std::nullopt, vada};
      }
      if (n == 0) break;
      if (data.size() > nejvic) return chyba(ChybaSouboru::Cinnost::Cteni, EFBIG);
      if (prubeh && !prubeh(data.size(), velikost))
        return chyba(ChybaSouboru::Cinnost::Cteni, ECANCELED);
    }
    const std::optional<VadaTextu> vada = vadaTextu(data, -1);
    return {std::move(data), std::nullopt, vada};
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
