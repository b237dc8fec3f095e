// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window: the distance of the running window's two games over time
// on a logarithmic axis, its growth rate, and runs with other offsets and
// precisions computed beside it.
#pragma once

#include <QFutureWatcher>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <vector>

#include "krivka.h"
#include "trefomat/experiment.h"

class QChart;
class QChartView;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QProgressBar;
class QPushButton;
class QValueAxis;

namespace trefomat::ui {

/// One experiment's curve as its worker hands it over.
struct VysledekPokusu {
  Pokus pokus;
  std::vector<BodKrivky> kreslene;
  std::optional<Rust> rust;
  std::exception_ptr chyba;  // why the run stopped early, null when it ran to the end
};

/// The core's run of one experiment (prubehVzdalenosti), as the window
/// calls it from its worker.
using PrubehPokusu = std::function<void(const Pokus&, long long,
                                        const std::function<bool(long double, long double)>&)>;

class OknoGrafu : public QWidget {
  Q_OBJECT

 public:
  /// Runs a handler's body and shows what it throws as the main window shows
  /// its errors.
  using Obsluha = std::function<void(const std::function<void()>&)>;
  /// A window over the record zaznam, which its owner keeps and fills.
  OknoGrafu(const ZaznamKrivky& zaznam, Obsluha obsluha, QWidget* parent = nullptr);
  /// Cancels the experiments still computing and waits for their worker.
  ~OknoGrafu() override;

  /// Redraws the live curve, its fit and the time after the record grew;
  /// does nothing while the window is hidden.
  void obnovZivou();

  /// Starts the runs on a worker thread; their curves come as each is done.
  /// Reports an offset that cannot start a run and starts none.
  void spustPokusy(const std::vector<Pokus>& pokusy);
  /// True from the start of the runs until the last of their curves is
  /// drawn or they are cancelled.
  bool pocita() const { return pocita_; }

  /// Saves the chart as SVG when the name ends in .svg, as PNG when it ends
  /// in .png, otherwise in the format of the dialog's chosen filter; shows
  /// the error and returns false when it cannot be written.
  bool ulozObrazek(const QString& soubor);

 public slots:
  void pridejClick();
  void dekadyClick();
  void vymazClick();
  void zrusClick();
  void ulozClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TestGrafu;

  void vytvorGraf();
  void vytvorOvladaciPrvky();
  void propojObsluhy();

  void pridejKrivku(const VysledekPokusu& vysledek);
  void pokusyDobehly();
  void upravOsy();
  void nazevProlozeni(const QString& nazev);
  QByteArray obrazek(bool svg) const;

  const ZaznamKrivky& zaznam_;
  Obsluha obsluha_;
  // A test puts its own in.
  PrubehPokusu prubeh_;

  QChart* graf_;
  QChartView* pohled_;
  QValueAxis* osaCasu_;
  QLogValueAxis* osaVzdalenosti_;
  QLineSeries* ziva_;
  QLineSeries* prolozeni_;
  std::vector<QLineSeries*> pokusy_;
  // The extent of the experiments' curves; the live one keeps its own.
  double konecPokusu_ = 0, nejmensiPokusu_ = 0, nejvetsiPokusu_ = 0;

  QLabel* cas_;
  QLabel* rust_;
  QComboBox* smer_;
  QComboBox* velikost_;
  QComboBox* presnost_;
  QPushButton* pridej_;
  QPushButton* dekady_;
  QPushButton* vymaz_;
  QProgressBar* prubehPokusu_;
  QPushButton* zrus_;
  QPushButton* uloz_;
  QFileDialog* dialogUlozeni_;

  QFutureWatcher<VysledekPokusu> hlidac_;
  bool pocita_ = false;
};

}  // namespace trefomat::ui
