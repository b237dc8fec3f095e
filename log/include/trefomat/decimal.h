// SPDX-License-Identifier: GPL-3.0-or-later
// A decimal as a user types it for an option or a field (an offset, a
// threshold, a start): stricter than the log's numbers, which follow the
// log's own rules (log.h, textNaCislo).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "trefomat/log.h"

namespace trefomat {

/// The text with a full stop for each regional separator and no leading plus
/// sign: the form from_chars and MPFR read.
std::string sTeckou(std::string_view text, Oddelovac regionalni);

/// A decimal such as 0.001, 1e-4 or -0,01: an optional sign, digits with a
/// full stop or the regional separator before the fraction, an optional
/// exponent. nullopt for anything else and for a value that is not finite.
std::optional<long double> ctiDesetinne(std::string_view text, Oddelovac regionalni);

/// Why a text is no decimal for ctiDesetinne: not of its form, or of its form
/// with a size that long double cannot hold, beyond its largest finite value
/// or, not being 0, below its smallest normal one (which from_chars refuses).
enum class VadaDesetinneho { NeniCislo, PrilisVelke, PrilisMale };

/// Why ctiDesetinne gives nullopt for the text; nullopt when it reads.
std::optional<VadaDesetinneho> vadaDesetinneho(std::string_view text, Oddelovac regionalni);

}  // namespace trefomat
