// KxProfLineEditDialog: the template, the target of the line (kind, project and number), the checks of OK and the
// commit into the plan.

#include "profile/ui/KxProfLineEditDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxSizeBand.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxAccelTable.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <vector>

namespace kxproflineeditdialog
{
const QString kSection = QStringLiteral("ProfHZEditDialog");
constexpr unsigned kWarningPicture = 1085;
// Coordinates are compared one by one and only a difference above this counts, so 4e-8 is still
// the same vertex while 2e-7 is a change.
constexpr double kSameElement = 1e-7;
/// The least size of the dialog (dialog units).
constexpr int kLeastWidth = 270;
constexpr int kLeastHeight = 200;
/// "Ja" of the questions.
constexpr std::int64_t kYes = 1;

// A null project gives an empty name. FindProject answers an empty name with null, so "no project
// chosen" survives being stored and looked up as a name.
QString ProjectName(const KxProject* project)
{
    return project ? project->GetName(0) : QString();
}

/// Both lines run through the same vertices (within the tolerance in plan units).
bool SameVertices(const tagDRAWDESC* a, const tagDRAWDESC* b)
{
    // The order of the vertices matters: the same line run backwards counts as different unless it
    // is symmetric. The counts are compared first, so the loop stays within both vertex arrays.
    const std::int64_t count = KxDrawBase::GetVertexCount(const_cast<tagDRAWDESC*>(a));
    if (count != KxDrawBase::GetVertexCount(const_cast<tagDRAWDESC*>(b))) return false;
    // Each vertex takes four doubles, of which the first two are its plan position. Vertex 2
    // therefore starts at index 8, and only slots 8 and 9 are compared for it.
    const double* va = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(a));
    const double* vb = KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(b));
    for (std::int64_t k = 0; k < count; ++k)
        if (std::abs(va[4 * k] - vb[4 * k]) > kSameElement || std::abs(va[4 * k + 1] - vb[4 * k + 1]) > kSameElement)
            return false;
    return true;
}

// An empty code leaves the project name alone, without a pair of empty brackets behind it.
QString Label(const QString& project, const QString& code)
{
    return code.isEmpty() ? project : project + QStringLiteral(" (") + code + QLatin1Char(')');
}
} // namespace kxproflineeditdialog

KXW_REGISTER_RESOURCES(KxProfLineEditDialog)
{
    using namespace kxw::tpl;
    using D = KxProfLineEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kTitlesText, QStringLiteral("Name    |Abstand |Höhe     "));
    // The part before '|' is also the toggle's text in the template below, so the two have to be
    // changed together.
    r.AddString(module, D::kToggleTexts, QStringLiteral("\\/ \\/ \\/|/\\ /\\ /\\"));
    using kxw::FCONTROL;
    using kxw::FVIRTKEY;
    kxw::AccelTable keys;
    keys.Add(FVIRTKEY, quint16(kxm::VK_DELETE), D::kDeletePointsCommand)
        .Add(FVIRTKEY, quint16(kxm::VK_F8), D::kDeletePointsCommand)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_DELETE), D::kDeleteAllCommand)
        .Add(FVIRTKEY | FCONTROL, quint16(kxm::VK_F8), D::kDeleteAllCommand)
        .Add(FVIRTKEY | FCONTROL, quint16('R'), D::kRefreshCommand)
        .Add(FVIRTKEY | FCONTROL, quint16('L'), D::kFinishCommand)
        .Add(FVIRTKEY | FCONTROL, quint16('S'), D::kCloseLineCommand);
    r.Add(module, kxw::ResourceType::Accelerator, int(D::kAccelerators), keys);
    // The Group style on the horizon radio joins it with the Elling radio into one group, whose
    // index becomes m_iLineKind. The two 2 by 2 labels without text near the right edge only serve
    // AddBands, as the stretching members of the two radio rows.
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Profillinie")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(217, 181)
                            .style(kxw::ws::ThickFrame)
                            .placeholder(D::kListId, kxw::Kind::ListView)
                            .at(7, 7, 203, 70)
                            .group(int(D::kPanelGroup), u"")
                            .at(7, 80, 203, 32)
                            .end()
                            .button(int(D::kPanelToggle), u"\\/ \\/ \\/")
                            .at(96, 78, 24, 8)
                            .label(int(D::kNameLabel), u"&Name")
                            .at(12, 88, 50, 8)
                            .label(int(D::kDistanceLabel), u"&Abstand")
                            .at(66, 88, 50, 8)
                            .label(int(D::kElevationLabel), u"&Höhe")
                            .at(120, 88, 50, 8)
                            .edit(int(D::kNameField))
                            .at(12, 97, 50, 12)
                            .edit(int(D::kDistanceField))
                            .at(66, 97, 50, 12)
                            .edit(int(D::kElevationField))
                            .at(120, 97, 50, 12)
                            .button(int(D::kNextButton), u">>")
                            .at(176, 96, 28, 14)
                            .label(int(D::kToolBarPlace), u"Bar")
                            .at(7, 116, 203, 16)
                            .radio(int(D::kHorizonRadio), u"", kxw::tpl::Group)
                            .at(7, 138, 10, 10)
                            .radio(int(D::kEllingRadio), u"")
                            .at(7, 156, 10, 10)
                            .button(int(D::kHorizonButton), u"&Horizont-ID...")
                            .at(20, 136, 60, 14)
                            .label(int(D::kHorizonLabel), u"")
                            .at(84, 139, 126, 8)
                            .button(int(D::kPositionButton), u"&Position...")
                            .at(20, 154, 60, 14)
                            .label(int(D::kPositionLabel), u"")
                            .at(84, 157, 80, 8)
                            .label(int(D::kRightAnchorTop), u"")
                            .at(208, 138, 2, 2)
                            .label(int(D::kRightAnchorBottom), u"")
                            .at(208, 156, 2, 2)
                            .defButton(IDOK, u"OK")
                            .at(166, 160, 44, 14));
}

