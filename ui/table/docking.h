// SPDX-License-Identifier: GPL-3.0-or-later
// The chart laid into the table view, beside the table or below it, and back
// into its own window: the room the view makes for it, how the two share the
// view, and the chart's keys that give way while it is there.
#pragma once

#include <QRect>

#include <optional>

class QAbstractButton;
class QSplitter;
class QWidget;

namespace trefomat::ui {

class KlavesyStolu;

class GrafVeStolu {
 public:
  /// The chart goes into rozdeleni, the table's splitter in okno; tlacitko
  /// shows whether it is there.
  GrafVeStolu(QWidget& okno, QSplitter& rozdeleni, KlavesyStolu& klavesy,
              QAbstractButton& tlacitko);

  /// The chart while it lies in the view, else nullptr.
  QWidget* graf() const { return graf_; }

  /// Lays graf into the view; with dejMisto the window grows to hold both.
  void vloz(QWidget& graf, bool dejMisto);
  /// The chart back into its own window, hidden, where that window was.
  void vrat();
  /// Lays the chart beside or below the table; znovu shares the room anew.
  void rozvrhni(bool znovu = false);

 private:
  QWidget& okno_;
  QSplitter& rozdeleni_;
  KlavesyStolu& klavesy_;
  QAbstractButton& tlacitko_;
  QWidget* graf_ = nullptr;
  // Where the chart's own window was before it came here.
  std::optional<QRect> grafVlastni_;
};

/// Makes okno room for the table and the chart: as much as the screen has
/// beside the main window's controls, up to twice the table alone, and kept
/// on that room.
void dejMistoGrafu(QWidget& okno);

}  // namespace trefomat::ui
