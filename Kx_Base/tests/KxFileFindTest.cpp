// The file find: size and time bounds (inclusive), the criteria checks of the dialog's messages 1193
// and 1194, text inside files (case, DOS text, across block borders), hits inside zip archives and
// Office documents with their location texts, folder names, and the walk's guards (symbolic links,
// the extraction limit, cancel). Fixtures are made in a temporary folder; archives are packed with KxZip.

#include "files/KxFileFind.h"
#include "files/KxZip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
constexpr std::int64_t kNow = 1750000000;  // a fixed moment (2025-06-15), seconds since 1970 UTC

void Write(const QString& path, const QByteArray& content, std::int64_t modified = kNow)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.flush();  // written before the time is set, or closing would set it again
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(modified), QFileDevice::FileModificationTime));
}

/// Packs the files (paths relative to `source`) into the archive.
void Pack(const QString& archive, const QString& source, const QStringList& files)
{
    std::vector<QString> paths;
    for (const QString& file : files)
        paths.push_back(source + file);
    KxZip zip(archive);
    ASSERT_EQ(zip.Pack(source, paths, 5), 1) << zip.GetLastError().toStdString();
}

/// Criteria with size bounds (bytes) and time bounds (seconds since 1970).
KxFindCriteria Bounds(int larger, std::int64_t lower, int smaller, std::int64_t upper, int later = 0,
                      std::int64_t laterThan = 0, int earlier = 0, std::int64_t earlierThan = 0)
{
    KxFindCriteria criteria;
    criteria.larger = larger;
    criteria.lowerSize = lower;
    criteria.smaller = smaller;
    criteria.upperSize = upper;
    criteria.later = later;
    criteria.laterThan = KxFileTime::FromUnixSeconds(laterThan);
    criteria.earlier = earlier;
    criteria.earlierThan = KxFileTime::FromUnixSeconds(earlierThan);
    return criteria;
}

class FileFindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QStringLiteral("/find/");
        packing = temp.path() + QStringLiteral("/packing/");
        QDir().mkpath(root);
    }
    /// Runs a search from the fixture's folder; the hits by path, with their locations.
    QMap<QString, QString> Find(const KxFindCriteria& criteria, int* result = nullptr)
    {
        KxFileFind find(criteria);
        QMap<QString, QString> hits;
        find.SetSink([&hits](const KxFoundFile& found) {
            EXPECT_FALSE(hits.contains(found.path)) << "listed twice: " << found.path.toStdString();
            hits.insert(found.path, found.location);
            return 1;
        });
        const int answer = find.Run(root);
        if (result)
            *result = answer;
        EXPECT_EQ(find.GetFoundCount(), hits.size());
        return hits;
    }
    QSet<QString> Names(const QMap<QString, QString>& hits) const
    {
        QSet<QString> names;
        for (const QString& path : hits.keys())
            names.insert(path.startsWith(root) ? path.mid(root.size()) : path);
        return names;
    }

    QTemporaryDir temp;
    QString root, packing;
};
} // namespace

TEST_F(FileFindTest, SizeBoundsAreInclusive)
{
    Write(root + "b99.dat", QByteArray(99, 'x'));
    Write(root + "b100.dat", QByteArray(100, 'x'));
    Write(root + "b101.dat", QByteArray(101, 'x'));
    struct Case
    {
        int larger, smaller;
        std::int64_t lower, upper;
        QSet<QString> found;
    };
    const Case cases[] = {
        {1, 0, 100, 0, {"b100.dat", "b101.dat"}},
        {0, 1, 0, 100, {"b99.dat", "b100.dat"}},
        {1, 1, 99, 101, {"b99.dat", "b100.dat", "b101.dat"}},
        {1, 1, 100, 101, {"b100.dat", "b101.dat"}},
        {0, 0, 0, 0, {"b99.dat", "b100.dat", "b101.dat"}},
    };
    for (const Case& c : cases) {
        const KxFindCriteria criteria = Bounds(c.larger, c.lower, c.smaller, c.upper);
        EXPECT_EQ(KxFileFind(criteria).CheckCriteria(), 0);
        EXPECT_EQ(Names(Find(criteria)), c.found) << c.larger << c.smaller << " " << c.lower << "-" << c.upper;
    }
}

TEST_F(FileFindTest, TimeBoundsAreInclusive)
{
    Write(root + "before.txt", "a", kNow - 100);
    Write(root + "equal.txt", "a", kNow);
    Write(root + "after.txt", "a", kNow + 100);
    struct Case
    {
        int later, earlier;
        std::int64_t laterThan, earlierThan;
        QSet<QString> found;
    };
    const Case cases[] = {
        {1, 0, kNow, 0, {"equal.txt", "after.txt"}},
        {0, 1, 0, kNow, {"before.txt", "equal.txt"}},
        {1, 1, kNow - 100, kNow, {"before.txt", "equal.txt"}},
        {1, 1, kNow + 1, kNow + 1000, {"after.txt"}},
    };
    for (const Case& c : cases) {
        const KxFindCriteria criteria = Bounds(0, 0, 0, 0, c.later, c.laterThan, c.earlier, c.earlierThan);
        EXPECT_EQ(Names(Find(criteria)), c.found) << c.later << c.earlier << " " << c.laterThan;
    }
}

