#pragma once
// Raw mouse motion to mouse-driver counts, for the captured mouse of the window and the page.
#include <cmath>

namespace quilbo {

// Turns raw host mouse motion into mouse-driver counts: a fixed ratio, no acceleration, and the
// fractions left over are carried to the next motion so that slow movement is not lost.
class MotionScaler {
 public:
  explicit MotionScaler(double countsPerRawCount) : ratio_(countsPerRawCount) {}

  void scale(int rawDx, int rawDy, int& dx, int& dy) {
    dx = take(restX_, rawDx);
    dy = take(restY_, rawDy);
  }
  void reset() { restX_ = restY_ = 0; }

 private:
  int take(double& rest, int raw) {
    rest += raw * ratio_;
    // The nudge keeps ten motions of a tenth from summing to a hair under one count.
    double whole = std::trunc(rest + std::copysign(1e-9, rest));
    rest -= whole;
    return int(whole);
  }

  double ratio_;
  double restX_ = 0, restY_ = 0;
};

}  // namespace quilbo
