// The editor's macros: the step lines, the ".CER" file read and written byte for byte, recording in a view,
// replay on another document, a failing step, a sub-macro that calls itself, and the command-line batch run.

#include "KxBatchConvertDialog.h"
#include "KxRecordData.h"
#include "KxRecordExecuteEvent.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordShowDialog.h"
#include "KxRecordTabStopEvent.h"
#include "testsupport/KxRecordingFeedback.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "editor/ui/KxEditKeys.h"

#include <QProcess>
#include <QTest>
#include <QRegularExpression>

using taverotest::Root;
using taverotest::TestTavero;

namespace
{
// The same byte as the 7f escape in the fixtures below, which spell the separators out instead of
// using the product's constants.
const QChar kField(127);
// The same byte as the 03 escape in the fixtures; what follows it in a step line is the remark.
const QChar kRemark(3);

QByteArray Bom()
{
    return QByteArray("\xEF\xBB\xBF");
}

QByteArray Rule()
{
    // Gives 72 characters, the exclamation mark included, then the line end.
    return "!" + QByteArray(71, '-') + "\r\n";
}

/// A macro file as the layout gives it: header, version line, then the step lines.
QByteArray MacroFile(const QByteArray& dateLine, const QList<QByteArray>& steps)
{
    // The date line is passed without its line end and becomes the second line of the file, where
    // SecondLine finds it again.
    QByteArray bytes = Bom() + Rule() + dateLine + "\r\n" + Rule() + "VER1.0\r\n";
    for (const QByteArray& step : steps)
        bytes += step + "\r\n";
    return bytes;
}

/// The second line of a file's bytes.
QByteArray SecondLine(const QByteArray& bytes)
{
    // Splitting at the line feed leaves the carriage return at the end of the piece, and chopped
    // takes it off. The bytes must hold at least two lines, because an empty piece has nothing to
    // chop.
    return bytes.split('\n').value(1).chopped(1);
}

// Gives out a bare pointer to a new step, which AddKeys wraps at once and the recording tests pass
// straight to RecordEvent. The casts keep 8 bits of the code and 16 of the value.
KxRecordKeyEvent* Key(int code, int value = 0)
{
    return new KxRecordKeyEvent(std::uint8_t(code), std::uint16_t(value));
}

/// The macro of plain steps (code, value).
void AddKeys(KxRecordData& macro, const QList<QPair<int, int>>& steps)
{
    for (const auto& [code, value] : steps)
        macro.Add(std::unique_ptr<KxRecordEvent>(Key(code, value)));
}

// The index follows the order of the files given to InitInstance. The document must exist, as
// neither pointer is checked.
TaveroView& ViewOf(TestTavero& app, int index)
{
    return *app.GetTextDoc(index)->GetFirstEditView();
}
} // namespace

TEST(TaveroMacroTest, StepLinesGiveBackTheirFieldsAndRefuseOtherKeywords)
{
    KxRecordExecuteEvent sub;
    sub.SetPath(QStringLiteral("/nowhere/Sub.CER"));
    sub.SetMode(1);
    sub.SetCount(3);
    sub.SetRemark(QStringLiteral("a|b"));
    const QString line = sub.Format();
    // The remark \"a|b\" comes out as \"a!b\": the bar is exchanged when the step is written, and
    // reading the line back does not restore it. The path, the mode 1 and the count 3 stand in
    // this order between the separators.
    EXPECT_EQ(line, QStringLiteral("EditExecute") + kField + QStringLiteral("/nowhere/Sub.CER") + kField + "1" + kField +
                        "3" + kRemark + "a!b");
    KxRecordExecuteEvent back;
    ASSERT_TRUE(back.Parse(line));
    EXPECT_EQ(back.GetMode(), 1);
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetRemark(), QStringLiteral("a!b"));

    KxRecordTabStopEvent tab(1, 17);
    KxRecordTabStopEvent tabBack;
    ASSERT_TRUE(tabBack.Parse(tab.Format()));
    EXPECT_EQ(tabBack.GetAction(), 1);
    EXPECT_EQ(tabBack.GetColumn(), 17);

    // A plain key step has no keyword and no field separator, just code and value joined by a
    // plus. For display the value 9 is shown by its number, since the character itself would not
    // be visible.
    EXPECT_EQ(KxRecordKeyEvent(20, 65).Format(), QStringLiteral("20+65"));
    EXPECT_EQ(KxRecordKeyEvent(20, 9).DisplayText(), QStringLiteral("<#9>"));
    EXPECT_EQ(KxRecordKeyEvent(20, 65).DisplayText(), QStringLiteral("A"));

    // One keyword differs in letter case, the other has a letter too many, so neither a loose
    // comparison nor a match of the beginning would pass.
    for (const QString& keyword : {QStringLiteral("editexecute"), QStringLiteral("EditExecuteX")}) {
        KxRecordExecuteEvent refused;
        EXPECT_FALSE(refused.Parse(keyword + kField + "x" + kField + "0" + kField + "1")) << keyword.toStdString();
    }
}

