// A writer of FastTracker 2 extended modules (.xm): patterns of notes over synthesised
// sample instruments, for the generated music.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xm {

// Note numbers: 1 = C-0 ... 96 = B-7; 97 = key off. middle C (C-4) is 49.
constexpr uint8_t kKeyOff = 97;
constexpr uint8_t note_from_midi(int midi) { return static_cast<uint8_t>(midi - 11); }

// Samples are made at kSampleRate with their pitch such that note C-4 plays them
// at the pitch they were made with (relative note +24 over the 8363 Hz base).
constexpr int kSampleRate = 8363 * 4;
constexpr int8_t kRelativeNote = 24;

struct Sample {
  std::string name;
  std::vector<int16_t> data;
  bool loop = false;
  uint32_t loop_start = 0, loop_length = 0;  // in samples
  uint8_t volume = 64;
  uint8_t panning = 128;
};

struct Instrument {
  std::string name;
  Sample sample;
  std::vector<std::pair<uint16_t, uint16_t>> volume_envelope;  // (tick, 0..64), up to 12 points
  int sustain_point = -1;                                       // envelope point held until key off
  uint16_t fadeout = 0;
  uint8_t vibrato_depth = 0, vibrato_rate = 0;
};

struct Cell {
  uint8_t note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
};

struct Pattern {
  int rows = 64;
  std::vector<Cell> cells;  // rows x channels
  Pattern(int r, int channels) : rows(r), cells(static_cast<size_t>(r * channels)) {}
  Cell& at(int row, int channel, int channels) { return cells[static_cast<size_t>(row * channels + channel)]; }
};

struct Module {
  std::string name;
  int channels = 8;
  int speed = 6, bpm = 125;
  int restart = 0;
  std::vector<uint8_t> order;
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;  // instrument 1 is instruments[0]
};

std::vector<uint8_t> encode(const Module& m);

}  // namespace xm
