// Loading and saving WGS point files: the file and type asked, the coordinate kind handed to the project's loader
// and saver with the mode, the file remembered, a cancelled or impossible load that loads nothing, a local
// reference system that the file's points cannot place (21262), the facade's members over the same, and the
// dialogs that answer the decision.

#include "obsanalysis/KxWgsPointFiles.h"

#include "KxPtCalcTaskProject.h"
#include "api/KxDatum.h"
#include "facade/KxGeoFacade.h"
#include "obsanalysis/KxWgsFileDecision.h"
#include "obsanalysis/ui/KxWgsFileDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgspointfilestest
{
/// A project that records what it is asked to load and save.
class WgsProject : public KxPtCalcTaskProject
{
public:
    // One record serves loads and saves and is filled by position, so the order of the members
    // matters. The defaults mark what a call does not supply: merge starts at -2 because -1 is a
    // merge value that a save really passes.
    struct Call
    {
        QString path;
        unsigned type = 0;
        unsigned kind = 0;
        int wgs = -1;
        int list = -1;
        int merge = -2;
        int selected = -1;
    };
    // Hands out the pointer as it stands, null included; the test for a project without a
    // reference system relies on that.
    KxDatum* GetOrMakeDatum() override { return datum; }
    QString ProposePointFileName(const QString& name) const override
    {
        // An empty name gets a fixed proposal and any other name comes back unchanged, so the
        // paths answered in the tests reach the records unaltered.
        return name.isEmpty() ? QStringLiteral("/work/Projekt") : name;
    }
    void SetNameExt(const QString& path, int, int) override { names.append(path); }
    KxPointArray* GetPointArray() override { return &store; }
    int LoadPointFile(const QString& path, unsigned type, unsigned kind, int wgs, int list, KxFeedback&) override
    {
        // Fills the first five members only, so merge and selected keep their defaults. The file
        // itself is not touched, which lets most tests name paths that need not exist.
        loads.append({path, type, kind, wgs, list});
        return 1;
    }
    int SavePointFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned kind, int wgs,
                      KxFeedback&) override
    {
        // The -1 stands in the place of list, which a save does not have; without it merge and
        // selectedOnly would land one member too early.
        saves.append({path, type, kind, wgs, -1, merge, selectedOnly});
        return 1;
    }
    QList<Call> loads, saves;
    QStringList names;
    KxPointArray store{100, 0};
};

/// ETRS89 in UTM zone 32 (no shift to WGS 84).
void DefineWgsDatum(KxDatum& datum)
{
    datum.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                       "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                        QString());
}

/// Answers the decision with the file and type (and the options), or cancels with an empty path.
std::function<bool(KxDecision&)> Answer(const QString& path, unsigned type, bool option = false, bool append = false)
{
    // Captures by value, because the handler runs after Answer has returned. The cast is to a
    // reference, so a decision of another class throws instead of being passed over.
    return [=](KxDecision& d) {
        auto& wgs = dynamic_cast<KxWgsFileDecision&>(d);
        // Leaves before writing anything, so a cancelled decision keeps its own values and
        // accepted is not set.
        if (path.isEmpty()) return false;
        wgs.path = path;
        wgs.fileType = type;
        // The one option sets both the load's report and the save's selectedOnly, so the same
        // helper answers either direction.
        wgs.report = wgs.selectedOnly = option;
        wgs.append = append;
        wgs.accepted = true;
        return true;
    };
}

// GoogleTest builds a new fixture for each test, so the recorded calls start empty and last starts
// at alt.1 every time.
class KxWgsPointFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DefineWgsDatum(datum);
        project.datum = &datum;
    }
    // Declared before project, which points to it, and therefore destroyed after it.
    KxDatum datum;
    WgsProject project;
    KxStdType registry{nullptr};
    KxRecordingFeedback feedback;
    QString last = QStringLiteral("/work/alt.1");
};
} // namespace wgspointfilestest

using wgspointfilestest::KxWgsPointFilesTest;

TEST_F(KxWgsPointFilesTest, TheTypeGivesTheKindThatTheProjectLoads)
{
    // Type 1 goes with kind 2 and type 4 with kind 1. The row with type 0 expects kind 1 and the
    // type that the registry presets. Mode and report vary across the rows, so a swapped argument
    // shows up.
    const struct
    {
        unsigned type;
        int mode;
        bool report;
        unsigned kind;
    } cases[] = {{1, 1, true, 2}, {4, 0, false, 1}, {0, 1, false, 1}};
    for (const auto& c : cases) {
        // Emptied in each pass so that the size check counts this load alone and first() reads its
        // record.
        project.loads.clear();
        feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/neu.1"), c.type, c.report));
        ASSERT_EQ(KxWgsPointFiles::Load(project, &registry, last, c.mode, feedback), 1) << c.type;
        ASSERT_EQ(project.loads.size(), 1);
        const auto& load = project.loads.first();
        EXPECT_EQ(load.path, QStringLiteral("/work/neu.1"));
        EXPECT_EQ(load.type, c.type ? c.type : registry.GetDefaultType(KxStdType::kGeographic, 1)) << "0: the preset";
        EXPECT_EQ(load.kind, c.kind) << c.type;
        EXPECT_EQ(load.wgs, c.mode);
        EXPECT_EQ(load.list, c.report ? 1 : 0);
    }
    EXPECT_EQ(last, QStringLiteral("/work/neu.1"));
    EXPECT_EQ(project.names.last(), QStringLiteral("/work/neu.1")) << "the project is named after the file";
    // A decision is recorded as its text number, a colon and the title. The list grows over all
    // three loads; the first entry is enough here.
    EXPECT_EQ(feedback.Decisions().first(), QStringLiteral("21297: WGS-Punkte laden"));
}