TEST(TaveroMacroTest, AMacroFileIsReadAndWrittenBackByteForByte)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    // Must lie beside the macro before the load, which completes the bare name Sub.CER to a full
    // path.
    root.WriteWork(QStringLiteral("Sub.CER"), MacroFile("! x", {"20+65"}));
    // The fixture mixes plain steps, tab stops, a remark, a sub-macro and a search, ten steps in
    // all. Its literals are cut after an escape where a hex digit follows; even the c of \"capital
    // A!\" would otherwise be read as part of the 03 escape.
    const QByteArray fixture =
        MacroFile("! The following macro was saved by TAVERO in 01.01.2027 at 12:00:00.",
                  {"58+0", "60+0", "EditTabStop\x7f" "2\x7f" "0", "EditTabStop\x7f" "0\x7f" "8", "1+1",
                   "20+65\x03" "capital A!", "20+32", "11+0", "EditExecute\x7fSub.CER\x7f" "0\x7f" "3",
                   "EditFind\x7fPunkt \x7f" "3\x7f" "1\x7f" "0\x7f" "0\x7f" "0\x7f" "0\x7f" "0"});
    const QString path = root.WriteWork(QStringLiteral("Steps.CER"), fixture);
    KxRecordData macro;
    ASSERT_EQ(macro.Load(path), 1);
    ASSERT_EQ(macro.GetCount(), 10);
    EXPECT_EQ(macro.GetAt(5)->GetRemark(), QStringLiteral("capital A!"));
    // In memory the path is complete, yet the save has to write the bare name again, because the
    // bytes are compared at the end. The cast relies on step 8 being the EditExecute line.
    EXPECT_EQ(static_cast<KxRecordExecuteEvent*>(macro.GetAt(8))->GetPath(), root.Work() + QStringLiteral("Sub.CER"))
        << "the bare name found beside the macro";
    const QString copy = root.Work() + QStringLiteral("Copy.CER");
    ASSERT_EQ(macro.Save(copy), 1);
    const QByteArray written = taverotest::ReadBytes(copy);
    // The form of date and time is left open; the words around them and the full stop at the end
    // are fixed.
    EXPECT_TRUE(QString::fromUtf8(SecondLine(written))
                    .contains(QRegularExpression(QStringLiteral("^! The following macro was saved by TAVERO in .+ at .+\\.$"))))
        << SecondLine(written).toStdString();
    QByteArray expected = fixture;
    // The fixture takes over the date line just written, the one line that depends on the clock. A
    // difference in any other byte still fails.
    expected.replace(SecondLine(fixture), SecondLine(written));
    EXPECT_EQ(written, expected) << written.toStdString();
}

TEST(TaveroMacroTest, TheReaderFollowsTheVersionLineRules)
{
    // Each case gives the bytes of a file, the result of Load, the number of steps left in the
    // macro and the message. A null message means that nothing may be reported.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int result;
        qsizetype steps;
        const char* message;
    };
    // The two good files have neither byte order mark nor header, so the reader needs just the
    // version line. In the third case a doubled separator after the version lets a step follow on
    // that line. In the last one it parts two steps, while the single separator after 20+65 does
    // not begin a further one: two steps, not three.
    const Case cases[] = {
        {"comments only", "! a\r\nVER1.0\r\n! b\r\n", 0, 0, "The CER file does not contain a valid macro"},
        {"a step before the version", "20+65\r\nVER1.0\r\n", 0, 0, "invalid version string"},
        {"a step on the version line", "VER1.0 \x7f\x7f" "20+65\r\n", 1, 1, nullptr},
        {"several plain steps on a line", "VER1.0\r\n20+65\x7f" "11+0\x7f\x7f" "20+66\r\n", 1, 2, nullptr},
    };
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    for (const Case& c : cases) {
        // Declared before the macro that keeps a pointer to it, so it is destroyed after it.
        KxRecordingFeedback feedback;
        KxRecordData macro;
        macro.SetFeedback(&feedback);
        EXPECT_EQ(macro.Load(root.WriteWork(QStringLiteral("Case.CER"), c.bytes)), c.result) << c.name;
        EXPECT_EQ(macro.GetCount(), c.steps) << c.name;
        EXPECT_EQ(feedback.Questions().size(), c.message ? 1 : 0) << c.name;
        // The expectation above does not stop the test, so the list is checked again before its
        // first entry is read.
        if (c.message && !feedback.Messages().isEmpty()) {
            EXPECT_TRUE(feedback.Messages()[0].contains(QString::fromLatin1(c.message))) << c.name;
        }
    }
}

