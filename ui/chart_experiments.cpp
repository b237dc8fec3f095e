// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_experiments.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "chart_plot.h"
#include "palette.h"

namespace trefomat::ui {
namespace {

long double velikostRadu(int rad) { return std::pow(10.0L, -rad); }

// The offset 10^-rad along or across the motion, with its text, from which a
// precision finer than long double reads it.
Posun posunRadu(bool podel, int rad) {
  // The number and the text must name the same offset: rad 3 gives 0.001 and "1e-3". The other
  // component is exactly zero, which is how nazevPokusu and peroPokusu tell the direction.
  const long double v = velikostRadu(rad);
  const std::string text = rad == 0 ? "1" : "1e-" + std::to_string(rad);
  const SlozkaPosunu nula{0, "0", "0"};
  const SlozkaPosunu velikost{v, text, text};
  return podel ? Posun(velikost, nula) : Posun(nula, velikost);
}

// The inverse of velikostRadu. Rounding absorbs the error of the logarithm and takes other sizes
// to the nearest power, so 0.02 gives 1.7 and then 2. The clamp keeps the result usable as a
// palette index: 20 would give -1 and becomes 0.
int radVelikosti(long double velikost) {
  return std::clamp(int(std::lround(-std::log10(double(velikost)))), 0, kNejmensiRad);
}

// Runs on a worker thread: touches nothing but its own copies, the promise
// and the stop flag, and stops at the next tick once either says so. A run
// stopped part way is not handed over.
void spoctiPokusy(QPromise<VysledekPokusu>& slib, const PrubehPokusu& prubeh,
                  const std::vector<VysledekPokusu>& zadani, const std::atomic<bool>& zastavit) {
  // Progress counts steps over the whole batch, not runs: two runs of 500 steps make a range of 0
  // to 1000, and hotovo carries on from one run to the next.
  long long celkem = 0;
  for (const VysledekPokusu& z : zadani) celkem += z.delka;
  slib.setProgressRange(0, int(celkem));
  int hotovo = 0;
  const auto konec = [&] { return zastavit.load() || slib.isCanceled(); };
  // Each request is a copy of the result with its points still empty; the run fills it in and
  // moves it to the promise.
  for (VysledekPokusu vysledek : zadani) {
    ZaznamKrivky zaznam;
    try {
      prubeh(vysledek.pokus, vysledek.delka, [&](long double cas, long double vzdalenost) {
        if (konec()) return false;
        zaznam.pridej({static_cast<double>(cas), static_cast<double>(vzdalenost)});
        slib.setProgressValue(++hotovo);
        return true;
      });
    } catch (...) {
      // Shown on the GUI thread, as the window shows its own.
      vysledek.chyba = std::current_exception();
    }
    // A stopped run returns from prubeh just as a finished one does, so the flag is asked again
    // here; otherwise a curve cut short would pass for a whole one. A run that threw goes on and
    // hands over the points it recorded before the error, along with the error.
    if (konec()) return;
    vysledek.kreslene = zaznam.krivka.kreslene();
    vysledek.rust = zaznam.rust.vysledek();
    slib.addResult(std::move(vysledek));
  }
}

}  // namespace

// The names are only marked for translation here and are translated where they are shown. The dash
// lengths alternate dash and gap in multiples of the pen width, so {5, 3} with a pen of 1.5 draws
// 7.5 and leaves 4.5; an empty list means a solid line.
const std::vector<PresnostPokusu>& presnostiPokusu() {
  // One line per precision: the list, the names and the dashes follow it.
  static const std::vector<PresnostPokusu> kPresnosti = {
      {Presnost::Single, QT_TRANSLATE_NOOP("trefomat::ui::PanelPokusu", "float"), {}},
      {Presnost::Double, QT_TRANSLATE_NOOP("trefomat::ui::PanelPokusu", "double"), {5, 3}},
      {Presnost::Extended, QT_TRANSLATE_NOOP("trefomat::ui::PanelPokusu", "long double"), {1, 2}},
      // Named as the batch tool names them, so both offer the same precisions.
      {*presnostZNazvu("digits:30"),
       QT_TRANSLATE_NOOP("trefomat::ui::PanelPokusu", "30 číslic"),
       {8, 2, 1, 2}},
      {*presnostZNazvu("digits:100"),
       QT_TRANSLATE_NOOP("trefomat::ui::PanelPokusu", "100 číslic"),
       {8, 2, 1, 2, 1, 2}},
  };
  return kPresnosti;
}

const PresnostPokusu& presnostPokusu(Presnost p) {
  const std::vector<PresnostPokusu>& vse = presnostiPokusu();
  const auto i = std::find_if(vse.begin(), vse.end(),
                              [p](const PresnostPokusu& z) { return z.presnost == p; });
  // A precision that is not in the table gets the name and the dashes of the first entry, float.
  return i == vse.end() ? vse.front() : *i;
}

QString nazevPokusu(const Pokus& p) {
  const bool podel = p.posun.y.hodnota == 0;
  return PanelPokusu::tr("%1 %2, %3")
      .arg(podel ? PanelPokusu::tr("podél") : PanelPokusu::tr("napříč"),
           mocninaDeseti(-radVelikosti(podel ? p.posun.x.hodnota : p.posun.y.hodnota)),
           PanelPokusu::tr(presnostPokusu(p.presnost).nazev));
}

// Colour tells the direction and size of the offset, dashes tell the precision, so runs differing
// only in precision share a colour.
QPen peroPokusu(const Pokus& p) {
  const bool podel = p.posun.y.hodnota == 0;
  const int rad = radVelikosti(podel ? p.posun.x.hodnota : p.posun.y.hodnota);
  const paleta::Rgb c = (podel ? paleta::kPodel : paleta::kNapric)[std::size_t(rad)];
  QPen pero(QColor(c.r, c.g, c.b), 1.5);
  const QList<qreal>& carky = presnostPokusu(p.presnost).carky;
  if (!carky.isEmpty()) {
    // Qt's default square cap lengthens each dash by half the pen width at both ends, which would
    // turn the {1, 2} pattern into dashes of 2 with gaps of 1.
    pero.setCapStyle(Qt::FlatCap);
    pero.setDashPattern(carky);
  }
  return pero;
}

PanelPokusu::PanelPokusu(QWidget* parent)
    : QWidget(parent), prubeh(prubehVzdalenosti), zastavit_(std::make_shared<std::atomic<bool>>()) {
  vytvorOvladaciPrvky();
  propojObsluhy();
}

PanelPokusu::~PanelPokusu() {
  // The flag goes up before the wait, so the worker ends at its next tick instead of computing the
  // rest of its batch.
  zastavit_->store(true);
  hlidac_.waitForFinished();
}

void PanelPokusu::vytvorOvladaciPrvky() {
  smer_ = new QComboBox(this);
  smer_->addItem(tr("podél pohybu"));
  smer_->addItem(tr("napříč pohybu"));
  velikost_ = new QComboBox(this);
  // The exponent travels as the item's data, so zvoleny reads it without relying on the position
  // in the list.
  for (int rad = 0; rad <= kNejmensiRad; ++rad) velikost_->addItem(mocninaDeseti(-rad), rad);
  velikost_->setCurrentIndex(1);  // 0.1, the window's own offset
  presnost_ = new QComboBox(this);
  for (const PresnostPokusu& p : presnostiPokusu())
    presnost_->addItem(tr(p.nazev), int(p.presnost));
  delka_ = new QSpinBox(this);
  delka_->setRange(100, kNejvetsiDelka);
  delka_->setSingleStep(100);
  delka_->setValue(kVychoziDelka);
  delka_->setSuffix(tr(" kroků"));
  delka_->setToolTip(tr("Délka běhu v krocích po 10 časových jednotkách"));
  // Named by what they choose: a list's value alone says nothing of it.
  smer_->setAccessibleName(tr("Směr posunu"));
  velikost_->setAccessibleName(tr("Velikost posunu"));
  presnost_->setAccessibleName(tr("Přesnost"));
  delka_->setAccessibleName(tr("Délka běhu"));

  pridej_ = new QPushButton(tr("Přidat"), this);
  dekady_ = new QPushButton(tr("Dekády napříč"), this);
  dekady_->setToolTip(
      tr("Posuny 10⁻¹ až 10⁻⁹ napříč pohybu ve zvolené přesnosti. Ve float "
         "splývají ty nejmenší; odlišné křivky dá double nebo jemnější."));
  vymaz_ = new QPushButton(tr("Vymazat"), this);
  obnov_ = new QPushButton(tr("Obnovit"), this);
  obnov_->setToolTip(tr("Vrátí vymazané křivky (Ctrl+Z)"));
  // Stays hidden until ukazObnovit shows it.
  obnov_->hide();
  prubehPokusu_ = new QProgressBar(this);
  prubehPokusu_->setTextVisible(false);
  prubehPokusu_->setAccessibleName(tr("Průběh pokusů"));
  prubehPokusu_->hide();
  zrus_ = new QPushButton(tr("Zrušit"), this);
  zrus_->hide();
  stav_ = new QLabel(this);
  stav_->setWordWrap(true);

  auto* volba = new QHBoxLayout;
  volba->setContentsMargins(0, 0, 0, 0);
  volba->addWidget(smer_);
  volba->addWidget(velikost_);
  volba->addWidget(presnost_);
  volba->addWidget(delka_);
  volba->addWidget(pridej_);
  volba->addWidget(dekady_);
  volba->addStretch();
  auto* beh = new QHBoxLayout;
  beh->setContentsMargins(0, 0, 0, 0);
  beh->addWidget(vymaz_);
  beh->addWidget(obnov_);
  beh->addWidget(prubehPokusu_, 1);
  beh->addWidget(zrus_);
  beh->addWidget(stav_, 1);
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(0, 0, 0, 0);
  sloupec->addLayout(volba);
  sloupec->addLayout(beh);
}

void PanelPokusu::propojObsluhy() {
  // The buttons stay enabled while runs compute: a press queues more, and
  // the focus never moves on to "Vymazat" by itself.
  connect(pridej_, &QPushButton::clicked, this, [this] { emit pridatChteno({zvoleny()}); });
  // The panel only asks for runs through its signals; they start when spust is called. The choice
  // is read at the moment of the press.
  connect(dekady_, &QPushButton::clicked, this, [this] { emit pridatChteno(dekady()); });
  connect(vymaz_, &QPushButton::clicked, this, &PanelPokusu::vymazatChteno);
  connect(obnov_, &QPushButton::clicked, this, &PanelPokusu::obnovitChteno);
  connect(zrus_, &QPushButton::clicked, this, &PanelPokusu::zrus);
  // Connected once to the watcher, these serve every batch, since spustDalsi gives the same
  // watcher a new future each time.
  connect(&hlidac_, &QFutureWatcherBase::resultReadyAt, this, &PanelPokusu::prevezmi);
  connect(&hlidac_, &QFutureWatcherBase::progressRangeChanged, prubehPokusu_,
          &QProgressBar::setRange);
  connect(&hlidac_, &QFutureWatcherBase::progressValueChanged, prubehPokusu_,
          &QProgressBar::setValue);
  connect(&hlidac_, &QFutureWatcherBase::finished, this, &PanelPokusu::dobehly);
}

Pokus PanelPokusu::zvoleny() const {
  // Index 0 is the direction along the motion, the first item added in vytvorOvladaciPrvky.
  const Posun posun = posunRadu(smer_->currentIndex() == 0, velikost_->currentData().toInt());
  return {posun, Presnost(presnost_->currentData().toInt())};
}

std::vector<Pokus> PanelPokusu::dekady() const {
  const auto presnost = Presnost(presnost_->currentData().toInt());
  std::vector<Pokus> pokusy;
  for (int rad = 1; rad <= kNejmensiRad; ++rad) pokusy.push_back({posunRadu(false, rad), presnost});
  return pokusy;
}

long long PanelPokusu::delka() const { return delka_->value(); }

// Runs of a batch that was cancelled or discarded do not count, as their curves may never come:
// asking again for one of them right after zrus queues it anew. prevezmi takes finished runs out
// of bezi_, so these do not count either.
bool PanelPokusu::ceka(const Pokus& p) const {
  const auto je = [&](const Zadani& z) { return stejnyPokus(z.pokus, p); };
  const bool beziDal = !zruseno_ && !zahodit_;
  return (beziDal && std::any_of(bezi_.begin(), bezi_.end(), je)) ||
         std::any_of(fronta_.begin(), fronta_.end(), je);
}

void PanelPokusu::spust(const std::vector<Pokus>& pokusy) {
  // With nothing running or queued, a new series starts: counters from zero, the old message gone
  // and a fresh stop flag. Otherwise the runs join the present series and raise its total.
  if (!pocita() && !pracuje_) {
    zadano_ = hotovo_ = 0;
    zruseno_ = zahodit_ = false;
    zastavit_ = std::make_shared<std::atomic<bool>>(false);
    hlas({});
  }
  for (const Pokus& p : pokusy) {
    if (ceka(p)) continue;
    // The length is fixed when the run is queued; changing the spin box later does not touch it.
    // Since ceka looks at the queue too, a run repeated within pokusy is queued once.
    fronta_.push_back({p, delka()});
    ++zadano_;
  }
  // While a worker runs, the queue waits for dobehly, which starts the next batch.
  if (!pracuje_) spustDalsi();
}

void PanelPokusu::spustDalsi() {
  if (fronta_.empty()) return;
  // The whole queue becomes one batch, computed in order by one worker. Emptying it here lets
  // later requests gather for the batch after.
  bezi_ = std::exchange(fronta_, {});
  pracuje_ = true;
  std::vector<VysledekPokusu> zadani;
  for (const Zadani& z : bezi_) zadani.push_back({z.pokus, z.delka, {}, {}, nullptr});
  // A range of 0 to 0 shows a busy bar until the worker announces its number of steps.
  prubehPokusu_->setRange(0, 0);
  prubehPokusu_->show();
  zrus_->show();
  // The worker gets copies of the function and the requests and a share in the stop flag, so it
  // never reads the panel's members while the GUI thread changes them.
  hlidac_.setFuture(QtConcurrent::run(
      [prubeh = prubeh, zadani, zastavit = zastavit_](QPromise<VysledekPokusu>& slib) {
        spoctiPokusy(slib, prubeh, zadani, *zastavit);
      }));
}

void PanelPokusu::prevezmi(int i) {
  const VysledekPokusu vysledek = hlidac_.resultAt(i);
  // Taken off before the signal goes out, so a slot that asks for the same run again does not find
  // it still waiting.
  std::erase_if(bezi_, [&](const Zadani& z) { return stejnyPokus(z.pokus, vysledek.pokus); });
  // Results already on their way when zahod was called are dropped here; after zrus they are still
  // shown and counted.
  if (zahodit_) return;
  ++hotovo_;
  emit vysledekHotov(vysledek);
}

void PanelPokusu::dobehly() {
  pracuje_ = false;
  bezi_.clear();
  // Written before the counters are reset below: four curves done out of nine asked for read as 4
  // z 9.
  if (zruseno_) hlas(tr("Zrušeno, hotové křivky: %1 z %2").arg(hotovo_).arg(zadano_));
  if (!fronta_.empty()) {
    // Asked for after the stop, or queued behind the runs that ended.
    if (zruseno_ || zahodit_) {
      zruseno_ = zahodit_ = false;
      // The old flag stays raised, and with it the next batch would stop at its first tick. After
      // a batch that ended by itself, the flag and the counters carry on.
      zastavit_ = std::make_shared<std::atomic<bool>>(false);
      zadano_ = int(fronta_.size());
      hotovo_ = 0;
    }
    spustDalsi();
    return;
  }
  prubehPokusu_->hide();
  zrus_->hide();
}

// Only asks for the stop and returns at once. The worker ends at its next tick, and dobehly then
// reports the count and hides the progress bar.
void PanelPokusu::zrus() {
  if (!pocita()) return;
  zruseno_ = true;
  fronta_.clear();
  zastavit_->store(true);
}

// Differs from zrus in what follows: no message is shown, and curves that still arrive are thrown
// away by prevezmi.
void PanelPokusu::zahod() {
  if (!pocita()) return;
  zahodit_ = true;
  fronta_.clear();
  zastavit_->store(true);
}

void PanelPokusu::ukazObnovit(bool ano) { obnov_->setVisible(ano); }

void PanelPokusu::hlas(const QString& text) { stav_->setText(text); }

}  // namespace trefomat::ui
