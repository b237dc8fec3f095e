// SPDX-License-Identifier: GPL-3.0-or-later
#include "graf.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPainter>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "controls.h"
#include "trefomat/files.h"

namespace trefomat::ui {
namespace {

// Long enough for an offset of 1e-9 along the motion, the slowest to part,
// to grow to the size of the table (about time 5000 in double).
constexpr long long kTikuPokusu = 600;
constexpr int kNejmensiRad = 9;  // the smallest offset is 1e-9
constexpr QSize kVelikost(640, 420);

// A step of 1, 2 or 5 times a power of ten that divides the time axis into
// at most eight parts: round labels, and an axis that grows only now and
// then rather than on every tick.
double kulatyKrok(double konec) {
  const double rad = std::pow(10.0, std::floor(std::log10(std::max(konec, 10.0) / 8)));
  for (const double nasobek : {1.0, 2.0, 5.0}) {
    if (konec / (nasobek * rad) <= 8) return nasobek * rad;
  }
  return 10 * rad;
}

QString cislo(double x, int cifer) {
  QLocale mistni = QLocale::system();
  mistni.setNumberOptions(QLocale::OmitGroupSeparator);
  return mistni.toString(x, 'g', cifer);
}

// "1", "1e-1", ... as the sizes are written in the list and the labels.
QString textVelikosti(int rad) {
  return rad == 0 ? QStringLiteral("1") : QStringLiteral("1e-%1").arg(rad);
}

long double velikostRadu(int rad) { return std::pow(10.0L, -rad); }

int radVelikosti(long double velikost) {
  return static_cast<int>(std::lround(-std::log10(static_cast<double>(velikost))));
}

QList<QPointF> bodyGrafu(const std::vector<BodKrivky>& body) {
  QList<QPointF> vysledek;
  vysledek.reserve(static_cast<qsizetype>(body.size()));
  for (const BodKrivky& b : body) vysledek.append({b.cas, b.vzdalenost});
  return vysledek;
}

// Runs on a worker thread: touches nothing but its own copies and the
// promise, and stops at the next tick once the promise is cancelled.
void spoctiPokusy(QPromise<VysledekPokusu>& slib, const PrubehPokusu& prubeh,
                  const std::vector<Pokus>& pokusy) {
  slib.setProgressRange(0, static_cast<int>(pokusy.size() * kTikuPokusu));
  int hotovo = 0;
  for (const Pokus& pokus : pokusy) {
    VysledekPokusu vysledek{pokus, {}, {}, nullptr};
    ZaznamKrivky zaznam;
    try {
      prubeh(pokus, kTikuPokusu, [&](long double cas, long double vzdalenost) {
        if (slib.isCanceled()) return false;
        zaznam.pridej({static_cast<double>(cas), static_cast<double>(vzdalenost)});
        slib.setProgressValue(++hotovo);
        return true;
      });
    } catch (...) {
      // Shown on the GUI thread, as the window shows its own.
      vysledek.chyba = std::current_exception();
    }
    if (slib.isCanceled()) return;
    vysledek.kreslene = zaznam.krivka.kreslene();
    vysledek.rust = zaznam.rust.vysledek();
    slib.addResult(std::move(vysledek));
  }
}

}  // namespace

OknoGrafu::OknoGrafu(const ZaznamKrivky& zaznam, Obsluha obsluha, QWidget* parent)
    : QWidget(parent, Qt::Window),
      zaznam_(zaznam),
      obsluha_(std::move(obsluha)),
      prubeh_(prubehVzdalenosti) {
  setWindowTitle(tr("Trefomat – graf"));
  resize(kVelikost);
  vytvorGraf();
  vytvorOvladaciPrvky();
  propojObsluhy();
}

OknoGrafu::~OknoGrafu() {
  hlidac_.cancel();
  hlidac_.waitForFinished();
}

void OknoGrafu::vytvorGraf() {
  graf_ = new QChart;
  graf_->setMargins(QMargins(4, 4, 4, 4));
  graf_->legend()->setAlignment(Qt::AlignRight);

  osaCasu_ = new QValueAxis;
  osaCasu_->setTitleText(tr("čas"));
  osaCasu_->setLabelFormat(QStringLiteral("%.0f"));
  osaCasu_->setTickType(QValueAxis::TicksDynamic);
  osaCasu_->setTickAnchor(0);
  osaCasu_->setTickInterval(100);
  osaCasu_->setRange(0, 500);
  graf_->addAxis(osaCasu_, Qt::AlignBottom);

  // Exponential growth is a straight line on it.
  osaVzdalenosti_ = new QLogValueAxis;
  osaVzdalenosti_->setTitleText(tr("vzdálenost"));
  osaVzdalenosti_->setBase(10);
  osaVzdalenosti_->setLabelFormat(QStringLiteral("%g"));
  osaVzdalenosti_->setMinorTickCount(-1);
  osaVzdalenosti_->setRange(1e-2, 1e3);
  graf_->addAxis(osaVzdalenosti_, Qt::AlignLeft);

  const auto pridejRadu = [this](const QString& nazev, const QPen& pero) {
    auto* rada = new QLineSeries;
    rada->setName(nazev);
    rada->setPen(pero);
    graf_->addSeries(rada);
    rada->attachAxis(osaCasu_);
    rada->attachAxis(osaVzdalenosti_);
    return rada;
  };
  ziva_ = pridejRadu(tr("běh v okně"), QPen(Qt::black, 2));
  prolozeni_ = pridejRadu(tr("proložení růstu"), QPen(QColor(220, 20, 60), 3, Qt::DashLine));

  pohled_ = new QChartView(graf_, this);
  pohled_->setRenderHint(QPainter::Antialiasing);
}

void OknoGrafu::vytvorOvladaciPrvky() {
  cas_ = new QLabel(this);
  rust_ = new QLabel(this);
  rust_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  smer_ = new QComboBox(this);
  smer_->addItem(tr("podél pohybu"));
  smer_->addItem(tr("napříč pohybu"));
  velikost_ = new QComboBox(this);
  for (int rad = 0; rad <= kNejmensiRad; ++rad) velikost_->addItem(textVelikosti(rad), rad);
  velikost_->setCurrentIndex(1);  // 0.1, the window's own offset
  presnost_ = new QComboBox(this);
  presnost_->addItem(tr("float"), int(Presnost::Single));
  presnost_->addItem(tr("double"), int(Presnost::Double));
  presnost_->addItem(tr("long double"), int(Presnost::Extended));

  pridej_ = new QPushButton(tr("Přidat"), this);
  dekady_ = new QPushButton(tr("Dekády napříč"), this);
  dekady_->setToolTip(tr("Posuny 1e-1 až 1e-9 napříč pohybu ve zvolené přesnosti"));
  vymaz_ = new QPushButton(tr("Vymazat"), this);
  prubehPokusu_ = new QProgressBar(this);
  prubehPokusu_->setRange(0, 1);
  prubehPokusu_->setValue(0);
  prubehPokusu_->setTextVisible(false);
  zrus_ = new QPushButton(tr("Zrušit"), this);
  zrus_->setEnabled(false);
  uloz_ = new QPushButton(tr("Uložit obrázek…"), this);

  auto* udaje = new QHBoxLayout;
  udaje->addWidget(cas_);
  udaje->addStretch();
  udaje->addWidget(rust_);
  auto* pokusy = new QHBoxLayout;
  pokusy->addWidget(smer_);
  pokusy->addWidget(velikost_);
  pokusy->addWidget(presnost_);
  pokusy->addWidget(pridej_);
  pokusy->addWidget(dekady_);
  pokusy->addWidget(vymaz_);
  pokusy->addStretch();
  auto* dole = new QHBoxLayout;
  dole->addWidget(prubehPokusu_, 1);
  dole->addWidget(zrus_);
  dole->addWidget(uloz_);
  auto* sloupec = new QVBoxLayout(this);
  sloupec->setContentsMargins(6, 6, 6, 6);
  sloupec->addWidget(pohled_, 1);
  sloupec->addLayout(udaje);
  sloupec->addLayout(pokusy);
  sloupec->addLayout(dole);

  // As the log's: overwritten without asking, the name taken as typed.
  dialogUlozeni_ = souborovyDialog(this, QFileDialog::AcceptSave);
  dialogUlozeni_->setNameFilters({tr("Obrázek PNG (*.png)"), tr("Obrázek SVG (*.svg)")});
}

void OknoGrafu::propojObsluhy() {
  connect(pridej_, &QPushButton::clicked, this, &OknoGrafu::pridejClick);
  connect(dekady_, &QPushButton::clicked, this, &OknoGrafu::dekadyClick);
  connect(vymaz_, &QPushButton::clicked, this, &OknoGrafu::vymazClick);
  connect(zrus_, &QPushButton::clicked, this, &OknoGrafu::zrusClick);
  connect(uloz_, &QPushButton::clicked, this, &OknoGrafu::ulozClick);
  connect(&hlidac_, &QFutureWatcherBase::resultReadyAt, this,
          [this](int i) { pridejKrivku(hlidac_.resultAt(i)); });
  connect(&hlidac_, &QFutureWatcherBase::progressRangeChanged, prubehPokusu_,
          &QProgressBar::setRange);
  connect(&hlidac_, &QFutureWatcherBase::progressValueChanged, prubehPokusu_,
          &QProgressBar::setValue);
  connect(&hlidac_, &QFutureWatcherBase::finished, this, &OknoGrafu::pokusyDobehly);
}

void OknoGrafu::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  obnovZivou();
}

