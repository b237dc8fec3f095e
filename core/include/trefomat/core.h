// The billiard simulation: table state, contact prediction and the event step.
#pragma once

#include <functional>
#include <string>

#include "trefomat/fp.h"
#include "trefomat/log.h"
#include "trefomat/types.h"

namespace trefomat {

// Receives the internal consistency messages ("chyba: f-ce ..."). The window
// shows them in a modal box, the batch tool writes them to standard error;
// the operation carries on after the call returns.
using Reporter = std::function<void(const std::string&)>;

// Owns one table and its operations. All operations take ball indices.
class Simulace {
 public:
  explicit Simulace(Reporter reporter = {});

  // Overwrites the whole table with the one scene the program starts from.
  void postavScenu();

  float fEnergie() const;
  float fVzdalenost() const;

  float fCasSrazky(int i, int j);
  float fCasOdrazu(int i);

  // One event step towards the target time cil; returns the data line of the
  // state it leaves, written with the current decimal separator.
  std::string fKrok(float cil);
  // The same step without building the line.
  void krok(float cil);

  void fPosun(int i, float dt);
  void fHybnosti(int i, int j);
  void fOdraz(int i);

  TStul stul;
  Separator oddelovac;

 private:
  void report(const std::string& message);

  Reporter reporter_;
};

}  // namespace trefomat
