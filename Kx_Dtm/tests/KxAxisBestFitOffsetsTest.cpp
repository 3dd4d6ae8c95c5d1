// The best-fit line and circle dialogs and their "&Abstände..." button: the offset column is exchanged with the
// points' attributes of the type "Abstand" (the user's part of the exchange is played by the recording feedback
// through the exchange itself). Values taken into the list are the offsets of the next computation, drop the
// result and the hot place; values stored in the points leave the list and its result alone and are one undo step
// of the project; a cancelled exchange changes nothing.

#include "axistasks/ui/KxAxisCircleDialog.h"
#include "axistasks/ui/KxAxisLineDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxAttrExchangeDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxAttrExchange.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace kxaxisbestfitoffsetstest
{
using B = KxAxisBestFitDialog;

constexpr int kDistanceType = 8; // "Abstand"
constexpr int kOffsetColumn = 1;
constexpr int kDeviationColumn = 2;

/// The attribute values (m) of the four points of either task. A point lies its offset outside the result: right
/// of the line, away from the circle's centre.
const char* const kOffsets[] = {"0.5", "-0.3", "0.8", "0"};

/// One of the two tasks: how it is made and where its points lie.
struct Task
{
    const char* name;
    std::function<std::unique_ptr<B>(KxCoorBase*, kxw::Wnd*)> make;
    /// The position of point i with the offset (m).
    std::function<KxPoint3D(int, double)> place;
};

// The line through (100, 200) with the bearing 30 gon; its right hand is (cos t, -sin t).
KxPoint3D LinePoint(int i, double offset)
{
    const double t = 30.0 * std::numbers::pi / 200.0, s = 12.0 * i;
    return KxPoint3D(100.0 + s * std::sin(t) + offset * std::cos(t), 200.0 + s * std::cos(t) - offset * std::sin(t),
                     0.0);
}

// The circle about (500, 600) with the radius 20.
KxPoint3D CirclePoint(int i, double offset)
{
    const double a = 1.3 * i + 0.2, d = 20.0 + offset;
    return KxPoint3D(500.0 + d * std::sin(a), 600.0 + d * std::cos(a), 0.0);
}

void PrintTo(const Task& task, std::ostream* os)
{
    *os << task.name;
}

const Task kTasks[] = {
    {"line", [](KxCoorBase* p, kxw::Wnd* w) { return std::make_unique<KxAxisLineDialog>(p, w); }, LinePoint},
    {"circle", [](KxCoorBase* p, kxw::Wnd* w) { return std::make_unique<KxAxisCircleDialog>(p, w); }, CirclePoint},
};

class KxAxisBestFitOffsetsTest : public ::testing::TestWithParam<Task>
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        KxObjectTypes& types = *KxCoreServices::Get().GetObjectTypes();
        type = types.GetObjectType(QStringLiteral("BORDSTEIN"), 1, 1);
        ASSERT_NE(type, nullptr);
        type->ClearAttributes();
        type->AddAttribute(QStringLiteral("Versatz"), kDistanceType);
        int mode = 0;
        for (int i = 0; i < 4; ++i) {
            tag_OBJINFO info;
            info.pObjType = type;
            KxObjectTypes::SetValueOfAtt(&info, 0, QString::fromLatin1(kOffsets[i]));
            project->AddTaskPoint(QStringLiteral("B%1").arg(i), GetParam().place(i, std::atof(kOffsets[i])), 3u, info,
                                  &mode, feedback);
        }
        dialog = GetParam().make(project.base(), &view);
        dialog->SetFeedback(feedback);
        dialog->SetReports(nullptr);
    }
    void TearDown() override
    {
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// The user's part: loads the chosen slots into the list (answer 1), stores the list into the points (answer 2)
    /// or cancels (no answer); records the type and column the dialog asked for.
    void Exchange(int direction)
    {
        feedback.DecideWith([this, direction](KxDecision& decision) {
            auto* exchange = dynamic_cast<KxAttrExchangeDecision*>(&decision);
            if (!exchange) return false;
            askedType = exchange->attributeType;
            askedValue = exchange->rows.GetRowCount() > 0 ? exchange->rows.GetValue(0) : QString();
            if (direction == 0) return false;
            KxAttrExchange run(exchange->points, exchange->rows, exchange->attributeType);
            const std::vector<KxAttrExchange::Slot> choices = run.CollectSlots();
            std::int64_t count = 0;
            exchange->result = direction == 1 ? run.Load(choices, false, false, &count)
                                              : run.Store(choices, false, &count, exchange->changes);
            return true;
        });
    }
    QString Attribute(int row) const
    {
        const std::int64_t index = std::int64_t(dialog->GetList()->GetKey(row));
        return KxObjectTypes::GetValueOfAtt(project->GetPointObjInfo(index), 0);
    }

    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxObjectType* type = nullptr;
    std::unique_ptr<B> dialog;
    int askedType = -1;
    QString askedValue;
};

