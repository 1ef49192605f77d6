#pragma once
// The median of a run's samples: what the benchmarks report, since the shared machine's noise
// lands on a few of them.

#include <algorithm>
#include <vector>

namespace bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace bench
