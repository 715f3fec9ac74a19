// Writes the profile folders of the program folder (config/video, config/dvd) as property lists from the
// compact tables: one "<ID>.plist" per profile, the group file and the category file.
#include "ProfileTables.h"
#include "ProfileTranslations.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

using namespace ProfileTables;

namespace {

// Frees a whole document. plist_free releases a node together with its children, so only the root
// is wrapped; the nodes below it stay raw pointers that belong to their parent.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistFree>;

// The dictionary takes over the new node, and the node holds its own copy of the characters, so
// the temporary UTF-8 array may end with the statement.
void setText(plist_t dict, const char* key, const QString& text)
{
    plist_dict_set_item(dict, key, plist_new_string(text.toUtf8().constData()));
}

// Flags are stored as the strings "1" and "0", not as property list booleans, so a reader has to
// compare text.
void setFlag(plist_t dict, const char* key, bool on)
{
    setText(dict, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// The caller owns the array until it puts it into a dictionary. The order of the values is kept,
// and an empty list gives an empty array, not a missing one.
plist_t textArray(const QStringList& values)
{
    plist_t array = plist_new_array();
    for (const QString& value : values)
        plist_array_append_item(array, plist_new_string(value.toUtf8().constData()));
    return array;
}

// A title or description under each language code that has it.
plist_t languageTexts(ProfileTranslations& translations, const QString& english)
{
    // Asking for the texts also marks the English text as used, which is what the check for unused
    // rows at the end of main relies on.
    plist_t dict = plist_new_dict();
    const QMap<QString, QString> texts = translations.texts(english);
    for (auto text = texts.cbegin(); text != texts.cend(); ++text)
        setText(dict, text.key().toUtf8().constData(), *text);
    return dict;
}

// An option that was "-" in the table adds no key at all. For example, the cell "*128;96,128" for
// the audio bitrate becomes an AudioQuality dictionary with DefaultValue "128", Customizable "1"
// and AudioBitrates holding "96" and "128".
void setOption(plist_t root, const char* dictKey, const char* arrayKey, const std::optional<Option>& option)
{
    if (!option)
        return;
    plist_t dict = plist_new_dict();
    setText(dict, "DefaultValue", option->defaultValue);
    setFlag(dict, "Customizable", option->customizable);
    plist_dict_set_item(dict, arrayKey, textArray(option->values));
    plist_dict_set_item(root, dictKey, dict);
}

// Like an option, an absent quality leaves out its key. The model has a nested dictionary with its
// own default: the models "a,b" give DefaultValue "a", Editable "1" and both names under
// SupportModels, while "a" alone gives Editable "0".
void setQuality(plist_t root, const std::optional<Quality>& quality)
{
    if (!quality)
        return;
    plist_t dict = plist_new_dict();
    setText(dict, "DefaultValue", quality->defaultValue);
    setFlag(dict, "Customizable", quality->customizable);
    setText(dict, "MaxVideoBitrate", quality->maximum);
    setText(dict, "MinVideoBitrate", quality->minimum);
    plist_t model = plist_new_dict();
    // first() needs a list that is not empty; parseQuality guarantees this by refusing a cell
    // without models.
    setText(model, "DefaultValue", quality->models.first());
    setFlag(model, "Editable", quality->models.size() > 1);
    plist_dict_set_item(model, "SupportModels", textArray(quality->models));
    plist_dict_set_item(dict, "BitrateModel", model);
    plist_dict_set_item(dict, "VideoBitratePhases", textArray(quality->phases));
    plist_dict_set_item(root, "VideoQuality", dict);
}

// Builds the tree for one profile. Each flag is a letter looked for anywhere in p.flags, so their
// order does not matter: "KT" sets KeepChapters and TwoPassEncode to "1" and the other four flags
// to "0". A letter that is not tested here has no effect.
Plist profileDocument(const Profile& p, ProfileTranslations& translations)
{
    plist_t root = plist_new_dict();
    setText(root, "ArgvAssembler", p.key);
    setFlag(root, "CustomFormat", p.flags.contains(u'C'));
    setText(root, "FileFormat", p.format);
    setText(root, "FileNameSuffix", p.suffix);
    setText(root, "ID", p.id);
    setText(root, "IconID", p.icon);
    setFlag(root, "KeepChapters", p.flags.contains(u'K'));
    setFlag(root, "ToiTunes", p.flags.contains(u'I'));
    setFlag(root, "TwoPassEncode", p.flags.contains(u'T'));
    setFlag(root, "UseVBR", p.flags.contains(u'V'));
    setText(root, "Version", QStringLiteral("1"));
    setFlag(root, "Recommend", p.flags.contains(u'R'));
    plist_dict_set_item(root, "Titles", languageTexts(translations, p.title));
    plist_dict_set_item(root, "Descriptions", languageTexts(translations, p.description));
    setOption(root, "AudioChannel", "AllowChannels", p.channels);
    setOption(root, "AudioCodec", "AudioCodecs", p.audioCodec);
    setOption(root, "AudioQuality", "AudioBitrates", p.audioBitrate);
    setOption(root, "AudioSampleRate", "SampleRates", p.sampleRate);
    setOption(root, "VideoAspect", "AspectRatios", p.aspect);
    setOption(root, "VideoCodec", "VideoCodecs", p.videoCodec);
    setOption(root, "VideoFrameRate", "FrameRates", p.frameRate);
    setOption(root, "VideoResolution", "Resolutions", p.resolution);
    setQuality(root, p.quality);
    // From here the wrapper owns the tree. Until then root is a raw pointer, so an early return
    // added above would have to free it.
    return Plist(root);
}

// A group or category record: ID, icon, titles and its list of IDs under `contentsKey`.
plist_t menuRecord(
    const QString& id, const QString& icon, plist_t titles, const char* contentsKey, const QStringList& contents)
{
    // The record takes over `titles`, so the caller must not free it or put it into a second
    // dictionary.
    plist_t dict = plist_new_dict();
    setText(dict, "ID", id);
    setText(dict, "IconID", icon);
    plist_dict_set_item(dict, "Titles", titles);
    plist_dict_set_item(dict, contentsKey, textArray(contents));
    return dict;
}

// Takes over the list by hanging it under the root; freeing the returned document frees the list
// too.
Plist listDocument(const char* listKey, plist_t list)
{
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, listKey, list);
    return Plist(root);
}

// The records keep the order of the table rows, as the list is an array.
Plist groupDocument(const QList<Group>& groups, ProfileTranslations& translations)
{
    plist_t list = plist_new_array();
    for (const Group& group : groups)
        plist_array_append_item(list,
            menuRecord(group.id, group.icon, languageTexts(translations, group.title), "Profiles", group.contents));
    return listDocument("Secondaries", list);
}

Plist categoryDocument(const QList<Category>& categories, ProfileTranslations& translations)
{
    plist_t list = plist_new_array();
    for (const Category& category : categories) {
        plist_t dict = menuRecord(
            category.id, category.icon, languageTexts(translations, category.title), "Contents", category.contents);
        // Membership is the one entry that a category has beyond a group, so it is added after the
        // shared record is built.
        setText(dict, "Membership", category.membership);
        plist_array_append_item(list, dict);
    }
    return listDocument("Majors", list);
}

// The library allocates the XML buffer and the caller must free it, which happens on success and
// failure alike. The pointer starts as null, so a failed conversion is caught by the test on xml,
// and freeing null does nothing. A short write counts as a failure because the number of bytes
// must equal the length.
bool writeDocument(const Plist& document, const QString& path)
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(document.get(), &xml, &length);
    QFile file(path);
    const bool written = xml && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(xml, qint64(length)) == qint64(length);
    std::free(xml);
    if (!written)
        QTextStream(stderr) << "cannot write " << path << "\n";
    return written;
}

// Replaces the folder's property lists, so that a profile removed from the table leaves no file behind.
bool writeFolder(const Catalogue& catalogue, ProfileTranslations& translations, const QString& folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder << "\n";
        return false;
    }
    // The pattern also matches the group and category files, which are written again below. The
    // names are collected before the first removal, so deleting does not disturb the loop. A
    // failure after this point leaves the folder only partly filled.
    for (const QString& old : dir.entryList({ QStringLiteral("*.plist") }, QDir::Files))
        dir.remove(old);
    for (const Profile& profile : catalogue.profiles) {
        // The document is a temporary that is freed at the end of this condition, so only one
        // profile's tree is in memory at a time.
        if (!writeDocument(profileDocument(profile, translations), dir.filePath(profile.id + QStringLiteral(".plist"))))
            return false;
    }
    return writeDocument(groupDocument(catalogue.groups, translations),
               dir.filePath(QStringLiteral("Category_Secondary_Profile.plist")))
        && writeDocument(categoryDocument(catalogue.categories, translations),
            dir.filePath(QStringLiteral("Category_Major_Profile.plist")));
}

} // namespace

