// KxPatternDialog: template, strings, the working copy with its scopes, the hatch-line table and the preview.

#include "objects/ui/KxPatternDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/ui/KxDataSetEdits.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

KXW_REGISTER_RESOURCES(KxPatternDialog)
{
    using namespace kxw::tpl;
    using D = KxPatternDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The texts contain umlauts and are read as UTF-8 explicitly.
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    // The buttons of the tool bars show these pictures.
    KxCommandIcons::Register(r, module,
                             {{D::kNew, "document-new"},
                              {D::kCopy, "edit-copy"},
                              {D::kRename, "accessories-text-editor"},
                              {D::kDelete, "edit-delete"}});
    add(D::kNew, "Neues Muster");
    add(D::kDelete, "Muster löschen");
    add(D::kRename, "Umbenennen");
    add(D::kCopy, "Muster kopieren");
    add(D::kCopyCaption, "Muster kopieren");
    add(D::kNewCaption, "Neues Muster");
    add(D::kRenameCaption, "Muster umbenennen");
    add(D::kUndoWarning, "Achtung: Wenn Sie die veränderten Flächenmuster übernehmen, können die bisherigen Änderungen "
                         "in den Plänen nicht mehr rückgängig gemacht werden!|&Akzeptiert|A&bbrechen");
    add(D::kDeleteQuestion, "Wollen Sie das Muster %s wirklich löschen?|&Ja|&Lieber nicht");
    add(D::kTemporaryQuestion,
        "Das temporäre Muster %s wurde verändert.\nWollen Sie das Muster permanent im Bereich '%s' speichern?\n\n"
        "(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung verloren)|&Ja|&Nein");
    // The leading bar leaves part 0 empty, so the names start at part 1: Global is 1 and Temporär
    // is 4.
    add(D::kScopeNames, "|Global|Regional|Lokal|Temporär");
    // Titles and prompts list the same eleven columns in the same order. Delta y is the fifth,
    // index 4, the column that OnLinesChanged checks; a column added here must also be reflected
    // in kColumns and kDeltaYColumn.
    add(D::kLineTitles, "Winkel    |xStart  |yStart  |Delta x |Delta y |1       |2       |3       |4       |5       "
                        "|6       ");
    add(D::kLinePrompts, "Winkel (Altgrad)|x Startpunkt|y Startpunkt|Längsversatz|Querversatz|Strich 1|Strich 2|"
                         "Strich 3|Strich 4|Strich 5|Strich 6");
    add(D::kInvalidRow, "Ungültige Definitionszeile gelöscht: Der Querversatz (Delta y) darf nicht 0 sein.");
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Flächenmuster")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(360, 250)
                            .group(-1, u"Muster")
                            .at(7, 2, 236, 48)
                            .dropList(D::kList, Style(kxw::ws::VScroll) | TabStop)
                            .at(13, 13, 150, 120)
                            .label(D::kBar, u"Bar", Hidden)
                            .at(168, 12, 70, 14)
                            .edit(D::kComment)
                            .at(13, 31, 225, 12)
                            .end()
                            .group(-1, u"Speicherort")
                            .at(250, 2, 103, 62)
                            .radio(D::kTemporaryRadio, u"&Temporär", Group | TabStop)
                            .at(256, 13, 90, 10)
                            .radio(D::kLocalRadio, u"&Lokal")
                            .at(256, 25, 90, 10)
                            .radio(D::kRegionalRadio, u"&Regional")
                            .at(256, 37, 90, 10)
                            .radio(D::kGlobalRadio, u"&Global")
                            .at(256, 49, 90, 10)
                            .end()
                            .placeholder(D::kLines, kxw::Kind::ListView)
                            .at(7, 68, 346, 76)
                            .group(-1, u"Vorschau")
                            .at(7, 148, 346, 78)
                            .label(-1, u"&Faktor")
                            .at(13, 160, 30, 8)
                            .edit(D::kFactor)
                            .at(45, 158, 40, 12)
                            .label(-1, u"&Winkel (°)")
                            .at(92, 160, 36, 8)
                            .edit(D::kAngle)
                            .at(130, 158, 40, 12)
                            .check(D::kActiveOnly, u"&Aktive Linie allein")
                            .at(180, 160, 100, 10)
                            .picture(D::kPreview, kxw::ws::SsBlackFrame, Hidden)
                            .at(13, 174, 334, 48)
                            .end()
                            .defButton(IDOK, u"OK")
                            .at(242, 230, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(303, 230, 50, 14));
}

