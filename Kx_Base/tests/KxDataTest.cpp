// Keyed data-set store: a small KxData subclass whose data sets are "name=value" lines after a comment
// block of "!" lines, over four files in a QTemporaryDir. No main window is set, so a message box answers
// 2 (closed) at once.

#include "files/KxData.h"
#include "files/KxFile.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTextPayloadData.h"
#include "utilities/KxStrings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

#include <csignal>
#include <sys/resource.h>

namespace
{
class LineData : public kxw::TextPayloadData
{
public:
    int CompareData(const void* a, const void* b) const override
    {
        return static_cast<const QString*>(a)->compare(*static_cast<const QString*>(b));
    }
    int64_t LoadComment(KxFile& file, int64_t line, int) override
    {
        QString text;
        while (file.Read(text, uint64_t(line), 0) >= 0 && text.startsWith(u'!'))
            ++line;
        return line;
    }
    void SaveComment(KxFile& file, int scope) override { file.Write(QStringLiteral("! scope %1").arg(scope)); }
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override
    {
        QString text;
        if (file.Read(text, uint64_t(line), 0) < 0) {
            line = -1;
            return 0;
        }
        ++line;
        const qsizetype equal = text.indexOf(u'=');
        if (equal <= 0)
            return 0;
        set->SetName(text.left(equal));
        set->SetData(new QString(text.mid(equal + 1)));
        return 1;
    }
    void SaveDataSet(KxFile& file, const KxDataSet* set) override
    {
        file.Write(set->GetName() + u'=' + *static_cast<const QString*>(set->GetData()));
    }
    QString Value(const QString& name, int scope)
    {
        const void* data = GetData(name, scope);
        return data ? *static_cast<const QString*>(data) : QStringLiteral("<none>");
    }
};

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// Sets the modification time an hour back, so that a rewrite shows in the time.
void AgeData(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

QDateTime ModTime(const QString& path)
{
    return QFileInfo(path).lastModified();
}

/// SaveData while every file this process writes is limited to `bytes` (a write beyond fails with EFBIG).
int SaveWithFileSizeLimit(KxData& store, rlim_t bytes)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const int saved = store.SaveData();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return saved;
}

/// A store whose new names are entered where their lookup ended.
class PlacingData : public LineData
{
public:
    using KxData::AddNewNameAt;
    using KxData::GetDataSetsOfKey;
    using KxData::IsVisibilityCurrent;
    using KxData::UpdateVisibilityAfterAdding;
};

/// The data sets of a store in map order: name, scope and visible flag.
QStringList StoreEntries(const KxData& store)
{
    QStringList entries;
    for (const auto& [key, set] : store.GetDataSets())
        entries << QStringLiteral("%1/%2/%3").arg(key.GetName()).arg(key.GetScope()).arg(set.GetVisible());
    return entries;
}

class KxDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        for (int scope = 0; scope < 4; ++scope)
            names[scope] = temp.path() + QStringLiteral("/s%1/TEST.DAT").arg(scope);
        WriteBytes(names[0], "! program\r\nA=a0\r\nB=b0\r\n");
        // Scopes 1 and 3 hold what a save would write; scope 2 does not (no comment, no byte-order mark).
        WriteBytes(names[1], "\xEF\xBB\xBF! scope 1\r\n9=nine\r\n10=ten\r\nA=a1\r\n");
        WriteBytes(names[2], "B=b2\r\n");
        WriteBytes(names[3], "\xEF\xBB\xBF! scope 3\r\nA=a3\r\n");
        for (const QString& name : names)
            AgeData(name);
    }
    void Open(LineData& store, int scopes = 15)
    {
        store.SetScopes(scopes);
        store.SetWrite(14);
        store.SetFileNames(names[0], names[1], names[2], names[3], 0);
        ASSERT_EQ(store.LoadData(0), 1);
    }

    KxWinApp app;
    QTemporaryDir temp;
    QString names[4];
};
} // namespace

