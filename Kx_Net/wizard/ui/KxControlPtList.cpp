#include "wizard/ui/KxControlPtList.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxMenu.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxControlPtList)
{
    using List = KxControlPtList;
    r.AddString(QStringLiteral(KXW_MODULE_NAME), List::kSelectByTypeText, QStringLiteral("Nach Objektart wählen..."));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), List::kSelectTypesTitle, QStringLiteral("Objektarten wählen"));
}

KxControlPtList::KxControlPtList() = default;

KxControlPtList::~KxControlPtList() = default;

QString KxControlPtList::PointCode(std::int64_t index) const
{
    KxPointArray* points = m_project ? m_project->GetPointArray() : nullptr;
    tag_OBJINFO info;
    if (!points || !points->GetInfo(index, &info) || !info.pObjType) return QString();
    return info.pObjType->GetCode();
}

QStringList KxControlPtList::RowCodes() const
{
    QStringList codes;
    auto& self = const_cast<KxControlPtList&>(*this);
    for (int row = 0; row < self.GetItemCount(); ++row) {
        const QString code = PointCode(static_cast<std::int64_t>(GetKey(row)));
        if (!code.isEmpty() && !codes.contains(code)) codes << code;
    }
    return codes;
}

int KxControlPtList::TickCodes(const QStringList& codes)
{
    std::vector<int> rows;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (codes.contains(PointCode(static_cast<std::int64_t>(GetKey(row))))) rows.push_back(row);
    }
    if (rows.empty()) {
        (m_feedback ? *m_feedback : KxFeedback::Default()).Ask(QStringLiteral("SetupDlg"), 0, 1050, 0, 1004u);
        return 0;
    }
    OnUnselectAll();
    for (const int row : rows)
        SetCheck(row, 1);
    return static_cast<int>(rows.size());
}

std::vector<std::int64_t> KxControlPtList::TickedKeys()
{
    std::vector<std::int64_t> keys;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (GetCheck(row) == 1) keys.push_back(static_cast<std::int64_t>(GetKey(row)));
    }
    return keys;
}

int KxControlPtList::AppendSelMenu(kxw::Menu* menu)
{
    const int added = KxListCtrl::AppendSelMenu(menu);
    if (!added || !m_typeSelection) return added;
    if (menu->GetMenuItemCount() > 0) menu->AppendMenu(kxw::MF_SEPARATOR);
    menu->AppendMenu(kxw::MF_STRING, kSelectByType, kxw::LoadString(kSelectByTypeText));
    return 1;
}

void KxControlPtList::PerformSelection(unsigned command)
{
    if (command == kSelectByType) {
        SelectByObjectType();
        return;
    }
    KxListCtrl::PerformSelection(command);
}

void KxControlPtList::SelectByObjectType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const QStringList codes = RowCodes();
    if (!types || codes.isEmpty()) return;
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Default();
    if (types->SelectCode(kxw::LoadString(kSelectTypesTitle), codes, &m_typeIndices, 1, feedback) <= 0) return;
    QStringList chosen;
    for (const std::int64_t k : m_typeIndices) {
        if (k >= 0 && k < codes.size()) chosen << codes.at(static_cast<int>(k));
    }
    TickCodes(chosen);
}
