#pragma once
// Root passes every file's permission checks through two rights of its own, CAP_DAC_OVERRIDE
// (read and write any file, enter any folder) and CAP_DAC_READ_SEARCH (read any file, list any
// folder). A case that checks a refusal drops them in a child process of its own and keeps its
// user, so that it reaches whatever the test reaches wherever the clone and the temporary
// folders lie (a user it became instead could not pass a parent folder of mode 0700).

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bvtest {

// Drops both rights from this process for good (from its effective, permitted and inheritable
// sets); true when neither is left in effect, as for any user who is not root.
inline bool DropFileRights() {
    constexpr __u32 kRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    data[0].effective &= ~kRights;
    data[0].permitted &= ~kRights;
    data[0].inheritable &= ~kRights;
    if (::syscall(SYS_capset, &header, data) != 0) return false;
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    return (data[0].effective & kRights) == 0;
}

}  // namespace bvtest