TEST_F(KxDataTest, HighestScopeIsVisibleAndLoadWritesNothing)
{
    QByteArray before[4];
    QDateTime times[4];
    for (int scope = 0; scope < 4; ++scope) {
        before[scope] = ReadBytes(names[scope]);
        times[scope] = ModTime(names[scope]);
    }
    LineData store;
    Open(store);
    EXPECT_EQ(store.GetModified(), 0);
    EXPECT_EQ(store.Value("A", -1), "a3");
    EXPECT_EQ(store.Value("A", 1), "a1");
    EXPECT_EQ(store.Value("B", -1), "b2");
    EXPECT_EQ(store.GetScopesOfKey("A"), 1 | 2 | 8);
    EXPECT_EQ(store.GetCount(1), 4);
    int counts[5];
    EXPECT_EQ(store.GetCount(0, counts), 7);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[4], 0);
    for (int scope = 0; scope < 4; ++scope) {
        EXPECT_EQ(ReadBytes(names[scope]), before[scope]) << scope;
        EXPECT_EQ(ModTime(names[scope]), times[scope]) << scope;
    }

    // Visible data sets in map order: numeric names by value.
    QStringList visible;
    for (KxDataSet* set = store.GetNextDataSet(1, -1); set; set = store.GetNextDataSet(0, -1))
        visible << set->GetName() + QString::number(set->GetScope());
    EXPECT_EQ(visible, QStringList({"91", "101", "A3", "B2"}));

    EXPECT_EQ(store.DeleteDataSetsOfScope(3, 1), 1);
    EXPECT_EQ(store.Value("A", -1), "a1");
    EXPECT_EQ(store.SeekBestDataSet("Zulu"), nullptr);
    ASSERT_NE(store.SeekBestDataSet("Bx"), nullptr);
    EXPECT_EQ(store.SeekBestDataSet("Bx")->GetScope(), 0);  // the first in map order
}

TEST_F(KxDataTest, SaveWritesOnlyChangedScopesAndRoundTrips)
{
    {
        LineData store;
        Open(store);
        store.SetTempScope();
        ASSERT_EQ(store.AddTempDataSet("T", new QString("temp"), 0), 1);
        ASSERT_EQ(store.AddDataSet("C", 2, new QString("c2"), 0), 1);
        EXPECT_EQ(store.Value("T", -1), "temp");
        const QDateTime unchanged1 = ModTime(names[1]);
        const QDateTime unchanged3 = ModTime(names[3]);
        ASSERT_EQ(store.SaveData(), 1);
        EXPECT_EQ(store.GetModified(), 0);
        EXPECT_EQ(ModTime(names[1]), unchanged1);
        EXPECT_EQ(ModTime(names[3]), unchanged3);
        EXPECT_EQ(ReadBytes(names[0]), QByteArray("! program\r\nA=a0\r\nB=b0\r\n"));
        EXPECT_EQ(ReadBytes(names[2]), QByteArray("\xEF\xBB\xBF! scope 2\r\nB=b2\r\nC=c2\r\n"));
    }
    LineData reread;
    Open(reread);
    EXPECT_EQ(reread.Value("C", 2), "c2");
    EXPECT_EQ(reread.Value("T", -1), "<none>");
    EXPECT_EQ(reread.GetCount(0), 8);

    // A scope left without data sets loses its file.
    ASSERT_EQ(reread.DeleteDataSetsOfScope(3, 1), 1);
    ASSERT_EQ(reread.SaveData(), 1);
    EXPECT_FALSE(QFileInfo::exists(names[3]));
}

TEST_F(KxDataTest, FileThatCannotBeWrittenKeepsTheStoreModified)
{
    LineData store;
    KxRecordingFeedback feedback;
    store.SetFeedback(&feedback);
    Open(store);
    ASSERT_EQ(store.AddDataSet("C", 1, new QString("c1"), 0), 1);
    store.SetModified(1);
    // The folder of scope 1 is gone: its file cannot be written.
    ASSERT_TRUE(QDir(QFileInfo(names[1]).path()).removeRecursively());

    EXPECT_EQ(store.SaveData(), 0);
    EXPECT_EQ(store.GetModified(), 1);
    EXPECT_FALSE(QFile::exists(names[1]));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.picture, 1085u);
    EXPECT_EQ(feedback.Messages().at(0), "Die Datei " + names[1] + " kann nicht zum Schreiben geöffnet werden.");

    // Once the folder is back, the next save writes the file and the store is saved.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(names[1]).path()));
    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_EQ(store.GetModified(), 0);
    EXPECT_TRUE(ReadBytes(names[1]).contains("C=c1"));
}

