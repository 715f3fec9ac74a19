#pragma once

#include "commands/base/CmdFunctions.h"
#include "commands/kocore/KoCoreCmdManager.h"
#include "commands/kocore/KoCoreHDConverterCmd.h"
#include "items/DvdData.h"
#include "support/LogCapture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Failure messages show vector entries as text.
inline void PrintTo(const QByteArray& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace KoCoreTest {

using Args = QList<QByteArray>;
using TestSupport::LogCapture;

// Runs single steps of any koCore command on an empty vector.
template <typename Base> class StepRunner : public Base {
public:
    using Step = bool (ConverterCmd::TKoCoreHDConverterCmd::*)(TVideoConverter::TDataBase&);

    Args run(Step step, TVideoConverter::TDataBase& item, bool* result = nullptr)
    {
        this->ClearArgs();
        const bool ok = (this->*step)(item);
        if (result)
            *result = ok;
        return this->GetArgs();
    }

    // Runs the output step on an empty vector and returns what it appended.
    Args runOutput(TVideoConverter::TTarget& target, bool* result = nullptr)
    {
        this->ClearArgs();
        const bool ok = this->AddOutput(target);
        if (result)
            *result = ok;
        return this->GetArgs();
    }
};

// A format class or the base made concrete with a test key.
template <typename Base> class Keyed : public StepRunner<Base> {
public:
    QString GetName() const override { return QStringLiteral("Test"); }
};

// A disc in a temporary folder with two titles: title 3 (720x576, 16:9, audio in English, subtitles in
// French and English) and title 4. Title items get a complete target writing into the folder's "out/".
class Disc {
public:
    Disc()
    {
        auto info = std::make_unique<CompactDiscInfo>();
        info->m_DiscPath = m_dir.filePath(QStringLiteral("VIDEO_DISC"));
        QDir().mkpath(info->m_DiscPath);
        info->m_TitleCount = 2;
        info->m_Titles.reset(new MediaFileInfo[2]);
        for (uint32_t i = 0; i < 2; ++i) {
            MediaFileInfo& title = info->m_Titles[i];
            title.m_TitleNo = int(i) + 3;
            title.m_VideoCount = 1;
            title.m_Video = std::make_shared<Video[]>(1);
            title.m_Video[0].m_Width = 720;
            title.m_Video[0].m_Height = 576;
            title.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
            setAudio(title, { "English" });
            title.m_SubtitleCount = 2;
            title.m_Subtitle = std::make_shared<Subtitle[]>(2);
            title.m_Subtitle[0].m_Language = QStringLiteral("French");
            title.m_Subtitle[1].m_Language = QStringLiteral("English");
        }
        disc.DiscInfo = std::move(info);
        for (uint32_t i = 0; i < 2; ++i)
            disc.TitleList.push_back(std::make_unique<TVideoConverter::TTitleData>(&title(i), &disc));
        fillTarget(disc.Target, QStringLiteral("joined.mp4"));
    }

    MediaFileInfo& title(uint32_t i) { return disc.DiscInfo->m_Titles[i]; }

    // Ticks both titles and gives each an existing output file, out/title0.mp4 and out/title1.mp4, so that a
    // merged build has files to join.
    void prepareMerge()
    {
        QDir().mkpath(out(QString()));
        for (uint32_t i = 0; i < 2; ++i) {
            auto& item = *disc.TitleList[i];
            item.Target.OutputFile = out(QStringLiteral("title%1.mp4").arg(i));
            QFile file(item.Target.OutputFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            title(i).m_Checked = true;
        }
    }

    static void setAudio(MediaFileInfo& title, std::initializer_list<const char*> languages)
    {
        title.m_AudioCount = uint32_t(languages.size());
        title.m_Audio = languages.size() ? std::make_shared<Audio[]>(languages.size()) : nullptr;
        size_t i = 0;
        for (const char* language : languages)
            title.m_Audio[i++].m_Language = QString::fromLatin1(language);
    }

    // Title i of the disc as the job's item, audio on, writing to out/<name>.
    std::unique_ptr<TVideoConverter::TTitleData> titleItem(uint32_t i = 0, const char* name = "Movie.mp4")
    {
        auto item = std::make_unique<TVideoConverter::TTitleData>(&title(i), &disc);
        item->VideoEditInfo.AudioTrack.Enable = true;
        fillTarget(item->Target, QString::fromLatin1(name));
        return item;
    }

    void fillTarget(TVideoConverter::TTarget& target, const QString& name) const
    {
        target.OutputFile = out(name);
        target.Framerate = QStringLiteral("25");
        target.VideoBitrate = QStringLiteral("1500");
        target.AudioBitrates = QStringLiteral("128");
        target.AspectRate = QStringLiteral("16x9");
        target.Resolution = QStringLiteral("1280x720");
        target.SampleRate = QStringLiteral("44100");
        target.Channel = QStringLiteral("2");
    }

    QString out(const QString& name) const { return m_dir.filePath(QStringLiteral("out/") + name); }
    QByteArray discPath() const { return disc.DiscInfo->m_DiscPath.toUtf8(); }
    // The hex form of the output path, as it follows "-o".
    QByteArray hexOut(const QString& name) const { return HexEncodeText(out(name)); }
    QString folder() const { return m_dir.path(); }

    TVideoConverter::TDvdData disc;

private:
    QTemporaryDir m_dir;
};

// Points the temporary folder elsewhere for the life of the object, so that pass log files stay in the
// test's own folder.
class TempFolder {
public:
    explicit TempFolder(const QString& path)
        : m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
        , m_saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", path.toUtf8());
    }
    ~TempFolder()
    {
        if (m_wasSet)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_wasSet;
    QByteArray m_saved;
};

// The command the process-wide koCore registry holds under `key`.
inline ConverterCmd::TKoCoreHDConverterCmd& registered(const char* key)
{
    auto* cmd = ConverterCmd::GetKoCoreCmdManager()->FindCmd(QString::fromLatin1(key));
    EXPECT_NE(cmd, nullptr) << key;
    return dynamic_cast<ConverterCmd::TKoCoreHDConverterCmd&>(*cmd);
}

inline std::string show(const Args& vector)
{
    std::string text;
    for (const QByteArray& arg : vector)
        text += '"' + arg.toStdString() + "\" ";
    return text;
}

// The entries of `vector` from the first occurrence of `first`, `count` of them; empty when absent.
inline Args slice(const Args& vector, const QByteArray& first, qsizetype count)
{
    const qsizetype at = vector.indexOf(first);
    return at < 0 ? Args() : vector.mid(at, count);
}

} // namespace KoCoreTest