TEST(TaveroMacroTest, ARecordingSavedAndReadBackReplaysTheSameTextOnAnotherDocument)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\nbeta\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "one\r\ntwo\r\nthree\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    TaveroView& recorder = ViewOf(app, 0);
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, recorder));
    EXPECT_TRUE(recorder.IsRecording());
    // Here the view's functions are called directly, so the test hands in the step for each of
    // them itself. The action comes first and the step second, because the step is to carry
    // whether the action changed the text.
    recorder.Keys().OnEditHome();
    recorder.RecordEvent(Key(13), 1);
    recorder.Keys().OnChar(U'#', 1, 0);
    recorder.RecordEvent(Key(20, '#'), 1);
    recorder.DoEditDown();
    recorder.RecordEvent(Key(11), 1);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, recorder));
    EXPECT_GE(macro->GetPreambleLength(), 7) << "clear selection, remove line marks, tab stops and the five modes";
    EXPECT_EQ(macro->GetAt(0)->m_Type, KxRecordData::kClearSelection);
    // The preamble was put in front by the recorder; Home, the typed character and Down make up
    // the three steps behind it.
    EXPECT_EQ(macro->GetCount(), macro->GetPreambleLength() + 3);
    // The last but one step is the typed character, the last one is Down, which moves the caret
    // and leaves the text as it is.
    EXPECT_EQ(macro->GetAt(macro->GetCount() - 2)->m_bTextChanged, 1) << "the typed character changed the text";
    EXPECT_EQ(macro->GetAt(macro->GetCount() - 1)->m_bTextChanged, 0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#alpha\r\nbeta\r\n"));

    const QString file = root.Work() + QStringLiteral("Mark.CER");
    ASSERT_EQ(macro->Save(file), 1);
    const QByteArray saved = taverotest::ReadBytes(file);
    KxRecordData again;
    ASSERT_EQ(again.Load(file), 1);
    ASSERT_EQ(again.Save(root.Work() + QStringLiteral("Again.CER")), 1);
    QByteArray rewritten = taverotest::ReadBytes(root.Work() + QStringLiteral("Again.CER"));
    // Two saves can fall into different seconds, so the date line is made equal before the files
    // are compared.
    rewritten.replace(SecondLine(rewritten), SecondLine(saved));
    EXPECT_EQ(rewritten, saved);

    TaveroView& target = ViewOf(app, 1);
    TaveroMacroPlayer player(target);
    target.SetReplaying(1);
    // One pass marks \"one\" and its Down leaves the caret on the second line. The run until the
    // end goes on from there, so \"one\" gets no second mark.
    EXPECT_EQ(player.ExecuteMacro(again, 1, 0, {}), 1);
    target.SetReplaying(0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), QStringLiteral("#one\r\ntwo\r\nthree\r\n"));
    target.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacroUntilEnd(again, 0, {}), 1);
    target.SetReplaying(0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), QStringLiteral("#one\r\n#two\r\n#three\r\n"));
    macro->SetModified(0);
}

