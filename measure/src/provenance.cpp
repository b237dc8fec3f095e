// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/provenance.h"

#include <Eigen/Core>
#include <boost/version.hpp>

#include <mpfr.h>

#include "trefomat_commit.h"

#if !defined(TREFOMAT_VERSION) || !defined(TREFOMAT_COMPILER)
#error "TREFOMAT_VERSION and TREFOMAT_COMPILER come from CMake"
#endif

namespace trefomat {

// Lists what the build was made from, as pairs of name and value in a fixed order. MPFR's version
// is asked of the library at run time, while Boost's and Eigen's come from the headers; Boost
// packs its three parts into one decimal number, hence the divisions.
std::vector<std::pair<std::string, std::string>> puvodSestaveni() {
  const auto tecky = [](int a, int b, int c) {
    return std::to_string(a) + '.' + std::to_string(b) + '.' + std::to_string(c);
  };
  return {{"version", TREFOMAT_VERSION},
          {"commit", TREFOMAT_COMMIT},
          {"compiler", TREFOMAT_COMPILER},
          {"mpfr", mpfr_get_version()},
          {"boost", tecky(BOOST_VERSION / 100000, BOOST_VERSION / 100 % 1000, BOOST_VERSION % 100)},
          {"eigen", tecky(EIGEN_WORLD_VERSION, EIGEN_MAJOR_VERSION, EIGEN_MINOR_VERSION)}};
}

}  // namespace trefomat
