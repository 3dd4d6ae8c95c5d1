/*
 * Edits a two-scale levelling line as rows of text whose cells are separated by "|" and indexed by
 * the k2 constants. The fields below the grid mirror the selected row: FieldsFromRow splits it
 * into them and RowFromFields joins them again. The check methods decide whether a row may be left
 * or accepted, by name, staff constant and, for a complete row, alternation of sights. Assigning a
 * staff pair first runs these checks, then converts the rows to sights of a temporary line and
 * writes them back to the grid.
 */
#include "niv/ui/KxNivTwoScaleEditor.h"

#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivTexts.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "staves/KxStaves.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;
using Rules = KxNivSightRules;

KXW_REGISTER_RESOURCES(KxNivTwoScaleEditor)
{
    using D = KxNivTwoScaleEditor;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 22184, QStringLiteral("Lattenpaar setzen (8-stellig)"));
    // This heading, the prompts of 22192 and Lengths() describe the same eleven columns in the
    // same order. A column added or moved must change in all three, and in the k2 indices and
    // RowFromFields as well.
    r.AddString(
        module, 22191,
        QStringLiteral("RV  |Zielpunkt    |Abst. |Latte|Links  |Rechts |Temp.|Luftdr.|Datum       |Zeit  |Code  "));
    r.AddString(module, 22192,
                QStringLiteral("Art (R/V)|Zielpunkt|Zielweite (m)|Latte (4-stellig)|Linke Ablesung (m)|Rechte Ablesung "
                               "(m)|Temperatur (°C)|Luftdruck (mbar)|Datum|Zeit|Objektart"));
    r.AddString(module, 22193, QStringLiteral("RV"));
    // The two numbers are filled with the staff constant first and the deviation second. The order
    // of the answers matters too: CheckStaffConstant recognises the second one, "&Nein", by its
    // result -2.
    r.AddString(
        module, 22194,
        QStringLiteral("Die Abweichung gegenüber der Lattenkonstanten (%.5f m) beträgt %.5f m. Wollen Sie einen "
                       "neuen Versuch?|&Ja|&Nein"));
    Dlg d(D::kTemplateId, u"2-Skalen-Nivellement");
    d.font(u"Microsoft Sans Serif", 8).size(267, 202);
    d.placeholder(D::kGridId, Kind::ListView).at(5, 5, 257, 100);
    d.group(D::kGroupId, u"").at(5, 107, 257, 72);
    d.radio(D::kBackRadioId, u"&Rückblick", Group | TabStop).at(10, 115, 50, 10);
    d.radio(D::kForeRadioId, u"&Vorblick").at(65, 115, 50, 10);
    d.label(D::kNameLabel2Id, u"&Zielpunkt").at(10, 128, 60, 8);
    d.label(D::kDistanceLabel2Id, u"Ziel&weite").at(75, 128, 40, 8);
    d.label(D::kLeftLabelId, u"L&inks").at(120, 128, 45, 8);
    d.label(D::kRightLabelId, u"R&echts").at(170, 128, 45, 8);
    d.edit(D::kNameId).at(10, 138, 60, 12);
    d.edit(D::kDistanceId).at(75, 138, 40, 12);
    d.edit(D::kLeftId).at(120, 138, 45, 12);
    d.edit(D::kRightId).at(170, 138, 45, 12);
    d.button(D::kDeleteId, u"&X").at(240, 137, 18, 14);
    d.button(D::kStaffButtonId, u"&Latte...").at(10, 158, 40, 14);
    d.edit(D::kStaffId).at(53, 159, 25, 12);
    d.button(D::kPairId, u"&Paar...").at(82, 158, 38, 14);
    d.button(D::kPointTypeId, u"P.&art...").at(124, 158, 40, 14);
    d.label(D::kPreviewId, u"").at(167, 161, 45, 8);
    d.defButton(D::kNextId, u"&>>").at(216, 158, 42, 14);
    d.button(IDOK, u"OK").at(212, 184, 50, 14);
    r.AddDialog(module, d);
}

