// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch's command line on arbitrary arguments: the parser the tool
// runs (rozeberArgumenty), in process, which neither prints nor exits.
//
// Input: byte 0 picks the form. Even: the rest is the arguments, split at
// zero bytes. Odd: byte 1 picks a command and one of its options, byte 2
// whether the value is joined with "=", and the rest is that option's value
// (UTF-8, possibly broken), so that every reader of a value is reached
// directly. Every command line must end in exactly one of an error, a help,
// the version or a command with its options, the same way each time; a value
// that --start, --decades, --digits, --precision or --offset-x reads must be
// what a plain reading of its text gives.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "arguments.h"
#include "law.h"
#include "lyapunov.h"
#include "run.h"
#include "trefomat/decimal.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"

using namespace trefomat;
using namespace trefomat::batch;

namespace {

[[noreturn]] void fail(const char* what, const QStringList& args, const RozborArgumentu& r) {
  std::fprintf(stderr, "invariant broken: %s\narguments:", what);
  for (const QString& a : args) std::fprintf(stderr, " [%s]", a.toUtf8().constData());
  std::fprintf(stderr, "\nerror: %s\n", r.chyba ? r.chyba->toUtf8().constData() : "(none)");
  std::abort();
}

struct Volba {
  const char* prikaz;
  const char* jmeno;
};

// Every option with a value of every command.
constexpr Volba kVolby[] = {
    {"run", "--ticks"},          {"run", "--offset-x"},      {"run", "--offset-y"},
    {"run", "--precision"},      {"run", "--separator"},     {"run", "--output"},
    {"step", "--count"},         {"step", "--offset-x"},     {"step", "--precision"},
    {"step", "--separator"},     {"check", "--separator"},   {"horizon", "--offset-x"},
    {"horizon", "--offset-y"},   {"horizon", "--precision"}, {"horizon", "--threshold"},
    {"horizon", "--ticks"},      {"horizon", "--jobs"},      {"horizon", "--ensemble"},
    {"horizon", "--radius"},     {"horizon", "--seed"},      {"horizon", "--shard"},
    {"lyapunov", "--time"},      {"lyapunov", "--interval"}, {"lyapunov", "--delta"},
    {"lyapunov", "--precision"}, {"lyapunov", "--start"},    {"law", "--decades"},
    {"law", "--digits"},         {"law", "--precision"},     {"law", "--ensemble"},
    {"law", "--seed"},           {"law", "--threshold"},     {"law", "--time"},
    {"law", "--lambda"},         {"law", "--ticks"},         {"law", "--jobs"},
};

bool asciiDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of 1 to 4 digits, as --decades takes its bounds.
std::optional<int> bound(std::string_view s) {
  if (!asciiDigits(s) || s.size() > 4) return std::nullopt;
  return std::stoi(std::string(s));
}

// What the value of an option given alone must read to, where it is known.
void checkValue(const Volba& v, const QString& value, bool joined, const RozborArgumentu& r,
                const QStringList& args) {
  const std::string text = value.toStdString();
  const std::string_view jmeno = v.jmeno;
  const std::string_view prikaz = v.prikaz;
  if (r.chyba) {
    // Refused: the message names the option, unless the value looks like an
    // option itself.
    const QString o = QString::fromLatin1(v.jmeno);
    if (!r.chyba->contains(o) && !(!joined && value.startsWith(u'-'))) {
      fail("a refused value's message does not name its option", args, r);
    }
    return;
  }
  if (!r.volby.has_value()) return;
  if (jmeno == "--precision") {
    const std::optional<Presnost> p = presnostZNazvu(text);
    if (!p) fail("a precision that does not read is taken", args, r);
    if (prikaz == "run" && std::any_cast<const VolbyBehu&>(r.volby).presnost != *p) {
      fail("the precision taken differs", args, r);
    }
    if (prikaz == "lyapunov" && std::any_cast<const VolbyLyapunova&>(r.volby).presnost != *p) {
      fail("the precision taken differs", args, r);
    }
  } else if (jmeno == "--offset-x" && prikaz == "run") {
    const auto& volby = std::any_cast<const VolbyBehu&>(r.volby);
    const std::optional<long double> d = ctiDesetinne(text, Oddelovac(U'.'));
    if (!d || volby.posun.x.hodnota != *d || volby.posun.x.text != text) {
      fail("the offset taken differs from the decimal read", args, r);
    }
  } else if (jmeno == "--start") {
    const auto& volby = std::any_cast<const VolbyLyapunova&>(r.volby);
    const QStringList casti = value.split(u',');
    if (casti.size() != 8 || !volby.start) fail("a start of other than eight numbers", args, r);
    StartHry s{};
    for (int i = 0; i < 8; ++i) {
      const std::optional<long double> d = ctiDesetinne(casti[i].toStdString(), Oddelovac(U'.'));
      if (!d) fail("a start with a part that is no decimal is taken", args, r);
      s[static_cast<std::size_t>(i)] = *d;
    }
    if (*volby.start != s) fail("the start taken differs from its numbers", args, r);
    if (vadaStartu(s)) fail("a start with a fault is taken", args, r);
  } else if (jmeno == "--decades") {
    const auto& volby = std::any_cast<const VolbyZakona&>(r.volby);
    const std::size_t dots = text.find("..");
    const std::optional<int> a =
        dots == std::string::npos ? std::nullopt : bound(text.substr(0, dots));
    const std::optional<int> b =
        dots == std::string::npos ? std::nullopt : bound(text.substr(dots + 2));
    if (!a || !b || *a > *b || *b > 1000) fail("decades that are not A..B are taken", args, r);
    if (volby.decadeFrom != *a || volby.decadeTo != *b) fail("the decades taken differ", args, r);
  } else if (jmeno == "--digits") {
    const auto& volby = std::any_cast<const VolbyZakona&>(r.volby);
    const QStringList casti = value.split(u',');
    if (static_cast<std::size_t>(casti.size()) != volby.along.size()) {
      fail("another number of digits is taken", args, r);
    }
    for (qsizetype i = 0; i < casti.size(); ++i) {
      const std::string c = casti[i].toStdString();
      if (!asciiDigits(c) || c[0] == '0' || c.size() > 4)
        fail("digits that are no number", args, r);
      const int n = std::stoi(c);
      if (n < kNejmeneCislic || n > kNejviceCislic) fail("digits out of range are taken", args, r);
      if (volby.along[static_cast<std::size_t>(i)] != Presnost::naCislice(n)) {
        fail("the digits taken differ", args, r);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  QStringList args{QStringLiteral("trefomat-batch")};
  const Volba* volba = nullptr;
  QString value;
  if (data[0] % 2 == 0) {
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t from = 0;
    // A command line of a few dozen arguments says all there is to say.
    while (from <= rest.size() && args.size() < 64) {
      const std::size_t nul = std::min(rest.find('\0', from), rest.size());
      args << QString::fromUtf8(rest.data() + from, static_cast<qsizetype>(nul - from));
      from = nul + 1;
    }
  } else {
    if (size < 3) return 0;
    volba = &kVolby[data[1] % std::size(kVolby)];
    value = QString::fromUtf8(reinterpret_cast<const char*>(data + 3),
                              static_cast<qsizetype>(size - 3));
    args << QString::fromLatin1(volba->prikaz);
    if (data[2] % 2) {
      args << QString::fromLatin1(volba->jmeno) + u'=' + value;
    } else {
      args << QString::fromLatin1(volba->jmeno) << value;
    }
    if (std::string_view(volba->prikaz) == "check") args << QStringLiteral("log.txt");
  }

  const RozborArgumentu r = rozeberArgumenty(args);
  const int outcomes = int(r.chyba.has_value()) + int(r.napoveda.has_value()) + int(r.verze) +
                       int(r.volby.has_value());
  if (outcomes != 1) fail("not exactly one of error, help, version and options", args, r);
  if (r.volby.has_value() && !r.prikaz) fail("options without a command", args, r);
  if (r.chyba && r.chyba->trimmed().isEmpty()) fail("an empty error", args, r);
  if (r.napoveda && r.napoveda->isEmpty()) fail("an empty help", args, r);

  // The parser keeps nothing from one command line to the next.
  const RozborArgumentu znovu = rozeberArgumenty(args);
  if (znovu.chyba != r.chyba || znovu.napoveda != r.napoveda || znovu.verze != r.verze ||
      znovu.prikaz != r.prikaz || znovu.volby.has_value() != r.volby.has_value()) {
    fail("the same arguments parse otherwise the second time", args, r);
  }

  if (volba) checkValue(*volba, value, data[2] % 2 == 1, r, args);
  return 0;
}
