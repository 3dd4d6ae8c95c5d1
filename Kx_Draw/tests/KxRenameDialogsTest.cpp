// The naming dialogs run modally as the project window runs them: renaming by start name shows the last new name
// and the leading-zeros box only while counting down, a mask shows its first result and an unclosed mask keeps the
// dialog open with its message; the equal-names selection offers only the options that apply and keeps itself open
// when nothing was selected.

#include "KxCoorTestSupport.h"

#include "coorbase/KxCoorUndo.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "ptnames/ui/KxRenumberDialog.h"
#include "ptnames/ui/KxSelEqualDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

namespace
{
// Drives the renumbering dialog and the equal-names dialog through their real modal loop and
// checks the project afterwards. Each test fills its projects, registers a handler for the
// dialog's template with the modal driver and then calls DoModal; the handler works the controls
// while DoModal is running, so it has to be registered first and has to end the dialog itself.
// Messages go to a recording feedback and are read from there. The list of open projects is global
// state, which OpenProjects sets and clears around each case.
void AddNamed(KxCoorBase& project, const QStringList& names)
{
    std::vector<kxcoortest::PointSpec> points;
    double x = 0.0;
    // x grows before it is used, so the points lie at x = 10, 20, 30 and so on, and points with
    // equal names still have different positions.
    for (const QString& name : names)
        points.push_back({name, x += 10.0, 20.0, 5.0, 7, QString(), QString()});
    kxcoortest::AddPoints(project, points);
}

// Lists the names by point index, so an expected list also checks which point got which name.
QStringList Names(const KxCoorBase& project)
{
    QStringList names;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        names << project.GetPointName(i, 0);
    return names;
}

/// Writes back the dialog's defaults that its OK stored, so that the next test opens it as the first did.
void RestoreRenumberSettings()
{
    KxPersistence* persist = KxServices::Get().GetPersist();
    if (!persist) return;
    const QString section = QStringLiteral("RenumberDialog");
    // The values sit in local variables because SaveKey takes a pointer to the value. They have to
    // match the state the tests expect of a newly opened dialog.
    int list = 1, mode = 0, zeroes = 0;
    QString mask = QStringLiteral("PP_<N>");
    persist->SaveKey(1, section, QStringLiteral("LIST"), &list);
    persist->SaveKey(1, section, QStringLiteral("MODE"), &mode);
    persist->SaveKey(1, section, QStringLiteral("ZEROES"), &zeroes);
    persist->SaveKey(1, section, QStringLiteral("MASK"), &mask);
}

// The list is global because ListTestProjects takes no arguments and has no other way to reach it.
// It holds plain pointers and owns none of the projects.
std::vector<KxCoorBase*> g_openProjects;
std::vector<KxCoorBase*> ListTestProjects()
{
    return g_openProjects;
}

/// While it lives, the program lists these projects as open.
struct OpenProjects
{
    // Fills the list before the lister is installed, so a call of the lister finds the projects of
    // this case.
    explicit OpenProjects(std::vector<KxCoorBase*> projects)
    {
        g_openProjects = std::move(projects);
        KxCoorGeoTasks::SetOpenProjectsLister(&ListTestProjects);
    }
    ~OpenProjects()
    {
        // Takes the lister away before the list is emptied, so the program no longer asks for
        // these projects when they go out of scope.
        KxCoorGeoTasks::SetOpenProjectsLister(nullptr);
        g_openProjects.clear();
    }
};
} // namespace

TEST(KxRenameDialogsTest, StartNameShowsTheLastNameAndRenamesAllPoints)
{
    KxCoorBase project;
    AddNamed(project, {"1", "2", "3"});
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    // The body runs inside DoModal below and captures by reference, so it works with the project
    // and feedback of this test.
    modal.onModal(KxRenumberDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxEditRangeDialog::kAllRadio), 1);
        ui.select(KxRenumberDialog::kMode, 0);
        EXPECT_EQ(ui.text(KxRenumberDialog::kFromLabel), QStringLiteral("&Von 1"));
        EXPECT_EQ(ui.text(KxRenumberDialog::kToLabel), QStringLiteral("&Bis 3"));
        ui.type(KxRenumberDialog::kStart, QStringLiteral("P10"));
        ui.type(KxRenumberDialog::kIncrement, QStringLiteral("-1"));
        // Three points counted down from P10 are P10, P9 and P8. With the zeroes box ticked the
        // width of the start name is kept, which gives P10, P09 and P08.
        EXPECT_EQ(ui.text(KxRenumberDialog::kLastName), QStringLiteral("P8"));
        EXPECT_TRUE(ui.visible(KxRenumberDialog::kZeroes)) << "counting down";
        ui.click(KxRenumberDialog::kZeroes);
        EXPECT_EQ(ui.text(KxRenumberDialog::kLastName), QStringLiteral("P08"));
        ui.type(KxRenumberDialog::kIncrement, QStringLiteral("1"));
        EXPECT_FALSE(ui.visible(KxRenumberDialog::kZeroes)) << "counting up";
        ui.type(KxRenumberDialog::kStart, QStringLiteral("P007"));
        // Counting up, P007 keeps its width without the box, because its own leading zeros show
        // it: P007, P008, P009.
        EXPECT_EQ(ui.text(KxRenumberDialog::kLastName), QStringLiteral("P009"));
        ui.click(IDOK);
    });
    KxRenumberDialog dialog(&project, nullptr);
    dialog.SetFeedback(feedback);
    const int result = dialog.DoModal();
    // Comes before the ASSERT, because a failed ASSERT leaves the test at once and the stored
    // settings would then reach the next test.
    RestoreRenumberSettings();
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Names(project), (QStringList{"P007", "P008", "P009"}));
    // The dialog must not leave the project locked once it has closed.
    EXPECT_EQ(project.IsLocked(), 0);
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(project), (QStringList{"1", "2", "3"}));
}