// The four scope buttons are handled as one id range from kTemporaryRadio to kGlobalRadio, so
// their ids must stay adjacent with these two at the ends. OnScope and OnUpdateScope get the id of
// the button concerned.
KXW_MAP(KxPatternDialog, KxDialog)
    .onControl(kxm::CBN_DROPDOWN, KxPatternDialog::kList, &KxPatternDialog::OnListDropDown)
    .onControl(kxm::CBN_CLOSEUP, KxPatternDialog::kList, &KxPatternDialog::OnListCloseUp)
    .onControl(kxm::CBN_SELCHANGE, KxPatternDialog::kList, &KxPatternDialog::OnListSelected)
    .onTimer(&KxPatternDialog::OnTimer)
    .onControlRange(kxm::BN_CLICKED, KxPatternDialog::kTemporaryRadio, KxPatternDialog::kGlobalRadio,
                    &KxPatternDialog::OnScope)
    .onCommand(KxPatternDialog::kNew, &KxPatternDialog::OnNew)
    .onCommand(KxPatternDialog::kCopy, &KxPatternDialog::OnCopy)
    .onCommand(KxPatternDialog::kRename, &KxPatternDialog::OnRename)
    .onCommand(KxPatternDialog::kDelete, &KxPatternDialog::OnDelete)
    .onControl(kxm::EN_CHANGE, KxPatternDialog::kFactor, &KxPatternDialog::OnPreviewChanged)
    .onControl(kxm::EN_CHANGE, KxPatternDialog::kAngle, &KxPatternDialog::OnPreviewChanged)
    .onControl(kxm::EN_CHANGE, KxPatternDialog::kComment, &KxPatternDialog::OnCommentChanged)
    .onCommand(KxPatternDialog::kActiveOnly, &KxPatternDialog::OnPreviewChanged)
    .on(kxm::ListChanged, &KxPatternDialog::OnLinesChanged)
    .on(kxm::ListClick, &KxPatternDialog::OnLineClick)
    .on(kxm::WM_LBUTTONDOWN, &KxPatternDialog::OnLButtonDown)
    .onUpdateUI(KxPatternDialog::kComment, &KxPatternDialog::OnUpdateComment)
    .onUpdateUI(KxPatternDialog::kActiveOnly, &KxPatternDialog::OnUpdateComment)
    .onUpdateUI(KxPatternDialog::kRename, &KxPatternDialog::OnUpdateEditable)
    .onUpdateUI(KxPatternDialog::kDelete, &KxPatternDialog::OnUpdateEditable)
    .onUpdateUI(KxPatternDialog::kFactor, &KxPatternDialog::OnUpdatePreviewFields)
    .onUpdateUI(KxPatternDialog::kAngle, &KxPatternDialog::OnUpdatePreviewFields)
    .onUpdateUIRange(KxPatternDialog::kTemporaryRadio, KxPatternDialog::kGlobalRadio, &KxPatternDialog::OnUpdateScope);

namespace kxpatterndialog
{
const QString kSection = QStringLiteral("PatternDialog");
const QString kModule = QStringLiteral("HatchDlg");
constexpr unsigned kListTimer = 1;
constexpr unsigned kListTimerMs = 100;
constexpr unsigned kWarningPicture = 1085;
constexpr int kDeltaYColumn = 4;
constexpr int kColumns = 11;
/// Preview: 30 pixels per pattern unit, the plane's y axis up from pixel row 20 units down, 100 ms of drawing.
constexpr double kPixelsPerUnit = 30.0;
constexpr double kPlaneTop = 20.0;
constexpr std::int64_t kDrawBudgetMs = 100;
constexpr std::uint32_t kStandardColour = 0x00C28080u; // RGB(128, 128, 194)

// A null data set or one without data gives null. The cast is unchecked and relies on the sets of
// this table carrying KxPattern data.
KxPattern* PatternOf(const KxDataSet* set)
{
    return set ? static_cast<KxPattern*>(set->GetData()) : nullptr;
}

double NumberOf(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1, nullptr);
}
} // namespace kxpatterndialog

