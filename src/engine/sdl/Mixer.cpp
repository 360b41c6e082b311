// Sound through SDL2_mixer: a reserved channel per playing source, free channels for overlapping one-shots.
#include <map>
#include <set>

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

class MixerAudio final : public AudioBackend {
 public:
  MixerAudio() { Grow(); }

  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    clips_.clear();  // chunks go before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Play(std::uint64_t source, const std::string& clip, bool loop, bool muted) override {
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;
    int channel = ChannelOf(source);
    Mix_HaltChannel(channel);
    Mix_Volume(channel, muted ? 0 : MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) Log::Warning("Can't play " + clip + ": " + Mix_GetError());
  }

  void Stop(std::uint64_t source) override {
    if (auto it = channels_.find(source); it != channels_.end()) Mix_HaltChannel(it->second);
  }

  void SetMuted(std::uint64_t source, bool muted) override {
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
    if (auto it = channels_.find(source); it != channels_.end()) Mix_Volume(it->second, volume);
    for (auto& [channel, owner] : oneShotOwners_)
      if (owner == source && Mix_Playing(channel)) Mix_Volume(channel, volume);
  }

  void PlayOneShot(std::uint64_t source, const std::string& clip, bool muted) override {
    // A muted source's one-shot is silence; starting it at full volume and turning it down would click.
    if (muted) return;
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every one-shot channel busy: this one is dropped, like a voice limit
    Mix_Volume(channel, MIX_MAX_VOLUME);
    oneShotOwners_[channel] = source;
  }

  void Pause(bool paused) override {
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

  int reserved_ = 0;
  std::map<std::uint64_t, int> channels_;
  std::map<int, std::uint64_t> oneShotOwners_;
  std::map<std::string, ChunkPtr> clips_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: can't start SDL audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("No sound: can't open an audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerAudio>();
}

}  // namespace engine::sdl
