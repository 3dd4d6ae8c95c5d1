// KxCalcNivDialog offscreen: the list of the observed points with their ticks, "&Berechnen" filling the height
// column of a levelling line, the take-over as one undo step with the comparison list, and the project without any
// height, which the dialog refuses at once (24202) and closes.
//
// The line A (100.000) - N1 - N2 - B (101.010) has rough distances 50, 100, 50 m and rises 0.3, 0.4, 0.3 m: the
// misclosure 0.010 m shared with the lengths gives N1 100.3025 and N2 100.7075 (worked by hand).

#include "ptcalc/ui/KxCalcNivDialog.h"

#include "KxObsListFiles.h"
#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "api/KxProject.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "ptstack/KxNivLineCalc.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxcalcnivdialogtest
{
using CalcNivHost = KxTaskEndHost;

KxObsTarget CalcNivTarget(const char* name, double length, double rise)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsHeight;
    t.e = length;
    t.sigmaE = -1;
    t.dH = rise;
    t.sigmaDH = 0.001;
    return t;
}

class KxCalcNivDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
    }
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void AddPoint(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        const QString n = QString::fromLatin1(name);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), validity, x, y, z, nullptr,
                                             nullptr, -1, &mode, 1);
    }
    void Station(const char* name, const QList<KxObsTarget>& targets)
    {
        m_geo.ReplaceObsStation(-1, KxObsStationRecord{QString::fromLatin1(name), QString(), targets}, -1, 0);
    }
    void Line()
    {
        AddPoint("A", 0, 0, 100.000, 7);
        AddPoint("B", 200, 0, 101.010, 7);
        Station("A", {CalcNivTarget("N1", 50, 0.300)});
        Station("N1", {CalcNivTarget("N2", 100, 0.400)});
        Station("N2", {CalcNivTarget("B", 50, 0.300)});
    }
    void Open() { m_dialog = new KxCalcNivDialog(&m_host, m_project.base(), &m_geo, &m_feedback); }
    int Row(const char* name)
    {
        KxListCtrl* list = m_dialog->PointList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0).trimmed() == QLatin1String(name)) return row;
        return -1;
    }
    double ProjectHeight(const char* name)
    {
        const std::int64_t i = m_project->GetPointIndex(QString::fromLatin1(name), nullptr);
        double x = 0, y = 0, z = 1e100;
        if (i < 0 || !(m_project->GetPointArray()->GetPoint(i, &x, &y, &z) & 4)) return 1e100;
        return z;
    }

    KxTestProject m_project;
    KxGeoFacade m_geo{*m_project};
    KxRecordingFeedback m_feedback;
    CalcNivHost m_host;
    KxCalcNivDialog* m_dialog = nullptr;
};
} // namespace kxcalcnivdialogtest

using kxcalcnivdialogtest::CalcNivTarget;
using kxcalcnivdialogtest::KxCalcNivDialogTest;

TEST_F(KxCalcNivDialogTest, TheLineIsComputedIntoTheListAndTakenOverAsOneUndoStep)
{
    Line();
    Open();
    KxListCtrl* list = m_dialog->PointList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetCheck(Row("N1")), 1);
    EXPECT_EQ(list->GetCheck(Row("A")), 0);
    EXPECT_TRUE(list->GetItemText(Row("N2"), 3).trimmed().isEmpty());
    EXPECT_EQ(list->GetCurSel(), Row("N1")) << "the point reached from A first";
    m_dialog->OnCalculate();
    EXPECT_EQ(list->GetCheck(Row("N2")), 0);
    EXPECT_NEAR(list->GetItemText(Row("N2"), 3).trimmed().toDouble(), 100.7075, 1e-9);
    EXPECT_TRUE(m_feedback.Messages().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();

    const std::int64_t before = m_project->GetPointArray()->GetCount();
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_NEAR(ProjectHeight("N1"), 100.3025, 1e-9);
    EXPECT_NEAR(ProjectHeight("N2"), 100.7075, 1e-9);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Vergleich beobachteter und aus Höhen berechneter")))
        << text.toStdString();
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointArray()->GetCount(), before);
    EXPECT_EQ(ProjectHeight("N1"), 1e100);
}