// The range from kLeftId to kStaffId covers 22191 to 22193, the left, right and staff fields, so
// these ids must stay consecutive. The radio buttons count as field changes because the kind of
// sight is a cell of the row.
KXW_MAP(KxNivTwoScaleEditor, KxNivSightGrid)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kNameId, &KxNivTwoScaleEditor::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kDistanceId, &KxNivTwoScaleEditor::OnFieldChanged)
    .onControlRange(kxm::EN_CHANGE, KxNivTwoScaleEditor::kLeftId, KxNivTwoScaleEditor::kStaffId,
                    &KxNivTwoScaleEditor::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxNivTwoScaleEditor::kBackRadioId, &KxNivTwoScaleEditor::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxNivTwoScaleEditor::kForeRadioId, &KxNivTwoScaleEditor::OnFieldChanged)
    .onCommand(KxNivTwoScaleEditor::kStaffButtonId, &KxNivTwoScaleEditor::OnStaff)
    .onCommand(KxNivTwoScaleEditor::kPairId, &KxNivTwoScaleEditor::OnStaffPair);

KxNivTwoScaleEditor::KxNivTwoScaleEditor(Wnd* parent, int dateFormat, int timeFormat, KxNivLine* line)
    : KxNivSightGrid(kTemplateId, QStringLiteral("KxNivEditDialog2"), parent, dateFormat, timeFormat, line)
{}

QString KxNivTwoScaleEditor::Headings() const
{
    return kxniv::Text(22191);
}

QStringList KxNivTwoScaleEditor::Prompts() const
{
    QStringList prompts = kxniv::Text(22192).split(u'|');
    // Pads a short text with empty prompts, so that the date and time entries indexed below exist
    // even when the resource has fewer parts.
    while (prompts.size() <= Rules::k2Code)
        prompts << QString();
    // The format number picks one entry of a "|" list: format 1 takes the second entry and appends
    // it in brackets.
    prompts[Rules::k2Date] +=
        QStringLiteral(" (") + kxniv::Text(22174).section(u'|', GetDateFormat(), GetDateFormat()) + u')';
    prompts[Rules::k2Time] +=
        QStringLiteral(" (") + kxniv::Text(22175).section(u'|', GetTimeFormat(), GetTimeFormat()) + u')';
    return prompts;
}

std::vector<int> KxNivTwoScaleEditor::Lengths() const
{
    return {1, KxPointArray::GetNameMaxLen(), 5, 4, 10, 10, 4, 4, 10, 5, 0};
}

std::vector<std::pair<int, int>> KxNivTwoScaleEditor::FieldLimits() const
{
    // The limits equal the cell lengths in Lengths(), so a value typed into a field has the same
    // maximum as one in the grid cell.
    return {{kNameId, KxPointArray::GetNameMaxLen()}, {kDistanceId, 5}, {kStaffId, 4}, {kLeftId, 10}, {kRightId, 10}};
}

std::vector<std::vector<int>> KxNivTwoScaleEditor::Bands() const
{
    return {{kGroupId},
            {kBackRadioId, kForeRadioId},
            {kNameLabel2Id, kDistanceLabel2Id, kLeftLabelId, kRightLabelId},
            {kNameId, kDistanceId, kLeftId, kRightId, kDeleteId},
            {kStaffButtonId, kStaffId, kPairId, kPointTypeId, kPreviewId, kNextId},
            {IDOK}};
}

