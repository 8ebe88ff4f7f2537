// The whole simulation state as one hash (same seed and input -> same hash) and as a
// JSON document for the harness's --dump.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

struct Game;

// FNV-1a style 64-bit hash over explicit field values (never over raw structs, whose
// padding is undefined), taking eight bytes (little-endian) per step for long runs.
// Floating-point values are hashed by their bit patterns.
class StateHasher {
 public:
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const uint8_t*>(p);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, b + i, 8);
      h_ ^= w;
      h_ *= 0x100000001b3ull;
      h_ ^= h_ >> 29;
    }
    for (; i < n; ++i) {
      h_ ^= b[i];
      h_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  std::enable_if_t<std::is_arithmetic_v<T>> value(T v) {
    bytes(&v, sizeof v);
  }
  void value(const std::string& s) {
    value(static_cast<uint64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  template <class T, size_t N> void value(const std::array<T, N>& a) {
    for (const T& x : a) value(x);
  }
  template <class T> void value(const std::vector<T>& a) {
    value(static_cast<uint64_t>(a.size()));
    for (const T& x : a) value(x);
  }
  // Visitor form used with fields(): the name is not hashed, the order is fixed.
  template <class T> void operator()(const char*, const T& v) { value(v); }
  uint64_t digest() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// Hash of the simulation state: the Game's own state, input state, world, statistics,
// teams, every pool record, the terrain (size, mask and picture) and the generator.
uint64_t hash_state(const Game& g);
std::string hash_hex(uint64_t h);

// screen mode, world, camera, statistics, terrain size, and for every pool its capacity
// and each live record's fields (with its index).
nlohmann::json dump_state(const Game& g);
bool write_dump(const Game& g, const std::string& path, std::string* error);
