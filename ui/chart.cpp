// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "chart_legend.h"
#include "chart_picture.h"
#include "chart_plot.h"
#include "controls.h"
#include "palette.h"
#include "table/placement.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"

namespace trefomat::ui {
namespace {

// The live run is black, its fit grey: no experiment's colour is either.
QColor barva(paleta::Rgb c) { return {c.r, c.g, c.b}; }
const QPen kPeroZive(barva(paleta::kZiva), 2);
const QPen kPeroProlozeni(barva(paleta::kProlozeni), 3, Qt::DashDotLine);
constexpr int kZvyrazneniMs = 2000;
constexpr int kRamNahore = 32;
// The size at which the fonts are the desktop's own; a larger window, full
// screen on a projector say, writes larger in proportion, in quarter steps
// so that a resize by a few pixels does not lay everything out again.
constexpr QSize kZakladniVelikost(900, 560);
constexpr double kNejvetsiMeritkoPisma = 3;
// The share of the window's height the plot keeps however many curves the
// legend lists; the legend scrolls beyond it.
constexpr double kPodilPlochy = 0.6;
// How finely a zoomed stretch of the live run is thinned: about two points
// per pixel of a full-HD plot.
constexpr std::size_t kUsekuPriblizeni = 800;

RozsahKrivek rozsahBodu(const std::vector<BodKrivky>& body) {
  RozsahKrivek r;
  for (const BodKrivky& b : body) r.pridej({b.cas, b.vzdalenost, b.vzdalenost});
  return r;
}

QString casovyUsek(const Rust& r) { return celyCas(r.odCasu) + u'–' + celyCas(r.doCasu); }

}  // namespace

OknoGrafu::OknoGrafu(const ZaznamKrivky& zaznam, Obsluha obsluha, QWidget* parent)
    : QWidget(parent, Qt::Window), zaznam_(zaznam), obsluha_(std::move(obsluha)) {
  setWindowTitle(tr("Trefomat – graf"));
  vytvorOvladaciPrvky();
  propojObsluhy();
  obnovLegendu();
}

void OknoGrafu::vytvorOvladaciPrvky() {
  obraz_ = new QWidget(this);
  obraz_->setAutoFillBackground(true);
  // Room for two legend entries side by side.
  obraz_->setMinimumWidth(700);
  plocha_ = new PlochaGrafu(obraz_);
  plocha_->setMinimumSize(360, 200);
  svitekLegendy_ = new QScrollArea(obraz_);
  svitekLegendy_->setFrameShape(QFrame::NoFrame);
  svitekLegendy_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  svitekLegendy_->setWidgetResizable(true);
  legenda_ = new LegendaGrafu;
  svitekLegendy_->setWidget(legenda_);
  auto* obrazSloupec = new QVBoxLayout(obraz_);
  obrazSloupec->setContentsMargins(0, 0, 0, 0);
  obrazSloupec->setSpacing(0);
  obrazSloupec->addWidget(plocha_, 1);
  obrazSloupec->addWidget(svitekLegendy_);
  zakladniPismo_ = font();
  ziva_ = plocha_->pridejRadu(kPeroZive);
  // Solid lines are drawn segment by segment, so the two series draw the
  // same picture as one.
  konecZive_ = plocha_->pridejRadu(kPeroZive);
  prolozeni_ = plocha_->pridejRadu(kPeroProlozeni);

  cas_ = new QLabel(this);
  rust_ = new QLabel(this);
  rust_->setWordWrap(true);
  rust_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  celyPrubeh_ = new QPushButton(tr("Celý průběh"), this);
  celyPrubeh_->setToolTip(tr("Tažením v grafu nebo kolečkem myši se čas přiblíží"));
  celyPrubeh_->setEnabled(false);
  uloz_ = new QPushButton(tr("Uložit obrázek…"), this);
  panel_ = new PanelPokusu(this);

  auto* udaje = new QHBoxLayout;
  udaje->addWidget(cas_);
  udaje->addStretch();
  udaje->addWidget(celyPrubeh_);
  udaje->addWidget(uloz_);
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(6, 6, 6, 6);
  sloupec->addWidget(obraz_, 1);
  sloupec->addWidget(rust_);
  sloupec->addLayout(udaje);
  sloupec->addWidget(panel_);

  // As the log's: overwritten without asking, the name taken as typed.
  dialogUlozeni_ = souborovyDialog(this, QFileDialog::AcceptSave);
  dialogUlozeni_->setNameFilters({tr("Obrázek PNG (*.png)"), tr("Obrázek SVG (*.svg)")});

  konecZvyrazneni_.setSingleShot(true);
  konecZvyrazneni_.setInterval(kZvyrazneniMs);
}

void OknoGrafu::propojObsluhy() {
  connect(panel_, &PanelPokusu::pridatChteno, this, &OknoGrafu::spustPokusy);
  connect(panel_, &PanelPokusu::vymazatChteno, this, &OknoGrafu::vymazClick);
  connect(panel_, &PanelPokusu::obnovitChteno, this, &OknoGrafu::obnovClick);
  connect(panel_, &PanelPokusu::vysledekHotov, this, &OknoGrafu::pridejKrivku);
  connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this,
          &OknoGrafu::obnovClick);
  connect(celyPrubeh_, &QPushButton::clicked, this, &OknoGrafu::celyPrubehClick);
  connect(plocha_, &PlochaGrafu::priblizeniZmeneno, celyPrubeh_, &QPushButton::setEnabled);
  connect(plocha_, &PlochaGrafu::usekZmenen, this, &OknoGrafu::prekresliUsek);
  // Only as a window of its own: inside another window, that window's keys
  // rule.
  auto* celaObrazovka = new QShortcut(QKeySequence(Qt::Key_F11), this);
  connect(celaObrazovka, &QShortcut::activated, this, &OknoGrafu::prepniCelouObrazovku);
  auto* zpet = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(zpet, &QShortcut::activated, this, [this] {
    if (isWindow() && isFullScreen()) prepniCelouObrazovku();
  });
  klavesyOkna_ = {celaObrazovka, zpet};
  connect(uloz_, &QPushButton::clicked, this, &OknoGrafu::ulozClick);
  connect(&konecZvyrazneni_, &QTimer::timeout, this, [this] {
    if (KrivkaPokusu* k = zvyrazneny_ ? krivka(*zvyrazneny_) : nullptr) {
      k->rada->setPen(peroPokusu(k->vysledek.pokus));
    }
    zvyrazneny_.reset();
    obnovLegendu();
  });
}

