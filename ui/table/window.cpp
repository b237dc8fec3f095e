// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <variant>

#include "../controls.h"  // souborovyDialog, the dialogs all windows share
#include "animation.h"
#include "chart_picture.h"
#include "clip.h"
#include "table/controls.h"
#include "table/placement.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"

namespace trefomat::ui {
namespace {

const QColor kPozadi(48, 48, 48);

// The keys of the view besides Space; a chart lying in the view gives up its
// own keys of these while it is there.
const QKeySequence kZnovu(Qt::Key_R);
const QKeySequence kKrok(Qt::Key_Right);
const QKeySequence kGraf(Qt::Key_G);
const QKeySequence kCelaObrazovka(Qt::Key_F11);
const QKeySequence kZpet(Qt::Key_Escape);
const QKeySequence kNapoveda(Qt::Key_F1);

// The readouts' height in full screen, as a share of the screen's: the
// digits stay about 4 % of it, readable from the back of a classroom.
constexpr double kPismoUdajuCelaObrazovka = 0.058;

bool jeTextovePole(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) != nullptr; }

}  // namespace

PlochaStolu::PlochaStolu(const TStul& stul, const Stopy& stopy, const NastaveniKresby& nastaveni,
                         const std::optional<ZnackaRozchodu>& znacka, QWidget* parent)
    : QWidget(parent), stul_(stul), stopy_(stopy), nastaveni_(nastaveni), znacka_(znacka) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Everything is painted: nothing behind it needs drawing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void PlochaStolu::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const int okraj = 4;
  const QRectF oblast = QRectF(rect()).adjusted(okraj, okraj, -okraj, -okraj);
  // Around the table only: a frame at full screen is cheaper by a fill.
  for (const QRect& r : QRegion(rect()).subtracted(obdelnikStolu(oblast, stul_).toAlignedRect()))
    p.fillRect(r, kPozadi);
  kreslenoBodu_ = kresliStul(p, oblast, stul_, stopy_, nastaveni_, znacka_ ? &*znacka_ : nullptr);
}

void PlochaStolu::keyPressEvent(QKeyEvent* event) {
  // Space is the run's only here: on a button or a box it presses that.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit mezernik();
    return;
  }
  QWidget::keyPressEvent(event);
}

OknoStolu::OknoStolu(Animace& animace, Obsluha obsluha, QWidget* parent)
    : QWidget(parent, Qt::Window),
      animace_(animace),
      obsluha_(std::move(obsluha)),
      zdrojOddelovace_([] { return Oddelovac(); }) {
  setWindowTitle(tr("Trefomat – stůl"));
  plocha_ = new PlochaStolu(animace_.beh.sim.stul, stopy_, nastaveni_, znacka_, this);
  plocha_->setAccessibleName(tr("Stůl"));
  ovladani_ = new OvladaniStolu(animace_.beh.sim.stul, this);
  rozdeleni_ = new QSplitter(Qt::Horizontal, this);
  rozdeleni_->setChildrenCollapsible(false);
  rozdeleni_->addWidget(plocha_);
  auto* vse = new QVBoxLayout(this);
  vse->setContentsMargins(0, 0, 0, 0);
  vse->setSpacing(0);
  vse->addWidget(rozdeleni_, 1);
  vse->addWidget(ovladani_);
  setTabOrder(plocha_, ovladani_->startStop);
  vytvorKlavesy();
  propojOvladani();
  plocha_->setFocus();
}

// Clips for slides: the recorder is ui/clip.h's, the table as shown its
// frames.
void OknoStolu::nahrajKlipClick() {
  ovladani_->nahratKlip->setChecked(prepniNahravani(*plocha_, animace_));
}

