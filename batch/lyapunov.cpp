// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov.h"

#include <QString>

#include <functional>
#include <limits>
#include <unistd.h>

#include "lyapunov_limits.h"
#include "output.h"
#include "reference_options.h"
#include "trefomat/lyapunov.h"
#include "trefomat/spectrum.h"

namespace trefomat::batch {
namespace {

QString opt(const char* text) { return QString::fromLatin1(text); }

void deklaruj(Deklarace& d, VolbyLyapunova& v) {
  d.desetinna("time", "T", "Total time (1000000).", v.time, true);
  d.desetinna("interval", "TAU", "Time between renormalisations (10).", v.interval, true);
  d.desetinna("delta", "D0",
              "Start separation (single 1e-2, double 1e-8, extended and digits:D 1e-10).", v.delta,
              true);
  presnost(d, "single, double, extended or digits:D, D from 20 to 1000 (double).", v.precision);
  d.prepinac("spectrum", "All eight exponents (double or extended only).", v.spectrum);
  volbaStartu(d, v.start);
  oddelovac(d, v.sep);
  d.kontrola([&d, &v] {
    if (v.interval > v.time) throw ChybaVolby(opt("--interval must not exceed --time"));
    if (const auto vada = vadaLyapunova(v)) throw ChybaVolby(*vada);
    if (!v.spectrum) return;
    for (const char* jmeno : {"--interval", "--delta"}) {
      if (d.dano(jmeno))
        throw ChybaVolby(opt("option %1 does not apply to lyapunov --spectrum").arg(opt(jmeno)));
    }
    if (v.precision != Presnost::Double && v.precision != Presnost::Extended)
      throw ChybaVolby(opt("--spectrum takes --precision double or extended"));
  });
}

// Percentages on standard error while a terminal shows it, nothing otherwise.
class Ukazatel {
 public:
  explicit Ukazatel(QTextStream& err) : err_(err), terminal_(::isatty(STDERR_FILENO) == 1) {}
  ~Ukazatel() {
    if (terminal_ && posledni_ >= 0) {
      err_ << '\n';
      err_.flush();
    }
  }
  void operator()(double podil) {
    const int procento = static_cast<int>(podil * 100);
    if (!terminal_ || procento == posledni_) return;
    posledni_ = procento;
    err_ << "\rlyapunov: " << procento << " %";
    err_.flush();
  }

 private:
  QTextStream& err_;
  bool terminal_;
  int posledni_ = -1;
};

int dveKopie(const VolbyLyapunova& v, QTextStream& out, Ukazatel& ukazatel) {
  const NastaveniLyapunova nastaveni{v.interval, v.time, v.delta};
  const Lyapunov l = vPresnosti(v.precision, [&](auto typ) {
    using F = decltype(typ);
    return trefomat::lyapunov(prvniHra<F>(v.start), nastaveni, std::ref(ukazatel));
  });
  out << "lambda\t" << textCisla(l.lambda, v.sep) << '\n'
      << "stderr\t" << textCisla(l.chyba, v.sep) << '\n'
      << "doubling_time\t" << textCisla(l.casDoZdvojeni, v.sep) << '\n'
      << "time\t" << textCisla(l.cas, v.sep, 12) << '\n'
      << "events\t" << l.udalosti << '\n';
  return 0;
}

// The spectrum needs double or extended; the parser lets no other through.
Spektrum spektrumVPresnosti(const VolbyLyapunova& v, Ukazatel& ukazatel) {
  const NastaveniSpektra nastaveni{v.time};
  if (v.precision == Presnost::Extended)
    return spektrum(prvniHra<long double>(v.start), nastaveni, std::ref(ukazatel));
  return spektrum(prvniHra<double>(v.start), nastaveni, std::ref(ukazatel));
}

int celeSpektrum(const VolbyLyapunova& v, QTextStream& out, Ukazatel& ukazatel) {
  const Spektrum s = spektrumVPresnosti(v, ukazatel);
  for (int i = 0; i < 8; ++i) {
    out << "lambda_" << i + 1 << '\t' << textCisla(s.lambda[i], v.sep) << '\n'
        << "lambda_" << i + 1 << "_stderr\t" << textCisla(s.chyba[i], v.sep) << '\n';
  }
  const long double casNaSrazku =
      s.srazek > 0 ? s.cas / s.srazek : std::numeric_limits<long double>::infinity();
  out << "ks_entropy\t" << textCisla(s.ks, v.sep) << '\n'
      << "ks_entropy_stderr\t" << textCisla(s.ksChyba, v.sep) << '\n'
      << "pair_sum_max\t" << textCisla(s.parovySoucetMax, v.sep) << '\n'
      << "time\t" << textCisla(s.cas, v.sep, 12) << '\n'
      << "events\t" << s.udalosti << '\n'
      << "disc_collisions\t" << s.srazek << '\n'
      << "time_per_disc_collision\t" << textCisla(casNaSrazku, v.sep) << '\n';
  return 0;
}

}  // namespace

int lyapunov(const VolbyLyapunova& v, QTextStream& out, QTextStream& err) {
  Ukazatel ukazatel(err);
  try {
    return v.spectrum ? celeSpektrum(v, out, ukazatel) : dveKopie(v, out, ukazatel);
  } catch (const FloatError& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    return 1;
  }
}

constexpr Prikaz kPrikazLyapunov = prikaz<VolbyLyapunova, deklaruj, lyapunov>(
    "lyapunov", "The largest Lyapunov exponent of the first game, or all eight.",
    "The two-copy method with renormalisation every TAU time units; with\n"
    "--spectrum all eight exponents by tangent-space dynamics.",
    "[--time T] [--interval TAU] [--delta D0] [--precision P] [--spectrum] [--start S] "
    "[--separator C]");

}  // namespace trefomat::batch