// The content of a save is serialised into a scratch file first; a disk that fills up while it is written (here
// a limit on the size of written files) must not let the shortened scratch file stand in for the data file.
TEST_F(KxDataTest, AScratchFileThatIsNotWrittenWholeLeavesTheDataFileAsItWas)
{
    const QByteArray before = ReadBytes(names[2]);
    KxRecordingFeedback feedback;
    LineData store;
    store.SetFeedback(&feedback);
    Open(store);
    ASSERT_EQ(store.AddDataSet("C", 2, new QString("c2"), 0), 1);
    const int saved = SaveWithFileSizeLimit(store, 16);

    EXPECT_EQ(saved, 0);
    EXPECT_EQ(store.GetModified(), 1);
    EXPECT_EQ(ReadBytes(names[2]), before);
    EXPECT_TRUE(feedback.Messages().contains("Die Datei " + names[2] + " kann nicht zum Schreiben geöffnet werden."))
        << feedback.Messages().join(u'\n').toStdString();

    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_EQ(ReadBytes(names[2]), QByteArray("\xEF\xBB\xBF! scope 2\r\nB=b2\r\nC=c2\r\n"));
}

// A data set moved from scope 1 to scope 3: while scope 3's file cannot be written, neither file changes (the
// entry is never lost on disk), and once it can, both are replaced.
TEST_F(KxDataTest, AMoveBetweenScopesIsSavedInBothFilesOrInNeither)
{
    LineData store;
    KxRecordingFeedback feedback;
    store.SetFeedback(&feedback);
    Open(store);
    ASSERT_EQ(store.ChangeScope("10", 1, 3), 1);
    const QByteArray global = ReadBytes(names[1]);
    const QByteArray local = ReadBytes(names[3]);
    // The local folder is replaced by a plain file: nothing can be written below it, whoever runs the test.
    const QString localFolder = QFileInfo(names[3]).path();
    ASSERT_TRUE(QDir(localFolder).removeRecursively());
    WriteBytes(temp.path() + QStringLiteral("/blocked"), "");
    ASSERT_TRUE(QFile::rename(temp.path() + QStringLiteral("/blocked"), localFolder));

    EXPECT_EQ(store.SaveData(), 0);
    EXPECT_EQ(store.GetModified(), 1);
    EXPECT_EQ(ReadBytes(names[1]), global);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0), "Die Datei " + names[3] + " kann nicht zum Schreiben geöffnet werden.");

    // The local file comes back as it was; being new on disk, it is taken as changed from outside ("Ja").
    ASSERT_TRUE(QFile::remove(localFolder));
    WriteBytes(names[3], local);
    feedback.SetDefaultAnswer(1);
    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_FALSE(ReadBytes(names[1]).contains("10=ten"));
    EXPECT_TRUE(ReadBytes(names[3]).contains("10=ten"));
    LineData reread;
    Open(reread);
    EXPECT_EQ(reread.Value("10", 3), "ten");
    EXPECT_EQ(reread.Value("10", 1), "<none>");
}

TEST_F(KxDataTest, DuplicatesAreLeftOutButOnlyAnExplicitSaveCleansTheFile)
{
    WriteBytes(names[3], "A=first\r\nA=second\r\n");
    AgeData(names[3]);
    const QDateTime time = ModTime(names[3]);
    LineData store;
    Open(store);
    EXPECT_EQ(store.GetEqualCount(), 1);
    EXPECT_EQ(store.GetModified(), 1);
    EXPECT_EQ(store.Value("A", 3), "first");
    EXPECT_EQ(ReadBytes(names[3]), QByteArray("A=first\r\nA=second\r\n"));
    EXPECT_EQ(ModTime(names[3]), time);

    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(ReadBytes(names[3]), QByteArray("\xEF\xBB\xBF! scope 3\r\nA=first\r\n"));
}

