// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_options.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "output.h"
#include "trefomat/core.h"
#include "trefomat/decimal.h"
#include "trefomat/digits.h"
#include "trefomat/offset.h"
#include "trefomat/precisions.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"
#include "trefomat/state.h"

namespace trefomat::batch {
namespace {

QString opt(const char* text) { return QString::fromLatin1(text); }

// A bound of the table as the messages of --start write it.
QString mez(float x) { return QString::fromStdString(cisloText(x, Oddelovac(U'.'))); }

// Why the start s of a game is none, or nothing.
std::optional<QString> textVadyStartu(const StartHry& s) {
  const auto vada = vadaStartu(s);
  if (!vada) return std::nullopt;
  const MezeStolu m = mezeStolu();
  switch (*vada) {
    case VadaStartu::NeniKonecny:
      return opt("--start takes finite numbers only");
    case VadaStartu::MimoStul:
      return opt("--start puts a ball off the table (its centre must lie within x %1..%2 and y "
                 "%3..%4)")
          .arg(mez(m.xOd), mez(m.xDo), mez(m.yOd), mez(m.yDo));
    case VadaStartu::Prekryti:
      return opt("--start puts the balls into each other (their centres must be at least %1 "
                 "apart)")
          .arg(mez(m.odstup));
    case VadaStartu::Klid:
      return opt("--start leaves both balls at rest");
  }
  return std::nullopt;
}

// Plain decimal numbers separated by commas, each read into hodnoty; the
// reason when one is no such number.
std::optional<QString> ctiCisla(const QStringList& casti, std::vector<long double>& hodnoty) {
  for (const QString& c : casti) {
    const auto d = ctiDesetinne(c.toStdString(), Oddelovac(U'.'));
    if (!d) return opt("--start: \"%1\" is not a finite decimal number").arg(c);
    hodnoty.push_back(*d);
  }
  return std::nullopt;
}

// Eight plain decimal numbers separated by commas, checked as a start; the
// reason when they are not one.
std::optional<QString> ctiStart(const QString& text, StartHry& s) {
  const QStringList casti = text.split(u',');
  if (casti.size() != 8)
    return opt("--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2, not \"%1\"").arg(text);
  std::vector<long double> hodnoty;
  if (auto vada = ctiCisla(casti, hodnoty)) return vada;
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = hodnoty[i];
  return textVadyStartu(s);
}

using L = long double;

// The length of the table: a ball crosses at most this between two walls.
constexpr L kSirkaStolu = 200;

// The largest value of p. MPFR's exponent reaches far beyond long double's,
// in which --start is read: nothing it holds is too large for digits:D.
L nejvetsi(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice) return std::numeric_limits<L>::infinity();
  return vPresnosti(p, [](auto typ) { return L(std::numeric_limits<decltype(typ)>::max()); });
}

// The smallest normal value of p; for digits:D that of long double, in which
// --start is read.
template <class F>
L limitsMin() {
  if constexpr (std::is_floating_point_v<F>) {
    return L(std::numeric_limits<F>::min());
  } else {
    return std::numeric_limits<L>::min();
  }
}

// Each value of the start as F holds it, and the start checked again in
// those values.
template <class F>
std::optional<QString> vadaHodnot(const StartHry& s, const QString& presnost) {
  StartHry zaokrouhleny{};
  for (std::size_t i = 0; i < s.size(); ++i) {
    try {
      zaokrouhleny[i] = static_cast<L>(storeAs<F>(s[i]));
    } catch (const FloatError&) {
      zaokrouhleny[i] = std::numeric_limits<L>::infinity();
    }
    if (!std::isfinite(zaokrouhleny[i]))
      return QStringLiteral("--start: %1 is more than %2 can hold").arg(kratce(s[i]), presnost);
    if (s[i] != 0 && zaokrouhleny[i] == 0)
      return QStringLiteral("--start: %1 rounds to 0 in %2").arg(kratce(s[i]), presnost);
    // A subnormal number keeps only part of the precision's digits, and the
    // times computed from it overflow.
    if (zaokrouhleny[i] != 0 && std::fabs(zaokrouhleny[i]) < limitsMin<F>())
      return QStringLiteral("--start: %1 is subnormal in %2 (its smallest normal number is %3)")
          .arg(kratce(s[i]), presnost, kratce(limitsMin<F>()));
  }
  if (vadaStartu(zaokrouhleny))
    return QStringLiteral("--start rounded to %1 is no start; give values %1 can hold")
        .arg(presnost);
  return std::nullopt;
}

// A duration as a message gives it: minutes, hours, days or years.
QString textCasuPrace(L sekund) {
  const auto text = [](L x) {
    return QString::number(static_cast<double>(x), 'f', x < 10 ? 1 : 0);
  };
  if (sekund < 2 * 3600) return text(sekund / 60) + QStringLiteral(" minutes");
  if (sekund < 2 * 86400) return text(sekund / 3600) + QStringLiteral(" hours");
  if (sekund < 730 * 86400) return text(sekund / 86400) + QStringLiteral(" days");
  const L x = sekund / (365.25L * 86400);
  return (x < 1000 ? text(x) : kratce(x)) + QStringLiteral(" years");
}

}  // namespace

