/*
 * Assembles the vectors for one title, for joining a disc's titles and for two-pass encoding.
 * BuildCommand fixes the order of the steps, and derived classes change single steps instead of
 * the order. The pass builders run BuildCommand first and then edit the finished vector, tying
 * both passes together through passLogFile. BuildFirstPass must therefore run before
 * BuildSecondPass on the same object. A false result can leave a partial vector.
 */
#include "commands/kocore/KoCoreHDConverterCmd.h"

#include "items/DvdData.h"
#include "platform/ShortPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <unistd.h>

namespace ConverterCmd {

namespace {

const char* const Head = "Mencoder";
const char* const PassLogPrefix = "Morvanek";
const char* const VideoOptions = "-lavcopts";
const char* const OutputOption = "-o";
const char* const PassLogOption = "-passlogfile";

// A new, empty file of a unique name in the temporary folder, made by an exclusive create; empty when none
// could be made.
QString createPassLogFile()
{
    // An unusable temporary folder comes back empty; a relative name would land in the current folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    // mkstemp needs six X at the end and overwrites them in place, hence the modifiable buffer:
    // "/tmp/MorvanekXXXXXX" may become "/tmp/Morvaneka1B2c3".
    QByteArray pattern
        = QFile::encodeName(QDir(folder).filePath(QLatin1String(PassLogPrefix))) + QByteArrayLiteral("XXXXXX");
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return QString();
    ::close(fd);
    return QFile::decodeName(pattern);
}

} // namespace

TKoCoreHDConverterCmd::~TKoCoreHDConverterCmd() = default;

void TKoCoreHDConverterCmd::BeginVector()
{
    // Command objects build more than once, as the two passes show, so entries of the previous
    // build must go first.
    ClearArgs();
    AddArg(Head);
}

bool TKoCoreHDConverterCmd::AddArg(const QString& text)
{
    AppendArg(text.toUtf8());
    return true;
}

bool TKoCoreHDConverterCmd::AddArg(const char* text)
{
    AppendArg(QByteArray(text));
    return true;
}

bool TKoCoreHDConverterCmd::AddOptions(TVideoConverter::TDataBase& item, const OptionText& options)
{
    for (const char* arg : options.args)
        AddArg(arg);
    // The formatted text follows the fixed arguments as one entry of its own, so it can serve as
    // the value of the last of them.
    if (options.format)
        AppendArg(FormatOptionText(options, item));
    return true;
}

bool TKoCoreHDConverterCmd::BuildCommand(TVideoConverter::TDataBase& item)
{
    BeginVector();
    using C = TKoCoreHDConverterCmd;
    // The member pointers dispatch virtually, which is how a derived class's steps get in.
    // AddOutput stands apart because it takes the target instead of the item.
    return RunSteps(*this, item, &C::AddInput, &C::AddStartPos, &C::AddOutputFormat, &C::AddAudioFilter, &C::AddAspect,
               &C::AddSampleRate, &C::AddChannels, &C::AddVideoFilter, &C::AddFrameRate, &C::AddAudioCodec,
               &C::AddVideoCodec, &C::AddInfo, &C::AddVideoTrack, &C::AddAudioTrack, &C::AddSubtitles)
        && AddOutput(item.Target)
        && RunSteps(*this, item, &C::AddEndPos, &C::AddAVSync, &C::AddDecoderOptions, &C::Finish);
}

bool TKoCoreHDConverterCmd::BuildMergedTitles(
    TVideoConverter::TDataBase& item, const std::function<bool(TVideoConverter::TDataBase&)>& codecs)
{
    BeginVector();
    // Only a disc has titles to join; another kind gets no inputs.
    if (item.GetType() == u"DVD" && !AddDvdTitleInputs(item))
        return false;
    using C = TKoCoreHDConverterCmd;
    // The codec callback runs after the channel options and before the info. Start and end
    // positions, filters and track choices are absent, since the inputs are finished files.
    return RunSteps(*this, item, &C::AddOutputFormat, &C::AddSampleRate, &C::AddChannels) && codecs(item)
        && AddInfo(item) && AddOutput(item.Target) && AddDecoderOptions(item);
}

bool TKoCoreHDConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    return BuildMergedTitles(item, [this](TVideoConverter::TDataBase& disc) {
        return RunSteps(*this, disc, &TKoCoreHDConverterCmd::AddAudioCodec, &TKoCoreHDConverterCmd::AddVideoCodec);
    });
}

