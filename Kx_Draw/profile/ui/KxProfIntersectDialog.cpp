// KxProfIntersectDialog: the template, the inputs of the intersection, the previews, the clicks and the addition of
// the chosen intersection in the ticked stations.

#include "profile/ui/KxProfIntersectDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "profile/ui/KxProfAddLRDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

#include <cmath>

namespace kxprofintersectdialog
{
using D = KxProfIntersectDialog;
constexpr unsigned kHelpId = 0;
constexpr unsigned kWarning = 1085;
constexpr int kLeftPress = 1;
constexpr int kLineCodeLength = 7;
/// The largest line number of a typed code that names a line of its own.
constexpr int kLastOwnLine = 98;
/// A value that leaves a construction line where it is.
constexpr double kUnset = 1e100;

// Piece of the text list registered under kTexts: 0 and 1 name the sides of a horizon, 2 and 3
// those of an Elling line, 4 and 5 the two modes. The pieces are addressed by position, so a new
// text belongs at the end of the list.
QString Part(int index)
{
    return KxEditProfDialog::StringPart(D::kTexts, index);
}


/// "%c1-%c1" of the whole line (start and end of an Elling line, left and right of a horizon).
QString WholeLine(int lineNo)
{
    const bool elling = lineNo < 0;
    return QString(KxProfile::GetPointMask(elling ? 3 : 0)) + QStringLiteral("1-") +
           QString(KxProfile::GetPointMask(elling ? 4 : 1)) + QLatin1Char('1');
}

/// "%c1" of the first point (start of an Elling line, left of a horizon).
QString FirstPoint(int lineNo)
{
    return QString(KxProfile::GetPointMask(lineNo < 0 ? 3 : 0)) + QLatin1Char('1');
}
} // namespace kxprofintersectdialog

// The range group and the point group take up the same rectangle at (13, 32); ShowModeControls
// shows the one that fits the mode. The two radio buttons and the line label have no text here,
// since theirs depends on the edited line and is set in OnInitDialog.
KXW_REGISTER_RESOURCES(KxProfIntersectDialog)
{
    using kxprofintersectdialog::D;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kTexts,
                QStringLiteral("Nach links|Nach rechts|Bis zum Anfang|Bis zum Ende|Profillinie|Linie durch Punkt"));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Schnitt zweier Profillinien")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(340, 262)
                            .group(-1, u"Konstruktion")
                            .at(7, 4, 206, 156)
                            .label(-1, u"&Schnitt mit")
                            .at(13, 18, 40, 8)
                            .dropList(int(D::kModeCombo))
                            .at(55, 16, 90, 60)
                            .edit(int(D::kCutLineEdit))
                            .at(150, 16, 56, 12)
                            .group(int(D::kRangeGroup), u"")
                            .at(13, 32, 194, 32)
                            .check(int(D::kRangeCheck), u"Punktbereich")
                            .at(19, 44, 58, 10)
                            .edit(int(B::kRangeEdit))
                            .at(80, 42, 50, 12)
                            .button(int(B::kInsertMaskButton), u" >> ")
                            .at(132, 42, 16, 12)
                            .combo(int(D::kRangePointCombo))
                            .at(150, 42, 36, 100)
                            .button(int(B::kClearRangeButton), u" X ")
                            .at(188, 42, 14, 12)
                            .end()
                            .group(int(D::kPointGroup), u"Profilpunkt")
                            .at(13, 32, 194, 32)
                            .label(int(D::kRefLineLabel), u"Profil&linie:")
                            .at(19, 44, 36, 8)
                            .edit(int(B::kRefLineEdit))
                            .at(56, 42, 36, 12)
                            .label(int(D::kRefPointLabel), u"&Punkt:")
                            .at(96, 44, 24, 8)
                            .combo(int(D::kRefPointCombo))
                            .at(122, 42, 40, 100)
                            .end()
                            .label(int(D::kInclineLabel), u"&Neigung:")
                            .at(13, 70, 40, 8)
                            .edit(int(D::kInclineEdit))
                            .at(55, 68, 60, 12)
                            .dropList(int(D::kOffsetKindCombo))
                            .at(13, 86, 90, 60)
                            .edit(int(D::kOffsetEdit))
                            .at(108, 86, 50, 12)
                            .check(int(D::kExtendCutCheck), u"Linie an beiden Enden verlängern")
                            .at(13, 102, 190, 10)
                            .check(int(D::kInsertCheck), u"Schnittpunkt einfügen")
                            .at(13, 114, 190, 10)
                            .label(-1, u"&Schnittpunkt")
                            .at(13, 130, 50, 8)
                            .combo(int(B::kLabelCombo))
                            .at(65, 128, 60, 100)
                            .label(int(D::kLineLabel), u"")
                            .at(13, 146, 190, 8)
                            .end()
                            .check(int(D::kCutCheck), u"Löschen ab Schnittpunkt")
                            .at(13, 166, 100, 10)
                            .radio(int(D::kCutBeforeRadio), u"", kxw::tpl::Group)
                            .at(118, 166, 46, 10)
                            .radio(int(D::kCutAfterRadio), u"")
                            .at(166, 166, 46, 10)
                            .check(int(D::kExtendLineCheck), u"Linie an beiden Enden verlängern")
                            .at(13, 180, 190, 10)
                            .group(-1, u"Eigenschaften")
                            .at(7, 196, 206, 32)
                            .label(-1, u"Punkt&name")
                            .at(13, 211, 45, 8)
                            .edit(int(B::kPointNameEdit))
                            .at(60, 209, 60, 12)
                            .button(int(B::kPointTypeButton), u"&Punktart...")
                            .at(125, 208, 50, 14)
                            .picture(int(B::kPointTypePreview))
                            .at(180, 208, 20, 14)
                            .end()
                            .label(int(B::kStationPlaceholder), u"")
                            .at(219, 8, 114, 210)
                            .label(int(B::kCheckedCountText), u"")
                            .at(219, 222, 114, 8)
                            .defButton(IDOK, u"OK")
                            .at(227, 242, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(283, 242, 50, 14));
}