// Both buttons share one handler and both radios another. The handlers go by m_iLineKind instead
// of the control's id, which works because OnLineKind enables only the button of the current kind.
KXW_MAP(KxProfLineEditDialog, KxProfLineDialog)
    .onCommand(KxProfLineEditDialog::kHorizonButton, &KxProfLineEditDialog::OnSelectLineId)
    .onCommand(KxProfLineEditDialog::kPositionButton, &KxProfLineEditDialog::OnSelectLineId)
    .onCommand(KxProfLineEditDialog::kHorizonRadio, &KxProfLineEditDialog::OnLineKind)
    .onCommand(KxProfLineEditDialog::kEllingRadio, &KxProfLineEditDialog::OnLineKind);

// OnOK shows this when fewer than two vertex rows are left after the list has been read.
QString KxProfLineEditDialog::TooFewPointsText()
{
    return QStringLiteral("Bitte geben Sie mindestens zwei Punkte für den Linienzug an.");
}

// The parts after '|' are the answers. The first one comes back as kYes, so their order must not
// be changed.
QString KxProfLineEditDialog::OverhangQuestion()
{
    return QStringLiteral("Es darf keine Überhänge oder senkrechten Teilstücke im Horizontverlauf geben (siehe "
                          "ausgewählten Punkt in der Liste)!\n\nSoll die Horizontlinie an diesen Stellen automatisch "
                          "korrigiert werden (Verschiebung 1mm zum Vorpunkt)?|&Ja|&Lieber nicht");
}

// The two placeholders take the horizon code and then the project name, in the order in which OnOK
// passes them.
QString KxProfLineEditDialog::HorizonExistsQuestion()
{
    return QStringLiteral("Die Horizontlinie '%s' ist im Projekt %s bereits vorhanden.\n\nWollen Sie die vorhandenen "
                          "Punkte durch Ihre neue Horizontlinie ersetzen?|Ja|Nein");
}

// This text offers no answers, as OnOK goes on whatever the call returns. The new line identifier
// it announces goes with the -1 that WriteLine passes as the new sub number.
QString KxProfLineEditDialog::EllingExistsNote()
{
    return QStringLiteral("Die Elling-Linie '%s' ist im Projekt %s bereits vorhanden.\n\nDie Elling Linie wird mit "
                          "einer neuen Linienkennung erzeugt.");
}

