// Audio sources and the silent backend's record.
#include "engine/Audio.h"

#include <atomic>

#include "engine/Runtime.h"

namespace engine {
namespace {
// Forwards each source's playback to the current runtime's audio backend, naming the source by a
// process-wide unique id. SilentAudio is a backend that records the calls as events instead of
// sounding them.
std::uint64_t NextSourceId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

void SilentAudio::Play(std::uint64_t source, const std::string& clip, bool /*loop*/, bool muted) {
  events.push_back({"play", source, clip, muted});
}

std::vector<std::string> SilentAudio::Clips() const {
  std::vector<std::string> clips;
  for (auto& e : events)
    if (e.action == "play" || e.action == "oneshot") clips.push_back(e.clip);
  return clips;
}

AudioSource::AudioSource() : id_(NextSourceId()) {}
// A copy takes a fresh id, so the backend can tell its sound from the original's. The playing
// state is not carried over.
AudioSource::AudioSource(const AudioSource& other)
    : Copyable(other), clip(other.clip), loop(other.loop), playOnEnable(other.playOnEnable), id_(NextSourceId()),
      mute_(other.mute_) {}

void AudioSource::Play() {
  if (clip.empty()) return;
  playing_ = true;
  Runtime::Current().Audio().Play(id_, clip, loop, mute_);
}

void AudioSource::Stop() {
  // One-shots never set playing_, so a source that has only played those sends no stop to the
  // backend.
  if (!playing_) return;
  playing_ = false;
  Runtime::Current().Audio().Stop(id_);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
  if (oneShotClip.empty()) return;
  Runtime::Current().Audio().PlayOneShot(id_, oneShotClip, mute_);
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  // Without a runtime only the flag changes; the next Play or PlayOneShot passes it on.
  if (Runtime::HasCurrent()) Runtime::Current().Audio().SetMuted(id_, mute);
}

void AudioSource::OnEnabled() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace engine