void OknoGrafu::closeEvent(QCloseEvent* event) {
  // Nobody watches the results any more; the worker stops at its next tick.
  hlidac_.cancel();
  QWidget::closeEvent(event);
}

void OknoGrafu::obnovZivou() {
  if (!isVisible()) return;
  ziva_->replace(bodyGrafu(zaznam_.krivka.kreslene()));
  cas_->setText(tr("Čas: %1").arg(cislo(zaznam_.krivka.posledniCas(), 7)));
  if (const std::optional<Rust> r = zaznam_.rust.vysledek()) {
    prolozeni_->replace(
        {{r->odCasu, r->vzdalenostV(r->odCasu)}, {r->doCasu, r->vzdalenostV(r->doCasu)}});
    const QString lambda = cislo(r->lambda, 3), zdvojeni = cislo(r->casDoZdvojeni(), 3);
    rust_->setText(
        tr("Exponent růstu %1 za časovou jednotku, zdvojení za %2").arg(lambda, zdvojeni));
    // In the legend too, so that a saved picture carries the figures.
    nazevProlozeni(tr("proložení: λ %1, zdvojení za %2").arg(lambda, zdvojeni));
  } else {
    prolozeni_->clear();
    rust_->setText(tr("Exponenciální růst zatím nezačal"));
    nazevProlozeni(tr("proložení růstu"));
  }
  upravOsy();
}

