// DESCRIPTION: the cross-sections of a pass in bins of |theta|: dsigma/dtheta of the plane
// problem, each point carrying its share of the b range; dsigma/dOmega of the same deflection
// read as an axially symmetric beam; for case 2, Rutherford's deflection of the same b values
// binned the same way, and the mean of Rutherford's smooth curve over each bin. Sums are
// formed in the extended type and rounded once.
#include <algorithm>

#include "analysis/analysis.h"
#include "platform/extended.h"
#include "platform/real_math.h"

namespace analysis {

namespace {

using Ext = platform::Extended;
using platform::formula::R;
using platform::formula::W;

Ext Radians(Ext degrees) { return degrees * W(platform::Pi()) / 180; }

// The b at which Rutherford's deflection is theta (0 to 180 degrees): k cot(theta / 2) /
// (m v^2); at 0 beyond every b of a beam.
Ext RutherfordB(const Parameters& p, Real thetaDegrees) {
  if (!(thetaDegrees > Real())) return Ext(1e300);
  const Real half = R(W(thetaDegrees) * W(platform::Pi()) / 360);
  const Ext cotangent = W(platform::Cos(half)) / W(platform::Sin(half));
  return std::max(Ext(0), Ext(10) * cotangent / (W(p.mass) * W(p.speed) * W(p.speed)));
}

// The length of [low, high] within [bMin, bMax].
Ext Overlap(const Parameters& p, Ext low, Ext high) {
  const Ext from = std::max(low, W(p.bMin)), to = std::min(high, W(p.bMax));
  return to > from ? to - from : Ext(0);
}

}  // namespace

Real BinLow(const Bins& bins, int k) { return R(W(bins.width) * Ext(k)); }

Real BinHigh(const Bins& bins, int k) {
  return k + 1 >= bins.count ? Real::FromInt(180) : R(W(bins.width) * Ext(k + 1));
}

int BinOf(const Bins& bins, Real absTheta) {
  const Ext bin = platform::Trunc(W(absTheta) / W(bins.width));
  if (!(bin >= 0)) return 0;
  if (bin >= Ext(bins.count - 1)) return bins.count - 1;
  return static_cast<int>(static_cast<double>(bin));
}

int SidesAt(const Parameters& p, Ext absB) {
  const auto within = [&](Ext b) { return !(b < W(p.bMin)) && !(b > W(p.bMax)); };
  if (absB == 0) return within(0) ? 1 : 0;
  return (within(absB) ? 1 : 0) + (within(-absB) ? 1 : 0);
}

void RutherfordReach(const Parameters& p, Real& low, Real& high) {
  // The deflection falls as |b| grows: the largest |b| of the range gives the least.
  const Real nearest = p.bMin < Real() && p.bMax > Real()
                           ? Real()
                           : std::min(platform::Abs(p.bMin), platform::Abs(p.bMax));
  const Real farthest = std::max(platform::Abs(p.bMin), platform::Abs(p.bMax));
  low = platform::Abs(RutherfordAngle(p.mass, p.speed, farthest));
  high = platform::Abs(RutherfordAngle(p.mass, p.speed, nearest));
}

void FillBins(const Pass& pass, Bins& bins) {
  const Parameters& p = pass.parameters;
  bins.width = p.binWidth;
  const Real count = platform::Ceil(R(Ext(180) / W(p.binWidth)));
  bins.count = std::clamp(static_cast<int>(count.value()), 1, kMaxBins);
  std::array<Ext, kMaxBins> plane{}, space{}, rutherford{};
  bins.counts.fill(0);
  bins.spaceCounts.fill(0);
  bins.rutherford = p.caseNumber == 2;
  for (int j = 1; j <= pass.measured; ++j) {
    const Result& r = pass.results[static_cast<std::size_t>(j)];
    const Ext share = W(Share(p, j));
    if (bins.rutherford) {
      const int k = BinOf(bins, platform::Abs(RutherfordAngle(p.mass, p.speed, r.b)));
      rutherford[static_cast<std::size_t>(k)] += share;
    }
    if (!Counts(r)) continue;
    const auto k = static_cast<std::size_t>(BinOf(bins, platform::Abs(r.theta)));
    ++bins.counts[k];
    plane[k] += share;
    if (r.b > Real()) {
      ++bins.spaceCounts[k];
      space[k] += W(r.b) * share;
    }
  }
  Ext total = 0;
  Real reachLow, reachHigh;
  if (bins.rutherford) RutherfordReach(p, reachLow, reachHigh);
  for (int k = 0; k < bins.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const Real low = BinLow(bins, k), high = BinHigh(bins, k);
    const Ext width = Radians(W(high) - W(low));
    const Ext solid = W(platform::Cos(R(Radians(W(low))))) - W(platform::Cos(R(Radians(W(high)))));
    bins.dsigmaDtheta[i] = R(plane[i] / width);
    bins.dsigmaDomega[i] = R(space[i] / solid);
    total += W(bins.dsigmaDtheta[i]) * width;
    bins.rutherfordBins[i] = R(rutherford[i] / width);
    // The smooth curve's mean over the bin is the b range that Rutherford's deflection takes
    // into it, over the bin's width: the histogram of an infinitely dense beam.
    bins.curveReached[i] = bins.rutherford && high > reachLow && low < reachHigh;
    if (bins.curveReached[i]) {
      const Ext inner = RutherfordB(p, high), outer = RutherfordB(p, low);
      const Ext covered = Overlap(p, inner, outer) + Overlap(p, -outer, -inner);
      bins.rutherfordCurve[i] = R(covered / width);
    } else {
      bins.rutherfordCurve[i] = Real();
    }
  }
  for (int k = bins.count; k < kMaxBins; ++k) {
    const auto i = static_cast<std::size_t>(k);
    bins.dsigmaDtheta[i] = bins.dsigmaDomega[i] = bins.rutherfordBins[i] = Real();
    bins.rutherfordCurve[i] = Real();
    bins.curveReached[i] = false;
  }
  bins.total = R(total);
}

}  // namespace analysis
