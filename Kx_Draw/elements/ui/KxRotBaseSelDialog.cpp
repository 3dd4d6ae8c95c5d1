// KxRotBaseSelDialog: turning the selection about a centre.

#include "elements/ui/KxRotBaseSelDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawTransforms.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kxrotbaseseldialog
{
const QString kSection = QStringLiteral("RotBaseSelDialog");
constexpr int kMove = 0;
constexpr int kPress = 1;
constexpr int kRelease = 2;
constexpr unsigned kLockedCheck = 10508;

double DirectionTo(const KxPoint& from, double x, double y)
{
    return KxSelectionRotation::Normalized(std::atan2(y - from.y, x - from.x) * 180.0 / std::numbers::pi);
}
} // namespace kxrotbaseseldialog

KXW_REGISTER_RESOURCES(KxRotBaseSelDialog)
{
    using D = KxRotBaseSelDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Drehen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(220, 150)
                                                     .dropList(D::kTaskBox)
                                                     .at(7, 7, 206, 60)
                                                     .label(12130, u"&Drehpunkt")
                                                     .at(7, 26, 50, 8)
                                                     .edit(D::kCentreX)
                                                     .at(60, 24, 75, 12)
                                                     .edit(D::kCentreY)
                                                     .at(138, 24, 75, 12)
                                                     .label(12125, u"&Nullrichtung (°)")
                                                     .at(7, 44, 60, 8)
                                                     .edit(D::kZero)
                                                     .at(70, 42, 60, 12)
                                                     .label(12127, u"&Zielrichtung (°)")
                                                     .at(7, 60, 60, 8)
                                                     .edit(D::kTarget)
                                                     .at(70, 58, 60, 12)
                                                     .label(D::kTurnLabel, u"")
                                                     .at(7, 76, 206, 8)
                                                     .label(12122, u"&Winkel (°)")
                                                     .at(7, 44, 60, 8)
                                                     .edit(D::kComputed, QString(), Style(kxw::ws::EsReadOnly))
                                                     .at(70, 42, 60, 12)
                                                     .label(12123, u"&Addition (°)")
                                                     .at(7, 60, 60, 8)
                                                     .edit(D::kAdded)
                                                     .at(70, 58, 60, 12)
                                                     .check(D::kTurnProperties, u"&Auch Elementeigenschaften drehen")
                                                     .at(7, 90, 200, 10)
                                                     .check(D::kFixedImages, u"Auch &fixierte Bilder drehen")
                                                     .at(7, 102, 200, 10)
                                                     .label(D::kPrompt, u"")
                                                     .at(7, 116, 206, 8)
                                                     .defButton(IDOK, u"OK")
                                                     .at(120, 130, 44, 14)
                                                     .button(IDCANCEL, u"Abbrechen")
                                                     .at(168, 130, 44, 14));
}

KXW_MAP(KxRotBaseSelDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELENDOK, KxRotBaseSelDialog::kTaskBox, &KxRotBaseSelDialog::OnTaskChanged)
    .onControl(kxm::EN_CHANGE, KxRotBaseSelDialog::kCentreX, &KxRotBaseSelDialog::OnCentreTyped)
    .onControl(kxm::EN_CHANGE, KxRotBaseSelDialog::kCentreY, &KxRotBaseSelDialog::OnCentreTyped)
    .onControl(kxm::EN_CHANGE, KxRotBaseSelDialog::kZero, &KxRotBaseSelDialog::OnAngleTyped)
    .onControl(kxm::EN_CHANGE, KxRotBaseSelDialog::kTarget, &KxRotBaseSelDialog::OnAngleTyped)
    .onControl(kxm::EN_CHANGE, KxRotBaseSelDialog::kAdded, &KxRotBaseSelDialog::OnAngleTyped)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseSelDialog::kCentreX, &KxRotBaseSelDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseSelDialog::kCentreY, &KxRotBaseSelDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseSelDialog::kZero, &KxRotBaseSelDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseSelDialog::kTarget, &KxRotBaseSelDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxRotBaseSelDialog::kAdded, &KxRotBaseSelDialog::OnFieldFocus)
    .onCommand(KxRotBaseSelDialog::kTurnProperties, &KxRotBaseSelDialog::OnAngleTyped)
    .onCommand(KxRotBaseSelDialog::kFixedImages, &KxRotBaseSelDialog::OnAngleTyped);

KxRotBaseSelDialog::KxRotBaseSelDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawDialog(kTemplateId, view)
{
    SetSheet(sheet);
    KxDialog::LoadINI(QStringLiteral("TASK"), &m_nTask);
    KxDialog::LoadINI(QStringLiteral("ROTINSIDE"), &m_bTurnProperties);
    KxDialog::LoadINI(QStringLiteral("FIXEDIMG"), &m_bFixedImages);
    LoadINI(1, kxrotbaseseldialog::kSection);
    if (sheet) m_centre = sheet->GetSelectedCentroid();
    Create(kTemplateId, view);
}

