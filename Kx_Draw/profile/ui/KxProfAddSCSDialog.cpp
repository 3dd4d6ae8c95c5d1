// KxProfAddSCSDialog: the template, the settings, the hanging point with its markers, the clicks, the catalogue and
// the insertion in the ticked stations.

#include "profile/ui/KxProfAddSCSDialog.h"

#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDoc.h"
#include "framework/ui/KxEditBox.h"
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
#include "utilities/KxNumbers.h"

namespace kxprofaddscsdialog
{
constexpr unsigned kWarning = 1085;
constexpr unsigned kInformationBox = 1055;
constexpr unsigned kQuestion = 1075;
/// The buttons of the questions of identifiers in use: the first goes on, the second goes back.
constexpr unsigned kTwoButtons = 10;
// OnOK goes on with the insertion on this answer and on no other. kGoBack stops it too, but first
// opens the error report that CheckUsedIDs has filled.
constexpr std::int64_t kGoOn = 1;
constexpr std::int64_t kGoBack = -2;

/// The identifiers of the entries of CheckUsedIDs, each followed by a line break.
QString IdLines(const QStringList& entries)
{
    // Each entry is cut at its first '|', so the stations stay out of the question: "HZ05|100.000,
    // 200.000" becomes "HZ05" and a line break. An empty list gives an empty text.
    QString lines;
    for (const QString& entry : entries)
        lines += entry.section(QLatin1Char('|'), 0, 0) + QLatin1Char('\n');
    return lines;
}
} // namespace kxprofaddscsdialog

KXW_REGISTER_RESOURCES(KxProfAddSCSDialog)
{
    using D = KxProfAddSCSDialog;
    using B = KxEditProfDialog;
    // A '|' splits a string into parts: the three column titles of the line list, or a question
    // followed by the labels of its two buttons. A changed text must keep the number of parts and
    // each %s, which is filled at run time.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kNoSCSText, QStringLiteral("Es wurde noch kein Regelprofil ausgewählt."));
    r.AddString(module, D::kLineTitlesText, QStringLiteral("HZ/EP|Bedeutung|Projekt"));
    r.AddString(module, D::kUsedIdText, QStringLiteral("Die Kennung %s ist bereits in folgenden Stationen vorhanden: %s"));
    r.AddString(module, D::kOverwriteUsedText,
                QStringLiteral("Folgende Horizont- und Ellingkennungen sind bereits in den geöffneten Projekten "
                               "vorhanden:\n\n%s\nWollen Sie diese Kennungen wirklich überschreiben?| &Überschreiben | "
                               "&Zurück "));
    r.AddString(module, D::kAddUsedText,
                QStringLiteral("Folgende Horizont- und Ellingkennungen sind bereits in den geöffneten Projekten "
                               "vorhanden:\n\n%s\nWollen Sie die vorhandenen Profile wirklich ergänzen?| &Ergänzen | "
                               "&Zurück "));
    r.AddString(module, D::kProjectsCorrectedText,
                QStringLiteral("Folgende Horizont- und Ellingkennungen waren den falschen Projekten zugeordnet und "
                               "wurden automatisch angepasst:\n%s"));
    r.AddString(module, D::kNoReferenceText,
                QStringLiteral("Es wurde keine Bezugs-Profillinie ausgewählt oder der gewählte Bezugspunkt %s wurde "
                               "nicht gefunden. Bitte korrigieren Sie dies."));
    // kAddRadio opens the radio group and kOverwriteRadio follows it, so DDX_Radio delivers 0 for
    // adding and 1 for overwriting. OnOK tests m_iInsertMode for these numbers, so the order of
    // the two buttons must stay.
    kxw::Dlg dialog(D::kDialogId, u"Regelquerschnitt einfügen");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(320, 290)
        .button(int(D::kSCSButton), u"&RQS...")
        .at(7, 7, 50, 14)
        .label(int(D::kSCSNameText), u"")
        .at(62, 10, 140, 8);
    D::PlacementGroup(dialog, u"Aufhängepunkt", 7, 26, int(D::kRefPointLabel))
        .group(int(D::kLineGroup), u"Profillinien")
        .at(7, 122, 190, 160)
        .label(int(D::kLinePlaceholder), u"")
        .at(13, 135, 178, 96)
        .label(int(D::kLineIdText), u"HZ/EP")
        .at(13, 240, 30, 8)
        .combo(int(D::kProjectCombo))
        .at(48, 238, 143, 100)
        .radio(int(D::kAddRadio), u"Hin&zufügen", kxw::tpl::Group)
        .at(13, 262, 80, 10)
        .radio(int(D::kOverwriteRadio), u"Ü&berschreiben")
        .at(100, 262, 80, 10)
        .end()
        .label(int(B::kStationPlaceholder), u"")
        .at(203, 30, 110, 220)
        .label(int(B::kCheckedCountText), u"")
        .at(203, 254, 110, 8)
        .defButton(IDOK, u"OK")
        .at(207, 270, 50, 14)
        .button(IDCANCEL, u"Abbrechen")
        .at(263, 270, 50, 14);
    r.AddDialog(module, dialog);
}

