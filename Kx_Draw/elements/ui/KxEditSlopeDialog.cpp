// KxEditSlopeDialog: template, settings, edge picking, preview and commit of the slope task.

#include "elements/ui/KxEditSlopeDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QPainter>
#include <QPen>
#include <QWidget>
#include <cmath>

namespace kxeditslopedialog
{
const QString kSection = QStringLiteral("DrawHatchDialog");
constexpr double kMmPerCm = 10.0;
constexpr double kPickDistance = 1.0;
constexpr double kEqualTolerance = 1e-4;
/// Dynamic spacing needs a fixed spacing of at least this much (mm).
constexpr double kSmallestFixedForDynamic = 0.1;
/// The property take-over shows the properties of slopes.
constexpr int kImportSlopes = 7;
/// Its rows.
enum TakeOverKey
{
    kLineTypeKey = 35,
    kLineFactorKey = 37,
    kEdgesKey = 38,
    kRatioKey = 40,
    kSpacingKey = 41,
};

QString ThreeDecimals(double value)
{
    return QString::number(value, 'f', 3);
}

bool ParseNumber(const QString& text, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}
} // namespace kxeditslopedialog

KXW_REGISTER_RESOURCES(KxEditSlopeDialog)
{
    using namespace kxw::tpl;
    using D = KxEditSlopeDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Böschung")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 250)
                    .label(D::kPrompt, u"Bitte klicken Sie die Unterkante der Böschung in der Grafik an.")
                    .at(7, 7, 206, 14)
                    .label(D::kChoiceLabel, u"&Auswahl der:")
                    .radio(D::kUpperRadio, u"&Oberkante", Group)
                    .radio(D::kLowerRadio, u"&Unterkante")
                    .check(D::kReverseCheck, u"&Oberkante umkehren")
                    .radio(D::kDynamicRadio, u"&Dynamische Schraffur; Mindestabstand (mm)", Group)
                    .radio(D::kFixedRadio, u"Fester &Abstand der Schraffen (mm)")
                    .edit(D::kMinSpacingEdit)
                    .edit(D::kSpacingEdit)
                    .label(12016, u"&Verhältnis kurz / lang")
                    .edit(D::kRatioEdit)
                    .radio(D::kSlopeRadio, u"&Böschungselement erzeugen", Group)
                    .radio(D::kSingleRadio, u"&Einzelelemente erzeugen")
                    .check(D::kEdgesVisibleCheck, u"&Oberkante/ Unterkante sichtbar")
                    .check(D::kHigherFirstCheck, u"&Vorrang für höhere Z-Koordinate")
                    .label(D::kLayerLabel, u"&Layer")
                    .dropList(KxDrawDialog::kLayerBox)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .button(KxDrawDialog::kStyleButton, u"&Stift...")
                    .label(D::kFactorLabel, u"&Faktor")
                    .edit(D::kFactorEdit)
                    .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                    .defButton(IDOK, u"OK"));
}

KXW_MAP(KxEditSlopeDialog, KxDrawDialog)
    .onControl(kxm::EN_CHANGE, KxEditSlopeDialog::kMinSpacingEdit, &KxEditSlopeDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEditSlopeDialog::kSpacingEdit, &KxEditSlopeDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEditSlopeDialog::kRatioEdit, &KxEditSlopeDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxEditSlopeDialog::kFactorEdit, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kHigherFirstCheck, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kSingleRadio, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kSlopeRadio, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kEdgesVisibleCheck, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kLowerRadio, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kUpperRadio, &KxEditSlopeDialog::OnChanged)
    .onCommand(KxEditSlopeDialog::kDynamicRadio, &KxEditSlopeDialog::OnSpacingMode)
    .onCommand(KxEditSlopeDialog::kFixedRadio, &KxEditSlopeDialog::OnSpacingMode)
    .onCommand(KxEditSlopeDialog::kReverseCheck, &KxEditSlopeDialog::OnReverse)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditSlopeDialog::OnLayerBoxChanged);