// All editing happens on a copy of the application's patterns, so Cancel has nothing to undo.
// Without an application table the copy stays null and OnInitDialog ends the dialog at once.
KxPatternDialog::KxPatternDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent)
    , m_pFeedback(feedback ? feedback : &KxFeedback::Default())
{
    if (KxPatterns* application = KxCoreServices::Get().GetPatterns()) m_pWorking = application->CopyPatterns();
    if (m_pWorking) m_pWorking->SetFeedback(m_pFeedback);
}

// The feedback belongs to the caller or is the shared default, so the working copy lets go of it
// before the dialog ends.
KxPatternDialog::~KxPatternDialog()
{
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
}

// Without detach the dialog stays the owner and the pointer is valid only as long as the dialog
// lives. With detach the caller takes ownership and must delete the table; the feedback is taken
// off first because the table may outlive it. A further call then returns null.
KxPatterns* KxPatternDialog::TakePatterns(int detach)
{
    if (!detach) return m_pWorking.get();
    if (m_pWorking) m_pWorking->SetFeedback(nullptr);
    return m_pWorking.release();
}

// Turns a definition line into list row text: "45, 0,0, 0,0.125" becomes "45|0|0|0|0.125".
// Removing the blanks also makes two lines comparable that differ only in spacing, which
// OnLinesChanged uses.
QString KxPatternDialog::RowOfLine(const QString& lineString)
{
    QString row = lineString;
    row.remove(u' ');
    return row.replace(u',', u'|');
}

// The way back from the cells to a definition line. Unused stroke cells at the end add no commas:
// 45, 0, 0, 0 and 0.125 followed by six empty cells give "45,0,0,0,0.125".
QString KxPatternDialog::LineOfCells(const QStringList& cells)
{
    QString line = cells.value(0).trimmed();
    for (qsizetype column = 1; column < cells.size(); ++column) {
        const QString cell = cells[column].trimmed();
        if (!cell.isEmpty()) line += u',' + cell;
    }
    return line;
}

bool KxPatternDialog::OnInitDialog()
{
    using namespace kxpatterndialog;
    LoadINI(QStringLiteral("LASTNAME"), &m_strName);
    LoadINI(QStringLiteral("FACTOR"), &m_strFactor);
    LoadINI(QStringLiteral("ANGLE"), &m_strAngle);
    LoadINI(QStringLiteral("ACTIVE"), &m_nActive);
    LoadINI(1, kSection);
    KxDialog::OnInitDialog();
    // The rest of the dialog uses m_pWorking without asking, so nothing may be set up when the
    // copy is missing.
    if (!m_pWorking) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_bar.CreateInPlace(*this, kBar, {kNew, kCopy, kRename, kDelete});
    m_scopes.Mark(*m_pWorking);
    // The combo box must be attached to m_list before FillList can put entries into it.
    SubclassDlgItem(kList, &m_list);
    m_list.SetRightAlign(0);
    FillList();
    m_pLines = std::make_unique<KxListCtrl>();
    if (!m_pLines->Create(kLines, this, nullptr)) {
        m_pLines.reset();
        EndDialog(IDCANCEL);
        return false;
    }
    m_pLines->SetTitle(kLineTitles, 2.15);
    m_pLines->SetListMode(2, 0);
    m_pLines->EnableEdit(kLinePrompts, nullptr, 1, 1, 0);
    m_pLines->ShowTooltips(nullptr, 1);
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreview(painter); }, true);
    // Set only now that list, table and painter exist: until here change notifications are ignored
    // and the preview stays white. It must precede SelectByName, which shows the first pattern.
    m_bInitialized = 1;
    SelectByName(m_strName);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    UpdateData(false);
    RedrawPreview();
    return true;
}

// Filling the edit fields sends the same change notifications as typing. m_bPutting makes
// OnCommentChanged and OnPreviewChanged ignore them, otherwise a comment just shown could be
// written back as an edit.
void KxPatternDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The former value is restored instead of 0, so an exchange inside another guarded step does
    // not lift that step's guard.
    const int putting = m_bPutting;
    m_bPutting = 1;
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kComment, m_strComment);
    kxw::DDX_Text(dx, kFactor, m_strFactor);
    kxw::DDX_Text(dx, kAngle, m_strAngle);
    kxw::DDX_Check(dx, kActiveOnly, m_nActive);
    m_bPutting = putting;
}

