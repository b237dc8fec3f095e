// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module: trefomat-batch's run and step as functions that return
// what the batch tool prints, and one run of the session as a Simulation. It
// drives Relace through its outputs as batch/run.cpp and batch/step.cpp do,
// without Qt; the readers of the options' texts are the batch tool's, their
// messages its words.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Before session.ipp: the session in Cislice needs digits.h's storeAs.
#include "trefomat/precisions.h"
// clang-format off
#include "session.ipp"
// clang-format on
#include "trefomat/decimal.h"
#include "trefomat/first_game.h"
#include "trefomat/offset.h"
#include "trefomat/reference.h"
#include "trefomat/state.h"

namespace py = pybind11;

namespace trefomat::python {
namespace {

// How many ticks or steps run between two looks for a pending Ctrl+C: the
// look takes the interpreter's lock, a tick in float takes microseconds.
constexpr long long kTikuMeziPreruseni = 16;

// The UTF-16 units of a code point whose UTF-8 sequence starts with b: the
// batch tool counts a value's length in them.
std::size_t jednotekUtf16(unsigned char b) { return b >= 0xF0 ? 2 : 1; }

// A value as the batch tool's messages echo it: its first 40 UTF-16 units
// (never half a code point) and an ellipsis when it is longer than 41.
std::string ukazka(std::string_view text) {
  constexpr std::size_t kUkazka = 40;
  std::size_t delka = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) delka += jednotekUtf16(b);
  }
  if (delka <= kUkazka + 1) return std::string(text);
  std::size_t jednotek = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (jednotek + jednotekUtf16(b) > kUkazka) break;
    jednotek += jednotekUtf16(b);
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i)) + "\u2026";
}

// The message with each quoted value shortened by ukazka, as the batch tool
// shortens every option's message.
std::string zkratHodnoty(std::string_view zprava) {
  std::string vysledek;
  std::size_t i = 0;
  for (;;) {
    const std::size_t od = zprava.find('"', i);
    const std::size_t po = od == std::string_view::npos ? od : zprava.find('"', od + 1);
    if (po == std::string_view::npos) break;
    vysledek += zprava.substr(i, od + 1 - i);
    vysledek += ukazka(zprava.substr(od + 1, po - od - 1));
    vysledek += '"';
    i = po + 1;
  }
  vysledek += zprava.substr(i);
  return vysledek;
}

[[noreturn]] void odmitni(std::string_view zprava) { throw py::value_error(zkratHodnoty(zprava)); }

// The offsets are read with the full stop alone: the module has no regional
// settings, so that a script reads the same everywhere.
constexpr Oddelovac kCteni{};

[[noreturn]] void odmitniPosun(VadaPosunu vada, std::string_view x, std::string_view y) {
  odmitni(textVadyPosunu(vada, Ctenar::Davka, ukazka(x), ukazka(y), kCteni));
}

SlozkaPosunu slozka(std::string_view text, VadaPosunu neniCislo) {
  std::optional<SlozkaPosunu> s = ctiSlozkuPosunu(text, kCteni);
  if (s) return std::move(*s);
  const auto vada = vadaDesetinneho(text, kCteni);
  const std::string volba = neniCislo == VadaPosunu::NeniCisloX ? "--offset-x" : "--offset-y";
  if (vada == VadaDesetinneho::PrilisVelke)
    odmitni(volba + " \"" + ukazka(text) + "\" is too large to be represented");
  if (vada == VadaDesetinneho::PrilisMale) {
    std::array<char, 16> nejmensi{};
    char* const konec =
        std::to_chars(nejmensi.data(), nejmensi.data() + nejmensi.size(),
                      std::numeric_limits<long double>::min(), std::chars_format::general, 2)
            .ptr;
    odmitni(volba + " \"" + ukazka(text) +
            "\" is too small to be represented: the smallest is about " +
            std::string(nejmensi.data(), konec));
  }
  odmitniPosun(neniCislo, text, text);
}

VadaPosunu neniCislo(std::string_view osa) {
  return osa == "y" ? VadaPosunu::NeniCisloY : VadaPosunu::NeniCisloX;
}

Posun ctiPosunModulu(std::string_view x, std::string_view y) {
  Posun p(slozka(x, VadaPosunu::NeniCisloX), slozka(y, VadaPosunu::NeniCisloY));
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
  return *p;
}

