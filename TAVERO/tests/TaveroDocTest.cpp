// The editor's documents: files written by Python's codecs open with their encoding detected or chosen in the open
// dialog and save back byte for byte (also over a file rewritten since, in the encoding found when it was opened),
// "Save As" in another encoding writes what Python's codec writes, an open file opened again only activates its
// window, the title's one " *", and a refused change of encoding in the question before closing that keeps the
// document open and unsaved.

#include "TaveroTestSupport.h"

#include "files/KxFileAPI.h"
#include "files/ui/KxFileDlgList.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <string>
#include <vector>

using taverotest::ReadBytes;
using taverotest::Root;
using taverotest::TestTavero;
using taverotest::WritePython;

namespace
{
const QStringList kLines{QStringLiteral("Punkt 1  Höhe 12.5 m"), QStringLiteral("Straße Ärger Öl"),
                         QStringLiteral("Ende")};
// The lines of the DOS fixture: box drawing characters that code page 437 has and 1252 does not.
const QStringList kDosLines{QStringLiteral("╔══╗ Höhe"), QStringLiteral("╚══╝ Straße")};

struct EncodingCase
{
    const char* codec;
    int encoding;
    bool detected; ///< the byte-order mark or the bytes tell it; else it is chosen in the open dialog
    const QStringList* lines;
};
const EncodingCase kCases[] = {
    {"cp1252", KxEncAnsi, true, &kLines},       {"utf-8-sig", KxEncUtf8, true, &kLines},
    {"utf-8", KxEncUtf8, true, &kLines},        {"utf-16-le", KxEncUtf16LE, true, &kLines},
    {"utf-16-be", KxEncUtf16BE, true, &kLines}, {"cp437", KxEncDos, false, &kDosLines},
};

QString Joined(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
} // namespace

TEST(TaveroDocTest, EachEncodingOpensAndSavesBackByteForByte)
{
    // Saved where the file was removed, and over the file after another program rewrote it in UTF-16 (with its
    // byte-order mark): the file is read for its encoding once, when it is opened, so the Save command asks nothing
    // about a change of encoding either way, and the file gets the bytes of the document's own encoding.
    for (const EncodingCase& c : kCases)
        for (const bool rewritten : {false, true}) {
            SCOPED_TRACE(std::string(c.codec) + (rewritten ? ", rewritten after opening" : ", removed"));
            Root root;
            const QString path = root.Work() + QStringLiteral("text.txt");
            WritePython(path, QString::fromLatin1(c.codec), *c.lines);
            const QByteArray original = ReadBytes(path);
            TestTavero app(root);
            ASSERT_TRUE(app.InitInstance({}));
            if (!c.detected)
                app.GetDocManagerTV()->TakeEncoding(c.encoding);
            TaveroDoc* doc = app.OpenTextFile(path);
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(doc->GetBase().GetEncoding(), c.encoding);
            EXPECT_EQ(taverotest::TextOf(*doc), Joined(*c.lines));
            if (rewritten) {
                WritePython(path, c.encoding == KxEncUtf16LE ? QStringLiteral("utf-16-be") : QStringLiteral("utf-16-le"),
                            *c.lines);
                ASSERT_NE(ReadBytes(path), original);
            } else {
                QFile::remove(path);
            }
            kxw::test::ModalDriver modal;
            ASSERT_TRUE(doc->OnFileSave());
            EXPECT_TRUE(modal.boxes().isEmpty());
            EXPECT_EQ(ReadBytes(path), original);
        }
}

TEST(TaveroDocTest, Utf8WithoutAByteOrderMarkOpensAsUtf8AndSavesBackByteForByte)
{
    // Python's "utf-8" codec writes no byte-order mark. Given on the command line or opened while the encoding is
    // detected, the file reads as UTF-8, and saving it asks nothing and writes its bytes again, without a mark.
    Root root;
    const QString path = root.Work() + QStringLiteral("utf8.txt");
    WritePython(path, QStringLiteral("utf-8"), kLines);
    const QByteArray original = ReadBytes(path);
    ASSERT_FALSE(original.startsWith("\xEF\xBB\xBF"));
    TestTavero app(root);
    kxw::test::ModalDriver modal;
    ASSERT_TRUE(app.InitInstance({path}));
    ASSERT_EQ(app.GetTextDocCount(), 1);
    TaveroDoc* doc = app.GetTextDoc(0);
    EXPECT_EQ(doc->GetBase().GetEncoding(), KxEncUtf8);
    EXPECT_EQ(taverotest::TextOf(*doc), Joined(kLines));
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_TRUE(modal.boxes().isEmpty());

    // Chosen in the open dialog, its encoding box names UTF-8 for it.
    QFile::copy(path, root.Work() + QStringLiteral("again.txt"));
    modal.onModal(1130, [&](kxw::test::UiProbe& dialog) {
        auto* list = dynamic_cast<KxFileDlgList*>(dialog.ctrl(1154));
        ASSERT_NE(list, nullptr);
        list->SetFolder(root.Work());
        list->SelectNames({QStringLiteral("again.txt")});
        list->GetWidget()->setFocus();
        dialog.kickIdle();
        EXPECT_EQ(dialog.comboSel(1161), KxEncUtf8);
        dialog.click(IDOK);
    });
    app.OnFileOpen();
    ASSERT_EQ(app.GetTextDocCount(), 2);
    EXPECT_EQ(app.GetTextDoc(1)->GetBase().GetEncoding(), KxEncUtf8);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), Joined(kLines));
}

