// The automatic backups of the editor on a manual clock ("~TEMP%d.TXT" every PERIOD minutes, only after a change,
// numbers that another editor holds skipped) and their recovery at the next start (the question names the target
// and whether the original is newer, untitled backups come back untitled, a backup goes only once its document was
// saved or discarded, and comes back in its document's encoding).

#include "TaveroTestSupport.h"

#include "files/KxFile.h"
#include "testsupport/KxManualClock.h"
#include "utilities/KxCodePages.h"

#include <QDateTime>

using taverotest::ReadBytes;
using taverotest::Root;
using taverotest::TestTavero;

namespace
{
// In milliseconds, the unit in which the tests advance the clock: half an hour is 30 * 60000 =
// 1,800,000.
constexpr qint64 kMinute = 60 * 1000;

// The number goes straight behind Usr(), which therefore has to end with a separator. Number 1
// gives ~TEMP1.TXT in the user directory.
QString Backup(const Root& root, int number)
{
    return root.Usr() + QStringLiteral("~TEMP%1.TXT").arg(number);
}

// Creates or overwrites a file and gives it a chosen modification time, so that a test can decide
// which of two files counts as newer.
void WriteFile(const QString& path, const QByteArray& bytes, const QDateTime& time)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // The bytes must reach the file before the time is set; a buffered write that came later would
    // replace it with the current time.
    file.flush();
    file.setFileTime(time, QFileDevice::FileModificationTime);
}
} // namespace

TEST(TaveroBackupTest, AChangedDocumentWritesItsBackupEveryPeriodAndAnUnchangedOneNone)
{
    // Declared before the program in each test that uses it, so the clock exists when the program
    // starts its timers and is destroyed after it.
    kxw::ManualClock clock;
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    taverotest::TypeAtStart(*app.GetTextDoc(0), QStringLiteral("x"));
    // With the default period of 30 minutes, 29 minutes must leave no file and the one minute more
    // must write it.
    clock.Advance(29 * kMinute);
    EXPECT_FALSE(QFileInfo::exists(Backup(root, 1))) << "not before the period";
    clock.Advance(1 * kMinute);
    // A backup starts with a line holding the path of its document; the text follows after the
    // line end, including the x typed but not saved.
    EXPECT_EQ(ReadBytes(Backup(root, 1)), (a + QStringLiteral("\r\nxalpha\r\n")).toUtf8());
    EXPECT_FALSE(QFileInfo::exists(Backup(root, 2))) << "the unchanged document writes none";
    EXPECT_EQ(app.GetTextDoc(0)->GetBackupNumber(), 1);

    const QDateTime written = QFileInfo(Backup(root, 1)).lastModified();
    clock.Advance(30 * kMinute);
    EXPECT_EQ(QFileInfo(Backup(root, 1)).lastModified(), written) << "no change, no new backup";
    taverotest::TypeAtStart(*app.GetTextDoc(0), QStringLiteral("y"));
    clock.Advance(30 * kMinute);
    // The new change goes into the same number again and replaces the old content. The y was typed
    // in front of the x, hence "yxalpha".
    EXPECT_EQ(ReadBytes(Backup(root, 1)), (a + QStringLiteral("\r\nyxalpha\r\n")).toUtf8());

    ASSERT_TRUE(app.GetTextDoc(0)->OnFileSave());
    EXPECT_FALSE(QFileInfo::exists(Backup(root, 1))) << "the saved file holds what the backup held";
}

TEST(TaveroBackupTest, NumbersThatAnotherEditorHoldsAreSkipped)
{
    kxw::ManualClock clock;
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    // The temporary QFile creates an empty file and closes it at the end of the statement, so that
    // the KxFile below can open it for itself alone.
    QFile(Backup(root, 1)).open(QIODevice::WriteOnly);
    KxFile other; // the other editor keeps its backup open without sharing
    ASSERT_TRUE(other.Open(Backup(root, 1), 0 | 0x400));
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    EXPECT_EQ(app.GetTextDocCount(), 2) << "the held backup is not recovered";
    taverotest::TypeAtStart(*app.GetTextDoc(0), QStringLiteral("x"));
    taverotest::TypeAtStart(*app.GetTextDoc(1), QStringLiteral("y"));
    // Both documents are changed, so both look for a number in the same period: 1 is held, the
    // first takes 2 and the second 3.
    clock.Advance(30 * kMinute);
    EXPECT_EQ(app.GetTextDoc(0)->GetBackupNumber(), 2);
    EXPECT_EQ(app.GetTextDoc(1)->GetBackupNumber(), 3);
    EXPECT_EQ(ReadBytes(Backup(root, 3)), (b + QStringLiteral("\r\nybeta\r\n")).toUtf8());
    other.Close(1);
}

