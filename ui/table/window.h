// SPDX-License-Identifier: GPL-3.0-or-later
// The table view "Trefomat – stůl": the table of the one run, scaled to the
// window or the whole screen, for showing to a class; with the run's
// controls, its speed, a chosen start offset, trails and readouts.
#pragma once

#include <QWidget>

class QDialog;
class QSplitter;

#include <functional>
#include <memory>
#include <optional>

#include "table/docking.h"
#include "table/painting.h"
#include "table/readouts.h"
#include "table/trails.h"
#include "trefomat/log.h"
#include "trefomat/session.h"

namespace trefomat::ui {

class Animace;
class OvladaniStolu;

/// The table, as large as its space allows.
class PlochaStolu : public QWidget {
  Q_OBJECT

 public:
  /// obrysy: the table an echo is to come back to, outlined over the balls.
  PlochaStolu(const TStul& stul, const Stopy& stopy, const NastaveniKresby& nastaveni,
              const std::optional<ZnackaRozchodu>& znacka, const std::optional<TStul>& obrysy,
              QWidget* parent = nullptr);
  QSize sizeHint() const override { return {800, 400}; }
  QSize minimumSizeHint() const override { return {200, 100}; }
  /// The trail points of the last repaint.
  std::size_t kreslenoBodu() const { return kreslenoBodu_; }

 signals:
  /// Space while the table has the focus.
  void mezernik();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const TStul& stul_;
  const Stopy& stopy_;
  const NastaveniKresby& nastaveni_;
  const std::optional<ZnackaRozchodu>& znacka_;
  const std::optional<TStul>& obrysy_;
  std::size_t kreslenoBodu_ = 0;
};

class OknoStolu : public QWidget {
  Q_OBJECT

 public:
  /// Runs a handler's body so that an error ends the handler, not the program.
  using Obsluha = std::function<void(const std::function<void()>&)>;
  using ZdrojOddelovace = std::function<Oddelovac()>;
  /// The chart window to show beside the table, made when first asked for.
  using ZdrojGrafu = std::function<QWidget*()>;

  OknoStolu(Animace& animace, Obsluha obsluha, QWidget* parent = nullptr);
  void nastavZdrojOddelovace(ZdrojOddelovace zdroj);
  void nastavZdrojGrafu(ZdrojGrafu zdroj) { zdrojGrafu_ = std::move(zdroj); }
  /// The chart while it lies in this window, else nullptr.
  QWidget* grafVeStolu() const;

  /// Shows the window at a size that fits the screen, or brings it to the
  /// front when it is open.
  void ukaz();

  // One function per user action; each has its key while the window has the
  // focus and no text field has it (Space: while the table has it).
  void startStopClick();  // Space
  void znovuClick();      // R, Enter in an offset field
  void krokClick();       // Right arrow
  void rychlejiClick();   // +
  void pomalejiClick();   // -
  void vymazStopyClick();
  void obratClick();  // V, Backspace
  /// Puts the offset x, y (decimals with a point) into the fields and starts
  /// over with it.
  void predvolba(const QString& x, const QString& y);
  void grafClick();            // G
  void celaObrazovka();        // F11
  void opustCelouObrazovku();  // Esc
  void napovedaClick();        // F1
  // "Nahrát klip…" (ui/clip.h): starts recording the table into a GIF, or
  // ends the recording; for the view's menu entry.
  void nahrajKlipClick();
  /// "Uložit obrázek…": the table as shown, PNG or SVG by the name's ending.
  void ulozObrazekClick();
  /// The table as shown into soubor (SVG when the name or filtr says so);
  /// false, having said why, when it cannot be written.
  bool ulozObrazek(const QString& soubor, const QString& filtr = QString());

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* objekt, QEvent* event) override;

 private:
  friend class TestStolu;
  friend struct MereniStolu;

  void propojOvladani();
  // The offset fields back to the offset for the next start, the keys to the
  // table.
  void vratPosun();
  void nastavPismoUdaju();
  void poTiku();
  void zaznamenejPolohy();
  void poIntervalu();
  void poZnovu();
  void poObratu();
  void ukazStav();
  void ukazUdaje();
  // The recording's mark, while a clip records.
  void ukazNahravani();
  void zkontrolujPosun();
  CteniPosunu ctiPosunZPoli() const;
  void ukazVaduPosunu(const CteniPosunu& cteni);
  void zmenaNastaveni();
  QString oddelovac() const;
  // The number text of a stored value with the regional separator.
  template <class F>
  QString cislo(F v) const {
    return textCisla(v, zdrojOddelovace_());
  }

  Animace& animace_;
  Obsluha obsluha_;
  ZdrojOddelovace zdrojOddelovace_;
  ZdrojGrafu zdrojGrafu_;
  Stopy stopy_;
  NastaveniKresby nastaveni_;
  std::optional<ZnackaRozchodu> znacka_;
  // The start of the last echo, from its reversal while it runs and its
  // return stands, so that a ball that missed it shows how far.
  std::optional<TStul> obrysy_;
  PlochaStolu* plocha_;
  OvladaniStolu* ovladani_;
  QSplitter* rozdeleni_;
  std::unique_ptr<GrafVeStolu> vlozenyGraf_;
  QDialog* napoveda_ = nullptr;
  // Set from a change to or from full screen until the size has come.
  bool sdiletZnovu_ = false;
  bool velikostNastavena_ = false;
  // Where the window was before it took the whole screen; empty when it has
  // not.
  std::optional<QRect> mimoCelouObrazovku_;
};

}  // namespace trefomat::ui
