// The search dialogs for points matching an observation on a real project: the pairs listed by each kind, the
// reference point taken from the name field, the messages for unknown and unusable reference points, a field
// change emptying the list, the direction search from a station, and the settings the two distance searches share.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxCoreApp.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obstasks/ui/KxSeekAzimDialog.h"
#include "obstasks/ui/KxSeekHeightDialog.h"
#include "obstasks/ui/KxSeekHzDistDialog.h"
#include "obstasks/ui/KxSeekVectorDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace seekdialogstest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;

class KxSeekDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        // A-B 100 m in plan and in space, A-C 100 m in plan and 15 m up, D 15 m above A and B far away; E has
        // no height.
        kxpointdialogtest::AddPoint(project, "A", 0, 0, 100, 7);
        kxpointdialogtest::AddPoint(project, "B", 60, 80, 100, 7);
        kxpointdialogtest::AddPoint(project, "C", 0, 100, 115, 7);
        kxpointdialogtest::AddPoint(project, "D", 300, 300, 115, 7);
        kxpointdialogtest::AddPoint(project, "E", 500, 0, 0, 3);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }

    KxSeekPairDialog* Start(int kind)
    {
        auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        if (!geo) return nullptr;
        KxTaskCall call;
        call.function = QStringLiteral("RunSeekObsDialog");
        call.arg = kind;
        call.project = &project;
        call.view = &host;
        host.task = geo->RunTask(call);
        auto* dialog = dynamic_cast<KxSeekPairDialog*>(host.task);
        if (dialog) dialog->SetFeedback(feedback);
        return dialog;
    }
    void Close()
    {
        Click(*host.task, IDCANCEL);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The rows as "first second value deviation" with the numbers rounded to millimetres.
    QStringList Rows(const KxSeekPairDialog& dialog)
    {
        QStringList rows;
        KxListCtrl* list = dialog.GetList();
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(list->GetItemText(row, 0), list->GetItemText(row, 1))
                            .arg(GetDouble(list->GetItemText(row, 2)), 0, 'f', 3)
                            .arg(GetDouble(list->GetItemText(row, 3)), 0, 'f', 3));
            const auto [a, b] = dialog.GetPair(row);
            EXPECT_EQ(project.GetPointName(a, 0).trimmed(), list->GetItemText(row, 0));
            EXPECT_EQ(project.GetPointName(b, 0).trimmed(), list->GetItemText(row, 1));
        }
        return rows;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxSeekDialogsTest, EachKindListsThePairsItFinds)
{
    struct Case
    {
        int kind;
        const char* value;
        const char* tolerance;
        const char* point;
        QStringList rows;
    };
    const Case cases[] = {
        {3, "100", "0.05", "", {"A C 100.000 0.000", "A B 100.000 0.000"}},
        {3, "100", "0.05", "B", {"B A 100.000 0.000"}},
        {2, "100", "0.05", "", {"A B 100.000 0.000"}},
        {2, "101.2", "0.1", "", {"A C 101.119 0.081"}},
        {7, "15", "0.005", "", {"A C 15.000 0.000", "A D 15.000 0.000", "B C 15.000 0.000", "B D 15.000 0.000"}},
        {7, "-15", "0.005", "D", {"D A -15.000 0.000", "D B -15.000 0.000"}},
        {7, "-15", "0.005", "C", {"C A -15.000 0.000", "C B -15.000 0.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.value << " " << c.point);
        KxSeekPairDialog* dialog = Start(c.kind);
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, c.kind == 7 ? unsigned(KxSeekHeightDialog::kValue) : unsigned(KxSeekHzDistDialog::kValue),
             QString::fromLatin1(c.value));
        Type(*dialog, KxSeekPairDialog::kTolerance, QString::fromLatin1(c.tolerance));
        Type(*dialog, KxSeekPairDialog::kPoint, QString::fromLatin1(c.point));
        EXPECT_EQ(dialog->GetReference(), project.GetPointIndex(QString::fromLatin1(c.point), nullptr));
        Click(*dialog, KxSeekPairDialog::kSearch);
        EXPECT_EQ(Rows(*dialog), c.rows);
        EXPECT_TRUE(feedback.Questions().isEmpty());
        Close();
    }
    EXPECT_EQ(Start(5 + 100), nullptr) << "no dialog for another kind";
}

TEST_F(KxSeekDialogsTest, AnUnknownOrUnusableReferencePointStopsTheSearchWithAMessage)
{
    KxSeekPairDialog* dialog = Start(2);
    ASSERT_NE(dialog, nullptr);
    // The search's value and tolerance are kept in the settings: typed here, so that no earlier run decides them.
    Type(*dialog, KxSeekHzDistDialog::kValue, QStringLiteral("100"));
    Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("0.05"));
    Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("X"));
    EXPECT_EQ(dialog->GetReference(), -1);
    Click(*dialog, KxSeekPairDialog::kSearch);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Standpunkt / Referenzpunkt X ist nicht vorhanden."));
    Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("E"));
    Click(*dialog, KxSeekPairDialog::kSearch);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("Standpunkt / Referenzpunkt ist ungültig in Lage oder Höhe."));
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
    // Emptying the field searches all pairs; any later change empties the list.
    Type(*dialog, KxSeekPairDialog::kPoint, QString());
    Click(*dialog, KxSeekPairDialog::kSearch);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 1);
    Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("0.06"));
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
    EXPECT_EQ(feedback.Messages().size(), 2);
}

