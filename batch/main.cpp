// trefomat-batch: the simulation and the position log without a window.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <optional>

#include "commands.h"

namespace {

using trefomat::Separator;

constexpr int kBadArguments = 2;

const char* const kUsage =
    "Usage: trefomat-batch run [--ticks N] [--divergence] [--separator C] [--output FILE]\n"
    "       trefomat-batch step [--count N] [--separator C] [--output FILE]\n"
    "       trefomat-batch check FILE [--separator C]\n";

const char* const kDescription =
    "Runs the billiard of Trefomat without a window and writes what the window would.\n"
    "\n"
    "Commands:\n"
    "  run    start-up, one press of \"Start/Stop\", then N animation ticks of 60 ms\n"
    "         (10 time units each); writes the position log as \"Uložit\" saves it,\n"
    "         or with --divergence the record of the distance between corresponding\n"
    "         balls, one line per tick.\n"
    "  step   start-up, then N single collision steps (the hidden \"Krok\" button).\n"
    "  check  reads a position log as \"Trajektorije\" does and names every line\n"
    "         that does not read; exit status 1 when there is one.\n"
    "\n"
    "Numbers use the decimal separator of the regional settings (LC_ALL,\n"
    "LC_NUMERIC, LANG) unless --separator gives one. Exit status: 0 success,\n"
    "1 failure, 2 bad arguments.";

struct Usage {
  QTextStream& err;
  int fail(const QString& message) {
    err << "trefomat-batch: " << message << '\n' << kUsage;
    return kBadArguments;
  }
};

std::optional<long long> count(const QString& text) {
  bool ok = false;
  const long long n = text.toLongLong(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}

// One character that cannot be mistaken for part of a number or a field end.
std::optional<Separator> separator(const QString& text) {
  const QList<uint> cps = text.toUcs4();
  if (cps.size() != 1) return std::nullopt;
  const char32_t c = cps.front();
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ' ||
      c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  return Separator(c);
}

Separator regionalSeparator() {
  const QList<uint> cps = QLocale::system().decimalPoint().toUcs4();
  return cps.size() == 1 ? Separator(cps.front()) : Separator(U'.');
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("trefomat-batch"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TREFOMAT_VERSION));

  QTextStream out(stdout);
  QTextStream err(stderr);
  Usage usage{err};

  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromUtf8(kDescription));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption ticksOpt(QStringLiteral("ticks"),
                                    QStringLiteral("run: number of animation ticks (1000)."),
                                    QStringLiteral("N"), QStringLiteral("1000"));
  const QCommandLineOption divergenceOpt(
      QStringLiteral("divergence"), QStringLiteral("run: write the divergence record instead."));
  const QCommandLineOption countOpt(QStringLiteral("count"),
                                    QStringLiteral("step: number of steps (1)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
  const QCommandLineOption sepOpt(QStringLiteral("separator"),
                                  QStringLiteral("Decimal separator, one character."),
                                  QStringLiteral("C"));
  const QCommandLineOption outputOpt(QStringLiteral("output"),
                                     QStringLiteral("Write to FILE instead of standard output."),
                                     QStringLiteral("FILE"));
  parser.addOptions({ticksOpt, divergenceOpt, countOpt, sepOpt, outputOpt});
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("run, step or check."),
                               QStringLiteral("command"));
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("check: the log to read."),
                               QStringLiteral("[FILE]"));

  if (!parser.parse(QCoreApplication::arguments())) return usage.fail(parser.errorText());
  if (parser.isSet(help)) {
    out << parser.helpText();
    return 0;
  }
  if (parser.isSet(version)) {
    out << "trefomat-batch " << TREFOMAT_VERSION << '\n';
    return 0;
  }

  const QStringList args = parser.positionalArguments();
  if (args.isEmpty()) return usage.fail(QStringLiteral("missing command"));
  const QString command = args.front();

  // Options that do not belong to the command are mistakes, not silently ignored.
  auto allowOnly = [&](std::initializer_list<const QCommandLineOption*> allowed) -> QString {
    for (const QCommandLineOption* o :
         {&ticksOpt, &divergenceOpt, &countOpt, &sepOpt, &outputOpt}) {
      if (!parser.isSet(*o)) continue;
      if (std::find(allowed.begin(), allowed.end(), o) == allowed.end()) {
        return QStringLiteral("option --%1 does not apply to %2").arg(o->names().front(), command);
      }
    }
    return {};
  };

  Separator sep = regionalSeparator();
  if (parser.isSet(sepOpt)) {
    const auto s = separator(parser.value(sepOpt));
    if (!s)
      return usage.fail(
          QStringLiteral("--separator takes one character that is not a digit, sign, E, space or "
                         "control character"));
    sep = *s;
  }
  trefomat::batch::Output output{parser.value(outputOpt)};
  if (parser.isSet(outputOpt) && output.file.isEmpty()) {
    return usage.fail(QStringLiteral("--output needs a file name"));
  }

  if (command == QLatin1String("run") || command == QLatin1String("step")) {
    if (args.size() > 1) return usage.fail(QStringLiteral("unexpected argument: ") + args[1]);
    const bool isRun = command == QLatin1String("run");
    const QString bad = isRun ? allowOnly({&ticksOpt, &divergenceOpt, &sepOpt, &outputOpt})
                              : allowOnly({&countOpt, &sepOpt, &outputOpt});
    if (!bad.isEmpty()) return usage.fail(bad);
    const QCommandLineOption& nOpt = isRun ? ticksOpt : countOpt;
    const auto n = count(parser.value(nOpt));
    if (!n) {
      return usage.fail(QStringLiteral("--%1 takes a whole number of 0 or more, not \"%2\"")
                            .arg(nOpt.names().front(), parser.value(nOpt)));
    }
    err.flush();
    return isRun ? trefomat::batch::run(*n, parser.isSet(divergenceOpt), sep, output, err)
                 : trefomat::batch::step(*n, sep, output, err);
  }
  if (command == QLatin1String("check")) {
    if (args.size() != 2) return usage.fail(QStringLiteral("check takes exactly one FILE"));
    const QString bad = allowOnly({&sepOpt});
    if (!bad.isEmpty()) return usage.fail(bad);
    return trefomat::batch::check(args[1], sep, out, err);
  }
  return usage.fail(QStringLiteral("unknown command: ") + command);
}
