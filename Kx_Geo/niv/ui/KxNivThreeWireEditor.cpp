/*
 * Edits sights read at three wires, although a grid row keeps just one reading and one distance.
 * RowFromFields reduces the wires through Compute and puts the reading into the back, side or fore
 * cell chosen by the radio buttons. FieldsFromRow goes the other way and works the outer wires out
 * again from reading, distance and staff factor, so the values shown may differ from those typed.
 * A side sight with the Station box ticked uses the middle wire and an offset instead.
 */
#include "niv/ui/KxNivThreeWireEditor.h"

#include "framework/ui/KxQueryBox.h"
#include "niv/KxNivTexts.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "utilities/KxNumbers.h"

#include <cmath>

using namespace kxw;
using namespace kxw::tpl;
using Rules = KxNivSightRules;

KXW_REGISTER_RESOURCES(KxNivThreeWireEditor)
{
    using D = KxNivThreeWireEditor;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // CheckThreeWire passes a double for the %0.4lf: a reading of 1.23456 is shown as 1.2346.
    r.AddString(module, 22215, QStringLiteral("Das Mittel %0.4lf weicht um mehr als 2 mm ab."));
    Dlg d(D::kTemplateId, u"3-Faden-Nivellement");
    d.font(u"Microsoft Sans Serif", 8).size(251, 210);
    d.placeholder(D::kGridId, Kind::ListView).at(5, 5, 239, 100);
    d.group(D::kGroupId, u"").at(5, 107, 239, 80);
    d.radio(D::kBackRadioId, u"&Rück-", Group | TabStop).at(10, 115, 40, 10);
    d.radio(D::kSideRadioId, u"&Seit-").at(52, 115, 40, 10);
    d.radio(D::kForeRadioId, u"&Vorblick").at(94, 115, 45, 10);
    d.label(D::kUpperLabelId, u"&Oben").at(145, 116, 25, 8);
    d.edit(D::kUpperId).at(172, 114, 40, 12);
    d.label(D::kComputedId, u"").at(214, 116, 28, 8);
    d.label(D::kNameLabelId, u"&Achsname").at(10, 129, 60, 8);
    d.label(D::kOffsetLabelId, u"Abstand").at(75, 129, 40, 8);
    d.label(D::kMiddleLabelId, u"&Mitte").at(145, 131, 25, 8);
    d.edit(D::kMiddleId).at(172, 129, 40, 12);
    d.edit(D::kNameId).at(10, 139, 60, 12);
    d.edit(D::kOffsetId).at(75, 139, 40, 12);
    d.label(D::kLowerLabelId, u"&Unten").at(145, 146, 25, 8);
    d.edit(D::kLowerId).at(172, 144, 40, 12);
    d.button(D::kDeleteId, u"&X").at(220, 143, 18, 14);
    d.check(D::kStationCheckId, u"S&tation").at(10, 166, 40, 10);
    d.edit(D::kStationId).at(52, 165, 45, 12);
    d.button(D::kPointTypeId, u"&P.art...").at(101, 164, 40, 14);
    d.label(D::kPreviewId, u"").at(144, 167, 45, 8);
    d.defButton(D::kNextId, u"&>>").at(196, 164, 42, 14);
    d.button(IDOK, u"OK").at(194, 192, 50, 14);
    r.AddDialog(module, d);
}

// The middle field has no entry of its own: its id must lie between those of the upper and lower
// fields for the range to catch it.
KXW_MAP(KxNivThreeWireEditor, KxNivSightGrid)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kNameId, &KxNivThreeWireEditor::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxNivThreeWireEditor::kOffsetId, &KxNivThreeWireEditor::OnFieldChanged)
    .onControlRange(kxm::EN_CHANGE, KxNivThreeWireEditor::kUpperId, KxNivThreeWireEditor::kLowerId,
                    &KxNivThreeWireEditor::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kStationId, &KxNivThreeWireEditor::OnFieldChanged)
    .onControlRange(kxm::BN_CLICKED, KxNivThreeWireEditor::kBackRadioId, KxNivThreeWireEditor::kSideRadioId,
                    &KxNivThreeWireEditor::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxNivSightGrid::kStationCheckId, &KxNivThreeWireEditor::OnStation);

