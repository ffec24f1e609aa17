// Integrated loudness of a stereo signal in LUFS, as broadcast meters measure
// it: K-weighting (a high shelf and a high pass), 400 ms blocks overlapping by
// three quarters, an absolute gate at -70 LUFS and a relative one 10 LU below
// the ungated level. It changes no samples.
#pragma once

#include <vector>

namespace kestrava::assetgen {

// Left and right of equal length at `rate` Hz; -inf for silence.
double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int rate);

} // namespace kestrava::assetgen