TEST_F(KxSeekDialogsTest, TheDirectionSearchListsThePointsAheadOfTheStationAndNeedsOne)
{
    KxSeekPairDialog* dialog = Start(5);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(*dialog, KxSeekAzimDialog::kValue), QStringLiteral("0.0000"));
    EXPECT_EQ(Text(*dialog, KxSeekPairDialog::kTolerance), QStringLiteral("0.500"));
    Click(*dialog, KxSeekPairDialog::kSearch);
    ASSERT_EQ(feedback.Messages().size(), 1) << "an empty station field is refused too";
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Standpunkt / Referenzpunkt  ist nicht vorhanden."));
    // From A to the north: C lies 100 m ahead on the sight, B (60, 80) 60 m off it, D and E far off.
    Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("A"));
    Type(*dialog, KxSeekAzimDialog::kValue, QStringLiteral("0"));
    Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("0.5"));
    Click(*dialog, KxSeekPairDialog::kSearch);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("C"));
    EXPECT_NEAR(GetDouble(list->GetItemText(0, 1)), 100.0, 1e-9);
    EXPECT_NEAR(GetDouble(list->GetItemText(0, 2)), 0.0, 1e-9);
    EXPECT_NEAR(GetDouble(list->GetItemText(0, 3)), 0.0, 1e-9);
    // 40.9666 gon from A points at B (60, 80): B lies on the sight, 100 m ahead.
    Type(*dialog, KxSeekAzimDialog::kValue, QStringLiteral("40.9666"));
    Click(*dialog, KxSeekPairDialog::kSearch);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("B"));
}

TEST_F(KxSeekDialogsTest, TheVectorSearchMatchesGeocentricDifferences)
{
    KxSeekPairDialog* dialog = Start(9);
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, KxSeekPairDialog::kSearch);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 0) << "without a reference system nothing is found";
    Close();
    // ETRS89 / UTM zone 32 with its zone number in the easting; V1 and V2 lie on the central meridian, 100 m apart.
    auto datum = std::make_unique<KxDatum>();
    ASSERT_EQ(datum->SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                  "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                                  "0.000|6371000|0.13|"),
                                   QString()),
              1);
    project.SetDatum(std::move(datum));
    kxpointdialogtest::AddPoint(project, "V1", 32500000, 5600000, 100, 7);
    kxpointdialogtest::AddPoint(project, "V2", 32500060, 5600080, 110, 7);
    // The baseline V1 -> V2 as the reference system gives it, searched within 1 cm per component.
    double a[3] = {}, b[3] = {};
    ASSERT_TRUE(project.GetDatum()->TerrestrialToWgs(32500000, 5600000, 100, a, 0));
    ASSERT_TRUE(project.GetDatum()->TerrestrialToWgs(32500060, 5600080, 110, b, 0));
    dialog = Start(9);
    ASSERT_NE(dialog, nullptr);
    const unsigned fields[6] = {KxSeekVectorDialog::kDx,    KxSeekVectorDialog::kDy,    KxSeekVectorDialog::kDz,
                                KxSeekVectorDialog::kTolDx, KxSeekVectorDialog::kTolDy, KxSeekVectorDialog::kTolDz};
    for (int k = 0; k < 3; ++k) {
        Type(*dialog, fields[k], QString::number(b[k] - a[k], 'f', 4));
        Type(*dialog, fields[k + 3], QStringLiteral("0.01"));
    }
    Click(*dialog, KxSeekPairDialog::kSearch);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("V1"));
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("V2"));
    EXPECT_LT(GetDouble(list->GetItemText(0, 2)), 0.001);
    // A baseline of 100 m: about 100 m in space between the geocentric points.
    EXPECT_NEAR(std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]), std::hypot(100.0 / 0.9996, 10.0), 0.05);
}

