// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module: one run of the table view as the desktop drives it
// (Relace), keeping the position log, the distance record and the trail
// points it hands out, and its growth fit. The page and
// the command-line twin call these functions; all text they get back is
// UTF-8 in the module's memory, valid until the next call that changes it.
#include <emscripten/emscripten.h>

#if !defined(TREFOMAT_VERSION) || !defined(TREFOMAT_COMPILER)
#error "TREFOMAT_VERSION and TREFOMAT_COMPILER come from CMake"
#endif

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/decimal.h"
#include "trefomat/growth.h"
#include "trefomat/log.h"
#include "trefomat/offset.h"
#include "trefomat/run.h"
#include "trefomat/session.h"
#include "trefomat_commit.h"

namespace trefomat::web {
namespace {

struct Stranka {
  Stranka() : relace([this](const std::string& zprava) { hlaseni += zprava + '\n'; }) {
    nastavVystupy();
  }

  Relace<float> relace;
  // Since the last start over: the log as "Uložit" saves it and the record
  // as trefomat-batch run --divergence writes it, each line ending in CR LF.
  std::string log;
  std::string zaznam;
  bool logovat = true;
  bool zaznamenavat = true;
  // The table's consistency messages and the floating-point errors of ticks,
  // one a line, until the caller takes them.
  std::string hlaseni;
  std::optional<Posun> precteny;
  std::string text;
  std::vector<float> koule;
  // The positions for the trails: time and every ball's x and y, as the run
  // hands them out, until the page takes them.
  std::vector<float> body;
  double cislaRustu[7] = {};
  // The start of the last echo, x, y and r of every ball: the outlines,
  // shown from its reversal while it runs and its return stands.
  std::vector<float> obrysy;
  // The run as ulozKopii() left it, and the outlines of its echo, for
  // obnovKopii(): the twin's echoes run back from copies of one forward run,
  // as the batch tool's do.
  std::optional<Relace<float>> kopie;
  std::vector<float> obrysyKopie;

  static void pridejRadek(std::string& kam, std::string_view radek) {
    kam.append(radek);
    kam.append("\r\n");
  }

  void nastavVystupy() {
    Vystupy<float> v;
    v.zacinaZnovu = [this] {
      body.clear();
      obrysy.clear();
      log.clear();
      zaznam.clear();
    };
    if (logovat) v.radekLogu = [this](std::string_view radek) { pridejRadek(log, radek); };
    if (zaznamenavat)
      v.radekZaznamu = [this](std::string_view radek) { pridejRadek(zaznam, radek); };
    v.polohy = [this](const TStul& stul) {
      body.push_back(stul.cas);
      for (const TKoule& k : stul.koule) body.insert(body.end(), {k.x, k.y});
    };
    relace.nastavVystupy(std::move(v));
  }
};

Stranka& stranka() {
  static Stranka s;
  return s;
}

const char* vrat(std::string t) {
  stranka().text = std::move(t);
  return stranka().text.c_str();
}

// A floating-point error ends what was asked for; its message waits in
// hlaseni, as the window shows it in a box.
template <class Telo>
bool bezChyby(Telo&& telo) {
  try {
    telo();
    return true;
  } catch (const FloatError& e) {
    stranka().hlaseni += std::string(e.what()) + '\n';
    return false;
  }
}

}  // namespace
}  // namespace trefomat::web

using trefomat::web::stranka;
using namespace trefomat;