// A start as --start takes it: the first game's eight numbers, or a state
// line's numbers as typed (empty when neither).
struct StartModulu {
  std::optional<StartHry> hra;
  std::vector<std::string> texty;
};

// A number as the messages of --start write it: three significant digits.
std::string kratce(long double x) {
  std::array<char, 64> b{};
  char* const konec =
      std::to_chars(b.data(), b.data() + b.size(), x, std::chars_format::general, 3).ptr;
  return {b.data(), konec};
}

// The batch tool's words for a start that is none (batch/reference_options.cpp).
void zkontrolujStart(const StartHry& s) {
  const auto vada = vadaStartu(s);
  if (!vada) return;
  const MezeStolu m = mezeStolu();
  const auto mez = [](float x) { return cisloText(x, Oddelovac(U'.')); };
  switch (*vada) {
    case VadaStartu::NeniKonecny:
      odmitni("--start takes finite numbers only");
    case VadaStartu::MimoStul:
      odmitni("--start puts a ball off the table (its centre must lie within x " + mez(m.xOd) +
              ".." + mez(m.xDo) + " and y " + mez(m.yOd) + ".." + mez(m.yDo) + ")");
    case VadaStartu::Prekryti:
      odmitni("--start puts the balls into each other (their centres must be at least " +
              mez(m.odstup) + " apart)");
    case VadaStartu::Klid:
      odmitni("--start leaves both balls at rest");
  }
}

// Each value of the game as F holds it, and the game checked again in them.
template <class F>
void zkontrolujHodnoty(const StartHry& s, const std::string& presnost) {
  using L = long double;
  StartHry zaokrouhleny{};
  for (std::size_t i = 0; i < s.size(); ++i) {
    try {
      zaokrouhleny[i] = static_cast<L>(storeAs<F>(s[i]));
    } catch (const FloatError&) {
      zaokrouhleny[i] = std::numeric_limits<L>::infinity();
    }
    if (!std::isfinite(zaokrouhleny[i]))
      odmitni("--start: " + kratce(s[i]) + " is more than " + presnost + " can hold");
    if (s[i] != 0 && zaokrouhleny[i] == 0)
      odmitni("--start: " + kratce(s[i]) + " rounds to 0 in " + presnost);
    L nejmensi = std::numeric_limits<L>::min();
    if constexpr (std::is_floating_point_v<F>) nejmensi = std::numeric_limits<F>::min();
    if (zaokrouhleny[i] != 0 && std::fabs(zaokrouhleny[i]) < nejmensi)
      odmitni("--start: " + kratce(s[i]) + " is subnormal in " + presnost +
              " (its smallest normal number is " + kratce(nejmensi) + ")");
  }
  if (vadaStartu(zaokrouhleny))
    odmitni("--start rounded to " + presnost + " is no start; give values " + presnost +
            " can hold");
}

int bituPresnosti(Presnost p) {
  if (p.druh == Presnost::Druh::Cislice)
    return static_cast<int>(std::ceil(p.cislic * std::log2(10.0L)));
  return vPresnosti(p, [](auto typ) { return std::numeric_limits<decltype(typ)>::digits; });
}

StartHry hraStavu(const std::vector<long double>& h, std::size_t skupina) {
  StartHry s{};
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = h[2 + 8 * skupina + i];
  return s;
}