TEST_F(KxSeekDialogsTest, TheDistanceSearchesShareTheirSettings)
{
    KxSeekPairDialog* slope = Start(2);
    ASSERT_NE(slope, nullptr);
    Type(*slope, KxSeekHzDistDialog::kValue, QStringLiteral("55.5"));
    Type(*slope, KxSeekPairDialog::kTolerance, QStringLiteral("0.2"));
    Click(*slope, KxSeekPairDialog::kSearch);
    Close();
    KxSeekPairDialog* plan = Start(3);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(Text(*plan, KxSeekHzDistDialog::kValue), QStringLiteral("55.5"));
    EXPECT_EQ(Text(*plan, KxSeekPairDialog::kTolerance), QStringLiteral("0.2"));
    Close();
    KxSeekPairDialog* height = Start(7);
    ASSERT_NE(height, nullptr);
    Type(*height, KxSeekHeightDialog::kValue, QStringLiteral("7.25"));
    Click(*height, KxSeekPairDialog::kSearch);
    Close();
    plan = Start(3);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(Text(*plan, KxSeekHzDistDialog::kValue), QStringLiteral("55.5")) << "the height search keeps its own";
    Close();
    height = Start(7);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(Text(*height, KxSeekHeightDialog::kValue), QStringLiteral("7.25"));
}
// With "&Protokoll erstellen" the search writes its report: the kind's template, the value searched for and a row
// per pair; without it no report is written.
class KxSeekReportTest : public KxSeekDialogsTest
{
protected:
    kxpointdialogtest::ReportsApp reportsApp;
};

TEST_F(KxSeekReportTest, TheCheckedReportGetsTheKindsTemplateAndARowPerPair)
{
    for (const int checked : {1, 0}) {
        SCOPED_TRACE(checked);
        kxpointdialogtest::RecordingReports& reports = reportsApp.Reports();
        reports.templates.clear();
        reports.fields.clear();
        KxSeekPairDialog* dialog = Start(3);
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, KxSeekHzDistDialog::kValue, QStringLiteral("100"));
        Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("0.05"));
        dialog->CheckDlgButton(KxSeekPairDialog::kReport, checked);
        Click(*dialog, KxSeekPairDialog::kSearch);
        ASSERT_EQ(dialog->GetList()->GetItemCount(), 2);
        if (checked) {
            EXPECT_EQ(reports.templates, QStringList{"Geo.SeekDistance"});
            EXPECT_EQ(reports.fields.count(QStringLiteral("DISTANCE")), 1);
            EXPECT_EQ(reports.fields.count(QStringLiteral("$NAME2")), 2);
            EXPECT_EQ(reports.outputs, 1);
        } else {
            EXPECT_TRUE(reports.templates.isEmpty());
        }
        Close();
    }
}

// With angles in degrees the direction is typed in degrees and the rows show their direction differences in
// degrees: from A northwards with 70 m across, C lies on the sight and B (60, 80) 36.8699 degrees (40.9666 gon) to
// the right; the sight drawn for 90 degrees is the one drawn for 100 gon.
TEST_F(KxSeekDialogsTest, TheDirectionSearchReadsAndShowsTheUsersAngleUnit)
{
    const auto sightImage = [&](const QString& direction) {
        KxSeekPairDialog* dialog = Start(5);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return QImage();
        Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("A"));
        Type(*dialog, KxSeekAzimDialog::kValue, direction);
        Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("20"));
        const QImage image = kxpointdialogtest::PaintTask(*dialog, 400, 400, 400);
        Close();
        return image;
    };
    const QImage gon = sightImage(QStringLiteral("100"));
    kxpointdialogtest::DegreesScope degrees(app, 1);
    EXPECT_EQ(sightImage(QStringLiteral("90")), gon);
    KxSeekPairDialog* dialog = Start(5);
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, KxSeekPairDialog::kPoint, QStringLiteral("A"));
    Type(*dialog, KxSeekAzimDialog::kValue, QStringLiteral("0"));
    Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("70"));
    Click(*dialog, KxSeekPairDialog::kSearch);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const bool isB = list->GetItemText(row, 0) == QStringLiteral("B");
        SCOPED_TRACE(list->GetItemText(row, 0).toStdString());
        EXPECT_NEAR(KxHexEdit::UserToGon(list->GetItemText(row, 3)), isB ? -40.9666 : 0.0, 1e-3)
            << list->GetItemText(row, 3).toStdString() << " read in degrees";
    }
    Type(*dialog, KxSeekAzimDialog::kValue, QStringLiteral("36.8699"));
    Type(*dialog, KxSeekPairDialog::kTolerance, QStringLiteral("0.5"));
    Click(*dialog, KxSeekPairDialog::kSearch);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("B"));
}
} // namespace seekdialogstest
