// SPDX-License-Identifier: GPL-3.0-or-later
// A run's whole state as text: the clock, the target of its ticks and every
// ball's position and velocity, each number the exact decimal of the stored
// value, so that the state read back is the same state bit for bit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "trefomat/log.h"
#include "trefomat/types.h"

namespace trefomat {

/// The numbers of a state line of pocet balls: the clock, the target, then
/// x, y, vx, vy of each ball.
constexpr std::size_t pocetCiselStavu(std::size_t pocet) { return 2 + 4 * pocet; }

/// The state lines' header: "time", "target", then "1.x", "1.y", "1.vx",
/// "1.vy", "2.x" ... for pocet balls, separated by tabs.
std::string hlavickaStavu(std::size_t pocet);

/// Appends the exact decimal of v (float, double, long double or Cislice):
/// every digit of its expansion, no exponent, no trailing zeros, sep before
/// the fraction; "-0" for negative zero, "NAN", "INF" or "-INF".
template <class F>
void pridejPresne(std::string& out, const F& v, Oddelovac sep);

/// The state line of stul with the target cil: the clock, cil, then each
/// ball's x, y, vx, vy, each pridejPresne, separated by tabs.
template <class F>
std::string radekStavu(const Stul<F>& stul, const F& cil, Oddelovac sep);

/// A decimal as ctiDesetinne reads it (with a full stop), in F: an exact
/// decimal of an F, as pridejPresne writes it, reads as that F bit for bit.
/// Others are rounded, through long double for float and double. Nothing
/// when it is no decimal ctiDesetinne reads. A Cislice gets the digits of
/// its thread.
template <class F>
std::optional<F> ctiPresne(std::string_view text);

}  // namespace trefomat
