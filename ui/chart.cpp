// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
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
#include "table/help.h"
#include "translations.h"
#include "trefomat/files.h"
#include "trefomat/offset.h"
#include "trefomat/types.h"

namespace trefomat::ui {
namespace {

// The live run is black, its fit grey: no experiment's colour is either.
QColor barva(paleta::Rgb c) { return {c.r, c.g, c.b}; }
const QPen kPeroZive(barva(paleta::kZiva), 2);
const QPen kPeroProlozeni(barva(paleta::kProlozeni), 3, Qt::DashDotLine);
constexpr int kZvyrazneniMs = 2000;
// How finely a zoomed stretch of the live run is thinned: about two points
// per pixel of a full-HD plot.
constexpr std::size_t kUsekuPriblizeni = 800;

QString casovyUsek(const Rust& r) { return celyCas(r.odCasu) + u'–' + celyCas(r.doCasu); }

}  // namespace

// The order matters: propojObsluhy() connects widgets that vytvorOvladaciPrvky() makes, and the
// legend needs legenda_. Afterwards changes arrive by three routes: the live record through
// prekresliZivou(), the experiments' curves through the model krivky_ and its observer
// sledujKrivky(), and a zoom through prekresliUsek().
OknoGrafu::OknoGrafu(const ZaznamKrivky& zaznam, UkazChybu ukazChybu, QWidget* parent)
    : QWidget(parent, Qt::Window), zaznam_(zaznam), ukazChybu_(std::move(ukazChybu)) {
  setWindowTitle(tr("Trefomat – graf"));
  vytvorOvladaciPrvky();
  propojObsluhy();
  prekresliLegendu();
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
  // With the horizontal bar off, the legend is given the width of the scroll area and can only
  // grow downwards, where it scrolls.
  svitekLegendy_->setWidgetResizable(true);
  legenda_ = new LegendaGrafu;
  svitekLegendy_->setWidget(legenda_);
  plocha_->setAccessibleName(tr("Graf vzdálenosti"));
  plocha_->setAccessibleDescription(
      tr("Vzdálenost odpovídajících koulí obou her v čase, na logaritmické ose"));
  svitekLegendy_->setAccessibleName(tr("Legenda grafu"));
  legenda_->setAccessibleName(tr("Legenda grafu"));
  auto* obrazSloupec = new QVBoxLayout(obraz_);
  obrazSloupec->setContentsMargins(0, 0, 0, 0);
  obrazSloupec->setSpacing(0);
  obrazSloupec->addWidget(plocha_, 1);
  obrazSloupec->addWidget(svitekLegendy_);
  zakladniPismo_ = font();
  // The live curve is split in two: ziva_ holds the settled points and konecZive_ the end that
  // still changes. The long part is then replaced only when the settled points change, not at each
  // redraw.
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
  // Has to exist before the loop below: findChildren searches all descendants, so it also reaches
  // the buttons the panel has made by then.
  panel_ = new PanelPokusu(this);
  // Return presses the focused button, as Space does: a plain window's
  // buttons take only Space unless they say so.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);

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
  // ulozObrazek() reads the selected filter back when it chooses between PNG and SVG.
  dialogUlozeni_->setNameFilters({tr("Obrázek PNG (*.png)"), tr("Obrázek SVG (*.svg)")});

  // Starting it again while it runs begins the two seconds afresh, so several curves highlighted
  // in a row go back to normal together, two seconds after the last one.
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
  // In the table view the view's F1 answers instead, as with F11.
  auto* napoveda = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(napoveda, &QShortcut::activated, this,
          [this] { ukazNapovedu(*this, QLocale::system().decimalPoint()); });
  klavesyOkna_ = {celaObrazovka, zpet};
  connect(uloz_, &QPushButton::clicked, this, &OknoGrafu::ulozClick);
  connect(&konecZvyrazneni_, &QTimer::timeout, this, [this] { krivky_.zrusZvyrazneni(); });
  // Every change of the curves comes back through this observer. The slots therefore only change
  // the model, and the series, legend and range are updated in sledujKrivky().
  krivky_.sleduj([this](const ZmenaKrivek& zmena) { sledujKrivky(zmena); });
}

void OknoGrafu::closeEvent(QCloseEvent* event) {
  // Nobody watches the results any more; the worker stops at its next tick.
  panel_->zrus();
  QWidget::closeEvent(event);
}

// Brings the live curve, its fit, the time and the texts up to date, comparing with what is
// already shown so that an unchanged series is not replaced. A call while the window is hidden
// changes nothing; the next one made while it is visible catches up.
void OknoGrafu::prekresliZivou() {
  if (!isVisible()) return;
  const ProredenaKrivka& krivka = zaznam_.krivka;
  // Both branches write into ziva_, so each forgets what the other remembered about its contents.
  // Without that, going from a zoom back to the whole run would leave the zoomed points standing
  // whenever the settled ones had not changed meanwhile.
  if (plocha_->priblizeno()) {
    // The stretch thinned afresh from the whole record, so that a zoom shows
    // every turn of the curve there; only when new points fall into it.
    const double od = plocha_->casOd();
    const double po = plocha_->casDo();
    const auto [zacatek, konec] = krivka.usek(od, po);
    // The last field notes whether the record goes on past the stretch. With konec 120 it is 120
    // while there are 120 points, 121 once there are 121, and still 121 at 500. The first point
    // beyond the stretch thus causes one more redraw, and later ones cause none.
    const ZivyUsek usek{od, po, zacatek, konec, std::min(krivka.pocet(), konec + 1)};
    if (zivyUsek_ != usek) {
      zivyUsek_ = usek;
      ziva_->replace(plocha_->viditelne(krivka.kreslene(od, po, kUsekuPriblizeni)));
    }
    zobrazeneUstalene_.reset();
    // While zoomed, ziva_ alone carries the whole stretch, so the separate end has to go.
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
  // There are three outcomes: no fit yet, a fit that is not convincing, whose R² is shown instead
  // of an exponent, and a convincing one, the only one drawn as a line.
  const std::optional<Rust> r = zaznam_.rust.vysledek();
  if (r && r->presvedcivy()) {
    // Two end points are enough, because exponential growth is a straight line on the logarithmic
    // axis.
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
  // Has to follow the branches above, which set textProlozeni_ for the legend to read.
  prekresliLegendu();
  prepocitejRozsah();
}

// After a change of the visible stretch every series is filtered anew. Forgetting zivyUsek_ makes
// prekresliZivou() replace the live points too, even if the new stretch compares equal to the old
// one. The index is shared: rady_[i] draws curve i of the model.
void OknoGrafu::prekresliUsek() {
  zivyUsek_.reset();
  for (std::size_t i = 0; i < rady_.size(); ++i) {
    rady_[i]->replace(plocha_->viditelne(krivky_.krivky()[i].vysledek.kreslene));
  }
  prekresliZivou();
}

// The range covers the live run and all the experiments' curves together, zoomed or not; the fit
// does not widen it.
void OknoGrafu::prepocitejRozsah() {
  const ProredenaKrivka& ziva = zaznam_.krivka;
  RozsahKrivek rozsah{ziva.posledniCas(), ziva.nejmensi(), ziva.nejvetsi()};
  rozsah.pridej(krivky_.rozsah());
  plocha_->nastavRozsah(rozsah);
}

void OknoGrafu::prekresliLegendu() {
  std::vector<PolozkaLegendy> polozky{{kPeroZive, tr("běh v okně"), false},
                                      {kPeroProlozeni, textProlozeni_, false}};
  // The constructor draws the legend before prekresliZivou() has set any text, so the entry needs
  // a name of its own until then.
  if (textProlozeni_.isEmpty()) polozky[1].text = tr("proložení růstu");
  for (std::size_t i = 0; i < krivky_.krivky().size(); ++i) {
    polozky.push_back(
        {peroPokusu(krivky_.krivky()[i].vysledek.pokus), popisPokusu(i), krivky_.zvyraznena(i)});
  }
  if (legenda_->nastav(std::move(polozky))) omezLegendu();
}

// Coinciding with another curve takes precedence over the growth exponent: such an entry names the
// curve it repeats and gives no figure. Without a convincing fit the bare name remains.
QString OknoGrafu::popisPokusu(std::size_t i) const {
  const VysledekPokusu& v = krivky_.krivky()[i].vysledek;
  QString nazev = nazevPokusu(v.pokus);
  if (const std::optional<std::size_t> d = krivky_.stejnaDriv(i)) {
    return tr("%1: táž křivka jako %2")
        .arg(nazev, nazevPokusu(krivky_.krivky()[*d].vysledek.pokus));
  }
  if (v.rust && v.rust->presvedcivy()) {
    return tr("%1: exponent růstu %2").arg(nazev, exponentRustu(v.rust->lambda));
  }
  return nazev;
}

// The width is always worked out from the experiment's own pen, not from the one in use, so
// repeated highlighting does not add up: a pen 2 wide becomes 6, stays 6 when highlighted again,
// and returns to 2.
QPen OknoGrafu::peroKrivky(std::size_t i) const {
  QPen pero = peroPokusu(krivky_.krivky()[i].vysledek.pokus);
  if (krivky_.zvyraznena(i)) pero.setWidthF(pero.widthF() * 3);
  return pero;
}

// The series follow the model: one per curve, in its order.
void OknoGrafu::sledujKrivky(const ZmenaKrivek& zmena) {
  // A new curve first gets its series and then falls through to be filled like a replaced one.
  // This relies on the model adding curves at the end, so that the pushed series lands at index
  // zmena.krivka.
  switch (zmena.druh) {
    case ZmenaKrivek::Druh::Pridana:
      rady_.push_back(plocha_->pridejRadu(peroKrivky(zmena.krivka)));
      [[fallthrough]];
    case ZmenaKrivek::Druh::Nahrazena: {
      const VysledekPokusu& v = krivky_.krivky()[zmena.krivka].vysledek;
      rady_[zmena.krivka]->replace(plocha_->viditelne(v.kreslene));
      prekresliLegendu();
      prepocitejRozsah();
      ohlasSplynule();
      // The error comes last, when the curve, legend and range already show the result it belongs
      // to.
      if (v.chyba) ukazChybu_(textChyby(v.chyba));
      break;
    }
    case ZmenaKrivek::Druh::Vymazany:
      // rady_ is emptied before the series are removed, so it holds no pointer to a removed one.
      for (QLineSeries* rada : std::exchange(rady_, {})) plocha_->odeberRadu(rada);
      prekresliLegendu();
      prepocitejRozsah();
      break;
    case ZmenaKrivek::Druh::Zvyrazneni:
      for (std::size_t i = 0; i < rady_.size(); ++i) {
        const QPen pero = peroKrivky(i);
        if (rady_[i]->pen() != pero) rady_[i]->setPen(pero);
      }
      prekresliLegendu();
      break;
    case ZmenaKrivek::Druh::Obnovitelne:
      panel_->ukazObnovit(krivky_.lzeObnovit());
      break;
  }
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
  // All offsets are checked before anything else happens: one bad offset refuses the whole list,
  // with nothing highlighted and nothing started.
  for (const Pokus& p : pokusy) {
    if (const std::optional<VadaPosunu> vada = vadaPosunu(p.posun)) {
      ukazChybu_(QString::fromStdString(textVadyPosunu(*vada, Ctenar::Okno, p.posun.x.text,
                                                       p.posun.y.text, regionalniOddelovac())));
      return;
    }
  }
  // A curve already drawn as long is shown, not computed again.
  std::vector<Pokus> nove;
  QStringList uzJsou;
  for (const Pokus& p : pokusy) {
    // The length counts too, so an experiment already drawn can still be computed again for a
    // longer run. Of five asked for with two already drawn, those two are highlighted and named in
    // the message, and the other three go to the panel.
    if (krivky_.uzJe(p, panel_->delka())) {
      krivky_.zvyrazni(p);
      konecZvyrazneni_.start();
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
  // Returning here keeps the cleared curves restorable when the request only highlighted existing
  // ones.
  if (nove.empty()) return;
  // New curves end what "Obnovit" would bring back.
  krivky_.zapomenSmazane();
  panel_->spust(nove);
}

void OknoGrafu::pridejKrivku(const VysledekPokusu& vysledek) { krivky_.pridej(vysledek); }

void OknoGrafu::ohlasSplynule() {
  // Has to come before the subtraction below: size() is unsigned, and 0 - 1 would wrap to a huge
  // index.
  if (krivky_.krivky().empty()) return;
  const std::size_t posledni = krivky_.krivky().size() - 1;
  const std::optional<std::size_t> driv = krivky_.stejnaDriv(posledni);
  if (!driv) return;
  const Pokus& pokus = krivky_.krivky()[posledni].vysledek.pokus;
  // The precision's name is translated through PanelPokusu::tr, because its translation is filed
  // under that class and not under this window.
  panel_->hlas(tr("%1 splývá s %2: tak malý posun se v přesnosti %3 ztratí zaokrouhlením. "
                  "Odlišné křivky dá přesnost double nebo jemnější.")
                   .arg(nazevPokusu(pokus), nazevPokusu(krivky_.krivky()[*driv].vysledek.pokus),
                        PanelPokusu::tr(presnostPokusu(pokus.presnost).nazev)));
}

void OknoGrafu::vymazClick() {
  panel_->zahod();
  // The hint appears only if something was cleared. The series themselves are removed by
  // sledujKrivky(), which the model notifies.
  if (krivky_.vymaz()) panel_->hlas(tr("Vymazané křivky vrátí Obnovit nebo Ctrl+Z."));
}

void OknoGrafu::obnovClick() {
  if (krivky_.obnov()) panel_->hlas({});
}

void OknoGrafu::kresliObraz(QPainter& malir) {
  // The legend whole, however little of it the window shows.
  malir.fillRect(QRect(QPoint(0, 0), velikostObrazu()), palette().color(QPalette::Window));
  // The qualified call picks QWidget's render even if the plot's class has another of that name.
  // DrawChildren alone leaves out the widget's own background, which the fill above has already
  // painted.
  plocha_->QWidget::render(&malir, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
  legenda_->render(&malir, QPoint(0, plocha_->height()), QRegion(), QWidget::DrawChildren);
}

// The legend counts with the height it needs at its width, not the part the scroll area shows. A
// plot 400 high with a legend needing 180 makes a picture 580 high, even if only 90 of the legend
// are visible. kresliObraz() places the legend to match.
QSize OknoGrafu::velikostObrazu() const {
  return {obraz_->width(), plocha_->height() + legenda_->heightForWidth(legenda_->width())};
}

bool OknoGrafu::ulozObrazek(const QString& soubor) {
  const bool svg = jmenoSvg(soubor, dialogUlozeni_->selectedNameFilter());
  const auto kresli = [this](QPainter& malir) { kresliObraz(malir); };
  // The picture is encoded completely in memory before ulozSoubor() is called, so drawing and
  // writing do not mix.
  const QByteArray data = svg ? obrazekSvg(velikostObrazu(), logicalDpiY(), windowTitle(), kresli)
                              : obrazekPng(velikostObrazu(), devicePixelRatioF(), kresli);
  std::optional<ChybaSouboru> chyba;
  if (ulozSoubor(soubor, data, chyba)) return true;
  // Relies on ulozSoubor() filling chyba whenever it returns false.
  ukazChybu_(zpravaOChybe(*chyba));
  return false;
}

}  // namespace trefomat::ui
