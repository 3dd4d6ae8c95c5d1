// The point entry by geographic or geocentric coordinates offscreen on an ETRS89/UTM 32 project: the table first
// offers the four kinds with OK disabled, ">>" chooses the preselected one and proposes the next name, the
// entry fields show the remembered grid point as PROJ gives it, OK adds the rows at the grid positions of PROJ in
// one undo step, going back to a row shows its height, and ">>" on X, Y, Z of 0, 0, 0 only beeps.
//
// Expected values from PROJ 9 cs2cs (the zone number 32 in the easting is not part of PROJ's easting):
//   cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80
//     9.123456789 51.2345678901 210.5 -> 508619.158688 5675917.490330 210.5
//   echo 500123.456 5700234.567 123.456 | cs2cs -f %.10f +proj=utm +zone=32 +ellps=GRS80 +to +proj=longlat
//     +ellps=GRS80 -> 9.0017767628 51.4532913732 123.456
// With a geoid rising 0.1 mm per metre east and falling 0.2 mm per metre north from 40 m at (32500000, 5700000),
// its heights by hand: 39.9654322 at P9 (shown as 123.456 + 39.9654322 = 163.421) and 45.6784178 at the grid
// point of G1 (stored as 210.5 - 45.6784178 = 164.8215822).

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxLineReportsRecorder.h"
#include "KxPointTaskHost.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "ptedit/ui/KxPointEntryDialog2.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxpointentrydialog2test
{
using D = KxPointEntryDialog2;
constexpr unsigned kDegreeFormatSetting = 46;

class KxPointEntryDialog2Test : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        host.Create(new QWidget);
        app.SetSetting(1, kDegreeFormatSetting); // decimal degrees in the angle edits
        ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
        kxcoortest::AddPoints(project,
                              {{QStringLiteral("P9"), 32500123.456, 5700234.567, 123.456, 7, QString(), QString()}});
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* Start()
    {
        auto* dialog = new D(&host, &project);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog;
    }
    static void Choose(D* dialog, int kind)
    {
        dialog->GetTable()->SetCurSel(kind - 1);
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(D::kNextId), 0);
    }
    static void Click(D* dialog, int row)
    {
        dialog->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                            kxw::LPARAM(dialog->GetTable()));
    }

    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxLineReportsRecorder reports;
};

TEST_F(KxPointEntryDialog2Test, TheKindsComeFirstAndNextChoosesOne)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 4);
    EXPECT_EQ(dialog->GetTable()->GetItemText(1, 0), QStringLiteral("Länge und Breite auf WGS-Ellipsoid"));
    EXPECT_FALSE(probe.enabled(IDOK)) << "OK waits for a kind";
    EXPECT_TRUE(probe.visible(D::kHintId));
    EXPECT_EQ(dialog->GetTable()->GetCurSel(), 0) << "the remembered kind is preselected";

    Choose(dialog, 1);
    EXPECT_EQ(dialog->GetKind(), 1);
    EXPECT_TRUE(probe.enabled(IDOK));
    EXPECT_FALSE(probe.visible(D::kHintId));
    ASSERT_EQ(dialog->GetTable()->GetItemCount(), 1);
    EXPECT_EQ(probe.text(D::kNameId), QStringLiteral("Q0")) << "P9 counts on to Q0";
    EXPECT_EQ(dialog->GetTable()->GetImExFlags(), 3u);
}

TEST_F(KxPointEntryDialog2Test, TheFieldsShowTheLastPointAsProjGivesIt)
{
    D* dialog = Start();
    Choose(dialog, 1);
    const QStringList row = dialog->Rows()[0];
    EXPECT_NEAR(KxHexEdit::ReadAngle(row.value(1)), 9.0017767628, 1e-8) << row.value(1).toStdString();
    EXPECT_NEAR(KxHexEdit::ReadAngle(row.value(2)), 51.4532913732, 1e-8) << row.value(2).toStdString();
    EXPECT_NEAR(row.value(3).toDouble(), 123.456, 1e-3) << "the ellipsoidal height of the grid point";
}