TEST_F(KxWgsPointFilesTest, NothingIsLoadedWhenCancelledOrImpossible)
{
    // loads is not cleared between the attempts, so the single check at the end covers all five.
    // The attempt without a reference system comes last because it changes the project for
    // whatever follows.
    feedback.DecideWith(wgspointfilestest::Answer(QString(), 1));
    EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, feedback), 0);
    EXPECT_EQ(last, QStringLiteral("/work/alt.1")) << "cancelled";
    // Type 182 is among the types the load dialog offers, yet Load returns 0 for it and the
    // project is not called.
    feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/a.txt"), 182));
    EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, feedback), 0) << "a receiver's format";
    feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/a.txt"), 500));
    EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, feedback), 0) << "a user format that is not defined";
    feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/a.1"), 1));
    EXPECT_EQ(KxWgsPointFiles::Load(project, nullptr, last, 1, feedback), 0) << "no file types";
    project.datum = nullptr;
    EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, feedback), 0) << "no reference system";
    EXPECT_TRUE(project.loads.isEmpty());
}

TEST_F(KxWgsPointFilesTest, ALocalSystemWithoutACommonPointLoadsNothing)
{
    const double params[6] = {1.0, 9.0, 0.0, 0.0, 0.0, 0.0};
    // Switching to system 7 with these parameters makes the datum local. The assertion after it
    // matters because a system that is not local needs no control, and the test would then check
    // nothing.
    ASSERT_EQ(datum.SetParams(datum.GetRefSystem(), 7, params), 1);
    ASSERT_TRUE(datum.IsLocal());
    // A real file is needed here: whether the load goes ahead depends on the names of the points
    // stored in it, not just on its path and type.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/wgs.0");
    {
        // The inner scope closes and destroys the writer before Load opens the same path. Its own
        // feedback keeps anything reported while writing out of the question count below.
        KxRecordingFeedback quiet;
        const std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 4, nullptr, 0, quiet);
        ASSERT_TRUE(file && file->Open(path, 4));
        // The names are padded with blanks, while the project's points are added as plain 1 and 2;
        // the last load shows that they still match. The two positions differ by 100 m on each
        // axis, about 173 m in all.
        ASSERT_EQ(file->Write(u"1               ", 3963000.0, 628000.0, 4965000.0, 7, nullptr, nullptr), 1);
        ASSERT_EQ(file->Write(u"2               ", 3962900.0, 628100.0, 4965100.0, 7, nullptr, nullptr), 1);
        file->Close(0);
    }
    // The file holds only points 1 and 2, so point 7 gives the project a point but no common one.
    project.store.AddPoint(u"7", 1000, 2000, 95, 7, nullptr, nullptr);
    feedback.DecideWith(wgspointfilestest::Answer(path, 4));
    EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 21262u);
    EXPECT_TRUE(project.loads.isEmpty());

    project.store.AddPoint(u"1", 1000, 2000, 95, 7, nullptr, nullptr);
    project.store.AddPoint(u"2", 1100, 2100, 95, 7, nullptr, nullptr);
    // Sorted after the additions and before the next load, which has to find the common points by
    // name.
    project.store.SortNames();
    // The answer set before the first load serves this one too. As that load recorded nothing, a
    // total of one below proves that only this one reached the project.
    EXPECT_EQ(KxWgsPointFiles::Load(project, &registry, last, 1, feedback), 1) << "two common points place it";
    EXPECT_EQ(project.loads.size(), 1);
}

