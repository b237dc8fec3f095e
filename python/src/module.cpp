// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module: trefomat-batch's run and step as functions that return
// what the batch tool prints, one run of the session as a Simulation, and
// horizon, lyapunov, law and echo as columns and keys for pandas. It drives
// Relace through the loops batch/run.cpp and batch/step.cpp use and measures
// with the functions the batch tool calls, without Qt; the checks of the
// options are the batch tool's (bounds.h), their messages its words.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// Before session.ipp: the session in Cislice needs digits.h's storeAs.
#include "trefomat/precisions.h"
// clang-format off
#include "session.ipp"
// clang-format on
#include "trefomat/bounds.h"
#include "trefomat/decimal.h"
#include "trefomat/echo.h"
#include "trefomat/ensemble.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/law.h"
#include "trefomat/lyapunov.h"
#include "trefomat/offset.h"
#include "trefomat/provenance.h"
#include "trefomat/reference.h"
#include "trefomat/robust_estimate.h"
#include "trefomat/run_loop.h"
#include "trefomat/spectrum.h"
#include "trefomat/state.h"

namespace py = pybind11;

namespace trefomat::python {
namespace {

// How many ticks or steps run between two looks for a pending Ctrl+C: the
// look takes the interpreter's lock, a tick in float takes microseconds.
constexpr long long kTikuMeziPreruseni = 16;

// Raises Python's ValueError once pybind11 translates the exception at the edge of the bound
// function. Being [[noreturn]], it lets slozka and cisloVolby end on a refusal without a value to
// return.
[[noreturn]] void odmitni(std::string_view zprava) {
  throw py::value_error(zkratHodnotyTextu(zprava));
}

// What the batch tool warns of before a run: each offset that the precision
// rounds away or cannot resolve beside where ball 3 starts (zaklad; none:
// unknown before the run).
void varujPredPosunem(std::vector<std::string>& hlaseni, const char* prikaz, const char* volba,
                      const SlozkaPosunu& posun, Presnost p, std::optional<long double> zaklad) {
  // The text is only queued here. No Python warning may be raised until varuj runs with the
  // interpreter's lock held, and by then the messages of the run itself stand behind this one.
  if (auto text = textVarovaniPosunu(prikaz, volba, posun, p, zaklad)) hlaseni.push_back(*text);
}

// The same of both offsets of run, step and echo: ball 3 starts where ball 1
// does, at (50, 50).
void varujPredPosuny(std::vector<std::string>& hlaseni, const char* prikaz, const Posun& posun,
                     Presnost p) {
  varujPredPosunem(hlaseni, prikaz, "--offset-x", posun.x, p, 50);
  varujPredPosunem(hlaseni, prikaz, "--offset-y", posun.y, p, 50);
}

// The offsets are read with the full stop alone: the module has no regional
// settings, so that a script reads the same everywhere.
constexpr Oddelovac kCteni{};

[[noreturn]] void odmitniPosun(VadaPosunu vada, std::string_view x, std::string_view y) {
  odmitni(textVadyPosunu(vada, Ctenar::Davka, ukazkaTextu(x), ukazkaTextu(y), kCteni));
}

// Text that does not read as a number is put to mimoRozsah as well: a non-empty reason goes into a
// message of its own that names the option, an empty one means the text is refused as no number at
// all. neniCislo carries the axis through both messages.
SlozkaPosunu slozka(std::string_view text, VadaPosunu neniCislo) {
  std::optional<SlozkaPosunu> s = ctiSlozkuPosunu(text, kCteni);
  if (s) return std::move(*s);
  const std::string proc = mimoRozsah(text, kCteni);
  if (!proc.empty()) {
    odmitni(std::string(neniCislo == VadaPosunu::NeniCisloX ? "--offset-x" : "--offset-y") + " \"" +
            ukazkaTextu(text) + "\" " + proc);
  }
  // Only one text is known here, so it stands for both axes; neniCislo tells the message which of
  // them it is about.
  odmitniPosun(neniCislo, text, text);
}

// Anything but "y" counts as the x axis, so check_offset_part never refuses an axis name. Inside
// slozka the parameter of the same name hides this function.
VadaPosunu neniCislo(std::string_view osa) {
  return osa == "y" ? VadaPosunu::NeniCisloY : VadaPosunu::NeniCisloX;
}

Posun ctiPosunModulu(std::string_view x, std::string_view y) {
  Posun p(slozka(x, VadaPosunu::NeniCisloX), slozka(y, VadaPosunu::NeniCisloY));
  // The parts have been read one by one; this judges them as a pair, since two readable numbers
  // can still make an offset that is refused.
  if (const auto vada = vadaPosunu(p)) odmitniPosun(*vada, p.x.text, p.y.text);
  return p;
}

Presnost ctiPresnostModulu(std::string_view nazev) {
  const auto p = presnostZNazvu(nazev);
  if (!p) {
    odmitni("--precision takes single, double, extended or digits:D with D from " +
            std::to_string(kNejmeneCislic) + " to " + std::to_string(kNejviceCislic) + ", not \"" +
            std::string(nazev) + "\"");
  }
  // From here on a digits precision is known to lie within kNejmeneCislic and kNejviceCislic; the
  // code that sets the working digits does not test it again.
  return *p;
}

// A start as --start takes it: the first game's eight numbers, or a state
// line's numbers as typed (neither when none).
struct StartModulu {
  std::optional<StartHry> hra;
  std::optional<StavStartu> stav;
};

// --start's text read and checked as the batch tool reads it in p for run
// (tiku: its ticks) or step (none); posun: offsets were given.
StartModulu ctiStartModulu(const std::optional<std::string>& typed, Presnost p, bool posun,
                           std::optional<long long> tiku) {
  // Both members empty means that no start was typed; spustOd then takes its plain restart. That
  // differs from a text of blanks alone, which becomes "" below and is still handed to the reader.
  StartModulu start;
  if (!typed) return start;
  // A state line pasted whole brings the line end the tool writes.
  const std::size_t od = typed->find_first_not_of(" \t\n\v\f\r");
  // Trimming cuts both ends and keeps what lies between: for " 1,2\r\n" od is 1 and po is 3, so
  // substr(1, 3) gives "1,2". When od is npos, po is npos too and is not used.
  const std::size_t po = typed->find_last_not_of(" \t\n\v\f\r");
  const std::string text = od == std::string::npos ? "" : typed->substr(od, po + 1 - od);
  if (auto vada = ctiStartNeboStav(text, start.hra, start.stav)) odmitni(*vada);
  // This check needs the start already read, because it weighs the numbers against the offset, the
  // precision and the ticks. A text with a fault in itself is therefore reported first.
  if (auto vada = textVadyStartuBehu(start.hra, start.stav, posun, p, tiku)) odmitni(*vada);
  return start;
}

// The run started from start as the batch tool's spustOd starts it: false
// when it went on from a state, which needs no press of Start/Stop.
template <class F>
bool spustOd(Relace<F>& relace, const StartModulu& start, const Posun& posun) {
  // The offset is set before the branches part, so that it is in place whichever way the session
  // is restarted.
  relace.nastavPosun(posun);
  if (start.stav) {
    std::vector<F> cisla;
    // Each number is read from its text straight into F, without a detour through a type of other
    // precision. The result is dereferenced untested: this relies on ctiStartModulu having checked
    // the same texts in the same precision.
    for (const std::string& t : start.stav->texty) cisla.push_back(*ctiPresne<F>(t));
    relace.znovuZeStavu(stulStavu(cisla), cisla[1]);
    return false;
  }
  if (!start.hra) {
    relace.znovu();
    return true;
  }
  Kulecnik<F> sim;
  try {
    // The table is set up in a simulation of its own so that a start that cannot be built throws
    // before relace is restarted. In behText and krokyText this runs without the interpreter's
    // lock; py::value_error is a plain C++ exception until pybind11 translates it, so throwing it
    // needs no lock.
    postavPokus(sim, Pokus{posun, Presnost::Single, start.hra, 0, 0});
  } catch (const std::runtime_error& e) {
    // The offset puts ball 3 off the table or into ball 4.
    throw py::value_error(e.what());
  }
  relace.znovu(sim.stul);
  return true;
}

// What the batch tool writes to its standard error as a run goes: the
// consistency messages, a tick's floating-point error, the clock that stops.
// The module hands them to Python as warnings once the lock is back.
using Hlaseni = std::vector<std::string>;

void varuj(const Hlaseni& hlaseni) {
  for (const std::string& h : hlaseni) {
    // Must run with the interpreter's lock held. Where the user's filters turn warnings into
    // errors, PyErr_WarnEx returns nonzero: the exception leaves here, the messages behind it are
    // dropped, and the caller's result does not reach Python.
    if (PyErr_WarnEx(PyExc_RuntimeWarning, h.c_str(), 1) != 0) throw py::error_already_set();
  }
}

// Raises KeyboardInterrupt (or what a signal handler raised) in the loop of
// a released lock.
void zkontrolujPreruseni() {
  // The lock is taken for this look alone and is still held when error_already_set picks up the
  // pending Python error. Python runs signal handlers in its main thread only, so from another
  // thread the look finds no Ctrl+C.
  const py::gil_scoped_acquire zamek;
  if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

// The loops' lines into text, their messages into hlaseni, a look for
// Ctrl+C every kTikuMeziPreruseni ticks or steps.
CestaBehu cestaModulu(std::string& text, Hlaseni& hlaseni) {
  // The callbacks hold references to text and hlaseni, so both must outlive the returned object
  // and any copy of a callback handed to a session. That is why behText and krokyText declare text
  // first.
  return {[&text](std::string_view radek) {
            text += radek;
            text += "\r\n";
          },
          [&hlaseni](const std::string& zprava) { hlaseni.push_back(zprava); },
          [](long long n) {
            // With 16 between looks, n = 16, 32, 48 take the lock and the rest do not. An
            // interrupt leaves the loop as an exception; the callback itself returns true each
            // time.
            if (n % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
            return true;
          }};
}

// Runs one session and collects its printed lines. Exactly one kind of output is wired: state
// lines if stav is set, else the divergence record, else the log, so stav wins when both flags are
// given. The lock must be released by the caller, since the loop takes it back for its looks at
// Ctrl+C.
template <class F>
std::string behText(long long tiku, bool divergence, bool stav, const StartModulu& start,
                    const Posun& posun, Oddelovac sep, Hlaseni& hlaseni) {
  std::string text;
  const CestaBehu cesta = cestaModulu(text, hlaseni);
  Relace<F> relace(cesta.hlaseni);
  Vystupy<F> vystupy;
  if (stav) {
    // The header is written here and the session gets no line callback; tikejBeh is given stav and
    // cesta instead.
    cesta.radek(hlavickaStavu(4));
  } else if (divergence) {
    vystupy.radekZaznamu = cesta.radek;
  } else {
    vystupy.radekLogu = cesta.radek;
  }
  // The separator and the outputs go in before the start, so that nothing the session writes from
  // its start on can miss them or come out with another separator.
  relace.nastavOddelovac(sep);
  relace.nastavVystupy(std::move(vystupy));
  // Pressed only when spustOd returns true; a run that went on from a state is running already.
  if (spustOd(relace, start, posun)) relace.stisk();
  tikejBeh(relace, tiku, stav, sep, cesta);
  return text;
}

// The counterpart of behText for single steps, with state lines or the log as its output.
template <class F>
std::string krokyText(long long kroku, bool stav, const StartModulu& start, const Posun& posun,
                      Oddelovac sep, Hlaseni& hlaseni) {
  std::string text;
  const CestaBehu cesta = cestaModulu(text, hlaseni);
  Relace<F> relace(cesta.hlaseni);
  Vystupy<F> vystupy;
  if (stav) {
    cesta.radek(hlavickaStavu(4));
  } else {
    vystupy.radekLogu = cesta.radek;
  }
  relace.nastavOddelovac(sep);
  relace.nastavVystupy(std::move(vystupy));
  // The result is ignored on purpose: krokujBeh drives the session step by step, so no press is
  // needed to set its clock going.
  spustOd(relace, start, posun);
  krokujBeh(relace, kroku, stav, sep, cesta);
  return text;
}

// The text a command prints: its offset and precision read, then the run
// of beh (given the stored type, the offset, the separator and where the
// messages go) without the interpreter's lock, then the messages as warnings.
template <class Fn>
py::bytes textPrikazu(const char* prikaz, std::string_view x, std::string_view y, bool posunDan,
                      std::string_view presnost, const std::optional<std::string>& startText,
                      std::optional<long long> tiku, std::uint32_t oddelovac, Fn&& beh) {
  // All options are read with the lock held and before anything is computed. The order is part of
  // the behaviour: a faulty offset is reported before a faulty precision, and the start comes last
  // because its check needs the precision.
  const Posun posun = ctiPosunModulu(x, y);
  const Presnost p = ctiPresnostModulu(presnost);
  const StartModulu start = ctiStartModulu(startText, p, posunDan, tiku);
  const Oddelovac sep(static_cast<char32_t>(oddelovac));
  Hlaseni hlaseni;
  varujPredPosuny(hlaseni, prikaz, posun, p);
  std::string text;
  {
    // The lock is given up for this block only and is back at its closing brace, also when beh
    // throws. Inside it no Python object may be touched; zkontrolujPreruseni takes the lock for
    // itself.
    const py::gil_scoped_release bezZamku;
    // vPresnosti calls the lambda with a value whose type is the stored type; beh uses only that
    // type, by decltype(typ), to pick the template instance.
    text = vPresnosti(p, [&](auto typ) { return beh(typ, start, posun, sep, hlaseni); });
  }
  // Reached only after a run that ended normally. If beh throws, the queued messages go with it
  // and only the exception is seen.
  varuj(hlaseni);
  return {text};
}

// Keeps what is peculiar to run (ticks, divergence, state) in the lambda and leaves the rest to
// textPrikazu. tiku is used twice: to check the start beforehand and to run the loop.
py::bytes behModulu(long long tiku, bool divergence, bool stav,
                    const std::optional<std::string>& start, std::string_view x, std::string_view y,
                    bool posunDan, std::string_view presnost, std::uint32_t oddelovac) {
  return textPrikazu(
      "run", x, y, posunDan, presnost, start, tiku, oddelovac,
      [&](auto typ, const StartModulu& s, const Posun& posun, Oddelovac sep, Hlaseni& hlaseni) {
        return behText<decltype(typ)>(tiku, divergence, stav, s, posun, sep, hlaseni);
      });
}

// Like behModulu, but the start is checked without a number of ticks, as a count of steps is none;
// kroku reaches only the loop.
py::bytes krokyModulu(long long kroku, bool stav, const std::optional<std::string>& start,
                      std::string_view x, std::string_view y, bool posunDan,
                      std::string_view presnost, std::uint32_t oddelovac) {
  return textPrikazu(
      "step", x, y, posunDan, presnost, start, std::nullopt, oddelovac,
      [&](auto typ, const StartModulu& s, const Posun& posun, Oddelovac sep, Hlaseni& hlaseni) {
        return krokyText<decltype(typ)>(kroku, stav, s, posun, sep, hlaseni);
      });
}

// One run as the Simulation object drives it, whatever its stored type.
class Beh {
 public:
  virtual ~Beh() = default;
  Beh() = default;
  // Neither copied nor moved: the callbacks a BehV gives its session capture this, so the object
  // must stay at its address for as long as the session lives.
  Beh(const Beh&) = delete;
  Beh& operator=(const Beh&) = delete;
  Beh(Beh&&) = delete;
  Beh& operator=(Beh&&) = delete;

  // Each returns with the lock released and the run's digits set.
  virtual void tikni(long long n) = 0;
  virtual void krok(long long n) = 0;
  virtual void obrat() = 0;
  virtual void behDo(double cas) = 0;
  // The readings are narrowed to double for Python, whatever the stored type. textStavu is the
  // exception: it passes the table in its own type to radekStavu.
  virtual double cas() const = 0;
  virtual double cil() const = 0;
  virtual double energie() const = 0;
  virtual double vzdalenost() const = 0;
  virtual std::vector<std::array<double, 4>> koule() const = 0;
  virtual std::string textStavu() const = 0;
  // Grows by one entry for each log line and is not emptied while the object lives, so a long run
  // keeps its whole log in memory.
  std::vector<std::string> log;
  // Filled during a computation, when no Python warning can be raised, and emptied by
  // SimulaceModulu, which raises the messages once the lock is back.
  Hlaseni hlaseni;
};

// A session of one stored type behind Beh's interface. For Cislice the number of digits is a
// setting in force only while a NastaveniCislic lives, so the constructor, the destructor and each
// override begin by taking one. A new method that computes with F has to do the same, or it would
// work with whatever digits happen to be set.
template <class F>
class BehV final : public Beh {
 public:
  BehV(const StartModulu& start, const Posun& posun, Presnost p)
      : cislic_(p.druh == Presnost::Druh::Cislice ? p.cislic : 0) {
    const auto c = cislice();
    // The session is made here, on the heap, and not as a plain member: a member would be
    // constructed before the body has set the digits, and its numbers with it.
    relace_ = std::make_unique<Relace<F>>([this](const std::string& z) { hlaseni.push_back(z); });
    Vystupy<F> vystupy;
    vystupy.radekLogu = [this](std::string_view radek) { log.emplace_back(radek); };
    relace_->nastavVystupy(std::move(vystupy));
    // The run is set up but not pressed, so the result is not needed: jedenTik asks the session
    // itself whether it is running.
    spustOd(*relace_, start, posun);
  }
  ~BehV() override {
    const auto c = cislice();
    // Members are destroyed after the destructor's body, when c is gone. The explicit reset
    // destroys the session's numbers while the digits are still set.
    relace_.reset();
  }
  BehV(const BehV&) = delete;
  BehV& operator=(const BehV&) = delete;
  BehV(BehV&&) = delete;
  BehV& operator=(BehV&&) = delete;

  void tikni(long long n) override {
    const auto c = cislice();
    for (long long i = 1; i <= n; ++i) {
      // The count starts at 1, so the first look comes before the 16th tick and a call for 15
      // ticks or fewer takes no lock. An interrupt there leaves 15 completed ticks behind it and
      // the object still usable.
      if (i % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
      // The clock has stopped, so further ticks are pointless; breaking here also keeps the
      // message to one per call.
      if (!jedenTik()) break;
    }
  }
  void krok(long long n) override {
    const auto c = cislice();
    for (long long i = 1; i <= n; ++i) {
      if (i % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
      try {
        // A floating-point error is noted and the loop goes on with the next step, so n steps are
        // tried whatever happens in between.
        relace_->krok();
      } catch (const FloatError& e) {
        hlaseni.push_back(std::string("step: ") + e.what());
      }
    }
  }
  void obrat() override {
    const auto c = cislice();
    relace_->obrat();
  }
  void behDo(double cas) override {
    const auto c = cislice();
    // Ticks are whole, so the run ends at the first one whose time reaches cas or passes it; with
    // a time already at cas or beyond, nothing runs. The comparison is made in double, the type of
    // the time that Python reads back. A clock that stops short of cas ends the loop too.
    for (long long i = 1; static_cast<double>(relace_->sim.stul.cas) < cas; ++i) {
      if (i % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
      if (!jedenTik()) break;
    }
  }
  double cas() const override {
    const auto c = cislice();
    return static_cast<double>(relace_->sim.stul.cas);
  }
  double cil() const override {
    const auto c = cislice();
    return static_cast<double>(relace_->cilovyCas);
  }
  double energie() const override {
    const auto c = cislice();
    return static_cast<double>(relace_->sim.fEnergie());
  }
  double vzdalenost() const override {
    const auto c = cislice();
    return static_cast<double>(relace_->sim.fVzdalenost());
  }
  std::vector<std::array<double, 4>> koule() const override {
    const auto c = cislice();
    std::vector<std::array<double, 4>> k;
    for (const Koule<F>& b : relace_->sim.stul.koule) {
      // The order x, y, vx, vy is relied on by SimulaceModulu::sloupce, which picks positions at 0
      // and velocities at 2.
      k.push_back({static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.vx),
                   static_cast<double>(b.vy)});
    }
    return k;
  }
  std::string textStavu() const override {
    const auto c = cislice();
    // Written with the default separator, the same that kCteni gives the module's own readers.
    return radekStavu(relace_->sim.stul, relace_->cilovyCas, Oddelovac{});
  }

 private:
  // The run's digits while it computes, for Cislice; nothing otherwise.
  std::unique_ptr<NastaveniCislic> cislice() const {
    // Null for the types without a digit setting. The caller must bind the result to a named
    // variable: as a temporary it would be destroyed at the end of the statement and take the
    // setting with it.
    return cislic_ > 0 ? std::make_unique<NastaveniCislic>(cislic_) : nullptr;
  }
  // One tick as → runs it; false where the clock stops.
  bool jedenTik() {
    try {
      // A run gone on from a state runs already, as its press left it: its
      // ticks are the running ones, not the → button's.
      if (!(relace_->bezi() ? relace_->tikni() : relace_->dalsiTik())) {
        hlaseni.push_back(textZastavenychHodin(static_cast<long double>(relace_->sim.stul.cas)));
        return false;
      }
    } catch (const FloatError& e) {
      // An error within a tick becomes a message and not the end of the run: true is returned
      // below, and the caller's loop goes on with the next tick.
      hlaseni.push_back(std::string("tick: ") + e.what());
    }
    return true;
  }

  // The digits of a Cislice run, 0 for every other type; cislice() takes the 0 to mean that there
  // is nothing to set.
  int cislic_;
  std::unique_ptr<Relace<F>> relace_;
};

// The Python object: the run and the lock that keeps a second thread out of
// it while the first computes without the interpreter's lock.
class SimulaceModulu {
 public:
  SimulaceModulu(std::string_view presnost, std::string_view x, std::string_view y, bool posunDan,
                 const std::optional<std::string>& startText) {
    const Posun posun = ctiPosunModulu(x, y);
    const Presnost p = ctiPresnostModulu(presnost);
    // No ticks are given to the check, since how far the object will be driven is not known when
    // it is made.
    const StartModulu start = ctiStartModulu(startText, p, posunDan, std::nullopt);
    // The return type is spelled out because vPresnosti runs the lambda for different stored
    // types: make_unique would give each its own pointer type, and all must come back as one.
    beh_ = vPresnosti(p, [&](auto typ) -> std::unique_ptr<Beh> {
      return std::make_unique<BehV<decltype(typ)>>(start, posun, p);
    });
    // The exchange leaves the list empty before the warnings are raised, so that the next
    // computation does not repeat them, even if one of them turns into an exception.
    varuj(std::exchange(beh_->hlaseni, {}));
  }

  // Runs fn on the simulation without the interpreter's lock, under zamek_. If fn throws, as it
  // does on Ctrl+C, the messages gathered so far stay in the list and are raised after the next
  // computation that ends normally.
  template <class Fn>
  void pocitej(Fn&& fn) {
    // Tried, not waited for. Waiting here would keep the interpreter's lock, while the thread that
    // computes needs that lock for its look at Ctrl+C before it can finish: neither would get on.
    const std::unique_lock<std::mutex> z(zamek_, std::try_to_lock);
    if (!z.owns_lock()) throw std::runtime_error("the simulation is busy in another thread");
    {
      const py::gil_scoped_release bezZamku;
      fn(*beh_);
    }
    varuj(std::exchange(beh_->hlaseni, {}));
  }

  // The reading counterpart of pocitej. The interpreter's lock is kept, so fn may build Python
  // objects, and the const reference confines it to Beh's readings. A reading while another thread
  // computes is refused in the same way, as the state would be half changed.
  template <class Fn>
  auto cti(Fn&& fn) {
    const std::unique_lock<std::mutex> z(zamek_, std::try_to_lock);
    if (!z.owns_lock()) throw std::runtime_error("the simulation is busy in another thread");
    return fn(static_cast<const Beh&>(*beh_));
  }

  py::list log() {
    return cti([](const Beh& b) {
      // A new list on each call: changing it in Python does not touch the stored log, and reading
      // it costs time in proportion to the whole log.
      py::list l;
      for (const std::string& r : b.log) l.append(py::str(r));
      return l;
    });
  }

  // One row per ball with the two numbers at od and od + 1: 0 gives the positions, 2 the
  // velocities. Other values would run past the four numbers or mix the two kinds. The array is a
  // copy, so it keeps the moment it was read when the run goes on.
  py::array_t<double> sloupce(std::size_t od) {
    return cti([od](const Beh& b) {
      const auto k = b.koule();
      py::array_t<double> a({static_cast<py::ssize_t>(k.size()), py::ssize_t{2}});
      auto m = a.mutable_unchecked<2>();
      for (std::size_t i = 0; i < k.size(); ++i) {
        m(static_cast<py::ssize_t>(i), 0) = k[i][od];
        m(static_cast<py::ssize_t>(i), 1) = k[i][od + 1];
      }
      return a;
    });
  }

 private:
  std::mutex zamek_;
  std::unique_ptr<Beh> beh_;
};

long long pocetKroku(long long n) {
  // Called in the initialiser of the bound methods' lambdas, so a negative count is refused before
  // pocitej takes any lock. 0 passes and computes nothing.
  if (n < 0) throw py::value_error("n takes a whole number of 0 or more, not " + std::to_string(n));
  return n;
}

// ---- The measurements: horizon, lyapunov, law and echo.

// A number option's text read as the batch tool reads it, or its message.
long double cisloVolby(const char* jmeno, std::string_view text, bool kladne) {
  // Reads with the full stop whatever the region. jmeno comes without its dashes. With kladne
  // false, zero and negative numbers pass, so --from, --spacing and --transient are tested for
  // their sign by the callers.
  const auto d = ctiDesetinne(text, kCteni);
  const std::string volba = std::string("--") + jmeno;
  if (!d) {
    // A number that cannot be held gets its own reason first; otherwise the message below would
    // call it no decimal number.
    const std::string proc = mimoRozsah(text, kCteni);
    if (!proc.empty()) odmitni(volba + " \"" + std::string(text) + "\" " + proc);
  }
  // Written as !(*d > 0) and not *d <= 0, so that a NaN would be refused as well.
  if (!d || (kladne && !(*d > 0))) {
    odmitni(volba + " takes a " + (kladne ? "positive " : "") +
            "decimal number such as 0.001 or 1e-4, not \"" + std::string(text) + "\"");
  }
  return *d;
}

// The measurements start from eight numbers only; a state line, which run, step and Simulation
// accept, is not read here. An empty result means that nothing was typed and the default start
// holds.
std::optional<StartHry> startHry(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  StartHry s{};
  if (auto vada = ctiStartHry(*text, s)) odmitni(*vada);
  return s;
}

// What every result records beside its command line: the one place the
// module says what made it.
py::dict puvod() {
  // Copied into the key/value results of lyapunov and law, and bound to Python under the name
  // provenance.
  py::dict d;
  for (const auto& [k, v] : puvodSestaveni()) d[py::str(k)] = v;
  return d;
}

// The command line a result was made by, as the batch tool records it above
// its tables and below its key/value lines.
class Prikaz {
 public:
  explicit Prikaz(const char* prikaz) : text_(std::string("trefomat-batch ") + prikaz) {}
  // Options stand in the command in the order of the calls. Values pass through proShell, the
  // option's name does not, so jmeno must be a literal that needs no quoting.
  Prikaz& volba(const char* jmeno, std::string_view hodnota) {
    text_ += std::string(" ") + jmeno + " " + proShell(hodnota);
    return *this;
  }
  Prikaz& cislo(const char* jmeno, long double x) { return volba(jmeno, cisloZpet(x)); }
  Prikaz& cele(const char* jmeno, long long n) { return volba(jmeno, std::to_string(n)); }
  Prikaz& prepinac(const char* jmeno, bool zapnut) {
    if (zapnut) text_ += std::string(" ") + jmeno;
    return *this;
  }
  Prikaz& presnost(Presnost p) { return volba("--precision", nazevPresnosti(p)); }
  Prikaz& start(const std::optional<StartHry>& s) {
    std::string t;
    // Without a typed start the default one is written out number by number, so that the recorded
    // command does not depend on what the default is. The numbers are joined by commas, with none
    // before the first.
    for (long double x : s ? *s : vychoziStartHry()) t += (t.empty() ? "" : ",") + cisloZpet(x);
    return volba("--start", t);
  }
  // The module's numbers are no text: they are recorded with the full stop.
  Prikaz& oddelovac() { return volba("--separator", "."); }
  const std::string& text() const { return text_; }

 private:
  // Single quotes around what a POSIX shell would split or expand.
  static std::string proShell(std::string_view text) {
    // An empty value counts as needing quotes: written bare it would vanish from the command line
    // and the option would swallow the next word. The cast to unsigned char is needed because
    // isalnum is undefined for negative char values.
    const bool bezpecny = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
             std::string_view("._,:/+-=@%").find(c) != std::string_view::npos;
    });
    if (bezpecny) return std::string(text);
    std::string q = "'";
    // A quote cannot stand inside single quotes, so each one closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }
  std::string text_;
};

std::string posunZpet(const SlozkaPosunu& s) {
  // The decimal text kept from the input is preferred, because hodnota is a long double and may
  // have rounded the digits that were typed. The number serves only where no such text exists.
  return s.desetinne.empty() ? cisloZpet(s.hodnota) : s.desetinne;
}

// Thrown inside a computation that Ctrl+C has asked to stop.
struct Zastaveno {};

// fn(stop) computed on a thread of its own while this one, without the
// interpreter's lock, looks for Ctrl+C ten times a second: KeyboardInterrupt
// comes at once, and the computation, told by stop, ends at its next look
// (its results unused).
template <class T, class Fn>
T sPrerusenim(Fn fn) {
  struct Stav {
    std::mutex zamek;
    std::condition_variable hotovo;
    std::optional<T> vysledek;
    std::exception_ptr chyba;
    std::atomic<bool> stop{false};
  };
  // Shared between the two threads because the computation may outlive this call: after Ctrl+C the
  // caller leaves at once and the detached thread still writes here. For the same reason fn must
  // own all it uses; the callers capture by value, as a reference to one of their locals would
  // dangle.
  const auto stav = std::make_shared<Stav>();
  std::thread([stav, fn = std::move(fn)]() mutable {
    std::optional<T> v;
    std::exception_ptr e;
    try {
      // Computed before zamek is taken; otherwise the waiting thread could not get the mutex back
      // after its 100 ms and would miss Ctrl+C until the end.
      v.emplace(fn(stav->stop));
    } catch (...) {
      // Everything is caught, Zastaveno included, because an exception leaving a std::thread ends
      // the whole process.
      e = std::current_exception();
    }
    const std::lock_guard z(stav->zamek);
    // Result and error are stored under the mutex before the notification, so the waiting side
    // sees either nothing or the finished pair. An unset vysledek together with a set chyba is
    // what marks a failure.
    stav->vysledek = std::move(v);
    stav->chyba = e;
    stav->hotovo.notify_all();
  }).detach();
  for (;;) {
    {
      // Declared before the mutex's lock and so destroyed after it: zamek is free again before
      // this thread waits for the interpreter's lock. Each pass spends at most about 100 ms here.
      const py::gil_scoped_release bezZamku;
      std::unique_lock z(stav->zamek);
      if (stav->hotovo.wait_for(z, std::chrono::milliseconds(100),
                                [&stav] { return stav->vysledek.has_value() || stav->chyba; })) {
        break;
      }
    }
    // The block above has ended, so the interpreter's lock is held again, as this call requires.
    if (PyErr_CheckSignals() != 0) {
      // Only asks the computation to end; nobody waits for it. The shared Stav stays alive until
      // the detached thread has let go of its copy of the pointer.
      stav->stop = true;
      throw py::error_already_set();
    }
  }
  // After the break the other thread has written its last, so both fields are read without the
  // mutex. The error goes on in the caller's thread, where pybind11 makes std::invalid_argument a
  // ValueError and std::runtime_error a RuntimeError.
  if (stav->chyba) std::rethrow_exception(stav->chyba);
  return std::move(*stav->vysledek);
}

// The horizons of pokusy, every run ended at its next tick once stop is set.
std::vector<VysledekHorizontu> horizontyDoStopu(const std::vector<Pokus>& pokusy, long double prah,
                                                long long tiku, int vlaken,
                                                const std::atomic<bool>& stop) {
  std::vector<VysledekHorizontu> v = horizonty(pokusy, prah, tiku, vlaken, stop);
  // Once stop is set the results may belong to runs that were cut off, so the whole list is thrown
  // away.
  if (stop) throw Zastaveno{};
  return v;
}

// A horizon as a number: infinite where it was never reached, NaN where the
// run ended in an error (its message a warning).
double cisloHorizontu(const VysledekHorizontu& h, const std::string& posun, Hlaseni& hlaseni) {
  // An error is looked at first and horizont is not read then. The exception is thrown again only
  // to get at its text.
  if (h.chyba) {
    try {
      std::rethrow_exception(h.chyba);
    } catch (const std::exception& e) {
      hlaseni.push_back("offset " + posun + ": " + e.what());
    }
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (!h.horizont) return std::numeric_limits<double>::infinity();
  return static_cast<double>(*h.horizont);
}

struct VolbyHorizontuModulu {
  std::vector<SlozkaPosunu> x;
  std::vector<SlozkaPosunu> y;
  std::vector<Presnost> presnosti;
  long double prah = 10;
  long long tiku = 20000;
  int vlaken = 1;
  // Chooses the kind of sweep: 0 runs the grid of the x and y offsets, a positive number is the
  // count of directions tried at each radius.
  long long souboru = 0;
  std::vector<SlozkaPosunu> polomery;
  long long seed = 1;
  bool souhrn = false;
  long double rozestup = 0;  // run i from --from + i rozestup; 0: all from --from
  std::optional<StartHry> start;
  long double od = 0;
  // Of the runs numbered from 0 in the sweep's order, this part makes those whose number leaves
  // the remainder shard when divided by shards. It must be from 0 to shards - 1, and 0 of 1 is the
  // whole sweep.
  int shard = 0;
  int shards = 1;
};

// Records what decides the numbers. The count of threads and the part of a divided sweep are left
// out, so all parts of one sweep carry the same command. Only the options of the chosen kind of
// sweep appear.
std::string prikazHorizontu(const VolbyHorizontuModulu& v) {
  Prikaz p("horizon");
  if (v.souboru > 0) {
    p.cele("--ensemble", v.souboru);
    for (const SlozkaPosunu& r : v.polomery) p.volba("--radius", posunZpet(r));
    p.cele("--seed", v.seed).prepinac("--summary", v.souhrn);
    if (v.rozestup > 0) p.cislo("--spacing", v.rozestup);
  } else {
    for (const SlozkaPosunu& x : v.x) p.volba("--offset-x", posunZpet(x));
    for (const SlozkaPosunu& y : v.y) p.volba("--offset-y", posunZpet(y));
  }
  for (Presnost presnost : v.presnosti) p.presnost(presnost);
  p.cislo("--threshold", v.prah).cele("--ticks", v.tiku);
  p.start(v.start).cislo("--from", v.od).oddelovac();
  return p.text();
}

using Sloupce = std::vector<std::pair<std::string, py::list>>;

// The order of the names is the order of the columns in the result. The callers fill the columns
// by index, so a name added or moved here shifts the indices they use.
Sloupce sloupce(std::initializer_list<const char*> nazvy) {
  Sloupce s;
  for (const char* n : nazvy) s.emplace_back(n, py::list());
  return s;
}

// Packs the table, then raises the messages. The warnings come last, and a filter that turns one
// into an error costs the caller the finished table.
py::dict vysledekSloupcu(const Sloupce& sloupce, const std::string& prikaz,
                         const Hlaseni& hlaseni) {
  py::dict d;
  py::dict s;
  for (const auto& [nazev, hodnoty] : sloupce) s[py::str(nazev)] = hodnoty;
  d["columns"] = s;
  d["command"] = prikaz;
  varuj(hlaseni);
  return d;
}

// Where run i of an ensemble starts: with a spacing, from the first game at
// --from + i spacing, a state made alone as --from makes it; else every run
// from stav, the state of --from.
class StartyBehu {
 public:
  StartyBehu(const VolbyHorizontuModulu& v, const std::optional<StartHry>& stav) : stav_(stav) {
    rozlozeni_.vlaken = v.vlaken;
    rozlozeni_.start = v.start;
    rozlozeni_.od = v.od;
    rozlozeni_.rozestup = v.rozestup;
    // Without a spacing stavy_ stays empty, and stav() gives the one common state for each run.
    // With one, all states are made here at once, a state for each run of the ensemble.
    if (!podelBehu()) return;
    stavy_ = sPrerusenim<std::vector<std::optional<StartHry>>>(
        [n = rozlozeni_, m = static_cast<int>(v.souboru)](const std::atomic<bool>& /*stop*/) {
          return stavyReferenci(n, m);
        });
  }
  bool podelBehu() const { return rozlozeni_.rozestup > 0; }
  const std::optional<StartHry>& stav(std::uint64_t i) const {
    // i is the number of the run within its radius, so the same run starts from the same state at
    // every radius and in every precision. It is not checked against the size and must be below
    // the ensemble.
    return podelBehu() ? stavy_[static_cast<std::size_t>(i)] : stav_;
  }
  long double od(std::uint64_t i) const {
    return podelBehu() ? odReference(rozlozeni_, static_cast<int>(i)) : rozlozeni_.od;
  }

 private:
  NastaveniZakona rozlozeni_;
  std::vector<std::optional<StartHry>> stavy_;
  std::optional<StartHry> stav_;
};

// Measures horizons over a grid of offsets or over an ensemble of directions at given radii. All
// options are read and checked first, then the reference's state is made, then the runs go to
// horizontyDoStopu as one list, whose results come back in the list's order and are matched to the
// rows by index.
py::dict horizonModulu(const std::vector<std::string>& xs, const std::vector<std::string>& ys,
                       const std::vector<std::string>& presnosti, std::string_view prah,
                       long long tiku, int vlaken, long long souboru,
                       const std::vector<std::string>& polomery, long long seed, bool souhrn,
                       std::string_view rozestup, const std::optional<std::string>& startText,
                       std::string_view od, int shard, int shards) {
  VolbyHorizontuModulu v;
  v.x.reserve(xs.size());
  v.y.reserve(ys.size());
  v.presnosti.reserve(presnosti.size());
  v.polomery.reserve(polomery.size());
  for (const std::string& x : xs) v.x.push_back(slozka(x, VadaPosunu::NeniCisloX));
  for (const std::string& y : ys) v.y.push_back(slozka(y, VadaPosunu::NeniCisloY));
  for (const std::string& p : presnosti) v.presnosti.push_back(ctiPresnostModulu(p));
  v.prah = cisloVolby("threshold", prah, true);
  v.tiku = tiku;
  v.vlaken = vlaken;
  v.souboru = souboru;
  for (const std::string& r : polomery) {
    const long double d = cisloVolby("radius", r, true);
    // A radius is kept in the form of an offset part, with the text as typed and its decimal form
    // beside the number, so that varujPredPosunem and posunZpet take it like any offset.
    v.polomery.push_back({d, r, sTeckou(r, kCteni)});
  }
  v.seed = seed;
  v.souhrn = souhrn;
  v.rozestup = cisloVolby("spacing", rozestup, false);
  if (v.rozestup < 0) odmitni("--spacing takes a time of 0 or more");
  // Every start is kept while the runs are made.
  if (v.rozestup > 0 && v.souboru > 1000000)
    odmitni("--spacing takes --ensemble of 1000000 at most");
  v.start = startHry(startText);
  v.od = cisloVolby("from", od, false);
  if (v.od < 0) odmitni("--from takes a time of 0 or more");
  v.shard = shard;
  v.shards = shards;
  // The sweep joins each x with each y, so every pair is judged before the first run. The check
  // covers the whole sweep, even when this call makes only one part of it.
  for (const SlozkaPosunu& x : v.x) {
    for (const SlozkaPosunu& y : v.y) {
      if (const auto vada = vadaPosunu(Posun(x, y))) odmitniPosun(*vada, x.text, y.text);
    }
  }
  if (auto vada = textVadyHorizontu(v.start, v.presnosti, v.od, v.tiku, v.rozestup, v.souboru))
    odmitni(*vada);
  const std::string prikaz = prikazHorizontu(v);

  Hlaseni hlaseni;
  std::optional<StartHry> stav;
  // Made once and shared by the runs. Left empty when neither a start nor a time is given, which
  // is also how the warnings below know that ball 3 starts beside (50, 50).
  if (v.start || v.od > 0) {
    try {
      stav = stavReference(v.start, v.od);
    } catch (const std::exception& e) {
      odmitni(std::string("--from: ") + e.what());
    }
  }
  for (Presnost p : v.presnosti) {
    if (v.souboru > 0) {
      for (const SlozkaPosunu& r : v.polomery)
        varujPredPosunem(hlaseni, "horizon", "--radius", r, p, std::nullopt);
      continue;
    }
    // Ball 3 starts where ball 1 does, offset; made later, it is anywhere.
    for (const SlozkaPosunu& x : v.x)
      varujPredPosunem(hlaseni, "horizon", "--offset-x", x, p, stav ? (*stav)[0] : 50);
    for (const SlozkaPosunu& y : v.y)
      varujPredPosunem(hlaseni, "horizon", "--offset-y", y, p, stav ? (*stav)[1] : 50);
  }
  if (v.souboru == 0) {
    // The sweep in the order x, then y, then precision (varying fastest), the
    // part shard of shards only.
    std::vector<Pokus> pokusy;
    Sloupce s = sloupce({"precision", "offset_x", "offset_y", "horizon"});
    std::size_t index = 0;
    for (const SlozkaPosunu& x : v.x) {
      for (const SlozkaPosunu& y : v.y) {
        for (Presnost p : v.presnosti) {
          // index counts the skipped combinations as well. With shards = 3 and shard = 1 the runs
          // 1, 4, 7 and so on are made, so the parts together cover the sweep once, provided that
          // every part is given the same lists in the same order.
          if (index++ % static_cast<std::size_t>(v.shards) != static_cast<std::size_t>(v.shard))
            continue;
          // The run and its row are added together, so row i of the columns belongs to result i;
          // the horizon column is filled from the results afterwards.
          pokusy.push_back({Posun(x, y), p, stav, v.od, 0});
          s[0].second.append(nazevPresnosti(p));
          s[1].second.append(static_cast<double>(x.hodnota));
          s[2].second.append(static_cast<double>(y.hodnota));
        }
      }
    }
    const auto vysledky = sPrerusenim<std::vector<VysledekHorizontu>>(
        [pokusy, prah = v.prah, tiku = v.tiku, vlaken = v.vlaken](const std::atomic<bool>& stop) {
          return horizontyDoStopu(pokusy, prah, tiku, vlaken, stop);
        });
    for (std::size_t i = 0; i < vysledky.size(); ++i) {
      // Names the run by the doubles already in its row, as Python prints them.
      const std::string posun = py::cast<std::string>(py::str(s[1].second[i])) + ", " +
                                py::cast<std::string>(py::str(s[2].second[i]));
      s[3].second.append(cisloHorizontu(vysledky[i], posun, hlaseni));
    }
    return vysledekSloupcu(s, prikaz, hlaseni);
  }

  const StartyBehu starty(v, stav);
  const bool podelBehu = starty.podelBehu();

  // The ensemble's runs in the order radius, then run, then precision.
  std::vector<Pokus> pokusy;
  // kde, uhly and the first kde.size() entries of pokusy run in parallel. The runs that measure
  // the floors are appended to pokusy later and have no entry here.
  std::vector<std::array<std::size_t, 3>> kde;  // radius, run, precision
  std::vector<long double> uhly;
  const std::uint64_t celkem =
      v.polomery.size() * static_cast<std::uint64_t>(v.souboru) * v.presnosti.size();
  // Steps from one run of this part to the next without visiting the others; the choice is the
  // same as the remainder test in the grid above.
  for (std::uint64_t i = static_cast<std::uint64_t>(v.shard); i < celkem;
       i += static_cast<std::uint64_t>(v.shards)) {
    // i is taken apart as (r * souboru + beh) * P + p, with P precisions. With 10 runs and 2
    // precisions, i = 47 gives pokus 23, hence radius 2, run 3 and precision 1.
    const std::uint64_t pokus = i / v.presnosti.size();
    const std::size_t r = pokus / static_cast<std::uint64_t>(v.souboru);
    const std::uint64_t beh = pokus % static_cast<std::uint64_t>(v.souboru);
    // The angle depends on the seed and the run alone. All radii and precisions therefore try the
    // same directions, and parts made separately agree on them without exchanging anything.
    const long double uhel = uhelSmeru(static_cast<std::uint64_t>(v.seed), beh);
    const std::size_t p = i % v.presnosti.size();
    pokusy.push_back({posunVeSmeru(v.polomery[r].hodnota, uhel), v.presnosti[p], starty.stav(beh),
                      starty.od(beh), 0});
    kde.push_back({r, beh, p});
    uhly.push_back(uhel);
  }
  std::vector<Pokus> podel;
  // The floors: with a spacing each start has its own, run i's in i P + p.
  if (v.souhrn) {
    // Every part of a divided sweep measures all the floors, not just a share: any of its runs may
    // need the floor of its start. Without a spacing there is one start and so one floor per
    // precision.
    const std::uint64_t startu = podelBehu ? static_cast<std::uint64_t>(v.souboru) : 1;
    for (std::uint64_t i = 0; i < startu; ++i) {
      for (Presnost p : v.presnosti) podel.push_back(pokusPodel(p, starty.stav(i), starty.od(i)));
    }
  }
  // The floors join the same list, so that one call shares the threads among all the runs. The
  // floor of start i in precision p is then found at kde.size() + i * P + p.
  pokusy.insert(pokusy.end(), podel.begin(), podel.end());
  const auto vysledky = sPrerusenim<std::vector<VysledekHorizontu>>(
      [pokusy, prah = v.prah, tiku = v.tiku, vlaken = v.vlaken](const std::atomic<bool>& stop) {
        return horizontyDoStopu(pokusy, prah, tiku, vlaken, stop);
      });
  const auto posunText = [](const Pokus& p) {
    return cisloVPresnosti(p.posun.x.hodnota, Presnost::Extended, Oddelovac{}) + ", " +
           cisloVPresnosti(p.posun.y.hodnota, Presnost::Extended, Oddelovac{});
  };
  if (!v.souhrn) {
    Sloupce s =
        podelBehu
            ? sloupce({"precision", "radius", "run", "from", "angle", "offset_x", "offset_y",
                       "horizon"})
            : sloupce({"precision", "radius", "run", "angle", "offset_x", "offset_y", "horizon"});
    // With a spacing the column "from" is slipped in at index 3, and every column behind it moves
    // by one.
    const std::size_t za = podelBehu ? 1 : 0;
    for (std::size_t i = 0; i < kde.size(); ++i) {
      s[0].second.append(nazevPresnosti(v.presnosti[kde[i][2]]));
      s[1].second.append(static_cast<double>(v.polomery[kde[i][0]].hodnota));
      s[2].second.append(kde[i][1]);
      if (podelBehu) s[3].second.append(static_cast<double>(pokusy[i].od));
      s[3 + za].second.append(static_cast<double>(uhly[i]));
      s[4 + za].second.append(static_cast<double>(pokusy[i].posun.x.hodnota));
      s[5 + za].second.append(static_cast<double>(pokusy[i].posun.y.hodnota));
      s[6 + za].second.append(cisloHorizontu(vysledky[i], posunText(pokusy[i]), hlaseni));
    }
    return vysledekSloupcu(s, prikaz, hlaseni);
  }
  std::vector<SouhrnPokusu> souhrny(v.polomery.size() * v.presnosti.size());
  std::vector<char> naPodlazi(souhrny.size(), 0);
  for (std::size_t i = 0; i < kde.size(); ++i) {
    if (vysledky[i].chyba) {
      // Called for its message only, the number is dropped. A run that failed is not added to its
      // summary.
      cisloHorizontu(vysledky[i], posunText(pokusy[i]), hlaseni);
      continue;
    }
    const std::size_t j = kde[i][0] * v.presnosti.size() + kde[i][2];
    // The horizon goes in as an optional, so a run that never reached the threshold enters the
    // summary as well.
    souhrny[j].pridej(vysledky[i].horizont);
    if (!podelBehu) continue;
    // The floor of the same start in the same precision. With 20 runs in kde and 2 precisions, run
    // 3 in precision 1 finds it at 20 + 3 * 2 + 1 = 27.
    const VysledekHorizontu& f = vysledky[kde.size() + kde[i][1] * v.presnosti.size() + kde[i][2]];
    if (!f.chyba && f.horizont && vysledky[i].horizont && *vysledky[i].horizont >= *f.horizont)
      naPodlazi[j] = 1;
  }
  Sloupce s = sloupce({"precision", "radius", "runs", "mean", "stderr", "min", "median", "max",
                       "never", "at_floor"});
  for (std::size_t r = 0; r < v.polomery.size(); ++r) {
    for (std::size_t p = 0; p < v.presnosti.size(); ++p) {
      const Souhrn x = souhrny[r * v.presnosti.size() + p].souhrn();
      // With a single start this is the floor of precision p for every radius. With a spacing it
      // is merely that of run 0, which is why naPodlaze then comes from the comparison made run by
      // run above.
      const VysledekHorizontu& f = vysledky[kde.size() + p];
      const bool maPodlahu = !f.chyba && f.horizont.has_value();
      const long double podlaha = maPodlahu ? *f.horizont : 0;
      // With a common floor the greatest horizon decides: if even that stays below, no run has
      // reached the floor. A summary without runs has no maximum to compare and counts as not at
      // the floor.
      const bool naPodlaze = podelBehu ? naPodlazi[r * v.presnosti.size() + p] != 0
                                       : maPodlahu && x.pokusu > 0 && x.maximum >= podlaha;
      s[0].second.append(nazevPresnosti(v.presnosti[p]));
      s[1].second.append(static_cast<double>(v.polomery[r].hodnota));
      s[2].second.append(x.pokusu);
      // Walks through the columns 3 to 7, from mean to max, in the order of the list below.
      std::size_t c = 3;
      for (long double h : {x.prumer, x.chyba, x.minimum, x.median, x.maximum})
        s[c++].second.append(static_cast<double>(h));
      s[8].second.append(x.nikdy);
      s[9].second.append(naPodlaze);
      if (naPodlaze) {
        const std::string podlahaText =
            podelBehu ? "the horizon along the path of their start"
                      : cisloVPresnosti(podlaha, v.presnosti[p], Oddelovac{}) +
                            ", the horizon along the path";
        hlaseni.push_back("horizon: --radius " + v.polomery[r].text + " in " +
                          nazevPresnosti(v.presnosti[p]) + ": horizons reach the rounding floor (" +
                          podlahaText + "); choose more digits with --precision");
      }
    }
  }
  return vysledekSloupcu(s, prikaz, hlaseni);
}

// A figure as a number; the batch tool writes NaN as "nan" and a standard
// error of a single block as "none": both are NaN here.
double cislo(long double x) { return static_cast<double>(x); }

// Measures either the largest exponent from a deviation of given size or, with spektrumAno, all
// eight from the tangent space. Blocks and a histogram change only the shape of the answer: tables
// return early as columns, the figures as keys with the provenance.
py::dict lyapunovModulu(std::string_view cas, std::string_view intervalText,
                        const std::optional<std::string>& delta, std::string_view presnostText,
                        bool spektrumAno, std::string_view prechod, long long seed, long long bloku,
                        long long prihradek, const std::optional<std::string>& startText) {
  const Presnost presnost = ctiPresnostModulu(presnostText);
  const long double t = cisloVolby("time", cas, true);
  const long double interval = cisloVolby("interval", intervalText, true);
  // 0 stands for no delta given. The command then records vychoziDelta0 of the chosen precision in
  // its place, so that it names the size and not its absence.
  const long double d0 = delta ? cisloVolby("delta", *delta, true) : 0;
  const long double t0 = cisloVolby("transient", prechod, false);
  if (t0 < 0) odmitni("--transient must not be negative");
  // The computation below chooses between double and long double only; any other precision has to
  // be refused here or it would silently be run in double.
  if (spektrumAno && presnost != Presnost::Double && presnost != Presnost::Extended)
    odmitni("--spectrum takes --precision double or extended");
  const std::optional<StartHry> start = startHry(startText);
  MezeLyapunova meze{t, interval, d0, presnost, spektrumAno, t0, bloku, start};
  if (auto vada = textVadyLyapunova(meze)) odmitni(*vada);

  Prikaz p("lyapunov");
  p.cislo("--time", t);
  if (spektrumAno) {
    p.prepinac("--spectrum", true).cislo("--transient", t0);
  } else {
    p.cislo("--interval", interval)
        .cislo("--delta", d0 > 0 ? d0 : vPresnosti(presnost, [](auto typ) {
                 return vychoziDelta0<decltype(typ)>();
               }));
  }
  p.presnost(presnost).cele("--seed", seed).start(start);
  if (bloku > 0) p.cele("--blocks", bloku);
  if (prihradek > 0) p.cele("--histogram", prihradek);
  p.oddelovac();

  Hlaseni hlaseni;
  py::dict d;
  // Makes from the stop flag the progress callback the measurement calls. The share done is
  // ignored; throwing is the way out from inside the measurement. It refers to stop by reference,
  // which holds because the flag lives in the state that sPrerusenim's thread keeps alive.
  const auto prubeh = [](const std::atomic<bool>& stop) {
    return [&stop](double /*podil*/) {
      if (stop) throw Zastaveno{};
    };
  };
  if (!spektrumAno) {
    NastaveniLyapunova n{interval, t, d0};
    // With 0 the structure keeps its own number of blocks; the errors are estimated in blocks even
    // when none are asked for in the output.
    if (bloku > 0) n.bloku = static_cast<int>(bloku);
    n.seed = static_cast<std::uint64_t>(seed);
    const Lyapunov l = sPrerusenim<Lyapunov>([=](const std::atomic<bool>& stop) {
      return vPresnosti(presnost, [&](auto typ) {
        using F = decltype(typ);
        return trefomat::lyapunov(prvniHra<F>(start), n, prubeh(stop));
      });
    });
    // The histogram is asked for first, so with both options given the blocks serve as its data
    // and are not listed themselves.
    if (prihradek > 0) {
      Sloupce s = sloupce({"from", "to", "blocks"});
      for (const PrihradkaBloku& h : histogramBloku(l.bloky, prihradek)) {
        s[0].second.append(cislo(h.od));
        s[1].second.append(cislo(h.po));
        s[2].second.append(h.bloku);
      }
      return vysledekSloupcu(s, p.text(), hlaseni);
    }
    if (bloku > 0) {
      Sloupce s = sloupce({"block", "from", "to", "lambda"});
      // Blocks are numbered from 1 in the table while b counts from 0.
      for (std::size_t b = 0; b < l.bloky.size(); ++b) {
        s[0].second.append(b + 1);
        s[1].second.append(cislo(l.bloky[b].od));
        s[2].second.append(cislo(l.bloky[b].po));
        s[3].second.append(cislo(l.bloky[b].lambda));
      }
      return vysledekSloupcu(s, p.text(), hlaseni);
    }
    d["lambda"] = cislo(l.lambda);
    d["stderr"] = cislo(l.chyba);
    d["doubling_time"] = cislo(l.casDoZdvojeni);
    d["time"] = cislo(l.cas);
    d["events"] = l.udalosti;
    d["stderr_blocking"] = cislo(l.chybaKorelovana);
  } else {
    NastaveniSpektra n{t};
    if (bloku > 0) n.bloku = static_cast<int>(bloku);
    n.prechod = t0;
    n.seed = static_cast<std::uint64_t>(seed);
    const Spektrum sp = sPrerusenim<Spektrum>([=](const std::atomic<bool>& stop) {
      if (presnost == Presnost::Extended)
        return spektrum(prvniHra<long double>(start), n, prubeh(stop));
      return spektrum(prvniHra<double>(start), n, prubeh(stop));
    });
    if (bloku > 0) {
      Sloupce s = sloupce({"block", "from", "to"});
      // Eight exponents, one for each dimension of the tangent space: two balls with two
      // coordinates and two velocities each. They take the columns from 3 on.
      for (int i = 0; i < 8; ++i) s.emplace_back("lambda_" + std::to_string(i + 1), py::list());
      for (std::size_t b = 0; b < sp.bloky.size(); ++b) {
        s[0].second.append(b + 1);
        s[1].second.append(cislo(sp.bloky[b].od));
        s[2].second.append(cislo(sp.bloky[b].po));
        for (std::size_t i = 0; i < 8; ++i) s[3 + i].second.append(cislo(sp.bloky[b].lambda[i]));
      }
      return vysledekSloupcu(s, p.text(), hlaseni);
    }
    for (std::size_t i = 0; i < 8; ++i) {
      const std::string k = "lambda_" + std::to_string(i + 1);
      d[py::str(k)] = cislo(sp.lambda[i]);
      d[py::str(k + "_stderr")] = cislo(sp.chyba[i]);
    }
    d["ks_entropy"] = cislo(sp.ks);
    d["ks_entropy_stderr"] = cislo(sp.ksChyba);
    d["pair_sum_max"] = cislo(sp.parovySoucetMax);
    d["time"] = cislo(sp.cas);
    d["events"] = sp.udalosti;
    d["disc_collisions"] = sp.srazek;
    // Without a single disc collision the mean time between them is given as infinite, which also
    // avoids the division by zero.
    d["time_per_disc_collision"] = sp.srazek > 0
                                       ? cislo(sp.cas / static_cast<long double>(sp.srazek))
                                       : std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 8; ++i)
      d[py::str("lambda_" + std::to_string(i + 1) + "_stderr_blocking")] =
          cislo(sp.chybaKorelovana[i]);
    d["ks_entropy_stderr_blocking"] = cislo(sp.ksChybaKorelovana);
  }
  // Added after the figures, so a provenance key that bore the name of a figure would replace it.
  for (const auto& [k, v] : puvod()) d[k] = v;
  d["command"] = p.text();
  varuj(hlaseni);
  return d;
}

// Tests how well a run returns, either at given times or, with horizont, along a grid of times
// until it fails to return. Both kinds share the checks and the computation and differ in the
// times, in the end handed to ozveny and in how the results are read.
py::dict echoModulu(const std::vector<long long>& casyDane,
                    const std::vector<std::string>& presnosti, std::string_view x,
                    std::string_view y, const std::optional<std::string>& startText,
                    std::string_view prah, bool horizont, long long krok, long long nejdele,
                    int vlaken) {
  std::vector<Presnost> pp;
  pp.reserve(presnosti.size());
  for (const std::string& t : presnosti) pp.push_back(ctiPresnostModulu(t));
  const Posun posun = ctiPosunModulu(x, y);
  const std::optional<StartHry> start = startHry(startText);
  const long double konecPrah = cisloVolby("threshold", prah, true);
  std::vector<long long> casy;
  if (horizont) {
    // The multiples of krok up to nejdele: 50 and 175 give 50, 100, 150. krok must be positive for
    // the loop to advance.
    for (long long t = krok; t <= nejdele; t += krok) casy.push_back(t);
  } else {
    casy = casyDane;
    // The computation gets each time once and in rising order, while casyDane keeps what was typed
    // for the command and the rows. Typed 200, 100, 200 is computed as 100, 200. The binary search
    // below depends on this sorting.
    std::sort(casy.begin(), casy.end());
    casy.erase(std::unique(casy.begin(), casy.end()), casy.end());
  }
  if (auto vada = textVadyOzveny(start, pp, casy, horizont)) odmitni(*vada);

  Prikaz p("echo");
  if (horizont) {
    p.prepinac("--horizon", true).cele("--step", krok).cele("--max-time", nejdele);
  } else {
    for (long long t : casyDane) p.cele("--time", t);
  }
  for (Presnost presnost : pp) p.presnost(presnost);
  p.volba("--offset-x", posunZpet(posun.x)).volba("--offset-y", posunZpet(posun.y));
  p.cislo("--threshold", konecPrah).start(start).oddelovac();

  Hlaseni hlaseni;
  // The warnings assume that ball 3 starts beside (50, 50), which a start of the user's own need
  // not do.
  if (!start) {
    for (Presnost presnost : pp) varujPredPosuny(hlaseni, "echo", posun, presnost);
  }
  // Only the search for the horizon has an end; with given times each of them is wanted, whatever
  // the earlier ones gave.
  const std::optional<long double> konec =
      horizont ? std::optional<long double>(konecPrah) : std::nullopt;
  const auto vysledky =
      sPrerusenim<std::vector<std::vector<VysledekOzveny>>>([=](const std::atomic<bool>& stop) {
        std::vector<std::vector<VysledekOzveny>> v;
        for (Presnost presnost : pp) {
          // The precisions are computed one after another, and stop is looked at before each.
          if (stop) throw Zastaveno{};
          v.push_back(ozveny(presnost, posun, start, casy, konec, vlaken, {}));
        }
        return v;
      });
  const auto chyba = [&hlaseni](const VysledekOzveny& z, Presnost presnost, long long cas) {
    try {
      // To be called only when z.chyba is set, as rethrowing an empty exception_ptr is undefined.
      // Both callers test it first.
      std::rethrow_exception(z.chyba);
    } catch (const std::exception& e) {
      hlaseni.push_back("echo: " + nazevPresnosti(presnost) + ", --time " + std::to_string(cas) +
                        ": " + e.what());
    }
  };
  constexpr double kNic = std::numeric_limits<double>::quiet_NaN();
  if (horizont) {
    Sloupce s = sloupce({"precision", "echo_horizon"});
    for (std::size_t j = 0; j < pp.size(); ++j) {
      const std::vector<VysledekOzveny>& z = vysledky[j];
      // Infinite unless the last result says otherwise: an error there gives NaN, a return no
      // longer below the threshold gives the time of that result. The last result alone is read,
      // its time found by its position in casy.
      double h = std::numeric_limits<double>::infinity();
      if (!z.empty() && z.back().chyba) {
        chyba(z.back(), pp[j], casy[z.size() - 1]);
        h = kNic;
      } else if (!z.empty() && !(z.back().navrat[0] < konecPrah)) {
        h = static_cast<double>(casy[z.size() - 1]);
      }
      s[0].second.append(nazevPresnosti(pp[j]));
      s[1].second.append(h);
    }
    return vysledekSloupcu(s, p.text(), hlaseni);
  }
  Sloupce s = sloupce({"precision", "time", "return_1", "return_2", "returned"});
  for (std::size_t j = 0; j < pp.size(); ++j) {
    for (long long t : casyDane) {
      // Finds the typed time in the sorted list. Each typed time is in it, so the result is an
      // exact match; a time typed twice gives two rows from one computation.
      const auto i =
          static_cast<std::size_t>(std::lower_bound(casy.begin(), casy.end(), t) - casy.begin());
      const VysledekOzveny& z = vysledky[j][i];
      s[0].second.append(nazevPresnosti(pp[j]));
      s[1].second.append(t);
      if (z.chyba) {
        chyba(z, pp[j], t);
        s[2].second.append(kNic);
        s[3].second.append(kNic);
        // None and not False: a run that failed has neither returned nor strayed.
        s[4].second.append(py::none());
        continue;
      }
      s[2].second.append(cislo(z.navrat[0]));
      s[3].second.append(cislo(z.navrat[1]));
      s[4].second.append(z.navrat[0] < konecPrah);
    }
  }
  return vysledekSloupcu(s, p.text(), hlaseni);
}

// A reference of law as bytes for a worker of a cluster to hand back, and
// back again: every value as its bytes, so that the long doubles arrive
// whole. Read only by the same build of the module.
class ZapisReference {
 public:
  // The assertion keeps types with pointers of their own, such as strings, from being written as
  // raw bytes; for those the bytes would mean nothing in another process.
  template <class T>
  void pridej(const T& x) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::array<char, sizeof(T)> b{};
    std::memcpy(b.data(), &x, sizeof(T));
    text_.append(b.data(), b.size());
  }
  template <class T>
  void pridej(const std::vector<T>& x) {
    // The count goes first, as the reader must know how many elements follow. Each element then
    // passes through the overload for single values.
    pridej(x.size());
    for (const T& p : x) pridej(p);
  }
  // The bytes carry no names or marks, so the order here is the format: CteniReference::reference
  // must read the same fields in the same order, and a change in one has to be made in the other.
  void pridej(const ReferenceZakona& r) {
    pridej(r.od);
    pridej(r.stav.has_value());
    // Written even when there is no state, filled with zeros, so that the fields behind it stand
    // at the same place either way; the flag before it says whether it counts.
    pridej(r.stav.value_or(StartHry{}));
    pridej(r.napric);
    pridej(r.podel);
    pridej(r.primkaNapric);
    pridej(r.primkaPodel);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Reads from a view and does not own the bytes, so the string given to it must outlive the
// reading, as text does in referenceOdjinud.
class CteniReference {
 public:
  explicit CteniReference(std::string_view text) : text_(text) {}
  template <class T>
  void cti(T& x) {
    static_assert(std::is_trivially_copyable_v<T>);
    // kde_ never passes the end, so the subtraction cannot wrap around. Asking for more than is
    // left throws before anything is copied.
    if (text_.size() - kde_ < sizeof(T)) throw std::invalid_argument("a reference cut short");
    std::memcpy(&x, text_.data() + kde_, sizeof(T));
    kde_ += sizeof(T);
  }
  template <class T>
  void cti(std::vector<T>& x) {
    std::size_t n = 0;
    cti(n);
    // Every element takes at least one byte, so a count above the length of the whole text cannot
    // be true. Refusing it here keeps a damaged count from asking for a huge amount of memory.
    if (n > text_.size()) throw std::invalid_argument("a reference cut short");
    x.resize(n);
    for (T& p : x) cti(p);
  }
  ReferenceZakona reference() {
    ReferenceZakona r;
    cti(r.od);
    bool maStav = false;
    StartHry stav{};
    cti(maStav);
    cti(stav);
    // The state has been read in any case to move past its bytes; it is kept only if the flag was
    // set.
    if (maStav) r.stav = stav;
    cti(r.napric);
    cti(r.podel);
    cti(r.primkaNapric);
    cti(r.primkaPodel);
    return r;
  }

 private:
  std::string_view text_;
  std::size_t kde_ = 0;
};

// The references a cluster's workers made, in their order.
std::vector<ReferenceZakona> referenceOdjinud(const std::vector<py::bytes>& hotove,
                                              long long referenci) {
  std::vector<ReferenceZakona> r;
  r.reserve(hotove.size());
  for (const py::bytes& b : hotove) {
    const std::string text(b);
    r.push_back(CteniReference(text).reference());
  }
  // An empty list is no error: it tells lawModulu to make the references itself. Otherwise the
  // number must match, and the place in the list is taken as the number of the reference.
  if (!hotove.empty() && r.size() != static_cast<std::size_t>(referenci))
    throw std::invalid_argument("law: the references made elsewhere are not --references");
  return r;
}

// The answer when one reference alone is asked for: bytes that Python passes back later in the
// list hotove. It holds neither a command nor the provenance.
py::dict bajtyReference(const ReferenceZakona& r) {
  ZapisReference z;
  z.pridej(r);
  py::dict d;
  d["reference"] = py::bytes(z.text());
  return d;
}

// Fits the slopes of the horizon across the reference and along it, and sets them beside ln 10
// over the exponent. It works in one of three ways: makes one reference and returns its bytes,
// takes finished ones from hotove, or makes them all. Points as a table (body) end the work before
// the floors and the exponent are measured.
py::dict lawModulu(int dekadaOd, int dekadaDo, long long souboru, long long seed,
                   long long referenci, std::string_view rozestup, std::string_view napricText,
                   const std::optional<std::string>& startText, std::string_view od,
                   std::string_view presnostText, const std::vector<int>& cislic,
                   std::string_view prah, long long tiku, int vlaken, std::string_view cas,
                   const std::optional<std::string>& lambdaText, bool body, int jen,
                   const std::vector<py::bytes>& hotove) {
  if (dekadaOd < 0 || dekadaOd > dekadaDo || dekadaDo > 1000) {
    odmitni("--decades takes A..B with 0 <= A <= B <= 1000, not \"" + std::to_string(dekadaOd) +
            ".." + std::to_string(dekadaDo) + "\"");
  }
  const Presnost napric = ctiPresnostModulu(presnostText);
  std::vector<Presnost> podel;
  podel.reserve(cislic.size());
  for (int c : cislic) {
    // Goes through the same reader of names as --precision, so the range of digits is tested in
    // one place; only the message is this option's own.
    const auto p = presnostZNazvu("digits:" + std::to_string(c));
    if (!p) {
      odmitni("--digits takes numbers of digits from " + std::to_string(kNejmeneCislic) + " to " +
              std::to_string(kNejviceCislic) + ", not \"" + std::to_string(c) + "\"");
    }
    podel.push_back(*p);
  }
  // The values stand in the order of the structure's members. A braced list is evaluated from left
  // to right, so of several faulty numbers the first in this order is the one reported.
  NastaveniZakona n{cisloVolby("threshold", prah, true),
                    tiku,
                    vlaken,
                    startHry(startText),
                    cisloVolby("from", od, false),
                    cisloVolby("spacing", rozestup, true),
                    cisloVolby("across-spacing", napricText, false)};
  if (n.od < 0) odmitni("--from takes a time of 0 or more");
  const long double t = cisloVolby("time", cas, true);
  std::optional<long double> lambda;
  // A given exponent replaces the measurement: the command then records --lambda and leaves out
  // --time, though the time has still been checked.
  if (lambdaText) lambda = cisloVolby("lambda", *lambdaText, true);
  if (auto vada = textVadyZakona({dekadaOd, dekadaDo, souboru, referenci, n.rozestup, n.od,
                                  n.rozestupNapric, n.start, napric, podel, tiku, t, lambda, body}))
    odmitni(*vada);

  Prikaz p("law");
  p.volba("--decades", std::to_string(dekadaOd) + ".." + std::to_string(dekadaDo));
  p.cele("--ensemble", souboru).cele("--seed", seed).cele("--references", referenci);
  p.cislo("--spacing", n.rozestup);
  if (n.rozestupNapric > 0) p.cislo("--across-spacing", n.rozestupNapric);
  if (n.start) p.start(n.start);
  p.cislo("--from", n.od).presnost(napric);
  std::string cisla;
  for (int c : cislic) cisla += (cisla.empty() ? "" : ",") + std::to_string(c);
  p.volba("--digits", cisla);
  p.cislo("--threshold", n.prah).cele("--ticks", n.ticks);
  if (lambda) {
    p.cislo("--lambda", *lambda);
  } else {
    p.cislo("--time", t);
  }
  p.prepinac("--tsv", body).oddelovac();

  std::vector<int> dekady;
  // Both ends belong to the range: 3..5 gives the decades 3, 4 and 5.
  for (int d = dekadaOd; d <= dekadaDo; ++d) dekady.push_back(d);
  // Filled only as far as the task goes: for a single reference or for the points, reference alone
  // is set, and podlahy and l must not be relied on.
  struct Vysledek {
    std::vector<ReferenceZakona> reference;
    std::vector<std::optional<long double>> podlahy;
    Lyapunov l;
  };
  // Unpacked here and not in the thread below, because reading py::bytes needs the interpreter's
  // lock, which that thread does not hold. The lambda copies plain C++ data only.
  const std::vector<ReferenceZakona> odjinud = referenceOdjinud(hotove, referenci);
  const auto v = sPrerusenim<Vysledek>([=](const std::atomic<bool>& stop) {
    Vysledek x;
    if (jen >= 0) {
      // Reference jen alone: its state made from the start as among all.
      NastaveniZakona tam = n;
      // With the start moved to that of reference jen and one state asked for, the first state is
      // the one jen would have among all: from 0 with a spacing of 100, reference 3 starts at 300.
      // zakonReferenci still gets the unmoved n and the number jen.
      tam.od = odReference(n, jen);
      x.reference = zakonReferenci(dekady, souboru, static_cast<std::uint64_t>(seed), napric, podel,
                                   n, stavyReferenci(tam, 1), jen);
      return x;
    }
    std::vector<std::optional<StartHry>> stavy;
    if (odjinud.empty()) {
      stavy = stavyReferenci(n, static_cast<int>(referenci));
    } else {
      // Finished references bring their states with them, so these are not computed again and the
      // check of the threshold sees the same ones.
      for (const ReferenceZakona& r : odjinud) stavy.push_back(r.stav);
    }
    // This check needs the states and so cannot stand among those at the top. It still comes
    // before the references are run, and pybind11 turns the exception into a ValueError.
    if (auto vada = textVadyPrahu(n, stavy)) throw std::invalid_argument("law: " + *vada);
    if (stop) throw Zastaveno{};
    x.reference = odjinud.empty()
                      ? zakonReferenci(dekady, souboru, static_cast<std::uint64_t>(seed), napric,
                                       podel, n, stavy)
                      : odjinud;
    // The points are returned even where no slope can be fitted; the check below concerns only the
    // figures.
    if (body) return x;
    if (auto vada = textVadySklonu(x.reference, n.prah, n.ticks)) throw std::runtime_error(*vada);
    std::vector<Pokus> pokusy;
    pokusy.reserve(x.reference.size());
    // One floor for each reference, measured from its own state along the path in the precision
    // used across.
    for (const ReferenceZakona& r : x.reference) pokusy.push_back(pokusPodel(napric, r.stav, r.od));
    for (const VysledekHorizontu& h : horizontyDoStopu(pokusy, n.prah, n.ticks, n.vlaken, stop)) {
      // Unlike in horizon, where a failed run becomes a NaN and a warning, one failed floor ends
      // the whole law.
      if (h.chyba) std::rethrow_exception(h.chyba);
      x.podlahy.push_back(h.horizont);
    }
    // Stands for an unknown error when the exponent is given, and carries through to the error of
    // ln 10 over lambda. A measurement replaces the whole structure, this value included.
    x.l.chyba = std::numeric_limits<long double>::quiet_NaN();
    if (lambda) {
      x.l.lambda = *lambda;
    } else {
      NastaveniLyapunova nl;
      nl.cas = t;
      // The exponent is measured in double whatever --precision says; that option governs the runs
      // across.
      x.l = trefomat::lyapunov(prvniHra<double>(n.start), nl, [&stop](double /*podil*/) {
        if (stop) throw Zastaveno{};
      });
    }
    return x;
  });
  Hlaseni hlaseni;
  if (jen >= 0) return bajtyReference(v.reference.front());
  if (body) {
    Sloupce s = sloupce({"sweep", "precision", "x", "runs", "mean", "stderr", "min", "median",
                         "max", "never", "reference"});
    // Adds one row in all eleven columns at once, so that they stay equally long. The five numbers
    // fill the columns 4 to 8, from mean to max.
    const auto radek = [&s](const std::string& smer, const std::string& presnost, long double x,
                            std::size_t pokusu, std::array<long double, 5> cisla, std::size_t nikdy,
                            std::size_t k) {
      s[0].second.append(smer);
      s[1].second.append(presnost);
      s[2].second.append(cislo(x));
      s[3].second.append(pokusu);
      for (std::size_t i = 0; i < 5; ++i) s[4 + i].second.append(cislo(cisla[i]));
      s[9].second.append(nikdy);
      s[10].second.append(k);
    };
    for (std::size_t k = 0; k < v.reference.size(); ++k) {
      const ReferenceZakona& r = v.reference[k];
      for (const auto& [smer, body2] :
           {std::pair{"across", &r.napric}, std::pair{"along", &r.podel}}) {
        for (const BodZakona& b : *body2) {
          const Souhrn& x = b.souhrn;
          radek(smer, nazevPresnosti(b.presnost), b.x, x.pokusu,
                {x.prumer, x.chyba, x.minimum, x.median, x.maximum}, x.nikdy, k);
        }
      }
    }
    constexpr long double kNic = std::numeric_limits<long double>::quiet_NaN();
    for (std::size_t k = 0; k < v.reference.size(); ++k) {
      const ReferenceZakona& r = v.reference[k];
      // A slope takes the same columns as a point: x holds the time at which the reference starts,
      // runs the number of points fitted, mean the slope and stderr its error. The rest has no
      // meaning for a line and is NaN.
      radek("across_slope", nazevPresnosti(napric), r.od, r.primkaNapric.bodu,
            {r.primkaNapric.sklon, r.primkaNapric.chybaSklonu, kNic, kNic, kNic}, 0, k);
      radek("along_slope", "digits", r.od, r.primkaPodel.bodu,
            {r.primkaPodel.sklon, r.primkaPodel.chybaSklonu, kNic, kNic, kNic}, 0, k);
    }
    return vysledekSloupcu(s, p.text(), hlaseni);
  }
  if (n.rozestupNapric > 0) {
    // Each run across has a floor of its own start, which no run here
    // measures; the references' would be the wrong ones to hold them to.
    hlaseni.push_back(
        "law: --across-spacing: the rounding floor is known at the references' starts only, and "
        "the decades are not checked against it");
  }
  // With one reference the error is that of the fitted line. With several it comes from
  // odhadZReferenci, which sees the slopes alone, so the errors of the single fits do not enter.
  // The member pointer chooses the line across or along.
  const auto odhad = [&v](Primka ReferenceZakona::*primka) {
    if (v.reference.size() == 1) {
      const Primka& x = v.reference.front().*primka;
      return Odhad{x.sklon, x.chybaSklonu, 1};
    }
    std::vector<long double> sklony;
    sklony.reserve(v.reference.size());
    for (const ReferenceZakona& r : v.reference) sklony.push_back((r.*primka).sklon);
    return odhadZReferenci(sklony);
  };
  const Odhad a = odhad(&ReferenceZakona::primkaNapric);
  const Odhad b = odhad(&ReferenceZakona::primkaPodel);
  std::optional<long double> nejnizsi;
  for (const auto& x : v.podlahy) {
    // A reference whose floor was never reached is passed over; if that holds for all of them,
    // nejnizsi stays empty and the result says infinity.
    if (x && (!nejnizsi || *x < *nejnizsi)) nejnizsi = x;
  }
  const long double ln10 = std::log(10.0L);
  py::dict d;
  d["across_per_decade"] = cislo(a.prumer);
  d["across_stderr"] = cislo(a.chyba);
  d["along_per_digit"] = cislo(b.prumer);
  d["along_stderr"] = cislo(b.chyba);
  // The time in which a deviation growing with exponent lambda becomes ten times larger: 0.5 gives
  // 2.3026 / 0.5 = 4.605.
  d["ln10_over_lambda"] = cislo(ln10 / v.l.lambda);
  // The error carried over to first order, ln 10 times the error over lambda squared: for 0.5 with
  // an error of 0.01 it is 2.3026 * 0.01 / 0.25 = 0.092.
  d["ln10_over_lambda_stderr"] = cislo(ln10 * v.l.chyba / (v.l.lambda * v.l.lambda));
  d["lambda"] = cislo(v.l.lambda);
  d["lambda_stderr"] = cislo(v.l.chyba);
  // The counts of points are those of the first reference only.
  d["across_points"] = v.reference.front().primkaNapric.bodu;
  d["along_points"] = v.reference.front().primkaPodel.bodu;
  d["across_floor"] = nejnizsi ? cislo(*nejnizsi) : std::numeric_limits<double>::infinity();
  // The median with its bootstrap interval is the figure to quote: single
  // references' slopes have heavy tails.
  for (const auto& [smer, primka] : {std::pair{"across", &ReferenceZakona::primkaNapric},
                                     std::pair{"along", &ReferenceZakona::primkaPodel}}) {
    std::vector<long double> sklony;
    sklony.reserve(v.reference.size());
    for (const ReferenceZakona& r : v.reference) sklony.push_back((r.*primka).sklon);
    // Seeded by the run's own seed, so that the same slopes give the same interval again; the seed
    // is returned beside it.
    const RobustniOdhad m = bootstrapMedianu(sklony, static_cast<std::uint64_t>(seed));
    const std::string k = smer;
    d[py::str(k + "_median")] = cislo(m.median);
    d[py::str(k + "_median_low")] = cislo(m.dolni);
    d[py::str(k + "_median_high")] = cislo(m.horni);
  }
  d["interval_level"] = cislo(kHladinaIntervalu);
  d["bootstrap_resamples"] = kVzorkuBootstrapu;
  d["bootstrap_seed"] = seed;
  d["headline"] = "median";
  // v is here the value of a provenance entry and hides the result of the computation of the same
  // name.
  for (const auto& [k, v] : puvod()) d[k] = v;
  d["command"] = p.text();
  varuj(hlaseni);
  return d;
}

}  // namespace
}  // namespace trefomat::python

// The names in py::arg are the module's interface to its Python callers. The C++ functions take
// their arguments by position, so the list must keep the order of the parameters. from_ and
// lambda_ end in an underscore because from and lambda are keywords in Python.
PYBIND11_MODULE(_trefomat, m) {
  using namespace trefomat;
  using namespace trefomat::python;
  m.doc() = "The simulation of Trefomat: trefomat-batch's run and step, and one run to drive.";
  m.attr("__version__") = TREFOMAT_VERSION;
  // The two check functions read their text as the commands do and drop the result: they return
  // None or raise the same ValueError, without starting a run.
  m.def(
      "check_offset_part",
      [](std::string_view text, std::string_view osa) { slozka(text, neniCislo(osa)); },
      py::arg("text"), py::arg("axis"));
  m.def(
      "check_precision", [](std::string_view nazev) { ctiPresnostModulu(nazev); }, py::arg("name"));
  m.def("run", &behModulu, py::arg("ticks"), py::arg("divergence"), py::arg("state"),
        py::arg("start"), py::arg("offset_x"), py::arg("offset_y"), py::arg("offsets_given"),
        py::arg("precision"), py::arg("separator"));
  m.def("step", &krokyModulu, py::arg("count"), py::arg("state"), py::arg("start"),
        py::arg("offset_x"), py::arg("offset_y"), py::arg("offsets_given"), py::arg("precision"),
        py::arg("separator"));

  py::class_<SimulaceModulu>(m, "Simulation")
      .def(py::init<std::string_view, std::string_view, std::string_view, bool,
                    const std::optional<std::string>&>(),
           py::arg("precision"), py::arg("offset_x"), py::arg("offset_y"), py::arg("offsets_given"),
           py::arg("start"))
      .def(
          "tick",
          [](SimulaceModulu& s, long long n) {
            s.pocitej([n = pocetKroku(n)](Beh& b) { b.tikni(n); });
          },
          py::arg("n") = 1)
      .def(
          "step",
          [](SimulaceModulu& s, long long n) {
            s.pocitej([n = pocetKroku(n)](Beh& b) { b.krok(n); });
          },
          py::arg("n") = 1)
      .def("reverse", [](SimulaceModulu& s) { s.pocitej([](Beh& b) { b.obrat(); }); })
      .def(
          "run_until",
          [](SimulaceModulu& s, double t) {
            // An infinite t would keep behDo ticking until the clock stops, and with a NaN its
            // comparison is false at once and nothing would run; both are refused instead.
            if (!std::isfinite(t)) throw py::value_error("t takes a finite time");
            s.pocitej([t](Beh& b) { b.behDo(t); });
          },
          py::arg("t"))
      .def_property_readonly(
          "time", [](SimulaceModulu& s) { return s.cti([](const Beh& b) { return b.cas(); }); })
      .def_property_readonly(
          "target", [](SimulaceModulu& s) { return s.cti([](const Beh& b) { return b.cil(); }); })
      .def_property_readonly(
          "energy",
          [](SimulaceModulu& s) { return s.cti([](const Beh& b) { return b.energie(); }); })
      .def_property_readonly(
          "distance",
          [](SimulaceModulu& s) { return s.cti([](const Beh& b) { return b.vzdalenost(); }); })
      .def_property_readonly("positions", [](SimulaceModulu& s) { return s.sloupce(0); })
      .def_property_readonly("velocities", [](SimulaceModulu& s) { return s.sloupce(2); })
      .def_property_readonly("log", &SimulaceModulu::log)
      .def("state_text",
           [](SimulaceModulu& s) { return s.cti([](const Beh& b) { return b.textStavu(); }); });

  m.def("provenance", &puvod);
  m.def("horizon", &horizonModulu, py::arg("offset_x"), py::arg("offset_y"), py::arg("precision"),
        py::arg("threshold"), py::arg("ticks"), py::arg("jobs"), py::arg("ensemble"),
        py::arg("radius"), py::arg("seed"), py::arg("summary"), py::arg("spacing"),
        py::arg("start"), py::arg("from_"), py::arg("part"), py::arg("parts"));
  m.def("lyapunov", &lyapunovModulu, py::arg("time"), py::arg("interval"), py::arg("delta"),
        py::arg("precision"), py::arg("spectrum"), py::arg("transient"), py::arg("seed"),
        py::arg("blocks"), py::arg("histogram"), py::arg("start"));
  // only = -1 means that no single reference is asked for, and an empty done that none were made
  // elsewhere, so by default the call does the whole work itself.
  m.def("law", &lawModulu, py::arg("decade_from"), py::arg("decade_to"), py::arg("ensemble"),
        py::arg("seed"), py::arg("references"), py::arg("spacing"), py::arg("across_spacing"),
        py::arg("start"), py::arg("from_"), py::arg("precision"), py::arg("digits"),
        py::arg("threshold"), py::arg("ticks"), py::arg("jobs"), py::arg("time"),
        py::arg("lambda_"), py::arg("tsv"), py::arg("only") = -1,
        py::arg("done") = std::vector<py::bytes>{});
  m.def("echo", &echoModulu, py::arg("time"), py::arg("precision"), py::arg("offset_x"),
        py::arg("offset_y"), py::arg("start"), py::arg("threshold"), py::arg("horizon"),
        py::arg("step"), py::arg("max_time"), py::arg("jobs"));
}
