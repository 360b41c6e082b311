// The sound manager in a small scene: effects as overlapping one-shots, switches that mute and persist.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/KeyValueStore.h"
#include "profile/Preference.h"
#include "shell/SoundManager.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;
using Event = engine::SilentAudio::Event;

// A scene holding a sound manager and the two switch pictures of a settings screen.
class SoundScene : public ::testing::Test {
 protected:
  // The builder is only stored here and runs when LoadSceneNow loads the name, so it must copy
  // persistent, which is gone once this call returns. A restart makes a new runtime, so the scene
  // has to be registered again, which Open does.
  void Register(const char* name, bool persistent) {
    h.runtime().RegisterScene(name, [persistent](engine::Node& root) {
      auto& music = root.AddChild("MusicSwitch").Add<engine::Image>();
      auto& sound = root.AddChild("SoundSwitch").Add<engine::Image>();
      // A picture named neither "on" nor "off" lets a test tell "set by the manager" from "never
      // touched".
      music.picture = sound.picture = "as-built";
      SoundManager& m = shell::AddSoundManager(root, persistent);
      // These fields are filled after the manager is added, so they must be in place before the
      // frame in which it starts and shows its switches.
      m.musicBtn = &music;
      m.soundBtn = &sound;
      m.toggleOn = "on";
      m.toggleOff = "off";
    });
  }

  // Boots the sound scene and lets the manager start.
  SoundManager& Open(bool persistent = false) {
    // The order matters: the scene must be known before it is loaded, and the pictures and sources
    // are checked only after one frame has passed. The reference belongs to the current runtime,
    // so after a restart a test opens again and uses the new one.
    Register("Sound", persistent);
    h.runtime().LoadSceneNow("Sound");
    h.Step();
    return *SoundManager::Instance;
  }

  std::string Picture(const char* path) { return h.Component<engine::Image>(path).picture; }

  // Copies one source's events in the order they were recorded. Music and effects share a single
  // log, so a count for one source would otherwise include the other's events.
  std::vector<Event> EventsOf(const engine::AudioSource* source) {
    std::vector<Event> out;
    for (const Event& e : h.audio().events)
      if (e.source == source->Id()) out.push_back(e);
    return out;
  }

  // Call this before Open, because the manager takes up the stored values as it starts. The order
  // is sound, then music: StoreSwitches(1, 0) means effects on and music off.
  void StoreSwitches(int sound, int music) {
    Preference::Instance().DataGame.IsSound = sound;
    Preference::Instance().DataGame.IsMusic = music;
    Preference::Instance().SaveData();
  }

  // Boots before the test body runs, with the scenes left to Register and Open.
  GameHarness h{HarnessOptions::NoScene()};
};

TEST_F(SoundScene, NewProfilePlaysLoopingMusicAndShowsBothSwitchesOn) {
  SoundManager& m = Open();
  // The event filter works by source id, so with one shared source the counts below would mix
  // music and effects.
  ASSERT_NE(m.bgMusicSource, m.soundSource);
  std::vector<Event> music = EventsOf(m.bgMusicSource);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].action, "play");
  EXPECT_EQ(music[0].clip, "Audio/music.wav");
  EXPECT_FALSE(music[0].muted);
  EXPECT_TRUE(m.bgMusicSource->loop);
  // Starting with effects on leaves no trace at all on their source, not even an unmute.
  EXPECT_TRUE(EventsOf(m.soundSource).empty());
  EXPECT_FALSE(m.soundSource->Mute());
  EXPECT_EQ(Picture("MusicSwitch"), "on");
  EXPECT_EQ(Picture("SoundSwitch"), "on");
}

