// KxProfRenameDialog: the template, the choice of the new identity, the labels and the renaming in the ticked
// stations.

#include "profile/ui/KxProfRenameDialog.h"

#include "api/KxProfileSet.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

namespace kxprofrenamedialog
{
// Lets the user pick a new identity for a profile line and has the document apply it to the ticked
// stations. Horizon and Elling position each keep their own chosen project, number, type and code,
// filled by OnDefine and OnDefinePosition. The radio value m_iLineKind decides which of the two
// sets counts, so switching back and forth loses neither choice. Both choosers and the radio
// handler end in Refresh, which renews the labels and enables OK only while the chosen kind has a
// type. OnOK reads the same state, asks first if an Elling line becomes a horizon, and then calls
// the document once.
constexpr unsigned kInformation = 1050;

/// "%02d : description" of a chosen number with its type, else the code.
QString ChoiceLabel(int number, const KxObjectType* type, const QString& code)
{
    // Number 7 with a type described as "Planum" gives "07 : Planum". Number 0, or a number
    // without a type, falls back to the code, which is empty before the first choice.
    if (number > 0 && type)
        return kxw::Format(QStringLiteral("%02d"), number) + QStringLiteral(" : ") + type->GetDescription();
    return code;
}
} // namespace kxprofrenamedialog

KXW_REGISTER_RESOURCES(KxProfRenameDialog)
{
    using D = KxProfRenameDialog;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // OnInitDialog splits this text at the bar and takes part 0 for a horizon and part 1 for an
    // Elling line, so the order of the parts matters.
    r.AddString(module, D::kKindTexts, QStringLiteral("Horizont-ID|Elling-Position"));
    // The question and its button captions share one string, parted by bars. OnOK goes on only for
    // answer 1, so the button that continues has to stay first.
    r.AddString(module, D::kEllingToHorizonText,
                QStringLiteral("Wenn Sie aus einer Elling-Position einen Horizont machen, werden dessen Punkte nach "
                               "aufsteigendem Achsabstand sortiert. Eine vorhandene Punktreihenfolge kann dabei "
                               "verloren gehen. Wollen Sie fortfahren ?|&Weiter|&Abbrechen"));
    // The Group style on the first radio starts the pair. Its order gives m_iLineKind its meaning:
    // 0 for the horizon, 1 for the Elling position.
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Horizont/Position umbenennen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 180)
                            .label(int(D::kKindLabel), u"Horizont-ID")
                            .at(7, 9, 60, 8)
                            .label(int(D::kLineText), u"")
                            .at(70, 9, 223, 8)
                            .group(-1, u"Neue Horizont-ID / Elling-Position")
                            .at(7, 24, 286, 52)
                            .radio(int(B::kHorizonRadio), u"", kxw::tpl::Group)
                            .at(13, 39, 10, 10)
                            .radio(int(B::kEllingRadio), u"")
                            .at(13, 57, 10, 10)
                            .end()
                            .button(int(B::kHorizonButton), u"&Horizont-ID...")
                            .at(26, 37, 60, 14)
                            .label(int(B::kHorizonText), u"")
                            .at(92, 40, 195, 8)
                            .button(int(B::kPositionButton), u"&Position...")
                            .at(26, 55, 60, 14)
                            .label(int(B::kPositionText), u"")
                            .at(92, 58, 195, 8)
                            .label(int(B::kStationPlaceholder), u"")
                            .at(7, 82, 286, 64)
                            .label(int(B::kCheckedCountText), u"")
                            .at(7, 149, 286, 8)
                            .defButton(IDOK, u"OK")
                            .at(187, 160, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(243, 160, 50, 14));
}

KXW_MAP(KxProfRenameDialog, KxEditProfDialog)
    .onCommand(KxEditProfDialog::kHorizonRadio, &KxProfRenameDialog::OnRenameLineKind)
    .onCommand(KxEditProfDialog::kEllingRadio, &KxProfRenameDialog::OnRenameLineKind)
    .onCommand(KxEditProfDialog::kHorizonButton, &KxProfRenameDialog::OnDefine)
    .onCommand(KxEditProfDialog::kPositionButton, &KxProfRenameDialog::OnDefinePosition);

