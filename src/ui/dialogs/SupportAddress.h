#pragma once

#include <QString>

// The maker's support mailbox, shown by the log viewer and the about window and written to by the support
// window. It is part of the layout and has no text key.
inline QString SupportMailbox()
{
    return QStringLiteral("support@morvanek.example");
}
