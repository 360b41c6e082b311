// File operations over the data folder, with atomic replacement for every rewrite.
#include "engine/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace fs = std::filesystem;

const std::string& Files::DataPath() { return Runtime::Current().Options().dataDir; }

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::DirExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (fs::is_directory(path)) return true;
  Log::Error("Can't create folder " + path + ": " + ec.message());
  return false;
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (!ec) return true;
  Log::Error("Can't delete " + path + ": " + ec.message());
  return false;
}

namespace {

bool WriteFully(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool Files::WriteAllBytes(const std::string& path, std::span<const unsigned char> bytes) {
  fs::path target(path);
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    Log::Error("Can't write " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::fchmod(fd, 0644) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    Log::Error("Can't write " + path + ": " + std::strerror(err ? err : EIO));
    return false;
  }
  // The rename itself is durable once the folder is synced.
  int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  return true;
}

std::size_t Files::WriteAllBytes(std::span<const PendingWrite> files) {
  std::vector<std::string> temps;
  temps.reserve(files.size());
  int syncFd = -1;
  auto cleanUp = [&] {
    for (const std::string& t : temps) ::unlink(t.c_str());
    if (syncFd >= 0) ::close(syncFd);
  };
  for (const PendingWrite& f : files) {
    fs::path target(f.path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
      Log::Error("Can't write " + f.path + ": " + std::strerror(errno));
      break;
    }
    bool ok = WriteFully(fd, f.bytes.data(), f.bytes.size()) && ::fchmod(fd, 0644) == 0;
    int err = errno;
    if (syncFd < 0) syncFd = ::dup(fd);
    ok = (::close(fd) == 0) && ok;
    temps.push_back(tmpl);
    if (!ok) {
      Log::Error("Can't write " + f.path + ": " + std::strerror(err ? err : EIO));
      temps.pop_back();
      ::unlink(tmpl.c_str());
      break;
    }
  }
  if (syncFd >= 0 && ::syncfs(syncFd) != 0) {
    Log::Error("Can't sync the files for " + files.front().path + ": " + std::strerror(errno));
    cleanUp();
    return 0;
  }
  std::size_t landed = 0;
  std::vector<std::string> folders;
  for (; landed < temps.size(); ++landed) {
    const std::string& path = files[landed].path;
    if (::rename(temps[landed].c_str(), path.c_str()) != 0) {
      Log::Error("Can't write " + path + ": " + std::strerror(errno));
      break;
    }
    std::string folder = fs::path(path).parent_path().string();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (std::size_t i = landed; i < temps.size(); ++i) ::unlink(temps[i].c_str());
  if (syncFd >= 0) ::close(syncFd);
  for (const std::string& folder : folders) {
    int dirfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirfd >= 0) {
      ::fsync(dirfd);
      ::close(dirfd);
    }
  }
  return landed;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
  return WriteAllBytes(path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::vector<std::string> Files::SplitLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::vector<std::string>> Files::ReadLines(const std::string& path) {
  auto text = ReadAllText(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::optional<std::string> Files::CheckWritableDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!fs::is_directory(path)) return "can't create it (" + (ec ? ec.message() : std::string("not a folder")) + ")";
  std::string probe = path + "/.write-probe-XXXXXX";
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string("can't write in it (") + std::strerror(errno) + ")";
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

}  // namespace engine
