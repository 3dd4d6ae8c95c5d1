/*
 * Adds a height shift and a point type to the grid controls of KxGridDialog and hands both to the
 * facade when the grid is made. The shift travels as text from its edit field to m_shift, is
 * turned into m_shiftValue by PrepareGrid and read from there by MakeGrid. The point type lives in
 * m_info, which OnPointType replaces, the label describes and OnCancel turns into text for the
 * settings.
 */
#include "display/ui/KxNewGridDialog.h"

#include "api/KxProject.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxnewgriddialog
{
/// The description of the point type in its label.
constexpr int kDescription = 2;
} // namespace kxnewgriddialog

KXW_REGISTER_RESOURCES(KxNewGridDialog)
{
    using namespace kxw::tpl;
    using D = KxNewGridDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"DGM-Gitter interpolieren");
    d.font(u"Microsoft Sans Serif", 8).size(320, 180);
    KxGridDialog::AddGridControls(d);
    d.group(-1, u"Neue Punkte").at(7, 117, 306, 40);
    d.label(-1, u"Höhen&verschiebung (m)").at(14, 130, 80, 8).edit(D::kShift, QString(), TabStop).at(100, 128, 60, 12);
    d.button(D::kPointType, u"&Punktart...", TabStop).at(14, 142, 80, 12);
    d.label(D::kPointTypeLabel, QString()).at(100, 144, 200, 8);
    d.end();
    d.defButton(IDOK, u"OK", Group).at(214, 161, 46, 14).button(IDCANCEL, u"Abbrechen").at(266, 161, 46, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kPointTypeTitle, QStringLiteral("Gitterpunkte"));
}

KXW_MAP(KxNewGridDialog, KxGridDialog).onCommand(KxNewGridDialog::kPointType, &KxNewGridDialog::OnPointType);

KxNewGridDialog::KxNewGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxGridDialog(kTemplateId, 0, parent, base, dtm)
{
    // Called in this body because virtual calls already reach this class's overrides here; those
    // of a further derived class would not be reached yet.
    Create(kTemplateId, parent);
}

bool KxNewGridDialog::OnInitDialog()
{
    // The base goes first: m_preview is used right after it without a null check.
    KxGridDialog::OnInitDialog();
    m_preview->SetPreview(kPointTypeLabel, m_info, kxnewgriddialog::kDescription);
    return true;
}

void KxNewGridDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGridDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kShift, m_shift);
}

void KxNewGridDialog::OnPointType()
{
    KxProject* project = GetProject();
    if (!project) return;
    KxDialogFeedback feedback(this);
    // The choice works on a copy, so a refused or cancelled one leaves m_info and its label as
    // they were.
    tag_OBJINFO info = m_info;
    if (!project->QueryPointType(kxw::LoadString(kPointTypeTitle), info, feedback)) return;
    m_info = info;
    m_preview->SetPreview(kPointTypeLabel, m_info, kxnewgriddialog::kDescription);
}

bool KxNewGridDialog::PrepareGrid()
{
    return ReadNumber(m_shift, QStringLiteral("Höhenverschiebung"), kShift, &m_shiftValue);
}

// Without an object type in m_info a null pointer is passed instead of an empty description.
int KxNewGridDialog::MakeGrid(const KxDtmGridSurface& surface, KxFeedback& feedback)
{
    return m_dtm.CalcGridPoints(Grid(), InsideOnly(), m_shiftValue, surface, m_info.pObjType ? &m_info : nullptr,
                                feedback);
}

// While a process runs nothing is read or saved and the base alone decides. Otherwise the type's
// text is rebuilt before SaveINI, since OnPointType changes m_info but not m_infoText.
void KxNewGridDialog::OnCancel()
{
    if (!IsProcessRunning()) {
        UpdateData(true);
        m_infoText = KxObjectTypes::ObjInfoToString(m_info);
        SaveINI(1);
    }
    KxGridDialog::OnCancel();
}
