// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

#include "accessibility.h"
#include "box_trajectories.h"
#include "chart.h"
#include "table/help.h"
#include "table/readouts.h"
#include "table/window.h"
#include "translations.h"
#include "trefomat/fp.h"
#include "trefomat/run.h"
#include "window_scroll.h"

namespace trefomat::ui {
namespace {

QString nazev() { return QStringLiteral("Trefomat"); }
constexpr QSize kVnejsiVelikost(698, 500);
constexpr QPoint kPoloha(192, 107);
constexpr int kSirkaObrazu = 553;
constexpr int kVyskaObrazu = 265;
// How many of the run's lines go by between two looks at the memory, and how
// long the log's growth must still fit in it: five minutes.
constexpr qint64 kRadkuMeziKontrolami = 256;
constexpr qint64 kMsDale = qint64{5} * 60'000;

QString regionalniDesetinnaTecka() { return QLocale::system().decimalPoint(); }

// The trajectory view's segments on the picture, with the pen they set left
// in place for the next outlines.
class PeroNaPlatne : public KresliciPlocha {
 public:
  explicit PeroNaPlatne(Canvas& platno) : platno_(platno) {}
  void nastavPero(TColor barva) override { platno_.setPenColor(barva); }
  void usecka(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) override {
    platno_.MoveTo(x1, y1);
    platno_.LineTo(x2, y2);
  }

 private:
  Canvas& platno_;
};

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      animace_([this](const std::string& zprava) { ShowMessage(qText(zprava)); }),
      sim_(animace_.relace.sim),
      cilovyCas(animace_.relace.cilovyCas),
      krokBezi_(animace_.krokBezi),
      zdrojOddelovace_(regionalniDesetinnaTecka) {
  zapniPristupnost();
  setWindowTitle(nazev());
  // The controls have fixed sizes made for a small, narrow font.
  QFont pismo = font();
  pismo.setPointSize(8);
  pismo.setStretch(80);
  setFont(pismo);
  move(kPoloha);
  // The frame is not known until the window is shown; see showEvent.
  resize(kVnejsiVelikost);

  vytvorOvladaciPrvky();
  posuvniky_ = new PosuvnikyOkna(*this, kVnejsiVelikost);
  propojObsluhy();
  nastavPoradiFokusu();
  nactiOddelovac();
  FormCreate();
}

void TForm1::vytvorOvladaciPrvky() {
  // Created bottom to top: the check box and Memo2 lie over the picture.
  Image1 = new TImage(kSirkaObrazu, kVyskaObrazu, this);
  Image1->setGeometry(0, 0, kSirkaObrazu, kVyskaObrazu);

  Label1 = new QLabel(QStringLiteral("Celková kinetická energie:"), this);
  Label1->move(560, 40);
  Label1->adjustSize();
  Label2 = new QLabel(QStringLiteral("0"), this);
  Label2->move(560, 56);
  Label2->adjustSize();

  const auto tlacitko = [this](const QString& popis, int x, int y) {
    auto* b = new QPushButton(popis, this);
    b->setGeometry(x, y, 75, 25);
    return b;
  };
  Button3 = tlacitko(QStringLiteral("Start/Stop"), 560, 8);
  Button2 = tlacitko(QStringLiteral("Krok"), 560, 72);
  Button2->hide();
  Button1 = tlacitko(QStringLiteral("Kreslit"), 560, 104);
  Button1->hide();

  CheckBox1 = new QCheckBox(QStringLiteral("Zaznamenávat vzdálenosti odpovídajících koulí"), this);
  CheckBox1->setGeometry(432, 168, 249, 17);
  // It covers the picture under it, as Memo2 does.
  CheckBox1->setAutoFillBackground(true);

  Memo2 = new TMemo(this);
  Memo2->setGeometry(432, 184, 249, 89);
  Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Every log line must stay one line of the box.
  Memo1 = new TMemo(this);
  Memo1->setGeometry(0, 280, 561, 177);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Button4 = tlacitko(QStringLiteral("Uložit"), 568, 280);
  Button5 = tlacitko(QStringLiteral("Otevřít"), 568, 312);
  Button6 = tlacitko(QStringLiteral("Trajektorije"), 568, 360);
  Button7 = tlacitko(tr("Graf"), 568, 392);
  Button8 = tlacitko(tr("Stůl"), 568, 424);
  Button8->setToolTip(tr("Stůl ve vlastním okně, velký, s rychlostí, stopami a během od začátku"));
  // Checked while the run goes: the caption stays.
  Button3->setCheckable(true);
  // Return presses the focused button, as Space does: a plain window's
  // buttons take only Space unless they say so.
  for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8})
    b->setAutoDefault(true);