TEST_F(SoundScene, EachEffectPlaysItsOwnClipOnTheEffectSource) {
  SoundManager& m = Open();
  // Pairs each operation with its clip through a member pointer, so one loop can call them all on
  // the same manager.
  struct Case {
    void (SoundManager::*operation)();
    const char* clip;
  };
  const Case cases[] = {
      {&SoundManager::ClickSound, "Audio/click.wav"},
      {&SoundManager::SwitchSound, "Audio/switch.wav"},
      {&SoundManager::ClickNumberSound, "Audio/click_number.wav"},
      {&SoundManager::EraseSound, "Audio/erase.wav"},
      {&SoundManager::NoteSound, "Audio/note.wav"},
      {&SoundManager::HintSound, "Audio/hint.wav"},
      {&SoundManager::MagicWandSound, "Audio/magic_wand.wav"},
      {&SoundManager::MagicFeatherSound, "Audio/magic_feather.wav"},
      {&SoundManager::CheckMistakeSound, "Audio/check.wav"},
      {&SoundManager::GameWinSound, "Audio/game_win.wav"},
      {&SoundManager::GameOverSound, "Audio/game_over.wav"},
  };
  for (const Case& c : cases) {
    // Drops the events of the start and of the previous case, so that exactly one event can be
    // demanded of each call.
    h.audio().Clear();
    (m.*c.operation)();
    ASSERT_EQ(h.audio().events.size(), 1u) << c.clip;
    const Event& e = h.audio().events[0];
    EXPECT_EQ(e.action, "oneshot");
    EXPECT_EQ(e.source, m.soundSource->Id());
    EXPECT_EQ(e.clip, c.clip);
    EXPECT_EQ(m.soundSource->clip, c.clip);
    // The recorded clip is only a name, so this checks that a resource stands behind it. The music
    // is not among the cases and gets the same check after the loop.
    EXPECT_TRUE(engine::Resources::Load(c.clip)) << "no such resource: " << c.clip;
  }
  EXPECT_TRUE(engine::Resources::Load("Audio/music.wav"));
}

TEST_F(SoundScene, QuickEffectsOverlapInsteadOfCuttingEachOtherOff) {
  SoundManager& m = Open();
  h.audio().Clear();
  // No frame passes between the two calls, so both effects are requested at the same moment and
  // both must appear in the log, in call order.
  m.ClickNumberSound();
  m.GameWinSound();
  EXPECT_EQ(h.audio().Clips(), (std::vector<std::string>{"Audio/click_number.wav", "Audio/game_win.wav"}));
  for (const Event& e : h.audio().events) EXPECT_EQ(e.action, "oneshot");
}

TEST_F(SoundScene, EffectsSwitchedOffStayMutedAfterARestart) {
  SoundManager& m = Open();
  h.audio().Clear();
  // Expected trace: event 0 is the switch clip, not muted, and event 1 is the mute. In the
  // opposite order the player would not hear the switch being turned off.
  m.TurnSoundOnOff();
  // The switch sound starts, then the source is muted right after it.
  ASSERT_EQ(EventsOf(m.soundSource).size(), 2u);
  EXPECT_EQ(EventsOf(m.soundSource)[0].clip, "Audio/switch.wav");
  EXPECT_FALSE(EventsOf(m.soundSource)[0].muted);
  EXPECT_EQ(EventsOf(m.soundSource)[1].action, "mute");
  EXPECT_EQ(Picture("SoundSwitch"), "off");

  // The new runtime uses the same data folder, so the switch can stay off only by having been
  // saved.
  h.Restart();
  // Checked before the scene is opened again, so the 0 can't come from the new manager.
  EXPECT_EQ(Preference::Instance().DataGame.IsSound, 0);
  SoundManager& again = Open();
  EXPECT_TRUE(again.soundSource->Mute());
  EXPECT_FALSE(again.bgMusicSource->Mute());
  EXPECT_EQ(Picture("SoundSwitch"), "off");
  h.audio().Clear();
  again.ClickSound();
  ASSERT_EQ(h.audio().events.size(), 1u);
  EXPECT_TRUE(h.audio().events[0].muted) << "a muted effect is still requested, silently";

  again.TurnSoundOnOff();
  EXPECT_FALSE(again.soundSource->Mute());
  EXPECT_EQ(Picture("SoundSwitch"), "on");
  // Reads the stored text back instead of the profile in memory, which shows that the toggle also
  // saved.
  EXPECT_EQ(Preference::FromXml(engine::Prefs::GetString("Sudoku"))->IsSound, 1);
}

