// Tests of the drawing document's profile plans: reconnecting sheets by plan name (asked once per run), the
// elements a reconnected sheet keeps, failures that leave no sheet behind, the edits over a selection of sheets
// with their shared undo id, kind filter, stop at a failure and summary, the state tests and the exchange commands.

#include "document/KxDrawDoc.h"

#include "KxDrawSheetTestSupport.h"
#include "KxProjectTestSupport.h"
#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxTestSheetList.h"
#include "utilities/KxArrays.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
const double kProfileDocParams[8] = {500.0, 800.0, 0.5, 0.0, 0.0, 0.5, 42.0, 29.7};

/// A profile set whose kind, state and answers a test sets; it draws one symbol on the layer "PROFIL" (after
/// clearing the sheet, as a profile drawing does) and records the edits it is asked for with their undo id.
class KxDocTestProfileSet : public kxsheettest::KxFakeProfileSet
{
public:
    KxDocTestProfileSet(QString name, int id, int type, KxLayer* layer)
        : m_name(std::move(name)), m_id(id), m_type(type), m_layer(layer)
    {
    }
    QString GetPlanName() const override { return m_name; }
    int GetID() const override { return m_id; }
    int GetType() const override { return m_type; }
    // Two plan types only: cross sections give 2 and every other kind gives 1.
    unsigned GetPlanType() const override { return m_type == kCrossSections ? 2u : 1u; }
    // A set that is not drawable returns before the sheet is cleared, so a failed drawing leaves
    // the sheet's elements as they were. A successful one wipes the sheet first, which means that
    // any older element found afterwards was put back by the document.
    int Draw(KxDrawSheet* sheet) override
    {
        if (!drawable) return 0;
        sheet->Clear(1);
        // The x of 100 marks the profile's own drawing; the tests place their other symbols at
        // small values such as 1, 5 and 6, so a list of x values shows which is which.
        tagDRAWDESC* e = kxsheettest::Symbol(100.0);
        e->pLayer = m_layer;
        sheet->AddElement(e, 0);
        return 1;
    }
    int GetModified() const override { return modified; }
    // The relation runs one way: a set is contiguous to those inserted in its own list, and they
    // do not answer the same about it unless they are filled too.
    int IsContiguous(const KxProfileSet* other) const override { return contiguous.count(other) ? 1 : 0; }
    void GetHorizons(int horizons[100]) const override
    {
        // Writes all 100 entries, so the caller's array needs no preparation. The default horizon
        // of -1 matches no index and gives all zeros, while 0 sets the first entry and 99 the
        // last.
        for (int i = 0; i < 100; ++i) horizons[i] = i == horizon ? 1 : 0;
    }
    int ReplacePoint(KxProfile*, const QString& name, double, double, const QString&, tag_OBJINFO*,
                     KxReports* reports, int recordUndo) override
    {
        return Edited(name, reports, recordUndo);
    }
    int AddProfileLine(KxCoorBase*, int, int, double, double, int, int, KxProfile*, int, int, const QString& name,
                       const QString&, tag_OBJINFO*, KxReports* reports, int recordUndo) override
    {
        return Edited(name, reports, recordUndo);
    }
    int AddStdProfile(KxProfile*, KxCoorBase*, double, double, int, int, tag_OBJINFO*, int, KxProfile*, int,
                      void* point, KxReports*, int recordUndo) override
    {
        // The pointer is recorded before the edit can fail, and no reports are handed on, so this
        // edit never writes an error even with writesError set.
        points.push_back(point);
        return Edited(QStringLiteral("Regelprofil"), nullptr, recordUndo);
    }
    // The counterpart of PtrToMem: this one leaves the set connected (status 1), the other leaves
    // it with copies (status 0). Both log their call, so the order of an exchange can be read from
    // one list.
    void ResetToPtr(int clearUndo) override
    {
        exchange << QStringLiteral("reset %1").arg(clearUndo);
        ptrStatus = 1;
    }
    int PtrToMem() override
    {
        exchange << QStringLiteral("copies");
        ptrStatus = 0;
        return 1;
    }

