// Creation of the level library and the start-up copy of the shipped levels.
#include "levels/FileController.h"

#include "engine/Resources.h"
#include "engine/Storage.h"

namespace {
constexpr const char* kLibraryFolder = "/.QVX";
constexpr const char* kShippedFolder = "LevelFiles/";
}  // namespace

void FileController::OnInstanceCreated() {
  dataPath = engine::Files::DataPath();
  const std::string root = dataPath + kLibraryFolder;
  easyTextPath = root + "/EASY";
  mediumTextPath = root + "/MEDIUM";
  hardTextPath = root + "/HARD";
  expertTextPath = root + "/EXPERT";
  CreateFolder();
  TransferTextFileOnStart();
}

void FileController::CreateFolder() {
  const std::string root = dataPath + kLibraryFolder;
  if (!engine::Files::DirExists(root)) engine::Files::CreateDir(root);
  for (const std::string* folder : {&easyTextPath, &mediumTextPath, &hardTextPath, &expertTextPath})
    if (!engine::Files::DirExists(*folder)) engine::Files::CreateDir(*folder);
}

void FileController::TransferTextFileOnStart() {
  for (EGameMode mode : {EGameMode::EASY, EGameMode::MEDIUM, EGameMode::HARD, EGameMode::EXPERT})
    TransferTextFiles(GetGameMode(mode));
}

void FileController::TransferTextFiles(const std::string& eGameMode) {
  const std::string folder = dataPath + kLibraryFolder + "/" + eGameMode + "/";
  for (const engine::Resource& level : engine::Resources::List(kShippedFolder + eGameMode)) {
    const std::string target = folder + level.name + ".txt";
    if (engine::Files::Exists(target)) continue;
    if (!engine::Files::WriteAllBytes(target, level.bytes)) return;
  }
}

std::string FileController::GetGameMode(EGameMode eGameMode) {
  switch (eGameMode) {
    case EGameMode::EASY:
    case EGameMode::MEDIUM:
    case EGameMode::HARD:
    case EGameMode::EXPERT: return std::string(ToString(eGameMode));
    default: return " ";
  }
}
