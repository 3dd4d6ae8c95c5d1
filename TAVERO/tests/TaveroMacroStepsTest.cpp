// Every tool step kind of the macro editor's list: its line in a ".CER" file read and written back byte for
// byte, replayed on one document and carried out by the tool's own execution on a twin document, with the same
// text, caret, selection and line marks; the engine's tools record their step while a macro is recorded; each
// step opens its tool's dialog from the macro editor.

#include "KxBOverEvent.h"
#include "KxCaseEvent.h"
#include "KxColPackEvent.h"
#include "KxConvertEvent.h"
#include "KxFreeFormatEvent.h"
#include "KxGotoEvent.h"
#include "KxLiCutEvent.h"
#include "KxLiExtEvent.h"
#include "KxRecordData.h"
#include "KxRecordDialog.h"
#include "KxRecordEventDialog.h"
#include "KxRecordExecuteEvent.h"
#include "KxRecordTabStopEvent.h"
#include "KxSelectEvent.h"
#include "KxTaBlaEvent.h"
#include "KxUnixEvent.h"
#include "KxZeroEvent.h"
#include "TaveroCaseTools.h"
#include "TaveroColPack.h"
#include "TaveroConvert.h"
#include "TaveroFreeFormat.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "TaveroToolCommands.h"
#include "TaveroToolExec.h"
#include "editor/KxAlignEvent.h"
#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"
#include "editor/KxEditBase.h"
#include "editor/KxFindEvent.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxReplEvent.h"
#include "editor/KxSortEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxXCharEvent.h"
#include "editor/KxEditMarks.h"
#include "framework/ui/KxDialog.h"
#include "list/ui/KxListCtrl.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <functional>
#include <set>

using taverotest::Root;
using taverotest::TestTavero;

