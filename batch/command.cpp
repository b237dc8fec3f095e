// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check.h"
#include "echo.h"
#include "gaps.h"
#include "horizon.h"
#include "law.h"
#include "lyapunov.h"
#include "run.h"
#include "step.h"

namespace trefomat::batch {
namespace {

// Usage lines are wrapped to a terminal's width, each further line starting
// where the arguments do.
constexpr std::size_t kSirka = 80;

// The arguments of a usage line, split where a line may break: at the spaces
// outside brackets, so that "[--ensemble M --radius R...]" stays whole.
std::vector<std::string_view> casti(std::string_view pouziti) {
  std::vector<std::string_view> c;
  int hloubka = 0;
  std::size_t od = 0;
  for (std::size_t i = 0; i <= pouziti.size(); ++i) {
    if (i == pouziti.size() || (pouziti[i] == ' ' && hloubka == 0)) {
      if (i > od) c.push_back(pouziti.substr(od, i - od));
      od = i + 1;
    } else if (pouziti[i] == '[') {
      ++hloubka;
    } else if (pouziti[i] == ']') {
      --hloubka;
    }
  }
  return c;
}

QString radkyPouziti(const std::string& zacatek, std::string_view pouziti) {
  std::string text = zacatek;
  std::size_t radek = text.size();
  for (std::string_view c : casti(pouziti)) {
    if (radek > zacatek.size() && radek + 1 + c.size() > kSirka) {
      text += '\n' + std::string(zacatek.size(), ' ');
      radek = zacatek.size();
    } else if (radek > zacatek.size()) {
      text += ' ';
      ++radek;
    }
    text += c;
    radek += c.size();
  }
  return QString::fromStdString(text) + u'\n';
}

}  // namespace

std::span<const Prikaz* const> prikazy() {
  static const Prikaz* const kPrikazy[] = {&kPrikazRun,     &kPrikazStep,     &kPrikazCheck,
                                           &kPrikazHorizon, &kPrikazLyapunov, &kPrikazLaw,
                                           &kPrikazEcho,    &kPrikazGaps};
  return kPrikazy;
}

const Prikaz* najdiPrikaz(std::string_view jmeno) {
  const auto p = prikazy();
  const auto i =
      std::find_if(p.begin(), p.end(), [jmeno](const Prikaz* k) { return k->jmeno == jmeno; });
  return i == p.end() ? nullptr : *i;
}

int chybaPouziti(QTextStream& err, const QString& duvod, const Prikaz* prikaz) {
  err << "trefomat-batch: " << duvod << '\n';
  if (prikaz) {
    const std::string jmeno(prikaz->jmeno);
    err << radkyPouziti("Usage: trefomat-batch " + jmeno + ' ', prikaz->pouziti)
        << "See 'trefomat-batch " << QString::fromStdString(jmeno) << " --help'.\n";
    return kChybneArgumenty;
  }
  QStringList jmena;
  for (const Prikaz* p : prikazy())
    jmena << QString::fromUtf8(p->jmeno.data(), static_cast<qsizetype>(p->jmeno.size()));
  err << "Usage: trefomat-batch COMMAND [OPTIONS]\n"
      << "Commands: " << jmena.join(QStringLiteral(", ")) << '\n'
      << "See 'trefomat-batch --help'.\n";
  return kChybneArgumenty;
}

}  // namespace trefomat::batch