TEST(KxRenameDialogsTest, AnUnclosedMaskKeepsTheDialogOpenAndNothingRenamed)
{
    KxCoorBase project;
    AddNamed(project, {"12", "13"});
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    modal.onModal(KxRenumberDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.select(KxRenumberDialog::kMode, 1);
        EXPECT_TRUE(ui.visible(KxRenumberDialog::kMask));
        EXPECT_FALSE(ui.visible(KxRenumberDialog::kStart));
        ui.type(KxRenumberDialog::kMask, QStringLiteral("PP_<N>"));
        // The example is made from the first point, whose name is 12. Without the closing bracket
        // there is no valid mask and the example goes blank.
        EXPECT_EQ(ui.text(KxRenumberDialog::kMaskExample), QStringLiteral("PP_12"));
        ui.type(KxRenumberDialog::kMask, QStringLiteral("PP_<N"));
        EXPECT_EQ(ui.text(KxRenumberDialog::kMaskExample), QString());
        ui.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die eingegebene Namensmaske ist nicht gültig")));
        // OK was refused and the dialog is still open, so the handler has to cancel it; otherwise
        // DoModal would not return.
        ui.click(IDCANCEL);
    });
    KxRenumberDialog dialog(&project, nullptr);
    dialog.SetFeedback(feedback);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Names(project), (QStringList{"12", "13"}));
    EXPECT_EQ(project.CanUndo(), 0);
}

TEST(KxRenameDialogsTest, EqualNamesSelectionOffersWhatAppliesAndStaysOpenWhenNothingIsSelected)
{
    struct Case
    {
        const char* what;
        QStringList names;
        bool withOther;
        bool thisEnabled;
        bool otherEnabled;
        int result;
        QStringList selected;
    };
    // In the first case both points named 2 are selected, in the second the 5 that also occurs in
    // the other project. In the last case neither option applies, so OK selects nothing and the
    // dialog ends by cancelling.
    const Case cases[] = {
        {"equal names, no other project", {"1", "2", "2"}, false, true, false, IDOK, {"2", "2"}},
        {"no equal names, another project", {"1", "5"}, true, false, true, IDOK, {"5"}},
        {"neither", {"1", "2"}, false, false, false, IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        AddNamed(project, c.names);
        KxCoorBase other;
        AddNamed(other, {"5", "6"});
        KxCoorBase empty;
        // Declared after the three projects and therefore destroyed before them, so the lister
        // never hands out a pointer to a destroyed project. The empty project is listed in each
        // case to show that the combo box leaves it out.
        OpenProjects open(c.withOther ? std::vector<KxCoorBase*>{&project, &empty, &other}
                                      : std::vector<KxCoorBase*>{&project, &empty});
        KxRecordingFeedback feedback;
        kxw::test::ModalDriver modal;
        modal.onModal(KxSelEqualDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.enabled(KxSelEqualDialog::kOtherProject), c.otherEnabled) << c.what;
            EXPECT_EQ(ui.enabled(KxSelEqualDialog::kProjects), c.otherEnabled) << c.what;
            EXPECT_EQ(ui.comboItems(KxSelEqualDialog::kProjects).size(), c.otherEnabled ? 1 : 0)
                << c.what << ": the project without points is not offered";
            EXPECT_EQ(ui.enabled(KxSelEqualDialog::kThisProject), c.thisEnabled) << c.what;
            // OK is clicked without touching an option, so the choice the dialog makes on opening
            // has to be the one that applies.
            ui.click(IDOK);
            // An accepted OK has already ended the dialog. The message and the cancelling belong
            // to the refused case alone.
            if (c.result == IDOK) return;
            ASSERT_EQ(feedback.Questions().size(), 1) << c.what;
            EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die gewünschte(n) Operation(en)"))) << c.what;
            ui.click(IDCANCEL);
        });
        KxSelEqualDialog dialog(&project, nullptr);
        dialog.SetFeedback(feedback);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
        QStringList selected;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            if (project.IsSelPoint(i)) selected << project.GetPointName(i, 0);
        EXPECT_EQ(selected, c.selected) << c.what;
    }
}
