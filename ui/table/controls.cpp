// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>
#include <utility>

#include "../controls.h"  // qText
#include "trefomat/session.h"

namespace trefomat::ui {
namespace {

constexpr int kDelkyStopy[] = {50, 100, 200, 500, 1000, 2000};
constexpr int kVychoziDelka = 500;
constexpr double kPolomerZnacky = 7;
// The readouts' height in full screen, as a share of the screen's: the
// digits stay about 4 % of it, readable from the back of a classroom.
constexpr double kPismoUdajuCelaObrazovka = 0.058;

}  // namespace

LegendaStolu::LegendaStolu(const TStul& stul, QWidget* parent) : QWidget(parent), stul_(stul) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString LegendaStolu::popis(int skupina) const {
  return skupina == 0 ? tr("1. hra, plné: koule 1 a 2") : tr("2. hra, kroužky: koule 3 a 4");
}

QSize LegendaStolu::sizeHint() const {
  const QFontMetrics m(font());
  const int text = std::max(m.horizontalAdvance(popis(0)), m.horizontalAdvance(popis(1)));
  const int radek = std::max(m.height(), int(2 * kPolomerZnacky) + 2);
  return {int(4 * kPolomerZnacky) + 12 + text, 2 * radek + 2};
}

void LegendaStolu::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics m(font());
  const int radek = std::max(m.height(), int(2 * kPolomerZnacky) + 2);
  for (int skupina : {0, 1}) {
    const double y = skupina * (radek + 2) + radek / 2.0;
    double x = kPolomerZnacky + 1;
    for (int i = 0; i < stul_.pocet; ++i) {
      const TKoule& k = stul_.koule[static_cast<std::size_t>(i)];
      if (k.skupina != skupina) continue;
      kresliKouli(p, {x, y}, kPolomerZnacky, k.barva, skupina);
      x += 2 * kPolomerZnacky + 2;
    }
    p.setPen(palette().color(QPalette::WindowText));
    const int zacatek = int(4 * kPolomerZnacky) + 10;
    p.drawText(QRect(zacatek, int(y) - radek / 2, width() - zacatek, radek),
               Qt::AlignVCenter | Qt::AlignLeft, popis(skupina));
  }
}

