// KxLineAprxDialog: the window, the OK enabling and the commit of the arcs-to-polygons task.

#include "polytasks/ui/KxLineAprxDialog.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "framework/ui/KxDialogFeedback.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "polytasks/KxArcApproximation.h"
#include "polytasks/KxLineListFields.h"
#include "polytasks/KxNameFromMask.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace kxlineaprxdialog
{
// Replaces the arcs of checked lines by polygons, from a window whose OK button follows the input
// as it is typed. Each change of criterion, value, point mask or row check ends in UpdateControls,
// which asks CanCommit. CanCommit reads the edits themselves, while Commit takes the masks from
// the members, so a data exchange has to come before Commit. Commit then handles the checked rows
// one by one with a single KxArcApproximation and finally writes the continued masks back to the
// members.
const QString kSection = QStringLiteral("LineAprxDialog");
// Six titles, as many as kAprxColumns, in the order of the first six fields of LineListFields.
const QString kTitles = QString::fromUtf8("Name der Linie|Code|Bedeutung|Anzahl|Bögen|Startpunkt");
// The position in this list is the criterion number: Commit casts the combo box index to
// KxArcApproximation::Criterion, so the texts must stand in the order of that enumeration.
const QString kCriteria = QString::fromUtf8("Max. Pfeilhöhe (m)|Max. Sehnenlänge (m)|Anzahl der Abschnitte");
constexpr int kAprxColumns = 6;
// In metres, like the two length criteria, so 0.1 mm is the smallest length accepted.
constexpr double kSmallestLength = 0.0001;

/// The mask as a name: right-aligned in the name field, "*" and "#" as blanks.
QString MaskAsName(const QString& mask)
{
    QString name = StrRight(KxPointArray::kNameLength, reinterpret_cast<const char16_t*>(mask.utf16()));
    // Replacing happens after the alignment and one character for one, so the length stays: "P#"
    // is checked as a name ending in "P" and a blank.
    name.replace(u'*', u' ').replace(u'#', u' ');
    return name;
}
} // namespace kxlineaprxdialog

KXW_REGISTER_RESOURCES(KxLineAprxDialog)
{
    using D = KxLineAprxDialog;
    // The three value edits lie on the same spot, and UpdateControls shows just the one that
    // belongs to the criterion.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Bögen durch Polygone annähern")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(230, 200)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 7, 216, 100)
                    .label(IDC_STATIC, u"&Näherungskriterium")
                    .at(7, 114, 80, 9)
                    .dropList(D::kCriterionId)
                    .at(90, 112, 80, 60)
                    .edit(D::kSagittaId)
                    .at(174, 112, 49, 12)
                    .edit(D::kChordId)
                    .at(174, 112, 49, 12)
                    .edit(D::kSectionsId)
                    .at(174, 112, 49, 12)
                    .label(IDC_STATIC, u"&Linienname")
                    .at(7, 132, 80, 9)
                    .edit(D::kLineMaskId)
                    .at(90, 130, 80, 12)
                    .label(IDC_STATIC, u"&Punktname")
                    .at(7, 148, 80, 9)
                    .edit(D::kPointMaskId)
                    .at(90, 146, 80, 12)
                    .check(D::kDeleteOldId, u"&Alte Linien löschen")
                    .at(7, 164, 120, 10)
                    .defButton(IDOK, u"OK")
                    .at(173, 179, 50, 14));
}

// The line mask has no entry, because CanCommit does not look at it; it is checked only when
// Commit calls MasksAreNames.
KXW_MAP(KxLineAprxDialog, KxLineSetDialog)
    .onControl(kxm::CBN_SELCHANGE, KxLineAprxDialog::kCriterionId, &KxLineAprxDialog::OnCriterionChanged)
    .onControl(kxm::EN_CHANGE, KxLineAprxDialog::kSagittaId, &KxLineAprxDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxLineAprxDialog::kChordId, &KxLineAprxDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxLineAprxDialog::kSectionsId, &KxLineAprxDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxLineAprxDialog::kPointMaskId, &KxLineAprxDialog::OnInputChanged);

namespace kxlineaprxdialog
{
KxLineSetDialog::Frame AprxFrame()
{
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.2;
    // The least size repeats the template's 230 by 200.
    frame.minWidth = 230;
    frame.minHeight = 200;
    frame.listMode = 3;
    frame.bottomControls = {KxLineAprxDialog::kCriterionId, KxLineAprxDialog::kSagittaId,
                            KxLineAprxDialog::kChordId,     KxLineAprxDialog::kSectionsId,
                            KxLineAprxDialog::kLineMaskId,  KxLineAprxDialog::kPointMaskId,
                            KxLineAprxDialog::kDeleteOldId, IDOK};
    return frame;
}
} // namespace kxlineaprxdialog

