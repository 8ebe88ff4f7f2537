// The high-score table "hiscore.hi": the magic "K6_hi", then 20 rows of 63 bytes
// (points Int64, corpses Int64, name as a length byte and 30 characters, date Double,
// seconds Int64): 1265 bytes. The main menu shows a 21-row display table, the stored rows
// with the current run placed among them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/delphi.h"

constexpr int kHiscoreRows = 20;
constexpr int kHiscoreDisplayRows = 21;
constexpr size_t kHiscoreNameMax = 30;
constexpr size_t kHiscoreRowSize = 8 + 8 + 1 + kHiscoreNameMax + 8 + 8;  // 63
constexpr size_t kHiscoreFileSize = 5 + kHiscoreRows * kHiscoreRowSize;  // 1265
constexpr char kHiscoreMagic[] = "K6_hi";

struct HiscoreRow {
  int64_t points = 0;
  int64_t corpses = 0;
  std::string name;  // Windows-1250, at most 30 bytes
  double date = 0;   // days since 1899-12-30, local time
  int64_t seconds = 0;

  bool operator==(const HiscoreRow&) const = default;
};
using HiscoreTable = std::array<HiscoreRow, kHiscoreRows>;
using HiscoreDisplay = std::array<HiscoreRow, kHiscoreDisplayRows>;

// The current local date and time as days since 1899-12-30 with the time as the fraction.
double datetime_now();

// 20 rows: points Random(5000) then corpses Random(100) for each row in turn, the name
// "Morbakor", the given date and 0 seconds.
HiscoreTable default_hiscores(delphi::Random& rng, double now);

struct HiscoreReadResult {
  enum Status { kOk, kMissing, kBadMagic, kDamaged } status = kOk;
  int rows_read = 0;  // complete rows taken from the file
};
// Reads the rows over the given table field by field; a short file keeps what was read.
// A wrong magic leaves the table untouched.
HiscoreReadResult read_hiscores(const uint8_t* data, size_t size, HiscoreTable& rows);
std::vector<uint8_t> write_hiscores(const HiscoreTable& rows);
HiscoreReadResult load_hiscores_file(const std::string& path, HiscoreTable& rows);
bool save_hiscores_file(const std::string& path, const HiscoreTable& rows);

// Bubble passes swapping a row with the next when it has fewer points, until a pass makes no
// swap: descending by points, equal points keep their order.
void sort_hiscores(HiscoreRow* rows, size_t count);

// The display table: the 20 stored rows and the current run, sorted. Returns the 1-based
// place of the run: the last row whose date, name, points and corpses equal the run's.
int build_display_table(const HiscoreTable& stored, const HiscoreRow& run, HiscoreDisplay& out);
// The run's name as the table keeps it: the first 30 bytes.
std::string hiscore_name(const std::string& player_name);
