// SPDX-License-Identifier: GPL-3.0-or-later
// How a command declares its options into its CLI11 subcommand and reads
// their values, and the options several commands share. A command's options
// struct is its own; these only fill its fields.
#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/experiment.h"
#include "trefomat/log.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace trefomat::batch {

/// Exit status of a command line that does not parse.
inline constexpr int kChybneArgumenty = 2;

/// A value that does not read, or options that do not go together: the whole
/// message, naming the option.
struct ChybaVolby : std::exception {
  explicit ChybaVolby(QString d) : duvod(std::move(d)) {}
  QString duvod;
};

/// A whole number of 0 or more, digits only with an optional sign, or nullopt.
std::optional<long long> pocet(const QString& text);

/// A value as a message echoes it: its first 40 characters and an ellipsis
/// when it is longer.
QString ukazka(const QString& text);
/// The message with each quoted value shortened by ukazka.
QString zkratHodnoty(const QString& zprava);

/// The options of one command, declared into its subcommand. Each reader gets
/// the texts as typed and throws ChybaVolby when one does not read; the checks
/// of several options together run once everything has been read. Options are
/// named without their dashes ("ticks").
class Deklarace {
 public:
  Deklarace(CLI::App& prikaz, Oddelovac regionalni) : app_(prikaz), regionalni_(regionalni) {}

  /// The separator the options' decimals are read with besides the full stop.
  Oddelovac regionalni() const { return regionalni_; }

  /// An option with a value, given at most once.
  CLI::Option* volba(const char* jmeno, const char* hodnota, const std::string& popis,
                     std::function<void(const QString&)> cti);
  /// An option with a value that may be given several times: cti gets them all.
  CLI::Option* opakovana(const char* jmeno, const char* hodnota, const std::string& popis,
                         std::function<void(const QStringList&)> cti);
  CLI::Option* prepinac(const char* jmeno, const std::string& popis, bool& cil);
  /// A whole number of 0 or more.
  CLI::Option* cele(const char* jmeno, const char* hodnota, const std::string& popis,
                    long long& cil);
  /// A decimal number, positive when kladna.
  CLI::Option* desetinna(const char* jmeno, const char* hodnota, const std::string& popis,
                         long double& cil, bool kladna);

  /// The decimal number of option jmeno, with the full stop or the regional
  /// separator; throws ChybaVolby when it is none (or not positive, if kladne).
  long double cislo(const char* jmeno, const QString& text, bool kladne) const;

  /// Whether the option ("--radius") was given.
  bool dano(const char* jmeno) const;

  /// A check of the options together, run by zkontroluj; throws ChybaVolby.
  void kontrola(std::function<void()> k) { kontroly_.push_back(std::move(k)); }
  void zkontroluj() const;

  CLI::App& app() { return app_; }

 private:
  CLI::Option* pridej(const char* jmeno, const std::string& popis,
                      std::function<void(const QStringList&)> cti);

  CLI::App& app_;
  Oddelovac regionalni_;
  std::vector<std::function<void()>> kontroly_;
};

// --- Options shared by several commands ---

/// --offset-x and --offset-y, once each, checked together as a start.
void posun(Deklarace& d, Posun& cil);
/// --offset-x and --offset-y, each as often as given; every combination is
/// checked. Given, they replace the defaults.
void posuny(Deklarace& d, std::vector<SlozkaPosunu>& x, std::vector<SlozkaPosunu>& y);
/// --precision once, or as often as given (replacing the default).
void presnost(Deklarace& d, const std::string& popis, Presnost& cil);
void presnosti(Deklarace& d, const std::string& popis, std::vector<Presnost>& cil);
/// --separator; the regional one unless given.
void oddelovac(Deklarace& d, Oddelovac& cil);
/// --output; empty unless given.
void vystup(Deklarace& d, QString& cil);
/// --threshold, --ticks and --jobs of horizon runs; jobs are every core unless given.
void behyHorizontu(Deklarace& d, long double& prah, long long& tiku, int& vlaken);

}  // namespace trefomat::batch
