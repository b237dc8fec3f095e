// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyapunov.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unistd.h>
#include <vector>

#include "lyapunov_limits.h"
#include "output.h"
#include "provenance.h"
#include "reference_options.h"
#include "trefomat/decimal.h"
#include "trefomat/lyapunov.h"
#include "trefomat/precisions.h"
#include "trefomat/spectrum.h"

namespace trefomat::batch {
namespace {

// Measures the Lyapunov exponents of the first game, by two copies or as a full spectrum, and
// writes them as a summary or a table of blocks. The option readers fill one VolbyLyapunova and
// the checks then weigh it as a whole; the measuring functions rely on those checks and do not
// repeat them. Figures are written after the measurement has returned, so a FloatError from it
// leaves standard output empty. One progress display serves the whole run and is passed by
// reference into the measurement. The command line that repeats the run goes before a table as
// comments and after a summary as keys.
QString opt(const char* text) { return QString::fromLatin1(text); }

// The readers and the check keep references to d and v, so both must outlive the parse. An option
// that is not given leaves its field as v was built, except sep, which oddelovac sets here.
void deklaruj(Deklarace& d, VolbyLyapunova& v) {
  d.desetinna("time", "T", "Time averaged over (1000000).", v.time, true);
  d.desetinna("interval", "TAU", "Time between renormalisations (10).", v.interval, true);
  d.desetinna("delta", "D0",
              "Start separation (single 1e-2, double 1e-8, extended and digits:D 1e-10).", v.delta,
              true);
  presnost(d, "single, double, extended or digits:D, D from 20 to 1000 (double).", v.presnost);
  d.prepinac("spectrum", "All eight exponents (double or extended only).", v.spectrum);
  // Read through volba because desetinna offers either positive numbers or all of them, while here
  // 0 is allowed and negatives are not: 0 skips the transient, -5 is refused below.
  d.volba("transient", "T0", "--spectrum: time run first, left out of the averages (3000).",
          [&d, &v](const QString& text) {
            v.transient = d.cislo("transient", text, false);
            if (v.transient < 0) throw ChybaVolby(opt("--transient must not be negative"));
          });
  d.cele("seed", "S",
         "The seed of the first directions: the companion's, or the spectrum's basis (1).", v.seed);
  d.cele("blocks", "N", "Each of N blocks' exponents as a table instead of the summary.", v.blocks);
  d.cele("histogram", "B",
         "--blocks: the blocks' exponents counted in B bins of equal width instead (two copies "
         "only).",
         v.histogram);
  volbaStartu(d, v.start);
  oddelovac(d, v.sep);
  d.kontrola([&d, &v] {
    // The options that belong to one method only are named before any of
    // their values is weighed.
    for (const char* jmeno : {"--interval", "--delta"}) {
      // dano asks whether the option was typed, not what it holds, so --interval 10 with
      // --spectrum is refused although 10 is the default.
      if (v.spectrum && d.dano(jmeno))
        throw ChybaVolby(opt("option %1 does not apply to lyapunov --spectrum").arg(opt(jmeno)));
    }
    if (!v.spectrum && d.dano("--transient"))
      throw ChybaVolby(opt("option --transient applies to lyapunov --spectrum only"));
    // Tests the value, not whether the option was typed: spektrumVPresnosti runs all but extended
    // as double, so a single or digits:D let through here would be measured in the wrong
    // precision.
    if (v.spectrum && v.presnost != Presnost::Double && v.presnost != Presnost::Extended)
      throw ChybaVolby(opt("--spectrum takes --precision double or extended"));
    // cele accepts 0, and the code below takes blocks of 0 to mean a summary. Without this check
    // --blocks 0 would silently give the summary instead of a table.
    if (d.dano("--blocks") && v.blocks < 1) throw ChybaVolby(opt("--blocks takes 1 or more"));
    if (d.dano("--histogram")) {
      if (!d.dano("--blocks")) throw ChybaVolby(opt("--histogram counts the --blocks: give both"));
      if (v.spectrum)
        throw ChybaVolby(opt("option --histogram does not apply to lyapunov --spectrum"));
      if (v.histogram < 1 || v.histogram > 100000)
        throw ChybaVolby(opt("--histogram takes a whole number of bins from 1 to 100000"));
    }
    // Comes last, when the combination of options is known to fit the chosen method; the message
    // it returns already names the option.
    if (const auto vada = vadaLyapunova(v)) throw ChybaVolby(*vada);
  });
}

// Percentages on standard error while a terminal shows it, nothing otherwise.
class Ukazatel {
 public:
  explicit Ukazatel(QTextStream& err) : err_(err), terminal_(::isatty(STDERR_FILENO) == 1) {}
  // Ends the line that the percentages keep rewriting. With posledni_ still at -1 nothing was
  // shown, and no stray line break is written.
  ~Ukazatel() {
    if (terminal_ && posledni_ >= 0) {
      err_ << '\n';
      err_.flush();
    }
  }
  void operator()(double podil) {
    // Cut down to a whole percent and written on a change: 0.4231 shows 42, and a following 0.4278
    // writes nothing. The measurement may therefore call this often without flooding the terminal.
    const int procento = static_cast<int>(podil * 100);
    if (!terminal_ || procento == posledni_) return;
    posledni_ = procento;
    err_ << "\rlyapunov: " << procento << " %";
    err_.flush();
  }