TEST_F(KxDataTest, SameFileForTwoScopesBelongsToTheLowerOne)
{
    LineData store;
    store.SetScopes(15);
    store.SetWrite(14);
    store.SetFileNames(names[0], names[1], names[1], names[3], 0);
    EXPECT_EQ(store.GetScopes(), 1 | 2 | 8);
    EXPECT_EQ(store.GetWrite(), 2 | 8);
    ASSERT_EQ(store.LoadData(0), 1);
    int counts[5];
    store.GetCount(0, counts);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], 0);
}

TEST_F(KxDataTest, RenameChangeScopeAndIgnoreCase)
{
    LineData store;
    Open(store);
    const KxDataSet* a1 = store.GetDataSet("A", 1);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(store.RenameDataSet(a1, "10"), 0);  // exists in scope 1
    ASSERT_EQ(store.RenameDataSet(a1, "Z"), 1);
    EXPECT_EQ(store.Value("Z", -1), "a1");
    EXPECT_EQ(store.ChangeScope("Z", 1, 0), 0);   // scope 0 is not writable
    EXPECT_EQ(store.ChangeScope("Z", 1, 3), 1);
    EXPECT_EQ(store.Value("Z", 3), "a1");
    EXPECT_EQ(store.ChangeScope("Z", 3, 2), 1);
    EXPECT_EQ(store.ChangeScope("A", 3, 2), 1);
    EXPECT_EQ(store.ChangeScope("B", 2, 3), 1);
    EXPECT_EQ(store.Value("B", -1), "b2");

    LineData folded;
    folded.SetIgnoreCase(1);
    folded.SetTempScope();
    ASSERT_EQ(folded.AddTempDataSet("abc", new QString("1"), 0), 1);
    auto* duplicate = new QString("2");
    EXPECT_EQ(folded.AddTempDataSet("ABC", duplicate, 0), 0);
    delete duplicate;
    EXPECT_EQ(folded.Value("aBc", -1), "1");
}

TEST_F(KxDataTest, ReplacingANameLeavesItsNewSetAloneAmongTheOthers)
{
    // The store holds 9/1 10/1 A/0 A/1 A/3 B/0 B/2 (numbers first, by value).
    struct Case
    {
        const char* name;
        int scope;
        int result;
        const char* sets;  // every set afterwards in the store's order, name/scope=value
    };
    const Case cases[] = {
        {"A", 2, 1, "9/1=nine 10/1=ten A/2=new B/0=b0 B/2=b2"},
        {"10", 3, 1, "9/1=nine 10/3=new A/0=a0 A/1=a1 A/3=a3 B/0=b0 B/2=b2"},
        {"8", 0, 1, "8/0=new 9/1=nine 10/1=ten A/0=a0 A/1=a1 A/3=a3 B/0=b0 B/2=b2"},
        {"C", 1, 1, "9/1=nine 10/1=ten A/0=a0 A/1=a1 A/3=a3 B/0=b0 B/2=b2 C/1=new"},
        {"B", 4, 0, "9/1=nine 10/1=ten A/0=a0 A/1=a1 A/3=a3"},  // no file scope: the old sets go all the same
    };
    for (const Case& c : cases) {
        LineData store;
        Open(store);
        store.SetModified(0);
        auto* value = new QString(QStringLiteral("new"));
        ASSERT_EQ(store.ReplaceDataSetsOfKey(QString::fromLatin1(c.name), c.scope, value, 1), c.result) << c.name;
        if (c.result == 0)
            delete value;
        QStringList sets;
        for (const auto& [key, set] : store.GetDataSets())
            sets << QStringLiteral("%1/%2=%3").arg(key.GetName()).arg(key.GetScope()).arg(
                        *static_cast<const QString*>(set.GetData()));
        EXPECT_EQ(sets.join(u' '), QString::fromLatin1(c.sets)) << c.name;
        EXPECT_EQ(store.GetModified(), 1) << c.name;
        EXPECT_EQ(store.Value(QString::fromLatin1(c.name), -1), c.result ? QStringLiteral("new") : QStringLiteral("<none>"))
            << c.name;
    }
}

