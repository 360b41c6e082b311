// File operations over the data folder, with atomic replacement for every rewrite.
#include "engine/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {
namespace fs = std::filesystem;

// Single writes, batch writes and deletions first ask an optional write gate. A write then fills a
// temporary file beside its target and renames it over the target, so a reader finds either the
// old content or the new. The outcome of writes is kept in one shared value that Problem reports,
// and it is reset with each runtime. Reading goes through Read, which separates missing,
// unreadable and oversized files, and the text and line readers are built on it. A process killed
// in mid-write can leave temporaries behind, which RemoveTemporaries and CheckWritableDir clear by
// their name pattern.
const std::string& Files::DataPath() { return Runtime::Current().Options().dataDir; }

// A folder, a missing path and a failed lookup all give false.
bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Replacing a file by rename changes its inode, and an edit in place moves the change time even
// when the modification time is set back, so comparing whole stamps catches both. Times are joined
// into nanoseconds: 2 s and 5 ns become 2000000005.
std::optional<Files::Stamp> Files::StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  auto ns = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

bool Files::DirExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code statEc;
  // The folder's presence decides, not the result of the creation, so a folder that already exists
  // counts as success.
  if (fs::is_directory(path, statEc)) return true;
  if (!ec) ec = statEc;
  Log::Error("Can't create folder " + path + ": " + (ec ? ec.message() : std::string("not a folder")));
  return false;
}