    /// The undo id of each edit's record and the names it was given.
    std::vector<std::uint64_t> undoIds;
    QStringList edits;
    QStringList exchange;
    std::vector<void*> points;
    std::set<const KxProfileSet*> contiguous;
    int drawable = 1;
    int fails = 0;
    int modified = 0;
    int horizon = -1;
    int writesError = 0;

private:
    // The common end of the edits. A failing set returns 0 before anything is recorded. Otherwise
    // the result is the caller's recordUndo, so an edit counts as successful only when the
    // document asks for an undo record.
    int Edited(const QString& name, KxReports* reports, int recordUndo)
    {
        if (fails) return 0;
        edits << name;
        // A real record is saved and the id of the newest one read back, which shows the undo id
        // the document had set on this memory at the moment of the edit.
        memory.SaveRecord(0, 0, 0, nullptr, 1);
        undoIds.push_back(memory.GetID(memory.GetCount() - 1));
        // Comes after the edit has been recorded and does not change the result: the plan reports
        // an error, yet the edit succeeds and the run goes on to the next sheet.
        if (writesError && reports) reports->WriteError(2, QStringLiteral("ProfSet"), QStringLiteral("Punkt fehlt"));
        return recordUndo;
    }

    QString m_name;
    int m_id;
    int m_type;
    KxLayer* m_layer;
};

/// The error file's summaries as they count (the base class gathers them), closed with a recorded text.
class KxProfileDocReports : public KxReports
{
public:
    int EndSumReport(const QString& text) override
    {
        closings << text;
        // The text is kept in closings and the base class receives an empty one, so the summary
        // still ends while the wording can be compared in the test.
        return KxReports::EndSumReport(QString());
    }
    QStringList closings;
};

class KxProfileDocApp : public KxDrawApp
{
public:
    KxFeedback& GetFeedback() override { return feedback; }
    // The cast holds because CreateReports below makes exactly this type; changing one means
    // changing the other.
    KxProfileDocReports& Reports() { return *static_cast<KxProfileDocReports*>(GetReports(1)); }
    KxRecordingFeedback feedback;

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxProfileDocReports>(); }
};

using KxProfileDocSheetList = KxTestSheetList;

class KxDrawDocProfilesTest : public ::testing::Test
{
protected:
    KxDrawDocProfilesTest() { kxtest::InstallWithDataFolders(app, temp.path() + u'/'); }

    /// A listed sheet without profile, with a symbol at x on each layer given.
    KxDrawSheet* AddPlainSheet(const QString& name, const std::vector<std::pair<double, KxLayer*>>& symbols)
    {
        KxDrawSheet* sheet = doc.StartSheet(kProfileDocParams, 0, kSheetCrossSection, name, -1);
        for (const auto& [x, layer] : symbols) {
            tagDRAWDESC* e = kxsheettest::Symbol(x, 3.0);
            e->pLayer = layer;
            sheet->AddElement(e, 0);
        }
        doc.EndSheet();
        return sheet;
    }
    /// A new set owned by the caller until the document takes it.
    static std::unique_ptr<KxDocTestProfileSet> NewSet(const QString& name, int id, int type, KxLayer* layer)
    {
        return std::make_unique<KxDocTestProfileSet>(name, id, type, layer);
    }
    /// A listed cross section (or plan of the type) showing a set of the pool; the set.
    KxDocTestProfileSet* AddPlan(const QString& name, int type = KxProfileSet::kCrossSections)
    {
        // The id of 1 matters: a cross section with id 0 does not count as connected. Tests that
        // need an unconnected plan or a run id build their set with NewSet instead.
        auto set = NewSet(name, 1, type, &profileLayer);
        // Taken before release(), which empties the unique_ptr; from then on the set belongs to
        // the document and this pointer only observes it.
        KxDocTestProfileSet* raw = set.get();
        EXPECT_EQ(doc.DrawProfile(set.release(), feedback), 1);
        return raw;
    }
    std::vector<KxDrawSheet*> Sheets()
    {
        std::vector<KxDrawSheet*> sheets;
        for (int i = 0; i < doc.GetSheetCount(-1); ++i) sheets.push_back(doc.GetSheet(i));
        return sheets;
    }
    static std::vector<double> Xs(const KxDrawSheet& sheet)
    {
        std::vector<double> xs;
        // Slot 0 of a symbol is its x. The values come in the order of the element chain, so
        // comparisons check the order of the elements as well as their number.
        for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) xs.push_back(KxDrawDesc::Slots(e)[0]);
        return xs;
    }

    QTemporaryDir temp;
    KxProfileDocApp app;
    // The layers are declared before the document and so destroyed after it, because sheet
    // elements and profile sets keep plain pointers to them.
    KxLayer ownLayer{QStringLiteral("EIGEN"), 0};
    KxLayer profileLayer{QStringLiteral("PROFIL"), 0};
    KxRecordingFeedback feedback;
    KxDrawDoc doc{KxCoreServices::Get()};
};
} // namespace

