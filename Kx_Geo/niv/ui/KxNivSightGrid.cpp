/*
 * Runs the sight editors, in which a list holds one sight per row and the fields show the selected
 * row. Rows travel as text with cells separated by bars: FieldsFromRow loads the fields,
 * RowFromFields reads them back and OnFieldChanged writes the result into the list. The derived
 * editors supply columns, fields and row checks, while this base does selection, adding, deleting
 * and the final checks. m_ready is lowered while the code itself changes the list, so that its
 * notifications do not run the handlers. OnOK turns the rows into sights and builds a new line
 * only if they differ from the given one.
 */
#include "niv/ui/KxNivSightGrid.h"

#include "niv/ui/KxNivSimpleEditor.h"
#include "niv/ui/KxNivThreeWireEditor.h"
#include "niv/ui/KxNivTwoScaleEditor.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivTexts.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "staves/KxStaves.h"

#include <algorithm>

using namespace kxw;

KXW_REGISTER_RESOURCES(KxNivSightGrid)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The %s receives the point name that CountSections found to be expected.
    r.AddString(module, 22142,
                QStringLiteral("Der Name des Rückblickpunktes muss dem vorangehenden Vorblick %s entsprechen."));
    r.AddString(module, 22143, QStringLiteral("Zwei aufeinanderfolgende Rück- bzw. Vorblicke sind nicht möglich."));
    r.AddString(module, 22144, QStringLiteral("Ein Profilpunkt wird durch die Station definiert."));
    r.AddString(module, 22145,
                QStringLiteral("Eine Nivellementstrecke beginnt und endet mit einem gültig benannten Punkt."));
    r.AddString(module, 22146, QStringLiteral("Ein Seitblick muss einen gültigen Namen haben."));
    r.AddString(module, 22147, QStringLiteral("Ein Profilpunkt wird durch die Achse definiert."));
    // The order of the parts matters: OnInitDialog gives the first to the next button and the
    // second to the delete button as tooltip.
    r.AddString(module, 22177, QStringLiteral("Nächste Messung|Löschen"));
    r.AddString(module, 22178, QStringLiteral("&Achsname|Abstand"));
    r.AddString(module, 22179, QStringLiteral("Zielpunkt|Zielweite"));
    r.AddString(module, 22180,
                QStringLiteral("Name        |Station |Abst. |Rück   |Seit   |Vor    |Latte|Temp.|Luftdr.|Datum       "
                               "|Zeit  |Code  "));
    r.AddString(module, 22181,
                QStringLiteral("Name|Station|Abstand (m)|Rückblick (m)|Seitblick (m)|Vorblick (m)|Latte (4-stellig)|"
                               "Temperatur (°C)|Luftdruck (mbar)|Datum|Zeit|Objektart"));
}

namespace kxnivsightgrid
{
constexpr unsigned kPicture = 1090;
constexpr int kNameLength = 16;

int AttributeColumns(const KxNivLine* line)
{
    KxObjectTypes* types = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
    // Takes the larger of both counts, so a line using 3 attributes keeps 3 columns even if the
    // object types know only 2. Without line and types there are no attribute columns.
    return std::max(line ? line->GetMaxUsedAttribs() : 0, types ? types->GetMaxAttCount() : 0);
}

KxObjectTypes* ObjectTypes()
{
    return KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetObjectTypes() : nullptr;
}
} // namespace kxnivsightgrid

KXW_MAP(KxNivSightGrid, KxDialog)
    .onNotify(KxNivSightGrid::kGridId, kxm::LVN_ITEMCHANGED, &KxNivSightGrid::OnItemChanged)
    .on(kxm::ListClick, &KxNivSightGrid::OnListNotify)
    .onCommand(KxNivSightGrid::kDeleteId, &KxNivSightGrid::OnDeleteRow)
    .onCommand(KxNivSightGrid::kPointTypeId, &KxNivSightGrid::OnPointType)
    .onCommand(KxNivSightGrid::kNextId, &KxNivSightGrid::OnNextRow);

