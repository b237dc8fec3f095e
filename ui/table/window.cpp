// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <variant>

#include "animation.h"
#include "clip.h"
#include "table/controls.h"
#include "trefomat/offset.h"

namespace trefomat::ui {
namespace {

const QColor kPozadi(48, 48, 48);

}  // namespace

PlochaStolu::PlochaStolu(const TStul& stul, const Stopy& stopy, const NastaveniKresby& nastaveni,
                         QWidget* parent)
    : QWidget(parent), stul_(stul), stopy_(stopy), nastaveni_(nastaveni) {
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
  kreslenoBodu_ = kresliStul(p, oblast, stul_, stopy_, nastaveni_);
}

OknoStolu::OknoStolu(Animace& animace, Obsluha obsluha, QWidget* parent)
    : QWidget(parent, Qt::Window),
      animace_(animace),
      obsluha_(std::move(obsluha)),
      zdrojOddelovace_([] { return Oddelovac(); }) {
  setWindowTitle(tr("Trefomat – stůl"));
  plocha_ = new PlochaStolu(animace_.beh.sim.stul, stopy_, nastaveni_, this);
  ovladani_ = new OvladaniStolu(animace_.beh.sim.stul, this);
  auto* vse = new QVBoxLayout(this);
  vse->setContentsMargins(0, 0, 0, 0);
  vse->setSpacing(0);
  vse->addWidget(plocha_, 1);
  vse->addWidget(ovladani_);
  setTabOrder(plocha_, ovladani_->startStop);
  vytvorKlavesy();
  propojOvladani();
}

// Clips for slides: the recorder is ui/clip.h's, the table as shown its
// frames.
void OknoStolu::nahrajKlipClick() { prepniNahravani(*plocha_, animace_); }

void OknoStolu::vytvorKlavesy() {
  const auto klavesy = [this](const QList<QKeySequence>& sekvence, void (OknoStolu::*akce)()) {
    auto* a = new QAction(this);
    a->setShortcuts(sekvence);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, akce);
  };
  klavesy({Qt::Key_Space}, &OknoStolu::startStopClick);
  klavesy({Qt::Key_R}, &OknoStolu::znovuClick);
  klavesy({Qt::Key_Plus, Qt::Key_Equal, Qt::KeypadModifier | Qt::Key_Plus},
          &OknoStolu::rychlejiClick);
  klavesy({Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, &OknoStolu::pomalejiClick);
  klavesy({Qt::Key_F11}, &OknoStolu::celaObrazovka);
  klavesy({Qt::Key_Escape}, &OknoStolu::opustCelouObrazovku);
}

void OknoStolu::propojOvladani() {
  const OvladaniStolu& o = *ovladani_;
  connect(o.startStop, &QPushButton::clicked, this, &OknoStolu::startStopClick);
  connect(o.znovu, &QPushButton::clicked, this, &OknoStolu::znovuClick);
  connect(o.rychleji, &QPushButton::clicked, this, &OknoStolu::rychlejiClick);
  connect(o.pomaleji, &QPushButton::clicked, this, &OknoStolu::pomalejiClick);
  connect(o.vymazStopy, &QPushButton::clicked, this, &OknoStolu::vymazStopyClick);
  connect(o.celaObrazovka, &QPushButton::clicked, this, &OknoStolu::celaObrazovka);
  for (QCheckBox* c : {o.prvniHra, o.druhaHra, o.stopy})
    connect(c, &QCheckBox::toggled, this, &OknoStolu::zmenaNastaveni);
  connect(o.delkaStopy, &QComboBox::currentIndexChanged, this, &OknoStolu::zmenaNastaveni);
  for (QLineEdit* e : {o.posunX, o.posunY})
    connect(e, &QLineEdit::textChanged, this, &OknoStolu::zkontrolujPosun);

  connect(&animace_, &Animace::zalogovanyKrok, this, &OknoStolu::zaznamenejPolohy);
  connect(&animace_, &Animace::tikl, this, &OknoStolu::zaznamenejPolohy);
  connect(&animace_, &Animace::intervalSkoncil, this, &OknoStolu::poIntervalu);
  connect(&animace_, &Animace::zacaloZnovu, this, &OknoStolu::poZnovu);
  connect(&animace_, &Animace::stavZmenen, this, &OknoStolu::ukazStav);
}

void OknoStolu::nastavZdrojOddelovace(ZdrojOddelovace zdroj) {
  zdrojOddelovace_ = std::move(zdroj);
  const Posun& p = animace_.beh.pristiPosun();
  ovladani_->posunX->setText(cislo(p.x.hodnota));
  ovladani_->posunY->setText(cislo(p.y.hodnota));
  ukazStav();
  ukazUdaje();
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
  // smaller where it has not.
  const QScreen* obrazovka = screen();
  const QSize panel = ovladani_->minimumSizeHint();
  const QSize volno =
      obrazovka ? obrazovka->availableGeometry().size() - QSize(16, 48) : QSize(1024, 768);
  const int sirka = std::clamp(volno.width(), panel.width(), std::max(panel.width(), 808));
  const int vyska =
      std::clamp((sirka - 8) / 2 + 8, 108, std::max(108, volno.height() - panel.height()));
  // A screen too low for the width takes a narrower window, not bars.
  resize(std::max(panel.width(), 2 * (vyska - 8) + 8), vyska + panel.height());
}

void OknoStolu::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Trails are kept only while they are seen; they start where the table is.
  stopy_.vymaz();
  stopy_.pridej(animace_.beh.sim.stul);
  ukazStav();
  ukazUdaje();
}