void OknoStolu::ulozObrazekClick() {
  // As the chart's: overwritten without asking, the name taken as typed.
  QFileDialog* dialog = souborovyDialog(this, QFileDialog::AcceptSave);
  dialog->setNameFilters({tr("Obrázek PNG (*.png)"), tr("Obrázek SVG (*.svg)")});
  if (dialog->exec() == QDialog::Accepted)
    ulozObrazek(dialog->selectedFiles().constFirst(), dialog->selectedNameFilter());
  dialog->deleteLater();
}

bool OknoStolu::ulozObrazek(const QString& soubor, const QString& filtr) {
  const QByteArray data =
      jmenoSvg(soubor, filtr) ? obrazekSvg(*plocha_, windowTitle()) : obrazekPng(*plocha_);
  std::optional<ChybaSouboru> chyba;
  if (ulozSoubor(soubor, data, chyba)) return true;
  QMessageBox::warning(this, windowTitle(), zpravaOChybe(*chyba));
  return false;
}

void OknoStolu::vytvorKlavesy() {
  const auto klavesy = [this](const QList<QKeySequence>& sekvence, void (OknoStolu::*akce)()) {
    auto* a = new QAction(this);
    a->setShortcuts(sekvence);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, akce);
  };
  // A text field takes the printable keys and the arrows before these: in a
  // field typing only types.
  klavesy({kZnovu}, &OknoStolu::znovuClick);
  klavesy({kKrok}, &OknoStolu::krokClick);
  klavesy({Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus},
          &OknoStolu::rychlejiClick);
  klavesy({Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, &OknoStolu::pomalejiClick);
  klavesy({kGraf}, &OknoStolu::grafClick);
  klavesy({kCelaObrazovka}, &OknoStolu::celaObrazovka);
  klavesy({kNapoveda}, &OknoStolu::napovedaClick);
  // Esc in a field gives the keys back to the table, the field unchanged.
  klavesy({kZpet}, &OknoStolu::vratPosunNeboOkno);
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
  connect(o.vychozi, &QPushButton::clicked, this,
          [this] { predvolba(QStringLiteral("0.1"), QStringLiteral("0")); });
  connect(o.nabidkaLekce, &QMenu::triggered, this, [this](QAction* a) {
    const QStringList xy = a->data().toStringList();
    if (xy.size() == 2) predvolba(xy[0], xy[1]);
  });
  connect(o.rychleji, &QPushButton::clicked, this, &OknoStolu::rychlejiClick);
  connect(o.pomaleji, &QPushButton::clicked, this, &OknoStolu::pomalejiClick);
  connect(o.vymazStopy, &QPushButton::clicked, this, &OknoStolu::vymazStopyClick);
  connect(o.celaObrazovka, &QPushButton::clicked, this, &OknoStolu::celaObrazovka);
  for (QCheckBox* c : {o.prvniHra, o.druhaHra, o.stopy, o.cislaKouli})
    connect(c, &QCheckBox::toggled, this, &OknoStolu::zmenaNastaveni);
  connect(o.delkaStopy, &QComboBox::currentIndexChanged, this, &OknoStolu::zmenaNastaveni);
  for (QLineEdit* e : {o.posunX, o.posunY}) {
    connect(e, &QLineEdit::textChanged, this, &OknoStolu::zkontrolujPosun);
    // Enter applies the offset as Znovu does and gives the keys back to the
    // table; a refused one keeps the field for correcting.
    connect(e, &QLineEdit::returnPressed, this, [this] {
      znovuClick();
      if (ovladani_->zpravaPosunu->isHidden()) vratKlavesyStolu();
    });
    e->installEventFilter(this);
  }
  o.cas->installEventFilter(this);
  o.vzdalenost->installEventFilter(this);
  // After a click on a button or a box the keys go back to the table; from
  // the keyboard the focus stays where Tab put it.
  for (QWidget* w : ovladani_->findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
      w->installEventFilter(this);
  }

  connect(&animace_, &Animace::zalogovanyKrok, this, &OknoStolu::zaznamenejPolohy);
  connect(&animace_, &Animace::tikl, this, &OknoStolu::zaznamenejPolohy);
  connect(&animace_, &Animace::tikl, this, &OknoStolu::poTiku);
  connect(&animace_, &Animace::intervalSkoncil, this, &OknoStolu::poIntervalu);
  connect(&animace_, &Animace::zacaloZnovu, this, &OknoStolu::poZnovu);
  connect(&animace_, &Animace::stavZmenen, this, &OknoStolu::ukazStav);
}