// The line list and the station list send the same two messages; the handlers tell them apart by
// the window handle in lParam. The project combo is watched for a pick and for typing, since a
// name may be entered that is not in its list.
KXW_MAP(KxProfAddSCSDialog, KxNewPointDialog)
    .on(kxm::ListClick, &KxProfAddSCSDialog::OnListSelChanged)
    .on(kxm::ListCheck, &KxProfAddSCSDialog::OnListCheckChanged)
    .onCommand(KxProfAddSCSDialog::kSCSButton, &KxProfAddSCSDialog::OnSelectSCS)
    .onControl(kxm::CBN_SELCHANGE, KxProfAddSCSDialog::kProjectCombo, &KxProfAddSCSDialog::OnProjectChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxProfAddSCSDialog::kProjectCombo, &KxProfAddSCSDialog::OnProjectChanged);

const QString& KxProfAddSCSDialog::SCSSection()
{
    static const QString section = QStringLiteral("KxProfAddSCSDialog");
    return section;
}

KxProfAddSCSDialog::KxProfAddSCSDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc)
    : KxNewPointDialog(parent, sheet, kDialogId, doc)
{
    m_iLineNo = kNoLine;
}

KxProfAddSCSDialog::~KxProfAddSCSDialog()
{
    // FreeSCS also empties the line list, so it must run while m_pLineList still exists. The list
    // and the combo are released after it, before the base classes are torn down.
    FreeSCS();
    m_pLineList.reset();
    m_pProjectCombo.reset();
}

std::unique_ptr<KxProfAddSCSDialog> KxProfAddSCSDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                              KxFeedback& feedback)
{
    if (!sheet || !sheet->GetProfileSet() || !doc) return nullptr;
    return StartTask<KxProfAddSCSDialog>(view, feedback, sheet, doc);
}

void KxProfAddSCSDialog::LoadSettings()
{
    m_iInsertMode = 0;
    m_iDistMode = 0;
    m_strDist = QStringLiteral("0.000");
    m_iElevMode = 0;
    m_strElev = QStringLiteral("0.000");
    m_strRefLine = KxObjectTypes::GetHorizonCode(0, 0);
    KxDialog::LoadINI(QStringLiteral("DISTMODE"), &m_iDistMode);
    KxDialog::LoadINI(QStringLiteral("DIST"), &m_strDist);
    KxDialog::LoadINI(QStringLiteral("ELEVMODE"), &m_iElevMode);
    KxDialog::LoadINI(QStringLiteral("ELEV"), &m_strElev);
    KxDialog::LoadINI(QStringLiteral("PROFLINENO"), &m_strRefLine);
    KxDialog::LoadINI(QStringLiteral("SCS"), &m_strSCSName);
    KxDialog::LoadINI(QStringLiteral("OVERSCS"), &m_iInsertMode);
    LoadINI(1, SCSSection());
    // Any value but 1 counts as adding: a stored 5 would otherwise match neither radio button and
    // fail both mode tests in OnOK.
    if (m_iInsertMode != 1) m_iInsertMode = 0;
}

bool KxProfAddSCSDialog::OnInitDialog()
{
    // The settings must be in the members before the base sets up the window: DoDataExchange moves
    // them into the controls, and the section is looked up below by m_strSCSName.
    LoadSettings();
    StartHeightWithoutGradient();
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // OnOK does nothing while m_bReady is 0. It returns to 1 once the combo, the list and the
    // section are in place, and after that the point and the preview are worked out.
    m_bReady = 0;
    m_pProjectCombo = std::make_unique<KxEditBox>();
    if (!m_pProjectCombo->Create(kProjectCombo, this)) m_pProjectCombo.reset();
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(kLinePlaceholder, this, nullptr)) {
        m_pLineList = std::move(list);
        m_pLineList->SetTitle(kLineTitlesText, 1.0);
        m_pLineList->SetListMode(1, 1);
        for (int column = 0; column < 3; ++column)
            m_pLineList->SetSortModus(column, 2, 1);
        m_pLineList->ShowTooltips(nullptr, 1);
    }
    m_strRefMask.clear();
    InitModeCombos(1);
    // A section found under the stored name fills the list and the combo at once. With null the
    // dialog opens without lines, and OnOK later leads to the catalogue.
    SetSCS(KxStandardSections::Select(m_strSCSName, nullptr, &Feedback(),
                                      KxCoreServices::Get().GetObjectTypes()));
    m_bReady = 1;
    OnValueChanged();
    OnProfileChanged();
    if (m_pProjectCombo) m_pProjectCombo->SetFocus();
    return true;
}

void KxProfAddSCSDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    const ReadyHold hold(m_bReady);
    kxw::DDX_Text(dx, kDistEdit, m_strDist);
    kxw::DDX_Text(dx, kElevEdit, m_strElev);
    kxw::DDX_Text(dx, kRefLineEdit, m_strRefLine);
    kxw::DDX_Radio(dx, kAddRadio, m_iInsertMode);
}

void KxProfAddSCSDialog::EnableControls(int enable)
{
    if (m_pProjectCombo) m_pProjectCombo->EnableWindow(enable != 0);
}

void KxProfAddSCSDialog::OnValueChanged()
{
    if (!UpdatePoint()) return;
    BuildSCSPreview();
    NotifyChanged(0, nullptr);
}

void KxProfAddSCSDialog::OnProfileChanged()
{
    // The previews go first, so that nothing drawn from a lost reference remains. In that case the
    // change is just announced; otherwise OnValueChanged builds the point and the lines anew.
    DeletePreviews();
    if (LostReference()) {
        NotifyChanged(0, nullptr);
        return;
    }
    OnValueChanged();
    InitDraw(0);
}

void KxProfAddSCSDialog::SetSCS(KxStandardSections::Owned scs)
{
    // FreeSCS has to come before the new section is stored: it empties the list, and FillSCSList
    // adds its rows without clearing. The preview comes last because it reads the ticks of those
    // rows.
    FreeSCS();
    m_pSCS = std::move(scs);
    FillSCSList();
    BuildSCSPreview();
}

void KxProfAddSCSDialog::OnSelectSCS()
{
    // A null result keeps the loaded section with its ticks and projects.
    KxStandardSections::Owned chosen = KxStandardSections::Select(m_strSCSName, this, &Feedback());
    if (!chosen) return;
    SetSCS(std::move(chosen));
    OnProfileChanged();
}

void KxProfAddSCSDialog::OnOK()
{
    using namespace kxprofaddscsdialog;
    if (!m_bReady || !m_pDoc || !UpdateData(true)) return;
    // Without a section the user is told so and led to the catalogue. The function then ends even
    // if one was chosen, so OK has to be pressed again for the insertion.
    if (!m_pSCS) {
        Feedback().Ask(Module(), GetHelpID(), kInformationBox, 0, kNoSCSText);
        OnSelectSCS();
        return;
    }
    // Adding needs projects that fit the identifiers. When CheckProjectAssignment has changed rows
    // it returns 0, and the dialog stays open with the new projects showing. Overwriting skips
    // this check.
    if (m_iInsertMode == 0 && !CheckProjectAssignment()) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (CollectStations(-1, reports, nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    QStringList used;
    if (CheckUsedIDs(used) > 0) {
        const unsigned text = m_iInsertMode == 1 ? kOverwriteUsedText : kAddUsedText;
        const std::int64_t answer = Feedback().Ask(Module(), GetHelpID(), kQuestion, kTwoButtons, text, IdLines(used));
        if (answer == kGoBack && reports) reports->ShowErrorReport(1);
        if (answer != kGoOn) return;
    }
    ReadNewPointInputs(&m_dDist, &m_dElev);
    KxPoint point;
    if (m_iDistMode == 2 && m_iElevMode == 2 && (!m_pRefProfile || !CalcNewPoint(&point))) {
        Feedback().Ask(Module(), 0, kWarning, 0, kNoReferenceText, m_strRefMask);
        return;
    }
    // TrimSCS deletes the unticked lines from the section for good, so it stands after the last
    // early return: a dialog that stayed open would show rows whose keys no longer match the
    // section's lines.
    TrimSCS();
    m_pDoc->AddProfSCS(m_pSCS.get(), m_dDist, m_dElev, m_iDistMode, m_iElevMode, m_pRefProfile, m_iRefLineNo,
                       m_iRefLineSub, m_strRefMask, m_iInsertMode, m_arrSheets);
    m_pRefProfile = nullptr;
    EndTask();
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
