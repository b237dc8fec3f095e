// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of trefomat-batch, parsed into Volby.
#include <QCommandLineParser>

#include <algorithm>
#include <map>
#include <vector>

#include "commands.h"
#include "trefomat/files.h"

namespace trefomat::batch {
namespace {

const char* const kPouziti =
    "Usage: trefomat-batch run [--ticks N] [--divergence] [--separator C] [--output FILE]\n"
    "       trefomat-batch step [--count N] [--separator C] [--output FILE]\n"
    "       trefomat-batch check FILE [--separator C]\n";

const char* const kPopis =
    "Runs the billiard of Trefomat without a window and writes what the window would.\n"
    "\n"
    "Commands:\n"
    "  run    start-up, one press of \"Start/Stop\", then N animation ticks of 60 ms\n"
    "         (10 time units each); writes the position log as \"Uložit\" saves it,\n"
    "         or with --divergence the record of the distance between corresponding\n"
    "         balls, one line per tick.\n"
    "  step   start-up, then N single event steps: each goes to the next contact of\n"
    "         two balls or of a ball and a wall, and logs the positions there.\n"
    "  check  reads a position log as \"Trajektorije\" does and names every line\n"
    "         that does not read; exit status 1 when there is one.\n"
    "\n"
    "Numbers use the decimal separator of the regional settings (LC_ALL,\n"
    "LC_NUMERIC, LANG) unless --separator gives one. Exit status: 0 success,\n"
    "1 failure, 2 bad arguments.";

std::optional<long long> pocet(const QString& text) {
  bool ok = false;
  const long long n = text.toLongLong(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}

// One character that cannot be mistaken for part of a number or a field end.
std::optional<Oddelovac> oddelovac(const QString& text) {
  const QList<uint> znaky = text.toUcs4();
  if (znaky.size() != 1) return std::nullopt;
  const char32_t c = znaky.front();
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ' ||
      c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  return Oddelovac(c);
}

QString opt(const char* jmeno) { return QString::fromLatin1(jmeno); }

}  // namespace

RozborArgumentu rozeberArgumenty(const QStringList& argumenty) {
  RozborArgumentu r;
  const auto chyba = [&r](const QString& duvod) {
    r.chyba = duvod;
    return r;
  };

  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromUtf8(kPopis));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption ticks(opt("ticks"), opt("run: number of animation ticks (1000)."),
                                 opt("N"), opt("1000"));
  const QCommandLineOption divergence(opt("divergence"),
                                      opt("run: write the divergence record instead."));
  const QCommandLineOption count(opt("count"), opt("step: number of steps (1)."), opt("N"),
                                 opt("1"));
  const QCommandLineOption separator(opt("separator"), opt("Decimal separator, one character."),
                                     opt("C"));
  const QCommandLineOption output(opt("output"), opt("Write to FILE instead of standard output."),
                                  opt("FILE"));
  const std::vector<const QCommandLineOption*> vsechny = {&ticks, &divergence, &count, &separator,
                                                          &output};
  for (const QCommandLineOption* o : vsechny) parser.addOption(*o);
  parser.addPositionalArgument(opt("command"), opt("run, step or check."), opt("command"));
  parser.addPositionalArgument(opt("FILE"), opt("check: the log to read."), opt("[FILE]"));
  r.napoveda = parser.helpText();

  if (!parser.parse(argumenty)) return chyba(parser.errorText());
  if (parser.isSet(help)) {
    r.volby.prikaz = Volby::Prikaz::Help;
    return r;
  }
  if (parser.isSet(version)) {
    r.volby.prikaz = Volby::Prikaz::Version;
    return r;
  }

  const QStringList args = parser.positionalArguments();
  if (args.isEmpty()) return chyba(opt("missing command"));
  const QString prikaz = args.front();
  const std::map<QString, std::pair<Volby::Prikaz, std::vector<const QCommandLineOption*>>>
      prikazy = {
          {opt("run"), {Volby::Prikaz::Run, {&ticks, &divergence, &separator, &output}}},
          {opt("step"), {Volby::Prikaz::Step, {&count, &separator, &output}}},
          {opt("check"), {Volby::Prikaz::Check, {&separator}}},
      };
  const auto it = prikazy.find(prikaz);
  if (it == prikazy.end()) return chyba(opt("unknown command: ") + prikaz);
  r.volby.prikaz = it->second.first;

  if (r.volby.prikaz == Volby::Prikaz::Check) {
    if (args.size() != 2) return chyba(opt("check takes exactly one FILE"));
    r.volby.file = args[1];
  } else if (args.size() > 1) {
    return chyba(opt("unexpected argument: ") + args[1]);
  }
  // Options that do not belong to the command are mistakes, not silently ignored.
  const auto& platne = it->second.second;
  for (const QCommandLineOption* o : vsechny) {
    if (parser.isSet(*o) && std::find(platne.begin(), platne.end(), o) == platne.end())
      return chyba(opt("option --%1 does not apply to %2").arg(o->names().front(), prikaz));
  }

  for (const QCommandLineOption* o : {&ticks, &count}) {
    const auto n = pocet(parser.value(*o));
    if (!n) {
      return chyba(opt("--%1 takes a whole number of 0 or more, not \"%2\"")
                       .arg(o->names().front(), parser.value(*o)));
    }
    (o == &ticks ? r.volby.ticks : r.volby.count) = *n;
  }
  r.volby.divergence = parser.isSet(divergence);

  r.volby.sep = regionalniOddelovac();
  if (parser.isSet(separator)) {
    const auto s = oddelovac(parser.value(separator));
    if (!s) {
      return chyba(
          opt("--separator takes one character that is not a digit, sign, E, space or control "
              "character"));
    }
    r.volby.sep = *s;
  }
  r.volby.output = parser.value(output);
  if (parser.isSet(output) && r.volby.output.isEmpty())
    return chyba(opt("--output needs a file name"));
  return r;
}

int chybaPouziti(QTextStream& err, const QString& duvod) {
  err << "trefomat-batch: " << duvod << '\n' << kPouziti;
  return kChybneArgumenty;
}

}  // namespace trefomat::batch