// Most inputs that change the crossings run through OnIntersectionInputChanged, which refills the
// list of intersections and ends in OnValueChanged. The incline and the side to cut go to
// OnValueChanged directly. The line code has a handler of its own, because a new line also needs a
// new range and new points to choose from.
KXW_MAP(KxProfIntersectDialog, KxEditProfDialog)
    .onControl(kxm::EN_CHANGE, KxProfIntersectDialog::kCutLineEdit, &KxProfIntersectDialog::OnCutLineChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRefLineEdit, &KxProfIntersectDialog::OnCutLineChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfIntersectDialog::kModeCombo, &KxProfIntersectDialog::OnCutLineChanged)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfIntersectDialog::OnPointType)
    .onCommand(KxProfIntersectDialog::kCutCheck, &KxProfIntersectDialog::OnCutFlagChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfIntersectDialog::kOffsetKindCombo,
               &KxProfIntersectDialog::OnIntersectionInputChanged)
    .onControl(kxm::EN_CHANGE, KxProfIntersectDialog::kOffsetEdit, &KxProfIntersectDialog::OnOffsetChanged)
    .onCommand(KxProfIntersectDialog::kRangeCheck, &KxProfIntersectDialog::OnRangeFlagChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfIntersectDialog::kRangePointCombo, &KxProfIntersectDialog::OnRangeChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfIntersectDialog::kRangePointCombo, &KxProfIntersectDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxEditProfDialog::kRangeEdit, &KxProfIntersectDialog::OnRangeChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxEditProfDialog::kLabelCombo, &KxProfIntersectDialog::OnIntersectionInputChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEditProfDialog::kLabelCombo, &KxProfIntersectDialog::OnIntersectionChosen)
    .onCommand(KxProfIntersectDialog::kExtendCutCheck, &KxProfIntersectDialog::OnIntersectionInputChanged)
    .onCommand(KxProfIntersectDialog::kExtendLineCheck, &KxProfIntersectDialog::OnIntersectionInputChanged)
    .onCommand(KxProfIntersectDialog::kCutBeforeRadio, &KxProfIntersectDialog::OnValueChanged)
    .onCommand(KxProfIntersectDialog::kCutAfterRadio, &KxProfIntersectDialog::OnValueChanged)
    .onControl(kxm::CBN_SELCHANGE, KxProfIntersectDialog::kRefPointCombo, &KxProfIntersectDialog::OnRefPointChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfIntersectDialog::kRefPointCombo, &KxProfIntersectDialog::OnRefPointChanged)
    .onControl(kxm::EN_CHANGE, KxProfIntersectDialog::kInclineEdit, &KxProfIntersectDialog::OnValueChanged)
    .onCommand(KxEditProfDialog::kInsertMaskButton, &KxProfIntersectDialog::OnInsertRangePoint)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kRefLineEdit, &KxProfIntersectDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfIntersectDialog::kCutLineEdit, &KxProfIntersectDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfIntersectDialog::kInclineEdit, &KxProfIntersectDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfIntersectDialog::kRangePointCombo, &KxProfIntersectDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditProfDialog::kLabelCombo, &KxProfIntersectDialog::OnFocus)
    .onControl(kxm::CBN_SETFOCUS, KxProfIntersectDialog::kRefPointCombo, &KxProfIntersectDialog::OnFocus);

// The edited line is set before the dialog is shown, as OnInitDialog enables its controls by line
// number. The point name is proposed for the number after the last point: with 12 points it is
// asked for number 13.
KxProfIntersectDialog::KxProfIntersectDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                             int lineSub, KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    SetEditedLine(profile, lineNo, lineSub);
    if (profile) {
        profile->SetPointName(static_cast<int>(profile->GetPointCount()) + 1, m_strPointName, profile->GetStation());
        m_strPointName = m_strPointName.trimmed();
    }
    m_nWanted = 0;
}

