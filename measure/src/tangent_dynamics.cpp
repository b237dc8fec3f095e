// SPDX-License-Identifier: GPL-3.0-or-later
// Tangent-space dynamics of two hard discs in a box, after C. Dellago,
// H. A. Posch, W. G. Hoover, "Lyapunov instability in a system of hard disks
// in equilibrium and nonequilibrium steady states", Phys. Rev. E 53, 1485
// (1996), Section II: between events the deviation follows the linearised
// flow; across an event at the surface phi(G) = 0 the general relation is
//
//   dtau = -(grad phi . dG) / (grad phi . G')                           (A)
//   dG+  = DM dG + (DM G'- - G'+) dtau                                  (B)
//
// with DM the derivative of the event map M and G'-, G'+ the flow before and
// after it. (A) is the shift of the event time of the deviated trajectory;
// (B) maps it through M and carries it back to the reference's event time.
//
// Free flight: dq += t dv.
//
// A wall at x = const: M reverses vx; phi = x - const, so dtau = -dx / vx,
// and (B) gives dx+ = -dx, dvx+ = -dvx, the y parts unchanged: the
// deviation's normal components reverse with the velocity.
//
// Two discs: q12 = q1 - q2 at contact, sigma = |q12|, n = q12 / sigma,
// v12 = v1 - v2 before the collision, a1 = 2 m2 / (m1 + m2),
// a2 = 2 m1 / (m1 + m2). The map is v1+ = v1 - a1 (n.v12) n,
// v2+ = v2 + a2 (n.v12) n, positions unchanged: the elastic collision. The
// reference's own rule (the core's collision) moves n.(m1 v1 - m2 v2) from one
// ball's momentum to the other's, which is this map only for equal masses, as
// every ball of the scene has; with unequal ones the reference would not keep
// its energy and this linearisation would not be its derivative. The line of centres turns
// with the positions, dn = (dq12 - (n.dq12) n) / sigma, so DM of the
// velocity is
//
//   dv1+ = dv1 - a1 K(dG),  K(dG) = (n.dv12) n + (dn.v12) n + (n.v12) dn.
//
// phi = |q12| - sigma: dtau = -(n.dq12) / (n.v12) by (A). DM G'- has the
// positions' part (v1, v2) and the velocities' part -a1 K(G'-), where the
// flow turns n by dn_flow = (v12 - (n.v12) n) / sigma, so K(G'-) =
// (dn_flow.v12) n + (n.v12) dn_flow. G'+ = (v1+, v2+, 0, 0). (B) then gives
//
//   dq1+ = dq1 - a1 (n.dq12) n           dq2+ = dq2 + a2 (n.dq12) n
//   dv1+ = dv1 - a1 [K(dG) + dtau K(G'-)]
//   dv2+ = dv2 + a2 [K(dG) + dtau K(G'-)]
//
// the positions' part reflected in the line of centres (the time shift), the
// velocities' part with the turn of n and the shift's change of the turn.
// With the second disc held fixed (a1 = 2, a2 = 0) and unit speed this
// reduces to the paper's map for a particle reflected by a fixed disc, which
// it writes with the directions perpendicular to v before and after.
#include "trefomat/tangent_dynamics.h"

#include <cmath>

namespace trefomat {
namespace {

template <class F>
void let(Odchylky<F>& d, F dt) {
  for (int koule = 0; koule < 2; ++koule) {
    d.row(4 * koule) += dt * d.row(4 * koule + 2);
    d.row(4 * koule + 1) += dt * d.row(4 * koule + 3);
  }
}

// osa 0 for a wall at constant x, 1 for constant y.
template <class F>
void odraz(Odchylky<F>& d, int koule, int osa) {
  d.row(4 * koule + osa) *= F(-1);
  d.row(4 * koule + 2 + osa) *= F(-1);
}

// a, b: the balls at contact with their velocities before the collision.
template <class F>
void srazka(Odchylky<F>& d, const Koule<F>& a, const Koule<F>& b) {
  using V = Eigen::Matrix<F, 2, 1>;
  const V q(a.x - b.x, a.y - b.y);
  const F sigma = q.norm();
  const V n = q / sigma;
  const V v(a.vx - b.vx, a.vy - b.vy);
  const F nv = n.dot(v);
  const F a1 = 2 * b.m / (a.m + b.m);
  const F a2 = 2 * a.m / (a.m + b.m);
  // K of the flow, G'-.
  const V tok = (v - nv * n) / sigma;
  const V kToku = tok.dot(v) * n + nv * tok;

  for (int j = 0; j < 8; ++j) {
    auto s = d.col(j);
    const V dq = s.template segment<2>(0) - s.template segment<2>(4);
    const V dv = s.template segment<2>(2) - s.template segment<2>(6);
    const F nq = n.dot(dq);
    const F dtau = -nq / nv;
    const V dn = (dq - nq * n) / sigma;
    const V k = n.dot(dv) * n + dn.dot(v) * n + nv * dn + dtau * kToku;
    s.template segment<2>(0) -= a1 * nq * n;
    s.template segment<2>(4) += a2 * nq * n;
    s.template segment<2>(2) -= a1 * k;
    s.template segment<2>(6) += a2 * k;
  }
}

template <class F>
bool zmenena(const Koule<F>& pred, const Koule<F>& po) {
  return po.vx != pred.vx || po.vy != pred.vy;
}

}  // namespace

template <class F>
TecnaDynamika<F>::TecnaDynamika(const Stul<F>& start) {
  sim.stul = start;
  sim.stul.koule.resize(2);
  sim.stul.pocet = 2;
}

template <class F>
Udalost TecnaDynamika<F>::krok(F cil) {
  const Koule<F> pred[2] = {sim.stul.koule[0], sim.stul.koule[1]};
  const F t0 = sim.stul.cas;
  const bool udalost = sim.krokNejvyseDo(cil);
  let(odchylky, F(static_cast<long double>(sim.stul.cas) - t0));
  if (!udalost) return Udalost::Zadna;

  // The step does not say which event it took; the velocities do. A bounce
  // reverses exactly one component of one ball, a collision changes both
  // balls (or, rounded, one of them by other than a reversal).
  const Koule<F>* po = sim.stul.koule.data();
  const bool zmenaA = zmenena(pred[0], po[0]);
  const bool zmenaB = zmenena(pred[1], po[1]);
  if (!zmenaA && !zmenaB) return Udalost::BezZmeny;
  if (zmenaA != zmenaB) {
    const int k = zmenaA ? 0 : 1;
    const Koule<F>& p = pred[k];
    const Koule<F>& q = po[k];
    if (q.vx == -p.vx && q.vy == p.vy) {
      odraz(odchylky, k, 0);
      return Udalost::Stena;
    }
    if (q.vy == -p.vy && q.vx == p.vx) {
      odraz(odchylky, k, 1);
      return Udalost::Stena;
    }
  }
  Koule<F> a = pred[0];
  Koule<F> b = pred[1];
  a.x = po[0].x;
  a.y = po[0].y;
  b.x = po[1].x;
  b.y = po[1].y;
  srazka(odchylky, a, b);
  return Udalost::Srazka;
}

template class TecnaDynamika<double>;
template class TecnaDynamika<long double>;

}  // namespace trefomat