TEST_F(KxCalcNivDialogTest, NothingComputedIsNothingToTakeOver)
{
    Line();
    Open();
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 0) << "the dialog stays open";
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 1004u);
    EXPECT_EQ(ProjectHeight("N1"), 1e100);
}

TEST_F(KxCalcNivDialogTest, WithoutAnyHeightTheDialogRefusesAndCloses)
{
    AddPoint("A", 0, 0, 0, 3);
    Station("A", {CalcNivTarget("T", 40, 1.0)});
    Open();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 24202u);
    EXPECT_EQ(m_host.ended, 1);
}

TEST_F(KxCalcNivDialogTest, NormalHeightsWaitForTheirParametersAndAClickActivatesThePoint)
{
    Line();
    Open();
    kxw::Wnd* reduction = m_dialog->GetDlgItem(KxCalcNivDialog::kNormalHeights);
    ASSERT_NE(reduction, nullptr);
    EXPECT_FALSE(reduction->IsWindowEnabled()) << "no parameters chosen yet";
    EXPECT_FALSE(m_dialog->GetDlgItem(KxCalcNivDialog::kNormalDetails)->IsWindowEnabled()) << "no reference system";
    EXPECT_TRUE(m_dialog->GetDlgItemText(KxCalcNivDialog::kDatumInfo).isEmpty());
    EXPECT_FALSE(m_dialog->Calc()->NormalHeights().has_value());

    kxw::ListClick click;
    click.row = Row("B");
    click.kind = kxw::ListClick::Left;
    m_dialog->OnListClick(click, 0);
    unsigned kind = 9;
    EXPECT_EQ(m_project->GetActiveItem(&kind), m_project->GetPointIndex(QStringLiteral("B"), nullptr));
    EXPECT_EQ(kind, 0u) << "a point";
}

TEST_F(KxCalcNivDialogTest, NormalHeightDetailsAreRefusedForAStationWithTwoTargetsOfOneName)
{
    Line();
    Station("B", {CalcNivTarget("A", 200, -1.010), CalcNivTarget("A", 200, -1.011)});
    Open();
    m_dialog->OnNormalHeightDetails();
    ASSERT_FALSE(m_feedback.Questions().isEmpty());
    EXPECT_EQ(m_feedback.Questions().back().question.textId, 21273u);
    EXPECT_TRUE(m_feedback.Messages().back().endsWith(QStringLiteral("gefunden:\nB")))
        << m_feedback.Messages().back().toStdString();
    EXPECT_FALSE(m_dialog->GetDlgItem(KxCalcNivDialog::kNormalHeights)->IsWindowEnabled());
    EXPECT_FALSE(m_dialog->Calc()->NormalHeights().has_value());
}

/// "&Koord.system..." opens the reference system's definition; when the user confirms a usable one, its description
/// goes into the field beside the button and "&Details..." becomes available.
TEST_F(KxCalcNivDialogTest, TheConfirmedReferenceSystemIsDescribedAndOffersTheDetails)
{
    Line();
    Open();
    EXPECT_FALSE(m_dialog->GetDlgItem(KxCalcNivDialog::kNormalDetails)->IsWindowEnabled());
    KxDatum* datum = m_project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    ASSERT_EQ(datum->SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                  "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                                  "0.000|6371000|0.13|"),
                                   QString()),
              1);
    // The definition sheet is confirmed as it stands; it opens with the pages 7 on page 4.
    unsigned pages = 0, first = 0;
    m_feedback.DecideWith([&](KxDecision& decision) {
        auto* sheet = dynamic_cast<KxDatumDialogDecision*>(&decision);
        if (!sheet) return false;
        pages = sheet->pageFlags;
        first = sheet->initialPage;
        return true;
    });
    m_dialog->OnDatum();
    EXPECT_EQ(pages, 7u);
    EXPECT_EQ(first, 4u);
    EXPECT_EQ(m_dialog->GetDlgItemText(KxCalcNivDialog::kDatumInfo), m_project->GetDatum()->GetInfo(1));
    EXPECT_FALSE(m_dialog->GetDlgItemText(KxCalcNivDialog::kDatumInfo).isEmpty());
    EXPECT_TRUE(m_dialog->GetDlgItem(KxCalcNivDialog::kNormalDetails)->IsWindowEnabled());
}
