// KxDivideLinesDialog: the window, the info text, the reduction and the commit of the divide-lines task.

#include "polytasks/ui/KxDivideLinesDialog.h"

#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "polytasks/KxLineDivision.h"
#include "polytasks/ui/KxFillLineList.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

namespace kxdividelines
{
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("DivideLinesDialog");
const QString kNameSection = QStringLiteral("IncrementNames");
constexpr unsigned kLineTitles = 11557;
constexpr unsigned kMiddleText = 11520;
constexpr unsigned kPointsText = 11521;
constexpr unsigned kNothingCheckedText = 11522;
constexpr unsigned kTooFewPartsText = 11523;
constexpr unsigned kNoLengthText = 11524;
constexpr unsigned kHeightsText = 11525;
constexpr unsigned kQuestion = 1075;
constexpr unsigned kWarning = 1090;
// Lower bound in metres for a typed part length. CheckInput lets 0.001 pass and refuses 0.0005, 0
// and negative values, so a division by length does not start with a step of nothing.
constexpr double kSmallestLength = 0.001;

// Shared by the info text and the length columns, so that a distance reads the same in both
// places.
QString Dist(double value)
{
    return KxStdFile::FormatDist(value, 1, u'.', 0);
}
} // namespace kxdividelines

KXW_REGISTER_RESOURCES(KxDivideLinesDialog)
{
    using D = KxDivideLinesDialog;
    using namespace kxdividelines;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kMiddleText), QStringLiteral("Teilungspunkt in der Mitte"));
    // InfoText fills the two placeholders in this order, first the number of points as an int,
    // then the distance as text; a changed wording must keep both and their order.
    r.AddString(module, int(kPointsText), QStringLiteral("%d Teilungspunkte im Abstand von %s m"));
    r.AddString(module, int(kNothingCheckedText),
                QStringLiteral("Bitte setzen Sie ein Häkchen vor die zu teilenden Linien."));
    r.AddString(module, int(kTooFewPartsText),
                QStringLiteral("Eine Linie muss in mindestens 2 Teilstücke unterteilt werden."));
    r.AddString(module, int(kNoLengthText), QStringLiteral("Bitte geben Sie eine Länge größer 0 ein."));
    // The parts after "|" are the buttons. ConfirmHeights compares the answer with 1, the first of
    // them, so "Fortfahren" must stay in front.
    r.AddString(module, int(kHeightsText),
                QStringLiteral("Die Interpolation der Höhen kann nicht für alle ausgewählten Linien durchgeführt "
                               "werden, da nicht alle Stützpunkte eine Höhe haben.\n\nWenn Sie fortfahren, erhalten "
                               "die neuen Teilungspunkte der betroffenen Linien keine Höhe. Abhilfe: Interpolieren "
                               "Sie zuerst die fehlenden Höhen aller Stützpunkte.|&Fortfahren|&Abbrechen"));
    // The group style on the first radio button and the end() after the second keep the two modes
    // together as one radio group. DoDataExchange relies on that, since it stores the mode as the
    // position within the group.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Linien unterteilen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(240, 236)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kListId, kxw::Kind::ListView)
                            .at(7, 7, 226, 100)
                            .check(D::kReduceId, u"&Reduktion")
                            .at(7, 112, 60, 10)
                            .button(D::kDefinitionId, u"&Definition...")
                            .at(70, 110, 60, 14)
                            .radio(D::kByCountId, u"&Anzahl der Teile", kxw::tpl::Group)
                            .at(7, 130, 100, 10)
                            .radio(D::kByLengthId, u"&Länge der Teile (m)")
                            .at(7, 146, 100, 10)
                            .end()
                            .edit(D::kCountId)
                            .at(110, 128, 50, 12)
                            .spin(D::kSpinId)
                            .at(160, 128, 10, 12)
                            .edit(D::kLengthId)
                            .at(110, 144, 50, 12)
                            .label(D::kInfoId, u"Info")
                            .at(7, 162, 226, 9)
                            .label(IDC_STATIC, u"&Name")
                            .at(7, 176, 40, 9)
                            .edit(D::kNameId)
                            .at(50, 174, 80, 12)
                            .check(D::kNewInfoId, u"")
                            .at(140, 176, 10, 10)
                            .button(D::kObjectTypeId, u"&Objektart...")
                            .at(152, 174, 50, 14)
                            .label(D::kPreviewId, u"")
                            .at(205, 176, 28, 9)
                            .check(D::kHeightsId, u"Auch &Höhen interpolieren")
                            .at(7, 194, 120, 10)
                            .check(D::kInsertId, u"&Zur Linie hinzufügen")
                            .at(7, 206, 120, 10)
                            .defButton(IDOK, u"OK")
                            .at(183, 215, 50, 14));
}