// ---- Making and reconnecting plans ------------------------------------------------------------------------------

TEST_F(KxDrawDocProfilesTest, ReconnectQuestionIsAskedAtMostOncePerRunOfPlans)
{
    for (const char* name : {"km 0+100", "km 0+120", "km 0+140"})
        AddPlainSheet(QString::fromLatin1(name), {{1.0, &ownLayer}});
    feedback.SetDefaultAnswer(1);
    // Each call to GetID gives the next number, and plans that carry the same number form one run.
    // The two plans below share it, so the second reuses the answer given for the first.
    const int first = doc.GetID();
    for (const char* name : {"km 0+100", "km 0+120"})
        ASSERT_EQ(doc.DrawProfile(NewSet(QString::fromLatin1(name), first, 3, &profileLayer).release(), feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 12404u);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
    EXPECT_EQ(doc.GetSheetCount(-1), 3) << "both plans went onto their existing sheets";

    const int second = doc.GetID();
    EXPECT_EQ(second, first + 1);
    // This name's sheet was taken by the first run and now shows a profile, so the plan gets a new
    // sheet: three sheets become four.
    ASSERT_EQ(doc.DrawProfile(NewSet(QStringLiteral("km 0+100"), second, 3, &profileLayer).release(), feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1) << "a sheet that shows a profile is not reused and asks nothing";
    EXPECT_EQ(doc.GetSheetCount(-1), 4);
    // The third sheet is still without profile, so it can be reconnected; with the new run id the
    // earlier answer no longer holds and the question count goes from 1 to 2.
    ASSERT_EQ(doc.DrawProfile(NewSet(QStringLiteral("km 0+140"), second, 3, &profileLayer).release(), feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 2) << "the new run asks again";
}

TEST_F(KxDrawDocProfilesTest, APlanOfANewNameNeverTakesTheCurrentSheet)
{
    KxDrawSheet* current = AddPlainSheet(QStringLiteral("Lageplan"), {{1.0, &ownLayer}});
    doc.SetSheet(doc.GetSheetIndex(current));
    // Any question would be answered with yes, so the untouched sheet below shows that nothing was
    // asked, not that reuse was declined.
    feedback.SetDefaultAnswer(1);
    ASSERT_EQ(doc.DrawProfile(NewSet(QStringLiteral("km 0+100"), doc.GetID(), 3, &profileLayer).release(), feedback),
              1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_FALSE(current->HasProfile());
    EXPECT_EQ(Xs(*current), std::vector<double>{1.0});
}

TEST_F(KxDrawDocProfilesTest, ReconnectedSheetKeepsElementsOnLayersTheDrawingDoesNotUse)
{
    // One symbol on each side of the rule: x = 5 on a layer the profile does not draw on, x = 6 on
    // the one it does. The new drawing adds x = 100, and of the old ones only 5 comes back, behind
    // it in the chain.
    KxDrawSheet* sheet = AddPlainSheet(QStringLiteral("km 0+100"), {{5.0, &ownLayer}, {6.0, &profileLayer}});
    // With a second sheet in the list, index 0 at the end really names the reconnected one.
    AddPlainSheet(QStringLiteral("andere"), {{1.0, &ownLayer}});
    feedback.AnswerNext(1);
    auto set = NewSet(QStringLiteral("km 0+100"), doc.GetID(), 3, &profileLayer);
    KxDocTestProfileSet* raw = set.get();
    ASSERT_EQ(doc.DrawProfile(set.release(), feedback), 1);
    EXPECT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_EQ(sheet->GetProfileSet(), raw);
    EXPECT_EQ(Xs(*sheet), (std::vector<double>{100.0, 5.0})) << "the old profile symbol goes, the user's stays";
    EXPECT_NEAR(KxDrawDesc::Slots(sheet->GetElements()->pNext)[1], 3.0, 1e-9);
    EXPECT_EQ(doc.GetSheetIndex(), 0) << "the reconnected sheet is current";
}

TEST_F(KxDrawDocProfilesTest, NewPlansAnswerMakesASheetBesideTheOneOfTheSameName)
{
    KxDrawSheet* old = AddPlainSheet(QStringLiteral("km 0+100"), {{5.0, &ownLayer}});
    // Declines the reconnection, so the same name ends up on two sheets: the old one keeps its
    // symbol and the new one at index 1 holds only the profile's.
    feedback.AnswerNext(-2);
    ASSERT_EQ(doc.DrawProfile(NewSet(QStringLiteral("km 0+100"), doc.GetID(), 3, &profileLayer).release(), feedback),
              1);
    ASSERT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_FALSE(old->HasProfile());
    EXPECT_EQ(Xs(*old), std::vector<double>{5.0});
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    EXPECT_EQ(Xs(*doc.GetSheet(1)), std::vector<double>{100.0});
}

TEST_F(KxDrawDocProfilesTest, APlanThatCannotBeDrawnLeavesNoSheetAndNoSet)
{
    KxDrawSheet* named = AddPlainSheet(QStringLiteral("km 0+100"), {{5.0, &ownLayer}});
    auto fresh = NewSet(QStringLiteral("km 0+200"), 0, 3, &profileLayer);
    fresh->drawable = 0;
    // The document takes the set even when it returns 0, so the test must not use or delete it
    // afterwards; the empty pool shows that none was kept.
    EXPECT_EQ(doc.DrawProfile(fresh.release(), feedback), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 0);

    feedback.AnswerNext(1);
    // The same failure on a sheet that existed before: only a sheet made for the plan is removed
    // again, while a reconnected one stays with its element.
    auto reconnected = NewSet(QStringLiteral("km 0+100"), doc.GetID(), 3, &profileLayer);
    reconnected->drawable = 0;
    EXPECT_EQ(doc.DrawProfile(reconnected.release(), feedback), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 1) << "a reconnected sheet stays in the list";
    EXPECT_EQ(Xs(*named), std::vector<double>{5.0});
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 0);
    EXPECT_EQ(doc.DrawProfile(nullptr, feedback), 0);
}

TEST_F(KxDrawDocProfilesTest, ASetThePoolHoldsIsNotDrawnAgainNorDeleted)
{
    KxDocTestProfileSet* set = AddPlan(QStringLiteral("km 1"));
    // A failed drawing normally disposes of the set passed in, but here the pool and a sheet still
    // refer to it, so it has to survive. Reading its plan name at the end touches the object once
    // more to show that it does.
    EXPECT_EQ(doc.DrawProfile(set, feedback), 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetProfileSet(), set) << "the sheet still shows the living set";
    EXPECT_EQ(set->GetPlanName(), QStringLiteral("km 1"));
}

TEST_F(KxDrawDocProfilesTest, DrawProfileWithoutAMakerGivesNull)
{
    // The maker is shared by all pools and outlasts a test, so the previous one is remembered here
    // and put back at the end.
    const KxProfilePool::Maker previous = KxProfilePool::SetMaker({});
    KxProfileSetRequest request;
    request.name = QStringLiteral("Achse 1");
    request.type = 3;
    EXPECT_EQ(doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback), nullptr);
    KxProfilePool::SetMaker(previous);
}

TEST_F(KxDrawDocProfilesTest, DrawProfileTakesTheSetOfTheMakerWithItsTitle)
{
    QString title;
    class TitledSet : public KxDocTestProfileSet
    {
    public:
        TitledSet(KxLayer* layer, QString* title)
            : KxDocTestProfileSet(QStringLiteral("Achse 1"), 0, 1, layer), m_title(title)
        {
        }
        // The set belongs to the document once it is made, so the title is written out to a string
        // of the test, which outlives the call.
        void SetTitle(const QString& text) override { *m_title = text; }

    private:
        QString* m_title;
    };
    // The maker refers to locals of this test, so it must not stay installed after the test
    // returns. It answers for type 1 only; the request for type 2 below gets no set, and
    // DrawProfile then returns null.
    const KxProfilePool::Maker previous =
        KxProfilePool::SetMaker([&](KxProfilePool&, const KxProfileSetRequest& request) -> KxProfileSet* {
            return request.type == 1 ? new TitledSet(&profileLayer, &title) : nullptr;
        });
    KxProfileSetRequest request;
    request.type = 1;
    KxProfileSet* set = doc.DrawProfile(request, QStringLiteral("Längsschnitt"), nullptr, nullptr, nullptr, nullptr,
                                        feedback);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(title, QStringLiteral("Längsschnitt"));
    EXPECT_EQ(doc.GetProfileSheet(set), doc.GetSheet(0));
    request.type = 2;
    EXPECT_EQ(doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback), nullptr);
    KxProfilePool::SetMaker(previous);
}

// ---- Edits over a selection of sheets ------------------------------------------------------------------------------

TEST_F(KxDrawDocProfilesTest, AnEditOverFivePlansSharesOneUndoIdAndOverOnePlanUsesNone)
{
    std::vector<KxDocTestProfileSet*> sets;
    for (int i = 0; i < 5; ++i) sets.push_back(AddPlan(QStringLiteral("km %1").arg(i)));
    doc.ReplaceProfPoint(nullptr, QStringLiteral("P1"), 1.0, 2.0, QString(), nullptr, Sheets());
    // The first plan's id stands for the whole group: it must not be 0, and the other four plans
    // must have recorded the same one.
    const std::uint64_t group = sets[0]->undoIds.at(0);
    EXPECT_NE(group, 0u);
    for (KxDocTestProfileSet* set : sets) {
        EXPECT_EQ(set->undoIds, std::vector<std::uint64_t>{group});
        // Saves a record outside any edit to see which id is in force now; 0 means that later
        // single records do not join the finished group.
        set->memory.SaveRecord(0, 0, 0, nullptr, 1);
        EXPECT_EQ(set->memory.GetID(set->memory.GetCount() - 1), 0u) << "the id is reset after the edit";
    }
    doc.ReplaceProfPoint(nullptr, QStringLiteral("P2"), 1.0, 2.0, QString(), nullptr, Sheets());
    EXPECT_NE(sets[0]->undoIds.at(1), group) << "a second edit, even within the same second, has its own id";
    // One sheet needs no grouping. This is the third edit that the plan at index 2 has seen, hence
    // the check of undoIds.at(2).
    doc.ReplaceProfPoint(nullptr, QStringLiteral("P3"), 1.0, 2.0, QString(), nullptr, {doc.GetSheet(2)});
    EXPECT_EQ(sets[2]->undoIds.at(2), 0u);
}

TEST_F(KxDrawDocProfilesTest, CrossSectionEditsPassOverOtherPlansWhileLineEditsTakeEvery)
{
    KxDocTestProfileSet* longSection = AddPlan(QStringLiteral("Achse 1"), 1);
    KxDocTestProfileSet* crossSection = AddPlan(QStringLiteral("km 0+100"));
    AddPlainSheet(QStringLiteral("Lageplan"), {{1.0, &ownLayer}});
    // The list holds a long section, a cross section and a sheet without profile; a point edit
    // reaches only the second of them.
    doc.ReplaceProfPoint(nullptr, QStringLiteral("P1"), 0.0, 0.0, QString(), nullptr, Sheets());
    EXPECT_TRUE(longSection->edits.isEmpty());
    EXPECT_EQ(crossSection->edits, QStringList{QStringLiteral("P1")});
    // The same three sheets with a line edit: now the long section is edited too, and the cross
    // section has both names in the order of the calls.
    doc.AddProfNew(nullptr, 0, 0, 0.0, 0.0, 0, 0, nullptr, 0, 0, QStringLiteral("HZ01"), QString(), nullptr, Sheets());
    EXPECT_EQ(longSection->edits, QStringList{QStringLiteral("HZ01")});
    EXPECT_EQ(crossSection->edits, (QStringList{QStringLiteral("P1"), QStringLiteral("HZ01")}));
}

TEST_F(KxDrawDocProfilesTest, AnEditStopsAtTheFirstFailingPlanAndClosesItsSummary)
{
    std::vector<KxDocTestProfileSet*> sets;
    for (int i = 0; i < 3; ++i) sets.push_back(AddPlan(QStringLiteral("km %1").arg(i)));
    // The middle plan fails, so the first keeps its edit, the third is never asked and nothing is
    // rolled back. The summary must still end, once, and with an empty text because no error was
    // written to it.
    sets[1]->fails = 1;
    doc.ReplaceProfPoint(nullptr, QStringLiteral("P1"), 0.0, 0.0, QString(), nullptr, Sheets());
    EXPECT_EQ(sets[0]->edits.size(), 1);
    EXPECT_TRUE(sets[2]->edits.isEmpty());
    EXPECT_EQ(app.Reports().IsRunningSumReport(), 0);
    EXPECT_EQ(app.Reports().closings, QStringList{QString()});
}

TEST_F(KxDrawDocProfilesTest, ASummaryThatCountedErrorsClosesWithTheErrorText)
{
    // The edit itself succeeds here; it is the error counted by the running summary that selects
    // the closing text, not the result of the edit.
    AddPlan(QStringLiteral("km 1"))->writesError = 1;
    doc.ReplaceProfPoint(nullptr, QStringLiteral("P1"), 0.0, 0.0, QString(), nullptr, Sheets());
    EXPECT_EQ(app.Reports().closings, QStringList{QStringLiteral("Es sind Fehler aufgetreten.")});
}

TEST_F(KxDrawDocProfilesTest, PointListSkipsSheetsWithoutAnEntryAndHandsTheEntryOn)
{
    std::vector<KxDocTestProfileSet*> sets;
    for (int i = 0; i < 3; ++i) sets.push_back(AddPlan(QStringLiteral("km %1").arg(i)));
    int point = 0;
    // The entries go by position with the sheets: the first and third receive the pointer, and the
    // null in the middle skips that sheet without ending the run.
    std::vector<void*> points{&point, nullptr, &point};
    doc.AddProfStandard(nullptr, nullptr, 0.0, 0.0, 0, 0, nullptr, 0, nullptr, 0, Sheets(), &points);
    EXPECT_EQ(sets[0]->points, std::vector<void*>{&point});
    EXPECT_TRUE(sets[1]->points.empty());
    EXPECT_EQ(sets[2]->points, std::vector<void*>{&point});
    EXPECT_TRUE(app.Reports().closings.isEmpty()) << "the standard profile writes no summary";
}

TEST_F(KxDrawDocProfilesTest, RemovalsOnTheCurrentSheetNeedASetThatSucceeds)
{
    KxUIntArray indices;
    EXPECT_EQ(doc.RemoveProfLine(nullptr, 1, 0), 0) << "no current sheet";
    AddPlainSheet(QStringLiteral("Lageplan"), {{1.0, &ownLayer}});
    EXPECT_EQ(doc.RemoveProfPt(nullptr, indices), 0) << "no profile set";
    class RemovingSet : public KxDocTestProfileSet
    {
    public:
        using KxDocTestProfileSet::KxDocTestProfileSet;
        int RemoveProfileLine(KxProfile*, int a, int, int recordUndo) override { return a == 1 ? recordUndo : 0; }
    };
    ASSERT_EQ(doc.DrawProfile(new RemovingSet(QStringLiteral("km 1"), 0, 3, &profileLayer), feedback), 1);
    EXPECT_EQ(doc.RemoveProfLine(nullptr, 1, 0), 1);
    EXPECT_EQ(doc.RemoveProfLine(nullptr, 2, 0), 0);
}

// ---- State tests ------------------------------------------------------------------------------------------------

TEST_F(KxDrawDocProfilesTest, ProfileBarNeedsAConnectedCrossSection)
{
    EXPECT_EQ(doc.IsProfile(), 0);
    AddPlan(QStringLiteral("Achse 1"), 1);
    EXPECT_EQ(doc.IsProfile(), 1);
    EXPECT_EQ(doc.IsProfileBar(), 0) << "a long section";
    // The answers concern the current sheet, and each newly drawn plan becomes current. This one
    // is a cross section but has id 0, while the plan added after it has id 1 and is accepted.
    ASSERT_EQ(doc.DrawProfile(NewSet(QStringLiteral("km 1"), 0, 3, &profileLayer).release(), feedback), 1);
    EXPECT_EQ(doc.IsProfileBar(), 0) << "a cross section without id is not connected";
    AddPlan(QStringLiteral("km 2"));
    EXPECT_EQ(doc.IsProfileBar(), 1);
}

TEST_F(KxDrawDocProfilesTest, HorizonZeroCountsOnlyWhenAsked)
{
    KxDocTestProfileSet* set = AddPlan(QStringLiteral("km 1"));
    // The set starts without any horizon, so even the call that counts horizon 0 finds none. With
    // horizon 0 only the argument 1 finds it; horizon 99, the last entry, is found without it.
    EXPECT_EQ(doc.HasHZEP(1), 0);
    set->horizon = 0;
    EXPECT_EQ(doc.HasHZEP(0), 0);
    EXPECT_EQ(doc.HasHZEP(1), 1);
    set->horizon = 99;
    EXPECT_EQ(doc.HasHZEP(0), 1);
}

TEST_F(KxDrawDocProfilesTest, ProfileIsOpenUntilACheckedOrTheCurrentPlanHoldsCopies)
{
    // The list is not passed to the document, yet its checked sheets decide the answers below, so
    // it has to exist for as long as they are asked.
    KxProfileDocSheetList list;
    KxDocTestProfileSet* a = AddPlan(QStringLiteral("km 1"));
    KxDocTestProfileSet* b = AddPlan(QStringLiteral("km 2"));
    a->ptrStatus = 1;
    b->ptrStatus = 1;
    EXPECT_EQ(doc.IsProfileOpen(), 1);
    // The second plan was drawn last and is current and still connected, so copies in the first do
    // not count until its sheet is checked or made current.
    a->ptrStatus = 0;
    EXPECT_EQ(doc.IsProfileOpen(), 1) << "neither checked nor current";
    list.checked.insert(doc.GetSheet(0));
    EXPECT_EQ(doc.IsProfileOpen(), 0);
    list.checked.clear();
    doc.SetSheet(0);
    EXPECT_EQ(doc.IsProfileOpen(), 0);
}

// ---- Exchange with the projects -------------------------------------------------------------------------------

TEST_F(KxDrawDocProfilesTest, ImportAsksBeforeDroppingChangedCopiesAndRefillsThem)
{
    KxProfileDocSheetList list;
    KxDocTestProfileSet* set = AddPlan(QStringLiteral("km 1"));
    list.checked.insert(doc.GetSheet(0));
    // Drops whatever was logged while the plan was drawn, so the list holds only what the import
    // does.
    set->exchange.clear();
    // The plan holds copies at first, so the import asks. Declining leaves it alone. Agreeing
    // calls ResetToPtr, which sets the status to 1, so the third import finds it connected, asks
    // nothing and takes copies instead.
    feedback.AnswerNext(-2);
    doc.ProfileImport(feedback);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 12407u);
    EXPECT_TRUE(set->exchange.isEmpty()) << "Lieber nicht";
    feedback.AnswerNext(1);
    doc.ProfileImport(feedback);
    EXPECT_EQ(set->exchange, QStringList{QStringLiteral("reset 1")}) << "then filled from the open projects";
    doc.ProfileImport(feedback);
    EXPECT_EQ(feedback.Questions().size(), 2) << "a connected plan is open: no question";
    EXPECT_EQ(set->exchange.last(), QStringLiteral("copies"));
}

