// The range group of the point range dialogs: the range chosen at opening, the labels with the active point's name
// and the selection count, the radio states, point picks before and after the opening, the range checks with their
// messages and the point indices a range gives.

#include "ptselect/ui/KxEditRangeDialog.h"
#include "KxCoorLineTableTestSupport.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using kxlinetabletest::Project;
// The template is registered under this number, the modal driver recognises the dialog by it, and
// the messages of the range check are expected to carry it as their help id.
constexpr unsigned kRangeProbeTemplate = 61941;

/// A range dialog as a derived one is written: it sets a range of its own before the base's opening (as a value
/// loaded from settings would) and at OK checks the range and takes its indices.
class RangeProbeDialog : public KxEditRangeDialog
{
public:
    RangeProbeDialog(KxCoorBase* base, int preset)
        : KxEditRangeDialog(kRangeProbeTemplate, nullptr, base), m_preset(preset)
    {}
    bool OnInitDialog() override
    {
        // The order matters: the base opens after this and makes its own choice. With preset 2 and
        // one point selected the dialog is expected to open on range 1, which shows that the
        // preset was replaced.
        m_nRange = m_preset;
        return KxEditRangeDialog::OnInitDialog();
    }
    void OnOK() override
    {
        // Returning without EndDialog keeps the dialog open after a refused range, so a script
        // that provokes a message has to close it with a second click.
        if (!CheckRange()) return;
        std::unique_ptr<std::int64_t[]> list = GetRangeIndices(reserve, &count);
        // The list holds the reserved slots followed by count indices: reserve 2 and the points 2,
        // 5, 8 give a count of 3 and five entries. A null list, as for all points, leaves indices
        // empty.
        if (list) indices.assign(list.get(), list.get() + reserve + count);
        hadList = list != nullptr;
        EndDialog(IDOK);
    }
    void OnCancel() override { EndDialog(IDCANCEL); }

    std::int64_t reserve = 0;
    // Starts at -1 so that a count of 0 written by GetRangeIndices differs from a call that did
    // not take place.
    std::int64_t count = -1;
    bool hadList = false;
    std::vector<std::int64_t> indices;

private:
    int m_preset;
};

class KxEditRangeDialogTest : public ::testing::Test
{
protected:
    // The registry is shared by the whole process, so one registration before the first test
    // serves them all. The range controls come from AddRangeGroup of the class under test; only
    // the two buttons are added here.
    static void SetUpTestSuite()
    {
        kxw::Dlg d(kRangeProbeTemplate, u"Bereich");
        d.font(u"Microsoft Sans Serif", 8).size(200, 80);
        KxEditRangeDialog::AddRangeGroup(d, 7, 7, 186);
        d.defButton(IDOK, u"OK").at(80, 60, 50, 14).button(IDCANCEL, u"Abbrechen").at(140, 60, 50, 14);
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    }
    void SetUp() override
    {
        // Names count from 1 and indices from 0, so index 2 is P3 and index 7 is P8 in the
        // expected labels.
        for (int i = 1; i <= 10; ++i)
            project.Add(QStringLiteral("P%1").arg(i), 10.0 * i, 5.0);
    }
    // Adds to the selection that exists; a test that needs exactly these points clears it first.
    void Select(std::initializer_list<std::int64_t> points)
    {
        for (const std::int64_t point : points)
            project.base.SetPointSel(point, 1);
    }
    /// Runs the dialog with the script; its result.
    int Run(RangeProbeDialog& dialog, std::function<void(kxw::test::UiProbe&)> script)
    {
        // The dialog reports to the recorder, where the tests read the messages afterwards.
        dialog.SetFeedback(feedback);
        kxw::test::ModalDriver modal;
        // The script must be registered before DoModal, which returns only when the dialog has
        // ended. Each script therefore finishes with a click that closes it.
        modal.onModal(kRangeProbeTemplate, std::move(script));
        return int(dialog.DoModal());
    }

