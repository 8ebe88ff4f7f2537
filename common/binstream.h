// Little-endian binary streams over memory. Readers never read past the end:
// every read checks the bytes left and throws StreamError instead.
// File helpers: whole-file reads with a size cap, and atomic saves
// (NAME.tmp written and flushed, then renamed over NAME).
#pragma once
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinReader {
 public:
  BinReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit BinReader(const std::vector<uint8_t>& v) : data_(v.data()), size_(v.size()) {}

  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  size_t left() const { return size_ - pos_; }
  bool at_end() const { return pos_ >= size_; }
  void seek(size_t p) {
    if (p > size_) throw StreamError("seek past end");
    pos_ = p;
  }
  void skip(size_t n) { need(n); pos_ += n; }

  uint8_t u8() { need(1); return data_[pos_++]; }
  int8_t i8() { return static_cast<int8_t>(u8()); }
  uint16_t u16() { return static_cast<uint16_t>(le(2)); }
  int16_t i16() { return static_cast<int16_t>(le(2)); }
  uint32_t u32() { return static_cast<uint32_t>(le(4)); }
  int32_t i32() { return static_cast<int32_t>(le(4)); }
  int64_t i64() { return static_cast<int64_t>(le(8)); }
  uint64_t u64() { return le(8); }
  float f32() { uint32_t b = u32(); float f; std::memcpy(&f, &b, 4); return f; }
  double f64() { uint64_t b = u64(); double d; std::memcpy(&d, &b, 8); return d; }
  bool boolean() { return u8() != 0; }
  void bytes(void* out, size_t n) {
    need(n);
    if (n) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
  }
  std::vector<uint8_t> bytes(size_t n) {
    need(n);
    std::vector<uint8_t> v(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return v;
  }
  // A view of the next n bytes, without copying.
  const uint8_t* view(size_t n) { need(n); const uint8_t* p = data_ + pos_; pos_ += n; return p; }

 private:
  void need(size_t n) const {
    if (n > size_ - pos_) throw StreamError("read past end of data");
  }
  uint64_t le(int n) {
    need(static_cast<size_t>(n));
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(n);
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

class BinWriter {
 public:
  const std::vector<uint8_t>& data() const { return buf_; }
  std::vector<uint8_t>& data() { return buf_; }
  size_t size() const { return buf_.size(); }

  void u8(uint8_t v) { buf_.push_back(v); }
  void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
  void u16(uint16_t v) { le(v, 2); }
  void i16(int16_t v) { le(static_cast<uint16_t>(v), 2); }
  void u32(uint32_t v) { le(v, 4); }
  void i32(int32_t v) { le(static_cast<uint32_t>(v), 4); }
  void i64(int64_t v) { le(static_cast<uint64_t>(v), 8); }
  void u64(uint64_t v) { le(v, 8); }
  void f32(float f) { uint32_t b; std::memcpy(&b, &f, 4); u32(b); }
  void f64(double d) { uint64_t b; std::memcpy(&b, &d, 8); u64(b); }
  void boolean(bool b) { u8(b ? 1 : 0); }
  void bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    buf_.insert(buf_.end(), b, b + n);
  }
  void bytes(const std::vector<uint8_t>& v) { buf_.insert(buf_.end(), v.begin(), v.end()); }

 private:
  void le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) buf_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> buf_;
};

// String fields of every file: Int32 length, then the Windows-1250 bytes.
// The empty string is stored as the two bytes 01 02, and 01 02 reads back as empty.
void write_lstring(BinWriter& w, std::string_view s);
// Refuses (StreamError) a negative length, a length above max_len or one past the data.
std::string read_lstring(BinReader& r, size_t max_len = 1u << 20);

// Reads a whole file; false when it cannot be opened or is larger than max_size.
bool read_file(const std::string& path, std::vector<uint8_t>& out, size_t max_size = 1u << 30);
// Writes path.tmp, flushes it to disk and renames it over path. A crash leaves either
// the old file or the new one, never a half-written one. Returns false on any failure
// (the old file is then untouched and the temporary file removed).
bool write_file_atomic(const std::string& path, const void* data, size_t size);
inline bool write_file_atomic(const std::string& path, const std::vector<uint8_t>& v) {
  return write_file_atomic(path, v.data(), v.size());
}
