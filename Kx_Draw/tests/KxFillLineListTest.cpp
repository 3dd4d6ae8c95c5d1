// FillLineList: a row per project line with name, code, meaning, counts, start point and lengths; the line
// object as key, its selection as check; nothing filled without list, project or lines.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "polytasks/ui/KxFillLineList.h"
#include "stdfile/KxStdFile.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace kxfilllinelisttest
{
// Fills a report list from a two-line project through FillLineList and compares cells, row keys
// and check marks with values worked out by hand. SetUp builds the host window, the list control
// and the project in that order; the tests then fill the list and read it back through the
// control's getters. The second test reuses one list for several calls, so its later checks rest
// on the rows left by the earlier ones.
class KxFillLineListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        ASSERT_TRUE(host.Create(new QWidget));
        // The placeholder gets id 11536 under the host first; list.Create then names the same id
        // and parent, so change the two numbers together.
        ASSERT_TRUE(placeholder.CreateCtrl(kxw::ws::Child | kxw::ws::Visible, QRect(0, 0, 400, 200), &host, 11536));
        ASSERT_TRUE(list.Create(11536, &host, nullptr));
        list.SetTitle(QStringLiteral("Name|Code|Bedeutung|Anzahl|Bögen|Startpunkt|2D|3D"), 1.0);
        list.SetListMode(1, 1);
        kxcoortest::BuildSmallProject(project);
    }
    static QString Dist(double metres) { return KxStdFile::FormatDist(metres, 0, u'.', 0); }

    kxw::Wnd host;
    kxw::GenericCtrl placeholder{kxw::Kind::ListView};
    KxListCtrl list;
    KxCoorBase project;
};
} // namespace kxfilllinelisttest

using kxfilllinelisttest::KxFillLineListTest;

TEST_F(KxFillLineListTest, ARowPerLineWithItsTextsKeyAndCheck)
{
    project.GetLine(1)->Select(1);
    ASSERT_EQ(FillLineList(&list, &project, 0), 1);
    ASSERT_EQ(list.GetItemCount(), 2);
    // L1 closes the triangle 3-4-5-6-3: 10 + 10 + 10 + sqrt(500) in plan, heights 102 to 105 on every vertex;
    // L2 runs 1-2-4: 10 m east, 10 m north, rising 1 m and 2 m.
    const double l1Plan = 30.0 + std::sqrt(500.0);
    // Three sides rise 1 m each and the closing side falls 3 m: 3 * 10.050 + 22.561 = 52.711 m in
    // space against 52.361 m in plan.
    const double l1Space = std::hypot(10.0, 1.0) * 2 + std::hypot(10.0, 1.0) + std::hypot(std::sqrt(500.0), 3.0);
    const double l2Space = std::hypot(10.0, 1.0) + std::hypot(10.0, 2.0);
    // L1 counts 5 points although it has four different ones, because the closed line holds point
    // 3 at both ends.
    const QStringList first{QStringLiteral("L1"), QStringLiteral("GEB"), list.GetItemText(0, 2),
                            QStringLiteral("5"),  QStringLiteral("0"),   QStringLiteral("3"),
                            Dist(l1Plan),         Dist(l1Space)};
    const QStringList second{QStringLiteral("L2"), QStringLiteral("ZAUN"), list.GetItemText(1, 2),
                             QStringLiteral("3"),  QStringLiteral("0"),    QStringLiteral("1"),
                             Dist(20.0),           Dist(l2Space)};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(list.GetItemText(0, column), first[column]) << "column " << column;
        EXPECT_EQ(list.GetItemText(1, column), second[column]) << "column " << column;
    }
    // The key is the line object's address, so it is good only while the project keeps that
    // object.
    EXPECT_EQ(list.GetKey(0), std::uint64_t(reinterpret_cast<std::uintptr_t>(project.GetLine(0))));
    EXPECT_EQ(list.GetKey(1), std::uint64_t(reinterpret_cast<std::uintptr_t>(project.GetLine(1))));
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1) << "the line's selection flag";
}

TEST_F(KxFillLineListTest, RefillingKeepsTheCurrentRowAndRefusesWhatIsMissing)
{
    ASSERT_EQ(FillLineList(&list, &project, 0), 1);
    // Row 1 is made current between the two fills, so the GetCurSel check shows that the choice
    // outlasts the replacing of the rows.
    list.SetCurSel(1);
    project.GetLine(0)->SetName(QStringLiteral("G1"));
    ASSERT_EQ(FillLineList(&list, &project, 1), 1) << "no reference system: the lengths stay unreduced";
    EXPECT_EQ(list.GetItemCount(), 2) << "the rows are replaced, not added";
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("G1"));
    EXPECT_EQ(list.GetCurSel(), 1);

    KxCoorBase empty;
    empty.GetPointArray();
    EXPECT_EQ(FillLineList(&list, &empty, 0), 0);
    EXPECT_EQ(list.GetItemCount(), 2) << "a project without lines leaves the list as it was";
    EXPECT_EQ(FillLineList(nullptr, &project, 0), 0);
    EXPECT_EQ(FillLineList(&list, nullptr, 0), 0);
}