// --start's text read and checked as the batch tool reads it in p.
StartModulu ctiStartModulu(const std::optional<std::string>& typed, Presnost p) {
  StartModulu start;
  if (!typed) return start;
  // A state line pasted whole brings the line end the tool writes.
  const std::size_t od = typed->find_first_not_of(" \t\n\v\f\r");
  const std::size_t po = typed->find_last_not_of(" \t\n\v\f\r");
  const std::string text = od == std::string::npos ? "" : typed->substr(od, po + 1 - od);
  std::vector<std::string> casti;
  for (std::size_t i = 0;;) {
    const std::size_t c = text.find(',', i);
    casti.push_back(text.substr(i, c == std::string::npos ? c : c - i));
    if (c == std::string::npos) break;
    i = c + 1;
  }
  const bool stav = casti.size() == pocetCiselStavu(4);
  if (!stav && casti.size() != 8) {
    odmitni("--start takes eight numbers x1,y1,vx1,vy1,x2,y2,vx2,vy2 or the " +
            std::to_string(pocetCiselStavu(4)) + " of a state line, not \"" + text + "\"");
  }
  std::vector<long double> hodnoty;
  for (const std::string& c : casti) {
    const auto d = ctiDesetinne(c, Oddelovac(U'.'));
    if (!d) odmitni("--start: \"" + c + "\" is not a finite decimal number");
    hodnoty.push_back(*d);
  }
  const std::string presnost = nazevPresnosti(p);
  if (!stav) {
    StartHry s{};
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = hodnoty[i];
    zkontrolujStart(s);
    vPresnosti(p, [&](auto typ) { zkontrolujHodnoty<decltype(typ)>(s, presnost); });
    start.hra = s;
    return start;
  }
  for (std::size_t skupina : {0, 1}) zkontrolujStart(hraStavu(hodnoty, skupina));
  const long double hranice = std::ldexp(1.0L, bituPresnosti(p));
  const char* const nazvy[] = {"clock", "target"};
  for (std::size_t i : {0, 1}) {
    const long double t = hodnoty[i];
    if (t < 0 || t >= hranice) {
      std::array<char, 32> b{};
      char* const konec = std::to_chars(b.data(), b.data() + b.size(), static_cast<double>(hranice),
                                        std::chars_format::fixed, 0)
                              .ptr;
      odmitni(std::string("--start: the ") + nazvy[i] + " " + kratce(t) +
              " lies outside what the " + presnost + " clock counts in whole time units (0 up to " +
              std::string(b.data(), konec) + ")");
    }
  }
  for (std::size_t skupina : {0, 1}) {
    vPresnosti(p, [&](auto typ) {
      zkontrolujHodnoty<decltype(typ)>(hraStavu(hodnoty, skupina), presnost);
    });
  }
  start.texty = std::move(casti);
  return start;
}

// The run started from start as the batch tool's spustOd starts it: false
// when it went on from a state, which needs no press of Start/Stop.
template <class F>
bool spustOd(Relace<F>& relace, const StartModulu& start, const Posun& posun) {
  relace.nastavPosun(posun);
  if (!start.texty.empty()) {
    std::vector<F> cisla;
    for (const std::string& t : start.texty) cisla.push_back(*ctiPresne<F>(t));
    relace.znovuZeStavu(stulStavu(cisla), cisla[1]);
    return false;
  }
  if (!start.hra) {
    relace.znovu();
    return true;
  }
  Kulecnik<F> sim;
  try {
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
    if (PyErr_WarnEx(PyExc_RuntimeWarning, h.c_str(), 1) != 0) throw py::error_already_set();
  }
}

