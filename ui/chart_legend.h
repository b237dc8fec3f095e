// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's legend under the plot: each curve's line drawn with its colour
// and dash beside its whole name, in as many rows as the width needs.
#pragma once

#include <QPen>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace trefomat::ui {

struct PolozkaLegendy {
  QPen pero;
  QString text;
  bool zvyraznena = false;
};

/// Where an entry is laid out: its line sample and its text.
struct MistoPolozky {
  QRect vzorek;
  QRect text;
};

class LegendaGrafu : public QWidget {
  Q_OBJECT

 public:
  explicit LegendaGrafu(QWidget* parent = nullptr);

  /// Replaces the entries; lays the legend out again only when they differ,
  /// and says whether they did.
  bool nastav(std::vector<PolozkaLegendy> polozky);
  const std::vector<PolozkaLegendy>& polozky() const { return polozky_; }

  /// The places of the entries at a width: each entry whole, on the next row
  /// when it does not fit beside the one before.
  std::vector<MistoPolozky> rozlozeni(int sirka) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int sirka) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int sirkaTextu(const PolozkaLegendy& p) const;
  void drzVysku();

  std::vector<PolozkaLegendy> polozky_;
};

}  // namespace trefomat::ui