TEST(TaveroMacroTest, AFailingStepEndsItsPassAndAMacroCallingItselfStopsAtTheDepthLimit)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\nbeta\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroView& view = ViewOf(app, 0);
    TaveroMacroPlayer player(view);
    // Stays on for the whole test, since all runs below work on this one view.
    view.SetReplaying(1);

    KxRecordData failing;
    AddKeys(failing, {{20, 'X'}, {17, 0}, {20, 'Y'}}); // line up on the first line fails
    // The result is 0 and the steps behind the failure are left out: X has been typed and stays, Y
    // is missing.
    EXPECT_EQ(player.ExecuteMacro(failing, 1, 0, {}), 0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("Xalpha\r\nbeta\r\n"));

    // Types a star, whose code is 42, and then calls itself once, so the number of stars tells how
    // many levels ran.
    root.WriteWork(QStringLiteral("Self.CER"), "VER1.0\r\n20+42\r\nEditExecute\x7fSelf.CER\x7f" "0\x7f" "1\r\n");
    KxRecordData self;
    ASSERT_EQ(self.Load(root.Work() + QStringLiteral("Self.CER")), 1);
    KxRecordingFeedback feedback;
    player.SetFeedback(&feedback);
    kxw::test::ModalDriver modal;
    EXPECT_EQ(player.ExecuteMacro(self, 1, 0, {}), 0) << "the call too deep fails";
    const QString text = taverotest::TextOf(*app.GetTextDoc(0));
    // The outermost run has depth 0, so levels 0 to kMaxDepth each type their star before they
    // call the next one. The call after that is refused, and its failure goes up through all
    // levels to the result 0.
    EXPECT_EQ(text.count(QLatin1Char('*')), TaveroMacroPlayer::kMaxDepth + 1);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "replay asks nothing";

    // A sub-macro file that cannot be read is skipped: the steps after it run.
    root.WriteWork(QStringLiteral("Broken.CER"), "no macro here\r\n");
    for (const QString& name : {QStringLiteral("Missing.CER"), QStringLiteral("Broken.CER")}) {
        const QString before = taverotest::TextOf(*app.GetTextDoc(0));
        KxRecordData caller;
        // Loading the caller succeeds although the file it names is missing or holds no macro; the
        // sub-macro matters no earlier than in the run. The step behind the call types a Z, code
        // 90.
        ASSERT_EQ(caller.Load(root.WriteWork(QStringLiteral("Caller.CER"),
                                             "VER1.0\r\nEditExecute\x7f" + name.toLatin1() + "\x7f" "0\x7f" "1\r\n20+90\r\n")),
                  1);
        EXPECT_EQ(player.ExecuteMacro(caller, 1, 0, {}), 1) << name.toStdString();
        // Exactly one character more: the skipped call has left nothing behind, and the Z was
        // typed.
        EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)).size(), before.size() + 1) << name.toStdString();
        EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)).count(QLatin1Char('Z')), before.count(QLatin1Char('Z')) + 1);
    }
    EXPECT_TRUE(modal.boxes().isEmpty()) << "nor about an unreadable sub-macro";
    view.SetReplaying(0);
}

TEST(TaveroMacroTest, TheCommandLineRunSavesOnlyAfterEveryStepSucceeded)
{
    struct Case
    {
        const char* name;
        QByteArray macro;
        // Without an output name the program gets two arguments and writes the result over the
        // input.
        bool withOutput;
        int exit;
        // What the input file must hold after the run, not what it starts with; every case starts
        // from the same two lines.
        QByteArray input;
        // Empty means that no output file may exist.
        QByteArray output;
    };
    // The characters typed are #, ; and >, with codes 35, 59 and 62. The key steps between them
    // move the caret, so the marks land in different places of the text.
    const QByteArray good = MacroFile("! x", {"13+0", "20+35", "12+0", "20+59", "11+0", "13+0", "20+62"});
    // Changes the text first and then fails, because the caret is still on the first line and
    // cannot go up. The case would find a result saved too early.
    const QByteArray bad = MacroFile("! x", {"20+35", "17+0"});
    QTemporaryDir oracle;
    const QString in = oracle.filePath(QStringLiteral("in.txt"));
    const QString macroFile = oracle.filePath(QStringLiteral("m.CER"));
    const QString golden = oracle.filePath(QStringLiteral("golden.txt"));
    for (const auto& [path, bytes] : {std::pair{in, QByteArray("one\r\ntwo\r\n")}, std::pair{macroFile, good}}) {
        // Goes out of scope at the end of each pass, which closes the file; the script below thus
        // reads complete files.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString missing, error;
    // A script works out the expected result from the same input and macro without the program, so
    // the program is not measured against its own output.
    const QStringList said = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("apply_macro.py")),
                                                     {in, macroFile, golden}, missing, error);
    ASSERT_TRUE(missing.isEmpty() && error.isEmpty()) << missing.toStdString() << error.toStdString();
    ASSERT_EQ(said, QStringList{QStringLiteral("written")});
    const QByteArray expected = taverotest::ReadBytes(golden);
    // If the script had left the text as it was, a run that does nothing would pass as well.
    ASSERT_NE(expected, QByteArray("one\r\ntwo\r\n"));
    const Case cases[] = {
        {"output file", good, true, 0, "one\r\ntwo\r\n", expected},
        {"over the input", good, false, 0, expected, ""},
        {"failing step with output", bad, true, 2, "one\r\ntwo\r\n", ""},
        {"failing step over the input", bad, false, 2, "one\r\ntwo\r\n", ""},
    };
    for (const Case& c : cases) {
        Root root;
        const QString in = root.WriteWork(QStringLiteral("in.txt"), "one\r\ntwo\r\n");
        const QString macro = root.WriteWork(QStringLiteral("m.cer"), c.macro);
        const QString out = root.Work() + QStringLiteral("out.txt");
        kxw::test::ModalDriver modal;
        // Created after the modal driver, since the whole conversion already runs inside
        // InitInstance.
        TestTavero app(root);
        QStringList arguments{in, macro};
        if (c.withOutput)
            arguments.append(out);
        // False for good and failing runs alike, as no window is to stay open. Success or failure
        // is told by the exit code, 0 or 2.
        EXPECT_FALSE(app.InitInstance(arguments)) << c.name << ": the program ends";
        EXPECT_EQ(app.GetBatchExit(), c.exit) << c.name;
        EXPECT_EQ(taverotest::ReadBytes(in), c.input) << c.name;
        EXPECT_EQ(QFileInfo::exists(out), !c.output.isEmpty()) << c.name;
        if (!c.output.isEmpty()) {
            EXPECT_EQ(taverotest::ReadBytes(out), c.output) << c.name;
        }
        // Hidden files are listed too, so a temporary file whose name begins with a dot would also
        // be found.
        EXPECT_EQ(QDir(root.Work()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")).size(), 0)
            << c.name << ": no temporary file left";
        EXPECT_TRUE(modal.boxes().isEmpty()) << c.name;
    }
}

TEST(TaveroMacroTest, UndoWhileRecordingTakesStepsBackToThePreambleAndRedoBringsThemBack)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\nbeta\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroView& view = ViewOf(app, 0);
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, view));
    view.Keys().OnChar(U'#', 1, 0);
    view.RecordEvent(Key(20, '#'), 1);
    view.DoEditDown();
    view.RecordEvent(Key(11), 1);
    const std::int64_t preamble = macro->GetPreambleLength();
    ASSERT_EQ(macro->GetCount(), preamble + 2);

    ASSERT_TRUE(tavero::TaveroMacroCommands::RecorderUndo(view));
    std::int64_t column = -1;
    EXPECT_EQ(view.GetCurrentLine(&column), 0) << "back on the line of the typed character";
    EXPECT_EQ(column, 1);
    ASSERT_TRUE(tavero::TaveroMacroCommands::RecorderUndo(view));
    EXPECT_EQ(macro->GetCount(), preamble) << "the preamble stays";
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("alpha\r\nbeta\r\n"));
    // The preamble goes as one piece: a single undo leads from its full length to an empty macro,
    // and the redo below brings it back in the same way.
    ASSERT_TRUE(tavero::TaveroMacroCommands::RecorderUndo(view));
    EXPECT_EQ(macro->GetCount(), 0);

    ASSERT_TRUE(tavero::TaveroMacroCommands::RecorderRedo(view));
    EXPECT_EQ(macro->GetCount(), preamble) << "the preamble comes back in one";
    // Brings back the typed character together with its text. Down is still waiting to be redone
    // at this point, which is what the new step then has to throw away.
    ASSERT_TRUE(tavero::TaveroMacroCommands::RecorderRedo(view));
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#alpha\r\nbeta\r\n"));
    view.DoEditRight();
    view.RecordEvent(Key(15), 1);
    EXPECT_EQ(macro->GetRedoCount(), 0) << "a new step drops what was left to bring back";
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, view));
    // False says that the recorder did not handle the undo, which leaves it to the text buffer.
    EXPECT_FALSE(tavero::TaveroMacroCommands::RecorderUndo(view)) << "the buffer's undo once recording stopped";
    macro->SetModified(0);
}