KxNivThreeWireEditor::KxNivThreeWireEditor(Wnd* parent, int dateFormat, int timeFormat, KxNivLine* line)
    : KxNivSightGrid(kTemplateId, QStringLiteral("KxNivEditDialog3"), parent, dateFormat, timeFormat, line)
{}

QString KxNivThreeWireEditor::Headings() const
{
    return kxniv::Text(22180);
}

QStringList KxNivThreeWireEditor::Prompts() const
{
    QStringList prompts = kxniv::Text(22181).split(u'|');
    while (prompts.size() <= Rules::kCode)
        prompts << QString();
    prompts[Rules::kDate] +=
        QStringLiteral(" (") + kxniv::Text(22174).section(u'|', GetDateFormat(), GetDateFormat()) + u')';
    prompts[Rules::kTime] +=
        QStringLiteral(" (") + kxniv::Text(22175).section(u'|', GetTimeFormat(), GetTimeFormat()) + u')';
    return prompts;
}

std::vector<int> KxNivThreeWireEditor::Lengths() const
{
    // The three tens after the 5 are the back, side and fore cells, not the wires: upper and lower
    // have no column.
    return {KxPointArray::GetNameMaxLen(), 10, 5, 10, 10, 10, 4, 4, 4, 10, 5, 0};
}

std::vector<std::pair<int, int>> KxNivThreeWireEditor::FieldLimits() const
{
    return {{kNameId, KxPointArray::GetNameMaxLen()},
            {kStationId, 10},
            {kOffsetId, 5},
            {kUpperId, 10},
            {kMiddleId, 10},
            {kLowerId, 10}};
}

std::vector<std::vector<int>> KxNivThreeWireEditor::Bands() const
{
    return {{kGroupId},
            {kBackRadioId, kSideRadioId, kForeRadioId, kUpperLabelId, kUpperId, kComputedId},
            {kNameLabelId, kOffsetLabelId, kMiddleLabelId, kMiddleId},
            {kNameId, kOffsetId, kLowerLabelId, kLowerId, kDeleteId},
            {kStationCheckId, kStationId, kPointTypeId, kPreviewId, kNextId},
            {IDOK}};
}

void KxNivThreeWireEditor::OnInitFields()
{
    // UpdateControls sets the offset label in profile mode only, so the label gets its first text
    // here.
    const QString labels = kxniv::Text(22178);
    SetTextOf(kNameLabelId, labels.section(u'|', 0, 0));
    SetTextOf(kOffsetLabelId, labels.section(u'|', 1, 1));
}

// ---- Wires ------------------------------------------------------------------------------------------------

int KxNivThreeWireEditor::KindRadio() const
{
    // The indexes 0, 1, 2 follow the order of the back, side and fore columns, on which
    // FieldsFromRow and RowFromFields rely. With no button checked the answer is back.
    if (GetCheckOf(kSideRadioId)) return 1;
    if (GetCheckOf(kForeRadioId)) return 2;
    return 0;
}

void KxNivThreeWireEditor::SetKindRadio(int index)
{
    SetCheckOf(kBackRadioId, index == 0 ? 1 : 0);
    SetCheckOf(kSideRadioId, index == 1 ? 1 : 0);
    SetCheckOf(kForeRadioId, index == 2 ? 1 : 0);
}

double KxNivThreeWireEditor::Factor()
{
    // The staff is that of the selected row, so FieldsFromRow needs its row to be selected
    // already; otherwise the wires are worked out with another row's factor.
    return FactorOf(int(GetInt(Cell(SelectedRow(), Rules::kStaff).trimmed())));
}

KxNivSightRules::ThreeWire KxNivThreeWireEditor::Compute()
{
    return Rules::ComputeThreeWire(GetTextOf(kUpperId), GetTextOf(kMiddleId), GetTextOf(kLowerId), Factor());
}