bool TKoCoreHDConverterCmd::AddDvdTitleInputs(TVideoConverter::TDataBase& item)
{
    auto* disc = dynamic_cast<TVideoConverter::TDvdData*>(&item);
    if (!disc)
        return false;
    int appended = 0;
    for (const auto& title : disc->TitleList) {
        // Skips empty entries, titles that are not checked and titles without an output file,
        // which have nothing to join.
        if (!title || !title->Title || !title->Title->m_Checked || title->Target.OutputFile.isEmpty())
            continue;
        AppendArg(GetShortPath(title->Target.OutputFile));
        ++appended;
    }
    // A join needs two inputs: three titles with one unchecked append 2 and succeed, while a
    // single checked title appends 1 and makes the merge fail.
    return appended > 1;
}

bool TKoCoreHDConverterCmd::BuildFirstPass(TVideoConverter::TDataBase& item)
{
    // Forgets the previous log at once, so that a second pass refuses to run when no new log file
    // can be made.
    passLogFile.clear();
    const QString logFile = createPassLogFile();
    if (logFile.isEmpty())
        return false;
    passLogFile = logFile;
    if (!BuildCommand(item))
        return false;

    bool videoOptionsFound = false;
    // The count is read again at every position, so the appended pairs are visited too.
    for (int i = 0; i < GetArgCount(); ++i) {
        const char* arg = GetArg(unsigned(i));
        const bool hasNext = i + 1 < GetArgCount();
        if (qstrcmp(arg, VideoOptions) == 0 && hasNext) {
            // Extends the existing value, so "vcodec=mpeg4" becomes "vcodec=mpeg4:vpass=1". Every
            // pair present is marked, and each adds its own log option at the end. The appended
            // entries match neither option name, so the loop ends.
            SetArg(i + 1, GetArg(unsigned(i + 1)) + QByteArrayLiteral(":vpass=1"));
            AddArg(PassLogOption);
            AddArg(passLogFile);
            videoOptionsFound = true;
        } else if (qstrcmp(arg, OutputOption) == 0 && hasNext) {
            SetArg(i + 1, QByteArrayLiteral("null"));
        }
    }
    // Without such a pair the pass number gets one of its own, and then needs no leading colon.
    if (!videoOptionsFound) {
        for (const char* arg : { VideoOptions, "vpass=1", PassLogOption })
            AddArg(arg);
        AddArg(passLogFile);
    }
    return true;
}

bool TKoCoreHDConverterCmd::BuildSecondPass(TVideoConverter::TDataBase& item)
{
    // An empty name means there is no log from a first pass to read.
    if (passLogFile.isEmpty())
        return false;
    if (!BuildCommand(item))
        return false;
    // The bound leaves room for the value, so an option name in last place is not treated as a
    // pair.
    for (int i = 0; i + 1 < GetArgCount(); ++i) {
        if (qstrcmp(GetArg(unsigned(i)), VideoOptions) != 0)
            continue;
        // Only the first pair: the second pass reads the log of the first pair's encoder.
        SetArg(i + 1, GetArg(unsigned(i + 1)) + QByteArrayLiteral(":vpass=2"));
        AddArg(PassLogOption);
        return AddArg(passLogFile);
    }
    for (const char* arg : { VideoOptions, "vpass=2", PassLogOption })
        AddArg(arg);
    return AddArg(passLogFile);
}

bool TKoCoreHDConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    // The empty steps succeed, so a format class that replaces none of them still gets a complete
    // build.
    return true;
}

bool TKoCoreHDConverterCmd::AddAudioCodec(TVideoConverter::TDataBase&)
{
    return true;
}

bool TKoCoreHDConverterCmd::AddVideoCodec(TVideoConverter::TDataBase&)
{
    return true;
}

// Last step of BuildCommand, for derived classes to append closing options; merged builds do not
// call it.
bool TKoCoreHDConverterCmd::Finish(TVideoConverter::TDataBase&)
{
    return true;
}

} // namespace ConverterCmd
