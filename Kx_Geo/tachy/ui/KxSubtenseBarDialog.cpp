/*
 * Edits the two subtense bar texts and shows a sketch that follows the input focus. Initialisation
 * loads the texts from the settings and puts the sketch control in place of its placeholder; the
 * focus handlers change m_highlight and repaint the sketch. OK moves the field texts into the
 * members before it saves them.
 */
#include "tachy/ui/KxSubtenseBarDialog.h"

#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/ui/KxPrismSketches.h"
#include "tachy/ui/KxSketchCtrl.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxSubtenseBarDialog)
{
    using D = KxSubtenseBarDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(21820, u"Basislatte").font(u"Microsoft Sans Serif", 8).size(207, 100)
                    .picture(D::kSketchId).at(7, 7, 90, 65)
                    .label(-1, u"&Länge der Basislatte (m)").at(105, 9, 95, 8)
                    .edit(D::kLengthId).at(105, 19, 50, 12)
                    .label(-1, u"&Additionskorrektur (mm)").at(105, 37, 95, 8)
                    .edit(D::kAddId).at(105, 47, 50, 12)
                    .defButton(IDOK, u"OK").at(105, 78, 45, 14)
                    .button(IDCANCEL, u"Abbrechen").at(155, 78, 45, 14));
}

KxSubtenseBarDialog::KxSubtenseBarDialog(Wnd* parent)
    : KxDialog(kTemplateId, parent)
{
}

KxSubtenseBarDialog::~KxSubtenseBarDialog() = default;

bool KxSubtenseBarDialog::RunSubtenseBarDialog(Wnd* parent)
{
    KxSubtenseBarDialog dialog(parent);
    return dialog.DoModal() == IDOK;
}

bool KxSubtenseBarDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("LENGTH"), &m_length);
    LoadINI(QStringLiteral("ECCENT"), &m_addition);
    // The keys come first and the section call closes their group, so a new key of this section
    // belongs above this line.
    LoadINI(2, QStringLiteral("SubtenseBar"));
    // The function reads m_highlight while painting, so a new highlight needs just a repaint.
    m_pSketch = std::make_unique<KxSketchCtrl>(
        [this](QPainter& painter, double) { KxPrismSketches::DrawSubtenseBar(painter, m_highlight); });
    ReplaceControl(kSketchId, m_pSketch.get());
    return KxDialog::OnInitDialog();
}

void KxSubtenseBarDialog::DoDataExchange(DataExchange& dx)
{
    DDX_Number(dx, kLengthId, m_length, 1);
    DDX_Number(dx, kAddId, m_addition, 1);
}

void KxSubtenseBarDialog::SetHighlight(int highlight)
{
    // 1 marks the length, 2 the correction, 0 neither. Moving from one field to the other sets 0
    // for the lost focus and the new number for the gained one.
    m_highlight = highlight;
    if (Wnd* sketch = GetDlgItem(kSketchId))
        sketch->Invalidate();
}

void KxSubtenseBarDialog::OnOK()
{
    // A refused field keeps the dialog open and nothing is saved.
    if (!UpdateData(true))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

KXW_MAP(KxSubtenseBarDialog, KxDialog)
    .onControl(kxm::EN_SETFOCUS, KxSubtenseBarDialog::kLengthId, &KxSubtenseBarDialog::OnLengthFocus)
    .onControl(kxm::EN_SETFOCUS, KxSubtenseBarDialog::kAddId, &KxSubtenseBarDialog::OnAddFocus)
    .onControl(kxm::EN_KILLFOCUS, KxSubtenseBarDialog::kLengthId, &KxSubtenseBarDialog::OnLoseFocus)
    .onControl(kxm::EN_KILLFOCUS, KxSubtenseBarDialog::kAddId, &KxSubtenseBarDialog::OnLoseFocus);
