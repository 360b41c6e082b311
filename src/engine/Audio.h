// Audio: sources on nodes that play clips through a backend. The silent backend records what would be heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// What actually makes sound. Clips are named by their resource path (for example "Audio/click.wav").
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` on the source, replacing what the source played.
  virtual void Play(std::uint64_t source, const std::string& clip, bool loop, bool muted) = 0;
  virtual void Stop(std::uint64_t source) = 0;
  virtual void SetMuted(std::uint64_t source, bool muted) = 0;
  // Plays `clip` once over whatever plays; overlapping one-shots all sound.
  virtual void PlayOneShot(std::uint64_t source, const std::string& clip, bool muted) = 0;
  // Suspends or resumes all output (the app in the background).
  virtual void Pause(bool paused) = 0;
};

// Keeps a record of every request; tests read it.
class SilentAudio final : public AudioBackend {
 public:
  struct Event {
    std::string action;  // "play", "stop", "mute", "unmute", "oneshot"
    std::uint64_t source;
    std::string clip;
    bool muted;
  };
  std::vector<Event> events;
  bool paused = false;

  void Play(std::uint64_t source, const std::string& clip, bool loop, bool muted) override;
  void Stop(std::uint64_t source) override { events.push_back({"stop", source, "", false}); }
  void SetMuted(std::uint64_t source, bool muted) override { events.push_back({muted ? "mute" : "unmute", source, "", muted}); }
  void PlayOneShot(std::uint64_t source, const std::string& clip, bool muted) override {
    events.push_back({"oneshot", source, clip, muted});
  }
  void Pause(bool p) override { paused = p; }
  // Clips requested (played or one-shot) since the last Clear, in order.
  std::vector<std::string> Clips() const;
  void Clear() { events.clear(); }
};

// A sound source on a node.
class AudioSource : public Copyable<AudioSource> {
 public:
  std::string clip;
  bool loop = false;
  bool playOnEnable = false;

  AudioSource();
  AudioSource(const AudioSource& other);
  void Play();
  void Stop();
  void PlayOneShot(const std::string& oneShotClip);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool IsPlaying() const { return playing_; }
  std::uint64_t Id() const { return id_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::uint64_t id_;
  bool mute_ = false;
  bool playing_ = false;
};

}  // namespace engine