KxNivSightGrid::KxNivSightGrid(unsigned templateId, const QString& section, Wnd* parent, int dateFormat, int timeFormat,
                               KxNivLine* line)
    : KxDialog(templateId, parent), m_section(section), m_line(line), m_dateFormat(dateFormat),
      m_timeFormat(timeFormat), m_rules(kxnivsightgrid::AttributeColumns(line), KxCoreServices::Get().GetTolerance(4, 0))
{}

KxNivSightGrid::~KxNivSightGrid()
{
    if (m_grid) m_grid->DestroyWindow();
}

// Type 1 opens the two-scale editor, 2 the three-wire editor, any other value the simple one.
// `changed` is overwritten whatever the result, so the caller must not keep a line of its own in
// it.
int KxNivSightGrid::RunEditor(Wnd* parent, int type, KxNivLine& working, std::unique_ptr<KxNivLine>& changed,
                              int dateFormat, int timeFormat)
{
    std::unique_ptr<KxNivSightGrid> editor;
    if (type == 1)
        editor = std::make_unique<KxNivTwoScaleEditor>(parent, dateFormat, timeFormat, &working);
    else if (type == 2)
        editor = std::make_unique<KxNivThreeWireEditor>(parent, dateFormat, timeFormat, &working);
    else
        editor = std::make_unique<KxNivSimpleEditor>(parent, dateFormat, timeFormat, &working);
    const int result = int(editor->DoModal());
    changed = editor->TakeChangedLine();
    return result;
}

// Until OnOK has built a new line this is the line given to the constructor, which may be null.
KxNivLine* KxNivSightGrid::GetLine() const
{
    return m_changed ? m_changed.get() : m_line;
}

// ---- Setting up -------------------------------------------------------------------------------------------

bool KxNivSightGrid::OnInitDialog()
{
    // The laid-out size and the factor 1.7 are set first because LoadINI gets the addresses of
    // these members; they are the starting values.
    const QSize laidOut = GetDialogSizeForSave();
    m_width = laidOut.width();
    m_height = laidOut.height();
    m_factor = 1.7;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, m_section);
    const int gridBand = AddResizingBand(2);
    AddResizingCtrl(gridBand, kGridId, 2);
    for (const std::vector<int>& band : Bands()) {
        const int b = AddResizingBand(0);
        for (int id : band)
            AddResizingCtrl(b, unsigned(id), 0);
    }
    if (GetParent()) SetTopLeft(20, 20, GetParent());
    const bool result = KxDialog::OnInitDialog();
    SetSize(m_width, m_height);
    m_grid = std::make_unique<KxPtListCtrl>();
    if (!m_grid->Create(kGridId, this, nullptr)) {
        // Without a grid m_ready is not raised here, and OnOK closes the dialog as cancelled.
        m_grid.reset();
        return result;
    }
    // The band was set up with the id alone, before the grid existed; now it gets the grid itself.
    SetResizingCtrl(gridBand, kGridId, m_grid.get());
    BuildGrid();
    for (const auto& [id, length] : FieldLimits())
        if (auto* edit = dynamic_cast<Edit*>(GetDlgItem(id))) edit->SetLimitText(length);
    const QString tips = kxniv::Text(22177);
    if (Wnd* next = GetDlgItem(kNextId)) next->GetWidget()->setToolTip(tips.section(u'|', 0, 0));
    if (Wnd* del = GetDlgItem(kDeleteId)) del->GetWidget()->setToolTip(tips.section(u'|', 1, 1));
    OnInitFields();
    FillRows();
    // Raised only after fields and rows are filled, so the notifications of the filling are
    // ignored.
    m_ready = true;
    FieldsFromRow(0);
    GotoDlgCtrl(kNameId, 0);
    // False tells the dialog that the focus has already been set, here to the name field.
    return false;
}

