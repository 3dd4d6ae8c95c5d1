// KxProfInterDialog: the list of interpolation lines - rows entered one by one or for a point range, their keys, the
// point edits and the mask combo of range mode.

#include "profile/ui/KxProfInterDialog.h"

#include "api/KxProfile.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxStringTable.h"
#include "profile/ui/KxEditProfDialog.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxprofinterdialoglines
{
constexpr unsigned kWarning = 1085;
/// Mask letters of the range mode's first mask: "S" for an Elling line, "L" for a horizon.
constexpr int kStartLetter = 3;
constexpr int kLeftLetter = 0;

QString Module()
{
    return QStringLiteral("DrawProf");
}

void Beep()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

// Coordinates reach the list and the edits as text with three decimals. For -0.0004 the product is
// -0.4, which rounds to negative zero; that compares equal to 0.0 and is replaced by plain 0.0,
// giving "0.000". 12.3456 gives "12.346".
QString Number(double value)
{
    // No "-0.000" for a value that rounds to zero.
    const double rounded = std::round(value * 1000.0) / 1000.0;
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 3);
}
} // namespace kxprofinterdialoglines

// ---- Rows ---------------------------------------------------------------------------------------------------------

int KxProfInterDialog::IsCompleteRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return 0;
    for (int column = 0; column < 4; ++column)
        if (m_pList->GetItemText(row, column).trimmed().isEmpty()) return 0;
    return 1;
}

int KxProfInterDialog::CountCompleteRows()
{
    int count = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) count += IsCompleteRow(row);
    return count;
}

// The list must exist: unlike its neighbours this method does not test m_pList, so callers do that
// first.
std::int64_t KxProfInterDialog::LineKeyOf(int row) const
{
    return static_cast<std::int64_t>(m_pList->GetKey(row));
}

// `except` leaves one row out of the search, so that a row being entered is not found as its own
// duplicate; -1 searches the whole list.
int KxProfInterDialog::FindKey(std::int64_t key, int except) const
{
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (row != except && LineKeyOf(row) == key) return row;
    return -1;
}

// Incomplete rows are skipped, so index i of the result need not be row i of the list. `rows`
// grows in step with the lines and gives the way back: with rows 0 and 2 complete and row 1 not,
// it receives 0 and 2. It is appended to, not cleared.
std::vector<KxProfInterpolation::Line> KxProfInterDialog::CompleteLines(std::vector<int>* rows)
{
    std::vector<KxProfInterpolation::Line> lines;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!IsCompleteRow(row)) continue;
        KxProfInterpolation::Line line;
        line.dist1 = GetDouble(m_pList->GetItemText(row, 0));
        line.height1 = GetDouble(m_pList->GetItemText(row, 1));
        line.dist2 = GetDouble(m_pList->GetItemText(row, 2));
        line.height2 = GetDouble(m_pList->GetItemText(row, 3));
        const std::int64_t key = LineKeyOf(row);
        // List keys are one higher than line keys, because 0 is taken by rows without a pair of
        // points. Stored 1 is therefore line key 0, a valid key made of point 0 on both lines,
        // while stored 0 becomes kNoKey.
        line.key = key > 0 ? key - 1 : KxProfInterpolation::kNoKey;
        lines.push_back(line);
        if (rows) rows->push_back(row);
    }
    return lines;
}

// The bars separate the four list columns in the order start distance, start height, end distance,
// end height: 12.5, 3, 14 and 3.25 give "12.500|3.000|14.000|3.250".
QString KxProfInterDialog::RowText(double dist1, double height1, double dist2, double height2) const
{
    using kxprofinterdialoglines::Number;
    return Number(dist1) + u'|' + Number(height1) + u'|' + Number(dist2) + u'|' + Number(height2);
}