void OknoStolu::nastavZdrojOddelovace(ZdrojOddelovace zdroj) {
  zdrojOddelovace_ = std::move(zdroj);
  const Posun& p = animace_.beh.pristiPosun();
  ovladani_->posunX->setText(cislo(p.x.hodnota));
  ovladani_->posunY->setText(cislo(p.y.hodnota));
  popisPredvolby();
  ukazStav();
  ukazUdaje();
}

void OknoStolu::popisPredvolby() {
  const QString sep = oddelovac();
  const QList<QAction*> akce = ovladani_->nabidkaLekce->actions();
  const QString kroky[] = {tr("1. krok lekce"), tr("2. krok lekce"), tr("2. krok lekce, pak")};
  for (qsizetype i = 0; i < akce.size() && i < qsizetype(std::size(kroky)); ++i) {
    QStringList xy = akce[i]->data().toStringList();
    for (QString& t : xy) t.replace(u'.', sep);
    if (xy.size() == 2) akce[i]->setText(tr("%1: podél %2, napříč %3").arg(kroky[i], xy[0], xy[1]));
  }
}

void OknoStolu::ukaz() {
  if (!velikostNastavena_) {
    velikostNastavena_ = true;
    nastavVelikost();
  }
  show();
  raise();
  activateWindow();
  plocha_->setFocus();
}

void OknoStolu::nastavVelikost() {
  // The table at 800 by 400 where the screen has room for it and the frame,
  // smaller where it has not; beside the main window's buttons and boxes,
  // never over them.
  const QScreen* obrazovka = screen();
  const QSize panel = ovladani_->minimumSizeHint();
  QRect misto = obrazovka ? obrazovka->availableGeometry() : QRect(0, 0, 1024, 768);
  // The table's height in a room, 0 where the controls do not fit.
  const auto stul = [&panel](QSize k) {
    if (k.width() < panel.width() + kRam.width()) return 0.0;
    const double vyska = std::min((k.width() - kRam.width() - 8) / 2.0,
                                  double(k.height() - kRam.height() - panel.height() - 8));
    return vyska >= 100 ? vyska : 0.0;
  };
  const std::optional<QRect> vedle = mistoVedleHlavniho(stul);
  if (vedle) misto = *vedle;
  const QSize volno = misto.size() - kRam;
  const int sirka = std::clamp(volno.width(), panel.width(), std::max(panel.width(), 808));
  const int vyska =
      std::clamp((sirka - 8) / 2 + 8, 108, std::max(108, volno.height() - panel.height()));
  // A screen too low for the width takes a narrower window, not bars.
  resize(std::max(panel.width(), 2 * (vyska - 8) + 8), vyska + panel.height());
  if (vedle) {
    // In the middle of its room, as high as the room allows.
    move(vedle->topLeft() + QPoint(std::max(0, (misto.width() - width() - kRam.width()) / 2), 0));
  }
}

std::optional<QRect> OknoStolu::mistoVedleHlavniho(const std::function<double(QSize)>& stul) {
  const QScreen* obrazovka = screen();
  if (!obrazovka) return std::nullopt;
  return mistoVedle(parentWidget(), obrazovka->availableGeometry(), stul);
}

void OknoStolu::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Trails are kept only while they are seen; they start where the table is.
  stopy_.vymaz();
  stopy_.pridej(animace_.beh.sim.stul);
  ukazStav();
  ukazUdaje();
}

