// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window: the distance of the running window's two games over time
// on a logarithmic axis, its growth rate, and runs with other offsets and
// precisions computed beside it. The plot, the legend, the experiments, the
// model of their curves and the saved pictures each have their own file
// (chart_plot.h, chart_legend.h, chart_experiments.h, chart_curves.h,
// chart_picture.h); this one puts them together, and chart_layout.cpp gives
// the window its size, its place on the screen and full screen.
#pragma once

#include <QFont>
#include <QPen>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "chart_curves.h"
#include "chart_experiments.h"
#include "curve.h"

class QFileDialog;
class QLabel;
class QLineSeries;
class QPushButton;
class QPainter;
class QScrollArea;
class QShortcut;

namespace trefomat::ui {

class LegendaGrafu;
class PlochaGrafu;

class OknoGrafu : public QWidget {
  Q_OBJECT

 public:
  /// Shows an error message as the owner shows its own.
  using UkazChybu = std::function<void(const QString&)>;
  /// A window over the record zaznam, which its owner keeps and fills; it
  /// shows its errors through ukazChybu.
  OknoGrafu(const ZaznamKrivky& zaznam, UkazChybu ukazChybu, QWidget* parent = nullptr);

  /// Redraws the live curve, its fit and the time after the record grew;
  /// does nothing while the window is hidden.
  void prekresliZivou();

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
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TestGrafu;
  friend struct MereniGrafu;

  void vytvorOvladaciPrvky();
  void propojObsluhy();
  void umistiNaObrazovku();

  void pridejKrivku(const VysledekPokusu& vysledek);
  void sledujKrivky(const ZmenaKrivek& zmena);
  QPen peroKrivky(std::size_t i) const;
  void prepocitejRozsah();
  void prekresliLegendu();
  void prekresliUsek();
  void omezLegendu();
  void prizpusobPisma();
  void prepniCelouObrazovku();
  QString popisPokusu(std::size_t i) const;
  void ohlasSplynule();
  void kresliObraz(QPainter& malir);
  QSize velikostObrazu() const;

  const ZaznamKrivky& zaznam_;
  UkazChybu ukazChybu_;

  PlochaGrafu* plocha_;
  LegendaGrafu* legenda_;
  QWidget* obraz_;  // the plot with its legend
  QScrollArea* svitekLegendy_;
  PanelPokusu* panel_;
  QLineSeries* ziva_;
  // The live curve's growing end, drawn with its pen right after it; empty
  // while zoomed.
  QLineSeries* konecZive_;
  // Which closed segments ziva_ holds while not zoomed.
  std::optional<std::uint64_t> zobrazeneUstalene_;
  QLineSeries* prolozeni_;
  KrivkyGrafu krivky_;
  std::vector<QLineSeries*> rady_;  // the series of krivky_, index for index
  QTimer konecZvyrazneni_;
  QString textProlozeni_;
  bool umisteno_ = false;
  double meritkoPisma_ = 1;
  QFont zakladniPismo_;
  // What the live curve shows while zoomed: drawn again only when it changes.
  struct ZivyUsek {
    double od = 0, po = 0;
    std::size_t zacatek = 0, konec = 0, pocet = 0;
    bool operator==(const ZivyUsek&) const = default;
  };
  std::optional<ZivyUsek> zivyUsek_;
  // F11 and Esc, only while the chart is a window of its own.
  std::vector<QShortcut*> klavesyOkna_;

  QLabel* cas_;
  QLabel* rust_;
  QPushButton* celyPrubeh_;
  QPushButton* uloz_;
  QFileDialog* dialogUlozeni_;
};

}  // namespace trefomat::ui