// Turns typed coordinates back into the pair of line points they lie on, packed as first *
// kKeyFactor + second. The result is -1 as soon as one end is no point of its line. Callers add 1
// before they store or search the key in the list.
std::int64_t KxProfInterDialog::PointKey(double dist1, double height1, double dist2, double height2) const
{
    // With elevation reference 1 the listed heights are relative to the gradient of each plan,
    // while the line points carry full elevations. At a gradient of 100.000 a listed 5.200 is
    // looked up as 105.200, the reverse of the subtraction in AddRangeLines.
    const double startGradient = m_nElevRef == 1 ? m_dStartGradient : 0.0;
    const double endGradient = m_nElevRef == 1 ? m_dEndGradient : 0.0;
    const std::int64_t first = FindLinePoint(m_pStartProfile, dist1, height1 + startGradient);
    const std::int64_t second = FindLinePoint(m_pEndProfile, dist2, height2 + endGradient);
    if (first < 0 || second < 0) return -1;
    return first * KxProfInterpolation::kKeyFactor + second;
}

// ---- Point edits --------------------------------------------------------------------------------------------------

void KxProfInterDialog::SetEditsQuietly(unsigned distId, unsigned heightId, double distance, double height)
{
    // Setting the text of an edit can notify OnPointEdited, which would copy half-filled edits
    // into the selected row. The flag makes that handler return at once.
    m_bQuiet = 1;
    SetDlgItemText(distId, kxprofinterdialoglines::Number(distance));
    SetDlgItemText(heightId, kxprofinterdialoglines::Number(height));
    m_bQuiet = 0;
}

void KxProfInterDialog::ClearEdits()
{
    m_bQuiet = 1;
    for (unsigned id : {kDist1Edit, kHeight1Edit, kDist2Edit, kHeight2Edit}) SetDlgItemText(id, QString());
    m_bQuiet = 0;
}

void KxProfInterDialog::LoadLineToEdits(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) {
        ClearEdits();
        return;
    }
    m_bQuiet = 1;
    const unsigned ids[4] = {kDist1Edit, kHeight1Edit, kDist2Edit, kHeight2Edit};
    for (int column = 0; column < 4; ++column) SetDlgItemText(ids[column], m_pList->GetItemText(row, column));
    m_bQuiet = 0;
}

void KxProfInterDialog::SelectRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_pList->SetCurSel(row);
    LoadLineToEdits(row);
    InitDraw(0);
}

// Copies the edits into the selected row as they are typed, unchecked, so a row may hold
// incomplete or non-numeric text for a while. Without a selection the last row takes the text and
// becomes selected; an empty list first gets a row to write to.
void KxProfInterDialog::OnPointEdited()
{
    if (!m_bReady || m_bQuiet || !m_pList) return;
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    int row = m_pList->GetCurSel();
    if (row < 0) {
        row = m_pList->GetItemCount() - 1;
        m_pList->SetCurSel(row);
    }
    const QString texts[4] = {GetDlgItemText(kDist1Edit), GetDlgItemText(kHeight1Edit), GetDlgItemText(kDist2Edit),
                              GetDlgItemText(kHeight2Edit)};
    for (int column = 0; column < 4; ++column) m_pList->SetItemText(row, column, texts[column].trimmed());
    InitDraw(0);
}

// ---- Adding and removing lines -----------------------------------------------------------------------------------

bool KxProfInterDialog::TakePointEdits()
{
    QString text;
    for (unsigned id : {kDist1Edit, kHeight1Edit, kDist2Edit, kHeight2Edit})
        if (!KxNumberField::Take(*this, int(id), text, Feedback(), 0, GetHelpID())) return false;
    return true;
}

// CompleteLines converts any non-blank text, so this finds the rows whose cells need correcting
// before their values are used. Incomplete rows are passed over, since CompleteLines leaves them
// out too.
int KxProfInterDialog::FirstRowWithoutNumbers()
{
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (!IsCompleteRow(row)) continue;
        for (int column = 0; column < 4; ++column)
            if (!KxNumberField::IsNumber(m_pList->GetItemText(row, column))) return row;
    }
    return -1;
}

