// KxRotatePeepholeDialog: template, task switch, clicks, preview and commit of turning a plan-frame viewport.

#include "elements/ui/KxRotatePeepholeDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/ui/KxDrawCore.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace kxrotatepeepholedialog
{
const QString kSection = QStringLiteral("RotatePeepholeDialog");
const QString kByAngleText = QStringLiteral("Drehung um Winkel");
const QString kHorizontalText = QStringLiteral("Horizontal ausrichten");
const QString kAnglePrompt = QStringLiteral("Drehwinkel festlegen");
const QString kLinePrompt = QStringLiteral("Auszurichtende Linie anklicken");
constexpr int kPress = 1;
constexpr int kMove = 0;
/// Click states: idle, a direction to be shown, a direction being shown.
constexpr int kIdle = 0;
constexpr int kDirectionArmed = 10;
constexpr int kDirectionShown = 11;
constexpr unsigned kNotePicture = 1075;
} // namespace kxrotatepeepholedialog

KXW_REGISTER_RESOURCES(KxRotatePeepholeDialog)
{
    using namespace kxw::tpl;
    using D = KxRotatePeepholeDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Durchblick drehen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(180, 96)
                                                     .label(D::kPrompt, u"")
                                                     .at(7, 7, 166, 8)
                                                     .dropList(D::kTaskBox)
                                                     .at(7, 20, 120, 60)
                                                     .label(12122, u"&Winkel (°)")
                                                     .at(7, 40, 60, 8)
                                                     .edit(D::kAngleEdit)
                                                     .at(70, 38, 60, 12)
                                                     .label(D::kAddedLabel, u"&Addition (°)")
                                                     .at(7, 56, 60, 8)
                                                     .edit(D::kAddedEdit)
                                                     .at(70, 54, 60, 12)
                                                     .defButton(IDOK, u"OK")
                                                     .at(70, 75, 50, 14)
                                                     .button(IDCANCEL, u"Abbrechen")
                                                     .at(123, 75, 50, 14));
}

KXW_MAP(KxRotatePeepholeDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELCHANGE, KxRotatePeepholeDialog::kTaskBox, &KxRotatePeepholeDialog::OnTaskChanged)
    .onControl(kxm::EN_CHANGE, KxRotatePeepholeDialog::kAngleEdit, &KxRotatePeepholeDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxRotatePeepholeDialog::kAddedEdit, &KxRotatePeepholeDialog::OnValuesChanged)
    .onControl(kxm::CBN_SETFOCUS, KxRotatePeepholeDialog::kTaskBox, &KxRotatePeepholeDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotatePeepholeDialog::kAngleEdit, &KxRotatePeepholeDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotatePeepholeDialog::kAddedEdit, &KxRotatePeepholeDialog::OnFieldFocus);

KxRotatePeepholeDialog::KxRotatePeepholeDialog(kxw::Wnd* view, KxPeephole* viewport, KxDrawSheet* sheet)
    : KxDrawDialog(kTemplateId, view), m_pViewport(viewport)
{
    KxDrawSheet* work = sheet;
    if (viewport && !viewport->HasFocus()) {
        if (auto* core = dynamic_cast<KxDrawCore*>(view)) core->StartPeepholeFocus(viewport);
        if (auto* child = dynamic_cast<KxDrawSheet*>(viewport->GetChildSheet())) work = child;
    }
    SetSheet(work);
    if (viewport) m_pRotation = std::make_unique<KxPeepholeRotation>(*viewport);
    Create(kTemplateId, view);
}

KxRotatePeepholeDialog::~KxRotatePeepholeDialog() = default;