  // What a screen reader says of the controls that have no caption.
  Image1->setAccessibleName(tr("Stůl"));
  Image1->setAccessibleDescription(tr("Stůl 200 × 100 se dvěma hrami po dvou koulích"));
  Memo1->setAccessibleName(tr("Záznam poloh"));
  Memo2->setAccessibleName(tr("Záznam vzdáleností"));
  Label2->setAccessibleName(tr("Celková kinetická energie"));

  Timer1 = animace_.casovac();

  SaveDialog1 = souborovyDialog(this, QFileDialog::AcceptSave);
  OpenDialog1 = souborovyDialog(this, QFileDialog::AcceptOpen);
}

void TForm1::propojObsluhy() {
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  // A screen reader's Toggle checks the button without clicking it: that
  // too starts or stops the run, so that the button never says it runs
  // while the run stands. After a click the state already matches.
  connect(Button3, &QPushButton::toggled, this, [this] {
    QTimer::singleShot(0, this, [this] {
      if (Button3->isChecked() != animace_.relace.bezi()) Button3Click();
    });
  });
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(&animace_, &Animace::zacinaZnovu, this, &TForm1::zacniZnovu);
  connect(&animace_, &Animace::radekLogu, this, &TForm1::pridejDoLogu);
  connect(&animace_, &Animace::radekZaznamu, this, [this](const QString& radek) {
    if (CheckBox1->isChecked()) Memo2->pridejRadek(radek);
  });
  // Kept whether or not the chart is open, so that it shows the whole run.
  connect(&animace_, &Animace::bodZaznamu, this,
          [this](BodKrivky bod) { zaznamVzdalenosti_.pridej(bod); });
  connect(&animace_, &Animace::zacaloZnovu, this, &TForm1::poZnovu);
  // Whatever else changes the log is the user's: typed, pasted, opened.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!vlastniZapis_) logCizi_ = true;
  });
  animace_.smiZacitZnovu = [this] { return smiZahoditLog(); };
  connect(&animace_, &Animace::stavZmenen, this, &TForm1::ukazStavBehu);
  connect(&animace_, &Animace::hodinyStoji, this, &TForm1::zastavStojiciHodiny);
  // A step of the table view draws as an interval of the timer does.
  connect(&animace_, &Animace::dalsiTikSkoncil, this, [this] {
    obsluha([this] {
      fKresli();
      ukazEnergii();
      if (oknoGrafu_) oknoGrafu_->prekresliZivou();
    });
  });
  // Starting over from this window too, by a key: its controls stay where
  // they are.
  auto* znovu = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
  connect(znovu, &QShortcut::activated, this, [this] { obsluha([this] { animace_.znovu(); }); });
  auto* napoveda = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(napoveda, &QShortcut::activated, this,
          [this] { ukazNapovedu(*this, textOddelovace(oddelovac_)); });
  ukazStavBehu();
}

void TForm1::nastavPoradiFokusu() {
  QWidget* const poradi[] = {Button1, Button2, Memo1,   Button3, Button4,  Button5,
                             Button6, Button7, Button8, Memo2,   CheckBox1};
  for (std::size_t i = 1; i < std::size(poradi); ++i) setTabOrder(poradi[i - 1], poradi[i]);
  // The two buttons before it are hidden.
  Memo1->setFocus();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!velikostUpravena_) {
    velikostUpravena_ = true;
    QTimer::singleShot(0, this, &TForm1::nastavVnejsiVelikost);
  }
}