TEST_F(KxDrawDocProfilesTest, ExportOffersTheOtherChangedPlansOfTheSameRun)
{
    KxProfileDocSheetList list;
    KxDocTestProfileSet* first = AddPlan(QStringLiteral("km 1"));
    KxDocTestProfileSet* second = AddPlan(QStringLiteral("km 2"));
    KxDocTestProfileSet* third = AddPlan(QStringLiteral("km 3"));
    KxDocTestProfileSet* unchanged = AddPlan(QStringLiteral("km 4"));
    // The first plan, whose sheet is the only one checked, is contiguous to the other three. Two
    // of them are modified, so the message counts 1 selected and 2 further plans.
    for (KxDocTestProfileSet* other : {second, third, unchanged}) first->contiguous.insert(other);
    second->modified = 1;
    third->modified = 1;
    list.checked.insert(doc.GetSheet(0));
    // Two answers are queued because two questions follow: first 12406, then 12405 with the offer
    // of the other plans.
    feedback.AnswerNext(1);
    feedback.AnswerNext(1);
    doc.ProfileExport(feedback);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 12406u);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 12405u);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Neben den 1 ausgewählten Profilen gibt es noch 2 "
                                                                 "weitere Profilpläne")));
    // The checked plan is stored although it is not marked as modified; only the additional plans
    // need that mark to be offered.
    for (KxDocTestProfileSet* stored : {first, second, third})
        EXPECT_EQ(stored->exchange.last(), QStringLiteral("reset 0")) << "written back, then filled again";
    EXPECT_FALSE(unchanged->exchange.contains(QStringLiteral("reset 0"))) << "an unchanged plan is not offered";
}

