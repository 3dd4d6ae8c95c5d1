/*
 * Carries the element panel's state into the dialog controls. The functions keep nothing
 * themselves: each gets the dialog and the KxAxisPanel from its caller. The mode list and the
 * locking both depend on the type, so a change of type needs WriteLists and ApplyStates besides
 * Write.
 */
#include "axistasks/ui/KxAxisElementPanel.h"

#include "axis/KxAxisTexts.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"

namespace kxaxiselementpanel
{
// A control that already shows the text is left alone, which keeps its caret and selection; a
// missing control is skipped.
void SetText(KxDialog& dialog, int id, const QString& text)
{
    kxw::Wnd* control = dialog.GetDlgItem(id);
    if (control && control->GetWindowText() != text) control->SetWindowText(text);
}
} // namespace kxaxiselementpanel

int KxAxisElementPanel::FieldOf(int id)
{
    // 16776 gives field 2 (16776 - 16774); 16783 lies past the last edit and gives -1.
    return id >= kFirstField && id <= kLastField ? id - kFirstField : -1;
}

void KxAxisElementPanel::Write(KxDialog& dialog, int& initialised, const KxAxisPanel& panel, int except)
{
    // The former value is put back, not 1, so a call made while the dialog is still filling leaves
    // the flag at 0.
    const int was = initialised;
    initialised = 0;
    for (int field = 0; field < KxAxisPanel::kFieldCount; ++field) {
        const int id = IdOf(static_cast<KxAxisPanel::Field>(field));
        if (id != except) kxaxiselementpanel::SetText(dialog, id, panel.GetTexts()[field]);
    }
    kxaxiselementpanel::SetText(dialog, kClothoid, panel.ClothoidText());
    double start = 0.0, end = 0.0;
    panel.Stations(&start, &end);
    kxaxiselementpanel::SetText(dialog, kStartStation, KxAxisTexts::FormatStation(start, 4, 1));
    kxaxiselementpanel::SetText(dialog, kEndStation, KxAxisTexts::FormatStation(end, 4, 1));
    // Current() counts from 0: element 2 is shown as 3.
    kxaxiselementpanel::SetText(dialog, kNumber, QString::number(panel.Current() + 1));
    initialised = was;
}

void KxAxisElementPanel::WriteLists(KxDialog& dialog, const KxAxisPanel& panel)
{
    if (auto* type = dialog.GetDlgItemAs<kxw::ComboBox>(kType)) type->SetCurSel(panel.GetType());
    auto* mode = dialog.GetDlgItemAs<kxw::ComboBox>(kMode);
    if (!mode) return;
    // The mode texts depend on the type, so the list is rebuilt; emptying it drops the selection,
    // which is set again last.
    mode->ResetContent();
    for (const QString& text : KxAxisPanel::ModeTexts(panel.GetType()))
        mode->AddString(text);
    mode->SetCurSel(panel.GetMode());
}

void KxAxisElementPanel::ApplyStates(KxDialog& dialog, const KxAxisPanel& panel)
{
    const int type = panel.GetType();
    for (int field = 0; field < KxAxisPanel::kFieldCount; ++field) {
        const auto f = static_cast<KxAxisPanel::Field>(field);
        kxw::Wnd* edit = dialog.GetDlgItem(IdOf(f));
        if (!edit) continue;
        edit->ShowWindow(KxAxisPanel::IsShown(type, f) ? kxm::SW_SHOW : kxm::SW_HIDE);
        if (auto* e = dynamic_cast<kxw::Edit*>(edit))
            e->SetReadOnly(!KxAxisPanel::IsEditable(type, panel.GetMode(), f));
    }
    if (kxw::Wnd* label = dialog.GetDlgItem(kRadiusLabel))
        label->ShowWindow(type == KxAxisPanel::kStraight ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* label = dialog.GetDlgItem(kClothoid))
        label->ShowWindow(type > KxAxisPanel::kArc ? kxm::SW_SHOW : kxm::SW_HIDE);
}