    Project project;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxEditRangeDialogTest, OpensOnTheSelectionOrOnAllPointsWithTheirLabels)
{
    struct Case
    {
        const char* what;
        std::vector<std::int64_t> selected;
        std::int64_t active;
        int preset;
        int range;
        const char* activeLabel;
        const char* selectedLabel;
    };
    // The expected range is 2 with no selection and 1 as soon as a point is selected, even if one
    // is active too. The first label keeps its trailing space when there is no name to append.
    const Case cases[] = {
        {"nothing selected, nothing active", {}, -1, 0, 2, "Aktiver &Punkt ", "&Selektierte Punkte"},
        {"seven selected, one active", {0, 1, 2, 3, 4, 5, 6}, 2, 0, 1, "Aktiver &Punkt P3", "&Selektierte Punkte (7)"},
        {"a stored range does not survive", {4}, 4, 2, 1, "Aktiver &Punkt P5", "&Selektierte Punkte (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one project, so the selection and active point of the case before have
        // to go first.
        project.base.ClearPointSel();
        project.base.ClearActivated();
        for (const std::int64_t point : c.selected)
            project.base.SetPointSel(point, 1);
        if (c.active >= 0) project.base.ActivatePoint(c.active);
        RangeProbeDialog dialog(&project.base, c.preset);
        const int result = Run(dialog, [&](kxw::test::UiProbe& d) {
            // The radio ids follow the range values, so adding the range to the first id gives the
            // button that must be checked: 0 the active point, 1 the selection, 2 all points.
            EXPECT_EQ(d.check(KxEditRangeDialog::kActiveRadio + c.range), 1);
            EXPECT_EQ(d.text(KxEditRangeDialog::kActiveRadio), QString::fromUtf8(c.activeLabel));
            EXPECT_EQ(d.text(KxEditRangeDialog::kSelectedRadio), QString::fromUtf8(c.selectedLabel));
            EXPECT_EQ(d.enabled(KxEditRangeDialog::kActiveRadio), c.active >= 0);
            EXPECT_EQ(d.enabled(KxEditRangeDialog::kSelectedRadio), !c.selected.empty());
            EXPECT_TRUE(d.enabled(KxEditRangeDialog::kAllRadio));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        // Read after the cancel, when the window is closed: the range is held by the dialog object
        // and not only by its radio buttons.
        EXPECT_EQ(dialog.GetRange(), c.range);
    }
}

TEST_F(KxEditRangeDialogTest, APickBeforeTheOpeningIsIgnoredAndAfterItEnablesTheActivePoint)
{
    Select({1});
    RangeProbeDialog dialog(&project.base, 1);
    // DoModal has not run yet, so there are no controls to update; the pick has to report 0
    // instead of touching them.
    EXPECT_EQ(dialog.CatchPoint(std::int64_t(3)), 0);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        ASSERT_FALSE(d.enabled(KxEditRangeDialog::kActiveRadio));
        // The project changes first and the pick is announced afterwards. That one call must renew
        // both labels: index 7 shows as P8, and the selection {1} plus point 8 counts as 2.
        project.base.ActivatePoint(std::int64_t(7));
        project.base.SetPointSel(8, 1);
        EXPECT_EQ(dialog.CatchPoint(std::int64_t(7)), 1);
        EXPECT_TRUE(d.enabled(KxEditRangeDialog::kActiveRadio));
        EXPECT_EQ(d.text(KxEditRangeDialog::kActiveRadio), QStringLiteral("Aktiver &Punkt P8"));
        EXPECT_EQ(d.text(KxEditRangeDialog::kSelectedRadio), QStringLiteral("&Selektierte Punkte (2)"));
        EXPECT_EQ(d.check(KxEditRangeDialog::kSelectedRadio), 1) << "the range stays";
        d.click(IDCANCEL);
    });
}

TEST_F(KxEditRangeDialogTest, CheckRangeRefusesAnEmptyRangeAndGivesTheIndicesOfAUsableOne)
{
    struct Case
    {
        const char* what;
        int radio;
        bool clearSelection;
        bool clearActive;
        std::int64_t reserve;
        const char* message;
        bool hadList;
        std::vector<std::int64_t> indices;
    };
    const Case cases[] = {
        {"selected points in index order",
         KxEditRangeDialog::kSelectedRadio,
         false,
         false,
         0,
         nullptr,
         true,
         {2, 5, 8}},
        {"two reserved slots before them",
         KxEditRangeDialog::kSelectedRadio,
         false,
         false,
         2,
         nullptr,
         true,
         {0, 0, 2, 5, 8}},
        {"the active point", KxEditRangeDialog::kActiveRadio, false, false, 0, nullptr, true, {5}},
        {"all points: no list", KxEditRangeDialog::kAllRadio, false, false, 0, nullptr, false, {}},
        {"selection gone while open",
         KxEditRangeDialog::kSelectedRadio,
         true,
         false,
         0,
         "Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist jederzeit möglich.",
         false,
         {}},
        {"active point gone while open",
         KxEditRangeDialog::kActiveRadio,
         false,
         true,
         0,
         "Momentan ist kein Punkt aktiviert.\n\nEin Punkt kann jederzeit in der Punktliste aktiviert werden.",
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.base.ClearPointSel();
        // Selected out of order on purpose: the expected lists run 2, 5, 8, so the indices must
        // come by position in the project and not by time of selection.
        Select({8, 2, 5});
        project.base.ActivatePoint(std::int64_t(5));
        // A fresh recorder for each case keeps the count of one question below from including
        // those of earlier cases.
        feedback = KxRecordingFeedback();
        RangeProbeDialog dialog(&project.base, 1);
        dialog.reserve = c.reserve;
        const int result = Run(dialog, [&](kxw::test::UiProbe& d) {
            d.click(c.radio);
            // The radio was chosen while the selection still existed, and now it goes without the
            // dialog being told. The check at OK must therefore look at the project and not at
            // what was known at opening.
            if (c.clearSelection) project.base.ClearPointSel();
            if (c.clearActive) project.base.ClearActivated();
            d.click(IDOK);
            if (c.message) d.click(IDCANCEL);
        });
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL) << "the dialog stayed open after the message";
            // Asserted rather than expected because the following lines read element 0.
            ASSERT_EQ(feedback.Questions().size(), 1);
            EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8(c.message));
            EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorEdit"));
            EXPECT_EQ(feedback.Questions()[0].question.picture, 1095u);
            EXPECT_EQ(feedback.Questions()[0].question.helpId, kRangeProbeTemplate);
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(feedback.Questions().isEmpty());
        EXPECT_EQ(dialog.hadList, c.hadList);
        EXPECT_EQ(dialog.indices, c.indices);
        // Reserved slots do not count: five entries less two reserved make 3. For all points the
        // result is 0 although no list is returned, so the start value of -1 must have been
        // overwritten.
        EXPECT_EQ(dialog.count, static_cast<std::int64_t>(c.indices.size()) - c.reserve);
    }
}