// Decides between two modes. With a profile and a selected polyline or area the dialog edits that
// line and m_bEditing is set; in every other case it starts a new line on an empty element, even
// if a profile was passed.
KxProfLineEditDialog::KxProfLineEditDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, KxProfile* profile,
                                           int lineNo, int lineSub)
    : KxProfLineDialog(kDialogId, view, sheet, x, y, profile, lineNo, lineSub), m_pCallerProfile(profile)
{
    tagDRAWDESC* selected = profile && sheet ? sheet->GetSelectedElement(0) : nullptr;
    if (selected && (selected->nType == kDrawPolyline || selected->nType == kDrawArea)) {
        TakeEditedElement(selected);
        int line = lineNo;
        int sub = lineSub;
        int identifiedLine = -100;
        int identifiedSub = -1;
        // What the sheet identifies takes precedence over the caller's arguments, but only with a
        // line number from -99 to 99. The start value -100 lies outside that range, so an
        // unsuccessful search keeps lineNo and lineSub.
        KxProfile* identified = sheet->IdentifyProfileLine(&identifiedLine, &identifiedSub, 1);
        if (identified && identifiedLine >= -99 && identifiedLine <= 99) {
            m_pProfile = m_pCallerProfile = identified;
            line = identifiedLine;
            sub = identifiedSub;
        }
        // The sign of the line number carries the kind: 5 is horizon 5 (kind 0), -7 is Elling
        // position 7 (kind 1). Only an Elling line has a sub number; for a horizon the member
        // stays -1.
        m_iLineNo = line;
        m_iLineSub = line < 0 ? sub : -1;
        m_iLineKind = line < 0 ? 1 : 0;
        if (line < 0) {
            // The position and sub number found here are kept apart from m_iPosNo, because
            // WriteLine needs them to name the line that is being replaced.
            m_iPosNo = m_iOldPosition = -line;
            m_iOldSub = sub;
        } else {
            m_iHorNo = line;
        }
        m_bEditing = 1;
        return;
    }
    // Both profiles are dropped for a new line. Its target is worked out from the chosen project
    // in TargetProfile when OK is pressed.
    m_pProfile = nullptr;
    m_pCallerProfile = nullptr;
    MakeEmptyElement();
    m_iProfLine = lineNo;
    KxDialog::LoadINI(QStringLiteral("PROFLINE"), &m_iProfLine);
}

KxProfLineEditDialog::~KxProfLineEditDialog() = default;

// Returns null without a sheet, without a profile set on it, or when the window cannot be created;
// in the last case the dialog is destroyed here. The feedback is set before Create so that it is
// already there while the window is being made. The caller owns the result.
std::unique_ptr<KxProfLineEditDialog> KxProfLineEditDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, double x,
                                                                  double y, KxProfile* profile, int lineNo,
                                                                  int lineSub, KxFeedback& feedback)
{
    if (!sheet || !sheet->GetProfileSet()) return nullptr;
    auto dialog = std::make_unique<KxProfLineEditDialog>(view, sheet, x, y, profile, lineNo, lineSub);
    dialog->SetFeedback(&feedback);
    if (!dialog->Create(kDialogId, view)) return nullptr;
    dialog->SetTaskID(kTaskId);
    return dialog;
}

bool KxProfLineEditDialog::OnInitDialog()
{
    using namespace kxproflineeditdialog;
    // When a line is edited, the constructor has already taken kind and number from it. Loading
    // the remembered values as well would aim the dialog at another line.
    if (!m_bEditing) {
        m_iLineKind = 0;
        KxDialog::LoadINI(QStringLiteral("HORTYPE"), &m_iLineKind);
        m_iHorNo = 1;
        m_iPosNo = 1;
        KxDialog::LoadINI(QStringLiteral("HORNO"), &m_iHorNo);
        KxDialog::LoadINI(QStringLiteral("POSNO"), &m_iPosNo);
    }
    // The size from the template is put into the members first, as the start value ahead of the
    // stored width and height.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    KxDialog::LoadINI(QStringLiteral("PANEL"), &m_nPanelMode);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("DNAMEHZ"), &m_strHorizonProject);
    KxDialog::LoadINI(QStringLiteral("DNAMEEP"), &m_strEllingProject);
    LoadINI(1, kSection);
    m_bPlanCor = 0;
    // The bands have to be there before the tool bar is put into the first of m_panelBands below;
    // calling front() on an empty vector is undefined.
    AddBands();
    if (!KxProfLineDialog::OnInitDialog()) return false;
    SetLeastSize(kLeastWidth, kLeastHeight);
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    // The tool bar takes the place of its placeholder label in the band, so it moves and stretches
    // with the dialog.
    SetResizingCtrl(m_panelBands.front(), kToolBarPlace, &m_ToolBar);
    // Only the radio of the edited line's kind stays enabled, so a horizon cannot be turned into
    // an Elling line or the reverse.
    if (m_bEditing) {
        if (kxw::Wnd* radio = GetDlgItem(int(kHorizonRadio))) radio->EnableWindow(m_iLineKind == 0);
        if (kxw::Wnd* radio = GetDlgItem(int(kEllingRadio))) radio->EnableWindow(m_iLineKind == 1);
    } else {
        // The remembered names are turned into projects that are open now. A name that is not
        // found leaves null, and CheckTarget then asks for a project at OK.
        m_pHorizonProject = FindProject(m_strHorizonProject);
        m_pEllingProject = FindProject(m_strEllingProject);
    }
    UpdatePanel();
    // The radios must be set from m_iLineKind before OnLineKind runs, because that method reads
    // them back. In the other order the loaded kind would be replaced by whatever the radios
    // happened to show.
    UpdateData(false);
    OnLineKind();
    return true;
}