void TForm1::nastavVnejsiVelikost() {
  const QSize ram = frameGeometry().size() - size();
  // A window manager tells the frame some time after the window is mapped
  // (openbox at a scale factor of 2 took longer than one turn of the event
  // loop): asked again for a second, until there is one. Without a window
  // manager there never is, and the size is already right.
  if (ram.isNull() && zjistovaniRamu_ < 20) {
    ++zjistovaniRamu_;
    QTimer::singleShot(50, this, &TForm1::nastavVnejsiVelikost);
  }
  const QSize vnitrni = kVnejsiVelikost - ram;
  posuvniky_->nastavObsah(vnitrni);
  QSize velikost = vnitrni;
  // Where the design's place would put the bottom of the window, with its
  // buttons, below a short screen (or a large scale factor), it moves up as
  // far as it must. The design's left edge stays unless the screen is
  // narrower than the window. A screen smaller than the window gives it all
  // it has, from its left edge, and the window's scroll bars reach the rest.
  if (const QScreen* obrazovka = screen()) {
    const QRect misto = obrazovka->availableGeometry();
    velikost = velikost.boundedTo(misto.size() - ram);
    const QRect okno(frameGeometry().topLeft(), velikost + ram);
    const int dx = velikost.width() < vnitrni.width() ? misto.left() - okno.left() : 0;
    const int dy = std::max(std::min(0, misto.bottom() - okno.bottom()), misto.top() - okno.top());
    if (dx != 0 || dy != 0) move(pos() + QPoint(dx, dy));
  }
  resize(velikost);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) nactiOddelovac();
  QWidget::changeEvent(event);
}

void TForm1::nactiOddelovac() {
  oddelovac_ = oddelovacZTextu(zdrojOddelovace_());
  animace_.relace.nastavOddelovac(oddelovac_);
}

void TForm1::obsluha(const std::function<void()>& telo) {
  try {
    telo();
  } catch (...) {
    // Nothing may unwind through Qt's event loop.
    ukazChybuPozdeji(textChyby(std::current_exception()));
  }
}

void TForm1::ukazChybuPozdeji(const QString& text) {
  // An error that comes back on every tick while its box is open is shown
  // once, not queued again every 60 ms.
  if (text == zobrazenaChyba_ || cekajiciChyby_.contains(text)) return;
  cekajiciChyby_ << text;
  QTimer::singleShot(0, this, &TForm1::ukazCekajiciChyby);
}

void TForm1::ukazCekajiciChyby() {
  // One box at a time: a box opened inside the open one would nest a new one
  // every tick, without end. The open one's loop shows the rest when it is
  // closed.
  if (chybaZobrazena_) return;
  const QScopedValueRollback hlidka(chybaZobrazena_, true);
  while (!cekajiciChyby_.isEmpty()) {
    zobrazenaChyba_ = cekajiciChyby_.takeFirst();
    QMessageBox::critical(this, nazev(), zobrazenaChyba_);
  }
  zobrazenaChyba_.clear();
}

void TForm1::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, nazev(), text, QMessageBox::Ok, this);
  box.exec();
}

void TForm1::FormCreate() {
  obsluha([this] {
    paleta = kPaleta;
    // The start scene, with the log's header and start line.
    animace_.relace.znovu();
    ukazEnergii();
    fKresli();
  });
}

void TForm1::fKresli() {
  using L = long double;
  Canvas& c = Image1->Canvas();
  c.setBrushColor(clLime);
  c.Rectangle(0, 0, roundHalfEven(sim_.stul.sirka), roundHalfEven(sim_.stul.vyska));
  // Ball 0 is painted last and lies on top.
  for (int i = sim_.stul.pocet - 1; i >= 0; --i) {
    const TKoule& k = sim_.stul.koule[i];
    c.setBrushColor(k.barva);
    c.Ellipse(roundHalfEven(L(k.x) - k.r), roundHalfEven(L(k.y) - k.r), roundHalfEven(L(k.x) + k.r),
              roundHalfEven(L(k.y) + k.r));
  }
}

