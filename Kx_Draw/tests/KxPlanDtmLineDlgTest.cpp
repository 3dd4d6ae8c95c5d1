// The terrain-model line options offscreen: a kind the model lacks opens cleared and disabled and is stored so,
// triangle numbers below 0.1 mm keep the dialog open with the focus in the size field, the triangle-number height
// is 0 while they are off, and the stored options are loaded once per object.

#include "plangen/ui/KxPlanDtmLineDlg.h"

#include "api/KxDtm.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QWidget>

namespace kxplandtmlinedlgtest
{
/// A model with a border and breaklines, without holes.
class KxNoHolesDtm : public KxDtm
{
public:
    int HasBorder() const override { return 1; }
    int HasHoles() const override { return 0; }
    int HasRidges() const override { return 1; }
};

class KxPlanDtmLineDlgTest : public KxDataFoldersFixture
{
protected:
    QString Stored(const QString& key)
    {
        QString value;
        app.GetPersist()->LoadKey(1, QStringLiteral("PlanDtmLineDialog"), key, &value);
        return value;
    }
    void Store(const QString& key, const QString& value)
    {
        QString text = value;
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanDtmLineDialog"), key, &text);
    }
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxNoHolesDtm dtm;
};
} // namespace kxplandtmlinedlgtest

using kxplandtmlinedlgtest::KxPlanDtmLineDlgTest;

TEST_F(KxPlanDtmLineDlgTest, AKindTheModelLacksIsClearedDisabledAndStoredSo)
{
    Store(QStringLiteral("SHOW2"), QStringLiteral("1"));
    KxPlanDtmLineDlg dialog(&dtm, nullptr, nullptr, feedback);
    modal.onModal(KxPlanDtmLineDlg::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxPlanDtmLineDlg::kFirstCheck + 1), 0);
        EXPECT_FALSE(d.enabled(KxPlanDtmLineDlg::kFirstCheck + 1));
        EXPECT_TRUE(d.enabled(KxPlanDtmLineDlg::kFirstCheck));
        // The layer table gives the name its own spelling (the nearest of its layers in this installation).
        EXPECT_EQ(d.text(KxPlanDtmLineDlg::kFirstPreview), dialog.Params().layers[0]);
        EXPECT_EQ(d.text(KxPlanDtmLineDlg::kFirstPreview + 3), QString());
        EXPECT_FALSE(d.enabled(KxPlanDtmLineDlg::kSizeEdit));
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Stored(QStringLiteral("SHOW2")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("SHOW1")), QStringLiteral("1"));
}

TEST_F(KxPlanDtmLineDlgTest, TriangleNumbersBelowATenthOfAMillimetreAreNotTaken)
{
    KxPlanDtmLineDlg dialog(&dtm, nullptr, nullptr, feedback);
    bool openWithSmallSize = false;
    modal.onModal(KxPlanDtmLineDlg::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(KxPlanDtmLineDlg::kFirstCheck + 4);
        EXPECT_TRUE(d.enabled(KxPlanDtmLineDlg::kSizeEdit));
        d.type(KxPlanDtmLineDlg::kSizeEdit, QStringLiteral("0.05"));
        d.click(IDOK);
        openWithSmallSize = d.window()->IsWindowVisible();
        EXPECT_EQ(dialog.GetFocusCtrl(), dialog.GetDlgItem(KxPlanDtmLineDlg::kSizeEdit));
        d.type(KxPlanDtmLineDlg::kSizeEdit, QStringLiteral("0.1"));
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(openWithSmallSize);
    std::array<QString, KxPlanDtmLineParams::kKinds> layers;
    std::array<int, KxPlanDtmLineParams::kKinds> show{};
    EXPECT_DOUBLE_EQ(dialog.GetSettings(layers, show), 0.1);
    EXPECT_EQ(show[4], 1);
    EXPECT_EQ(layers[4], dialog.Params().layers[4]);
}

TEST_F(KxPlanDtmLineDlgTest, TheSettingsAreLoadedOnceAndNumbersOffGiveNoHeight)
{
    Store(QStringLiteral("SHOW5"), QStringLiteral("0"));
    Store(QStringLiteral("TRISIZE"), QStringLiteral("3.0"));
    KxPlanDtmLineDlg options(&dtm, nullptr, nullptr, feedback);
    options.LoadSettings();
    std::array<QString, KxPlanDtmLineParams::kKinds> layers;
    std::array<int, KxPlanDtmLineParams::kKinds> show{};
    EXPECT_DOUBLE_EQ(options.GetSettings(layers, show), 0.0);
    Store(QStringLiteral("SHOW5"), QStringLiteral("1"));
    options.LoadSettings();
    EXPECT_DOUBLE_EQ(options.GetSettings(layers, show), 0.0);
    KxPlanDtmLineDlg fresh(&dtm, nullptr, nullptr, feedback);
    fresh.LoadSettings();
    EXPECT_DOUBLE_EQ(fresh.GetSettings(layers, show), 3.0);
}
