// The generated music: three in-game tracks as tracker modules in "Music\", and the main
// menu's and the credits' tracks ("Data\menu.ogg", "Data\autorzy.mp3"), composed the same
// way and rendered with libopenmpt, then encoded with libvorbis and LAME.
#include <lame/lame.h>
#include <libopenmpt/libopenmpt.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "content.h"
#include "synth.h"
#include "xm.h"

using namespace synth;

namespace {

constexpr int SR = xm::kSampleRate;
constexpr double kC4 = 262.0;  // on a 2 Hz grid, so half a second holds whole cycles

std::vector<int16_t> pcm(const Buf& b) { return to_pcm16(b); }

xm::Instrument one_shot(const std::string& name, Buf b, uint8_t volume = 64, uint8_t pan = 128) {
  normalize(b, 0.9);
  xm::Instrument i;
  i.sample.panning = pan;
  i.name = name;
  i.sample.name = name;
  i.sample.data = pcm(b);
  i.sample.volume = volume;
  return i;
}

// A sustained instrument: `attack` seconds then a half-second loop of whole cycles.
xm::Instrument looped(const std::string& name, const Buf& attack_and_loop, double loop_from,
                      std::vector<std::pair<uint16_t, uint16_t>> env, int sustain, uint16_t fadeout,
                      uint8_t vib_depth = 0, uint8_t vib_rate = 0, uint8_t pan = 128) {
  Buf b = attack_and_loop;
  normalize(b, 0.9);
  xm::Instrument i;
  i.sample.panning = pan;
  i.name = name;
  i.sample.name = name;
  i.sample.data = pcm(b);
  i.sample.loop = true;
  i.sample.loop_start = static_cast<uint32_t>(samples(loop_from, SR));
  i.sample.loop_length = static_cast<uint32_t>(b.size()) - i.sample.loop_start;
  i.volume_envelope = std::move(env);
  i.sustain_point = sustain;
  i.fadeout = fadeout;
  i.vibrato_depth = vib_depth;
  i.vibrato_rate = vib_rate;
  return i;
}

// Instrument numbers (1-based, as the patterns use them).
enum : uint8_t { kKick = 1, kSnare, kHat, kBass, kPad, kLead, kPluck, kCrash, kChoir, kBell };

std::vector<xm::Instrument> make_instruments() {
  Rng rng(777);
  std::vector<xm::Instrument> v;
  {  // kick
    Buf b = osc(0.45, SR, Wave::sine, glide(160, 42, 0.12));
    env_ad(b, SR, 0.001, 0.12);
    Buf click = noise(0.01, SR, rng);
    filter(click, SR, Filter::lowpass, 3000);
    mix(b, click, SR, 0, 0.4);
    drive(b, 1.5);
    v.push_back(one_shot("kick", b));
  }
  {  // snare
    Buf b = noise(0.3, SR, rng);
    filter(b, SR, Filter::bandpass, 2500, 0.6);
    env_ad(b, SR, 0.001, 0.07);
    Buf tone = osc(0.2, SR, Wave::triangle, glide(240, 170, 0.05));
    env_ad(tone, SR, 0.001, 0.04);
    mix(b, tone, SR, 0, 0.6);
    v.push_back(one_shot("snare", b, 52));
  }
  {  // closed hat
    Buf b = noise(0.09, SR, rng);
    filter(b, SR, Filter::highpass, 7000, 0.8);
    env_ad(b, SR, 0.0005, 0.018);
    v.push_back(one_shot("hat", b, 34, 170));
  }
  {  // bass: saw and square through a low-pass, looping
    Buf b = osc(0.6, SR, Wave::saw, constant(kC4));
    Buf sq = osc(0.6, SR, Wave::square, constant(kC4 / 2));
    mix(b, sq, SR, 0, 0.5);
    filter(b, SR, Filter::lowpass, 1100, 1.2);
    v.push_back(looped("bass", b, 0.1, {{0, 64}, {6, 48}, {30, 36}}, 2, 2000));
  }
  {  // pad: three detuned saws, soft
    Buf b = osc(1.0, SR, Wave::saw, constant(kC4 - 2));
    Buf b2 = osc(1.0, SR, Wave::saw, constant(kC4));
    Buf b3 = osc(1.0, SR, Wave::saw, constant(kC4 + 2));
    mix(b, b2, SR, 0, 1.0);
    mix(b, b3, SR, 0, 1.0);
    filter(b, SR, Filter::lowpass, 1600, 0.7);
    v.push_back(looped("pad", b, 0.5, {{0, 0}, {25, 50}, {60, 44}}, 2, 600, 0, 0, 90));
  }
  {  // lead: a pulse with a little vibrato
    Buf b = osc(0.6, SR, Wave::square, constant(kC4));
    Buf s = osc(0.6, SR, Wave::saw, constant(kC4));
    mix(b, s, SR, 0, 0.5);
    filter(b, SR, Filter::lowpass, 3000, 0.9);
    v.push_back(looped("lead", b, 0.1, {{0, 64}, {4, 56}, {40, 46}}, 2, 1200, 6, 8));
  }
  {  // pluck: a decaying string
    Buf b = modal(0.8, SR, kC4, {{1, 1, 0.25}, {2, 0.5, 0.15}, {3, 0.3, 0.09}, {4, 0.2, 0.06}, {5, 0.1, 0.04}}, rng);
    v.push_back(one_shot("pluck", b, 48, 176));
  }
  {  // crash cymbal
    Buf b = noise(1.5, SR, rng);
    filter(b, SR, Filter::highpass, 4500, 0.6);
    env_ad(b, SR, 0.002, 0.45);
    v.push_back(one_shot("crash", b, 30, 100));
  }
  {  // choir "aah": formants over a saw, the loop taken after the filters settled
    Buf src = osc(1.5, SR, Wave::saw, constant(kC4));
    Buf f1 = src, f2 = src, f3 = src;
    filter(f1, SR, Filter::bandpass, 700, 5.0);
    filter(f2, SR, Filter::bandpass, 1150, 6.0);
    filter(f3, SR, Filter::bandpass, 2600, 8.0);
    mix(f1, f2, SR, 0, 0.6);
    mix(f1, f3, SR, 0, 0.3);
    v.push_back(looped("choir", f1, 1.0, {{0, 0}, {30, 48}, {80, 40}}, 2, 500, 4, 6));
  }
  {  // bell
    Buf b = modal(1.6, SR, kC4, {{1, 1, 0.8}, {2.0, 0.5, 0.6}, {2.76, 0.4, 0.4}, {5.4, 0.2, 0.25}}, rng);
    v.push_back(one_shot("bell", b, 40, 170));
  }
  return v;
}

// How a track is composed.
struct Style {
  std::string name;
  int bpm;
  int root;                   // MIDI note of the key
  std::vector<int> scale;     // semitones
  std::vector<int> progression_a, progression_b;  // chord roots as scale degrees, one per bar
  int drums;                  // 0 sparse, 1 rock, 2 driving
  uint8_t lead;               // lead instrument
  uint8_t harmony;            // chord instrument
  uint32_t seed;
};

constexpr int kCh = 9;
enum { chKick, chSnare, chHat, chBass, chChord1, chChord2, chLead, chArp, chCrash };

int degree_note(const Style& s, int degree, int octave) {
  const int n = static_cast<int>(s.scale.size());
  int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  int d = degree - oct * n;
  return s.root + 12 * (octave + oct) + s.scale[static_cast<size_t>(d)];
}

void put(xm::Pattern& p, int row, int ch, int midi, uint8_t ins, int vol = -1) {
  xm::Cell& c = p.at(row, ch, kCh);
  c.note = midi == xm::kKeyOff ? xm::kKeyOff : xm::note_from_midi(midi);
  c.instrument = midi == xm::kKeyOff ? 0 : ins;
  if (vol >= 0) c.volume = static_cast<uint8_t>(0x10 + std::min(64, vol));
}

// One pattern of four bars. Section: 0 intro, 1 verse, 2 chorus, 3 break.
xm::Pattern compose(const Style& s, const std::vector<int>& prog, int section, Rng& rng) {
  xm::Pattern p(64, kCh);
  for (int bar = 0; bar < 4; ++bar) {
    const int deg = prog[static_cast<size_t>(bar) % prog.size()];
    const int r0 = bar * 16;
    // Chords: root and third of the scale chord, held through the bar.
    if (section != 1 || bar % 2 == 0) {
      put(p, r0, chChord1, degree_note(s, deg + 2, 0), s.harmony, section == 3 ? 40 : 34);
      put(p, r0, chChord2, degree_note(s, deg + 4, 0), s.harmony, section == 3 ? 36 : 30);
    }
    // Drums.
    if (section != 0 && section != 3) {
      for (int b = 0; b < 16; ++b) {
        const bool kick = s.drums == 2 ? b % 4 == 0 : (b == 0 || b == 10 || (s.drums == 1 && b == 8));
        if (kick) put(p, r0 + b, chKick, 60, kKick, 64);
        if (b == 4 || b == 12) put(p, r0 + b, chSnare, 60, kSnare, s.drums == 0 ? 40 : 56);
        if (s.drums > 0 && b % 2 == 0) put(p, r0 + b, chHat, 60, kHat, b % 4 == 0 ? 40 : 26);
        if (s.drums == 2 && b % 2 == 1 && rng.below(3) == 0) put(p, r0 + b, chHat, 60, kHat, 18);
      }
    } else if (section == 0) {
      for (int b = 0; b < 16; b += 4) put(p, r0 + b, chHat, 60, kHat, 22);
    }
    if (bar == 0 && section == 2) put(p, r0, chCrash, 60, kCrash, 48);
    // Bass: root on the beat, octave and fifth between.
    if (section != 0) {
      const int pattern = s.drums == 2 ? 0 : 1;
      for (int b = 0; b < 16; b += 2) {
        if (pattern == 1 && (b == 2 || b == 10)) continue;
        int n = degree_note(s, deg, -2);
        if (b == 6 || b == 14) n = degree_note(s, deg + 4, -2);
        if (b == 12 && rng.below(2)) n += 12;
        put(p, r0 + b, chBass, n, kBass, 52);
        if (s.drums == 0 && b % 4 == 2) put(p, r0 + b + 1, chBass, xm::kKeyOff, 0);
      }
    }
    // Arpeggio of the chord in the break and the chorus.
    if (section >= 2) {
      const int arp[4] = {0, 2, 4, 7};
      for (int b = 0; b < 16; b += 2)
        put(p, r0 + b, chArp, degree_note(s, deg + arp[(b / 2) % 4], 1), s.drums == 0 ? kBell : kPluck,
            30 + rng.below(10));
    }
    // Melody in verse and chorus: a walk over the scale that lands on chord tones.
    if (section == 1 || section == 2) {
      int pos = deg + 7;
      int b = 0;
      while (b < 16) {
        const int len = (section == 2 ? 2 : 2 + 2 * rng.below(2)) * (rng.below(4) == 0 ? 2 : 1);
        if (b % 8 == 0) pos = deg + 7 + (rng.below(2) ? 2 : 0);  // a chord tone on the strong beat
        else pos += rng.below(5) - 2;
        if (rng.below(6) != 0) put(p, r0 + b, chLead, degree_note(s, pos, 0), s.lead, section == 2 ? 50 : 42);
        else put(p, r0 + b, chLead, xm::kKeyOff, 0);
        b += len;
      }
    }
  }
  return p;
}

xm::Module song(const Style& s, const std::vector<xm::Instrument>& instruments) {
  Rng rng(s.seed);
  xm::Module m;
  m.name = s.name;
  m.channels = kCh;
  m.bpm = s.bpm;
  m.instruments = instruments;
  // Patterns: intro, verse A, verse A', chorus B, chorus B', break.
  m.patterns.push_back(compose(s, s.progression_a, 0, rng));
  m.patterns.push_back(compose(s, s.progression_a, 1, rng));
  m.patterns.push_back(compose(s, s.progression_a, 1, rng));
  m.patterns.push_back(compose(s, s.progression_b, 2, rng));
  m.patterns.push_back(compose(s, s.progression_b, 2, rng));
  m.patterns.push_back(compose(s, s.progression_b, 3, rng));
  m.order = {0, 1, 2, 3, 4, 1, 2, 5, 3, 4, 0};
  m.restart = 1;
  return m;
}

const Style kStyles[] = {
    // In-game tracks.
    {"Bitwa", 140, 57, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6}, {3, 4, 0, 0}, 2, kLead, kPad, 1001},
    {"Mrok", 96, 50, {0, 1, 3, 5, 7, 8, 10}, {0, 0, 5, 4}, {5, 3, 1, 0}, 0, kChoir, kChoir, 1002},
    {"Pogon", 125, 52, {0, 2, 3, 5, 7, 9, 10}, {0, 3, 0, 4}, {5, 3, 4, 4}, 1, kLead, kPad, 1003},
    // The menu and the credits.
    {"Menu", 110, 55, {0, 2, 4, 5, 7, 9, 11}, {0, 5, 3, 4}, {3, 4, 5, 4}, 1, kPluck, kPad, 1004},
    {"Autorzy", 118, 60, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3}, {3, 0, 4, 4}, 1, kLead, kPad, 1005},
};

