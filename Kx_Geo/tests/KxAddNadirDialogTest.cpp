// KxAddNadirDialog offscreen: the height options it offers and their labels in plane and spatial mode, the name
// increment offered only for a mask without placeholders, a refused constant name keeping the dialog open with
// nothing stored, and OK storing the feet with the next start name handed back.

#include "linecons/ui/KxAddNadirDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxaddnadirdialogtest
{
using D = KxAddNadirDialog;

// P and Q lie on opposite sides of the line x = 0, at y = 50 and y = 20, so both have a foot on
// the 100 m line the tests draw. The unique-names setting lives in the shared KxCoreServices
// instance and outlives the fixture, so it is saved before each test and put back after it.
class KxAddNadirDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unique = KxCoreServices::Get().GetSetting(KxCoreServices::kUnique);
        int mode = 0;
        project->StartUndoGroup(2, 0);
        // P carries validity 7 and Q carries 3: without bit 4, Q's 0.0 counts as no height and not
        // as a height of zero.
        points.push_back(project->AddTaskPoint(QStringLiteral("P"), KxPoint3D(3.0, 50.0, 101.5), 7u, tag_OBJINFO(),
                                               &mode, KxFeedback::Silent()));
        points.push_back(project->AddTaskPoint(QStringLiteral("Q"), KxPoint3D(-3.0, 20.0, 0.0), 3u, tag_OBJINFO(),
                                               &mode, KxFeedback::Silent()));
        project->CloseUndoGroup();
    }
    void TearDown() override { KxCoreServices::Get().SetSetting(unique, KxCoreServices::kUnique); }
    QStringList Names() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            names << project->GetPointName(i, 0).trimmed();
        return names;
    }

    int unique = 0;
    KxTestProject project;
    std::vector<std::int64_t> points;
    KxRecordingFeedback feedback;
};

TEST_F(KxAddNadirDialogTest, TheHeightOptionsAndTheirLabelsFollowTheLine)
{
    const struct
    {
        int spatial;
        double z;
        bool fromLine;
        const char* label;
    } cases[] = {{0, 100.0, true, "&Von Linie"}, {0, 1e100, false, "&Von Linie"}, {1, 0.0, true, "&Von Raumgerade"}};
    for (const auto& c : cases) {
        kxw::test::ModalDriver modal;
        // The line rises from 100 to 102 or from 0 to 2. In the second case both ends get 1e100,
        // which marks a line without heights, and only there is the line's height disabled.
        D dialog(project.get(), {0.0, 0.0, c.z}, {0.0, 100.0, c.z == 1e100 ? 1e100 : c.z + 2.0}, c.spatial, points,
                 nullptr, nullptr);
        // DoModal blocks until the dialog closes, so the checks are registered beforehand and run
        // inside it. The handler has to close the dialog itself, or DoModal would not return.
        modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.enabled(D::kFromLine), c.fromLine) << c.label;
            EXPECT_EQ(d.text(D::kFromLine), QString::fromUtf8(c.label));
            EXPECT_TRUE(d.enabled(D::kOriginal));
            EXPECT_EQ(d.check(D::kReport), 1) << "the list starts ticked";
            d.close();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(KxAddNadirDialogTest, AConstantNameUnderUniqueNamesKeepsTheDialogOpenAndCountingUpStores)
{
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    kxw::test::ModalDriver modal;
    D dialog(project.get(), {0.0, 0.0, 100.0}, {0.0, 100.0, 102.0}, 0, points, nullptr, nullptr);
    dialog.SetFeedback(feedback);
    modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
        d.type(D::kName, QStringLiteral("FP"));
        // A click toggles the box, so it is clicked only when ticked. With counting off, "FP"
        // would name both feet alike.
        if (d.check(D::kIncrement)) d.click(D::kIncrement);
        d.click(IDOK);
        EXPECT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages().value(0).startsWith(QStringLiteral("Ein gleichbleibender Name")));
        EXPECT_EQ(Names(), (QStringList{"P", "Q"})) << "nothing stored, the dialog stays";
        d.type(D::kName, QStringLiteral("F#"));
        EXPECT_FALSE(d.enabled(D::kIncrement)) << "a mask with a placeholder is not counted up";
        d.type(D::kName, QStringLiteral("500"));
        EXPECT_TRUE(d.enabled(D::kIncrement));
        // Counting was switched off above, so this click turns it on again: P's foot becomes 500
        // and Q's 501.
        d.click(D::kIncrement);
        d.click(D::kDifference);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetStored(), 2);
    EXPECT_EQ(Names(), (QStringList{"P", "Q", "500", "501"}));
    // P and Q hold indices 0 and 1, so index 2 is P's foot. At y = 50 the line is halfway between
    // 100 and 102.
    EXPECT_NEAR(project->GetPoint3D(2).z, 0.5, 1e-12) << "101.5 less the line's 101.0";
    EXPECT_EQ(project->GetPointValidity(3), 3u) << "Q has no height of its own";
}
} // namespace kxaddnadirdialogtest
