// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <variant>

#include "../controls.h"  // souborovyDialog, the dialogs all windows share
#include "animation.h"
#include "chart_picture.h"
#include "clip.h"
#include "table/controls.h"
#include "table/help.h"
#include "table/keys.h"
#include "table/placement.h"
#include "table/readouts.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"

namespace trefomat::ui {
namespace {

// Joins a running simulation to the window that shows it: a painted table area above, or beside an
// embedded chart, and a panel of controls below. Clicks and keys end in the same handler methods,
// which act on the animation, most of them through the wrapper obsluha_. The animation's signals
// come back to record trail points, the mark of the parting and the outlines, and once an interval
// to refresh the readouts and ask for a repaint. The painted area gets the window's own trails,
// settings, mark and outlines at construction, so later changes are followed just by update(). An
// empty or set mimoCelouObrazovku_ tells normal from full screen.
const QColor kPozadi(48, 48, 48);
// The most characters an offset field's number may have.
constexpr qsizetype kNejdelsiPosun = 200;

}  // namespace

PlochaStolu::PlochaStolu(const TStul& stul, const Stopy& stopy, const NastaveniKresby& nastaveni,
                         const std::optional<ZnackaRozchodu>& znacka,
                         const std::optional<TStul>& obrysy, QWidget* parent)
    : QWidget(parent),
      stul_(stul),
      stopy_(stopy),
      nastaveni_(nastaveni),
      znacka_(znacka),
      obrysy_(obrysy) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Everything is painted: nothing behind it needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Focus by click as well as by Tab, so that a click on the table is enough for Space to reach
  // keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
}

// The border is the widget minus the very aligned rectangle that kresliStul fills with cloth, so
// the two meet with neither gap nor overlap; an opaque widget must cover each of its pixels
// itself. For a widget of 1000 by 600 and a table of 200 by 100, the area inside the margin is 992
// by 592, the scale min(4.96, 5.92) = 4.96, and the table 992 by 496 with strips 52 high above and
// below.
void PlochaStolu::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const int okraj = 4;
  const QRectF oblast = QRectF(rect()).adjusted(okraj, okraj, -okraj, -okraj);
  // Around the table only: a frame at full screen is cheaper by a fill.
  for (const QRect& r : QRegion(rect()).subtracted(obdelnikStolu(oblast, stul_).toAlignedRect()))
    p.fillRect(r, kPozadi);
  // An empty optional becomes a null pointer, which kresliStul takes as nothing to draw. The count
  // it returns is of trail points.
  kreslenoBodu_ = kresliStul(p, oblast, stul_, stopy_, nastaveni_, znacka_ ? &*znacka_ : nullptr,
                             obrysy_ ? &*obrysy_ : nullptr);
}

// A held Space is let through to the base class, as its repeats would switch the run on and off.
// The keypad flag is masked out, so it does not count as a modifier.
void PlochaStolu::keyPressEvent(QKeyEvent* event) {
  // Space is the run's only here: on a button or a box it presses that.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit mezernik();
    // Returning without the base class leaves the event accepted, so a parent does not see this
    // Space as well.
    return;
  }
  QWidget::keyPressEvent(event);
}

