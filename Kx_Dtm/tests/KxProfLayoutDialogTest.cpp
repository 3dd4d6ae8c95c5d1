// The layout details of the profile plan wizards: the packed label thinning (on · 10^10 + mode · 10^9 + count · 10^7
// + tolerance) round trips through KxProfLayoutDialog, the dialog shows the TS controls of a longitudinal plan or the
// zero-point controls of a cross-section plan, enables what the switches allow and refuses a count that is not an
// integer; KxProfAlignDialog gives the pavement-book bands only with a pavement book and writes the chosen lanes
// into it.

#include "profile_plans/KxProfThinning.h"
#include "profile_plans/ui/KxProfAlignDialog.h"
#include "profile_plans/ui/KxProfLayoutDialog.h"

#include "KxDtmRegisterResources.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxproflayoutdialogtest
{
using D = KxProfLayoutDialog;
using A = KxProfAlignDialog;
using Probe = kxw::test::UiProbe;

// Run leaves the closed dialog in the fixture, so a test can still read its values through
// GetValues after DoModal has returned. The application object is declared before the dialog and
// therefore outlives it.
class KxProfLayoutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }

    /// Runs the layout dialog of the kind with the packed thinning through the script; its result.
    int Run(int cross, double thinning, const kxw::test::ModalDriver::DialogScript& script)
    {
        // The driver lives for one run, so a script cannot leak into the next one. It must be
        // registered before DoModal, which does not return until the script has closed the dialog.
        kxw::test::ModalDriver modal;
        modal.onModal(D::kTemplateId, script);
        // A second Run in the same test replaces the dialog of the first, so GetValues then speaks
        // for the latest run.
        dialog = std::make_unique<D>(cross, nullptr, thinning, 0, 0, 0, nullptr);
        return static_cast<int>(dialog->DoModal());
    }
    double Thinning() const
    {
        // Starts at a value that no packing yields, so a GetValues that writes nothing cannot pass
        // for thinning switched off (0.0). Outputs a caller does not want are passed as null.
        double thinning = -1.0;
        dialog->GetValues(nullptr, &thinning, nullptr, nullptr, nullptr, nullptr);
        return thinning;
    }

    KxWinApp app;
    std::unique_ptr<D> dialog;
};
} // namespace kxproflayoutdialogtest

using namespace kxproflayoutdialogtest;