// Headings, prompts and lengths describe the same columns and must grow together. The attribute
// columns follow those of the derived editor: with 2 attributes, two columns headed 1 and 2 are
// added at the end.
void KxNivSightGrid::BuildGrid()
{
    QString headings = Headings();
    QStringList prompts = Prompts();
    std::vector<int> lengths = Lengths();
    for (int i = 1; i <= m_rules.GetAttributeCount(); ++i) {
        const QString attribute = kxw::Format(QStringLiteral("   %d   "), i);
        headings += u'|' + attribute;
        prompts << attribute;
        lengths.push_back(0);
    }
    m_grid->SetTitle(headings, m_factor);
    m_grid->EnableEdit(prompts.join(u'|'), lengths.data(), 1, 0, 0);
    m_grid->SetListMode(0, 0);
    m_grid->ShowPtTooltips(Headings(), TipColumns());
}

void KxNivSightGrid::FillRows()
{
    if (!m_line || m_line->GetSightCount() == 0) {
        // An empty grid has no selection, so OnNextRow starts from row -1 and, if CheckNext
        // agrees, inserts row 0.
        OnNextRow();
        return;
    }
    for (std::int64_t i = 0; i < m_line->GetSightCount(); ++i)
        m_grid->InsertItem(int(i), RowFromSight(*m_line->GetSight(i)));
    SelectRow(0);
}

// ---- Rows ---------------------------------------------------------------------------------------------------

int KxNivSightGrid::RowCount() const
{
    return m_grid ? m_grid->GetItemCount() : 0;
}

int KxNivSightGrid::SelectedRow() const
{
    return m_grid ? m_grid->GetCurSel() : -1;
}

// Joins the cells of all columns, attributes included, in the form RowFromFields delivers, so that
// OnFieldChanged can compare the two. A row out of range gives an empty text.
QString KxNivSightGrid::RowText(int row) const
{
    if (!m_grid || row < 0 || row >= RowCount()) return QString();
    QStringList cells;
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        cells << m_grid->GetItemText(row, c);
    return cells.join(u'|');
}

void KxNivSightGrid::SelectRow(int row)
{
    if (!m_grid || row < 0 || row >= RowCount()) return;
    // The old state is restored instead of setting true, because FillRows calls this before the
    // dialog is ready. The fields are loaded by hand below, since the notification of SetCurSel is
    // ignored.
    const bool ready = m_ready;
    m_ready = false;
    m_grid->SetCurSel(row);
    m_ready = ready;
    FieldsFromRow(row);
}

// A kind already held by the row wins; otherwise it follows from the row above. Below a back sight
// comes a fore sight and below a fore sight a back sight, while a side or profile sight is
// repeated. A grid of at most one row always expects a back sight.
int KxNivSightGrid::ExpectedKind(int row) const
{
    if (RowCount() <= 1) return NIVSIGHT::kBack;
    const int kind = RowKindOf(RowText(row));
    if (kind != 0 || row < 1) return kind;
    const int above = RowKindOf(RowText(row - 1));
    if (above == NIVSIGHT::kBack) return NIVSIGHT::kFore;
    if (above == NIVSIGHT::kFore) return NIVSIGHT::kBack;
    return above;
}

// Leaves out one blank row at the end: of 5 rows with a blank last one, row 3 is the last that
// counts. A single row counts even if blank, and an empty grid gives -1.
int KxNivSightGrid::LastCountingRow() const
{
    const int last = RowCount() - 1;
    return last > 0 && IsEmptyRow(last) ? last - 1 : last;
}

// Pads or cuts the attributes to the number of columns, so the row keeps its cell count. With 3
// columns and one value the result is the code, the value and two empty cells.
QStringList KxNivSightGrid::InfoCells() const
{
    QStringList cells{m_pointCode};
    for (int i = 0; i < m_rules.GetAttributeCount(); ++i)
        cells << (i < m_pointAttributes.size() ? m_pointAttributes[i] : QString());
    return cells;
}

// The reverse of InfoCells: the code stands in codeColumn and the attributes directly after it, so
// codeColumn 11 with 2 attributes reads cells 11, 12 and 13.
void KxNivSightGrid::SetInfoCells(const QString& row, int codeColumn)
{
    m_pointCode = KxNivSightRules::Cell(row, codeColumn);
    m_pointAttributes.clear();
    for (int i = 0; i < m_rules.GetAttributeCount(); ++i)
        m_pointAttributes << KxNivSightRules::Cell(row, codeColumn + 1 + i);
    SetTextOf(kPreviewId, m_pointCode);
}