void OknoStolu::hideEvent(QHideEvent* event) {
  // The chart does not stay hidden in a closed window: it goes back to its
  // own, which Graf in the main window opens.
  if (!event->spontaneous()) vratGraf();
  QWidget::hideEvent(event);
}

void OknoStolu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  nastavPismoUdaju();
  rozvrhniGraf(std::exchange(sdiletZnovu_, false));
}

bool OknoStolu::eventFilter(QObject* objekt, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(objekt);
  if (!w) return false;
  if (jeTextovePole(w)) {
    // A click into a field selects its text, so that typing replaces it.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
      auto* pole = static_cast<QLineEdit*>(w);
      QTimer::singleShot(0, pole, &QLineEdit::selectAll);
    }
    return false;
  }
  OvladaniStolu& o = *ovladani_;
  if (event->type() == QEvent::ToolTip && (w == o.cas || w == o.vzdalenost)) {
    // The exact figures, as the log and the record have them.
    const Beh& beh = animace_.beh;
    if (w == o.cas) {
      o.cas->setToolTip(tr("Čas: %1").arg(cislo(beh.sim.stul.cas)));
    } else {
      o.vzdalenost->setToolTip(tr("Vzdálenost koulí 1 a 3 plus vzdálenost koulí 2 a 4 po "
                                  "posledním tiku, jako v záznamu: %1")
                                   .arg(cislo(beh.sim.fVzdalenost())));
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // After the click has done its work.
    QTimer::singleShot(0, this, &OknoStolu::vratKlavesyStolu);
  } else if (event->type() == QEvent::KeyPress) {
    // Return presses the focused button or toggles the focused box, as Space
    // does.
    const auto* k = static_cast<QKeyEvent*>(event);
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      auto* p = qobject_cast<QPushButton*>(b);
      if (p && p->menu()) {
        p->showMenu();
      } else {
        b->click();
      }
      return true;
    }
  }
  return false;
}

void OknoStolu::vratKlavesyStolu() {
  // Not out of a field the user has just clicked into.
  plocha_->setFocus(Qt::OtherFocusReason);
}

void OknoStolu::vratPosun() {
  const Posun& p = animace_.beh.pristiPosun();
  const auto text = [this](const SlozkaPosunu& s) {
    return s.text.empty() ? cislo(s.hodnota) : QString::fromStdString(s.text);
  };
  ovladani_->posunX->setText(text(p.x));
  ovladani_->posunY->setText(text(p.y));
  plocha_->setFocus(Qt::OtherFocusReason);
}

void OknoStolu::vratPosunNeboOkno() {
  if (jeTextovePole(focusWidget())) {
    vratPosun();
  } else {
    opustCelouObrazovku();
  }
}

void OknoStolu::krokClick() {
  obsluha_([this] { animace_.krok(); });
}

void OknoStolu::predvolba(const QString& x, const QString& y) {
  const QString sep = oddelovac();
  ovladani_->posunX->setText(QString(x).replace(u'.', sep));
  ovladani_->posunY->setText(QString(y).replace(u'.', sep));
  znovuClick();
  plocha_->setFocus(Qt::OtherFocusReason);
}

void OknoStolu::grafClick() {
  obsluha_([this] {
    if (graf_) {
      vratGraf();
      return;
    }
    QWidget* g = zdrojGrafu_ ? zdrojGrafu_() : nullptr;
    if (!g) return;
    if (g->isWindow() && g->isVisible()) grafVlastni_ = g->geometry();
    // The chart's own keys that clash with the view's give way while it lies
    // here: the view's act on the run.
    const QKeySequence nase[] = {kZnovu, kKrok, kGraf, kCelaObrazovka, kZpet, kNapoveda};
    for (QShortcut* k : g->findChildren<QShortcut*>()) {
      if (std::find(std::begin(nase), std::end(nase), k->key()) != std::end(nase) &&
          k->isEnabled()) {
        k->setEnabled(false);
        vypnuteKlavesy_.emplace_back(k);
      }
    }
    graf_ = g;
    rozdeleni_->addWidget(g);
    g->show();
    if (!mimoCelouObrazovku_) {
      dejMistoGrafu();
    }
    rozvrhniGraf(true);
    ovladani_->graf->setChecked(true);
  });
  ovladani_->graf->setChecked(graf_ != nullptr);
}

