/*
 * Asks for an instrument number in a modal dialog and hands it back to the decision that needs it.
 * The registration block adds the dialog template and then calls Install, which binds a handler to
 * the decision type. When a decision is asked, the handler builds the dialog on it, OnInitDialog
 * fills in the texts and OnOK checks the entry before closing. The number travels from the edit
 * field through m_number to decision.number.
 */
#include "calib/ui/KxInstrNumberDialog.h"

#include "calib/KxInstrNumberDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxInstrNumberDialog)
{
    using Dialog = KxInstrNumberDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Instrument");
    d.font(u"Microsoft Sans Serif", 8).size(200, 100);
    d.label(-1, u"Es wurden mehr als ein Instrument bzw. kein Instrument gefunden.\n\nBitte geben Sie die Nummer "
                u"des gewünschten Instruments an (1-99).")
        .at(7, 7, 186, 34);
    d.label(Dialog::kFound, QString()).at(7, 44, 186, 10);
    d.label(-1, u"Instrument Nr").at(7, 62, 60, 8);
    d.edit(Dialog::kNumber).at(70, 60, 30, 12);
    d.spin(Dialog::kSpin).at(100, 60, 10, 12);
    d.defButton(IDOK, u"OK").at(139, 80, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The dialog answers the decision from now on, as the library's user interface registers.
    KxInstrNumberDialog::Install();
}

KxInstrNumberDialog::KxInstrNumberDialog(const KxInstrNumberDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_decision(decision)
{}

bool KxInstrNumberDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTopLeft(20, 20, GetParent());
    SetDlgItemText(int(kFound), m_decision.FoundText());
    SetDlgItemText(int(kNumber), QString::number(m_decision.FirstNumber()));
    // The range is for the spin control; a typed number is checked separately in OnOK.
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(int(kSpin))) spin->SetRange(1, 99);
    return true;
}

void KxInstrNumberDialog::OnOK()
{
    const int number = static_cast<int>(GetInt(GetDlgItemText(int(kNumber))));
    if (!KxInstrNumberDecision::IsValidNumber(number)) {
        // Returning without the base OnOK keeps the dialog open and m_number unchanged, so the
        // user can correct the entry.
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_number = number;
    KxDialog::OnOK();
}

void KxInstrNumberDialog::Install()
{
    KxDecisionDialogs::Install<KxInstrNumberDecision>([](KxInstrNumberDecision& decision) {
        KxInstrNumberDialog dialog(decision, nullptr);
        // Any result but IDOK leaves decision.number as it was.
        if (dialog.DoModal() != IDOK) return false;
        decision.number = dialog.GetNumber();
        return true;
    });
}