KxRotBaseSelDialog::~KxRotBaseSelDialog() = default;

std::unique_ptr<KxRotBaseSelDialog> KxRotBaseSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxRotBaseSelDialog>(view, sheet);
    task->SetTaskID(kTaskId);
    return task;
}

KxFeedback& KxRotBaseSelDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxRotBaseSelDialog::SelectionHas(std::initializer_list<unsigned> types, bool fixedImagesOnly) const
{
    if (!m_pSheet) return false;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (!e || std::find(types.begin(), types.end(), e->nType) == types.end()) continue;
        if (!fixedImagesOnly || (e->nInfo & kImageFixed)) return true;
    }
    return false;
}

bool KxRotBaseSelDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    auto* box = GetDlgItemAs<kxw::ComboBox>(kTaskBox);
    box->AddString(QStringLiteral("Drehung um Winkel"));
    if (SelectionHas({kDrawPolyline, kDrawArea, kDrawImage}))
        box->AddString(QStringLiteral("Parallel ausrichten"));
    else
        m_nTask = 0;
    box->SetCurSel(m_nTask);
    CheckDlgButton(kTurnProperties, m_bTurnProperties);
    CheckDlgButton(kFixedImages, m_bFixedImages);
    GetDlgItem(kFixedImages)->EnableWindow(SelectionHas({kDrawImage}, true));
    GetDlgItem(kTurnProperties)->EnableWindow(SelectionHas({kDrawSymbol, kDrawText, kDrawArea}));
    PostMessage(kxm::WM_COMMAND, kxrotbaseseldialog::kLockedCheck, 0);
    OnTaskChanged();
    InitDraw(0);
    return true;
}

