// Sound objects: Ogg Vorbis decoded whole to 16-bit samples, mixed by
// SDL2_mixer. Without an audio device (or headless) a sound plays silently and
// reports playing for its length on the tick count.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "platform/ptk_internal.h"
#include "platform/windows_calls.h"

// A started sound is in one of two states: channel >= 0 means the mixer was given it,
// silent_playing means it runs on the tick count alone. Starting or stopping goes through
// ptk_sound_stop, which resets both.
struct ptk_sound {
  char path[260] = {};
  // The chunk points into this buffer without owning it, so the buffer must not be resized or
  // cleared while chunk is set.
  std::vector<uint8_t> samples;  // in the mixer's format when a device is open
  uint32_t length_ms = 0;
  Mix_Chunk* chunk = nullptr;
  // -1 when not on the mixer. The mixer may hand the same number to another sound once this one
  // ends, so on_its_channel checks it before use.
  int channel = -1;
  int volume = 100;
  bool loaded = false;
  bool silent_playing = false;
  uint32_t silent_start = 0;
};

namespace {

// One attempt is made per run: start_mixer sets mixer_none before trying, so a failed open is not
// repeated at every load and play.
enum { mixer_untried, mixer_open, mixer_none } mixer_state = mixer_untried;
int mixer_rate = 44100;
Uint16 mixer_format = AUDIO_S16SYS;
int mixer_channels = 2;

// About 19 minutes of 44.1 kHz stereo, far beyond any of the game's sounds;
// longer ones are refused.
constexpr size_t largest_pcm_bytes = 200u << 20;
constexpr size_t largest_sound_file = 256u << 20;

std::vector<ptk_sound_log_entry> sound_log;

// The headless backend never mixes, even when a device was opened before;
// nor does a replay, whose sounds must end on the virtual clock, as the
// mixer's would on the real one.
bool start_mixer() {
  // Tested before the stored state, so the answer can change between a load and a later play.
  if (platform_headless() || platform_replaying()) return false;
  if (mixer_state != mixer_untried) return mixer_state == mixer_open;
  mixer_state = mixer_none;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels)) {
    mixer_rate = frequency;
    mixer_format = format;
    mixer_channels = channels;
  }
  mixer_state = mixer_open;
  return true;
}

// Ogg files are read from memory through these, so that a file is read once
// and the decoder can be tried on any bytes.
struct ogg_memory {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

// Follows fread: only whole items are copied and their number returned. With 100 bytes left, a
// request for 8500 items of size 1 gives 100, and the next gives 0, which the decoder takes as the
// end.
size_t ogg_read(void* out, size_t size, size_t count, void* source) {
  ogg_memory* m = static_cast<ogg_memory*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (m->size - m->at) / size);
  std::memcpy(out, m->data + m->at, n * size);
  m->at += n * size;
  return n;
}

// The end itself is a valid position, since the decoder seeks there to measure the file. A refused
// seek leaves the position unchanged.
int ogg_seek(void* source, ogg_int64_t offset, int whence) {
  ogg_memory* m = static_cast<ogg_memory*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                                 : static_cast<ogg_int64_t>(m->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->at = static_cast<size_t>(to);
  return 0;
}

long ogg_tell(void* source) { return static_cast<long>(static_cast<ogg_memory*>(source)->at); }

// The size is checked between blocks, so an oversized file is given up at most one block past the
// limit instead of being read whole.
bool read_whole_file(const char* path, std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= largest_sound_file)
    bytes.insert(bytes.end(), chunk, chunk + n);
  bool ok = !std::ferror(f) && bytes.size() <= largest_sound_file;
  std::fclose(f);
  return ok;
}

}  // namespace

bool decode_ogg_memory(const uint8_t* data, size_t size, std::vector<uint8_t>& pcm, int& rate,
                       int& channels) {
  pcm.clear();
  if (!data || size == 0) return false;
  ogg_memory memory{data, size, 0};
  // There is no close callback because the bytes belong to the caller; ov_clear then frees only
  // the decoder's own state.
  const ov_callbacks callbacks = {ogg_read, ogg_seek, nullptr, ogg_tell};
  OggVorbis_File file;
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return false;
  vorbis_info* info = ov_info(&file, -1);
  // Later arithmetic divides by both channels and rate, so neither may be zero.
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 ||
      info->rate > 192000) {
    ov_clear(&file);
    return false;
  }
  rate = static_cast<int>(info->rate);
  channels = info->channels;
  char buffer[16384];
  int section = 0;
  for (;;) {
    // The arguments ask for little-endian, 2-byte, signed samples, interleaved by channel.
    long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    // A gap in the data is recoverable: decoding goes on with what follows. Other negative results
    // reject the whole file.
    if (got == OV_HOLE) continue;
    if (got < 0) {
      ov_clear(&file);
      pcm.clear();
      return false;
    }
    if (got == 0) break;
    // A chained file whose later part changes the layout cannot be one buffer.
    vorbis_info* now = ov_info(&file, section);
    if (!now || now->channels != channels || now->rate != rate) {
      ov_clear(&file);
      pcm.clear();
      return false;
    }
    pcm.insert(pcm.end(), buffer, buffer + got);
    if (pcm.size() > largest_pcm_bytes) {
      ov_clear(&file);
      pcm.clear();
      return false;
    }
  }
  ov_clear(&file);
  return !pcm.empty();
}

