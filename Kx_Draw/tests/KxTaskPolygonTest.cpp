// The selection tasks' polygons when the task ends: the free polygon selects the points inside from three vertices
// on, the point polygon from more than two entries with only valid indices taken; other tasks select nothing. In
// a project window, ending "Im Polygon" selects the points inside and leaves the others.

#include "project/KxTaskPolygon.h"

#include "KxProjectWindowTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxMainView.h"
#include "api/ui/KxTaskDialog.h"
#include "tests/KxCoorTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// The small project's points 1 (1000, 2000) to 6 and A7 (1030, 2030); a square around 1, 2, 3 and 4.
const std::vector<KxPoint> kPolygonSquare = {{995, 1995}, {1015, 1995}, {1015, 2015}, {995, 2015}};

struct PolygonCase
{
    const char* what;
    unsigned taskId;
    std::vector<std::int64_t> indices;
    std::vector<KxPoint> vertices;
    int hint;
    std::int64_t selected;
};

/// A free-polygon task that hands over its vertices.
class PolygonTaskDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplate = 4892;
    explicit PolygonTaskDialog(kxw::Wnd* parent) : KxTaskDialog(kTemplate, parent) { Create(kTemplate, parent); }
    std::vector<KxPoint> GetPolygonVertices() const override { return kPolygonSquare; }
};
} // namespace

TEST(KxTaskPolygonTest, PolygonsOfThreeCornersOrMoreSelectThePointsInside)
{
    const PolygonCase cases[] = {
        {"free square", KxTaskPolygon::kFreePolygon, {}, kPolygonSquare, 5, 4},
        {"free polygon of two vertices", KxTaskPolygon::kFreePolygon, {}, {{995, 1995}, {1015, 2015}}, 0, 0},
        {"point triangle 1 2 4", KxTaskPolygon::kPointPolygon, {0, 1, 3}, {}, 5, 3},
        {"two points", KxTaskPolygon::kPointPolygon, {0, 1}, {}, 0, 0},
        {"invalid index left out", KxTaskPolygon::kPointPolygon, {0, 1, 99, 3}, {}, 5, 3},
        {"three entries, two valid", KxTaskPolygon::kPointPolygon, {0, -1, 1}, {}, 0, 0},
        {"another task", 34002, {0, 1, 3}, kPolygonSquare, 0, 0},
    };
    for (const PolygonCase& c : cases) {
        KxCoorBase project;
        kxcoortest::BuildSmallProject(project);
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxTaskPolygon::SelectInside(project, c.taskId, c.indices, c.vertices, feedback), c.hint) << c.what;
        EXPECT_EQ(project.GetSelPointCount(), c.selected) << c.what;
    }
}

TEST(KxTaskPolygonTest, EndingTheFreePolygonTaskInTheProjectWindowSelectsInside)
{
    kxw::ResourceRegistry::Instance().AddDialog(
        QStringLiteral(KXW_MODULE_NAME),
        kxw::Dlg(PolygonTaskDialog::kTemplate, u"Im Polygon").size(120, 60).defButton(IDOK, u"OK").at(10, 40, 50, 14));
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    KxMainView& view = *project.frame.GetMainView();
    KxRecordingFeedback feedback;
    view.SetTaskFeedback(&feedback);
    auto* dialog = new PolygonTaskDialog(&view);
    view.SetRunningTask(dialog, KxTaskPolygon::kFreePolygon);
    ASSERT_EQ(project.base.GetSelPointCount(), 0);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    EXPECT_EQ(project.base.GetSelPointCount(), 4) << "points 1 to 4 inside, 5, 6 and A7 outside";
}