// The values are already in the list through OnPointEdited; what is added here is the key of the
// selected row and then a place for the next line. The selection moves to the following row, or to
// a new empty row when the selected one is the last.
void KxProfInterDialog::AddSingleLine()
{
    using namespace kxprofinterdialoglines;
    // An empty edit ends the call silently. This comes before TakePointEdits, which would
    // otherwise report the blank field to the user.
    for (unsigned id : {kDist1Edit, kHeight1Edit, kDist2Edit, kHeight2Edit})
        if (GetDlgItemText(id).trimmed().isEmpty()) return;
    if (!TakePointEdits()) return;
    if (m_pList->GetItemCount() == 0) {
        m_pList->AddEmptyInitLine();
        OnPointEdited();
    }
    const int row = std::max(0, m_pList->GetCurSel());
    if (!IsCompleteRow(row)) {
        if (row >= 2) Beep();
        return;
    }
    const std::int64_t key = PointKey(GetDouble(m_pList->GetItemText(row, 0)), GetDouble(m_pList->GetItemText(row, 1)),
                                      GetDouble(m_pList->GetItemText(row, 2)), GetDouble(m_pList->GetItemText(row, 3)));
    // Coordinates that match no pair of line points are accepted as well; they skip the duplicate
    // test, which works on keys alone.
    if (key >= 0) {
        // The row itself is excluded, so confirming an already keyed row again is no duplicate.
        if (FindKey(key + 1, row) >= 0) {
            Beep();
            return;
        }
        m_pList->SetKey(row, static_cast<std::uint64_t>(key + 1));
    }
    if (row + 1 < m_pList->GetItemCount()) {
        SelectRow(row + 1);
        return;
    }
    // Three bars make four empty cells, the incomplete last row that waits for the next input.
    const int added = m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("|||"));
    m_pList->SetCurSel(added);
    ClearEdits();
}

// The same range text is resolved on both lines and the points are paired by their position in the
// two results. The shorter result decides: five points on the start line and three on the end line
// give three pairs, and the last two start points stay unpaired. A missing profile contributes no
// points and so leads to the message.
bool KxProfInterDialog::RangePairs(std::vector<std::pair<std::int64_t, std::int64_t>>& pairs)
{
    using namespace kxprofinterdialoglines;
    pairs.clear();
    m_strRange = GetDlgItemText(kRangeEdit).trimmed();
    KxIntArray first;
    KxIntArray second;
    if (m_pStartProfile) m_pStartProfile->GetPointsFromMask(m_strRange, m_iLineNo, m_iLineSub, first, nullptr);
    if (m_pEndProfile) m_pEndProfile->GetPointsFromMask(m_strRange, m_iLineNo, m_iLineSub, second, nullptr);
    const std::int64_t count = std::min(first.GetSize(), second.GetSize());
    for (std::int64_t k = 0; k < count; ++k)
        pairs.emplace_back(static_cast<std::int64_t>(first[k]), static_cast<std::int64_t>(second[k]));
    if (!pairs.empty()) return true;
    Feedback().Ask(Module(), kHelpId, kWarning, 0, kNoPairText);
    return false;
}