TEST(TaveroDocTest, TheEncodingChosenInTheOpenDialogReadsTheFile)
{
    Root root;
    const QString path = root.Work() + QStringLiteral("dos.txt");
    WritePython(path, QStringLiteral("cp437"), kDosLines);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    kxw::test::ModalDriver modal;
    modal.onModal(1130, [&](kxw::test::UiProbe& dialog) {
        EXPECT_EQ(dialog.comboItems(1161).size(), 5);
        EXPECT_EQ(dialog.comboItems(1160), (QStringList{QStringLiteral("User-defined"), QStringLiteral("All Files (*.*)")}))
            << "the user-defined pair first";
        EXPECT_EQ(dialog.comboSel(1160), 1);
        dialog.type(1156, path);
        dialog.select(1161, KxEncDos);
        dialog.click(IDOK);
    });
    app.OnFileOpen();
    ASSERT_EQ(app.GetTextDocCount(), 1);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), Joined(kDosLines));
    EXPECT_EQ(app.GetDocManagerTV()->GetChosenEncoding(), KxEncDos);
    EXPECT_FALSE(app.GetDocManagerTV()->IsDetecting()) << "later opens keep the chosen encoding";
}

TEST(TaveroDocTest, AFixedEncodingHoldsUntilTheDialogEndsWithEachFilesOwnOrNoEncoding)
{
    // The codes the open dialog ends with, in turn; then a UTF-16 LE file with its byte-order mark is opened.
    struct Case
    {
        const char* name;
        std::vector<int> codes;
        KxEncoding opened;
        bool detecting;
    };
    const Case cases[] = {
        {"DOS", {KxEncDos}, KxEncDos, false},
        {"DOS, then each file's own", {KxEncDos, KxEncMixed}, KxEncUtf16LE, true},
        {"DOS, then no encoding", {KxEncDos, -1}, KxEncUtf16LE, true},
        {"UTF-8, then DOS", {KxEncUtf8, KxEncDos}, KxEncDos, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Root root;
        const QString path = root.Work() + QStringLiteral("utf16.txt");
        WritePython(path, QStringLiteral("utf-16-le"), kLines);
        ASSERT_TRUE(ReadBytes(path).startsWith("\xFF\xFE"));
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({}));
        for (int code : c.codes)
            app.GetDocManagerTV()->TakeEncoding(code);
        EXPECT_EQ(app.GetDocManagerTV()->IsDetecting(), c.detecting);
        TaveroDoc* doc = app.OpenTextFile(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetBase().GetEncoding(), c.opened);
    }
}

