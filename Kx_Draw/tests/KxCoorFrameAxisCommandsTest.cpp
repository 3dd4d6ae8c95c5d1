// The project window's alignment commands reach the project: reversing and deleting the active alignment and
// deleting the gradient of the alignment a task works on.

#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"

#include "api/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"

#include <gtest/gtest.h>

namespace kxcoorframeaxiscommandstest
{
// Checks that menu commands sent to the project window as WM_COMMAND end up as calls on the
// project's axes part. This double stands in for that part: it reports two axes, gives index 1
// alone a gradient, and notes every changing call with its index and, where noted, the undo
// argument. The test hands it to the project, makes axis 1 active, sends the commands and compares
// the notes.
class CommandAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return 2; }
    QString GetName(std::int64_t index) const override { return QStringLiteral("A%1").arg(index); }
    int HasGradient(std::int64_t index) const override { return index == 1 ? 1 : 0; }
    int DeleteAxis(std::int64_t index, int undo, int) override
    {
        calls << QStringLiteral("DeleteAxis %1 %2").arg(index).arg(undo);
        return 1;
    }
    int DeleteAxisGradient(std::int64_t index, int) override
    {
        calls << QStringLiteral("DeleteAxisGradient %1").arg(index);
        return 1;
    }
    int ReverseAxis(std::int64_t index, int undo) override
    {
        calls << QStringLiteral("ReverseAxis %1 %2").arg(index).arg(undo);
        return 1;
    }
    QStringList calls;
};

TEST(KxCoorFrameAxisCommandsTest, TheMenuCommandsChangeTheAlignmentsOfTheProject)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    project.doc->takeCommands = false;
    KxCoorFrame& frame = project.frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    auto part = std::make_unique<CommandAxes>();
    // Taken before the move, because part is empty afterwards; the project then owns the double.
    CommandAxes* axes = part.get();
    base->SetFacade(KxCoorFacadeKind::Axes, std::move(part));
    base->ActivateAxis(1);
    ASSERT_EQ(base->GetActiveAxis(), 1);
    for (const unsigned command : {34189u, 34190u, 34167u})
        frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(command), 0);
    const QStringList expected = {QStringLiteral("ReverseAxis 1 1"), QStringLiteral("DeleteAxisGradient 1"),
                                  QStringLiteral("DeleteAxis 1 1")};
    // Order counts too: 34189 must reverse, 34190 must delete the gradient and 34167 must delete
    // the axis, in that sequence.
    EXPECT_EQ(axes->calls, expected);
}
} // namespace kxcoorframeaxiscommandstest