void KxProfInterDialog::AddRangeLines()
{
    const int last = m_pList->GetItemCount() - 1;
    // The empty entry row of single mode would otherwise stay between the existing lines and the
    // ones appended below.
    if (last >= 0 && !IsCompleteRow(last)) m_pList->DeleteItem(last);
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    if (!RangePairs(pairs)) return;
    const double startGradient = m_nElevRef == 1 ? m_dStartGradient : 0.0;
    const double endGradient = m_nElevRef == 1 ? m_dEndGradient : 0.0;
    // Pairs exist only when both profiles gave points, so both pointers can be used here without a
    // test.
    for (const auto& [a, b] : pairs) {
        const std::int64_t key = a * KxProfInterpolation::kKeyFactor + b + 1;
        // Pairs already listed are passed over without a message, so overlapping ranges can be
        // added one after the other and only the new lines appear.
        if (FindKey(key, -1) >= 0) continue;
        const PTPROF& p1 = m_pStartProfile->GetPoint(a);
        const PTPROF& p2 = m_pEndProfile->GetPoint(b);
        const int row = m_pList->InsertItem(m_pList->GetItemCount(),
                                            RowText(p1.offset, p1.elevation - startGradient, p2.offset,
                                                    p2.elevation - endGradient),
                                            static_cast<std::uint64_t>(key));
        (void)row;
    }
    m_pList->Invalidate();
}

void KxProfInterDialog::OnAddLine()
{
    if (!m_bReady || !m_pList || !m_pEndProfile) return;
    if (m_nMode == 1) AddRangeLines();
    else AddSingleLine();
    InitDraw(0);
}

void KxProfInterDialog::OnRemoveLine()
{
    if (!m_bReady || !m_pList) return;
    if (m_nMode == 1) {
        std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
        if (!RangePairs(pairs)) return;
        // Runs from the bottom up, because deleting a row shifts the ones below it and would make
        // an ascending loop skip rows.
        for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
            if (!IsCompleteRow(row)) continue;
            // A row with stored key 0 yields -1 here and matches no pair, so it survives removal
            // by range and has to be removed in single mode.
            const std::int64_t key = LineKeyOf(row) - 1;
            const bool listed = std::any_of(pairs.begin(), pairs.end(), [key](const auto& pair) {
                return pair.first * KxProfInterpolation::kKeyFactor + pair.second == key;
            });
            if (listed) m_pList->DeleteItem(row);
        }
    } else {
        const int row = m_pList->GetCurSel();
        if (row >= 0) m_pList->DeleteItem(row);
        // Single mode keeps at least one row, so that the point edits have a row to write to.
        if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
        // The selection stays at the same index, which now holds the following line, or moves up
        // at the end: after deleting row 3 of rows 0 to 3, three rows remain and min(3, 2) selects
        // row 2. With nothing selected before, row 0 is taken.
        const int selected = std::min(std::max(row, 0), m_pList->GetItemCount() - 1);
        m_pList->SetCurSel(selected);
        LoadLineToEdits(selected);
    }
    InitDraw(0);
}

std::intptr_t KxProfInterDialog::OnLineSelChanged()
{
    if (!m_bReady || !m_pList) return 0;
    const int row = m_pList->GetCurSel();
    // Row 0 is exempt: as the only row it has no predecessor that could take the selection, so it
    // is just loaded into the edits.
    if (row > 0 && row == m_pList->GetItemCount() - 1 && !IsCompleteRow(row))
        DropIncompleteLastRow(row);
    else
        LoadLineToEdits(row);
    InitDraw(0);
    return 0;
}

void KxProfInterDialog::DropIncompleteLastRow(int row)
{
    m_pList->DeleteItem(row);
    m_pList->SetCurSel(row - 1);
    // The previous row is selected by now, so in single mode AddSingleLine works on that row and,
    // if it is accepted as the last one, appends a fresh empty row.
    OnAddLine();
    // The edits show the selected row, so that what is typed next goes into the row they show.
    LoadLineToEdits(m_pList->GetCurSel());
}

// ---- Modes and the range ------------------------------------------------------------------------------------------