namespace {

// The channel is halted only if it still holds this chunk, otherwise another sound would be cut
// off. The chunk goes before the samples it points into. Path and volume are kept.
void release(ptk_sound* s) {
  if (s->chunk) {
    if (s->channel >= 0 && Mix_GetChunk(s->channel) == s->chunk) Mix_HaltChannel(s->channel);
    Mix_FreeChunk(s->chunk);
    s->chunk = nullptr;
  }
  s->channel = -1;
  s->samples.clear();
  s->loaded = false;
  s->silent_playing = false;
  s->length_ms = 0;
}

// Both tests are needed: Mix_GetChunk still names the last chunk after it has finished, and a busy
// channel may be playing another sound.
bool on_its_channel(const ptk_sound* s) {
  return s->chunk && s->channel >= 0 && Mix_Playing(s->channel) &&
         Mix_GetChunk(s->channel) == s->chunk;
}

}  // namespace

ptk_sound* ptk_sound_construct() { return new ptk_sound(); }

bool ptk_sound_load(ptk_sound* s, const char* path, int volume, bool, int) {
  if (!s) return false;
  release(s);
  s->volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
  if (!path) return false;
  char native[1024];
  platform_native_path(path, native, sizeof native);
  platform_native_path(native, s->path, sizeof s->path);
  std::vector<uint8_t> pcm;
  int rate = 0, channels = 0;
  std::vector<uint8_t> bytes;
  if (!read_whole_file(native, bytes) ||
      !decode_ogg_memory(bytes.data(), bytes.size(), pcm, rate, channels))
    return false;
  // A frame is one 2-byte sample per channel: 88200 bytes of stereo are 22050 frames, at 44100 Hz
  // 500 ms. 64 bits keep the product with 1000 from overflowing for long sounds.
  uint64_t frames = pcm.size() / (2 * static_cast<size_t>(channels));
  s->length_ms = static_cast<uint32_t>(frames * 1000 / static_cast<uint64_t>(rate));
  // Without a mixer the load still succeeds, with no chunk and only the length kept for silent
  // play.
  if (start_mixer()) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, mixer_format,
                          static_cast<Uint8>(mixer_channels), mixer_rate) < 0)
      return false;
    cvt.len = static_cast<int>(pcm.size());
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input.
    s->samples.resize(pcm.size() * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(s->samples.data(), pcm.data(), pcm.size());
    cvt.buf = s->samples.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      s->samples.clear();
      return false;
    }
    // Cut to the converted length before the chunk takes the pointer and size.
    s->samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    s->chunk = Mix_QuickLoad_RAW(s->samples.data(), static_cast<Uint32>(s->samples.size()));
    if (!s->chunk) {
      s->samples.clear();
      return false;
    }
  }
  s->loaded = true;
  return true;
}

void ptk_sound_play(ptk_sound* s) {
  if (!s) return;
  const uint32_t now = GetTickCount();
  // Only tests read the log; the programs keep none (a play allocates nothing).
  if (platform_headless() && sound_log.size() < 100000) {
    ptk_sound_log_entry entry;
    std::snprintf(entry.path, sizeof entry.path, "%s", s->path);
    entry.volume = s->volume;
    entry.tick = now;
    sound_log.push_back(entry);
  }
  if (!s->loaded) return;
  // Playing again restarts the sound; it never overlaps itself.
  ptk_sound_stop(s);
  if (s->chunk && start_mixer()) {
    s->channel = Mix_PlayChannel(-1, s->chunk, 0);
    if (s->channel >= 0) {
      // Volume belongs to the channel and may be left over from its last sound, so it is set on
      // every play. 50 becomes 50 * 128 / 100 = 64.
      Mix_Volume(s->channel, s->volume * MIX_MAX_VOLUME / 100);
      return;
    }
  }
  // No device, or every channel busy: play on the clock alone.
  s->silent_playing = true;
  s->silent_start = now;
}

void ptk_sound_stop(ptk_sound* s) {
  if (!s) return;
  if (on_its_channel(s)) Mix_HaltChannel(s->channel);
  s->channel = -1;
  s->silent_playing = false;
}

bool ptk_sound_is_playing(ptk_sound* s) {
  if (!s || !s->loaded) return false;
  if (s->channel >= 0) return on_its_channel(s);
  if (!s->silent_playing) return false;
  // Unsigned subtraction survives the tick count wrapping: from 0xFFFFFF00 to 0x100 is 512 ms.
  if (GetTickCount() - s->silent_start < s->length_ms) return true;
  s->silent_playing = false;
  return false;
}

// The value is kept for the next play, and a sound now on its channel changes at once.
void ptk_sound_set_volume(ptk_sound* s, int volume) {
  if (!s) return;
  s->volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
  if (on_its_channel(s)) Mix_Volume(s->channel, s->volume * MIX_MAX_VOLUME / 100);
}

void ptk_sound_delete(ptk_sound* s) {
  if (!s) return;
  release(s);
  delete s;
}

int ptk_sound_log_count() { return static_cast<int>(sound_log.size()); }
const ptk_sound_log_entry* ptk_sound_log_entry_at(int index) {
  if (index < 0 || index >= static_cast<int>(sound_log.size())) return nullptr;
  return &sound_log[static_cast<size_t>(index)];
}
// Pointers from ptk_sound_log_entry_at are invalid after this, and may also be after a later play
// adds an entry.
void ptk_sound_log_clear() { sound_log.clear(); }
