// KxProfDelPointsDialog: the template, the range and the picked mask, the preview of the range's points and their
// deletion in the ticked stations.

#include "profile/ui/KxProfDelPointsDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace kxprofdelpointsdialog
{
// CatchCoords compares the click's flags with the second constant below; a click with other flags
// leaves range and preview as they are.
constexpr unsigned kWarning = 1085;
constexpr int kLeftPress = 1;
} // namespace kxprofdelpointsdialog

KXW_REGISTER_RESOURCES(KxProfDelPointsDialog)
{
    using D = KxProfDelPointsDialog;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // OnOK deletes after this question only when the answer is 1, so the order of the two choices
    // after the bars carries meaning.
    r.AddString(module, D::kNoRangePointText,
                QStringLiteral("Im aktuellen Profil %s konnte kein Punkt gefunden werden.\n\nIst der Punktbereich "
                               "korrekt?|&Weiter|&Abbrechen"));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Profilpunkt(e) löschen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 170)
                            .group(int(D::kLineGroup), u"Profillinie")
                            .at(7, 4, 286, 46)
                            .label(int(D::kRangeLabel), u"Punktbereich")
                            .at(13, 18, 50, 8)
                            .edit(int(B::kRangeEdit))
                            .at(66, 16, 221, 12)
                            .combo(int(B::kRefMaskCombo))
                            .at(66, 32, 60, 100)
                            .button(int(B::kInsertMaskButton), u" >> ")
                            .at(130, 31, 24, 14)
                            .button(int(B::kClearRangeButton), u" X ")
                            .at(158, 31, 24, 14)
                            .end()
                            .label(int(B::kStationPlaceholder), u"")
                            .at(7, 56, 286, 80)
                            .label(int(B::kCheckedCountText), u"")
                            .at(7, 139, 286, 8)
                            .defButton(IDOK, u"OK")
                            .at(187, 150, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(243, 150, 50, 14));
}

// Selecting and typing in the mask combo and typing in the range all lead to OnMaskChanged, so the
// preview follows each kind of input. Filling the controls can raise the same notices, which is
// why that handler tests m_bReady first.
KXW_MAP(KxProfDelPointsDialog, KxEditProfDialog)
    .onControl(kxm::CBN_SELENDOK, KxEditProfDialog::kRefMaskCombo, &KxProfDelPointsDialog::OnMaskChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditProfDialog::kRefMaskCombo, &KxProfDelPointsDialog::OnMaskChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxEditProfDialog::kRefMaskCombo, &KxProfDelPointsDialog::OnMaskChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRangeEdit, &KxProfDelPointsDialog::OnMaskChanged)
    .onCommand(KxEditProfDialog::kClearRangeButton, &KxProfDelPointsDialog::OnClearRange)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kRangeEdit, &KxProfDelPointsDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditProfDialog::kRefMaskCombo, &KxProfDelPointsDialog::OnFocus);

// The sign of lineNo tells the kind of line: below zero is an Elling line, zero and above a
// horizon. With -3 the flag m_iElling is 1, the sub-number is kept and the code is looked up for
// 3; with 3 the flag is 0 and the sub-number becomes -1, whatever the caller passed.
KxProfDelPointsDialog::KxProfDelPointsDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                             int lineSub, KxDrawDoc* doc, std::int64_t startPoint)
    : KxEditProfDialog(parent, sheet, kDialogId, doc), m_iStartPoint(startPoint)
{
    m_pProfile = profile;
    m_iLineNo = lineNo;
    m_iLineSub = lineNo < 0 ? lineSub : -1;
    m_iElling = lineNo < 0 ? 1 : 0;
    m_bUseMask = 1;
    if (lineNo < 0)
        KxObjectTypes::GetEllingCode(-lineNo, 1, 1, &m_ObjInfo);
    else
        KxObjectTypes::GetHorizonCode(lineNo, &m_ObjInfo, lineNo == 0 ? 1 : 0);
}

std::unique_ptr<KxProfDelPointsDialog> KxProfDelPointsDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                    KxProfile* profile, int lineNo, int lineSub,
                                                                    KxDrawDoc* doc, std::int64_t startPoint,
                                                                    KxFeedback& feedback)
{
    // Nothing is built without a sheet, a profile and a document; the caller gets null, as it does
    // when the window fails.
    if (!sheet || !profile || !doc) return nullptr;
    return StartTask<KxProfDelPointsDialog>(view, feedback, sheet, profile, lineNo, lineSub, doc, startPoint);
}

bool KxProfDelPointsDialog::OnInitDialog()
{
    m_strMask.clear();
    LoadINI(1, Section());
    if (!KxEditProfDialog::OnInitDialog()) return false;
    SetDlgItemText(int(kLineGroup), GetLineLabel(1, m_iLineNo, m_iLineSub));
    QString first;
    // A start point of -1 (none picked) or an index past the end of the profile is passed over
    // here, and the default mask below takes its place.
    if (m_pProfile && m_iStartPoint >= 0 && m_iStartPoint < m_pProfile->GetPointCount()) {
        QString left, right, axis, start, end;
        m_pProfile->GetPointMasks(m_iStartPoint, &left, &right, &axis, &start, &end);
        // A point has several masks; an Elling line is addressed by its start mask (S...), a
        // horizon by its left one (L...), the same letters the defaults below use.
        first = m_iElling ? start : left;
    }
    if (first.isEmpty()) first = m_iElling ? QStringLiteral("S1") : QStringLiteral("L1");
    FillPointCombo(kRefMaskCombo, &m_strPickMask, &first, nullptr, nullptr, nullptr);
    // The members go to the controls before OnMaskChanged, because that method reads the controls
    // back and would otherwise overwrite the members with what the controls held before.
    UpdateData(false);
    OnMaskChanged();
    return true;
}

void KxProfDelPointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    // The hold lies on m_bReady, the flag OnMaskChanged tests first, so a change notice raised
    // while the range edit is written does not start another exchange from inside this one.
    const ReadyHold hold(m_bReady);
    kxw::DDX_Text(dx, kRangeEdit, m_strMask);
}

void KxProfDelPointsDialog::EnableOk()
{
    // A picked mask alone is enough for OK, since the first press turns it into the range; with
    // both texts empty there is nothing to work on.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!m_strMask.isEmpty() || !m_strPickMask.isEmpty());
}

void KxProfDelPointsDialog::OnMaskChanged()
{
    if (!m_bReady) return;
    // The controls are read first: the preview and the state of OK below are both worked out from
    // m_strMask and m_strPickMask, not from the controls.
    UpdateData(true);
    FillPointCombo(kRefMaskCombo, &m_strPickMask, nullptr, nullptr, nullptr, nullptr);
    OnProfileChanged();
    EnableOk();
}

void KxProfDelPointsDialog::OnClearRange()
{
    // After the range is emptied OK can still be enabled, because the picked mask in the combo
    // counts too. The preview comes last, so that it is drawn from the emptied range.
    OnClearMask();
    EnableOk();
    OnProfileChanged();
}

void KxProfDelPointsDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                        tagDRAWDESC* element)
{
    if (flags != kxprofdelpointsdialog::kLeftPress || !m_bReady || !m_pProfile) return;
    // The typed texts are taken over before the pick changes m_strPickMask. OnMaskChanged then
    // treats the click like a choice made by hand in the combo, with preview and OK button brought
    // up to date.
    UpdateData(true);
    CatchProfilePoint(x, y, tolerance, flags, element, nullptr, nullptr, m_pProfile, &m_iLineNo, &m_iLineSub,
                      &m_strPickMask, kRefMaskCombo);
    OnMaskChanged();
}

void KxProfDelPointsDialog::OnProfileChanged()
{
    // Rebuilds the whole preview from the current line and range: old markers and point indices go
    // first, then the range is resolved again, then one marker is made per point found.
    SelectProfileLine(nullptr, nullptr, nullptr);
    DeletePreviewArray();
    m_pPreviewArray = std::make_unique<std::vector<tagDRAWDESC*>>();
    // Emptied before the early exit below, so that OnOK finds no points left over from an earlier
    // profile and asks its question instead.
    m_arrPoints.RemoveAll();
    // The preview is drawn only for a profile that belongs to the sheet's own set in the same
    // project; otherwise the drawing is refreshed without markers.
    if (!m_pProfile || !m_pProfileSet || !SameProjectProfile(*m_pProfileSet, m_pProfile)) {
        InitDraw(0);
        return;
    }
    // The range is read in capitals, so "l1-r1" gives the same points as "L1-R1". The result is a
    // list of indices into m_pProfile and is valid for that profile alone.
    m_pProfile->GetPointsFromMask(m_strMask.toUpper(), m_iLineNo, m_iLineSub, m_arrPoints, nullptr);
    // A copy is needed because m_strPickMask is handed to the fill as the text to be written,
    // while the wanted mask is passed beside it.
    const QString pick = m_strPickMask;
    FillPointCombo(kRefMaskCombo, &m_strPickMask, &pick, nullptr, nullptr, nullptr);
    // The old reference marker is deleted and its pointer cleared before the new lookup, so that
    // no freed item stays in m_pPreview when there is no reference point this time.
    KxDrawBase::DeleteDrawItems(m_pPreview[0], 0);
    m_pPreview[0] = nullptr;
    SetReferencePoint(&m_strPickMask, nullptr, nullptr, nullptr);
    if (m_pRefPoint) m_pPreview[0] = CreateMarker(m_pSheet, m_pRefPoint.get());
    for (std::int64_t k = 0; k < m_arrPoints.GetSize(); ++k) {
        const KxPoint point = m_pProfile->GetPoint(static_cast<std::int64_t>(m_arrPoints[k]), nullptr);
        if (tagDRAWDESC* marker = CreatePointMarker(m_pSheet, &point)) m_pPreviewArray->push_back(marker);
    }
    InitDraw(0);
}

void KxProfDelPointsDialog::OnOK()
{
    using namespace kxprofdelpointsdialog;
    if (!m_bReady || !m_pDoc || !UpdateData(true)) return;
    // With an empty range the first press deletes nothing. Picking L2 and pressing OK writes "L2"
    // into the range, shows its point and returns; the second press finds the range filled and
    // goes on to the deletion.
    if (m_strMask.isEmpty() && !m_strPickMask.isEmpty()) {
        m_strMask = m_strPickMask;
        UpdateData(false);
        EnableOk();
        OnProfileChanged();
        return;
    }
    m_strMask = m_strMask.toUpper();
    // m_arrPoints holds the hits in the profile on display, while the deletion runs over the
    // ticked stations. No hit here therefore leads to a question and not to a stop.
    if (m_arrPoints.GetSize() == 0 && Feedback().Ask(Module(), GetHelpID(), kWarning, 0, kNoRangePointText,
                                                     m_pSheet ? m_pSheet->GetName() : QString()) != 1)
        return;
    // With no station collected the task stays open and the focus goes to the station list, where
    // the user can tick one.
    if (CollectStations(-1, KxCoreServices::Get().GetReports(1), nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    DeleteRangePoints();
    m_pDoc->RemoveProfilePoints(m_pProfile, m_iLineNo, m_iLineSub, m_strMask, m_arrSheets);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    // Reached only after the deletion; the earlier exits leave the task running and the settings
    // unsaved.
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