std::unique_ptr<KxProfIntersectDialog> KxProfIntersectDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet,
                                                                    KxProfile* profile, int lineNo, int lineSub,
                                                                    KxDrawDoc* doc, KxFeedback& feedback)
{
    // Nothing is started without a sheet, a profile and a document; the caller then gets a null
    // pointer. Otherwise the caller owns the dialog.
    if (!sheet || !profile || !doc) return nullptr;
    return StartTask<KxProfIntersectDialog>(view, feedback, sheet, profile, lineNo, lineSub, doc);
}

bool KxProfIntersectDialog::OnInitDialog()
{
    using namespace kxprofintersectdialog;
    // These values must stand before the LoadINI calls, which write the stored settings over them.
    m_strIncline = QStringLiteral("0°");
    m_strRefLine = LineLabel(0, 0, -1);
    m_iParType = 0;
    m_strParallel = QStringLiteral("0.000");
    m_bUseRefPoint = 0;
    m_strLabel = QStringLiteral("1SP");
    KxDialog::LoadINI(QStringLiteral("MODE"), &m_iMode);
    KxDialog::LoadINI(QStringLiteral("CUTPROF"), &m_bCut);
    KxDialog::LoadINI(QStringLiteral("CUTRIGHT"), &m_iCutSide);
    KxDialog::LoadINI(QStringLiteral("CUTINSERT"), &m_bInsert);
    KxDialog::LoadINI(QStringLiteral("EXTENDLINE1"), &m_bExtendLine);
    KxDialog::LoadINI(QStringLiteral("EXTENDLINE2"), &m_bExtendCut);
    KxDialog::LoadINI(QStringLiteral("GRAD"), &m_strIncline);
    KxDialog::LoadINI(QStringLiteral("PROFLINO"), &m_strRefLine);
    KxDialog::LoadINI(QStringLiteral("PARTYPE"), &m_iParType);
    KxDialog::LoadINI(QStringLiteral("PARALL"), &m_strParallel);
    KxDialog::LoadINI(QStringLiteral("USEMASKCOVER"), &m_bUseRefPoint);
    LoadINI(1, Section());
    // A stored mode or kind outside 0 and 1 falls back to 0. Both are used as combo positions, and
    // the mode also decides which edit holds the line code.
    if (m_iMode < 0 || m_iMode > 1) m_iMode = 0;
    if (m_iParType < 0 || m_iParType > 1) m_iParType = 0;
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // The handlers return at once while this is 0, so filling the combos and edits starts no
    // calculation on half-set controls. It has to be 1 again before the handlers are called below,
    // or those calls would do nothing.
    m_bReady = 0;
    if (auto* name = GetDlgItemAs<kxw::Edit>(kPointNameEdit)) {
        name->SetLimitText(KxPointArray::GetNameMaxLen());
        name->EnableWindow(m_iLineNo >= 0);
    }
    if (kxw::Wnd* button = GetDlgItem(kPointTypeButton)) button->EnableWindow(m_iLineNo == 0);
    if (auto* code = GetDlgItemAs<kxw::Edit>(kCutLineEdit)) code->SetLimitText(kLineCodeLength);
    if (auto* mode = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) {
        mode->AddString(Part(4));
        mode->AddString(Part(5));
        mode->SetCurSel(m_iMode);
    }
    if (auto* kind = GetDlgItemAs<kxw::ComboBox>(kOffsetKindCombo)) {
        const QStringList kinds = kxw::LoadString(kOffsetTexts).split(u'|');
        kind->AddString(kinds.value(0));
        kind->AddString(kinds.value(1));
        kind->SetCurSel(m_iParType);
    }
    if (auto* label = GetDlgItemAs<kxw::ComboBox>(kLabelCombo)) label->SetText(m_strLabel);
    SetDlgItemText(kCutBeforeRadio, Part(m_iElling ? 2 : 0));
    SetDlgItemText(kCutAfterRadio, Part(m_iElling ? 3 : 1));
    SetDlgItemText(kLineLabel, GetLineLabel(1, m_iLineNo, m_iLineSub));
    ShowValues();
    m_bReady = 1;
    // The handlers are called by hand to bring the dependent state in line with the loaded values:
    // range and point lists, the offset flag, the enabled controls and the previews.
    OnCutLineChanged();
    OnOffsetChanged();
    OnRangeFlagChanged();
    ParseIntersectionLabel(m_strLabel, &m_iCutIndex, &m_iCutDir);
    OnCutFlagChanged();
    return true;
}

void KxProfIntersectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    // One member serves two edits, chosen by the mode. Whoever changes m_iMode must first move the
    // text to the other edit, as ReadIntersectInputs does; otherwise the next exchange reads the
    // wrong field.
    kxw::DDX_Text(dx, m_iMode == 1 ? kRefLineEdit : kCutLineEdit, m_strRefLine);
    kxw::DDX_Text(dx, kPointNameEdit, m_strPointName);
    kxw::DDX_Check(dx, kCutCheck, m_bCut);
    kxw::DDX_Check(dx, kInsertCheck, m_bInsert);
    kxw::DDX_Check(dx, kExtendLineCheck, m_bExtendLine);
    kxw::DDX_Check(dx, kExtendCutCheck, m_bExtendCut);
    kxw::DDX_Check(dx, kRangeCheck, m_bUseRefPoint);
    // The value is the position within the radio group: 0 for cutting before the intersection, 1
    // for cutting after it. This relies on kCutBeforeRadio carrying the group flag in the template
    // and on kCutAfterRadio following it.
    kxw::DDX_Radio(dx, kCutBeforeRadio, m_iCutSide);
    kxw::DDX_Text(dx, kOffsetEdit, m_strParallel);
    kxw::DDX_Text(dx, kInclineEdit, m_strIncline);
    kxw::DDX_Text(dx, kRangeEdit, m_strRange);
    kxw::DDX_CBString(dx, kLabelCombo, m_strLabel);
}

// ---- Inputs -------------------------------------------------------------------------------------------------------

void KxProfIntersectDialog::ReadIntersectInputs()
{
    using namespace kxprofintersectdialog;
    // The mode is settled before UpdateData(true), because DoDataExchange picks the edit of the
    // line code by m_iMode. With no selection in the combo the former mode stays.
    if (auto* mode = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) {
        const int selected = mode->GetCurSel();
        if (selected != m_iMode && selected >= 0) {
            // The code travels with the mode into the other edit.
            m_strRefLine = GetDlgItemText(m_iMode == 1 ? kRefLineEdit : kCutLineEdit);
            m_iMode = selected;
            SetDlgItemText(m_iMode == 1 ? kRefLineEdit : kCutLineEdit, m_strRefLine);
        }
    }
    UpdateData(true);
    int lineNo = kNoLine;
    int lineSub = -1;
    ParseLineCode(&lineNo, &lineSub);
    const bool remembered = m_pRefProfile && (lineNo < -kLastOwnLine || lineNo > kLastOwnLine || lineNo == m_iRefLineNo);
    m_pCutProfile = remembered ? m_pRefProfile : FindProfileWithLine(lineNo, lineSub, nullptr);
    m_iCutLineNo = remembered ? m_iRefLineNo : lineNo;
    m_iCutLineSub = remembered ? m_iRefLineSub : lineSub;
    // A profile line cannot be cut with itself. The null pointer makes Intersect return 0, keeps
    // OnValueChanged from building previews and leads to the warning in OnOK.
    if (m_iMode == 0 &&
        KxProfileSet::IsEqualProfileLine(m_pCutProfile, m_iCutLineNo, m_iCutLineSub, m_pProfile, m_iLineNo, m_iLineSub))
        m_pCutProfile = nullptr;
    ParseIntersectionLabel(m_strLabel, &m_iCutIndex, &m_iCutDir);
    m_dOffset = NumberOfText(m_strParallel);
    // Without a selection GetCurSel gives -1, which becomes kind 0.
    if (auto* kind = GetDlgItemAs<kxw::ComboBox>(kOffsetKindCombo)) m_iParType = std::max(kind->GetCurSel(), 0);
    m_strCutMask.clear();
    m_dIncline = 0.0;
    if (m_iMode == 1) {
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kRefPointCombo)) m_strRefMask = combo->GetText();
        m_strCutMask = m_strRefMask;
        m_dIncline = GetInclination(m_strIncline);
    } else if (m_bUseRefPoint) {
        // A single blank stands for a ticked range that is still empty. An empty m_strCutMask
        // means that no range was asked for, so the two cases stay apart; BuildPreviews trims the
        // blank off again.
        m_strCutMask = m_strRange.isEmpty() ? QStringLiteral(" ") : m_strRange;
    }
}

// Calculates the crossings of the edited line with the cut line and keeps them in m_xs and m_ys
// for the labels and previews. A click, if given, takes part in the choice. m_iCutDir and
// m_iCutIndex are passed by address, so the call can change the chosen intersection.
// ReadIntersectInputs has to run first, since the other arguments come from the members it sets.
int KxProfIntersectDialog::Intersect(const KxPoint* click, KxPoint* result)
{
    // Emptied before the checks, so that a call without a cut line does not leave the crossings of
    // the former one behind.
    m_xs.clear();
    m_ys.clear();
    if (!m_pProfileSet || !m_pProfile || !m_pCutProfile) return 0;
    KxDoubleArray xs;
    KxDoubleArray ys;
    KxPoint chosen;
    const int count = m_pProfileSet->CalcIntersection(
        m_pProfile, m_iLineNo, m_iLineSub, 0.0, m_bExtendLine, m_pCutProfile, m_iCutLineNo, m_iCutLineSub, m_dOffset,
        m_strCutMask, m_bExtendCut, m_iMode, m_iParType, m_dIncline, click, &m_iCutDir, &m_iCutIndex, &chosen,
        nullptr, nullptr, nullptr, nullptr, &xs, &ys, nullptr);
    // Runs to the shorter of the two arrays. m_xs and m_ys therefore have equal length, which
    // BuildPreviews needs when it reads both with one index.
    for (std::int64_t k = 0; k < xs.GetSize() && k < ys.GetSize(); ++k) {
        m_xs.push_back(xs[k]);
        m_ys.push_back(ys[k]);
    }
    m_iCutCount = count;
    if (result) *result = chosen;
    return count;
}