void KxProfLineEditDialog::AddBands()
{
    using Band = KxSizeBand;
    // Adds one band with its controls and returns the band's index, which is needed later only for
    // the bands below the panel.
    const auto band = [this](int kind, std::initializer_list<std::pair<unsigned, int>> controls) {
        const int index = AddResizingBand(kind);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(index, id, mode);
        return index;
    };
    // The list's band is the only stretching one, so height gained by enlarging the dialog goes to
    // the vertex list.
    band(Band::Stretching, {{kListId, Band::Stretching}});
    band(Band::Fixed, {{kPanelGroup, Band::Stretching}});
    band(Band::Fixed, {{kPanelToggle, Band::Stretching}});
    band(Band::Fixed, {{kNameLabel, Band::Fixed},
                       {kDistanceLabel, Band::Fixed},
                       {kElevationLabel, Band::Fixed},
                       {kNameField, Band::Fixed},
                       {kDistanceField, Band::Fixed},
                       {kElevationField, Band::Fixed},
                       {kNextButton, Band::Fixed}});
    // The tool bar's band must stay first, as OnInitDialog takes it with front(). A braced list is
    // evaluated from left to right, so the bands are added in their order from top to bottom.
    m_panelBands = {band(Band::Fixed, {{kToolBarPlace, Band::Stretching}}),
                    band(Band::Fixed, {{kHorizonRadio, Band::Fixed},
                                       {kHorizonButton, Band::Fixed},
                                       {kHorizonLabel, Band::Fixed},
                                       {kRightAnchorTop, Band::Stretching}}),
                    band(Band::Fixed, {{kEllingRadio, Band::Fixed},
                                       {kPositionButton, Band::Fixed},
                                       {kPositionLabel, Band::Fixed},
                                       {kRightAnchorBottom, Band::Stretching},
                                       {unsigned(IDOK), Band::Fixed}})};
}

void KxProfLineEditDialog::TakeSize()
{
    // the size is kept as with the panel shown
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    // The shift is negative while the panel is hidden, so subtracting it adds the panel's height
    // again: a height of 300 with a shift of -36 is kept as 336. With the panel shown the shift is
    // 0.
    m_nHeight = size.height() - m_nPanelShift;
}

void KxProfLineEditDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Index 0 is the horizon radio and 1 the Elling radio, the same values the rest of the class
    // tests in m_iLineKind.
    kxw::DDX_Radio(dx, int(kHorizonRadio), m_iLineKind);
}

// Looks through the open documents for an exactly equal name. The first match wins if two projects
// share a name, and a document without a base is passed over.
KxCoorBase* KxProfLineEditDialog::FindProject(const QString& name)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (!app || name.isEmpty()) return nullptr;
    for (int i = 0; i < app->GetCoorDocCount(); ++i) {
        KxCoorDoc* doc = app->GetCoorDoc(i);
        KxCoorBase* project = doc ? doc->GetBase() : nullptr;
        if (project && project->GetName(0) == name) return project;
    }
    return nullptr;
}