// Qt::Window makes this a window of its own even with a parent; the parent is still what
// nastavVelikostStolu places it beside. The order inside matters: the keys need the area and the
// controls, the embedded chart needs the keys and the splitter, and the signals are connected
// last. Until nastavZdrojOddelovace is called, a default Oddelovac serves.
OknoStolu::OknoStolu(Animace& animace, Obsluha obsluha, QWidget* parent)
    : QWidget(parent, Qt::Window),
      animace_(animace),
      obsluha_(std::move(obsluha)),
      zdrojOddelovace_([] { return Oddelovac(); }) {
  setWindowTitle(tr("Trefomat – stůl"));
  plocha_ = new PlochaStolu(animace_.relace.sim.stul, stopy_, nastaveni_, znacka_, obrysy_, this);
  plocha_->setAccessibleName(tr("Stůl"));
  ovladani_ = new OvladaniStolu(animace_.relace.sim.stul, this);
  rozdeleni_ = new QSplitter(Qt::Horizontal, this);
  // Neither the table nor a chart beside it can be dragged down to nothing.
  rozdeleni_->setChildrenCollapsible(false);
  rozdeleni_->addWidget(plocha_);
  auto* vse = new QVBoxLayout(this);
  vse->setContentsMargins(0, 0, 0, 0);
  vse->setSpacing(0);
  // The stretch of 1 gives spare height to the splitter, while the controls keep theirs.
  vse->addWidget(rozdeleni_, 1);
  vse->addWidget(ovladani_);
  setTabOrder(plocha_, ovladani_->startStop);
  auto* klavesy = new KlavesyStolu(*this, *plocha_, *ovladani_,
                                   {.znovu = [this] { znovuClick(); },
                                    .krok = [this] { krokClick(); },
                                    .rychleji = [this] { rychlejiClick(); },
                                    .pomaleji = [this] { pomalejiClick(); },
                                    .obrat = [this] { obratClick(); },
                                    .graf = [this] { grafClick(); },
                                    .celaObrazovka = [this] { celaObrazovka(); },
                                    .napoveda = [this] { napovedaClick(); },
                                    .vratPosun = [this] { vratPosun(); },
                                    .zpet = [this] { opustCelouObrazovku(); }});
  vlozenyGraf_ = std::make_unique<GrafVeStolu>(*this, *rozdeleni_, *klavesy, *ovladani_->graf);
  propojOvladani();
  plocha_->setFocus();
}

QWidget* OknoStolu::grafVeStolu() const { return vlozenyGraf_->graf(); }

// Clips for slides: the recorder is ui/clip.h's, the table as shown its
// frames.
void OknoStolu::nahrajKlipClick() {
  // Each frame carries the readouts, which are not on the table itself.
  prepniNahravani(*plocha_, animace_, [this] {
    const OvladaniStolu& o = *ovladani_;
    QStringList udaje{o.cas->text(), o.vzdalenost->text()};
    if (!o.rozchod->text().isEmpty()) udaje << o.rozchod->text();
    return udaje.join(QStringLiteral("    "));
  });
  // The click has already flipped a checkable action by itself; this sets the check from whether a
  // recording really runs.
  ukazNahravani();
}

// A null from nahravani means that no clip is being recorded. The seconds come from the frame
// count, one frame to a timer period: with a period of 40 ms, 75 frames would read 3 s.
void OknoStolu::ukazNahravani() {
  const NahravaniKlipu* klip = nahravani(*plocha_);
  OvladaniStolu& o = *ovladani_;
  o.nahratKlip->setChecked(klip != nullptr);
  const QString text =
      klip ? tr("● nahrává se klip, %1 s").arg(klip->pocetSnimku() * kPeriodaCasovaceMs / 1000)
           : QString();
  if (o.nahravaniKlipu->text() != text) o.nahravaniKlipu->setText(text);
  o.nahravaniKlipu->setVisible(klip != nullptr);
}

void OknoStolu::ulozObrazekClick() {
  // As the chart's: overwritten without asking, the name taken as typed.
  QFileDialog* dialog = souborovyDialog(this, QFileDialog::AcceptSave);
  dialog->setNameFilters({tr("Obrázek PNG (*.png)"), tr("Obrázek SVG (*.svg)")});
  // The chosen filter goes along with the name, since jmenoSvg decides between SVG and PNG from
  // both.
  if (dialog->exec() == QDialog::Accepted)
    ulozObrazek(dialog->selectedFiles().constFirst(), dialog->selectedNameFilter());
  dialog->deleteLater();
}

// The picture is made in memory first and then written in one call. A failure is told to the user
// here, so the caller need not report a false again.
bool OknoStolu::ulozObrazek(const QString& soubor, const QString& filtr) {
  const QByteArray data =
      jmenoSvg(soubor, filtr) ? obrazekSvg(*plocha_, windowTitle()) : obrazekPng(*plocha_);
  std::optional<ChybaSouboru> chyba;
  if (ulozSoubor(soubor, data, chyba)) return true;
  // Relies on ulozSoubor filling chyba whenever it returns false.
  QMessageBox::warning(this, windowTitle(), zpravaOChybe(*chyba));
  return false;
}

