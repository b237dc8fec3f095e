// SPDX-License-Identifier: GPL-3.0-or-later
#include "check.h"

#include <CLI/CLI.hpp>
#include <QByteArrayView>
#include <QFile>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "trefomat/files.h"
#include "trefomat/trajectory.h"

namespace trefomat::batch {
namespace {

void deklaruj(Deklarace& d, VolbyKontroly& v) {
  d.app()
      .add_option_function<std::vector<std::string>>(
          "FILE",
          [&v](const std::vector<std::string>& s) {
            for (const std::string& f : s) v.files.push_back(QString::fromStdString(f));
          },
          "The logs to read, each in turn.")
      ->type_name("")
      ->required();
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

constexpr QLatin1StringView kPopisHlavicky("T and an x and a y column for each of 4 balls");

// The tab-separated columns of a header.
std::vector<std::string_view> sloupce(std::string_view radek) {
  std::vector<std::string_view> s;
  for (std::size_t od = 0;;) {
    const std::size_t tab = radek.find('\t', od);
    s.push_back(radek.substr(od, tab - od));
    if (tab == std::string_view::npos) return s;
    od = tab + 1;
  }
}

// What makes a first line no log's header, or nothing when it is one. The
// program writes one header whatever it runs, so anything else, a hand-made
// header too, is no log of it.
std::optional<QString> vadaHlavicky(std::string_view radek) {
  const std::string_view vzor = hlavicka();
  if (radek == vzor) return std::nullopt;
  if (radek.empty())
    return QStringLiteral("the header is empty: a log's header is %1").arg(kPopisHlavicky);
  const std::size_t sloupcu = pocetTabulatoru(radek) + 1;
  const std::size_t vzorSloupcu = pocetTabulatoru(vzor) + 1;
  if (sloupcu != vzorSloupcu) {
    return QStringLiteral("the header has %1 column%2: a log's header has %3, %4")
        .arg(sloupcu)
        .arg(QLatin1StringView(sloupcu == 1 ? "" : "s"))
        .arg(vzorSloupcu)
        .arg(kPopisHlavicky);
  }
  const std::vector<std::string_view> dane = sloupce(radek);
  const std::vector<std::string_view> vzorove = sloupce(vzor);
  const auto [a, b] = std::mismatch(dane.begin(), dane.end(), vzorove.begin());
  return QStringLiteral("the header's column %1 is \"%2\": a log's header has \"%3\" there")
      .arg(a - dane.begin() + 1)
      .arg(zobrazitelne(*a), QString::fromUtf8(b->data(), static_cast<qsizetype>(b->size())));
}

// How the reading of a file by lines ended.
struct KonecCteni {
  enum class Druh { Konec, NulovyBajt, Utf16, Zastaveno };
  Druh druh = Druh::Konec;
  qsizetype radekNuly = 0;  // the line of the zero byte, from 1
  std::optional<ChybaSouboru> chyba;
};

// Hands the lines of a file's text to radek one at a time, split as
// rozdelText splits them (CR LF, a lone CR and a lone LF end a line, a final
// line without an end counts), up to the first zero byte; radek gets whether
// its line is the one the zero byte cut, and returns false to stop. Only one
// line and one piece of the file are held, so that a log of any size is
// checked in the same memory. UTF-16 is judged on the file's start, as
// opening a log judges it, before any line is handed on.
KonecCteni ctiPoRadcich(const QString& soubor,
                        const std::function<bool(std::string_view radek, bool zaNulou)>& radek) {
  using Cinnost = ChybaSouboru::Cinnost;
  const auto chyba = [&](Cinnost cinnost, int kod) {
    KonecCteni k;
    k.chyba = ChybaSouboru{cinnost, soubor, qt_error_string(kod)};
    return k;
  };
  // Opened as cat opens it: a FIFO waits for its writer.
  const int fd = ::open(QFile::encodeName(soubor).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return chyba(Cinnost::Otevreni, errno);
  struct Zavri {
    int fd;
    ~Zavri() { ::close(fd); }
  } zavri{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return chyba(Cinnost::Otevreni, errno);
  if (S_ISDIR(st.st_mode)) return chyba(Cinnost::Otevreni, EISDIR);

  std::string zbytek;  // the line not yet ended
  bool cr = false;     // a CR ended the last line: an LF after it belongs to it
  qsizetype ukoncenych = 0;
  // False when radek stopped the reading.
  const auto rozdel = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      if (std::exchange(cr, false) && text[i] == '\n') {
        ++i;
        continue;
      }
      const std::size_t konec = text.find_first_of("\r\n", i);
      if (konec == std::string_view::npos) {
        zbytek.append(text.substr(i));
        return true;
      }
      zbytek.append(text.substr(i, konec - i));
      cr = text[konec] == '\r';
      i = konec + 1;
      ++ukoncenych;
      if (!radek(zbytek, false)) return false;
      zbytek.clear();
    }
    return true;
  };

  constexpr std::size_t kKus = std::size_t{1} << 16;
  std::string data;  // the start until it is judged, then one piece
  bool zacatekHotov = false;
  for (;;) {
    const std::size_t pred = data.size();
    data.resize(pred + kKus);
    const ssize_t n = ::read(fd, data.data() + pred, kKus);
    data.resize(pred + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // A descriptor another program made non-blocking: wait as a reader of it would.
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    if (n < 0) return chyba(Cinnost::Cteni, errno);
    const std::size_t nula = data.find('\0', pred);
    if (!zacatekHotov) {
      if (nula == std::string::npos && n > 0 &&
          data.size() < static_cast<std::size_t>(kZacatekUtf16))
        continue;
      if (jeUtf16(QByteArrayView(data.data(), static_cast<qsizetype>(data.size()))))
        return {KonecCteni::Druh::Utf16, 0, std::nullopt};
      zacatekHotov = true;
    }
    if (!rozdel(std::string_view(data).substr(0, nula)))
      return {KonecCteni::Druh::Zastaveno, 0, std::nullopt};
    data.clear();
    if (nula == std::string::npos && n > 0) continue;
    const bool zaNulou = nula != std::string::npos;
    if (!zbytek.empty() && !radek(zbytek, zaNulou))
      return {KonecCteni::Druh::Zastaveno, 0, std::nullopt};
    if (!zaNulou) return {};
    return {KonecCteni::Druh::NulovyBajt, ukoncenych + 1, std::nullopt};
  }
}

// Checks one file; jmeno, when not empty, goes before its summary's lines.
int zkontrolujSoubor(const QString& soubor, Oddelovac sep, const QString& jmeno, QTextStream& out,
                     QTextStream& err) {
  const auto chybaCteni = [&](const ChybaSouboru& c) {
    const bool otevreni = c.cinnost == ChybaSouboru::Cinnost::Otevreni;
    err << "trefomat-batch: cannot " << (otevreni ? "open " : "read ") << soubor << ": " << c.duvod
        << '\n';
    return 1;
  };
  qsizetype k = 0;  // the line, from 1
  bool hlavickaPrectena = false;
  bool zadnyLog = false;
  std::vector<TBod> body;
  float casRadku = 0;
  std::size_t spatnych = 0;
  std::size_t kratkych = 0;
  std::size_t nekreslenych = 0;
  // Data lines with a fraction in the separator read with, and lines that do
  // not read with it but do with the other one.
  std::size_t sTimto = 0;
  std::size_t sJinym = 0;
  const Oddelovac jiny(sep == Oddelovac(U'.') ? U',' : U'.');
  std::size_t poliHlavicky = 0;
  std::optional<qsizetype> mimoUtf8;
  const auto pocetKouli = [&](std::string_view h) {
    poliHlavicky = h.empty() ? 0 : pocetTabulatoru(h) + 1;
    body.resize(pocetKouliLogu(h));
    out << jmeno << "balls: " << body.size() << '\n';
    hlavickaPrectena = true;
  };
  const auto radek = [&](std::string_view r, bool zaNulou) {
    ++k;
    if (k == 1 && !zaNulou) {
      if (const auto vada = vadaHlavicky(r)) {
        if (pocetTabulatoru(r) % 2 != 0) err << textLicheHlavicky() << '\n';
        err << "trefomat-batch: " << soubor << ":1: " << *vada << "; it is no log\n";
        zadnyLog = true;
        return false;
      }
      pocetKouli(r);
      return true;
    }
    // A header the zero byte cut is named by its zero byte, with the window's
    // warning of its columns.
    if (k == 1) {
      if (pocetTabulatoru(r) % 2 != 0) err << textLicheHlavicky() << '\n';
      pocetKouli(r);
    }
    // The window refuses the file: its bytes would not survive a save.
    if (!QByteArrayView(r.data(), static_cast<qsizetype>(r.size())).isValidUtf8()) {
      mimoUtf8 = k;
      return false;
    }
    if (k == 1) return true;
    const std::vector<TBod> predchozi = body;
    const float casPredchozi = casRadku;
    const CteniRadku c = ctiRadek(r, sep, casRadku, body);
    const std::size_t poli = pocetTabulatoru(r) + 1;
    if (c.ok && !r.empty() && poli < poliHlavicky) {
      // It reads, but its last field goes to the last ball's y: the fields
      // it lacks keep the previous line's values.
      ++kratkych;
      out << soubor << ':' << k << ": " << poli << " field" << (poli == 1 ? "" : "s")
          << " where the header has " << poliHlavicky
          << ": the missing ones keep the previous line's values\n";
    }
    if (c.ok && r.find(sep.bajty()) != std::string_view::npos) ++sTimto;
    if (!c.ok) {
      ++spatnych;
      out << soubor << ':' << k << ": field " << c.pole + 1 << ": \"" << zobrazitelne(c.text)
          << "\" is not a number\n";
      std::vector<TBod> zkusmo = predchozi;
      float cas = casPredchozi;
      if (ctiRadek(r, jiny, cas, zkusmo).ok) ++sJinym;
    }
    // The view draws every line, what a failed one read included, and stops
    // at the first whose values it cannot turn into pixels and colours.
    if (const auto vada = vadaKresleni(casRadku, body)) {
      ++nekreslenych;
      out << soubor << ':' << k << ": Trajektorije stops here: a value too large to draw ("
          << (*vada == FloatError::Kind::Overflow ? "a floating-point overflow"
                                                  : "an invalid floating-point operation")
          << ")\n";
    }
    return true;
  };
  KonecCteni konec;
  try {
    konec = ctiPoRadcich(soubor, radek);
  } catch (const std::bad_alloc&) {
    return chybaCteni({ChybaSouboru::Cinnost::Cteni, soubor, qt_error_string(ENOMEM)});
  }
  if (konec.chyba) return chybaCteni(*konec.chyba);
  if (konec.druh == KonecCteni::Druh::Utf16) {
    err << "trefomat-batch: " << soubor
        << " is text in UTF-16 (a byte-order mark, or every other byte zero); a log is text in "
           "UTF-8\n";
    return 1;
  }
  if (zadnyLog) return 1;
  if (k == 0 && konec.druh == KonecCteni::Druh::Konec) {
    err << "trefomat-batch: " << soubor << " is empty: a log starts with its header, "
        << kPopisHlavicky << "; it is no log\n";
    return 1;
  }
  // Nothing before a zero byte at the very start: no header.
  if (!hlavickaPrectena) pocetKouli({});
  if (mimoUtf8) {
    out << soubor << ':' << *mimoUtf8
        << ": bytes that are no UTF-8, which no log has; the rest of the file is not read\n";
  }
  // No log has a zero byte; the window refuses the file, and the lines after
  // it are not read.
  if (konec.druh == KonecCteni::Druh::NulovyBajt) {
    out << soubor << ':' << konec.radekNuly
        << ": a zero byte, which no log has; the rest of the file is not read\n";
  }
  // The lines read after the header.
  const qsizetype radku = std::max<qsizetype>(0, (mimoUtf8 ? *mimoUtf8 - 1 : k) - 1);
  out << jmeno << "data lines: " << radku << ", not readable: " << spatnych;
  if (kratkych > 0 || nekreslenych > 0)
    out << ", short: " << kratkych << ", not drawable: " << nekreslenych;
  out << '\n';
  const auto znak = [](Oddelovac o) {
    return QString::fromUtf8(o.bajty().data(), static_cast<qsizetype>(o.bajty().size()));
  };
  if (sJinym > 0 && sJinym == spatnych && sTimto == 0) {
    out << jmeno << "decimal separator: \"" << znak(jiny) << "\", not \"" << znak(sep)
        << "\" as read: --separator " << znak(jiny) << " reads it\n";
  } else if (sJinym > 0) {
    const auto radku = [](std::size_t n) {
      return QString::number(n) + (n == 1 ? " line" : " lines");
    };
    out << jmeno << "decimal separator: \"" << znak(sep) << "\" in " << radku(sTimto) << ", \""
        << znak(jiny) << "\" in " << radku(sJinym) << '\n';
  } else if (sTimto > 0) {
    out << jmeno << "decimal separator: \"" << znak(sep) << "\"\n";
  }
  return spatnych == 0 && kratkych == 0 && nekreslenych == 0 && !mimoUtf8 &&
                 konec.druh == KonecCteni::Druh::Konec
             ? 0
             : 1;
}

}  // namespace

int check(const VolbyKontroly& v, QTextStream& out, QTextStream& err) {
  int status = 0;
  for (const QString& soubor : v.files) {
    const QString jmeno = v.files.size() > 1 ? soubor + QStringLiteral(": ") : QString();
    status = std::max(status, zkontrolujSoubor(soubor, v.sep, jmeno, out, err));
  }
  return status;
}

constexpr Prikaz kPrikazCheck = prikaz<VolbyKontroly, deklaruj, check>(
    "check", "Reads position logs and names the lines that do not read.",
    "Reads each position log as \"Trajektorije\" does and names every line\n"
    "that does not read, a line short of the header's fields, a line whose\n"
    "values are too large for Trajektorije to draw, a zero byte, bytes that\n"
    "are no UTF-8 or UTF-16, which no log has, and a first line that is no\n"
    "log's header; then which decimal separator the log's numbers have.\n"
    "With several files, each summary line starts with its file's name. Exit\n"
    "status 1 when a file has any of them or cannot be read.",
    "FILE... [--separator C]");

}  // namespace trefomat::batch