// ---- Previews -----------------------------------------------------------------------------------------------------

void KxProfIntersectDialog::ShowModeControls()
{
    // Mode 0 cuts with a profile line and shows its code, range and insertion box; mode 1 cuts
    // with a line through a point and shows the reference point and the incline. A control missing
    // from both lists stays visible in both modes.
    const bool profileLine = m_iMode == 0;
    for (unsigned id : {kCutLineEdit, kRangeGroup, kRangeCheck, kRangeEdit, kRangePointCombo, kInsertMaskButton,
                        kClearRangeButton, kExtendCutCheck, kInsertCheck})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(profileLine ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (unsigned id : {kPointGroup, kRefLineLabel, kRefLineEdit, kRefPointLabel, kRefPointCombo, kInclineLabel,
                        kInclineEdit})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(profileLine ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxProfIntersectDialog::ShowValues()
{
    // The edits tell their changes while they are written; the handlers wait until all of them show the values.
    m_bWriting = 1;
    UpdateData(false);
    m_bWriting = 0;
}

void KxProfIntersectDialog::Redraw()
{
    if (GetSafeHwnd()) NotifyChanged(0, nullptr);
}

// The common end of nearly every change: the old previews go, the inputs are read, the fitting
// controls are shown and the previews are built again. If the chosen intersection exists, the
// resulting line is drawn as well.
void KxProfIntersectDialog::OnValueChanged()
{
    if (!m_bReady || m_bWriting || !GetSafeHwnd()) return;
    // The previews and labels belong to the old values, so they go before the inputs are read.
    // They also stay away if the new inputs name no cut line.
    DeletePreviews();
    DeleteLabels();
    ReadIntersectInputs();
    ShowModeControls();
    if (m_pCutProfile) BuildPreviews();
    // The index counts from 0, so with 2 crossings 0 and 1 are valid and 2 shows no result.
    // BuildPreviews has just set m_iCutCount through Intersect, which is why this test follows it.
    if (m_pCutProfile && m_iCutIndex >= 0 && m_iCutIndex < m_iCutCount) {
        UpdateData(true);
        KxDoubleArray result;
        // The outcome comes back in result and is only used for the preview here. OnOK passes the
        // same lines, offset, mask and cut values to AddProfIntersect of the document; an input
        // that changes the outcome belongs in both calls, or preview and drawing differ.
        m_pProfileSet->AddIntersection(m_pProfile, m_iLineNo, m_iLineSub, 0.0, m_bExtendLine, m_pCutProfile,
                                       m_iCutLineNo, m_iCutLineSub, m_dOffset, m_strCutMask, m_bExtendCut, m_iMode,
                                       m_iParType, m_dIncline, m_iCutDir, m_iCutIndex, m_strPointName, &m_ObjInfo,
                                       m_bCut, m_iCutSide, 0, 0, nullptr, 0, &result);
        std::vector<double> chain;
        for (std::int64_t k = 0; k < result.GetSize(); ++k)
            chain.push_back(result[k]);
        BuildCutPreview(chain);
    }
    Redraw();
}

// The previews have fixed places: 0 the reference point, 5 the line to cut with, 6 that line
// without its offset, 7 the extended edited line. It needs a cut profile, which OnValueChanged
// checks.
void KxProfIntersectDialog::BuildPreviews()
{
    using kxprofintersectdialog::kUnset;
    FillPointCombo(kRangePointCombo, &m_strPickMask, nullptr, m_pCutProfile, &m_iCutLineNo, &m_iCutLineSub);
    if (m_bUseRefPoint || m_iMode == 1) {
        const QString mask = m_iMode == 1 ? m_strRefMask : m_strPickMask;
        SetReferencePoint(&mask, m_pCutProfile, &m_iCutLineNo, &m_iCutLineSub);
        m_pPreview[0] = CreateMarker(m_pSheet, m_pRefPoint.get());
    }
    int count = Intersect(nullptr, nullptr);
    // The combo is filled after the calculation, as it gets the count and the chosen index from
    // it. The labels are built next from the same index, so combo and sheet show the same choice.
    FillIntersectionCombo(&m_iCutIndex, &m_iCutDir, &count);
    BuildIntersectionLabels(m_iCutIndex, m_iCutDir, count, m_xs, m_ys);
    std::vector<KxPoint> crossings;
    for (std::size_t k = 0; k < m_xs.size(); ++k)
        crossings.emplace_back(m_xs[k], m_ys[k]);
    // Trimming turns the blank that ReadIntersectInputs sets for an empty range back into an empty
    // mask. In mode 1 the mask of the reference point is taken as it is.
    const QString rangeMask = m_iMode == 0 && m_bUseRefPoint ? m_strRange.trimmed() : m_strCutMask;
    m_pPreview[5] =
        BuildLinePreview(m_pSheet, m_pCutProfile, m_iCutLineNo, m_iCutLineSub, m_iMode, m_iParType, m_dOffset,
                         m_iParType ? 0.0 : kUnset, m_dIncline, rangeMask, nullptr, m_bExtendCut, m_pProfileSet,
                         &crossings, 2);
    // With an offset the line through the point itself is shown too, beside the shifted one.
    // Offsets up to kLeastOffset are left out, since both lines would lie on each other.
    if (m_iMode == 1 && std::fabs(m_dOffset) > kLeastOffset)
        m_pPreview[6] = BuildLinePreview(m_pSheet, m_pCutProfile, m_iCutLineNo, m_iCutLineSub, 1, 1, 0.0, 0.0,
                                         m_dIncline, m_strCutMask, nullptr, 1, m_pProfileSet, &crossings, 1);
    if (m_bExtendLine)
        m_pPreview[7] = BuildLinePreview(m_pSheet, m_pProfile, m_iLineNo, m_iLineSub, 0, 1, 0.0, 0.0, 0.0, QString(),
                                         nullptr, 1, m_pProfileSet, &crossings, 2);
    // Remembered for the next ReadIntersectInputs, which keeps this profile while the line code
    // stays the same, and for the handlers that refill the point combos.
    m_pRefProfile = m_pCutProfile;
    m_iRefLineNo = m_iCutLineNo;
    m_iRefLineSub = m_iCutLineSub;
}

// ---- Handlers -----------------------------------------------------------------------------------------------------

void KxProfIntersectDialog::OnCutLineChanged()
{
    using namespace kxprofintersectdialog;
    if (!m_bReady || m_bWriting) return;
    const int before = m_iMode;
    ReadIntersectInputs();
    // Coming back from mode 1 the focus moves to the edit of the line code, which that mode had
    // hidden.
    if (m_iMode == 0 && before != 0) GotoCtrl(kCutLineEdit);
    int lineNo = kNoLine;
    int lineSub = -1;
    ParseLineCode(&lineNo, &lineSub);
    // A code up to 99 on either side gets a new range over its whole line and its first point as
    // the proposed point. With other codes the range and the point stay as they are.
    if (lineNo >= -99 && lineNo <= 99) {
        m_strRange = WholeLine(lineNo);
        SetDlgItemText(kRangeEdit, m_strRange);
        const QString first = FirstPoint(lineNo);
        // Each mode has its own combo and its own member for the point. The two choices must go
        // together, or the text chosen in one mode would turn up in the other.
        const unsigned combo = m_iMode == 1 ? kRefPointCombo : kRangePointCombo;
        QString* target = m_iMode == 1 ? &m_strRefMask : &m_strPickMask;
        KxProfile* profile = FindProfileWithLine(lineNo, lineSub, nullptr);
        // Without a profile that has this line there are no points to list, so the combo only
        // shows the proposed text.
        if (profile)
            FillPointCombo(combo, target, &first, profile, &lineNo, &lineSub);
        else if (auto* box = GetDlgItemAs<kxw::ComboBox>(int(combo)))
            box->SetText(first);
    }
    // Forgotten so that the typed code is searched again. Otherwise ReadIntersectInputs would hold
    // on to the profile found before whenever the line number is the same.
    m_pRefProfile = nullptr;
    OnValueChanged();
    OnIntersectionInputChanged();
}

void KxProfIntersectDialog::OnIntersectionInputChanged()
{
    if (!m_bReady || m_bWriting) return;
    ReadIntersectInputs();
    int count = Intersect(nullptr, nullptr);
    // New inputs can give another number of crossings. The combo is refilled first, so that
    // OnValueChanged finds a label that fits them when it reads the controls.
    FillIntersectionCombo(&m_iCutIndex, &m_iCutDir, &count);
    OnValueChanged();
}

void KxProfIntersectDialog::OnIntersectionChosen()
{
    if (!m_bReady || m_bWriting) return;
    // The text comes from the list entry and not from the edit part: as known from Win32, that
    // part can still show the former text while CBN_SELCHANGE is handled.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kLabelCombo); combo && combo->GetCurSel() >= 0)
        m_strLabel = combo->GetLBText(combo->GetCurSel());
}

void KxProfIntersectDialog::SetChecked(unsigned id, int state)
{
    CheckDlgButton(int(id), state);
}

void KxProfIntersectDialog::OnCutFlagChanged()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    // The side matters only when the line is cut at the intersection, so the radio buttons follow
    // the check box.
    for (unsigned id : {kCutBeforeRadio, kCutAfterRadio})
        if (kxw::Wnd* radio = GetDlgItem(int(id))) radio->EnableWindow(m_bCut != 0);
    ShowValues();
    OnValueChanged();
}

void KxProfIntersectDialog::EnableInsertCheck()
{
    // The intersection can be inserted only into the plain cut line, without an offset and without
    // a point range. Member and check box are both cleared: with the member alone, the next
    // UpdateData(true) would bring the tick back from the control.
    if (m_bOffset || m_bUseRefPoint) {
        m_bInsert = 0;
        SetChecked(kInsertCheck, 0);
    }
    if (kxw::Wnd* check = GetDlgItem(kInsertCheck)) check->EnableWindow(!m_bOffset && !m_bUseRefPoint);
}

void KxProfIntersectDialog::OnOffsetChanged()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    // Tiny values count as no offset, so the default "0.000" gives 0 and the insertion box stays
    // available if no range is ticked.
    m_bOffset = std::fabs(NumberOfText(m_strParallel)) > kLeastOffset ? 1 : 0;
    EnableInsertCheck();
    UpdateData(true);
    OnIntersectionInputChanged();
}

void KxProfIntersectDialog::OnRangeFlagChanged()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    for (unsigned id : {kRangeEdit, kRangePointCombo, kInsertMaskButton, kClearRangeButton})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(m_bUseRefPoint != 0);
    EnableInsertCheck();
    // Ticking the range leads straight to its edit. Unticking leaves the focus where it is.
    if (m_bUseRefPoint) GotoCtrl(kRangeEdit);
    OnIntersectionInputChanged();
}