void OknoStolu::propojOvladani() {
  const OvladaniStolu& o = *ovladani_;
  connect(plocha_, &PlochaStolu::mezernik, this, &OknoStolu::startStopClick);
  connect(o.startStop, &QPushButton::clicked, this, &OknoStolu::startStopClick);
  connect(o.znovu, &QPushButton::clicked, this, &OknoStolu::znovuClick);
  connect(o.krok, &QPushButton::clicked, this, &OknoStolu::krokClick);
  connect(o.graf, &QPushButton::clicked, this, &OknoStolu::grafClick);
  connect(o.ulozitObrazek, &QAction::triggered, this, &OknoStolu::ulozObrazekClick);
  connect(o.nahratKlip, &QAction::triggered, this, &OknoStolu::nahrajKlipClick);
  // The default offset is taken from the texts of a fresh Posun, so it is not written down a
  // second time here.
  connect(o.vychozi, &QPushButton::clicked, this,
          [this] { predvolba(qText(Posun().x.text), qText(Posun().y.text)); });
  connect(o.nabidkaLekce, &QMenu::triggered, this, [this](QAction* a) {
    const QStringList xy = a->data().toStringList();
    if (xy.size() == 2) predvolba(xy[0], xy[1]);
  });
  connect(o.rychleji, &QPushButton::clicked, this, &OknoStolu::rychlejiClick);
  connect(o.pomaleji, &QPushButton::clicked, this, &OknoStolu::pomalejiClick);
  connect(o.vymazStopy, &QPushButton::clicked, this, &OknoStolu::vymazStopyClick);
  connect(o.obrat, &QPushButton::clicked, this, &OknoStolu::obratClick);
  connect(o.celaObrazovka, &QPushButton::clicked, this, &OknoStolu::celaObrazovka);
  for (QCheckBox* c : {o.prvniHra, o.druhaHra, o.stopy, o.cislaKouli})
    connect(c, &QCheckBox::toggled, this, &OknoStolu::zmenaNastaveni);
  connect(o.delkaStopy, &QComboBox::currentIndexChanged, this, &OknoStolu::zmenaNastaveni);
  // textChanged fires for setText too, not just for typing, so presets and vratPosun also renew or
  // clear the message.
  for (QLineEdit* e : {o.posunX, o.posunY})
    connect(e, &QLineEdit::textChanged, this, &OknoStolu::zkontrolujPosun);
  // The exact figures on hover.
  o.cas->installEventFilter(this);
  o.vzdalenost->installEventFilter(this);
  o.ozvena->installEventFilter(this);

  connect(&animace_, &Animace::polohy, this, &OknoStolu::zaznamenejPolohy);
  connect(&animace_, &Animace::tikl, this, &OknoStolu::poTiku);
  connect(&animace_, &Animace::intervalSkoncil, this, &OknoStolu::poIntervalu);
  // The trails start afresh before the run hands out its first positions.
  connect(&animace_, &Animace::zacinaZnovu, this, [this] {
    // poTiku sets the mark only while it is empty, so without this reset a new run would keep the
    // old run's parting.
    znacka_.reset();
    obrysy_.reset();
    stopy_.vymaz();
  });
  connect(&animace_, &Animace::zacaloZnovu, this, &OknoStolu::poZnovu);
  connect(&animace_, &Animace::stavZmenen, this, &OknoStolu::ukazStav);
  // Between the intervals too, while the run stands.
  connect(&animace_, &Animace::poObratu, this, &OknoStolu::poObratu);
  // poZnovu serves the return as well: with navrat() set it leaves the echo's readout visible and
  // fills in the result.
  connect(&animace_, &Animace::navrat, this, &OknoStolu::poZnovu);
}

void OknoStolu::nastavZdrojOddelovace(ZdrojOddelovace zdroj) {
  // First of all, because setText below can fire zkontrolujPosun, which reads the fields with the
  // separator this source gives.
  zdrojOddelovace_ = std::move(zdroj);
  // The fields hold pristiPosun(), the label in ukazStav shows posun(); the two can differ until a
  // start over.
  const Posun& p = animace_.relace.pristiPosun();
  ovladani_->posunX->setText(cislo(p.x.hodnota));
  ovladani_->posunY->setText(cislo(p.y.hodnota));
  ovladani_->popisLekce(oddelovac());
  ukazStav();
  ukazUdaje();
}

