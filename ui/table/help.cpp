// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/help.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace trefomat::ui {

// Shows the program's help in a dialog: a text browser filled with HTML from the static text
// method, and a button to close it. ukazNapovedu is the way in. It keeps one dialog for each
// window, creating it at the first request and afterwards only rewriting its text, so the decimal
// separator in the lesson's offsets follows the one passed in at each call.
NapovedaStolu::NapovedaStolu(const QString& oddelovac, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Trefomat – nápověda"));
  auto* text = new QTextBrowser(this);
  text->setAccessibleName(tr("Nápověda"));
  // Qualified because the local variable text hides the method of the same name.
  text->setHtml(NapovedaStolu::text(oddelovac));
  auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Qt's own word is English wherever its Czech translation is not loaded,
  // as under C.UTF-8; the text above is Czech everywhere.
  tlacitka->button(QDialogButtonBox::Close)->setText(tr("Zavřít"));
  // The Close button has the reject role, so pressing it arrives as rejected. Closing only hides
  // the dialog, which stays with its parent for ukazNapovedu to find again.
  connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* vse = new QVBoxLayout(this);
  vse->addWidget(text);
  vse->addWidget(tlacitka);
  // No larger than the screen, with room for the title bar: at a projector's
  // scale a small screen is shorter than the text, and Zavřít must stay on it.
  const QScreen* obrazovka = parent ? parent->screen() : screen();
  // On an available area of 800 x 480 the limit is 784 x 432, so the dialog becomes 560 x 432; on
  // a large screen it stays 560 x 520.
  resize(QSize(560, 520).boundedTo(obrazovka->availableGeometry().size() - QSize(16, 48)));
}

// Relies on the browser the constructor made being the dialog's only one, so the search needs no
// name and can't come back empty.
void NapovedaStolu::nastavOddelovac(const QString& oddelovac) {
  findChild<QTextBrowser*>()->setHtml(text(oddelovac));
}

NapovedaStolu* ukazNapovedu(QWidget& okno, const QString& oddelovac) {
  // Direct children only: a help dialog belonging to another window nested under okno must not be
  // taken for okno's own.
  auto* napoveda = okno.findChild<NapovedaStolu*>(QString(), Qt::FindDirectChildrenOnly);
  if (napoveda) {
    napoveda->nastavOddelovac(oddelovac);
  } else {
    // okno becomes the parent and owner, so the dialog is destroyed with it.
    napoveda = new NapovedaStolu(oddelovac, &okno);
  }
  napoveda->show();
  // For a dialog that is already open show changes nothing, so it has to be raised and activated
  // to come out from behind other windows.
  napoveda->raise();
  napoveda->activateWindow();
  return napoveda;
}

QString NapovedaStolu::text(const QString& oddelovac) {
  // The lesson's offsets as the field under this locale takes them.
  const QString tisicina = QStringLiteral("0") + oddelovac + QStringLiteral("001");
  // The pieces join into a single string for translation. The one arg call fills both places
  // marked %1, so a per cent sign followed by a digit can't be used in the text for anything else.
  return tr("<h3>Co stůl ukazuje</h3>"
            "<p>Dvě hry kulečníku na jednom stole: první hra jsou plné koule 1 a 2, druhá kroužky "
            "3 a "
            "4. "
            "Koule 3 začíná o nepatrný posun jinde než koule 1. Dokud kroužek sedí na kouli, hry "
            "se "
            "shodují; když se vzdálenost koulí dostane na 10, stůl napíše, kdy se rozešly, a "
            "označí to "
            "místo křížkem.</p>"
            "<h3>Lekce ve třech krocích</h3>"
            "<ol><li>Mezerník: běh se spustí, hry se rozejdou v čase 2151.</li>"
            "<li>Lekce, 2. krok (podél 0, napříč %1), pak mezerník: rozejdou se v čase 1141. "
            "Podél %1: v čase 2621.</li>"
            "<li>Graf: vzdálenost v čase na logaritmické ose, vedle stolu. V grafu zvolte double, "
            "pak Dekády napříč: každý desetkrát menší posun přidá jen pár set časových jednotek."
            "</li></ol>"
            "<h3>Obrácený čas</h3>"
            "<p>Obrátit čas (V) obrátí rychlosti všech koulí: koule se vracejí po svých drahách "
            "ke startu, který ukazují čárkované kroužky, a v čase návratu se běh zastaví. Obráceno "
            "po 1000 se obě hry vrátí; po 3000 se ve float nevrátí, protože se zaokrouhlení na "
            "cestě "
            "tam na cestě zpět zesílí.</p>"
            "<h3>Klávesy</h3>"
            "<table>"
            "<tr><td>mezerník</td><td>start a stop (když je vybrán stůl)</td></tr>"
            "<tr><td>R</td><td>znovu od času 0 s posunem z polí</td></tr>"
            "<tr><td>šipka vpravo</td><td>jeden krok, když běh stojí</td></tr>"
            "<tr><td>+ a −</td><td>rychleji a pomaleji</td></tr>"
            "<tr><td>V, Backspace</td><td>obrátit čas</td></tr>"
            "<tr><td>G</td><td>graf vedle stolu a zpět</td></tr>"
            "<tr><td>F11, Esc</td><td>celá obrazovka a zpět</td></tr>"
            "<tr><td>Enter, Esc v poli</td><td>posun platí (jako Znovu), nebo se vrátí</td></tr>"
            "<tr><td>Tab</td><td>další ovládací prvek; mezerník nebo Enter jej stiskne</td></tr>"
            "<tr><td>F1</td><td>tato nápověda</td></tr>"
            "</table>"
            "<h3>Hlavní okno</h3>"
            "<table>"
            "<tr><td>Tab</td><td>další ovládací prvek; mezerník nebo Enter jej stiskne</td></tr>"
            "<tr><td>Ctrl+Tab v záznamu</td><td>tabulátor mezi sloupečky</td></tr>"
            "<tr><td>Ctrl+R</td><td>znovu od času 0</td></tr>"
            "</table>"
            "<p>Na projektoru pomůže i QT_SCALE_FACTOR=2 před spuštěním programu.</p>")
      .arg(tisicina);
}

}  // namespace trefomat::ui
