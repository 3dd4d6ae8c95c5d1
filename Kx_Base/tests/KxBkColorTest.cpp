// Tests of the background colouring rules: the method file read from data/bkcolor, the rules chosen by file
// name, a malformed method refused with its message, the sections written back, and the stripes painted by
// the editor window.
//
// data/bkcolor/BkColor.DAT: "Koordinaten" (patterns "KOO; *.PKT", columns 3-4 in 255, line 2 in 65280);
// "Weitere" (no patterns, no column stripes, lines 1-20 periodic: 2 coloured in 16711680, 3 free).
// data/bkcolor/Broken.DAT: "Kaputt" with a periodic column stripe of period 0, then a sound "Gut".

#include "KxCellInks.h"
#include "KxTestEnv.h"
#include "KxTestInstallation.h"
#include "editor/KxBkColor.h"
#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A store of colouring methods is filled from a data file, and the tests then look its methods up
// by file name, either directly or through the finder that Load hands to an edit buffer. In the
// painting tests the way leads from the store through the named buffer to an editor window, whose
// cells are sampled for their colours. Messages raised by the store land in the recording
// feedback, where the tests count them and compare their text. The order is fixed: load the rules,
// fill and name the buffer, then attach it to the window and initialise the view.
class KxBkColorTest : public ::testing::Test
{
protected:
    void Read(const QString& path)
    {
        // The feedback has to be attached before LoadData, because the refusal tests count the
        // messages raised while the file is being read.
        store.SetFeedback(&feedback);
        store.SetFileNames(QString(), path, QString(), QString(), 0);
        store.LoadData(0);
    }
    void ReadFixture(const char* fixture) { Read(kxtest::DataPath(QStringLiteral("bkcolor/") + QLatin1String(fixture))); }
    /// Three lines of six letters in the buffer, named so that its rules are found in the store.
    void Load(KxEditBase& buffer, const QString& name)
    {
        buffer.InitEdit();
        // The finder captures the fixture and returns pointers into its store, so the buffer must
        // not ask for a method after the fixture is gone. The buffers are locals of the test
        // bodies and therefore die first.
        buffer.SetBkColorMethodFinder(
            [this](const QString& file) -> const KxBkColorMethod* { return store.FindMethodForFile(file); });
        buffer.SetEOLType(13);
        const std::u16string text = u"abcdef\r\nabcdef\r\nabcdef\r\nabcdef";
        // An ASSERT in a void helper ends the helper, not the calling test. After a failure here
        // the test goes on with a buffer that has no name.
        ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
        buffer.SetDocName(name);
    }

    // Declared before the store, which is given its address, so that it is destroyed after the
    // store.
    KxRecordingFeedback feedback;
    KxBkColor store{false};
};

// The files keep red in the lowest byte, QRgb keeps it in bits 16-23, so 255 turns into 0xFF0000.
// The alpha byte stays zero because CellInks masks it off; a value made with qRgb() would carry
// alpha 255 and match no sampled colour.
constexpr QRgb kRed = 0xFF0000;   // 255 as 0x00BBGGRR
constexpr QRgb kGreen = 0x00FF00; // 65280
constexpr QRgb kBlue = 0x0000FF;  // 16711680
constexpr QRgb kWhite = 0xFFFFFF;
} // namespace