// Raises KeyboardInterrupt (or what a signal handler raised) in the loop of
// a released lock.
void zkontrolujPreruseni() {
  const py::gil_scoped_acquire zamek;
  if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

template <class F>
std::string behText(long long tiku, bool divergence, bool stav, const StartModulu& start,
                    const Posun& posun, Oddelovac sep, Hlaseni& hlaseni) {
  std::string text;
  Relace<F> relace([&hlaseni](const std::string& z) { hlaseni.push_back(z); });
  Vystupy<F> vystupy;
  const auto doTextu = [&text](std::string_view radek) {
    text += radek;
    text += "\r\n";
  };
  if (stav) {
    doTextu(hlavickaStavu(4));
  } else if (divergence) {
    vystupy.radekZaznamu = doTextu;
  } else {
    vystupy.radekLogu = doTextu;
  }
  relace.nastavOddelovac(sep);
  relace.nastavVystupy(std::move(vystupy));
  if (spustOd(relace, start, posun)) relace.stisk();
  for (long long t = 1; t <= tiku; ++t) {
    if (t % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
    try {
      if (!relace.tikni()) {
        hlaseni.push_back("tick " + std::to_string(t) + ": " +
                          textZastavenychHodin(static_cast<long double>(relace.sim.stul.cas)));
        break;
      }
      if (stav) doTextu(radekStavu(relace.sim.stul, relace.cilovyCas, sep));
    } catch (const FloatError& e) {
      // As the batch tool: the rest of the tick is abandoned, the next goes on.
      hlaseni.push_back("tick " + std::to_string(t) + ": " + e.what());
    }
  }
  return text;
}

template <class F>
std::string krokyText(long long kroku, bool stav, const StartModulu& start, const Posun& posun,
                      Oddelovac sep, Hlaseni& hlaseni) {
  std::string text;
  Relace<F> relace([&hlaseni](const std::string& z) { hlaseni.push_back(z); });
  Vystupy<F> vystupy;
  const auto doTextu = [&text](std::string_view radek) {
    text += radek;
    text += "\r\n";
  };
  if (stav) {
    doTextu(hlavickaStavu(4));
  } else {
    vystupy.radekLogu = doTextu;
  }
  relace.nastavOddelovac(sep);
  relace.nastavVystupy(std::move(vystupy));
  spustOd(relace, start, posun);
  for (long long n = 1; n <= kroku; ++n) {
    if (n % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
    try {
      relace.krok();
      if (stav) doTextu(radekStavu(relace.sim.stul, relace.cilovyCas, sep));
    } catch (const FloatError& e) {
      hlaseni.push_back("step " + std::to_string(n) + ": " + e.what());
    }
  }
  return text;
}

// The text a command prints: its offset and precision read, then the run
// of beh (given the stored type, the offset, the separator and where the
// messages go) without the interpreter's lock, then the messages as warnings.
template <class Fn>
py::bytes textPrikazu(std::string_view x, std::string_view y, std::string_view presnost,
                      const std::optional<std::string>& startText, std::uint32_t oddelovac,
                      Fn&& beh) {
  const Posun posun = ctiPosunModulu(x, y);
  const Presnost p = ctiPresnostModulu(presnost);
  const StartModulu start = ctiStartModulu(startText, p);
  const Oddelovac sep(static_cast<char32_t>(oddelovac));
  Hlaseni hlaseni;
  std::string text;
  {
    const py::gil_scoped_release bezZamku;
    text = vPresnosti(p, [&](auto typ) { return beh(typ, start, posun, sep, hlaseni); });
  }
  varuj(hlaseni);
  return {text};
}

py::bytes behModulu(long long tiku, bool divergence, bool stav,
                    const std::optional<std::string>& start, std::string_view x, std::string_view y,
                    std::string_view presnost, std::uint32_t oddelovac) {
  return textPrikazu(
      x, y, presnost, start, oddelovac,
      [&](auto typ, const StartModulu& s, const Posun& posun, Oddelovac sep, Hlaseni& hlaseni) {
        return behText<decltype(typ)>(tiku, divergence, stav, s, posun, sep, hlaseni);
      });
}

py::bytes krokyModulu(long long kroku, bool stav, const std::optional<std::string>& start,
                      std::string_view x, std::string_view y, std::string_view presnost,
                      std::uint32_t oddelovac) {
  return textPrikazu(
      x, y, presnost, start, oddelovac,
      [&](auto typ, const StartModulu& s, const Posun& posun, Oddelovac sep, Hlaseni& hlaseni) {
        return krokyText<decltype(typ)>(kroku, stav, s, posun, sep, hlaseni);
      });
}

// One run as the Simulation object drives it, whatever its stored type.
class Beh {
 public:
  virtual ~Beh() = default;
  Beh() = default;
  Beh(const Beh&) = delete;
  Beh& operator=(const Beh&) = delete;
  Beh(Beh&&) = delete;
  Beh& operator=(Beh&&) = delete;

  // Each returns with the lock released and the run's digits set.
  virtual void tikni(long long n) = 0;
  virtual void krok(long long n) = 0;
  virtual void obrat() = 0;
  virtual void behDo(double cas) = 0;
  virtual double cas() const = 0;
  virtual double cil() const = 0;
  virtual double energie() const = 0;
  virtual double vzdalenost() const = 0;
  virtual std::vector<std::array<double, 4>> koule() const = 0;
  virtual std::string textStavu() const = 0;
  std::vector<std::string> log;
  Hlaseni hlaseni;
};

template <class F>
class BehV final : public Beh {
 public:
  BehV(const StartModulu& start, const Posun& posun, Presnost p)
      : cislic_(p.druh == Presnost::Druh::Cislice ? p.cislic : 0) {
    const auto c = cislice();
    relace_ = std::make_unique<Relace<F>>([this](const std::string& z) { hlaseni.push_back(z); });
    Vystupy<F> vystupy;
    vystupy.radekLogu = [this](std::string_view radek) { log.emplace_back(radek); };
    relace_->nastavVystupy(std::move(vystupy));
    spustOd(*relace_, start, posun);
  }
  ~BehV() override {
    const auto c = cislice();
    relace_.reset();
  }
  BehV(const BehV&) = delete;
  BehV& operator=(const BehV&) = delete;
  BehV(BehV&&) = delete;
  BehV& operator=(BehV&&) = delete;

  void tikni(long long n) override {
    const auto c = cislice();
    for (long long i = 1; i <= n; ++i) {
      if (i % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
      if (!jedenTik()) break;
    }
  }
  void krok(long long n) override {
    const auto c = cislice();
    for (long long i = 1; i <= n; ++i) {
      if (i % kTikuMeziPreruseni == 0) zkontrolujPreruseni();
      try {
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
      k.push_back({static_cast<double>(b.x), static_cast<double>(b.y), static_cast<double>(b.vx),
                   static_cast<double>(b.vy)});
    }
    return k;
  }
  std::string textStavu() const override {
    const auto c = cislice();
    return radekStavu(relace_->sim.stul, relace_->cilovyCas, Oddelovac{});
  }

 private:
  // The run's digits while it computes, for Cislice; nothing otherwise.
  std::unique_ptr<NastaveniCislic> cislice() const {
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
      hlaseni.push_back(std::string("tick: ") + e.what());
    }
    return true;
  }

  int cislic_;
  std::unique_ptr<Relace<F>> relace_;
};

// The Python object: the run and the lock that keeps a second thread out of
// it while the first computes without the interpreter's lock.
class SimulaceModulu {
 public:
  SimulaceModulu(std::string_view presnost, std::string_view x, std::string_view y,
                 const std::optional<std::string>& startText) {
    const Posun posun = ctiPosunModulu(x, y);
    const Presnost p = ctiPresnostModulu(presnost);
    const StartModulu start = ctiStartModulu(startText, p);
    beh_ = vPresnosti(p, [&](auto typ) -> std::unique_ptr<Beh> {
      return std::make_unique<BehV<decltype(typ)>>(start, posun, p);
    });
    varuj(std::exchange(beh_->hlaseni, {}));
  }

  template <class Fn>
  void pocitej(Fn&& fn) {
    const std::unique_lock<std::mutex> z(zamek_, std::try_to_lock);
    if (!z.owns_lock()) throw std::runtime_error("the simulation is busy in another thread");
    {
      const py::gil_scoped_release bezZamku;
      fn(*beh_);
    }
    varuj(std::exchange(beh_->hlaseni, {}));
  }

  template <class Fn>
  auto cti(Fn&& fn) {
    const std::unique_lock<std::mutex> z(zamek_, std::try_to_lock);
    if (!z.owns_lock()) throw std::runtime_error("the simulation is busy in another thread");
    return fn(static_cast<const Beh&>(*beh_));
  }

  py::list log() {
    return cti([](const Beh& b) {
      py::list l;
      for (const std::string& r : b.log) l.append(py::str(r));
      return l;
    });
  }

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
  if (n < 0) throw py::value_error("n takes a whole number of 0 or more, not " + std::to_string(n));
  return n;
}

}  // namespace
}  // namespace trefomat::python

PYBIND11_MODULE(_trefomat, m) {
  using namespace trefomat;
  using namespace trefomat::python;
  m.doc() = "The simulation of Trefomat: trefomat-batch's run and step, and one run to drive.";
  m.attr("__version__") = TREFOMAT_VERSION;
  m.def(
      "check_offset_part",
      [](std::string_view text, std::string_view osa) { slozka(text, neniCislo(osa)); },
      py::arg("text"), py::arg("axis"));
  m.def(
      "check_precision", [](std::string_view nazev) { ctiPresnostModulu(nazev); }, py::arg("name"));
  m.def("run", &behModulu, py::arg("ticks"), py::arg("divergence"), py::arg("state"),
        py::arg("start"), py::arg("offset_x"), py::arg("offset_y"), py::arg("precision"),
        py::arg("separator"));
  m.def("step", &krokyModulu, py::arg("count"), py::arg("state"), py::arg("start"),
        py::arg("offset_x"), py::arg("offset_y"), py::arg("precision"), py::arg("separator"));

  py::class_<SimulaceModulu>(m, "Simulation")
      .def(py::init<std::string_view, std::string_view, std::string_view,
                    const std::optional<std::string>&>(),
           py::arg("precision"), py::arg("offset_x"), py::arg("offset_y"), py::arg("start"))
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
}
