// The sound manager's effects, switches and start-up, and its placement in a scene.
#include "shell/SoundManager.h"

#include "profile/Preference.h"

namespace {

// The lower subsystems reach the live one through common/.
const Outlet<SoundEffects>::Provider kSoundEffectsOutlet([]() -> SoundEffects* { return SoundManager::Instance; });

}  // namespace

// Without an effects source the request is dropped silently, so each effect method can be called
// before any audio is wired up.
void SoundManager::PlayEffect(const std::string& clip) {
  if (!soundSource) return;
  soundSource->clip = clip;
  soundSource->PlayOneShot(clip);
}

void SoundManager::ClickSound() { PlayEffect(clickSoundClip); }
void SoundManager::SwitchSound() { PlayEffect(switchClip); }
void SoundManager::ClickNumberSound() { PlayEffect(clickNumberClip); }
void SoundManager::EraseSound() { PlayEffect(eraseClip); }
void SoundManager::NoteSound() { PlayEffect(noteClip); }
void SoundManager::HintSound() { PlayEffect(hintClip); }
void SoundManager::MagicWandSound() { PlayEffect(magicWandClip); }
void SoundManager::MagicFeatherSound() { PlayEffect(magicFeatherClip); }
void SoundManager::CheckMistakeSound() { PlayEffect(checkClip); }
void SoundManager::GameWinSound() { PlayEffect(gameWinClip); }
void SoundManager::GameOverSound() { PlayEffect(gameOverClip); }

// Both switches share one pair of pictures: toggleOn for a value of 1, toggleOff for 0. The mute
// state is set by the callers, not here.
void SoundManager::ShowSwitch(engine::Image* picture, bool on) {
  if (picture) picture->picture = on ? toggleOn : toggleOff;
}

// The music starts first and the stored switches are applied in the same call. With music switched
// off the loop therefore runs muted, and turning it on later only has to unmute it.
void SoundManager::OnStarted() {
  SetBackgroundMusic();
  SetSoundMusic();
}

void SoundManager::SetBackgroundMusic() {
  if (!bgMusicSource) return;
  bgMusicSource->clip = musicClip;
  bgMusicSource->loop = true;
  bgMusicSource->Play();
}

// The two switches are read independently, and a stored value other than 0 or 1 leaves its source
// and picture as they were. With IsSound 2 and IsMusic 0, the effects keep their current mute
// state while the music is muted and its picture becomes toggleOff.
void SoundManager::SetSoundMusic() {
  const DataGame& data = Preference::Instance().DataGame;
  if (data.IsSound == 1 || data.IsSound == 0) {
    bool on = data.IsSound == 1;
    if (soundSource) soundSource->SetMute(!on);
    ShowSwitch(soundBtn, on);
  }
  if (data.IsMusic == 1 || data.IsMusic == 0) {
    bool on = data.IsMusic == 1;
    if (bgMusicSource) bgMusicSource->SetMute(!on);
    ShowSwitch(musicBtn, on);
  }
}

// The switch sound is requested before the flip, under the mute state that is about to change.
// From IsSound 1, a successful flip stores 0, so the source is muted and the picture becomes
// toggleOff.
void SoundManager::TurnSoundOnOff() {
  SwitchSound();
  Preference& profile = Preference::Instance();
  // A refused flip leaves the stored value alone, so the source and picture must stay as they are
  // too.
  if (!profile.Toggle(profile.DataGame.IsSound)) return;
  bool on = profile.DataGame.IsSound == 1;
  if (soundSource) soundSource->SetMute(!on);
  ShowSwitch(soundBtn, on);
}

// The switch sound goes through soundSource, so whether it is heard depends on the sound switch,
// not on the music switch changed here.
void SoundManager::TurnMusicOnOff() {
  SwitchSound();
  Preference& profile = Preference::Instance();
  if (!profile.Toggle(profile.DataGame.IsMusic)) return;
  bool on = profile.DataGame.IsMusic == 1;
  if (bgMusicSource) bgMusicSource->SetMute(!on);
  ShowSwitch(musicBtn, on);
}

namespace shell {

SoundManager& AddSoundManager(engine::Node& parent, bool persistent) {
  engine::Node& node = parent.AddChild("SoundManager");
  // Inactive while its fields are set, so that it registers with them also under a parent that is already live.
  node.SetActive(false);
  auto& music = node.Add<engine::AudioSource>();
  music.clip = kMusicClip;
  music.loop = true;
  auto& effects = node.Add<engine::AudioSource>();
  auto& manager = node.Add<SoundManager>();
  // This has to be set before the node is activated below, because the manager registers as the
  // single instance at that point.
  manager._IsPersistent = persistent;
  manager.bgMusicSource = &music;
  manager.soundSource = &effects;
  manager.musicClip = kMusicClip;
  manager.clickSoundClip = kClickClip;
  manager.clickNumberClip = kClickNumberClip;
  manager.switchClip = kSwitchClip;
  manager.hintClip = kHintClip;
  manager.magicWandClip = kMagicWandClip;
  manager.magicFeatherClip = kMagicFeatherClip;
  manager.checkClip = kCheckClip;
  manager.gameWinClip = kGameWinClip;
  manager.gameOverClip = kGameOverClip;
  manager.eraseClip = kEraseClip;
  manager.noteClip = kNoteClip;
  node.SetActive(true);
  return manager;
}

}  // namespace shell