void OknoGrafu::showEvent(QShowEvent* event) {
  if (!umisteno_ && isWindow()) umistiNaObrazovku();
  for (QShortcut* k : klavesyOkna_) k->setEnabled(isWindow());
  QWidget::showEvent(event);
  obnovZivou();
}

void OknoGrafu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  prizpusobPisma();
  omezLegendu();
}

void OknoGrafu::prepniCelouObrazovku() {
  if (!isWindow()) return;
  if (isFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
}

void OknoGrafu::prizpusobPisma() {
  const double podleSirky = double(width()) / kZakladniVelikost.width();
  const double podleVysky = double(height()) / kZakladniVelikost.height();
  const double meritko =
      std::clamp(std::floor(std::min(podleSirky, podleVysky) * 4) / 4, 1.0, kNejvetsiMeritkoPisma);
  if (meritko == meritkoPisma_) return;
  meritkoPisma_ = meritko;
  QFont pismo = zakladniPismo_;
  if (pismo.pixelSize() > 0) {
    pismo.setPixelSize(int(std::lround(pismo.pixelSize() * meritko)));
  } else {
    pismo.setPointSizeF(pismo.pointSizeF() * meritko);
  }
  setFont(pismo);
  plocha_->zvetsiPisma(meritko);
}

// The plot keeps its share of the window: the legend is as tall as its rows
// up to what is left, at least two rows, and scrolls beyond that.
void OknoGrafu::omezLegendu() {
  const int sirka = svitekLegendy_->width();
  const int cela = legenda_->heightForWidth(sirka);
  const int radek = QFontMetrics(legenda_->font()).height() + 2;
  const int ostatni = height() - obraz_->height();
  const int nejvic = std::max(2 * radek + 8, int(height() * (1 - kPodilPlochy)) - ostatni);
  const int vyska = std::min(cela, nejvic);
  if (svitekLegendy_->height() != vyska || svitekLegendy_->minimumHeight() != vyska) {
    svitekLegendy_->setFixedHeight(vyska);
  }
}

// Three fifths of the screen, at least 900 by 560 where the screen has room,
// never less than the labels need, and wholly on the screen.
void OknoGrafu::umistiNaObrazovku() {
  umisteno_ = true;
  const QScreen* obrazovka = parentWidget() ? parentWidget()->screen() : screen();
  if (!obrazovka) obrazovka = QGuiApplication::primaryScreen();
  QRect misto = obrazovka->availableGeometry();
  const QSize chce = (misto.size() * 0.6).expandedTo(QSize(900, 560));
  // Beside the main window's buttons, not over them, where the screen has
  // room for the chart's controls there.
  const QSize nejmensi = minimumSizeHint();
  const auto plocha = [&](QSize k) {
    const QSize v = (k - kRam).boundedTo(chce);
    return v.width() >= nejmensi.width() && v.height() >= nejmensi.height()
               ? double(v.width()) * v.height()
               : 0.0;
  };
  if (const auto vedle = mistoVedle(parentWidget(), misto, plocha)) misto = *vedle;
  const QSize nejvic = misto.size() - kRam;
  QSize velikost = chce.boundedTo(nejvic);
  velikost = velikost.expandedTo(nejmensi);
  resize(velikost);
  const QPoint roh(
      misto.left() + std::max(0, (misto.width() - velikost.width() - kRam.width()) / 2),
      misto.top() + kRamNahore +
          std::max(0, (misto.height() - velikost.height() - kRam.height()) / 2));
  move(roh);
}

void OknoGrafu::closeEvent(QCloseEvent* event) {
  // Nobody watches the results any more; the worker stops at its next tick.
  panel_->zrus();
  QWidget::closeEvent(event);
}

void OknoGrafu::obnovZivou() {
  if (!isVisible()) return;
  const ProredenaKrivka& krivka = zaznam_.krivka;
  if (plocha_->priblizeno()) {
    // The stretch thinned afresh from the whole record, so that a zoom shows
    // every turn of the curve there; only when new points fall into it.
    const double od = plocha_->casOd();
    const double po = plocha_->casDo();
    const auto [zacatek, konec] = krivka.usek(od, po);
    const ZivyUsek usek{od, po, zacatek, konec, std::min(krivka.pocet(), konec + 1)};
    if (zivyUsek_ != usek) {
      zivyUsek_ = usek;
      ziva_->replace(plocha_->viditelne(krivka.kreslene(od, po, kUsekuPriblizeni)));
    }
    zobrazeneUstalene_.reset();
    if (konecZive_->count() > 0) konecZive_->clear();
  } else {
    zivyUsek_.reset();
    if (zobrazeneUstalene_ != krivka.zmenUstalenych()) {
      zobrazeneUstalene_ = krivka.zmenUstalenych();
      ziva_->replace(PlochaGrafu::body(krivka.ustalene()));
    }
    const QList<QPointF> konec = PlochaGrafu::body(krivka.konecKrivky());
    if (konec != konecZive_->points()) konecZive_->replace(konec);
  }
  cas_->setText(tr("Čas: %1").arg(celyCas(zaznam_.krivka.posledniCas())));
  const std::optional<Rust> r = zaznam_.rust.vysledek();
  if (r && r->presvedcivy()) {
    const QList<QPointF> primka = plocha_->viditelne(
        {{r->odCasu, r->vzdalenostV(r->odCasu)}, {r->doCasu, r->vzdalenostV(r->doCasu)}});
    // Redrawn only when the fit moved: a changed series repaints all it spans.
    if (primka != prolozeni_->points()) prolozeni_->replace(primka);
    const QString exponent = exponentRustu(r->lambda);
    const QString zdvojeni = cislo(r->casDoZdvojeni(), 3);
    rust_->setText(tr("Exponent růstu %1 za časovou jednotku v čase %2, zdvojení za %3 "
                      "časových jednotek")
                       .arg(exponent, casovyUsek(*r), zdvojeni));
    // In the legend too, so that a saved picture carries the figures.
    textProlozeni_ = tr("proložení: exponent růstu %1 v čase %2, zdvojení za %3 časových jednotek")
                         .arg(exponent, casovyUsek(*r), zdvojeni);
  } else {
    if (prolozeni_->count() > 0) prolozeni_->clear();
    rust_->setText(r ? tr("Vzdálenost neroste podél přímky (R² %1), exponent růstu se neuvádí")
                           .arg(cislo(r->r2, 2))
                     : tr("Exponenciální růst zatím nezačal"));
    textProlozeni_ = tr("proložení růstu");
  }
  obnovLegendu();
  obnovRozsah();
}

void OknoGrafu::prekresliUsek() {
  zivyUsek_.reset();
  for (KrivkaPokusu& k : krivky_) k.rada->replace(plocha_->viditelne(k.vysledek.kreslene));
  obnovZivou();
}

void OknoGrafu::obnovRozsah() {
  const ProredenaKrivka& ziva = zaznam_.krivka;
  RozsahKrivek rozsah{ziva.posledniCas(), ziva.nejmensi(), ziva.nejvetsi()};
  for (const KrivkaPokusu& k : krivky_) rozsah.pridej(k.rozsah);
  plocha_->nastavRozsah(rozsah);
}

void OknoGrafu::obnovLegendu() {
  std::vector<PolozkaLegendy> polozky{{kPeroZive, tr("běh v okně"), false},
                                      {kPeroProlozeni, textProlozeni_, false}};
  if (textProlozeni_.isEmpty()) polozky[1].text = tr("proložení růstu");
  for (const KrivkaPokusu& k : krivky_) {
    const bool zvyraznena = zvyrazneny_ && stejnyPokus(*zvyrazneny_, k.vysledek.pokus);
    polozky.push_back({peroPokusu(k.vysledek.pokus), popisPokusu(k), zvyraznena});
  }
  if (legenda_->nastav(std::move(polozky))) omezLegendu();
}

// A curve the same point for point as one drawn before it in the same
// precision: its offset was lost in rounding the start to that precision.
const OknoGrafu::KrivkaPokusu* OknoGrafu::stejnaDriv(const KrivkaPokusu& k) const {
  for (const KrivkaPokusu& d : krivky_) {
    if (&d == &k) return nullptr;
    const VysledekPokusu& a = d.vysledek;
    const VysledekPokusu& b = k.vysledek;
    if (a.pokus.presnost != b.pokus.presnost || a.delka != b.delka ||
        a.kreslene.size() != b.kreslene.size())
      continue;
    if (std::equal(a.kreslene.begin(), a.kreslene.end(), b.kreslene.begin(),
                   [](const BodKrivky& x, const BodKrivky& y) {
                     return x.cas == y.cas && x.vzdalenost == y.vzdalenost;
                   }))
      return &d;
  }
  return nullptr;
}

QString OknoGrafu::popisPokusu(const KrivkaPokusu& k) const {
  const VysledekPokusu& v = k.vysledek;
  QString nazev = nazevPokusu(v.pokus);
  if (const KrivkaPokusu* d = stejnaDriv(k)) {
    return tr("%1: táž křivka jako %2").arg(nazev, nazevPokusu(d->vysledek.pokus));
  }
  if (v.rust && v.rust->presvedcivy()) {
    return tr("%1: exponent růstu %2").arg(nazev, exponentRustu(v.rust->lambda));
  }
  return nazev;
}

OknoGrafu::KrivkaPokusu* OknoGrafu::krivka(const Pokus& pokus) {
  const auto i = std::find_if(krivky_.begin(), krivky_.end(), [&](const KrivkaPokusu& k) {
    return stejnyPokus(k.vysledek.pokus, pokus);
  });
  return i == krivky_.end() ? nullptr : &*i;
}

void OknoGrafu::pridejClick() { spustPokusy({panel_->zvoleny()}); }

void OknoGrafu::dekadyClick() { spustPokusy(panel_->dekady()); }

void OknoGrafu::zrusClick() { panel_->zrus(); }

void OknoGrafu::celyPrubehClick() { plocha_->celyPrubeh(); }

void OknoGrafu::ulozClick() {
  if (dialogUlozeni_->exec() == QDialog::Accepted) {
    ulozObrazek(dialogUlozeni_->selectedFiles().constFirst());
  }
}

void OknoGrafu::spustPokusy(const std::vector<Pokus>& pokusy) {
  for (const Pokus& p : pokusy) {
    if (const std::optional<VadaPosunu> vada = vadaPosunu(p.posun)) {
      const std::string text = textVadyPosunu(*vada, Ctenar::Okno, p.posun.x.text, p.posun.y.text,
                                              regionalniOddelovac());
      obsluha_([&] { throw std::runtime_error(text); });
      return;
    }
  }
  // A curve already drawn as long is shown, not computed again.
  std::vector<Pokus> nove;
  QStringList uzJsou;
  for (const Pokus& p : pokusy) {
    const KrivkaPokusu* k = krivka(p);
    if (k && k->vysledek.delka == panel_->delka()) {
      zvyrazni(p);
      uzJsou << nazevPokusu(p);
    } else {
      nove.push_back(p);
    }
  }
  if (uzJsou.size() == 1) {
    panel_->hlas(tr("Křivka %1 už v grafu je.").arg(uzJsou.front()));
  } else if (uzJsou.size() > 1) {
    panel_->hlas(tr("Křivky %1 už v grafu jsou.").arg(uzJsou.join(QStringLiteral("; "))));
  }
  if (nove.empty()) return;
  // New curves end what "Obnovit" would bring back.
  if (!smazane_.empty()) {
    smazane_.clear();
    panel_->ukazObnovit(false);
  }
  panel_->spust(nove);
}

void OknoGrafu::zvyrazni(const Pokus& pokus) {
  if (KrivkaPokusu* stara = zvyrazneny_ ? krivka(*zvyrazneny_) : nullptr) {
    stara->rada->setPen(peroPokusu(stara->vysledek.pokus));
  }
  KrivkaPokusu* k = krivka(pokus);
  if (!k) return;
  zvyrazneny_ = pokus;
  QPen pero = peroPokusu(pokus);
  pero.setWidthF(pero.widthF() * 3);
  k->rada->setPen(pero);
  obnovLegendu();
  konecZvyrazneni_.start();
}

void OknoGrafu::pridejKrivku(const VysledekPokusu& vysledek) {
  // A longer run of a curve that is there replaces it.
  KrivkaPokusu* k = krivka(vysledek.pokus);
  if (!k) {
    krivky_.push_back({vysledek, {}, plocha_->pridejRadu(peroPokusu(vysledek.pokus))});
    k = &krivky_.back();
  }
  k->vysledek = vysledek;
  k->rozsah = rozsahBodu(vysledek.kreslene);
  k->rada->replace(plocha_->viditelne(vysledek.kreslene));
  obnovLegendu();
  obnovRozsah();
  ohlasSplynule();
  if (vysledek.chyba) obsluha_([&] { std::rethrow_exception(vysledek.chyba); });
}

void OknoGrafu::ohlasSplynule() {
  if (krivky_.empty()) return;
  const KrivkaPokusu& posledni = krivky_.back();
  const KrivkaPokusu* driv = stejnaDriv(posledni);
  if (!driv) return;
  panel_->hlas(tr("%1 splývá s %2: tak malý posun se v přesnosti %3 ztratí zaokrouhlením. "
                  "Odlišné křivky dá přesnost double nebo jemnější.")
                   .arg(nazevPokusu(posledni.vysledek.pokus), nazevPokusu(driv->vysledek.pokus),
                        PanelPokusu::tr(presnostPokusu(posledni.vysledek.pokus.presnost).nazev)));
}

void OknoGrafu::vymazClick() {
  panel_->zahod();
  if (krivky_.empty()) return;
  smazane_.clear();
  for (KrivkaPokusu& k : krivky_) {
    plocha_->odeberRadu(k.rada);
    smazane_.push_back(std::move(k.vysledek));
  }
  krivky_.clear();
  zvyrazneny_.reset();
  panel_->ukazObnovit(true);
  panel_->hlas(tr("Vymazané křivky vrátí Obnovit nebo Ctrl+Z."));
  obnovLegendu();
  obnovRozsah();
}

void OknoGrafu::obnovClick() {
  if (smazane_.empty()) return;
  // Curves added since the clearing stay; the cleared ones come back beside them.
  for (const VysledekPokusu& v : std::exchange(smazane_, {})) {
    if (!krivka(v.pokus)) pridejKrivku(v);
  }
  panel_->ukazObnovit(false);
  panel_->hlas({});
}

void OknoGrafu::kresliObraz(QPainter& malir) {
  // The legend whole, however little of it the window shows.
  malir.fillRect(QRect(QPoint(0, 0), velikostObrazu()), palette().color(QPalette::Window));
  plocha_->QWidget::render(&malir, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
  legenda_->render(&malir, QPoint(0, plocha_->height()), QRegion(), QWidget::DrawChildren);
}

QSize OknoGrafu::velikostObrazu() const {
  return {obraz_->width(), plocha_->height() + legenda_->heightForWidth(legenda_->width())};
}

bool OknoGrafu::ulozObrazek(const QString& soubor) {
  const bool svg = jmenoSvg(soubor, dialogUlozeni_->selectedNameFilter());
  const auto kresli = [this](QPainter& malir) { kresliObraz(malir); };
  const QByteArray data = svg ? obrazekSvg(velikostObrazu(), logicalDpiY(), windowTitle(), kresli)
                              : obrazekPng(velikostObrazu(), devicePixelRatioF(), kresli);
  std::optional<ChybaSouboru> chyba;
  if (ulozSoubor(soubor, data, chyba)) return true;
  obsluha_([&] { throw std::runtime_error(zpravaOChybe(*chyba).toStdString()); });
  return false;
}

}  // namespace trefomat::ui