TEST(TaveroMacroTest, PassesAreUndoGroupsAndARepetitionWithoutProgressShowsItsMessage)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\ntwo\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroView& view = ViewOf(app, 0);
    TaveroMacroPlayer player(view);
    KxRecordingFeedback feedback;
    player.SetFeedback(&feedback);
    view.SetReplaying(1);

    // Each pass switches the bookmark of the caret line: the second pass finds none to go to and fails there.
    KxRecordData passes;
    // Pass 1 sets the bookmark, goes to it and types. Pass 2 takes the bookmark away, so going to
    // it fails and nothing is typed. Pass 3 sets it again and types. This gives two characters,
    // and the failure in between does not stop the third pass but makes the result 0.
    AddKeys(passes, {{25, 0}, {26, 0}, {20, '#'}});
    EXPECT_EQ(player.ExecuteMacro(passes, 3, 0, {}), 0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("##one\r\ntwo\r\n")) << "passes 1 and 3 complete";
    // One undo for each pass. The failed one counts too, as it switched the bookmark before it
    // ended.
    for (int i = 0; i < 3; ++i)
        view.Keys().OnEditUndo();
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("one\r\ntwo\r\n")) << "three undo steps";

    KxRecordData back;
    // Types a character and goes back to the start of the line, so the caret ends where the pass
    // began. Repeating this until the end of the text would never finish, so the player has to
    // stop after one pass.
    AddKeys(back, {{20, '#'}, {13, 0}});
    EXPECT_EQ(player.ExecuteMacroUntilEnd(back, 1, {}), 0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#one\r\ntwo\r\n")) << "run once";
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("The currently loaded macro was executed only once.")));
    view.SetReplaying(0);
}

