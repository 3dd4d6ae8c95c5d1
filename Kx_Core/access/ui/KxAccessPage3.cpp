// KxAccessPage3: the attribute page of the Access table sheet.

#include "access/ui/KxAccessPage3.h"

#include "access/ui/KxAccessDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

using namespace kxw;
using namespace kxw::tpl;

namespace kxaccesspage3
{
constexpr unsigned kAttributeText = 6814;
} // namespace kxaccesspage3

KXW_REGISTER_RESOURCES(KxAccessPage3)
{
    using P = KxAccessPage3;
    Dlg dialog = Dlg(P::kTemplateId, u"Attribute").font(u"Microsoft Sans Serif", 8).size(250, 190);
    dialog.label(-1, u"DB-Spalte").at(75, 6, 100, 8).label(P::kRangeHeading, u"Bereich").at(185, 6, 50, 8);
    dialog.label(-1, u"&Objektart").at(10, 20, 60, 8).dropList(P::kCode).at(75, 18, 100, 120);
    dialog.edit(P::kCodeRange).at(185, 18, 40, 12);
    // Row i sits 18 units below the previous one, so y runs from 38 to 164. Its ids are offsets
    // from three bases, and eight rows fill the gaps between them exactly: labels take 6782 to
    // 6789 just before kCode (6790), the lists 6791 to 6798 just before kRangeHeading (6799). A
    // ninth row would collide with both.
    for (int i = 0; i < 8; ++i) {
        const int y = 38 + 18 * i;
        dialog.label(P::kFirstLabel + i, u"").at(10, y + 2, 60, 8);
        dialog.dropList(P::kFirstAttribute + i).at(75, y, 100, 120);
        dialog.edit(P::kFirstAttributeRange + i).at(185, y, 40, 12);
    }
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KxAccessPage3::KxAccessPage3(KxAccessDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

bool KxAccessPage3::OnInitDialog()
{
    return KxPropertyPage::OnInitDialog();
}

bool KxAccessPage3::OnSetActive()
{
    const KxAccessSettings& s = m_sheet.Settings();
    m_sheet.FillColumns(*this, kCode, false, s.columns[0]);
    SetTextOf(kCodeRange, s.ranges[0]);
    for (int i = 0; i < 8; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i + 1);
        // The template leaves these labels empty, so they get their text here, numbered from 1:
        // the row with i = 0 shows number 1 and uses slot 1, because slot 0 belongs to the object
        // type code.
        SetTextOf(kFirstLabel + i, kxw::Format(kxw::StringTable::Load(kxaccesspage3::kAttributeText), i + 1));
        m_sheet.FillColumns(*this, kFirstAttribute + i, true, s.columns[slot]);
        SetTextOf(kFirstAttributeRange + i, s.ranges[slot]);
    }
    m_sheet.ShowRanges();
    return true;
}

bool KxAccessPage3::OnKillActive()
{
    // Mirror of OnSetActive: the same control must map to the same slot in both. The entries are
    // stored unchecked, and the result is true in every case, so this page never holds the user
    // back.
    KxAccessSettings& s = m_sheet.Settings();
    s.columns[0] = KxAccessDialog::Selected(*this, kCode);
    s.ranges[0] = GetTextOf(kCodeRange);
    for (int i = 0; i < 8; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i + 1);
        s.columns[slot] = KxAccessDialog::Selected(*this, kFirstAttribute + i);
        s.ranges[slot] = GetTextOf(kFirstAttributeRange + i);
    }
    return true;
}