OvladaniStolu::OvladaniStolu(const TStul& stul, QWidget* parent) : QWidget(parent) {
  const auto tlacitko = [this](const QString& popis, const QString& napoveda) {
    auto* b = new QPushButton(popis, this);
    b->setToolTip(napoveda);
    return b;
  };
  startStop = tlacitko(tr("Start"), tr("Spustí nebo zastaví běh, stejně jako Start/Stop v hlavním "
                                       "okně (mezerník, když je vybrán stůl)"));
  znovu = tlacitko(tr("Znovu"), tr("Začne od času 0 s posunem zadaným níže: log, záznam, graf "
                                   "i stopy začnou znovu (R)"));
  krok = tlacitko(tr("Krok"), tr("Jeden tik, 10 časových jednotek, když běh stojí (šipka vpravo)"));
  pomaleji = tlacitko(tr("−"), tr("Pomaleji (−)"));
  rychlost = new QLabel(this);
  rychlost->setAlignment(Qt::AlignCenter);
  rychlost->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0,5x")) + 8);
  rychlost->setToolTip(tr("Rychlost běhu: kolik tiků po 10 časových jednotkách proběhne za 60 ms"));
  rychleji = tlacitko(tr("+"), tr("Rychleji (+)"));
  pomaleji->setAccessibleName(tr("Pomaleji"));
  rychleji->setAccessibleName(tr("Rychleji"));
  for (QPushButton* b : {pomaleji, rychleji})
    b->setFixedWidth(std::max(b->sizeHint().height(), fontMetrics().horizontalAdvance(u'+') + 16));
  obrat = tlacitko(tr("Obrátit čas"),
                   tr("Obrátí rychlosti všech koulí: koule se vracejí po svých drahách, a kam "
                      "až se vrátí, ukážou čárkované kroužky (V)"));
  cas = new QLabel(this);
  vzdalenost = new QLabel(this);
  // The window sets the tooltips, with the exact figures.
  rozchod = new QLabel(this);
  rozchod->setToolTip(tr("Čas prvního tiku, v němž vzdálenost dosáhla 10"));
  // The window sets its tooltip, with the exact distances; it wraps rather
  // than widen the window in full screen.
  ozvena = new QLabel(this);
  ozvena->setWordWrap(true);
  ozvena->hide();

  posunX = new QLineEdit(this);
  posunY = new QLineEdit(this);
  posunX->setToolTip(
      tr("Posun koule 3 podél její dráhy (x), desetinné číslo; platí od Znovu "
         "nebo od Enter, Esc vrátí platný"));
  posunY->setToolTip(
      tr("Posun koule 3 napříč její dráhou (y), desetinné číslo; platí od Znovu "
         "nebo od Enter, Esc vrátí platný"));
  // The label names the field for a screen reader too, and Alt with its
  // underlined letter goes to it.
  popisekX = new QLabel(tr("Posun koule 3 &podél (x):"), this);
  popisekY = new QLabel(tr("&napříč (y):"), this);
  popisekX->setBuddy(posunX);
  popisekY->setBuddy(posunY);
  posunX->setAccessibleName(tr("Posun koule 3 podél (x)"));
  posunY->setAccessibleName(tr("Posun koule 3 napříč (y)"));
  lekce = tlacitko(tr("Lekce"), tr("Posuny z lekce; zvolený platí hned, jako Znovu"));
  nabidkaLekce = new QMenu(lekce);
  // The texts come with the separator from the window.
  for (const Predvolba& p : kPredvolby) {
    QAction* a = nabidkaLekce->addAction(QString());
    a->setData(QStringList{qText(p.x), qText(p.y)});
  }
  lekce->setMenu(nabidkaLekce);
  vychozi =
      tlacitko(tr("Výchozí"), tr("Výchozí posun, podél 0,1 a napříč 0; platí hned, jako Znovu"));
  for (QLineEdit* e : {posunX, posunY})
    e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0,000001e-10")) + 12);
  zpravaPosunu = new QLabel(this);
  QPalette cervena = zpravaPosunu->palette();
  cervena.setColor(QPalette::WindowText, Qt::darkRed);
  zpravaPosunu->setPalette(cervena);
  posunStolu = new QLabel(this);

  prvniHra = new QCheckBox(tr("1. hra"), this);
  druhaHra = new QCheckBox(tr("2. hra"), this);
  stopy = new QCheckBox(tr("Stopy"), this);
  for (QCheckBox* c : {prvniHra, druhaHra, stopy}) c->setChecked(true);
  prvniHra->setToolTip(tr("Ukazovat koule 1 a 2 (plné)"));
  druhaHra->setToolTip(tr("Ukazovat koule 3 a 4 (kroužky)"));
  stopy->setToolTip(tr("Každá koule nechává slábnoucí stopu své dráhy"));
  delkaStopy = new QComboBox(this);
  for (int d : kDelkyStopy) delkaStopy->addItem(QString::number(d), d);
  delkaStopy->setCurrentIndex(delkaStopy->findData(kVychoziDelka));
  delkaStopy->setToolTip(tr("Délka stop v časových jednotkách"));
  vymazStopy = tlacitko(tr("Vymazat stopy"), tr("Smaže dosavadní stopy koulí"));
  delkaStopy->setAccessibleName(tr("Délka stop"));
  cislaKouli = new QCheckBox(tr("Čísla koulí"), this);
  cislaKouli->setToolTip(tr("Čísla 1 až 4 na koulích"));
  graf = tlacitko(tr("Graf"), tr("Graf vzdálenosti vedle stolu v tomto okně a zpět (G)"));
  graf->setCheckable(true);
  legenda = new LegendaStolu(stul, this);
  celaObrazovka = tlacitko(tr("Celá obrazovka"), tr("Stůl přes celou obrazovku a zpět (F11); "
                                                    "Esc vrátí okno"));
  obrazek = tlacitko(tr("Obrázek"), tr("Obrázek stolu (PNG nebo SVG) nebo klip (GIF) pro snímky"));
  nabidkaObrazku = new QMenu(obrazek);
  ulozitObrazek = nabidkaObrazku->addAction(tr("Uložit obrázek…"));
  nahratKlip = nabidkaObrazku->addAction(tr("Nahrát klip…"));
  nahratKlip->setCheckable(true);
  obrazek->setMenu(nabidkaObrazku);
  nahravaniKlipu = new QLabel(this);
  nahravaniKlipu->setPalette(cervena);
  nahravaniKlipu->setToolTip(tr("Klip se nahrává; Obrázek → Nahrát klip… jej ukončí"));
  nahravaniKlipu->hide();

  // Short rows, one above the other, so that the view fits a small screen
  // (or a large scale factor) too; the texts that can be long give way.
  const auto radek = [](std::initializer_list<QWidget*> prvky) {
    auto* r = new QHBoxLayout;
    for (QWidget* w : prvky) r->addWidget(w);
    r->addStretch();
    return r;
  };
  // Shown only while the offset is refused, in as many lines as it takes.
  zpravaPosunu->setWordWrap(true);
  zpravaPosunu->hide();
  auto* beh = radek({startStop, znovu, krok, pomaleji, rychlost, rychleji});
  beh->addWidget(graf);
  beh->addWidget(obrazek);
  beh->addWidget(nahravaniKlipu);
  beh->addWidget(celaObrazovka);
  auto* udaje = radek({cas, vzdalenost, rozchod});
  udaje->setSpacing(16);
  // Beside the lesson, whose last step it is, where the row has room.
  auto* posun = radek({popisekX, posunX, popisekY, posunY, lekce, vychozi, obrat});
  auto* pohled = radek({prvniHra, druhaHra, stopy, delkaStopy, vymazStopy, cislaKouli});
  auto* popis = radek({legenda});
  popis->addWidget(posunStolu);

  auto* vse = new QVBoxLayout(this);
  vse->setContentsMargins(8, 4, 8, 6);
  vse->setSpacing(4);
  vse->addLayout(beh);
  vse->addLayout(udaje);
  vse->addWidget(ozvena);
  vse->addLayout(posun);
  vse->addWidget(zpravaPosunu);
  vse->addLayout(pohled);
  vse->addLayout(popis);

  QWidget* const poradi[] = {startStop, znovu,      krok,          pomaleji,  rychleji,
                             graf,      obrazek,    celaObrazovka, obrat,     posunX,
                             posunY,    lekce,      vychozi,       prvniHra,  druhaHra,
                             stopy,     delkaStopy, vymazStopy,    cislaKouli};
  for (std::size_t i = 1; i < std::size(poradi); ++i) setTabOrder(poradi[i - 1], poradi[i]);
  // A click leaves the keys with the table; Tab still reaches each.
  for (QWidget* w : poradi) {
    if (!qobject_cast<QLineEdit*>(w)) w->setFocusPolicy(Qt::TabFocus);
  }
}

