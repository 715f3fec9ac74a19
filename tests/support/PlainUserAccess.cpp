#include "support/PlainUserAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// The capabilities that let a thread past the files' permissions: reading, writing, entering and owning.
constexpr unsigned PermissionOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

} // namespace

PlainUserAccess::PlainUserAccess()
{
    // The capability calls act on the calling thread alone; the C library offers them only through libcap.
    if (::syscall(SYS_capget, &m_header, m_earlier) != 0) {
        ADD_FAILURE() << "the thread's capabilities cannot be read";
        return;
    }
    __user_cap_data_struct plain[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(m_earlier), std::end(m_earlier), std::begin(plain));
    plain[0].effective &= ~PermissionOverrides;
    m_dropped = ::syscall(SYS_capset, &m_header, plain) == 0;
    EXPECT_TRUE(m_dropped) << "the thread's capabilities cannot be dropped";
}

PlainUserAccess::~PlainUserAccess()
{
    if (m_dropped)
        ::syscall(SYS_capset, &m_header, m_earlier);
}

} // namespace TestSupport
