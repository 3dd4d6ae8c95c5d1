// Searching and changing texts over several plans: the plan's texts ordered by x (equal x keep their order),
// find next that goes on with the next text after a find but within the text after a replace, the end reported
// once and the search started again, templates, number rounding in the three kinds, replace all with its total
// and its warning, hand editing only at a match, and the write of the pending texts as one undo group per plan
// under one undo id that undoes to sheets saving as before; a plan that refuses its undo group leaves every plan
// unwritten.
//
// Oracles (python3): the totals are sum(t.count("X") for t in texts) over the ticked plans' texts. The roundings:
//   "DIN" Decimal(s).quantize(q, ROUND_HALF_UP), "Geodätisch" Decimal(s).quantize(q, ROUND_HALF_EVEN),
//   "EDV" (half up on the binary value) Decimal(float(s)).quantize(q, ROUND_HALF_UP):
//   12.25 -> 12.3, 12.2, 12.3;  2.675 -> 2.68, 2.68, 2.67 (float 2.675 is 2.67499999...);  9.96 -> 10.0.

#include "selection/KxTextReplaceEngine.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "selection/KxMultiPlanUndo.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace kxtextreplaceenginetest
{
using E = KxTextReplaceEngine;

/// A text element at (x, 1) with the text, on the sheet's view layer, appended without undo.
tagDRAWDESC* AddText(KxDrawSheet* sheet, double x, const QString& text)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = 1.0;
    d[KxDrawDesc::kTextHeight] = 0.25;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    std::memcpy(target, text.utf16(), sizeof(char16_t) * std::size_t(text.size()));
    target[text.size()] = 0;
    e->nInfo = 11;
    e->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->AddElement(e, 0);
    return e;
}

QString TextOf(tagDRAWDESC* e)
{
    double* d = nullptr;
    return QString::fromUtf16(KxDrawBase::GetPointersOfElement(e, &d));
}

/// The texts of the sheet's text elements in drawing order.
QStringList Texts(KxDrawSheet* sheet)
{
    QStringList texts;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText) texts << TextOf(e);
    return texts;
}

class KxTextReplaceEngineTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        a = AddSheet(QStringLiteral("A"));
        b = AddSheet(QStringLiteral("B"));
        c = AddSheet(QStringLiteral("C"));
        AddText(a, 5.0, QStringLiteral("X2"));
        AddText(a, 1.0, QStringLiteral("aXbXc"));
        AddText(b, 2.0, QStringLiteral("ohne"));
        AddText(b, 3.0, QStringLiteral("XbX"));
        AddText(c, 1.0, QStringLiteral("XXX"));
    }
    /// The engine over A, B, C with A and B ticked, A current.
    E& Engine(int task, const QString& search, const QString& replace = QString())
    {
        engine.SetPlans({{a, 1}, {b, 1}, {c, 0}}, a);
        E::Options options;
        options.task = task;
        options.search = search;
        options.replace = replace;
        engine.SetOptions(options);
        return engine;
    }
    QByteArray Saved(KxDrawSheet* s, const QString& name)
    {
        const QString path = dir.filePath(name);
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        std::int64_t viewports = 0;
        s->SaveMetaFile(&file, s->GetName(), &viewports, 0, 1, 1, 0, 0, feedback);
        file.Close();
        QFile read(path);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    KxDrawSheet* a = nullptr;
    KxDrawSheet* b = nullptr;
    KxDrawSheet* c = nullptr;
    KxRecordingFeedback feedback;
    E engine{feedback};
    QTemporaryDir dir;
};

TEST_F(KxTextReplaceEngineTest, ThePlansTextsAreOrderedByXAndEqualXKeepTheirOrder)
{
    tagDRAWDESC* first = AddText(a, 1.0, QStringLiteral("zweite bei 1"));
    AddText(a, 0.5, QStringLiteral("ganz links"));
    E::TextList list;
    std::vector<std::int64_t> byX;
    ASSERT_EQ(E::BuildTextList(a, list, &byX), 4);
    ASSERT_EQ(byX.size(), 4u);
    // The list keeps the drawing order, the search order is by x.
    EXPECT_EQ(list[2].pElement, first);
    EXPECT_EQ(list[3].strText, QStringLiteral("ganz links"));
    EXPECT_EQ(list[std::size_t(byX[0])].strText, QStringLiteral("ganz links"));
    EXPECT_EQ(list[std::size_t(byX[1])].strText, QStringLiteral("aXbXc"));
    EXPECT_EQ(list[std::size_t(byX[2])].pElement, first);
    EXPECT_EQ(list[std::size_t(byX[3])].strText, QStringLiteral("X2"));
    EXPECT_EQ(list[std::size_t(byX[1])].bChanged, 0);
    engine.SetPlans({{a, 1}}, a);
    EXPECT_EQ(engine.GetItem(a, 0)->strText, QStringLiteral("ganz links"));
    EXPECT_EQ(engine.GetItem(a, 2)->pElement, first);
    EXPECT_EQ(engine.GetItem(a, 4), nullptr);
}