TEST_F(KxDataTest, KeysTakeTheSuitesTextOrderOfNumbersAndTextsWithAndWithoutCase)
{
    // Numbers first by value (equal values by their text), umlauts expanded, "_" as a blank: StrCompare is the order.
    const QStringList names{QStringLiteral("10"),   QStringLiteral("9"),    QStringLiteral(" 9"),   QStringLiteral("9,5"),
                            QStringLiteral("9.5"),  QStringLiteral("-1"),   QStringLiteral("+3"),   QStringLiteral("007"),
                            QStringLiteral("7"),    QStringLiteral("7.0"),  QStringLiteral("12345678901234567"),
                            QStringLiteral("1.5x"), QStringLiteral("x1"),   QStringLiteral("abc"),  QStringLiteral("ABC"),
                            QStringLiteral("Abc"),  QStringLiteral("äb"),   QStringLiteral("aeb"),  QStringLiteral("AEB"),
                            QStringLiteral("a_b"),  QStringLiteral("a b"),  QStringLiteral("Zürich"),
                            QStringLiteral("zurich"), QStringLiteral("ß"),  QStringLiteral("ss"),   QStringLiteral("sz")};
    for (const int ignoreCase : {0, 1}) {
        const auto order = [ignoreCase](const QString& a, const QString& b) {
            return StrCompare(a, b, ignoreCase ? 0 : 1, 1, 0);
        };
        LineData store;
        store.SetIgnoreCase(ignoreCase);
        store.SetTempScope();
        QStringList added;
        for (const QString& name : names) {
            const bool clash = std::any_of(added.begin(), added.end(),
                                           [&](const QString& other) { return order(name, other) == 0; });
            auto* value = new QString(name);
            ASSERT_EQ(store.AddTempDataSet(name, value, 1), clash ? 0 : 1) << name.toStdString() << " " << ignoreCase;
            if (clash)
                delete value;
            else
                added << name;
        }
        ASSERT_EQ(store.GetDataSets().size(), static_cast<std::size_t>(added.size()));
        EXPECT_EQ(store.GetDataSets().begin()->first.GetName(), QStringLiteral("-1"));
        const KxDataKey* previous = nullptr;
        for (const auto& [key, set] : store.GetDataSets()) {
            if (previous)
                EXPECT_LT(order(previous->GetName(), key.GetName()), 0)
                    << previous->GetName().toStdString() << " " << key.GetName().toStdString() << " " << ignoreCase;
            previous = &key;
        }
        for (const QString& name : names) {
            const KxDataSet* found = store.GetDataSet(name, -1);
            ASSERT_NE(found, nullptr) << name.toStdString() << " " << ignoreCase;
            EXPECT_EQ(order(found->GetName(), name), 0) << name.toStdString() << " " << ignoreCase;
            EXPECT_EQ(store.GetDataSetsOfKey(name).size(), 1u) << name.toStdString() << " " << ignoreCase;
        }
    }
}

TEST_F(KxDataTest, ANewNameEnteredWhereItsLookupEndedStandsAsAnAdditionPutsIt)
{
    // Before every name, between two numbers, a number behind them all, a text before and among the texts, one
    // behind them all, a leading blank and a letter case that the stored names do not have.
    const char* const added[] = {"-5", "9.5", "95", "1", "AB", "a", "Zulu", " A", "b"};
    PlacingData placed;
    LineData reference;
    Open(placed);
    Open(reference);
    int scope = 1;
    for (const char* text : added) {
        SCOPED_TRACE(text);
        const QString name = QString::fromUtf8(text);
        scope = 4 - scope; // scopes 1 and 3 in turn
        placed.GetCount(1);
        const bool current = placed.IsVisibilityCurrent();
        ASSERT_TRUE(current);
        const std::size_t before = placed.GetDataSets().size();
        KxDataMap::iterator place;
        ASSERT_TRUE(placed.GetDataSetsOfKey(name, place).empty());
        const auto entered = placed.AddNewNameAt(place, name, scope, new QString(name), 1);
        EXPECT_EQ(entered->first.GetName(), name);
        EXPECT_EQ(entered->first.GetScope(), scope);
        EXPECT_TRUE(placed.UpdateVisibilityAfterAdding(entered, current, before));

        ASSERT_EQ(reference.AddDataSet(name, scope, new QString(name), 1), 1);
        reference.GetCount(1);
        EXPECT_EQ(StoreEntries(placed), StoreEntries(reference));
        EXPECT_EQ(placed.GetCount(1), reference.GetCount(1));
    }
    EXPECT_EQ(placed.GetModified(), 1);
    EXPECT_EQ(placed.Value("Zulu", -1), "Zulu");

    // A stored name: its data sets from the lowest scope on, the place at the first of them.
    KxDataMap::iterator place;
    EXPECT_EQ(placed.GetDataSetsOfKey("A", place).size(), 3u);
    EXPECT_EQ(place->first.GetName() + QString::number(place->first.GetScope()), "A0");
}

