// The direction search keeps its list while the values stay those it was made for: a direction that moves by no
// more than a tenth of the angle tolerance (5e-6 gon at the standard level) and the same offset keep the rows; a
// larger move, measured from the direction of the list, another offset or another station empty it.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxSeekDirectionTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "obstasks/ui/KxSeekAzimDialog.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace seekdirectionlisttest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Type;

TEST(KxSeekDirectionListTest, TheListStaysWhileTheDirectionMovesWithinItsTolerance)
{
    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxGeoRegisterResources();
    host.Create(new QWidget);
    // From A to the north C lies 100 m ahead on the sight; B is the other station.
    kxpointdialogtest::AddPoint(project, "A", 0, 0, 100, 7);
    kxpointdialogtest::AddPoint(project, "B", 60, 80, 100, 7);
    kxpointdialogtest::AddPoint(project, "C", 0, 100, 115, 7);
    KxSeekPairDialog* dialog = kxseekdirectiontest::StartDirectionSearch(project, host, feedback);
    ASSERT_NE(dialog, nullptr);
    using Step = std::pair<unsigned, const char*>;
    constexpr unsigned direction = KxSeekAzimDialog::kValue, offset = KxSeekPairDialog::kTolerance,
                       station = KxSeekPairDialog::kPoint;
    const struct
    {
        const char* name;
        std::vector<Step> steps; ///< typed after the search from A at 0 gon with 0.5 m
        int rows;
    } cases[] = {
        {"the same direction written otherwise", {{direction, "0.00000"}}, 1},
        {"a move within the tolerance", {{direction, "0.0000004"}}, 1},
        {"a move beyond it", {{direction, "0.000001"}}, 0},
        {"small moves that add up beyond it", {{direction, "0.0000004"}, {direction, "0.0000008"}}, 0},
        {"a move away and back", {{direction, "1"}, {direction, "0"}}, 0},
        {"the same offset written otherwise", {{offset, "0.50"}}, 1},
        {"another offset", {{offset, "0.6"}}, 0},
        {"another station", {{station, "B"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(*dialog, station, QStringLiteral("A"));
        Type(*dialog, direction, QStringLiteral("0"));
        Type(*dialog, offset, QStringLiteral("0.5"));
        Click(*dialog, KxSeekPairDialog::kSearch);
        ASSERT_EQ(dialog->GetList()->GetItemCount(), 1);
        for (const auto& [id, text] : c.steps)
            Type(*dialog, id, QString::fromLatin1(text));
        EXPECT_EQ(dialog->GetList()->GetItemCount(), c.rows);
    }
    EXPECT_TRUE(feedback.Messages().isEmpty());
    kxpointdialogtest::EndDialog(host);
}
} // namespace seekdirectionlisttest