// Renders a module once through (no repeat) as interleaved stereo at 44100 Hz.
std::vector<int16_t> render(const std::vector<uint8_t>& module_bytes) {
  std::vector<int16_t> out;
  openmpt_module* m = openmpt_module_create_from_memory2(module_bytes.data(), module_bytes.size(),
                                                         openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
                                                         nullptr, nullptr, nullptr, nullptr);
  if (!m) return out;
  openmpt_module_set_repeat_count(m, 0);
  // Float output: the 16-bit path adds randomly seeded dither, which would change the bytes.
  std::vector<float> buf(2 * 4096);
  while (true) {
    const size_t n = openmpt_module_read_interleaved_float_stereo(m, 44100, 4096, buf.data());
    if (n == 0) break;
    for (size_t i = 0; i < 2 * n; ++i)
      out.push_back(static_cast<int16_t>(std::lround(std::clamp(buf[i], -1.0f, 1.0f) * 32767.0f)));
  }
  openmpt_module_destroy(m);
  // Up to a peak just under full scale.
  int peak = 1;
  for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
  const double k = 0.89 * 32767.0 / peak;
  for (int16_t& v : out) v = static_cast<int16_t>(std::lround(v * k));
  return out;
}

// Ogg Vorbis with a fixed stream serial number, so the bytes are the same every run.
std::vector<uint8_t> encode_ogg(const std::vector<int16_t>& st) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, 44100, 0.4f) != 0) return out;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4B364D55);
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  auto emit = [&](const ogg_page& pg) {
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
  };
  while (ogg_stream_flush(&os, &og)) emit(og);
  const size_t frames = st.size() / 2;
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    const size_t n = std::min<size_t>(4096, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** b = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        b[0][i] = st[2 * (done + i)] / 32768.0f;
        b[1][i] = st[2 * (done + i) + 1] / 32768.0f;
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          emit(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {  // flush whatever is left
      while (ogg_stream_flush(&os, &og)) emit(og);
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// MP3 at a constant 128 kbit/s without a VBR info frame (deterministic bytes).
std::vector<uint8_t> encode_mp3(const std::vector<int16_t>& st) {
  std::vector<uint8_t> out;
  lame_t l = lame_init();
  if (!l) return out;
  lame_set_num_channels(l, 2);
  lame_set_in_samplerate(l, 44100);
  lame_set_brate(l, 128);
  lame_set_quality(l, 5);
  lame_set_bWriteVbrTag(l, 0);
  if (lame_init_params(l) < 0) {
    lame_close(l);
    return out;
  }
  const size_t frames = st.size() / 2;
  std::vector<unsigned char> buf(static_cast<size_t>(1.25 * 8192 + 7200));
  for (size_t done = 0; done < frames;) {
    const int n = static_cast<int>(std::min<size_t>(8192, frames - done));
    std::vector<short> chunk(st.begin() + static_cast<long>(2 * done), st.begin() + static_cast<long>(2 * done + 2 * n));
    const int w = lame_encode_buffer_interleaved(l, chunk.data(), n, buf.data(), static_cast<int>(buf.size()));
    if (w > 0) out.insert(out.end(), buf.begin(), buf.begin() + w);
    done += static_cast<size_t>(n);
  }
  const int w = lame_encode_flush(l, buf.data(), static_cast<int>(buf.size()));
  if (w > 0) out.insert(out.end(), buf.begin(), buf.begin() + w);
  lame_close(l);
  return out;
}

void generate_music(Content& c) {
  const auto instruments = make_instruments();
  const char* files[3] = {"Music\\bitwa.xm", "Music\\mrok.xm", "Music\\pogon.xm"};
  for (int i = 0; i < 3; ++i) c.write(files[i], xm::encode(song(kStyles[i], instruments)));
  // An encoder that fails leaves the file out rather than writing an empty one.
  const auto ogg = encode_ogg(render(xm::encode(song(kStyles[3], instruments))));
  if (!ogg.empty()) c.write("Data\\menu.ogg", ogg);
  else c.fail("Data\\menu.ogg", "the Ogg Vorbis encoder failed");
  const auto mp3 = encode_mp3(render(xm::encode(song(kStyles[4], instruments))));
  if (!mp3.empty()) c.write("Data\\autorzy.mp3", mp3);
  else c.fail("Data\\autorzy.mp3", "the MP3 encoder failed");
}

}  // namespace

REGISTER_GENERATOR(music, 51, generate_music);
