// SPDX-License-Identifier: GPL-3.0-or-later
// The table view on a projector: a tick with the view at 1920 by 1080 and the
// longest trails, its repaint included, must stay far inside the 60 ms of an
// interval (5 ms), so that 20 ticks an interval keep their pace.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "form.h"
#include "table/controls.h"
#include "table/window.h"

namespace trefomat::ui {

// Outside the anonymous namespace: the view names it as its friend.
struct MereniStolu {
  static PlochaStolu& plocha(OknoStolu& s) { return *s.plocha_; }
  static void nejdelsiStopy(OknoStolu& s) {
    QComboBox* delka = s.ovladani_->delkaStopy;
    delka->setCurrentIndex(delka->count() - 1);
  }
};

namespace {

// ticks: the ticks of one interval (the speed), run before every repaint.
void BM_TikStoluNaCeleObrazovce(benchmark::State& state) {
  TForm1 w;
  w.show();
  w.Button8Click();
  OknoStolu& stul = *w.oknoStolu();
  MereniStolu::nejdelsiStopy(stul);
  // The offscreen screen is smaller than a projector's: the size is set.
  stul.resize(1920, 1080);
  QCoreApplication::processEvents();
  for (int k = 0; k < 5; ++k) stul.rychlejiClick();
  w.Button3Click();
  w.Timer1->stop();
  // Past time 2000, where the trails are as long as they get.
  for (int t = 0; t < 11; ++t) w.Timer1Timer();
  for (int k = 0; k < 5; ++k) stul.pomalejiClick();
  for (int k = 1; k < state.range(0); ++k) stul.rychlejiClick();
  PlochaStolu& plocha = MereniStolu::plocha(stul);
  for ([[maybe_unused]] auto _ : state) {
    w.Timer1Timer();
    plocha.repaint();
    QCoreApplication::processEvents();
  }
  state.counters["trail_points"] = double(plocha.kreslenoBodu());
  state.counters["width"] = plocha.width();
  state.counters["height"] = plocha.height();
}
BENCHMARK(BM_TikStoluNaCeleObrazovce)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace trefomat::ui