// ---- Handlers ---------------------------------------------------------------------------------------------

void KxNivSightGrid::OnFieldChanged()
{
    if (!m_ready || SelectedRow() < 0) return;
    const int row = SelectedRow();
    const QString text = RowFromFields();
    // Only a real difference is written, and with m_ready lowered, so that replacing the row does
    // not load the fields again while the user types.
    if (text != RowText(row)) {
        m_ready = false;
        m_grid->EditReplace(row, text, 0);
        m_ready = true;
    }
    UpdateControls();
}

void KxNivSightGrid::OnItemChanged(NMHDR*, LRESULT*)
{
    if (m_ready && SelectedRow() >= 0) OnRowSelected(SelectedRow());
}

LRESULT KxNivSightGrid::OnListNotify(WPARAM wParam, LPARAM)
{
    // The row is the parameter divided by 1000, so 3002 means row 3. The sign is tested on the
    // parameter itself, because -5 / 1000 is 0 in C++ and would pass as the first row.
    const int row = int(wParam) / 1000;
    if (int(wParam) >= 0 && row < RowCount()) FieldsFromRow(row);
    GotoDlgCtrl(kNameId, 0);
    return 0;
}

// Moves to the row below and appends one only at the end of the list. CheckNext can hold the user
// on the current row, and a blank row is not left this way, so repeated clicks do not pile up
// blank rows.
void KxNivSightGrid::OnNextRow()
{
    if (!m_grid) return;
    const int row = SelectedRow();
    if (!CheckNext(row)) return;
    if (row >= 0 && IsEmptyRow(row)) return;
    if (row + 1 >= RowCount()) {
        const QString text = NewRowText();
        const bool ready = m_ready;
        m_ready = false;
        m_grid->InsertItem(RowCount(), text);
        m_ready = ready;
    }
    SelectRow(row + 1);
    GotoDlgCtrl(kNameId, 0);
}

// On the last row this only resets the row to a fresh one, whatever else is checked. On any other
// row it deletes the checked rows.
void KxNivSightGrid::OnDeleteRow()
{
    if (!m_ready || RowCount() == 0) return;
    const int last = RowCount() - 1;
    if (SelectedRow() == last) {
        const QString text = NewRowText();
        m_ready = false;
        m_grid->EditReplace(last, text, 0);
        m_ready = true;
        FieldsFromRow(last);
        return;
    }
    m_ready = false;
    // Runs from the bottom up, because deleting a row shifts the indices of those below it:
    // deleting 4 before 2 leaves 2 valid.
    for (int row = last; row >= 0; --row)
        if (m_grid->GetCheck(row)) m_grid->DeleteItem(row);
    m_ready = true;
    SelectRow(0);
}

void KxNivSightGrid::OnPointType()
{
    KxObjectTypes* types = kxnivsightgrid::ObjectTypes();
    if (!types) return;
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    // Code and attributes are passed as one text with a bar after each part: code A with values x
    // and y becomes "A|x|y|".
    QString text = m_pointCode + u'|';
    for (const QString& value : m_pointAttributes)
        text += value + u'|';
    types->ObjInfoFromString(text, &info, 0, 1);
    KxDialogFeedback feedback(this);
    // If the query is not confirmed, code, attributes and row stay as they were.
    if (!types->QueryPointInfos(GetTextOf(kNameId), &info, feedback)) return;
    m_pointCode = KxObjectTypes::CodeFromObjInfo(info);
    std::vector<QString> values;
    KxObjectType::AttributesToStrings(info.attributes, values);
    m_pointAttributes.clear();
    for (const QString& value : values)
        m_pointAttributes << value;
    SetTextOf(kPreviewId, m_pointCode);
    // The new values were not typed into a field, so the row has to be brought up to date by this
    // call.
    OnFieldChanged();
}

