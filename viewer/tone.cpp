/*
 * Makes a sound out of a clip's name and nothing else: the name is hashed, and the hash picks
 * pitch and colouring, so a name gives the same samples on every call. A one-shot becomes a single
 * fading note. Music becomes a slow run of notes in which only the starting pitch depends on the
 * name.
 */
#include "viewer/tone.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace viewer {

namespace {

constexpr double kToneSeconds = 0.18;
constexpr double kMusicSeconds = 2.0;
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

uint32_t nameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

double noteFrequency(uint32_t step) {
  // Steps climb five notes an octave over three octaves, then wrap. Step 7 gives 4 + 12 = 16
  // semitones above 220 Hz, about 554 Hz.
  const int semitones = kPentatonic[step % 5] + 12 * static_cast<int>((step / 5) % 3);
  return 220.0 * std::pow(2.0, semitones / 12.0);
}

double voice(double frequency, double t, uint32_t colour) {
  const double phase = 2.0 * std::numbers::pi * frequency * t;
  const double harmonic = (colour % 3) * 0.25;
  // Dividing by the summed weights keeps the result within -1..1.
  return (std::sin(phase) + harmonic * std::sin(2.0 * phase)) / (1.0 + harmonic);
}

std::vector<float> note(uint32_t hash) {
  const double frequency = noteFrequency(hash);
  std::vector<float> samples(static_cast<size_t>(kToneSeconds * kSampleRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * 18.0);
    samples[i] = static_cast<float>(0.5 * envelope * voice(frequency, t, hash >> 8));
  }
  return samples;
}

std::vector<float> arpeggio(uint32_t hash) {
  const size_t total = static_cast<size_t>(kMusicSeconds * kSampleRate);
  // 96000 / 8 = 12000 samples, a quarter second a note; the four-note pattern plays twice.
  const size_t perNote = total / 8;
  std::vector<float> samples(total);
  for (size_t i = 0; i < total; ++i) {
    const uint32_t step = hash % 5 + static_cast<uint32_t>((i / perNote) % 4) * 2;
    const double t = static_cast<double>(i % perNote) / kSampleRate;
    const double envelope = std::min(1.0, t / 0.02) * std::exp(-t * 4.0);
    samples[i] = static_cast<float>(0.18 * envelope * voice(noteFrequency(step) / 2, t, 0));
  }
  return samples;
}

}  // namespace

std::vector<float> toneFor(std::string_view clip, bool music) {
  const uint32_t hash = nameHash(clip);
  return music ? arpeggio(hash) : note(hash);
}

}  // namespace viewer
