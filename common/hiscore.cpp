/*
 * Keeps the table of best runs: it is filled with starting rows, read from or written to a
 * fixed-size binary image, and merged with the current run for display. Loading and saving wrap
 * the in-memory reader and writer, which must handle the same fields in the same order. Display
 * copies the stored rows, adds the run at the end, sorts, then finds the run again by its values.
 */
#include "common/hiscore.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "common/binstream.h"

double datetime_now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same instant as the calendar fields, so the milliseconds belong to that second.
  long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  // Days from 1899-12-30 to the local calendar date, counted through a UTC time_t of that date.
  std::tm date{};
  date.tm_year = tm.tm_year;
  date.tm_mon = tm.tm_mon;
  date.tm_mday = tm.tm_mday;
  std::time_t day = timegm(&date);
  // The date was built with no time of day, so the division is exact: 2 January 1970 gives 86400 /
  // 86400 + 25569 = 25570, and noon then adds 0.5.
  double days = static_cast<double>(day / 86400) + 25569.0;  // 1970-01-01 is day 25569
  double frac = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + ms / 1000.0) / 86400.0;
  return days + frac;
}

HiscoreTable default_hiscores(delphi::Random& rng, double now) {
  HiscoreTable t;
  for (HiscoreRow& r : t) {
    // The order of the two draws matters: swapping them would give a different table for the same
    // seed.
    r.points = rng.next(5000);
    r.corpses = rng.next(100);
    r.name = "Morbakor";
    r.date = now;
    r.seconds = 0;
  }
  return t;
}

HiscoreReadResult read_hiscores(const uint8_t* data, size_t size, HiscoreTable& rows) {
  HiscoreReadResult res;
  BinReader r(data, size);
  try {
    char magic[5];
    r.bytes(magic, 5);
    if (std::memcmp(magic, kHiscoreMagic, 5) != 0) {
      res.status = HiscoreReadResult::kBadMagic;
      return res;
    }
    for (HiscoreRow& row : rows) {
      row.points = r.i64();
      row.corpses = r.i64();
      uint8_t len = r.u8();
      const uint8_t* chars = r.view(kHiscoreNameMax);
      // A length byte above 30 cannot come from the game; only the 30 stored bytes count.
      row.name.assign(reinterpret_cast<const char*>(chars), std::min<size_t>(len, kHiscoreNameMax));
      row.date = r.f64();
      row.seconds = r.i64();
      // Counted only after the last field, so a row cut off midway keeps its new fields but is not
      // included.
      ++res.rows_read;
    }
  } catch (const StreamError&) {
    res.status = HiscoreReadResult::kDamaged;
  }
  return res;
}

std::vector<uint8_t> write_hiscores(const HiscoreTable& rows) {
  BinWriter w;
  w.bytes(kHiscoreMagic, 5);
  for (const HiscoreRow& row : rows) {
    w.i64(row.points);
    w.i64(row.corpses);
    size_t n = std::min(row.name.size(), kHiscoreNameMax);
    w.u8(static_cast<uint8_t>(n));
    // The zero fill pads short names, which keeps every row the same length.
    char chars[kHiscoreNameMax] = {};
    std::memcpy(chars, row.name.data(), n);
    w.bytes(chars, kHiscoreNameMax);
    w.f64(row.date);
    w.i64(row.seconds);
  }
  return std::move(w.data());
}

HiscoreReadResult load_hiscores_file(const std::string& path, HiscoreTable& rows) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return {HiscoreReadResult::kMissing, 0};
  std::vector<uint8_t> bytes;
  // Only the first 1265 bytes matter; anything larger is not a table the game wrote.
  if (!read_file(path, bytes, 1u << 20)) return {HiscoreReadResult::kMissing, 0};
  return read_hiscores(bytes.data(), bytes.size(), rows);
}

bool save_hiscores_file(const std::string& path, const HiscoreTable& rows) {
  return !path.empty() && write_file_atomic(path, write_hiscores(rows));
}

void sort_hiscores(HiscoreRow* rows, size_t count) {
  if (count < 2) return;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    // The comparison must stay strict: swapping equal rows would keep the outer loop running
    // forever.
    for (size_t i = 0; i + 1 < count; ++i)
      if (rows[i].points < rows[i + 1].points) {
        std::swap(rows[i], rows[i + 1]);
        swapped = true;
      }
  }
}

int build_display_table(const HiscoreTable& stored, const HiscoreRow& run, HiscoreDisplay& out) {
  for (int i = 0; i < kHiscoreRows; ++i) out[static_cast<size_t>(i)] = stored[static_cast<size_t>(i)];
  // Placed last, the run lands below stored rows with equal points: against 500, 300, 300, 200 a
  // run of 300 takes place 4.
  out[kHiscoreRows] = run;
  sort_hiscores(out.data(), out.size());
  int rank = kHiscoreDisplayRows;
  for (int i = 0; i < kHiscoreDisplayRows; ++i) {
    const HiscoreRow& r = out[static_cast<size_t>(i)];
    if (r.date == run.date && r.name == run.name && r.points == run.points && r.corpses == run.corpses)
      rank = i + 1;
  }
  return rank;
}

std::string hiscore_name(const std::string& player_name) {
  // Windows-1250 uses one byte per character, so the cut cannot split one.
  return player_name.substr(0, std::min(player_name.size(), kHiscoreNameMax));
}
