// A small static logger over the engine log.
#pragma once

#include <string_view>

#include "engine/Log.h"

class LogGame {
 public:
  static void Log(std::string_view text) { engine::Log::Info(text); }
  static void Alert(std::string_view text) { engine::Log::Warning(text); }
  static void Error(std::string_view text) { engine::Log::Error(text); }
};