TEST(TaveroDocTest, FilesOfDifferentEncodingsChosenTogetherOpenEachInItsOwn)
{
    Root root;
    WritePython(root.Work() + QStringLiteral("ansi.txt"), QStringLiteral("cp1252"), kLines);
    WritePython(root.Work() + QStringLiteral("utf8.txt"), QStringLiteral("utf-8-sig"), kLines);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    kxw::test::ModalDriver modal;
    modal.onModal(1130, [&](kxw::test::UiProbe& dialog) {
        auto* list = dynamic_cast<KxFileDlgList*>(dialog.ctrl(1154));
        ASSERT_NE(list, nullptr);
        list->SetFolder(root.Work());
        list->SelectNames({QStringLiteral("ansi.txt"), QStringLiteral("utf8.txt")});
        list->GetWidget()->setFocus();
        dialog.kickIdle();
        EXPECT_EQ(dialog.comboItems(1161).size(), 6);
        EXPECT_EQ(dialog.comboSel(1161), KxEncMixed);
        dialog.click(IDOK);
    });
    app.OnFileOpen();
    ASSERT_EQ(app.GetTextDocCount(), 2);
    EXPECT_TRUE(app.GetDocManagerTV()->IsDetecting());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(i)), Joined(kLines)) << i;
    EXPECT_EQ(app.GetTextDoc(0)->GetBase().GetEncoding(), KxEncAnsi);
    EXPECT_EQ(app.GetTextDoc(1)->GetBase().GetEncoding(), KxEncUtf8);
}

TEST(TaveroDocTest, SaveAsInAnotherEncodingWritesWhatPythonWrites)
{
    struct Case
    {
        int encoding;
        const char* codec;
    };
    const Case cases[] = {{KxEncUtf8, "utf-8-sig"}, {KxEncUtf16LE, "utf-16-le"}, {KxEncUtf16BE, "utf-16-be"},
                          {KxEncDos, "cp437"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codec);
        Root root;
        const QString source = root.Work() + QStringLiteral("ansi.txt");
        const QString target = root.Work() + QStringLiteral("other.txt");
        const QString expected = root.Work() + QStringLiteral("python.txt");
        WritePython(source, QStringLiteral("cp1252"), kLines);
        WritePython(expected, QString::fromLatin1(c.codec), kLines);
        const QByteArray sourceBytes = ReadBytes(source);
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({source}));
        kxw::test::ModalDriver modal;
        modal.onModal(1130, [&](kxw::test::UiProbe& dialog) {
            dialog.type(1156, target);
            dialog.select(1161, c.encoding);
            dialog.click(IDOK);
        });
        modal.onBoxContaining(QStringLiteral("ANSI"), 1); // the buffer asks before it changes the encoding
        TaveroDoc* doc = app.GetTextDoc(0);
        ASSERT_TRUE(doc->OnFileSaveAs());
        EXPECT_EQ(ReadBytes(target), ReadBytes(expected));
        EXPECT_EQ(doc->GetTitle(), QStringLiteral("other.txt"));
        EXPECT_EQ(ReadBytes(source), sourceBytes) << "the source stays as it was";
    }
}

TEST(TaveroDocTest, OpeningAnOpenFileActivatesItsWindow)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    TaveroDoc* first = app.GetTextDoc(0);
    taverotest::TypeAtStart(*first, QStringLiteral("x"));
    EXPECT_EQ(app.OpenTextFile(a), first);
    EXPECT_EQ(app.GetTextDocCount(), 2);
    EXPECT_EQ(app.GetActiveEditView(), first->GetFirstEditView());
    EXPECT_EQ(taverotest::TextOf(*first), QStringLiteral("xalpha\r\n")) << "nothing is loaded again";
}