TEST_F(KxDataTest, CopyGivesAnEqualStore)
{
    LineData store;
    Open(store);
    LineData copy;
    copy.Copy(store);
    EXPECT_EQ(copy.IsEqual(store, 0), 1);
    KxDataSet* b2 = copy.GetDataSet("B", 2);
    ASSERT_NE(b2, nullptr);
    delete static_cast<QString*>(b2->GetData());
    b2->SetData(new QString("changed"));
    EXPECT_EQ(copy.IsEqual(store, 0), 0);
}

TEST(KxDataNoApp, SaveWithoutSuiteApplicationWritesNothing)
{
    ASSERT_EQ(IsKxWinApp(), 0);
    QTemporaryDir temp;
    LineData store;
    store.SetScopes(2);
    store.SetWrite(2);
    const QString name = temp.path() + QStringLiteral("/X.DAT");
    store.SetFileNames(QString(), name, QString(), QString(), 0);
    ASSERT_EQ(store.AddDataSet("A", 1, new QString("x"), 0), 1);
    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_FALSE(QFileInfo::exists(name));
}

namespace
{
/// Records, before each data set is read, where the main frame's progress bar stands (-1: no bar).
class ProgressProbe : public LineData
{
public:
    explicit ProgressProbe(KxPersMDIFrame& frame) : m_frame(frame) {}
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override
    {
        auto* bar = dynamic_cast<kxw::ProgressCtrl*>(m_frame.GetStatusBar()->GetDlgItem(KxPersMDIFrame::kProgressId));
        positions.append(bar ? bar->GetPos() : -1);
        return LineData::LoadDataSet(file, set, line);
    }
    QList<int> positions;

private:
    KxPersMDIFrame& m_frame;
};
} // namespace

TEST(KxDataProgress, LoadingShowsEachScopeAsAQuarterOfTheBar)
{
    kxw::FakeScreenInfo screen;
    screen.SetMonitors({QRect(0, 0, 1600, 1000)});
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    KxPersMDIFrame frame;
    struct MainWindowReset
    {
        KxWinApp& app;
        ~MainWindowReset() { app.SetMainWnd(nullptr); }
    } reset{app};
    ASSERT_TRUE(frame.CreateFrame(QStringLiteral("Test")));
    auto* statusBar = new KxStatusBar;
    ASSERT_TRUE(statusBar->CreateBar(&frame, frame.GetMainWindow(), 2));
    frame.SetStatusBar(statusBar);
    app.SetMainWnd(&frame);
    frame.ShowWindow(kxm::SW_SHOW);
    QCoreApplication::processEvents();

    // Scopes 1 and 3, four lines each, one data set per line.
    const QString names[4] = {QString(), temp.path() + "/s1/T.DAT", QString(), temp.path() + "/s3/T.DAT"};
    WriteBytes(names[1], "A=1\r\nB=1\r\nC=1\r\nD=1\r\n");
    WriteBytes(names[3], "A=3\r\nB=3\r\nC=3\r\nD=3\r\n");
    const struct
    {
        unsigned textId;
        QList<int> positions;
    } cases[] = {
        // Before each read (the fifth finds the end): 25 + 25 x lines read / 4, then 75 + ..., rounded.
        {1320, {25, 31, 38, 44, 50, 75, 81, 88, 94, 100}},
        {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        ProgressProbe store(frame);
        store.SetScopes(10);
        store.SetFileNames(names[0], names[1], names[2], names[3], 0);
        ASSERT_EQ(store.LoadData(c.textId), 1);
        EXPECT_EQ(store.positions, c.positions) << c.textId;
        EXPECT_EQ(store.GetCount(0, nullptr), 8);
        EXPECT_EQ(frame.IsProcessRunning(), 0) << "the display ends with the loading";
    }
}
