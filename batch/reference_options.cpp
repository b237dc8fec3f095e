// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_options.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "output.h"
#include "trefomat/decimal.h"
#include "trefomat/offset.h"
#include "trefomat/precisions.h"
#include "trefomat/reference.h"

namespace trefomat::batch {
namespace {

QString opt(const char* text) { return QString::fromLatin1(text); }

// A bound of the table as the messages of --start write it.
QString mez(float x) { return QString::fromStdString(cisloText(x, Oddelovac(U'.'))); }

// Eight plain decimal numbers separated by commas, checked as a start; the
// reason when they are not one.
std::optional<QString> ctiStart(const QString& text, StartHry& s) {
  const QStringList casti = text.split(u',');
  if (casti.size() != 8)
    return opt("--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2, not \"%1\"").arg(text);
  for (int i = 0; i < 8; ++i) {
    const auto d = ctiDesetinne(casti[i].toStdString(), Oddelovac(U'.'));
    if (!d) return opt("--start: \"%1\" is not a finite decimal number").arg(casti[i]);
    s[i] = *d;
  }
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

// The significand's bits of p.
int bituPresnosti(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice)
    return static_cast<int>(std::ceil(p.cislic * std::log2(10.0L)));
  return vPresnosti(p, [](auto typ) { return std::numeric_limits<decltype(typ)>::digits; });
}

QString kratce(long double x) { return QString::number(static_cast<double>(x), 'g', 3); }

}  // namespace

void volbaStartu(Deklarace& d, std::optional<StartHry>& cil) {
  d.volba("start", "S", "The first game's start x1,y1,vx1,vy1,x2,y2,vx2,vy2 (full stops).",
          [&cil](const QString& text) {
            StartHry s{};
            if (const auto vada = ctiStart(text, s)) throw ChybaVolby(*vada);
            cil = s;
          });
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