void KxRotBaseSelDialog::OnTaskChanged()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kTaskBox)) m_nTask = std::max(0, box->GetCurSel());
    m_referencePicked = m_linePicked = false;
    m_nState = m_centreAutomatic ? 10 : 0;
    if (m_nTask == 0) m_zeroPending = m_targetPending = true;
    for (int id : {12125, int(kZero), 12127, int(kTarget), int(kTurnLabel)})
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(m_nTask == 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (int id : {12122, int(kComputed), 12123, int(kAdded)})
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(m_nTask == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
    ShowValues();
    UpdatePrompt();
}

void KxRotBaseSelDialog::ShowValues()
{
    m_writing = true;
    const KxPoint shown = m_bPlanCor || !m_pSheet ? m_centre : m_pSheet->PlanToUtm(m_centre.x, m_centre.y);
    SetDlgItemText(kCentreX, FormatDouble(shown.x, 3));
    SetDlgItemText(kCentreY, FormatDouble(shown.y, 3));
    SetDlgItemText(kZero, FormatDouble(KxSelectionRotation::Normalized(m_zero), 4));
    SetDlgItemText(kTarget, FormatDouble(KxSelectionRotation::Normalized(m_target), 4));
    SetDlgItemText(kComputed, FormatDouble(KxSelectionRotation::Normalized(m_computed), 4));
    SetDlgItemText(kAdded, FormatDouble(KxSelectionRotation::Normalized(m_added), 4));
    SetDlgItemText(kTurnLabel, QStringLiteral("Drehwinkel (°)  ") + FormatDouble(GetRotation(), 5));
    m_writing = false;
}

double KxRotBaseSelDialog::GetRotation() const
{
    if (m_nTask == 1) return m_computed + m_added;
    return KxSelectionRotation::TurnBetween(m_zero, m_target);
}

void KxRotBaseSelDialog::UpdatePrompt()
{
    QString prompt;
    m_nWanted = 0;
    if (m_nState >= 10 && m_nState < 20) {
        prompt = QStringLiteral("Drehpunkt setzen");
        m_nWanted = 2;
    } else if (m_nTask == 0) {
        if (m_nState == 0 && m_zeroPending) m_nState = 20;
        if (m_nState == 0 && m_targetPending) m_nState = 30;
        if (m_nState >= 20 && m_nState < 30) prompt = QStringLiteral("Nullrichtung festlegen");
        if (m_nState >= 30 && m_nState < 40) prompt = QStringLiteral("Zielrichtung festlegen");
    } else if (!m_referencePicked) {
        prompt = QStringLiteral("Referenzlinie anklicken");
    } else if (!m_linePicked) {
        prompt = QStringLiteral("Auszurichtende Linie anklicken");
    }
    m_strResult = prompt;
    SetDlgItemText(kPrompt, prompt);
    NotifyChanged(0, nullptr);
}

void KxRotBaseSelDialog::OnCentreTyped()
{
    if (m_writing || !m_pSheet) return;
    const KxPoint typed(GetDoubleOf(kCentreX), GetDoubleOf(kCentreY));
    m_centre = m_bPlanCor ? typed : m_pSheet->UtmToPlan(typed.x, typed.y);
    m_centreAutomatic = false;
    NotifyChanged(0, nullptr);
}

void KxRotBaseSelDialog::OnAngleTyped()
{
    if (m_writing) return;
    m_zero = GetDoubleOf(kZero);
    m_target = GetDoubleOf(kTarget);
    m_added = GetDoubleOf(kAdded);
    m_bTurnProperties = IsDlgButtonChecked(kTurnProperties);
    m_bFixedImages = IsDlgButtonChecked(kFixedImages);
    m_writing = true;
    SetDlgItemText(kTurnLabel, QStringLiteral("Drehwinkel (°)  ") + FormatDouble(GetRotation(), 5));
    m_writing = false;
    NotifyChanged(0, nullptr);
}

void KxRotBaseSelDialog::OnFieldFocus()
{
    OnFocus();
    const bool centre = HasFocus(kCentreX) || HasFocus(kCentreY);
    if (m_nTask == 1) {
        m_nState = centre ? 10 : 0;
    } else if (centre) {
        m_zeroPending = m_targetPending = false;
        m_nState = 10;
    } else if (HasFocus(kZero)) {
        m_nState = 20;
        m_targetPending = true;
    } else {
        m_nState = HasFocus(kTarget) ? 30 : 0;
    }
    UpdatePrompt();
}

void KxRotBaseSelDialog::PickLine(tagDRAWDESC* element, const KxPoint& at)
{
    const bool wantSelected = m_referencePicked;
    const bool fits =
        element && m_pSheet &&
        (element->nType == kDrawPolyline || element->nType == kDrawArea || element->nType == kDrawImage) &&
        (m_pSheet->IsSelectedElement(element) != 0) == wantSelected;
    const std::optional<KxSelectionRotation::Edge> edge =
        fits ? KxSelectionRotation::NearestEdge(element, at) : std::nullopt;
    if (!edge) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    if (!m_referencePicked) {
        m_reference = *edge;
        m_referencePicked = true;
        m_computed = 0.0;
    } else {
        m_line = *edge;
        m_computed =
            KxSelectionRotation::AlignAngle(m_reference.first, m_reference.second, m_line.first, m_line.second);
        m_linePicked = true;
    }
    ShowValues();
    UpdatePrompt();
}

void KxRotBaseSelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    using namespace kxrotbaseseldialog;
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (m_nState >= 10 && m_nState < 40) {
        if (flags == kRelease && m_nState % 10 == 1) {
            m_nState = 0;
            UpdatePrompt();
            return;
        }
        const bool press = flags == kPress && m_nState % 10 == 0;
        const bool drag = flags == kMove && m_nState % 10 == 1;
        if (!press && !drag) return;
        const int step = m_nState / 10;
        m_nState = step * 10 + 1;
        if (step == 1) {
            m_centre = KxPoint(x, y);
            m_centreAutomatic = false;
        } else if (step == 2) {
            m_zero = DirectionTo(m_centre, x, y);
            m_zeroPending = false;
        } else {
            m_target = DirectionTo(m_centre, x, y);
            m_targetPending = false;
        }
        ShowValues();
        UpdatePrompt();
        return;
    }
    if (m_nTask == 1 && flags == kPress) PickLine(element, KxPoint(x, y));
}

void KxRotBaseSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || !m_pSheet) return;
    const double turn = GetRotation();
    if (std::fabs(std::remainder(turn, 360.0)) <= 1e-6) return;
    const std::int64_t n = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = m_pSheet->GetSelectedElement(i);
        if (!e || m_pSheet->IsLockedItem(e)) continue;
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) continue;
        KxDrawTransforms::RotateBaseElement(copy, m_centre.x, m_centre.y, turn, m_bTurnProperties, m_bFixedImages);
        DrawElement(copy, dc, view, origin, colour, clip);
        KxDrawBase::FreeElement(copy);
    }
}

void KxRotBaseSelDialog::OnOK()
{
    if (!m_pSheet) return;
    OnAngleTyped();
    const bool turns = m_nTask == 1 ? (std::fabs(m_computed) > 1e-6 || std::fabs(m_added) > 1e-6)
                                    : (std::fabs(m_zero) > 1e-6 || std::fabs(m_target) > 1e-6);
    if (turns)
        KxSelectionRotation::Apply(*m_pSheet, m_centre, GetRotation(), m_bTurnProperties, m_bFixedImages, Feedback());
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
