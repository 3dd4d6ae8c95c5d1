// Name work of the file dialog: typed names, save-name completion, the selection walk, the write test
// and the last-folder list.

#include "files/KxFileDlgNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
void WriteFileFileDlgNames(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(KxFileDlgNames, ParseTypedName)
{
    const struct
    {
        QString text;
        int ok;
        QString name;
        int quoted;
    } cases[] = {
        {QStringLiteral("plan  "), 1, QStringLiteral("plan"), 0},
        {QStringLiteral("\"plan\""), 1, QStringLiteral("plan"), 1},
        {QStringLiteral("\"plan.txt\" "), 1, QStringLiteral("plan.txt"), 1},
        {QStringLiteral("   "), 0, QString(), 0},
        {QStringLiteral("\"\""), 0, QString(), 0},
        {QStringLiteral("\"plan"), 0, QString(), 0},
        {QStringLiteral("\" \""), 0, QString(), 0},
    };
    for (const auto& c : cases) {
        QString name;
        int quoted = -1;
        EXPECT_EQ(KxFileDlgNames::ParseName(c.text, &name, &quoted), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(quoted, c.quoted);
        }
    }
}

TEST(KxFileDlgNames, SaveNameCompletedByPattern)
{
    const struct
    {
        QString name;
        QString pattern;
        QString expected;
    } cases[] = {
        {QStringLiteral("plan"), QStringLiteral("*.KX"), QStringLiteral("plan.KX")},
        {QStringLiteral("plan.txt"), QStringLiteral("*.KX"), QStringLiteral("plan.txt.KX")},
        {QStringLiteral("plan.kx"), QStringLiteral("*.KX"), QStringLiteral("plan.kx")},
        {QStringLiteral("plan.asc"), QStringLiteral("*.TXT;*.ASC"), QStringLiteral("plan.asc")},
        {QStringLiteral("plan"), QStringLiteral("*.TXT;*.ASC"), QStringLiteral("plan.TXT")},
        {QStringLiteral("plan.txt"), QStringLiteral("*.*"), QStringLiteral("plan.txt")},
        {QStringLiteral("plan"), QStringLiteral("*.*"), QStringLiteral("plan")},
        {QStringLiteral("plan"), QStringLiteral("*.K?"), QStringLiteral("plan")},
        {QStringLiteral("sub.d/plan"), QStringLiteral("*.KX"), QStringLiteral("sub.d/plan.KX")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxFileDlgNames::CompleteSaveName(c.name, c.pattern), c.expected)
            << c.name.toStdString() << " / " << c.pattern.toStdString();
}

TEST(KxFileDlgNames, TypeChangeReplacesExtension)
{
    EXPECT_EQ(KxFileDlgNames::ReplaceExtension(QStringLiteral("plan.KX"), QStringLiteral("*.TXT")),
              QStringLiteral("plan.TXT"));
    EXPECT_EQ(KxFileDlgNames::ReplaceExtension(QStringLiteral("plan"), QStringLiteral("*.TXT")),
              QStringLiteral("plan.TXT"));
    EXPECT_EQ(KxFileDlgNames::ReplaceExtension(QStringLiteral("plan.KX"), QStringLiteral("*.*")),
              QStringLiteral("plan.KX"));
}

TEST(KxFileDlgNames, SelectionWalkSkipsFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString sub = dir.filePath(QStringLiteral("sub"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString selection = KxFileDlgNames::JoinSelection({a, sub, b}) + QChar(0);

    unsigned position = 1;
    EXPECT_EQ(KxFileDlgNames::NextPathName(selection, 3, position, 1), a);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(KxFileDlgNames::NextPathName(selection, 3, position, 1), b);
    EXPECT_EQ(position, 0u);

    position = 2;
    EXPECT_EQ(KxFileDlgNames::NextPathName(selection, 3, position, 0), sub);
    EXPECT_EQ(position, 3u);

    for (unsigned outside : {0u, 4u}) {
        position = outside;
        EXPECT_TRUE(KxFileDlgNames::NextPathName(selection, 3, position, 0).isEmpty());
        EXPECT_EQ(position, 0u);
    }
    // A folder as the last entry leaves nothing to return.
    position = 2;
    EXPECT_TRUE(KxFileDlgNames::NextPathName(KxFileDlgNames::JoinSelection({a, sub}), 2, position, 1).isEmpty());
    EXPECT_EQ(position, 0u);
}

TEST(KxFileDlgNames, WriteTestNeverTouchesUserFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A user file carrying the probe's old fixed name survives the test unchanged.
    const QString userFile = dir.filePath(QStringLiteral("!KxTest!.TMP"));
    WriteFileFileDlgNames(userFile, "keep me");
    const QString target = dir.filePath(QStringLiteral("plan.KX"));
    EXPECT_EQ(KxFileDlgNames::TestFile(target, 0), 0);
    QFile kept(userFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "probe left behind";
}

TEST(KxFileDlgNames, WriteTestReportsReadOnlyAndMissingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("plan.KX"));
    WriteFileFileDlgNames(target, "x");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
    EXPECT_EQ(KxFileDlgNames::TestFile(target, 0), 1);
    EXPECT_EQ(KxFileDlgNames::TestFile(target, 1), 1);
    EXPECT_EQ(KxFileDlgNames::TestFile(dir.filePath(QStringLiteral("none/plan.KX")), 0), -1);
    EXPECT_EQ(KxFileDlgNames::TestFile(dir.filePath(QStringLiteral("none/plan.KX")), 1), 0);
}

TEST(KxFileDlgNames, LastFoldersNewestFirstAtMostTen)
{
    const QStringList start = {QStringLiteral("/b/"), QStringLiteral("/a/")};
    EXPECT_EQ(KxFileDlgNames::AddLastFolder(start, QStringLiteral("/a/")),
              QStringList({QStringLiteral("/a/"), QStringLiteral("/b/")}));
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("/f%1/").arg(i));
    const QStringList eleven = KxFileDlgNames::AddLastFolder(ten, QStringLiteral("/new/"));
    ASSERT_EQ(eleven.size(), 10);
    EXPECT_EQ(eleven.first(), QStringLiteral("/new/"));
    EXPECT_EQ(eleven.last(), QStringLiteral("/f8/"));
}

TEST(KxFileDlgNames, FolderListStringRoundTrip)
{
    const QStringList folders = {QStringLiteral("/a/"), QStringLiteral("/b c/")};
    const QString text = KxFileDlgNames::JoinFolderList(folders);
    EXPECT_EQ(text, QStringLiteral("/a/\x7f/b c/\x7f"));
    EXPECT_EQ(KxFileDlgNames::SplitFolderList(text), folders);
    EXPECT_TRUE(KxFileDlgNames::SplitFolderList(QString()).isEmpty());
}
