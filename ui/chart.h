// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window: the distance of the running window's two games over time
// on a logarithmic axis, its growth rate, and runs with other offsets and
// precisions computed beside it. The plot, the legend, the experiments and
// the saved pictures each have their own file (grafplocha.h, graflegenda.h,
// grafpokusy.h, grafobrazek.h); this one puts them together.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "chart_experiments.h"
#include "curve.h"

class QFileDialog;
class QLabel;
class QLineSeries;
class QPushButton;

namespace trefomat::ui {

class LegendaGrafu;
class PlochaGrafu;

class OknoGrafu : public QWidget {
  Q_OBJECT

 public:
  /// Runs a handler's body and shows what it throws as the main window shows
  /// its errors.
  using Obsluha = std::function<void(const std::function<void()>&)>;
  /// A window over the record zaznam, which its owner keeps and fills.
  OknoGrafu(const ZaznamKrivky& zaznam, Obsluha obsluha, QWidget* parent = nullptr);

  /// Redraws the live curve, its fit and the time after the record grew;
  /// does nothing while the window is hidden.
  void obnovZivou();

  /// Starts the runs on a worker thread, or queues them behind those
  /// computing; their curves come as each is done. A run whose curve is
  /// already drawn with the panel's length is not run again: its curve is
  /// highlighted. Reports an offset that cannot start a run and starts none.
  void spustPokusy(const std::vector<Pokus>& pokusy);
  /// True from the start of the runs until the last of their curves is
  /// drawn or they are cancelled.
  bool pocita() const { return panel_->pocita(); }

  /// Saves the chart as SVG when the name ends in .svg, as PNG when it ends
  /// in .png, otherwise in the format of the dialog's chosen filter; shows
  /// the error and returns false when it cannot be written.
  bool ulozObrazek(const QString& soubor);

 public slots:
  void pridejClick();
  void dekadyClick();
  void vymazClick();
  void obnovClick();
  void zrusClick();
  void celyPrubehClick();
  void ulozClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TestGrafu;

  struct KrivkaPokusu {
    VysledekPokusu vysledek;
    RozsahKrivek rozsah;
    QLineSeries* rada = nullptr;
  };

  void vytvorOvladaciPrvky();
  void propojObsluhy();
  void umistiNaObrazovku();

  void pridejKrivku(const VysledekPokusu& vysledek);
  void zvyrazni(const Pokus& pokus);
  KrivkaPokusu* krivka(const Pokus& pokus);
  void obnovRozsah();
  void obnovLegendu();

  const ZaznamKrivky& zaznam_;
  Obsluha obsluha_;

  PlochaGrafu* plocha_;
  LegendaGrafu* legenda_;
  QWidget* obraz_;  // the plot with its legend, as a picture is saved
  PanelPokusu* panel_;
  QLineSeries* ziva_;
  QLineSeries* prolozeni_;
  std::vector<KrivkaPokusu> krivky_;
  std::vector<VysledekPokusu> smazane_;  // what "Obnovit" brings back
  std::optional<Pokus> zvyrazneny_;
  QTimer konecZvyrazneni_;
  QString textProlozeni_;
  bool umisteno_ = false;

  QLabel* cas_;
  QLabel* rust_;
  QPushButton* celyPrubeh_;
  QPushButton* uloz_;
  QFileDialog* dialogUlozeni_;
};

}  // namespace trefomat::ui