// Fills the fields from a row; a row number outside the grid leaves them as they are. Setting a
// text raises a change notice, which the map sends to OnFieldChanged, so m_ready is down
// meanwhile. The former value is restored rather than true, so a caller that had already lowered
// the flag keeps it down.
void KxNivTwoScaleEditor::FieldsFromRow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    const QString text = RowText(row);
    const bool ready = m_ready;
    m_ready = false;
    // Any row that is not a fore sight is shown as a back sight, so exactly one of the two buttons
    // is set.
    const bool fore = Rules::TwoScaleRowKind(text) == NIVSIGHT::kFore;
    SetCheckOf(kBackRadioId, fore ? 0 : 1);
    SetCheckOf(kForeRadioId, fore ? 1 : 0);
    SetTextOf(kNameId, Rules::Cell(text, Rules::k2Name));
    SetTextOf(kDistanceId, Rules::Cell(text, Rules::k2Distance));
    SetTextOf(kStaffId, Rules::Cell(text, Rules::k2Staff));
    SetTextOf(kLeftId, Rules::Cell(text, Rules::k2Left));
    SetTextOf(kRightId, Rules::Cell(text, Rules::k2Right));
    SetInfoCells(text, Rules::k2Code);
    m_ready = ready;
    UpdateControls();
}

// The inverse of FieldsFromRow. The cells must be appended in column order, since they are later
// found by position: kind, name, distance, staff, left and right come from the fields.
QString KxNivTwoScaleEditor::RowFromFields()
{
    const QString row = RowText(SelectedRow());
    const QString name = GetTextOf(kNameId).trimmed();
    QStringList cells;
    cells << QString(GetCheckOf(kForeRadioId) ? Rules::kForeLetter : Rules::kBackLetter) << name
          << GetTextOf(kDistanceId).trimmed() << GetTextOf(kStaffId).trimmed() << GetTextOf(kLeftId).trimmed()
          << GetTextOf(kRightId).trimmed();
    // Temperature, pressure, date and time have no field here and are carried over from the
    // selected row; without this, every edit of a field would erase them.
    for (int c = Rules::k2Temperature; c <= Rules::k2Time; ++c)
        cells << Rules::Cell(row, c);
    // A row without a point name gets empty info cells, but the cells are still appended so that
    // the number of columns stays the same.
    for (const QString& cell : InfoCells())
        cells << (name.isEmpty() ? QString() : cell);
    return cells.join(u'|');
}

void KxNivTwoScaleEditor::UpdateControls()
{
    // Matches the early return of OnStaffPair for an empty grid.
    EnableId(kPairId, RowCount() > 0);
}

// Proposes a following row only while the last row is selected; elsewhere the result is an empty
// text. An empty grid starts with the first-row text.
QString KxNivTwoScaleEditor::NewRowText()
{
    if (RowCount() == 0) return Rules().FirstTwoScaleRowText();
    const int last = RowCount() - 1;
    if (SelectedRow() != last) return QString();
    // An empty last row is no use as a model, so the one before it is taken: with rows 0 to 2 and
    // row 2 empty, the model is row 1. A single row is its own model even when empty.
    const int model = last > 0 && IsEmptyRow(last) ? last - 1 : last;
    return Rules().NextTwoScaleRowText(RowText(model));
}

bool KxNivTwoScaleEditor::CheckStaffConstant(int row)
{
    const QString text = RowText(row);
    const QString left = Rules::Cell(text, Rules::k2Left).trimmed();
    const QString right = Rules::Cell(text, Rules::k2Right).trimmed();
    // Being false without a message, this keeps ">>" and OK from accepting a row with a missing
    // reading.
    if (left.isEmpty() || right.isEmpty()) return false;
    const KxStaff* staff = StaffOf(int(GetInt(Rules::Cell(text, Rules::k2Staff).trimmed())));
    // Without a known staff there is no constant to compare with, so the readings are accepted
    // unchecked.
    if (!staff) return true;
    double constant = 0;
    const double deviation =
        Rules::StaffConstantDeviation(GetDouble(left, 0, 0, 1), GetDouble(right, 0, 0, 1), *staff, &constant);
    if (Rules::StaffConstantPasses(deviation, *staff)) return true;
    // The row is selected before the question, so the user sees which readings are meant.
    SelectRow(row);
    return QueryBox(kxniv::DialogsModule(), GetHelpID(), 1090, 0, 22194u, constant, deviation) == -2;
}

