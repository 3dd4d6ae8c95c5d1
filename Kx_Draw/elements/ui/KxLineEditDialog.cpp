// KxLineEditDialog: template, settings and the hand-over of the child vertex-list dialog.

#include "elements/ui/KxLineEditDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxLineCheck.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

namespace kxlineeditdialog
{
const QString kSection = QStringLiteral("ReadyLineDialog");
const QString kTooFewPoints = QStringLiteral("Bitte geben Sie mindestens zwei Punkte für den Linienzug an.");
const QString kLineTypeName = QStringLiteral("1");
} // namespace kxlineeditdialog

KXW_REGISTER_RESOURCES(KxLineEditDialog)
{
    using D = KxLineEditDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(268, 111)
                    .style(kxw::ws::ThickFrame)
                    .label(D::kToolBarPlace, u"")
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .check(KxDrawDialog::kPlanCorCheck, u"&Plan-Koordinaten (X, Y in cm)")
                    .label(D::kPromptText, u"")
                    .defButton(IDOK, u"OK"));
}

KXW_MAP(KxLineEditDialog, KxDrawLineDialog)
    .onCommand(KxDrawLineDialog::kCloseLineCommand, &KxLineEditDialog::OnCloseLine);

// An existing element supplies its attributes and a working copy, while a new line starts empty
// with the default line type. Either way m_pWorking is set up before Create makes the window.
KxLineEditDialog::KxLineEditDialog(kxw::Wnd* view, KxDrawDialog* owner, KxDrawSheet* sheet, const tagDRAWDESC* element)
    : KxDrawLineDialog(kTemplateId, view)
{
    SetOwnerWnd(owner);
    SetSheet(sheet);
    m_nElementType = kDrawPolyline;
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dListFactor);
    LoadINI(1, kxlineeditdialog::kSection);
    if (element) {
        GetAttributesOf(element);
        m_pWorking = KxDrawBase::CopyElement(element, 0);
        // Both pointers name the same copy until OnInitDialog clears m_pEdited; this is no second
        // owner.
        m_pEdited = m_pWorking;
    } else {
        MakeEmptyElement();
        // The sheet's own line types come before the program's. With neither, the line type stays
        // null.
        KxLineTypes* types =
            sheet && sheet->GetLineTypes() ? sheet->GetLineTypes() : KxCoreServices::Get().GetLineTypes();
        m_pLineType = types ? types->GetLineType(kxlineeditdialog::kLineTypeName, 0) : nullptr;
    }
    Create(kTemplateId, view);
    MarkOpened();
}

KxLineEditDialog::~KxLineEditDialog() = default;

tagDRAWDESC* KxLineEditDialog::GetWorkElement(bool take)
{
    tagDRAWDESC* element = m_pWorking;
    // After a take, OnCancel has nothing left to free and a second take returns null.
    if (take) m_pWorking = nullptr;
    return element;
}

bool KxLineEditDialog::OnInitDialog()
{
    // The start element is shown like an edited one, but the dialog keeps no other copy of it.
    const bool editing = m_pEdited != nullptr;
    if (!KxDrawLineDialog::OnInitDialog()) return false;
    CreateToolBar(kToolBarPlace);
    // Dropping this pointer frees nothing, since m_pWorking still holds the element. If kept, it
    // would dangle once the owner takes the element or OnCancel frees it.
    if (editing) m_pEdited = nullptr;
    InitDraw(0);
    return true;
}

void KxLineEditDialog::OnRefreshPreview()
{
    // The attributes are written first so that whoever is notified finds them in the working
    // element.
    if (m_pWorking) SetAttributesTo(m_pWorking, nullptr);
    NotifyChanged(0, nullptr);
}

void KxLineEditDialog::OnCloseLine()
{
    if (!m_vertices.CanClose()) return;
    QStringList row = m_vertices.Row(0);
    // The copied first vertex now ends the line and begins no segment, so the radius and type of
    // the first segment must not come along.
    row[KxDrawLineVertices::kRadius] = QString();
    row[KxDrawLineVertices::kType] = QString();
    // The copy goes in before the last row. With 4 rows it lands at index 3, the former last row
    // moves to 4, and 4 becomes the current row.
    m_vertices.InsertRow(m_vertices.RowCount() - 1, row);
    m_nCurrentRow = m_vertices.RowCount() - 1;
    ShowList();
    // OnOK may still refuse, for instance after a declined question; the added row then stays in
    // the list.
    OnOK();
}

std::int64_t KxLineEditDialog::AskCrossingsAgain() const
{
    return Feedback().Ask(Module(), 0, 1085, 0, KxLineCheck::CrossingsQuestion(), std::int64_t(GetCheckFaults()));
}

void KxLineEditDialog::OnOK()
{
    // While the coordinate dialog is open, OK closes only that one, and a second OK finishes the
    // line.
    if (GetCoordsDialog()) {
        CloseCoords();
        return;
    }
    // The list is read before counting so that the latest entries are included. One vertex gives
    // the warning, two are enough.
    ReadList();
    if (m_vertices.VertexRowCount() < 2) {
        Warn(kxlineeditdialog::kTooFewPoints);
        return;
    }
    // The question appears only when the geometry check returns nonzero, and any answer but 1
    // leads back to the dialog.
    if (CheckLineGeometry() && AskCrossingsAgain() != 1) return;
    if (!ListToElement(true)) return;
    SaveDialogSettings();
    EndTask();
    // This calls KxDrawDialog directly, passing over the OnOK of KxDrawLineDialog.
    KxDrawDialog::OnOK();
}

void KxLineEditDialog::OnCancel()
{
    if (GetCoordsDialog()) {
        CloseCoords();
        return;
    }
    KxDrawBase::FreeElement(m_pWorking);
    // Clearing the pointer makes GetWorkElement return null after Cancel instead of a freed
    // element.
    m_pWorking = nullptr;
    SaveDialogSettings();
    KxDrawDialog::OnCancel();
}