extern "C" {

/// Which of the log and the record the run keeps (the twin needs only one).
EMSCRIPTEN_KEEPALIVE void nastavZapis(int logovat, int zaznamenavat) {
  stranka().logovat = logovat != 0;
  stranka().zaznamenavat = zaznamenavat != 0;
  stranka().nastavVystupy();
}

/// The decimal separator of the text from the next start over on (a code
/// point: '.' or ',').
EMSCRIPTEN_KEEPALIVE void nastavOddelovac(std::uint32_t znak) {
  stranka().relace.nastavOddelovac(Oddelovac(static_cast<char32_t>(znak)));
}

/// Reads an offset as typed, x and y of delkaX and delkaY bytes, with sep as
/// the regional separator: -1 when it can start a run (it is then kept for
/// nastavPosun), otherwise the VadaPosunu. Every byte counts: a zero byte
/// within a field is no end of its text.
EMSCRIPTEN_KEEPALIVE int ctiPosun(const char* x, std::size_t delkaX, const char* y,
                                  std::size_t delkaY) {
  auto cteni = trefomat::ctiPosun({x, delkaX}, {y, delkaY}, stranka().relace.oddelovac());
  if (const auto* vada = std::get_if<VadaPosunu>(&cteni)) {
    stranka().precteny.reset();
    return static_cast<int>(*vada);
  }
  stranka().precteny = std::get<Posun>(std::move(cteni));
  return -1;
}

/// The fields a refused offset (a VadaPosunu) is at fault in: 1 for the one
/// along, 2 for the one across, 3 for both.
EMSCRIPTEN_KEEPALIVE int vadnaPole(int vada) {
  const PoleVady pole = poleVady(static_cast<VadaPosunu>(vada));
  return (pole.x ? 1 : 0) | (pole.y ? 2 : 0);
}

/// The message for a refused offset in the words of ctenar, a Ctenar, with
/// the coordinates as ctiPosun took them.
EMSCRIPTEN_KEEPALIVE const char* textVady(int vada, int ctenar, const char* x, std::size_t delkaX,
                                          const char* y, std::size_t delkaY) {
  return web::vrat(textVadyPosunu(static_cast<VadaPosunu>(vada), static_cast<Ctenar>(ctenar),
                                  {x, delkaX}, {y, delkaY}, stranka().relace.oddelovac()));
}

/// Why a coordinate of the offset that does not read (delka bytes) is
/// refused in the batch tool's words, when it has a decimal's form but a size
/// long double cannot hold; "" for any other text.
EMSCRIPTEN_KEEPALIVE const char* mimoRozsah(const char* text, std::size_t delka) {
  const auto vada = vadaDesetinneho({text, delka}, stranka().relace.oddelovac());
  if (!vada || *vada == VadaDesetinneho::NeniCislo) return web::vrat({});
  if (*vada == VadaDesetinneho::PrilisVelke) return web::vrat("is too large to be represented");
  return web::vrat("is too small to be represented: the smallest is about " +
                   nejmensiDesetinne(Oddelovac()));
}

/// The offset last read by ctiPosun becomes the one the next start over
/// builds the scene with.
EMSCRIPTEN_KEEPALIVE void nastavPosun() {
  if (stranka().precteny) stranka().relace.nastavPosun(*stranka().precteny);
}

/// Starts over, as "Znovu" does: the scene with the offset set, time 0,
/// stopped; the log starts with its header and start line.
EMSCRIPTEN_KEEPALIVE void znovu() { stranka().relace.znovu(); }

/// A press of Start/Stop, as in the table view: a pause that leaves the
/// ticks where an unbroken run has them.
EMSCRIPTEN_KEEPALIVE int stisk() {
  web::bezChyby([] { stranka().relace.prepni(); });
  return stranka().relace.bezi() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int bezi() { return stranka().relace.bezi() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int tikuVIntervalu() { return stranka().relace.tikuVIntervalu(); }

/// One tick: 1, or 0 when the clock cannot move any more (the run stops),
/// or 2 after a floating-point error (the rest of the tick is abandoned, as
/// in the window; its message goes to hlaseni).
EMSCRIPTEN_KEEPALIVE int tikni() {
  bool dal = true;
  if (!web::bezChyby([&dal] { dal = stranka().relace.tikni(); })) return 2;
  return dal ? 1 : 0;
}

/// One tick while the run is stopped (→), as in the table view: 1, or 0
/// while running, when the clock cannot move any more or after a
/// floating-point error (its message goes to hlaseni).
EMSCRIPTEN_KEEPALIVE int dalsiTik() {
  if (stranka().relace.bezi()) return 0;
  bool dal = true;
  return web::bezChyby([&dal] { dal = stranka().relace.dalsiTik(); }) && dal ? 1 : 0;
}

/// Obrátit čas, between ticks, running or not (Relace::obrat): 1 while the
/// echo it starts runs, 0 when it came back at once (nothing to mirror).
EMSCRIPTEN_KEEPALIVE int obrat() {
  web::Stranka& s = stranka();
  s.relace.obrat();
  if (const auto& o = s.relace.ozvena()) {
    s.obrysy.clear();
    for (const TKoule& k : o->start.koule) s.obrysy.insert(s.obrysy.end(), {k.x, k.y, k.r});
  }
  return s.relace.ozvenaBezi() ? 1 : 0;
}
/// The time left to the echo's return, or -1 while none runs.
EMSCRIPTEN_KEEPALIVE double zbyvaDoNavratu() {
  const auto z = stranka().relace.zbyvaDoNavratu();
  return z ? static_cast<double>(*z) : -1.0;
}
/// The outlines of the last echo's start: x, y and r of each ball, three
/// floats each, pocetObrysu() of them; none before the first reversal
/// that had time to mirror, nor after a start over.
EMSCRIPTEN_KEEPALIVE const float* obrysy() { return stranka().obrysy.data(); }
EMSCRIPTEN_KEEPALIVE int pocetObrysu() {
  const web::Stranka& s = stranka();
  return s.relace.ozvenaBezi() || s.relace.navrat() ? static_cast<int>(s.obrysy.size() / 3) : 0;
}
/// The last return (Relace::navrat): its time for hra -1, else game hra's
/// summed distance from its start; -1 before one.
EMSCRIPTEN_KEEPALIVE double navrat(int hra) {
  const auto& n = stranka().relace.navrat();
  if (!n) return -1.0;
  if (hra < 0) return static_cast<double>(n->cas);
  return static_cast<double>(n->vzdalenost[hra == 0 ? 0 : 1]);
}

/// Keeps a copy of the run as it stands, to come back to it with
/// obnovKopii(): an echo run back from it, the run forward goes on from there
/// as if it had never been reversed. The outputs stay those set last.
EMSCRIPTEN_KEEPALIVE void ulozKopii() {
  web::Stranka& s = stranka();
  s.kopie = s.relace;
  s.obrysyKopie = s.obrysy;
}
/// The run as ulozKopii() kept it: 1, or 0 (nothing changes) when none is kept.
EMSCRIPTEN_KEEPALIVE int obnovKopii() {
  web::Stranka& s = stranka();
  if (!s.kopie) return 0;
  s.relace = *s.kopie;
  s.obrysy = s.obrysyKopie;
  s.nastavVystupy();
  return 1;
}

/// The program's version, as trefomat-batch --version prints it.
EMSCRIPTEN_KEEPALIVE const char* verze() { return TREFOMAT_VERSION; }
/// The commit of the page's source and the compiler that built it, as the
/// batch tool's outputs record them beside the version.
EMSCRIPTEN_KEEPALIVE const char* commit() { return TREFOMAT_COMMIT; }
EMSCRIPTEN_KEEPALIVE const char* prekladac() { return TREFOMAT_COMPILER; }

EMSCRIPTEN_KEEPALIVE int zrychli() { return stranka().relace.zrychli() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int zpomal() { return stranka().relace.zpomal() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int indexRychlosti() {
  return static_cast<int>(stranka().relace.indexRychlosti());
}
EMSCRIPTEN_KEEPALIVE int pocetRychlosti() { return static_cast<int>(kRychlosti.size()); }
EMSCRIPTEN_KEEPALIVE const char* nazevRychlosti() {
  return web::vrat(std::string(stranka().relace.rychlost().nazev));
}

EMSCRIPTEN_KEEPALIVE double cas() { return stranka().relace.sim.stul.cas; }
/// Why the run stopped when tikni() returned 0, in the batch tool's words.
EMSCRIPTEN_KEEPALIVE const char* textHodin() {
  return web::vrat(textZastavenychHodin(static_cast<long double>(stranka().relace.sim.stul.cas)));
}
EMSCRIPTEN_KEEPALIVE double vzdalenost() { return stranka().relace.sim.fVzdalenost(); }
/// The time the games parted, or -1 before.
EMSCRIPTEN_KEEPALIVE double casRozchodu() {
  const auto c = stranka().relace.casRozchodu();
  return c ? static_cast<double>(*c) : -1.0;
}
/// Where the games parted (slozka 0 for x, 1 for y), or -1 before.
EMSCRIPTEN_KEEPALIVE double mistoRozchodu(int slozka) {
  const auto& r = stranka().relace.rozchod();
  if (!r) return -1.0;
  return slozka == 0 ? r->x : r->y;
}
EMSCRIPTEN_KEEPALIVE double sirkaStolu() { return stranka().relace.sim.stul.sirka; }
EMSCRIPTEN_KEEPALIVE double vyskaStolu() { return stranka().relace.sim.stul.vyska; }

/// The balls as x, y, r, game (skupina) and colour (0x00BBGGRR), five floats
/// each; pocetKouli() of them.
EMSCRIPTEN_KEEPALIVE const float* koule() {
  web::Stranka& s = stranka();
  s.koule.clear();
  for (const TKoule& k : s.relace.sim.stul.koule) {
    s.koule.insert(s.koule.end(),
                   {k.x, k.y, k.r, static_cast<float>(k.skupina), static_cast<float>(k.barva)});
  }
  return s.koule.data();
}
EMSCRIPTEN_KEEPALIVE int pocetKouli() {
  return static_cast<int>(stranka().relace.sim.stul.koule.size());
}

/// The number text of the log (15 digits) for a stored float.
EMSCRIPTEN_KEEPALIVE const char* cisloText(float v) {
  return web::vrat(trefomat::cisloText(v, stranka().relace.oddelovac()));
}
/// A coordinate of the offset the table's scene was built with (slozka 0 for
/// x, 1 for y) as typed, with the separator set and a small exponent letter,
/// as the desktop's view shows it; a computed one as number text.
EMSCRIPTEN_KEEPALIVE const char* posunStolu(int slozka) {
  const Posun& p = stranka().relace.posun();
  const SlozkaPosunu& s = slozka == 0 ? p.x : p.y;
  const Oddelovac sep = stranka().relace.oddelovac();
  if (s.desetinne.empty()) return web::vrat(trefomat::cisloText(s.hodnota, sep));
  std::string text;
  for (const char c : s.desetinne) {
    if (c == '.') {
      text += sep.bajty();
    } else {
      text += c == 'E' ? 'e' : c;
    }
  }
  return web::vrat(std::move(text));
}

/// Whether the table holds that coordinate as typed: 0 when it does, 1 when
/// it lies below what float resolves on the table, 2 when it rounds away
/// (drzenyPosun, as the batch tool warns).
EMSCRIPTEN_KEEPALIVE int varovaniPosunu(int slozka) {
  const DrzenyPosun d = drzenyPosun(stranka().relace.posun());
  const DrzenaSlozka& s = slozka == 0 ? d.x : d.y;
  return s.zmizi ? 2 : s.podRozlisenim ? 1 : 0;
}

/// The coordinate the table holds, as number text with the separator set and
/// its exponent letter as the batch tool writes it.
EMSCRIPTEN_KEEPALIVE const char* drzenyPosunStolu(int slozka) {
  const DrzenyPosun d = drzenyPosun(stranka().relace.posun());
  // Two floats' difference: double holds it exactly.
  const double v = static_cast<double>(slozka == 0 ? d.x.hodnota : d.y.hodnota);
  return web::vrat(trefomat::cisloText(v, stranka().relace.oddelovac()));
}

EMSCRIPTEN_KEEPALIVE const char* logText() { return stranka().log.c_str(); }
EMSCRIPTEN_KEEPALIVE std::size_t delkaLogu() { return stranka().log.size(); }
EMSCRIPTEN_KEEPALIVE const char* zaznamText() { return stranka().zaznam.c_str(); }
EMSCRIPTEN_KEEPALIVE std::size_t delkaZaznamu() { return stranka().zaznam.size(); }
/// The trail positions since the last zahodBody(): pocetBodu() floats, in
/// rows of 1 + 2 pocetKouli().
EMSCRIPTEN_KEEPALIVE const float* body() { return stranka().body.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t pocetBodu() { return stranka().body.size(); }
EMSCRIPTEN_KEEPALIVE void zahodBody() { stranka().body.clear(); }

/// Forgets what the log and the record hold so far (the twin, having
/// written it out).
EMSCRIPTEN_KEEPALIVE void zahodText() {
  stranka().log.clear();
  stranka().zaznam.clear();
}

/// The messages since the last call, one a line.
EMSCRIPTEN_KEEPALIVE const char* hlaseni() {
  std::string h;
  h.swap(stranka().hlaseni);
  return web::vrat(std::move(h));
}

/// The growth fit of the record so far, as the chart computes it: 0 while
/// there is none; otherwise 1 and rust() holds lambda, lnZacatku, odCasu,
/// doCasu, r2, presvedcivy (0 or 1) and the doubling time.
EMSCRIPTEN_KEEPALIVE int prolozeni() {
  web::Stranka& s = stranka();
  const std::optional<Rust> r = s.relace.rust();
  if (!r) return 0;
  double* c = s.cislaRustu;
  c[0] = r->lambda;
  c[1] = r->lnZacatku;
  c[2] = r->odCasu;
  c[3] = r->doCasu;
  c[4] = r->r2;
  c[5] = r->presvedcivy() ? 1 : 0;
  c[6] = r->casDoZdvojeni();
  return 1;
}
EMSCRIPTEN_KEEPALIVE const double* rust() { return stranka().cislaRustu; }

}  // extern "C"