QString kratce(long double x) {
  char buf[64];
  auto* const konec = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 3).ptr;
  return QString::fromLatin1(buf, konec - buf);
}

int bituPresnosti(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice)
    return static_cast<int>(std::ceil(p.cislic * std::log2(10.0L)));
  return vPresnosti(p, [](auto typ) { return std::numeric_limits<decltype(typ)>::digits; });
}

std::optional<QString> vadaStartuV(const StartHry& s, Presnost p) {
  const QString presnost = QString::fromStdString(nazevPresnosti(p));
  if (auto vada = vPresnosti(p, [&](auto typ) { return vadaHodnot<decltype(typ)>(s, presnost); }))
    return vada;
  // A component below this takes longer to cross the table than the
  // precision's largest number, and the time to the next wall overflows.
  const L nejmene = kSirkaStolu / nejvetsi(p) * 16;
  for (std::size_t i : {2, 3, 6, 7}) {
    const L c = std::fabs(s[i]);
    if (c != 0 && c < nejmene)
      return QStringLiteral(
                 "--start: speed %1 is too slow for %2: the time to the next wall would "
                 "overflow (at least %3, or 0)")
          .arg(kratce(c), presnost, kratce(nejmene));
  }
  // Slower than this no ball crosses the table before the clock's spacing
  // exceeds a time unit, or, with more digits, within 2^64 time units, far
  // more than any run within the hour reaches: the balls never meet anything.
  const L rychlost = rychlostHry(s);
  const L casy = std::ldexp(L(1), std::min(bituPresnosti(p), 64));
  const L dolniMez = kSirkaStolu / casy;
  if (rychlost < dolniMez)
    return QStringLiteral(
               "--start: speed %1 is too slow for %2: no ball would cross the table within %3 "
               "time units (at least %4)")
        .arg(kratce(rychlost), presnost, QString::number(static_cast<double>(casy), 'f', 0),
             kratce(dolniMez));
  // A step squares differences of positions times velocities: beyond this
  // they overflow.
  const L horniMez = std::sqrt(nejvetsi(p)) / (4 * kSirkaStolu);
  if (rychlost > horniMez)
    return QStringLiteral(
               "--start: speed %1 is too fast for %2: the products of a step would overflow "
               "(at most %3)")
        .arg(kratce(rychlost), presnost, kratce(horniMez));
  return std::nullopt;
}

