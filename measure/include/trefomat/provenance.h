// SPDX-License-Identifier: GPL-3.0-or-later
// What built this program, as every output that can be made again records
// it: a figure is only reproducible from the source and the libraries that
// made it. No Qt, so that every front end records the same facts.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace trefomat {

/// The build's facts as key and value, in the order outputs write them:
/// version (the project's), commit (git describe --always --dirty of the
/// source at build time, "unknown" outside a checkout), compiler (id and
/// version), mpfr (the library linked, as it reports itself), boost and eigen
/// (the headers compiled against).
std::vector<std::pair<std::string, std::string>> puvodSestaveni();

}  // namespace trefomat