KxEditSlopeDialog::KxEditSlopeDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element)
    : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    m_nImportKind = kxeditslopedialog::kImportSlopes;
    m_bOfferOrig = 1;
    if (element && element->nType == kDrawSlope)
        ReadEditedSlope(element);
    else if (element)
        LoadNewSlopeSettings(element);
    Create(kTemplateId, view);
    if (m_pLower) ChoosePhase();
}

KxEditSlopeDialog::~KxEditSlopeDialog()
{
    KxDrawBase::FreeElement(m_pUpper);
    KxDrawBase::FreeElement(m_pLower);
}

std::unique_ptr<KxEditSlopeDialog> KxEditSlopeDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element,
                                                            KxFeedback& feedback)
{
    if (!sheet || !element || (element->nType != kDrawPolyline && element->nType != kDrawSlope)) return nullptr;
    auto dialog = std::make_unique<KxEditSlopeDialog>(view, sheet, element);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxEditSlopeDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

void KxEditSlopeDialog::LoadNewSlopeSettings(const tagDRAWDESC* line)
{
    m_pUpper = KxDrawBase::CopyElement(line, 0);
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strFactor);
    KxDialog::LoadINI(QStringLiteral("DIST"), &m_strSpacing);
    KxDialog::LoadINI(QStringLiteral("MINDIST"), &m_strMinSpacing);
    KxDialog::LoadINI(QStringLiteral("RATIO"), &m_strRatio);
    KxDialog::LoadINI(QStringLiteral("DYN"), &m_nSpacingMode);
    KxDialog::LoadINI(QStringLiteral("ZPRIO"), &m_bHigherFirst);
    KxDialog::LoadINI(QStringLiteral("COLORBYPARENT"), &m_bColorFromOrig);
    KxDialog::LoadINI(QStringLiteral("WEIGHTBYPARENT"), &m_bWeightFromOrig);
    KxDialog::LoadINI(QStringLiteral("STYLEBYPARENT"), &m_bLineTypeFromOrig);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
    LoadINI(1, kxeditslopedialog::kSection);
    m_bSaveOnOK = true;
    if (KxDrawData* data = GetData()) m_pLayer = data->GetItemLayer(data->GetCurrentItem());
    TakeLineAttributes(line);
}

void KxEditSlopeDialog::TakeLineAttributes(const tagDRAWDESC* line)
{
    if (m_bColorFromOrig || m_bWeightFromOrig) GetAttributesOf(line);
    if (!m_strLineType.isEmpty())
        if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
            m_pLineType = types->GetLineType(m_strLineType, 0);
}

void KxEditSlopeDialog::ReadEditedSlope(const tagDRAWDESC* slope)
{
    using namespace kxeditslopedialog;
    m_bColorFromOrig = m_bWeightFromOrig = m_bLineTypeFromOrig = 0;
    GetAttributesOf(slope);
    const double* d = KxDrawDesc::Slots(slope);
    m_strFactor = ThreeDecimals(d[0]);
    m_pEdited = const_cast<tagDRAWDESC*>(slope);
    m_pUpper = KxDrawBase::GetSlopeLine(slope, 1);
    m_pLower = KxDrawBase::GetSlopeLine(slope, 2);
    m_strRatio = ThreeDecimals(d[2]);
    if (d[1] >= 0.0) {
        m_nSpacingMode = 1;
        m_strSpacing = ThreeDecimals(d[1]);
        KxDialog::LoadINI(QStringLiteral("MINDIST"), &m_strMinSpacing);
    } else {
        m_nSpacingMode = 0;
        m_strMinSpacing = ThreeDecimals(std::fabs(d[1]));
        KxDialog::LoadINI(QStringLiteral("DIST"), &m_strSpacing);
    }
    LoadINI(1, kSection);
    m_bEdgesVisible = d[3] == 1.0 ? 1 : 0;
    m_dPhase = 0.0;
    m_bReverse = m_bHigherFirst = m_nOutput = 0;
    m_bSaveOnOK = false;
}

