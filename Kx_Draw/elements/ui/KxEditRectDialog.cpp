// KxEditRectDialog: template, settings, fields, mouse and commit of the rectangle task.

#include "elements/ui/KxEditRectDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <cmath>

namespace kxeditrectdialog
{
const QString kSection = QStringLiteral("EditRectDialog");
const QStringList kCornerNames = {QStringLiteral("Links unten"), QStringLiteral("Rechts unten"),
                                  QStringLiteral("Rechts oben"), QStringLiteral("Links oben")};
constexpr double kEqualTolerance = 1e-4;
constexpr double kDragSmallest = 0.001;
/// Beyond this the cosine (sine) of the doubled rotation names the edge's double arrow.
constexpr double kCursorLimit = 0.71;

Qt::CursorShape ShapeOf(int cursor)
{
    switch (cursor) {
    case KxEditRectDialog::kAnchorCursor:
        return Qt::SizeAllCursor;
    case KxEditRectDialog::kHorizontalCursor:
        return Qt::SizeHorCursor;
    case KxEditRectDialog::kVerticalCursor:
        return Qt::SizeVerCursor;
    case KxEditRectDialog::kRisingCursor:
        return Qt::SizeBDiagCursor;
    case KxEditRectDialog::kFallingCursor:
        return Qt::SizeFDiagCursor;
    default:
        return Qt::CrossCursor;
    }
}
/// The property take-over shows the properties of polylines.
constexpr int kImportLines = 1;
} // namespace kxeditrectdialog

KXW_REGISTER_RESOURCES(KxEditRectDialog)
{
    using namespace kxw::tpl;
    using D = KxEditRectDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Rechteck")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(190, 200)
                    .label(11975, u"&Eckpunkt")
                    .dropList(D::kCornerBox)
                    .label(11976, u"&Rechts / Hoch")
                    .edit(KxDrawDialog::kCurXField)
                    .edit(KxDrawDialog::kCurYField)
                    .label(11977, u"&Breite / Höhe")
                    .edit(D::kWidthEdit)
                    .edit(D::kHeightEdit)
                    .label(11978, u"&Drehung (°)")
                    .edit(D::kRotationEdit)
                    .check(KxDrawDialog::kReduceEditCheck, u"&Reduktion")
                    .button(KxDrawDialog::kDatumEditButton, u"&Definition...")
                    .check(KxDrawDialog::kPlanCorCheck, u"Plan-&Koordinaten (X, Y in cm)")
                    .label(12015, u"&Layer")
                    .dropList(KxDrawDialog::kLayerBox)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .button(KxDrawDialog::kStyleButton, u"Stift...")
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                    .label(11925, u"&Faktor")
                    .edit(D::kFactorEdit)
                    .defButton(IDOK, u"OK"));
}

KXW_MAP(KxEditRectDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurXField, &KxEditRectDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurYField, &KxEditRectDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditRectDialog::kWidthEdit, &KxEditRectDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditRectDialog::kHeightEdit, &KxEditRectDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditRectDialog::kRotationEdit, &KxEditRectDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxEditRectDialog::kFactorEdit, &KxEditRectDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditRectDialog::kCornerBox, &KxEditRectDialog::OnCornerChanged)
    .onCommand(KxDrawDialog::kReduceEditCheck, &KxEditRectDialog::OnReduction)
    .onCommand(KxDrawDialog::kDatumEditButton, &KxEditRectDialog::OnDefinition)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxEditRectDialog::OnCoordinateMode)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurXField, &KxEditRectDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurYField, &KxEditRectDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditRectDialog::kWidthEdit, &KxEditRectDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditRectDialog::kHeightEdit, &KxEditRectDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditRectDialog::kRotationEdit, &KxEditRectDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxEditRectDialog::OnFieldFocus);

