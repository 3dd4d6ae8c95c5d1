// Line reformatting in an editor window with the recipes of a definitions file "EdiUmf.DAT": a field-form
// recipe reshapes a small file (constant with a character code, right-justified copy, element by separator,
// line access "-1" and "a2", a term in a mask, a copy range beyond a short line) in one undo step; a
// column-form recipe is written back in the field form; overlapping target columns are refused before the
// run; a replayed "EditUmf" step runs the named recipe. The setters of a partial keep their columns' limits.
#include "editor/ui/KxEditUmformExec.h"
#include "KxEditCoreWindowTest.h"
#include "KxTestEnv.h"
#include "editor/CUmformung.h"
#include "editor/KxRecordEvents.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxUmformData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <memory>
#include <string>

namespace
{
const std::u16string kSource = u"P1  ;12;Nord\r\nP22 ;34;Sued\r\nQ333;05;x\r\n";

/// The output of the recipe PUNKT, column by column: 1-3 "<#65>BC" interpreted, 5-12 columns 1-4 right,
/// 14-18 element 3 of ";", 20-23 columns 1-4 of the line before, 25-28 columns 1-4 of line 2, 30-35 [6-7]*2 in
/// "###.##", 37-40 columns 10-13 left (nothing on the third line, which is shorter).
const std::u16string kReformatted = u"ABC       P1 Nord       P22   24.00 ord \r\n"
                                    u"ABC      P22 Sued  P1   P22   68.00 ued \r\n"
                                    u"ABC     Q333 x     P22  P22   10.00     \r\n";

class EditUmformExecTest : public kxtest::EditCoreWindowTest
{
protected:
    void SetUp() override
    {
        kxtest::EditCoreWindowTest::SetUp();
        definitions.SetFeedback(&feedback);
        definitions.SetFileNames(QString(), kxtest::DataPath(QStringLiteral("ediumf/EdiUmf.DAT")), QString(),
                                 QString(), 0);
        definitions.LoadData(0);
    }
    std::unique_ptr<KxRecordEvent> Parse(const QString& line)
    {
        int errors = 0;
        return KxRecordEvents::ParseRecordEvent(line, &errors, QString(), feedback);
    }
    std::u16string Text()
    {
        std::u16string text(size_t(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }

    KxRecordingFeedback feedback;
    KxUmformData definitions{false};
};
} // namespace

TEST_F(EditUmformExecTest, AFieldFormRecipeReshapesTheLinesInOneUndoStep)
{
    Open(kSource);
    CUmformung* recipe = definitions.FindUmformung(QStringLiteral("punkt"));
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->Partial(2).GetName(), QStringLiteral("Nummer"));
    EXPECT_EQ(recipe->Partial(1).GetName(), QStringLiteral("Kopiere Textbereich"));
    KxEditUmformExec exec(*core, feedback, &definitions);
    EXPECT_EQ(exec.ExecuteLineUmform(0, recipe, nullptr, 0.0, 100.0, 1, nullptr), 1);
    EXPECT_EQ(Text(), kReformatted);
    EXPECT_GE(base.UndoEdit(nullptr), 0);
    EXPECT_EQ(Text(), kSource);
    EXPECT_FALSE(base.CanUndo());
}

TEST_F(EditUmformExecTest, RecipesAreWrittenInTheFieldFormAndReadBackIdentical)
{
    const QString field(QChar(127));
    CUmformung* old = definitions.FindUmformung(QStringLiteral("ALT"));
    ASSERT_TRUE(old) << "column form: name in columns 1 to 24";
    EXPECT_EQ(old->Count(), 2) << "the record of type 'Q' ends the recipe";
    EXPECT_EQ(old->FormatLine(), field + "ALT" + field + "0|" + field + "1-3" + field + "XYZ" + field + "0" + field +
                                     "1|" + field + "5-8" + field + "1-4" + field + "2" + field + field);
    for (const char* name : {"ALT", "PUNKT", "DOPPELT"}) {
        const QString line = definitions.FindUmformung(QLatin1String(name))->FormatLine();
        CUmformung again;
        again.Load(line);
        EXPECT_EQ(again.FormatLine(), line) << name;
        EXPECT_FALSE(again.IsModified()) << name;
    }
}

TEST_F(EditUmformExecTest, OverlappingTargetColumnsAreRefusedBeforeTheRun)
{
    Open(kSource);
    CUmformung* recipe = definitions.FindUmformung(QStringLiteral("DOPPELT"));
    ASSERT_TRUE(recipe);
    KxEditUmformExec exec(*core, feedback, &definitions);
    EXPECT_EQ(exec.ExecuteLineUmform(0, recipe, nullptr, 0.0, 100.0, 1, nullptr), 0);
    EXPECT_EQ(Text(), kSource);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Die Zielspalte 5 ist von zwei Teilumformungen belegt. Bitte bereinigen Sie den Fehler."));
    EXPECT_EQ(recipe->CheckTargetColumns(1, 0, -1, feedback), 8) << "a negative report mode computes the width";
}

TEST_F(EditUmformExecTest, AReplayedStepRunsTheNamedRecipeOrSaysItIsMissing)
{
    Open(kSource);
    KxEditUmformExec exec(*core, feedback, &definitions);
    const QString field(QChar(127));
    std::unique_ptr<KxRecordEvent> step = Parse(QStringLiteral("EditUmf") + field + "PUNKT  " + field + "0");
    auto* umf = dynamic_cast<KxUmfEvent*>(step.get());
    ASSERT_TRUE(umf);
    EXPECT_EQ(umf->GetText(0), QStringLiteral("PUNKT")) << "the name without its trailing blanks";
    EXPECT_EQ(exec.ExecuteLineUmform(0, nullptr, nullptr, 0.0, 100.0, 0, umf), 1);
    EXPECT_EQ(Text(), kReformatted);
    EXPECT_TRUE(feedback.Messages().isEmpty());

    std::unique_ptr<KxRecordEvent> missing = Parse(QStringLiteral("EditUmf") + field + "FEHLT" + field + "0");
    EXPECT_EQ(exec.ExecuteLineUmform(0, nullptr, nullptr, 0.0, 100.0, 0, dynamic_cast<KxUmfEvent*>(missing.get())),
              0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("Die Umformung mit Namen FEHLT wurde nicht gefunden. Die "
                                                          "Aufgabe kann daher nicht ausgeführt werden."));
}

TEST(UmformungLine, EachPartialWritesItsTargetColumnsAsTheRulesSay)
{
    struct Case
    {
        const char* what;
        const char* record; // the records after the name, "~" standing for character 127
        const char* line;
        const char16_t* output;
    };
    const Case cases[] = {
        {"copy range beyond a line of 8 characters", "1|~1-10~5-14~0~~", "abcdefgh", u"efgh      "},
        {"copy range on a line shorter than its start", "1|~1-10~5-14~0~~", "abc", u"          "},
        {"element 3 of a;;c", "2|~1-3~3~59~0~~", "a;;c", u"c  "},
        {"element 2 of a;;c is empty", "2|~1-3~2~59~0~~", "a;;c", u"   "},
        {"right justification", "1|~1-5~1-4~2~~", "ab  ", u"   ab"},
        {"unchanged justification", "1|~1-5~1-4~1~~", "ab  ", u"ab   "},
        {"left justification", "1|~1-5~1-4~0~~", "  ab", u"ab   "},
        {"a code sequence with interpretation", "0|~1-3~<#65>BC~1~", "", u"ABC"},
        {"a code sequence without interpretation", "0|~1-7~<#65>BC~0~", "", u"<#65>BC"},
        {"later partials overwrite earlier ones", "0|~1-4~xxxx~0~0|~3-4~yy~0~", "", u"xxyy"},
        {"a term in a mask", "3|~1-6~[1-3]/4~##.###~0~0~", "  5", u" 1.250"},
    };
    for (const Case& c : cases) {
        CUmformung recipe;
        recipe.Load(QString(QStringLiteral("~T~") + QLatin1String(c.record)).replace(QLatin1Char('~'), QChar(127)));
        KxRecordingFeedback feedback;
        const std::int64_t width = recipe.CheckTargetColumns(1, 0, -1, feedback);
        std::u16string output(size_t(width), u'?');
        recipe.ReformatLine(nullptr, 0, QLatin1String(c.line), {}, output.data(), width);
        EXPECT_EQ(output, c.output) << c.what;
    }
}

TEST(UmformungLine, APartialNamedAsItsKindIsStoredWithoutAName)
{
    const QString field(QChar(127));
    CUmformung recipe;
    recipe.Load(field + "T" + field + "1|Kopiere Textbereich" + field + "1-4" + field + "1-4" + field + "0" + field +
                field + "1|Eigen|er" + field + "5-8" + field + "1-4" + field + "0" + field + field);
    ASSERT_EQ(recipe.Count(), 2);
    EXPECT_FALSE(recipe.Partial(0).HasOwnName());
    EXPECT_EQ(recipe.Partial(0).GetName(), QStringLiteral("Kopiere Textbereich"));
    EXPECT_EQ(recipe.Partial(1).GetName(), QStringLiteral("Eigen")) << "the name ends at the next bar";
    EXPECT_TRUE(recipe.FormatLine().startsWith(field + "T" + field + "1|" + field));
}

TEST(UmformungLine, AFieldEndInAColumnFormTextDoesNotSplitTheRecordItIsWrittenIn)
{
    CUmformung old;
    ASSERT_EQ(old.LoadOld(QStringLiteral("ALT").leftJustified(24) + QStringLiteral("-  1  4A") + QChar(127) +
                          QStringLiteral("BC")),
              1);
    CUmformung again;
    again.Load(old.FormatLine());
    EXPECT_EQ(again.FormatLine(), old.FormatLine());
    ASSERT_EQ(again.Count(), 1);
    std::u16string output(4, u'?');
    again.ReformatLine(nullptr, 0, QString(), {}, output.data(), 4);
    EXPECT_EQ(output, u"A BC");
}

TEST(TeilUmformungSetters, ValuesOutOfTheirRangeAreRefusedAndChangeNothing)
{
    struct Case
    {
        int kind;
        const char* setter;
        std::int64_t value;
        int accepted;
    };
    // Target 1..999 with the end not below the start (the start is 5 here); source end 0 or from the source
    // start (3 here) to 999; a separator 1..255.
    const Case cases[] = {
        {1, "targetStart", 0, 0},   {1, "targetStart", 999, 1}, {1, "targetStart", 1000, 0},
        {1, "targetEnd", 4, 0},     {1, "targetEnd", 5, 1},     {1, "targetEnd", 1000, 0},
        {1, "sourceEnd", 0, 1},     {1, "sourceEnd", 2, 0},     {1, "sourceEnd", 999, 1},
        {2, "sourceEnd", 0, 0},     {2, "sourceEnd", 255, 1},   {2, "sourceEnd", 256, 0},
    };
    for (const Case& c : cases) {
        CTeilUmformung partial(c.kind);
        ASSERT_EQ(partial.SetTargetStart(5), 1);
        ASSERT_EQ(partial.SetTargetEnd(20), 1);
        ASSERT_EQ(partial.SetSourceStart(3), 1);
        const std::string setter = c.setter;
        const std::int64_t before = setter == "targetStart" ? partial.GetTargetStart()
                                    : setter == "targetEnd"  ? partial.GetTargetEnd()
                                                             : partial.GetSourceEnd();
        const int result = setter == "targetStart" ? partial.SetTargetStart(c.value)
                           : setter == "targetEnd" ? partial.SetTargetEnd(c.value)
                                                   : partial.SetSourceEnd(c.value);
        const std::int64_t after = setter == "targetStart" ? partial.GetTargetStart()
                                   : setter == "targetEnd"  ? partial.GetTargetEnd()
                                                            : partial.GetSourceEnd();
        EXPECT_EQ(result, c.accepted) << c.kind << " " << setter << " " << c.value;
        EXPECT_EQ(after, c.accepted ? c.value : before) << c.kind << " " << setter << " " << c.value;
    }
}

TEST(TeilUmformungSetters, DefaultNamesAndTheElementColumnsOfALine)
{
    const char* names[] = {"Konstanter Text", "Kopiere Textbereich", "Kopiere Textelement", "Mathematische Formel"};
    for (int kind = 0; kind < 4; ++kind) {
        CTeilUmformung partial(kind);
        EXPECT_EQ(partial.GetName(), QString::fromUtf8(names[kind]));
        partial.SetName(QString::fromUtf8(names[kind]));
        EXPECT_FALSE(partial.HasOwnName()) << names[kind];
    }
    CTeilUmformung element(2);
    ASSERT_EQ(element.SetSourceEnd(';'), 1);
    const QString line = QStringLiteral("ab;;cde;f");
    const std::int64_t expected[][3] = {{1, 1, 2}, {2, 4, 3}, {3, 5, 7}, {4, 9, 9}, {5, 1, 0}};
    for (const auto& [number, start, end] : expected) {
        ASSERT_EQ(element.SetSourceStart(number), 1);
        EXPECT_EQ(element.GetSourceStart(&line), start) << number;
        EXPECT_EQ(element.GetSourceEnd(&line), end) << number;
    }
    CTeilUmformung term(3);
    EXPECT_EQ(term.GetText(), QStringLiteral("[1-10] * 1.0 + 0.0"));
    EXPECT_EQ(term.GetText(true), QStringLiteral("######.###"));
}