void TForm1::ukazEnergii() {
  const QString text = qText(cisloText(sim_.fEnergie(), oddelovac_));
  if (text == Label2->text()) return;
  Label2->setText(text);
  Label2->adjustSize();
  // Named by its caption's label, the figure read as its value.
  Label2->setAccessibleDescription(text);
}

void TForm1::Button1Click() {
  obsluha([this] { fKresli(); });
}

void TForm1::Button3Click() {
  obsluha([this] { animace_.stisk(); });
  // A press that failed leaves the run, and so the button, as it was.
  ukazStavBehu();
}

void TForm1::Timer1Timer() {
  if (krokBezi_) return;
  obsluha([this] {
    // At a higher speed the interval has several ticks; the table is drawn
    // after the last.
    animace_.interval();
    fKresli();
    ukazEnergii();
    if (oknoGrafu_) oknoGrafu_->prekresliZivou();
  });
}

void TForm1::zastavStojiciHodiny() {
  // The shared run has stopped its timer: every further tick would do
  // nothing. Said once.
  ukazChybuPozdeji(tr("The simulation has stopped at time %1: in single precision its clock "
                      "cannot advance by 10 from there.")
                       .arg(qText(cisloText(sim_.stul.cas, oddelovac_))));
}

void TForm1::pridejDoLogu(const QString& radek) {
  const QScopedValueRollback vlastni(vlastniZapis_, true);
  Memo1->pridejRadek(radek);
  if (++radkuOdKontroly_ >= kRadkuMeziKontrolami) zkontrolujPamet();
}

void TForm1::zkontrolujPamet() {
  const qint64 ms = odKontroly_.isValid() ? odKontroly_.restart() : 0;
  if (!odKontroly_.isValid()) odKontroly_.start();
  const qint64 radku = std::exchange(radkuOdKontroly_, 0);
  if (pametVarovano_) return;
  const qint64 volno = zdrojPameti_();
  if (volno < 0) return;
  // Said when the log could not grow to twice its size, or not for five more
  // minutes at the pace of the lines since the last look.
  const qint64 log = qint64(Memo1->pocetRadku()) * kPametNaRadekBehu;
  const qint64 dalsich = ms > 0 ? radku * kPametNaRadekBehu * kMsDale / ms : 0;
  if (volno >= std::max(log, dalsich)) return;
  pametVarovano_ = true;
  const auto mb = [](qint64 bajtu) { return QString::number(bajtu / (qint64{1024} * 1024)); };
  // A notice beside the window, which lets the run and its timer go on.
  auto* zprava = new QMessageBox(
      QMessageBox::Warning, nazev(),
      tr("Memory is running short: the log holds %1 lines, some %2 MB, and the system has %3 MB "
         "left for it. The run goes on; Uložit saves the log, and Ctrl+R starts over with an "
         "empty one.")
          .arg(Memo1->pocetRadku())
          .arg(mb(log), mb(volno)),
      QMessageBox::Ok, this);
  zprava->setAttribute(Qt::WA_DeleteOnClose);
  zprava->setModal(false);
  zprava->setObjectName(QStringLiteral("pametDochazi"));
  zprava->show();
}

void TForm1::ukazStavBehu() const {
  const bool bezi = animace_.relace.bezi();
  Button3->setChecked(bezi);
  // Pressed, it must look pressed from across a room, not a shade greyer.
  QPalette barvy = palette();
  if (bezi) barvy.setColor(QPalette::Button, barvy.color(QPalette::Button).darker(135));
  Button3->setPalette(barvy);
  Button3->setToolTip(bezi ? tr("Běh jde: stisk jej zastaví; Ctrl+R začne znovu od času 0")
                           : tr("Běh stojí: stisk jej spustí; Ctrl+R začne znovu od času 0"));
}

