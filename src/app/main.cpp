// sudoku-zindles: the game's process entry; SIGINT and SIGTERM end it like closing the window.
#include <csignal>
#include <iostream>

#include "app/App.h"

namespace {
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }
}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::Run(args, std::cout, std::cerr, gStop);
}
