// The nearest-rank percentile that the frame log and the screen camera state their intervals
// with. Free of Allegro: the camera in scripts/ shares it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// The value below which `share` (0..1) of the values lie; 0 for none.
inline double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    const size_t k = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}
