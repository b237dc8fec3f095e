// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/trajectory.h"

#include <cmath>

#include "trefomat/fp.h"

namespace trefomat {

namespace {

// How far a line's time has faded the colours; one exp a line, not one a ball.
long double slabnuti(float cas) {
  const long double f = std::exp(-static_cast<long double>(cas) / 1000);
  if (std::isinf(f)) throwFloatError(FloatError::Kind::Overflow);
  return f;
}

TColor vyblednuti(TColor barva, long double f) {
  // Blue is every bit above green, an integer division meant as such.
  const long double kanaly[3] = {
      static_cast<long double>(barva / 65536),  // NOLINT(bugprone-integer-division)
      static_cast<long double>((barva / 256) % 256), static_cast<long double>(barva % 256)};
  std::uint64_t b = static_cast<std::uint64_t>(roundHalfEven(f * kanaly[0]));
  std::uint64_t g = static_cast<std::uint64_t>(roundHalfEven(f * kanaly[1]));
  std::uint64_t r = static_cast<std::uint64_t>(roundHalfEven(f * kanaly[2]));
  // Integer arithmetic wraps as the colour is assembled; only its low 32
  // bits are kept.
  return static_cast<TColor>(b * 65536 + g * 256 + r);
}

}  // namespace

TColor vyblednuti(TColor barva, float cas) { return vyblednuti(barva, slabnuti(cas)); }

void kresliTrajektorie(const ZdrojRadku& log, Oddelovac sep, const Paleta& paleta, float& casRadku,
                       std::vector<TBod>& body, const std::function<void()>& lichaHlavicka,
                       KresliciPlocha& plocha) {
  const std::string hlavicka = log.pocet > 0 ? log.radek(0) : std::string();
  const std::size_t tabulatory = pocetTabulatoru(hlavicka);
  if (tabulatory % 2 != 0 && lichaHlavicka) lichaHlavicka();
  const std::size_t n = tabulatory / 2;

  body.resize(n);
  std::vector<TBod> predchozi(n);
  fNactiRadek(log.pocet > 1 ? log.radek(1) : std::string(), sep, casRadku, body);

  // The first pass reads line 1 again: its segments have no length but it
  // sets the pen like every pass.
  for (std::size_t k = 1; k < log.pocet; ++k) {
    predchozi = body;
    fNactiRadek(log.radek(k), sep, casRadku, body);
    if (n == 0) continue;
    const long double f = slabnuti(casRadku);
    for (std::size_t j = 0; j < n; ++j) {
      // Balls beyond the palette reuse its colours in turn.
      plocha.nastavPero(vyblednuti(paleta[j % paleta.size()], f));
      plocha.usecka(roundHalfEven(predchozi[j].x), roundHalfEven(predchozi[j].y),
                    roundHalfEven(body[j].x), roundHalfEven(body[j].y));
    }
  }
}

}  // namespace trefomat
