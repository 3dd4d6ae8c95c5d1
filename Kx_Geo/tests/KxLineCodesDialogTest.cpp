// The line codes of the line joining by codes, edited from the conversion's lines page: the dialog shows the
// codes in use (the defaults at first), OK keeps the typed codes where the line joining reads them, and Cancel
// keeps the old ones.

#include "KxTachyTestSupport.h"

#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "tachy/ui/KxLineCodesDialog.h"
#include "tachy/ui/KxZtoPolarSheet.h"
#include "testsupport/KxModalDriverGTest.h"

namespace kxlinecodesdialogtest
{
using P7 = KxZtoPolarPage7;
using D = KxLineCodesDialog;

class KxLineCodesDialogTest : public KxTachyReductionFiles
{
protected:
    static std::vector<QString> Codes()
    {
        std::vector<QString> codes;
        KxObjectTypes::GetLinecodes(codes);
        return codes;
    }
    /// Opens the line codes from the lines page of the option sheet and runs `script` in their dialog.
    void FromLinesPage(const std::function<void(kxw::test::UiProbe&)>& script)
    {
        KxZtoPolarSheet sheet(nullptr);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& s) {
            auto& opened = dynamic_cast<KxZtoPolarSheet&>(*s.dialog());
            opened.SetActivePage(&opened.m_page7);
            kxw::test::UiProbe p(&opened.m_page7);
            p.select(P7::kMethodId, 3);
            EXPECT_TRUE(p.enabled(P7::kLineCodesId));
            modal.onModal(D::kTemplateId, script);
            p.click(P7::kLineCodesId);
            s.click(IDCANCEL);
        });
        sheet.DoModal();
    }

    kxw::test::ModalDriver modal;
};
} // namespace kxlinecodesdialogtest

using kxlinecodesdialogtest::D;
using kxlinecodesdialogtest::KxLineCodesDialogTest;

TEST_F(KxLineCodesDialogTest, TypedCodesAreKeptForTheLineJoining)
{
    QStringList shown;
    FromLinesPage([&](kxw::test::UiProbe& d) {
        for (int i = 0; i < D::kCodeCount; ++i)
            shown << d.text(D::kFirstCodeId + i);
        d.type(D::kFirstCodeId, QStringLiteral("A"));
        d.type(D::kFirstCodeId + 6, QStringLiteral("Z"));
        d.click(IDOK);
    });
    EXPECT_EQ(shown, (QStringList{"1", "2", "3", "4", "5", "6", "9"})) << "the defaults";
    EXPECT_EQ(Codes(), (std::vector<QString>{"A", "2", "3", "4", "5", "6", "Z"}));

    std::vector<QString> edited{QStringLiteral("unchanged")};
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kFirstCodeId), QStringLiteral("A")) << "the codes in use";
        d.type(D::kFirstCodeId + 1, QStringLiteral("B"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(D::Edit(edited), 0);
    EXPECT_EQ(edited, std::vector<QString>{QStringLiteral("unchanged")});
    EXPECT_EQ(Codes()[1], QStringLiteral("2")) << "cancelled, nothing kept";
}

// The object types' line codes open this dialog: confirmed, the list becomes the seven codes entered; cancelled, it
// stays as it was and 0 is the answer.
TEST_F(KxLineCodesDialogTest, ObjectTypesEditTheirLineCodesHere)
{
    KxDialogFeedback feedback;
    std::vector<QString> codes{QStringLiteral("unchanged")};
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(D::kFirstCodeId + 2, QStringLiteral("E"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxObjectTypes::EditLinecodes(codes, feedback), 0);
    EXPECT_EQ(codes, std::vector<QString>{QStringLiteral("unchanged")});
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(D::kFirstCodeId + 2, QStringLiteral("E"));
        d.click(IDOK);
    });
    EXPECT_EQ(KxObjectTypes::EditLinecodes(codes, feedback), 1);
    EXPECT_EQ(codes, (std::vector<QString>{"1", "2", "E", "4", "5", "6", "9"}));
    EXPECT_EQ(Codes(), codes) << "kept where the line joining reads them";
}
