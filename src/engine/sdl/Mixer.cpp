// Sound through SDL2_mixer: a reserved channel per playing source, free channels for overlapping one-shots, and a
// device that opens after the first frame.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/Handles.h"

namespace engine::sdl {
namespace {

// Channels below the reserved count belong to sources (Play); the rest serve one-shots.
constexpr int kReservedStep = 16;
constexpr int kOneShotChannels = 16;

// ALSA reports every step of a failed device open on stderr (eight lines on a machine without a sound card)
// before SDL reports the failure itself. While the device opens, its reports are held here instead, and the
// last one, what the failed call said, goes into our own warning. The library is reached at run time so that an
// SDL without ALSA needs nothing of it; this is its error handler's C interface.
class AlsaQuiet {
 public:
  AlsaQuiet() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&Hold);
  }
  ~AlsaQuiet() {
    // ALSA's own handler again once the device is open or given up: later failures are real ones.
    if (setHandler_) setHandler_(nullptr);
    if (library_) dlclose(library_);
    std::lock_guard lock(Mutex());
    Last().clear();
  }
  AlsaQuiet(const AlsaQuiet&) = delete;
  AlsaQuiet& operator=(const AlsaQuiet&) = delete;

  // The last report held, or an empty text.
  std::string LastReport() const {
    std::lock_guard lock(Mutex());
    return Last();
  }

 private:
  using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
  using SetHandler = int (*)(Handler);

  static void Hold(const char*, int, const char*, int, const char* fmt, ...) {
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::lock_guard lock(Mutex());
    Last() = text;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::string& Last() {
    static std::string last;
    return last;
  }

  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};

class MixerAudio final : public AudioBackend {
 public:
  ~MixerAudio() override {
    if (!open_) return;
    Mix_HaltChannel(-1);
    clips_.clear();  // chunks go before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Asking for the device can take a tenth of a second or more (sound servers asked, devices probed): it is done
  // once, when the caller is ready to wait for it. What sources were asked to play until then starts now.
  bool Open() {
    if (tried_) return open_;
    tried_ = true;
    AlsaQuiet alsa;
    auto cause = [&alsa] {
      const std::string report = alsa.LastReport();
      return report.empty() ? std::string() : " (ALSA: " + report + ")";
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("No sound: can't start SDL audio: ") + SDL_GetError() + cause());
      return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log::Warning(std::string("No sound: can't open an audio device: ") + Mix_GetError() + cause());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    open_ = true;
    Grow();
    std::map<std::uint64_t, Waiting> waiting;
    waiting.swap(waiting_);
    for (const auto& [source, w] : waiting) Play(source, w.clip, w.loop, w.muted);
    if (paused_) Pause(true);
    return true;
  }

  void Play(std::uint64_t source, const std::string& clip, bool loop, bool muted) override {
    if (!open_) {
      if (!tried_) waiting_[source] = {clip, loop, muted};
      return;
    }
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;
    int channel = ChannelOf(source);
    Mix_HaltChannel(channel);
    Mix_Volume(channel, muted ? 0 : MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) Log::Warning("Can't play " + clip + ": " + Mix_GetError());
  }

  void Stop(std::uint64_t source) override {
    waiting_.erase(source);
    if (!open_) return;
    if (auto it = channels_.find(source); it != channels_.end()) Mix_HaltChannel(it->second);
  }

  void SetMuted(std::uint64_t source, bool muted) override {
    if (auto it = waiting_.find(source); it != waiting_.end()) it->second.muted = muted;
    if (!open_) return;
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
    if (auto it = channels_.find(source); it != channels_.end()) Mix_Volume(it->second, volume);
    for (auto& [channel, owner] : oneShotOwners_)
      if (owner == source && Mix_Playing(channel)) Mix_Volume(channel, volume);
  }

  void PlayOneShot(std::uint64_t source, const std::string& clip, bool muted) override {
    // A muted source's one-shot is silence; starting it at full volume and turning it down would click. Without
    // a device yet the moment has passed by the time it opens.
    if (muted || !open_) return;
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every one-shot channel busy: this one is dropped, like a voice limit
    Mix_Volume(channel, MIX_MAX_VOLUME);
    oneShotOwners_[channel] = source;
  }

  void Pause(bool paused) override {
    paused_ = paused;
    if (!open_) return;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  void Grow() {
    reserved_ += kReservedStep;
    Mix_AllocateChannels(reserved_ + kOneShotChannels);
    Mix_ReserveChannels(reserved_);
  }

  int ChannelOf(std::uint64_t source) {
    if (auto it = channels_.find(source); it != channels_.end()) return it->second;
    // Reuse the channel of a source that has gone quiet, else take a new one.
    for (auto it = channels_.begin(); it != channels_.end(); ++it) {
      if (!Mix_Playing(it->second)) {
        int channel = it->second;
        channels_.erase(it);
        return channels_[source] = channel;
      }
    }
    int channel = static_cast<int>(channels_.size());
    if (channel >= reserved_) Grow();
    return channels_[source] = channel;
  }

  Mix_Chunk* Clip(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second.get();
    ChunkPtr chunk;
    if (!Runtime::HasCurrent()) return nullptr;
    if (auto resource = Resources::Load(clip)) {
      SDL_RWops* rw = SDL_RWFromConstMem(resource->bytes.data(), static_cast<int>(resource->bytes.size()));
      chunk.reset(Mix_LoadWAV_RW(rw, 1));
      if (!chunk) Log::Warning("Can't decode sound " + clip + ": " + Mix_GetError());
    } else {
      Log::Warning("No sound resource " + clip);
    }
    // A clip that failed is remembered as missing, so the log says it once.
    return (clips_[clip] = std::move(chunk)).get();
  }

  struct Waiting {
    std::string clip;
    bool loop;
    bool muted;
  };

  bool tried_ = false;
  bool open_ = false;
  bool paused_ = false;
  std::map<std::uint64_t, Waiting> waiting_;  // asked to play before the device opened
  int reserved_ = 0;
  std::map<std::uint64_t, int> channels_;
  std::map<int, std::uint64_t> oneShotOwners_;
  std::map<std::string, ChunkPtr> clips_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerAudio() { return std::make_unique<MixerAudio>(); }

bool StartMixerAudio(AudioBackend& audio) {
  auto* mixer = dynamic_cast<MixerAudio*>(&audio);
  return mixer && mixer->Open();
}

}  // namespace engine::sdl
