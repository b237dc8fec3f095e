// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's experiments: runs of the start scene with another offset and
// precision, chosen in a row of controls and computed on a worker thread
// while the window stays usable; how their curves are named and drawn.
#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QPen>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chart_curves.h"
#include "curve.h"
#include "trefomat/experiment.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace trefomat::ui {

/// A precision the panel offers: its name in the list and in the legend
/// (translated through PanelPokusu's context), and the dash its curves are
/// drawn with, in pen widths (empty for a solid line).
struct PresnostPokusu {
  Presnost presnost;
  const char* nazev;
  QList<qreal> carky;
};

/// Every precision the panel offers, in the order of its list.
const std::vector<PresnostPokusu>& presnostiPokusu();
/// The entry of p in presnostiPokusu; the first when p is not offered.
const PresnostPokusu& presnostPokusu(Presnost p);

/// The sizes the list offers: 10^0 down to 10^-kNejmensiRad.
constexpr int kNejmensiRad = 9;
/// The steps a run takes unless the length is changed, and the most it may.
constexpr int kVychoziDelka = 600;
constexpr int kNejvetsiDelka = 20000;

/// "napříč 10⁻³, double": the direction, the size and the precision.
QString nazevPokusu(const Pokus& p);
/// The colour tells the size and the direction (palette.h: told apart under
/// colour-vision deficiencies too); the dash the precision. Never black or
/// grey, which the live curve and its fit use.
QPen peroPokusu(const Pokus& p);

/// The core's run of one experiment (prubehVzdalenosti), as the panel calls
/// it from its worker.
using PrubehPokusu = std::function<void(const Pokus&, long long,
                                        const std::function<bool(long double, long double)>&)>;

class PanelPokusu : public QWidget {
  Q_OBJECT

 public:
  explicit PanelPokusu(QWidget* parent = nullptr);
  /// Stops the runs still computing and waits for their worker.
  ~PanelPokusu() override;

  /// The run chosen in the lists, and the nine decades across the motion in
  /// the chosen precision.
  Pokus zvoleny() const;
  std::vector<Pokus> dekady() const;
  /// The length in steps set in the panel.
  long long delka() const;

  /// Starts the runs with the panel's length, or queues them behind those
  /// computing; skips any already computing or queued.
  void spust(const std::vector<Pokus>& pokusy);
  /// True while runs compute or wait.
  bool pocita() const { return pracuje_ || !fronta_.empty(); }
  /// Stops the runs after the curve each is on; the finished curves have
  /// been handed over, and the panel says how many.
  void zrus();
  /// Stops the runs and drops what has not been handed over yet.
  void zahod();
  /// Shows "Obnovit" while there are cleared curves to bring back.
  void ukazObnovit(bool ano);
  /// A short message beside the progress bar.
  void hlas(const QString& text);

  // Tests put their own in.
  PrubehPokusu prubeh;

 signals:
  /// "Přidat" or "Dekády napříč": the window decides which to start.
  void pridatChteno(const std::vector<Pokus>& pokusy);
  void vymazatChteno();
  void obnovitChteno();
  void vysledekHotov(const VysledekPokusu& vysledek);

 private:
  friend class TestGrafu;

  void vytvorOvladaciPrvky();
  void propojObsluhy();
  void spustDalsi();
  void prevezmi(int i);
  void dobehly();
  bool ceka(const Pokus& p) const;

  QComboBox* smer_;
  QComboBox* velikost_;
  QComboBox* presnost_;
  QSpinBox* delka_;
  QPushButton* pridej_;
  QPushButton* dekady_;
  QPushButton* vymaz_;
  QPushButton* obnov_;
  QProgressBar* prubehPokusu_;
  QPushButton* zrus_;
  QLabel* stav_;

  QFutureWatcher<VysledekPokusu> hlidac_;
  std::shared_ptr<std::atomic<bool>> zastavit_;
  struct Zadani {
    Pokus pokus;
    long long delka;
  };
  std::vector<Zadani> bezi_;    // given to the worker, not yet handed over
  std::vector<Zadani> fronta_;  // waiting for the worker
  bool pracuje_ = false;        // from setFuture until its finished
  bool zahodit_ = false;
  bool zruseno_ = false;
  int zadano_ = 0, hotovo_ = 0;  // since the panel was last idle
};

}  // namespace trefomat::ui