TEST(TaveroDocTest, TheTitleCarriesOneModifiedMarkUntilSaved)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroDoc* doc = app.GetTextDoc(0);
    taverotest::TypeAtStart(*doc, QStringLiteral("x"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a.txt *"));
    taverotest::TypeAtStart(*doc, QStringLiteral("y"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a.txt *"));
    EXPECT_EQ(app.SubWindow(0)->windowTitle(), QStringLiteral("a.txt *"));
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a.txt"));
    EXPECT_EQ(ReadBytes(a), QByteArray("yxalpha\r\n"));

    taverotest::TypeAtStart(*doc, QStringLiteral("z"));
    doc->GetFirstEditView()->repaint(); // the engine's view stores the modified state when it paints
    std::int64_t column = 0;
    doc->GetBase().UndoEdit(&column);
    doc->GetFirstEditView()->repaint();
    doc->TextChanged();
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a.txt")) << "undone to the saved text";
}

TEST(TaveroDocTest, ARefusedEncodingChangeBeforeClosingKeepsTheDocumentOpenAndUnsaved)
{
    Root root;
    const QString path = root.Work() + QStringLiteral("utf8.txt");
    WritePython(path, QStringLiteral("utf-8-sig"), kLines);
    const QByteArray original = ReadBytes(path);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({path}));
    TaveroDoc* doc = app.GetTextDoc(0);
    doc->GetBase().SetEncoding(KxEncAnsi, 0);
    taverotest::TypeAtStart(*doc, QStringLiteral("x"));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Would you like to save the modified file"), 1);
    modal.onBoxContaining(QStringLiteral("The encoding of the text (ANSI) is different to that of the original file (UTF-8)"),
                          -2);
    EXPECT_FALSE(app.GetTextTemplate()->OnCloseCommand(doc));
    EXPECT_EQ(modal.boxes().size(), 2);
    ASSERT_EQ(app.GetTextDocCount(), 1);
    EXPECT_TRUE(doc->GetBase().GetModified());
    EXPECT_EQ(ReadBytes(path), original);
}

TEST(TaveroDocTest, TheTitleFollowsTheFullPathSwitchTheExclusiveModeAndAStarOfItsOwn)
{
    struct Case
    {
        const char* name; ///< empty: an untitled document
        int fullPath;
        int exclusive;
        bool modified;
        QString expected; ///< "%1" stands for the working folder
    };
    const Case cases[] = {
        {"a.txt", 0, 0, true, QStringLiteral("a.txt *")},
        {"a.txt", 1, 0, false, QStringLiteral("%1a.txt")},
        {"a.txt", 0, 1, true, QStringLiteral("a.txt (exclusive) *")},
        {"", 1, 0, true, QStringLiteral("untitled *")},
        {"a*b.txt", 0, 0, true, QStringLiteral("a*b.txt")},  // one "*" is enough
        {"a*b.txt", 0, 0, false, QStringLiteral("ab.txt")},  // saved: every "*" goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        Root root;
        TestTavero app(root);
        app.SetUserKey(QStringLiteral("TaveroSettings"), QStringLiteral("EXCLUSIVE"), c.exclusive);
        ASSERT_TRUE(app.InitInstance({}));
        app.SetEditParam(0u, unsigned(c.fullPath));
        TaveroDoc* doc = *c.name ? app.OpenTextFile(root.WriteWork(QString::fromLatin1(c.name), "text\r\n"))
                                 : app.NewTextDocument();
        ASSERT_NE(doc, nullptr);
        if (c.modified)
            taverotest::TypeAtStart(*doc, QStringLiteral("x"));
        EXPECT_EQ(doc->GetTitle(), c.expected.arg(root.Work()));
        app.SetEditParam(0u, 0u);
    }
}

TEST(TaveroDocTest, ARefusedEncodingInTheSaveDialogSavesNothingAndKeepsTheName)
{
    Root root;
    const QString source = root.Work() + QStringLiteral("ansi.txt");
    const QString target = root.Work() + QStringLiteral("other.txt");
    WritePython(source, QStringLiteral("cp1252"), kLines);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({source}));
    kxw::test::ModalDriver modal;
    modal.onModal(1130, [&](kxw::test::UiProbe& dialog) {
        dialog.type(1156, target);
        dialog.select(1161, KxEncUtf16LE);
        dialog.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("ANSI"), 2); // the buffer's question about the encoding, closed
    TaveroDoc* doc = app.GetTextDoc(0);
    EXPECT_FALSE(doc->OnFileSaveAs());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(doc->GetBase().GetDocName(), source);
    EXPECT_EQ(doc->GetPathName(), source);
    EXPECT_EQ(doc->GetBase().GetEncoding(), KxEncAnsi);
}

TEST(TaveroDocTest, KeepingTheWriteProtectionAtTheOneQuestionWritesNothingAndAsksNothingElse)
{
    // Save and the question before closing each ask about the protection once; the answer given there decides.
    struct Case
    {
        const char* name;
        bool close;           ///< through the question before closing instead of the Save command
        std::int64_t answer;  ///< to "has read-only status": 1 removes the protection, -2 keeps it
        bool written;
    };
    const Case cases[] = {
        {"save, kept", false, -2, false},
        {"save, removed", false, 1, true},
        {"close, kept", true, -2, false},
        {"close, removed", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Root root;
        const QString path = root.WriteWork(QStringLiteral("locked.txt"), "alpha\r\n");
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({path}));
        TaveroDoc* doc = app.GetTextDoc(0);
        taverotest::TypeAtStart(*doc, QStringLiteral("x"));
        KxFileAPI::SetReadOnly(path, 1, 0, KxFeedback::Silent());
        kxw::test::ModalDriver modal;
        if (c.close)
            modal.onBoxContaining(QStringLiteral("Would you like to save the modified file"), 1);
        modal.onBoxContaining(QStringLiteral("has read-only status"), c.answer);
        const int saved = c.close ? app.GetTextTemplate()->OnCloseCommand(doc) : doc->OnFileSave();
        EXPECT_EQ(saved != 0, c.written);
        EXPECT_EQ(modal.boxes().size(), c.close ? 2 : 1) << "no second question about the protection";
        EXPECT_EQ(ReadBytes(path), c.written ? QByteArray("xalpha\r\n") : QByteArray("alpha\r\n"));
        EXPECT_EQ(KxFileAPI::IsReadOnly(path) != 0, !c.written);
        KxFileAPI::SetReadOnly(path, 0, 0, KxFeedback::Silent());
    }
}

TEST(TaveroDocTest, TheWriteProtectionIsAskedAboutOnceThroughTheFeedbackHandedToTheDocument)
{
    // A document of its own, without the program: the one question before writing comes to the feedback it was
    // handed, as does every question of its text buffer; none follows the answer.
    struct Case
    {
        const char* name;
        std::int64_t answer; ///< to "has read-only status": 1 removes the protection, -2 keeps it, 2 closed the box
        bool written;
    };
    const Case cases[] = {{"removed", 1, true}, {"kept", -2, false}, {"box closed", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Root root;
        const QString path = root.WriteWork(QStringLiteral("locked.txt"), "alpha\r\n");
        KxFileAPI::SetReadOnly(path, 1, 0, KxFeedback::Silent());
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        {
            TaveroDoc doc;
            doc.SetFeedback(feedback);
            doc.SetPathName(path, false);
            taverotest::TypeAtStart(doc, QStringLiteral("xalpha\r\n"));
            EXPECT_EQ(doc.OnFileSave() != 0, c.written);
        }
        ASSERT_EQ(feedback.Questions().size(), 1) << feedback.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("TavDoc"));
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("locked.txt has read-only status")));
        EXPECT_EQ(ReadBytes(path), c.written ? QByteArray("xalpha\r\n") : QByteArray("alpha\r\n"));
        EXPECT_EQ(KxFileAPI::IsReadOnly(path) != 0, !c.written);
        KxFileAPI::SetReadOnly(path, 0, 0, KxFeedback::Silent());
    }
}