void KxProfIntersectDialog::OnRangeChanged()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    // The list is refilled only while the user works in this combo and a profile is remembered.
    // Changes of the range edit come through here as well and leave the list alone.
    if (HasFocus(kRangePointCombo) && m_pRefProfile)
        FillPointCombo(kRangePointCombo, &m_strPickMask, nullptr, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    OnIntersectionInputChanged();
}

void KxProfIntersectDialog::OnRefPointChanged()
{
    if (!m_bReady || m_bWriting) return;
    UpdateData(true);
    if (HasFocus(kRefPointCombo) && m_pRefProfile)
        FillPointCombo(kRefPointCombo, &m_strRefMask, nullptr, m_pRefProfile, &m_iRefLineNo, &m_iRefLineSub);
    OnIntersectionInputChanged();
}

void KxProfIntersectDialog::OnInsertRangePoint()
{
    // The combo also takes typed text, so the member is brought up to date before OnInsertMask
    // runs.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kRangePointCombo)) m_strPickMask = combo->GetText();
    OnInsertMask();
}

void KxProfIntersectDialog::OnProfileChanged()
{
    if (!m_bReady || m_bWriting) return;
    DeletePreviews();
    DeleteLabels();
    // A change of the drawing may have removed the profiles these pointers refer to. They are
    // looked up in the set before they are used; if one is gone, only the sheet is redrawn, with
    // the old previews already deleted. An empty m_pRefProfile is no obstacle.
    if (!HoldsProfile(m_pProfileSet, m_pProfile) || (m_pRefProfile && !HoldsProfile(m_pProfileSet, m_pRefProfile))) {
        Redraw();
        return;
    }
    SelectProfileLine(nullptr, nullptr, nullptr);
    OnValueChanged();
}

