// The polar and follow distance tools of the project view: the status reading of two clicks, the right clicks that
// unfreeze the reading and end the tool, the lists of a fixture project compared with golden text written by
// tests/data/clicktools/make_dist_golden.py (pyproj's ellipsoidal lengths and the datum's height part for the reduced
// polar list, the plain coordinates for the follow list: SCALE 0 and text 11207), and no list for one click.

#include "KxClickToolTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxListFileTestSupport.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "clicktools/ui/KxDistDialog.h"
#include "controls/ui/KxHexEdit.h"
#include "stdfile/KxStdFile.h"

namespace
{
using kxcoortest::PointSpec;

class KxDistDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
        UseTemplates(QStringLiteral("clicktools/tools.tpl"));
        host.Create(new QWidget, &mainWindow);
        preset = KxCoreServices::Get().GetSetting(59);
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        host.DeleteEnded();
        KxCoreServices::Get().SetSetting(preset, 59);
        KxListFileTest::TearDown();
    }
    /// The points of make_dist_golden.py: the station S near the edge of UTM zone 32, A at 350 gon, B at 50 gon
    /// and C without a height.
    void BuildFixture(bool reduce)
    {
        const double e = 32750000.0, n = 5300000.0;
        kxcoortest::AddPoints(project, {{QStringLiteral("S"), e, n, 410.0, 7, QString(), QString()},
                                        {QStringLiteral("A"), e - 40.0, n + 40.0, 412.5, 7, QString(), QString()},
                                        {QStringLiteral("B"), e + 30.0, n + 30.0, 409.25, 7, QString(), QString()},
                                        {QStringLiteral("C"), e + 25.0, n - 10.0, 0.0, 3, QString(), QString()}});
        ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
        KxCoreServices::Get().SetSetting(reduce ? 1 : 0, 59);
    }
    KxDistDialog* Start(int polar)
    {
        auto* tool = new KxDistDialog(&host, &project, polar);
        host.task = tool;
        tool->SetTaskID(polar ? 34311 : 34309);
        return tool;
    }
    void End()
    {
        delete host.task;
        host.task = nullptr;
    }
    std::int64_t Point(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name)); }
    static QString Golden(const char* name)
    {
        return QString::fromUtf8(ReadFile(kxtest::DataPath(QStringLiteral("clicktools/") + QString::fromLatin1(name))));
    }

    kxclicktest::ToolHost host;
    KxCoorBase project;
    int preset = 0;
};
} // namespace

TEST_F(KxDistDialogTest, TwoClicksThreeMetresApartReadDistanceAndBearing)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 100.0, 200.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("2"), 103.0, 200.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("3"), 100.0, 204.0, 52.0, 7, QString(), QString()},
                                    {QStringLiteral("4"), 100.0, 200.0, 50.0, 7, QString(), QString()}});
    KxDistDialog* tool = Start(1);
    EXPECT_EQ(tool->GetResult(), QStringLiteral("Startpunkt anklicken"));
    EXPECT_EQ(tool->Wanted(), unsigned(KxTaskDialog::kWantPoint));
    EXPECT_EQ(tool->CatchPoint(Point("1")), 1);
    EXPECT_EQ(tool->IsLegShown(), 0);
    EXPECT_EQ(tool->CatchPoint(Point("2")), 1);
    EXPECT_EQ(tool->GetResult(), QStringLiteral("Strecke: 3.000 m, RiWi: ") + KxHexEdit::GonToUser(100.0, -11, 1));
    EXPECT_EQ(tool->IsLegShown(), 1);
    EXPECT_NEAR(tool->GetLastLeg().bearing, 100.0, 1e-7) << "the suite's gon factor 63.66197723";

    // The reading stays until a right click; then it follows the cursor; the second right click ends the tool.
    tool->CatchCoords(100.0, 195.0, 0.5, 0);
    EXPECT_EQ(tool->GetResult(), QStringLiteral("Strecke: 3.000 m, RiWi: ") + KxHexEdit::GonToUser(100.0, -11, 1));
    EXPECT_EQ(tool->CatchCoords(100.0, 195.0, 0.5, 3), 1);
    EXPECT_EQ(host.endMessages, 0);
    tool->CatchCoords(100.0, 195.0, 0.5, 0);
    EXPECT_EQ(tool->GetResult(), QStringLiteral("Strecke: 5.000 m, RiWi: ") + KxHexEdit::GonToUser(200.0, -11, 1))
        << "from the station 1 to the cursor";
    EXPECT_EQ(tool->CatchCoords(100.0, 195.0, 0.5, 3), 1);
    EXPECT_EQ(host.endMessages, 1);
    host.DeleteEnded();

    // Both heights: the height difference and the gradient follow.
    tool = Start(0);
    tool->CatchPoint(Point("4"));
    tool->CatchPoint(Point("3"));
    EXPECT_EQ(tool->GetResult(), QStringLiteral("Strecke: 4.000 m, RiWi: ") + KxHexEdit::GonToUser(0.0, -11, 1) +
                                     QStringLiteral(", dH: ") + KxStdFile::FormatDeltaH(2.0, 1, u'.', 0) +
                                     QStringLiteral(" m, ") + KxStdFile::FormatDist(50.0, 1, u'.', 0) +
                                     QStringLiteral(" %"));
    tool->CatchPoint(Point("3"));
    EXPECT_EQ(tool->GetLastLeg().dist, 0.0) << "the same point twice is a leg of no length";
    EXPECT_FALSE(tool->GetLastLeg().hasSlope) << "no gradient over no length";
    End();
}

TEST_F(KxDistDialogTest, ThePolarListOfAReducingSystemEqualsTheGoldenText)
{
    BuildFixture(true);
    KxDistDialog* tool = Start(1);
    ASSERT_EQ(tool->IsTemplateLoaded(), 1);
    ASSERT_EQ(tool->Reduces(), 1);
    for (const char* name : {"S", "A", "B", "C"})
        tool->CatchPoint(Point(name));
    EXPECT_TRUE(tool->GetResult().contains(QStringLiteral(" m (k), RiWi: "))) << tool->GetResult().toStdString();
    End();
    EXPECT_EQ(ListText().toStdString(), Golden("polar_reduced.lst").toStdString());
}

TEST_F(KxDistDialogTest, TheFollowListWithoutReductionEqualsTheGoldenTextWithItsSums)
{
    BuildFixture(false);
    KxDistDialog* tool = Start(0);
    ASSERT_EQ(tool->Reduces(), 0);
    for (const char* name : {"S", "A", "B", "C"})
        tool->CatchPoint(Point(name));
    EXPECT_FALSE(tool->GetResult().contains(QStringLiteral("(k)")));
    End();
    EXPECT_EQ(ListText().toStdString(), Golden("follow_plain.lst").toStdString());
}

TEST_F(KxDistDialogTest, OneClickAloneWritesNoList)
{
    BuildFixture(false);
    for (const int polar : {1, 0}) {
        KxDistDialog* tool = Start(polar);
        tool->CatchPoint(Point("S"));
        End();
    }
    EXPECT_EQ(ListText(), QStringLiteral("\n"));
}