bool KxEditSlopeDialog::OnInitDialog()
{
    if (!KxDrawDialog::OnInitDialog()) return false;
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    UpdateData(false);
    EnableSpacingFields();
    m_bActive = true;
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSketch(painter); }, false);
    UpdateControls();
    InitDraw(0);
    return true;
}

void KxEditSlopeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    const bool active = m_bActive;
    m_bActive = false;
    kxw::DDX_Text(dx, kSpacingEdit, m_strSpacing);
    kxw::DDX_Text(dx, kMinSpacingEdit, m_strMinSpacing);
    kxw::DDX_Text(dx, kRatioEdit, m_strRatio);
    kxw::DDX_Text(dx, kFactorEdit, m_strFactor);
    kxw::DDX_Radio(dx, kDynamicRadio, m_nSpacingMode);
    kxw::DDX_Check(dx, kReverseCheck, m_bReverse);
    kxw::DDX_Check(dx, kHigherFirstCheck, m_bHigherFirst);
    kxw::DDX_Radio(dx, kSlopeRadio, m_nOutput);
    kxw::DDX_Check(dx, kEdgesVisibleCheck, m_bEdgesVisible);
    kxw::DDX_Radio(dx, kUpperRadio, m_nEdgeChoice);
    m_bActive = active;
}

bool KxEditSlopeDialog::ReadParams(KxSlopeStrokes::Params* params) const
{
    using kxeditslopedialog::ParseNumber;
    if (!ParseNumber(m_strSpacing, &params->spacing) || !ParseNumber(m_strMinSpacing, &params->minSpacing) ||
        !ParseNumber(m_strRatio, &params->ratio))
        return false;
    params->dynamic = m_nSpacingMode == 0;
    params->higherFirst = m_nOutput == 1 && m_bHigherFirst;
    return true;
}

void KxEditSlopeDialog::ChoosePhase()
{
    KxSlopeStrokes::Params params;
    if (!m_pLower || !ReadParams(&params)) return;
    m_dPhase = KxSlopeStrokes::FindBestPhase(m_pUpper, m_pLower, params, Feedback());
}

void KxEditSlopeDialog::OnChanged()
{
    if (!m_bActive || !UpdateData(true)) return;
    ChoosePhase();
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxEditSlopeDialog::OnSpacingMode()
{
    if (!m_bActive || !UpdateData(true)) return;
    EnableSpacingFields();
    if (m_nSpacingMode == 0 && m_strSpacing.toDouble() < kxeditslopedialog::kSmallestFixedForDynamic) {
        m_strSpacing = QStringLiteral("0.1");
        UpdateData(false);
    }
    OnChanged();
}

void KxEditSlopeDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxeditslopedialog;
    switch (key) {
    case kLineTypeKey:
        TakeLineType(source.m_pSrcSlopeLineType);
        break;
    case kLineFactorKey:
        if (std::fabs(source.m_dSrcSlopeLineFactor - m_strFactor.toDouble()) <= 1e-6) return;
        m_strFactor = ThreeDecimals(source.m_dSrcSlopeLineFactor);
        break;
    case kEdgesKey:
        m_bEdgesVisible = source.m_bSrcSlopeEdges == 1 ? 1 : 0;
        break;
    case kRatioKey:
        m_strRatio = source.m_strSrcRatio;
        break;
    case kSpacingKey:
        m_nSpacingMode = source.m_dSrcHatchSpacing < 0.0 ? 0 : 1;
        (m_nSpacingMode ? m_strSpacing : m_strMinSpacing) = ThreeDecimals(std::fabs(source.m_dSrcHatchSpacing));
        break;
    default:
        return;
    }
    if (!m_bActive) return;
    UpdateData(false);
    EnableSpacingFields();
    ChoosePhase();
}