void OknoStolu::dejMistoGrafu() {
  // Room for both, as much as the screen has beside the main window's
  // controls, up to twice the table alone; no larger when asked again.
  const QScreen* s = screen();
  if (!s) return;
  const auto velikost = [this](QSize k) {
    return QSize(std::min(k.width() - kRam.width(), std::max(width(), 2 * 808)),
                 std::min(k.height() - kRam.height(), std::max(height(), 900)));
  };
  const auto plocha = [&velikost](QSize k) {
    const QSize v = velikost(k);
    return v.isValid() ? double(v.width()) * v.height() : 0.0;
  };
  const QRect misto = mistoVedleHlavniho(plocha).value_or(s->availableGeometry());
  const QSize chce = velikost(misto.size()).expandedTo(minimumSizeHint());
  resize(chce);
  move(std::clamp(x(), misto.left(),
                  std::max(misto.left(), misto.right() - chce.width() - kRam.width())),
       std::clamp(y(), misto.top(),
                  std::max(misto.top(), misto.bottom() - chce.height() - kRam.height())));
}

void OknoStolu::vratGraf() {
  if (!graf_) return;
  QWidget* g = graf_;
  graf_ = nullptr;
  for (const QPointer<QShortcut>& k : vypnuteKlavesy_) {
    if (k) k->setEnabled(true);
  }
  vypnuteKlavesy_.clear();
  g->hide();
  g->setParent(parentWidget() ? parentWidget() : nullptr, Qt::Window);
  if (grafVlastni_) {
    g->setGeometry(*grafVlastni_);
    grafVlastni_.reset();
  }
  ovladani_->graf->setChecked(false);
}

void OknoStolu::rozvrhniGraf(bool znovu) {
  if (!graf_) return;
  // Beside the table on a wide window, below it on a tall one or where the
  // chart's controls would leave the table too narrow; the table keeps a
  // little more than half.
  const QSize s = rozdeleni_->size();
  const bool vedle = s.width() >= s.height() * 6 / 5 &&
                     s.width() - graf_->minimumSizeHint().width() >= s.width() * 2 / 5;
  const Qt::Orientation smer = vedle ? Qt::Horizontal : Qt::Vertical;
  if (znovu || rozdeleni_->orientation() != smer || rozdeleni_->sizes().value(1) == 0) {
    rozdeleni_->setOrientation(smer);
    const int delka = smer == Qt::Horizontal ? s.width() : s.height();
    rozdeleni_->setSizes({delka * 11 / 20, delka - delka * 11 / 20});
  }
}

