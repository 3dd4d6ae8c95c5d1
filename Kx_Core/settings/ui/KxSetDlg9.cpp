/*
 * Lets the user choose which point formats are offered and which are preset for loading and
 * saving. The choice is held twice: m_strMask has one character per list position, m_strCheck is
 * indexed by type number. MaskFromCheck and CheckFromMask convert between the two over the same
 * registry list. The format list is filled from the mask, and leaving the page turns its check
 * boxes back into the mask and then into the text.
 */
#include "settings/ui/KxSetDlg9.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "settings/KxOfferedTypes.h"
#include "settings/ui/KxSettingsTypes.h"
#include "stdfile/KxStdType.h"

using namespace kxw;
using namespace kxw::tpl;

namespace
{
void RegisterStringsSetDlg9(ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), 5091, QStringLiteral("Datei-Typen"));
}
} // namespace

KXW_REGISTER_RESOURCES(KxSetDlg9)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSetDlg9::kTemplateId, u"Punktdatei").font(u"Microsoft Sans Serif", 8)
                    .placeholder(KxSetDlg9::kListId, Kind::ListView)
                    .label(-1, u"&Laden").dropList(KxSetDlg9::kLoadListId, TabStop)
                    .label(-1, u"&Speichern").dropList(KxSetDlg9::kSaveListId, TabStop));
    RegisterStringsSetDlg9(r);
}

KxSetDlg9::KxSetDlg9(KxStdType* types) : KxPropertyPage(kTemplateId), m_pStdType(types)
{
    m_strMask.fill(KxOfferedTypes::kOffered, qsizetype(KxOfferedTypes::BuiltInTypes(types).size()));
    CheckFromMask();
}

KxSetDlg9::~KxSetDlg9() = default;

void KxSetDlg9::MaskFromCheck()
{
    m_strMask = KxOfferedTypes::MaskFromCheck(m_strCheck, KxOfferedTypes::BuiltInTypes(m_pStdType));
}

void KxSetDlg9::CheckFromMask()
{
    // The preset types go in as well, because they stay offered even when their rows are
    // unchecked.
    m_strCheck = KxOfferedTypes::CheckFromMask(m_strMask, KxOfferedTypes::BuiltInTypes(m_pStdType), unsigned(m_nLadCor),
                                               unsigned(m_nSavCor));
}

bool KxSetDlg9::OnInitDialog()
{
    kxsettings::FillTypeList(*this, {kLoadListId, &m_nLadCor, 0, 1}, m_pStdType, 1);
    kxsettings::FillTypeList(*this, {kSaveListId, &m_nSavCor, 0, 0}, m_pStdType, 1);
    FillFormatList();
    return KxPropertyPage::OnInitDialog();
}

void KxSetDlg9::FillFormatList()
{
    m_pList = std::make_unique<KxListCtrl>();
    // A failed creation leaves m_pList null, and OnKillActive then keeps the mask as it was
    // instead of reading an absent list.
    if (!m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(5091u, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 1);
    // The position is stored as the row's key, so OnKillActive can find the mask character by key
    // and does not depend on the row order.
    for (qsizetype i = 0; i < m_strMask.size(); ++i)
        m_pList->InsertItem(int(i), m_pStdType->GetDescription(int(i), 0, 1), std::uint64_t(i),
                            m_strMask[i] == KxOfferedTypes::kOffered ? 1 : 0);
}

void KxSetDlg9::DoDataExchange(DataExchange& dx)
{
    kxsettings::ExchangeTypeList(dx, {kLoadListId, &m_nLadCor, 0, 1}, m_pStdType, 1);
    kxsettings::ExchangeTypeList(dx, {kSaveListId, &m_nSavCor, 0, 0}, m_pStdType, 1);
}

bool KxSetDlg9::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    if (!m_pList)
        return true;
    // Starts with nothing offered and sets only the checked rows; a key beyond the end of the mask
    // is ignored.
    m_strMask.fill(KxOfferedTypes::kNotOffered);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const auto position = qsizetype(m_pList->GetKey(row));
        if (m_pList->GetCheck(row) && position < m_strMask.size())
            m_strMask[position] = KxOfferedTypes::kOffered;
    }
    CheckFromMask();
    return true;
}
