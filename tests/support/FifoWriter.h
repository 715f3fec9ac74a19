#pragma once

#include <QByteArray>
#include <QString>

namespace TestSupport {

// The writing end of a FIFO, held as a program's writer holds it: opened once a reader has opened the other
// end (until then an open without a reader fails), with writes that wait for the reader and go whole, and a
// close that ends the reader's stream.
class FifoWriter {
public:
    // Waits for the reader up to the hang limit.
    explicit FifoWriter(const QString& fifo);
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

    // False when no reader came.
    bool isOpen() const { return m_descriptor >= 0; }
    bool write(const QByteArray& bytes);
    void close();

private:
    int m_descriptor = -1;
};

} // namespace TestSupport