TEST_F(KxTextReplaceEngineTest, FindGoesOnWithTheNextTextButReplaceWithinTheText)
{
    E& e = Engine(E::kReplace, QStringLiteral("X"), QStringLiteral("Y"));
    ASSERT_EQ(e.FindNext(), E::kMatch);
    EXPECT_EQ(e.GetShownText(), QStringLiteral("aXbXc"));
    EXPECT_EQ(e.GetFoundPos(), 1);
    EXPECT_EQ(e.GetFoundLength(), 1);
    ASSERT_EQ(e.FindNext(), E::kMatch);
    EXPECT_EQ(e.GetShownText(), QStringLiteral("X2"));

    e.ResetSearch();
    ASSERT_EQ(e.FindNext(), E::kMatch);
    ASSERT_EQ(e.Replace(), 1);
    EXPECT_EQ(e.GetShownText(), QStringLiteral("aYbXc"));
    EXPECT_EQ(e.GetFoundPos(), 3);
    EXPECT_EQ(e.GetChangedCount(), 1);
    // Nothing in the plan has changed yet.
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("X2"), QStringLiteral("aXbXc")}));
}

TEST_F(KxTextReplaceEngineTest, TheEndIsReportedOnceAndTheNextFindStartsAgain)
{
    E& e = Engine(E::kReplace, QStringLiteral("X"));
    // A: aXbXc, X2; B: XbX (C is not ticked).
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(e.FindNext(), E::kMatch) << i;
    EXPECT_EQ(e.GetCurrentPlan(), b);
    EXPECT_EQ(e.FindNext(), E::kEndReported);
    EXPECT_EQ(e.GetEndFlag(), 1);
    EXPECT_EQ(e.GetFoundPos(), -1);
    ASSERT_EQ(e.FindNext(), E::kMatch);
    EXPECT_EQ(e.GetCurrentPlan(), a);
    EXPECT_EQ(e.GetShownText(), QStringLiteral("aXbXc"));
    EXPECT_EQ(e.GetEndFlag(), 0);

    // Another search text starts again from the first ticked plan.
    ASSERT_EQ(e.FindNext(), E::kMatch);
    ASSERT_EQ(e.FindNext(), E::kMatch);
    ASSERT_EQ(e.GetCurrentPlan(), b);
    E::Options options = e.GetOptions();
    options.search = QStringLiteral("b");
    e.SetOptions(options);
    ASSERT_EQ(e.FindNext(), E::kMatch);
    EXPECT_EQ(e.GetCurrentPlan(), a);
    EXPECT_EQ(e.GetShownText(), QStringLiteral("aXbXc"));
}

