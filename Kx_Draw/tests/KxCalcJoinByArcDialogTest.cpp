// The task that joins two polylines by a tangent arc, on a plan view: started on one or two selected polylines;
// with two the centre is proposed at once (tangent length 10 m at a corner inside both lines), with one the click
// on a second line proposes it; a typed radius keeps the sign of the current one; a click while a centre field has
// the focus moves the centre; OK writes line 1 up to the arc, the arc and line 2 on as one new line in one undo
// step, "Linie umkehren" builds the complementary arc from line 1's end and keeps line 2 before the tangent point;
// OK without an arc asks its message. Expected circles: tests/data/measure/join_arc_oracle.py (numpy).

#include "measure/ui/KxCalcJoinByArcDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace kxcalcjoinbyarcdialogtest
{
using D = KxCalcJoinByArcDialog;
using Points = std::vector<std::array<double, 3>>;
constexpr double kOracle = 1e-6;
/// tan(90 degrees / 4): the bulge of a quarter circle.
const double kQuarter = std::tan(M_PI / 8.0);

class KxCalcJoinByArcDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        if (sheet) sheet->ClearSelection();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    /// A polyline through the world points (metres, heights) on the view layer.
    tagDRAWDESC* AddLine(const Points& points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            const KxPoint plan = sheet->UtmToPlan(p[0], p[1]);
            tagPOLYVERTEX v;
            v.x = plan.x;
            v.y = plan.y;
            v.z = p[2];
            list.push_back(v);
        }
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
        e->pLayer = kxviewtest::ViewLayer(sheet);
        e->dwPen = kxviewtest::kRedPen;
        sheet->AddElement(e, 0);
        return e;
    }
    D* Start(std::initializer_list<tagDRAWDESC*> selected)
    {
        sheet->ClearSelection();
        for (tagDRAWDESC* e : selected)
            sheet->SelectElement(e);
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, feedback);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    /// The task on line 1 with line 2 picked by a click (the selection keeps no order of its own).
    D* StartOn(tagDRAWDESC* line1, tagDRAWDESC* line2)
    {
        if (!Start({line1})) return nullptr;
        task->CatchCoords(0.0, 0.0, 0.05, 1, nullptr, 0.0, line2);
        return task->GetLine2() == line2 ? task.get() : nullptr;
    }
    void ClickAt(double e, double n, tagDRAWDESC* element = nullptr)
    {
        const KxPoint p = sheet->UtmToPlan(e, n);
        task->CatchCoords(p.x, p.y, 0.05, 1, nullptr, 0.0, element);
    }
    void Type(unsigned id, const QString& text)
    {
        task->SetDlgItemText(int(id), text);
        task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxm::EN_CHANGE) << 16 | kxw::WPARAM(id), 0);
    }
    /// The polylines of the sheet after the dot that keeps it listed.
    std::vector<const tagDRAWDESC*> Lines() const
    {
        std::vector<const tagDRAWDESC*> list;
        for (const tagDRAWDESC* e = sheet->GetElements()->pNext; e; e = e->pNext)
            if (e->nType == kDrawPolyline) list.push_back(e);
        return list;
    }
    /// The defining vertices in world coordinates with their bulges.
    Points WorldVertices(const tagDRAWDESC* e, std::vector<double>* bulges = nullptr) const
    {
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e, list, 1);
        Points points;
        for (const tagPOLYVERTEX& v : list) {
            const KxPoint w = sheet->PlanToUtm(v.x, v.y);
            points.push_back({w.x, w.y, v.z});
            if (bulges) bulges->push_back(v.bulge);
        }
        return points;
    }
    void ExpectVertices(const Points& got, const Points& want, const char* what)
    {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i][0], want[i][0], kOracle) << what << " vertex " << i;
            EXPECT_NEAR(got[i][1], want[i][1], kOracle) << what << " vertex " << i;
            EXPECT_NEAR(got[i][2], want[i][2], kOracle) << what << " vertex " << i;
        }
    }

    KxStoredSettings settings{
        QStringLiteral("CalcJoinByArcDialog"),
        {{QStringLiteral("LFACT"), QStringLiteral("1.00")}},
        {{QStringLiteral("METHOD"), 0}, {QStringLiteral("START"), 0}, {QStringLiteral("PLANCOR"), 0}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxCalcJoinByArcDialogTest, StartsOnOneOrTwoSelectedPolylinesAndProposesTheCentreAtOnce)
{
    tagDRAWDESC* one = AddLine({{0, 0, 0}, {60, 0, 0}});
    tagDRAWDESC* two = AddLine({{50, -10, 0}, {50, 50, 0}});
    tagDRAWDESC* three = AddLine({{0, 80, 0}, {60, 80, 0}});
    EXPECT_EQ(Start({}), nullptr) << "nothing selected";
    EXPECT_EQ(Start({one, two, three}), nullptr) << "three selected";

    ASSERT_NE(Start({one, two}), nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    EXPECT_TRUE((task->GetLine1() == one && task->GetLine2() == two) ||
                (task->GetLine1() == two && task->GetLine2() == one));
    EXPECT_TRUE(task->GetGeometry().IsValid()) << "proposed at once";
    EXPECT_FALSE(task->GetDlgItem(D::kPrompt)->IsWindowVisible());

    ASSERT_NE(StartOn(one, two), nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kRadiusField), QStringLiteral("10.000")) << "tangent length 10 m";
    EXPECT_EQ(task->GetSignedRadiusText(), QStringLiteral("-10.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kCentreXField), QStringLiteral("40.000"));
    EXPECT_EQ(task->GetDlgItemText(D::kCentreYField), QStringLiteral("10.000"));
    ASSERT_NE(task->GetArc(), nullptr);
    std::vector<double> bulges;
    ExpectVertices(WorldVertices(task->GetArc(), &bulges), {{40, 0, 0}, {50, 10, 0}}, "arc");
    EXPECT_NEAR(bulges[0], kQuarter, 1e-7) << "a quarter circle turning left";
}

TEST_F(KxCalcJoinByArcDialogTest, AClickOnASecondLineProposesTheCentreAndTypedRadiiKeepTheirSign)
{
    tagDRAWDESC* one = AddLine({{0, 0, 0}, {100, 20, 0}});
    tagDRAWDESC* two = AddLine({{130, -40, 0}, {90, 60, 0}});
    ASSERT_NE(Start({one}), nullptr);
    EXPECT_EQ(task->GetLine2(), nullptr);
    EXPECT_EQ(task->GetArc(), nullptr);
    EXPECT_TRUE(task->GetDlgItem(D::kPrompt)->IsWindowVisible());
    EXPECT_FALSE(task->GetDlgItem(D::kRadiusField)->IsWindowVisible());
    ClickAt(110.0, 10.0, one);
    EXPECT_EQ(task->GetLine2(), nullptr) << "line 1 is no second line";
    ClickAt(110.0, 10.0, two);
    ASSERT_EQ(task->GetLine2(), two);
    EXPECT_FALSE(task->GetDlgItem(D::kPrompt)->IsWindowVisible());
    EXPECT_TRUE(task->GetDlgItem(D::kRadiusField)->IsWindowVisible());
    ASSERT_TRUE(task->GetGeometry().IsValid());
    // Line 2's start lies farther from line 1 on the other side: the arc turns right towards it.
    EXPECT_GT(task->GetGeometry().SignedRadius(), 0.0);

    // A click while the centre field has the focus (it has it after line 2 was picked): the circle of the clicked
    // point (oracle "oblique, click").
    ClickAt(70.0, 20.0);
    EXPECT_NEAR(task->GetGeometry().GetCentre().x, 78.531689788521, kOracle);
    EXPECT_NEAR(task->GetGeometry().GetCentre().y, 35.749892710768, kOracle);
    EXPECT_EQ(task->GetSignedRadiusText(), QStringLiteral("-19.654"));
    EXPECT_EQ(task->GetDlgItemText(D::kCentreXField), QStringLiteral("78.532"));

    // A typed 15 keeps the minus sign (oracle "oblique, radius 15").
    Type(D::kRadiusField, QStringLiteral("15"));
    EXPECT_EQ(task->GetSignedRadiusText(), QStringLiteral("-15.000"));
    EXPECT_NEAR(task->GetGeometry().GetCentre().x, 84.931187187301, kOracle);
    EXPECT_NEAR(task->GetGeometry().GetCentre().y, 32.283295978239, kOracle);
    EXPECT_NEAR(task->GetGeometry().GetTangent1().x, 87.872929214374, kOracle);
    EXPECT_NEAR(task->GetGeometry().GetTangent2().y, 37.854156123550, kOracle);
    EXPECT_EQ(task->GetDlgItemText(D::kCentreYField), QStringLiteral("32.283"));
    EXPECT_TRUE(feedback.Questions().empty());

    // A radius the lines cannot take: the message, the centre stays.
    Type(D::kRadiusField, QStringLiteral("5000"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawCalc"));
    EXPECT_TRUE(feedback.Questions()[0].question.Message().startsWith(
        QStringLiteral("Der vorgegebene Radius konnte nicht für den verbindenden Bogen verwendet werden.")));
    EXPECT_NEAR(task->GetGeometry().GetCentre().x, 84.931187187301, kOracle);
}

TEST_F(KxCalcJoinByArcDialogTest, OkWritesOneJoinedLineAsOneUndoStep)
{
    tagDRAWDESC* one = AddLine({{0, 0, 1}, {60, 0, 4}});
    tagDRAWDESC* two = AddLine({{50, -10, 8}, {50, 50, 2}});
    const struct
    {
        const char* what;
        int deleteLines;
        int interpolate;
        std::size_t lines;
        double z1, z2;
    } cases[] = {{"keeping the lines", 0, 0, 3, 0.0, 0.0},
                 {"deleting the lines, heights interpolated", 1, 1, 1, 3.0, 6.0}};
    for (const auto& c : cases) {
        ASSERT_NE(StartOn(one, two), nullptr) << c.what;
        task->CheckDlgButton(D::kDeleteCheck, c.deleteLines);
        task->CheckDlgButton(D::kHeightCheck, c.interpolate);
        task->OnOK();
        task.reset();
        QCoreApplication::processEvents();
        const std::vector<const tagDRAWDESC*> lines = Lines();
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        std::vector<double> bulges;
        // Line 1 up to the tangent point (its height there 1 + 3 * 40 / 60), the arc, line 2 from the tangent point.
        ExpectVertices(WorldVertices(lines.back(), &bulges), {{0, 0, 1}, {40, 0, c.z1}, {50, 10, c.z2}, {50, 50, 2}},
                       c.what);
        EXPECT_NEAR(bulges[1], kQuarter, 1e-7) << c.what;
        double x = 0.0;
        double y = 0.0;
        sheet->EditUndo(&x, &y);
        ASSERT_EQ(Lines().size(), 2u) << c.what << ": one undo step";
        EXPECT_EQ(Lines()[0], one) << c.what;
    }
}

TEST_F(KxCalcJoinByArcDialogTest, ReversingLineOneBuildsTheComplementaryArcAndKeepsLineTwoBeforeTheTangentPoint)
{
    tagDRAWDESC* one = AddLine({{0, 0, 0}, {60, 0, 0}});
    tagDRAWDESC* two = AddLine({{50, -10, 0}, {50, 50, 0}});
    ASSERT_NE(StartOn(one, two), nullptr);
    task->CheckDlgButton(D::kReverseCheck, 1);
    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxm::BN_CLICKED) << 16 | kxw::WPARAM(D::kReverseCheck), 0);
    EXPECT_NEAR(task->GetGeometry().GetCentre().x, 40.0, kOracle) << "the same centre";
    std::vector<double> arc;
    WorldVertices(task->GetArc(), &arc);
    EXPECT_NEAR(arc[0], -std::tan(3.0 * M_PI / 8.0), 1e-7) << "three quarters clockwise";
    task->OnOK();
    QCoreApplication::processEvents();
    std::vector<double> bulges;
    ExpectVertices(WorldVertices(Lines().back(), &bulges), {{60, 0, 0}, {40, 0, 0}, {50, 10, 0}, {50, -10, 0}},
                   "reversed");
    EXPECT_NEAR(bulges[1], -std::tan(3.0 * M_PI / 8.0), 1e-7);
}

TEST_F(KxCalcJoinByArcDialogTest, OkWithoutAnArcAsksItsMessageAndStays)
{
    tagDRAWDESC* one = AddLine({{0, 0, 0}, {60, 0, 0}});
    tagDRAWDESC* parallel = AddLine({{0, 20, 0}, {60, 20, 0}});
    ASSERT_NE(Start({one}), nullptr);
    task->OnOK();
    ClickAt(30.0, 20.0, parallel);
    EXPECT_EQ(task->GetLine2(), parallel);
    EXPECT_FALSE(task->GetGeometry().IsValid()) << "parallel lines: no centre proposed";
    task->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.Message(),
              QStringLiteral("Es wurde noch kein verbindender Bogen berechnet. Legen Sie bitte zuerst den Mittelpunkt "
                             "fest."));
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(bool(task->GetSafeHwnd())) << "the dialog stays";
}
} // namespace kxcalcjoinbyarcdialogtest