// ---- Clicks -------------------------------------------------------------------------------------------------------

void KxProfIntersectDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                        tagDRAWDESC* element)
{
    using namespace kxprofintersectdialog;
    if (flags != kLeftPress || !m_bReady || !m_pSheet) return;
    UpdateData(true);
    // The field with the focus decides what a click means: a line code or reference point takes up
    // a line, a range field a point of the remembered line, the label an intersection and the
    // incline a slope. With the focus elsewhere the values stay and only the previews are built
    // again.
    if (HasFocus(kCutLineEdit) || HasFocus(kRefLineEdit) || HasFocus(kRefPointCombo)) {
        int lineNo = kNoLine;
        int lineSub = -1;
        const unsigned combo = m_iMode == 1 ? kRefPointCombo : kRangePointCombo;
        QString* mask = m_iMode == 1 ? &m_strRefMask : &m_strPickMask;
        if (KxProfile* found = CatchProfilePoint(x, y, tolerance, flags, element, &lineNo, &lineSub, nullptr, nullptr,
                                                 nullptr, mask, combo)) {
            // Profile, line and sub line are remembered together. ReadIntersectInputs then keeps
            // the clicked profile instead of searching one by its code, which matters for numbers
            // that do not identify a line of their own.
            m_pRefProfile = found;
            m_iRefLineNo = lineNo;
            m_iRefLineSub = lineSub;
            m_strRefLine = GetLineLabel(0, lineNo, lineSub);
            SetDlgItemText(m_iMode == 1 ? kRefLineEdit : kCutLineEdit, m_strRefLine);
            if (m_iMode == 0 && lineNo >= -99 && lineNo <= 99) {
                m_strRange = WholeLine(lineNo);
                // With the line found, the focus goes on to the intersection, so the next click on
                // the sheet can choose the crossing.
                GotoCtrl(kLabelCombo);
            }
            if (m_iMode == 1) OnRefPointChanged();
        }
    } else if ((HasFocus(kRangeEdit) || HasFocus(kRangePointCombo)) && m_pRefProfile) {
        // Here the profile and the line are given, not searched: a click in the range fields can
        // only change the point and not the line to cut with.
        CatchProfilePoint(x, y, tolerance, flags, element, nullptr, nullptr, m_pRefProfile, &m_iRefLineNo,
                          &m_iRefLineSub, &m_strPickMask, kRangePointCombo);
        OnRangeChanged();
    } else if (HasFocus(kLabelCombo)) {
        ReadIntersectInputs();
        // The click is turned from sheet into profile coordinates, in which the crossings are
        // calculated. Intersect then sets index and direction for it, and the combo shows them.
        const KxPoint click = m_pSheet->PlanToUtm(x, y);
        int count = Intersect(&click, nullptr);
        FillIntersectionCombo(&m_iCutIndex, &m_iCutDir, &count);
    } else if (m_iMode == 1 && HasFocus(kInclineEdit) && m_pRefPoint) {
        const KxPoint click = m_pSheet->PlanToUtm(x, y);
        // The slope runs from the reference point to the click. Without a reference point there is
        // nothing to measure from, and the click leaves the incline unchanged.
        m_strIncline = KxProfAddLRDialog::ClickSlopeText(click.x - m_pRefPoint->x, click.y - m_pRefPoint->y);
    }
    // The members set by the click must reach the controls first. OnValueChanged reads the
    // controls back with UpdateData(true) and would otherwise replace them with the old contents.
    ShowValues();
    OnValueChanged();
    Redraw();
}

