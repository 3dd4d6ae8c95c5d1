// The entries of a project's polylines as the project writers walk them through the project face: point indices in
// vertex order, each arc marked -1 (arc kind 0, at most a half circle) or -2 (the long arc) before its end vertex,
// with the radii of the markers in order.

#include "KxCoorLineTableTestSupport.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"

#include <gtest/gtest.h>

namespace
{
struct KxLineEntriesCase
{
    const char* name;
    std::vector<std::int64_t> entries; ///< -1: an arc of kind 0 before the next vertex, -2: an arc of kind 1
    std::vector<double> radii;
};
} // namespace

TEST(KxCoorLineEntriesTest, ArcMarkersFollowTheArcKindAndCarryTheirRadiiInOrder)
{
    const KxLineEntriesCase cases[] = {
        {"plain", {0, 1, 2, 3}, {}},
        {"short and long arc", {0, -1, 1, 2, -2, 3}, {12.5, -30.0}},
        {"long arc first, closed", {3, -2, 2, 1, -1, 0, 3}, {20.0, -8.0}},
    };
    for (const KxLineEntriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        kxlinetabletest::Project project;
        for (int i = 0; i < 4; ++i)
            project.Add(QString::number(i + 1), 10.0 * i, 0.0, 100.0);
        auto* line = new KxCoorLine(project.entry, QStringLiteral("L1"), project.base.GetPointArray(), &project.info, 0,
                                    KxCoreServices::Get());
        std::size_t arc = 0;
        for (const std::int64_t value : c.entries) {
            if (value < 0)
                line->AddRadius(c.radii[arc++], value == -1 ? 0u : 1u);
            else
                line->AddPoint(value);
        }
        ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
        project.base.ReplaceLine(-1, line, -1, 0);
        const KxProject& face = project.base;
        std::vector<std::int64_t> entries{42};
        std::vector<double> radii{42.0};
        face.GetLineEntries(0, entries, radii);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(radii, c.radii);
    }
}