KxLineAprxDialog::KxLineAprxDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxlineaprxdialog::AprxFrame())
{
    // The window is created in this constructor's body, when the mask and value defaults are set
    // and virtual calls already reach this class.
    Create(kTemplateId, parent);
}

// Commit moves the two mask members on, so settings saved after it hold the continued masks and
// not the ones typed.
void KxLineAprxDialog::RegisterKeys()
{
    LoadINI(QStringLiteral("APRXTYPE"), &m_nCriterion);
    LoadINI(QStringLiteral("AHEIGHT"), &m_strSagitta);
    LoadINI(QStringLiteral("SLENGTH"), &m_strChord);
    LoadINI(QStringLiteral("SCOUNT"), &m_strSections);
    LoadINI(QStringLiteral("LINENAME"), &m_strLineMask);
    LoadINI(QStringLiteral("POINTNAME"), &m_strPointMask);
    LoadINI(QStringLiteral("DELETEOLD"), &m_bDeleteOld);
}

void KxLineAprxDialog::SetUpList()
{
    m_pList->SetTitle(kxlineaprxdialog::kTitles, m_dFactor);
    // One entry for each title: the two count columns get kind 3, the text columns kind 2.
    const int kinds[kxlineaprxdialog::kAprxColumns] = {2, 2, 2, 3, 3, 2};
    for (int column = 0; column < kxlineaprxdialog::kAprxColumns; ++column)
        m_pList->SetSortModus(column, kinds[column], 1);
}

void KxLineAprxDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    const KxCoorLine* current = m_pBase->GetActiveLine();
    int row = 0;
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        if (!line || line->GetArcCount() < 1) continue;
        const QStringList cells = LineListFields(*m_pBase, *line, false).mid(0, kxlineaprxdialog::kAprxColumns);
        // Only the active line starts checked. If it has no arcs, no row is checked and OK stays
        // disabled until the user checks one.
        m_pList->InsertItem(row++, cells.join(separator), std::uint64_t(reinterpret_cast<std::uintptr_t>(line)),
                            line == current ? 1 : 0, m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
}

void KxLineAprxDialog::AfterFill()
{
    if (auto* criteria = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kCriterionId))) {
        // The entries must be in the box before UpdateData selects one by its index. A stored
        // index outside the list is brought back into it, for example 7 becomes 2.
        for (const QString& text : kxlineaprxdialog::kCriteria.split(u'|'))
            criteria->AddString(text);
        m_nCriterion = std::clamp(m_nCriterion, 0, criteria->GetCount() - 1);
    }
    UpdateData(false);
    m_pList->SetFocus();
    // Set only after UpdateData, since filling the edits raises EN_CHANGE and the handlers would
    // otherwise judge a half-filled window.
    m_bStarted = true;
    UpdateControls();
}

void KxLineAprxDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // All three value edits are exchanged, including the hidden two, so the value of a criterion
    // is kept while another one is chosen.
    KxLineSetDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, kCriterionId, m_nCriterion);
    DDX_Text(dx, kSagittaId, m_strSagitta);
    DDX_Text(dx, kChordId, m_strChord);
    DDX_Text(dx, kSectionsId, m_strSections);
    DDX_Text(dx, kLineMaskId, m_strLineMask);
    DDX_Text(dx, kPointMaskId, m_strPointMask);
    DDX_Check(dx, kDeleteOldId, m_bDeleteOld);
}

int KxLineAprxDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // The nearest line is looked up before the base may act on the click; if it has no row, 0 is
    // returned and nothing changes.
    if (flags != 1 || RowOfLine(m_pBase->GetNearestLine(x, y, tolerance, -1)) < 0) return 0;
    return KxLineSetDialog::CatchCoords(x, y, tolerance, flags);
}

int KxLineAprxDialog::CriterionEdit() const
{
    // Any other number, even the -1 of an empty choice, falls to the sagitta edit, so the result
    // is a valid control id.
    return m_nCriterion == KxArcApproximation::kChord      ? kChordId
           : m_nCriterion == KxArcApproximation::kSections ? kSectionsId
                                                           : kSagittaId;
}

double KxLineAprxDialog::CriterionValue() const
{
    // Taken from the edit, since the members lag behind while the user types. The sign is dropped:
    // "-0.5" counts as 0.5.
    return std::abs(GetDouble(GetDlgItemText(CriterionEdit())));
}

