/*
 * Serialises a Module into the bytes of an .xm file in one forward pass: header, order table,
 * packed patterns, then each instrument followed by its sample data. Sizes are written ahead of
 * the data they describe, so the constants must change together with the fields they count.
 */
#include "xm.h"

#include <algorithm>

#include "common/binstream.h"

namespace xm {

namespace {

void fixed(BinWriter& w, const std::string& s, size_t n, char pad = ' ') {
  // Longer strings are cut and shorter ones padded, so the field takes exactly n bytes and later
  // offsets hold.
  for (size_t i = 0; i < n; ++i) w.u8(static_cast<uint8_t>(i < s.size() ? s[i] : pad));
}

}  // namespace

std::vector<uint8_t> encode(const Module& m) {
  BinWriter w;
  w.bytes("Extended Module: ", 17);
  fixed(w, m.name, 20);
  w.u8(0x1A);
  fixed(w, "makecontent", 20);
  w.u16(0x0104);
  // Counts itself: 4 bytes, eight 16-bit fields and the 256-byte order table make 276.
  w.u32(276);  // header size from here
  w.u16(static_cast<uint16_t>(m.order.size()));
  w.u16(static_cast<uint16_t>(m.restart));
  w.u16(static_cast<uint16_t>(m.channels));
  w.u16(static_cast<uint16_t>(m.patterns.size()));
  w.u16(static_cast<uint16_t>(m.instruments.size()));
  w.u16(1);  // linear frequency table
  w.u16(static_cast<uint16_t>(m.speed));
  w.u16(static_cast<uint16_t>(m.bpm));
  for (size_t i = 0; i < 256; ++i) w.u8(i < m.order.size() ? m.order[i] : 0);

  for (const Pattern& p : m.patterns) {
    // Cells are packed into a separate buffer because their byte count must precede them.
    BinWriter d;
    for (const Cell& c : p.cells) {
      // The high bit marks a packed cell and the low five say which bytes follow. Note 49 with
      // instrument 1 becomes 0x83, 49, 1; an empty cell is just 0x80.
      uint8_t flags = 0x80;
      if (c.note) flags |= 1;
      if (c.instrument) flags |= 2;
      if (c.volume) flags |= 4;
      if (c.effect) flags |= 8;
      if (c.param) flags |= 16;
      d.u8(flags);
      if (c.note) d.u8(c.note);
      if (c.instrument) d.u8(c.instrument);
      if (c.volume) d.u8(c.volume);
      if (c.effect) d.u8(c.effect);
      if (c.param) d.u8(c.param);
    }
    w.u32(9);
    w.u8(0);
    w.u16(static_cast<uint16_t>(p.rows));
    w.u16(static_cast<uint16_t>(d.data().size()));
    for (uint8_t b : d.data()) w.u8(b);
  }

  for (const Instrument& ins : m.instruments) {
    w.u32(263);
    fixed(w, ins.name, 22, '\0');
    w.u8(0);
    w.u16(1);   // one sample
    w.u32(40);  // sample header size
    for (int i = 0; i < 96; ++i) w.u8(0);
    const size_t pts = std::min<size_t>(12, ins.volume_envelope.size());
    for (size_t i = 0; i < 12; ++i) {
      w.u16(i < pts ? ins.volume_envelope[i].first : 0);
      w.u16(i < pts ? ins.volume_envelope[i].second : 0);
    }
    for (int i = 0; i < 24; ++i) w.u16(i % 2 ? 32 : 0);  // flat panning envelope, unused
    w.u8(static_cast<uint8_t>(pts));
    w.u8(0);
    w.u8(static_cast<uint8_t>(ins.sustain_point < 0 ? 0 : ins.sustain_point));
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    // Bit 0 turns the envelope on, which takes at least two points; bit 1 enables sustain, so the
    // 0 written for a negative sustain_point is ignored.
    w.u8(static_cast<uint8_t>((pts >= 2 ? 1 : 0) | (ins.sustain_point >= 0 ? 2 : 0)));
    w.u8(0);
    w.u8(0);  // vibrato: sine
    w.u8(0);
    w.u8(ins.vibrato_depth);
    w.u8(ins.vibrato_rate);
    w.u16(ins.fadeout);
    for (int i = 0; i < 22; ++i) w.u8(0);

    const Sample& s = ins.sample;
    // Lengths and loop positions are in bytes, hence twice the sample counts.
    w.u32(static_cast<uint32_t>(s.data.size() * 2));
    w.u32(s.loop ? s.loop_start * 2 : 0);
    w.u32(s.loop ? s.loop_length * 2 : 0);
    w.u8(s.volume);
    w.u8(0);  // finetune
    w.u8(static_cast<uint8_t>((s.loop ? 1 : 0) | 0x10));
    w.u8(s.panning);
    w.u8(static_cast<uint8_t>(kRelativeNote));
    w.u8(0);
    fixed(w, s.name, 22, '\0');
    int16_t prev = 0;
    for (int16_t v : s.data) {  // delta coded
      // The difference wraps modulo 65536, and a reader's 16-bit sum wraps back: from -30000 to
      // 30000 is stored as -5536.
      w.i16(static_cast<int16_t>(static_cast<uint16_t>(v) - static_cast<uint16_t>(prev)));
      prev = v;
    }
  }
  return w.data();
}

}  // namespace xm
