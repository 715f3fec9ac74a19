/*
 * Turns one profile property list into a new TProfile. The profile reader keeps the loaded file as
 * shared state: loadProfile() sets it, and the getters that follow name keys but no file. The
 * reads for one file must therefore finish before another load begins. Required root entries are
 * checked before the record is built, so they are copied without null checks. Options,
 * translations and quality limits may be absent and then leave the record's own initial values in
 * place.
 */
#include "profiles/ProfileFileReader.h"

#include "profiles/Profile.h"

#include "platform/DebugLog.h"

#include "PROFILE/ProfileApi.h"

#include <QFile>

namespace {

// A missing entry and a blank one both come out as an empty array, so isEmpty() cannot tell them
// apart.
QByteArray readerText(const char* text)
{
    return text ? QByteArray(text) : QByteArray();
}

// A flag entry: "0" is false, any other text true.
bool isSet(const char* text)
{
    // Null counts as true, because qstrcmp() orders it before "0" instead of matching it. Callers
    // have to rule out null first. An empty text and "false" are true as well.
    return qstrcmp(text, "0") != 0;
}

// Entries that every profile file carries; a file without one of them is not a profile of ours.
constexpr const char* TextEntries[] = { "ArgvAssembler", "FileFormat", "FileNameSuffix", "ID", "IconID", "Version" };
constexpr const char* FlagEntries[]
    = { "CustomFormat", "KeepChapters", "ToiTunes", "TwoPassEncode", "UseVBR", "Recommend" };

// Returns the key itself, which ReadProfileFile() puts in its log line. When several entries are
// missing, just the first in table order is reported, text entries before flags.
const char* firstMissingEntry()
{
    for (const char* key : TextEntries) {
        if (!getRootValue(key))
            return key;
    }
    for (const char* key : FlagEntries) {
        if (!getRootValue(key))
            return key;
    }
    return nullptr;
}

// An option: nothing at all unless the dictionary has a default value.
void ReadProfileOption(TProfileListItem& option, const char* dictKey, const char* arrayKey)
{
    const char* defaultValue = getSubValue(dictKey, "DefaultValue");
    // Leaving here skips the flag and the value list too, so a list without a default value is
    // ignored.
    if (!defaultValue)
        return;
    option.DefaultValue = defaultValue;
    // The first lookup guards against a missing entry, which isSet() would take as true; an option
    // without the entry stays fixed.
    option.Customizable = getSubValue(dictKey, "Customizable") && isSet(getSubValue(dictKey, "Customizable"));
    const int count = getArraySize(dictKey, arrayKey);
    for (int i = 0; i < count; ++i) {
        // An entry the reader cannot give as text is left out rather than listed empty.
        if (const char* value = getArrayValue(dictKey, arrayKey, i))
            option.Values.append(value);
    }
}

void ReadTextDictionary(TProfile::LanguageTexts& texts, const char* dictKey)
{
    const int count = getDictSize(dictKey);
    for (int i = 0; i < count; ++i) {
        // Cleared on every turn, so a code from the previous entry cannot be paired with this
        // entry's text.
        const char* code = nullptr;
        const char* text = getDictValueByIndex(dictKey, i, &code);
        if (code && text)
            texts[code] = text;
    }
}

// The English entry when there are translations (an empty one is added when English is missing), else
// the single root text.
QByteArray EnglishText(TProfile::LanguageTexts& texts, const char* dictKey, const char* rootKey)
{
    // Fills the caller's map as a side effect; the root text is consulted only when the dictionary
    // gave no usable pair.
    ReadTextDictionary(texts, dictKey);
    if (texts.empty())
        return readerText(getRootValue(rootKey));
    return texts[QByteArrayLiteral("en")];
}

// Unlike in ReadProfileOption(), each entry here stands alone: a file can set a maximum bit rate
// without giving a default.
void ReadVideoQuality(TVideoQuality& quality)
{
    constexpr const char* Dict = "VideoQuality";
    if (const char* value = getSubValue(Dict, "DefaultValue")) {
        quality.DefaultValue = value;
        quality.QualityLevel = 1;
    }
    if (const char* value = getSubValue(Dict, "Customizable"))
        quality.Customizable = isSet(value);
    if (const char* value = getSubValue(Dict, "MaxVideoBitrate"))
        quality.MaxVideoBitrate = value;
    if (const char* value = getSubValue(Dict, "MinVideoBitrate"))
        quality.MinVideoBitrate = value;
    // The rate model is a dictionary nested inside "VideoQuality", hence the getters that take one
    // more key.
    if (const char* value = getGrandsonValue(Dict, "BitrateModel", "DefaultValue"))
        quality.BitrateModel.DefaultValue = value;
    if (const char* value = getGrandsonValue(Dict, "BitrateModel", "Editable"))
        quality.BitrateModel.Customizable = isSet(value);
    const int models = getGrandsonArraySize(Dict, "BitrateModel", "SupportModels");
    for (int i = 0; i < models; ++i) {
        if (const char* model = getGrandsonArrayValue(Dict, "BitrateModel", "SupportModels", i))
            quality.BitrateModel.Values.append(model);
    }
    // Passes the same dictionary again, so the presets repeat its default value and flag and add
    // their own list. Without a "DefaultValue" the presets stay empty.
    ReadProfileOption(quality.VideoBitratePhases, Dict, "VideoBitratePhases");
}

} // namespace