TEST(TaveroBackupTest, PeriodZeroWritesNoBackup)
{
    kxw::ManualClock clock;
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    TestTavero app(root);
    // The period is set before InitInstance, so the program already starts with it.
    app.SetUserKey(QStringLiteral("TaveroSettings"), QStringLiteral("PERIOD"), 0);
    ASSERT_TRUE(app.InitInstance({a}));
    taverotest::TypeAtStart(*app.GetTextDoc(0), QStringLiteral("x"));
    // A whole day is 48 default periods, so a backup written on the default schedule would show up
    // here.
    clock.Advance(24 * 60 * kMinute);
    EXPECT_FALSE(QFileInfo::exists(Backup(root, 1)));
}

TEST(TaveroBackupTest, AnUntitledBackupComesBackUntitledAndGoesWhenTheDocumentIsDiscarded)
{
    Root root;
    QFile(Backup(root, 4)).open(QIODevice::WriteOnly);
    // An asterisk in the first line, where the path would stand, marks the backup of an untitled
    // document. It must not turn up in the recovered text.
    WriteFile(Backup(root, 4), "*\r\nline one\r\nline two\r\n", QDateTime::currentDateTime());
    TestTavero app(root);
    kxw::test::ModalDriver modal;
    // Recovery runs inside InitInstance, so its message box has to be scripted before that call.
    modal.onBox(QStringLiteral("TAVERO has recovered 1 document(s).\n\nWe regret any inconvenience caused by "
                               "possible loss of data."),
                1);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_EQ(app.GetTextDocCount(), 1);
    TaveroDoc* doc = app.GetTextDoc(0);
    EXPECT_EQ(taverotest::TextOf(*doc), QStringLiteral("line one\r\nline two\r\n"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("untitled *"));
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Backup(root, 4))) << "kept until the document is saved or discarded";
    // Here -2 declines to save, which discards the document and so also releases its backup.
    modal.onBoxContaining(QStringLiteral("newly entered or modified text"), -2);
    ASSERT_TRUE(app.GetTextTemplate()->OnCloseCommand(doc));
    EXPECT_FALSE(QFileInfo::exists(Backup(root, 4)));
}

TEST(TaveroBackupTest, TheRecoveryQuestionNamesTheTargetAndWhichVersionIsNewer)
{
    struct Case
    {
        const char* name;
        qint64 originalAge; ///< seconds before the backup's time
        const char* question;
        std::int64_t answer;
        QByteArray text;     ///< the document's text afterwards
        bool modified;
    };
    // To this question -2 takes the backup and 1 opens the original. Only the ages decide the
    // wording: a negative age makes the original younger than the backup.
    const Case cases[] = {
        {"newer", -3600, "a newer file version was found in the original directory", -2, "from backup\r\n", true},
        {"older", 3600, "TAVERO is trying to recover the file", -2, "from backup\r\n", true},
        {"original", 3600, "TAVERO is trying to recover the file", 1, "original\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Root root;
        // Two hours back leaves room on both sides: the original is dated one or three hours ago,
        // never in the future.
        const QDateTime backupTime = QDateTime::currentDateTime().addSecs(-7200);
        const QString original = root.Work() + QStringLiteral("a.txt");
        WriteFile(original, "original\r\n", backupTime.addSecs(-c.originalAge));
        WriteFile(Backup(root, 1), original.toUtf8() + "\r\nfrom backup\r\n", backupTime);
        TestTavero app(root);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching(
            [&](const kxw::MessageBoxRecord& box) {
                // The box names the directory in the platform's notation and without the final
                // separator, so the test converts the path and cuts off its last character.
                return box.text.contains(QString::fromLatin1(c.question)) && box.text.contains(QStringLiteral("a.txt")) &&
                       box.text.contains(QDir::toNativeSeparators(root.Work().chopped(1)));
            },
            c.answer);
        // When the original is chosen nothing has been recovered, so no closing message is
        // scripted for that case.
        if (c.modified)
            modal.onBoxContaining(QStringLiteral("has recovered 1 document(s)"), 1);
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_EQ(app.GetTextDocCount(), 1);
        TaveroDoc* doc = app.GetTextDoc(0);
        EXPECT_EQ(taverotest::TextOf(*doc), QString::fromLatin1(c.text));
        EXPECT_EQ(doc->GetPathName(), original);
        EXPECT_EQ(doc->GetBase().GetModified() != 0, c.modified);
        EXPECT_EQ(ReadBytes(original), QByteArray("original\r\n")) << "nothing is written before the user saves";
        // Choosing the original gives the backup up at once; a recovered one has to stay on disk
        // until its document is saved.
        EXPECT_EQ(QFileInfo::exists(Backup(root, 1)), c.modified);
        if (c.modified) {
            ASSERT_TRUE(doc->OnFileSave());
            EXPECT_EQ(ReadBytes(original), QByteArray("from backup\r\n"));
            EXPECT_FALSE(QFileInfo::exists(Backup(root, 1))) << "saved: the backup goes";
        }
    }
}

TEST(TaveroBackupTest, ABackupOfAFileThatIsGoneIsRecoveredUnderItsNameOnlyWhenTheUserAgrees)
{
    // The answers work the other way round from the question about an existing original: here 1
    // recovers the document and -2 declines.
    for (const std::int64_t answer : {std::int64_t(1), std::int64_t(-2)}) {
        Root root;
        const QString gone = root.Work() + QStringLiteral("gone.txt");
        WriteFile(Backup(root, 1), gone.toUtf8() + "\r\nkept text\r\n", QDateTime::currentDateTime());
        // The untitled backup comes back without a question in both rounds, so the closing message
        // counts 2 documents or 1 depending only on the answer about the missing file.
        WriteFile(Backup(root, 2), "*\r\nnew text\r\n", QDateTime::currentDateTime());
        TestTavero app(root);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([&](const kxw::MessageBoxRecord& box) { return box.text.contains(gone); }, answer);
        modal.onBoxContaining(answer == 1 ? QStringLiteral("has recovered 2 document(s)")
                                          : QStringLiteral("has recovered 1 document(s)"),
                              1);
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_EQ(app.GetTextDocCount(), answer == 1 ? 2 : 1);
        if (answer == 1) {
            EXPECT_EQ(app.GetTextDoc(0)->GetPathName(), gone);
            EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("kept text\r\n"));
        } else {
            EXPECT_TRUE(QFileInfo::exists(Backup(root, 1))) << "left for the next start";
        }
        // Holds for both answers: agreeing opens a document under the old path but does not create
        // the file, which happens only on saving.
        EXPECT_FALSE(QFileInfo::exists(gone));
    }
}