// The size and place are worked out once, before the first show; later calls leave the window as
// the user has set it.
void OknoStolu::ukaz() {
  if (!velikostNastavena_) {
    velikostNastavena_ = true;
    nastavVelikostStolu(*this, ovladani_->minimumSizeHint());
  }
  show();
  raise();
  activateWindow();
  plocha_->setFocus();
}

void OknoStolu::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Trails are kept only while they are seen; they start where the table is.
  stopy_.vymaz();
  // One point to start from. While the window was hidden zaznamenejPolohy kept nothing, and old
  // points would be joined to the new ones by a straight line the balls never took. A single point
  // draws nothing until the next one comes.
  stopy_.pridej(animace_.relace.sim.stul);
  // poIntervalu does nothing while the window is hidden, so the texts may be behind by now.
  ukazStav();
  ukazUdaje();
}

void OknoStolu::hideEvent(QHideEvent* event) {
  // The chart does not stay hidden in a closed window: it goes back to its
  // own, which Graf in the main window opens.
  if (!event->spontaneous()) vlozenyGraf_->vrat();
  QWidget::hideEvent(event);
}

void OknoStolu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  nastavPismoUdaju();
  // The flag is used up by the first resize after entering or leaving full screen, so later
  // resizes pass false.
  vlozenyGraf_->rozvrhni(std::exchange(sdiletZnovu_, false));
}

// The filter sees the tooltip event before the label does, sets the text and returns false, so the
// label goes on to show what was just set. The exact figures are thus built on hover, not at each
// interval.
bool OknoStolu::eventFilter(QObject* objekt, QEvent* event) {
  // The exact figures, as the log and the record have them.
  OvladaniStolu& o = *ovladani_;
  if (event->type() != QEvent::ToolTip) return false;
  const Relace<float>& relace = animace_.relace;
  if (objekt == o.cas) {
    o.cas->setToolTip(casPresne(relace.sim.stul.cas, zdrojOddelovace_()));
  } else if (objekt == o.vzdalenost) {
    o.vzdalenost->setToolTip(vzdalenostPresne(relace.sim.fVzdalenost(), zdrojOddelovace_()));
  } else if (objekt == o.ozvena) {
    o.ozvena->setToolTip(navratPresne(relace.navrat(), zdrojOddelovace_()));
  }
  return false;
}

// Puts back the offset the next start would use, dropping an unfinished edit. A typed offset
// returns in its typed form; one without text is written from its value.
void OknoStolu::vratPosun() {
  const Posun& p = animace_.relace.pristiPosun();
  const auto text = [this](const SlozkaPosunu& s) {
    return s.text.empty() ? cislo(s.hodnota) : QString::fromStdString(s.text);
  };
  ovladani_->posunX->setText(text(p.x));
  ovladani_->posunY->setText(text(p.y));
  plocha_->setFocus(Qt::OtherFocusReason);
}

void OknoStolu::krokClick() {
  obsluha_([this] { animace_.dalsiTik(); });
}

// Presets are written with a point and must get the current separator, as ctiPosunZPoli reads the
// fields with it: 0.001 becomes 0,001 where that is a comma. The start then goes through the
// fields, exactly as for a typed offset. The copies are needed because replace changes its string
// in place.
void OknoStolu::predvolba(const QString& x, const QString& y) {
  const QString sep = oddelovac();
  ovladani_->posunX->setText(QString(x).replace(u'.', sep));
  ovladani_->posunY->setText(QString(y).replace(u'.', sep));
  znovuClick();
  plocha_->setFocus(Qt::OtherFocusReason);
}

void OknoStolu::grafClick() {
  obsluha_([this] {
    if (vlozenyGraf_->graf()) {
      vlozenyGraf_->vrat();
      return;
    }
    // There may be no source, or the source may have no chart to give; both leave the table as it
    // is.
    QWidget* g = zdrojGrafu_ ? zdrojGrafu_() : nullptr;
    if (!g) return;
    // True outside full screen; for a chart embedded during full screen, opustCelouObrazovku calls
    // dejMistoGrafu on the way out.
    vlozenyGraf_->vloz(*g, !mimoCelouObrazovku_);
  });
  // The button has toggled itself on the click, so it is set back to the truth, also when no chart
  // came.
  ovladani_->graf->setChecked(vlozenyGraf_->graf() != nullptr);
}