// ---- OK -----------------------------------------------------------------------------------------------------------

void KxProfIntersectDialog::OnOK()
{
    using namespace kxprofintersectdialog;
    // The checks run from left to right and stop at the first that fails. The dialog then stays
    // open and nothing has been added.
    if (!m_bReady || !m_pDoc || !TakeNumberFields({kOffsetEdit}, 0) || !TakeInclinationField(kInclineEdit) ||
        !UpdateData(true))
        return;
    m_strPointName = PointNameOrDefault(m_strPointName);
    // The former choice is dropped, and ReadIntersectInputs takes index and direction from the
    // label again. What the label says at OK is therefore what counts, not a choice left over from
    // a click.
    m_iCutIndex = -1;
    m_iCutDir = 0;
    ReadIntersectInputs();
    const QString sheetName = m_pSheet ? m_pSheet->GetName() : QString();
    if (!m_pCutProfile) {
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoPointText, sheetName);
        return;
    }
    KxPoint chosen;
    Intersect(nullptr, &chosen);
    // The crossing is missing only in the profile shown here, while the addition goes to the
    // ticked stations. The user may therefore go on with answer 1; without a cut line, above,
    // there is no such choice.
    if (!chosen.Valid() && Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoPointText, sheetName) != 1) return;
    // The reference point of the line through a point is looked up in every station; the box keeps its own state.
    const int rangeBox = m_bUseRefPoint;
    if (m_iMode == 1) m_bUseRefPoint = 1;
    const int targets = CollectStations(-1, nullptr, nullptr, nullptr);
    // Put back before the test for targets, since the dialog stays open if no station is ticked,
    // and before SaveINI.
    m_bUseRefPoint = rangeBox;
    if (targets == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    // The name is cut to the length a profile keeps; the edit has a limit of its own, set in
    // OnInitDialog.
    const QString name = m_strPointName.left(KxProfile::kNameLength);
    m_pDoc->AddProfIntersect(m_pProfile, m_iLineNo, m_iLineSub, 0.0, m_bExtendLine, m_pCutProfile, m_iCutLineNo,
                             m_iCutLineSub, m_dOffset, m_strCutMask, m_bExtendCut, m_iMode, m_iParType, m_dIncline,
                             m_iCutDir, m_iCutIndex, name, &m_ObjInfo, m_arrSheets, m_bCut, m_iCutSide, m_bInsert);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    // Both pointers are dropped before the task ends and the base closes the dialog, so that no
    // later step works on a replaced profile. The settings are saved before the base handles OK.
    m_pRefProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
