// The drawing font dialogs: the slot assignment (rows, radios of the files found, the other-file rule, a face typed
// into the font box, what OK stores), the font choice (its fields, a vector slot's style fields, what OK and cancel
// hand back, letters in a style field refused) and the two entry points of the drawing fonts that the dialogs answer.

#include "objects/ui/KxDrawFontDialog.h"

#include "KxDataFoldersFixture.h"
#include "KxTestEnv.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxDrawFont.h"
#include "objects/ui/KxMoreDialog.h"
#include "objects/ui/KxSelFontDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxdrawfontdialogstest
{
using kxw::test::UiProbe;
using A = KxDrawFontDialog;
using C = KxSelFontDialog;

class KxDrawFontDialogsTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        app.SetMainWnd(nullptr);
    }
    void InstallFont(int n) const
    {
        kxtest::WriteFile(dat + QStringLiteral("SCRIP%1.DAT").arg(n),
                          kxtest::ReadAll(kxtest::DataPath(QStringLiteral("drawfont/SCRIP1.DAT"))));
    }
    QByteArray Stored() const { return kxtest::ReadAll(settings + QStringLiteral("CONFIG.INI")); }
    static A* Assign(UiProbe& d) { return static_cast<A*>(d.dialog()); }
    static void SelectSlot(UiProbe& d, int slot)
    {
        Assign(d)->GetList()->SetCurSel(slot);
        Assign(d)->UpdateControls();
    }

    kxw::test::ModalDriver modal;
};

// Ten rows; the radios of the files not found are off; choosing a radio sets the selected slot's assignment (the
// other-file radio keeps a user-defined file and turns a standard one into "3"); a typed face changes a device slot
// without a radio; OK stores all ten.
TEST_F(KxDrawFontDialogsTest, AssignmentFollowsTheRadiosAndTheFontBoxAndOkStoresIt)
{
    InstallFont(1);
    InstallFont(5);
    kxtest::WriteFile(settings + QStringLiteral("CONFIG.INI"), "[DrawFontDialog]\r\nFONT6=5\r\n");
    modal.onModal(A::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Schriften zuordnen"));
        KxListCtrl& list = *Assign(d)->GetList();
        ASSERT_EQ(list.GetItemCount(), 10);
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Schrift1"));
        EXPECT_EQ(list.GetCurSel(), 2) << "the slot given first";
        EXPECT_TRUE(d.enabled(A::kDin));
        EXPECT_FALSE(d.enabled(A::kIsonorm)) << "SCRIP2.DAT is missing";
        EXPECT_TRUE(d.enabled(A::kOtherFile)) << "SCRIP5.DAT is there";
        EXPECT_EQ(d.check(A::kDeviceFont), 1) << "slot 2 reads as Arial without SCRIP2.DAT";

        SelectSlot(d, 6);
        EXPECT_EQ(d.check(A::kOtherFile), 1);
        EXPECT_EQ(d.text(A::kFileLabel), QStringLiteral("SCRIP5.DAT"));
        d.click(A::kOtherFile);
        EXPECT_EQ(Assign(d)->GetFontName(6), QStringLiteral("5")) << "a user-defined file stays";

        SelectSlot(d, 1);
        EXPECT_EQ(d.check(A::kDin), 1);
        EXPECT_FALSE(d.enabled(A::kFontBox));
        d.click(A::kOtherFile);
        EXPECT_EQ(Assign(d)->GetFontName(1), QStringLiteral("3"));

        SelectSlot(d, 5);
        EXPECT_TRUE(d.enabled(A::kFontBox));
        d.click(A::kDin);
        EXPECT_EQ(Assign(d)->GetFontName(5), QStringLiteral("1"));

        SelectSlot(d, 4);
        EXPECT_EQ(Assign(d)->GetFontBox().GetTheText(), QStringLiteral("Courier New"));
        d.type(A::kFontBox, QStringLiteral("Liberation Mono"));
        EXPECT_EQ(Assign(d)->GetFontName(4), QStringLiteral("Liberation Mono"));
        d.click(IDOK);
    });
    KxDrawFontDialog dialog(2, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const QByteArray stored = Stored();
    for (const char* line : {"FONT1=3\r\n", "FONT4=Liberation Mono\r\n", "FONT5=1\r\n", "FONT6=5\r\n"})
        EXPECT_TRUE(stored.contains(line)) << line << " in " << stored.toStdString();
}