KxEditRectDialog::KxEditRectDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element)
    : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    m_nImportKind = kxeditrectdialog::kImportLines;
    KxRectangle::Corners corners;
    if (element && KxRectangle::Read(element, &corners, &m_dWidth, &m_dHeight, &m_dRotation)) {
        m_pEdited = element;
        m_pWorking = KxDrawBase::CopyElement(element, 0);
        GetAttributesOf(element);
        m_strFactor = QString::number(KxDrawBase::GetLineFactor(element), 'f', 3);
        const int stored = KxDrawBase::GetRectAlign(element);
        m_nCorner = stored >= 0 && stored <= 3 ? stored : 0;
        SetStartPoint(corners[std::size_t(m_nCorner)].x, corners[std::size_t(m_nCorner)].y);
    } else {
        SetStartPoint(x, y);
        m_pWorking = KxDrawBase::AllocElement(kDrawPolyline, 5, 0, 0);
        if (m_pWorking) KxDrawBase::SetVertexCount(m_pWorking, 5);
        m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
        KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strFactor);
        KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
        KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
        LoadINI(1, kxeditrectdialog::kSection);
        if (!m_strLineType.isEmpty())
            if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
                m_pLineType = types->GetLineType(m_strLineType, 0);
    }
    Create(kTemplateId, view);
    m_nWanted = kDrawSymbol;
}

KxEditRectDialog::~KxEditRectDialog()
{
    KxDrawBase::FreeElement(m_pWorking);
}

std::unique_ptr<KxEditRectDialog> KxEditRectDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                          tagDRAWDESC* element, KxFeedback& feedback)
{
    if (!sheet || (element && element->nType != kDrawPolyline)) return nullptr;
    auto dialog = std::make_unique<KxEditRectDialog>(view, sheet, x, y, element);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxEditRectDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxEditRectDialog::OnInitDialog()
{
    if (!KxDrawDialog::OnInitDialog()) return false;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kCornerBox)) {
        for (const QString& name : kxeditrectdialog::kCornerNames)
            box->AddString(name);
        box->SetCurSel(m_nCorner);
    }
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    m_nLastPlanCor = m_bPlanCor;
    EnableReduction();
    m_bReduce = 0;
    if (!m_bPlanCor && m_pSheet && m_pSheet->CanReduce() == 2 && KxDatum::PresetReduction()) {
        m_bReduce = 1;
        m_dWidth = ReduceLength(m_dWidth, 0);
        m_dHeight = ReduceLength(m_dHeight, 0);
    }
    UpdateData(false);
    ShowFields();
    m_bActive = true;
    Rebuild(false);
    InitDraw(0);
    return true;
}

void KxEditRectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    const bool active = m_bActive;
    m_bActive = false;
    kxw::DDX_Check(dx, int(kPlanCorCheck), m_bPlanCor);
    kxw::DDX_Check(dx, int(kReduceEditCheck), m_bReduce);
    kxw::DDX_Text(dx, kFactorEdit, m_strFactor);
    m_bActive = active;
}

void KxEditRectDialog::ShowFields()
{
    const bool active = m_bActive;
    m_bActive = false;
    PrepareCorCtrls();
    ValueToCtrl(m_dWidth, kWidthEdit, kLength);
    ValueToCtrl(m_dHeight, kHeightEdit, kLength);
    ValueToCtrl(m_dRotation, kRotationEdit, kSheetAngle);
    m_bActive = active;
}

