// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's controls: the run's buttons and speed, the start offset,
// what the table shows, the legend and the readouts. Built here, with the
// lesson's entries and the readouts' size; the window connects them and
// fills in the other texts.
#pragma once

#include <QWidget>

#include <optional>

#include "table/painting.h"
#include "trefomat/types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;

namespace trefomat::ui {

/// The four balls as the table draws them, with the game each belongs to.
class LegendaStolu : public QWidget {
  Q_OBJECT

 public:
  LegendaStolu(const TStul& stul, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString popis(int skupina) const;
  const TStul& stul_;
};

class OvladaniStolu : public QWidget {
  Q_OBJECT

 public:
  OvladaniStolu(const TStul& stul, QWidget* parent = nullptr);

  /// What the boxes say the table shows.
  NastaveniKresby nastaveni() const;
  /// The lesson's menu entries, their offsets written with oddelovac.
  void popisLekce(const QString& oddelovac);
  /// The readouts bold and larger than the rest: about 4 % of the screen's
  /// height in full screen (vyskaCeleObrazovky, the screen's height), else a
  /// quarter larger.
  void nastavPismoUdaju(std::optional<int> vyskaCeleObrazovky);

  QPushButton* startStop;
  QPushButton* znovu;
  QPushButton* krok;
  QPushButton* pomaleji;
  QLabel* rychlost;
  QPushButton* rychleji;
  /// "Obrátit čas": every velocity reversed.
  QPushButton* obrat;
  QLabel* cas;
  QLabel* vzdalenost;
  QLabel* rozchod;
  /// The echo's countdown, then its return; shown from the first reversal
  /// until the run starts over, on a line of its own.
  QLabel* ozvena;

  QLabel* popisekX;
  QLineEdit* posunX;
  QLabel* popisekY;
  QLineEdit* posunY;
  /// The lesson's three offsets, each an action whose data is its x and y.
  QPushButton* lekce;
  QMenu* nabidkaLekce;
  QPushButton* vychozi;
  QLabel* zpravaPosunu;
  QLabel* posunStolu;

  QCheckBox* prvniHra;
  QCheckBox* druhaHra;
  QCheckBox* stopy;
  QComboBox* delkaStopy;
  QPushButton* vymazStopy;
  QCheckBox* cislaKouli;
  QPushButton* graf;
  QPushButton* celaObrazovka;
  // Pictures and clips of the table for slides.
  QPushButton* obrazek;
  QMenu* nabidkaObrazku;
  QAction* ulozitObrazek;
  QAction* nahratKlip;
  /// Shown while a clip records, with how long: a clip grows by megabytes a
  /// minute.
  QLabel* nahravaniKlipu;
  LegendaStolu* legenda;
};

}  // namespace trefomat::ui
