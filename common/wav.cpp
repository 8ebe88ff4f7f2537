/*
 * Writes 16-bit PCM WAV data and reads WAV data from memory. The writer emits a fixed 44-byte
 * header followed by the samples. The reader walks the chunks, remembering the format and the
 * position of the samples, and checks the format once the walk is over. Then 8- and 16-bit PCM is
 * copied as it is, while wider PCM and floats are reduced to 16 bits.
 */
#include "common/wav.h"

#include <cmath>
#include <cstring>

#include "common/binstream.h"

std::vector<uint8_t> encode_wav16(const std::vector<int16_t>& samples, int rate, int channels) {
  BinWriter w;
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  w.bytes("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36. With 100 samples it is 236.
  w.u32(36 + data_bytes);
  w.bytes("WAVE", 4);
  w.bytes("fmt ", 4);
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(static_cast<uint16_t>(channels));
  w.u32(static_cast<uint32_t>(rate));
  w.u32(static_cast<uint32_t>(rate * channels * 2));
  w.u16(static_cast<uint16_t>(channels * 2));
  w.u16(16);
  w.bytes("data", 4);
  w.u32(data_bytes);
  for (int16_t s : samples) w.i16(s);
  return w.data();
}

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t rd32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Full scale 1.0 becomes 32767 and 0.5 becomes 16384. Clamping precedes the cast because
// converting an out-of-range double to an integer is undefined.
int16_t clamp16(double v) {
  if (!(v == v)) return 0;  // NaN
  v = std::round(v * 32767.0);
  if (v > 32767.0) return 32767;
  if (v < -32768.0) return -32768;
  return static_cast<int16_t>(v);
}

}  // namespace

bool decode_wav(const uint8_t* data, size_t size, WavData& out, std::string& error) {
  out = WavData{};
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  // The RIFF size may be wrong in files from careless writers; the real end is what is present.
  size_t pos = 12;
  bool have_fmt = false;
  uint16_t format = 0, channels = 0, block_align = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* pcm = nullptr;
  size_t pcm_size = 0;
  // pos stays at or below size whenever this is evaluated, so the unsigned subtraction cannot
  // wrap.
  while (size - pos >= 8) {
    const uint8_t* hdr = data + pos;
    const uint32_t csize = rd32(hdr + 4);
    pos += 8;
    const size_t left = size - pos;
    if (std::memcmp(hdr, "fmt ", 4) == 0) {
      if (csize < 16 || csize > left) {
        error = "bad fmt chunk size";
        return false;
      }
      const uint8_t* f = data + pos;
      format = rd16(f);
      channels = rd16(f + 2);
      rate = rd32(f + 4);
      block_align = rd16(f + 12);
      bits = rd16(f + 14);
      if (format == kFormatExtensible) {
        if (csize < 40) {
          error = "bad extensible fmt chunk";
          return false;
        }
        format = rd16(f + 24);  // first two bytes of the sub-format GUID
      }
      have_fmt = true;
    } else if (std::memcmp(hdr, "data", 4) == 0) {
      pcm = data + pos;
      pcm_size = csize <= left ? csize : left;  // a truncated data chunk keeps what is there
      // The walk ends at the first data chunk, so the format chunk has to come before it.
      break;
    } else if (csize > left) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (csize > left) break;
    // A 7-byte chunk advances by 8. If the final pad byte is absent, pos lands one past the end
    // and the check below stops the walk.
    pos += csize + (csize & 1u);  // chunks are padded to even sizes
    if (pos > size) break;
  }
  if (!have_fmt) {
    error = "no fmt chunk";
    return false;
  }
  if (!pcm) {
    error = "no data chunk";
    return false;
  }
  if (channels < 1 || channels > 2) {
    error = "unsupported channel count";
    return false;
  }
  if (rate < 1 || rate > 384000) {
    error = "unsupported sample rate";
    return false;
  }
  const bool is_pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool is_float = format == kFormatFloat && (bits == 32 || bits == 64);
  if (!is_pcm && !is_float) {
    error = "unsupported sample format";
    return false;
  }
  const size_t sample_bytes = bits / 8u;
  const size_t frame = sample_bytes * channels;
  // A block alignment of 0 is tolerated; any other value must equal the computed frame size.
  if (block_align != 0 && block_align != frame) {
    error = "inconsistent block alignment";
    return false;
  }
  // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
  const size_t frames = pcm_size / frame;
  out.channels = channels;
  out.rate = static_cast<int>(rate);
  if (is_pcm && bits <= 16) {
    out.bits = bits;
    out.pcm.assign(pcm, pcm + frames * frame);
    return true;
  }
  // Wider PCM and float data become 16-bit.
  out.bits = 16;
  const size_t n = frames * channels;
  out.pcm.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* s = pcm + i * sample_bytes;
    int16_t v = 0;
    if (is_pcm) {
      // Samples are little-endian, so the top bytes come last: 24-bit 0x123456 becomes 0x1234. The
      // low bits are cut off, not rounded.
      v = static_cast<int16_t>(rd16(s + sample_bytes - 2));  // the two most significant bytes
    } else if (bits == 32) {
      float f;
      std::memcpy(&f, s, 4);  // little-endian hosts only, like the rest of the file code
      v = clamp16(f);
    } else {
      double d;
      std::memcpy(&d, s, 8);
      v = clamp16(d);
    }
    // Stored low byte first, matching the 16-bit data that is copied unchanged.
    out.pcm[2 * i] = static_cast<uint8_t>(v & 0xFF);
    out.pcm[2 * i + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  return true;
}