bool KxEditRectDialog::Rebuild(bool final)
{
    if (!m_pWorking) return false;
    const KxPoint anchor = PointOfCtrl(kCurXField, kCurYField);
    const double width = ValueOfCtrl(kWidthEdit, kLength);
    const double height = ValueOfCtrl(kHeightEdit, kLength);
    const double rotation = ValueOfCtrl(kRotationEdit, kSheetAngle);
    KxRectangle::Corners corners;
    if (!anchor.Valid())
        return false;
    const double gridWidth = m_bReduce ? ReduceLength(width, 1) : width;
    const double gridHeight = m_bReduce ? ReduceLength(height, 1) : height;
    if (!KxRectangle::BuildCorners(anchor, m_nCorner, gridWidth, gridHeight, rotation, &corners))
        return false;
    m_dStartX = m_dCurX = anchor.x;
    m_dStartY = m_dCurY = anchor.y;
    m_dWidth = width;
    m_dHeight = height;
    m_dRotation = rotation;
    KxRectangle::Write(m_pWorking, corners);
    if (!final) return true;
    bool ok = false;
    const double factor = m_strFactor.trimmed().toDouble(&ok);
    if (ok && factor > 0.0) KxDrawBase::SetLineFactor(m_pWorking, factor);
    SetAttributesTo(m_pWorking, m_pEdited);
    KxDrawBase::SetRectAlign(m_pWorking, m_nCorner);
    return true;
}

void KxEditRectDialog::OnFieldChanged()
{
    if (!m_bActive) return;
    UpdateData(true);
    if (Rebuild(false)) NotifyChanged(0, nullptr);
}

void KxEditRectDialog::OnCornerChanged()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kCornerBox);
    if (!m_bActive || !box || box->GetCurSel() < 0 || !m_pWorking) return;
    KxRectangle::Corners corners;
    double width = 0.0, height = 0.0, rotation = m_dRotation;
    m_nCorner = box->GetCurSel();
    if (!KxRectangle::Read(m_pWorking, &corners, &width, &height, &rotation)) return;
    SetStartPoint(corners[std::size_t(m_nCorner)].x, corners[std::size_t(m_nCorner)].y);
    ShowFields();
    Rebuild(false);
    NotifyChanged(0, nullptr);
}

void KxEditRectDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    if (key == KxImportedProperties::kLineTypeKey) {
        TakeLineType(source.m_pSrcLineType);
    } else if (key == KxImportedProperties::kLineFactorKey &&
               std::fabs(source.m_dSrcLineFactor - m_strFactor.toDouble()) > 1e-6) {
        m_strFactor = QString::number(source.m_dSrcLineFactor, 'f', 3);
        if (m_bActive) UpdateData(false);
    }
}

void KxEditRectDialog::ReadSides()
{
    m_dWidth = ValueOfCtrl(kWidthEdit, kLength);
    m_dHeight = ValueOfCtrl(kHeightEdit, kLength);
    m_dRotation = ValueOfCtrl(kRotationEdit, kSheetAngle);
}

void KxEditRectDialog::EnableReduction()
{
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    if (kxw::Wnd* button = GetDlgItem(int(kDatumEditButton))) button->EnableWindow(!m_bPlanCor && can != 0);
    if (kxw::Wnd* check = GetDlgItem(int(kReduceEditCheck))) check->EnableWindow(!m_bPlanCor && can == 2);
}

double KxEditRectDialog::ReduceLength(double value, int direction) const
{
    KxDatum* datum = m_pSheet && m_pSheet->CanReduce() == 2 ? m_pSheet->GetDatum(0, 0) : nullptr;
    if (!datum || value == 0.0) return value;
    const KxPoint start = m_pSheet->PlanToUtm(m_dStartX, m_dStartY);
    const KxPoint current = m_pSheet->PlanToUtm(m_dCurX, m_dCurY);
    const double point[3] = {(start.x + current.x) / 2.0, (start.y + current.y) / 2.0, datum->GetSiteLevel()};
    const double world = m_pSheet->PlanToUtmLength(std::fabs(value));
    const double reduced = m_pSheet->UtmToPlanLength(datum->ReduceDist(point, world, 0.0, direction));
    return value < 0.0 ? -reduced : reduced;
}