TEST(TaveroMacroTest, TheBatchListHoldsEachFileOnceAndChecksItsOutputs)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "a\r\n");
    QDir().mkpath(root.Work() + QStringLiteral("out"));
    KxRecordingFeedback feedback;
    KxBatchConvertDialog dialog(QString(), nullptr);
    dialog.SetFeedback(&feedback);
    // The second name is the upper-case path with the work folder put back as it was, so it
    // differs from the first in the letters of the file name alone, like the third.
    dialog.AddFiles({a, a.toUpper().replace(root.Work().toUpper(), root.Work()), root.Work() + QStringLiteral("A.TXT")});
    EXPECT_EQ(dialog.GetRowCount(), 1) << "the same file in another letter case is one row";
    dialog.AddFiles({root.WriteWork(QStringLiteral("b.txt"), "b\r\n")});
    EXPECT_EQ(dialog.GetOutput(0), a) << "without output directory the input itself";
    // Zero stands for no objection. The results below are compared with the reason that blocks the
    // run.
    EXPECT_EQ(dialog.Check(true), 0u);
    dialog.SetOutputDirectory(root.Work() + QStringLiteral("out"));
    EXPECT_EQ(dialog.GetOutput(1), root.Work() + QStringLiteral("out/b.txt")) << "only the folder changes";
    EXPECT_TRUE(dialog.CanExecute());
    // The dialog was made with an empty macro file name. The run itself can do without it, but a
    // script has to name a macro file.
    EXPECT_FALSE(dialog.CanWriteScript()) << "no macro file while the macro has unsaved changes";
    dialog.SetOpenFiles({a});
    EXPECT_EQ(dialog.Check(true), KxBatchConvertDialog::kInputOpen);
    EXPECT_EQ(dialog.Check(false), 0u) << "a script may name open files";
    // Removes a.txt, the open one; b.txt moves up to row 0.
    dialog.RemoveRow(0);
    EXPECT_EQ(dialog.Check(true), 0u) << "a removed file no longer blocks";
    // Has the same file name as the b.txt already listed. Since just the folder is exchanged, both
    // would be written to out/b.txt.
    dialog.AddFiles({root.Work() + QStringLiteral("sub/b.txt")});
    EXPECT_EQ(dialog.Check(true), KxBatchConvertDialog::kSameOutput);
    dialog.RemoveRow(1);
    dialog.SetOutputDirectory(root.Work() + QStringLiteral("missing"));
    EXPECT_FALSE(dialog.CanExecute());
    EXPECT_EQ(dialog.Check(true), KxBatchConvertDialog::kOutputDirMissing);
    // One for each refused check: the open input, the shared output and the missing folder. The
    // checks that gave 0 asked nothing.
    EXPECT_EQ(feedback.Questions().size(), 3);
}

TEST(TaveroMacroTest, TheBatchScriptHandsOverNamesWithShellCharactersUnchanged)
{
    Root root;
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    const QString macroFile = root.WriteWork(QStringLiteral("it's 100% & $HOME.CER"), MacroFile("! x", {"20+35"}));
    // Used as the program the script calls: it appends each argument it gets as a line of its own
    // to calls.txt in its folder. An argument split at a blank or changed by the shell would show
    // there.
    const QString stand = root.WriteWork(QStringLiteral("stand in.sh"),
                                         "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$(dirname "
                                         "\"$0\")/calls.txt\"\n");
    // Needs the right to execute, because the written script starts it by its name.
    QFile(stand).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QStringList names{QStringLiteral("with blank.txt"), QStringLiteral("quote'd \"x\".txt"),
                            QStringLiteral("50% & $PATH `id`.txt")};
    KxBatchConvertDialog dialog(macroFile, nullptr);
    dialog.SetProgram(stand);
    for (const QString& name : names)
        dialog.AddFiles({root.WriteWork(name, "x\r\n")});
    // Must exist before the script can be written, as a missing output folder counts as an
    // objection.
    QDir().mkpath(root.Work() + QStringLiteral("out"));
    dialog.SetOutputDirectory(root.Work() + QStringLiteral("out"));
    ASSERT_TRUE(dialog.CanWriteScript());
    const QString script = root.Work() + QStringLiteral("convert.sh");
    ASSERT_TRUE(dialog.WriteScript(script));
    const QByteArray text = taverotest::ReadBytes(script);
    EXPECT_EQ(text.count('\n'), 4) << "the interpreter line and one line per input";
    QProcess check;
    // With -n the shell reads the script and checks its syntax without running it, so a quoting
    // mistake is reported before any command is started.
    check.start(QStringLiteral("sh"), {QStringLiteral("-n"), script});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    QProcess run;
    run.start(QStringLiteral("sh"), {script});
    ASSERT_TRUE(run.waitForFinished(10000));
    QStringList expected;
    // Three lines for each name, in the order of the arguments: input, macro, output. The three
    // names make nine lines, blanks and quotes unchanged.
    for (const QString& name : names)
        expected << root.Work() + name << macroFile << root.Work() + QStringLiteral("out/") + name;
    EXPECT_EQ(QString::fromUtf8(taverotest::ReadBytes(root.Work() + QStringLiteral("calls.txt"))).split('\n',
                                                                                                   Qt::SkipEmptyParts),
              expected);
}