TEST_F(KxDrawDocProfilesTest, DisconnectDropsTheCheckedCrossSectionsFromThePool)
{
    KxProfileDocSheetList list;
    AddPlan(QStringLiteral("Achse 1"), 1);
    AddPlan(QStringLiteral("km 1"));
    // Both sheets are checked, but the long section is passed over. The first answer cancels and
    // leaves both sets in the pool; the second removes one set and keeps both sheets.
    list.checked = {doc.GetSheet(0), doc.GetSheet(1)};
    list.selected = 1;
    feedback.AnswerNext(-2);
    doc.ProfileDisconnect(feedback);
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 2) << "Abbrechen";
    feedback.AnswerNext(1);
    doc.ProfileDisconnect(feedback);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 12431u);
    EXPECT_EQ(doc.GetProfilePool(false)->GetCount(), 1) << "only the cross section is disconnected";
    EXPECT_FALSE(doc.GetSheet(1)->HasProfile());
    EXPECT_TRUE(doc.GetSheet(0)->HasProfile());
    EXPECT_EQ(doc.GetSheetCount(-1), 2);
    // Two calls but one refresh: the cancelled one leaves the list alone.
    EXPECT_EQ(list.refreshes, 1);
    EXPECT_EQ(list.selected, 1) << "the item selected before is selected again after the list is rebuilt";
}