// The edits send EN_CHANGE also when the program writes their text, so OnInputChanged can run
// while the dialog is still being filled; m_bStarted makes UpdateControls ignore those calls.
// Name, heights and insertion have no handler here because nothing shown in the dialog depends on
// them.
KXW_MAP(KxDivideLinesDialog, KxLineSetDialog)
    .onCommand(KxDivideLinesDialog::kByCountId, &KxDivideLinesDialog::OnModeChanged)
    .onCommand(KxDivideLinesDialog::kByLengthId, &KxDivideLinesDialog::OnModeChanged)
    .onCommand(KxDivideLinesDialog::kReduceId, &KxDivideLinesDialog::OnReduce)
    .onCommand(KxDivideLinesDialog::kDefinitionId, &KxDivideLinesDialog::OnDefinition)
    .onCommand(KxDivideLinesDialog::kNewInfoId, &KxDivideLinesDialog::OnNewInfo)
    .onCommand(KxDivideLinesDialog::kObjectTypeId, &KxDivideLinesDialog::OnObjectType)
    .onControl(kxm::EN_CHANGE, KxDivideLinesDialog::kCountId, &KxDivideLinesDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxDivideLinesDialog::kLengthId, &KxDivideLinesDialog::OnInputChanged);

namespace kxdividelines
{
KxLineSetDialog::Frame DivideFrame()
{
    using D = KxDivideLinesDialog;
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.65;
    frame.minWidth = 240;
    frame.minHeight = 236;
    frame.listMode = 3;
    frame.bottomControls = {D::kReduceId,   D::kDefinitionId, D::kByCountId,    D::kByLengthId, D::kCountId,
                            D::kSpinId,     D::kLengthId,     D::kInfoId,       D::kNameId,     D::kNewInfoId,
                            D::kObjectTypeId, D::kPreviewId,  D::kHeightsId,    D::kInsertId,   IDOK};
    return frame;
}
} // namespace kxdividelines

// `project` must not be null, as its datum is fetched in the initialiser list. The window is
// created in the body, when the base and all members are ready, so virtual calls made during
// creation reach the overrides of this class.
KxDivideLinesDialog::KxDivideLinesDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxdividelines::DivideFrame()), m_pDatum(project->GetDatum())
{
    Create(kTemplateId, parent);
}

// The mask is missing here because it belongs to another section and is loaded in AfterFill. RADIO
// and INFO are raw values at this point: AfterFill limits the mode to 0 or 1 and turns the code
// into an object type.
void KxDivideLinesDialog::RegisterKeys()
{
    LoadINI(QStringLiteral("COUNT"), &m_strCount);
    LoadINI(QStringLiteral("DIST"), &m_strLength);
    LoadINI(QStringLiteral("RADIO"), &m_nMode);
    LoadINI(QStringLiteral("NEWINFO"), &m_bNewInfo);
    LoadINI(QStringLiteral("INFO"), &m_strInfoCode);
    LoadINI(QStringLiteral("LEVEL"), &m_bHeights);
    LoadINI(QStringLiteral("INTEGR"), &m_bInsert);
}