TEST(TaveroMacroTest, TheBatchConversionAsksBeforeOverwritingAndSavesOnlySucceededRuns)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "two\r\n");
    const QString c = root.WriteWork(QStringLiteral("c.txt"), "three\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    KxRecordData macro;
    AddKeys(macro, {{13, 0}, {20, '#'}});
    {
        KxRecordingFeedback feedback;
        // Answers have to be queued before the call that asks, since ConvertFiles does not return
        // until it has them.
        feedback.AnswerNext(6); // "&Cancel": nothing is converted
        // Inputs and outputs are the same files, so each one would be overwritten and has to be
        // asked for. Cancel at the first question also drops b, hence one question and no
        // conversion.
        EXPECT_EQ(tavero::TaveroMacroCommands::ConvertFiles(macro, {a, b}, {a, b}, feedback), 0);
        EXPECT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(taverotest::ReadBytes(a), QByteArray("one\r\n"));
    }
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2); // "&No" for a
    feedback.AnswerNext(-3); // "Yes, a&ll" for b and c
    // Two is the number of files converted: a is refused, b is allowed, and c falls under the
    // answer given for b.
    EXPECT_EQ(tavero::TaveroMacroCommands::ConvertFiles(macro, {a, b, c}, {a, b, c}, feedback), 2);
    EXPECT_EQ(feedback.Questions().size(), 2) << "c is decided by the answer for all";
    EXPECT_EQ(taverotest::ReadBytes(a), QByteArray("one\r\n"));
    EXPECT_EQ(taverotest::ReadBytes(b), QByteArray("#two\r\n"));
    EXPECT_EQ(taverotest::ReadBytes(c), QByteArray("#three\r\n"));
    EXPECT_EQ(app.GetTextDocCount(), 0) << "each document closed after its conversion";

    KxRecordData failing;
    AddKeys(failing, {{20, '#'}, {17, 0}});
    const QString out = root.Work() + QStringLiteral("new.txt");
    // The output does not exist yet, so no question is due, and no answer is left in the queue for
    // one. The character typed before the failing step must not reach the disk.
    EXPECT_EQ(tavero::TaveroMacroCommands::ConvertFiles(failing, {a}, {out}, feedback), 0);
    EXPECT_FALSE(QFileInfo::exists(out)) << "a failed run saves nothing";
}

TEST(TaveroMacroTest, ExecuteAllFilesReplaysOnceInEveryDocumentAndMenuEntriesFollowTheMacro)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "two\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    KxRecordData* macro = frame->GetRecordData();
    EXPECT_FALSE(frame->IsCommandEnabled(tavero::kCmdMacroSave)) << "nothing to save";
    EXPECT_FALSE(frame->IsCommandEnabled(tavero::kCmdMacroBatch));
    AddKeys(*macro, {{13, 0}, {20, '#'}});
    macro->SetFileName(root.Work() + QStringLiteral("Marks.CER"));
    // The steps and the name were put straight into the macro, so the commands are brought up to
    // date by hand before they are looked at.
    frame->UpdateCommands();
    EXPECT_TRUE(frame->IsCommandEnabled(tavero::kCmdMacroSave));
    EXPECT_TRUE(frame->IsCommandEnabled(tavero::kCmdMacroBatch));
    ASSERT_TRUE(frame->RunCommand(tavero::kCmdMacroAll));
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#one\r\n"));
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), QStringLiteral("#two\r\n"));

    // Goes on with the macro as it stands instead of starting a new one, so its two steps are
    // kept.
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kContinue, ViewOf(app, 0)));
    EXPECT_FALSE(frame->IsCommandEnabled(tavero::kCmdMacroAll)) << "not while a view records";
    EXPECT_FALSE(tavero::TaveroMacroCommands::IsEnabled(tavero::TaveroMacroCommands::kStart, &ViewOf(app, 1)));
    // The other view may neither start nor stop the recording; the stop below is given to the view
    // that records.
    EXPECT_FALSE(tavero::TaveroMacroCommands::IsEnabled(tavero::TaveroMacroCommands::kStop, &ViewOf(app, 1)));
    ViewOf(app, 1).RecordEvent(Key(11), 1);
    EXPECT_EQ(macro->GetCount(), 2) << "a step of another view is refused";
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, ViewOf(app, 0)));
    macro->SetModified(0);
}

