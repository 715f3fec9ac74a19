#pragma once

#include <cstddef>
#include <memory>

// Growing storage for the bytes of one reply part, always followed by a zero byte. A new buffer has room
// for 10 bytes; whenever the content and its zero would no longer fit, the room doubles.
class ByteBuffer {
public:
    // Creates the storage; until then the buffer is null (no part was read).
    void Init();
    bool IsNull() const { return !m_begin; }

    // Both create the storage when it is null.
    void PushByte(char byte);
    void AppendBytes(const char* bytes, size_t count);

    // The content, zero-terminated; null while the buffer is null.
    const char* Data() const { return m_begin.get(); }
    size_t Size() const { return m_end; }
    size_t Capacity() const { return m_capacity; }

private:
    void GrowBuffer(size_t needed);

    std::unique_ptr<char[]> m_begin;
    size_t m_end = 0;
    size_t m_capacity = 0;
};
