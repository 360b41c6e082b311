// Creation of the level library and the start-up copy of the shipped levels.
#include "levels/FileController.h"

#include "engine/Resources.h"
#include "engine/Storage.h"

#include <vector>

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
  // A first start copies a whole difficulty: written together, they share one sync instead of one each.
  std::vector<engine::Files::PendingWrite> missing;
  for (const engine::Resource& level : engine::Resources::List(kShippedFolder + eGameMode)) {
    std::string target = folder + level.name + ".txt";
    if (!engine::Files::Exists(target)) missing.push_back({std::move(target), level.bytes});
  }
  if (!missing.empty()) engine::Files::WriteAllBytes(missing);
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