void KxDivideLinesDialog::SetUpList()
{
    m_pList->SetTitle(kxw::LoadString(kxdividelines::kLineTitles), m_dFactor);
    // One sort kind per column, 3 for numbers and 2 for text, so that 10.000 sorts after 9.000 in
    // the length columns 6 and 7. The loop also stops at the real column count, should the title
    // give fewer columns than this table has.
    const int kinds[] = {2, 2, 2, 3, 3, 2, 3, 3};
    for (int column = 0; column < int(std::size(kinds)) && column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, kinds[column], 1);
}

void KxDivideLinesDialog::FillRows()
{
    FillLineList(m_pList.get(), m_pBase, 0);
}

void KxDivideLinesDialog::AfterFill()
{
    // The mask lives with the other name masks of the project chain.
    LoadINI(QStringLiteral("DIVIDENAME"), &m_strMask);
    // Has to follow the call that ties DIVIDENAME to m_strMask, and has to come before UpdateData,
    // which puts the mask into its edit.
    LoadINI(2, kxdividelines::kNameSection);
    m_info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(m_strInfoCode, 1, 1);
    // The box starts checked only if there is a datum, it can reduce, and the reduction is preset;
    // otherwise it starts unchecked.
    m_bReduce = m_pDatum && m_pDatum->CanReduce() && KxDatum::PresetReduction() ? 1 : 0;
    if (kxw::Wnd* box = GetDlgItem(kReduceId)) box->EnableWindow(m_pDatum && m_pDatum->CanReduce());
    // The arrows cannot go below 2 parts, but a smaller number can still be typed, which is why
    // CheckInput tests the count again.
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kSpinId))) spin->SetRange(2, 2147483647);
    // A stored mode other than 1 counts as 0, so a stray 5 from the settings still leaves one of
    // the two radio buttons checked.
    m_nMode = m_nMode == 1 ? 1 : 0;
    UpdateData(false);
    // Set after the transfer to the controls, so that the change messages it causes are ignored
    // and the state is worked out once, by the call below.
    m_bStarted = true;
    UpdateControls();
}

// The mode is the index in the radio group: 0 for the number of parts, 1 for the length. Count and
// length travel as text and are converted where they are used. m_info is not part of the transfer,
// as OnObjectType writes it directly.
void KxDivideLinesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxLineSetDialog::DoDataExchange(dx);
    DDX_Radio(dx, kByCountId, m_nMode);
    DDX_Text(dx, kCountId, m_strCount);
    DDX_Text(dx, kLengthId, m_strLength);
    DDX_Text(dx, kNameId, m_strMask);
    DDX_Check(dx, kNewInfoId, m_bNewInfo);
    DDX_Check(dx, kHeightsId, m_bHeights);
    DDX_Check(dx, kInsertId, m_bInsert);
    DDX_Check(dx, kReduceId, m_bReduce);
}

// Turns the object type back into the code that is kept as INFO; without a type the code becomes
// empty.
void KxDivideLinesDialog::TakeSettings()
{
    m_strInfoCode = m_info.pObjType ? m_info.pObjType->GetCode() : QString();
}

// Reads the controls and not the members, which may lag behind what the user has just typed. It
// describes the current row's line, whether checked or not. For a line of 100 m and 4 parts it
// reports 3 points at a distance of 25 m.
QString KxDivideLinesDialog::InfoText() const
{
    using namespace kxdividelines;
    if (IsDlgButtonChecked(kByLengthId)) return QString();
    // Text that is not a number gives 0 and so falls under the test for fewer than 2 parts, which
    // leaves the info empty.
    const std::int64_t parts = GetDlgItemText(kCountId).trimmed().toLongLong();
    const KxCoorLine* current = LineOfRow(m_pList ? m_pList->GetCurSel() : -1);
    if (!current || parts < 2) return QString();
    if (parts == 2) return kxw::LoadString(kMiddleText);
    double lengths[2] = {};
    int is3D = 0;
    auto* line = const_cast<KxCoorLine*>(current);
    if (!line->CalculateLength(lengths, &is3D, 0, 0, 0.0)) return QString();
    double length = lengths[0];
    // The 0 asks for the direction opposite to the 1 in Commit: here a grid length is turned into
    // one in the observation horizon, to match what the checked box promises.
    if (IsDlgButtonChecked(kReduceId) && m_pDatum) length = line->GetReduceDist(length, m_pDatum, 0, 0.0);
    return kxw::Format(kxw::LoadString(kPointsText), int(parts - 1), Dist(length / double(parts)));
}