void OknoGrafu::nazevProlozeni(const QString& nazev) {
  // A new name lays the legend out again: only when it changes.
  if (prolozeni_->name() != nazev) prolozeni_->setName(nazev);
}

void OknoGrafu::upravOsy() {
  const ProredenaKrivka& ziva = zaznam_.krivka;
  const double konec = std::max(ziva.posledniCas(), konecPokusu_);
  const double krok = kulatyKrok(konec);
  const double casDo = std::max(1.0, std::ceil(konec / krok)) * krok;
  if (osaCasu_->max() != casDo) {
    osaCasu_->setTickInterval(krok);
    osaCasu_->setRange(0, casDo);
  }

  double nejmensi = ziva.nejmensi(), nejvetsi = ziva.nejvetsi();
  if (nejmensiPokusu_ > 0 && (nejmensi == 0 || nejmensiPokusu_ < nejmensi)) {
    nejmensi = nejmensiPokusu_;
  }
  nejvetsi = std::max(nejvetsi, nejvetsiPokusu_);
  if (nejmensi == 0) return;
  // Whole decades, so that the labels stay round.
  const double od = std::pow(10.0, std::floor(std::log10(nejmensi)));
  const double po = std::pow(10.0, std::max(std::ceil(std::log10(nejvetsi)), std::log10(od) + 1));
  if (osaVzdalenosti_->min() != od || osaVzdalenosti_->max() != po) {
    osaVzdalenosti_->setRange(od, po);
  }
}

void OknoGrafu::pridejClick() {
  const long double velikost = velikostRadu(velikost_->currentData().toInt());
  const Posun posun = smer_->currentIndex() == 0 ? Posun{velikost, 0} : Posun{0, velikost};
  spustPokusy({{posun, Presnost(presnost_->currentData().toInt())}});
}

void OknoGrafu::dekadyClick() {
  const auto presnost = Presnost(presnost_->currentData().toInt());
  std::vector<Pokus> pokusy;
  for (int rad = 1; rad <= kNejmensiRad; ++rad)
    pokusy.push_back({{0, velikostRadu(rad)}, presnost});
  spustPokusy(pokusy);
}

void OknoGrafu::vymazClick() {
  hlidac_.cancel();
  for (QLineSeries* rada : pokusy_) {
    graf_->removeSeries(rada);
    delete rada;
  }
  pokusy_.clear();
  konecPokusu_ = nejmensiPokusu_ = nejvetsiPokusu_ = 0;
  upravOsy();
}

