// The forward-section task dialog on a real project: the geodetic part starts it, clicked points go into the
// focused field (a point without a position is refused with a beep), "&Berechnen" shows the point and its height
// and brings the angle fields in step, any change of an input clears the result, and "&Übernehmen" stores the
// point and a user station at each station in one undo group and proposes the next name.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "api/KxPointTypeDecision.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "ptcalc/ui/KxSectionDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxsectiondialogtest
{
KxObsTarget SectionTarget(const char* name, std::uint32_t flags, double hz, double dH)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.hz = hz;
    t.dH = dH;
    t.sigmaHz = 0.0003;
    t.sigmaDH = 0.001;
    return t;
}

using SectionReports = kxpointdialogtest::RecordingReports;
using SectionTestApp = kxpointdialogtest::ReportsApp;

class KxSectionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        // L and R with heights, P without one, Q with a height but no position.
        kxpointdialogtest::AddPoint(project, "L", 0, 0, 10, 7);
        kxpointdialogtest::AddPoint(project, "R", 100, 0, 12, 7);
        kxpointdialogtest::AddPoint(project, "P", 50, -30, 0, 3);
        kxpointdialogtest::AddPoint(project, "Q", 0, 0, 5, 4);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        dialog = dynamic_cast<KxSectionDialog*>(kxpointdialogtest::StartDialog(project, host, "RunSectionDialog"));
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }

    void Type(unsigned id, const QString& text) { kxpointdialogtest::Type(*dialog, id, text); }
    QString Text(unsigned id) const { return kxpointdialogtest::Text(*dialog, id); }
    bool Enabled(unsigned id) const { return kxpointdialogtest::Enabled(*dialog, id); }
    void Click(unsigned id) { kxpointdialogtest::Click(*dialog, id); }
    /// The textbook example: N = (50, 50) at 15.10 from L (10 + 5.00) and R (12 + 3.20).
    void TypeExample()
    {
        Type(KxPointDialog::kRef1, QStringLiteral("L"));
        Type(KxPointDialog::kRef2, QStringLiteral("R"));
        Type(KxSectionDialog::kBearingL, QStringLiteral("50"));
        Type(KxSectionDialog::kBearingR, QStringLiteral("350"));
        Type(KxSectionDialog::kDeltaHL, QStringLiteral("5.00"));
        Type(KxSectionDialog::kDeltaHR, QStringLiteral("3.20"));
        Type(KxPointDialog::kNewName, QStringLiteral("17"));
    }
    void Focus(unsigned id) { kxpointdialogtest::Focus(*dialog, id); }
    /// Observations from L to a boundary stone "17" (object type GRENZ) known to the project's geodetic part.
    void StoreKnownStone(KxRecordingFeedback& feedback)
    {
        ASSERT_TRUE(ortelatest::FixtureObjectType(QStringLiteral("GRENZ")));
        KxObsStationRecord known{QStringLiteral("17"), QStringLiteral("GRENZ"), {SectionTarget("L", kxObsHeight, 0, -5.1)}};
        ASSERT_EQ(geo->GetObsData(1)->AddStation(known, true, feedback), 1);
    }
    /// Takes the shown result over; the object information of the new point "17" (without a type when none was
    /// added).
    tag_OBJINFO TakeOverNewPoint()
    {
        Click(KxPointDialog::kTakeOver);
        tag_OBJINFO info;
        const std::int64_t added = project.GetPointIndex(QStringLiteral("17"), nullptr);
        if (added < 0 || !project.GetPointArray()->GetInfo(added, &info)) ADD_FAILURE() << "17 was not added";
        return info;
    }

    SectionTestApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxSectionDialog* dialog = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxSectionDialogTest, ComputeShowsThePointItsHeightAndTheAnglesInStep)
{
    EXPECT_FALSE(Enabled(KxPointDialog::kTakeOver));
    TypeExample();
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(50, 50), 1e-6);
    EXPECT_EQ(GetDouble(Text(KxPointDialog::kResultX)), 50.0);
    EXPECT_EQ(GetDouble(Text(KxPointDialog::kResultY)), 50.0);
    EXPECT_NEAR(GetDouble(Text(KxPointDialog::kResultZ)), 15.10, 1e-9);
    const QString spread = Text(KxSectionDialog::kSpread);
    EXPECT_TRUE(spread.startsWith(QStringLiteral("+/- "))) << spread.toStdString();
    EXPECT_NEAR(GetDouble(spread.mid(4)), 0.10, 1e-9);
    // The angle at L runs from the new point to R, the angle at R from L to the new point: both 50 gon.
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kAngleL)), 50.0, 1e-9);
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kAngleR)), 50.0, 1e-9);
    EXPECT_TRUE(Enabled(KxPointDialog::kTakeOver));
    EXPECT_FALSE(Enabled(IDOK));
}