// Derives everything from the controls, so each handler can call it after any change without
// passing on what changed. Count and spin are enabled together, and the length edit exactly when
// they are not.
void KxDivideLinesDialog::UpdateControls()
{
    if (!m_bStarted) return;
    const bool byLength = IsDlgButtonChecked(kByLengthId) != 0;
    for (const int id : {kCountId, kSpinId})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(!byLength);
    if (kxw::Wnd* edit = GetDlgItem(kLengthId)) edit->EnableWindow(byLength);
    const bool newInfo = IsDlgButtonChecked(kNewInfoId) != 0;
    if (kxw::Wnd* button = GetDlgItem(kObjectTypeId)) button->EnableWindow(newInfo);
    if (kxw::Wnd* preview = GetDlgItem(kPreviewId)) preview->ShowWindow(newInfo ? kxm::SW_SHOW : kxm::SW_HIDE);
    SetDlgItemText(kPreviewId, m_info.pObjType ? m_info.pObjType->GetCode() : QString());
    SetDlgItemText(kInfoId, InfoText());
}

void KxDivideLinesDialog::OnModeChanged()
{
    UpdateControls();
}

void KxDivideLinesDialog::OnInputChanged()
{
    UpdateControls();
}

// The info text belongs to the current line, so it has to be rebuilt when another row becomes
// current.
void KxDivideLinesDialog::OnCurrentChanged(int /*row*/)
{
    UpdateControls();
}

void KxDivideLinesDialog::OnNewInfo()
{
    UpdateControls();
}

void KxDivideLinesDialog::OnObjectType()
{
    // The member holds the mask of the last transfer; the edit may have changed since, so its text
    // is fetched before the query uses it.
    m_strMask = GetDlgItemText(kNameId);
    KxDialogFeedback feedback(this);
    if (KxCoreServices::Get().GetObjectTypes()->QueryPointInfos(m_strMask, &m_info, feedback)) UpdateControls();
}

void KxDivideLinesDialog::OnDefinition()
{
    KxDialogFeedback feedback(this);
    if (!m_pBase->QueryDatum(QString(), nullptr, 7, 4, feedback)) return;
    // The pointer from the constructor may no longer be the project's datum after the query, so it
    // is fetched again before anything asks it.
    m_pDatum = m_pBase->GetDatum();
    const bool canReduce = m_pDatum && m_pDatum->CanReduce();
    if (kxw::Wnd* box = GetDlgItem(kReduceId)) box->EnableWindow(canReduce);
    // Disabling a box does not clear its check mark. It must be cleared before OnReduce, which
    // reads the box, and OnReduce is called directly because setting a check from code sends no
    // click message.
    if (!canReduce) CheckDlgButton(kReduceId, 0);
    OnReduce();
}

// Recomputes both length columns from the lines themselves and not from the cells, so switching
// the box on and off repeatedly does not add up reductions or rounding. A row without a line or a
// computable length keeps its text.
void KxDivideLinesDialog::OnReduce()
{
    const bool reduce = IsDlgButtonChecked(kReduceId) && m_pDatum;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* line = LineOfRow(row);
        double lengths[2] = {};
        int is3D = 0;
        if (!line || !line->CalculateLength(lengths, &is3D, 0, 0, 0.0)) continue;
        if (reduce) line->CalculateLengthStation(lengths[0], lengths, &is3D, m_pDatum, -1, 0);
        m_pList->SetItemText(row, kLength2DColumn, kxdividelines::Dist(lengths[0]));
        // A line without a 3D length shows its 2D length in this column too.
        m_pList->SetItemText(row, kLength3DColumn, kxdividelines::Dist(is3D ? lengths[1] : lengths[0]));
    }
    UpdateControls();
}