void KxEditSlopeDialog::EnableSpacingFields()
{
    if (kxw::Wnd* field = GetDlgItem(kMinSpacingEdit)) field->EnableWindow(m_nSpacingMode == 0);
    if (kxw::Wnd* field = GetDlgItem(kSpacingEdit)) field->EnableWindow(m_nSpacingMode == 1);
}

void KxEditSlopeDialog::OnReverse()
{
    m_bReverse = IsDlgButtonChecked(kReverseCheck);
    if (tagDRAWDESC* reversed = m_pUpper ? KxDrawSheet::ReverseLine(m_pUpper) : nullptr) {
        KxDrawBase::FreeElement(m_pUpper);
        m_pUpper = reversed;
    }
    NotifyChanged(0, nullptr);
}

void KxEditSlopeDialog::UpdateControls()
{
    const bool ready = m_pLower != nullptr;
    if (kxw::Wnd* prompt = GetDlgItem(kPrompt)) prompt->ShowWindow(ready ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(ready);
    for (int id :
         {kChoiceLabel, kUpperRadio, kLowerRadio, kReverseCheck, kSlopeRadio, kEdgesVisibleCheck, kSingleRadio,
          kHigherFirstCheck, kLayerLabel, int(kLayerBox), kLayerBar, int(kStyleButton), kFactorLabel, kFactorEdit})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(ready ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* check = GetDlgItem(kEdgesVisibleCheck)) check->EnableWindow(m_nOutput == 0);
    if (kxw::Wnd* check = GetDlgItem(kHigherFirstCheck)) check->EnableWindow(m_nOutput == 1);
    if (kxw::Wnd* radio = GetDlgItem(kSingleRadio)) radio->EnableWindow(!m_pEdited);
}

void KxEditSlopeDialog::PaintSketch(QPainter& painter) const
{
    const kxw::Wnd* prompt = GetDlgItem(kPrompt);
    if (m_pLower || !prompt) return;
    const QRect frame = ScreenToClient(prompt->GetWindowRect());
    if (frame.isEmpty()) return;
    const int width = frame.width();
    const int height = frame.height();
    const int left = frame.left() + width / 12;
    const int right = frame.right() - width / 12;
    const int top = frame.bottom();
    painter.save();
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawLine(left, top, right, top);
    painter.setPen(QPen(Qt::black, 0));
    for (int stroke = 1; stroke <= 5; ++stroke) {
        const int x = frame.left() + stroke * width / 6;
        painter.drawLine(x, top, x, top + (stroke % 2 ? height / 2 : height));
    }
    painter.setPen(QPen(Qt::red, 0));
    painter.drawLine(left, top + height, right, top + height);
    painter.restore();
}

void KxEditSlopeDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags != 1 || !m_pSheet) return;
    const tagDRAWDESC* line =
        element && element->nType == kDrawPolyline
            ? element
            : m_pSheet->IdentifyElement(x, y, kxeditslopedialog::kPickDistance, nullptr, 0, 1.0, nullptr, 0, 0);
    if (!line || line == m_pUpper || line->nType != kDrawPolyline) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    Pick(line);
}

void KxEditSlopeDialog::Pick(const tagDRAWDESC* line)
{
    using kxeditslopedialog::kEqualTolerance;
    UpdateData(true);
    const bool isUpper = KxDrawBase::IsEqualElement(line, m_pUpper, nullptr, kEqualTolerance) != 0;
    if (isUpper || (m_nEdgeChoice == 0 && m_pLower)) {
        const bool isLower = m_pLower && KxDrawBase::IsEqualElement(line, m_pLower, nullptr, kEqualTolerance);
        if (!isLower && m_nEdgeChoice == 0) {
            KxDrawBase::FreeElement(m_pUpper);
            m_pUpper = KxDrawBase::CopyElement(line, 0);
            if (!m_pEdited) {
                m_pLayer = line->pLayer;
                SelectLayer(m_pLayer);
                TakeLineAttributes(line);
                ShowAttributes();
            }
        }
    } else {
        KxDrawBase::FreeElement(m_pLower);
        m_pLower = KxDrawBase::CopyElement(line, 0);
    }
    ChoosePhase();
    UpdateControls();
    NotifyChanged(0, nullptr);
    Invalidate();
}