void KxNivThreeWireEditor::SetWireReadings(const QString& reading)
{
    SetTextOf(kMiddleId, reading);
    // A profile sight is read at the middle wire alone, so the outer fields are emptied.
    if (m_stationFlag) {
        SetTextOf(kUpperId, QString());
        SetTextOf(kLowerId, QString());
        return;
    }
    const double distance = GetDouble(GetTextOf(kOffsetId).trimmed(), 0, 0, 1);
    if (std::fabs(distance) <= 0.005) return;
    double upper = 0;
    double lower = 0;
    Rules::WireReadings(GetDouble(reading.trimmed(), 0, 0, 1), distance, Factor(), upper, lower);
    SetTextOf(kUpperId, Rules::FormatReading(upper));
    SetTextOf(kLowerId, Rules::FormatReading(lower));
}

// ---- Rows and fields --------------------------------------------------------------------------------------

void KxNivThreeWireEditor::FieldsFromRow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    const QString text = RowText(row);
    const bool ready = m_ready;
    m_ready = false;
    SetTextOf(kNameId, Rules::Cell(text, Rules::kName));
    const QString station = Rules::Cell(text, Rules::kStation);
    if (!station.isEmpty()) SetTextOf(kStationId, station);
    m_stationFlag = !station.isEmpty();
    SetCheckOf(kStationCheckId, m_stationFlag ? 1 : 0);
    // Flag and offset field are set before the loop, because SetWireReadings takes both from there
    // and not from the row.
    SetTextOf(kOffsetId, Rules::Cell(text, Rules::kDistance));
    int kind = -1;
    for (int c = Rules::kBack; c <= Rules::kFore; ++c) {
        const QString reading = Rules::Cell(text, c);
        if (reading.trimmed().isEmpty()) continue;
        SetWireReadings(reading);
        // The column gives the radio index: a reading in the fore cell, two columns after back,
        // gives 2.
        kind = c - Rules::kBack;
    }
    if (kind < 0) {
        for (int id : {int(kUpperId), int(kMiddleId), int(kLowerId)})
            SetTextOf(id, QString());
        kind = 0;
        if (RowCount() > 1 && row > 0) {
            const int above = RowKindOf(RowText(row - 1));
            // An empty row gets the kind that may follow the row above: fore (2) after a back
            // sight, back (0) after a fore sight, side (1) after anything else. The first row
            // starts with back.
            kind = above == NIVSIGHT::kBack ? 2 : above == NIVSIGHT::kFore ? 0 : 1;
        }
    }
    SetKindRadio(kind);
    SetInfoCells(text, Rules::kCode);
    m_ready = ready;
    UpdateControls();
}

QString KxNivThreeWireEditor::RowFromFields()
{
    m_stationFlag = GetCheckOf(kStationCheckId) != 0;
    const QString row = RowText(SelectedRow());
    // This is the kind of the row as stored before this edit. Station and offset are written if it
    // is already a side or profile sight; otherwise the distance comes from the wires.
    const int kind = RowKindOf(row);
    const QString name = GetTextOf(kNameId).trimmed();
    const Rules::ThreeWire wires = Compute();
    QStringList cells{name};
    if (kind >= NIVSIGHT::kSide && m_stationFlag)
        cells << GetTextOf(kStationId).trimmed() << GetTextOf(kOffsetId).trimmed();
    else
        cells << QString() << FormatDouble(wires.distance, 1);
    const int radio = KindRadio();
    // One cell at most gets the reading: radio index 2 gives two blanks and then the fore value.
    // Wires that are not valid leave all three blank, and the row then counts as having no
    // reading.
    for (int index = 0; index < 3; ++index)
        cells << (wires.valid && index == radio ? Rules::FormatReading(wires.reading) : QString());
    for (int c = Rules::kStaff; c <= Rules::kTime; ++c)
        cells << Rules::Cell(row, c);
    for (const QString& cell : InfoCells())
        cells << (name.isEmpty() ? QString() : cell);
    return cells.join(u'|');
}