namespace
{
/// The selection a step needs before it runs: none, a block or a column (lines and columns from 0), and the
/// lines marked.
struct Setup
{
    // Zero makes Prepare leave the selection alone; Column sets 2. The value goes on unchanged to
    // SetSel, so it has to be a selection mode the view knows.
    int kind = 0;
    std::int64_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    // Counted from 0 like the selection: {1, 3} marks the second and the fourth line. An empty
    // list marks nothing.
    std::vector<std::int64_t> marked;
};

using Direct = std::function<void(TaveroView&, KxRecordEvent&)>;

// One row feeds both tests: the first replays the step and runs it directly, the second opens its
// dialog. The row's code, its keyword and the event class its lambda casts to have to belong to
// the same step kind.
struct StepCase
{
    // Handed to NewStep as an 8-bit value, used to look up the row in kStepDialogs and put into
    // the macro's file name, as in Step74.CER.
    int code;
    QStringList fields; ///< the keyword and the fields of the step's line
    // Written to both documents. It has to be a text on which the step changes the text, the
    // caret, the selection or the marks, because the test refuses a step that leaves all of them
    // as they were.
    QByteArray text;
    Setup setup;
    // Runs the tool on the twin view with the parsed step, without the macro player, so that its
    // result can be held against the replay.
    Direct direct;
};

// Puts a separator between the fields and none at the end. Empty fields keep their place:
// EditFreeForm, whose last field is empty, ends in a separator, and dropping it would break the
// comparison of the bytes.
QString Line(const QStringList& fields)
{
    return fields.join(QChar(KxRecordEvent::kFieldSeparator));
}

// The cast is unchecked. It holds because NewStep builds the object from the row's code, so a
// lambda that names another event class than the one of its code would have undefined behaviour.
template <class Event>
Event& As(KxRecordEvent& event)
{
    return static_cast<Event&>(event);
}

// Kind 0 and no marked lines, so Prepare does nothing and the step starts from the caret of a
// freshly opened document.
const Setup kNone{};
Setup Column(std::int64_t line1, std::int64_t col1, std::int64_t line2, std::int64_t col2)
{
    return Setup{2, line1, col1, line2, col2, {}};
}
// Kind stays 0, so the lines get their marks but no selection is made.
Setup Marked(std::vector<std::int64_t> lines)
{
    return Setup{0, 0, 0, 0, 0, std::move(lines)};
}

// Builds the rows anew at each call; both loops run over the returned vector, which lives until
// the loop ends. Field spelling matters, since the step must write itself back unchanged: a factor
// stands as 2.000000, not as 2.
std::vector<StepCase> Cases()
{
    const QByteArray numbers = "P1  12.5 a\r\nP2   7.25 b\r\nP3 100.0 c\r\n";
    return {
        {74, {"EditCase", "0", "1"}, "ABC Def\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { TaveroCaseTools::ExecuteCaseEvent(v, As<KxCaseEvent>(e), nullptr); }},
        {75, {"EditUnix", "1"}, "a\r\nb\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { tavero::ExecuteUnixEvent(v, As<KxUnixEvent>(e), nullptr); }},
        {76, {"EditBOver", "0", "0", "_"}, "a b  c\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { TaveroCaseTools::ExecuteBOverEvent(v, As<KxBOverEvent>(e), nullptr); }},
        {77, {"EditLiCut", "0", "1", "3"}, "abcdef\r\nxy\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { tavero::ExecuteLiCutEvent(v, As<KxLiCutEvent>(e), nullptr); }},
        {78, {"EditLiExt", "0", "8"}, "abc\r\nxy\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { tavero::ExecuteLiExtEvent(v, As<KxLiExtEvent>(e), nullptr); }},
        {79, {"EditZero", "0", "1"}, "  7 a\r\n 12 b\r\n", Column(0, 0, 1, 3),
         [](TaveroView& v, KxRecordEvent& e) { tavero::ExecuteZeroEvent(v, As<KxZeroEvent>(e), nullptr); }},
        {80, {"EditTabla", "0", "0", "4", "0"}, "a\tb\r\n\tc\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { tavero::ExecuteTaBlaEvent(v, As<KxTaBlaEvent>(e), nullptr); }},
        {81, {"EditFind", "beta", "1", "0", "0", "0", "0", "0", "0"}, "alpha\r\nbeta\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteFind(-1, nullptr, &As<KxFindEvent>(e)); }},
        {82, {"EditRepl", "a", "6", "X", "00", "0", "0", "0", "0", "0", "0"}, "aba\r\ncab\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteReplace(-1, nullptr, &As<KxReplEvent>(e)); }},
        {83, {"EditBChar", "65", "1"}, "xy\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteBinChar(As<KxBCharEvent>(e)); }},
        {84, {"EditXChar", "228", "1"}, "xy\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteExtChar(As<KxXCharEvent>(e)); }},
        {85, {"EditAlign", "2", "0", "0"}, "ab   |\r\nc    |\r\n", Column(0, 0, 1, 5),
         [](TaveroView& v, KxRecordEvent& e) {
             // The row's first field, 2, reaches the call only through the event at the end; the
             // plain arguments before it are constants that would say 0.
             v.ExecuteColAlign(0, 0, 0, nullptr, 0.0, 100.0, &As<KxAlignEvent>(e));
         }},
        {86, {"EditTableRep", "CODES.TAB", "1", "0", "0", "0", "0", "6"}, "ab a b\r\naab\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteTableRep(As<KxTableRepEvent>(e), nullptr); }},
        {87, {"EditColWrite", "0", "XY", "0", "0", "0"}, "abcd\r\nefgh\r\n", Column(0, 1, 1, 3),
         [](TaveroView& v, KxRecordEvent& e) {
             // The text XY stands only in the event, while the plain text argument is empty. If
             // the event were ignored, the twin could not end up like the replayed document.
             v.ExecuteColReplace(0, 0, QString(), 0, nullptr, 0.0, 100.0, 0, &As<KxColWriteEvent>(e));
         }},
        {88, {"EditColForm", "###.000", "0", "1", "0"}, numbers, Column(0, 3, 2, 8),
         [](TaveroView& v, KxRecordEvent& e) {
             v.ExecuteColForm(0, 0, QString(), 0, nullptr, &As<KxColFormEvent>(e));
         }},
        {89, {"EditSort", "0", "0", "0", "0", "1", "0"}, "b\r\nc\r\na\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteLineSort(As<KxSortEvent>(e), nullptr, 0.0, 100.0, 0); }},
        {90, {"EditUmf", "TAUSCH", "0"}, "12345\r\nabcde\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             // TAUSCH is not built into the row: it is the name of the definition that
             // WriteHelperFiles puts into EdiUmf.DAT, so that file has to exist for this step to
             // find it.
             v.ExecuteLineUmform(0, nullptr, nullptr, 0.0, 100.0, 0, &As<KxUmfEvent>(e));
         }},
        {91, {"EditLineBreak", "1", "59", "0", "80"}, "a;b;c\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             // The 59 among the row's fields is the character code of the semicolon, the character
             // that parts a, b and c in the row's text.
             v.ExecuteLineUmb(0, 0, 0, 0, nullptr, 0.0, 100.0, 0, &As<KxLineBreakEvent>(e));
         }},
        {92, {"EditFreeForm", "0", " ,", " ", "0", "0", "0", "0", ""}, "a,bbb,c\r\ndddd,e,f\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             TaveroFreeFormat::ExecuteFreeFormatEvent(v, As<KxFreeFormatEvent>(e), nullptr);
         }},
        {93, {"EditLineSelect", "0", "1", "[1] = 'b'", "0", "1", "0", "0"}, "a\r\nb\r\nab\r\nb\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             v.ExecuteLineMark(0, 0, QString(), nullptr, 0, 0, 0.0, 100.0, &As<KxLineSelectEvent>(e));
         }},
        {94, {"EditLine2", "0", "0", "1", "[1]", "[1]", "7", "0", "0.000000", "0"}, "a\r\na\r\nb\r\nb\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             v.ExecuteLine2(0, 0, 0, QString(), QString(), 0, 0, 0.0, 0, nullptr, &As<KxLine2Event>(e));
         }},
        {95, {"EditColCalc", "0", "2.000000", "1.000000", "", "0", "1", "", "0", "0", "0"}, numbers, Column(0, 3, 2, 8),
         [](TaveroView& v, KxRecordEvent& e) {
             // The plain arguments are 1.0 and 0.0, the fields 2.000000 and 1.000000. The two sets
             // differ on purpose of the comparison: a result made from the arguments would not
             // match the replay, which has just the fields.
             v.ExecuteColCalc(0, 0, 1.0, 0.0, QString(), 0, nullptr, &As<KxColCalcEvent>(e));
         }},
        {96, {"EditColSum", "0", "0.00", "0"}, numbers, Column(0, 3, 2, 8),
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteColSum(As<KxColSumEvent>(e)); }},
        {97, {"EditAutoInsert", "0", "> ", "0", "", "1", "0"}, "a\r\nb\r\n", Marked({1}),
         [](TaveroView& v, KxRecordEvent& e) {
             v.ExecuteAutoInsert(QString(), 0, nullptr, &As<KxAutoInsertEvent>(e));
         }},
        {98, {"EditGoto", "1", "2", "0", "0"}, "abcd\r\nefgh\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) { tavero::ExecuteGotoEvent(v, As<KxGotoEvent>(e)); }},
        {99, {"EditSelect", "1", "0", "1", "1", "3"}, "abcd\r\nefgh\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             // Comes before the event because it acts on the selection the view has at that
             // moment; after the event it would act on the new one.
             v.UnstickSelection();
             tavero::ExecuteSelectEvent(v, As<KxSelectEvent>(e));
         }},
        {100, {"EditGotoSelectedLine", "2"}, "a\r\nb\r\nc\r\nd\r\n", Marked({1, 3}),
         [](TaveroView& v, KxRecordEvent& e) { v.ExecuteGotoMarkedLine(As<KxGotoSelectedLineEvent>(e)); }},
        {102, {"ColPack", "1-2,5", "1", "0", "1", ","}, "ab  cd\r\nef  gh\r\n", kNone,
         [](TaveroView& v, KxRecordEvent& e) {
             TaveroColPack::ExecuteColPackEvent(v, As<KxColPackEvent>(e), nullptr);
         }},
        {103, {"EditConvert", "3", "0", "##0.000", ".", "", "", "", ""}, "P1 100.0\r\nP2  50.0\r\n", Column(0, 3, 1, 8),
         [](TaveroView& v, KxRecordEvent& e) {
             TaveroConvert::ExecuteConvertEvent(v, As<KxConvertEvent>(e), nullptr, 1);
         }},
    };
}

/// The dialog each tool step opens from the macro editor, and the button that ends it with OK.
struct StepDialog
{
    // Matches StepCase::code. A row in Cases without an entry here ends the dialog test at its
    // lookup.
    int code;
    unsigned templateId;
    // IDOK for most kinds, but 81 to 84 and 86 are ended by a button with an id of its own, which
    // is why the id is kept per row.
    int okId;
};

// Searched by code from the front, so the order is free, but a code entered twice would leave the
// second entry unread.
constexpr StepDialog kStepDialogs[] = {
    {74, 30420, IDOK}, {75, 30600, IDOK}, {76, 30460, IDOK}, {77, 30400, IDOK}, {78, 30350, IDOK},
    {79, 30640, IDOK}, {80, 30480, IDOK}, {81, 1400, 1419},  {82, 1600, 1616},  {83, 1380, 1384},
    {84, 1390, 1384},  {85, 2470, IDOK},  {86, 2220, 2237},  {87, 2320, IDOK},  {88, 2340, IDOK},
    {89, 2300, IDOK},  {90, 2520, IDOK},  {91, 2500, IDOK},  {92, 30620, IDOK}, {93, 2380, IDOK},
    {94, 2420, IDOK},  {95, 2360, IDOK},  {96, 2400, IDOK},  {97, 2480, IDOK},  {98, 30750, IDOK},
    {99, 30660, IDOK}, {100, 2030, IDOK}, {102, 30760, IDOK}, {103, 30800, IDOK},
};

// Builds the header as the writer lays it out: byte order mark, a rule of 72 characters, a comment
// line, the rule again, the version line, then the step. The comment is the second line, and the
// test relies on that place when it exchanges the line.
QByteArray MacroFile(const QString& stepLine)
{
    const QByteArray rule = "!" + QByteArray(71, '-') + "\r\n";
    return "\xEF\xBB\xBF" + rule + "! x\r\n" + rule + "VER1.0\r\n" + stepLine.toUtf8() + "\r\n";
}

/// Everything a step can change: the text, the caret, the selection and the marked lines.
QString StateOf(TaveroDoc& doc)
{
    // The first view stands for the document, so the caret and the selection are read from the
    // same view that Prepare and the step work on.
    TaveroView& view = *doc.GetFirstEditView();
    std::int64_t column = 0;
    const std::int64_t line = view.GetCurrentLine(&column);
    std::int64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    const int selected = view.GetSel(&l1, &c1, &l2, &c2);
    QString marks;
    for (std::int64_t i = 0; i < doc.GetBase().LinesInDoc(); ++i)
        marks += doc.GetBase().Marks().GetLineMark(i) ? QLatin1Char('*') : QLatin1Char('.');
    // The placeholders are filled in the literal before it is joined to the text, so a document
    // that itself holds something like %1 is not altered.
    return taverotest::TextOf(doc) + QStringLiteral("|caret %1,%2|sel %3 %4,%5-%6,%7|marks %8")
                                         .arg(line)
                                         .arg(column)
                                         .arg(selected)
                                         .arg(l1)
                                         .arg(c1)
                                         .arg(l2)
                                         .arg(c2)
                                         .arg(marks);
}

// Has to run on both views with the same setup before either step, or the two documents would
// differ before the tool has done anything.
void Prepare(TaveroView& view, const Setup& setup)
{
    for (std::int64_t line : setup.marked)
        view.GetBase()->Marks().SetLineMark(line, 1);
    if (setup.kind)
        view.SetSel(setup.line1, setup.col1, setup.line2, setup.col2, setup.kind, 1);
}

// Writes what two of the steps read from disk: the table CODES.TAB for step 86 and the definition
// TAUSCH for step 90. Both tests call it before they start the application. A failed assertion in
// here leaves this function alone, not the test that called it.
void WriteHelperFiles(const Root& root)
{
    root.WriteWork(QStringLiteral("CODES.TAB"), "\"ab\" \"X\"\r\n\"a\" \"Y\"\r\n");
    QFile definitions(root.Usr() + QStringLiteral("EdiUmf.DAT"));
    ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
    // The literal is cut after the 7f escapes because a hex escape takes every hex digit that
    // follows: written in one piece, the 1 after a separator would become part of the character
    // code. The file is closed, and so fully written, when the function returns.
    definitions.write("! Umformungen\r\n\x7f"
                      "TAUSCH\x7f"
                      "1|\x7f"
                      "1-2\x7f"
                      "4-5\x7f"
                      "1\x7f\x7f"
                      "0|\x7f"
                      "3-3\x7f"
                      ":\x7f"
                      "0\x7f\r\n");
}
} // namespace

// Each pass starts an application of its own on two equal files, takes the step once through the
// macro file and the player and once through Parse and the tool, then compares the two states. The
// remark \"note\" goes through the file as well.
TEST(TaveroMacroStepsTest, EveryToolStepIsReadAndWrittenByteForByteAndReplaysAsItsToolRuns)
{
    Root root;
    WriteHelperFiles(root);
    std::set<int> covered;
    for (const StepCase& step : Cases()) {
        SCOPED_TRACE(step.code);
        covered.insert(step.code);
        const QString macroFile = root.Work() + QStringLiteral("Step%1.CER").arg(step.code);
        const QByteArray fixture = MacroFile(Line(step.fields) + QChar(KxRecordEvent::kRemarkSeparator) + "note");
        root.WriteWork(QFileInfo(macroFile).fileName(), fixture);
        const QString replayed = root.WriteWork(QStringLiteral("replayed.txt"), step.text);
        const QString direct = root.WriteWork(QStringLiteral("direct.txt"), step.text);
        TestTavero app(root);
        // The order of the two names gives the documents their index: 0 is the replayed one, 1 the
        // twin.
        ASSERT_TRUE(app.InitInstance({replayed, direct}));

        KxRecordData macro;
        ASSERT_EQ(macro.Load(macroFile), 1);
        ASSERT_EQ(macro.GetCount(), 1);
        EXPECT_EQ(macro.GetAt(0)->m_Type, step.code);
        const QString again = root.Work() + QStringLiteral("again.CER");
        ASSERT_EQ(macro.Save(again), 1);
        QByteArray written = taverotest::ReadBytes(again);
        // The save writes a header comment of its own, so the second line is exchanged for the
        // fixture's \"! x\" before the comparison. Every other byte has to match, the remark and
        // the line ends included.
        written.replace(written.split('\n').value(1), fixture.split('\n').value(1));
        EXPECT_EQ(written, fixture) << "the step line comes back as it was read";

        TaveroDoc& replayedDoc = *app.GetTextDoc(0);
        TaveroDoc& directDoc = *app.GetTextDoc(1);
        TaveroView& target = *replayedDoc.GetFirstEditView();
        TaveroView& twin = *directDoc.GetFirstEditView();
        Prepare(target, step.setup);
        Prepare(twin, step.setup);
        // Taken after Prepare, so the selection and the marks of the setup do not count as
        // something the step did.
        const QString before = StateOf(directDoc);

        TaveroMacroPlayer player(target);
        target.SetReplaying(1);
        // One pass is asked for, and 1 comes back when it succeeded. The view is told that it
        // replays just for the duration of the run.
        EXPECT_EQ(player.ExecuteMacro(macro, 1, 0, {}), 1);
        target.SetReplaying(0);

        std::unique_ptr<KxRecordEvent> event = KxRecordEventDialog::NewStep(std::uint8_t(step.code), 0);
        ASSERT_TRUE(event);
        // The step learns its macro's file before it parses its line. That file lies in the work
        // folder, next to the CODES.TAB that step 86 names without a path.
        event->SetMainFile(macroFile);
        ASSERT_TRUE(event->Parse(Line(step.fields)));
        // The twin runs with the same flag as the replayed view, so a tool that looks at it
        // behaves alike on both sides.
        twin.SetReplaying(1);
        step.direct(twin, *event);
        twin.SetReplaying(0);

        // Without this check a step that did nothing on either side would pass the comparison
        // below.
        EXPECT_NE(StateOf(directDoc), before) << "the step does something on its text";
        EXPECT_EQ(StateOf(replayedDoc), StateOf(directDoc));
        replayedDoc.SetModifiedFlag(false);
        directDoc.SetModifiedFlag(false);
    }

    int count = 0;
    const std::uint8_t* kinds = KxRecordEventDialog::Kinds(&count);
    // A kind added to the editor's list without a row in Cases fails here. Kinds up to the
    // sub-macro step and the tab stop step are left out, as they run no tool. The cast to int
    // makes the message show a number instead of a character.
    for (int i = 0; i < count; ++i)
        if (kinds[i] > KxRecordExecuteEvent::kType && kinds[i] != KxRecordTabStopEvent::kType)
            EXPECT_TRUE(covered.count(kinds[i])) << "the list's step " << int(kinds[i]) << " has no case";
}

TEST(TaveroMacroStepsTest, EveryToolStepOpensItsToolsDialogOnItsValuesFromTheMacroEditor)
{
    Root root;
    WriteHelperFiles(root);
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroView& view = *app.GetTextDoc(0)->GetFirstEditView();
    for (const StepCase& step : Cases()) {
        SCOPED_TRACE(step.code);
        const auto* dialog = std::find_if(std::begin(kStepDialogs), std::end(kStepDialogs),
                                          [&](const StepDialog& d) { return d.code == step.code; });
        ASSERT_NE(dialog, std::end(kStepDialogs));
        KxRecordData macro;
        macro.SetFileName(root.Work() + QStringLiteral("Steps.CER"));
        std::unique_ptr<KxRecordEvent> event = KxRecordEventDialog::NewStep(std::uint8_t(step.code), 0);
        event->SetMainFile(macro.GetFileName());
        ASSERT_TRUE(event->Parse(Line(step.fields)));
        // Taken before the step is moved into the macro, since the pointer is empty afterwards.
        const QString line = event->Format();
        macro.Add(std::move(event));

        // The scripts have to be in place before Edit, which does not return until its dialogs are
        // closed. They take over the dialogs by template id: the macro editor, the step list's
        // dialog, then the tool's own.
        kxw::test::ModalDriver modal;
        modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            auto* list = dynamic_cast<KxListCtrl*>(d.ctrl(KxRecordDialog::kListId));
            list->SetCurSel(0);
            // After the row is selected, the dialog is also sent the left click on row 0 with the
            // list's handle, as a click by the user would reach it.
            d.window()->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(),
                                    list->GetSafeHwnd().toLParam());
            d.click(KxRecordDialog::kEditId);
            d.click(IDOK);
        });
        modal.onModal(KxRecordEventDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        // Stays 0 if the tool's dialog does not open or is not a KxDialog, so the check for 999
        // also fails in these cases.
        unsigned helpId = 0;
        modal.onModal(dialog->templateId, [&](kxw::test::UiProbe& d) {
            if (auto* box = dynamic_cast<KxDialog*>(d.window())) helpId = box->GetHelpID();
            d.click(dialog->okId);
        });
        // Three scripts must be used up by this call. A dialog that was skipped leaves its script
        // unused and is found by the next check.
        macro.Edit(view);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << "the step's own dialog opened";
        EXPECT_EQ(helpId, 999u) << "the dialog edits a recorded step";
        ASSERT_EQ(macro.GetCount(), 1);
        EXPECT_EQ(macro.GetAt(0)->Format(), line) << "OK without a change gives the step back as it was";
        macro.SetModified(0);
    }
}

TEST(TaveroMacroStepsTest, TheMacroFileDialogListsMacroFilesInAnyLetterCase)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    for (const QString& name : {QStringLiteral("Upper.CER"), QStringLiteral("lower.cer"), QStringLiteral("Mixed.Cer")})
        root.WriteWork(name, MacroFile(QStringLiteral("20+65")));
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    macro.SetFileName(root.Work() + QStringLiteral("Upper.CER"));
    QStringList listed;
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        auto* list = dynamic_cast<kxw::ListViewCtrl*>(d.ctrl(1154));
        ASSERT_TRUE(list);
        for (int row = 0; row < list->GetItemCount(); ++row)
            listed << list->GetItemText(row, 0);
        // The rows are read before the dialog is ended, and Cancel leaves the macro without steps
        // from any of the files.
        d.click(IDCANCEL);
    });
    macro.LoadFromDialog();
    // Sorted without regard to case, so the order in the dialog is not tested. With a plain sort
    // the capitals would come first and lower.cer last. The a.txt in the same folder must not turn
    // up.
    listed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, (QStringList{"lower.cer", "Mixed.Cer", "Upper.CER"})) << "the folder shows its macros only";
}

