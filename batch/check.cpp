// SPDX-License-Identifier: GPL-3.0-or-later
#include "check.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/files.h"

namespace trefomat::batch {
namespace {

void deklaruj(Deklarace& d, VolbyKontroly& v) {
  d.app()
      .add_option_function<std::vector<std::string>>(
          "FILE",
          [&v](const std::vector<std::string>& s) { v.file = QString::fromStdString(s.front()); },
          "The log to read.")
      ->type_name("");
  d.kontrola([&d] {
    if (d.app().get_option("FILE")->count() != 1)
      throw ChybaVolby(QStringLiteral("check takes exactly one FILE"));
  });
  oddelovac(d, v.sep);
}

// A field's text as it can be shown on one terminal line.
QString zobrazitelne(std::string_view text) {
  constexpr std::size_t kNejvic = 60;
  QString s =
      QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(text.size(), kNejvic)));
  for (QChar& c : s) {
    if (c.category() == QChar::Other_Control) c = QChar(u'?');
  }
  if (text.size() > kNejvic) s += QStringLiteral("...");
  return s;
}

}  // namespace

int check(const VolbyKontroly& v, QTextStream& out, QTextStream& err) {
  const CteniSouboru cteni = nactiLog(v.file, kNejvetsiLog, Cekani::Muze);
  if (cteni.chyba) {
    const bool otevreni = cteni.chyba->cinnost == ChybaSouboru::Cinnost::Otevreni;
    err << "trefomat-batch: cannot " << (otevreni ? "open " : "read ") << v.file << ": "
        << cteni.chyba->duvod << '\n';
    return 1;
  }
  if (cteni.vada && cteni.vada->druh == VadaTextu::Druh::Utf16) {
    err << "trefomat-batch: " << v.file
        << " is text in UTF-16 (a byte-order mark, or every other byte zero); a log is text in "
           "UTF-8\n";
    return 1;
  }
  const TextSouboru text = rozdelText(std::string_view(cteni.data.constData(), cteni.data.size()));
  const std::string hlavicka = text.radky.empty() ? std::string() : text.radky.front();
  if (pocetTabulatoru(hlavicka) % 2 != 0) err << textLicheHlavicky() << '\n';
  const std::size_t n = pocetKouliLogu(hlavicka);
  out << "balls: " << n << '\n';

  std::vector<TBod> body(n);
  float casRadku = 0;
  std::size_t spatnych = 0;
  for (std::size_t k = 1; k < text.radky.size(); ++k) {
    const CteniRadku r = ctiRadek(text.radky[k], v.sep, casRadku, body);
    if (r.ok) continue;
    ++spatnych;
    out << v.file << ':' << k + 1 << ": field " << r.pole + 1 << ": \"" << zobrazitelne(r.text)
        << "\" is not a number\n";
  }
  // No log has a zero byte; the window refuses the file, and the lines after
  // it are not read.
  if (cteni.vada) {
    out << v.file << ':' << cteni.vada->radek
        << ": a zero byte, which no log has; the rest of the file is not read\n";
  }
  const std::size_t radku = text.radky.empty() ? 0 : text.radky.size() - 1;
  out << "data lines: " << radku << ", not readable: " << spatnych << '\n';
  return spatnych == 0 && !cteni.vada ? 0 : 1;
}

constexpr Prikaz kPrikazCheck = prikaz<VolbyKontroly, deklaruj, check>(
    "check", "Reads a position log and names the lines that do not read.",
    "Reads a position log as \"Trajektorije\" does and names every line\n"
    "that does not read, and a zero byte or UTF-16, which no log has;\n"
    "exit status 1 when there is one.",
    "FILE [--separator C]");

}  // namespace trefomat::batch