void TForm1::zacniZnovu() {
  // As the window was when it was created: the log, the record, the chart's
  // curve and the picture (with its pen) start afresh.
  {
    const QScopedValueRollback vlastni(vlastniZapis_, true);
    Memo1->clear();
  }
  logCizi_ = false;
  oddelovacCteni_.reset();
  // The new log is small again.
  pametVarovano_ = false;
  Memo2->clear();
  zaznamVzdalenosti_ = ZaznamKrivky();
  casRadku = 0;
  body.clear();
  Image1->Canvas() = Canvas(kSirkaObrazu, kVyskaObrazu);
}

void TForm1::poZnovu() {
  obsluha([this] {
    ukazEnergii();
    fKresli();
  });
  if (oknoGrafu_) oknoGrafu_->prekresliZivou();
}

bool TForm1::smiZahoditLog() {
  if (!logCizi_) return true;
  // Asked in the window that asked to start over, the table view's say.
  QMessageBox otazka(QMessageBox::Question, nazev(), tr("Start over from time 0?"),
                     QMessageBox::NoButton,
                     QApplication::activeWindow() ? QApplication::activeWindow() : this);
  otazka.setInformativeText(
      tr("The log in the main window was edited or opened from a file; the new run replaces "
         "it. Uložit saves it first."));
  QPushButton* ano = otazka.addButton(tr("Start over"), QMessageBox::DestructiveRole);
  // A stray Enter or Space keeps the log.
  otazka.setDefaultButton(otazka.addButton(tr("Keep the log"), QMessageBox::RejectRole));
  otazka.exec();
  return otazka.clickedButton() == ano;
}

void TForm1::Button2Click() {
  obsluha([this] {
    animace_.krok();
    fKresli();
  });
}

void TForm1::Button6Click() {
  obsluha([this] {
    // The header's message box lets the window repaint before any line is
    // drawn, which uses up the repaint the picture asked for; the lines show
    // only with one asked for after them, also when an error stops them.
    const auto poKresleni = qScopeGuard([this] { Image1->update(); });
    PeroNaPlatne pero(Image1->Canvas());
    kresliTrajektorieZBoxu(
        *Memo1->document(), static_cast<std::size_t>(Memo1->pocetRadku()),
        oddelovacCteni_.value_or(oddelovac_), paleta, casRadku, body,
        [this] { ShowMessage(textLicheHlavicky()); }, pero);
  });
}

OknoGrafu* TForm1::dejOknoGrafu() {
  if (!oknoGrafu_)
    oknoGrafu_ = new OknoGrafu(
        zaznamVzdalenosti_, [this](const QString& text) { ukazChybuPozdeji(text); }, this);
  return oknoGrafu_;
}

void TForm1::Button7Click() {
  obsluha([this] {
    // A chart of its own would open over the table view and its controls:
    // while the view is open the chart lies beside the table in it, as the
    // view's own Graf lays it.
    if (oknoStolu_ && oknoStolu_->isVisible()) {
      if (!oknoStolu_->grafVeStolu()) oknoStolu_->grafClick();
      oknoStolu_->ukaz();
      return;
    }
    OknoGrafu* graf = dejOknoGrafu();
    graf->show();
    graf->raise();
    graf->activateWindow();
  });
}

void TForm1::Button8Click() {
  obsluha([this] {
    if (!oknoStolu_) {
      oknoStolu_ = new OknoStolu(
          animace_, [this](const std::function<void()>& telo) { obsluha(telo); }, this);
      oknoStolu_->nastavZdrojOddelovace([this] { return oddelovac_; });
      // The same chart as Graf's, shown beside the table instead of alone.
      oknoStolu_->nastavZdrojGrafu([this]() -> QWidget* { return dejOknoGrafu(); });
    }
    oknoStolu_->ukaz();
  });
}

}  // namespace trefomat::ui