KxProfRenameDialog::KxProfRenameDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc, KxProfile* profile,
                                       int lineNo, int lineSub)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_pProfile = profile;
    m_iLineNo = lineNo;
    // The sign of the line number tells the kinds apart: a negative one is an Elling line and
    // keeps its sub-index, any other is a horizon and gets -1.
    m_iLineSub = lineNo < 0 ? lineSub : -1;
    m_iElling = lineNo < 0 ? 1 : 0;
    // This is the project the line belongs to now, used for the caption. The target project comes
    // from the choosers and is held apart from it.
    m_pProject = FindProjectOfProfile(profile);
    m_bCheckUsage = 1;
    m_iLineKind = 0;
    m_iHorNo = 0;
    // Only the chooser's starting number. The Elling type is still null, so the label stays empty
    // and OK stays disabled until a position is really picked.
    m_iPosNo = 1;
}

std::unique_ptr<KxProfRenameDialog> KxProfRenameDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                              KxProfile* profile, int lineNo, int lineSub,
                                                              KxFeedback& feedback)
{
    if (!sheet || !profile || !doc) return nullptr;
    return StartTask<KxProfRenameDialog>(view, feedback, sheet, doc, profile, lineNo, lineSub);
}

QString KxProfRenameDialog::LineText() const
{
    // Line -3 in project "Nord" reads "Nord (EP03)". The minus sign only marks the kind and is
    // dropped from the number shown.
    const QString code =
        m_iLineNo < 0 ? kxw::Format(QStringLiteral("EP%02d"), -m_iLineNo) : KxObjectTypes::GetHorizonCode(m_iLineNo, 1);
    const QString project = m_pProject ? m_pProject->GetName(0) : QString();
    return project + QStringLiteral(" (") + code + QLatin1Char(')');
}

bool KxProfRenameDialog::OnInitDialog()
{
    m_iLineKind = 0;
    LoadINI(1, Section());
    if (!KxEditProfDialog::OnInitDialog()) return false;
    const QStringList kinds = kxw::LoadString(kKindTexts).split(u'|');
    // The size check guards index 1: a string without a bar leaves the template's caption in
    // place.
    if (kinds.size() > 1) SetDlgItemText(int(kKindLabel), kinds[m_iLineNo < 0 ? 1 : 0]);
    SetDlgItemText(int(kLineText), LineText());
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
    OnProfileChanged();
    // No radio has been clicked yet, so the handler is called by hand to give the two buttons, the
    // labels and OK their first state.
    OnRenameLineKind();
    return true;
}

void KxProfRenameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kHorizonRadio, m_iLineKind);
    // Refresh writes each label to its member and its control alike, so an exchange in either
    // direction leaves the texts as they are.
    kxw::DDX_Text(dx, kHorizonText, m_strHorizonLabel);
    kxw::DDX_Text(dx, kPositionText, m_strEllingLabel);
}

void KxProfRenameDialog::OnRenameLineKind()
{
    // The radio must be read into m_iLineKind first, since the button states and Refresh depend on
    // it. Just the button of the chosen kind can then be pressed.
    UpdateData(true);
    if (kxw::Wnd* button = GetDlgItem(kHorizonButton)) button->EnableWindow(m_iLineKind == 0);
    if (kxw::Wnd* button = GetDlgItem(kPositionButton)) button->EnableWindow(m_iLineKind == 1);
    Refresh();
}

QPoint KxProfRenameDialog::ChooserAnchor(unsigned buttonId) const
{
    const kxw::Wnd* button = GetDlgItem(int(buttonId));
    // The chooser opens slightly inside the button's top left corner: a button at screen position
    // 400, 300 gives 403, 302. Without the button the anchor is 0, 0.
    return button ? button->ClientToScreen(QPoint(0, 0)) + QPoint(3, 2) : QPoint();
}

