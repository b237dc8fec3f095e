// SPDX-License-Identifier: GPL-3.0-or-later
// The window with a large position log: a tick must stay well inside its
// 60 ms and the trajectory view under a second, however long the log; and a
// tick with the chart open must not grow with the length of the run.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "chart.h"
#include "chart_plot.h"
#include "form.h"
#include "trefomat/experiment.h"
#include "trefomat/run.h"
#include "trefomat/trajectory.h"

namespace trefomat::ui {

// A run of many points in the chart's record: the distances of a long run
// from the core, as the window would have recorded them. Only their number
// matters for the cost of the next one.
// Outside the anonymous namespace: the window names it as its friend.
struct MereniGrafu {
  static ZaznamKrivky& zaznam(TForm1& w) { return w.zaznamVzdalenosti_; }
  static PlochaGrafu& plocha(TForm1& w) { return *w.oknoGrafu()->plocha_; }
  static void naplnZaznam(TForm1& w, long long bodu) {
    prubehVzdalenosti(Pokus{}, bodu, [&](long double cas, long double vzdalenost) {
      zaznam(w).pridej({double(cas), double(vzdalenost)});
      return true;
    });
  }
};

namespace {

constexpr int kVelkyLog = 200'000;

// A log the program itself would write: the header, the start line and the
// lines of as many ticks as it takes.
QString vytvorLog(int radku) {
  static QTemporaryDir adresar;
  QString soubor = adresar.filePath(QStringLiteral("log%1.txt").arg(radku));
  if (QFile::exists(soubor)) return soubor;
  Simulace sim;
  sim.postavScenu();
  std::string text(hlavicka());
  text += "\r\n" + startovniRadek(sim.stul, Oddelovac{}) + "\r\n";
  float cil = cilPoStisku(0);
  int zbyva = radku - 2;
  while (zbyva > 0) {
    tik(sim, cil, Oddelovac{}, [&](std::string_view r) {
      if (zbyva-- <= 0) return;
      text.append(r);
      text += "\r\n";
    });
  }
  QFile f(soubor);
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
    qFatal("cannot write %s", qPrintable(soubor));
  }
  return soubor;
}

// A shown window holding the log, its run started and its timer driven by
// hand.
struct Okno {
  explicit Okno(int radku) {
    if (radku > 2 && !w.otevriZ(vytvorLog(radku))) qFatal("cannot open the log");
    w.show();
    w.Button3Click();
    w.Timer1->stop();
    QCoreApplication::processEvents();
  }
  TForm1 w;
};

void BM_Tik(benchmark::State& state) {
  Okno okno(static_cast<int>(state.range(0)));
  okno.w.CheckBox1->setChecked(true);
  for ([[maybe_unused]] auto _ : state) {
    okno.w.Timer1Timer();
    // Layout and repaint of the grown log belong to the tick's cost.
    QCoreApplication::processEvents();
  }
  state.counters["log_lines"] = double(okno.w.Memo1->pocetRadku());
}
BENCHMARK(BM_Tik)->Arg(2)->Arg(kVelkyLog)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PridejRadek(benchmark::State& state) {
  Okno okno(static_cast<int>(state.range(0)));
  const QString radek = okno.w.Memo1->radek(1);
  for ([[maybe_unused]] auto _ : state) okno.w.Memo1->pridejRadek(radek);
}
BENCHMARK(BM_PridejRadek)->Arg(2)->Arg(20000)->Arg(kVelkyLog)->Unit(benchmark::kMicrosecond);

// The tick with the chart open and shown, its repaint included.
void BM_TikSGrafem(benchmark::State& state) {
  Okno okno(2);
  MereniGrafu::naplnZaznam(okno.w, state.range(0));
  okno.w.Button7Click();
  QCoreApplication::processEvents();
  for ([[maybe_unused]] auto _ : state) {
    okno.w.Timer1Timer();
    QCoreApplication::processEvents();
  }
  state.counters["chart_points"] = double(okno.w.zaznamVzdalenosti().krivka.pocet());
}
BENCHMARK(BM_TikSGrafem)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(300);
// The same with the CPU of every thread: Qt's raster engine hands some of the
// repaint to its pool.
BENCHMARK(BM_TikSGrafem)
    ->Name("BM_TikSGrafemVsechnaVlakna")
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same while the chart is zoomed into the record's middle: the stretch
// is thinned from the whole record, but only when new points fall into it.
void BM_TikSGrafemPriblizeno(benchmark::State& state) {
  Okno okno(2);
  MereniGrafu::naplnZaznam(okno.w, state.range(0));
  okno.w.Button7Click();
  QCoreApplication::processEvents();
  const double konec = okno.w.zaznamVzdalenosti().krivka.posledniCas();
  MereniGrafu::plocha(okno.w).priblizCas(konec * 0.25, konec * 0.75);
  QCoreApplication::processEvents();
  for ([[maybe_unused]] auto _ : state) {
    okno.w.Timer1Timer();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_TikSGrafemPriblizeno)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(300);

// A zoom over a long record and its repaint: the live curve thinned afresh
// from every point of the stretch, each experiment's cut to it.
void BM_PriblizeniGrafu(benchmark::State& state) {
  Okno okno(2);
  MereniGrafu::naplnZaznam(okno.w, state.range(0));
  okno.w.Button7Click();
  QCoreApplication::processEvents();
  PlochaGrafu& plocha = MereniGrafu::plocha(okno.w);
  const double konec = okno.w.zaznamVzdalenosti().krivka.posledniCas();
  bool sirsi = false;
  for ([[maybe_unused]] auto _ : state) {
    // Two stretches in turn, so that every zoom draws anew; the wider one
    // holds most of the record.
    sirsi = !sirsi;
    if (sirsi) {
      plocha.priblizCas(konec * 0.01, konec * 0.99);
    } else {
      plocha.priblizCas(konec * 0.4, konec * 0.41);
    }
    QCoreApplication::processEvents();
  }
  state.counters["chart_points"] = double(okno.w.zaznamVzdalenosti().krivka.pocet());
}
BENCHMARK(BM_PriblizeniGrafu)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(40);

// Adding a point to the record and handing the thinned curve and the fit to
// the chart, without the repaint: what a tick adds for the chart.
void BM_BodGrafu(benchmark::State& state) {
  Okno okno(2);
  MereniGrafu::naplnZaznam(okno.w, state.range(0));
  okno.w.Button7Click();
  QCoreApplication::processEvents();
  OknoGrafu& graf = *okno.w.oknoGrafu();
  ZaznamKrivky& zaznam = MereniGrafu::zaznam(okno.w);
  double cas = zaznam.krivka.posledniCas();
  for ([[maybe_unused]] auto _ : state) {
    cas += 10;
    zaznam.pridej({cas, 50 + std::fmod(cas, 70.0)});
    graf.prekresliZivou();
  }
}
BENCHMARK(BM_BodGrafu)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_Trajektorie(benchmark::State& state) {
  Okno okno(static_cast<int>(state.range(0)));
  for ([[maybe_unused]] auto _ : state) {
    okno.w.Button6Click();
    QCoreApplication::processEvents();
  }
}
// The wait a click costs, and in the CPU column the work of both threads.
BENCHMARK(BM_Trajektorie)
    ->Arg(kVelkyLog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The drawing thread's share of the click alone: the lines parsed and drawn
// from memory, without the box.
void BM_KresleniTrajektorii(benchmark::State& state) {
  QFile f(vytvorLog(static_cast<int>(state.range(0))));
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the log");
  std::vector<std::string> radky;
  for (const QByteArray& r : f.readAll().split('\n'))
    radky.emplace_back(r.chopped(r.endsWith('\r') ? 1 : 0));
  if (!radky.empty() && radky.back().empty()) radky.pop_back();
  struct ZPameti : CtenarRadku {
    const std::vector<std::string>* radky;
    std::string_view radek(std::size_t k) override { return (*radky)[k]; }
  } cteni;
  cteni.radky = &radky;
  struct NaPlatno : KresliciPlocha {
    Canvas platno{553, 265};
    void nastavPero(TColor barva) override { platno.setPenColor(barva); }
    void usecka(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) override {
      platno.MoveTo(x1, y1);
      platno.LineTo(x2, y2);
    }
  } plocha;
  float cas = 0;
  std::vector<TBod> body;
  for ([[maybe_unused]] auto _ : state) {
    kresliTrajektorie(radky.size(), cteni, Oddelovac{}, kPaleta, cas, body, {}, plocha);
  }
}
BENCHMARK(BM_KresleniTrajektorii)->Arg(kVelkyLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trefomat::ui

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