QAction* KxPatternDialog::ToolButton(unsigned id) const
{
    return m_bar.FindButton(id);
}

void KxPatternDialog::FillList()
{
    // Sets without pattern data are left out, so an entry of the list can be shown and drawn.
    m_list.Fill(*m_pWorking, [](const KxDataSet& set) { return kxpatterndialog::PatternOf(&set) != nullptr; });
}

void KxPatternDialog::FillLines()
{
    if (!m_pLines) return;
    // The list tells about every row it takes; those notifications must not apply a half-filled table.
    const int putting = m_bPutting;
    m_bPutting = 1;
    m_pLines->DeleteAllItems();
    // With no pattern shown the loop ends at once and the table stays empty. Row index and line
    // index are equal afterwards; the preview click and the highlighting depend on that.
    for (std::int64_t line = 0; m_pShown && line < m_pShown->GetLineCount(); ++line)
        m_pLines->InsertItem(int(line), RowOfLine(m_pShown->GetLineString(line)));
    m_bPutting = putting;
}

// Selecting in the list alone does not change the shown pattern, so OnPatternChanged is called to
// take the selection over. When nothing could be selected, the current pattern stays as it was.
void KxPatternDialog::SelectByName(const QString& name)
{
    if (m_list.SelectNameOrFirst(name)) OnPatternChanged();
}

// A pattern can be changed only when it is shown, is not a standard pattern and its scope can be
// written. The methods that change the pattern ask here again themselves and do not rely on
// disabled controls.
int KxPatternDialog::IsEditable() const
{
    return m_pShown && m_pCurrent && !m_pShown->IsStandard() && m_pWorking->CanWriteToScope(m_pCurrent->GetScope())
               ? 1
               : 0;
}

// Makes the selected list entry the current pattern and brings all controls in line with it. It is
// reached from the list, from the timer while the list is open and from SelectByName, also when
// the selection is still the same.
void KxPatternDialog::OnPatternChanged()
{
    using namespace kxpatterndialog;
    if (m_list.GetCurSel() < 0) return;
    // Reads angle and check box into the members first; the UpdateData(false) at the end would
    // otherwise put back older values over what the user typed.
    UpdateData(true);
    // Closing the list and accepting the selection both show it; only leaving a pattern asks.
    const int index = m_list.Reselect([this] {
        if (m_list.EntryAt(m_list.GetCurSel()) != m_pCurrent) AskTemporary();
    });
    m_strName = m_list.GetLBText(index);
    m_pCurrent = m_list.EntryAt(index);
    m_pShown = PatternOf(m_pCurrent);
    m_scopes.Check(m_pCurrent ? m_pCurrent->GetScope() : 0);
    m_scopes.Enable(*m_pWorking, m_pCurrent);
    m_strComment = m_pShown ? m_pShown->GetComment() : QString();
    FillLines();
    // The factor scales the pattern by its largest distance, so that coarse and fine patterns both
    // fit the preview: a distance of 4 gives 0.25, one of 0.5 gives 2. At 0.0001 or below the
    // factor is 1, which avoids dividing by almost zero.
    const double largest = m_pShown ? m_pShown->GetMaxDist() : 0.0;
    m_strFactor = FormatDouble(largest > 0.0001 ? 1.0 / largest : 1.0, 3);
    const int editable = IsEditable();
    for (unsigned id : {kRename, kDelete})
        if (QAction* button = m_bar.FindButton(id)) button->setEnabled(editable != 0);
    if (m_pLines) m_pLines->EnableWindow(editable != 0);
    // Patterns that cannot be edited and are not solid get a fixed factor, replacing the one just
    // calculated.
    if (!editable && m_pShown && !m_pShown->HasSolidStyle()) m_strFactor = QStringLiteral("0.25");
    UpdateData(false);
    RedrawPreview();
}

