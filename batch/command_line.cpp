// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <memory>
#include <sstream>
#include <string>

namespace trefomat::batch {
namespace {

const char* const kPopis =
    "Runs the billiard of Trefomat without a window and writes what the window would,\n"
    "or measures how fast its two games part. Each command has its own options:\n"
    "trefomat-batch COMMAND --help lists them.\n";

const char* const kPosuny =
    "The second game's moving ball starts at (50 + Dx, 50 + Dy): --offset-x 0.1\n"
    "and --offset-y 0 unless given. --precision holds every stored value in float\n"
    "(single, the program's model), double, long double (extended), or a number of\n"
    "D decimal digits, 20 to 1000 (digits:D, MPFR), which the offsets are read into.\n"
    "\n";

const char* const kPresnost =
    "--precision holds every stored value in float (single, the program's model),\n"
    "double, long double (extended), or a number of D decimal digits, 20 to 1000\n"
    "(digits:D, MPFR).\n"
    "\n";

const char* const kPresnostBezCislic =
    "--precision holds every stored value in float (single, the program's model),\n"
    "double or long double (extended).\n"
    "\n";

const char* const kOddelovac =
    "Numbers use the decimal separator of the regional settings (LC_ALL,\n"
    "LC_NUMERIC, LANG) unless --separator gives one. Exit status: 0 success,\n"
    "1 failure, 2 bad arguments.";

// The notes below a command's options speak only of the options it has.
std::string poznamky(const CLI::App& app) {
  if (app.get_option_no_throw("--offset-x")) return std::string(kPosuny) + kOddelovac;
  if (const CLI::Option* p = app.get_option_no_throw("--precision")) {
    // One whose choices are listed without digits:D takes none (gaps).
    const bool bezCislic = p->get_description().starts_with("single, double or extended");
    return std::string(bezCislic ? kPresnostBezCislic : kPresnost) + kOddelovac;
  }
  return kOddelovac;
}

// The list of commands shows the first line of each description.
class Napoveda : public CLI::Formatter {
 public:
  std::string make_subcommand(const CLI::App* sub) const override {
    std::stringstream out;
    const std::string& popis = sub->get_description();
    CLI::detail::format_help(out, sub->get_name(), popis.substr(0, popis.find('\n')),
                             get_column_width());
    return out.str();
  }
};

}  // namespace

Rozhrani::Rozhrani(Oddelovac regionalni) {
  app.description(kPopis);
  app.allow_extras();  // named by rozeberArgumenty in the tool's own words
  // One command a line: a second command word is an argument of the first.
  app.require_subcommand(0, 1);
  app.set_help_flag("-?,-h,--help", "Displays help on commandline options.");
  app.set_help_all_flag("--help-all", "Displays help on every command and its options.");
  app.add_flag("-v,--version", verze, "Displays version information.");
  app.footer(std::string(kPosuny) + kOddelovac);
  auto napoveda = std::make_shared<Napoveda>();
  napoveda->column_width(22);
  napoveda->label("SUBCOMMAND", "COMMAND");
  napoveda->label("Subcommands", "Commands");
  app.formatter(napoveda);
  for (const Prikaz* p : prikazy()) {
    const std::string popis = std::string(p->shrnuti) + "\n\n" + std::string(p->popis) + "\n";
    CLI::App* sub = app.add_subcommand(std::string(p->jmeno), popis)->group("Commands");
    sub->set_help_flag("-?,-h,--help", "Displays help on the options of this command.");
    sub->set_help_all_flag();
    p->deklaruj(deklarace_.emplace_back(*sub, regionalni), volby_.emplace_back());
    sub->footer(poznamky(*sub));
  }
}

const CLI::Option* Rozhrani::volbaKterehokoli(const std::string& jmeno) const {
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (const CLI::Option* o = sub->get_option_no_throw(jmeno)) return o;
  }
  return nullptr;
}

bool Rozhrani::maVolbu(const Prikaz& prikaz, const std::string& jmeno) const {
  return app.get_subcommand(std::string(prikaz.jmeno))->get_option_no_throw(jmeno) != nullptr;
}

}  // namespace trefomat::batch