namespace {

struct GateState {
  Files::WriteGate gate;
};

// A function-local static is built on first use, so a gate can be set during another file's static
// initialization.
GateState& TheGate() {
  static GateState state;
  return state;
}

// Paths already logged as unreadable, for the runtime that logged them.
struct LoggedOnce {
  std::mutex mutex;
  // The runtime that the paths belong to; 0 stands for no current runtime.
  std::uint64_t runtimeId = 0;
  std::set<std::string> paths;
};

LoggedOnce& TheLoggedOnce() {
  static LoggedOnce logged;
  return logged;
}

// The disk's answer to the running game's file writes (Files::Problem); a new runtime starts with none.
SaveProblem gFileProblem = SaveProblem::None;
// The constant exists only so that its initializer registers the reset at program start.
[[maybe_unused]] const bool kFileProblemResets =
    Runtime::ResetWithEachRuntime([] { gFileProblem = SaveProblem::None; });

// A refusal the disk doesn't explain leaves the last answer as it was.
void NoteWrite(bool landed, int error) {
  if (landed) {
    gFileProblem = SaveProblem::None;
  } else if (const SaveProblem problem = ProblemOfSystemError(error); problem != SaveProblem::Unusable) {
    gFileProblem = problem;
  }
}

bool IsTemporaryName(const std::string& name) {
  // "." + the file's name + "." + the six characters mkstemp chose.
  constexpr std::size_t kSuffix = 7;
  // The shortest match has nine characters: in ".a.Ab12Cd" the second dot is at index 9 - 7 = 2,
  // and six letters or digits follow it.
  if (name.size() < 1 + 1 + kSuffix || name.front() != '.' || name[name.size() - kSuffix] != '.') return false;
  return std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

void Files::SetWriteGate(WriteGate gate) { TheGate().gate = std::move(gate); }

SaveProblem Files::Problem() { return gFileProblem; }

// With no gate set every path is allowed. A refusal is neither logged nor noted as a disk problem
// by the callers here.
bool Files::Gate(const std::string& path) {
  const WriteGate& gate = TheGate().gate;
  return !gate || gate(path);
}

void Files::ErrorOnce(const std::string& path, std::string_view text) {
  LoggedOnce& logged = TheLoggedOnce();
  {
    std::lock_guard lock(logged.mutex);
    const std::uint64_t id = Runtime::HasCurrent() ? Runtime::Current().Id() : 0;
    if (id != logged.runtimeId) {
      logged.runtimeId = id;
      logged.paths.clear();
    }
    // The insertion is both test and mark, made under the lock, so of two threads reporting the
    // same path only one goes on to log. The lock is released before logging.
    if (!logged.paths.insert(path).second) return;
  }
  Log::Error(text);
}

// Looks only at the folder itself, not at subfolders, and returns 0 when it can't be opened. The
// pattern also matches the temporary of a write still in progress, whose rename would then fail,
// so call this only while nothing is writing there.
int Files::RemoveTemporaries(const std::string& folder) {
  std::error_code ec;
  int removed = 0;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (!IsTemporaryName(name) || !it->is_regular_file(typeEc)) continue;
    std::error_code removeEc;
    if (fs::remove(it->path(), removeEc)) ++removed;
  }
  return removed;
}

bool Files::Delete(const std::string& path) {
  if (!Gate(path)) return false;
  std::error_code ec;
  fs::remove(path, ec);
  // Removing a file that doesn't exist sets no error, so it counts as deleted.
  if (!ec) return true;
  Log::Error("Can't delete " + path + ": " + ec.message());
  return false;
}

namespace {

// A single write may take only part of the data: if 4096 of 10000 bytes go out, the next turn
// offers the remaining 5904. On failure errno is left for the caller.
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

fs::path FolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "save.txt" has an empty parent, which could not be opened for syncing; "."
  // names the same folder.
  return folder.empty() ? fs::path(".") : folder;
}

// A new temporary file in the target's own folder, so that the rename replacing the target stays atomic. The
// descriptor is -1 (and the error logged) when it can't be made.
struct TempFile {
  std::string path;
  int fd = -1;
};

TempFile CreateTempBeside(const std::string& target) {
  TempFile temp{(FolderOf(target) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string()};
  // mkstemp overwrites the six X characters in place, so the path then holds the real name, needed
  // for the rename or the cleanup.
  temp.fd = ::mkstemp(temp.path.data());
  if (temp.fd < 0) {
    NoteWrite(false, errno);
    Log::Error("Can't write " + target + ": " + std::strerror(errno));
  }
  return temp;
}

// A rename is durable once its folder is synced.
void SyncFolder(const fs::path& folder) {
  // Best effort: the rename has already happened, so a failure here doesn't turn the write into a
  // failed one.
  int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
}

}  // namespace

namespace {

bool Replace(const std::string& path, std::span<const unsigned char> bytes, bool sync) {
  if (!Files::Gate(path)) return false;
  const auto [tmpl, fd] = CreateTempBeside(path);
  if (fd < 0) return false;
  // The data must reach the disk before the rename; otherwise a power loss could leave the
  // target's name on a file with missing content.
  bool ok = WriteFully(fd, bytes.data(), bytes.size()) && (!sync || ::fsync(fd) == 0);
  int err = errno;
  // mkstemp creates the file readable by its owner only. This call and the close stand left of "&&
  // ok" so that they run even after a failed write.
  ok = (::fchmod(fd, 0644) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    NoteWrite(false, err);
    Log::Error("Can't write " + path + ": " + std::strerror(err ? err : EIO));
    return false;
  }
  if (sync) SyncFolder(FolderOf(path));
  NoteWrite(true, 0);
  return true;
}

}  // namespace

bool Files::WriteAllBytes(const std::string& path, std::span<const unsigned char> bytes) {
  return Replace(path, bytes, true);
}

// Still replaced by rename, but with neither the file nor its folder synced, so a power loss may
// undo or damage a recent write.
bool Files::WriteUnsynced(const std::string& path, std::string_view text) {
  return Replace(path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()}, false);
}