TEST_F(KxBkColorTest, rulesAreChosenByFileNameAndKeepTheirStripes)
{
    ReadFixture("BkColor.DAT");
    // The directory is ignored and case does not matter: the pattern KOO accepts the ending .koo.
    const KxBkColorMethod* coordinates = store.FindMethodForFile(QStringLiteral("/daten/Messung.koo"));
    ASSERT_NE(coordinates, nullptr);
    EXPECT_EQ(coordinates->GetName(), QStringLiteral("Koordinaten"));
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("a.PKT")), coordinates);
    // The empty pattern list of "Weitere" matches every other name.
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("liste.txt"))->GetName(), QStringLiteral("Weitere"));
    // An empty name gets no method at all, not even the one whose empty pattern list takes other
    // names.
    EXPECT_EQ(store.FindMethodForFile(QString()), nullptr);
    ASSERT_EQ(coordinates->ColumnStripes().size(), 1u);
    // This stripe has no period, and both fields behind the range hold -1. The line stripe below
    // covers one line, so its first and last number are equal.
    EXPECT_EQ(coordinates->ColumnStripes()[0], (KxBkHighlight{3, 4, -1, -1, 255}));
    EXPECT_EQ(coordinates->LineStripes()[0], (KxBkHighlight{2, 2, -1, -1, 65280}));
    // The copy belongs to the caller; the unique_ptr deletes it at the end of the test.
    const std::unique_ptr<KxBkColorMethod> copy(static_cast<KxBkColorMethod*>(store.CopyData(coordinates)));
    EXPECT_TRUE(copy->IsEqual(*coordinates));
    // Temporary colours count in the comparison, so a single added one makes the copy differ from
    // its source.
    copy->AddTempColor(1, 1, 0);
    EXPECT_FALSE(copy->IsEqual(*coordinates));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxBkColorTest, aMalformedMethodIsRefusedWithItsMessage)
{
    // The file holds a faulty method followed by a sound one. The name a.koo still finds a method
    // afterwards, which shows that a refused section does not end the load.
    ReadFixture("Broken.DAT");
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("a.txt")), nullptr);
    EXPECT_NE(store.FindMethodForFile(QStringLiteral("a.koo")), nullptr);
    // An ASSERT, because front() below must not be called on an empty list. The size also proves
    // that one refused method brings one message.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString message = feedback.Messages().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Bei der Überprüfung der Methode sind Fehler aufgetreten:")));
    EXPECT_TRUE(message.contains(QStringLiteral("keine positive Periode")));
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("BkColor"));
}

TEST_F(KxBkColorTest, savedMethodsWriteTheirFourLinesInFileOrder)
{
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    const QString name = temp.path() + QStringLiteral("/BkColor.DAT");
    // The test saves over its input, so it works on a copy in the temporary directory and leaves
    // the shared fixture as it is.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("bkcolor/BkColor.DAT")), name));
    QFile fixture(name);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // Read before the store touches the file, as the saved result replaces these bytes.
    const QByteArray expected = fixture.readAll();
    fixture.close();
    // QFile::copy takes over the permissions of the source. If the fixture is checked out
    // read-only, the copy would be too, and saving could not write it.
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
    Read(name);
    // No method was edited after loading, so the store is marked as changed by hand before it is
    // saved.
    store.SetModified(1);
    ASSERT_EQ(store.SaveData(), 1);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The store writes its files in UTF-8 with a byte-order mark.
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + expected);
}

TEST_F(KxBkColorTest, theWindowPaintsTheStripesOfItsFile)
{
    ReadFixture("BkColor.DAT");
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    KxEditBase buffer;
    Load(buffer, QStringLiteral("Feld.KOO"));
    KxEditCore core(&app);
    core.resize(600, 300);
    core.SetEditBase(&buffer);
    ASSERT_EQ(core.InitView(), 0);
    // A visible caret would add its own ink to the cell it stands in and disturb the colour
    // checks.
    core.HideCaret();
    // Lines and columns count from 0 here but from 1 in the rules, so column 3 of a rule is index
    // 2. Each call grabs the window anew and thus sees changes made since the last one.
    const auto inks = [&core](int line, int column) { return kxtest::CellInks(core, line, column); };
    EXPECT_TRUE(inks(0, 2).count(kRed));  // column 3
    EXPECT_TRUE(inks(0, 3).count(kRed));  // column 4
    EXPECT_FALSE(inks(0, 4).count(kRed)); // column 5 free
    EXPECT_TRUE(inks(0, 4).count(kWhite));
    EXPECT_TRUE(inks(1, 0).count(kGreen)); // line 2
    // No white may be left: the line stripe fills the background of the whole cell.
    EXPECT_FALSE(inks(1, 0).count(kWhite));
    // Where line 2 crosses columns 3-4 the column colour hatches over the line colour.
    EXPECT_TRUE(inks(1, 2).count(kRed));
    EXPECT_TRUE(inks(1, 2).count(kGreen));
    EXPECT_FALSE(inks(2, 0).count(kGreen));
    // With the rules switched off only the temporary stripes stay.
    app.SetEditParam(27, 0);
    // Temporary stripes count columns from 1 as the rules do, so column 6 is sampled at index 5
    // below. Parameter 27, set to 0 just above, leaves them alone.
    ASSERT_EQ(buffer.AddTempBkColor(6, 6, 16711680), 1);
    EXPECT_FALSE(inks(0, 2).count(kRed));
    EXPECT_FALSE(inks(1, 0).count(kGreen));
    EXPECT_TRUE(inks(0, 5).count(kBlue));
}

