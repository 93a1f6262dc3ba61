// A test run by the superuser writes a read-only file as if it were not: while
// a PermissionsApply lives, the calling thread does without that right (its
// effective CAP_DAC_OVERRIDE), so a file's permissions apply as they do to a
// shop's user. Nothing changes for a test run by an ordinary user.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvadet::test {

class PermissionsApply {
public:
    PermissionsApply() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
        without[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        dropped_ = ::syscall(SYS_capset, &header_, without) == 0;
    }
    ~PermissionsApply() {
        if (dropped_) static_cast<void>(::syscall(SYS_capset, &header_, saved_));
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
};

}  // namespace corvadet::test