void OknoStolu::napovedaClick() {
  if (!napoveda_) {
    napoveda_ = new QDialog(this);
    napoveda_->setWindowTitle(tr("Trefomat – nápověda"));
    auto* text = new QTextBrowser(napoveda_);
    text->setAccessibleName(tr("Nápověda"));
    text->setHtml(tr(
        "<h3>Co stůl ukazuje</h3>"
        "<p>Dvě hry kulečníku na jednom stole: první hra jsou plné koule 1 a 2, druhá kroužky 3 a "
        "4. "
        "Koule 3 začíná o nepatrný posun jinde než koule 1. Dokud kroužek sedí na kouli, hry se "
        "shodují; když se vzdálenost koulí dostane na 10, stůl napíše, kdy se rozešly, a označí to "
        "místo křížkem.</p>"
        "<h3>Lekce ve třech krocích</h3>"
        "<ol><li>Mezerník: běh se spustí, hry se rozejdou v čase 2151.</li>"
        "<li>Lekce, 2. krok (podél 0, napříč 0,001), pak mezerník: rozejdou se v čase 1141. "
        "Podél 0,001: v čase 2621.</li>"
        "<li>Graf: vzdálenost v čase na logaritmické ose, vedle stolu.</li></ol>"
        "<h3>Klávesy</h3>"
        "<table>"
        "<tr><td>mezerník</td><td>start a stop (když je vybrán stůl)</td></tr>"
        "<tr><td>R</td><td>znovu od času 0 s posunem z polí</td></tr>"
        "<tr><td>šipka vpravo</td><td>jeden krok, když běh stojí</td></tr>"
        "<tr><td>+ a −</td><td>rychleji a pomaleji</td></tr>"
        "<tr><td>G</td><td>graf vedle stolu a zpět</td></tr>"
        "<tr><td>F11, Esc</td><td>celá obrazovka a zpět</td></tr>"
        "<tr><td>Enter, Esc v poli</td><td>posun platí (jako Znovu), nebo se vrátí</td></tr>"
        "<tr><td>Tab</td><td>další ovládací prvek; mezerník nebo Enter jej stiskne</td></tr>"
        "<tr><td>F1</td><td>tato nápověda</td></tr>"
        "</table>"
        "<p>Na projektoru pomůže i QT_SCALE_FACTOR=2 před spuštěním programu.</p>"));
    auto* tlacitka = new QDialogButtonBox(QDialogButtonBox::Close, napoveda_);
    connect(tlacitka, &QDialogButtonBox::rejected, napoveda_, &QDialog::close);
    auto* vse = new QVBoxLayout(napoveda_);
    vse->addWidget(text);
    vse->addWidget(tlacitka);
    napoveda_->resize(560, 520);
  }
  napoveda_->show();
  napoveda_->raise();
  napoveda_->activateWindow();
}

void OknoStolu::startStopClick() {
  obsluha_([this] { animace_.stisk(); });
}

void OknoStolu::znovuClick() {
  obsluha_([this] {
    // Spaces around a number are no part of it.
    const auto cteni =
        ctiPosun(ovladani_->posunX->text().trimmed().toStdString(),
                 ovladani_->posunY->text().trimmed().toStdString(), zdrojOddelovace_());
    if (!std::holds_alternative<Posun>(cteni)) {
      zkontrolujPosun();
      return;
    }
    animace_.nastavPosun(std::get<Posun>(cteni));
    animace_.znovu();
  });
}

void OknoStolu::rychlejiClick() { animace_.zrychli(); }

void OknoStolu::pomalejiClick() { animace_.zpomal(); }

void OknoStolu::vymazStopyClick() {
  stopy_.vymaz();
  stopy_.pridej(animace_.beh.sim.stul);
  plocha_->update();
}

void OknoStolu::celaObrazovka() {
  if (mimoCelouObrazovku_) {
    opustCelouObrazovku();
    return;
  }
  mimoCelouObrazovku_ = geometry();
  showFullScreen();
  // Without a window manager nobody else gives the window the screen, and
  // the window's state does not stay full screen: the saved geometry says it.
  if (const QScreen* s = screen()) setGeometry(s->geometry());
  nastavPismoUdaju();
  // The new size may come later, from the window manager.
  sdiletZnovu_ = true;
  rozvrhniGraf(true);
}

void OknoStolu::opustCelouObrazovku() {
  if (!mimoCelouObrazovku_) return;
  const QRect mimo = *mimoCelouObrazovku_;
  mimoCelouObrazovku_.reset();
  // The readouts small again first: their full-screen width must not hold
  // the window wider than it was.
  nastavPismoUdaju();
  ovladani_->layout()->activate();
  layout()->invalidate();
  layout()->activate();
  showNormal();
  setGeometry(mimo);
  // The chart laid here while the screen was the view's gets its room now.
  if (graf_) dejMistoGrafu();
  sdiletZnovu_ = true;
  rozvrhniGraf(true);
}