void KxNivSightGrid::OnOK()
{
    if (!m_grid) {
        EndDialog(IDCANCEL);
        return;
    }
    // A section needs at least two sights; with fewer rows the dialog stays open without a
    // message.
    if (RowCount() < 2) return;
    // The last row is left out because it may be blank. With 5 rows, CheckRow sees rows 0 to 3; if
    // row 4 is blank, CheckLastRow then takes row 3, otherwise row 4.
    for (int row = 0; row + 1 < RowCount(); ++row)
        if (!CheckRow(row)) return;
    if (!CheckLastRow(LastCountingRow())) return;
    const int sections = CountSections();
    if (sections == 0) return;
    QList<NIVSIGHT> sights;
    // Equal counts are required first, which also keeps GetSight(row) within the line below, as &&
    // stops at the first false. A blank last row counts here too, so it leads to a rebuilt line.
    bool same = m_line && RowCount() == m_line->GetSightCount();
    for (int row = 0; row < RowCount(); ++row) {
        if (IsEmptyRow(row)) continue;
        sights << SightFromRow(RowText(row));
        same = same &&
               KxNivPart::IsSameSight(sights.last(), *m_line->GetSight(row), KxCoreServices::Get().GetTolerance(4, 0));
    }
    if (!same) {
        // The new line takes over name and instrument, and the staves of the first part if there
        // is one; the rest comes from the sights.
        m_changed = KxNivSightRules::BuildLine(m_line ? m_line->GetName() : QString(),
                                               m_line ? m_line->GetInstrument() : QString(), sights, sections);
        if (m_line && m_line->GetPartCount() > 0)
            m_changed->SetStaves(m_line->GetPart(0)->GetStaves(), m_line->GetPart(0)->GetUsedStaves());
    }
    SaveLayout();
    EndDialog(IDOK);
}

void KxNivSightGrid::OnCancel()
{
    SaveLayout();
    // Dropping the changed line makes GetLine return the original again.
    m_changed.reset();
    KxDialog::OnCancel();
}

// Fetches the present factor and size into the members that OnInitDialog passed to LoadINI, then
// writes them. OK and Cancel both come here, so the layout is kept even when the edits are not.
void KxNivSightGrid::SaveLayout()
{
    if (m_grid) m_factor = m_grid->GetFactor();
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}

// ---- Checks -------------------------------------------------------------------------------------------------

void KxNivSightGrid::Refuse(unsigned textId, int focusId, const QString& argument)
{
    // The test is for a null string, not an empty one: an empty but non-null argument still goes
    // to the text with the placeholder.
    if (argument.isNull())
        QueryBox(kxniv::DialogsModule(), GetHelpID(), kxnivsightgrid::kPicture, 0, textId);
    else
        QueryBox(kxniv::DialogsModule(), GetHelpID(), kxnivsightgrid::kPicture, 0, textId, argument);
    GotoDlgCtrl(focusId, 0);
}

// Checks the name and, for the last row, the ends of the whole section. A row out of range passes.
// On a refusal the row is selected, so the user sees the cause.
bool KxNivSightGrid::CheckRowName(int row, bool last)
{
    if (row < 0 || row >= RowCount()) return true;
    const QString name = Cell(row, NameColumn()).trimmed();
    const int kind = RowKindOf(RowText(row));
    if (!name.isEmpty()) {
        KxDialogFeedback feedback(this);
        if (!KxPointArray::CheckName(name, 1, feedback)) {
            SelectRow(row);
            GotoDlgCtrl(kNameId, 0);
            return false;
        }
    } else {
        // Back and fore sights within the section may stay unnamed. A name is required for the
        // first back sight, the last fore sight and every side or profile sight.
        unsigned refusal = 0;
        if (kind == NIVSIGHT::kBack && row == 0) refusal = 22145;
        if (kind == NIVSIGHT::kFore && last) refusal = 22145;
        if (kind == NIVSIGHT::kSide) refusal = 22146;
        if (kind == NIVSIGHT::kProfile) refusal = 22147;
        if (refusal) {
            SelectRow(row);
            Refuse(refusal, kNameId);
            return false;
        }
    }
    // The section must open with a back sight in row 0 and close with a fore sight, even if all
    // names are valid.
    if (last && (RowKindOf(RowText(0)) != NIVSIGHT::kBack || kind != NIVSIGHT::kFore)) {
        SelectRow(row);
        Refuse(22145, kNameId);
        return false;
    }
    return true;
}

