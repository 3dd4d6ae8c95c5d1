// KxProfNewDialog: the template, the settings, the reference of the first point, its preview, the clicks and the new
// line in the ticked stations.

#include "profile/ui/KxProfNewDialog.h"

#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxprofnewdialog
{
constexpr unsigned kWarning = 1085;
} // namespace kxprofnewdialog

KXW_REGISTER_RESOURCES(KxProfNewDialog)
{
    using D = KxProfNewDialog;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg dialog(D::kDialogId, u"Neue Profillinie");
    dialog.font(u"Microsoft Sans Serif", 8)
                            .size(320, 222)
                            .group(-1, u"Neue Horizont-ID / Elling-Position")
                            .at(7, 4, 306, 52)
                            .radio(int(B::kHorizonRadio), u"&Horizontlinie", kxw::tpl::Group)
                            .at(13, 18, 70, 10)
                            .radio(int(B::kEllingRadio), u"&Elling-Linie")
                            .at(13, 36, 70, 10)
                            .end()
                            .button(int(B::kHorizonButton), u"&Horizont-ID...")
                            .at(86, 15, 60, 14)
                            .label(int(B::kHorizonText), u"")
                            .at(150, 18, 157, 8)
                            .button(int(B::kPositionButton), u"&Position...")
                            .at(86, 33, 60, 14)
                            .label(int(B::kPositionText), u"")
                            .at(150, 36, 157, 8);
    D::PlacementGroup(dialog, u"Erster Punkt", 7, 60, -1)
                            .group(-1, u"Eigenschaften")
                            .at(7, 156, 190, 34)
                            .label(-1, u"&Punktname")
                            .at(13, 171, 45, 8)
                            .edit(int(B::kPointNameEdit))
                            .at(60, 169, 60, 12)
                            .button(int(B::kPointTypeButton), u"&Punktart...")
                            .at(125, 168, 46, 14)
                            .picture(int(B::kPointTypePreview))
                            .at(174, 168, 18, 14)
                            .end()
                            .label(int(B::kStationPlaceholder), u"")
                            .at(203, 62, 110, 116)
                            .label(int(B::kCheckedCountText), u"")
                            .at(203, 182, 110, 8)
                            .defButton(IDOK, u"OK")
                            .at(207, 202, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(263, 202, 50, 14);
    r.AddDialog(module, dialog);
}

KXW_MAP(KxProfNewDialog, KxNewPointDialog)
    .onCommand(KxEditProfDialog::kHorizonButton, &KxProfNewDialog::OnSelectLineId)
    .onCommand(KxEditProfDialog::kPositionButton, &KxProfNewDialog::OnSelectLineId)
    .onCommand(KxEditProfDialog::kPointTypeButton, &KxProfNewDialog::OnPointTypeButton)
    .onCommand(KxEditProfDialog::kHorizonRadio, &KxProfNewDialog::OnLineKind)
    .onCommand(KxEditProfDialog::kEllingRadio, &KxProfNewDialog::OnLineKind);

const QString& KxProfNewDialog::NewSection()
{
    static const QString section = QStringLiteral("KxProfNewDialog");
    return section;
}

KxProfNewDialog::KxProfNewDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc)
    : KxNewPointDialog(parent, sheet, kDialogId, doc)
{
    m_bCheckUsage = 1;
    m_iLineNo = kNoLine;
    m_strPointName = QStringLiteral("1");
}

std::unique_ptr<KxProfNewDialog> KxProfNewDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                        KxFeedback& feedback)
{
    if (!sheet || !sheet->GetProfileSet() || !doc) return nullptr;
    return StartTask<KxProfNewDialog>(view, feedback, sheet, doc);
}

