// The construction tasks on plans of the terrain model refuse a number field that holds no number: OK tells the user
// in German, puts the focus on the field with its text kept, leaves the task open and changes no station; so does an
// inclination field without a number. A field that the task's mode hides is not read.

#include "KxProfConstructionFixture.h"

#include "profile/ui/KxProfAddStdDialog.h"
#include "profile/ui/KxProfBoundaryDialog.h"
#include "profile/ui/KxProfCircleDialog.h"
#include "profile/ui/KxProfConnectDialog.h"
#include "profile/ui/KxProfCoverShiftDialog.h"
#include "profile/ui/KxProfIntersectDialog.h"

#include "platform/KxCtrl.h"

#include <functional>

namespace kxprofconstructionnumberstest
{
using kxprofconstructiontest::LinePoint;

// DrawStations gets no station's own lines here, so all three stations carry the same two
// horizons: horizon 1 with four points from -6 to 7 m and horizon 2 with two from -5 to 5 m. The
// cases below open on horizon 1 and name HZ02 as reference line.
const std::vector<LinePoint> kNumberLines = {{-6, 100.2, "HZ01"}, {-2, 100.9, "HZ01"}, {3, 100.5, "HZ01"},
                                             {7, 101.3, "HZ01"}, {-5, 99.0, "HZ02"},  {5, 99.4, "HZ02"}};

class KxProfConstructionNumbersTest : public kxprofconstructiontest::ConstructionFixture
{
protected:
    void SetUp() override
    {
        // The fixture's part has to run first, because DrawStations adds its profiles to the
        // projects made there.
        ConstructionFixture::SetUp();
        DrawStations(kNumberLines);
    }
    // Returns the base type so that the different tasks fit one case table. Open puts the first
    // sheet in front of the arguments, so a case lists only those that follow it, in the order its
    // dialog takes them.
    template <class Dialog, class... Args>
    std::unique_ptr<KxEditProfDialog> Make(Args&&... args)
    {
        return Open<Dialog>(std::forward<Args>(args)...);
    }
    // Six point counts, station by station with horizon 1 before horizon 2. An edit that adds or
    // removes a point makes the vector differ from an earlier one.
    std::vector<std::size_t> LineSizes() const
    {
        std::vector<std::size_t> sizes;
        for (int station = 0; station < 3; ++station)
            for (int horizon : {1, 2}) sizes.push_back(Line(station, horizon).size());
        return sizes;
    }
    // isHidden asks for the field's own state, whereas isVisible would also be false when a parent
    // window is not shown. A missing control or one without a widget counts as not shown.
    static bool Shown(KxEditProfDialog& d, unsigned id)
    {
        kxw::Wnd* field = d.GetDlgItem(int(id));
        return field && field->GetWidget() && !field->GetWidget()->isHidden();
    }
};
} // namespace kxprofconstructionnumberstest

using namespace kxprofconstructionnumberstest;

