#pragma once

#include <QString>

#include <cstdint>

// The server end of the slideshow's picture pipe: a FIFO that this object makes, owner-only, in a private
// folder; the engine opens it for reading. Writes wait for the reader and end early on Stop. A reader that
// goes away makes Write fail (the broken pipe never ends the program).
class CNamedPipe {
public:
    CNamedPipe();
    // Closes the pipe and removes the FIFO it made.
    ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    // Makes the FIFO at the path, which must not exist yet. False when it cannot be made.
    bool Open(const QString& path);
    // Waits until a reader has opened the FIFO, however long the engine takes to start; false on Stop or
    // without a FIFO. A wait that gave up would leave the engine blocked in its open for ever.
    bool Connect();
    // Writes all bytes; false when the reader went away, on Stop, or on any other error.
    bool Write(const uint8_t* bytes, int32_t count);
    // Closes the writing end, so that the reader sees the end of the stream.
    void Close();
    // Ends a Connect or Write that waits, and every later one.
    void Stop();

private:
    QString m_path;
    bool m_made = false;
    int m_pipe = -1;
    int m_stopEvent = -1;
};