TEST_F(KxSectionDialogTest, TypedAnglesFillTheBearings)
{
    Type(KxPointDialog::kRef1, QStringLiteral("L"));
    Type(KxPointDialog::kRef2, QStringLiteral("R"));
    Type(KxSectionDialog::kAngleL, QStringLiteral("50"));
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kBearingL)), 50.0, 1e-9);
    Type(KxSectionDialog::kBearingR, QStringLiteral("350"));
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kAngleR)), 50.0, 1e-9);
}

TEST_F(KxSectionDialogTest, AnglesAreReadAndShownInDegrees)
{
    kxpointdialogtest::EndDialog(host);
    const kxpointdialogtest::DegreesScope degrees(app, 3);
    dialog = dynamic_cast<KxSectionDialog*>(kxpointdialogtest::StartDialog(project, host, "RunSectionDialog"));
    ASSERT_NE(dialog, nullptr);
    // The textbook point with its bearings 50 and 350 gon typed as 45° and 315°.
    TypeExample();
    Type(KxSectionDialog::kBearingL, QString::fromUtf8("45°00'00\""));
    Type(KxSectionDialog::kBearingR, QString::fromUtf8("315°00'00\""));
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_LT(dialog->LastResult().point.DistTo(50, 50), 1e-6);
    EXPECT_NEAR(kxpointdialogtest::AngleOf(*dialog, KxSectionDialog::kAngleL, 1), 45.0, 1e-9);
    EXPECT_TRUE(Text(KxSectionDialog::kAngleR).startsWith(QString::fromUtf8("45°"))) << Text(KxSectionDialog::kAngleR).toStdString();
    // Typed key by key: 40°30'00" at L is 45 gon; the angle at L from it to R (100 gon) is 55 gon = 49°30'.
    kxpointdialogtest::TypeKeys(*dialog, KxSectionDialog::kBearingL, QStringLiteral("40.3000"));
    EXPECT_NEAR(kxpointdialogtest::AngleOf(*dialog, KxSectionDialog::kBearingL, 2), 45.0, 1e-9);
    EXPECT_NEAR(kxpointdialogtest::AngleOf(*dialog, KxSectionDialog::kAngleL, 1), 49.5, 1e-9);
    EXPECT_EQ(dialog->IsResultValid(), 0) << "typing clears the result";
    // The height differences become zenith angles in degrees (to whole seconds) and give the height again.
    Type(KxSectionDialog::kBearingL, QString::fromUtf8("45°00'00\""));
    Click(KxSectionDialog::kModeZ);
    EXPECT_TRUE(Text(KxSectionDialog::kZenithL).contains(u'\'')) << Text(KxSectionDialog::kZenithL).toStdString();
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(dialog->LastResult().height, 15.10, 0.001);
}

TEST_F(KxSectionDialogTest, AnyChangeOfAnInputClearsTheResult)
{
    struct Change
    {
        unsigned id;
        const char* text;
    } const changes[] = {
        {KxSectionDialog::kBearingL, "50.1"}, {KxSectionDialog::kBearingR, "349"}, {KxSectionDialog::kAngleL, "49"},
        {KxSectionDialog::kDeltaHL, "5.1"},   {KxSectionDialog::kDeltaHR, ""},     {KxPointDialog::kRef2, "P"},
    };
    for (const Change& change : changes) {
        TypeExample();
        Click(IDOK);
        ASSERT_EQ(dialog->IsResultValid(), 1) << change.id;
        Type(change.id, QString::fromLatin1(change.text));
        EXPECT_EQ(dialog->IsResultValid(), 0) << change.id;
        EXPECT_TRUE(Text(KxPointDialog::kResultX).isEmpty()) << change.id;
        EXPECT_TRUE(Text(KxSectionDialog::kSpread).isEmpty()) << change.id;
        EXPECT_FALSE(Enabled(KxPointDialog::kTakeOver)) << change.id;
        EXPECT_TRUE(Enabled(IDOK)) << change.id;
    }
    TypeExample();
    Click(IDOK);
    dialog->CheckDlgButton(KxPointDialog::kReduce, 1);
    Click(KxPointDialog::kReduce);
    EXPECT_EQ(dialog->IsResultValid(), 0) << "the reduction switch";
}