void KxEditRectDialog::OnReduction()
{
    if (!m_bActive) return;
    const int on = IsDlgButtonChecked(int(kReduceEditCheck)) ? 1 : 0;
    if (on == m_bReduce) return;
    ReadSides();
    m_bReduce = on;
    m_dWidth = ReduceLength(m_dWidth, on ? 0 : 1);
    m_dHeight = ReduceLength(m_dHeight, on ? 0 : 1);
    ShowValue(m_dWidth, kWidthEdit, kLength);
    ShowValue(m_dHeight, kHeightEdit, kLength);
}

void KxEditRectDialog::OnDefinition()
{
    OnDatumEdit(Feedback());
    EnableReduction();
}

void KxEditRectDialog::OnCoordinateMode()
{
    if (!m_bActive) return;
    ReadSides();
    const int plan = GetCheckOf(int(kPlanCorCheck)) ? 1 : 0;
    if (plan != m_nLastPlanCor && plan && m_bReduce) {
        // Plan coordinates are not reduced: the sides go back to the grid first.
        m_bReduce = 0;
        CheckDlgButton(int(kReduceEditCheck), 0);
        m_dWidth = ReduceLength(m_dWidth, 1);
        m_dHeight = ReduceLength(m_dHeight, 1);
    }
    m_nLastPlanCor = plan;
    // The anchor fields change with the mode: the sides are not read from them in between.
    m_bActive = false;
    OnCorTypeChanged();
    m_bActive = true;
    EnableReduction();
    ShowFields();
    GotoCtrl(kCurXField);
    m_nDragMode = 0;
    if (Rebuild(false)) NotifyChanged(0, nullptr);
}

void KxEditRectDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (CheckDragMode(x, y, tolerance, unsigned(flags))) {
        m_dCurX = x;
        m_dCurY = y;
        if (Rebuild(false)) NotifyChanged(0, nullptr);
        return;
    }
    if (m_nDragMode >= kDragAnchor) {
        DragField(x, y, flags);
        return;
    }
    if (flags == 1 && !m_bBand) {
        SetStartPoint(x, y);
        m_bBand = true;
        return;
    }
    if (!m_bBand) return;
    if (flags == 2) {
        m_bBand = false;
        if (Rebuild(false)) NotifyChanged(0, nullptr);
        return;
    }
    if (flags != 0) return;
    double along = 0.0, across = 0.0;
    OffsetOf(x, y, &along, &across);
    if (std::fabs(along) > kxeditrectdialog::kDragSmallest && std::fabs(across) > kxeditrectdialog::kDragSmallest) {
        const int corner = KxRectangle::CornerOfSigns(along, across);
        if (corner != m_nCorner) {
            m_nCorner = corner;
            if (auto* box = GetDlgItemAs<kxw::ComboBox>(kCornerBox)) box->SetCurSel(corner);
        }
    }
    if (!KxRectangle::CheckCornerSigns(m_nCorner, along, across)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_dWidth = std::fabs(along);
    m_dHeight = std::fabs(across);
    const double keepX = m_dStartX;
    const double keepY = m_dStartY;
    ShowFields();
    m_dStartX = m_dCurX = keepX;
    m_dStartY = m_dCurY = keepY;
    if (Rebuild(false)) NotifyChanged(0, nullptr);
}

void KxEditRectDialog::OffsetOf(double x, double y, double* along, double* across) const
{
    const double radians = m_dRotation * M_PI / 180.0;
    *along = (x - m_dStartX) * std::cos(radians) + (y - m_dStartY) * std::sin(radians);
    *across = (y - m_dStartY) * std::cos(radians) - (x - m_dStartX) * std::sin(radians);
    if (!m_bReduce) return;
    *along = ReduceLength(*along, 0);
    *across = ReduceLength(*across, 0);
}

// ---- Field drags --------------------------------------------------------------------------------------------------

void KxEditRectDialog::OnFieldFocus()
{
    OnFocus();
    if (HasFocus(kCurXField) || HasFocus(kCurYField))
        m_nDragMode = kDragAnchor;
    else if (HasFocus(kWidthEdit))
        m_nDragMode = kDragWidth;
    else if (HasFocus(kHeightEdit))
        m_nDragMode = kDragHeight;
    else if (HasFocus(kRotationEdit))
        m_nDragMode = kDragRotation;
    else
        m_nDragMode = 0;
}

