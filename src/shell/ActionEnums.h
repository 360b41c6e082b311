// The actions of the app's action bus and their keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

class ActionEnums {
 public:
  enum class ActionID { None = 0, RefreshLanguage = 1 };

  static constexpr std::array<std::string_view, 2> ActionString{"None", "refresh_language"};

  static std::string GetActionString(ActionID actionId) {
    return std::string(ActionString.at(static_cast<std::size_t>(actionId)));
  }

  ActionEnums() = delete;
};
