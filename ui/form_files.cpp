// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file buttons: saving the log and opening one, with the
// progress, the memory check and the messages of a file that is no log.
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <new>

#include "form.h"
#include "trefomat/files.h"

namespace trefomat::ui {
namespace {

// The steps of an open's progress, and how long an open goes before it shows.
constexpr int kDilkuPrubehu = 1000;
constexpr int kPrubehPoMs = 500;

// The lines of a file as the box makes them: CR LF, CR and LF each end one.
qint64 pocetRadku(QByteArrayView data) {
  qint64 konce = 0;
  const qsizetype n = data.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == n || data[i + 1] != '\n'))) ++konce;
  }
  return konce + 1;
}

}  // namespace

void TForm1::Button4Click() {
  obsluha([this] {
    if (SaveDialog1->exec() == QDialog::Accepted) ulozDo(SaveDialog1->selectedFiles().constFirst());
  });
}

void TForm1::Button5Click() {
  obsluha([this] {
    if (OpenDialog1->exec() == QDialog::Accepted)
      otevriZ(OpenDialog1->selectedFiles().constFirst());
  });
}

bool TForm1::ulozDo(const QString& soubor) {
  std::optional<ChybaSouboru> chyba;
  if (ulozSoubor(soubor, Memo1->textSouboru(), chyba)) return true;
  ukazChybuPozdeji(zpravaOChybe(*chyba));
  return false;
}

