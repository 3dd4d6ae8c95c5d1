// The find dialog as the user drives it: the kinds offered by the project, the wildcards ticked by typing, a
// found alignment activated and scrolled to, nothing found, the pick list of several matches left without OK.

#include "ptselect/ui/KxEditFindDialog.h"
#include "KxCoorTestSupport.h"
#include "api/KxAxes.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include "tests/KxDataFoldersFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace kxeditfinddialogtest
{
using D = KxEditFindDialog;

// Stands in for the project's alignments with nothing but a list of names. The start point is
// derived from the index, so the position scrolled to tells which alignment was found: index 0
// gives (100, 200), index 1 gives (101, 200).
class StartedAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return names.size(); }
    // QList::value returns an empty string for an index outside the list, where operator[] would
    // be undefined or assert.
    QString GetName(std::int64_t index) const override { return names.value(index); }
    int GetStartPosition(std::int64_t index, double position[2]) const override
    {
        position[0] = 100.0 + index;
        position[1] = 200.0;
        return 1;
    }
    QStringList names;
};

/// A core application with its own settings folder, so that the dialog's settings are kept between openings.
class KxEditFindDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        // The two numbers after each name are the coordinates the dialog scrolls to, so 1002, at
        // index 1, must lead to (7, 8).
        kxcoortest::AddPoints(project, {{"1001", 5, 6, 0, 7, "", ""}, {"1002", 7, 8, 0, 7, "", ""}});
    }

    // The blanks around the first name are deliberate, as the search types it without them. The
    // project takes ownership of the facade.
    void AddAxes()
    {
        auto axes = std::make_unique<StartedAxes>();
        axes->names = {QStringLiteral(" Achse 1  "), QStringLiteral("Achse 2")};
        project.SetFacade(KxCoorFacadeKind::Axes, std::move(axes));
    }

    /// Runs the dialog modally with the script; the positions it scrolled to are recorded.
    std::int64_t Run(kxw::test::ModalDriver::DialogScript script)
    {
        // The script has to be registered before DoModal, which returns only when the dialog has
        // ended; the script runs inside that call. Each Run builds a new dialog, so whatever a
        // second run still knows was stored outside the dialog object.
        modal.onModal(D::kTemplateId, std::move(script));
        D dialog(project, [this](double x, double y) { scrolled.push_back({x, y}); });
        dialog.SetFeedback(&feedback);
        return dialog.DoModal();
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    std::vector<std::pair<double, double>> scrolled;
};

TEST_F(KxEditFindDialogTest, AnAlignmentNamedWithOuterBlanksIsFoundActivatedAndScrolledTo)
{
    AddAxes();
    const std::int64_t result = Run([](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.enabled(D::kPoint));
        EXPECT_FALSE(d.enabled(D::kLine)) << "no polylines";
        EXPECT_TRUE(d.enabled(D::kAxis));
        EXPECT_FALSE(d.enabled(D::kObject3D));
        d.click(D::kAxis);
        d.type(D::kName, QStringLiteral("Achse 1"));
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(project.GetAxis(), 0) << "the alignment is the active one";
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0], (std::pair<double, double>{100.0, 200.0}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxEditFindDialogTest, AWildcardTicksTheBoxWhichStaysTickedAndAPointIsMadeActive)
{
    const std::int64_t result = Run([](kxw::test::UiProbe& d) {
        d.click(D::kPoint);
        // A click toggles the box, so it is clicked only when ticked. This gives an unticked start
        // whatever the stored settings say; otherwise the tick expected after "100?" would prove
        // nothing.
        if (d.check(D::kWildcards)) d.click(D::kWildcards);
        d.type(D::kName, QString());
        EXPECT_FALSE(d.enabled(IDOK)) << "no name, no search";
        d.type(D::kName, QStringLiteral("100?"));
        EXPECT_EQ(d.check(D::kWildcards), 1);
        // "100?" would match both points. Typing the full name before OK leaves one match even
        // with wildcards on, so the search ends without a pick list.
        d.type(D::kName, QStringLiteral("1002"));
        EXPECT_EQ(d.check(D::kWildcards), 1) << "never unticked by itself";
        d.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(project.GetActivePoint(), 1);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0], (std::pair<double, double>{7.0, 8.0}));
}

TEST_F(KxEditFindDialogTest, NothingFoundAndAnUnconfirmedPickListKeepTheDialogOpen)
{
    // The pick list opens within the outer script's click on OK, so its own script must be waiting
    // before the outer dialog runs.
    modal.onModal(5220, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    const std::int64_t result = Run([this](kxw::test::UiProbe& d) {
        d.click(D::kPoint);
        d.type(D::kName, QStringLiteral("9*"));
        d.click(IDOK);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Das gewünschte Element konnte nicht gefunden werden."));
        // "9*" matches neither 1001 nor 1002 and gives the message; "10*" matches both and
        // therefore brings up the pick list.
        d.type(D::kName, QStringLiteral("10*"));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(D::kName)) << "the pick list was cancelled: still open";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(scrolled.empty());
    // Still -1, so neither the failed search nor the cancelled choice made a point active.
    EXPECT_EQ(project.GetActivePoint(), -1);
}

TEST_F(KxEditFindDialogTest, AProjectOfPointsOnlyOffersThePointsWhateverWasRemembered)
{
    AddAxes();
    // This first run is confirmed with OK so that the alignment kind and the name "Achse 2" are
    // there to be remembered by the next one.
    Run([](kxw::test::UiProbe& d) {
        d.click(D::kAxis);
        d.type(D::kName, QStringLiteral("Achse 2"));
        d.click(IDOK);
    });
    // A null facade takes the alignments away between the two runs. The remembered kind can then
    // no longer be offered and the choice must fall back to points, while the name is kept.
    project.SetFacade(KxCoorFacadeKind::Axes, nullptr);
    Run([](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(D::kPoint), 1);
        EXPECT_EQ(d.check(D::kAxis), 0);
        EXPECT_FALSE(d.enabled(D::kAxis));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("Achse 2")) << "the remembered name";
        d.click(IDCANCEL);
    });
}
} // namespace kxeditfinddialogtest