TEST_F(KxTextReplaceEngineTest, ReplacementsTemplatesAndNumbers)
{
    std::int64_t start = 0;
    EXPECT_EQ(E::BuildReplacement(E::kReplace, QStringLiteral("aXbXc"), 1, 1, QStringLiteral("YY"), &start),
              QStringLiteral("aYYbXc"));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(E::BuildReplacement(E::kWrite, QStringLiteral("Haus 12"), 5, 2, QStringLiteral("<*> (<?>)"), &start),
              QStringLiteral("Haus 12 (12)"));
    EXPECT_EQ(start, 12);
    EXPECT_EQ(E::BuildReplacement(E::kWrite, QStringLiteral("Haus"), 0, 1, QStringLiteral("<a<*<*>"), &start),
              QStringLiteral("<a<*Haus"));

    struct Find
    {
        const char* text;
        int decimals;
        std::int64_t start;
        std::int64_t position;
    };
    for (const Find& f : {Find{"12.345", 3, 0, 2}, Find{"1.2345", 3, 0, -1}, Find{"a.12 b.123", 3, 0, 6},
                          Find{".50 m", 2, 0, 0}, Find{"1.5 2.5", 1, 2, 5}, Find{"7.", 0, 0, 1}}) {
        std::int64_t length = 0;
        EXPECT_EQ(E::FindNumber(QString::fromUtf8(f.text), f.decimals, f.start, &length), f.position) << f.text;
        if (f.position >= 0) EXPECT_EQ(length, f.decimals + 1) << f.text;
    }

    struct Round
    {
        const char* text;
        int oldDigits;
        int newDigits;
        int rounding;
        const char* rounded;
    };
    for (const Round& r :
         {Round{"12.345", 3, 1, 0, "12.3"}, Round{"9.96", 2, 1, 0, "10.0"}, Round{"12.25", 2, 1, 0, "12.3"},
          Round{"12.25", 2, 1, 1, "12.3"}, Round{"12.25", 2, 1, 2, "12.2"}, Round{"2.675", 3, 2, 0, "2.67"},
          Round{"2.675", 3, 2, 1, "2.68"}, Round{"2.675", 3, 2, 2, "2.68"}, Round{"4.5", 1, 0, 0, "5"}}) {
        const QString text = QString::fromUtf8(r.text);
        std::int64_t length = 0;
        std::int64_t position = E::FindNumber(text, r.oldDigits, 0, &length);
        ASSERT_GE(position, 0) << r.text;
        EXPECT_EQ(E::RoundNumber(text, &position, &length, r.newDigits, r.rounding), QString::fromUtf8(r.rounded))
            << r.text << " kind " << r.rounding;
        EXPECT_EQ(position, 0) << r.text;
        EXPECT_EQ(length, text.size()) << r.text;
    }
}

TEST_F(KxTextReplaceEngineTest, ReplaceAllCountsEveryChangeAndAWriteHappensOncePerPass)
{
    // python3: sum(t.count("X") for t in ["X2", "aXbXc", "ohne", "XbX"]) == 5 (C is not ticked).
    AddText(c, 9.0, QStringLiteral("Haus 12"));
    E& e = Engine(E::kReplace, QStringLiteral("X"), QStringLiteral("XX"));
    EXPECT_EQ(e.ReplaceAll(), 5);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawMult"));
    EXPECT_EQ(feedback.Questions()[0].question.textId, E::kTotalText);
    EXPECT_EQ(feedback.Questions()[0].question.args.size(), 2);
    EXPECT_EQ(e.GetItem(b, 1)->strText, QStringLiteral("XXbXX"));
    EXPECT_EQ(e.GetTextList(c), e.GetTextList(c));
    EXPECT_EQ(E::CountChanged(*e.GetTextList(c)), 0);

    engine.SetPlans({{c, 1}}, c);
    E::Options options;
    options.task = E::kWrite;
    options.search = QStringLiteral("12");
    options.replace = QStringLiteral("<*> (<?>)");
    engine.SetOptions(options);
    EXPECT_EQ(engine.ReplaceAll(), 1);
    EXPECT_EQ(engine.GetItem(c, std::int64_t(engine.GetTextList(c)->size()) - 1)->strText, QStringLiteral("Haus 12 (12)"));

    // Nothing changes: the warning.
    options.task = E::kReplace;
    options.search = QStringLiteral("fehlt");
    engine.SetOptions(options);
    EXPECT_EQ(engine.ReplaceAll(), 0);
    EXPECT_EQ(feedback.Questions().back().question.textId, E::kNoChangeText);
}

TEST_F(KxTextReplaceEngineTest, RoundingTooManyDecimalsAndHandEditing)
{
    AddText(c, 2.0, QStringLiteral("H=-12.345 m, 1.2345"));
    engine.SetPlans({{c, 1}}, c);
    E::Options options;
    options.task = E::kRound;
    options.oldDigits = 3;
    options.newDigits = 1;
    engine.SetOptions(options);
    EXPECT_EQ(engine.ReplaceAll(), 1);
    EXPECT_EQ(engine.GetItem(c, std::int64_t(engine.GetTextList(c)->size()) - 1)->strText,
              QStringLiteral("H=-12.3 m, 1.2345"));

    options.oldDigits = 13;
    engine.SetOptions(options);
    EXPECT_EQ(engine.FindNext(), E::kRefused);

    options.task = E::kEdit;
    options.search = QStringLiteral("XXX");
    engine.SetOptions(options);
    EXPECT_EQ(engine.EditPending(QStringLiteral("nichts")), 0);
    ASSERT_EQ(engine.FindNext(), E::kMatch);
    EXPECT_EQ(engine.EditPending(QStringLiteral("neu")), 1);
    EXPECT_EQ(engine.GetShownText(), QStringLiteral("neu"));
}

