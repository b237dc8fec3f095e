// SPDX-License-Identifier: GPL-3.0-or-later
// The table view on a projector: a tick with the view at 1920 by 1080 and the
// longest trails, its repaint included, must stay far inside the 60 ms of an
// interval (5 ms), so that 20 ticks an interval keep their pace.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "clip.h"
#include "form.h"
#include "table/controls.h"
#include "table/window.h"

namespace trefomat::ui {

// Outside the anonymous namespace: the view names it as its friend.
struct MereniStolu {
  static PlochaStolu& plocha(OknoStolu& s) { return *s.plocha_; }
  static Animace& animace(OknoStolu& s) { return s.animace_; }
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

// The same at 1x while a clip is recorded: an interval's tick, repaint and
// frame (scaled to 1280 wide and written as GIF), on every thread. At 1x an
// interval is 60 ms: the clip must keep under 30 % of a core, 18 ms.
void BM_IntervalSKlipem(benchmark::State& state) {
  TForm1 w;
  w.show();
  w.Button8Click();
  OknoStolu& stul = *w.oknoStolu();
  stul.resize(1920, 1080);
  QCoreApplication::processEvents();
  w.Button3Click();
  w.Timer1->stop();
  QTemporaryDir adresar;
  PlochaStolu& plocha = MereniStolu::plocha(stul);
  NahravaniKlipu klip(plocha, MereniStolu::animace(stul));
  if (state.range(0) != 0 && !klip.zacni(adresar.filePath(QStringLiteral("klip.gif"))))
    qFatal("cannot record: %s", qPrintable(klip.chyba()));
  for ([[maybe_unused]] auto _ : state) {
    w.Timer1Timer();
    plocha.repaint();
    QCoreApplication::processEvents();
  }
  state.counters["frames"] = klip.pocetSnimku();
  if (klip.nahrava() && !klip.skonci()) qFatal("cannot end the clip: %s", qPrintable(klip.chyba()));
}
BENCHMARK(BM_IntervalSKlipem)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace trefomat::ui