bool KxLineAprxDialog::CanCommit() const
{
    const double value = CriterionValue();
    // A single section would be the chord itself, without a new point on the arc, hence at least
    // 2. For the lengths 0.00005 is refused and 0.0001 accepted.
    const bool valid = m_nCriterion == KxArcApproximation::kSections ? value >= 2.0
                                                                      : value >= kxlineaprxdialog::kSmallestLength;
    bool checked = false;
    for (int row = 0; m_pList && row < m_pList->GetItemCount() && !checked; ++row)
        checked = m_pList->GetCheck(row) != 0;
    return valid && checked && !GetDlgItemText(kPointMaskId).trimmed().isEmpty();
}

void KxLineAprxDialog::UpdateControls()
{
    if (!m_bStarted) return;
    for (const int id : {kSagittaId, kChordId, kSectionsId})
        if (kxw::Wnd* edit = GetDlgItem(id)) edit->ShowWindow(id == CriterionEdit() ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(CanCommit());
}

void KxLineAprxDialog::OnCriterionChanged()
{
    // The new choice is stored first, because CriterionEdit, and through it the shown edit and
    // CanCommit, depend on this member.
    if (auto* criteria = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kCriterionId))) m_nCriterion = criteria->GetCurSel();
    UpdateControls();
}

void KxLineAprxDialog::OnInputChanged()
{
    UpdateControls();
}

void KxLineAprxDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The base handles the check first; after that CanCommit counts the rows.
    KxLineSetDialog::OnListCheck(wParam, lParam);
    UpdateControls();
}

bool KxLineAprxDialog::MasksAreNames()
{
    using namespace kxlineaprxdialog;
    KxDialogFeedback feedback(this);
    // The point mask is checked only when the line mask has passed, so the user gets one message
    // at a time.
    return KxCoorLine::CheckName(MaskAsName(m_strLineMask), 1, feedback, m_pBase->Services()) &&
           KxPointArray::CheckName(MaskAsName(m_strPointMask), 1, feedback);
}

int KxLineAprxDialog::Commit()
{
    if (!CanCommit() || !MasksAreNames()) return 0;
    KxDialogFeedback feedback(this);
    const double value = CriterionValue();
    // One object serves all rows, so the point mask read back at the end reflects the whole run.
    KxArcApproximation approximation(KxArcApproximation::Criterion(m_nCriterion), value, m_strPointMask);
    const int locked = m_pBase->LockEdit(0);
    KxCoorUndo* undo = m_pBase->GetUndo();
    // The project may have no undo, hence the test here and at CloseGroup.
    if (undo) undo->StartGroup(0, 0);
    QString lastLineName;
    std::int64_t processed = 1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* source = LineOfRow(row);
        if (!m_pList->GetCheck(row) || !source) continue;
        // Asked anew for each row, as replacing or adding lines in this loop may move the others.
        // A negative index means the line is no longer in the project, and the row gives no
        // result.
        const std::int64_t index = m_pBase->GetLineIndex(source);
        std::unique_ptr<KxCoorLine> result = index >= 0 ? approximation.Approximate(*m_pBase, *source, feedback)
                                                        : nullptr;
        // Counts on even if a row gives no result: when the second of three checked rows fails,
        // the other two have the numbers 1 and 3.
        const std::int64_t number = processed++;
        if (!result) continue;
        QString name = NameFromMask(m_strLineMask, lastLineName, source, number);
        // A mask that yields only blanks falls back to the source line's name.
        if (name.trimmed().isEmpty()) name = source->GetName(0);
        // Kept uncut for the next call of NameFromMask; only the name given to the line is
        // shortened to the name length.
        lastLineName = name;
        result->SetName(name.left(KxCoorLine::kNameLength));
        // The project takes ownership of the new line through release(). An index replaces the old
        // line, -1 adds the new one beside it.
        m_pBase->ReplaceLine(m_bDeleteOld ? index : -1, result.release(), -1, 1);
    }
    if (undo) undo->CloseGroup();
    m_pBase->LockEdit(locked);
    m_strPointMask = approximation.GetPointMask();
    // A mask with "*" or "#" is kept for the next use. A plain name is moved on from the last name
    // given.
    if (!m_strLineMask.contains(u'*') && !m_strLineMask.contains(u'#'))
        m_strLineMask = NameFromMask(m_strLineMask, lastLineName, nullptr, 0);
    return 1;
}

/// Registers the task as the dialog of the main view's "Bögen annähern".
void KxDrawInstallLineAprxDialog()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxLineAprxDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Lines are required but not arcs: a project with straight lines only opens the dialog
        // with an empty list and OK disabled.
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxLineAprxDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
