// SPDX-License-Identifier: GPL-3.0-or-later
#include "horizon.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <exception>

#include "output.h"
#include "provenance.h"
#include "reference_options.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"

namespace trefomat::batch {
namespace {

// Turns offsets and precisions into a list of runs, has horizonty make them on the given number of
// threads, and prints a line for each. horizon works on its own copy of the options and fills in
// stav first, because the warnings and the runs read it. An ensemble then goes to
// horizontySouboru, and otherwise kombinace fixes the order of the runs. From there one index
// links a combination, its Pokus and its result, so the three lists must stay in step. A failed
// run is reported in its own line and sets exit status 1 without stopping the others.
void deklaruj(Deklarace& d, VolbyHorizontu& v) {
  posuny(d, v.offsetX, v.offsetY);
  presnosti(
      d,
      "single, double, extended or digits:D, D from 20 to 1000 (single); every one given is run.",
      v.presnosti);
  behyHorizontu(d, v.threshold, v.ticks, v.jobs);
  d.volba("shard", "K/N", "Only the combinations whose index is K mod N.",
          [&v](const QString& text) {
            // Nine digits at most keep both numbers below the limit of int, so toInt cannot
            // overflow on a match.
            static const QRegularExpression kTvar(QStringLiteral(R"(^(\d{1,9})/(\d{1,9})$)"));
            const auto m = kTvar.match(text);
            // N is tested for zero because it is later a divisor. 0/1 is accepted and means the
            // whole sweep, while 3/3 is refused, as no index leaves 3 when divided by 3.
            if (!m.hasMatch() || m.captured(2).toInt() < 1 ||
                m.captured(1).toInt() >= m.captured(2).toInt()) {
              throw ChybaVolby(
                  QStringLiteral("--shard takes K/N with 0 <= K < N, not \"%1\"").arg(text));
            }
            v.shard = m.captured(1).toInt();
            v.shards = m.captured(2).toInt();
          });
  deklarujSoubor(d, v);
  volbaStartu(d, v.start);
  volbaOd(d, v.from);
  oddelovac(d, v.sep);
  d.kontrola([&v] {
    if (const auto vada =
            textVadyHorizontu(v.start, v.presnosti, v.from, v.ticks, v.spacing, v.ensemble))
      throw ChybaVolby(QString::fromStdString(*vada));
  });
}

// One run of a horizon sweep, with its offsets as typed.
struct Kombinace {
  // Both pointers refer to elements of the options' offset vectors, so those options must outlive
  // the combinations and their vectors must not change meanwhile.
  const SlozkaPosunu* x;
  const SlozkaPosunu* y;
  Presnost presnost;
};

// The sweep's runs in the order x, then y, then precision (varying fastest),
// those of this shard only.
std::vector<Kombinace> kombinace(const VolbyHorizontu& v) {
  std::vector<Kombinace> k;
  std::size_t index = 0;
  for (const SlozkaPosunu& x : v.offsetX) {
    for (const SlozkaPosunu& y : v.offsetY) {
      for (Presnost p : v.presnosti) {
        // The index advances for combinations of other shards too, so the shards 0 to N-1 split
        // the sweep without overlap or gap. With two x, one y and three precisions, shard 1/2
        // takes the indices 1, 3 and 5: the second precision of the first x, and the first and
        // third of the second.
        if (index++ % static_cast<std::size_t>(v.shards) == static_cast<std::size_t>(v.shard))
          k.push_back({&x, &y, p});
      }
    }
  }
  return k;
}

// An offset as typed, its decimal separator the one the horizons are written
// with: the default 0.1 reads 0,1 beside the horizons of a comma locale.
QString textPosunu(const SlozkaPosunu& s, Oddelovac sep) {
  QString t = QString::fromStdString(s.desetinne);
  // The decimal text carries no plus sign, so it is put back from the typed one: "+0.5" is written
  // "+0,5" when the separator is a comma.
  if (s.text.starts_with('+')) t.prepend(u'+');
  return t.replace(
      u'.', QString::fromUtf8(sep.bajty().data(), static_cast<qsizetype>(sep.bajty().size())));
}

// An offset as the command line gives it again: the decimal text that was
// read, or the number made from it.
QString posunZpet(const SlozkaPosunu& s) {
  return s.desetinne.empty() ? textZpet(s.hodnota) : QString::fromStdString(s.desetinne);
}

}  // namespace

void zapisPuvod(const VolbyHorizontu& v, QTextStream& out) {
  // --jobs changes no line and --shard has its own, which the merge of the
  // parts leaves out: the parts' lines and the whole's are the same.
  Puvod p("horizon");
  // Only the options of the mode in use are written: an ensemble has radii and a seed in place of
  // the two offset lists.
  if (v.ensemble > 0) {
    p.cele("--ensemble", v.ensemble);
    for (const SlozkaPosunu& r : v.radius) p.volba("--radius", posunZpet(r));
    p.cele("--seed", v.seed).prepinac("--summary", v.summary);
    if (v.spacing > 0) p.cislo("--spacing", v.spacing);
  } else {
    for (const SlozkaPosunu& x : v.offsetX) p.volba("--offset-x", posunZpet(x));
    for (const SlozkaPosunu& y : v.offsetY) p.volba("--offset-y", posunZpet(y));
  }
  for (Presnost presnost : v.presnosti) p.presnost(presnost);
  p.cislo("--threshold", v.threshold).cele("--ticks", v.ticks);
  p.start(v.start).cislo("--from", v.from).oddelovac(v.sep);
  p.zapisKomentare(out);
  // A line of its own, so that the lines above it are equal in every part of a sweep.
  if (v.shards > 1) out << "# shard " << v.shard << '/' << v.shards << '\n';
}

// Gives the text of one horizon column: "error", "never" or the number in the digits of its
// precision. It puts the reason on err but returns no status, so the caller has to test chyba
// itself.
QString sloupecHorizontu(const QString& posun, Presnost presnost, const VysledekHorizontu& h,
                         Oddelovac sep, QTextStream& err) {
  if (h.chyba) {
    try {
      std::rethrow_exception(h.chyba);
    } catch (const std::exception& e) {
      err << "trefomat-batch: offset " << posun << ": " << e.what() << '\n';
    }
    return QStringLiteral("error");
  }
  if (!h.horizont) return QStringLiteral("never");
  return QString::fromStdString(cisloVPresnosti(*h.horizont, presnost, sep));
}

void varujPredPosuny(const VolbyHorizontu& v, QTextStream& err) {
  // Ball 3 starts where ball 1 does, offset; made later, it is anywhere.
  const long double zakladX = v.stav ? (*v.stav)[0] : 50;
  const long double zakladY = v.stav ? (*v.stav)[1] : 50;
  for (Presnost p : v.presnosti) {
    // A radius is a length and not the shift of one coordinate, so its warning is given no base
    // position.
    if (v.ensemble > 0) {
      for (const SlozkaPosunu& r : v.radius)
        varujPredPosunem(err, "horizon", QStringLiteral("--radius"), r, p, std::nullopt);
      continue;
    }
    for (const SlozkaPosunu& x : v.offsetX)
      varujPredPosunem(err, "horizon", QStringLiteral("--offset-x"), x, p, zakladX);
    for (const SlozkaPosunu& y : v.offsetY)
      varujPredPosunem(err, "horizon", QStringLiteral("--offset-y"), y, p, zakladY);
  }
}

int horizon(const VolbyHorizontu& volby, QTextStream& out, QTextStream& err) {
  // The parameter is const, and stav is a result worked out here and not an option, so it goes
  // into a copy. The copy lives to the end of the function, as the pointers in beh require.
  VolbyHorizontu v = volby;
  if (v.start || v.from > 0) {
    try {
      // Worked out once and shared by all runs. A failure here ends the command before any output,
      // since no run could begin.
      v.stav = stavReference(v.start, v.from);
    } catch (const std::exception& e) {
      err << "trefomat-batch: horizon: --from: " << e.what() << '\n';
      return 1;
    }
  }
  if (v.ensemble > 0) return horizontySouboru(v, out, err);
  const std::vector<Kombinace> beh = kombinace(v);
  // Filled in the order of beh, so that vysledky[i] belongs to beh[i] when the lines are written.
  std::vector<Pokus> pokusy;
  pokusy.reserve(beh.size());
  for (const Kombinace& k : beh)
    pokusy.push_back({Posun(*k.x, *k.y), k.presnost, v.stav, v.from, 0});
  varujPredPosuny(v, err);
  const std::vector<VysledekHorizontu> vysledky = horizonty(pokusy, v.threshold, v.ticks, v.jobs);

  int status = 0;
  zapisPuvod(v, out);
  out << "precision\toffset_x\toffset_y\thorizon\n";
  for (std::size_t i = 0; i < beh.size(); ++i) {
    const Kombinace& k = beh[i];
    // Set here because sloupecHorizontu only reports the error; the loop goes on, so one failed
    // run costs only its own number.
    if (vysledky[i].chyba) status = 1;
    const QString x = textPosunu(*k.x, v.sep);
    const QString y = textPosunu(*k.y, v.sep);
    out << QString::fromLatin1(nazevPresnosti(k.presnost)) << '\t' << x << '\t' << y << '\t'
        << sloupecHorizontu(x + QStringLiteral(", ") + y, k.presnost, vysledky[i], v.sep, err)
        << '\n';
  }
  return status;
}

// This binds the options type, its declaration and the function that runs it, so all three must
// agree on VolbyHorizontu.
constexpr Prikaz kPrikazHorizon = prikaz<VolbyHorizontu, deklaruj, horizon>(
    "horizon", "The predictability horizon of each offset and precision.",
    "For every combination of the given offsets and precisions, the time of\n"
    "the first tick whose distance record reaches H, or \"never\" within N\n"
    "ticks; with --from, the time since the second game was made. A sweep\n"
    "whose run (its ticks, and the first game to --from) would take more than\n"
    "an hour is refused, with how long it would take and what to lower.",
    "[--offset-x D]... [--offset-y D]... [--precision P]... [--threshold H] [--ticks N] "
    "[--jobs J] [--shard K/N] [--ensemble M --radius R... [--seed S] [--summary] [--spacing S]] "
    "[--start S] [--from T] [--separator C]");

}  // namespace trefomat::batch
