// SPDX-License-Identifier: GPL-3.0-or-later
// CLI11 reads the arguments; what it would say in its own words, or let
// through, is named here as the tool has always named it.
#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "trefomat/files.h"

namespace trefomat::batch {
namespace {

QString opt(const char* text) { return QString::fromLatin1(text); }
QString qs(const std::string& text) { return QString::fromStdString(text); }

// "--ticks=5" is "--ticks"; "-x" is "-x".
std::string jmenoVolby(const std::string& arg) { return arg.substr(0, arg.find('=')); }

// The options that stand before a command, or without one.
bool globalni(const std::string& jmeno) {
  return jmeno == "-h" || jmeno == "-?" || jmeno == "--help" || jmeno == "--help-all" ||
         jmeno == "-v" || jmeno == "--version";
}

// An option of some command whose value is the next argument.
bool hodnotaZa(const std::string& arg, const Rozhrani& r) {
  const CLI::Option* o = r.volbaKterehokoli(jmenoVolby(arg));
  return o && o->get_expected_min() > 0 && arg.find('=') == std::string::npos;
}

// Where the options at the start end: the first argument that is neither an
// option nor an option's value, "--", or the end.
std::size_t konecVoleb(const std::vector<std::string>& args, const Rozhrani& r) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--" || !args[i].starts_with('-')) return i;
    if (hodnotaZa(args[i], r)) ++i;
  }
  return args.size();
}

// An argument as a shell reads it back.
std::string proShell(const std::string& a) {
  const bool holy = !a.empty() && std::all_of(a.begin(), a.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("-_.,:=+/@%").find(c) != std::string_view::npos;
  });
  if (holy) return a;
  std::string s = "'";
  for (char c : a) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

// The command line with the command first.
QString sPrikazemNapred(std::string_view prikaz, const std::vector<std::string>& args,
                        std::size_t kde) {
  std::string s = "trefomat-batch " + std::string(prikaz);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i != kde) s += ' ' + proShell(args[i]);
  }
  return qs(s);
}

// An option of a command before the command (trefomat-batch --ticks 5 run),
// or with none; the message. prikaz is the command at index kde, or null.
std::optional<QString> volbaPredPrikazem(const std::vector<std::string>& args, std::size_t kde,
                                         const Prikaz* prikaz, const Rozhrani& r) {
  for (std::size_t i = 0; i < std::min(kde, args.size()); ++i) {
    const std::string jmeno = jmenoVolby(args[i]);
    if (globalni(jmeno) || !r.volbaKterehokoli(jmeno)) continue;  // unknown: named later
    const QString volba = qs(jmeno);
    if (prikaz && !r.maVolbu(*prikaz, jmeno))
      return opt("option %1 does not apply to %2").arg(volba, qs(std::string(prikaz->jmeno)));
    if (prikaz) {
      return opt("option %1 goes after the command: %2")
          .arg(volba, sPrikazemNapred(prikaz->jmeno, args, kde));
    }
    QStringList jejich;
    for (const Prikaz* p : prikazy()) {
      if (r.maVolbu(*p, jmeno)) jejich << qs(std::string(p->jmeno));
    }
    if (jejich.size() == 1) {
      return opt("option %1 goes after the command: %2")
          .arg(volba, sPrikazemNapred(jejich.front().toStdString(), args, args.size()));
    }
    const QString posledni = jejich.takeLast();
    return opt("option %1 goes after a command that takes it: %2 or %3")
        .arg(volba, jejich.join(QStringLiteral(", ")), posledni);
  }
  return std::nullopt;
}

// The first argument that no option of the command took, in the tool's words.
QString nevzato(const std::vector<std::string>& zbytek, const std::vector<std::string>& args,
                const CLI::App* prikaz, const Rozhrani& r) {
  const std::string& a = zbytek.front();
  const auto dvePomlcky = std::find(args.begin(), args.end(), "--");
  const bool zaPomlckami = std::find(dvePomlcky, args.end(), a) != args.end() &&
                           std::find(args.begin(), dvePomlcky, a) == dvePomlcky;
  // As the shell reads it back, so that an empty argument shows as ''.
  const QString jakoVShellu = ukazka(qs(proShell(a)));
  if (!a.starts_with('-') || a == "-" || zaPomlckami) {
    if (!prikaz) return opt("unknown command: ") + jakoVShellu;
    return opt("unexpected argument: ") + jakoVShellu;
  }
  const std::string jmeno = jmenoVolby(a);
  if (prikaz && r.volbaKterehokoli(jmeno)) {
    return opt("option %1 does not apply to %2").arg(ukazka(qs(jmeno)), qs(prikaz->get_name()));
  }
  // A long option by its name, as CLI11 names it; a short one with its dash,
  // since a letter alone ('v') reads as no option at all; "---" or "--=5",
  // with no name after the dashes, as given.
  const bool dlouha = jmeno.starts_with("--") && jmeno.find_first_not_of('-') == 2;
  const QString nazev = dlouha ? qs(jmeno.substr(2)) : qs(jmeno);
  return opt("Unknown option '%1'.").arg(ukazka(nazev));
}

// A switch given a value (--divergence=x), which CLI11 would read as true or false.
std::optional<QString> hodnotaPrepinace(const std::vector<std::string>& args, const Rozhrani& r) {
  for (const std::string& a : args) {
    if (a == "--") break;
    if (!a.starts_with("--") || a.find('=') == std::string::npos) continue;
    if (const CLI::Option* o = r.volbaKterehokoli(jmenoVolby(a)); o && o->get_expected_max() == 0)
      return opt("Unexpected value after '%1'.").arg(qs(jmenoVolby(a)));
  }
  return std::nullopt;
}

