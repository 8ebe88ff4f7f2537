/*
 * Stores length-prefixed strings on the binary streams and moves whole files between disk and
 * memory. Bad strings raise StreamError, while the file functions return false.
 */
#include "common/binstream.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void write_lstring(BinWriter& w, std::string_view s) {
  if (s.empty()) {
    w.i32(2);
    w.u8(1);
    w.u8(2);
    return;
  }
  w.i32(static_cast<int32_t>(s.size()));
  w.bytes(s.data(), s.size());
}

std::string read_lstring(BinReader& r, size_t max_len) {
  int32_t n = r.i32();
  // All three checks come before the allocation, so a wrong length cannot request a huge string.
  if (n < 0) throw StreamError("negative string length");
  if (static_cast<size_t>(n) > max_len) throw StreamError("string length out of range");
  if (static_cast<size_t>(n) > r.left()) throw StreamError("string runs past end of data");
  std::string s(static_cast<size_t>(n), '\0');
  r.bytes(s.data(), s.size());
  if (s.size() == 2 && s[0] == '\x01' && s[1] == '\x02') s.clear();
  return s;
}

bool read_file(const std::string& path, std::vector<uint8_t>& out, size_t max_size) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  if (std::fseek(f, 0, SEEK_END) != 0) { std::fclose(f); return false; }
  long sz = std::ftell(f);
  if (sz < 0 || static_cast<unsigned long>(sz) > max_size) { std::fclose(f); return false; }
  std::rewind(f);
  out.resize(static_cast<size_t>(sz));
  // An empty file skips fread, since the vector's data pointer may then be null.
  size_t got = sz ? std::fread(out.data(), 1, out.size(), f) : 0;
  std::fclose(f);
  if (got != out.size()) { out.clear(); return false; }
  return true;
}

bool write_file_atomic(const std::string& path, const void* data, size_t size) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  size_t left = size;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // write may take only part of the data, so the loop continues from where it stopped.
    if (n <= 0) { ::close(fd); ::unlink(tmp.c_str()); return false; }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) { ::unlink(tmp.c_str()); return false; }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) { ::unlink(tmp.c_str()); return false; }
  return true;
}
