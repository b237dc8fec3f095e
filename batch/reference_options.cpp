// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_options.h"

#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

#include "trefomat/decimal.h"
#include "trefomat/reference.h"
#include "trefomat/state.h"

namespace trefomat::batch {
namespace {

std::optional<QString> doQt(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return QString::fromStdString(*text);
}

QString opt(const char* text) { return QString::fromLatin1(text); }

}  // namespace

QString kratce(long double x) { return QString::fromStdString(trefomat::kratce(x)); }

std::optional<QString> vadaStartuV(const StartHry& s, Presnost p) {
  return doQt(textVadyStartuV(s, p));
}

std::optional<QString> vadaStartuDo(const std::optional<StartHry>& start, Presnost p,
                                    long double cas, const QString& kde) {
  return doQt(textVadyStartuDo(start, p, cas, kde.toStdString()));
}

QString volbyPrace(const char* volby, const std::optional<StartHry>& start) {
  return QString::fromStdString(textVolebPrace(volby, start));
}

std::optional<QString> vadaPrace(std::initializer_list<Prace> casti) {
  std::vector<CastPrace> c;
  for (const Prace& x : casti) c.push_back({x.cas, x.volby.toStdString()});
  return doQt(textVadyPrace(c));
}

void volbaStartu(Deklarace& d, std::optional<StartHry>& cil) {
  d.volba("start", "S",
          "The first game's start x1,y1,vx1,vy1,x2,y2,vx2,vy2 (full stops), in values each "
          "precision run holds.",
          [&cil](const QString& text) {
            StartHry s{};
            if (const auto vada = ctiStartHry(text.toStdString(), s))
              throw ChybaVolby(QString::fromStdString(*vada));
            cil = s;
          });
}

void volbaStartuNeboStavu(Deklarace& d, std::optional<StartHry>& hra,
                          std::optional<StavStartu>& stav) {
  d.volba("start", "S",
          "The first game's start x1,y1,vx1,vy1,x2,y2,vx2,vy2, or the numbers of a --state line "
          "to go on from (full stops), in values the precision holds.",
          [&hra, &stav](const QString& typed) {
            // A state line pasted whole brings the line end the tool writes.
            if (auto vada = ctiStartNeboStav(typed.trimmed().toStdString(), hra, stav))
              throw ChybaVolby(QString::fromStdString(*vada));
          });
}

std::optional<QString> vadaStavuV(const StavStartu& stav, Presnost p) {
  return doQt(textVadyStavuV(stav.hodnoty, p));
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

std::optional<QString> vadaOd(long double od, Presnost p) { return doQt(textVadyOd(od, p)); }

bool varujPredPosunem(QTextStream& err, const char* prikaz, const QString& volba,
                      const SlozkaPosunu& posun, Presnost p, std::optional<long double> zaklad) {
  const auto text = textVarovaniPosunu(prikaz, volba.toStdString(), posun, p, zaklad);
  if (!text) return false;
  err << "trefomat-batch: " << QString::fromStdString(*text) << '\n';
  return true;
}

}  // namespace trefomat::batch