std::optional<QString> vadaStartuDo(const std::optional<StartHry>& start, Presnost p,
                                    long double cas, const QString& kde) {
  if (start) {
    if (auto vada = vadaStartuV(*start, p)) return vada;
  }
  // A ball at speed s covers in time T what one at speed 1 covers in s T: as
  // many events, on a clock that must count them as finely. At speed 1 and
  // below the clock's own limit (vadaOd) is the one that holds.
  const L rychlost = start ? rychlostHry(*start) : 1;
  const L hranice = std::ldexp(L(1), bituPresnosti(p));
  if (!(rychlost > 1 && cas * rychlost >= hranice)) return std::nullopt;
  return QStringLiteral(
             "--start: speed %1 over %2 makes more events than the %3 clock can tell apart "
             "(speed times time below %4)")
      .arg(kratce(rychlost), kde, QString::fromStdString(nazevPresnosti(p)),
           QString::number(static_cast<double>(hranice), 'f', 0));
}

long double casKroku(long double kroku, Presnost p) {
  // A step of a two-ball game, measured with horizon and lyapunov runs fast
  // enough for their events to outweigh the rest: a horizon step costs two
  // (both games), a lyapunov step one, its renormalisations two. Numbers of
  // any digits took 4.6 us a step at 20 digits, 6.9 at 100, 11.7 at 300 and
  // 38 at 1000: a fit in the digits.
  switch (p.druh) {
    case Presnost::Druh::Single:
    case Presnost::Druh::Double:
      return kroku * 140e-9L;
    case Presnost::Druh::Extended:
      return kroku * 290e-9L;
    case Presnost::Druh::Cislice:
      break;
  }
  const L d = p.cislic;
  return kroku * (4.2L + 0.021L * d + 1.3e-5L * d * d) * 1e-6L;
}

long double casBehu(const std::optional<StartHry>& start, long long tiku, Presnost p) {
  const auto t = static_cast<L>(tiku);
  return casKroku(2 * (t + 2 * miraUdalosti(start) * kCasZaTik * t), p);
}

QString volbyPrace(const char* volby, const std::optional<StartHry>& start) {
  QString text = QString::fromLatin1(volby);
  if (start && rychlostHry(*start) > 1) text += QStringLiteral(" or the speeds of --start");
  return text;
}

std::optional<QString> vadaPrace(std::initializer_list<Prace> casti) {
  L celkem = 0;
  const Prace* nejdelsi = casti.begin();
  for (const Prace& c : casti) {
    celkem += c.cas;
    if (c.cas > nejdelsi->cas) nejdelsi = &c;
  }
  if (!(celkem > kNejdelePrace)) return std::nullopt;
  return QStringLiteral("this would take about %1, more than the hour a command may take: lower %2")
      .arg(textCasuPrace(celkem), nejdelsi->volby);
}

void volbaStartu(Deklarace& d, std::optional<StartHry>& cil) {
  d.volba("start", "S",
          "The first game's start x1,y1,vx1,vy1,x2,y2,vx2,vy2 (full stops), in values each "
          "precision run holds.",
          [&cil](const QString& text) {
            StartHry s{};
            if (const auto vada = ctiStart(text, s)) throw ChybaVolby(*vada);
            cil = s;
          });
}

StartHry StavStartu::hra(int skupina) const {
  StartHry s{};
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = hodnoty[2 + 8 * static_cast<std::size_t>(skupina) + i];
  return s;
}

void volbaStartuNeboStavu(Deklarace& d, std::optional<StartHry>& hra,
                          std::optional<StavStartu>& stav) {
  d.volba("start", "S",
          "The first game's start x1,y1,vx1,vy1,x2,y2,vx2,vy2, or the numbers of a --state line "
          "to go on from (full stops), in values the precision holds.",
          [&hra, &stav](const QString& typed) {
            // A state line pasted whole brings the line end the tool writes.
            const QString text = typed.trimmed();
            const QStringList casti = text.split(u',');
            if (casti.size() != static_cast<qsizetype>(pocetCiselStavu(4))) {
              StartHry s{};
              if (const auto vada = ctiStart(text, s)) {
                if (casti.size() == 8) throw ChybaVolby(*vada);
                throw ChybaVolby(opt("--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2 "
                                     "or the %1 of a state line, not \"%2\"")
                                     .arg(pocetCiselStavu(4))
                                     .arg(text));
              }
              hra = s;
              stav.reset();
              return;
            }
            StavStartu s;
            if (const auto vada = ctiCisla(casti, s.hodnoty)) throw ChybaVolby(*vada);
            for (const QString& c : casti) s.texty.push_back(c.toStdString());
            for (int skupina : {0, 1}) {
              if (const auto vada = textVadyStartu(s.hra(skupina))) throw ChybaVolby(*vada);
            }
            stav = std::move(s);
            hra.reset();
          });
}