TEST(TaveroBackupTest, ABackupComesBackInItsDocumentsEncodingAlsoWithoutByteOrderMark)
{
    // All of these characters exist in code page 437 as well as in Unicode, so the same lines
    // serve every case.
    const QStringList lines{QStringLiteral("╔══╗ Höhe 12.5"), QStringLiteral("Straße Ärger")};
    // The names are those of Python codecs. "utf-8" and "utf-16-le" write no byte-order mark, so
    // the bytes of the file do not announce their encoding.
    const struct
    {
        const char* codec;
        int encoding;
    } cases[] = {{"cp437", KxEncDos}, {"utf-8", KxEncUtf8}, {"utf-16-le", KxEncUtf16LE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codec);
        kxw::ManualClock clock;
        Root root;
        // The umlaut in the name matters: the path is the first line of the backup and is written
        // in the document's encoding, so decoding it wrongly would lead to another file.
        const QString path = root.Work() + QStringLiteral("Höhe.txt");
        const QString expected = root.Work() + QStringLiteral("python.txt");
        taverotest::WritePython(path, QString::fromLatin1(c.codec), lines);
        // The expected file already has the x that is typed later. Python writes it, so the
        // editor's output is compared with bytes it did not produce itself.
        taverotest::WritePython(expected, QString::fromLatin1(c.codec), {QStringLiteral("x") + lines[0], lines[1]});
        {
            TestTavero app(root);
            ASSERT_TRUE(app.InitInstance({}));
            // The encoding is given before the file is opened, as there is no mark to recognise it
            // by; the check after opening confirms that it was used.
            app.GetDocManagerTV()->TakeEncoding(c.encoding);
            ASSERT_NE(app.OpenTextFile(path), nullptr);
            ASSERT_EQ(app.GetTextDoc(0)->GetBase().GetEncoding(), c.encoding);
            taverotest::TypeAtStart(*app.GetTextDoc(0), QStringLiteral("x"));
            clock.Advance(30 * kMinute);
            ASSERT_TRUE(QFileInfo::exists(Backup(root, 1)));
        } // the editor ends without saving, as after a crash
        // A second program on the same root finds the backup that the first one left. The encoding
        // is not given again, so it has to come from what was stored with the backup.
        TestTavero app(root);
        kxw::test::ModalDriver modal;
        modal.onBoxMatching([&](const kxw::MessageBoxRecord& box) { return box.text.contains(QStringLiteral("Höhe.txt")); },
                            -2);
        modal.onBoxContaining(QStringLiteral("has recovered 1 document(s)"), 1);
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_EQ(app.GetTextDocCount(), 1);
        TaveroDoc* doc = app.GetTextDoc(0);
        EXPECT_EQ(doc->GetPathName(), path) << "the first line read in the document's encoding";
        EXPECT_EQ(doc->GetBase().GetEncoding(), c.encoding);
        // A file without byte-order mark reads as ANSI: saving UTF-8 over it asks, as it does without a backup.
        modal.onBoxContaining(QStringLiteral("is different to that of the original file"), 1);
        ASSERT_TRUE(doc->OnFileSave());
        // Compares raw bytes, so a wrong encoding, an added byte-order mark or a lost x would all
        // show.
        EXPECT_EQ(ReadBytes(path), ReadBytes(expected));
        EXPECT_FALSE(QFileInfo::exists(Backup(root, 1)));
        // The .ENC file with the same number must go together with the backup once the document
        // has been saved.
        EXPECT_FALSE(QFileInfo::exists(root.Usr() + QStringLiteral("~TEMP1.ENC")));
    }
}
