// Background music, the sound effects of both scenes and the two sound switches of the settings screen.
#pragma once

#include <string>

#include "common/Singleton.h"
#include "common/SoundEffects.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ui.h"

// Callers reach it through Sounds() (common/SoundEffects.h), which does nothing in a scene without one. The switches
// live in the profile (DataGame.IsSound, DataGame.IsMusic) and act by muting the sources, never by stopping them, so
// muted music keeps advancing through its loop.
class SoundManager : public engine::Copyable<SoundManager, Singleton<SoundManager>>, public SoundEffects {
 public:
  engine::Ref<engine::AudioSource> bgMusicSource;
  engine::Ref<engine::AudioSource> soundSource;

  // Clips are resource paths.
  std::string musicClip;
  std::string clickSoundClip;
  std::string clickNumberClip;
  std::string switchClip;
  std::string hintClip;
  std::string magicWandClip;
  std::string magicFeatherClip;
  std::string checkClip;
  std::string gameWinClip;
  std::string gameOverClip;
  std::string eraseClip;
  std::string noteClip;

  // The pictures of the two switches on the settings screen; either may be unset. They must live as long as
  // this component: in its own scene, or kept across loads with it when it is persistent.
  engine::Ref<engine::Image> musicBtn;
  engine::Ref<engine::Image> soundBtn;
  std::string toggleOn;
  std::string toggleOff;

  // Each plays its clip once on soundSource, over whatever is still sounding there.
  void ClickSound() override;
  void SwitchSound() override;
  void ClickNumberSound() override;
  void EraseSound() override;
  void NoteSound() override;
  void HintSound() override;
  void MagicWandSound() override;
  void MagicFeatherSound() override;
  void CheckMistakeSound() override;
  void GameWinSound() override;
  void GameOverSound() override;

  // Bound to the two switches: plays the switch sound, then flips the stored switch (1 and 0 only) and applies it.
  void TurnSoundOnOff() override;
  void TurnMusicOnOff() override;

  void SetBackgroundMusic();
  void SetSoundMusic();

 protected:
  void OnStarted() override;

 private:
  void PlayEffect(const std::string& clip);
  void ShowSwitch(engine::Image* picture, bool on);
};

namespace shell {

// The clips soundgen writes to assets/Audio.
inline constexpr const char* kMusicClip = "Audio/music.wav";
inline constexpr const char* kClickClip = "Audio/click.wav";
inline constexpr const char* kClickNumberClip = "Audio/click_number.wav";
inline constexpr const char* kSwitchClip = "Audio/switch.wav";
inline constexpr const char* kHintClip = "Audio/hint.wav";
inline constexpr const char* kMagicWandClip = "Audio/magic_wand.wav";
inline constexpr const char* kMagicFeatherClip = "Audio/magic_feather.wav";
inline constexpr const char* kCheckClip = "Audio/check.wav";
inline constexpr const char* kGameWinClip = "Audio/game_win.wav";
inline constexpr const char* kGameOverClip = "Audio/game_over.wav";
inline constexpr const char* kEraseClip = "Audio/erase.wav";
inline constexpr const char* kNoteClip = "Audio/note.wav";

// Adds a node "SoundManager" under `parent` with the music and effect sources and every clip set. A scene
// builder sets the switch pictures (musicBtn, soundBtn, toggleOn, toggleOff) on the result when its scene has
// a settings screen. With `persistent`, the first one made survives scene loads and the music runs on through
// them; a later scene's SoundManager is then removed as a duplicate, so its switch pictures are not used.
SoundManager& AddSoundManager(engine::Node& parent, bool persistent = false);

}  // namespace shell
