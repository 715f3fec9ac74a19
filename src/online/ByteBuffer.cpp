/*
 * Stores bytes so that, once the storage exists, they can be read as a C string; both ways of
 * adding go through AppendBytes, which makes room before it copies.
 */
#include "online/ByteBuffer.h"

#include <cstring>

namespace {
constexpr size_t InitialCapacity = 10;
}

void ByteBuffer::Init()
{
    m_begin = std::make_unique<char[]>(InitialCapacity);
    m_end = 0;
    m_capacity = InitialCapacity;
}

void ByteBuffer::PushByte(char byte)
{
    AppendBytes(&byte, 1);
}

void ByteBuffer::AppendBytes(const char* bytes, size_t count)
{
    if (IsNull())
        Init();
    // The extra byte is for the closing zero: 9 bytes fit the first 10, a tenth needs 11 and
    // doubles the room to 20.
    GrowBuffer(m_end + count + 1);
    if (count > 0)
        std::memcpy(m_begin.get() + m_end, bytes, count);
    m_end += count;
    m_begin[m_end] = '\0';
}

void ByteBuffer::GrowBuffer(size_t needed)
{
    size_t capacity = m_capacity;
    while (capacity < needed)
        capacity *= 2;
    if (capacity == m_capacity)
        return;
    auto grown = std::make_unique<char[]>(capacity);
    std::memcpy(grown.get(), m_begin.get(), m_end + 1);
    m_begin = std::move(grown);
    m_capacity = capacity;
}