void OknoStolu::startStopClick() {
  obsluha_([this] { animace_.stisk(); });
}

void OknoStolu::znovuClick() {
  obsluha_([this] {
    const auto cteni = ctiPosun(ovladani_->posunX->text().toStdString(),
                                ovladani_->posunY->text().toStdString(), zdrojOddelovace_());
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
}

void OknoStolu::opustCelouObrazovku() {
  if (!mimoCelouObrazovku_) return;
  showNormal();
  setGeometry(*mimoCelouObrazovku_);
  mimoCelouObrazovku_.reset();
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
  stopy_.vymaz();
  stopy_.pridej(animace_.beh.sim.stul);
  ukazUdaje();
  plocha_->update();
}

void OknoStolu::ukazStav() {
  const Beh& beh = animace_.beh;
  OvladaniStolu& o = *ovladani_;
  o.startStop->setText(beh.bezi() ? tr("Stop") : tr("Start"));
  QString rychlost = QString::fromLatin1(beh.rychlost().nazev);
  const std::string_view sep = zdrojOddelovace_().bajty();
  rychlost.replace(u'.', QString::fromUtf8(sep.data(), static_cast<qsizetype>(sep.size())));
  o.rychlost->setText(rychlost);
  o.pomaleji->setEnabled(beh.indexRychlosti() > 0);
  o.rychleji->setEnabled(beh.indexRychlosti() + 1 < kRychlosti.size());
  o.posunStolu->setText(tr("Na stole posun podél %1, napříč %2")
                            .arg(cislo(beh.posun().x.hodnota), cislo(beh.posun().y.hodnota)));
}

void OknoStolu::ukazUdaje() {
  const Beh& beh = animace_.beh;
  OvladaniStolu& o = *ovladani_;
  const auto nastav = [](QLabel* popisek, const QString& text) {
    // A label lays the window out again on every new text: only on a change.
    if (popisek->text() != text) popisek->setText(text);
  };
  nastav(o.cas, tr("Čas: %1").arg(cislo(beh.sim.stul.cas)));
  nastav(o.vzdalenost, tr("Vzdálenost: %1").arg(cislo(beh.sim.fVzdalenost())));
  nastav(o.rozchod,
         beh.casRozchodu() ? tr("rozešly se v čase %1").arg(cislo(*beh.casRozchodu())) : QString());
}

void OknoStolu::zkontrolujPosun() {
  const std::string x = ovladani_->posunX->text().toStdString();
  const std::string y = ovladani_->posunY->text().toStdString();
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
  nastaveni_.delkaStopy = static_cast<float>(o.delkaStopy->currentData().toInt());
  plocha_->update();
}

}  // namespace trefomat::ui