TEST_F(KxSectionDialogTest, TakeOverStoresPointAndStationsInOneUndoGroupAndProposesTheNextName)
{
    TypeExample();
    Click(IDOK);
    const std::int64_t before = project.GetPointCount();
    Click(KxPointDialog::kTakeOver);
    ASSERT_EQ(project.GetPointCount(), before + 1);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("17"), nullptr);
    ASSERT_GE(added, 0);
    const KxPoint3D point = project.GetPoint3D(added);
    EXPECT_LT(point.DistTo(50, 50), 1e-6);
    EXPECT_NEAR(point.z, 15.10, 1e-9);
    EXPECT_EQ(project.GetPointValidity(added) & 7u, 7u);
    EXPECT_EQ(dialog->GetPointsAdded(), 1);
    EXPECT_EQ(project.IsLocked(), 1) << "the task's lock is restored";
    // A user station at each station, with the new point among its targets.
    ASSERT_EQ(geo->GetStationCount(2), 2);
    for (std::int64_t s = 0; s < 2; ++s) {
        const auto station = geo->GetStation(s, 2);
        ASSERT_TRUE(station);
        EXPECT_EQ(station->targets, 2) << station->name.toStdString();
    }
    EXPECT_EQ(Text(KxPointDialog::kNewName), QStringLiteral("18"));
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(KxPointDialog::kRef1));
    EXPECT_FALSE(Enabled(KxPointDialog::kTakeOver));
    // One undo step takes the point out again.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), before);
    EXPECT_LT(project.GetPointIndex(QStringLiteral("17"), nullptr), 0);
}

TEST_F(KxSectionDialogTest, ClickedPointsGoIntoTheFocusedField)
{
    kxw::RecordingBeep beep;
    const std::int64_t l = project.GetPointIndex(QStringLiteral("L"), nullptr);
    const std::int64_t p = project.GetPointIndex(QStringLiteral("P"), nullptr);
    const std::int64_t q = project.GetPointIndex(QStringLiteral("Q"), nullptr);
    Focus(KxSectionDialog::kBearingL);
    EXPECT_EQ(dialog->CatchPoint(l), 0) << "no reference or name field had the focus";

    Focus(KxPointDialog::kRef1);
    EXPECT_EQ(dialog->CatchPoint(q), 0) << "no position";
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    EXPECT_TRUE(Text(KxPointDialog::kRef1).isEmpty());
    EXPECT_EQ(dialog->CatchPoint(l), 1);
    EXPECT_EQ(Text(KxPointDialog::kRef1), QStringLiteral("L"));
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(KxPointDialog::kRef2)) << "on to the next station";
    // Only a position is needed here: P has no height.
    EXPECT_EQ(dialog->CatchPoint(p), 1);
    EXPECT_EQ(Text(KxPointDialog::kRef2), QStringLiteral("P"));
    EXPECT_EQ(dialog->GetFocusCtrl(), dialog->GetDlgItem(KxPointDialog::kNewName));
}

TEST_F(KxSectionDialogTest, ClickingTheSameStationKeepsTheResultAnotherClearsIt)
{
    TypeExample();
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    Focus(KxPointDialog::kRef1);
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("L"), nullptr)), 1);
    EXPECT_EQ(dialog->IsResultValid(), 1);
    Focus(KxPointDialog::kRef1);
    EXPECT_EQ(dialog->CatchPoint(project.GetPointIndex(QStringLiteral("P"), nullptr)), 1);
    EXPECT_EQ(dialog->IsResultValid(), 0);
}
TEST_F(KxSectionDialogTest, EmptyFieldsAreFilledFromTheStoredObservations)
{
    KxRecordingFeedback feedback;
    // At L the directions to R (orienting the station) and to the new point; at R a height difference to it.
    ASSERT_EQ(geo->GetObsData(1)->AddStation({QStringLiteral("L"),
                                              QString(),
                                              {SectionTarget("R", kxObsDirection, 70, 0),
                                               SectionTarget("17", kxObsDirection, 20, 0)}},
                                             true, feedback),
              1);
    ASSERT_EQ(geo->GetObsData(1)->AddStation(
                  {QStringLiteral("R"), QString(), {SectionTarget("17", kxObsHeight, 0, 3.2)}}, true, feedback),
              1);
    TypeExample();
    Type(KxSectionDialog::kBearingL, QString());
    Type(KxSectionDialog::kDeltaHR, QString());
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kBearingL)), 50.0, 1e-9);
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kDeltaHR)), 3.2, 1e-9);
    EXPECT_NEAR(GetDouble(Text(KxPointDialog::kResultZ)), 15.10, 1e-9);
}