void OknoStolu::napovedaClick() { napoveda_ = ukazNapovedu(*this, oddelovac()); }

void OknoStolu::startStopClick() {
  obsluha_([this] { animace_.prepni(); });
}

// An offset that cannot be read shows its message and leaves the current run untouched.
void OknoStolu::znovuClick() {
  obsluha_([this] {
    const CteniPosunu cteni = ctiPosunZPoli();
    if (!cteni.posun) {
      ukazVaduPosunu(cteni);
      return;
    }
    // Before znovu, so that the new run starts with this offset.
    animace_.nastavPosun(*cteni.posun);
    animace_.znovu();
  });
}

void OknoStolu::obratClick() {
  obsluha_([this] { animace_.obrat(); });
}

void OknoStolu::rychlejiClick() { animace_.zrychli(); }

void OknoStolu::pomalejiClick() { animace_.zpomal(); }

void OknoStolu::vymazStopyClick() {
  stopy_.vymaz();
  // The present position becomes the start of the next line; otherwise the stretch up to the next
  // recorded point would be missing.
  stopy_.pridej(animace_.relace.sim.stul);
  plocha_->update();
}

void OknoStolu::celaObrazovka() {
  if (mimoCelouObrazovku_) {
    opustCelouObrazovku();
    return;
  }
  // The stored geometry is also the sign of full screen. A resize during zaberObrazovku comes
  // before this assignment and still picks the small readouts, hence the call to nastavPismoUdaju
  // right after.
  mimoCelouObrazovku_ = zaberObrazovku(*this);
  nastavPismoUdaju();
  // The new size may come later, from the window manager.
  sdiletZnovu_ = true;
  vlozenyGraf_->rozvrhni(true);
}

void OknoStolu::opustCelouObrazovku() {
  if (!mimoCelouObrazovku_) return;
  // Copied before the reset: nastavPismoUdaju must already find the optional empty, while the
  // rectangle is still needed below.
  const QRect mimo = *mimoCelouObrazovku_;
  mimoCelouObrazovku_.reset();
  // The readouts small again first: their full-screen width must not hold
  // the window wider than it was.
  nastavPismoUdaju();
  // Makes the panel take in the smaller font at once, before the window is given its old size.
  ovladani_->layout()->activate();
  vratZCeleObrazovky(*this, mimo);
  // The chart laid here while the screen was the view's gets its room now.
  if (vlozenyGraf_->graf()) dejMistoGrafu(*this);
  sdiletZnovu_ = true;
  vlozenyGraf_->rozvrhni(true);
}

void OknoStolu::nastavPismoUdaju() {
  const QScreen* s = screen();
  ovladani_->nastavPismoUdaju(mimoCelouObrazovku_ && s ? std::optional(s->geometry().height())
                                                       : std::nullopt);
}

// Keeps the first parting only; the mark then stays, through a reversal too, until a start over
// clears it.
void OknoStolu::poTiku() {
  const auto& rozchod = animace_.relace.rozchod();
  if (!znacka_ && rozchod) znacka_ = ZnackaRozchodu{{rozchod->x, rozchod->y}, rozchod->cas};
}

void OknoStolu::zaznamenejPolohy() {
  if (isVisible()) stopy_.pridej(animace_.relace.sim.stul);
}

// Positions and ticks only record; painting waits for the end of the interval, so several ticks
// cost one repaint.
void OknoStolu::poIntervalu() {
  if (!isVisible()) return;
  ukazUdaje();
  ukazNahravani();
  plocha_->update();
}

void OknoStolu::poZnovu() {
  // This is where the echo's readout is hidden, as ukazUdaje only shows it. It comes first, so
  // that a text found there can show the label again.
  if (!animace_.relace.ozvenaBezi() && !animace_.relace.navrat()) ovladani_->ozvena->hide();
  ukazUdaje();
  plocha_->update();
}

void OknoStolu::poObratu() {
  // The outlines are of the table the echo started from. Without an echo the earlier ones stay.
  if (const auto& o = animace_.relace.ozvena()) obrysy_ = o->start;
  poZnovu();
}