TEST_F(KxProfConstructionNumbersTest, OkWithLettersInANumberFieldSaysSoAndKeepsTheFieldAndTheStations)
{
    // Gives the first of the ids whose field is shown, or 0 when none is; the loop below stops on
    // 0.
    const auto shownOf = [](KxEditProfDialog& d, std::initializer_list<unsigned> ids) {
        for (unsigned id : ids)
            if (Shown(d, id)) return id;
        return 0u;
    };
    struct Case
    {
        const char* task;
        // A factory instead of a finished dialog, so that each task is made in its own turn of the
        // loop and is gone before the next one opens.
        std::function<std::unique_ptr<KxEditProfDialog>()> open;
        // Asked only once the dialog is open, since for the rounding size the answer depends on
        // which field is shown.
        std::function<unsigned(KxEditProfDialog&)> field;
    };
    const std::vector<Case> cases = {
        {"standard profile distance", [&] { return Make<KxProfAddStdDialog>(Profile(0), 1, &*doc); },
         [](KxEditProfDialog&) { return KxProfAddStdDialog::kDistanceEdit; }},
        {"standard profile height", [&] { return Make<KxProfAddStdDialog>(Profile(0), 1, &*doc); },
         [](KxEditProfDialog&) { return KxProfAddStdDialog::kHeightEdit; }},
        {"cover amount", [&] { return Make<KxProfCoverShiftDialog>(Profile(0), 1, -1, &*doc); },
         [](KxEditProfDialog&) { return KxProfCoverShiftDialog::kVerticalEdit; }},
        {"boundary distance", [&] { return Make<KxProfBoundaryDialog>(&*doc); },
         [](KxEditProfDialog&) { return KxEditProfDialog::kDistEdit; }},
        {"intersection offset", [&] { return Make<KxProfIntersectDialog>(Profile(0), 1, -1, &*doc); },
         [](KxEditProfDialog&) { return KxProfIntersectDialog::kOffsetEdit; }},
        {"rounding size", [&] { return Make<KxProfCircleDialog>(Profile(0), 1, -1, &*doc); },
         [&](KxEditProfDialog& d) {
             return shownOf(d, {KxProfCircleDialog::kTangentEdit, KxProfCircleDialog::kRadiusEdit});
         }},
        {"coupling shift", [&] { return Make<KxProfConnectDialog>(&*doc, Profile(0), 1); },
         [](KxEditProfDialog&) { return KxProfConnectDialog::kFirstShiftEdit; }},
        {"inclination of the line through a point",
         [&] {
             auto d = Make<KxProfIntersectDialog>(Profile(0), 1, -1, &*doc);
             d->GetDlgItemAs<kxw::ComboBox>(int(KxProfIntersectDialog::kModeCombo))->SetCurSel(1);
             // The handler is called by hand after each change, first for mode 1 and then for the
             // reference line. The cast holds because Make has just built this very dialog type.
             static_cast<KxProfIntersectDialog&>(*d).OnCutLineChanged();
             d->SetDlgItemText(int(KxEditProfDialog::kRefLineEdit), QStringLiteral("HZ02"));
             static_cast<KxProfIntersectDialog&>(*d).OnCutLineChanged();
             return d;
         },
         [](KxEditProfDialog&) { return KxProfIntersectDialog::kInclineEdit; }},
        {"inclination of the rounding",
         [&] {
             auto d = Make<KxProfCircleDialog>(Profile(0), 1, -1, &*doc);
             d->GetDlgItemAs<kxw::ComboBox>(int(KxProfCircleDialog::kModeCombo))
                 ->SetCurSel(KxProfCircleDialog::kWithInclination);
             // Runs the handler for the new mode, which has to uncover the inclination field; the
             // loop's check that the field is shown would otherwise end the test.
             static_cast<KxProfCircleDialog&>(*d).OnPositionChanged();
             return d;
         },
         [](KxEditProfDialog&) { return KxProfCircleDialog::kInclineEdit; }},
    };
    // Taken once before all cases, so each one is compared with the stations as they were drawn.
    const std::vector<std::size_t> before = LineSizes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        std::unique_ptr<KxEditProfDialog> d = c.open();
        ASSERT_NE(d, nullptr);
        const unsigned field = c.field(*d);
        ASSERT_NE(field, 0u);
        ASSERT_TRUE(Shown(*d, field));
        // With every station checked, an OK that accepted the text would have stations to edit,
        // which gives the comparison of the point counts its meaning.
        CheckAll(*d);
        d->SetDlgItemText(int(field), QStringLiteral("abc"));
        // The feedback records across all cases, so the single new question is counted as a
        // difference and not as a total.
        const qsizetype asked = feedback.Questions().size();
        d->OnOK();
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Bitte geben Sie eine Zahl ein (mit Punkt als Dezimalzeichen)."));
        EXPECT_EQ(d->GetDlgItemText(field), QStringLiteral("abc"));
        const kxw::Ctrl* focus = d->GetFocusCtrl();
        EXPECT_TRUE(focus && focus->GetDlgCtrlID() == int(field));
        EXPECT_TRUE(d->GetSafeHwnd()) << "the task stays open";
        EXPECT_EQ(LineSizes(), before);
    }
}

TEST_F(KxProfConstructionNumbersTest, AFieldThatTheRoundingsModeHidesIsNotRead)
{
    std::unique_ptr<KxEditProfDialog> d = Make<KxProfCircleDialog>(Profile(0), 1, -1, &*doc);
    // Outside the ditch mode its width is hidden.
    ASSERT_FALSE(Shown(*d, KxProfCircleDialog::kWidthEdit));
    d->SetDlgItemText(int(KxProfCircleDialog::kWidthEdit), QStringLiteral("abc"));
    d->OnOK();
    // OK may report other things; only the request for a number is ruled out, and an empty message
    // list passes too.
    for (const QString& message : feedback.Messages())
        EXPECT_FALSE(message.startsWith(QStringLiteral("Bitte geben Sie eine Zahl"))) << message.toStdString();
}
