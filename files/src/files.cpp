// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/files.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace trefomat {
namespace {

// Saving aside and renaming would put a new, plain file in the place of these
// and break their link to whatever else uses them. A folder is left to the
// safe save, which refuses it.
bool musiZustatTymSouborem(const QString& soubor) {
  struct stat st {};
  if (::stat(QFile::encodeName(soubor).constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return !S_ISREG(st.st_mode) || st.st_nlink > 1;
}

}  // namespace

Oddelovac oddelovacZTextu(const QString& desetinnaTecka) {
  const QList<uint> znaky = desetinnaTecka.toUcs4();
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

CteniSouboru nactiLog(const QString& soubor, qsizetype nejvic) {
  QFile f(soubor);
  if (!f.open(QIODevice::ReadOnly))
    return {{}, ChybaSouboru{ChybaSouboru::Cinnost::Otevreni, soubor, f.errorString()}};
  // The text ends at the first zero byte: reading stops there, so a device
  // without end such as /dev/zero, or a huge file that is mostly a hole,
  // is read at once.
  constexpr qint64 kKus = 1 << 20;
  QByteArray data;
  for (;;) {
    const qsizetype pred = data.size();
    data.resize(pred + kKus);
    const qint64 n = f.read(data.data() + pred, kKus);
    data.resize(pred + std::max<qint64>(n, 0));
    const qsizetype nula = data.indexOf('\0', pred);
    if (nula >= 0) {
      data.truncate(nula);
      break;
    }
    if (n <= 0) break;
    if (data.size() > nejvic)
      return {{}, ChybaSouboru{ChybaSouboru::Cinnost::Cteni, soubor, qt_error_string(EFBIG)}};
  }
  if (f.error() != QFileDevice::NoError)
    return {{}, ChybaSouboru{ChybaSouboru::Cinnost::Cteni, soubor, f.errorString()}};
  return {std::move(data), std::nullopt};
}

UkladaniSouboru::UkladaniSouboru(QString soubor) : soubor_(std::move(soubor)) {}

UkladaniSouboru::~UkladaniSouboru() = default;

bool UkladaniSouboru::otevri() {
  // Unbuffered, so that every write reaches the system here and its failure
  // is seen with its reason.
  QIODevice::OpenMode rezim = QIODevice::WriteOnly | QIODevice::Unbuffered;
  if (musiZustatTymSouborem(soubor_)) {
    zarizeni_ = std::make_unique<QFile>(soubor_);
    rezim |= QIODevice::Truncate;
  } else {
    auto f = std::make_unique<QSaveFile>(soubor_);
    // A folder that cannot take the file written aside still lets a writable
    // file be overwritten in place.
    f->setDirectWriteFallback(true);
    zarizeni_ = std::move(f);
  }
  return zarizeni_->open(rezim) || selhani(ChybaSouboru::Cinnost::Vytvoreni);
}

bool UkladaniSouboru::zapis(QByteArrayView data) {
  if (chyba_ || !zarizeni_) return false;
  // A write cut short by a full disk or a size limit is no error to QFile;
  // writing the rest is.
  for (qsizetype hotovo = 0; hotovo < data.size();) {
    const qint64 n = zarizeni_->write(data.data() + hotovo, data.size() - hotovo);
    if (n <= 0) return selhani(ChybaSouboru::Cinnost::Zapis);
    hotovo += n;
  }
  return true;
}

bool UkladaniSouboru::dokonci() {
  if (!zarizeni_) return false;
  auto* bezpecne = dynamic_cast<QSaveFile*>(zarizeni_.get());
  if (chyba_) {
    if (bezpecne) bezpecne->cancelWriting();
    return false;
  }
  if (bezpecne) return bezpecne->commit() || selhani(ChybaSouboru::Cinnost::Zapis);
  zarizeni_->close();
  return zarizeni_->error() == QFileDevice::NoError || selhani(ChybaSouboru::Cinnost::Zapis);
}

bool UkladaniSouboru::selhani(ChybaSouboru::Cinnost cinnost) {
  // Taken before anything cancels the writing, which forgets it.
  if (!chyba_) chyba_ = ChybaSouboru{cinnost, soubor_, zarizeni_->errorString()};
  if (auto* bezpecne = dynamic_cast<QSaveFile*>(zarizeni_.get())) bezpecne->cancelWriting();
  return false;
}

bool ulozSoubor(const QString& soubor, QByteArrayView data, std::optional<ChybaSouboru>& chyba) {
  UkladaniSouboru f(soubor);
  const bool ok = f.otevri() && f.zapis(data) && f.dokonci();
  chyba = f.chyba();
  return ok;
}

}  // namespace trefomat