TEST_F(KxSectionDialogTest, TheHeightModeSwitchesTheColumns)
{
    const auto shown = [this](unsigned id) { return dialog->GetDlgItem(int(id))->IsWindowVisible(); };
    dialog->ShowWindow(kxm::SW_SHOW);
    EXPECT_TRUE(shown(KxSectionDialog::kDeltaHL));
    EXPECT_FALSE(shown(KxSectionDialog::kZenithL));
    EXPECT_FALSE(shown(KxSectionDialog::kIhThR));
    Click(KxSectionDialog::kModeZ);
    EXPECT_FALSE(shown(KxSectionDialog::kDeltaHL));
    EXPECT_TRUE(shown(KxSectionDialog::kZenithL));
    EXPECT_TRUE(shown(KxSectionDialog::kIhThR));
    EXPECT_EQ(Text(KxSectionDialog::kHeader), QStringLiteral("Zenitwinkel"));
    // In Z mode the height comes from the zenith angles: 100 gon with ih-th 5.00 at L gives 15.00 alone.
    TypeExample();
    Type(KxSectionDialog::kZenithL, QStringLiteral("100"));
    Type(KxSectionDialog::kIhThL, QStringLiteral("5.00"));
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_NEAR(GetDouble(Text(KxPointDialog::kResultZ)), 15.0, 1e-6);
    EXPECT_TRUE(Text(KxSectionDialog::kSpread).isEmpty()) << "one station gives no spread";
}
TEST_F(KxSectionDialogTest, TheReportOfEveryComputationIsWrittenOnceWhenTheDialogCloses)
{
    SectionReports& reports = app.Reports();
    for (const char* bearing : {"50", "50.1", "49.9"}) {
        TypeExample();
        Type(KxSectionDialog::kBearingL, QString::fromLatin1(bearing));
        Click(IDOK);
        ASSERT_EQ(dialog->IsResultValid(), 1) << bearing;
    }
    EXPECT_EQ(reports.templates, QStringList{QStringLiteral("Geo.CalcSection")}) << "loaded once";
    EXPECT_EQ(reports.fields.count(QStringLiteral("$NAME")), 3);
    EXPECT_EQ(reports.outputs, 0) << "nothing is written while the dialog is open";
    Click(IDCANCEL);
    EXPECT_EQ(reports.outputs, 1);
}
TEST_F(KxSectionDialogTest, ThePreviewShowsTheResultAndItsRaysOnlyWhileItIsValid)
{
    // One pixel per metre, the plan's top left corner at (0, 100): N (50, 50) at pixel (50, 50), L at (0, 100).
    const auto paint = [this] { return kxpointdialogtest::PaintTask(*dialog, 120, 120, 100.0); };
    TypeExample();
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    QImage shown = paint();
    // The rays come from below and end in the mark: its upper half shows the fill.
    EXPECT_EQ(QColor(shown.pixel(50, 49)), QColor(255, 0, 0)) << "the red mark of the new point";
    EXPECT_NE(QColor(shown.pixel(25, 75)), QColor(Qt::white)) << "the ray from L";
    EXPECT_EQ(QColor(shown.pixel(25, 25)), QColor(Qt::white));

    Type(KxSectionDialog::kBearingL, QStringLiteral("51"));
    shown = paint();
    EXPECT_EQ(QColor(shown.pixel(50, 49)), QColor(Qt::white)) << "no result, no preview";
    EXPECT_EQ(QColor(shown.pixel(25, 75)), QColor(Qt::white));
}
} // namespace kxsectiondialogtest

