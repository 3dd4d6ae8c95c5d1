/*
 * Shows a grid row in edit fields and turns the fields back into a row, which is one string of
 * cells joined by "|". FieldsFromRow fills the fields; a change in a field runs the base class's
 * OnFieldChanged, which takes the new text from RowFromFields, and UpdateControls then opens or
 * shuts fields by the kind of sight. m_stationFlag carries the Station state between these steps.
 * m_ready is lowered while code writes the fields, so that a half-filled set does not go back into
 * the row.
 */
#include "niv/ui/KxNivSimpleEditor.h"

#include "niv/KxNivTexts.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"

using namespace kxw;
using namespace kxw::tpl;
using Rules = KxNivSightRules;

KXW_REGISTER_RESOURCES(KxNivSimpleEditor)
{
    using D = KxNivSimpleEditor;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    Dlg d(D::kTemplateId, u"Einfaches Nivellement");
    d.font(u"Microsoft Sans Serif", 8).size(285, 196);
    d.placeholder(D::kGridId, Kind::ListView).at(5, 5, 274, 111);
    d.group(D::kGroupId, u"").at(5, 118, 274, 56);
    d.label(D::kNameLabelId, u"Zielpunkt").at(10, 127, 60, 8);
    d.label(D::kDistanceLabelId, u"Zielweite").at(75, 127, 40, 8);
    d.label(D::kBackLabelId, u"&Rück-").at(120, 127, 40, 8);
    d.label(D::kSideLabelId, u"&Seit-").at(165, 127, 40, 8);
    d.label(D::kForeLabelId, u"&Vorblick").at(210, 127, 40, 8);
    d.edit(D::kNameId).at(10, 137, 60, 12);
    d.edit(D::kDistanceId).at(75, 137, 40, 12);
    d.edit(D::kBackId).at(120, 137, 40, 12);
    d.edit(D::kSideId).at(165, 137, 40, 12);
    d.edit(D::kForeId).at(210, 137, 40, 12);
    d.button(D::kDeleteId, u"&X").at(255, 136, 18, 14);
    d.check(D::kStationCheckId, u"S&tation").at(10, 156, 40, 10);
    d.edit(D::kStationId).at(52, 155, 50, 12);
    d.button(D::kPointTypeId, u"P.&art...").at(107, 154, 45, 14);
    d.label(D::kPreviewId, u"").at(157, 157, 70, 8);
    d.defButton(D::kNextId, u"&>>").at(232, 154, 41, 14);
    d.button(IDOK, u"OK").at(229, 178, 50, 14);
    r.AddDialog(module, d);
}

// The range from kBackId to kForeId (22173 to 22175) takes in kSideId between them, so the three
// ids must stay consecutive.
KXW_MAP(KxNivSimpleEditor, KxNivSightGrid)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kNameId, &KxNivSimpleEditor::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kDistanceId, &KxNivSimpleEditor::OnFieldChanged)
    .onControlRange(kxm::EN_CHANGE, KxNivSimpleEditor::kBackId, KxNivSimpleEditor::kForeId,
                    &KxNivSimpleEditor::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxNivSightGrid::kStationId, &KxNivSimpleEditor::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxNivSightGrid::kStationCheckId, &KxNivSimpleEditor::OnStation);

KxNivSimpleEditor::KxNivSimpleEditor(Wnd* parent, int dateFormat, int timeFormat, KxNivLine* line)
    : KxNivSightGrid(kTemplateId, QStringLiteral("KxNivEditDialog1"), parent, dateFormat, timeFormat, line)
{}

QString KxNivSimpleEditor::Headings() const
{
    return kxniv::Text(22180);
}

QStringList KxNivSimpleEditor::Prompts() const
{
    QStringList prompts = kxniv::Text(22181).split(u'|');
    // A text with too few parts is padded up to the code column, which keeps the indexed appends
    // below inside the list.
    while (prompts.size() <= Rules::kCode)
        prompts << QString();
    prompts[Rules::kDate] +=
        QStringLiteral(" (") + kxniv::Text(22174).section(u'|', GetDateFormat(), GetDateFormat()) + u')';
    prompts[Rules::kTime] +=
        QStringLiteral(" (") + kxniv::Text(22175).section(u'|', GetTimeFormat(), GetTimeFormat()) + u')';
    return prompts;
}

std::vector<int> KxNivSimpleEditor::Lengths() const
{
    // The entries follow the order in which RowFromFields writes its cells. Station, distance and
    // readings have the same limits as in FieldLimits (10, 5, 10), so a text that fits its field
    // also fits its cell.
    return {KxPointArray::GetNameMaxLen(), 10, 5, 10, 10, 10, 4, 4, 4, 10, 5, 0};
}

std::vector<std::pair<int, int>> KxNivSimpleEditor::FieldLimits() const
{
    return {{kNameId, KxPointArray::GetNameMaxLen()},
            {kStationId, 10},
            {kDistanceId, 5},
            {kBackId, 10},
            {kSideId, 10},
            {kForeId, 10}};
}

std::vector<std::vector<int>> KxNivSimpleEditor::Bands() const
{
    return {{kGroupId},
            {kNameLabelId, kDistanceLabelId, kBackLabelId, kSideLabelId, kForeLabelId},
            {kNameId, kDistanceId, kBackId, kSideId, kForeId, kDeleteId},
            {kStationCheckId, kStationId, kPointTypeId, kPreviewId, kNextId},
            {IDOK}};
}

