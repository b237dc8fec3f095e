// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.ipp"

namespace trefomat {

// Turns a refused offset into the fields at fault and a message, or passes the accepted offset on;
// DoKoule marks both fields.
PoleVady poleVady(VadaPosunu vada) {
  return {vada == VadaPosunu::NeniCisloX || vada == VadaPosunu::MimoStulX ||
              vada == VadaPosunu::DoKoule,
          vada == VadaPosunu::NeniCisloY || vada == VadaPosunu::MimoStulY ||
              vada == VadaPosunu::DoKoule};
}

CteniPosunu ctiPosunRelace(std::string_view x, std::string_view y, Oddelovac sep, Ctenar ctenar) {
  CteniPosunu vysledek;
  auto cteni = ctiPosun(x, y, sep);
  // Exactly one of posun and vada gets set; on success zprava stays empty and both flags false.
  if (auto* posun = std::get_if<Posun>(&cteni)) {
    vysledek.posun = std::move(*posun);
    return vysledek;
  }
  const VadaPosunu vada = std::get<VadaPosunu>(cteni);
  vysledek.vada = vada;
  vysledek.zprava = textVadyPosunu(vada, ctenar, x, y, sep);
  const PoleVady pole = poleVady(vada);
  vysledek.vadaX = pole.x;
  vysledek.vadaY = pole.y;
  return vysledek;
}

// The header's extern template declarations rely on these two definitions when linking.
template class Relace<float>;
template Stul<float> stulStavu(const std::vector<float>&);

}  // namespace trefomat
