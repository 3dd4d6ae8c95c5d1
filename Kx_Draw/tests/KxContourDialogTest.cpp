// The contour option sheet of type 0 ("DGM-Glättung") through the project's request for the form parameters of
// the terrain model's surface: OK gives the eight values of what was typed (clamped) and keeps the texts for the
// next opening; Cancel gives nothing and keeps nothing; the parameters page hides what type 0 does not use; a model
// with ridge lines opens with breaklines considered; the sheet opens at the position asked for.

#include "KxCoorTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include "api/KxDtm.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "plangen/ui/KxContourDialog.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <array>

namespace kxcontourdialogtest
{
using Page = KxContourPage2;

class RidgeDtm : public KxDtm
{
public:
    int HasRidges() const override { return 1; }
};

class KxContourDialogTest : public KxDataFoldersFixture
{
protected:
    QString Stored(const char* key)
    {
        QString value = QStringLiteral("-");
        app.GetPersist()->LoadKey(1, QStringLiteral("PlanContourDialog"), QString::fromLatin1(key), &value);
        return value;
    }
    kxw::test::ModalDriver modal;
    KxCoorBase project;
    KxDialogFeedback feedback;
};

TEST_F(KxContourDialogTest, OkGivesTheEightValuesOfWhatWasTypedAndKeepsTheTexts)
{
    bool hidden = false;
    bool shown = false;
    int breaklines = -1;
    QString caption;
    QPoint corner;
    modal.onModal(KxContourDialog::kSmoothingTitle, [&](kxw::test::UiProbe& dialog) {
        caption = dialog.caption();
        corner = dialog.window()->GetWindowRect().topLeft();
        kxw::test::UiProbe sheet(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetParamsPage());
        hidden = !sheet.visible(Page::kSagittaId) && !sheet.visible(Page::kMinLengthId);
        shown = sheet.visible(Page::kSubTrianglesId) && sheet.visible(Page::kBreaklinesId);
        breaklines = sheet.check(Page::kBreaklinesId);
        sheet.type(Page::kSubTrianglesId, QStringLiteral("150"));
        sheet.type(Page::kSmoothingId, QStringLiteral("0,5"));
        sheet.type(Page::kCurvatureId, QStringLiteral("0.3"));
        sheet.type(Page::kInvisibleId, QStringLiteral("-2"));
        sheet.click(Page::kBreaklinesId);
        dialog.click(IDOK);
    });
    std::array<double, 8> params{};
    params.fill(-7.0);
    const QPoint at(140, 90);
    ASSERT_EQ(project.GetDtmFormParams(params.data(), &at, feedback), 1);
    const std::array<double, 8> expected{100.0, 0.5, 0.3, 0.0, 0.00001, 0.002, 1.0, 0.0};
    EXPECT_EQ(params, expected);
    EXPECT_EQ(caption, QStringLiteral("DGM-Glättung"));
    EXPECT_TRUE(hidden) << "type 0 hides the minimal arrow height and contour length";
    EXPECT_TRUE(shown);
    EXPECT_EQ(breaklines, 0) << "no model with ridge lines";
    EXPECT_EQ(corner, at);
    EXPECT_EQ(Stored("PAR1"), QStringLiteral("150")) << "the text as typed";
    EXPECT_EQ(Stored("PAR7"), QStringLiteral("1"));

    // A sheet that is only read gives the kept values.
    KxContourDialog reread(project, 0, std::nullopt, nullptr);
    std::array<double, 8> again{};
    reread.GetFormParams(again.data());
    EXPECT_EQ(again, expected);
}

TEST_F(KxContourDialogTest, CancelGivesNothingAndKeepsNothing)
{
    modal.onModal(KxContourDialog::kSmoothingTitle, [](kxw::test::UiProbe& dialog) {
        kxw::test::UiProbe(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetParamsPage())
            .type(Page::kSubTrianglesId, QStringLiteral("3"));
        dialog.click(IDCANCEL);
    });
    std::array<double, 8> params{};
    params.fill(-7.0);
    EXPECT_EQ(project.GetDtmFormParams(params.data(), nullptr, feedback), 0);
    EXPECT_EQ(params[0], -7.0) << "untouched";
    EXPECT_EQ(Stored("PAR1"), QStringLiteral("-"));
}

TEST_F(KxContourDialogTest, AModelWithRidgeLinesOpensWithBreaklinesConsidered)
{
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<RidgeDtm>());
    int breaklines = -1;
    modal.onModal(KxContourDialog::kSmoothingTitle, [&](kxw::test::UiProbe& dialog) {
        breaklines = kxw::test::UiProbe(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetParamsPage())
                         .check(Page::kBreaklinesId);
        dialog.click(IDOK);
    });
    std::array<double, 8> params{};
    ASSERT_EQ(project.GetDtmFormParams(params.data(), nullptr, feedback), 1);
    EXPECT_EQ(breaklines, 1);
    EXPECT_EQ(params[6], 1.0);
    EXPECT_EQ(Stored("PAR7"), QStringLiteral("1"));
}

TEST_F(KxContourDialogTest, WithoutADialogNobodyDecidesAndNothingIsGiven)
{
    KxRecordingFeedback recording;
    std::array<double, 8> params{};
    EXPECT_EQ(project.GetDtmFormParams(params.data(), nullptr, recording), 0);
    EXPECT_EQ(recording.Decisions(), QStringList{QStringLiteral("10680: DGM-Glättung")});
}
} // namespace kxcontourdialogtest