TEST(KxProfThinning, ThePartsComeBackFromThePackedValue)
{
    int mode = -1;
    int count = -1;
    double tolerance = -1.0;
    // Packs to 10^10 + 10^9 + 3 · 10^7 + 0.25 = 11030000000.25. The return value is the on switch,
    // the other three parts come back through the pointers.
    EXPECT_EQ(KxProfThinning::UnpackThinning(KxProfThinning::PackThinning(1, 1, 3, 0.25), &mode, &count, &tolerance), 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(tolerance, 0.25, 1e-6);
    // The outputs still hold 1, 3 and 0.25 from the call before, so this also shows that unpacking
    // an empty value overwrites them instead of leaving them alone.
    EXPECT_EQ(KxProfThinning::UnpackThinning(0.0, &mode, &count, &tolerance), 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tolerance, 0.0);
    // 99 · 10^7 stays just below 10^9, so mode 0 survives. A count of 100 would add a full 10^9
    // and read back as mode 1. The null shows that a part can be left out.
    EXPECT_EQ(KxProfThinning::UnpackThinning(KxProfThinning::PackThinning(1, 0, 99, 0.0), &mode, &count, nullptr), 1);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(count, 99) << "the largest count the dialog takes";
}

TEST_F(KxProfLayoutDialogTest, ThinningOnInModeOneWithCountFiveAndToleranceOnePointTwoPacksAndShowsAgain)
{
    ASSERT_EQ(Run(0, 0.0,
                  [](Probe& d) {
                      EXPECT_EQ(d.caption(), QStringLiteral("Details zum Layout"));
                      // A packed value of 0.0 opens with thinning off, and everything that depends
                      // on the switch is locked.
                      EXPECT_EQ(d.check(D::kThinning), 0);
                      EXPECT_FALSE(d.enabled(D::kSkipPoints));
                      EXPECT_FALSE(d.enabled(D::kCount));
                      EXPECT_FALSE(d.enabled(D::kToleranceText));
                      EXPECT_EQ(d.text(D::kToleranceText), QStringLiteral("0.000"));
                      d.click(D::kThinning);
                      EXPECT_TRUE(d.enabled(D::kSkipPoints));
                      EXPECT_TRUE(d.enabled(D::kCount)) << "mode 0 counts the points without label";
                      EXPECT_FALSE(d.enabled(D::kToleranceText));
                      // The count has to be typed while mode 0 still has its field enabled. The
                      // click on the tolerance mode locks the field but keeps the 5, which is
                      // packed all the same.
                      d.type(D::kCount, QStringLiteral("5"));
                      d.click(D::kTolerance);
                      // The two modes exclude each other: choosing the tolerance clears the
                      // skipping of points and swaps which field is enabled.
                      EXPECT_EQ(d.check(D::kTolerance), 1);
                      EXPECT_EQ(d.check(D::kSkipPoints), 0);
                      EXPECT_FALSE(d.enabled(D::kCount));
                      EXPECT_TRUE(d.enabled(D::kToleranceText));
                      d.type(D::kToleranceText, QStringLiteral("0.2"));
                      d.click(IDOK);
                  }),
              IDOK);
    // 10^10 + 10^9 + 5 · 10^7 + 0.2. Doubles of this size lie about 2 · 10^-6 apart, so 0.2 is not
    // held exactly and the comparison needs the margin.
    EXPECT_NEAR(Thinning(), 11050000000.2, 1e-5);

    // Feeds the packed result back in. The three decimals of the tolerance field hide the digits
    // lost in packing, so the text is exactly 0.200.
    ASSERT_EQ(Run(0, 11050000000.2,
                  [](Probe& d) {
                      EXPECT_EQ(d.check(D::kThinning), 1);
                      EXPECT_EQ(d.check(D::kSkipPoints), 0);
                      EXPECT_EQ(d.check(D::kTolerance), 1);
                      EXPECT_EQ(d.text(D::kCount), QStringLiteral("5"));
                      EXPECT_EQ(d.text(D::kToleranceText), QStringLiteral("0.200"));
                      EXPECT_FALSE(d.enabled(D::kCount));
                      d.click(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(KxProfLayoutDialogTest, ALongitudinalPlanShowsTheTsButtonAndACrossSectionPlanTheZeroPoint)
{
    Run(0, 0.0, [](Probe& d) {
        EXPECT_TRUE(d.visible(D::kTsType));
        EXPECT_EQ(d.text(D::kTsType), QStringLiteral("&TS-Punkte (Obj.art)..."));
        EXPECT_TRUE(d.visible(D::kMirror));
        EXPECT_TRUE(d.visible(D::kThinning));
        // Controls of the other plan kind are hidden, not merely disabled.
        for (int id : {D::kZeroShift, D::kLeftPoint, D::kTypedPoint, D::kZeroType, D::kZeroPreview})
            EXPECT_FALSE(d.visible(id)) << id;
        d.click(IDCANCEL);
    });
    Run(1, 0.0, [](Probe& d) {
        EXPECT_FALSE(d.visible(D::kTsType));
        EXPECT_FALSE(d.visible(D::kTsPreview));
        EXPECT_TRUE(d.visible(D::kZeroShift));
        EXPECT_FALSE(d.enabled(D::kLeftPoint)) << "no zero shift yet";
        EXPECT_FALSE(d.enabled(D::kZeroType));
        // The switch frees both target choices and starts with the left point. The object type
        // stays locked until the typed point is chosen.
        d.click(D::kZeroShift);
        EXPECT_TRUE(d.enabled(D::kLeftPoint));
        EXPECT_TRUE(d.enabled(D::kTypedPoint));
        EXPECT_FALSE(d.enabled(D::kZeroType)) << "the left point needs no object type";
        d.click(D::kTypedPoint);
        EXPECT_TRUE(d.enabled(D::kZeroType));
        d.click(D::kMirror);
        d.click(IDOK);
    });
    // -1 is neither of the switch values, so an output that was not written shows up. Target 1
    // stands for the typed point clicked in the script.
    int mirror = -1;
    int zeroShift = -1;
    int target = -1;
    dialog->GetValues(nullptr, nullptr, &mirror, &zeroShift, &target, nullptr);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(zeroShift, 1);
    EXPECT_EQ(target, 1);
}

TEST_F(KxProfLayoutDialogTest, ACountThatIsNoIntegerKeepsTheDialogOpen)
{
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [](Probe& d) {
        d.click(D::kThinning);
        // 2.5 fails as a fraction. 100 is an integer but one more than the count's two decimal
        // places in the packed value can hold.
        for (const char* refused : {"2.5", "100"}) {
            d.type(D::kCount, QString::fromLatin1(refused));
            d.click(IDOK);
            // A refused OK leaves the same dialog running, which is why the loop can go on typing
            // into it.
            EXPECT_TRUE(d.window()->IsWindowVisible()) << refused << " is refused";
        }
        d.type(D::kCount, QStringLiteral("2"));
        d.click(IDOK);
    });
    D layout(0, nullptr, 0.0, 0, 0, 0, nullptr);
    ASSERT_EQ(layout.DoModal(), IDOK);
    double thinning = 0.0;
    layout.GetValues(nullptr, &thinning, nullptr, nullptr, nullptr, nullptr);
    // 10^10 + 2 · 10^7 with mode 0 and tolerance 0: neither refused entry left a trace.
    EXPECT_NEAR(thinning, 10020000000.0, 1e-5);
}

TEST_F(KxProfLayoutDialogTest, WithoutPavementBookTheBookBandsComeBackOff)
{
    kxw::test::ModalDriver modal;
    modal.onModal(A::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achsgradiente zeichnen"));
        // The box still shows the 1 passed to the constructor although it is locked. The band is
        // dropped in what GetValues returns, not in the display.
        EXPECT_EQ(d.check(A::kCrossfallBand), 1);
        for (int id : {A::kCrossfallBand, A::kWidthBand, A::kLeftLane, A::kRightLane})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(A::kGradientBand));
        d.click(IDOK);
    });
    // No SetSurface call follows, so the dialog has no pavement book. Of the five switches 1, 1,
    // 0, 1, 1 the last two belong to the book and come back as 0.
    A align(1, 1, 0, 1, 1);
    ASSERT_EQ(align.DoModal(), IDOK);
    int values[5] = {-1, -1, -1, -1, -1};
    align.GetValues(&values[0], &values[1], &values[2], &values[3], &values[4]);
    EXPECT_EQ(std::vector<int>(values, values + 5), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST_F(KxProfLayoutDialogTest, TheChosenLanesBecomeThePavementBooksSelection)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    // Negative numbers are lanes on the left, positive ones on the right, so the left box gets two
    // entries and the right box one.
    book.SetLaneName(-1, QStringLiteral("Fahrbahn links"), 1, 0, 0);
    book.SetLaneName(-2, QStringLiteral("Bankett links"), 1, 0, 0);
    book.SetLaneName(1, QStringLiteral("Fahrbahn rechts"), 1, 0, 0);
    kxw::test::ModalDriver modal;
    // Both scripts are registered for the same template and are used in order: this one by the
    // first dialog, the next by the second.
    modal.onModal(A::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.comboItems(A::kLeftLane).size(), 2);
        EXPECT_EQ(d.comboSel(A::kLeftLane), 0);
        EXPECT_EQ(d.comboSel(A::kRightLane), 0);
        EXPECT_TRUE(d.enabled(A::kCrossfallBand));
        d.click(A::kWidthBand);
        d.click(IDOK);
    });
    modal.onModal(A::kTemplateId, [](Probe& d) {
        d.select(A::kLeftLane, 1);
        d.click(IDOK);
    });
    // Starts with the crossfall band on and the width band off. The script's click turns the width
    // on, so both come back as 1.
    A first(0, 0, 0, 1, 0);
    first.SetSurface(&book);
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(book.GetSelLlane(), book.GetLlane(0)) << "the first left lane unless another is chosen";
    EXPECT_EQ(book.GetSelRlane(), book.GetRlane(0));
    int crossfall = 0;
    int width = 0;
    first.GetValues(nullptr, nullptr, nullptr, &crossfall, &width);
    EXPECT_EQ(crossfall, 1);
    EXPECT_EQ(width, 1);
    // The first dialog has already stored lane 0 in the book, so this run shows that a later
    // choice replaces an existing selection.
    A second(0, 0, 0, 1, 0);
    second.SetSurface(&book);
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(book.GetSelLlane(), book.GetLlane(1));
}
