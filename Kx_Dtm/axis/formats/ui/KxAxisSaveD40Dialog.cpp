// KxAxisSaveD40Dialog: the save options of REB data types 040 and 050.

#include "axis/formats/ui/KxAxisSaveD40Dialog.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisRebFile.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

// The decimal point check is indented by 12 units, as it depends on the gradient check above it.
KXW_REGISTER_RESOURCES(KxAxisSaveD40Dialog)
{
    using namespace kxw::tpl;
    using D = KxAxisSaveD40Dialog;
    kxw::Dlg d(D::kTemplateId, u"Achse speichern im Format DA40");
    d.font(u"Microsoft Sans Serif", 8).size(200, 96);
    d.label(D::kCount, u"Es werden 0 Achsen gespeichert.").at(7, 7, 186, 8);
    d.check(D::kNameRecord, u"&Name der Achse als Kommentar (00)", Group | TabStop).at(7, 22, 186, 10);
    d.check(D::kGradient, u"&Auch Gradiente speichern (21)", TabStop).at(7, 36, 186, 10);
    d.check(D::kDecimalPoint, u"&Mit Dezimalpunkt (in Meter)", TabStop).at(19, 50, 174, 10);
    d.defButton(IDOK, u"OK", Group).at(89, 74, 50, 14).button(IDCANCEL, u"Abbrechen").at(143, 74, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Each click on the gradient check runs UpdateControls, which enables or disables the decimal
// point check.
KXW_MAP(KxAxisSaveD40Dialog, KxDialog).onCommand(KxAxisSaveD40Dialog::kGradient, &KxAxisSaveD40Dialog::UpdateControls);

KxAxisSaveD40Dialog::KxAxisSaveD40Dialog(const std::vector<const KxAxis*>& axes, int code, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_count(static_cast<long long>(axes.size())), m_code(code)
{
    // One alignment with a vertical element is enough to offer the gradient option; a null entry
    // adds none.
    for (const KxAxis* axis : axes)
        m_anyGradient = m_anyGradient || (axis && axis->GetVtElementCount() > 0);
}

bool KxAxisSaveD40Dialog::Is050() const
{
    return m_code == KxAxisRebFile::kCode050;
}

void KxAxisSaveD40Dialog::GetOptions(int options[3]) const
{
    // Code 050 always has the name record, whatever the member holds.
    options[KxAxisRebFile::kNameRecord] = Is050() ? 1 : m_nameRecord;
    options[KxAxisRebFile::kWithGradient] = m_gradient;
    // The decimal point applies only together with the gradient. The member itself keeps the
    // user's choice, so that OnOK still stores it when the gradient is off.
    options[KxAxisRebFile::kDecimalPoint] = m_gradient ? m_decimalPoint : 0;
}

bool KxAxisSaveD40Dialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DA00"), &m_nameRecord);
    LoadINI(QStringLiteral("METER"), &m_decimalPoint);
    LoadINI(1, QStringLiteral("AxisSaveD40Dialog"));
    // Remembers the loaded choice before 050 forces the check on, so that OnOK can store it again.
    m_storedNameRecord = m_nameRecord;
    if (Is050()) m_nameRecord = 1;
    // The gradient option has no key: it starts checked whenever an alignment has a gradient. All
    // three values must be settled before the base's start brings them into the controls.
    m_gradient = m_anyGradient ? 1 : 0;
    KxDialog::OnInitDialog();
    SetWindowText(Is050() ? QStringLiteral("Achse speichern im Format DA50")
                          : QStringLiteral("Achse speichern im Format DA40"));
    SetDlgItemText(kCount, kxw::Format(QStringLiteral("Es werden %Id Achsen gespeichert."), m_count));
    if (kxw::Wnd* name = GetDlgItem(kNameRecord)) name->EnableWindow(!Is050());
    if (kxw::Wnd* gradient = GetDlgItem(kGradient)) gradient->EnableWindow(m_anyGradient);
    // Brings the decimal point check into line with the gradient's start value, as no click has
    // happened yet.
    UpdateControls();
    return true;
}

void KxAxisSaveD40Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kNameRecord, m_nameRecord);
    kxw::DDX_Check(dx, kGradient, m_gradient);
    kxw::DDX_Check(dx, kDecimalPoint, m_decimalPoint);
}

void KxAxisSaveD40Dialog::UpdateControls()
{
    // Fetches the checks first; otherwise m_gradient would still hold the state before the click.
    UpdateData(true);
    if (kxw::Wnd* point = GetDlgItem(kDecimalPoint)) point->EnableWindow(m_gradient != 0);
}

void KxAxisSaveD40Dialog::OnOK()
{
    if (!UpdateData(true)) return;
    // SaveINI writes the members, so the name record is swapped around it. For 050 with a stored
    // 0, the member goes from 1 to 0, 0 is saved, and it returns to 1. For 040 the user's choice
    // is both saved and kept.
    const int chosen = m_nameRecord;
    // The name record of 050 is no choice: the stored choice for 040 stays.
    if (Is050()) m_nameRecord = m_storedNameRecord;
    SaveINI(1);
    m_nameRecord = Is050() ? 1 : chosen;
    EndDialog(IDOK);
}
