// The slope-class dialogs offscreen: the rows of the class list (">>" and its sort by limits, "X", the warning on an
// empty limit), the ramp started from the classes, the ".CLS" scheme through the file dialog, and the view dialog's
// mode that grows and shrinks it.

#include "KxDtmRegisterResources.h"
#include "display/ui/KxEditGradientDialog.h"
#include "display/ui/KxReportSlopeDialog.h"
#include "display/ui/KxViewSlopeDialog.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxslopedialogtest
{
using Probe = kxw::test::UiProbe;
using S = KxSlopeDialog;

/// Chooses the file in the file dialog: its folder first, then its name.
void ChooseSlopeFile(Probe& file, const QString& path)
{
    // The folder is entered first, and this OK must leave the dialog open, because the lines below
    // go on using it; the second OK accepts the file. If control 1154 is no KxFileDlgList, the
    // cast gives null and the typed name alone makes the choice.
    const QFileInfo info(path);
    file.type(1156, info.absolutePath());
    file.click(IDOK);
    if (auto* files = dynamic_cast<KxFileDlgList*>(file.ctrl(1154))) files->SelectNames({info.fileName()});
    file.type(1156, info.fileName());
    file.click(IDOK);
}

// Fixture for both slope dialogs. A test registers its modal handlers first and then calls
// DoModal, which runs them while it blocks. Member order matters: members are destroyed in
// reverse, so app goes before temp deletes its folder.
class KxSlopeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // A failed ASSERT here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
    }
    // previousFolder is taken at construction, before SetUp runs. Going back to it here takes the
    // process out of the temporary folder before the QTemporaryDir member removes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Precondition: d drives a slope dialog. The cast result is dereferenced unchecked, so don't
    // call this from a file or ramp handler.
    static KxSlopeDialog& DialogOf(Probe& d) { return *dynamic_cast<KxSlopeDialog*>(d.window()); }
    // Reads column 0 from top to bottom, including the empty entry row, which is why expected
    // lists end in an empty QString.
    static QStringList Limits(KxSlopeDialog& dialog)
    {
        QStringList limits;
        for (int row = 0; row < dialog.ClassList()->GetItemCount(); ++row)
            limits << dialog.ClassList()->GetItemText(row, 0);
        return limits;
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
    KxDtmViewSettings current;
};