int KxEditSlopeDialog::ShowCursor(double, double, double)
{
    if (m_pLower) return 0;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(Qt::ArrowCursor);
    return 1;
}

void KxEditSlopeDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    KxSlopeStrokes::Params params;
    if (m_pLower && ReadParams(&params)) {
        const KxSlopeStrokes::Points strokes =
            KxSlopeStrokes::Compute(m_pUpper, m_pLower, params, m_dPhase, Feedback());
        SetDcColor(dc, colour);
        for (std::int64_t i = 0; i + 1 < strokes.Count(); i += 2) {
            const auto at = [&](std::int64_t j) {
                return GetDrawPoint(strokes.x[std::size_t(j)], strokes.y[std::size_t(j)], view) - origin;
            };
            dc->MoveTo(at(i));
            dc->LineTo(at(i + 1));
        }
        RestoreDcColor(dc);
        DrawElement(m_pUpper, dc, view, origin, colour, clip);
        DrawElement(m_pLower, dc, view, origin, colour, clip);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxEditSlopeDialog::OnLayerBoxChanged()
{
    OnLayerChanged();
    NotifyChanged(0, nullptr);
}

void KxEditSlopeDialog::OnOK()
{
    using namespace kxeditslopedialog;
    KxSlopeStrokes::Params params;
    if (!m_pSheet || !m_pLower || !UpdateData(true) || !ReadParams(&params)) return;
    double factor = 1.0;
    if (!ParseNumber(m_strFactor, &factor)) return;
    if (params.spacing / kMmPerCm < KxSlopeStrokes::kSmallestSpacing) return;
    if (params.dynamic && params.minSpacing / kMmPerCm < KxSlopeStrokes::kSmallestSpacing) return;
    if (!CheckLayerIsOn()) return;
    if (m_pEdited && m_pSheet->IsLockedItem(m_pEdited)) {
        Feedback().Ask(KxSymbolElement::Module(), kTemplateId, KxSymbolElement::kWarningPicture, 0,
                       QStringLiteral("%s"), KxSymbolElement::LockedText());
        return;
    }
    m_pSheet->LockEdit(0);
    m_pSheet->ClearSelection();
    if (m_nOutput == 1 && !m_pEdited) {
        KxLineType* lineType = m_bLineTypeFromOrig ? static_cast<KxLineType*>(m_pUpper->pResource) : m_pLineType;
        if (!m_pSheet->HatchSlope(m_pUpper, m_pLower, params.dynamic ? 0.0 : params.spacing / kMmPerCm,
                                  params.ratio, params.minSpacing / kMmPerCm, m_pLayer, GetPen(m_pUpper->dwPen),
                                  lineType, factor, m_dPhase, params.higherFirst ? 1 : 0, Feedback()))
            return;
    } else {
        const KxSlopeStrokes::Points strokes =
            KxSlopeStrokes::Compute(m_pUpper, m_pLower, params, m_dPhase, Feedback());
        tagDRAWDESC* slope = KxSlopeStrokes::MakeSlope(m_pUpper, m_pLower, params, strokes, factor,
                                                       m_bEdgesVisible != 0, m_nPen, m_pLineType);
        if (!slope) return;
        SetAttributesTo(slope, m_pEdited);
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, slope, 1);
    }
    if (m_bSaveOnOK) SaveINI(1);
    EndTask();
    KxDrawDialog::OnOK();
}
