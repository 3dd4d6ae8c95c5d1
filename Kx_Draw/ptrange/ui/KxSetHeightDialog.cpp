// KxSetHeightDialog: the height for the points of a range.

#include "ptrange/ui/KxSetHeightDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "ptrange/KxRangeEdits.h"

KXW_REGISTER_RESOURCES(KxSetHeightDialog)
{
    using D = KxSetHeightDialog;
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Höhe setzen"));
    d.font(u"Microsoft Sans Serif", 8).size(164, 100);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 150);
    d.label(-1, QString::fromUtf8("&Höhe festsetzen auf (m)")).at(7, 61, 90, 8);
    d.edit(D::kHeightEdit).at(100, 59, 57, 12);
    d.defButton(IDOK, u"OK").at(50, 79, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(107, 79, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSetHeightDialog::KxSetHeightDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxSetHeightDialog::~KxSetHeightDialog() = default;

// The height travels as text, so an empty field stays distinct from "0": the first asks to remove
// heights, the second sets them to zero.
void KxSetHeightDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kHeightEdit, m_height);
}

bool KxSetHeightDialog::OnInitDialog()
{
    // Cleared before the base initialises the dialog, so no earlier height is offered for a new
    // range.
    m_height.clear();
    return KxEditRangeDialog::OnInitDialog();
}

// UpdateData has to come first, as it fills m_nRange and m_height for the calls below.
void KxSetHeightDialog::OnOK()
{
    if (!UpdateData(true) || !m_pBase || !CheckRange()) return;
    KxRangeEdits edits(*m_pBase, Feedback());
    // When SetHeight returns false the dialog stays open with its input, so the user can correct
    // the height or the range.
    if (!edits.SetHeight(m_nRange, m_height)) return;
    EndDialog(IDOK);
}

void KxSetHeightDialog::OnCancel()
{
    KxDialog::OnCancel();
}