// A parse error of CLI11 in the tool's words when it is a value missing at the
// end, or an argument a command needs (check's FILE).
QString chybaCli(const CLI::ParseError& e, const std::vector<std::string>& args,
                 const Rozhrani& r) {
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    for (const CLI::App* prikaz : r.app.get_subcommands()) {
      for (const CLI::Option* o : prikaz->get_options()) {
        if (o->get_required() && o->count() == 0) return opt("missing %1").arg(qs(o->get_name()));
      }
    }
  }
  if (!args.empty() && args.back().starts_with("--") &&
      args.back().find('=') == std::string::npos) {
    if (const CLI::Option* o = r.volbaKterehokoli(args.back()); o && o->get_expected_min() > 0)
      return opt("Missing value after '%1'.").arg(qs(args.back()));
  }
  return qs(e.what());
}

// The arguments as CLI11 takes them: "--output=" gives an empty value, which
// CLI11 would take for none.
std::vector<std::string> proCli(const QStringList& argumenty, const Rozhrani& r) {
  std::vector<std::string> args;
  for (qsizetype i = 1; i < argumenty.size(); ++i) {
    std::string a = argumenty[i].toStdString();
    const CLI::Option* o = r.volbaKterehokoli(jmenoVolby(a));
    // Only the first '=' ends the name: "--ticks=5=" gives the value "5=".
    const bool prazdna =
        a.starts_with("--") && a.find('=') == a.size() - 1 && o && o->get_expected_min() > 0;
    if (prazdna) a.pop_back();
    args.push_back(a);
    if (prazdna) args.emplace_back();
  }
  return args;
}

}  // namespace

RozborArgumentu rozeberArgumenty(const QStringList& argumenty) {
  RozborArgumentu r;
  Rozhrani rozhrani(regionalniOddelovac());
  std::vector<std::string> args = proCli(argumenty, rozhrani);

  // The first word that is no option names the command; before it stand only
  // the help and the version.
  const std::size_t kde = konecVoleb(args, rozhrani);
  if (kde < args.size()) r.prikaz = najdiPrikaz(args[kde]);
  // An unknown command stays unknown when help or the version is asked
  // beside it: the tool's help would read as if the command had run.
  if (kde < args.size() && args[kde] != "--" && !r.prikaz &&
      std::any_of(args.begin(), std::find(args.begin(), args.end(), "--"),
                  [](const std::string& a) { return globalni(jmenoVolby(a)); })) {
    r.chyba = opt("unknown command: ") + ukazka(qs(proShell(args[kde])));
    return r;
  }
  if (r.prikaz || kde == args.size()) {
    if (auto chyba = volbaPredPrikazem(args, kde, r.prikaz, rozhrani)) {
      r.chyba = std::move(chyba);
      return r;
    }
  }
  // --help run is run --help.
  if (r.prikaz) {
    const auto k = args.begin() + static_cast<std::ptrdiff_t>(kde);
    std::rotate(args.begin(), k, k + 1);
  }
  if (auto chyba = hodnotaPrepinace(args, rozhrani)) {
    r.chyba = std::move(chyba);
    return r;
  }

  try {
    std::vector<std::string> obracene(args.rbegin(), args.rend());
    rozhrani.app.parse(obracene);
  } catch (const CLI::CallForHelp&) {
    r.napoveda = qs(rozhrani.app.help());
    return r;
  } catch (const CLI::CallForAllHelp&) {
    r.napoveda = qs(rozhrani.app.help("", CLI::AppFormatMode::All));
    return r;
  } catch (const CLI::ParseError& e) {
    r.chyba = chybaCli(e, args, rozhrani);
    return r;
  } catch (const ChybaVolby& e) {
    r.chyba = e.duvod;
    return r;
  }
  if (rozhrani.verze) {
    r.verze = true;
    return r;
  }

  const std::vector<CLI::App*> vybrane = rozhrani.app.get_subcommands();
  const CLI::App* prikaz = vybrane.empty() ? nullptr : vybrane.front();
  if (!rozhrani.app.remaining().empty()) {
    r.chyba = nevzato(rozhrani.app.remaining(), args, prikaz, rozhrani);
    return r;
  }
  if (!prikaz) {
    r.chyba = opt("missing command");
    return r;
  }
  // CLI11 keeps the "--" that ended a command's options among what no option
  // took; it was taken, as the end of the options (check -- run).
  std::vector<std::string> zbytek = prikaz->remaining();
  if (const auto p = std::find(zbytek.begin(), zbytek.end(), "--"); p != zbytek.end())
    zbytek.erase(p);
  if (!zbytek.empty()) {
    r.chyba = nevzato(zbytek, args, prikaz, rozhrani);
    return r;
  }
  const auto vsechny = prikazy();
  const auto i = static_cast<std::size_t>(
      std::find_if(vsechny.begin(), vsechny.end(),
                   [prikaz](const Prikaz* p) { return prikaz->get_name() == p->jmeno; }) -
      vsechny.begin());
  r.prikaz = vsechny[i];
  try {
    rozhrani.deklarace(i).zkontroluj();
  } catch (const ChybaVolby& e) {
    r.chyba = e.duvod;
    return r;
  }
  r.volby = std::move(rozhrani.volby(i));
  return r;
}

}  // namespace trefomat::batch
