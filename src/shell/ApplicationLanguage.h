// The interface language: loads the chosen language's string table into static texts that the screens read.
#pragma once

#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/Localization.h"
#include "engine/PerRuntime.h"
#include "shell/LanguageEnums.h"

// Created with its scene: finds the scene's localization manager, applies the stored choice and loads its
// texts. The static texts are shared by every reader and replaced whole at each load; they are empty until
// the first load of the run.
class ApplicationLanguage : public engine::Copyable<ApplicationLanguage, Singleton<ApplicationLanguage>> {
 public:
  engine::LocalizationManager* share_instance = nullptr;
  int size_title_notification = 0;
  int size_description_notification = 0;

  // The current language's texts, each runtime's own until its first table loads.
  static inline engine::PerRuntime<std::string> Text_label_play;
  static inline engine::PerRuntime<std::string> Text_label_continue;
  static inline engine::PerRuntime<std::string> Text_label_level;
  static inline engine::PerRuntime<std::string> Text_label_time;
  static inline engine::PerRuntime<std::string> Text_label_easy;
  static inline engine::PerRuntime<std::string> Text_label_medium;
  static inline engine::PerRuntime<std::string> Text_label_hard;
  static inline engine::PerRuntime<std::string> Text_label_expert;
  static inline engine::PerRuntime<std::string> Text_label_language;
  static inline engine::PerRuntime<std::string> Text_label_selectlanguage;
  static inline engine::PerRuntime<std::string> Text_label_settings;
  static inline engine::PerRuntime<std::string> Text_label_music;
  static inline engine::PerRuntime<std::string> Text_label_soundeffects;
  static inline engine::PerRuntime<std::string> Text_label_gameplay;
  static inline engine::PerRuntime<std::string> Text_label_highlightarea;
  static inline engine::PerRuntime<std::string> Text_label_hidetimer;
  static inline engine::PerRuntime<std::string> Text_label_counthidenum;
  static inline engine::PerRuntime<std::string> Text_label_social;
  static inline engine::PerRuntime<std::string> Text_label_facebook;
  static inline engine::PerRuntime<std::string> Text_label_twitter;
  static inline engine::PerRuntime<std::string> Text_label_share;
  static inline engine::PerRuntime<std::string> Text_label_other;
  static inline engine::PerRuntime<std::string> Text_label_rateus;
  static inline engine::PerRuntime<std::string> Text_label_privacypolicy;
  static inline engine::PerRuntime<std::string> Text_label_credits;
  static inline engine::PerRuntime<std::string> Text_Label_Statistics;
  static inline engine::PerRuntime<std::string> Text_Label_Started;
  static inline engine::PerRuntime<std::string> Text_Label_Won;
  static inline engine::PerRuntime<std::string> Text_Label_Nomistakes;
  static inline engine::PerRuntime<std::string> Text_Label_Best;
  static inline engine::PerRuntime<std::string> Text_Label_Average;
  static inline engine::PerRuntime<std::vector<std::string>> Text_title_notification;
  static inline engine::PerRuntime<std::vector<std::string>> Text_description_notification;

  ApplicationLanguage() = default;
  // A copy is not subscribed to anything.
  ApplicationLanguage(const ApplicationLanguage& other);

  void OnChangeLanguage(engine::LocalizationManager& language);
  void LoadLanguage();
  // Switches to `language_Code` and stores the choice, also when there is no table for it (then the texts
  // stay as they were).
  void ChangeLanguage(const std::string& language_Code);
  void ChangeLanguage(LanguageEnums::LanguageId id);
  // Empty without a manager.
  const std::vector<engine::LanguageInfo>& GetSupportLanguage() const;
  // A uniformly drawn entry; empty when there is none.
  std::string GetRandomTitleNotification() const;
  std::string GetRandomDescriptionNotification() const;

 protected:
  void OnInstanceCreated() override;
  void OnInstanceDestroyed() override;

 private:
  engine::Connection listener_;
};