// Returns how many files landed, always a leading run of the list. The batch isn't all or nothing:
// if the third of five files is refused or can't be prepared, the first two are still put in place
// and the result is 2.
std::size_t Files::WriteAllBytes(std::span<const PendingWrite> files) {
  std::vector<std::string> temps;
  temps.reserve(files.size());
  int syncFd = -1;
  auto cleanUp = [&] {
    for (const std::string& t : temps) ::unlink(t.c_str());
    if (syncFd >= 0) ::close(syncFd);
  };
  for (const PendingWrite& f : files) {
    if (!Gate(f.path)) break;
    const auto [tmpl, fd] = CreateTempBeside(f.path);
    if (fd < 0) break;
    bool ok = WriteFully(fd, f.bytes.data(), f.bytes.size()) && ::fchmod(fd, 0644) == 0;
    int err = errno;
    // The duplicate outlives the close below and gives syncfs a descriptor on the filesystem.
    if (syncFd < 0) syncFd = ::dup(fd);
    ok = (::close(fd) == 0) && ok;
    temps.push_back(tmpl);
    if (!ok) {
      NoteWrite(false, err);
      Log::Error("Can't write " + f.path + ": " + std::strerror(err ? err : EIO));
      temps.pop_back();
      ::unlink(tmpl.c_str());
      break;
    }
  }
  // One syncfs before the first rename takes the place of an fsync for each file. If it fails, no
  // target has been touched yet, and every temporary is removed.
  if (syncFd >= 0 && ::syncfs(syncFd) != 0) {
    NoteWrite(false, errno);
    Log::Error("Can't sync the files for " + files.front().path + ": " + std::strerror(errno));
    cleanUp();
    return 0;
  }
  std::size_t landed = 0;
  std::vector<fs::path> folders;
  // temps[i] belongs to files[i], because the loop above adds them in order and stops at the first
  // failure. With three temporaries and a failed second rename, landed stays 1 and the last two
  // are unlinked below.
  for (; landed < temps.size(); ++landed) {
    const std::string& path = files[landed].path;
    if (::rename(temps[landed].c_str(), path.c_str()) != 0) {
      Log::Error("Can't write " + path + ": " + std::strerror(errno));
      break;
    }
    fs::path folder = FolderOf(path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (std::size_t i = landed; i < temps.size(); ++i) ::unlink(temps[i].c_str());
  if (syncFd >= 0) ::close(syncFd);
  // A partly landed batch must not clear a problem noted on the way.
  if (landed > 0 && landed == files.size()) NoteWrite(true, 0);
  for (const fs::path& folder : folders) SyncFolder(folder);
  return landed;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
  return WriteAllBytes(path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

Files::ReadResult Files::Read(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before the check
  // below can turn it away.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat st {};
  // The check is made on the open descriptor, so it concerns the very file that is read, even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.status = ReadStatus::Unreadable;
    result.reason = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    ::close(fd);
    return result;
  }
  // One byte past the limit tells a file of exactly maxBytes from a longer one.
  const std::size_t want = maxBytes == static_cast<std::size_t>(-1) ? maxBytes : maxBytes + 1;
  std::string text;
  char buffer[8192];
  // With maxBytes 10000 the goal is 10001: the first read asks for up to 8192 bytes, and after a
  // full one the next asks for 1809.
  while (text.size() < want) {
    const std::size_t chunk = std::min(sizeof buffer, want - text.size());
    ssize_t n = ::read(fd, buffer, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::Unreadable;
      result.reason = std::strerror(errno);
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (text.size() > maxBytes) {
    // The caller still gets the first maxBytes bytes along with TooLarge.
    text.resize(maxBytes);
    result.status = ReadStatus::TooLarge;
    result.reason = "it is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    result.status = ReadStatus::Ok;
  }
  result.text = std::move(text);
  return result;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  ReadResult r = Read(path, static_cast<std::size_t>(-1));
  if (r.status != ReadStatus::Ok) return std::nullopt;
  return std::move(r.text);
}

// "a\r\n\nb\n" gives "a", "" and "b": empty lines are kept, but a final line end adds no further
// line.
std::vector<std::string> Files::SplitLines(std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first line.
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

// An empty file gives an empty list, an unreadable one gives nothing.
std::optional<std::vector<std::string>> Files::ReadLines(const std::string& path) {
  auto text = ReadAllText(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

// Returns nothing when the folder is usable, otherwise the reason. Creating a real file is the
// test, since permission bits alone don't reveal a read-only mount.
std::optional<std::string> Files::CheckWritableDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code statEc;
  if (!fs::is_directory(path, statEc)) {
    if (!ec) ec = statEc;
    return "can't create it (" + (ec ? ec.message() : std::string("not a folder")) + ")";
  }
  // A kill between a probe's creation and its removal leaves it behind: the next start clears it, as the
  // library's temporaries are cleared.
  constexpr std::string_view kProbe = ".write-probe-";
  std::error_code listEc;
  for (fs::directory_iterator it(path, listEc); !listEc && it != fs::directory_iterator(); it.increment(listEc)) {
    const std::string name = it->path().filename().string();
    std::error_code typeEc, removeEc;
    // The prefix has 13 characters, so a probe's name has 19. A "-" stands where IsTemporaryName
    // wants its second dot, so RemoveTemporaries would pass these over.
    if (name.size() == kProbe.size() + 6 && name.starts_with(kProbe) && it->is_regular_file(typeEc))
      fs::remove(it->path(), removeEc);
  }
  std::string probe = path + "/" + std::string(kProbe) + "XXXXXX";
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::string("can't write in it (") + std::strerror(errno) + ")";
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

}  // namespace engine
