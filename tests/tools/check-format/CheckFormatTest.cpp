/*
 * Runs the project's format check as a real process on small throwaway git trees and compares its
 * exit code and output with a table of cases. For each case Tree::make builds the repository,
 * check starts the script in it, and the test reads the result. The expected codes are 0 for a
 * formatted tree, 1 for a file that differs and 2 when the formatter could not do its work.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Formatted = QStringLiteral("int answer()\n{\n    return 42;\n}\n");

// A short write counts as failure. Without permissions given, the file keeps those it was created
// with.
bool writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

bool run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Also false when the program could not be started, as waitForFinished then fails.
    return process.waitForFinished(TestSupport::hangTimeout()) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// A tree of its own with the project's check and style, one source committed to git as the check lists them.
struct Tree {
    // Deleted with the Tree, so no case sees another's files.
    QTemporaryDir folder;

    bool make(const QByteArray& source, const QByteArray& extraStyle)
    {
        const QDir root(folder.path());
        QFile style(QDir(QStringLiteral(VELT_SOURCE_ROOT)).filePath(QStringLiteral(".clang-format")));
        // The steps depend on their order and stop at the first failure: the tools folder must
        // exist before the copy, and the repository and a.cpp before git add. QFile::copy carries
        // over the permissions, so the script stays executable.
        return root.mkpath(QStringLiteral("tools")) && style.open(QIODevice::ReadOnly)
            && writeFile(root.filePath(QStringLiteral(".clang-format")), style.readAll() + extraStyle)
            && QFile::copy(QDir(QStringLiteral(VELT_SOURCE_ROOT)).filePath(QStringLiteral("tools/check-format")),
                root.filePath(QStringLiteral("tools/check-format")))
            && writeFile(root.filePath(QStringLiteral("a.cpp")), source)
            && run(QStringLiteral("git"), { "init", "-q" }, folder.path())
            && run(QStringLiteral("git"), { "add", "a.cpp" }, folder.path());
    }
};

struct Checked {
    // Stays -1 when the check hung, crashed or did not start; no case expects that value, so such
    // a run fails the comparison.
    int exitCode = -1;
    QString out;
    QString err;
};

Checked check(const QString& root, const QString& formatter)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty formatter leaves the inherited environment as it is, so the script makes its usual
    // choice.
    if (!formatter.isEmpty())
        environment.insert(QStringLiteral("CLANG_FORMAT"), formatter);
    process.setProcessEnvironment(environment);
    process.start(QDir(root).filePath(QStringLiteral("tools/check-format")), {});
    if (!process.waitForFinished(TestSupport::hangTimeout()) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

} // namespace

// The check must never pass on a run that checked nothing: each way the formatter can fail is its own
// clear failure, distinct from a file that differs.
TEST(CheckFormat, PassesOnlyWhatTheFormatterCheckedAndNamesWhatWentWrong)
{
    QTemporaryDir scripts;
    const QString crashing = QDir(scripts.path()).filePath(QStringLiteral("crashing-clang-format"));
    ASSERT_TRUE(writeFile(crashing, "#!/bin/sh\n[ \"$1\" = --dump-config ] && exit 0\nkill -SEGV $$\n",
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    struct Case {
        const char* name;
        QByteArray source;
        QByteArray extraStyle;
        QString formatter;
        int exitCode;
        QString says;
    };
    // The extra style is appended to the project's own, so the last case differs from the first
    // only by one unknown key.
    const Case cases[] = {
        { "a formatted tree", Formatted.toUtf8(), {}, {}, 0, {} },
        { "an unformatted file", "int  answer(){return 42;}\n", {}, {}, 1, "differ from .clang-format" },
        { "no formatter", Formatted.toUtf8(), {}, QStringLiteral("/nonexistent/clang-format"), 2, "is not installed" },
        { "a crashing formatter", Formatted.toUtf8(), {}, crashing, 2, "failed, so nothing was checked" },
        { "an unknown style option", Formatted.toUtf8(), "NoSuchOption: 1\n", {}, 2, "unknown key 'NoSuchOption'" },
    };
    for (const Case& c : cases) {
        Tree tree;
        // A tree that cannot be built ends the whole test, while the expectations below let the
        // remaining cases run.
        ASSERT_TRUE(tree.make(c.source, c.extraStyle)) << c.name;
        const Checked checked = check(tree.folder.path(), c.formatter);
        EXPECT_EQ(checked.exitCode, c.exitCode) << c.name << ": " << checked.err.toStdString();
        if (c.exitCode == 0) {
            // A passing check must be silent on both streams.
            EXPECT_EQ(checked.out + checked.err, QString()) << c.name;
        } else {
            EXPECT_TRUE(checked.err.contains(c.says)) << c.name << ": " << checked.err.toStdString();
        }
        // A formatter failure must not read as a formatting difference, or a maintainer would look
        // for the fault in the source.
        if (c.exitCode == 2) {
            EXPECT_FALSE(checked.err.contains(QStringLiteral("differ"))) << c.name;
        }
        if (c.exitCode == 1) {
            // Standard output holds nothing but the differing file's name; the explanation goes to
            // standard error.
            EXPECT_EQ(checked.out, QStringLiteral("a.cpp\n")) << c.name;
        }
    }
}