void OknoStolu::nastavPismoUdaju() {
  OvladaniStolu& o = *ovladani_;
  QFont pismo = o.font();
  pismo.setBold(true);
  const int zaklad = QFontInfo(o.font()).pixelSize();
  const QScreen* s = screen();
  if (mimoCelouObrazovku_ && s) {
    pismo.setPixelSize(
        std::max(zaklad, int(std::lround(kPismoUdajuCelaObrazovka * s->geometry().height()))));
  } else {
    pismo.setPixelSize(std::max(zaklad, zaklad * 5 / 4));
  }
  for (QLabel* l : {o.cas, o.vzdalenost, o.rozchod}) {
    if (l->font() == pismo) continue;
    l->setFont(pismo);
    // Apart by a space of their own size.
    l->setContentsMargins(0, 0, pismo.pixelSize() / 3, 0);
  }
}

void OknoStolu::poTiku() {
  const Beh& beh = animace_.beh;
  if (znacka_ || !beh.casRozchodu()) return;
  // Between the balls of the pair (1 and 3, or 2 and 4) that moved apart the
  // most.
  const TStul& t = beh.sim.stul;
  if (t.pocet < 4) return;
  const auto vzdalenost = [&t](int a, int b) {
    return std::hypot(t.koule[a].x - t.koule[b].x, t.koule[a].y - t.koule[b].y);
  };
  const int i = vzdalenost(0, 2) >= vzdalenost(1, 3) ? 0 : 1;
  const TKoule& a = t.koule[i];
  const TKoule& b = t.koule[i + 2];
  znacka_ = ZnackaRozchodu{{(a.x + b.x) / 2, (a.y + b.y) / 2}, *beh.casRozchodu()};
}

void OknoStolu::zaznamenejPolohy() {
  if (isVisible()) stopy_.pridej(animace_.beh.sim.stul);
}

void OknoStolu::poIntervalu() {
  if (!isVisible()) return;
  ukazUdaje();
  plocha_->update();
}

void OknoStolu::poZnovu() {
  znacka_.reset();
  stopy_.vymaz();
  stopy_.pridej(animace_.beh.sim.stul);
  ukazUdaje();
  plocha_->update();
}

void OknoStolu::ukazStav() {
  const Beh& beh = animace_.beh;
  OvladaniStolu& o = *ovladani_;
  o.startStop->setText(beh.bezi() ? tr("Stop") : tr("Start"));
  const QString sep = oddelovac();
  QString rychlost = QString::fromLatin1(beh.rychlost().nazev);
  rychlost.replace(u'.', sep);
  o.rychlost->setText(rychlost);
  o.pomaleji->setEnabled(beh.indexRychlosti() > 0);
  o.rychleji->setEnabled(beh.indexRychlosti() + 1 < kRychlosti.size());
  o.krok->setEnabled(!beh.bezi());
  // As typed, with the regional separator: its value written anew could
  // differ in form ("1E-400" for 1e-400).
  const auto text = [this, &sep](const SlozkaPosunu& s) {
    // As typed, but for the exponent's letter, small as the program writes it.
    return s.text.empty() ? cislo(s.hodnota)
                          : QString::fromStdString(s.text).replace(u'.', sep).replace(u'E', u'e');
  };
  o.posunStolu->setText(
      tr("Na stole posun podél %1, napříč %2").arg(text(beh.posun().x), text(beh.posun().y)));
}