namespace kxsectiondialogtest
{
TEST_F(KxSectionDialogTest, TheReductionDefinitionLeavesTheSwitchAsTheSystemAllows)
{
    KxRecordingFeedback sheet;
    dialog->SetFeedback(sheet);
    struct Step
    {
        const char* what;
        bool confirm;
        bool defineReducing; ///< a transverse Mercator system, else a confirmed sheet left undefined
        bool enabled;
        int checked;
    } const steps[] = {
        {"a reducing system defined", true, true, true, 0},
        {"the sheet cancelled", false, false, true, 1},
        {"a definition confirmed that reduces nothing", true, false, false, 0},
    };
    QList<unsigned> pages;
    for (const Step& step : steps) {
        sheet.DecideWith([&step, &pages](KxDecision& decision) {
            auto* definition = dynamic_cast<KxDatumDialogDecision*>(&decision);
            if (!definition) return false;
            pages << definition->pageFlags << definition->initialPage;
            if (!step.confirm) return false;
            definition->datum.SetDefinition(KxDatum());
            if (step.defineReducing) {
                definition->datum.SetEllipsoid({6377397.155, 1.0 / 299.1528128});
                definition->datum.SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
            }
            return true;
        });
        Click(KxPointDialog::kReductionDef);
        EXPECT_EQ(Enabled(KxPointDialog::kReduce), step.enabled) << step.what;
        EXPECT_EQ(dialog->IsDlgButtonChecked(KxPointDialog::kReduce), step.checked) << step.what;
        // The user switches the reductions on where the system allows.
        if (step.enabled) dialog->CheckDlgButton(KxPointDialog::kReduce, 1);
    }
    // The first sheet made the project's system (all pages); later ones edit its reductions.
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(pages[2], 7u) << "the pages of the system and its reductions";
    EXPECT_EQ(pages[3], 4u) << "opened on the reductions";
}

TEST_F(KxSectionDialogTest, TheNewPointTakesTheObjectTypeOfAKnownPointOfItsName)
{
    KxRecordingFeedback feedback;
    StoreKnownStone(feedback);
    TypeExample();
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_TRUE(Text(KxPointDialog::kPointTypeShown).startsWith(QStringLiteral("GRENZ")))
        << Text(KxPointDialog::kPointTypeShown).toStdString();
    const tag_OBJINFO info = TakeOverNewPoint();
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("GRENZ"));
}
TEST_F(KxSectionDialogTest, AChosenObjectTypeIsNotReplacedByTheTypeOfAKnownPoint)
{
    KxRecordingFeedback feedback;
    StoreKnownStone(feedback);
    // A tree somewhere in the project makes its type one of the project's.
    tag_OBJINFO tree;
    tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
    int mode = 10;
    ASSERT_GE(project.AddTaskPoint(QStringLiteral("B"), KxPoint3D(200, 200, 0), 3, tree, &mode, feedback), 0);
    QString asked;
    feedback.DecideWith([&asked](KxDecision& decision) {
        auto* choice = dynamic_cast<KxPointTypeDecision*>(&decision);
        if (!choice) return false;
        asked = choice->GetText();
        for (std::size_t i = 0; i < choice->rows.size(); ++i)
            if (choice->rows[i].code == QStringLiteral("BAUM")) choice->row = int(i);
        choice->attributes = QStringLiteral("Art=Linde");
        return true;
    });
    dialog->SetFeedback(feedback);
    EXPECT_TRUE(Enabled(KxPointDialog::kPointType));
    TypeExample();
    Click(KxPointDialog::kPointType);
    EXPECT_EQ(asked, QStringLiteral("17")) << "the type is chosen for the name in the field";
    EXPECT_TRUE(Text(KxPointDialog::kPointTypeShown).startsWith(QStringLiteral("BAUM")));
    Click(IDOK);
    ASSERT_EQ(dialog->IsResultValid(), 1);
    EXPECT_TRUE(Text(KxPointDialog::kPointTypeShown).startsWith(QStringLiteral("BAUM")))
        << Text(KxPointDialog::kPointTypeShown).toStdString();
    const tag_OBJINFO info = TakeOverNewPoint();
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM"));
    EXPECT_EQ(info.attributes.trimmed(), QStringLiteral("Art=Linde"));
}
} // namespace kxsectiondialogtest

namespace kxsectiondialogtest
{
TEST_F(KxSectionDialogTest, SwitchingTheHeightModeCarriesTheTypedValuesOver)
{
    TypeExample();
    Type(KxSectionDialog::kDeltaHL, QStringLiteral("11.2"));
    Click(KxSectionDialog::kModeZ);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxSectionDialog::kModeZ), 1);
    EXPECT_EQ(Text(KxSectionDialog::kIhThL), QStringLiteral("0.0"));
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kZenithL)), 90.0, 0.001) << "11.2 m over 70.71 m";
    // And back: the zenith angle with ih-th 0 gives the height difference again.
    Click(KxSectionDialog::kModeDH);
    EXPECT_NEAR(GetDouble(Text(KxSectionDialog::kDeltaHL)), 11.2, 0.001);
    // Without a point the typed height difference cannot be carried over: the mode stays.
    Type(KxSectionDialog::kBearingR, QString());
    Click(KxSectionDialog::kModeZ);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxSectionDialog::kModeDH), 1);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxSectionDialog::kModeZ), 0);
}

TEST_F(KxSectionDialogTest, LettersInAHeightDifferenceAreRefusedWithTheMessage)
{
    app.SetMainWnd(&host); // the message boxes need a main window
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    TypeExample();
    Type(KxSectionDialog::kDeltaHR, QStringLiteral("3.2O"));
    Click(IDOK);
    EXPECT_EQ(dialog->IsResultValid(), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
    app.SetMainWnd(nullptr);
}
} // namespace kxsectiondialogtest
