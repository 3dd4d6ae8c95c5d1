// KxMoreDialog: the radios of the user-defined vector font files.

#include "objects/ui/KxMoreDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxMoreDialog)
{
    using namespace kxw::tpl;
    using D = KxMoreDialog;
    kxw::Dlg d(D::kTemplateId, u"Weitere Schriften");
    d.font(u"Microsoft Sans Serif", 8).size(140, 126);
    // Ids, file numbers and positions all run with i: 0 gives id 5181, SCRIP3.DAT and y 7; 6 gives
    // 5187, SCRIP9.DAT and y 91. Just the first radio starts a group, so the seven exclude each
    // other.
    for (int i = 0; i < D::kFiles; ++i) {
        const QString text = kxw::Format(QStringLiteral("Schrift von SCRIP%d.DAT"), i + 3);
        d.radio(D::kFirstRadio + i, text, i == 0 ? Group : kxw::Opt{}).at(10, 7 + 14 * i, 120, 10);
    }
    d.defButton(IDOK, u"OK").at(10, 106, 55, 14).button(IDCANCEL, u"Abbrechen").at(75, 106, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxMoreDialog::KxMoreDialog(int x, int y, kxw::Wnd* parent) : KxDialog(kTemplateId, parent), m_nX(x), m_nY(y) {}

KxMoreDialog::~KxMoreDialog() = default;

void KxMoreDialog::SetSelection(int fileNumber)
{
    // File 9 becomes index 6; 10 leaves the earlier selection in place.
    if (fileNumber >= 3 && fileNumber < 3 + kFiles) m_nSelection = fileNumber - 3;
}

bool KxMoreDialog::OnInitDialog()
{
    SetTopLeft(m_nX, m_nY, nullptr);
    KxDialog::OnInitDialog();
    // m_available starts with zeros, so all radios are disabled unless SetAvailable is called
    // before the dialog opens.
    for (int i = 0; i < kFiles; ++i)
        if (kxw::Wnd* radio = GetDlgItem(kFirstRadio + i)) radio->EnableWindow(m_available[size_t(i)] != 0);
    UpdateData(false);
    return true;
}

void KxMoreDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Exchanges the zero-based index within the group, to which GetSelection adds 3.
    kxw::DDX_Radio(dx, kFirstRadio, m_nSelection);
}

void KxMoreDialog::OnOK()
{
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}
