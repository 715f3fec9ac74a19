#pragma once

#include "online/ByteBuffer.h"

// What one HTTP exchange received. Header holds every header byte from the status line through the empty
// line; Body the body bytes. Each is null until that part was read.
struct RequestReply {
    ByteBuffer Header;
    ByteBuffer Body;
    int BodyLength = 0;
};