TEST(TaveroMacroStepsTest, TheMacroKeysReachTheMenuWhileAViewHasTheFocus)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "one\r\ntwo\r\nthree\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    QMainWindow* window = app.GetMainFrameWnd()->GetMainWindow();
    window->show();
    window->activateWindow();
    // Shortcuts are delivered to the active window, so the keys below must wait until the window
    // really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    TaveroView* view = app.GetActiveEditView();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    KxRecordData* macro = tavero::TaveroMacroCommands::Macro();
    ASSERT_TRUE(macro);
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(view->IsRecording()) << "Ctrl+T starts the recording";
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClicks(view, QStringLiteral("#"));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(view->IsRecording()) << "Ctrl+Shift+T stops it";
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#one\r\ntwo\r\nthree\r\n"));

    // The recorded Down has left the caret on the second line. One pass is Home, the character and
    // Down: it marks \"two\" and leaves the caret on \"three\", where the run until the end then
    // begins.
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#one\r\n#two\r\nthree\r\n")) << "F5 once";
    // The next key is sent to the view as well, so the focus must be back before it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view; }, 2000))
        << "the view has the focus again after the run";
    QTest::keyClick(view, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("#one\r\n#two\r\n#three\r\n"))
        << "Shift+F5 until the end";
    macro->SetModified(0);
    app.GetTextDoc(0)->SetModifiedFlag(false);
}