TEST_F(KxDrawDocProfilesTest, ClosingAProjectOffersToKeepThePlansThatShowItsProfiles)
{
    class ClosingProfiles : public KxProfiles
    {
    public:
        KxAxes* GetAxes() const override { return &axes; }
        // Mutable because GetAxes is const but has to hand out a changeable pointer to the
        // collection's own alignments.
        mutable KxAxes axes;
    };
    class ShowingSet : public KxDocTestProfileSet
    {
    public:
        using KxDocTestProfileSet::KxDocTestProfileSet;
        std::int64_t GetProfileCount() const override { return shown ? 1 : 0; }
        KxProfile* GetProfile(std::int64_t) const override { return shown; }
        void RemoveProfile(std::int64_t) override { shown = nullptr; }
        // Shows one profile or none: the count follows this pointer, and removing the profile
        // simply clears it.
        KxProfile* shown = nullptr;
    };
    ClosingProfiles profiles;
    KxProfile profile(&profiles.axes, QStringLiteral("A"), KxProfile::kCrossSection, 10.0, nullptr);
    EXPECT_EQ(doc.DisconnectProfiles(&profiles, feedback), 1) << "without pool";
    auto* set = new ShowingSet(QStringLiteral("km 1"), 1, 3, &profileLayer);
    ASSERT_EQ(doc.DrawProfile(set, feedback), 1);
    set->ptrStatus = 1;
    set->shown = &profile;
    set->exchange.clear();
    // No answer was queued for this question; the unanswered box gives 0, whereas both real
    // answers below give 1.
    EXPECT_EQ(doc.DisconnectProfiles(&profiles, feedback), 0) << "the box closed";
    EXPECT_EQ(feedback.Questions().at(0).question.textId, 12403u);
    feedback.AnswerNext(-2);
    EXPECT_EQ(doc.DisconnectProfiles(&profiles, feedback), 1);
    EXPECT_TRUE(set->exchange.isEmpty()) << "Nein keeps the plan connected";
    EXPECT_EQ(set->shown, nullptr) << "and it lets the closing project's profile go";
    // The previous answer made the plan let its profile go, so it is shown again here; without it
    // the plan would have nothing of the closing project left to copy.
    set->shown = &profile;
    feedback.AnswerNext(1);
    EXPECT_EQ(doc.DisconnectProfiles(&profiles, feedback), 1);
    EXPECT_EQ(set->exchange, QStringList{QStringLiteral("copies")});
    EXPECT_EQ(profile.GetAxes(), nullptr) << "the copy stops referring to the closing project's alignments";
}