// Sets project, remembered name and number of one kind together and leaves those of the other kind
// alone, so switching the radios back finds the earlier choice.
void KxProfLineEditDialog::SetTarget(int kind, KxCoorBase* project, int number)
{
    m_iLineKind = kind;
    if (kind == 0) {
        m_pHorizonProject = project;
        m_strHorizonProject = kxproflineeditdialog::ProjectName(project);
        m_iHorNo = number;
    } else {
        m_pEllingProject = project;
        m_strEllingProject = kxproflineeditdialog::ProjectName(project);
        m_iPosNo = number;
    }
    // Without a window only the members are set. With one, the radios are written before
    // OnLineKind reads them again, otherwise the new kind would be lost.
    if (GetSafeHwnd()) {
        UpdateData(false);
        OnLineKind();
    }
}

// Returns 1 when a target was chosen, even if it is the old one, and 0 when the choice gave no
// project or could not be offered.
int KxProfLineEditDialog::SelectLineId()
{
    if (!m_pProfileSet || (m_iLineKind != 0 && m_iLineKind != 1)) return 0;
    const bool horizon = m_iLineKind == 0;
    // This is a reference to the member, so a project found by its remembered name below is stored
    // at once.
    KxCoorBase*& project = horizon ? m_pHorizonProject : m_pEllingProject;
    const QString& remembered = horizon ? m_strHorizonProject : m_strEllingProject;
    bool lookedUp = false;
    if (!project) {
        project = FindProject(remembered);
        lookedUp = project != nullptr;
    }
    const kxw::Wnd* button = GetDlgItem(int(horizon ? kHorizonButton : kPositionButton));
    const QPoint at = button ? button->ClientToScreen(QPoint(0, 0)) + QPoint(3, 2) : QPoint();
    // The choice works on a copy of the number. The member changes only in SetTarget, so a
    // cancelled choice leaves it as it was.
    int number = horizon ? m_iHorNo : m_iPosNo;
    KxCoorBase* chosen = horizon ? m_pProfileSet->SelectHorizon(&number, project, 1, &at, this)
                                 : m_pProfileSet->SelectEllingPos(&number, project, 1, &at, this);
    if (!chosen) return 0;
    // An unchanged choice needs no update, except when the project was only just found by name:
    // then SetTarget runs all the same, so that pointer, name and labels agree.
    if (chosen == project && number == (horizon ? m_iHorNo : m_iPosNo) && !lookedUp) return 1;
    SetTarget(m_iLineKind, chosen, number);
    return 1;
}

void KxProfLineEditDialog::OnSelectLineId()
{
    if (!SelectLineId()) return;
    OnLineKind();
    NotifyChanged(1, nullptr);
}

void KxProfLineEditDialog::OnLineKind()
{
    // The radios are read first, as everything below depends on the kind just clicked.
    if (GetSafeHwnd()) UpdateData(true);
    // Each button is enabled only for its own kind, and neither while a line is edited, whose
    // project and number are fixed.
    if (kxw::Wnd* button = GetDlgItem(int(kHorizonButton))) button->EnableWindow(m_iLineKind == 0 && !m_bEditing);
    if (kxw::Wnd* button = GetDlgItem(int(kPositionButton))) button->EnableWindow(m_iLineKind == 1 && !m_bEditing);
    // Closing the line is offered for Elling lines only. Hiding the tool button also turns off its
    // key, since TranslateKey skips the keys of hidden buttons.
    if (QAction* close = m_ToolBar.FindButton(kCloseLineCommand)) close->setVisible(m_iLineKind == 1);
    UpdateLineLabels();
}

QString KxProfLineEditDialog::HorizonLabel() const
{
    using namespace kxproflineeditdialog;
    // An edited horizon shows the project of its own profile. A new one shows the remembered name,
    // even if that project is not open.
    const QString project = m_bEditing && m_iLineKind == 0 && m_pCallerProfile
                                ? ProjectName(m_pCallerProfile->GetBase())
                                : m_strHorizonProject;
    return Label(project, KxObjectTypes::GetHorizonCode(m_iHorNo, 1));
}