// Offers to keep a changed temporary pattern in a permanent scope before it is left, copied or
// saved. Solid and standard patterns are never asked about. It can exchange m_pCurrent and
// m_pShown, so callers must read both only afterwards.
void KxPatternDialog::AskTemporary()
{
    using namespace kxpatterndialog;
    if (!m_pShown || m_pShown->HasSolidStyle() || m_pShown->IsStandard()) return;
    KxDataSet* kept = KxDataSetEdits::KeepTemporary(*m_pWorking, m_pCurrent, {*m_pFeedback, kModule, kTemplateId},
                                                    kTemporaryQuestion, kScopeNames);
    // Null means that no other data set takes the place of the current one, so pointers and list
    // stay valid as they are.
    if (!kept) return;
    m_pCurrent = kept;
    m_pShown = PatternOf(m_pCurrent);
    // This is the entry now selected in the list, which on a change of pattern is already the new
    // one and not the one asked about. Refilling loses the selection, so it is found again by its
    // text.
    const QString shown = m_list.GetCurSel() >= 0 ? m_list.GetLBText(m_list.GetCurSel()) : QString();
    FillList();
    if (!shown.isEmpty()) m_list.SelectString(-1, shown);
}

// Every row yields eleven cells, empty ones included, so the column numbers hold; LineOfCells
// drops the empty ones later.
QStringList KxPatternDialog::CellsOfRow(int row)
{
    QStringList cells;
    for (int column = 0; column < kxpatterndialog::kColumns; ++column) cells << m_pLines->GetItemText(row, column);
    return cells;
}

// Takes the table's rows over into the pattern. If all rows are valid and their number is
// unchanged, only the selected line is replaced; otherwise all lines are deleted and built again
// from the valid rows.
kxw::LRESULT KxPatternDialog::OnLinesChanged(kxw::WPARAM, kxw::LPARAM)
{
    using namespace kxpatterndialog;
    // The table also notifies while FillLines fills it; m_bPutting keeps those calls from changing
    // the pattern.
    if (!m_bInitialized || m_bPutting || !m_pLines || !m_pShown || !IsEditable()) return 0;
    const int rows = m_pLines->GetItemCount();
    const int selected = m_pLines->GetCurSel();
    std::vector<QString> valid;
    int newSelected = -1;
    int invalid = 0;
    for (int row = 0; row < rows; ++row) {
        const QStringList cells = CellsOfRow(row);
        // The sign does not matter, only the distance from 0: -0.125 is valid, 0.00005 is not. The
        // negated comparison also rejects a value that is not a number.
        if (!(std::fabs(NumberOf(cells.value(kDeltaYColumn))) > 0.0001)) {
            ++invalid;
            continue;
        }
        // The selection is counted among the valid rows, because the invalid ones disappear. With
        // row 1 invalid and row 2 selected, it becomes 1.
        if (row == selected) newSelected = int(valid.size());
        valid.push_back(LineOfCells(cells));
    }
    // One row edited in place; a row without Delta y, also one just added, goes to the rebuild below.
    if (invalid == 0 && std::int64_t(valid.size()) == m_pShown->GetLineCount()) {
        if (newSelected < 0 || newSelected >= int(valid.size())) return 0;
        // Both sides are brought to the same form without blanks, so a mere difference in spacing
        // neither replaces the line nor marks the table as modified.
        if (RowOfLine(m_pShown->GetLineString(newSelected)) == RowOfLine(valid[size_t(newSelected)])) return 0;
        m_pShown->SetLineParams(newSelected, valid[size_t(newSelected)]);
        m_pWorking->SetModified(1);
        RedrawPreview();
        return 0;
    }
    m_pShown->DeleteLines();
    for (const QString& line : valid) m_pShown->AddLine(line);
    m_pWorking->SetModified(1);
    // Fewer lines than rows means that rows were dropped, so the table is filled again to keep row
    // and line indexes equal. Refilling clears the selection, which is then set to the counted
    // position.
    if (m_pShown->GetLineCount() < rows) {
        FillLines();
        if (newSelected >= 0 && newSelected < m_pLines->GetItemCount()) m_pLines->SetCurSel(newSelected);
        // Asked for last, when pattern and table already agree again, and once for all dropped
        // rows together.
        if (invalid > 0) m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kInvalidRow);
    }
    RedrawPreview();
    return 0;
}

kxw::LRESULT KxPatternDialog::OnLineClick(kxw::WPARAM, kxw::LPARAM)
{
    // Another selected row changes the picture only while the active line is drawn alone.
    if (m_nActive) RedrawPreview();
    return 0;
}

