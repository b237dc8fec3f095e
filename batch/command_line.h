// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's command line in CLI11: a subcommand for every command of the
// table, each with its options declared and its help, and the tool's help.
#pragma once

#include <CLI/CLI.hpp>

#include <any>
#include <cstddef>
#include <deque>
#include <string>

#include "command.h"
#include "options.h"

namespace trefomat::batch {

class Rozhrani {
 public:
  explicit Rozhrani(Oddelovac regionalni);

  CLI::App app{"", "trefomat-batch"};
  bool verze = false;  // --version

  /// The option of that name ("--ticks") in any command, or null.
  const CLI::Option* volbaKterehokoli(const std::string& jmeno) const;
  /// Whether prikaz has the option ("--ticks").
  bool maVolbu(const Prikaz& prikaz, const std::string& jmeno) const;

  /// The options of the command at index i of the table, and their declaration.
  std::any& volby(std::size_t i) { return volby_[i]; }
  const Deklarace& deklarace(std::size_t i) const { return deklarace_[i]; }

 private:
  std::deque<std::any> volby_;
  std::deque<Deklarace> deklarace_;
};

}  // namespace trefomat::batch