TEST_F(KxPointEntryDialog2Test, OkAddsTheRowsAtTheGridPositionsOfProjInOneUndoStep)
{
    D* dialog = Start();
    Choose(dialog, 1);
    KxPtListCtrl* table = dialog->GetTable();
    table->EditReplace(0, QString::fromUtf8("G1|9°123456789|51°2345678901|210.5|"), 0);
    table->EditInsert(QString::fromUtf8("G2|9°123456789|51°2345678901|12.25|"), 1);
    Click(dialog, 0);
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(probe.text(D::kEllHeightId), QStringLiteral("210.5")) << "an earlier row shows its own height";
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(project.GetPointCount(), 3);
    tagPTITEM item;
    ASSERT_TRUE(project.GetPointArray()->GetPoint(1, &item));
    EXPECT_NEAR(item.x, 32508619.158688, 1e-3);
    EXPECT_NEAR(item.y, 5675917.490330, 1e-3);
    EXPECT_NEAR(item.z, 210.5, 1e-3);
    ASSERT_FALSE(reports.rows.isEmpty());
    EXPECT_TRUE(reports.rows.front().startsWith(QStringLiteral("Wgs.EntryPoints2|")));
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), 1);
}

TEST_F(KxPointEntryDialog2Test, TheKindOfTheLastRunIsPreselected)
{
    D* dialog = Start();
    Choose(dialog, 4);
    dialog->GetTable()->EditReplace(0, QStringLiteral("W1|4100000|700000|4830000|"), 0);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    ASSERT_TRUE(host.ended);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    D* next = Start();
    EXPECT_EQ(next->GetKind(), 0);
    EXPECT_EQ(next->GetTable()->GetCurSel(), 3);
}

TEST_F(KxPointEntryDialog2Test, NextOnTheCentreOfTheEarthOnlyBeeps)
{
    D* dialog = Start();
    Choose(dialog, 4);
    kxw::test::UiProbe probe(dialog);
    kxw::RecordingBeep beep;
    probe.type(D::kEastId, QStringLiteral("0"));
    probe.type(D::kNorthId, QStringLiteral("0"));
    probe.type(D::kHeightId, QStringLiteral("0"));
    probe.click(D::kNextId);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(dialog->GetTable()->GetItemCount(), 1);
    probe.type(D::kEastId, QStringLiteral("3934000.5"));
    probe.type(D::kNorthId, QStringLiteral("623000.25"));
    probe.type(D::kHeightId, QStringLiteral("4965000.75"));
    probe.click(D::kNextId);
    EXPECT_EQ(dialog->GetTable()->GetItemCount(), 2) << "a point on the earth's surface moves on";
}
TEST_F(KxPointEntryDialog2Test, WithAGeoidTheFieldsShowEllipsoidalHeightsAndOkStoresHeightsAboveIt)
{
    KxDatum* datum = project.GetDatum(1);
    ASSERT_EQ(datum->SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("1|WGS84|")), 1);
    datum->SetGeoidModel([](double east, double north) {
        return 40.0 + 1e-4 * (east - 32500000.0) - 2e-4 * (north - 5700000.0);
    });
    D* dialog = Start();
    Choose(dialog, 1);
    EXPECT_EQ(dialog->Rows()[0].value(3), QStringLiteral("163.421")) << "the ellipsoidal height of P9";
    dialog->GetTable()->EditReplace(0, QString::fromUtf8("G1|9°123456789|51°2345678901|210.5|"), 0);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    ASSERT_TRUE(host.ended);
    ASSERT_EQ(project.GetPointCount(), 2);
    tagPTITEM item;
    ASSERT_TRUE(project.GetPointArray()->GetPoint(1, &item));
    EXPECT_NEAR(item.x, 32508619.158688, 1e-3);
    EXPECT_NEAR(item.y, 5675917.490330, 1e-3);
    EXPECT_NEAR(item.z, 164.8215822, 1e-3);
}
} // namespace kxpointentrydialog2test
