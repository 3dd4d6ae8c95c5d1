/*
 * Builds a "|"-separated title text for a table row from a fixed prefix and the attribute names of
 * the row's object type. The tooltip and the entry dialog both get it from ComposeToolTip, which
 * relies on the prefix and code column set by ShowPtTooltips.
 */
#include "points/ui/KxPtListCtrl.h"

#include "app/ui/KxCoreApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCursor.h"
#include "platform/KxStringTable.h"

using namespace kxw;

KxPtListCtrl::KxPtListCtrl() = default;

KxPtListCtrl::~KxPtListCtrl() = default;

void KxPtListCtrl::ShowPtTooltips(const QString& prefix, int codeColumn)
{
    ShowTooltips(nullptr, 1);
    m_strTipPrefix = prefix;
    m_nCodeColumn = codeColumn;
}

void KxPtListCtrl::ShowPtTooltips(int textId, int codeColumn)
{
    ShowPtTooltips(LoadString(static_cast<unsigned>(textId)), codeColumn);
}

QString KxPtListCtrl::ComposeToolTip(int row)
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    KxObjectTypes* types = app ? app->GetObjectTypes() : nullptr;
    KxObjectType* type = nullptr;
    if (types) {
        type = types->GetObjectType(GetItemText(row, m_nCodeColumn).trimmed(), 0, 1);
        if (!type)
            type = types->GetDefObjectType(1);
    }
    QString text = m_strTipPrefix;
    const int attributes = KxObjectTypes::GetMaxAtt();
    // Runs to the maximum, not to the type's own count, so the number of titles is the same for
    // each row: prefix "A|B", maximum 3 and one attribute "N" give "A|B|N||".
    for (int i = 0; i < attributes; ++i) {
        QString name;
        if (type && i < type->GetAttributeCount(0))
            type->GetAttributeName(i, &name, 0, 0);
        text += u'|' + name;
    }
    return text;
}

QString KxPtListCtrl::GetQuestText(int row)
{
    return ComposeToolTip(row);
}

QString KxPtListCtrl::GetTipText(const QString*)
{
    LVHITTESTINFO hit;
    hit.pt = ScreenToClient(Cursor::GetCursorPos());
    const int row = HitTest(&hit);
    if (row < 0)
        return QString();
    const QString composed = ComposeToolTip(row);
    // The qualified call reaches the base version; an unqualified one would call this override
    // again.
    return KxListCtrl::GetTipText(&composed);
}
