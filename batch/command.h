// SPDX-License-Identifier: GPL-3.0-or-later
// The table of commands: each command's name, its texts, how it declares its
// options and how it runs with them. Each command's file gives its entry; the
// parser and the help go through the table alone.
#pragma once

#include <QString>
#include <QTextStream>

#include <any>
#include <span>
#include <string_view>

#include "options.h"

namespace trefomat::batch {

/// One command. Its options live in a struct of its own, held in a std::any
/// between parsing and running.
struct Prikaz {
  std::string_view jmeno;    // as typed: "run"
  std::string_view shrnuti;  // one line, for the list of commands
  std::string_view popis;    // the paragraph its help adds below that line
  std::string_view pouziti;  // its arguments, for the usage line: "[--ticks N] ..."
  /// Puts the command's options, with their defaults, into volby and declares
  /// them to d, which reads them there.
  void (*deklaruj)(Deklarace& d, std::any& volby);
  /// Runs the command with the options read; returns the exit status (0
  /// success, 1 failure), the messages written to err.
  int (*spust)(const std::any& volby, QTextStream& out, QTextStream& err);
};

/// The entry of a command whose options are V, declared by D and run by S.
template <class V, void (*D)(Deklarace&, V&), int (*S)(const V&, QTextStream&, QTextStream&)>
constexpr Prikaz prikaz(std::string_view jmeno, std::string_view shrnuti, std::string_view popis,
                        std::string_view pouziti) {
  return {jmeno,
          shrnuti,
          popis,
          pouziti,
          [](Deklarace& d, std::any& volby) { D(d, volby.emplace<V>()); },
          [](const std::any& volby, QTextStream& out, QTextStream& err) {
            return S(std::any_cast<const V&>(volby), out, err);
          }};
}

/// Every command, in the order the help lists them.
std::span<const Prikaz* const> prikazy();

/// The command of that name, or null.
const Prikaz* najdiPrikaz(std::string_view jmeno);

/// Writes "trefomat-batch: REASON", then the usage of prikaz, or of the tool
/// when it is null, and where the help is; returns kChybneArgumenty.
int chybaPouziti(QTextStream& err, const QString& duvod, const Prikaz* prikaz);

}  // namespace trefomat::batch