bool TForm1::otevriZ(const QString& soubor) {
  // Ticks wait until the file is open: a line they logged meanwhile would go
  // into the log that is being replaced, and be lost with it.
  const QScopedValueRollback hlidka(krokBezi_, true);
  // A long open shows its progress and can be stopped; the window answers
  // meanwhile, its input blocked by the dialog.
  QProgressDialog prubeh(this);
  prubeh.setLabelText(tr("Opening %1").arg(QDir::toNativeSeparators(soubor)));
  prubeh.setRange(0, kDilkuPrubehu);
  prubeh.setWindowModality(Qt::ApplicationModal);
  prubeh.setMinimumDuration(kPrubehPoMs);
  prubeh.setAutoReset(false);
  prubeh.setValue(0);
  const auto ukaz = [&prubeh](qint64 hotovo, qint64 celkem, int od, int po) {
    prubeh.setValue(celkem > 0 ? od + int((po - od) * std::min(hotovo, celkem) / celkem) : od);
    // Until the dialog is up, nothing the user does reaches the window.
    if (!prubeh.isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return !prubeh.wasCanceled();
  };
  // Reading is the small part of the work; making the text the large one.
  constexpr int kCteni = kDilkuPrubehu / 10;
  const auto bezPameti = [&] {
    // The log on screen stays: the new text is made beside it.
    ukazChybuPozdeji(zpravaOChybe({ChybaSouboru::Cinnost::Cteni, soubor, qt_error_string(ENOMEM)}));
    return false;
  };
  // What cannot fit is refused before it is made, by its bytes before they are
  // read, and then by its lines too, which a file of short ones has many of.
  const auto vejdeSe = [this](qint64 bajtu) {
    const qint64 volno = zdrojPameti_();
    return volno < 0 || bajtu <= volno;
  };
  try {
    bool malo = false;
    CteniSouboru cteni =
        nactiLog(soubor, nejvetsiLog_, Cekani::Nikdy, [&](qint64 precteno, qint64 velikost) {
          if (precteno == 0 && !vejdeSe(kPametNaBajt * velikost + kPametNaRadek)) {
            malo = true;
            return false;
          }
          return ukaz(precteno, velikost, 0, kCteni);
        });
    if (malo) return bezPameti();
    if (cteni.chyba) {
      // Stopped by the user: nothing to say.
      if (!prubeh.wasCanceled()) ukazChybuPozdeji(zpravaOChybe(*cteni.chyba));
      return false;
    }
    if (cteni.vada) {
      ukazChybuPozdeji(textVadyTextu(*cteni.vada, soubor));
      return false;
    }
    // The bytes read are there already.
    if (!vejdeSe((kPametNaBajt - 1) * cteni.data.size() + kPametNaRadek * pocetRadku(cteni.data)))
      return bezPameti();
    const auto jiny = jinyOddelovacLogu(cteni.data, oddelovac_);
    NovyText novy(*Memo1, std::move(cteni.data));
    while (novy.dalsiKus()) {
      if (!ukaz(novy.hotovo(), novy.celkem(), kCteni, kDilkuPrubehu)) return false;
    }
    novy.predej();
    logCizi_ = true;
    if (novy.pocetDlouhych() > 0) {
      ukazChybuPozdeji(tr("Line %1 of the file %2 is longer than %3 bytes, longer than any log "
                          "line (lines that long in the file: %4). The box shows the start of "
                          "each, ending in \u2026, and keeps the whole line: it is saved and drawn "
                          "unchanged as long as what the box shows of it is not edited.")
                           .arg(novy.prvniDlouhy())
                           .arg(QDir::toNativeSeparators(soubor))
                           .arg(DlouheRadky::kNejdelsiUkazany)
                           .arg(novy.pocetDlouhych()));
    }
    // Until the user says otherwise, the log is read with the regional
    // separator, as any log is.
    oddelovacCteni_.reset();
    if (jiny) {
      // Asked once the open has returned, as the error boxes are.
      QTimer::singleShot(0, this, [this, jiny = *jiny, soubor] { nabidniOddelovac(jiny, soubor); });
    }
    return true;
  } catch (const std::bad_alloc&) {
    return bezPameti();
  }
}

void TForm1::nabidniOddelovac(Oddelovac jiny, const QString& soubor) {
  const auto text = [](Oddelovac o) { return qText(o.bajty()); };
  QMessageBox otazka(QMessageBox::Question, windowTitle(),
                     tr("The numbers of this log have the decimal separator \"%1\", not \"%2\" "
                        "of your regional settings, so Trajektorije cannot read them. The log "
                        "is opened unchanged; trefomat-batch check %3 names every line that "
                        "does not read.")
                         .arg(text(jiny), text(oddelovac_), QDir::toNativeSeparators(soubor)),
                     QMessageBox::NoButton, this);
  otazka.setInformativeText(tr("Trajektorije can read this log with \"%1\" until another log is "
                               "opened or the run starts over.")
                                .arg(text(jiny)));
  QPushButton* ano =
      otazka.addButton(tr("Read with \"%1\"").arg(text(jiny)), QMessageBox::AcceptRole);
  otazka.setDefaultButton(
      otazka.addButton(tr("Keep \"%1\"").arg(text(oddelovac_)), QMessageBox::RejectRole));
  otazka.exec();
  if (otazka.clickedButton() == ano) oddelovacCteni_ = jiny;
}

QString TForm1::textVadyTextu(const VadaTextu& vada, const QString& soubor) {
  const QString jmeno = QDir::toNativeSeparators(soubor);
  if (vada.druh == VadaTextu::Druh::Utf16) {
    return tr("The file %1 is text in UTF-16; a log is text in UTF-8. It is not opened, and the "
              "log stays as it was; iconv -f UTF-16 -t UTF-8 converts it.")
        .arg(jmeno);
  }
  if (vada.druh == VadaTextu::Druh::NeniUtf8) {
    return tr("Line %1 of the file %2 has bytes that are not UTF-8, which no log has: the file is "
              "text in another encoding, or it is damaged. It is not opened, so that no save can "
              "write replacement characters over them, and the log stays as it was; "
              "trefomat-batch check %2 names the line, and iconv converts text in another "
              "encoding to UTF-8.")
        .arg(vada.radek)
        .arg(jmeno);
  }
  return tr("Line %1 of the file %2 has a zero byte, which no log has: the file is no text, or "
            "it is damaged. It is not opened, so that no save can write a cut log over it, and "
            "the log stays as it was; trefomat-batch check %2 names the line.")
      .arg(vada.radek)
      .arg(jmeno);
}

}  // namespace trefomat::ui