void KxNivThreeWireEditor::UpdateControls()
{
    if (!m_ready) return;
    // The flag alone is not enough: with the radio on back or fore the layout stays that of the
    // three wires.
    const bool profileMode = KindRadio() == 1 && m_stationFlag;
    SetTextOf(kComputedId, kxw::Format(QStringLiteral("%0.1lf m"), Compute().distance));
    ShowId(kComputedId, !profileMode);
    EnableId(kStationCheckId, KindRadio() == 1);
    EnableId(kStationId, profileMode);
    const QString labels = kxniv::Text(profileMode ? 22178 : 22179);
    SetTextOf(kNameLabelId, labels.section(u'|', 0, 0));
    if (profileMode) SetTextOf(kOffsetLabelId, labels.section(u'|', 1, 1));
    for (int id : {int(kOffsetLabelId), int(kOffsetId)})
        ShowId(id, profileMode);
    for (int id : {int(kUpperLabelId), int(kUpperId), int(kLowerLabelId), int(kLowerId)})
        ShowId(id, !profileMode);
    // A name already in the field is not replaced. Otherwise the nearest named profile sight above
    // lends its axis: if row 4 is a profile sight without a name and row 2 has "A1", row 5 gets
    // "A1".
    if (!profileMode || !GetTextOf(kNameId).trimmed().isEmpty()) return;
    for (int above = SelectedRow() - 1; above >= 0; --above) {
        if (RowKindOf(RowText(above)) != NIVSIGHT::kProfile || Cell(above, Rules::kName).isEmpty()) continue;
        m_ready = false;
        SetTextOf(kNameId, Cell(above, Rules::kName));
        // A plain true is right here, since the method returns at its top when m_ready is false.
        m_ready = true;
        break;
    }
}

void KxNivThreeWireEditor::OnRowSelected(int row)
{
    if (IsEmptyRow(row)) return;
    const Wnd* middle = GetDlgItem(kMiddleId);
    // With the focus in the middle field a reading may be half typed; loading the row would
    // overwrite it and the outer wires.
    if (middle && middle->GetWidget()->hasFocus()) return;
    FieldsFromRow(row);
}

void KxNivThreeWireEditor::OnStation()
{
    const int row = SelectedRow();
    if (row < 0 || IsEmptyRow(row)) return;
    // Set first, because SetWireReadings decides by it: ticking empties the outer wires, unticking
    // works them out from the middle reading and the offset field.
    m_stationFlag = GetCheckOf(kStationCheckId) != 0;
    const bool ready = m_ready;
    m_ready = false;
    SetWireReadings(GetTextOf(kMiddleId));
    m_ready = ready;
    UpdateControls();
}

QString KxNivThreeWireEditor::NewRowText()
{
    if (RowCount() == 0) return Rules().FirstRowText();
    const int last = RowCount() - 1;
    if (SelectedRow() != last) return QString();
    return Rules().NextRowText(RowText(last), RowKindOf(RowText(last)), true);
}

// ---- Checks -------------------------------------------------------------------------------------------------

bool KxNivThreeWireEditor::CheckThreeWire()
{
    // With a station the middle reading is all that is needed; a missing one is refused without a
    // message, by moving the focus.
    if (GetCheckOf(kStationCheckId)) {
        if (!GetTextOf(kMiddleId).trimmed().isEmpty()) return true;
        GotoDlgCtrl(kMiddleId, 0);
        return false;
    }
    const Rules::ThreeWire wires = Compute();
    // A result that is not valid is refused only when its reading exceeds kWireTolerance; a
    // reading of 0 passes.
    if (RowCount() == 0 || wires.valid || wires.reading <= Rules::kWireTolerance) return true;
    QueryBox(kxniv::DialogsModule(), GetHelpID(), 1090, 0, 22215u, wires.reading);
    GotoDlgCtrl(kUpperId, 0);
    return false;
}

bool KxNivThreeWireEditor::CheckNext(int row)
{
    // The wires are tested here, while they stand in the fields as typed. CheckRow works on rows
    // that hold the reduced reading, so it tests for a single reading instead.
    return CheckRowName(row, false) && CheckAlternation(row) && CheckProfilePoint() && CheckThreeWire();
}

bool KxNivThreeWireEditor::CheckRow(int row)
{
    return CheckRowName(row, false) && CheckSingleReading(row) && CheckAlternation(row) && CheckProfilePoint();
}