QString KxProfLineEditDialog::EllingLabel() const
{
    using namespace kxproflineeditdialog;
    const bool edited = m_bEditing && m_iLineKind == 1;
    const QString project = edited && m_pCallerProfile ? ProjectName(m_pCallerProfile->GetBase()) : m_strEllingProject;
    QString code = KxObjectTypes::GetEllingCode(m_iPosNo);
    // An edited line is shown with its sub number, so a code X with sub number 2 reads X_2. A new
    // line has no such number yet and shows the code alone.
    if (!code.isEmpty() && edited) code += QStringLiteral("_%1").arg(m_iOldSub);
    return Label(project, code);
}

void KxProfLineEditDialog::UpdateLineLabels()
{
    SetDlgItemText(int(kHorizonLabel), HorizonLabel());
    SetDlgItemText(int(kPositionLabel), EllingLabel());
}

int KxProfLineEditDialog::FixOverhangs()
{
    // The rows are told whether the line is reversed, because which point comes before another
    // depends on its direction.
    const int changed = m_rows.FixOverhangs(m_bReversed != 0);
    if (changed > 0) {
        // Without this mark OnOK would take an edited line as unchanged and not write the
        // correction. List, element and preview then follow in this order, each built from the one
        // before.
        m_bRowsChanged = 1;
        ShowRows();
        ListToElement(false);
        NotifyChanged(0, nullptr);
    }
    return changed;
}

// Returns true only if there was no overhang at all. Otherwise the first reported row is selected,
// so that the user sees the point the question refers to.
bool KxProfLineEditDialog::CheckHorizon()
{
    const int row = CheckOverhangs();
    if (row < 0) return true;
    SetCurrentRow(row);
    m_nFieldSync = 0;
    ShowSelectedPoint();
    m_nFieldSync = 1;
    if (Feedback().Ask(Module(), kHelpId, kxproflineeditdialog::kWarningPicture, 0, OverhangQuestion()) ==
        kxproflineeditdialog::kYes)
        FixOverhangs();
    // Also false after "Ja": OK stops here, the corrected line can be looked at, and the next OK
    // checks it anew.
    return false;
}

bool KxProfLineEditDialog::CheckTarget()
{
    if (m_bEditing) return true;
    if ((m_iLineKind == 0 && !m_pHorizonProject) || (m_iLineKind == 1 && !m_pEllingProject)) {
        // The selection is opened, but this OK ends even if a project is chosen, so the user sees
        // the target in the label before confirming it with a second OK.
        OnSelectLineId();
        return false;
    }
    return true;
}

// For a new line, finds the plan's profile that belongs to the axes of the chosen project. For an
// Elling line a missing one is added to the plan; for a horizon the result stays null and OnOK
// still lets WriteLine run.
KxProfile* KxProfLineEditDialog::TargetProfile()
{
    if (m_bEditing) return m_pProfile;
    KxCoorBase* project = m_iLineKind == 0 ? m_pHorizonProject : m_pEllingProject;
    KxAxes* axes = project ? project->GetAxes(1) : nullptr;
    if (!m_pProfileSet || !axes) return nullptr;
    std::int64_t index = m_pProfileSet->GetProfileIndexOfAxes(axes);
    if (index < 0 && m_iLineKind == 1) {
        // the project's cross section at this station comes into the plan first
        KxProfiles* profiles = project->GetProfiles(1);
        KxProfile* own = profiles ? profiles->GetProfileOf(m_pProfileSet->GetAxisName(), KxProfile::kCrossSection,
                                                           m_pProfileSet->GetStation(), 0)
                                  : nullptr;
        if (own) {
            m_pProfileSet->AddProfile(own);
        } else {
            KxProfile empty(axes, m_pProfileSet->GetAxisName(), KxProfile::kCrossSection, m_pProfileSet->GetStation());
            m_pProfileSet->AddProfile(&empty);
        }
        // The index is looked up again after adding, and if it is still negative the result is
        // null.
        index = m_pProfileSet->GetProfileIndexOfAxes(axes);
    }
    return index >= 0 ? m_pProfileSet->GetProfile(index) : nullptr;
}

