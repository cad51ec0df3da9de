#pragma once

#include <string_view>
#include <vector>

namespace viewer {

inline constexpr int kSampleRate = 48000;

// A short sound of a clip's own, for clips without a sound file: a note picked by the clip's
// name, so that every event is heard and two clips seldom sound alike. Music (a looping
// clip) gets a soft two-second arpeggio instead. Mono samples in -1..1.
[[nodiscard]] std::vector<float> toneFor(std::string_view clip, bool music);

}  // namespace viewer