// Only requests a repaint of the preview's rectangle; the drawing follows in PaintPreview through
// the painter installed in OnInitDialog.
void KxPatternDialog::RedrawPreview()
{
    if (QWidget* widget = GetWidget()) widget->update(GetRectOf(kPreview));
}

// Draws the shown pattern with factor and angle taken directly from the controls. Typing into them
// only triggers a repaint and does not update the members, so m_strFactor and m_strAngle may be
// older than what is on screen.
void KxPatternDialog::PaintPreview(QPainter& painter)
{
    using namespace kxpatterndialog;
    const QRect frame = GetRectOf(kPreview);
    if (frame.isEmpty()) return;
    painter.save();
    painter.setClipRect(frame);
    painter.fillRect(frame, Qt::white);
    const double factor = NumberOf(GetTextOf(kFactor));
    // A factor of 0, as happens while one is being typed, leaves the frame white instead of
    // drawing.
    if (m_bInitialized && m_pShown && factor >= 0.000001) {
        const double angle = NumberOf(GetTextOf(kAngle));
        // Keeps the member current for OnLineClick, since clicking the check box only asks for a
        // repaint.
        m_nActive = GetCheckOf(kActiveOnly);
        // Lines are counted from 1 here and 0 means no single line: row 2 gives 3, and no selected
        // row (-1) gives 0.
        const int highlight = m_nActive && m_pLines ? m_pLines->GetCurSel() + 1 : 0;
        const std::uint32_t colour = m_pShown->IsStandard() ? kStandardColour : 0u;
        kxw::DC dc(&painter);
        const QPen oldPen = dc.SelectPen(QPen(kxw::ColorFromRef(colour), 1));
        const kxw::ScreenInfo& screen = kxw::ScreenInfo::Current();
        // The plane is 20 units of 1/72 inch in each direction converted to pixels: at 96 dpi 20 *
        // 96 / 72 = 26.67.
        const KxRect plane(0.0, 0.0, 20.0 * screen.LogicalDpiX() / 72.0, 20.0 * screen.LogicalDpiY() / 72.0);
        const double view[5] = {0.0, kPlaneTop, kPixelsPerUnit, kPixelsPerUnit, 0.0};
        // Start time and allowed duration, which bound the drawing of very dense patterns.
        const std::int64_t limit[2] = {KxTime::GetProcessTime(), kDrawBudgetMs};
        m_pShown->Draw(&dc, plane, view, limit, colour, factor, angle, KxPattern::kNoColour, highlight);
        dc.SelectPen(oldPen);
    }
    painter.restore();
}

kxw::LRESULT KxPatternDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM lParam)
{
    // Each half of the parameter is a signed 16-bit number, so a coordinate left of or above the
    // window stays negative instead of becoming about 65000.
    OnPreviewClick(QPoint(std::int16_t(kxw::LoWord(lParam)), std::int16_t(kxw::HiWord(lParam))));
    return 0;
}

// A click on a line in the preview selects its row in the table. A negative line means that none
// was hit, and the upper check keeps the index within the rows.
void KxPatternDialog::OnPreviewClick(const QPoint& point)
{
    if (!m_bInitialized || !m_pShown || !m_pLines || !GetRectOf(kPreview).contains(point)) return;
    const std::int64_t line = m_pShown->GetClickedLine(point);
    if (line >= 0 && line < m_pLines->GetItemCount()) m_pLines->SetCurSel(int(line));
}

// Changes the factor by a thousandth of the wheel movement: one notch of 120 takes 1.00 to 1.12,
// or to 0.88 backwards. A step that would end at 0.005 or below is ignored, so the factor never
// reaches 0 this way.
void KxPatternDialog::OnWheel(int delta)
{
    UpdateData(true);
    const double factor = delta * 0.001 + kxpatterndialog::NumberOf(m_strFactor);
    if (factor <= 0.005) return;
    m_strFactor = FormatDouble(factor, 2);
    UpdateData(false);
    // Needed although the field changed, because the notification from UpdateData is suppressed by
    // m_bPutting.
    RedrawPreview();
}

