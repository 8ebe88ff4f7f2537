// A fixed pool: created once with max+1 records and never moved or grown.
// An index stays valid while its record is alive; the owning subsystem keeps the
// free-slot cursor its rules describe.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
struct Pool {
  std::vector<T> rec;
  int cursor = 0;  // free-slot search cursor of the owning subsystem
  uint32_t spawns = 0;  // counts records brought to life, so caches by position know to rebuild
  // Set when a search for a free slot found none; cleared wherever a record is freed. Only
  // the pools whose owners clear it at every freeing use it (effects::find_slot_known):
  // a burst of requests to a full pool is then refused without walking it each time.
  bool none_free = false;

  void create(int max) {
    rec.assign(static_cast<size_t>(max < 0 ? 0 : max) + 1, T{});
    cursor = 0;
    none_free = false;
  }
  int size() const { return static_cast<int>(rec.size()); }
  int max() const { return size() - 1; }
  T& operator[](int i) { return rec[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return rec[static_cast<size_t>(i)]; }
  bool valid(int i) const { return i >= 0 && i < size(); }
  // Clears every alive flag and resets the cursor (terrain creation does this).
  void kill_all() {
    for (T& r : rec) r.alive = 0;
    cursor = 0;
    none_free = false;
  }
  int count_alive() const {
    int n = 0;
    for (const T& r : rec) n += r.alive ? 1 : 0;
    return n;
  }
  auto begin() { return rec.begin(); }
  auto end() { return rec.end(); }
};