void KxProfInterDialog::ShowModeControls()
{
    const bool single = m_nMode == 0;
    for (unsigned id : {kFirstLabel, kDist1Edit, kHeight1Edit, kSecondLabel, kDist2Edit, kHeight2Edit})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(single ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (unsigned id : {kRangeEdit, kMaskCombo, kInsertMaskButton, kClearMaskButton})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(single ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxProfInterDialog::OnModeChanged()
{
    using namespace kxprofinterdialoglines;
    if (!m_bReady) return;
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kModeCombo));
    // Only entry 1 means range mode; no selection or a missing combo falls back to single mode.
    m_nMode = combo && combo->GetCurSel() == 1 ? 1 : 0;
    // Runs before GotoCtrl, since a hidden edit cannot usefully take the focus.
    ShowModeControls();
    if (m_nMode == 0) {
        if (m_pList && m_pList->GetItemCount() > 0) SelectRow(m_pList->GetItemCount() - 1);
        GotoCtrl(kDist1Edit);
    } else {
        const QString first =
            QString(KxProfile::GetPointMask(m_iLineNo < 0 ? kStartLetter : kLeftLetter)) + QStringLiteral("1");
        // Forgets the mask picked earlier, so that FillMaskCombo does not take the combo for up to
        // date and return early.
        m_strPickMask.clear();
        FillMaskCombo(&first, m_pStartProfile);
    }
    InitDraw(0);
}

// Offers the other masks that name the same point as the wanted one, for instance its left, right
// and axis masks on a horizon. A null `text` stands for the combo's current text. Only the first
// point found for the mask is looked at.
void KxProfInterDialog::FillMaskCombo(const QString* text, KxProfile* profile)
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kMaskCombo));
    if (!combo || !profile) return;
    const QString wanted = (text ? *text : combo->GetText()).trimmed().toUpper();
    // An unchanged mask leaves the filled combo alone, which keeps its list and selection when
    // OnRangeChanged runs again for the same text.
    if (wanted == m_strPickMask && combo->GetCount() > 0) return;
    KxIntArray found;
    profile->GetPointsFromMask(wanted, m_iLineNo, m_iLineSub, found, nullptr);
    combo->ResetContent();
    QStringList masks;
    if (found.GetSize() > 0) {
        QString left, right, axis, first, last;
        profile->GetPointMasks(static_cast<std::int64_t>(found[0]), &left, &right, &axis, &first, &last);
        const QStringList all = m_iLineNo < 0 ? QStringList{first, last} : QStringList{left, right, axis};
        for (const QString& mask : all)
            if (!mask.isEmpty()) masks << mask;
    }
    // A mask that finds no point is still listed as typed, so the combo is never left empty and
    // masks[selected] below is valid.
    if (masks.isEmpty()) masks << wanted;
    for (const QString& mask : masks) combo->AddString(mask);
    // indexOf gives -1 when the wanted mask is not among the names offered; the first entry is
    // then selected.
    const int selected = std::max(0, static_cast<int>(masks.indexOf(wanted)));
    combo->SetCurSel(selected);
    m_strPickMask = masks[selected];
}

void KxProfInterDialog::OnRangeChanged()
{
    if (!m_bReady) return;
    m_strRange = GetDlgItemText(kRangeEdit);
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kMaskCombo));
    const QString text = combo ? combo->GetText() : QString();
    FillMaskCombo(&text, m_pMaskProfile);
}

void KxProfInterDialog::OnInsertMask()
{
    if (!m_bReady) return;
    auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(int(kRangeEdit)));
    if (!edit) return;
    // HasFocus has to be asked before GotoCtrl moves the focus to the edit, or it would no longer
    // tell where the user was.
    const int caret = KxEditProfDialog::InsertMaskText(*edit, HasFocus(kRangeEdit), m_strPickMask, m_strRange);
    GotoCtrl(kRangeEdit);
    // Set after the focus change, because moving the focus to an edit can select its whole text,
    // and the next keystroke would then replace the range.
    edit->SetSel(caret, caret);
}

void KxProfInterDialog::OnClearMask()
{
    if (!m_bReady) return;
    m_strRange.clear();
    SetDlgItemText(kRangeEdit, m_strRange);
    GotoCtrl(kRangeEdit);
}