void KxPatternDialog::OnListDropDown()
{
    // While the list is open, the timer checks every 100 ms which entry is highlighted, so
    // patterns are shown as the user moves through them without selecting one.
    SetTimer(kxpatterndialog::kListTimer, kxpatterndialog::kListTimerMs);
}

void KxPatternDialog::OnListCloseUp()
{
    // The timer is stopped first, so no further tick takes over an entry while the final selection
    // is handled.
    KillTimer(kxpatterndialog::kListTimer);
    OnPatternChanged();
    // Standard patterns have no lines to edit, so the focus goes back to the list; for the others
    // it goes to the first row of the table.
    if (!m_pShown || m_pShown->IsStandard() || !m_pLines) {
        GotoDlgCtrl(kList, 0);
        return;
    }
    if (m_pLines->GetItemCount() > 0) m_pLines->SetCurSel(0);
    m_pLines->SetFocus();
}

void KxPatternDialog::OnListSelected()
{
    OnPatternChanged();
}

void KxPatternDialog::OnTimer(unsigned id)
{
    // Acts only when the highlighted entry differs from the current one; otherwise each tick would
    // fill the table again.
    if (id == kxpatterndialog::kListTimer && m_list.HighlightsOther(m_pCurrent)) OnPatternChanged();
}

void KxPatternDialog::OnScope(unsigned id)
{
    if (!m_pCurrent) return;
    UpdateData(true);
    // Null means that there is no set to show for the chosen scope, and everything stays as it is.
    KxDataSet* chosen = KxDataSetEdits::InOtherScope(*m_pWorking, *m_pCurrent, m_scopes.ScopeOf(id));
    if (!chosen) return;
    // The name is copied before the sets are exchanged, since ShowAfresh needs it to find the
    // pattern again.
    const QString name = m_pCurrent->GetName();
    KxDataSetEdits::ShowInstead(*m_pWorking, *m_pCurrent, *chosen);
    ShowAfresh(name);
}

// Rebuilds the list after a change to the data sets and selects the name. Clearing both pointers
// first matters twice: they may refer to sets no longer shown, and with m_pShown null AskTemporary
// returns at once, so the reselection asks no question.
void KxPatternDialog::ShowAfresh(const QString& name)
{
    m_pCurrent = nullptr;
    m_pShown = nullptr;
    FillList();
    SelectByName(name);
}

void KxPatternDialog::OnNew()
{
    using namespace kxpatterndialog;
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kNewCaption), m_strName, -1,
                                                                 &KxPattern::MakeDxfName, nullptr, this);
    if (!set) return;
    const QString name = set->GetName();
    // The list is rebuilt only when the set was added; otherwise the current pattern stays shown.
    if (KxDataSetEdits::AddVisible(*m_pWorking, *set, std::make_unique<KxPattern>(name))) ShowAfresh(name);
}

void KxPatternDialog::OnCopy()
{
    using namespace kxpatterndialog;
    if (!m_pCurrent || !m_pShown) return;
    // Comes before the scope and the pattern are read, because keeping a temporary pattern can
    // replace both.
    AskTemporary();
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kCopyCaption), m_strName,
                                                                 m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    std::unique_ptr<KxPattern> copy(KxPattern::CopyPattern(m_pShown));
    if (!copy) return;
    const QString name = set->GetName();
    // The data set and its pattern each carry a name. The copy is given the new one before it is
    // added, so the two agree.
    copy->SetName(name);
    if (KxDataSetEdits::AddVisible(*m_pWorking, *set, std::move(copy))) ShowAfresh(name);
}

void KxPatternDialog::OnRename()
{
    using namespace kxpatterndialog;
    if (!IsEditable()) return;
    std::unique_ptr<KxDataSet> set = m_pWorking->QueryNewDataSet(kxw::LoadString(kRenameCaption), m_strName,
                                                                 m_pCurrent->GetScope(), nullptr, nullptr, this);
    if (!set) return;
    KxPattern* pattern = m_pShown;
    // The data set is renamed first; when that fails, the pattern keeps its old name too and both
    // still match.
    if (!KxDataSetEdits::Rename(*m_pWorking, *m_pCurrent, *set)) return;
    pattern->SetName(set->GetName());
    ShowAfresh(set->GetName());
}