TEST_F(KxWgsPointFilesTest, SavingHandsTheChoicesToTheProject)
{
    // Cancelling is tried first, while last still holds its initial value and no save has been
    // recorded.
    feedback.DecideWith(wgspointfilestest::Answer(QString(), 1));
    EXPECT_EQ(KxWgsPointFiles::Save(project, &registry, last, 1, feedback), 0);
    EXPECT_EQ(last, QStringLiteral("/work/alt.1")) << "cancelling keeps the file";
    EXPECT_TRUE(project.saves.isEmpty());
    // Append turns into merge 0 and no append into -1, while selected becomes 1 or 0. The rows set
    // the two options in opposite ways, so mixing them up would fail. The kinds follow the types
    // as they do for loading.
    const struct
    {
        unsigned type;
        bool selected, append;
        unsigned kind;
        int merge;
    } cases[] = {{1, true, false, 2, -1}, {4, false, true, 1, 0}};
    for (const auto& c : cases) {
        project.saves.clear();
        feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/aus.1"), c.type, c.selected, c.append));
        ASSERT_EQ(KxWgsPointFiles::Save(project, &registry, last, 0, feedback), 1);
        ASSERT_EQ(project.saves.size(), 1);
        const auto& save = project.saves.first();
        EXPECT_EQ(save.type, c.type);
        EXPECT_EQ(save.kind, c.kind);
        EXPECT_EQ(save.merge, c.merge);
        EXPECT_EQ(save.selected, c.selected ? 1 : 0);
        EXPECT_EQ(save.wgs, 0);
    }
    EXPECT_EQ(last, QStringLiteral("/work/aus.1"));
    EXPECT_EQ(feedback.Decisions().last(), QStringLiteral("21298: WGS-Punkte speichern"));
}

TEST_F(KxWgsPointFilesTest, TheFacadeRemembersTheFile)
{
    KxGeoFacade geo(project);
    feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/neu.1"), 1));
    // The failed load comes first, so the empty name afterwards shows that a file that was not
    // loaded is not remembered. The save below succeeds on the same facade with type 1.
    EXPECT_EQ(geo.LoadWgsFile(1, feedback), 0) << "without the application's file types";
    EXPECT_TRUE(geo.GetWgsFileName().isEmpty());
    feedback.DecideWith(wgspointfilestest::Answer(QStringLiteral("/work/aus.1"), 1));
    EXPECT_EQ(geo.SaveWgsFile(1, feedback), 1);
    EXPECT_EQ(geo.GetWgsFileName(), QStringLiteral("/work/aus.1"));
}

TEST(KxWgsFileDialog, LoadingOffersTheReceiversFormatsBesideTheNativeOnesAndFillsTheDecision)
{
    using Dialog = KxWgsFileDialog;
    KxStdType registry(nullptr);
    KxWgsFileDecision decision(false, QStringLiteral("/work/alt.1"), 1);
    kxw::test::ModalDriver modal;
    QStringList offered;
    // Registered before DoModal, which returns only once the handler has clicked a button that
    // closes the dialog. The combo's entries are copied out because they are checked after the
    // dialog has closed.
    modal.onModal(KxWgsFileDecision::kLoadDialogId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("WGS-Punkte laden"));
        EXPECT_EQ(d.text(Dialog::kPath), QStringLiteral("/work/alt.1"));
        offered = d.comboItems(Dialog::kType);
        // The combo runs parallel to GetTypes, so entry 0 stands for type 4, the value expected in
        // the decision.
        d.select(Dialog::kType, 0);
        d.type(Dialog::kPath, QStringLiteral("/work/neu.0"));
        d.click(Dialog::kReport);
        d.click(IDOK);
    });
    Dialog dialog(decision, &registry, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetTypes(), (QList<unsigned>{4, 1, 180, 181, 184, 182, 183}))
        << "the receivers' formats are read through their import dialogs";
    ASSERT_EQ(offered.size(), 7);
    EXPECT_EQ(offered.mid(0, 2),
              (QStringList{QStringLiteral("Standard-XYZ (*.0)"), QStringLiteral("Standard-LBh (*.1)")}));
    EXPECT_TRUE(decision.accepted);
    EXPECT_EQ(decision.path, QStringLiteral("/work/neu.0"));
    EXPECT_EQ(decision.fileType, 4u);
    EXPECT_TRUE(decision.report);

    // Path and selectedOnly are left alone in this dialog, so the checks also show that untouched
    // controls return the values the decision came with.
    KxWgsFileDecision save(true, QStringLiteral("/work/aus.1"), 0);
    modal.onModal(KxWgsFileDecision::kSaveDialogId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("WGS-Punkte speichern"));
        d.click(Dialog::kAppend);
        d.click(IDOK);
    });
    Dialog saving(save, &registry, nullptr);
    ASSERT_EQ(saving.DoModal(), IDOK);
    EXPECT_EQ(saving.GetTypes(), (QList<unsigned>{4, 1})) << "the receivers' formats are not written";
    EXPECT_TRUE(save.append);
    EXPECT_FALSE(save.selectedOnly);
    EXPECT_EQ(save.path, QStringLiteral("/work/aus.1"));

    KxWgsFileDecision cancelled(false, QString(), 1);
    // Registers a new handler for the load dialog's id, so this dialog is cancelled and not filled
    // in like the first.
    modal.onModal(KxWgsFileDecision::kLoadDialogId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    Dialog cancelling(cancelled, &registry, nullptr);
    EXPECT_EQ(cancelling.DoModal(), IDCANCEL);
    EXPECT_FALSE(cancelled.accepted);
}