// Without offsets the fit misses the points; the values taken from the attributes fill the offset column, drop the
// result and the hot place, and the next computation passes every point at its offset (deviations 0).
TEST_P(KxAxisBestFitOffsetsTest, TakenValuesBecomeTheOffsetsAndDropTheResult)
{
    kxw::test::UiProbe ui(dialog.get());
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 4);
    ui.click(B::kCompute);
    ASSERT_TRUE(dialog->Computation().HasResult());
    double largest = 0.0;
    for (int row = 0; row < 4; ++row)
        largest = std::max(largest, std::fabs(list->GetItemText(row, kDeviationColumn).toDouble()));
    EXPECT_GT(largest, 0.1) << "the points do not lie on a fit without offsets";
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(),
                        list->GetSafeHwnd().toLParam());
    double x = 0.0, y = 0.0;
    ASSERT_EQ(dialog->GetHotPlace(&x, &y), 1) << "the clicked row's point is the hot place";

    Exchange(1);
    ui.click(B::kOffsets);
    EXPECT_EQ(askedType, kDistanceType);
    EXPECT_EQ(askedValue, QString()) << "the exchange works on the offset column";
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list->GetItemText(row, kOffsetColumn), Attribute(row)) << row;
    EXPECT_EQ(list->GetItemText(0, kOffsetColumn), QStringLiteral("0.5"));
    EXPECT_FALSE(dialog->Computation().HasResult());
    EXPECT_TRUE(ui.enabled(B::kCompute));
    EXPECT_FALSE(ui.enabled(IDOK));
    EXPECT_EQ(list->GetItemText(0, kDeviationColumn), QString());
    EXPECT_EQ(dialog->GetHotPlace(&x, &y), 0);
    EXPECT_EQ(ui.text(B::kUsedCount), QStringLiteral("Ausgewählte Stützpunkte: 4"));

    ui.click(B::kCompute);
    ASSERT_TRUE(dialog->Computation().HasResult());
    for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(list->GetItemText(row, kDeviationColumn).toDouble(), 0.0, 1e-3) << row;
    if (std::string(GetParam().name) == "line") {
        EXPECT_NEAR(dialog->Computation().Direction(), 30.0, 1e-6);
    } else {
        EXPECT_NEAR(dialog->Computation().CentreX(), 500.0, 1e-6);
        EXPECT_NEAR(dialog->Computation().CentreY(), 600.0, 1e-6);
        EXPECT_NEAR(dialog->Computation().Radius(), 20.0, 1e-6);
    }
}

// Typed offsets stored into the points: the list and the result stay, the points hold the values, and one undo of
// the project gives the old values back. A cancelled exchange changes neither.
TEST_P(KxAxisBestFitOffsetsTest, StoredValuesAreOneUndoStepAndCancelChangesNothing)
{
    kxw::test::UiProbe ui(dialog.get());
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 4);
    const char* const typed[] = {"0.25", "", "1.5", "-0.75"};
    for (int row = 0; row < 4; ++row)
        list->SetItemText(row, kOffsetColumn, QString::fromLatin1(typed[row]));
    ui.click(B::kCompute);
    ASSERT_TRUE(dialog->Computation().HasResult());
    std::vector<QString> before;
    for (int row = 0; row < 4; ++row)
        before.push_back(Attribute(row));

    Exchange(0);
    ui.click(B::kOffsets);
    EXPECT_EQ(askedType, kDistanceType);
    EXPECT_TRUE(dialog->Computation().HasResult()) << "cancelled";
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Attribute(row), before[std::size_t(row)]) << row;

    Exchange(2);
    ui.click(B::kOffsets);
    EXPECT_TRUE(dialog->Computation().HasResult()) << "the list did not change";
    for (int row = 0; row < 4; ++row) {
        const QString expected = typed[row][0] ? QString::fromLatin1(typed[row]) : before[std::size_t(row)];
        EXPECT_EQ(Attribute(row), expected) << "an empty cell is never stored: row " << row;
        EXPECT_EQ(list->GetItemText(row, kOffsetColumn), QString::fromLatin1(typed[row])) << row;
    }
    project.Undo();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Attribute(row), before[std::size_t(row)]) << "undone: row " << row;
}

INSTANTIATE_TEST_SUITE_P(Tasks, KxAxisBestFitOffsetsTest, ::testing::ValuesIn(kTasks),
                         [](const ::testing::TestParamInfo<Task>& info) { return std::string(info.param.name); });
} // namespace kxaxisbestfitoffsetstest