void KxEditRectDialog::DragField(double x, double y, int flags)
{
    const int armed = m_nDragMode / 10 * 10;
    const bool dragging = m_nDragMode % 10 == 1;
    if (!(flags == 1 && !dragging) && !(flags == 0 && dragging)) return;
    m_nDragMode = armed + 1;
    switch (armed) {
    case kDragAnchor:
        SetStartPoint(x, y);
        break;
    case kDragWidth:
    case kDragHeight:
        DragSide(x, y, armed == kDragWidth);
        return;
    case kDragRotation: {
        double rotation = std::atan2(y - m_dStartY, x - m_dStartX) * 180.0 / M_PI;
        if (m_nCorner == 1 || m_nCorner == 2) rotation += 180.0;
        ShowValue(rotation, kRotationEdit, kSheetAngle);
        break;
    }
    default:
        return;
    }
    if (Rebuild(false)) NotifyChanged(0, nullptr);
}

void KxEditRectDialog::DragSide(double x, double y, bool width)
{
    double along = 0.0, across = 0.0;
    OffsetOf(x, y, &along, &across);
    if (!KxRectangle::CheckCornerSigns(m_nCorner, along, across)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    if (width)
        ShowValue(std::fabs(along), kWidthEdit, kLength);
    else
        ShowValue(std::fabs(across), kHeightEdit, kLength);
    if (Rebuild(false)) NotifyChanged(0, nullptr);
}

void KxEditRectDialog::ShowValue(double value, unsigned id, unsigned kind)
{
    const bool active = m_bActive;
    m_bActive = false;
    ValueToCtrl(value, id, kind);
    m_bActive = active;
}

int KxEditRectDialog::CursorFor(int dragMode, double rotation)
{
    using kxeditrectdialog::kCursorLimit;
    const int armed = dragMode / 10 * 10;
    if (armed == kDragAnchor) return kAnchorCursor;
    if (armed == kDragRotation) return kTurnCursor;
    if (armed != kDragWidth && armed != kDragHeight) return 0;
    const double doubled = 2.0 * rotation * M_PI / 180.0;
    const double c = std::cos(doubled);
    const bool width = armed == kDragWidth;
    if (c > kCursorLimit) return width ? kHorizontalCursor : kVerticalCursor;
    if (c < -kCursorLimit) return width ? kVerticalCursor : kHorizontalCursor;
    const bool rising = std::sin(doubled) > kCursorLimit;
    return rising == width ? kRisingCursor : kFallingCursor;
}

int KxEditRectDialog::ShowCursor(double, double, double)
{
    const int cursor = CursorFor(m_nDragMode, m_dRotation);
    if (!cursor) return 0;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(kxeditrectdialog::ShapeOf(cursor));
    return 1;
}

void KxEditRectDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    if (m_pWorking) {
        SetAttributesTo(m_pWorking, nullptr);
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        DrawAnchorPoint(dc, m_dStartX, m_dStartY, view, colour);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxEditRectDialog::OnOK()
{
    if (!m_pSheet || !CheckLayerIsOn() || !UpdateData(true)) return;
    if (!Rebuild(true)) return;
    const bool changed =
        !m_pEdited || !KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, kxeditrectdialog::kEqualTolerance);
    if (changed) {
        if (m_pEdited && m_pSheet->IsLockedItem(m_pEdited)) {
            Feedback().Ask(KxSymbolElement::Module(), kTemplateId, KxSymbolElement::kWarningPicture, 0,
                           QStringLiteral("%s"), KxSymbolElement::LockedText());
            return;
        }
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        m_pWorking = nullptr;
    }
    EndTask();
    if (!m_pEdited) {
        m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
        SaveINI(1);
    }
    KxDrawDialog::OnOK();
}
