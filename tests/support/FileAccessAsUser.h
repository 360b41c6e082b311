// While it lives, the file permission bits bind this thread as they bind a user: root's override of them (the
// tests may run as root) is set aside, and comes back when it goes. Nothing changes for a user.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class FileAccessAsUser {
 public:
  FileAccessAsUser() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    restore_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~FileAccessAsUser() {
    if (restore_) ::syscall(SYS_capset, &header_, saved_);
  }
  FileAccessAsUser(const FileAccessAsUser&) = delete;
  FileAccessAsUser& operator=(const FileAccessAsUser&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool restore_ = false;
};

}  // namespace testing_support
