/*
 * Checks that an argument vector counts an empty argument like any other and answers null for an
 * index past the end, both when filled and after clearing.
 */
#include "commands/base/CmdBase.h"

#include <gtest/gtest.h>

namespace {

class VectorOf : public ConverterCmd::TCmdBase {
public:
    explicit VectorOf(const QList<QByteArray>& args)
    {
        for (const QByteArray& arg : args)
            AppendArg(arg);
    }
    void clear() { ClearArgs(); }
};

} // namespace

TEST(TCmdBase, CountsEntriesAndAnswersNullPastTheEnd)
{
    VectorOf vector({ "Mencoder", "", "-y" });
    ASSERT_EQ(vector.GetArgCount(), 3);
    EXPECT_STREQ(vector.GetArg(0), "Mencoder");
    ASSERT_NE(vector.GetArg(1), nullptr);
    EXPECT_STREQ(vector.GetArg(1), "");
    EXPECT_STREQ(vector.GetArg(2), "-y");
    EXPECT_EQ(vector.GetArg(3), nullptr);
    // The largest 32-bit index would be -1 if read as signed.
    EXPECT_EQ(vector.GetArg(0xffffffffu), nullptr);

    vector.clear();
    EXPECT_EQ(vector.GetArgCount(), 0);
    EXPECT_EQ(vector.GetArg(0), nullptr);
}