TEST_F(KxTextReplaceEngineTest, OnlySelectedTextsAreSearchedAndReplaceThatChangesNothingWarns)
{
    tagDRAWDESC* selected = nullptr;
    for (tagDRAWDESC* e = a->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText && TextOf(e) == QStringLiteral("X2")) selected = e;
    a->SelectElement(selected);
    E& e = Engine(E::kReplace, QStringLiteral("X"), QStringLiteral("X"));
    E::Options options = e.GetOptions();
    options.onlySelected = 1;
    e.SetOptions(options);
    ASSERT_EQ(e.FindNext(), E::kMatch);
    EXPECT_EQ(e.GetHighlighted(), selected);
    EXPECT_EQ(e.Replace(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, E::kNoChangeText);
    a->ClearSelection();
}

TEST_F(KxTextReplaceEngineTest, WriteAllGivesEachPlanOneGroupUnderOneIdAndUndoesToTheSavedSheets)
{
    const QByteArray savedA = Saved(a, QStringLiteral("a0.mf"));
    const QByteArray savedB = Saved(b, QStringLiteral("b0.mf"));
    E& e = Engine(E::kReplace, QStringLiteral("X"), QString());
    ASSERT_EQ(e.ReplaceAll(), 5);
    EXPECT_EQ(e.WriteAll(4711), 3);
    // "X2" -> "2", "aXbXc" -> "abc", "XbX" -> "b"; "XXX" in C is untouched.
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("2"), QStringLiteral("abc")}));
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("ohne"), QStringLiteral("b")}));
    EXPECT_EQ(Texts(c), QStringList{QStringLiteral("XXX")});
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 1), 4711u);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(b, 1), 4711u);
    EXPECT_EQ(KxMultiPlanUndo::GetActionDistance(a, 1, 4711), 0);

    double x = 0.0;
    double y = 0.0;
    a->EditUndo(&x, &y);
    b->EditUndo(&x, &y);
    EXPECT_EQ(Saved(a, QStringLiteral("a1.mf")), savedA);
    EXPECT_EQ(Saved(b, QStringLiteral("b1.mf")), savedB);
}

TEST_F(KxTextReplaceEngineTest, AnEmptiedTextIsRemovedAndARefusedGroupWritesNothing)
{
    E& e = Engine(E::kWrite, QStringLiteral("ohne"), QString());
    ASSERT_EQ(e.ReplaceAll(), 1);
    EXPECT_EQ(e.ApplyChanges(b, 0), 1);
    EXPECT_EQ(Texts(b), QStringList{QStringLiteral("XbX")});

    // B asks whether its large group shall be undoable, and the user cancels: A, whose group opened first, stays
    // unwritten too.
    AddText(b, 7.0, QStringLiteral("X"));
    E fresh(feedback);
    fresh.SetPlans({{a, 1}, {b, 1}}, a);
    E::Options options;
    options.search = QStringLiteral("X");
    options.replace = QStringLiteral("Z");
    fresh.SetOptions(options);
    ASSERT_EQ(fresh.ReplaceAll(), 6);
    b->GetUndo(1)->SetGroupSize(1);
    feedback.AnswerNext(2);
    const std::int64_t undoPosA = a->GetUndo(1)->GetPos();
    EXPECT_EQ(fresh.WriteAll(99), -1);
    EXPECT_EQ(Texts(a), (QStringList{QStringLiteral("X2"), QStringLiteral("aXbXc")}));
    EXPECT_EQ(Texts(b), (QStringList{QStringLiteral("XbX"), QStringLiteral("X")}));
    EXPECT_EQ(a->GetUndo(1)->GetPos(), undoPosA);
    EXPECT_EQ(KxMultiPlanUndo::GetUndoRecordID(a, 1), 0u);
}
} // namespace kxtextreplaceenginetest
