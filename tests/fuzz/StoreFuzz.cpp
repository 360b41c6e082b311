// libFuzzer target over the preference store: any file in the store's place must open (as it is, moved aside with
// what can be read from it, or not at all) without a crash, and what a write reports durable must read back, in
// the open store and after it is opened again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

std::string Folder() {
  const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string dir = base + "/zindles-store-fuzz-XXXXXX";
  Require(::mkdtemp(dir.data()) != nullptr);
  engine::Log::SetEcho(false);
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = Folder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry, ec);
  const std::string file = dir + "/preferences.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  // The value is the input's tail, so that odd bytes are written too.
  const std::string value(reinterpret_cast<const char*>(data) + (size > 64 ? size - 64 : 0), size > 64 ? 64 : size);
  bool written = false, batch = false;
  {
    engine::KeyValueStore store(file);
    store.HasKey("Sudoku");
    store.GetString("Sudoku");
    store.GetInt("Coins");
    store.GetFloat("Volume");
    store.GetStored("WindowX");
    written = store.SetString("Sudoku", value);
    if (written) Require(store.GetString("Sudoku") == value);
    const engine::KeyValueStore::Entry entries[] = {{"WindowX", -7}, {"PlayerLanguage", std::string_view("fr")}};
    batch = store.SetAll(entries);
    if (batch) Require(store.GetInt("WindowX") == -7 && store.GetString("PlayerLanguage") == "fr");
    if (written) Require(store.GetString("Sudoku") == value);
  }
  engine::KeyValueStore again(file);
  if (written) Require(again.GetString("Sudoku") == value);
  if (batch) Require(again.GetInt("WindowX") == -7 && again.GetString("PlayerLanguage") == "fr");
  return 0;
}
