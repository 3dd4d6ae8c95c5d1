// KxProfPointEditDialog: the template, the reference of the point's mask, the preview of the moved point, the clicks
// that give the shifts and the move in the ticked stations.

#include "profile/ui/KxProfPointEditDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxprofpointeditdialog
{
constexpr unsigned kWarning = 1085;
constexpr int kLeftPress = 1;
/// The plan type of a cross section.
constexpr int kCrossSections = 3;

double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxprofpointeditdialog

KXW_REGISTER_RESOURCES(KxProfPointEditDialog)
{
    using D = KxProfPointEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kDistShiftTexts,
                QStringLiteral("&Verschiebung des Abstands (m)|&Verschiebung der Station (m)"));
    r.AddString(module, D::kReferenceTexts, QStringLiteral("Links|Achse|Rechts|Start|Ende"));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Profilpunkt bearbeiten")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 170)
                            .group(-1, u"Konstruktion")
                            .at(7, 4, 170, 50)
                            .label(int(D::kDistShiftLabel), u"&Verschiebung des Abstands (m)")
                            .at(13, 18, 100, 8)
                            .edit(int(D::kDistShiftEdit))
                            .at(116, 16, 55, 12)
                            .label(-1, u"Verschiebung in &Höhe (m)")
                            .at(13, 36, 100, 8)
                            .edit(int(D::kHeightShiftEdit))
                            .at(116, 34, 55, 12)
                            .end()
                            .group(-1, u"Eigenschaften")
                            .at(7, 58, 170, 68)
                            .label(-1, u"&Bezug")
                            .at(13, 72, 40, 8)
                            .dropList(int(D::kReferenceCombo))
                            .at(56, 70, 60, 60)
                            .label(int(D::kMaskLabel), u"")
                            .at(122, 72, 49, 8)
                            .label(-1, u"Punkt&name")
                            .at(13, 90, 40, 8)
                            .edit(int(KxEditProfDialog::kPointNameEdit))
                            .at(56, 88, 115, 12)
                            .button(int(KxEditProfDialog::kPointTypeButton), u"&Punktart...")
                            .at(56, 106, 60, 14)
                            .picture(int(KxEditProfDialog::kPointTypePreview))
                            .at(122, 106, 20, 14)
                            .end()
                            .label(int(KxEditProfDialog::kStationPlaceholder), u"")
                            .at(183, 8, 110, 118)
                            .label(int(KxEditProfDialog::kCheckedCountText), u"")
                            .at(183, 130, 110, 8)
                            .defButton(IDOK, u"OK")
                            .at(187, 150, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(243, 150, 50, 14));
}

KXW_MAP(KxProfPointEditDialog, KxEditProfDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfPointEditDialog::kReferenceCombo, &KxProfPointEditDialog::OnReferenceChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfPointEditDialog::kReferenceCombo, &KxProfPointEditDialog::OnReferenceChanged)
    .onControl(kxm::EN_CHANGE, KxProfPointEditDialog::kDistShiftEdit, &KxProfPointEditDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxProfPointEditDialog::kHeightShiftEdit, &KxProfPointEditDialog::OnValueChanged)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfPointEditDialog::OnPointTypeButton);

QString KxProfPointEditDialog::MaskOfReference(int elling, int reference, const QString& left, const QString& right,
                                               const QString& axis, const QString& start, const QString& end)
{
    if (elling) {
        if (reference == 0) return start;
        if (reference == 1) return end;
        return QString();
    }
    if (reference == 0) return left;
    if (reference == 1) return axis;
    if (reference == 2) return right;
    return QString();
}

KxProfPointEditDialog::KxProfPointEditDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int pointIndex,
                                             KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc), m_iPointIndex(pointIndex)
{
    m_pProfile = profile;
    if (!profile || pointIndex < 0 || pointIndex >= profile->GetPointCount()) return;
    m_iLineNo = PointLine(*profile, pointIndex, &m_iLineSub);
    m_iElling = m_iLineNo < 0 ? 1 : 0;
    m_strPointName = profile->GetPointName(pointIndex).trimmed();
    profile->GetPointInfo(pointIndex, m_ObjInfo);
    profile->GetPointMasks(pointIndex, &m_strLeft, &m_strRight, &m_strAxis, &m_strStart, &m_strEnd);
}

std::unique_ptr<KxProfPointEditDialog> KxProfPointEditDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                    KxProfile* profile, int pointIndex, KxDrawDoc* doc,
                                                                    KxFeedback& feedback)
{
    if (!sheet || !profile || !doc || pointIndex < 0) return nullptr;
    return StartTask<KxProfPointEditDialog>(view, feedback, sheet, profile, pointIndex, doc);
}

QString KxProfPointEditDialog::CurrentMask() const
{
    return MaskOfReference(m_iElling, m_iReference, m_strLeft, m_strRight, m_strAxis, m_strStart, m_strEnd);
}