// "&Weitere..." offers the user-defined files found, the slot's own file preselected, and assigns the chosen one.
TEST_F(KxDrawFontDialogsTest, MoreFilesChooseAUserDefinedFile)
{
    InstallFont(4);
    InstallFont(8);
    modal.onModal(A::kTemplateId, [this](UiProbe& d) {
        SelectSlot(d, 7);
        modal.onModal(KxMoreDialog::kTemplateId, [](UiProbe& m) {
            EXPECT_FALSE(m.enabled(KxMoreDialog::kFirstRadio)) << "SCRIP3.DAT is missing";
            EXPECT_TRUE(m.enabled(KxMoreDialog::kFirstRadio + 1));
            EXPECT_EQ(m.check(KxMoreDialog::kFirstRadio + 1), 1) << "the first file found";
            m.click(KxMoreDialog::kFirstRadio + 5);
            m.click(IDOK);
        });
        d.click(A::kMore);
        EXPECT_EQ(Assign(d)->GetFontName(7), QStringLiteral("8"));
        EXPECT_EQ(d.text(A::kFileLabel), QStringLiteral("SCRIP8.DAT"));
        d.click(IDCANCEL);
    });
    KxDrawFontDialog dialog(0, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(Stored().contains("FONT7=")) << "cancel stores nothing";
}

// The font choice: slant with one decimal, width factor with three; a device slot disables both; OK hands back the
// slot and the values typed, cancel gives -1 and leaves the values.
TEST_F(KxDrawFontDialogsTest, SelectFontHandsBackSlotSlantAndWidthFactor)
{
    InstallFont(1);
    KxDialogFeedback feedback;
    modal.onModal(C::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Schrifttyp wählen"));
        EXPECT_EQ(d.text(C::kSlotEdit), QStringLiteral("0"));
        EXPECT_EQ(d.text(C::kSlantEdit), QStringLiteral("80.0"));
        EXPECT_EQ(d.text(C::kWidthEdit), QStringLiteral("1.250"));
        EXPECT_FALSE(d.enabled(C::kSlantEdit)) << "slot 0 is a device font";
        d.type(C::kSlotEdit, QStringLiteral("1"));
        EXPECT_TRUE(d.enabled(C::kSlantEdit));
        EXPECT_TRUE(d.enabled(C::kWidthEdit));
        d.type(C::kSlotEdit, QStringLiteral("12"));
        EXPECT_TRUE(d.enabled(C::kSlantEdit)) << "a number beyond 9 is ignored while typing";
        d.type(C::kSlotEdit, QStringLiteral("1"));
        d.type(C::kSlantEdit, QStringLiteral("75,5"));
        d.click(IDOK);
    });
    double values[2] = {80.0, 1.25};
    EXPECT_EQ(KxDrawFont::SelectFont(0, values, nullptr, feedback), 1);
    EXPECT_DOUBLE_EQ(values[0], 75.5);
    EXPECT_DOUBLE_EQ(values[1], 1.25);

    modal.onModal(C::kTemplateId, [](UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(KxDrawFont::SelectFont(3, values, nullptr, feedback), -1);
    EXPECT_DOUBLE_EQ(values[0], 75.5);
}

TEST_F(KxDrawFontDialogsTest, LettersInTheSlantOrTheWidthFactorAreRefusedAndTheValuesStay)
{
    InstallFont(1);
    KxDialogFeedback feedback;
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    std::vector<int> focus;
    modal.onModal(C::kTemplateId, [&focus](UiProbe& d) {
        for (const int id : {C::kSlantEdit, C::kWidthEdit}) {
            const QString kept = d.text(id);
            d.type(id, QStringLiteral("1O"));
            d.click(IDOK);
            focus.push_back(d.focusId());
            d.type(id, kept);
        }
        d.click(IDOK);
    });
    double values[2] = {80.0, 1.25};
    EXPECT_EQ(KxDrawFont::SelectFont(1, values, nullptr, feedback), 1);
    EXPECT_EQ(focus, (std::vector<int>{C::kSlantEdit, C::kWidthEdit}));
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[1].text, kxw::DataExchange::MsgNumber());
    EXPECT_DOUBLE_EQ(values[0], 80.0);
    EXPECT_DOUBLE_EQ(values[1], 1.25);
}

// ShowFonts takes what the assignment stored: a changed device face or type is a change, an unchanged assignment
// none; cancelled, nothing changes.
TEST_F(KxDrawFontDialogsTest, ShowFontsTellsWhetherASlotChanged)
{
    InstallFont(1);
    KxDialogFeedback feedback;
    KxDrawFont fonts(1);
    modal.onModal(A::kTemplateId, [](UiProbe& d) { d.click(IDOK); });
    EXPECT_EQ(fonts.ShowFonts(0, feedback), 0);

    modal.onModal(A::kTemplateId, [](UiProbe& d) {
        SelectSlot(d, 8);
        d.type(A::kFontBox, QStringLiteral("Liberation Sans"));
        d.click(IDOK);
    });
    EXPECT_EQ(fonts.ShowFonts(8, feedback), 1);
    EXPECT_EQ(fonts.GetName(8), QStringLiteral("Liberation Sans"));

    modal.onModal(A::kTemplateId, [](UiProbe& d) {
        SelectSlot(d, 8);
        d.click(A::kDin);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(fonts.ShowFonts(8, feedback), 0);
    EXPECT_EQ(fonts.GetFontType(8), 0u);
}
} // namespace kxdrawfontdialogstest