NastaveniKresby OvladaniStolu::nastaveni() const {
  NastaveniKresby n;
  n.prvniHra = prvniHra->isChecked();
  n.druhaHra = druhaHra->isChecked();
  n.stopy = stopy->isChecked();
  n.cislaKouli = cislaKouli->isChecked();
  n.delkaStopy = static_cast<float>(delkaStopy->currentData().toInt());
  return n;
}

// It rewrites the menu's captions, which const would hide from its reader.
void OvladaniStolu::popisLekce(  // NOLINT(readability-make-member-function-const)
    const QString& oddelovac) {
  const QList<QAction*> akce = nabidkaLekce->actions();
  const QString kroky[] = {tr("1. krok lekce"), tr("2. krok lekce"), tr("2. krok lekce, pak")};
  for (qsizetype i = 0; i < akce.size() && i < qsizetype(std::size(kroky)); ++i) {
    QStringList xy = akce[i]->data().toStringList();
    for (QString& t : xy) t.replace(u'.', oddelovac);
    if (xy.size() == 2) akce[i]->setText(tr("%1: podél %2, napříč %3").arg(kroky[i], xy[0], xy[1]));
  }
  // As the field takes it under this locale.
  vychozi->setToolTip(tr("Výchozí posun, podél %1 a napříč 0; platí hned, jako Znovu")
                          .arg(QStringLiteral("0") + oddelovac + QStringLiteral("1")));
}

void OvladaniStolu::nastavPismoUdaju(std::optional<int> vyskaCeleObrazovky) {
  QFont pismo = font();
  pismo.setBold(true);
  const int zaklad = QFontInfo(font()).pixelSize();
  if (vyskaCeleObrazovky) {
    pismo.setPixelSize(
        std::max(zaklad, int(std::lround(kPismoUdajuCelaObrazovka * *vyskaCeleObrazovky))));
  } else {
    pismo.setPixelSize(std::max(zaklad, zaklad * 5 / 4));
  }
  for (QLabel* l : {cas, vzdalenost, rozchod, ozvena}) {
    if (l->font() == pismo) continue;
    l->setFont(pismo);
    // Apart by a space of their own size.
    l->setContentsMargins(0, 0, pismo.pixelSize() / 3, 0);
  }
}

}  // namespace trefomat::ui