// Runs the steps in the order they depend on each other: the named lists before the catalogues
// whose cells refer to them, the translations before the documents that use them, and the check
// for unused rows after both folders. Wrong usage returns 2, other failures return 1.
int main(int argc, char** argv)
{
    if (argc != 4) {
        QTextStream(stderr) << "usage: profile-generator <table folder> <config folder> <stamp file>\n";
        return 2;
    }
    const QString tables = QString::fromLocal8Bit(argv[1]);
    const QString config = QString::fromLocal8Bit(argv[2]);
    QString error;
    Lists lists;
    if (!readLists(tables + QStringLiteral("/lists.txt"), lists, error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    ProfileTranslations translations;
    if (!translations.read(tables + QStringLiteral("/language"), error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    // Each catalogue is read and checked completely before its folder is touched, so a malformed
    // table leaves that folder as it was. An error in "dvd" is found only after "video" has been
    // written.
    for (const QString& kind : { QStringLiteral("video"), QStringLiteral("dvd") }) {
        Catalogue catalogue;
        if (!readCatalogue(tables + u'/' + kind, lists, catalogue, error)) {
            QTextStream(stderr) << error << "\n";
            return 1;
        }
        if (!writeFolder(catalogue, translations, config + u'/' + kind))
            return 1;
    }
    // This can be asked only after both kinds are written, since a title that only "dvd" uses
    // would otherwise be reported. All the rows are printed before the run fails, so they can be
    // corrected together.
    const QStringList unused = translations.unused();
    for (const QString& row : unused)
        QTextStream(stderr) << "no title or description uses " << row << "\n";
    if (!unused.isEmpty())
        return 1;
    // Opening the file creates or empties it, and nothing is written into it. It comes last, so a
    // run that fails earlier does not touch the stamp.
    QFile stamp(QString::fromLocal8Bit(argv[3]));
    return stamp.open(QIODevice::WriteOnly | QIODevice::Truncate) ? 0 : 1;
}
