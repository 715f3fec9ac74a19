#pragma once

#include <linux/capability.h>

namespace TestSupport {

// For the life of the object, the calling thread is refused whatever the files' permissions refuse, as a
// user's program is, even when the tests run as root: its effective capabilities to override them are
// dropped, and given back at the end. Without those capabilities, nothing changes.
class PlainUserAccess {
public:
    PlainUserAccess();
    ~PlainUserAccess();
    PlainUserAccess(const PlainUserAccess&) = delete;
    PlainUserAccess& operator=(const PlainUserAccess&) = delete;

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_earlier[_LINUX_CAPABILITY_U32S_3] {};
    bool m_dropped = false;
};

} // namespace TestSupport