void KxProfLineEditDialog::WriteLine(KxProfile* target)
{
    const int count = m_rows.VertexRowCount();
    // Distances and elevations alternate in one array: the points (0, 10) and (5, 12) become 0,
    // 10, 5, 12. The count passed on is that of the points, here 2, not of the numbers.
    std::vector<double> values;
    values.reserve(std::size_t(2 * count));
    for (int row = 0; row < count; ++row) {
        values.push_back(m_rows.Distance(row));
        values.push_back(m_rows.Elevation(row));
    }
    if (m_iLineKind == 0) {
        // Only a horizon passes names and keys along. The keys tell points read from the profile
        // (their index) from points entered here (-1).
        std::vector<QString> names;
        std::vector<int> keys;
        for (int row = 0; row < count; ++row) {
            names.push_back(m_rows.At(row).name);
            keys.push_back(m_rows.At(row).key);
        }
        // The project is passed for a new horizon only, where the target may be null; for an
        // edited one the target profile alone says where it goes.
        m_pProfileSet->ReplaceHorizon(m_bEditing ? nullptr : m_pHorizonProject, target, m_iHorNo, values.data(),
                                      names.data(), keys.data(), count, 1);
        return;
    }
    // For an edited line the caller's profile with the old position and sub number names the line
    // to replace. For a new one null is passed, so there is no old line.
    m_pProfileSet->ReplaceEllingPos(m_bEditing ? m_pCallerProfile : nullptr, m_iOldPosition, m_iOldSub, target,
                                    m_iPosNo, -1, values.data(), count, 1, 0);
}

// Runs the checks in order and commits only after the last one. Each early return leaves the
// dialog open with its rows, so the user can correct the line and press OK again.
void KxProfLineEditDialog::OnOK()
{
    using namespace kxproflineeditdialog;
    if (ConfirmRunningCoords()) return;
    if (m_nPanelMode) {
        // The focus is read before OnNextEntry, so it tells where the user was when OK came. With
        // the focus in the panel, Enter only takes over the entry and does not end the dialog.
        const kxw::Wnd* focus = kxw::Wnd::GetFocus();
        const int focusId = focus ? focus->GetDlgCtrlID() : 0;
        const bool inPanel = focusId == int(kNameField) || focusId == int(kDistanceField) ||
                             focusId == int(kElevationField) || focusId == int(kNextButton);
        OnNextEntry();
        if (inPanel) return;
    }
    UpdateData(true);
    // The rows are read from the list once more, so that the checks and the commit work on what
    // the list shows now.
    ReadRows();
    if (m_rows.VertexRowCount() < 2) {
        Feedback().Ask(Module(), kHelpId, kWarningPicture, 0, TooFewPointsText());
        return;
    }
    // Only a horizon must not overhang or run vertically; an Elling line may do both, as a closed
    // one must.
    if (m_iLineKind == 0 && !CheckHorizon()) return;
    if (CheckLineGeometry()) return;
    if (!CheckTarget()) return;
    // This can add a profile to the plan, so it comes after the checks that may still stop OK.
    KxProfile* target = TargetProfile();
    // The question is asked only if there is something to replace. Any answer but "Ja" returns to
    // the dialog with nothing written.
    if (!m_bEditing && target && m_iLineKind == 0 && target->HasHorizon(m_iHorNo) &&
        Feedback().Ask(Module(), kHelpId, kWarningPicture, 0, HorizonExistsQuestion(),
                       KxObjectTypes::GetHorizonCode(m_iHorNo, 1), ProjectName(m_pHorizonProject)) != kYes)
        return;
    if (!m_bEditing && target && m_iLineKind == 1 && target->HasEllingPos(m_iPosNo, 0))
        Feedback().Ask(Module(), kHelpId, kWarningPicture, 0, EllingExistsNote(), KxObjectTypes::GetEllingCode(m_iPosNo),
                       ProjectName(m_pEllingProject));
    // Brings m_pWorking up to date with the rows, as the comparison below uses its vertices.
    ListToElement(false);
    // the element drawn by the plan carries more than the line's vertices: only these are compared
    const bool changed = !m_pEdited || (m_bRowsChanged && !SameVertices(m_pWorking, m_pEdited));
    // a new horizon goes into the project's profile of the plan, made by the plan when it has none
    if (changed && m_pProfileSet && (target || m_iLineKind == 0)) WriteLine(target);
    // The size has to be taken first, since the base call saves the settings and ends the dialog.
    TakeSize();
    KxProfLineDialog::OnOK();
}

// The line is dropped, but size and settings are kept as after OK. They are saved before the base
// call that ends the task.
void KxProfLineEditDialog::OnCancel()
{
    TakeSize();
    SaveDialogSettings();
    KxDrawLineDialog::OnCancel();
}
