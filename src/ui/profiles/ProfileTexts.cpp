/*
 * Looks up the profile windows' texts in the current language and converts option values between
 * stored bytes and shown text, where only the keep-origin value changes its wording on the way.
 */
#include "ui/profiles/ProfileTexts.h"

#include "foundation/Language.h"
#include "items/TargetText.h"

namespace ProfileText {

QString Get(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromUtf8(english));
}

QString OutputProfile()
{
    return Get("PROFILE_UNIT_OUTPUT_PROFILE", "Output Profile");
}

QString Category()
{
    return Get("PROFILE_UNIT_CATEGORY", "Output Profile Category");
}

QString ColumnCaption(const QByteArray& title)
{
    if (title.isEmpty())
        return OutputProfile();
    const QString caption = QString::fromUtf8(title);
    return caption.startsWith(QLatin1String("to")) ? caption.mid(2) : caption;
}

bool IsKeepOrigin(const QByteArray& value)
{
    return TargetText::IsKeepOrigin(QString::fromLatin1(value));
}

QString DisplayOptionValue(const QByteArray& value)
{
    if (IsKeepOrigin(value))
        return Get("PROFILE_ITEM_KEEP_ORIGIN", KeepOrigin);
    return QString::fromUtf8(value);
}

QByteArray StoredOptionValue(const QString& entry)
{
    // The comparison uses the language in use at this moment, so shown entries must be turned back
    // before the language changes.
    if (entry.toUpper() == Get("PROFILE_ITEM_KEEP_ORIGIN", KeepOrigin).toUpper())
        return KeepOrigin;
    return entry.toUtf8();
}

} // namespace ProfileText
