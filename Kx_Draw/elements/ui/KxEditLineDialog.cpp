// KxEditLineDialog: template, settings, presentation and the commit of the polyline element task.

#include "elements/ui/KxEditLineDialog.h"

#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>

namespace kxeditlinedialog
{
const QString kSection = QStringLiteral("EditLineDialog");
const QString kTooFewPoints = QStringLiteral("Bitte geben Sie mindestens zwei Punkte für den Linienzug an.");
const QString kLocked = QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus Querprofilen) "
                                       "können nicht verändert werden.");
constexpr double kEqualTolerance = 1e-4;
/// The property take-over shows the properties of lines.
constexpr int kImportLines = 1;
} // namespace kxeditlinedialog

KXW_REGISTER_RESOURCES(KxEditLineDialog)
{
    using namespace kxw::tpl;
    using D = KxEditLineDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Polylinie")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(268, 177)
                    .style(kxw::ws::ThickFrame)
                    .label(D::kToolBarPlace, u"")
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .check(D::kGapsCheck, u"Symbole freistellen")
                    .check(D::kInterpolateHeightsCheck, u"&Fehlende Höhen interpolieren")
                    .check(KxDrawDialog::kReduceEditCheck, u"&Reduzieren")
                    .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                    .check(KxDrawDialog::kPlanCorCheck, u"&Plan-Koordinaten (X, Y in cm)")
                    .label(11915, u"&Linienname")
                    .edit(D::kNameEdit)
                    .label(11947, u"Objektart")
                    .edit(D::kObjectDescription, QString(), Style(kxw::ws::EsReadOnly))
                    .label(12015, u"&Layer")
                    .dropList(KxDrawDialog::kLayerBox)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .label(11925, u"&Faktor")
                    .edit(D::kFactorEdit)
                    .button(KxDrawDialog::kStyleButton, u"&Stift...")
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                    .defButton(IDOK, u"OK"));
}

KXW_MAP(KxEditLineDialog, KxDrawLineDialog)
    .onCommand(KxDrawLineDialog::kCloseLineCommand, &KxEditLineDialog::OnCloseLine)
    .onCommand(KxDrawDialog::kStyleButton, &KxEditLineDialog::OnStyleButton)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditLineDialog::OnLayerChanged);

KxEditLineDialog::KxEditLineDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element)
    : KxDrawLineDialog(kTemplateId, view)
{
    using namespace kxeditlinedialog;
    StartOnSheet(sheet, kDrawPolyline, x, y);
    if (element) {
        TakeEditedElement(element);
        m_strLineFactor = QString::number(KxDrawBase::GetLineFactor(element), 'f', 3);
        m_bGaps = KxDrawBase::HasGaps(element);
    } else {
        MakeEmptyElement();
        m_strLineFactor = QStringLiteral("1.00");
        if (!IsEditRestricted()) {
            KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
            KxDialog::LoadINI(QStringLiteral("GAPS"), &m_bGaps);
        }
        KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strLineFactor);
        if (KxDrawData* data = GetData()) m_pLayer = data->GetItemLayer(data->GetCurrentItem());
    }
    LoadINI(1, kSection);
    m_nImportKind = kImportLines;
    Create(kTemplateId, view);
    MarkOpened();
}

KxEditLineDialog::~KxEditLineDialog() = default;

bool KxEditLineDialog::OnInitDialog()
{
    if (!KxDrawLineDialog::OnInitDialog()) return false;
    CreateToolBar(kToolBarPlace);
    if (IsEditRestricted()) {
        m_bGaps = 0;
        for (unsigned id : {kGapsCheck, kLayerBox, kStyleButton, kFactorEdit, kPlanCorCheck, kInterpolateHeightsCheck})
            if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(false);
    }
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    InitReductionControls();
    if (!m_pEdited) ListToElement(false);
    InitDraw(0);
    return true;
}

void KxEditLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    const int active = m_bActive;
    m_bActive = 0;
    kxw::DDX_Check(dx, int(kPlanCorCheck), m_bPlanCor);
    kxw::DDX_Check(dx, int(kGapsCheck), m_bGaps);
    kxw::DDX_Check(dx, int(kInterpolateHeightsCheck), m_bInterpolateHeights);
    kxw::DDX_Text(dx, int(kNameEdit), m_strName);
    if (!dx.m_bSaveAndValidate) SetDlgItemText(int(kObjectDescription), m_strObjectCode);
    kxw::DDX_Text(dx, int(kFactorEdit), m_strLineFactor);
    m_bActive = active;
}

void KxEditLineDialog::OnRefreshPreview()
{
    if (m_pWorking) SetAttributesTo(m_pWorking, m_pEdited);
    NotifyChanged(0, nullptr);
}

void KxEditLineDialog::OnStyleButton()
{
    OnStyle();
    OnRefreshPreview();
}

void KxEditLineDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    if (key == kLineTypeKey) m_pLineType = source.m_pSrcLineType;
    if (key == kLineFactorKey && std::abs(source.m_dSrcLineFactor - m_strLineFactor.toDouble()) > 1e-6)
        m_strLineFactor = QString::number(source.m_dSrcLineFactor, 'f', 3);
    if (key == kGapsKey) m_bGaps = source.m_bSrcGaps ? 1 : 0;
    if (key != kLineTypeKey && key != kLineFactorKey && key != kGapsKey) return;
    if (m_nInitialised) UpdateData(false);
}

void KxEditLineDialog::OnCloseLine()
{
    if (!m_vertices.CanClose()) return;
    QStringList row = m_vertices.Row(0);
    row[KxDrawLineVertices::kRadius] = QString();
    row[KxDrawLineVertices::kType] = QString();
    m_vertices.InsertRow(m_vertices.RowCount() - 1, row);
    m_nCurrentRow = m_vertices.RowCount() - 1;
    ShowList();
    OnOK();
}

bool KxEditLineDialog::TextOrFactorChanged() const
{
    return !HasTextAndFactor(m_pEdited);
}

void KxEditLineDialog::OnOK()
{
    using namespace kxeditlinedialog;
    if (ConfirmRunningCoords()) return;
    if (!UpdateData(true)) return;
    ReadList();
    if (m_vertices.VertexRowCount() < 2) {
        Warn(kTooFewPoints);
        return;
    }
    if (!m_pWorking) return;
    if (CheckLineGeometry()) return;
    if (m_bInterpolateHeights) ApplyHeightCommand(m_nCurrentRow, kInterpolateAllGaps);
    const bool gapsChanged = m_pEdited && (m_bGaps != 0) != (KxDrawBase::HasGaps(m_pEdited) != 0);
    const bool rebuild = !m_pEdited || m_bRowsChanged || TextOrFactorChanged() || gapsChanged;
    if (rebuild && !ListToElement(true)) return;
    if (rebuild && m_bGaps && m_pSheet) KxDrawBase::RegenGapsOfElement(m_pWorking, m_pSheet, 1);
    SetAttributesTo(m_pWorking, m_pEdited);
    if (!CheckLayerIsOn()) return;
    const bool changed = !m_pEdited || !KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, kEqualTolerance);
    if (changed && m_pSheet) {
        if (m_pEdited && m_pSheet->IsLockedItem(m_pEdited)) {
            Warn(kLocked);
            return;
        }
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        m_pWorking = nullptr;
    }
    EndTask();
    SaveDialogSettings();
    KxDrawDialog::OnOK();
}

void KxEditLineDialog::OnCancel()
{
    SaveDialogSettings();
    KxDrawLineDialog::OnCancel();
}
