// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/readouts.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "trefomat/offset.h"

namespace trefomat::ui {

// The messages keep the view's context: a translator finds them beside the
// view's other texts, where they are shown.

QString textOddelovace(Oddelovac sep) {
  const std::string_view b = sep.bajty();
  return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

QString casKeCteni(float cas) { return QString::number(std::round(double(cas)), 'f', 0); }

QString vzdalenostKeCteni(float vzdalenost, Oddelovac sep) {
  const double v = vzdalenost;
  const QString s = textOddelovace(sep);
  if (!std::isfinite(v)) return textCisla(vzdalenost, sep);
  if (v == 0) return QStringLiteral("0");
  int rad = int(std::floor(std::log10(std::fabs(v))));
  // Three digits may round up into the next power: 0.0999999 reads 0.100.
  if (std::fabs(v) / std::pow(10.0, rad) >= 9.995) ++rad;
  if (rad >= -2 && rad < 6) {
    // Three significant digits, no more decimals than those need.
    QString t = QString::number(v, 'f', std::max(0, 2 - rad));
    return t.replace(u'.', s);
  }
  // A power of ten, written as on a blackboard.
  QString mantisa = QString::number(v / std::pow(10.0, rad), 'f', 2).replace(u'.', s);
  QString exponent = QString::number(rad);
  static const QString kHorni[] = {QStringLiteral("⁰"), QStringLiteral("¹"), QStringLiteral("²"),
                                   QStringLiteral("³"), QStringLiteral("⁴"), QStringLiteral("⁵"),
                                   QStringLiteral("⁶"), QStringLiteral("⁷"), QStringLiteral("⁸"),
                                   QStringLiteral("⁹")};
  QString horni;
  for (const QChar c : exponent) horni += c == u'-' ? QStringLiteral("⁻") : kHorni[c.digitValue()];
  return mantisa + QStringLiteral("·10") + horni;
}

UdajeStolu udajeStolu(float cas, float vzdalenost, std::optional<float> casRozchodu,
                      Oddelovac sep) {
  UdajeStolu u;
  u.cas = QCoreApplication::translate("trefomat::ui::OknoStolu", "Čas: %1").arg(casKeCteni(cas));
  u.vzdalenost = QCoreApplication::translate("trefomat::ui::OknoStolu", "Vzdálenost: %1")
                     .arg(vzdalenostKeCteni(vzdalenost, sep));
  if (casRozchodu) {
    u.rozchod = QCoreApplication::translate("trefomat::ui::OknoStolu", "rozešly se v čase %1")
                    .arg(casKeCteni(*casRozchodu));
  }
  u.popis = QCoreApplication::translate("trefomat::ui::OknoStolu", "Čas %1, vzdálenost %2")
                .arg(casKeCteni(cas), vzdalenostKeCteni(vzdalenost, sep)) +
            (casRozchodu ? QStringLiteral(", ") + u.rozchod : QString());
  return u;
}

QString ozvenaKeCteni(std::optional<float> zbyva, const std::optional<Navrat<float>>& navrat,
                      Oddelovac sep) {
  if (zbyva)
    return QCoreApplication::translate("trefomat::ui::OknoStolu", "return in %1")
        .arg(casKeCteni(*zbyva));
  if (!navrat) return {};
  const auto hra = [&](std::size_t g) {
    const float d = navrat->vzdalenost[g];
    // Not below the parting's threshold, or no number at all: it missed.
    return (d < kPrahRozchodu ? QCoreApplication::translate("trefomat::ui::OknoStolu",
                                                            "game %1 returned to within %2")
                              : QCoreApplication::translate("trefomat::ui::OknoStolu",
                                                            "game %1 missed its start by %2"))
        .arg(g + 1)
        .arg(vzdalenostKeCteni(d, sep));
  };
  return QCoreApplication::translate("trefomat::ui::OknoStolu", "Back at time %1: %2, %3")
      .arg(casKeCteni(navrat->cas), hra(0), hra(1));
}

QString navratPresne(const std::optional<Navrat<float>>& navrat, Oddelovac sep) {
  if (!navrat) return {};
  return QCoreApplication::translate("trefomat::ui::OknoStolu",
                                     "Each game's two balls' summed distance from their start "
                                     "at time %1: game 1 %2, game 2 %3")
      .arg(textCisla(navrat->cas, sep), textCisla(navrat->vzdalenost[0], sep),
           textCisla(navrat->vzdalenost[1], sep));
}

QString casPresne(float cas, Oddelovac sep) {
  return QCoreApplication::translate("trefomat::ui::OknoStolu", "Čas: %1").arg(textCisla(cas, sep));
}

QString vzdalenostPresne(float vzdalenost, Oddelovac sep) {
  return QCoreApplication::translate("trefomat::ui::OknoStolu",
                                     "Vzdálenost koulí 1 a 3 plus vzdálenost koulí 2 a 4 po "
                                     "posledním tiku, jako v záznamu: %1")
      .arg(textCisla(vzdalenost, sep));
}

QString textStartStop(bool bezi) {
  return bezi ? QCoreApplication::translate("trefomat::ui::OknoStolu", "Stop")
              : QCoreApplication::translate("trefomat::ui::OknoStolu", "Start");
}

QString rychlostKeCteni(std::string_view nazev, Oddelovac sep) {
  QString rychlost = QString::fromLatin1(nazev.data(), static_cast<qsizetype>(nazev.size()));
  return rychlost.replace(u'.', textOddelovace(sep));
}

QString posunNaStole(const Posun& posun, Oddelovac sep) {
  const QString s = textOddelovace(sep);
  const DrzenyPosun drzeny = drzenyPosun(posun);
  // As typed, with the regional separator: its value written anew could
  // differ in form ("1E-400" for 1e-400). Where float rounds it away or
  // cannot resolve it on the table, what the table holds, and on a line of
  // its own, beside the legend's two, why: a typed 1e-50 beside a distance
  // of 0 is explained.
  QStringList proc;
  const auto text = [&s, &proc, sep](const SlozkaPosunu& slozka, const DrzenaSlozka& d) {
    // As typed, but for the exponent's letter, small as the program writes it.
    QString zadany = slozka.text.empty()
                         ? textCisla(slozka.hodnota, sep)
                         : QString::fromStdString(slozka.text).replace(u'.', s).replace(u'E', u'e');
    if (!d.varovat()) return zadany;
    proc << (d.zmizi ? QCoreApplication::translate("trefomat::ui::OknoStolu",
                                                   "%1 is lost to rounding in float")
                     : QCoreApplication::translate("trefomat::ui::OknoStolu",
                                                   "%1 is below float's resolution on the table"))
                .arg(zadany);
    return textCisla(d.hodnota, sep).replace(u'E', u'e');
  };
  const QString x = text(posun.x, drzeny.x);
  const QString y = text(posun.y, drzeny.y);
  const QString naStole =
      QCoreApplication::translate("trefomat::ui::OknoStolu", "Na stole posun podél %1, napříč %2")
          .arg(x, y);
  return proc.isEmpty() ? naStole : naStole + u'\n' + proc.join(QStringLiteral("; "));
}

}  // namespace trefomat::ui