// Works on the members, so the controls must have been transferred before. Only the value of the
// chosen mode is tested: a bad count does not stop a division by length, and the reverse.
bool KxDivideLinesDialog::CheckInput()
{
    using namespace kxdividelines;
    bool checked = false;
    for (int row = 0; row < m_pList->GetItemCount() && !checked; ++row) checked = m_pList->GetCheck(row) != 0;
    if (!checked) {
        QueryBox(kModule, GetHelpID(), kWarning, 0, kNothingCheckedText);
        return false;
    }
    // Written as a negated comparison so that a value that is not a number is refused as well.
    if (m_nMode == 1 && !(GetDouble(m_strLength) >= kSmallestLength)) {
        GotoDlgCtrl(GetDlgItem(kLengthId));
        QueryBox(kModule, GetHelpID(), kWarning, 0, kNoLengthText);
        return false;
    }
    // "1", an empty edit and unreadable text (which converts to 0) all end here; 2 is the first
    // count that passes.
    if (m_nMode == 0 && m_strCount.trimmed().toLongLong() <= 1) {
        GotoDlgCtrl(GetDlgItem(kCountId));
        QueryBox(kModule, GetHelpID(), kWarning, 0, kTooFewPartsText);
        return false;
    }
    return true;
}

bool KxDivideLinesDialog::ConfirmHeights()
{
    if (!m_bHeights) return true;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxCoorLine* line = LineOfRow(row);
        if (!m_pList->GetCheck(row) || !line || line->IsFull3D()) continue;
        // Returning from inside the loop makes one answer hold for all checked lines. Any answer
        // but the first button stops Commit before the project is touched.
        return QueryBox(kxdividelines::kModule, GetHelpID(), kxdividelines::kQuestion, 0,
                        kxdividelines::kHeightsText) == 1;
    }
    return true;
}

// Checks and questions come first, then the indices are gathered, then the undo group and the edit
// lock enclose the divisions. Every return of 0 happens before the lock is taken, so there is
// nothing to restore on those paths.
int KxDivideLinesDialog::Commit()
{
    if (!CheckInput() || !ConfirmHeights()) return 0;
    KxLineDivision::Options options;
    options.mode = m_nMode;
    options.parts = m_strCount.trimmed().toLongLong();
    options.length = GetDouble(m_strLength);
    options.heights = m_bHeights != 0;
    options.insert = m_bInsert != 0;
    options.mask = m_strMask;
    options.newInfo = m_bNewInfo != 0;
    options.info = m_info;
    // Indices are collected before the first division, so the run needs neither the list nor line
    // pointers while the project is changing.
    std::vector<std::int64_t> lines;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxCoorLine* line = LineOfRow(row);
        if (m_pList->GetCheck(row) && line) lines.push_back(m_pBase->GetLineIndex(line));
    }
    KxDialogFeedback feedback(this);
    KxCoorUndo* undo = m_pBase->GetUndo();
    // A project without undo is divided all the same; an undo that refuses to open a group ends
    // the run.
    if (undo && !undo->StartGroup(0, 0)) return 0;
    // The returned state is put back after the loop, so a lock state set by a caller survives this
    // run.
    const int locked = m_pBase->LockEdit(0);
    KxLineDivision division(*m_pBase, options);
    for (const std::int64_t index : lines) {
        // A length in the observation horizon becomes a length in the grid at the line's place.
        if (m_nMode == 1 && m_bReduce && m_pDatum)
            division.SetLength(m_pBase->GetLine(index)->GetReduceDist(options.length, m_pDatum, 1, 0.0));
        division.Divide(index, feedback);
    }
    if (undo) undo->CloseGroup();
    m_pBase->LockEdit(locked);
    // The mask as the division left it replaces the typed one, so later use of the member
    // continues from there.
    m_strMask = division.NextMask();
    return 1;
}

/// Registers the task as the dialog of the main view's "Linien unterteilen".
void KxDrawInstallDivideLinesDialog()
{
    // Without a project or without a line no dialog is made and the caller gets null; the
    // constructor depends on this, as it uses the project at once.
    KxProjectDialogFamily::Register(QStringLiteral("KxDivideLinesDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxDivideLinesDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