void OknoStolu::ukazStav() {
  const Relace<float>& relace = animace_.relace;
  OvladaniStolu& o = *ovladani_;
  const Oddelovac sep = zdrojOddelovace_();
  o.startStop->setText(textStartStop(relace.bezi()));
  o.rychlost->setText(rychlostKeCteni(relace.rychlost().nazev, sep));
  o.pomaleji->setEnabled(relace.indexRychlosti() > 0);
  // The last index is the size less one: with five speeds, index 4 gives 4 + 1 < 5, which is
  // false, and the button goes grey.
  o.rychleji->setEnabled(relace.indexRychlosti() + 1 < kRychlosti.size());
  o.krok->setEnabled(!relace.bezi());
  o.posunStolu->setText(posunNaStole(relace.posun(), sep));
}

QString OknoStolu::oddelovac() const { return textOddelovace(zdrojOddelovace_()); }

void OknoStolu::ukazUdaje() {
  const Relace<float>& relace = animace_.relace;
  OvladaniStolu& o = *ovladani_;
  const UdajeStolu u = udajeStolu(relace.sim.stul.cas, relace.sim.fVzdalenost(),
                                  relace.casRozchodu(), zdrojOddelovace_());
  const auto nastav = [](QLabel* popisek, const QString& text) {
    // A label lays the window out again on every new text: only on a change.
    if (popisek->text() != text) popisek->setText(text);
  };
  nastav(o.cas, u.cas);
  nastav(o.vzdalenost, u.vzdalenost);
  nastav(o.rozchod, u.rozchod);
  const QString ozvena =
      ozvenaKeCteni(relace.zbyvaDoNavratu(), relace.navrat(), zdrojOddelovace_());
  nastav(o.ozvena, ozvena);
  // From the first reversal until a start over, so that the table does not
  // jump between an echo and its return.
  if (!ozvena.isEmpty()) o.ozvena->show();
  const QString popis = ozvena.isEmpty() ? u.popis : u.popis + QStringLiteral(", ") + ozvena;
  // The table is only painted, so a screen reader learns its state from this sentence; it is set
  // just when it differs.
  if (plocha_->accessibleDescription() != popis) plocha_->setAccessibleDescription(popis);
}

CteniPosunu OknoStolu::ctiPosunZPoli() const {
  // A number pasted from elsewhere may run to thousands of digits: it is
  // refused whole, with why, rather than cut to what the field shows.
  const OvladaniStolu& o = *ovladani_;
  for (const auto& [pole, nazev] : {std::pair{o.posunX, tr("Posun koule 3 podél (x)")},
                                    std::pair{o.posunY, tr("Posun koule 3 napříč (y)")}}) {
    // Counted after trimming, as the reading below trims too: 200 characters pass, 201 are
    // refused.
    const qsizetype znaku = pole->text().trimmed().size();
    if (znaku <= kNejdelsiPosun) continue;
    CteniPosunu c;
    c.zprava = tr("%1 má %2 znaků; vezme nejvýš %3, jako 0%4001 nebo 1e-4.")
                   .arg(nazev)
                   .arg(znaku)
                   .arg(kNejdelsiPosun)
                   .arg(oddelovac())
                   .toStdString();
    (pole == o.posunX ? c.vadaX : c.vadaY) = true;
    // Returns at the first field that is too long, with no offset set, so znovuClick does not
    // start. If both are too long, the message names x.
    return c;
  }
  // Spaces around a number are no part of it.
  return ctiPosunRelace(ovladani_->posunX->text().trimmed().toStdString(),
                        ovladani_->posunY->text().trimmed().toStdString(), zdrojOddelovace_(),
                        Ctenar::Okno);
}

// Runs on each edit and only shows or clears the message; the offset is applied by znovuClick.
void OknoStolu::zkontrolujPosun() { ukazVaduPosunu(ctiPosunZPoli()); }

void OknoStolu::ukazVaduPosunu(const CteniPosunu& cteni) {
  ovladani_->zpravaPosunu->setText(QString::fromStdString(cteni.zprava));
  ovladani_->zpravaPosunu->setVisible(!cteni.zprava.empty());
}

// Reads the settings as a whole, whichever box changed. Trails are recorded for both games and up
// to Stopy::kNejdelsi whatever the settings say, so a longer trail or a game shown again has its
// past at once.
void OknoStolu::zmenaNastaveni() {
  nastaveni_ = ovladani_->nastaveni();
  plocha_->update();
}

}  // namespace trefomat::ui
