/*
 * Checks how the byte buffer grows and that its text can be read as a C string after bytes are
 * added.
 */
#include "online/ByteBuffer.h"

#include <gtest/gtest.h>

#include <string>

TEST(ByteBuffer, StartsNullThenDoublesItsRoomAndStaysZeroTerminated)
{
    ByteBuffer buffer;
    EXPECT_TRUE(buffer.IsNull());
    EXPECT_EQ(buffer.Data(), nullptr);
    for (char c : std::string("123456789"))
        buffer.PushByte(c);
    // The closing zero needs room too: nine bytes and the zero fill 10 exactly, and the tenth byte
    // doubles the room to 20. The 69 bytes after it make 79 plus the zero, so 80 is just enough.
    EXPECT_EQ(buffer.Capacity(), 10u);
    buffer.PushByte('0');
    EXPECT_EQ(buffer.Capacity(), 20u);
    const std::string longPart(69, 'x');
    buffer.AppendBytes(longPart.data(), longPart.size());
    EXPECT_EQ(buffer.Capacity(), 80u);
    EXPECT_EQ(buffer.Size(), 79u);
    EXPECT_EQ(std::string(buffer.Data()), "1234567890" + longPart);
}

TEST(ByteBuffer, AnEmptyAppendGivesAnEmptyZeroTerminatedPart)
{
    ByteBuffer buffer;
    buffer.AppendBytes(nullptr, 0);
    ASSERT_FALSE(buffer.IsNull());
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_EQ(buffer.Data()[0], '\0');
}