TEST_F(SoundScene, MusicSwitchMutesWithoutStoppingTheLoop) {
  SoundManager& m = Open();
  // Forgets the initial "play", so a later "play" or "stop" on the music source would stand out in
  // the list of actions.
  h.audio().Clear();
  m.TurnMusicOnOff();
  EXPECT_TRUE(m.bgMusicSource->Mute());
  EXPECT_TRUE(m.bgMusicSource->IsPlaying());
  EXPECT_EQ(Picture("MusicSwitch"), "off");
  EXPECT_EQ(Preference::Instance().DataGame.IsMusic, 0);
  m.TurnMusicOnOff();
  EXPECT_FALSE(m.bgMusicSource->Mute());
  EXPECT_EQ(Picture("MusicSwitch"), "on");

  std::vector<std::string> actions;
  // Turning the music on or off also plays the switch clip, so only the events of the music source
  // are compared.
  for (const Event& e : EventsOf(m.bgMusicSource)) actions.push_back(e.action);
  EXPECT_EQ(actions, (std::vector<std::string>{"mute", "unmute"})) << "no stop and no restart";
}

TEST_F(SoundScene, StoredMusicOffStartsTheLoopMuted) {
  StoreSwitches(1, 0);
  SoundManager& m = Open();
  // The loop runs even when it can't be heard, so turning the music on later needs only an unmute.
  EXPECT_TRUE(m.bgMusicSource->IsPlaying());
  EXPECT_TRUE(m.bgMusicSource->Mute());
  EXPECT_EQ(Picture("MusicSwitch"), "off");
  EXPECT_EQ(Picture("SoundSwitch"), "on");
}

TEST_F(SoundScene, HandEditedSwitchValuesAreLeftAlone) {
  // The value 2 is neither off (0) nor on (1). The manager must not take it for either one, so
  // both sources stay audible and both pictures stay as they were built.
  StoreSwitches(2, 2);
  SoundManager& m = Open();
  EXPECT_FALSE(m.soundSource->Mute());
  EXPECT_FALSE(m.bgMusicSource->Mute());
  EXPECT_EQ(Picture("SoundSwitch"), "as-built");
  EXPECT_EQ(Picture("MusicSwitch"), "as-built");

  h.audio().Clear();
  m.TurnSoundOnOff();
  m.TurnMusicOnOff();
  // Each toggle still plays its switch clip, and these two clips are the only events: no mute or
  // unmute follows them.
  EXPECT_EQ(h.audio().Clips(), (std::vector<std::string>{"Audio/switch.wav", "Audio/switch.wav"}));
  EXPECT_EQ(h.audio().events.size(), 2u) << "nothing muted or unmuted";
  EXPECT_EQ(Picture("SoundSwitch"), "as-built");
  // Toggling must not turn the 2 into a 0 or a 1 in the stored profile either.
  DataGame stored = *Preference::FromXml(engine::Prefs::GetString("Sudoku"));
  EXPECT_EQ(stored.IsSound, 2);
  EXPECT_EQ(stored.IsMusic, 2);
}

TEST_F(SoundScene, PersistentManagerKeepsTheMusicGoingAcrossSceneLoads) {
  SoundManager& first = Open(/*persistent=*/true);
  // The second scene builds a persistent manager of its own, so this load puts two managers in
  // competition and the first must remain the instance.
  Register("Other", true);
  h.runtime().LoadSceneNow("Other");
  h.Step();
  EXPECT_EQ(SoundManager::Instance, &first);
  EXPECT_TRUE(first.bgMusicSource->IsPlaying());
  std::vector<Event> music = EventsOf(first.bgMusicSource);
  ASSERT_EQ(music.size(), 1u) << "the loop was neither stopped nor restarted";
  // Counts over all sources, because a "play" from the duplicate's own source would escape the
  // filter used for the first manager.
  std::size_t plays = std::count_if(h.audio().events.begin(), h.audio().events.end(),
                                    [](const Event& e) { return e.action == "play"; });
  EXPECT_EQ(plays, 1u) << "the new scene's duplicate played nothing";
}

TEST_F(SoundScene, SceneBoundManagerLeavesWithItsScene) {
  Open();
  Register("Other", false);
  h.runtime().LoadSceneNow("Other");
  h.Step();
  ASSERT_NE(SoundManager::Instance, nullptr);
  // Compares with the node found under the new scene's root, since the manager of the old scene
  // may no longer be touched.
  EXPECT_EQ(&SoundManager::Instance->node(), h.runtime().SceneRoot()->Find("SoundManager"));
}

}  // namespace