TEST(TaveroMacroTest, TheRecordingWindowListsTheStepsAndItsStopEndsTheRecording)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroView& view = ViewOf(app, 0);
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, view));
    KxRecordShowDialog* window = macro->GetShowDialog();
    ASSERT_TRUE(window);
    view.Keys().OnChar(U'\t', 1, 0);
    // The tab has code 9 and is listed by its number, as it would not be visible as a character.
    view.RecordEvent(Key(20, 9), 1);
    EXPECT_TRUE(window->GetWidget()->isVisible());
    // The preamble is listed as well, so row 0 is \"Clear selection\" and the typed tab is the
    // last row.
    EXPECT_EQ(window->GetRowCount(), macro->GetCount());
    EXPECT_EQ(KxRecordKeyEvent::StepText(*macro->GetAt(macro->GetCount() - 1)), QStringLiteral("CHARACTER (<#9>)"));
    EXPECT_EQ(KxRecordKeyEvent::StepText(*macro->GetAt(0)), QStringLiteral("Clear selection"));
    EXPECT_EQ(KxRecordKeyEvent::Label(101), QStringLiteral("Tab pos."));
    window->OnCancel();
    EXPECT_TRUE(view.IsRecording()) << "closing the window only hides it";
    window->OnOK();
    // Lets events that the stop has queued run before the recording and the window are looked at.
    // The window pointer must not be used from here on.
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.IsRecording());
    EXPECT_EQ(macro->GetShowDialog(), nullptr);
    macro->SetModified(0);
}

TEST(TaveroMacroTest, TheMacroOfTheLastRunIsLoadedAtTheNextStart)
{
    Root root;
    const QString file = root.Work() + QStringLiteral("Last.CER");
    {
        // The braces end the first application before the second starts. Both use the same root
        // folder, which is how the second can find what the first has stored.
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({}));
        KxRecordData* macro = app.GetMainFrameWnd()->GetRecordData();
        AddKeys(*macro, {{20, 'a'}, {11, 0}});
        ASSERT_EQ(macro->Save(file), 1);
        EXPECT_EQ(app.GetMainFrameWnd()->IsCommandEnabled(tavero::kCmdMacroSave), true);
        // Called after the save, when the macro has the file name the next start is to load.
        app.GetMainFrameWnd()->UpdateMacroName();
    }
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    KxRecordData* macro = app.GetMainFrameWnd()->GetRecordData();
    EXPECT_EQ(macro->GetCount(), 2);
    EXPECT_EQ(macro->GetFileName(), file);
    EXPECT_EQ(macro->GetMacroName(), QStringLiteral("Last"));
}

TEST(TaveroMacroTest, StepsTypedAndChosenInTheViewAreRecordedAndUndoneWhileRecording)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\nbeta\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "one\r\ntwo\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    TaveroView& recorder = ViewOf(app, 0);
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStart, recorder));
    // The commands and the typed keys go through the view here, and the test hands in no step of
    // its own: the view has to record them itself.
    ASSERT_TRUE(recorder.RunCommand(1828)); // Home
    QTest::keyClicks(&recorder, QStringLiteral("#"));
    ASSERT_TRUE(recorder.RunCommand(1821)); // Down
    const std::int64_t preamble = macro->GetPreambleLength(); // written with the first step
    ASSERT_GT(preamble, 0);
    EXPECT_EQ(macro->GetCount(), preamble + 3) << "the key, the typed character and the key";
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#alpha\r\nbeta\r\n"));

    // Undo while recording takes the last step back, then the typed character with its text.
    ASSERT_TRUE(recorder.RunCommand(57643));
    // The first undo takes back Down, the second the typed character, which leaves the preamble
    // and Home.
    ASSERT_TRUE(recorder.RunCommand(57643));
    EXPECT_EQ(macro->GetCount(), preamble + 1);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("alpha\r\nbeta\r\n"));
    // Typed in place of the character taken back, so the macro is now the preamble, Home and the
    // star. The replay below must not bring the # back.
    QTest::keyClicks(&recorder, QStringLiteral("*"));
    ASSERT_TRUE(tavero::TaveroMacroCommands::Run(tavero::TaveroMacroCommands::kStop, recorder));
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("*alpha\r\nbeta\r\n"));

    TaveroView& target = ViewOf(app, 1);
    TaveroMacroPlayer player(target);
    target.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(*macro, 1, 0, {}), 1);
    target.SetReplaying(0);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), QStringLiteral("*one\r\ntwo\r\n"));
    macro->SetModified(0);
}
