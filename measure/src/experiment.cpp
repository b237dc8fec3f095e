// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/experiment.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "trefomat/precisions.h"
#include "trefomat/reference.h"
#include "trefomat/run.h"

namespace trefomat {

namespace {

constexpr std::string_view kCislice = "digits:";

}  // namespace

std::string nazevPresnosti(Presnost p) {
  switch (p.druh) {
    case Presnost::Druh::Double:
      return "double";
    case Presnost::Druh::Extended:
      return "extended";
    case Presnost::Druh::Cislice:
      return std::string(kCislice) + std::to_string(p.cislic);
    case Presnost::Druh::Single:
      break;
  }
  return "single";
}

std::optional<Presnost> presnostZNazvu(std::string_view nazev) {
  for (Presnost p : {Presnost::Single, Presnost::Double, Presnost::Extended}) {
    if (nazevPresnosti(p) == nazev) return p;
  }
  if (!nazev.starts_with(kCislice)) return std::nullopt;
  const std::string_view d = nazev.substr(kCislice.size());
  // Digits only: from_chars alone would take a sign or stop early.
  if (d.empty() || d.size() > 4 || d.front() == '0' ||
      d.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int cislic = 0;
  std::from_chars(d.data(), d.data() + d.size(), cislic);
  if (cislic < kNejmeneCislic || cislic > kNejviceCislic) return std::nullopt;
  return Presnost::naCislice(cislic);
}

void prubehVzdalenosti(const Pokus& pokus, long long ticks,
                       const std::function<bool(long double, long double)>& zaznam) {
  vPresnosti(pokus.presnost, [&](auto typ) {
    using F = decltype(typ);
    Kulecnik<F> sim;
    const long double od = postavPokus(sim, pokus);
    F cil = cilPoStisku(sim.stul.cas);
    for (long long t = 0; t < ticks; ++t) {
      if (!tik(sim, cil, [] {}))
        throw std::runtime_error(textZastavenychHodin(static_cast<long double>(sim.stul.cas)));
      if (!zaznam(static_cast<long double>(sim.stul.cas) - od,
                  static_cast<long double>(sim.fVzdalenost())))
        return;
    }
  });
}

std::optional<long double> horizont(const Pokus& pokus, long double prah, long long ticks) {
  std::optional<long double> vysledek;
  prubehVzdalenosti(pokus, ticks, [&](long double cas, long double vzdalenost) {
    if (vzdalenost >= prah) vysledek = cas;
    return !vysledek;
  });
  return vysledek;
}

std::vector<VysledekHorizontu> horizonty(std::span<const Pokus> pokusy, long double prah,
                                         long long ticks, int vlaken) {
  const std::atomic<bool> nikdy{false};
  return horizonty(pokusy, prah, ticks, vlaken, nikdy);
}

std::vector<VysledekHorizontu> horizonty(std::span<const Pokus> pokusy, long double prah,
                                         long long ticks, int vlaken,
                                         const std::atomic<bool>& stop) {
  const auto jeden = [&](const Pokus& pokus) {
    std::optional<long double> vysledek;
    prubehVzdalenosti(pokus, ticks, [&](long double cas, long double vzdalenost) {
      if (vzdalenost >= prah) vysledek = cas;
      return !vysledek && !stop.load(std::memory_order_relaxed);
    });
    return vysledek;
  };
  std::vector<VysledekHorizontu> vysledky(pokusy.size());
  // Each thread takes the next run still to do: runs differ much in length.
  std::atomic<std::size_t> dalsi{0};
  const auto pracuj = [&] {
    for (std::size_t i; (i = dalsi++) < pokusy.size();) {
      try {
        vysledky[i].horizont = jeden(pokusy[i]);
      } catch (...) {
        vysledky[i].chyba = std::current_exception();
      }
    }
  };
  naVlaknech(vlaken, pokusy.size(), pracuj);
  return vysledky;
}

void naVlaknech(int vlaken, std::size_t prace, const std::function<void()>& pracuj) {
  std::vector<std::jthread> vlakna;
  const std::size_t pocet = std::min(static_cast<std::size_t>(std::max(vlaken, 1)), prace);
  vlakna.reserve(pocet);
  for (std::size_t j = 1; j < pocet; ++j) {
    // Under a limit of processes or of memory the threads that did start,
    // this one at least, take all the work.
    try {
      vlakna.emplace_back(pracuj);
    } catch (const std::system_error&) {
      break;
    }
  }
  pracuj();
  for (std::jthread& v : vlakna) v.join();
}

std::string cisloVPresnosti(long double v, Presnost p, Oddelovac sep) {
  if (p.druh == Presnost::Druh::Cislice) return cisloText(v, sep);
  return vPresnosti(p, [&](auto typ) { return cisloText(static_cast<decltype(typ)>(v), sep); });
}

}  // namespace trefomat
