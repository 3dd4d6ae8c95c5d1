// Line reformatting in an editor window with the recipes of a definitions file "EdiUmf.DAT": a field-form
// recipe reshapes a small file (constant with a character code, right-justified copy, element by separator,
// line access "-1" and "a2", a term in a mask, a copy range beyond a short line) in one undo step; a
// column-form recipe is written back in the field form; overlapping target columns are refused before the
// run; a replayed "EditUmf" step runs the named recipe.
#include "editor/ui/KxEditUmformExec.h"
#include "KxEditCoreWindowTest.h"
#include "KxTestEnv.h"
#include "editor/CUmformung.h"
#include "editor/KxRecordEvents.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxUmformData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <memory>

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
    std::unique_ptr<KxRecordEvent> step = Parse(QStringLiteral("EditUmf") + field + "PUNKT" + field + "0");
    auto* umf = dynamic_cast<KxUmfEvent*>(step.get());
    ASSERT_TRUE(umf);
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
