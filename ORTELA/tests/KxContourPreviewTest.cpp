// The preview page of the terrain smoothing sheet over the program's real terrain model: its own sample terrain
// of 30 points is triangulated, its eight sample contours are traced with the sheet's form parameters as they stand
// when the page becomes active (the same picture twice without changes, another after the parameters changed), and
// the user's project stays untouched.

#include "KxDtmRegisterResources.h"
#include "api/KxDtm.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "engine/ui/KxDrawCtrl.h"
#include "framework/ui/KxDialogFeedback.h"
#include "plangen/ui/KxContourDialog.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxcontourpreviewtest
{
class KxContourPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

std::int64_t Elements(KxContourPage3& page)
{
    KxDrawSheet* sheet = page.GetControl() ? page.GetControl()->GetSheet() : nullptr;
    return sheet ? sheet->GetElementCount(nullptr, 1) : -1;
}

TEST_F(KxContourPreviewTest, TheSampleContoursFollowTheFormParametersOfTheSheet)
{
    KxCoorBase project;
    int samplePoints = 0;
    bool sampleModel = false;
    std::int64_t first = 0, again = 0, plane = 0;
    int drawn = 0;
    modal.onModal(KxContourDialog::kSmoothingTitle, [&](kxw::test::UiProbe& dialog) {
        auto& sheet = *dynamic_cast<KxContourDialog*>(dialog.dialog());
        KxContourPage3& preview = sheet.GetPreviewPage();
        ASSERT_TRUE(sheet.SetActivePage(1));
        ASSERT_NE(preview.GetSample(), nullptr);
        samplePoints = static_cast<int>(preview.GetSample()->GetPointCount());
        const KxDtm* model = preview.GetSample()->GetDtm(0);
        sampleModel = model && model->IsValid();
        first = Elements(preview);
        ASSERT_TRUE(sheet.SetActivePage(0));
        ASSERT_TRUE(sheet.SetActivePage(1));
        again = Elements(preview);
        // The plane surface: one sub-triangle, no smoothing, no curvature.
        ASSERT_TRUE(sheet.SetActivePage(0));
        kxw::test::UiProbe parameters(&sheet.GetParamsPage());
        parameters.type(KxContourPage2::kSubTrianglesId, QStringLiteral("1"));
        parameters.type(KxContourPage2::kSmoothingId, QStringLiteral("0"));
        parameters.type(KxContourPage2::kCurvatureId, QStringLiteral("0"));
        ASSERT_TRUE(sheet.SetActivePage(1));
        plane = Elements(preview);
        drawn = preview.DrawPreview();
        dialog.click(IDCANCEL);
    });
    KxDialogFeedback feedback;
    double params[8] = {};
    EXPECT_EQ(project.GetDtmFormParams(params, nullptr, feedback), 0);
    EXPECT_EQ(samplePoints, 30);
    EXPECT_TRUE(sampleModel);
    EXPECT_GT(first, 8) << "eight levels over 0.6 to 61.8 m, several lines each";
    EXPECT_EQ(again, first) << "activated again without changes: the same picture";
    EXPECT_GT(plane, 0);
    EXPECT_EQ(drawn, plane) << "one element per traced line";
    EXPECT_EQ(project.GetPointCount(), 0) << "the user's project is not touched";
    EXPECT_EQ(project.GetDtm(0), nullptr);
}
} // namespace kxcontourpreviewtest