void KxPatternDialog::OnDelete()
{
    using namespace kxpatterndialog;
    if (!IsEditable()) return;
    const QString name = m_pCurrent->GetName();
    // Only answer 1 deletes; any other answer leaves everything unchanged.
    if (m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kDeleteQuestion, name) != 1) return;
    // The position is remembered before the deletion, so that an entry close to the deleted one
    // can be selected afterwards.
    const int index = std::max(0, m_list.GetCurSel());
    m_pWorking->DeleteDataSet(m_pCurrent, 1);
    m_pWorking->SetModified(1);
    // Both pointers refer to what was just deleted and must be cleared before filling and
    // selecting use them.
    m_pCurrent = nullptr;
    m_pShown = nullptr;
    FillList();
    if (m_list.GetCount() > 0) SelectByName(m_list.NameNear(index));
    // With an empty list nothing gets selected and OnPatternChanged does not run, so the old
    // picture has to be cleared from here.
    RedrawPreview();
}

void KxPatternDialog::OnPreviewChanged()
{
    if (!m_bInitialized || m_bPutting) return;
    RedrawPreview();
}

void KxPatternDialog::OnCommentChanged()
{
    if (!m_bInitialized || m_bPutting || !IsEditable()) return;
    const QString comment = GetTextOf(kComment);
    // Every keystroke arrives here; comparing first keeps the table unmodified when the text is
    // the same as before.
    if (comment == m_pShown->GetComment()) return;
    m_pShown->SetComment(comment);
    m_strComment = comment;
    m_pWorking->SetModified(1);
}

void KxPatternDialog::OnUpdateComment(kxw::CmdUI* ui)
{
    ui->Enable(m_pShown && !m_pShown->IsStandard());
}

void KxPatternDialog::OnUpdateEditable(kxw::CmdUI* ui)
{
    ui->Enable(IsEditable() != 0);
}

void KxPatternDialog::OnUpdatePreviewFields(kxw::CmdUI* ui)
{
    // Factor and angle are switched off only for a standard solid pattern; a standard pattern with
    // lines can still be scaled and turned in the preview.
    ui->Enable(!(m_pShown && m_pShown->IsStandard() && m_pShown->HasSolidStyle()));
}

void KxPatternDialog::OnUpdateScope(kxw::CmdUI* ui)
{
    // Only switches off. Which buttons are enabled for a current pattern is decided by
    // m_scopes.Enable, and enabling them here would override that.
    if (!m_pCurrent) ui->Enable(false);
}

bool KxPatternDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // The wheel is caught before it reaches the control with the focus, so it works over the
    // preview without a click. The message's point is in screen coordinates and is converted for
    // the comparison.
    if (msg.message == kxm::WM_MOUSEWHEEL && GetRectOf(kPreview).contains(ScreenToClient(msg.pt))) {
        // The upper half of wParam is signed: 0xFF88 is -120, one notch backwards.
        OnWheel(int(std::int16_t((msg.wParam >> 16) & 0xFFFF)));
        return true;
    }
    // A right click on a scope button edits the storage location of that scope. 0 means that none
    // was pressed, and the message takes its normal way.
    const int scope = m_pCurrent && !m_strName.isEmpty() ? m_scopes.RightPressed(msg) : 0;
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    if (m_pShown && m_pShown->IsStandard()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return true;
    }
    // A copy, because m_strName is written again while ShowAfresh selects the pattern.
    const QString name = m_strName;
    if (m_pWorking->EditLocation(name, scope, msg.pt, this)) ShowAfresh(name);
    return true;
}

// Saves the working copy and closes. The fields are read first because SaveINI stores their
// values, and the question about a temporary pattern comes before saving, so a pattern kept
// permanently is included.
void KxPatternDialog::OnOK()
{
    using namespace kxpatterndialog;
    UpdateData(true);
    AskTemporary();
    const int saved = KxDataSetEdits::SaveOnOk(*m_pWorking, KxCoreServices::Get().GetPatterns(), m_bUndoWarning,
                                               {*m_pFeedback, kModule, kTemplateId}, kUndoWarning);
    // 0 ends the dialog like Cancel, a negative result leaves it open, and only a positive one
    // stores the settings and ends with OK.
    if (saved == 0) OnCancel();
    if (saved <= 0) return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxPatternDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