// Compares a row with the one directly above it and refuses two back or two fore sights in
// succession. Other kinds, and row 0, pass.
bool KxNivSightGrid::CheckAlternation(int row)
{
    if (row < 1 || row >= RowCount()) return true;
    const int kind = RowKindOf(RowText(row));
    if ((kind != NIVSIGHT::kBack && kind != NIVSIGHT::kFore) || kind != RowKindOf(RowText(row - 1))) return true;
    SelectRow(row);
    Refuse(22143, kNameId);
    return false;
}

bool KxNivSightGrid::CheckSingleReading(int row)
{
    int filled = 0;
    for (int c : {int(KxNivSightRules::kBack), int(KxNivSightRules::kSide), int(KxNivSightRules::kFore)})
        if (!Cell(row, c).trimmed().isEmpty()) ++filled;
    // Exactly one of the three readings must be filled; none or two send the user back to the row
    // without a message.
    if (filled == 1) return true;
    SelectRow(row);
    GotoDlgCtrl(kNameId, 0);
    return false;
}

// Applies only while the station box is ticked, and reads the fields, not the list. The station is
// asked for before the name.
bool KxNivSightGrid::CheckProfilePoint()
{
    if (!GetCheckOf(kStationCheckId)) return true;
    if (GetTextOf(kStationId).trimmed().isEmpty()) {
        Refuse(22144, kStationId);
        return false;
    }
    if (GetTextOf(kNameId).trimmed().isEmpty()) {
        Refuse(22147, kNameId);
        return false;
    }
    return true;
}

int KxNivSightGrid::CountSections()
{
    QList<NIVSIGHT> sights;
    for (int row = 0; row < RowCount(); ++row)
        if (!IsEmptyRow(row)) sights << SightFromRow(RowText(row));
    QString expected;
    const int sections = KxNivSightRules::CountSections(sights, &expected);
    // A non-null expected name means that a back sight does not continue from the preceding fore
    // sight. For other causes of 0 no message appears here, but OnOK stops all the same.
    if (sections == 0 && !expected.isNull()) Refuse(22142, kNameId, expected);
    return sections;
}

// ---- Controls and staves --------------------------------------------------------------------------------------

void KxNivSightGrid::ShowId(int id, bool show)
{
    if (Wnd* w = GetDlgItem(id)) w->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxNivSightGrid::EnableId(int id, bool enable)
{
    if (Wnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

// The staves of the line's first part come first. Only without them is an own set created, once,
// and then used again until ReleaseStaves.
KxStaves* KxNivSightGrid::Staves()
{
    if (m_line && m_line->GetPartCount() > 0 && m_line->GetPart(0)->GetStaves()) return m_line->GetPart(0)->GetStaves();
    if (!m_ownStaves) {
        // The staves get the feedback by reference, so it must live as long as they do; it is
        // replaced only while no own set exists.
        m_feedback = std::make_unique<KxDialogFeedback>(this);
        m_ownStaves = std::make_unique<KxStaves>(*m_feedback, 1);
    }
    return m_ownStaves.get();
}

// Frees the own set only, so pointers StaffOf returned from it become invalid; the next call of
// Staves creates a new one if the line has none.
void KxNivSightGrid::ReleaseStaves()
{
    m_ownStaves.reset();
}

KxStaff* KxNivSightGrid::StaffOf(int number)
{
    KxStaves* staves = Staves();
    return staves ? staves->GetStaff(number) : nullptr;
}

// Falls back to 1.0 for a number of 0 or less, an unknown staff or a factor that is not positive,
// so the caller always gets a factor above 0.
double KxNivSightGrid::FactorOf(int number)
{
    if (number <= 0) return 1.0;
    const KxStaff* staff = StaffOf(number);
    return staff && staff->GetFactor() > 0 ? staff->GetFactor() : 1.0;
}