TEST_F(KxBkColorTest, aPeriodicLineStripePaintsItsColouredRuns)
{
    ReadFixture("BkColor.DAT");
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    KxEditBase buffer;
    std::u16string text;
    // Twelve lines reach into the third run of the periodic stripe, more than the text of Load
    // offers, so the buffer is filled here by hand.
    for (int i = 0; i < 12; ++i)
        text += u"x\r\n";
    buffer.InitEdit();
    buffer.SetBkColorMethodFinder(
        [this](const QString& file) -> const KxBkColorMethod* { return store.FindMethodForFile(file); });
    buffer.SetEOLType(13);
    ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
    buffer.SetDocName(QStringLiteral("liste.txt"));
    KxEditCore core(&app);
    // The window is made higher than in the other tests so that twelve lines fit; a cell below the
    // picture would have no pixels to sample.
    core.resize(600, 400);
    core.SetEditBase(&buffer);
    ASSERT_EQ(core.InitView(), 0);
    core.HideCaret();
    std::string painted;
    // Index 3 lies behind the single letter of each line, so the sampled cell is plain background.
    // Two coloured and three free lines make a period of 5: index 5 is coloured again, index 7 is
    // not.
    for (int line = 0; line < 12; ++line)
        painted += kxtest::CellInks(core, line, 3).count(kBlue) ? 'b' : '.';
    EXPECT_EQ(painted, "bb...bb...bb"); // lines 1-2, 6-7, 11-12
}

TEST_F(KxBkColorTest, theCurrentLineStripeFollowsTheCaretWithoutRules)
{
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    app.SetEditParam(35, 2);
    // The parameter has blue in the high byte, so 0x00FFFF is red plus green. The same yellow
    // reads 0xFFFF00 as a QRgb further down.
    app.SetEditParam(36, 0x00FFFF); // yellow
    KxEditBase buffer;
    Load(buffer, QStringLiteral("ohne.regel"));
    KxEditCore core(&app);
    core.m_LineDisplay = 1; // as the text view
    core.resize(600, 300);
    core.SetEditBase(&buffer);
    ASSERT_EQ(core.InitView(), 0);
    core.HideCaret();
    constexpr QRgb kYellow = 0xFFFF00;
    // The caret has not been moved since the view was initialised and stands in the first line, so
    // that line is striped and the next one is not.
    EXPECT_TRUE(kxtest::CellInks(core, 0, 5).count(kYellow));
    EXPECT_FALSE(kxtest::CellInks(core, 1, 5).count(kYellow));
    // The store was never loaded in this test, yet the buffer has a method. The stripe of the
    // current line must not be reported as a temporary layer either.
    ASSERT_NE(buffer.GetBkColorMethod(), nullptr);
    EXPECT_FALSE(buffer.HasTempBkLayer(0));
}

