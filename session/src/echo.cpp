// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/echo.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "trefomat/precisions.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"
// After precisions.h, which brings in Cislice's storeAs.
#include "session.ipp"

namespace trefomat {
namespace {

template <class F>
bool tikni(Relace<F>& relace) {
  if (relace.tikni()) return true;
  throw std::runtime_error(textZastavenychHodin(static_cast<long double>(relace.sim.stul.cas)));
}

// The run back from a copy of the forward run: reversed, and ticked until it
// is back; a run whose last tick never gets there (its clock stuck below the
// mirrored time) is abandoned after as many ticks again as it took forward.
template <class F>
std::array<long double, 2> zpet(Relace<F> relace, long long tiku) {
  relace.obrat();
  for (long long t = 0; relace.ozvenaBezi(); ++t) {
    if (t > 2 * tiku + 2) throw std::runtime_error("the echo does not reach its return");
    tikni(relace);
  }
  const Navrat<F>& n = *relace.navrat();
  return {static_cast<long double>(n.vzdalenost[0]), static_cast<long double>(n.vzdalenost[1])};
}

template <class F>
std::vector<VysledekOzveny> ozvenyV(Presnost p, const Posun& posun,
                                    const std::optional<StartHry>& start,
                                    const std::vector<long long>& casy,
                                    std::optional<long double> konec, int vlaken,
                                    const Hlasic& hlasic) {
  std::mutex zamek;
  const Hlasic jedenPoDruhem = [&zamek, &hlasic](const std::string& zprava) {
    const std::lock_guard l(zamek);
    if (hlasic) hlasic(zprava);
  };
  std::vector<VysledekOzveny> vysledky(casy.size());
  std::vector<Relace<F>> kopie;
  kopie.reserve(casy.size());
  try {
    Kulecnik<F> sim;
    postavPokus(sim, Pokus{posun, p, start, 0, 0});
    Relace<F> relace(jedenPoDruhem);
    relace.nastavPosun(posun);
    relace.znovu(sim.stul);
    relace.stisk();
    long long tiku = 0;
    for (long long cas : casy) {
      for (; tiku < cas / kTikOzveny; ++tiku) tikni(relace);
      kopie.push_back(relace);
    }
  } catch (...) {
    // The times not reached share the error that ended the forward run.
    for (std::size_t i = kopie.size(); i < casy.size(); ++i)
      vysledky[i].chyba = std::current_exception();
  }

  std::atomic<std::size_t> dalsi{0};
  std::atomic<std::size_t> prvniKonec{kopie.size()};
  const auto pracuj = [&] {
    // A copy made on this thread takes its digits: the forward run's.
    std::optional<NastaveniCislic> cislice;
    if constexpr (std::is_same_v<F, Cislice>) cislice.emplace(p.cislic);
    for (std::size_t i; (i = dalsi++) < kopie.size() && i < prvniKonec;) {
      try {
        vysledky[i].navrat = zpet(kopie[i], casy[i] / kTikOzveny);
      } catch (...) {
        vysledky[i].chyba = std::current_exception();
      }
      if (!konec || (!vysledky[i].chyba && vysledky[i].navrat[0] < *konec)) continue;
      std::size_t k = prvniKonec;
      while (i < k && !prvniKonec.compare_exchange_strong(k, i)) {
      }
    }
  };
  naVlaknech(vlaken, kopie.size(), pracuj);
  if (konec) vysledky.resize(std::min(vysledky.size(), prvniKonec.load() + 1));
  return vysledky;
}

}  // namespace

std::vector<VysledekOzveny> ozveny(Presnost p, const Posun& posun,
                                   const std::optional<StartHry>& start,
                                   const std::vector<long long>& casy,
                                   std::optional<long double> konec, int vlaken,
                                   const Hlasic& hlasic) {
  return vPresnosti(p, [&](auto typ) {
    return ozvenyV<decltype(typ)>(p, posun, start, casy, konec, vlaken, hlasic);
  });
}

}  // namespace trefomat