std::unique_ptr<KxRotatePeepholeDialog> KxRotatePeepholeDialog::Start(kxw::Wnd* view, KxPeephole* viewport,
                                                                      KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!viewport || !sheet) return nullptr;
    if (viewport->GetGridFlag()) {
        if (!viewport->NotifyGridFlag(feedback)) return nullptr;
    } else if (viewport->IsFixed() &&
               feedback.Ask(kxdrawview::kModule, 0, kxrotatepeepholedialog::kNotePicture, 0, QStringLiteral("%s"),
                            kxdrawview::Text(kxdrawview::kUnfixForRotation)) != 1) {
        return nullptr;
    }
    auto dialog = std::make_unique<KxRotatePeepholeDialog>(view, viewport, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxRotatePeepholeDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxRotatePeepholeDialog::OnInitDialog()
{
    using namespace kxrotatepeepholedialog;
    KxDialog::LoadINI(QStringLiteral("TASK"), &m_nTask);
    LoadINI(1, kSection);
    if (!KxDrawDialog::OnInitDialog()) return false;
    m_dAngle = m_pRotation ? m_pRotation->StartRotation() : 0.0;
    m_dAdded = 0.0;
    const bool edges =
        m_pViewport && m_pViewport->GetChildSheet() && KxPeepholeRotation::HasEdges(*m_pViewport->GetChildSheet());
    if (!edges || m_nTask != kHorizontal) m_nTask = kByAngle;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kTaskBox)) {
        box->AddString(kByAngleText);
        if (edges) box->AddString(kHorizontalText);
        box->SetCurSel(m_nTask);
    }
    m_bReady = true;
    OnTaskChanged();
    InitDraw(0);
    return true;
}

void KxRotatePeepholeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    QString angle = QString::asprintf("%.4f", KxSelectionRotation::Normalized(m_dAngle));
    QString added = QString::asprintf("%.4f", m_dAdded);
    kxw::DDX_Text(dx, kAngleEdit, angle);
    kxw::DDX_Text(dx, kAddedEdit, added);
    if (!dx.m_bSaveAndValidate) return;
    m_dAngle = GetDouble(angle);
    m_dAdded = GetDouble(added);
}

void KxRotatePeepholeDialog::ShowValues()
{
    const bool ready = m_bReady;
    m_bReady = false;
    UpdateData(false);
    m_bReady = ready;
}

double KxRotatePeepholeDialog::GetRotation() const
{
    const double angle = GetDoubleOf(kAngleEdit);
    return m_nTask == kHorizontal ? angle + GetDoubleOf(kAddedEdit) : angle;
}

void KxRotatePeepholeDialog::OnTaskChanged()
{
    using namespace kxrotatepeepholedialog;
    if (!m_bReady) return;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kTaskBox); box && box->GetCurSel() >= 0) m_nTask = box->GetCurSel();
    const bool horizontal = m_nTask == kHorizontal;
    if (horizontal) {
        m_nDragMode = kIdle;
        m_dAngle = m_pRotation ? m_pRotation->StartRotation() : 0.0;
    } else {
        m_nDragMode = kDirectionArmed;
        m_dAdded = 0.0;
    }
    for (int id : {int(kAddedLabel), kAddedEdit})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(horizontal ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kAngleEdit)) edit->SetReadOnly(horizontal);
    SetDlgItemText(kPrompt, horizontal ? kLinePrompt : kAnglePrompt);
    GotoCtrl(kPrompt);
    m_line.reset();
    ShowValues();
    NotifyChanged(0, nullptr);
}

void KxRotatePeepholeDialog::OnValuesChanged()
{
    if (!m_bReady) return;
    m_dAngle = GetDoubleOf(kAngleEdit);
    m_dAdded = GetDoubleOf(kAddedEdit);
    NotifyChanged(0, nullptr);
}

void KxRotatePeepholeDialog::OnFieldFocus()
{
    using namespace kxrotatepeepholedialog;
    OnFocus();
    m_nDragMode = m_nTask == kByAngle && HasFocus(kAngleEdit) ? kDirectionArmed : kIdle;
}

void KxRotatePeepholeDialog::PickLine(tagDRAWDESC* element, double x, double y, double tolerance)
{
    const auto isEdge = [](const tagDRAWDESC* e) {
        return e && (e->nType == kDrawPolyline || e->nType == kDrawArea || e->nType == kDrawImage);
    };
    tagDRAWDESC* line = isEdge(element) ? element : nullptr;
    for (unsigned kind : {unsigned(kDrawPolyline), unsigned(kDrawArea), unsigned(kDrawImage)})
        if (!line && m_pSheet) line = m_pSheet->IdentifyElement(x, y, tolerance, nullptr, kind, 1.0, nullptr, 0, 0);
    const std::optional<KxSelectionRotation::Edge> edge =
        line ? KxSelectionRotation::NearestEdge(line, KxPoint(x, y)) : std::nullopt;
    if (!edge) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_line = edge;
    m_dAngle = KxPeepholeRotation::HorizontalRotation(edge->first, edge->second);
    ShowValues();
}

void KxRotatePeepholeDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                         tagDRAWDESC* element)
{
    using namespace kxrotatepeepholedialog;
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (!m_pViewport || !m_pRotation) return;
    if (CheckDragMode(x, y, tolerance, unsigned(flags))) {
        NotifyChanged(0, nullptr);
        return;
    }
    if ((flags == kPress && m_nDragMode == kDirectionArmed) || (flags == kMove && m_nDragMode == kDirectionShown)) {
        m_nDragMode = kDirectionShown;
        m_bandEnd = KxPoint(x, y);
        double fx = 0.0;
        double fy = 0.0;
        m_pViewport->PlanToFrame(x, y, &fx, &fy);
        m_dAngle = m_pRotation->DirectionTo(KxPoint(fx, fy));
        ShowValues();
    } else if (m_nDragMode == kIdle && flags == kPress) {
        if (m_nTask == kByAngle)
            m_nDragMode = kDirectionArmed;
        else
            PickLine(element, x, y, tolerance);
    } else {
        return;
    }
    NotifyChanged(0, nullptr);
}

int KxRotatePeepholeDialog::ShowCursor(double, double, double)
{
    using namespace kxrotatepeepholedialog;
    const bool direction = m_nDragMode >= kDirectionArmed && m_nDragMode < kDirectionArmed + 10;
    if (m_nTask != kHorizontal && !direction) return 0;
    const Qt::CursorShape shape =
        m_nTask == kHorizontal ? (IsLinePicked() ? Qt::ArrowCursor : Qt::PointingHandCursor) : Qt::CrossCursor;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(shape);
    return 1;
}

void KxRotatePeepholeDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                  const QRegion* clip)
{
    using namespace kxrotatepeepholedialog;
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || !m_pViewport || !m_pRotation || !m_pViewport->GetChildSheet()) return;
    const bool turned = m_nTask == kByAngle || m_line.has_value();
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 0, Qt::DotLine));
    if (turned)
        for (tagDRAWDESC* copy : m_pRotation->RotatedCopies(*m_pViewport->GetChildSheet(), GetRotation())) {
            DrawElement(copy, dc, view, origin, colour, clip);
            KxDrawBase::FreeElement(copy);
        }
    const KxPoint centre = m_pRotation->ChildCentre();
    if (m_nDragMode >= kDirectionShown && m_nDragMode < 20) {
        dc->MoveTo(GetDrawPoint(centre, view) - origin);
        dc->LineTo(GetDrawPoint(m_bandEnd, view) - origin);
    }
    dc->SelectPen(previous);
    if (m_nTask == kHorizontal && m_line) {
        SetDcColor(dc, colour);
        dc->MoveTo(GetDrawPoint(m_line->first, view) - origin);
        dc->LineTo(GetDrawPoint(m_line->second, view) - origin);
        const double size = view[2] > 0.0 ? 10.0 / view[2] : 1.0;
        for (const KxSelectionRotation::Edge& stroke :
             KxSelectionRotation::ParallelMark(m_line->first, m_line->second, size)) {
            dc->MoveTo(GetDrawPoint(stroke.first, view) - origin);
            dc->LineTo(GetDrawPoint(stroke.second, view) - origin);
        }
        RestoreDcColor(dc);
    }
    DrawAnchorPoint(dc, centre.x, centre.y, view, colour);
}

void KxRotatePeepholeDialog::ApplyRotation()
{
    if (m_pViewport && m_pRotation) m_pRotation->Apply(*m_pViewport, GetRotation());
}

void KxRotatePeepholeDialog::OnOK()
{
    if (!m_pViewport || !UpdateData(true)) return;
    if (m_pViewport->IsFixed() && !m_pViewport->SetFixed(0, Feedback())) return;
    ApplyRotation();
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