std::optional<QString> vadaStavuV(const StavStartu& stav, Presnost p) {
  const long double hranice = std::ldexp(1.0L, bituPresnosti(p));
  const char* nazvy[] = {"clock", "target"};
  for (int i : {0, 1}) {
    const long double t = stav.hodnoty[static_cast<std::size_t>(i)];
    if (t < 0 || t >= hranice)
      return QStringLiteral(
                 "--start: the %1 %2 lies outside what the %3 clock counts in whole "
                 "time units (0 up to %4)")
          .arg(opt(nazvy[i]), kratce(t), QString::fromStdString(nazevPresnosti(p)),
               QString::number(static_cast<double>(hranice), 'f', 0));
  }
  for (int skupina : {0, 1}) {
    if (auto vada = vadaStartuV(stav.hra(skupina), p)) return vada;
  }
  return std::nullopt;
}

void volbaOd(Deklarace& d, long double& cil) {
  d.volba("from", "T",
          "The time along the first game at which the second is made from it; horizons count "
          "from there (0).",
          [&d, &cil](const QString& text) { cil = d.cislo("from", text, false); });
  d.kontrola([&cil] {
    if (cil < 0) throw ChybaVolby(opt("--from takes a time of 0 or more"));
  });
}

std::optional<QString> vadaOd(long double od, Presnost p) {
  // Beyond this the clock's spacing exceeds a time unit and the ticks after
  // it no longer count the time between events.
  const long double hranice = std::ldexp(1.0L, bituPresnosti(p));
  if (od < hranice) return std::nullopt;
  return QStringLiteral("--from %1 lies beyond what the %2 clock counts in whole time units")
      .arg(kratce(od), QString::fromStdString(nazevPresnosti(p)));
}

long double rozliseni(Presnost p) {
  // 200 lies in [128, 256): its spacing is 2^(8 - bits).
  return std::ldexp(1.0L, 8 - bituPresnosti(p));
}

bool varujPredPosunem(QTextStream& err, const char* prikaz, const QString& volba,
                      const SlozkaPosunu& posun, Presnost p, std::optional<long double> zaklad) {
  if (posun.hodnota == 0) return false;
  const long double nejmene = rozliseni(p);
  const long double pouzity = zaklad ? pouzityPosun(posun, *zaklad, p) : posun.hodnota;
  const bool zmizi = zaklad && pouzity == 0;
  if (!zmizi && std::fabs(posun.hodnota) >= nejmene) return false;
  const QString text =
      posun.text.empty() ? kratce(posun.hodnota) : QString::fromStdString(posun.text);
  err << "trefomat-batch: " << prikaz << ": " << volba << ' ' << text
      << (zmizi ? " rounds away in " : " lies below what ")
      << QString::fromStdString(nazevPresnosti(p))
      << (zmizi ? QStringLiteral(" beside the table's coordinates")
                : QStringLiteral(" resolves beside the table's coordinates"))
      << " (" << kratce(nejmene) << " near 200)";
  if (zaklad) {
    err << "; the run uses "
        << QString::fromStdString(cisloVPresnosti(pouzity, Presnost::Extended, Oddelovac{}));
  }
  err << '\n';
  return true;
}

}  // namespace trefomat::batch