 private:
  QTextStream& err_;
  bool terminal_;
  // No percentage equals -1, so the first call is shown even when it reports 0.
  int posledni_ = -1;
};

// The run as a command line with every default filled in.
Puvod puvod(const VolbyLyapunova& v) {
  Puvod p("lyapunov");
  p.cislo("--time", v.time);
  // Writes just the options that the chosen method accepts. Naming --interval beside --spectrum,
  // or --transient without it, would give a command line that deklaruj refuses.
  if (v.spectrum) {
    p.prepinac("--spectrum", true).cislo("--transient", v.transient);
  } else {
    // A delta that is not positive means none was given, since the reader takes positive numbers
    // only. The default of the chosen precision is then written out, so that the line shows the
    // separation by its number.
    p.cislo("--interval", v.interval)
        .cislo("--delta", v.delta > 0 ? v.delta : vPresnosti(v.presnost, [](auto typ) {
                 return vychoziDelta0<decltype(typ)>();
               }));
  }
  p.presnost(v.presnost).cele("--seed", v.seed).start(v.start);
  // Zero stands for not given in both fields and is left out, because the parser would refuse
  // --blocks 0 or --histogram 0.
  if (v.blocks > 0) p.cele("--blocks", v.blocks);
  if (v.histogram > 0) p.cele("--histogram", v.histogram);
  p.oddelovac(v.sep);
  return p;
}

// A standard error, or "none" from a single block, which has no spread.
QString textChyby(long double chyba, Oddelovac sep) {
  return std::isnan(chyba) ? QStringLiteral("none") : textCisla(chyba, sep);
}

// Needs at least one bin, which the check in deklaruj ensures. The caller writes the comment lines
// first, so the heading follows them.
void zapisHistogram(const std::vector<BlokLyapunova>& bloky, long long prihradek, Oddelovac sep,
                    QTextStream& out) {
  out << "from\tto\tblocks\n";
  for (const PrihradkaBloku& p : histogramBloku(bloky, prihradek))
    out << textCisla(p.od, sep) << '\t' << textCisla(p.po, sep) << '\t' << p.bloku << '\n';
}

// Goes to standard error, so the summary keeps its key and value lines; there the missing error
// reads "none".
void jedenBlok(const VolbyLyapunova& v, QTextStream& err) {
  err << "trefomat-batch: lyapunov --time " << textZpet(v.time) << " makes a single block: no "
      << "standard error can be given (it needs two blocks or more)\n";
}

// Returns 0 on every path; a failed measurement leaves by exception and gets its status in
// lyapunov.
int dveKopie(const VolbyLyapunova& v, QTextStream& out, QTextStream& err, Ukazatel& ukazatel) {
  NastaveniLyapunova nastaveni{v.interval, v.time, v.delta};
  // Without --blocks the number of blocks stays as the initialiser left it, so the summary still
  // has blocks to take its error from.
  if (v.blocks > 0) nastaveni.bloku = static_cast<int>(v.blocks);
  // The reader refuses negative numbers, so the cast to unsigned keeps the value.
  nastaveni.seed = static_cast<std::uint64_t>(v.seed);
  // vPresnosti passes a value whose type is the number type of the chosen precision; the lambda
  // uses just that type, to build the start and run the measurement in it.
  const Lyapunov l = vPresnosti(v.presnost, [&](auto typ) {
    using F = decltype(typ);
    // std::ref makes the measurement call this very object. A copy would keep its own last
    // percentage and end the line from its own destructor.
    return trefomat::lyapunov(prvniHra<F>(v.start), nastaveni, std::ref(ukazatel));
  });
  // Must be tested before blocks: --histogram requires --blocks, so both are positive here, and in
  // the other order the histogram would never be reached.
  if (v.histogram > 0) {
    puvod(v).zapisKomentare(out);
    zapisHistogram(l.bloky, v.histogram, v.sep, out);
    return 0;
  }
  if (v.blocks > 0) {
    puvod(v).zapisKomentare(out);
    out << "block\tfrom\tto\tlambda\n";
    for (std::size_t b = 0; b < l.bloky.size(); ++b) {
      const BlokLyapunova& k = l.bloky[b];
      out << b + 1 << '\t' << textCisla(k.od, v.sep, 12) << '\t' << textCisla(k.po, v.sep, 12)
          << '\t' << textCisla(k.lambda, v.sep) << '\n';
    }
    return 0;
  }
  // The error is NaN when the run made a single block. The figures are still written and the
  // status stays 0.
  if (std::isnan(l.chyba)) jedenBlok(v, err);
  out << "lambda\t" << textCisla(l.lambda, v.sep) << '\n'
      << "stderr\t" << textChyby(l.chyba, v.sep) << '\n'
      << "doubling_time\t" << textCisla(l.casDoZdvojeni, v.sep) << '\n'
      << "time\t" << textCisla(l.cas, v.sep, 12) << '\n'
      << "events\t" << l.udalosti << '\n'
      << "stderr_blocking\t" << textChyby(l.chybaKorelovana, v.sep) << '\n';
  puvod(v).zapisKlice(out);
  return 0;
}

// The spectrum needs double or extended; the parser lets no other through.
Spektrum spektrumVPresnosti(const VolbyLyapunova& v, Ukazatel& ukazatel) {
  NastaveniSpektra nastaveni{v.time};
  if (v.blocks > 0) nastaveni.bloku = static_cast<int>(v.blocks);
  nastaveni.prechod = v.transient;
  nastaveni.seed = static_cast<std::uint64_t>(v.seed);
  // A plain choice between two types, because the spectrum is not run in the others.
  if (v.presnost == Presnost::Extended)
    return spektrum(prvniHra<long double>(v.start), nastaveni, std::ref(ukazatel));
  return spektrum(prvniHra<double>(v.start), nastaveni, std::ref(ukazatel));
}

int celeSpektrum(const VolbyLyapunova& v, QTextStream& out, Ukazatel& ukazatel) {
  const Spektrum s = spektrumVPresnosti(v, ukazatel);
  if (v.blocks > 0) {
    puvod(v).zapisKomentare(out);
    out << "block\tfrom\tto";
    // The headings run from lambda_1 to lambda_8, while the rows below write the whole of
    // k.lambda; the two lengths must agree or the columns shift.
    for (int i = 0; i < 8; ++i) out << "\tlambda_" << i + 1;
    out << '\n';
    for (std::size_t b = 0; b < s.bloky.size(); ++b) {
      const BlokSpektra& k = s.bloky[b];
      out << b + 1 << '\t' << textCisla(k.od, v.sep, 12) << '\t' << textCisla(k.po, v.sep, 12);
      for (long double l : k.lambda) out << '\t' << textCisla(l, v.sep);
      out << '\n';
    }
    return 0;
  }
  // Each exponent is followed by its own error: lambda_1, lambda_1_stderr, lambda_2 and so on. The
  // blocking errors come in a loop of their own further down.
  for (int i = 0; i < 8; ++i) {
    out << "lambda_" << i + 1 << '\t' << textCisla(s.lambda[i], v.sep) << '\n'
        << "lambda_" << i + 1 << "_stderr\t" << textChyby(s.chyba[i], v.sep) << '\n';
  }
  // A run without disc collisions gives infinity instead of a division by zero. A time of 1000
  // with 250 collisions gives 4.
  const long double casNaSrazku =
      s.srazek > 0 ? s.cas / s.srazek : std::numeric_limits<long double>::infinity();
  out << "ks_entropy\t" << textCisla(s.ks, v.sep) << '\n'
      << "ks_entropy_stderr\t" << textChyby(s.ksChyba, v.sep) << '\n'
      << "pair_sum_max\t" << textCisla(s.parovySoucetMax, v.sep) << '\n'
      << "time\t" << textCisla(s.cas, v.sep, 12) << '\n'
      << "events\t" << s.udalosti << '\n'
      << "disc_collisions\t" << s.srazek << '\n'
      << "time_per_disc_collision\t" << textCisla(casNaSrazku, v.sep) << '\n';
  for (int i = 0; i < 8; ++i) {
    out << "lambda_" << i + 1 << "_stderr_blocking\t" << textChyby(s.chybaKorelovana[i], v.sep)
        << '\n';
  }
  out << "ks_entropy_stderr_blocking\t" << textChyby(s.ksChybaKorelovana, v.sep) << '\n';
  puvod(v).zapisKlice(out);
  return 0;
}

}  // namespace

// Turns a FloatError from either method into a message and status 1. Other exceptions pass
// through; main catches std::bad_alloc.
int lyapunov(const VolbyLyapunova& v, QTextStream& out, QTextStream& err) {
  // A warning does not stop the run or change its status, unlike the faults that deklaruj refuses.
  if (const auto varovani = varovaniHodin(v)) err << "trefomat-batch: " << *varovani << '\n';
  Ukazatel ukazatel(err);
  try {
    return v.spectrum ? celeSpektrum(v, out, ukazatel) : dveKopie(v, out, err, ukazatel);
  } catch (const FloatError& e) {
    err << "trefomat-batch: " << e.what() << '\n';
    return 1;
  }
}

// The extern declaration in the header gives this constant external linkage; constexpr alone would
// keep it local to this source. The usage text is written by hand and has to follow deklaruj when
// an option changes.
constexpr Prikaz kPrikazLyapunov = prikaz<VolbyLyapunova, deklaruj, lyapunov>(
    "lyapunov", "The largest Lyapunov exponent of the first game, or all eight.",
    "The two-copy method with renormalisation every TAU time units; with\n"
    "--spectrum all eight exponents by tangent-space dynamics, after a transient\n"
    "T0 left out of the averages. Both start from directions drawn from the seed.\n"
    "A run that would take more than an hour is refused, with how long it\n"
    "would take and what to lower.",
    "[--time T] [--interval TAU] [--delta D0] [--precision P] [--spectrum [--transient T0]] "
    "[--seed S] [--start S] [--blocks N [--histogram B]] [--separator C]");

}  // namespace trefomat::batch
