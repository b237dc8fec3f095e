// SPDX-License-Identifier: GPL-3.0-or-later
// The table view "Trefomat – stůl": the table of the one run, scaled to the
// window or the whole screen, for showing to a class; with the run's
// controls, its speed, a chosen start offset, trails and readouts.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "table/painting.h"
#include "table/trails.h"
#include "trefomat/log.h"

namespace trefomat::ui {

class Animace;
class OvladaniStolu;

/// The table, as large as its space allows.
class PlochaStolu : public QWidget {
  Q_OBJECT

 public:
  PlochaStolu(const TStul& stul, const Stopy& stopy, const NastaveniKresby& nastaveni,
              QWidget* parent = nullptr);
  QSize sizeHint() const override { return {800, 400}; }
  QSize minimumSizeHint() const override { return {200, 100}; }
  /// The trail points of the last repaint.
  std::size_t kreslenoBodu() const { return kreslenoBodu_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TStul& stul_;
  const Stopy& stopy_;
  const NastaveniKresby& nastaveni_;
  std::size_t kreslenoBodu_ = 0;
};

class OknoStolu : public QWidget {
  Q_OBJECT

 public:
  /// Runs a handler's body so that an error ends the handler, not the program.
  using Obsluha = std::function<void(const std::function<void()>&)>;
  using ZdrojOddelovace = std::function<Oddelovac()>;

  OknoStolu(Animace& animace, Obsluha obsluha, QWidget* parent = nullptr);
  void nastavZdrojOddelovace(ZdrojOddelovace zdroj);

  /// Shows the window at a size that fits the screen, or brings it to the
  /// front when it is open.
  void ukaz();

  // One function per user action; each has its key while the window has the
  // focus.
  void startStopClick();  // Space
  void znovuClick();      // R
  void rychlejiClick();   // +
  void pomalejiClick();   // -
  void vymazStopyClick();
  void celaObrazovka();        // F11
  void opustCelouObrazovku();  // Esc
  // "Nahrát klip…" (ui/clip.h): starts recording the table into a GIF, or
  // ends the recording; for the view's menu entry.
  void nahrajKlipClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend class TestStolu;
  friend struct MereniStolu;

  void vytvorKlavesy();
  void propojOvladani();
  void nastavVelikost();
  void zaznamenejPolohy();
  void poIntervalu();
  void poZnovu();
  void ukazStav();
  void ukazUdaje();
  void zkontrolujPosun();
  void zmenaNastaveni();
  // The number text of a stored value with the regional separator.
  template <class F>
  QString cislo(F v) const {
    return QString::fromStdString(cisloText(v, zdrojOddelovace_()));
  }

  Animace& animace_;
  Obsluha obsluha_;
  ZdrojOddelovace zdrojOddelovace_;
  Stopy stopy_;
  NastaveniKresby nastaveni_;
  PlochaStolu* plocha_;
  OvladaniStolu* ovladani_;
  bool velikostNastavena_ = false;
  // Where the window was before it took the whole screen; empty when it has
  // not.
  std::optional<QRect> mimoCelouObrazovku_;
};

}  // namespace trefomat::ui