TEST_F(FileFindTest, ContradictingBoundsAreRefused)
{
    struct Case
    {
        int larger, smaller;
        std::int64_t lower, upper;
        int later, earlier;
        std::int64_t laterThan, earlierThan;
        int message;
    };
    const Case cases[] = {
        {1, 1, 100, 100, 0, 0, 0, 0, 1193},  // the upper size must be above the lower
        {1, 1, 200, 100, 0, 0, 0, 0, 1193},
        {1, 0, 200, 100, 0, 0, 0, 0, 0},     // one bound alone is never contradicted
        {0, 0, 0, 0, 1, 1, kNow, kNow, 1194},
        {0, 0, 0, 0, 1, 1, kNow + 1, kNow, 1194},
        {0, 0, 0, 0, 1, 1, kNow, kNow + 1, 0},
        {0, 0, 0, 0, 0, 1, kNow + 1, kNow, 0},
    };
    for (const Case& c : cases) {
        const KxFindCriteria criteria =
            Bounds(c.larger, c.lower, c.smaller, c.upper, c.later, c.laterThan, c.earlier, c.earlierThan);
        EXPECT_EQ(KxFileFind(criteria).CheckCriteria(), c.message) << c.lower << "-" << c.upper << " " << c.laterThan;
    }
}

TEST_F(FileFindTest, ArchiveIsListedItselfAndWithItsItems)
{
    Write(packing + "plan.txt", QByteArray(150, 'p'));
    Write(packing + "sub/punkte.dat", QByteArray(50, 'k'));
    Pack(root + "job.zip", packing, {"plan.txt", "sub/punkte.dat"});
    Write(root + "loose.txt", "l");

    KxFindCriteria criteria;
    EXPECT_EQ(Names(Find(criteria)), QSet<QString>({"job.zip", "loose.txt"}));  // archives not searched

    criteria.archives = 1;
    const QMap<QString, QString> hits = Find(criteria);
    EXPECT_EQ(Names(hits), QSet<QString>({"job.zip", "loose.txt", "job.zip/plan.txt", "job.zip/sub/punkte.dat"}));
    EXPECT_TRUE(hits.value(root + "job.zip/sub/punkte.dat").startsWith("Im Archiv: sub/punkte.dat"));
    EXPECT_TRUE(hits.value(root + "job.zip").startsWith("Datei: " + root + "job.zip"));

    // The criteria apply inside the archive too.
    criteria.larger = 1;
    criteria.lowerSize = 100;
    criteria.filter = "*.txt;*.dat";
    EXPECT_EQ(Names(Find(criteria)), QSet<QString>({"job.zip/plan.txt"}));
}

TEST_F(FileFindTest, NestedArchivesCarryTheirChain)
{
    Write(packing + "inner/deep.txt", "d");
    QDir().mkpath(packing + "outer");
    Pack(packing + "outer/in.zip", packing + "inner/", {"deep.txt"});
    Pack(root + "out.zip", packing + "outer/", {"in.zip"});
    KxFindCriteria criteria;
    criteria.archives = 1;
    criteria.filter = "deep.txt";
    const QMap<QString, QString> hits = Find(criteria);
    ASSERT_EQ(Names(hits), QSet<QString>({"out.zip/in.zip/deep.txt"}));
    EXPECT_TRUE(hits.first().startsWith("Im Archiv: in.zip -> deep.txt")) << hits.first().toStdString();
}

TEST_F(FileFindTest, NestingIsBounded)
{
    // deep.txt inside n archives, each packed into the next: found through 8 of them, not through 9.
    for (const int levels : {KxFileFind::kMaxNesting, KxFileFind::kMaxNesting + 1}) {
        const QString work = packing + QString::number(levels) + QLatin1Char('/');
        Write(work + "deep.txt", "d");
        QString inner = "deep.txt";
        for (int level = 1; level <= levels; ++level) {
            const QString archive = QStringLiteral("n%1.zip").arg(level);
            Pack(work + archive, work, {inner});
            inner = archive;
        }
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        ASSERT_TRUE(QFile::copy(work + inner, root + inner));
        KxFindCriteria criteria;
        criteria.archives = 1;
        criteria.filter = "deep.txt";
        EXPECT_EQ(Find(criteria).size(), levels <= KxFileFind::kMaxNesting ? 1 : 0) << levels;
    }
}

