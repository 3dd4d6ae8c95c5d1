// KxDataScopeRadios: captions, enabling and checks of the storage-location radios, and the right press on them.

#include "objects/ui/KxDataScopeRadios.h"

#include "files/KxData.h"
#include "framework/ui/KxControlOps.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"

#include <QWidget>

// Maps four consecutive radio ids to the scopes of a store and looks the radios up anew in each
// method, so no control pointer is kept here. Mark writes what the store allows into the captions,
// Enable follows an entry's name, and Check sets one radio. RightPressed asks ScopeAt for the
// radio under the mouse and remembers the press time, the one member that these methods change.
KxDataScopeRadios::KxDataScopeRadios(KxDialog& dialog, int temporaryRadio)
    : m_dialog(dialog)
    , m_first(temporaryRadio)
{
}

void KxDataScopeRadios::Mark(const KxData& data)
{
    // With 100 as the first id, scope 4 has id 100 and scope 1 has id 103.
    for (int scope = kScopes; scope >= 1; --scope) {
        auto* radio = dynamic_cast<kxw::Button*>(m_dialog.GetDlgItem(IdOf(scope)));
        if (!radio || !data.IsDesiredScope(scope)) continue;
        if (!data.CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        // The marker is appended to the present caption, so a second run would add it twice.
        if (scope != KxData::kTempScope)
            radio->SetWindowText(radio->GetWindowText() +
                                 (data.CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        if (QWidget* widget = radio->GetWidget()) widget->setToolTip(data.GetOriginText(scope));
    }
}

void KxDataScopeRadios::Enable(KxData& data, const KxDataSet* entry)
{
    const int mask = entry ? data.GetScopesOfKey(entry->GetName()) : 0;
    for (int scope = 1; scope <= kScopes; ++scope) {
        kxw::Wnd* radio = m_dialog.GetDlgItem(IdOf(scope));
        if (!radio || !data.IsDesiredScope(scope) || !data.CanReadFromScope(scope)) continue;
        // A lasting scope s is bit 1 << s of the mask, so scope 2 tests for 4.
        const int bit = scope == KxData::kTempScope ? KxData::kTempMask : 1 << scope;
        radio->EnableWindow(entry && (mask & bit) != 0);
    }
}

void KxDataScopeRadios::Check(int scope)
{
    for (int each = 1; each <= kScopes; ++each) KxControlOps::SetCheckOf(m_dialog, IdOf(each), each == scope ? 1 : 0);
}

int KxDataScopeRadios::ScopeAt(const QPoint& global) const
{
    for (int scope = 1; scope <= kScopes; ++scope) {
        kxw::Wnd* radio = m_dialog.GetDlgItem(IdOf(scope));
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        if (widget && widget->isVisible() && widget->isEnabled() && widget->rect().contains(widget->mapFromGlobal(global)))
            return scope;
    }
    return 0;
}

int KxDataScopeRadios::RightPressed(const kxw::Msg& msg)
{
    if (msg.message != kxm::WM_RBUTTONDOWN || msg.time == m_lastPressTime) return 0;
    const int scope = ScopeAt(msg.pt);
    // A miss leaves the time unchanged, so it never suppresses a later hit.
    if (scope != 0) m_lastPressTime = msg.time;
    return scope;
}
