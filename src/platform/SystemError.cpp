/*
 * Keeps a separate code and text for each thread, 0 and empty at first, so threads never overwrite
 * each other's error.
 */
#include "platform/SystemError.h"

namespace {

struct LastError {
    int code = 0;
    QString text;
};

thread_local LastError lastError;

} // namespace

namespace SystemError {

void setLast(int code, const QString& text)
{
    lastError.code = code;
    lastError.text = text;
}

int lastCode()
{
    return lastError.code;
}

QString lastText()
{
    return lastError.text;
}

} // namespace SystemError
