/*
 * Drives the three radio buttons by which a dialog chooses a data scope, 1 to 3. KxData decides
 * which scopes are offered, readable and writable; the buttons themselves hold the choice. Missing
 * controls are skipped throughout, so a dialog may have fewer than three.
 */
#include "tachy/ui/KxScopeRadios.h"

#include "files/KxData.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"

#include <QWidget>

KxScopeRadios::KxScopeRadios(KxDialog& dialog, int base)
    : m_dialog(dialog)
    , m_base(base)
{
}

// Appends the arrow to the present caption, so a second call on the same dialog would add it
// twice.
void KxScopeRadios::Mark(const KxData& data)
{
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = m_dialog.GetDlgItem(IdOf(scope));
        if (!radio || !data.IsDesiredScope(scope))
            continue;
        if (!data.CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        radio->SetWindowText(radio->GetWindowText() +
                             (data.CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        if (QWidget* widget = radio->GetWidget())
            widget->setToolTip(data.GetOriginText(scope));
    }
}

void KxScopeRadios::Enable(const KxData& data, int mask)
{
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = m_dialog.GetDlgItem(IdOf(scope));
        // Bit n of the mask stands for scope n and bit 0 is unused: mask 10 (2 + 8) enables scopes
        // 1 and 3 and disables 2.
        if (radio && data.IsDesiredScope(scope) && data.CanReadFromScope(scope))
            radio->EnableWindow((mask & (1 << scope)) != 0);
    }
}

// An index that belongs to no scope clears all the buttons.
void KxScopeRadios::Check(int index)
{
    for (int scope = 1; scope <= 3; ++scope) {
        if (auto* radio = dynamic_cast<kxw::Button*>(m_dialog.GetDlgItem(IdOf(scope))))
            radio->SetCheck(IndexOf(scope) == index ? 1 : 0);
    }
}

int KxScopeRadios::Checked() const
{
    for (int scope = 1; scope <= 3; ++scope) {
        auto* radio = dynamic_cast<kxw::Button*>(m_dialog.GetDlgItem(IdOf(scope)));
        if (radio && radio->GetCheck())
            return IndexOf(scope);
    }
    return -1;
}

int KxScopeRadios::ScopeAt(const QPoint& global, bool enabledOnly) const
{
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = m_dialog.GetDlgItem(IdOf(scope));
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        // Buttons hidden by Mark must not be hit; disabled ones count unless enabledOnly is set.
        if (!widget || !widget->isVisible() || (enabledOnly && !widget->isEnabled()))
            continue;
        if (widget->rect().contains(widget->mapFromGlobal(global)))
            return scope;
    }
    return 0;
}

int KxScopeRadios::DecideOnClose(KxData& data)
{
    // A result of -3 ends the closing here, before anything is saved through SaveModified; other
    // results do not stop it.
    if (data.MakeVisibilityPersistent() == -3)
        return -3;
    return data.SaveModified();
}

// Qt can hand one press to several widgets in turn. Time and position must both match the last
// press for it to count as a repeat, and a new press is remembered here.
bool KxScopeRadios::IsNewPress(qint64 time, const QPoint& global)
{
    if (time == m_lastPressTime && global == m_lastPressPoint)
        return false;
    m_lastPressTime = time;
    m_lastPressPoint = global;
    return true;
}