void KxProfRenameDialog::OnDefine()
{
    if (!m_pProfileSet) return;
    const QPoint anchor = ChooserAnchor(kHorizonButton);
    // The chooser gets a copy that it may change. m_iHorNo takes the new number only after a
    // project has come back, so a call that returns null leaves the earlier choice whole.
    int number = m_iHorNo;
    KxCoorBase* project = m_pProfileSet->SelectHorizon(&number, nullptr, 1, &anchor, nullptr);
    kxw::Trace(QStringLiteral("ProfRenameDialog::OnDefine: HorNo=%d, pBase=%p"), number,
               static_cast<const void*>(project));
    if (!project) return;
    m_pHorProject = project;
    m_iHorNo = number;
    m_strHorizonCode = KxObjectTypes::GetHorizonCode(number, 1);
    // Numbers below 1 have no horizon code to look up and take the default type. Others are looked
    // up by the code made with flag 0, while the one made with flag 1 is kept for the label.
    if (m_pObjectTypes)
        m_pHorizonType = number < 1 ? m_pObjectTypes->GetDefObjectType(1)
                                    : m_pObjectTypes->GetObjectType(KxObjectTypes::GetHorizonCode(number, 0), 0, 1);
    Refresh();
}

void KxProfRenameDialog::OnDefinePosition()
{
    if (!m_pProfileSet) return;
    const QPoint anchor = ChooserAnchor(kPositionButton);
    int number = m_iPosNo;
    KxCoorBase* project = m_pProfileSet->SelectEllingPos(&number, nullptr, 1, &anchor, nullptr);
    if (!project) return;
    m_pEllProject = project;
    m_iPosNo = number;
    tag_OBJINFO info;
    // The call is made for the object info it fills, not for its return value. The type comes from
    // there and the code from the type, so a position without a type has an empty code and cannot
    // be confirmed with OK.
    KxObjectTypes::GetEllingCode(number, 1, 1, &info);
    m_pEllingType = info.pObjType;
    m_strEllingCode = m_pEllingType ? m_pEllingType->GetCode() : QString();
    Refresh();
}

void KxProfRenameDialog::Refresh()
{
    using kxprofrenamedialog::ChoiceLabel;
    kxw::Trace(QStringLiteral("ProfRenameDialog::Refresh(): m_HorNo=%d, m_pHZ=%p"), m_iHorNo,
               static_cast<const void*>(m_pHorizonType));
    m_strHorizonLabel = ChoiceLabel(m_iHorNo, m_pHorizonType, m_strHorizonCode);
    kxw::Trace(QStringLiteral("ProfRenameDialog::Refresh(): m_PosNo=%d, m_pEllingPos=%p"), m_iPosNo,
               static_cast<const void*>(m_pEllingType));
    m_strEllingLabel = ChoiceLabel(m_iPosNo, m_pEllingType, m_strEllingCode);
    SetDlgItemText(int(kHorizonText), m_strHorizonLabel);
    SetDlgItemText(int(kPositionText), m_strEllingLabel);
    // GetNewType follows the radio, so OK can change state on a mere switch of kind when only one
    // of the two has been chosen.
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(GetNewType() != nullptr);
}

void KxProfRenameDialog::OnProfileChanged()
{
    SelectProfileLine(nullptr, nullptr, nullptr);
    InitDraw(0);
}

void KxProfRenameDialog::OnOK()
{
    if (!m_bReady || !m_pDoc || !UpdateData(true)) return;
    KxObjectType* type = GetNewType();
    if (!type) return;
    if (CollectStations(-1, nullptr, nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    // The project must come from the same kind as the type from GetNewType, or the line would be
    // given a type chosen for another project.
    KxCoorBase* project = m_iLineKind == 1 ? m_pEllProject : m_pHorProject;
    // Asked only when an Elling line becomes a horizon, and only once stations are ticked. Any
    // answer but 1 returns with the dialog open and nothing changed.
    if (m_iLineNo < 0 && m_iLineKind == 0 &&
        Feedback().Ask(Module(), GetHelpID(), kxprofrenamedialog::kInformation, 0, kEllingToHorizonText) != 1)
        return;
    // The old line is passed in two arguments, of which one is -1: horizon 5 goes as 5 and -1,
    // Elling line -3 as -1 and 3.
    m_pDoc->ChangeProfObjType(m_pProfile, m_arrSheets, project, type, m_iLineNo < 0 ? -1 : m_iLineNo,
                              m_iLineNo < 0 ? -m_iLineNo : -1);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
