// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/offset.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "trefomat/decimal.h"

namespace trefomat {
namespace {

// The message of each fault for each reader. {x} and {y} stand for the
// coordinates as typed, {priklad} for the example decimal, {nejmensi} for the
// smallest size a decimal may have, {x0}..{x1} and {y0}..{y1} for where ball
// 3's centre may lie, {odstup} for how far apart two centres must be. The
// page names its fields by their captions and leaves the typed values out:
// they stand in the fields beside the message, however long. A coordinate
// that does not read has a message for each reason it does not (cteni).
struct Zprava {
  VadaPosunu vada;
  VadaDesetinneho cteni;
  std::string_view okno;
  std::string_view davka;
  std::string_view strankaCesky;
  std::string_view strankaAnglicky;
};

constexpr Zprava kZpravy[] = {
    {VadaPosunu::NeniCisloX, VadaDesetinneho::NeniCislo,
     "Posun podél není desetinné číslo, jako {priklad} nebo 1e-4.",
     "--offset-x takes a decimal number such as {priklad} or 1e-4, not \"{x}\"",
     "Posun koule 3 podél (x) není desetinné číslo, jako {priklad} nebo 1e-4.",
     "Offset of ball 3 along (x) is not a decimal such as {priklad} or 1e-4."},
    {VadaPosunu::NeniCisloY, VadaDesetinneho::NeniCislo,
     "Posun napříč není desetinné číslo, jako {priklad} nebo 1e-4.",
     "--offset-y takes a decimal number such as {priklad} or 1e-4, not \"{y}\"",
     "Posun koule 3 napříč (y) není desetinné číslo, jako {priklad} nebo 1e-4.",
     "Offset of ball 3 across (y) is not a decimal such as {priklad} or 1e-4."},
    {VadaPosunu::NeniCisloX, VadaDesetinneho::PrilisMale,
     "Posun podél je příliš malý, než aby se dal vyjádřit: nejmenší je asi {nejmensi}.",
     "--offset-x \"{x}\" is too small to be represented: the smallest is about {nejmensi}",
     "Posun koule 3 podél (x) je příliš malý, než aby se dal vyjádřit: nejmenší je asi "
     "{nejmensi}.",
     "Offset of ball 3 along (x) is too small to be represented: the smallest is about "
     "{nejmensi}."},
    {VadaPosunu::NeniCisloY, VadaDesetinneho::PrilisMale,
     "Posun napříč je příliš malý, než aby se dal vyjádřit: nejmenší je asi {nejmensi}.",
     "--offset-y \"{y}\" is too small to be represented: the smallest is about {nejmensi}",
     "Posun koule 3 napříč (y) je příliš malý, než aby se dal vyjádřit: nejmenší je asi "
     "{nejmensi}.",
     "Offset of ball 3 across (y) is too small to be represented: the smallest is about "
     "{nejmensi}."},
    {VadaPosunu::NeniCisloX, VadaDesetinneho::PrilisVelke,
     "Posun podél je příliš velký, než aby se dal vyjádřit.",
     "--offset-x \"{x}\" is too large to be represented",
     "Posun koule 3 podél (x) je příliš velký, než aby se dal vyjádřit.",
     "Offset of ball 3 along (x) is too large to be represented."},
    {VadaPosunu::NeniCisloY, VadaDesetinneho::PrilisVelke,
     "Posun napříč je příliš velký, než aby se dal vyjádřit.",
     "--offset-y \"{y}\" is too large to be represented",
     "Posun koule 3 napříč (y) je příliš velký, než aby se dal vyjádřit.",
     "Offset of ball 3 across (y) is too large to be represented."},
    {VadaPosunu::MimoStulX, VadaDesetinneho::NeniCislo,
     "Posun podél dá kouli 3 mimo stůl: její střed musí ležet v x {x0} až {x1}.",
     "--offset-x {x} puts ball 3 off the table (its centre must lie within x {x0}..{x1})",
     "Posun koule 3 podél (x) ji dá mimo stůl: její střed musí ležet v x {x0} až {x1}.",
     "Offset of ball 3 along (x) puts it off the table: its centre must lie within x {x0} to "
     "{x1}."},
    {VadaPosunu::MimoStulY, VadaDesetinneho::NeniCislo,
     "Posun napříč dá kouli 3 mimo stůl: její střed musí ležet v y {y0} až {y1}.",
     "--offset-y {y} puts ball 3 off the table (its centre must lie within y {y0}..{y1})",
     "Posun koule 3 napříč (y) ji dá mimo stůl: její střed musí ležet v y {y0} až {y1}.",
     "Offset of ball 3 across (y) puts it off the table: its centre must lie within y {y0} to "
     "{y1}."},
    {VadaPosunu::DoKoule, VadaDesetinneho::NeniCislo, "Posun dá kouli 3 do koule 4.",
     "--offset-x {x} --offset-y {y} puts ball 3 into ball 4",
     "Posun koule 3 podél (x) a napříč (y) ji dá do koule 4: jejich středy musí být aspoň "
     "{odstup} od sebe.",
     "Offset of ball 3 along (x) and across (y) puts it into ball 4: their centres must be at "
     "least {odstup} apart."},
};

std::string_view slovaCtenare(const Zprava& z, Ctenar ctenar) {
  switch (ctenar) {
    case Ctenar::Okno:
      return z.okno;
    case Ctenar::Davka:
      return z.davka;
    case Ctenar::StrankaCesky:
      return z.strankaCesky;
    case Ctenar::StrankaAnglicky:
      return z.strankaAnglicky;
  }
  // A number from the page's module that names no reader.
  return {};
}

struct Dosazeni {
  std::string_view jmeno;
  std::string hodnota;
};

// The template with each {name} replaced, in one pass: a typed text that
// holds braces stays as it is.
std::string dosad(std::string_view sablona, std::initializer_list<Dosazeni> hodnoty) {
  std::string text;
  for (std::size_t i = 0; i < sablona.size();) {
    bool dosazeno = false;
    for (const Dosazeni& d : hodnoty) {
      if (sablona.substr(i).starts_with(d.jmeno)) {
        text += d.hodnota;
        i += d.jmeno.size();
        dosazeno = true;
        break;
      }
    }
    if (!dosazeno) text += sablona[i++];
  }
  return text;
}

}  // namespace

MezeStolu mezeStolu() {
  Simulace sim;
  sim.postavScenu();
  const TKoule& k = sim.stul.koule[2];
  const TKoule& druha = sim.stul.koule[3];
  return {k.r, sim.stul.sirka - k.r, k.r, sim.stul.vyska - k.r, k.r + druha.r};
}

std::optional<SlozkaPosunu> ctiSlozkuPosunu(std::string_view text, Oddelovac regionalni) {
  const std::optional<long double> v = ctiDesetinne(text, regionalni);
  if (!v) return std::nullopt;
  return SlozkaPosunu{*v, std::string(text), sTeckou(text, regionalni)};
}

std::optional<VadaPosunu> vadaPosunu(const Posun& posun) {
  // The start scene's moving ball of the second game, and the ball it meets.
  Kulecnik<long double> sim;
  sim.postavScenu(posun);
  const Koule<long double>& k = sim.stul.koule[2];
  const Koule<long double>& druha = sim.stul.koule[3];
  if (!(k.x >= k.r && k.x <= sim.stul.sirka - k.r)) return VadaPosunu::MimoStulX;
  if (!(k.y >= k.r && k.y <= sim.stul.vyska - k.r)) return VadaPosunu::MimoStulY;
  if (std::hypot(k.x - druha.x, k.y - druha.y) < k.r + druha.r) return VadaPosunu::DoKoule;
  return std::nullopt;
}

std::variant<Posun, VadaPosunu> ctiPosun(std::string_view x, std::string_view y,
                                         Oddelovac regionalni) {
  std::optional<SlozkaPosunu> sx = ctiSlozkuPosunu(x, regionalni);
  if (!sx) return VadaPosunu::NeniCisloX;
  std::optional<SlozkaPosunu> sy = ctiSlozkuPosunu(y, regionalni);
  if (!sy) return VadaPosunu::NeniCisloY;
  Posun p(std::move(*sx), std::move(*sy));
  if (const std::optional<VadaPosunu> vada = vadaPosunu(p)) return *vada;
  return p;
}

std::string textVadyPosunu(VadaPosunu vada, Ctenar ctenar, std::string_view x, std::string_view y,
                           Oddelovac sep) {
  // Why the coordinate at fault does not read, from its whole text.
  VadaDesetinneho cteni = VadaDesetinneho::NeniCislo;
  if (vada == VadaPosunu::NeniCisloX || vada == VadaPosunu::NeniCisloY) {
    cteni = vadaDesetinneho(vada == VadaPosunu::NeniCisloX ? x : y, sep)
                .value_or(VadaDesetinneho::NeniCislo);
  }
  std::string_view sablona;
  for (const Zprava& z : kZpravy) {
    if (z.vada == vada && z.cteni == cteni) sablona = slovaCtenare(z, ctenar);
  }
  const MezeStolu m = mezeStolu();
  // Appended rather than "0" + ...: GCC 12's -Wrestrict misreads the insert
  // at the front of a temporary string in a Release build.
  std::string priklad = "0";
  priklad += sep.bajty();
  priklad += "001";
  return dosad(sablona, {{"{priklad}", priklad},
                         {"{nejmensi}", nejmensiDesetinne(sep)},
                         {"{x0}", cisloText(m.xOd, sep)},
                         {"{x1}", cisloText(m.xDo, sep)},
                         {"{y0}", cisloText(m.yOd, sep)},
                         {"{y1}", cisloText(m.yDo, sep)},
                         {"{odstup}", cisloText(m.odstup, sep)},
                         {"{x}", std::string(x)},
                         {"{y}", std::string(y)}});
}

std::string nejmensiDesetinne(Oddelovac sep) {
  // Two digits, from the decimal logarithm in double: the same text in every
  // build, whatever its libc can print of a long double.
  const double lg = std::log10(2.0) * (std::numeric_limits<long double>::min_exponent - 1);
  const double exponent = std::floor(lg);
  char mantisa[8];
  std::snprintf(mantisa, sizeof mantisa, "%.1f", std::pow(10.0, lg - exponent));
  std::string text;
  text += mantisa[0];
  text += sep.bajty();
  text += mantisa[2];
  text += 'e';
  text += std::to_string(static_cast<int>(exponent));
  return text;
}

DrzenyPosun drzenyPosun(const Posun& posun) {
  Simulace sim;
  sim.postavScenu(posun);
  const TKoule& prvni = sim.stul.koule[0];
  const TKoule& k = sim.stul.koule[2];
  // float's spacing in [128, 256), where the table's largest coordinate lies.
  const long double rozliseni = std::ldexp(1.0L, 8 - std::numeric_limits<float>::digits);
  const auto slozka = [rozliseni](const SlozkaPosunu& s, float kde, float od) {
    DrzenaSlozka d;
    d.hodnota = static_cast<long double>(kde) - static_cast<long double>(od);
    d.zmizi = s.hodnota != 0 && d.hodnota == 0;
    d.podRozlisenim = s.hodnota != 0 && std::fabs(s.hodnota) < rozliseni;
    return d;
  };
  return {slozka(posun.x, k.x, prvni.x), slozka(posun.y, k.y, prvni.y)};
}

}  // namespace trefomat