bool KxProfPointEditDialog::OnInitDialog()
{
    m_strDistShift = QStringLiteral("0.000");
    m_strHeightShift = QStringLiteral("0.000");
    m_iReference = 0;
    KxDialog::LoadINI(QStringLiteral("EDITREF"), &m_iReference);
    LoadINI(1, Section());
    if (!KxEditProfDialog::OnInitDialog()) return false;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceCombo)) {
        combo->ResetContent();
        const QStringList parts = kxw::LoadString(kReferenceTexts).split(u'|');
        const int first = m_iElling ? 3 : 0;
        const int count = m_iElling ? 2 : 3;
        for (int i = first; i < first + count && i < parts.size(); ++i)
            combo->AddString(parts[i]);
        if (m_iReference < 0 || m_iReference >= count) m_iReference = 0;
        combo->SetCurSel(m_iReference);
    }
    OnReferenceChanged();
    const QStringList labels = kxw::LoadString(kDistShiftTexts).split(u'|');
    const bool cross = m_pProfileSet && m_pProfileSet->GetType() == kxprofpointeditdialog::kCrossSections;
    if (labels.size() > 1) SetDlgItemText(int(kDistShiftLabel), labels[cross ? 0 : 1]);
    if (m_OldPos.Valid() && m_pSheet) {
        const KxPoint moved = NewPosition();
        const KxPoint plan = m_pSheet->UtmToPlan(moved.x, moved.y);
        CatchCoords(plan.x, plan.y, 0.0, kxprofpointeditdialog::kLeftPress, nullptr, 0.0, nullptr);
    }
    if (auto* name = GetDlgItemAs<kxw::Edit>(kPointNameEdit)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    if (kxw::Wnd* button = GetDlgItem(int(kPointTypeButton))) button->EnableWindow(m_iLineNo == 0);
    return true;
}

void KxProfPointEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    const ReadyHold hold(m_bReady);
    kxw::DDX_Text(dx, kDistShiftEdit, m_strDistShift);
    kxw::DDX_Text(dx, kHeightShiftEdit, m_strHeightShift);
    kxw::DDX_Text(dx, kPointNameEdit, m_strPointName);
}

void KxProfPointEditDialog::OnReferenceChanged()
{
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kReferenceCombo); combo && combo->GetCurSel() >= 0)
        m_iReference = combo->GetCurSel();
    SetDlgItemText(int(kMaskLabel), CurrentMask());
    OnProfileChanged();
}

bool KxProfPointEditDialog::FindMaskPoint(KxPoint* point)
{
    const QString mask = CurrentMask();
    if (mask.isEmpty() || !m_pProfile) return false;
    SetReferencePoint(&mask, nullptr, nullptr, nullptr);
    if (!m_pRefPoint || !m_pRefPoint->Valid()) return false;
    *point = *m_pRefPoint;
    return true;
}

KxPoint KxProfPointEditDialog::NewPosition() const
{
    if (!m_OldPos.Valid()) return KxPoint();
    return KxPoint(m_OldPos.x + kxprofpointeditdialog::Number(m_strDistShift),
                   m_OldPos.y + kxprofpointeditdialog::Number(m_strHeightShift));
}

void KxProfPointEditDialog::OnProfileChanged()
{
    DeletePreviews();
    if (!m_pProfile || !m_pProfileSet || !SameProjectProfile(*m_pProfileSet, m_pProfile)) {
        InitDraw(0);
        return;
    }
    KxPoint old;
    if (!FindMaskPoint(&old)) {
        m_OldPos = KxPoint();
        InitDraw(0);
        return;
    }
    m_OldPos = old;
    SelectProfileLine(nullptr, nullptr, nullptr);
    OnValueChanged();
}

void KxProfPointEditDialog::OnValueChanged()
{
    if (!GetSafeHwnd() || !m_OldPos.Valid()) return;
    if (m_bReady) UpdateData(true);
    const KxPoint moved = NewPosition();
    if (!moved.Valid()) return;
    for (int slot : {0, 3}) {
        KxDrawBase::DeleteDrawItems(m_pPreview[static_cast<std::size_t>(slot)], 0);
        m_pPreview[static_cast<std::size_t>(slot)] = nullptr;
    }
    KxPoint reference;
    if (FindMaskPoint(&reference)) m_pPreview[0] = CreateMarker(m_pSheet, &reference);
    m_pPreview[3] = CreatePointMarker(m_pSheet, &moved);
    InitDraw(0);
}

void KxProfPointEditDialog::CatchCoords(double x, double y, double, int flags, const QString*, double, tagDRAWDESC*)
{
    if (flags != kxprofpointeditdialog::kLeftPress || !m_pSheet || !m_OldPos.Valid()) return;
    const KxPoint click = m_pSheet->PlanToUtm(x, y);
    m_strDistShift = FormatDouble(click.x - m_OldPos.x, 4, 0, 0);
    m_strHeightShift = FormatDouble(click.y - m_OldPos.y, 4, 0, 0);
    {
        const ReadyHold hold(m_bReady);
        SetDlgItemText(int(kDistShiftEdit), m_strDistShift);
        SetDlgItemText(int(kHeightShiftEdit), m_strHeightShift);
    }
    OnValueChanged();
}

void KxProfPointEditDialog::OnPointTypeButton()
{
    OnPointType();
    OnFocus();
}

void KxProfPointEditDialog::OnOK()
{
    using namespace kxprofpointeditdialog;
    if (!m_bReady || !m_pDoc || !UpdateData(true)) return;
    const QString name = PointNameOrDefault(m_strPointName);
    const QString sheetName = m_pSheet ? m_pSheet->GetName() : QString();
    if (!NewPosition().Valid() && Feedback().Ask(Module(), 0, kWarning, 0, kNoPointText, sheetName) != 1) return;
    const QString mask = CurrentMask();
    KxPoint found;
    if (!FindMaskPoint(&found) && Feedback().Ask(Module(), 0, kWarning, 0, kNoMaskPointText, mask, sheetName) != 1)
        return;
    if (CollectStations(-1, nullptr, nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    m_pDoc->ReplaceProfPoint(m_pProfile, mask, Number(m_strDistShift), Number(m_strHeightShift), name.left(16),
                             &m_ObjInfo, m_arrSheets);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
