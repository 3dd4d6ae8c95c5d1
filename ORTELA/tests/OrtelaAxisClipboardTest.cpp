// Alignments travel between two open projects through the project's pointer clipboard: the copy takes the active
// alignment, the paste hands it to the target's alignments in one undo step.

#include "KxDtmRegisterResources.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "coorbase/KxCoorBase.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ortelaaxisclipboardtest
{
// Yields null when the project's facade is of another type; the callers here use the result
// unchecked.
KxAxesFacade* AxesOf(KxCoorBase& project)
{
    return dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
}

// Lays the alignment from (10, 20) along the first coordinate: a length of 100 ends it at (110,
// 20). The project takes over the new alignment.
void AddStraight(KxCoorBase& project, const QString& name, double length)
{
    AxesOf(project)->AddAxis(
        std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(10.0, 20.0), KxPoint(10.0 + length, 20.0)}), 0);
}
} // namespace ortelaaxisclipboardtest

TEST(OrtelaAxisClipboard, TheActiveAlignmentTravelsThroughThePointerTextOfTheClipboard)
{
    using namespace ortelaaxisclipboardtest;
    KxDtmRegisterResources();
    KxCoorBase source;
    KxCoorBase target;
    KxRecordingFeedback feedback;
    AddStraight(source, QStringLiteral("A"), 100.0);
    AddStraight(source, QStringLiteral("B"), 50.0);
    AddStraight(target, QStringLiteral("C"), 30.0);
    // Indices count from 0 in the order of adding, so 1 is "B".
    source.ActivateItem(KxCoorBase::kActiveAxis, 1);
    ASSERT_EQ(source.GetCopyType(0), int(KxCoorBase::kActiveAxis)) << "an active alignment is what is copied";
    // The text refers to the alignment by pointer, so the source project has to stay alive until
    // the paste is done.
    const QString text =
        source.GetPtrsClipboardText({{KxCoorBase::kActiveAxis, AxesOf(source)->GetAxis(std::int64_t{1})}});
    ASSERT_EQ(KxCoorBase::GetClipboardFormatType(text), 1);

    target.PasteText(text, feedback);
    KxAxesFacade* axes = AxesOf(target);
    // "C" keeps index 0; the pasted "B" is appended at 1 and becomes the active one.
    ASSERT_EQ(axes->GetCount(), 2);
    EXPECT_EQ(axes->GetName(1), QStringLiteral("B"));
    EXPECT_EQ(target.GetActiveAxis(), 1);
    target.Undo();
    EXPECT_EQ(axes->GetCount(), 1) << "the paste is one undo step";

    // The source holds only the indices 0 and 1, so 7 matches no alignment.
    source.ActivateItem(KxCoorBase::kActiveAxis, 7);
    EXPECT_EQ(source.GetCopyType(0), -1) << "no alignment at the active index: nothing to copy";
}
