// The vector options offscreen: without vectors the statistics stay empty and the stored scale stays; a mean vector
// of 0.5 mm drawn at 1 : 1 would be 0.5 mm long and the scale becomes 1 : 0.05 (10 mm); a mean of 4 mm keeps 1 : 1;
// a text height of 0.1 mm or less disables the label's unit, 3D and decimals; OK stores the unit chosen.

#include "api/KxGeo.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxPersistence.h"
#include "plangen/ui/KxPlanArrowsDlg.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <functional>
#include <vector>

namespace kxplanarrowsdlgtest
{
/// Vectors of the given horizontal lengths (m) along north, each with a point.
class LengthGeo : public KxGeo
{
public:
    explicit LengthGeo(std::vector<double> lengths) : m_lengths(std::move(lengths)) {}
    std::int64_t GetVectorCount() const override { return std::int64_t(m_lengths.size()); }
    // The index must lie below GetVectorCount, as it goes straight into the list. The height of 1
    // m is large against the lengths in millimetres: if the statistics took the spatial length,
    // their means would be near 1000 mm instead of 0.5 or 4.
    std::int64_t GetVector(std::int64_t index, double* east, double* north, double* height,
                           std::uint32_t* flags) const override
    {
        *east = 0.0;
        *north = m_lengths[std::size_t(index)];
        *height = 1.0;
        *flags = 7;
        return index;
    }

private:
    std::vector<double> m_lengths;
};

// A test first gives the project its vectors and then runs the dialog with a script that plays the
// user.
class KxPlanArrowsDlgTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        // Events still queued by a closed dialog are handled here, before the project and feedback
        // are destroyed.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The project takes over the new vectors' ownership. Call this before Run, so that the dialog
    // finds them when it opens.
    void Vectors(std::vector<double> lengths)
    {
        project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<LengthGeo>(std::move(lengths)));
    }
    // The script runs inside DoModal, so it must be registered first and has to end the dialog
    // itself with OK or Cancel. The result is the button's id.
    int Run(const std::function<void(kxw::test::UiProbe&)>& script)
    {
        KxPlanArrowsDlg dialog(nullptr, &project, nullptr, feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanArrowsDlg::kTemplateId, script);
        return dialog.DoModal();
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
};
} // namespace kxplanarrowsdlgtest

using kxplanarrowsdlgtest::KxPlanArrowsDlgTest;

TEST_F(KxPlanArrowsDlgTest, TheScaleIsProposedOnlyWhenTheMeanVectorIsDrawnOutsideOneToAHundredMillimetres)
{
    // The statistics show mean and maximum in millimetres: 0.4 and 0.6 give "0.5 / 0.6". Drawn at
    // 10 mm, the mean of 0.5 leads to 0.5 / 10 = 0.05.
    const struct
    {
        std::vector<double> lengths;
        const char* statistics;
        const char* scale;
    } cases[] = {
        {{}, "", "1"},
        {{0.0004, 0.0006}, "0.5 / 0.6", "0.05"},
        {{0.003, 0.005}, "4.0 / 5.0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Vectors(c.lengths);
        Run([&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.text(KxPlanArrowsDlg::kStatistics), QString::fromLatin1(c.statistics));
            EXPECT_EQ(ui.text(KxPlanArrowsDlg::kScaleEdit), QString::fromLatin1(c.scale));
            // Cancel keeps the proposed 0.05 out of the next case. With that scale the mean of 4
            // mm would be drawn 80 mm long, still within the limits, and the expected 1 would not
            // come back.
            ui.click(IDCANCEL);
        });
    }
}

TEST_F(KxPlanArrowsDlgTest, ASmallTextHeightDisablesTheLabelControlsAndOkStoresTheUnit)
{
    Vectors({0.004});
    const int result = Run([&](kxw::test::UiProbe& ui) {
        EXPECT_TRUE(ui.enabled(KxPlanArrowsDlg::kUnitCombo)) << "1.8 mm";
        // Exactly 0.1 is the limit and already counts as too small.
        ui.type(KxPlanArrowsDlg::kSizeEdit, QStringLiteral("0.1"));
        for (int id : {int(KxPlanArrowsDlg::kUnitCombo), int(KxPlanArrowsDlg::kSpatialCheck),
                       int(KxPlanArrowsDlg::kDecimalsEdit)})
            EXPECT_FALSE(ui.enabled(id)) << id;
        // A larger height has to enable the controls again at once, since the unit is chosen next.
        // It is also the size expected in the settings.
        ui.type(KxPlanArrowsDlg::kSizeEdit, QStringLiteral("0.5"));
        EXPECT_TRUE(ui.enabled(KxPlanArrowsDlg::kSpatialCheck));
        ui.select(KxPlanArrowsDlg::kUnitCombo, 3);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The start value is no possible choice, so a key that was never stored fails the comparison
    // with 3.
    int unit = -1;
    QString size;
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanArrowsDialog"), QStringLiteral("METER"), &unit);
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanArrowsDialog"), QStringLiteral("SIZE"), &size);
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(size, QStringLiteral("0.5"));
}