void KxNivSimpleEditor::SetLabels(bool station)
{
    const QString labels = kxniv::Text(station ? 22178 : 22179);
    SetTextOf(kNameLabelId, labels.section(u'|', 0, 0));
    SetTextOf(kDistanceLabelId, labels.section(u'|', 1, 1));
}

void KxNivSimpleEditor::FieldsFromRow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    const QString text = RowText(row);
    // The old state is restored instead of a plain true, so a caller that has already lowered
    // m_ready stays guarded. It must be back before UpdateControls, which does nothing while
    // m_ready is false.
    const bool ready = m_ready;
    m_ready = false;
    SetTextOf(kNameId, Rules::Cell(text, Rules::kName));
    const QString station = Rules::Cell(text, Rules::kStation);
    SetTextOf(kStationId, station);
    m_stationFlag = !station.isEmpty();
    SetCheckOf(kStationCheckId, m_stationFlag ? 1 : 0);
    SetTextOf(kDistanceId, Rules::Cell(text, Rules::kDistance));
    SetTextOf(kBackId, Rules::Cell(text, Rules::kBack));
    SetTextOf(kSideId, Rules::Cell(text, Rules::kSide));
    SetTextOf(kForeId, Rules::Cell(text, Rules::kFore));
    SetInfoCells(text, Rules::kCode);
    m_ready = ready;
    UpdateControls();
}

QString KxNivSimpleEditor::RowFromFields()
{
    const QString row = RowText(SelectedRow());
    const QString name = GetTextOf(kNameId).trimmed();
    QStringList cells;
    cells << name << (m_stationFlag ? GetTextOf(kStationId).trimmed() : QString()) << GetTextOf(kDistanceId).trimmed()
          << GetTextOf(kBackId).trimmed() << GetTextOf(kSideId).trimmed() << GetTextOf(kForeId).trimmed();
    // Staff to time have no field in this dialog and are carried over from the selected row;
    // without them the code and attributes would land in the wrong columns.
    for (int c = Rules::kStaff; c <= Rules::kTime; ++c)
        cells << Rules::Cell(row, c);
    // A row without a name gets blank code and attribute cells, but as many of them, so the row
    // keeps its width.
    for (const QString& cell : InfoCells())
        cells << (name.isEmpty() ? QString() : cell);
    return cells.join(u'|');
}

void KxNivSimpleEditor::UpdateControls()
{
    if (!m_ready) return;
    const int row = SelectedRow();
    const int kind = ExpectedKind(row);
    EnableId(kBackId, kind <= NIVSIGHT::kBack);
    // Side and fore shut each other out: with 1.234 in the side field the fore field is disabled
    // until the side field is cleared. Row 0 offers no side reading.
    EnableId(kSideId, kind >= NIVSIGHT::kFore && row > 0 && GetTextOf(kForeId).trimmed().isEmpty());
    EnableId(kForeId, kind >= NIVSIGHT::kFore && GetTextOf(kSideId).trimmed().isEmpty());
    EnableId(kStationCheckId, kind >= NIVSIGHT::kSide);
    EnableId(kStationId, kind >= NIVSIGHT::kSide && m_stationFlag);
    SetLabels(GetCheckOf(kStationCheckId) != 0);
}

QString KxNivSimpleEditor::NewRowText()
{
    if (RowCount() == 0) return Rules().FirstRowText();
    const int last = RowCount() - 1;
    if (SelectedRow() != last) return QString();
    // A ticked box makes the next row a profile sight, whatever the last row's own kind.
    const int kind = GetCheckOf(kStationCheckId) ? int(NIVSIGHT::kProfile) : RowKindOf(RowText(last));
    return Rules().NextRowText(RowText(last), kind);
}

void KxNivSimpleEditor::OnStation()
{
    const int row = SelectedRow();
    const bool checked = GetCheckOf(kStationCheckId) != 0;
    if (row < 0 || checked == m_stationFlag) return;
    QString name, station;
    if (checked) {
        name = GetTextOf(kNameId);
        station = GetTextOf(kStationId);
        // The nearest profile sight above lends its axis and station: with profile sights in rows
        // 2 and 5, ticking the box in row 7 takes both from row 5. Without one, the texts in the
        // fields are used. Unticking leaves both strings empty and so clears the fields.
        for (int above = row - 1; above >= 0; --above)
            if (RowKindOf(RowText(above)) == NIVSIGHT::kProfile) {
                name = Cell(above, Rules::kName);
                station = Cell(above, Rules::kStation);
                break;
            }
    }
    const bool ready = m_ready;
    m_ready = false;
    SetTextOf(kNameId, name.left(16));
    SetTextOf(kStationId, station);
    SetLabels(checked);
    // Must come before OnFieldChanged, because RowFromFields writes the station cell by this flag
    // and not by the check box.
    m_stationFlag = checked;
    m_ready = ready;
    OnFieldChanged();
}

bool KxNivSimpleEditor::CheckNext(int row)
{
    return CheckRowName(row, false) && CheckProfilePoint();
}

bool KxNivSimpleEditor::CheckRow(int row)
{
    // The chain stops at the first check that fails. Single reading and alternation are tested
    // here and not in CheckNext.
    return CheckRowName(row, false) && CheckSingleReading(row) && CheckAlternation(row) && CheckProfilePoint();
}