void KxProfNewDialog::LoadSettings()
{
    m_iDistMode = 0;
    m_strDist = QStringLiteral("0.000");
    m_iElevMode = 0;
    m_strElev = QStringLiteral("0.000");
    m_strRefLine = KxObjectTypes::GetHorizonCode(0, 0);
    m_strHorProject.clear();
    m_strEllProject.clear();
    m_iLineKind = 0;
    m_iHorNo = 0;
    m_iPosNo = 1;
    KxDialog::LoadINI(QStringLiteral("DISTMODE"), &m_iDistMode);
    KxDialog::LoadINI(QStringLiteral("DIST"), &m_strDist);
    KxDialog::LoadINI(QStringLiteral("ELEVMODE"), &m_iElevMode);
    KxDialog::LoadINI(QStringLiteral("ELEV"), &m_strElev);
    KxDialog::LoadINI(QStringLiteral("PROFLINENO"), &m_strRefLine);
    KxDialog::LoadINI(QStringLiteral("DNAMEHZ"), &m_strHorProject);
    KxDialog::LoadINI(QStringLiteral("DNAMEEP"), &m_strEllProject);
    KxDialog::LoadINI(QStringLiteral("HORTYPE"), &m_iLineKind);
    KxDialog::LoadINI(QStringLiteral("HORNO"), &m_iHorNo);
    KxDialog::LoadINI(QStringLiteral("POSNO"), &m_iPosNo);
    LoadINI(1, NewSection());
    if (m_iLineKind != 1) m_iLineKind = 0;
}

bool KxProfNewDialog::OnInitDialog()
{
    m_strPointName = QStringLiteral("1");
    LoadSettings();
    if (!m_strHorProject.isEmpty()) m_pHorProject = FindProject(m_strHorProject);
    if (!m_strEllProject.isEmpty()) m_pEllProject = FindProject(m_strEllProject);
    StartHeightWithoutGradient();
    if (!KxEditProfDialog::OnInitDialog()) return false;
    m_bReady = 0;
    ParseLineCode(m_strRefLine, &m_iRefLineNo, &m_iRefLineSub);
    m_strRefMask = m_iRefLineNo < 0 ? QStringLiteral("S1") : QStringLiteral("L1");
    InitModeCombos(1);
    m_bReady = 1;
    OnValueChanged();
    if (auto* name = GetDlgItemAs<kxw::Edit>(kPointNameEdit)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    OnLineKind();
    UpdateLineLabels();
    EnablePointType();
    return true;
}

void KxProfNewDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    const ReadyHold hold(m_bReady);
    kxw::DDX_Radio(dx, kHorizonRadio, m_iLineKind);
    kxw::DDX_Text(dx, kDistEdit, m_strDist);
    kxw::DDX_Text(dx, kElevEdit, m_strElev);
    kxw::DDX_Text(dx, kRefLineEdit, m_strRefLine);
    kxw::DDX_Text(dx, kPointNameEdit, m_strPointName);
}

void KxProfNewDialog::EnablePointType()
{
    if (kxw::Wnd* button = GetDlgItem(int(kPointTypeButton))) button->EnableWindow(m_iLineKind == 0 && m_iHorNo == 0);
}

void KxProfNewDialog::OnValueChanged()
{
    if (UpdatePoint()) InitDraw(0);
}

void KxProfNewDialog::OnProfileChanged()
{
    DeletePreviews();
    if (LostReference()) {
        InitDraw(0);
        return;
    }
    OnValueChanged();
}

void KxProfNewDialog::OnSelectLineId()
{
    if (!m_bReady || !SelectLineId()) return;
    OnLineKind();
    EnablePointType();
    OnValueChanged();
    InitDraw(1);
}

void KxProfNewDialog::OnPointTypeButton()
{
    OnPointType();
    OnFocus();
}

void KxProfNewDialog::OnOK()
{
    using namespace kxprofnewdialog;
    if (!m_bReady || !m_pDoc) return;
    UpdateLineLabels();
    if (!UpdateData(true)) return;
    KxCoorBase* project = m_iLineKind == 1 ? m_pEllProject : m_pHorProject;
    if (!project) {
        OnSelectLineId();
        return;
    }
    const QString name = PointNameOrDefault(m_strPointName);
    ReadNewPointInputs(&m_dDist, &m_dElev);
    KxPoint point;
    if (!CalcNewPoint(&point) &&
        Feedback().Ask(Module(), 0, kWarning, 0, kNoPointText, m_pSheet ? m_pSheet->GetName() : QString()) != 1)
        return;
    int freeSub = 1;
    if (CollectStations(-1, KxCoreServices::Get().GetReports(1), &freeSub, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    const int lineNo = m_iLineKind == 1 ? -m_iPosNo : m_iHorNo;
    m_pDoc->AddProfNew(project, lineNo, m_iLineKind == 1 ? freeSub : -1, m_dDist, m_dElev, m_iDistMode, m_iElevMode,
                       m_pRefProfile, m_iRefLineNo, m_iRefLineSub, m_strRefMask, name.left(16), &m_ObjInfo,
                       m_arrSheets);
    m_pRefProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
