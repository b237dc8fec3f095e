// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/trajectory.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "trefomat/fp.h"

namespace trefomat {

namespace {

// How far a line's time has faded the colours; one exp a line, not one a ball.
long double slabnuti(float cas) {
  const long double f = std::exp(-static_cast<long double>(cas) / 1000);
  if (std::isinf(f)) throwFloatError(FloatError::Kind::Overflow);
  return f;
}

// The colour from its channels, each given by kanal from its value.
template <class Kanal>
TColor slozBarvu(TColor barva, Kanal&& kanal) {
  // Blue is every bit above green, an integer division meant as such.
  const auto b =
      static_cast<std::uint64_t>(kanal(barva / 65536));  // NOLINT(bugprone-integer-division)
  const auto g = static_cast<std::uint64_t>(kanal((barva / 256) % 256));
  const auto r = static_cast<std::uint64_t>(kanal(barva % 256));
  // Integer arithmetic wraps as the colour is assembled; only its low 32
  // bits are kept.
  return static_cast<TColor>(b * 65536 + g * 256 + r);
}

std::int64_t kanal(long double f, TColor hodnota) {
  return roundHalfEven(f * static_cast<long double>(hodnota));
}

TColor vyblednuti(TColor barva, long double f) {
  return slozBarvu(barva, [f](TColor k) { return kanal(f, k); });
}

// Nearest pixel, halves to even, as roundHalfEven gives it for the float
// widened: rounding a float to an integer is exact in float already, and
// much cheaper there than in long double.
std::int64_t pixel(float v) {
  if (std::isnan(v)) throwFloatError(FloatError::Kind::Invalid);
  const float r = std::rint(v);
  if (r >= 0x1p63f || r < -0x1p63f) throwFloatError(FloatError::Kind::Invalid);
  return static_cast<std::int64_t>(r);
}

// vyblednuti for the lines of one fade: the palette's colours share a few
// channel values, so each is scaled and rounded once, not once a ball. A
// rounding that throws stores nothing and throws again when asked again.
class Vyblednuti {
 public:
  void nastav(long double f) {
    f_ = f;
    ++generace_;
  }
  TColor barva(TColor barva) {
    return slozBarvu(barva, [this](TColor k) {
      // A channel that is off stays off, unless the fade is not a number.
      if (k == 0 && !std::isnan(f_)) return std::int64_t{0};
      if (k >= kBajt) return kanal(f_, k);
      if (platne_[k] != generace_) {
        hodnota_[k] = kanal(f_, k);
        platne_[k] = generace_;
      }
      return hodnota_[k];
    });
  }

 private:
  static constexpr TColor kBajt = 256;
  long double f_ = 1;
  std::uint64_t generace_ = 0;
  std::array<std::uint64_t, kBajt> platne_{};  // the generace_ hodnota_ was rounded in
  std::array<std::int64_t, kBajt> hodnota_{};
};

// ZdrojRadku's lines by number for the reading in order.
class RadkyZeZdroje : public CtenarRadku {
 public:
  explicit RadkyZeZdroje(const ZdrojRadku& zdroj) : zdroj_(zdroj) {}
  std::string_view radek(std::size_t k) override {
    text_ = zdroj_.radek(k);
    return text_;
  }

 private:
  const ZdrojRadku& zdroj_;
  std::string text_;
};

}  // namespace

TColor vyblednuti(TColor barva, float cas) { return vyblednuti(barva, slabnuti(cas)); }

std::optional<FloatError::Kind> vadaKresleni(float cas, const std::vector<TBod>& body,
                                             const Paleta& paleta) {
  try {
    Vyblednuti barvy;
    barvy.nastav(slabnuti(cas));
    for (std::size_t j = 0; j < body.size(); ++j) {
      (void)barvy.barva(paleta[j % paleta.size()]);
      (void)pixel(body[j].x);
      (void)pixel(body[j].y);
    }
  } catch (const FloatError& e) {
    return e.kind();
  }
  return std::nullopt;
}

void kresliTrajektorie(const ZdrojRadku& log, Oddelovac sep, const Paleta& paleta, float& casRadku,
                       std::vector<TBod>& body, const std::function<void()>& lichaHlavicka,
                       KresliciPlocha& plocha) {
  RadkyZeZdroje cteni(log);
  kresliTrajektorie(log.pocet, cteni, sep, paleta, casRadku, body, lichaHlavicka, plocha);
}

void kresliTrajektorie(std::size_t pocet, CtenarRadku& cteni, Oddelovac sep, const Paleta& paleta,
                       float& casRadku, std::vector<TBod>& body,
                       const std::function<void()>& lichaHlavicka, KresliciPlocha& plocha) {
  const std::size_t tabulatory = pocet > 0 ? pocetTabulatoru(cteni.radek(0)) : 0;
  if (tabulatory % 2 != 0 && lichaHlavicka) lichaHlavicka();
  const std::size_t n = tabulatory / 2;

  body.resize(n);
  fNactiRadek(pocet > 1 ? cteni.radek(1) : std::string_view(), sep, casRadku, body);

  // Each segment starts where the last line's ended, so every point is
  // rounded once. The first pass draws from line 1 to line 1 again: its
  // segments have no length but it sets the pen like every pass. Reading a
  // line again stores the same values, so line 1 is read once.
  struct Pixel {
    std::int64_t x = 0;
    std::int64_t y = 0;
  };
  std::vector<Pixel> konce(n);
  Vyblednuti barvy;
  float casBarev = 0;
  for (std::size_t k = 1; k < pocet; ++k) {
    if (k > 1) fNactiRadek(cteni.radek(k), sep, casRadku, body);
    if (n == 0) continue;
    try {
      // Lines of the same time fade alike.
      if (k == 1 || !(casRadku == casBarev)) {
        barvy.nastav(slabnuti(casRadku));
        casBarev = casRadku;
      }
      for (std::size_t j = 0; j < n; ++j) {
        // Balls beyond the palette reuse its colours in turn.
        plocha.nastavPero(barvy.barva(paleta[j % paleta.size()]));
        const Pixel konec{pixel(body[j].x), pixel(body[j].y)};
        const Pixel zacatek = k == 1 ? konec : konce[j];
        plocha.usecka(zacatek.x, zacatek.y, konec.x, konec.y);
        konce[j] = konec;
      }
    } catch (const FloatError& e) {
      throw FloatErrorNaRadku(e.kind(), k + 1);
    }
  }
}

}  // namespace trefomat