TEST_F(KxSlopeDialogTest, NextSortsTheRowsByTheirLimits)
{
    modal.onModal(KxReportSlopeDialog::kTemplateId, [](Probe& d) {
        KxSlopeDialog& dialog = DialogOf(d);
        ASSERT_EQ(Limits(dialog), QStringList{QString()});
        kxw::RecordingBeep beep;
        d.click(S::kNext);
        EXPECT_EQ(beep.Count(), 1) << "an empty limit";
        EXPECT_EQ(d.focusId(), S::kLimit);
        EXPECT_EQ(dialog.ClassList()->GetItemCount(), 1);
        // The limits are entered out of order and in mixed notations: "1 : 2" is 0.5, "10 %" is
        // 0.1, and "0.3" and "0" are plain ratios.
        for (const char* limit : {"1 : 2", "10 %", "0.3", "0"}) {
            d.type(S::kLimit, QString::fromLatin1(limit));
            d.click(S::kNext);
        }
        EXPECT_EQ(beep.Count(), 1);
        // Rows sort by value, not by text, and keep the text as typed: 0.1, 0.3, 0.5. The limit 0
        // comes after the positive ones, and the empty row stays last.
        EXPECT_EQ(Limits(dialog), (QStringList{QStringLiteral("10 %"), QStringLiteral("0.3"), QStringLiteral("1 : 2"),
                                               QStringLiteral("0"), QString()}));
        d.click(IDOK);
    });
    KxReportSlopeDialog dialog(current, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::int32_t color = 0;
    int mode = 0;
    std::vector<KxDtmSlopeClass> classes;
    dialog.GetSlopeClasses(color, mode, classes);
    // The list showed five rows; the empty one is not returned as a class.
    ASSERT_EQ(classes.size(), 4u);
    EXPECT_DOUBLE_EQ(classes[0].inclination, 0.1);
    EXPECT_DOUBLE_EQ(classes[1].inclination, 0.3);
    EXPECT_DOUBLE_EQ(classes[2].inclination, 0.5);
    EXPECT_EQ(classes[3].inclination, 0.0);
}

TEST_F(KxSlopeDialogTest, DeletingTheOnlyFilledRowLeavesTheEmptyRow)
{
    modal.onModal(KxReportSlopeDialog::kTemplateId, [](Probe& d) {
        KxSlopeDialog& dialog = DialogOf(d);
        ASSERT_EQ(Limits(dialog), (QStringList{QStringLiteral("5 %"), QString()}));
        dialog.ClassList()->SetCurSel(0);
        d.click(S::kDelete);
        EXPECT_EQ(Limits(dialog), QStringList{QString()});
        // With just the empty row left, another delete must change nothing, so there is still a
        // row to type into.
        d.click(S::kDelete);
        EXPECT_EQ(dialog.ClassList()->GetItemCount(), 1);
        d.click(IDOK);
    });
    KxReportSlopeDialog dialog(current, nullptr);
    dialog.SetSlopeClasses(0, 1, {{0.05, QStringLiteral("5 %"), QStringLiteral("flach"), 255}});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::int32_t color = 0;
    int mode = 0;
    std::vector<KxDtmSlopeClass> classes;
    dialog.GetSlopeClasses(color, mode, classes);
    EXPECT_TRUE(classes.empty());
}

TEST_F(KxSlopeDialogTest, TheRampStartsFromTheClassesOrFromZeroToHundredPercent)
{
    struct Case
    {
        std::vector<KxDtmSlopeClass> classes;
        const char16_t* from;
        const char16_t* to;
    };
    // No class gives the full range, a single class replaces the lower end, and two classes supply
    // both ends, with the limit text taken over as written ("1 : 2", not "50 %").
    const Case cases[] = {{{}, u"0 %", u"100 %"},
                          {{{0.2, QStringLiteral("20 %"), QString(), 1}}, u"20 %", u"100 %"},
                          {{{0.2, QStringLiteral("20 %"), QString(), 1}, {0.5, QStringLiteral("1 : 2"), QString(), 2}},
                           u"20 %",
                           u"1 : 2"}};
    for (const Case& c : cases) {
        // Registered before the outer DoModal because the click on kRamp opens this dialog from
        // inside the other handler. Capturing c by reference is sound, as both dialogs finish
        // within this loop pass.
        modal.onModal(KxEditGradientDialog::kSlopeTemplateId, [&c](Probe& ramp) {
            EXPECT_EQ(ramp.text(KxEditGradientDialog::kFrom), QString::fromUtf16(c.from));
            EXPECT_EQ(ramp.text(KxEditGradientDialog::kTo), QString::fromUtf16(c.to));
            ramp.close();
        });
        modal.onModal(KxReportSlopeDialog::kTemplateId, [](Probe& d) {
            d.click(S::kRamp);
            d.close();
        });
        KxReportSlopeDialog dialog(current, nullptr);
        dialog.SetSlopeClasses(0, 1, c.classes);
        dialog.DoModal();
    }
}

TEST_F(KxSlopeDialogTest, ASchemeSavedAndLoadedGivesTheClassesBack)
{
    const QString path = temp.path() + QStringLiteral("/klassen.CLS");
    modal.onModal(KxFileDialog::kTemplateId, [path](Probe& file) {
        EXPECT_EQ(file.caption(), QStringLiteral("Farbschema speichern"));
        ChooseSlopeFile(file, path);
    });
    modal.onModal(KxViewSlopeDialog::kTemplateId, [](Probe& d) {
        d.click(S::kSave);
        // Removing "10 %" after saving gives the load something to restore. The loaded scheme must
        // also replace the remaining row, or "1 : 2" would appear twice.
        DialogOf(d).ClassList()->SetCurSel(0);
        d.click(S::kDelete);
        EXPECT_EQ(Limits(DialogOf(d)), (QStringList{QStringLiteral("1 : 2"), QString()}));
        d.click(S::kLoad);
        EXPECT_EQ(Limits(DialogOf(d)), (QStringList{QStringLiteral("10 %"), QStringLiteral("1 : 2"), QString()}));
        d.click(IDOK);
    });
    // Second handler for the same template: the first one answers the save, this one the load, and
    // the captions check that order.
    modal.onModal(KxFileDialog::kTemplateId, [path](Probe& file) {
        EXPECT_EQ(file.caption(), QStringLiteral("Farbschema laden"));
        ChooseSlopeFile(file, path);
    });
    KxViewSlopeDialog dialog(current, nullptr);
    dialog.SetSlopeClasses(0, 1,
                           {{0.1, QStringLiteral("10 %"), QStringLiteral("flach"), 255},
                            {0.5, QStringLiteral("1 : 2"), QStringLiteral("steil"), 65280}});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.FileName(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each class is one line of limit, text and decimal colour, ended by CR LF. The file is opened
    // without the Text flag, which would turn CR LF into LF and break this match.
    EXPECT_TRUE(file.readAll().contains("10 %|flach|255\r\n1 : 2|steil|65280\r\n"));
}

TEST_F(KxSlopeDialogTest, ByClassesGrowsTheDialogAndTheOtherModesShrinkIt)
{
    modal.onModal(KxViewSlopeDialog::kTemplateId, [](Probe& d) {
        auto& dialog = dynamic_cast<KxViewSlopeDialog&>(DialogOf(d));
        // Dialog units to pixels as the dialog computes them.
        const auto dlu = [&dialog](int y) { return y * dialog.Units().MapY(200) / 200; };
        // A lambda, not a stored value, because the height changes with each mode.
        const auto bottom = [&dialog]() { return dialog.GetClientRect().height(); };
        EXPECT_EQ(d.comboItems(KxViewSlopeDialog::kMode),
                  (QStringList{QStringLiteral("Automatisch"), QStringLiteral("Nach Klassen"),
                               QStringLiteral("Schummerung")}));
        EXPECT_FALSE(d.visible(S::kGroup));
        // The hidden group still has its position, and the shrunken dialog ends 25 units below its
        // top.
        EXPECT_EQ(bottom(), d.rect(S::kGroup).top() + dlu(25));
        EXPECT_EQ(d.rect(IDOK).top(), bottom() - dlu(21));
        d.select(KxViewSlopeDialog::kMode, 1);
        EXPECT_TRUE(d.visible(S::kList));
        // QRect::bottom() is top + height - 1, so a group at 100 with height 50 reports 149; the +
        // 1 gives the true edge, 150.
        EXPECT_EQ(bottom(), d.rect(S::kGroup).bottom() + 1 + dlu(25));
        // The default button follows the mode: Next while classes are being entered, OK again once
        // the list is hidden.
        EXPECT_EQ(dialog.GetDefID(), S::kNext);
        d.select(KxViewSlopeDialog::kMode, 2);
        EXPECT_FALSE(d.visible(S::kLimit));
        EXPECT_EQ(bottom(), d.rect(S::kGroup).top() + dlu(25));
        EXPECT_EQ(dialog.GetDefID(), IDOK);
        d.click(IDOK);
    });
    KxViewSlopeDialog dialog(current, nullptr);
    dialog.SetSlopeClasses(0xFF, 0, {});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::int32_t color = 0;
    int mode = 0;
    std::vector<KxDtmSlopeClass> classes;
    dialog.GetSlopeClasses(color, mode, classes);
    // The mode is the combo index chosen last, replacing the initial 0, while the colour passes
    // through unchanged.
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(color, 0xFF);
}
} // namespace kxslopedialogtest