TEST_F(FileFindTest, ExtractionLimitLeavesTheArchiveClosed)
{
    Write(packing + "big.txt", QByteArray(5000, 'b'));
    Pack(root + "bomb.zip", packing, {"big.txt"});
    KxFindCriteria criteria;
    criteria.archives = 1;
    KxFileFind find(criteria);
    find.SetExtractLimit(4999);
    QStringList paths;
    find.SetSink([&paths](const KxFoundFile& found) {
        paths << found.path;
        return 1;
    });
    EXPECT_EQ(find.Run(root), 1);
    EXPECT_EQ(paths, QStringList({root + "bomb.zip"}));  // listed itself, not opened
}

TEST_F(FileFindTest, DocumentIsListedOnceAndFoundByTheTextOfItsParts)
{
    Write(packing + "doc/word/document.xml", "<w:t>Grenzpunkt 4711</w:t>");
    Write(packing + "doc/[Content_Types].xml", "<Types/>");
    Pack(root + "bericht.docx", packing + "doc/", {"[Content_Types].xml", "word/document.xml"});
    KxFindCriteria criteria;
    criteria.archives = 1;
    QMap<QString, QString> hits = Find(criteria);
    ASSERT_EQ(Names(hits), QSet<QString>({"bericht.docx"}));
    EXPECT_EQ(hits.first(), QStringLiteral("Im Archiv: MS Word Dokument"));

    criteria.text = 1;
    criteria.searchText = "Grenzpunkt";
    hits = Find(criteria);
    ASSERT_EQ(Names(hits), QSet<QString>({"bericht.docx"}));
    criteria.searchText = "Kataster";
    EXPECT_TRUE(Find(criteria).isEmpty());
}

TEST_F(FileFindTest, TextInFiles)
{
    QByteArray across(63995, ' ');
    across += "Vermessung";  // crosses the first block border
    Write(root + "across.txt", across);
    Write(root + "dos.txt", "Gr\x81" "n");  // "Grün" in code page 437
    Write(root + "utf8.txt", "\xEF\xBB\xBFGr\xC3\xBCn vermessung");
    struct Case
    {
        QString text;
        int caseSensitive, dos, codes;
        QSet<QString> found;
    };
    const Case cases[] = {
        {"Vermessung", 1, 0, 0, {"across.txt"}},
        {"Vermessung", 0, 0, 0, {"across.txt", "utf8.txt"}},
        {"Grün", 1, 0, 0, {"utf8.txt"}},
        {"Grün", 1, 1, 0, {"dos.txt"}},
        {"Gr<#252>n", 1, 0, 1, {"utf8.txt"}},
        {"Gr<#252n", 1, 0, 1, {}},  // a code without its closing mark finds nothing
    };
    for (const Case& c : cases) {
        KxFindCriteria criteria;
        criteria.text = 1;
        criteria.searchText = c.text;
        criteria.caseSensitive = c.caseSensitive;
        criteria.dosText = c.dos;
        criteria.interpretCodes = c.codes;
        EXPECT_EQ(Names(Find(criteria)), c.found) << c.text.toStdString() << c.caseSensitive << c.dos;
    }
}

TEST_F(FileFindTest, FolderNamesOnlyWithoutSizeOrTextCriteria)
{
    Write(root + "projekt/a.txt", "a");
    KxFindCriteria criteria;
    criteria.folderNames = 1;
    criteria.filter = "proj*";
    QMap<QString, QString> hits = Find(criteria);
    ASSERT_EQ(Names(hits), QSet<QString>({"projekt"}));
    EXPECT_TRUE(hits.first().startsWith("Verzeichnis: " + root + "projekt")) << hits.first().toStdString();
    criteria.larger = 1;
    EXPECT_TRUE(Find(criteria).isEmpty());
    criteria.larger = 0;
    criteria.text = 1;
    criteria.searchText = "a";
    EXPECT_TRUE(Find(criteria).isEmpty());
    criteria.searchText.clear();  // an empty text is no criterion
    EXPECT_EQ(Find(criteria).size(), 1);
}

TEST_F(FileFindTest, RangeAndLinkedFolders)
{
    Write(root + "top.txt", "t");
    Write(root + "sub/low.txt", "l");
    ASSERT_TRUE(QFile::link(root + "sub", root + "link"));
    ASSERT_TRUE(QFile::link(root, root + "sub/loop"));
    KxFindCriteria criteria;
    criteria.range = 0;
    EXPECT_EQ(Names(Find(criteria)), QSet<QString>({"top.txt"}));
    criteria.range = 1;
    EXPECT_EQ(Names(Find(criteria)), QSet<QString>({"top.txt", "sub/low.txt"}));  // no link followed
}

TEST_F(FileFindTest, CancelEndsTheSearch)
{
    for (int i = 0; i < 5; ++i)
        Write(root + QStringLiteral("f%1.txt").arg(i), "x");
    KxFindCriteria criteria;
    KxFileFind find(criteria);
    int calls = 0;
    find.SetProgress([&calls](const QString&) { return ++calls < 3 ? 1 : 0; });
    EXPECT_EQ(find.Run(root), 0);
    EXPECT_TRUE(find.IsCancelled());
    EXPECT_LT(find.GetFoundCount(), 5);
}