// The name comes first, so the staff question appears only for a row whose name is accepted. A
// negative row has no readings and gets the name check alone. Alternation is not checked here but
// in CheckRow and OnStaffPair.
bool KxNivTwoScaleEditor::CheckNext(int row)
{
    return CheckRowName(row, false) && (row < 0 || CheckStaffConstant(row));
}

bool KxNivTwoScaleEditor::CheckRow(int row)
{
    return CheckRowName(row, false) && CheckStaffConstant(row) && CheckAlternation(row);
}

void KxNivTwoScaleEditor::OnStaff()
{
    if (KxStaves* staves = Staves()) staves->Edit(int(GetInt(GetTextOf(kStaffId).trimmed())), nullptr);
    ReleaseStaves();
}

// The box opens just inside the pair button, or near the screen corner if the button is not there.
// Each entry is kept in m_lastPair, so one that is too short comes back for correction and the
// last one is proposed next time. The caller's string is set only on success.
bool KxNivTwoScaleEditor::AskPair(QString& pair)
{
    QPoint at(3, 2);
    if (Wnd* button = GetDlgItem(kPairId)) at = button->GetWidget()->mapToGlobal(QPoint(3, 2));
    for (;;) {
        KxMiniDialog box(at, 22184u, m_lastPair, this, 8);
        box.SetHelpID(kPairHelpId);
        if (box.DoModal() != IDOK) return false;
        m_lastPair = box.GetText();
        if (m_lastPair.size() >= 8) {
            pair = m_lastPair;
            return true;
        }
    }
}

void KxNivTwoScaleEditor::OnStaffPair()
{
    if (RowCount() == 0) return;
    QString pair;
    if (!AskPair(pair)) return;
    // The first four characters are one staff and the last four the other: "00120013" gives 12 and
    // 13.
    const int first = int(GetInt(pair.left(4)));
    const int second = int(GetInt(pair.right(4)));
    // Every refusal ends here, with a beep and the offending row selected. No row has been
    // rewritten by then, so a refused assignment leaves the grid as it was.
    const auto stop = [this](int row) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        SelectRow(row);
    };
    // The last row is left out because it may be an empty one still waiting for input; the last
    // row that counts is examined separately below.
    for (int row = 0; row + 1 < RowCount(); ++row)
        if (!CheckRowName(row, false) || !CheckStaffConstant(row) || !CheckAlternation(row)) return stop(row);
    const int last = LastCountingRow();
    // The line has to end with a fore sight, otherwise its last set-up would still be open.
    if (RowKindOf(RowText(last)) != NIVSIGHT::kFore || !CheckRowName(last, true) || !CheckStaffConstant(last))
        return stop(last);
    // The staves are assigned on a temporary line, so the given line is not changed here. Every
    // row is inserted at its own index, an empty one included, because the loop below fetches the
    // sight for a row by that same index.
    KxNivLine temporary(GivenLine() ? GivenLine()->GetName() : QString(), 1);
    for (int row = 0; row < RowCount(); ++row)
        temporary.InsertSight(row, SightFromRow(RowText(row)), 0);
    if (GivenLine()) temporary.AppendInstrument(GivenLine()->GetInstrument());
    temporary.AssignStaves(first, second);
    // The fields still show the old texts while the rows are replaced, so the flag is down until
    // all rows are written. It goes up before row 0 is selected, which then refreshes the fields
    // with the new staff number.
    m_ready = false;
    for (int row = 0; row < RowCount(); ++row)
        GetGrid()->EditReplace(row, RowFromSight(*temporary.GetSight(row)), 0);
    m_ready = true;
    SelectRow(0);
    GotoDlgCtrl(kNameId, 0);
}