TEST_F(KxBkColorTest, aLineBeyondTheBoundIsRefused)
{
    QTemporaryDir temp;
    const QString name = temp.path() + QStringLiteral("/BkColor.DAT");
    QFile file(name);
    // Opened without the Text flag, so that the line ends written below reach the file unchanged
    // on each platform.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The pattern list alone exceeds the bound by ten characters. The name stands before it, so
    // the message can say which method is refused. A lone \x7f is an empty stripe list.
    file.write("[METHOD01]\r\nName=Lang\r\nExtensions=" + QByteArray(KxBkColor::kMaxLineChars + 10, 'x') +
               "\r\nColColors=\x7f\r\nRowColors=\x7f\r\n[METHOD02]\r\nName=Gut\r\nExtensions=KOO\r\n"
               "ColColors=\x7f\r\nRowColors=\x7f\r\n");
    // Closing flushes the text to disk; the store opens the file by its name and would otherwise
    // find it incomplete.
    file.close();
    Read(name);
    EXPECT_EQ(store.FindMethodForFile(QStringLiteral("a.txt")), nullptr);
    EXPECT_NE(store.FindMethodForFile(QStringLiteral("a.koo")), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Eine Zeile der Methode <Lang> ist länger als")));
}

TEST_F(KxBkColorTest, theTextViewsCommandSwitchesTheRuleStripes)
{
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    // The view is not handed the application, so the test first makes sure that the current one is
    // the object whose parameters it reads.
    ASSERT_EQ(KxWinApp::Current(), &app);
    KxTextView view(QString(), 1, nullptr, KxTextView::kAllControls, 0, 1);
    ASSERT_EQ(app.GetEditParam(27), 1u);
    // Command 1664 toggles parameter 27: it goes from 1 to 0 and with the second call back to 1.
    view.RunConfigCommand(1664);
    EXPECT_EQ(app.GetEditParam(27), 0u);
    view.RunConfigCommand(1664);
    EXPECT_EQ(app.GetEditParam(27), 1u);
}

TEST_F(KxBkColorTest, theTextViewsConfigurationMenuOpensTheMethodList)
{
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
    KxTextView view(QString(), 1, nullptr, KxTextView::kAllControls, 0, 1);
    kxw::test::ModalDriver modal;
    QList<int> commands;
    // The scripts have to be in place before OnSetButton, which runs the menu and the dialog
    // inside the one call. Returning 1663 stands for the user's choice and leads to dialog 3070.
    modal.onMenu([&commands](const kxw::PopupMenuRecord& menu) {
        commands = menu.commands;
        return 1663;
    });
    QString caption;
    modal.onModal(3070, [&caption](kxw::test::UiProbe& d) {
        caption = d.caption();
        d.pressKey(Qt::Key_Escape);
    });
    view.OnSetButton();
    // The zeros are the separators of the menu.
    EXPECT_EQ(commands, (QList<int>{1656, 1659, 0, 1660, 1661, 0, 1663, 1664, 0, 1674}));
    EXPECT_EQ(caption, QStringLiteral("Hintergrundfärbung definieren"));
    // An unused script would mean that the menu or the dialog never came up.
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
}

TEST_F(KxBkColorTest, aPatternUsedTwiceIsRemovedFromTheOtherMethodOnlyAfterYes)
{
    ReadFixture("BkColor.DAT");
    KxBkColorMethod fresh;
    // This method is not in the store; it is merely checked against it. Its pattern is written in
    // lower case and without "*.", yet has to collide with the stored *.PKT.
    fresh.SetValues(QStringLiteral("Neu"), QStringLiteral("pkt"), QStringLiteral("\x7f"), QStringLiteral("\x7f"));
    // The method is looked up through a.koo because that pattern survives the test. Through a.pkt
    // the lookup would reach another method once the pattern is removed.
    const auto patterns = [this] {
        return store.FindMethodForFile(QStringLiteral("a.koo"))->GetPatterns().join(u';');
    };
    // The answer -2 is no consent: the check returns 0 and the stored patterns stay as they were.
    // The answer 1 further down removes the pattern and lets the check return 1.
    feedback.AnswerNext(-2);
    EXPECT_EQ(store.CheckExtensions(fresh, feedback), 0);
    EXPECT_EQ(patterns(), QStringLiteral("*.KOO;*.PKT"));
    feedback.AnswerNext(1);
    EXPECT_EQ(store.CheckExtensions(fresh, feedback), 1);
    EXPECT_EQ(patterns(), QStringLiteral("*.KOO"));
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("BkColor"));
    // The message names the pattern as the new method spells it, in lower case, not as the stored
    // method does.
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Die Methode Koordinaten verwendet ebenfalls die "
                                                         "Dateierweiterung *.pkt. Wollen Sie die Dateierweiterung "
                                                         "dort entfernen?"));
}