void OknoGrafu::zrusClick() { hlidac_.cancel(); }

void OknoGrafu::ulozClick() {
  if (dialogUlozeni_->exec() == QDialog::Accepted) {
    ulozObrazek(dialogUlozeni_->selectedFiles().constFirst());
  }
}

void OknoGrafu::spustPokusy(const std::vector<Pokus>& pokusy) {
  if (pocita()) return;
  for (const Pokus& p : pokusy) {
    if (vadaPosunu(p.posun)) {
      const QString text =
          tr("Posun %1, %2 nelze použít: koule by byla mimo stůl nebo v druhé kouli.")
              .arg(cislo(double(p.posun.x), 3), cislo(double(p.posun.y), 3));
      obsluha_([&] { throw std::runtime_error(text.toStdString()); });
      return;
    }
  }
  pocita_ = true;
  pridej_->setEnabled(false);
  dekady_->setEnabled(false);
  zrus_->setEnabled(true);
  hlidac_.setFuture(QtConcurrent::run([prubeh = prubeh_, pokusy](QPromise<VysledekPokusu>& slib) {
    spoctiPokusy(slib, prubeh, pokusy);
  }));
}

void OknoGrafu::pokusyDobehly() {
  pocita_ = false;
  pridej_->setEnabled(true);
  dekady_->setEnabled(true);
  zrus_->setEnabled(false);
  prubehPokusu_->setRange(0, 1);
  prubehPokusu_->setValue(0);
}

void OknoGrafu::pridejKrivku(const VysledekPokusu& vysledek) {
  // A result that was on its way when Cancel or Clear was pressed.
  if (hlidac_.isCanceled()) return;
  const Pokus& p = vysledek.pokus;
  const bool podel = p.posun.y == 0;
  const int rad = radVelikosti(podel ? p.posun.x : p.posun.y);
  QString nazev = tr("%1 %2, %3")
                      .arg(podel ? tr("podél") : tr("napříč"), textVelikosti(rad),
                           presnost_->itemText(presnost_->findData(int(p.presnost))));
  if (vysledek.rust) nazev = tr("%1 (λ %2)").arg(nazev, cislo(vysledek.rust->lambda, 2));

  auto* rada = new QLineSeries;
  rada->setName(nazev);
  // The colour tells the size, from red for 1 to violet for 1e-9; the line
  // the precision.
  const Qt::PenStyle cara = p.presnost == Presnost::Single   ? Qt::SolidLine
                            : p.presnost == Presnost::Double ? Qt::DashLine
                                                             : Qt::DotLine;
  rada->setPen(QPen(QColor::fromHsv(std::clamp(rad, 0, kNejmensiRad) * 30, 230, 210), 1.5, cara));
  rada->replace(bodyGrafu(vysledek.kreslene));
  graf_->addSeries(rada);
  rada->attachAxis(osaCasu_);
  rada->attachAxis(osaVzdalenosti_);
  pokusy_.push_back(rada);

  for (const BodKrivky& b : vysledek.kreslene) {
    konecPokusu_ = std::max(konecPokusu_, b.cas);
    if (nejmensiPokusu_ == 0 || b.vzdalenost < nejmensiPokusu_) nejmensiPokusu_ = b.vzdalenost;
    nejvetsiPokusu_ = std::max(nejvetsiPokusu_, b.vzdalenost);
  }
  upravOsy();
  if (vysledek.chyba) obsluha_([&] { std::rethrow_exception(vysledek.chyba); });
}

QByteArray OknoGrafu::obrazek(bool svg) const {
  QByteArray data;
  QBuffer zarizeni(&data);
  zarizeni.open(QIODevice::WriteOnly);
  if (svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&zarizeni);
    generator.setSize(pohled_->size());
    generator.setViewBox(pohled_->rect());
    generator.setTitle(windowTitle());
    QPainter malir(&generator);
    pohled_->render(&malir);
  } else {
    pohled_->grab().save(&zarizeni, "PNG");
  }
  return data;
}

bool OknoGrafu::ulozObrazek(const QString& soubor) {
  const bool svg = soubor.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ||
                   (!soubor.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
                    dialogUlozeni_->selectedNameFilter().contains(QStringLiteral("*.svg")));
  std::optional<ChybaSouboru> chyba;
  if (ulozSoubor(soubor, obrazek(svg), chyba)) return true;
  obsluha_([&] { throw std::runtime_error(zpravaOChybe(*chyba).toStdString()); });
  return false;
}

}  // namespace trefomat::ui
