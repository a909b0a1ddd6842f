// Makes the demo's placeholder sounds: short tones, chirps and noise bursts for
// the effects, a few seconds of texture for the ambient ids, each synthesized
// here and encoded as Ogg Vorbis.
//
//   kv5_sounds OUTPUT_FOLDER ID...    writes OUTPUT_FOLDER/SND<id>.ogg for each id
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int sample_rate = 22050;
constexpr double two_pi = 6.283185307179586;

// Every sound has its own fixed seed, so a rebuild writes the same files.
struct noise_source {
  uint32_t state;
  explicit noise_source(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
  double next() {  // -1..1
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
  double unit() { return (next() + 1.0) / 2.0; }
};

// One-pole low-pass; cutoff in Hz.
struct low_pass {
  double a;
  double y = 0;
  explicit low_pass(double cutoff) : a(1.0 - std::exp(-two_pi * cutoff / sample_rate)) {}
  double step(double x) { return y += a * (x - y); }
};

using samples = std::vector<float>;

samples silence(double seconds) { return samples(size_t(seconds * sample_rate), 0.0f); }

// A short rise then an exponential fall, so nothing clicks at either end.
double envelope(size_t i, size_t n, double decay) {
  double t = double(i) / sample_rate;
  double attack = std::fmin(1.0, t / 0.004);
  double tail = std::fmin(1.0, double(n - i) / (0.01 * sample_rate));
  return attack * tail * std::exp(-decay * t);
}

// A bell-like tone: a fundamental with two softer partials.
void add_tone(samples& out, double start, double seconds, double freq, double decay, double gain) {
  size_t first = size_t(start * sample_rate);
  size_t n = size_t(seconds * sample_rate);
  for (size_t i = 0; i < n && first + i < out.size(); i++) {
    double t = double(i) / sample_rate;
    double v = std::sin(two_pi * freq * t) + 0.4 * std::sin(two_pi * 2.01 * freq * t) +
               0.15 * std::sin(two_pi * 3.03 * freq * t);
    out[first + i] += float(gain * envelope(i, n, decay) * v / 1.55);
  }
}

// A sweep from one frequency to another (exponential in pitch).
void add_chirp(samples& out, double start, double seconds, double from, double to, double decay, double gain) {
  size_t first = size_t(start * sample_rate);
  size_t n = size_t(seconds * sample_rate);
  double phase = 0;
  for (size_t i = 0; i < n && first + i < out.size(); i++) {
    double f = from * std::pow(to / from, double(i) / double(n));
    phase += two_pi * f / sample_rate;
    out[first + i] += float(gain * envelope(i, n, decay) * std::sin(phase));
  }
}

void add_noise_burst(samples& out, noise_source& noise, double start, double seconds, double cutoff,
                     double decay, double gain) {
  size_t first = size_t(start * sample_rate);
  size_t n = size_t(seconds * sample_rate);
  low_pass filter(cutoff);
  for (size_t i = 0; i < n && first + i < out.size(); i++)
    out[first + i] += float(gain * envelope(i, n, decay) * filter.step(noise.next()) * 2.0);
}

// Noise whose loudness wanders slowly, as wind or rain does.
void add_wandering_noise(samples& out, noise_source& noise, double cutoff, double sway_hz, double gain) {
  low_pass filter(cutoff);
  low_pass second(cutoff * 1.5);
  double sway_phase = noise.unit() * two_pi;
  for (size_t i = 0; i < out.size(); i++) {
    double t = double(i) / sample_rate;
    double sway = 0.6 + 0.4 * std::sin(two_pi * sway_hz * t + sway_phase);
    out[i] += float(gain * sway * second.step(filter.step(noise.next())) * 3.0);
  }
}

void add_drone(samples& out, double freq, double gain) {
  for (size_t i = 0; i < out.size(); i++) {
    double t = double(i) / sample_rate;
    double v = std::sin(two_pi * freq * t) + 0.5 * std::sin(two_pi * freq * 1.5 * t + 0.7) +
               0.3 * std::sin(two_pi * (freq * 2.0 + 0.4) * t);
    out[i] += float(gain * v * (0.8 + 0.2 * std::sin(two_pi * 0.3 * t)) / 1.8);
  }
}

// Fades the ends of a texture in and out over the given seconds.
void fade_ends(samples& out, double seconds) {
  size_t n = std::min(out.size() / 2, size_t(seconds * sample_rate));
  for (size_t i = 0; i < n; i++) {
    float k = float(i) / float(n);
    out[i] *= k;
    out[out.size() - 1 - i] *= k;
  }
}

void normalise(samples& out, double peak) {
  float top = 0;
  for (float v : out) top = std::fmax(top, std::fabs(v));
  if (top <= 0) return;
  for (float& v : out) v = float(v * peak / top);
}

// The ambient ids, each with a texture of its own.
samples ambient_sound(int id, noise_source& noise) {
  samples out = silence(id == 162 ? 8.0 : 4.0);
  double length = double(out.size()) / sample_rate;
  switch (id) {
    case 162: {  // a slow figure of soft tones over a drone
      static const double notes[] = {220.0, 261.6, 329.6, 392.0, 329.6, 261.6, 293.7, 246.9};
      add_drone(out, 110.0, 0.15);
      for (int i = 0; i < 16; i++) add_tone(out, i * 0.5, 1.2, notes[i % 8], 3.0, 0.35);
      break;
    }
    case 207: case 208: case 209:  // rain: dense patter over a hiss
      add_wandering_noise(out, noise, 2500.0 + (id - 207) * 600.0, 0.2, 0.35);
      for (int i = 0; i < 120; i++)
        add_noise_burst(out, noise, noise.unit() * length, 0.03, 5000.0, 120.0, 0.25);
      break;
    case 210: case 211: case 219: case 220:  // wind, gusting
      add_wandering_noise(out, noise, id < 219 ? 400.0 : 700.0, id % 2 ? 0.35 : 0.22, 0.8);
      if (id < 219)
        for (int i = 0; i < 3; i++)
          add_chirp(out, 0.5 + noise.unit() * (length - 1.0), 0.15, 2800.0, 3600.0, 8.0, 0.2);
      break;
    case 212: case 216:  // birdsong
      add_wandering_noise(out, noise, 300.0, 0.15, 0.15);
      for (int i = 0; i < 14; i++) {
        double at = noise.unit() * (length - 0.3);
        double f = 2200.0 + noise.unit() * 1800.0;
        add_chirp(out, at, 0.09, f, f * (id == 212 ? 1.4 : 0.7), 12.0, 0.3);
      }
      break;
    case 217: case 218:  // croaks: low buzzing pulses
      add_wandering_noise(out, noise, 250.0, 0.1, 0.15);
      for (int i = 0; i < 8; i++) {
        double at = noise.unit() * (length - 0.4);
        double f = (id == 217 ? 140.0 : 190.0) + noise.unit() * 40.0;
        for (int k = 0; k < 4; k++) add_chirp(out, at + k * 0.06, 0.05, f, f * 0.8, 20.0, 0.35);
      }
      break;
    case 221: case 222:  // water lapping: slow swells of low noise
      for (int i = 0; i < 5; i++)
        add_noise_burst(out, noise, i * 0.8 + noise.unit() * 0.3, 1.2, id == 221 ? 600.0 : 900.0, 2.0, 0.6);
      break;
    case 205: case 223: case 224:  // a cave: drone and drips
      add_drone(out, id == 205 ? 55.0 : 73.4, id == 205 ? 0.3 : 0.1);
      for (int i = 0; i < (id == 205 ? 6 : 10); i++) {
        double f = 900.0 + noise.unit() * 900.0;
        add_chirp(out, noise.unit() * (length - 0.3), 0.12, f, f * 1.8, 25.0, 0.4);
      }
      break;
    case 230: case 231: case 232:  // a hum with a slow beat
      add_drone(out, 60.0 + (id - 230) * 12.0, 0.5);
      add_drone(out, 60.5 + (id - 230) * 12.0, 0.3);
      break;
    default:  // 247 and any other: a distant rumble
      add_wandering_noise(out, noise, 120.0, 0.5, 1.0);
      break;
  }
  fade_ends(out, 0.3);
  normalise(out, 0.6);
  return out;
}

bool is_ambient(int id) {
  return id == 162 || id == 205 || (id >= 207 && id <= 212) || (id >= 216 && id <= 224) ||
         (id >= 230 && id <= 232) || id == 247;
}

// An effect: one of a few shapes, its pitch and length taken from the id.
samples effect_sound(int id, noise_source& noise) {
  double base = 220.0 * std::pow(2.0, double(id % 24) / 12.0);
  samples out;
  switch (id) {
    case 113:  // coins: a few bright pings
      out = silence(0.6);
      for (int i = 0; i < 4; i++) add_tone(out, i * 0.07, 0.35, 2400.0 + 300.0 * (i % 2), 14.0, 0.5);
      break;
    case 4: case 15: case 151: case 197: case 119: case 233:  // interface clicks and blips
      out = silence(0.12);
      add_tone(out, 0.0, 0.12, id == 233 ? 1320.0 : id == 15 ? 1760.0 : 880.0, 40.0, 0.6);
      break;
    case 0: case 1:  // choosing and unchoosing: a blip up or down
      out = silence(0.15);
      add_chirp(out, 0.0, 0.15, id == 0 ? 600.0 : 900.0, id == 0 ? 900.0 : 600.0, 20.0, 0.6);
      break;
    case 5:  // a refusal: a low double buzz
      out = silence(0.3);
      for (int i = 0; i < 2; i++) add_chirp(out, i * 0.14, 0.12, 160.0, 150.0, 8.0, 0.6);
      break;
    case 10:  // picking something up: a soft tick
      out = silence(0.1);
      add_noise_burst(out, noise, 0.0, 0.1, 3000.0, 45.0, 0.7);
      add_tone(out, 0.0, 0.08, 1200.0, 50.0, 0.3);
      break;
    case 125: case 196: case 198: case 200: case 235:  // cloth and leather: a soft rustle
      out = silence(0.25);
      add_noise_burst(out, noise, 0.0, 0.25, 500.0 + 60.0 * (id % 7), 18.0, 0.8);
      break;
    case 126: case 236:  // a blade: a short metallic ring
      out = silence(0.5);
      add_tone(out, 0.0, 0.5, id == 126 ? 1480.0 : 1760.0, 9.0, 0.5);
      add_tone(out, 0.0, 0.5, id == 126 ? 2093.0 : 2637.0, 12.0, 0.25);
      add_noise_burst(out, noise, 0.0, 0.04, 4000.0, 60.0, 0.3);
      break;
    case 213: case 214: case 215:  // armour: a clank, heavier with the number
      out = silence(0.4);
      add_noise_burst(out, noise, 0.0, 0.2, 1500.0 - 300.0 * (id - 213), 20.0, 0.7);
      add_tone(out, 0.0, 0.4, 300.0 - 50.0 * (id - 213), 10.0, 0.4);
      break;
    case 194: case 199:  // a charm or a ring: a small chime
      out = silence(0.5);
      add_tone(out, 0.0, 0.5, id == 199 ? 2637.0 : 1976.0, 8.0, 0.5);
      add_tone(out, 0.08, 0.42, id == 199 ? 3136.0 : 2349.0, 8.0, 0.35);
      break;
    case 234:  // a small object set down: a wooden tick
      out = silence(0.15);
      add_tone(out, 0.0, 0.15, 620.0, 35.0, 0.6);
      add_noise_burst(out, noise, 0.0, 0.05, 2000.0, 60.0, 0.3);
      break;
    case 140:  // a call to arms: three rising tones
      out = silence(1.0);
      for (int i = 0; i < 3; i++) add_tone(out, i * 0.18, 0.6, 330.0 * std::pow(1.26, i), 5.0, 0.5);
      break;
    default:
      switch (id % 3) {
        case 0:
          out = silence(0.35);
          add_tone(out, 0.0, 0.35, base, 10.0, 0.6);
          break;
        case 1:
          out = silence(0.45);
          add_chirp(out, 0.0, 0.45, base, base * (id % 2 ? 2.5 : 0.4), 6.0, 0.6);
          break;
        default:
          out = silence(0.3);
          add_noise_burst(out, noise, 0.0, 0.3, 800.0 + 150.0 * (id % 20), 14.0, 0.8);
          break;
      }
      break;
  }
  normalise(out, 0.8);
  return out;
}

bool write_ogg(const std::string& path, const samples& pcm, int serial) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, sample_rate, 0.2f) != 0) {
    vorbis_info_clear(&info);
    std::fclose(file);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "Kestrival 5 placeholder sound");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_page page;
  ogg_packet packet;
  bool ok = true;
  auto write_page = [&]() {
    ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), file) == size_t(page.header_len);
    ok = ok && std::fwrite(page.body, 1, size_t(page.body_len), file) == size_t(page.body_len);
  };

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  while (ogg_stream_flush(&stream, &page) != 0) write_page();

  size_t done = 0;
  bool end_of_stream = false;
  while (!end_of_stream) {
    size_t chunk = std::min<size_t>(1024, pcm.size() - done);
    if (chunk == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(chunk));
      for (size_t i = 0; i < chunk; i++) buffer[0][i] = pcm[done + i];
      vorbis_analysis_wrote(&dsp, int(chunk));
      done += chunk;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (!end_of_stream && ogg_stream_pageout(&stream, &page) != 0) {
          write_page();
          if (ogg_page_eos(&page)) end_of_stream = true;
        }
      }
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kv5_sounds OUTPUT_FOLDER ID...\n");
    return 2;
  }
  std::string folder = argv[1];
  for (int a = 2; a < argc; a++) {
    char* end = nullptr;
    long id = std::strtol(argv[a], &end, 10);
    if (end == argv[a] || *end != '\0' || id < 0 || id > 249) {
      std::fprintf(stderr, "kv5_sounds: not a sound id: %s\n", argv[a]);
      return 2;
    }
    noise_source noise(uint32_t(id) + 1);
    samples pcm = is_ambient(int(id)) ? ambient_sound(int(id), noise) : effect_sound(int(id), noise);
    std::string path = folder + "/SND" + std::to_string(id) + ".ogg";
    if (!write_ogg(path, pcm, int(id) + 1)) {
      std::fprintf(stderr, "kv5_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
