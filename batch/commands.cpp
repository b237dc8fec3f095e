// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <string>

#include "trefomat/files.h"
#include "trefomat/run.h"

namespace trefomat::batch {
namespace {

// Collects lines, each followed by CR LF as the window saves them, and writes
// them out in large pieces: to a file, which an existing file is replaced by
// only when complete, or to standard output.
class Zapisovac {
 public:
  Zapisovac(const QString& soubor, QTextStream& err) : err_(err), soubor_(soubor) {
    if (soubor_.isEmpty()) {
      ok_ = stdout_.open(stdout, QIODevice::WriteOnly);
      if (!ok_) selhani(stdout_.errorString());
    } else {
      ok_ = ukladani_.otevri();
      if (!ok_) selhani(ukladani_.chyba()->duvod);
    }
    buffer_.reserve(kKus + 4096);
  }

  bool ok() const { return ok_; }

  void pridej(std::string_view radek) {
    buffer_.append(radek);
    buffer_.append("\r\n");
    if (buffer_.size() >= kKus) vyprazdni();
  }

  // Returns the exit status.
  int dokonci() {
    vyprazdni();
    if (!ok_) return 1;
    if (!soubor_.isEmpty()) {
      if (ukladani_.dokonci()) return 0;
      selhani(ukladani_.chyba()->duvod);
      return 1;
    }
    stdout_.flush();
    if (std::ferror(stdout)) {
      err_ << "trefomat-batch: cannot write to standard output\n";
      return 1;
    }
    return 0;
  }

 private:
  static constexpr std::size_t kKus = 1 << 20;

  void vyprazdni() {
    if (!ok_ || buffer_.empty()) return;
    const QByteArrayView data(buffer_.data(), static_cast<qsizetype>(buffer_.size()));
    if (soubor_.isEmpty()) {
      ok_ = stdout_.write(data.data(), data.size()) == data.size();
      if (!ok_) selhani(stdout_.errorString());
    } else {
      ok_ = ukladani_.zapis(data);
      if (!ok_) selhani(ukladani_.chyba()->duvod);
    }
    buffer_.clear();
  }

  void selhani(const QString& duvod) {
    const QString co = soubor_.isEmpty() ? QStringLiteral("standard output") : soubor_;
    err_ << "trefomat-batch: cannot write " << co << ": " << duvod << '\n';
    err_.flush();
  }

  QTextStream& err_;
  QString soubor_;
  QFile stdout_;
  UkladaniSouboru ukladani_{soubor_};
  std::string buffer_;
  bool ok_ = false;
};

// The window's start-up: the scene and the log's first two lines.
Simulace spust(const Volby& v, QTextStream& err, Zapisovac* log) {
  Simulace sim([&err](const std::string& zprava) {
    err << "trefomat-batch: " << QString::fromStdString(zprava) << '\n';
    err.flush();
  });
  sim.postavScenu();
  if (log) {
    log->pridej(hlavicka());
    log->pridej(startovniRadek(sim.stul, v.sep));
  }
  return sim;
}

void ohlasChybu(QTextStream& err, const FloatError& e, const char* kde, long long n) {
  err << "trefomat-batch: " << kde << ' ' << n << ": " << e.what() << '\n';
  err.flush();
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

int run(const Volby& v, QTextStream& /*out*/, QTextStream& err) {
  Zapisovac zapis(v.output, err);
  if (!zapis.ok()) return 1;
  Simulace sim = spust(v, err, v.divergence ? nullptr : &zapis);
  float cilovyCas = cilPoStisku(sim.stul.cas);
  const PrijemceRadku doLogu = [&](std::string_view radek) { zapis.pridej(radek); };
  const PrijemceRadku nikam = [](std::string_view) {};
  for (long long t = 1; t <= v.ticks && zapis.ok(); ++t) {
    try {
      tik(sim, cilovyCas, v.sep, v.divergence ? nikam : doLogu);
      if (v.divergence) zapis.pridej(radekVzdalenosti(sim, v.sep));
    } catch (const FloatError& e) {
      // As in the window: the rest of the tick is abandoned, the next goes on.
      ohlasChybu(err, e, "tick", t);
    }
  }
  return zapis.dokonci();
}

int step(const Volby& v, QTextStream& /*out*/, QTextStream& err) {
  Zapisovac zapis(v.output, err);
  if (!zapis.ok()) return 1;
  Simulace sim = spust(v, err, &zapis);
  for (long long n = 1; n <= v.count && zapis.ok(); ++n) {
    try {
      zapis.pridej(fKrok(sim, kCilKroku, v.sep));
    } catch (const FloatError& e) {
      ohlasChybu(err, e, "step", n);
    }
  }
  return zapis.dokonci();
}

int check(const Volby& v, QTextStream& out, QTextStream& err) {
  const CteniSouboru cteni = nactiLog(v.file);
  if (cteni.chyba) {
    const bool otevreni = cteni.chyba->cinnost == ChybaSouboru::Cinnost::Otevreni;
    err << "trefomat-batch: cannot " << (otevreni ? "open " : "read ") << v.file << ": "
        << cteni.chyba->duvod << '\n';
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
  const std::size_t radku = text.radky.size() > 0 ? text.radky.size() - 1 : 0;
  out << "data lines: " << radku << ", not readable: " << spatnych << '\n';
  return spatnych == 0 ? 0 : 1;
}

}  // namespace trefomat::batch