QString OknoStolu::oddelovac() const {
  // Kept while its bytes are read.
  const Oddelovac o = zdrojOddelovace_();
  const std::string_view b = o.bajty();
  return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

QString OknoStolu::casKeCteni(float cas) const {
  return QString::number(std::round(double(cas)), 'f', 0);
}

QString OknoStolu::vzdalenostKeCteni(float vzdalenost) const {
  const double v = vzdalenost;
  const QString s = oddelovac();
  if (!std::isfinite(v)) return cislo(vzdalenost);
  if (v == 0) return QStringLiteral("0");
  int rad = int(std::floor(std::log10(std::fabs(v))));
  // Three digits may round up into the next power: 0.0999999 reads 0.100.
  if (std::fabs(v) / std::pow(10.0, rad) >= 9.995) ++rad;
  if (rad >= -2 && rad < 6) {
    // Three significant digits, no more decimals than those need.
    QString t = QString::number(v, 'f', std::max(0, 2 - rad));
    return t.replace(u'.', s);
  }
  // A power of ten, written as on a blackboard.
  QString mantisa = QString::number(v / std::pow(10.0, rad), 'f', 2).replace(u'.', s);
  QString exponent = QString::number(rad);
  static const QString kHorni[] = {QStringLiteral("⁰"), QStringLiteral("¹"), QStringLiteral("²"),
                                   QStringLiteral("³"), QStringLiteral("⁴"), QStringLiteral("⁵"),
                                   QStringLiteral("⁶"), QStringLiteral("⁷"), QStringLiteral("⁸"),
                                   QStringLiteral("⁹")};
  QString horni;
  for (const QChar c : exponent) horni += c == u'-' ? QStringLiteral("⁻") : kHorni[c.digitValue()];
  return mantisa + QStringLiteral("·10") + horni;
}

void OknoStolu::ukazUdaje() {
  const Beh& beh = animace_.beh;
  OvladaniStolu& o = *ovladani_;
  const auto nastav = [](QLabel* popisek, const QString& text) {
    // A label lays the window out again on every new text: only on a change.
    if (popisek->text() != text) popisek->setText(text);
  };
  const float cas = beh.sim.stul.cas;
  const float vzdalenost = beh.sim.fVzdalenost();
  nastav(o.cas, tr("Čas: %1").arg(casKeCteni(cas)));
  nastav(o.vzdalenost, tr("Vzdálenost: %1").arg(vzdalenostKeCteni(vzdalenost)));
  nastav(o.rozchod, beh.casRozchodu()
                        ? tr("rozešly se v čase %1").arg(casKeCteni(*beh.casRozchodu()))
                        : QString());
  const QString popis =
      tr("Čas %1, vzdálenost %2").arg(casKeCteni(cas), vzdalenostKeCteni(vzdalenost)) +
      (beh.casRozchodu() ? QStringLiteral(", ") + o.rozchod->text() : QString());
  if (plocha_->accessibleDescription() != popis) plocha_->setAccessibleDescription(popis);
}

void OknoStolu::zkontrolujPosun() {
  const std::string x = ovladani_->posunX->text().trimmed().toStdString();
  const std::string y = ovladani_->posunY->text().trimmed().toStdString();
  const Oddelovac sep = zdrojOddelovace_();
  const auto cteni = ctiPosun(x, y, sep);
  QString vada;
  if (const auto* v = std::get_if<VadaPosunu>(&cteni))
    vada = QString::fromStdString(textVadyPosunu(*v, Ctenar::Okno, x, y, sep));
  ovladani_->zpravaPosunu->setText(vada);
  ovladani_->zpravaPosunu->setVisible(!vada.isEmpty());
}

void OknoStolu::zmenaNastaveni() {
  const OvladaniStolu& o = *ovladani_;
  nastaveni_.prvniHra = o.prvniHra->isChecked();
  nastaveni_.druhaHra = o.druhaHra->isChecked();
  nastaveni_.stopy = o.stopy->isChecked();
  nastaveni_.cislaKouli = o.cislaKouli->isChecked();
  nastaveni_.delkaStopy = static_cast<float>(o.delkaStopy->currentData().toInt());
  plocha_->update();
}

}  // namespace trefomat::ui
