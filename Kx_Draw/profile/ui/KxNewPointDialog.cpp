// KxNewPointDialog: the inputs of a new point with a distance and a height, its markers and its clicks.

#include "profile/ui/KxNewPointDialog.h"

#include "api/KxProfileSet.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

namespace kxnewpointdialog
{
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxnewpointdialog

KXW_MAP(KxNewPointDialog, KxEditProfDialog)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kDistEdit, &KxNewPointDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kElevEdit, &KxNewPointDialog::OnValueChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditProfDialog::kDistModeCombo, &KxNewPointDialog::OnModeChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditProfDialog::kElevModeCombo, &KxNewPointDialog::OnModeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditProfDialog::kDistModeCombo, &KxNewPointDialog::OnModeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditProfDialog::kElevModeCombo, &KxNewPointDialog::OnModeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditProfDialog::kRefMaskCombo, &KxNewPointDialog::OnRefPointChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxEditProfDialog::kRefMaskCombo, &KxNewPointDialog::OnRefPointChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRefLineEdit, &KxNewPointDialog::OnRefLineChanged)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kRefLineEdit, &KxNewPointDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kDistEdit, &KxNewPointDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kElevEdit, &KxNewPointDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditProfDialog::kRefMaskCombo, &KxNewPointDialog::OnFocus);

KxNewPointDialog::KxNewPointDialog(kxw::Wnd* parent, KxDrawSheet* sheet, unsigned dialogId, KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, dialogId, doc)
{
}

kxw::Dlg& KxNewPointDialog::PlacementGroup(kxw::Dlg& dialog, const char16_t* title, int x, int y, int refPointLabel)
{
    return dialog.group(-1, title)
        .at(x, y, 190, 92)
        .label(-1, u"&Abstand (m)")
        .at(x + 6, y + 15, 45, 8)
        .dropList(int(kDistModeCombo))
        .at(x + 53, y + 13, 70, 60)
        .edit(int(kDistEdit))
        .at(x + 127, y + 13, 57, 12)
        .label(-1, u"&Höhe (m)")
        .at(x + 6, y + 33, 45, 8)
        .dropList(int(kElevModeCombo))
        .at(x + 53, y + 31, 70, 60)
        .edit(int(kElevEdit))
        .at(x + 127, y + 31, 57, 12)
        .group(-1, u"Bezugspunkt")
        .at(x + 6, y + 48, 178, 38)
        .label(-1, u"Profil&linie:")
        .at(x + 12, y + 64, 40, 8)
        .edit(int(kRefLineEdit))
        .at(x + 53, y + 62, 40, 12)
        .label(refPointLabel, u"&Punkt:")
        .at(x + 99, y + 64, 26, 8)
        .combo(int(kRefMaskCombo))
        .at(x + 127, y + 62, 50, 100)
        .end()
        .end();
}

void KxNewPointDialog::ReadNewPointInputs(double* dist, double* elev)
{
    *dist = kxnewpointdialog::Number(GetDlgItemText(int(kDistEdit)));
    *elev = kxnewpointdialog::Number(GetDlgItemText(int(kElevEdit)));
    m_strRefLine = GetDlgItemText(int(kRefLineEdit));
    int lineNo = kNoLine;
    int lineSub = -1;
    ParseLineCode(m_strRefLine, &lineNo, &lineSub);
    // Elling position 99 and horizon 99 name no line here: the remembered reference stays.
    const bool keep = lineNo < -98 || lineNo > 98 ||
                      (m_pRefProfile && lineNo == m_iRefLineNo && (lineNo >= 0 || lineSub == m_iRefLineSub));
    if (keep) return;
    m_pRefProfile = FindProfileWithLine(lineNo, lineSub, nullptr);
    m_iRefLineNo = lineNo;
    m_iRefLineSub = lineSub;
}

bool KxNewPointDialog::CalcNewPoint(KxPoint* point)
{
    if (!m_pProfileSet) return false;
    return m_pProfileSet->CalcNewPoint(m_dDist, m_dElev, m_iDistMode, m_iElevMode, m_pRefProfile, m_iRefLineNo,
                                       m_iRefLineSub, m_strRefMask, nullptr, point) != 0 &&
           point->Valid();
}

bool KxNewPointDialog::UpdatePoint()
{
    if (!GetSafeHwnd() || !m_bReady) return false;
    ReadNewPointInputs(&m_dDist, &m_dElev);
    if (m_pRefProfile)
        FillPointCombo(kRefMaskCombo, &m_strRefMask, nullptr, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    DeletePreviews();
    if (m_bUseRefPoint && m_pRefProfile) {
        SetReferencePoint(&m_strRefMask, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
        if (m_pRefPoint) m_pPreview[0] = CreateMarker(m_pSheet, m_pRefPoint.get());
    }
    KxPoint point;
    if (CalcNewPoint(&point)) {
        m_pPreview[3] = CreatePointMarker(m_pSheet, &point);
        m_LastPoint = point;
    }
    return true;
}

void KxNewPointDialog::StartHeightWithoutGradient()
{
    if (m_iElevMode != 1 || AxisElevation(nullptr) || !m_pSheet || !m_pProfileSet) return;
    double width = 0.0;
    double height = 0.0;
    m_pProfileSet->GetPlanSize(&width, &height);
    m_strElev = FormatDouble(m_pSheet->PlanToUtm(width / 2.0, height / 2.0).y, 3, 0, 0);
}

bool KxNewPointDialog::LostReference() const
{
    return m_bUseRefPoint && m_pRefProfile && m_pProfileSet && !SameProjectProfile(*m_pProfileSet, m_pRefProfile);
}

void KxNewPointDialog::OnModeChanged()
{
    if (!m_bReady) return;
    InitModeCombos(0);
    OnValueChanged();
}

void KxNewPointDialog::OnRefLineChanged()
{
    if (!m_bReady) return;
    m_pRefProfile = nullptr;
    OnValueChanged();
}

void KxNewPointDialog::OnRefPointChanged()
{
    if (!m_bReady) return;
    if (m_pRefProfile)
        FillPointCombo(kRefMaskCombo, &m_strRefMask, nullptr, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    else if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kRefMaskCombo))
        m_strRefMask = combo->GetText().toUpper();
    OnValueChanged();
}

void KxNewPointDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                   tagDRAWDESC* element)
{
    if (!m_bReady) return;
    if (CatchNewPointCoords(x, y, tolerance, flags, element)) OnValueChanged();
}