bool IsPlainProfileId(const QByteArray& id)
{
    // The ".." test looks anywhere in the text, so "a..b" is refused too. NUL is tested because a
    // QByteArray can hold one, while a C path would end at it.
    return !id.isEmpty() && !id.contains('/') && !id.contains('\\') && !id.contains("..") && !id.contains('\0');
}

QString LoadFailureText()
{
    // Describes the most recent failed load, so it has to be asked before the next file is loaded.
    const char* failure = getLoadFailure();
    return failure ? QString::fromUtf8(failure) : QStringLiteral("is no property list");
}

std::unique_ptr<TProfile> ReadProfileFile(const QString& path)
{
    if (!loadProfile(QFile::encodeName(path).constData())) {
        DebugLog::sendError(QStringLiteral("profile file %1 %2; left out").arg(path, LoadFailureText()));
        return nullptr;
    }
    // Must stay ahead of the copying below: a missing flag would otherwise read as true and a
    // missing text would be a null pointer.
    if (const char* missing = firstMissingEntry()) {
        DebugLog::sendError(QStringLiteral("profile file %1 lacks \"%2\"; left out").arg(path, QLatin1String(missing)));
        return nullptr;
    }
    auto profile = std::make_unique<TProfile>();
    TProfile& p = *profile;
    p.ArgvAssembler = getRootValue("ArgvAssembler");
    p.CustomFormat = isSet(getRootValue("CustomFormat"));
    p.FileFormat = getRootValue("FileFormat");
    p.FileNameSuffix = getRootValue("FileNameSuffix");
    p.ID = getRootValue("ID");
    p.IconID = getRootValue("IconID");
    p.KeepChapters = isSet(getRootValue("KeepChapters"));
    p.ToiTunes = isSet(getRootValue("ToiTunes"));
    p.TwoPassEncode = isSet(getRootValue("TwoPassEncode"));
    p.UseVBR = isSet(getRootValue("UseVBR"));
    p.Version = getRootValue("Version");
    p.Recommend = isSet(getRootValue("Recommend"));
    p.Description = EnglishText(p.Descriptions, "Descriptions", "Description");
    p.Title = EnglishText(p.Titles, "Titles", "Title");
    // The first key names the option's dictionary, the second the list inside it. List names
    // follow no common pattern, so each call spells out both.
    ReadProfileOption(p.SubtitleBurnOption, "SubtitleBurnOption", "SubtitleBurnOptionsValue");
    ReadProfileOption(p.AudioChannel, "AudioChannel", "AllowChannels");
    ReadProfileOption(p.AudioCodec, "AudioCodec", "AudioCodecs");
    ReadProfileOption(p.AudioQuality, "AudioQuality", "AudioBitrates");
    ReadProfileOption(p.AudioSampleRate, "AudioSampleRate", "SampleRates");
    ReadProfileOption(p.VideoAspect, "VideoAspect", "AspectRatios");
    ReadProfileOption(p.VideoCodec, "VideoCodec", "VideoCodecs");
    ReadProfileOption(p.VideoFrameRate, "VideoFrameRate", "FrameRates");
    ReadProfileOption(p.VideoResolution, "VideoResolution", "Resolutions");
    ReadVideoQuality(p.VideoQuality);
    return profile;
}
