/*
 * Edits the readings of one raw station as rows of a list, with the fields of the selected row
 * below it. A row travels as one text, its cells joined by '|': OnInitDialog makes it from a
 * reading, ShowRow spreads it over the fields, and OnFieldChange builds it again from them and
 * replaces the list row. The list is thus the working state, and the given station stays as it is.
 * m_update keeps the filling of fields from being taken for input. OnOK checks the rows through
 * Validate and builds a new station from them in m_result.
 */
#include "tachy/ui/KxRawTargetDialog.h"

#include "files/KxFileName.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <utility>

using namespace kxw;
using namespace kxw::tpl;
using Rows = KxRawTargetRows;

// The text lists are addressed by position: 22021 holds the column titles, 22030 and 22031 the
// combo entries whose indexes make up the code, 22024 and 22025 the messages Validate picks by its
// loop index. A part moved or added here needs the same change where it is used.
KXW_REGISTER_RESOURCES(KxRawTargetDialog)
{
    using D = KxRawTargetDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Parts 8 to 11 are temperature, pressure, date and time, the columns without a field below
    // the list.
    r.AddString(module, 22012, QStringLiteral("||||||||Temperatur|Luftdruck|Datum|Zeit|||"));
    r.AddString(module, 22021, QStringLiteral("Name          |Strecke   |Richtung  |ZW/Delta-H|TH    |Prisma|Code  "
                                              "|Exzentr.|Temp. |Luftdr.|Datum     |Zeit  |P.art |Li.info"));
    r.AddString(module, 22023, QStringLiteral("Zielpunktname und Standpunktname sind gleich."));
    r.AddString(module, 22024, QStringLiteral("D/E nicht gültig|Hz nicht gültig|dh/V nicht gültig|Höhe nicht gültig|"
                                              "Ungültige Exzentrizität|Temp. nicht gültig|Luftdruck nicht gültig|"
                                              "Datum nicht gültig|Zeit nicht gültig"));
    r.AddString(module, 22025,
                QStringLiteral("Hz außerhalb des Vollkreises|Ungewöhnliche Temperatur|Ungewöhnlicher Luftdruck"));
    r.AddString(module, 22026,
                QStringLiteral("Die Station hat keine Messungen. Möchten Sie die Eingabe fortsetzen?|&Ja|&Nein"));
    r.AddString(module, 22029, QStringLiteral("Standpunkt %s"));
    r.AddString(module, 22030, QStringLiteral("d, Hz, V (20)|d (30)|V (40)|E, Hz, dh (50)|E (60)|dh (70)|Hz-Richtung|"
                                              "Kontr.richtung|Basislatte"));
    r.AddString(module, 22031, QStringLiteral("Zentrisch|Davor|Links|Dahinter|Rechts"));
    r.AddString(module, 22032, QStringLiteral("&Schrägdistanz (m)|&Entfernung (m)|Zenit&winkel|&Delta-H (m)"));
    r.AddString(module, 22033, QStringLiteral("Nächste Messung|Lösche Zeile"));
    r.AddString(module, D::kColumnTipsId,
                QStringLiteral("Zielpunkt|Strecke (m)|Hz-Richtung|Zenitwinkel oder Delta-H (m)|Zielhöhe (m)|Prisma|"
                               "Code|Exzentrizität (m)|Temperatur|Luftdruck|Datum|Zeit|Punktart|Linieninfo"));
    Dlg d(D::kTemplateId, u"Standpunkt");
    d.font(u"Microsoft Sans Serif", 8).size(470, 220);
    d.placeholder(D::kListId, Kind::ListView).at(7, 7, 456, 110);
    d.group(21993, u"").at(7, 120, 456, 76);
    d.label(D::kNameLabelId, u"&Zielpunkt").at(13, 132, 40, 8);
    d.edit(D::kNameId).at(55, 130, 80, 12);
    d.label(D::kCodeLabelId, u"&Code").at(145, 132, 30, 8);
    d.dropList(D::kCodeId).at(177, 130, 90, 100);
    d.label(D::kDistLabelId, u"&Schrägdistanz (m)").at(13, 148, 70, 8);
    d.edit(D::kDistId).at(85, 146, 60, 12);
    d.label(D::kHzLabelId, u"&Hz-Richtung").at(150, 148, 50, 8);
    d.edit(D::kHzId).at(202, 146, 65, 12);
    d.label(D::kVerticalLabelId, u"Zenit&winkel").at(13, 164, 70, 8);
    // Both vertical edits take the same place; UpdateControls shows at most one of them, depending
    // on the code.
    d.edit(D::kDeltaHId).at(85, 162, 60, 12);
    d.edit(D::kZenithId).at(85, 162, 60, 12);
    d.check(D::kHeightCheckId, u"&TH (m)").at(150, 164, 45, 10);
    d.edit(D::kHeightId).at(202, 162, 40, 12);
    d.label(D::kPrismLabelId, u"&Prisma (0-99)").at(285, 132, 55, 8);
    d.edit(D::kPrismId).at(342, 130, 25, 12);
    d.dropList(D::kPositionId).at(285, 146, 60, 100);
    d.edit(D::kEccId).at(350, 146, 45, 12);
    d.button(D::kPointTypeId, u"Punkt&art...").at(13, 178, 60, 14);
    d.label(D::kPointTypeShownId, u"").at(78, 181, 150, 8);
    d.button(D::kNextId, u"&>>").at(410, 146, 20, 14);
    d.button(D::kDeleteId, u"&X").at(435, 146, 20, 14);
    d.defButton(IDOK, u"OK").at(353, 200, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(413, 200, 50, 14);
    r.AddDialog(module, d);
}

namespace
{
/// The plain edit fields and the list column whose edit length limits each (the angle edits build their own text).
constexpr std::pair<int, int> kRawTargetEditColumns[] = {
    {KxRawTargetDialog::kNameId, 0},   {KxRawTargetDialog::kDistId, 1},  {KxRawTargetDialog::kDeltaHId, 3},
    {KxRawTargetDialog::kHeightId, 4}, {KxRawTargetDialog::kPrismId, 5}, {KxRawTargetDialog::kEccId, 7}};
/// The controls below the list, moved with the bottom edge.
constexpr int kRawTargetBottomIds[] = {
    21993, KxRawTargetDialog::kNameLabelId, KxRawTargetDialog::kNameId, KxRawTargetDialog::kCodeLabelId,
    KxRawTargetDialog::kCodeId, KxRawTargetDialog::kDistLabelId, KxRawTargetDialog::kDistId,
    KxRawTargetDialog::kHzLabelId, KxRawTargetDialog::kHzId, KxRawTargetDialog::kVerticalLabelId,
    KxRawTargetDialog::kDeltaHId, KxRawTargetDialog::kZenithId, KxRawTargetDialog::kHeightCheckId,
    KxRawTargetDialog::kHeightId, KxRawTargetDialog::kPrismLabelId, KxRawTargetDialog::kPrismId,
    KxRawTargetDialog::kPositionId, KxRawTargetDialog::kEccId, KxRawTargetDialog::kPointTypeId,
    KxRawTargetDialog::kPointTypeShownId, KxRawTargetDialog::kNextId, KxRawTargetDialog::kDeleteId, IDOK, IDCANCEL};
/// Edit lengths of the list's columns (name, distance, direction, vertical, height, prism, code, eccentricity,
/// temperature, pressure, date, time).
constexpr int kRawTargetLengths[] = {16, 12, 12, 12, 6, 2, 2, 6, 5, 5, 11, 5};

/// As many attribute columns as the station uses or an object type defines.
int RawTargetAttributeColumns(const KxRawStation& station, KxObjectTypes* types)
{
    // The larger count wins, so no attribute in use loses its column: 3 used and 5 defined give 5.
    // Without object types the station's own count decides.
    return std::max(station.GetMaxUsedAttribs(), types ? types->GetMaxAttCount() : 0);
}

/// An angle cell read from its edit control: a text of separators only is empty.
QString RawTargetAngleText(const KxHexEdit& edit)
{
    QString text = edit.GetText();
    KxHexEdit::CompressText(text);
    return text.trimmed();
}
} // namespace

// Setting a field from code can raise the same notifications as typing, which is why OnFieldChange
// tests m_update. The range entry goes by the ids from kDistId to kEccId; an edit with an id
// outside it needs an entry of its own, as the name has.
KXW_MAP(KxRawTargetDialog, KxDialog)
    .on(kxm::ListClick, &KxRawTargetDialog::OnListClick)
    .onControlRange(kxm::EN_CHANGE, KxRawTargetDialog::kDistId, KxRawTargetDialog::kEccId,
                    &KxRawTargetDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxRawTargetDialog::kNameId, &KxRawTargetDialog::OnFieldChange)
    .onControl(kxm::CBN_SELCHANGE, KxRawTargetDialog::kCodeId, &KxRawTargetDialog::OnFieldChange)
    .onControl(kxm::CBN_SELCHANGE, KxRawTargetDialog::kPositionId, &KxRawTargetDialog::OnFieldChange)
    .onControl(kxm::BN_CLICKED, KxRawTargetDialog::kHeightCheckId, &KxRawTargetDialog::OnFieldChange)
    .onCommand(KxRawTargetDialog::kNextId, &KxRawTargetDialog::OnNextEntry)
    .onCommand(KxRawTargetDialog::kDeleteId, &KxRawTargetDialog::OnDelete)
    .onCommand(KxRawTargetDialog::kPointTypeId, &KxRawTargetDialog::OnPointType);

// The instrument height is in metres. `previous` may be null; it is kept as a pointer and read as
// late as the first change of a new row, so it must outlive the dialog. The number of attribute
// columns is fixed here.
KxRawTargetDialog::KxRawTargetDialog(Wnd* parent, const KxRawStation& station, double instrumentHeight,
                                     int instrumentNumber, const KxRawStation* previous)
    : KxDialog(kTemplateId, parent), m_station(station), m_previous(previous),
      m_ih(instrumentHeight), m_instr(instrumentNumber),
      m_rows(RawTargetAttributeColumns(station, KxCoreServices::Get().GetObjectTypes()),
             KxCoreServices::Get().GetObjectTypes())
{
    if (parent)
        SetTopLeft(20, 20, parent);
}

KxRawTargetDialog::~KxRawTargetDialog() = default;

void KxRawTargetDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Only the two angle edits are bound to members; the other fields are read and set by id.
    kxw::DDX_Control(dx, kHzId, m_hzEdit);
    kxw::DDX_Control(dx, kZenithId, m_zenithEdit);
}

bool KxRawTargetDialog::OnInitDialog()
{
    // The laid-out size goes into the members before the settings are loaded, so it stands where
    // no size was saved.
    const QSize laidOut = GetDialogSizeForSave();
    m_width = laidOut.width();
    m_height = laidOut.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, QStringLiteral("KxRawTargetDialog"));
    // The list takes the extra height; the fields and buttons below keep their distance to the bottom edge.
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    const int fieldBand = AddResizingBand(0);
    for (int id : kRawTargetBottomIds)
        AddResizingCtrl(fieldBand, unsigned(id), 0);
    const bool result = KxDialog::OnInitDialog();
    SetSize(m_width, m_height);
    SetWindowText(kxw::Format(kxtachy::Text(22029), m_station.GetName().trimmed()));
    // The entry's index is what CodeFromEditors reads and ShowRow sets, so the order of the texts
    // must fit Rows::CodeOf, CodeIndex and Position.
    for (const auto& [id, text] : {std::pair{int(kCodeId), 22030u}, std::pair{int(kPositionId), 22031u}})
        if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(id))) {
            for (const QString& part : kxtachy::Text(text).split(u'|'))
                combo->AddString(part);
            combo->SetCurSel(0);
        }
    m_list = std::make_unique<KxPtListCtrl>();
    // A null m_list marks the failed creation; the handlers that work on rows test for it and do
    // nothing.
    if (!m_list->Create(unsigned(kListId), this, nullptr)) {
        m_list.reset();
        return result;
    }
    // The band was set up with the placeholder's id; the real list now takes its place there.
    SetResizingCtrl(listBand, unsigned(kListId), m_list.get());
    QString titles = kxtachy::Text(22021);
    QString captions = kxtachy::Text(22012);
    std::vector<int> lengths(std::begin(kRawTargetLengths), std::end(kRawTargetLengths));
    // Twelve lengths from the table, two zeros for object type and line info and one for each
    // attribute column: with 3 attributes 17 entries, as many as there are titles.
    lengths.insert(lengths.end(), 2 + size_t(m_rows.GetAttributeCount()), 0);
    for (int i = 1; i <= m_rows.GetAttributeCount(); ++i) {
        titles += kxw::Format(QStringLiteral("|   %d   "), i);
        captions += kxw::Format(QStringLiteral("|%d"), i);
    }
    m_list->SetTitle(titles, m_factor);
    m_list->EnableEdit(captions, lengths.data(), 2, 1, 0);
    m_list->ShowPtTooltips(kxtachy::Text(unsigned(kColumnTipsId)), Rows::kObjectType);
    // The name's limit comes from the point array, the others from the length table: the
    // eccentricity is column 7 and takes 6 characters, the prism column 5 and takes 2, enough for
    // 0-99.
    for (const auto& [id, column] : kRawTargetEditColumns)
        if (auto* edit = dynamic_cast<Edit*>(GetDlgItem(id)))
            edit->SetLimitText(id == kNameId ? KxPointArray::GetNameMaxLen() : kRawTargetLengths[column]);
    if (Wnd* next = GetDlgItem(kNextId))
        next->GetWidget()->setToolTip(kxtachy::Text(22033).section(u'|', 0, 0));
    if (Wnd* del = GetDlgItem(kDeleteId))
        del->GetWidget()->setToolTip(kxtachy::Text(22033).section(u'|', 1, 1));
    for (int64_t i = 0; i < m_station.GetReadingCount(); ++i) {
        KxRawReading reading;
        m_station.GetReading(i, &reading);
        m_list->InsertItem(int(i), m_rows.BuildRow(reading));
    }
    // A station without readings starts with one empty row, so that there is a row to select.
    // OnNextEntry also marks it as new, and its first change can then take over values from the
    // previous station.
    if (m_list->GetItemCount() == 0)
        OnNextEntry();
    m_list->SetCurSel(0);
    ShowRow(0);
    // Set after the combos and fields are filled; from here on a change in a field goes into the
    // list.
    m_update = true;
    GotoDlgCtrl(kNameId, 0);
    // False because the focus has already been set.
    return false;
}

int KxRawTargetDialog::CodeFromEditors() const
{
    // A combo without a selection gives -1 and counts as entry 0, so there is a code even then:
    // the first code entry, centric.
    const auto* code = dynamic_cast<const ComboBox*>(GetDlgItem(kCodeId));
    const auto* position = dynamic_cast<const ComboBox*>(GetDlgItem(kPositionId));
    return Rows::CodeOf(code ? std::max(0, code->GetCurSel()) : 0, position ? std::max(0, position->GetCurSel()) : 0);
}

QString KxRawTargetDialog::RowText(int row)
{
    // Gives the same layout as BuildRowFromEditors, cell by cell, so that OnFieldChange can
    // compare the two as plain text.
    QStringList cells;
    for (int c = 0; c < Rows::kFirstAttribute + m_rows.GetAttributeCount(); ++c)
        cells << m_list->GetItemText(row, c);
    return cells.join(u'|');
}

void KxRawTargetDialog::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    // The old value is put back at the end instead of true, so a caller that has switched updates
    // off keeps them off.
    const bool update = m_update;
    m_update = false;
    const QString text = RowText(row);
    // The code is needed first, since it decides how the vertical cell is to be read.
    const int code = static_cast<int>(GetInt(Rows::Cell(text, Rows::kCode)));
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kCodeId)))
        combo->SetCurSel(Rows::CodeIndex(code));
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kPositionId)))
        combo->SetCurSel(Rows::Position(code));
    SetTextOf(kNameId, Rows::Cell(text, Rows::kName));
    SetTextOf(kDistId, Rows::Cell(text, Rows::kDist));
    m_hzEdit.SetAngle(Rows::Cell(text, Rows::kHz));
    const QString vertical = Rows::Cell(text, Rows::kVertical);
    // The cell goes into one of the two edits and the other is emptied; otherwise a value of the
    // row shown before would turn up when the code is changed.
    SetTextOf(kDeltaHId, Rows::IsHeightDifference(code) ? vertical : QString());
    m_zenithEdit.SetAngle(Rows::IsHeightDifference(code) ? QString() : vertical);
    const QString height = Rows::Cell(text, Rows::kTargetHeight);
    SetTextOf(kHeightId, height);
    // The check box has no cell of its own: an empty height means not checked.
    SetCheckOf(kHeightCheckId, height.isEmpty() ? 0 : 1);
    SetTextOf(kPrismId, Rows::Cell(text, Rows::kPrism));
    SetTextOf(kEccId, Rows::Cell(text, Rows::kEccDist));
    // Reset first, because m_lineInfo is written back by BuildRowFromEditors; without object types
    // the info of the row shown before would otherwise get into this one.
    KxObjectTypes::ResetLineInfo(&m_lineInfo);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
        types->LineInfoFromString(text.section(u'|', Rows::kObjectType), &m_lineInfo, -1);
    SetTextOf(kPointTypeShownId, KxObjectTypes::CodeFromLineInfo(m_lineInfo));
    UpdateControls();
    m_update = update;
}

QString KxRawTargetDialog::BuildRowFromEditors()
{
    // The cells must be added in the order of the list's columns. A field that does not apply to
    // the code gives an empty cell, so changing the code also drops the values it has no use for.
    const int code = CodeFromEditors();
    const auto applies = [code](int field) { return Rows::FieldApplies(code, field); };
    QStringList cells;
    cells << GetTextOf(kNameId).trimmed();
    cells << (applies(Rows::fDist) ? GetTextOf(kDistId).trimmed() : QString());
    cells << (applies(Rows::fHz) ? RawTargetAngleText(m_hzEdit) : QString());
    QString vertical;
    if (applies(Rows::fVertical))
        vertical = Rows::IsHeightDifference(code) ? GetTextOf(kDeltaHId).trimmed() : RawTargetAngleText(m_zenithEdit);
    cells << vertical;
    cells << (GetCheckOf(kHeightCheckId) && applies(Rows::fTargetHeight) ? GetTextOf(kHeightId).trimmed() : QString());
    cells << (applies(Rows::fPrism) ? GetTextOf(kPrismId).trimmed() : QString());
    // Two digits at least: a code of 5 becomes "05".
    cells << QString::asprintf("%02d", code);
    cells << (Rows::Position(code) != 0 ? GetTextOf(kEccId).trimmed() : QString());
    const int row = m_list->GetCurSel();
    // Temperature, pressure, date and time have no fields here, so they are carried over from a
    // row of text, normally the row itself.
    QString context = RowText(row);
    // After OnNextEntry has added a row, the first change takes these four values from the row
    // above, or for row 0 from the last reading of the previous station. With neither, the row's
    // own empty cells stay. The flag is cleared at once, so later changes keep what the row then
    // holds, including values edited in the list.
    if (m_newRow) {
        if (row > 0) {
            context = RowText(row - 1);
        } else if (m_previous && m_previous->GetReadingCount() > 0) {
            KxRawReading last;
            m_previous->GetReading(m_previous->GetReadingCount() - 1, &last);
            context = m_rows.BuildRow(last);
        }
        m_newRow = false;
    }
    for (int c = Rows::kTemp; c <= Rows::kTime; ++c)
        cells << Rows::Cell(context, c);
    cells << KxObjectTypes::CodeFromLineInfo(m_lineInfo) << m_lineInfo.lineCode;
    std::vector<QString> values;
    KxObjectType::AttributesToStrings(m_lineInfo.attributes, values);
    // Missing attributes are filled up with empty cells, so the row has all its columns: 2 values
    // and 5 columns give 3 empty ones.
    for (int i = 0; i < m_rows.GetAttributeCount(); ++i)
        cells << (i < int(values.size()) ? values[size_t(i)] : QString());
    return cells.join(u'|');
}

void KxRawTargetDialog::OnFieldChange()
{
    // Without m_update, ShowRow would write a half-filled set of fields back into the row it is
    // just showing.
    if (!m_update || !m_list || m_list->GetCurSel() < 0)
        return;
    const int row = m_list->GetCurSel();
    const QString text = BuildRowFromEditors();
    // A notification that changes nothing leaves the list row alone.
    if (text != RowText(row))
        m_list->EditReplace(row, text);
    UpdateControls();
}

void KxRawTargetDialog::ShowId(int id, bool show)
{
    if (Wnd* w = GetDlgItem(id))
        w->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxRawTargetDialog::UpdateControls()
{
    // A control direction is always centric.
    auto* position = dynamic_cast<ComboBox*>(GetDlgItem(kPositionId));
    const auto* codes = dynamic_cast<const ComboBox*>(GetDlgItem(kCodeId));
    if (position && codes && codes->GetCurSel() == Rows::CodeIndex(KxRawReading::kControlDirection))
        position->SetCurSel(0);
    // Read after the position was set back, so that a control direction does not show the
    // eccentricity edit.
    const int code = CodeFromEditors();
    const auto applies = [code](int field) { return Rows::FieldApplies(code, field); };
    ShowId(kDistId, applies(Rows::fDist));
    ShowId(kDistLabelId, applies(Rows::fDist));
    ShowId(kHzId, applies(Rows::fHz));
    ShowId(kHzLabelId, applies(Rows::fHz));
    const bool vertical = applies(Rows::fVertical);
    ShowId(kDeltaHId, vertical && Rows::IsHeightDifference(code));
    ShowId(kZenithId, vertical && !Rows::IsHeightDifference(code));
    ShowId(kVerticalLabelId, vertical);
    ShowId(kHeightId, applies(Rows::fTargetHeight));
    ShowId(kHeightCheckId, applies(Rows::fTargetHeight));
    // The height edit stays visible but locked while the box is not checked; BuildRowFromEditors
    // then leaves its text out.
    if (Wnd* height = GetDlgItem(kHeightId))
        height->EnableWindow(GetCheckOf(kHeightCheckId) != 0);
    ShowId(kPrismId, applies(Rows::fPrism));
    ShowId(kPrismLabelId, applies(Rows::fPrism));
    ShowId(kPositionId, applies(Rows::fPosition));
    ShowId(kEccId, applies(Rows::fPosition) && Rows::Position(code) != 0);
    // The labels depend on the code alone, so an otherwise empty reading is enough to have them
    // formatted.
    KxRawReading probe;
    probe.code = static_cast<uint32_t>(code);
    SetTextOf(kDistLabelId, m_rows.FormatField(probe, Rows::fDistLabel).text);
    SetTextOf(kVerticalLabelId, m_rows.FormatField(probe, Rows::fVerticalLabel).text);
}

kxw::LRESULT KxRawTargetDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click that hits no row shows the selected row again; -1 without a list is turned away by
    // ShowRow.
    ShowRow(click.row >= 0 ? click.row : (m_list ? m_list->GetCurSel() : -1));
    return 0;
}

void KxRawTargetDialog::OnNextEntry()
{
    if (!m_list)
        return;
    // Goes to the next row if there is one and appends otherwise: of 5 rows, row 2 leads to row 3,
    // and row 4 to a new row 5.
    const int row = m_list->GetCurSel();
    // An unnamed row must be named before going on, since OnOK leaves out rows without a name.
    if (row >= 0 && Rows::Cell(RowText(row), Rows::kName).isEmpty()) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        ShowRow(row);
        GotoDlgCtrl(kNameId, 0);
        return;
    }
    if (row + 1 < m_list->GetItemCount()) {
        m_list->SetCurSel(row + 1);
        ShowRow(row + 1);
        GotoDlgCtrl(kNameId, 0);
        return;
    }
    // The old row is still selected while the fields are prepared for the new one; with updates
    // on, the new name and the emptied values would overwrite it.
    m_update = false;
    const int added = m_list->GetItemCount();
    m_list->InsertItem(added, m_rows.EmptyRow());
    // The fields propose the next name and keep code, target height, prism and point type for the
    // next target. The list row itself stays empty until a field is changed, when all of them are
    // written into it.
    QString name = GetTextOf(kNameId).trimmed();
    if (!name.isEmpty())
        IncrementName(name);
    SetTextOf(kNameId, name.left(16));
    // The measured values belong to the last target and are not carried over.
    for (int id : {int(kDistId), int(kHzId), int(kDeltaHId), int(kZenithId)})
        SetTextOf(id, QString());
    if (auto* position = dynamic_cast<ComboBox*>(GetDlgItem(kPositionId)))
        position->SetCurSel(0);
    UpdateControls();
    m_list->SetCurSel(added);
    m_update = true;
    // Tells the next BuildRowFromEditors to look for temperature, pressure, date and time
    // elsewhere, as the new row has none.
    m_newRow = true;
    GotoDlgCtrl(kNameId, 0);
}

void KxRawTargetDialog::OnDelete()
{
    if (!m_list)
        return;
    // The last remaining row is emptied instead of deleted, whether checked or not; the loop below
    // then passes over it because it has no name.
    if (m_list->GetItemCount() <= 1) {
        if (m_list->GetItemCount() == 1)
            m_list->EditReplace(0, m_rows.EmptyRow());
    }
    int lowest = -1;
    // Runs from the end, so a deletion does not shift the rows still to be looked at, and `lowest`
    // ends as the smallest deleted index. With rows 1 and 3 of 5 checked, 3 goes first, then 1,
    // and `lowest` is 1.
    for (int row = m_list->GetItemCount() - 1; row >= 0; --row)
        if (m_list->GetCheck(row) && !Rows::Cell(RowText(row), Rows::kName).isEmpty()) {
            m_list->DeleteItem(row);
            lowest = row;
        }
    if (m_list->GetItemCount() == 0)
        m_list->InsertItem(0, m_rows.EmptyRow());
    // Selects the row that moved up into the lowest gap, or the new last one: deleting row 3 of 4
    // leaves 3 rows and gives 2. With nothing deleted, -1 becomes row 0.
    const int shown = std::min(std::max(lowest, 0), m_list->GetItemCount() - 1);
    m_list->SetCurSel(shown);
    ShowRow(shown);
}

void KxRawTargetDialog::OnPointType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxDialogFeedback feedback(this);
    // The query works directly on m_lineInfo, which holds the selected row's info since ShowRow.
    if (!types || !types->QueryPointInfos(GetTextOf(kNameId).trimmed(), &m_lineInfo, feedback))
        return;
    SetTextOf(kPointTypeShownId, KxObjectTypes::CodeFromLineInfo(m_lineInfo));
    // Called directly, since the shown type is a label and raises no change notification of its
    // own.
    OnFieldChange();
}

bool KxRawTargetDialog::Stop(int row, const QString& message)
{
    // Shows the message, then brings up the row it is about; the false is for Validate to return
    // directly.
    QueryBox(kxtachy::RawModule(), kTemplateId, 1085, 0, message);
    m_list->SetCurSel(row);
    ShowRow(row);
    GotoDlgCtrl(kNameId, 0);
    return false;
}

bool KxRawTargetDialog::Validate()
{
    KxDialogFeedback feedback(this);
    const QString station = m_station.GetName().trimmed();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const QString text = RowText(row);
        // Unnamed rows are not checked, because OnOK does not take them over.
        if (Rows::Cell(text, Rows::kName).isEmpty())
            continue;
        const KxRawReading reading = m_rows.ParseRow(text);
        const int code = static_cast<int>(reading.code);
        // CheckName has the feedback for its message, so the row is selected here without going
        // through Stop.
        if (!KxPointArray::CheckName(reading.name, 1, feedback)) {
            m_list->SetCurSel(row);
            ShowRow(row);
            return false;
        }
        if (KxPointArray::CompareName(reading.name.trimmed(), station) == 0)
            return Stop(row, kxtachy::Text(22023));
        // Tested on the text itself, before the parsed values are judged.
        if (!Rows::NumbersReadable(text))
            return Stop(row, kxw::DataExchange::MsgNumber());
        // The order is that of the messages in 22024: date has index 7 and gives "Datum nicht
        // gültig".
        const int fields[] = {Rows::fDist,    Rows::fHz,   Rows::fVertical, Rows::fTargetHeight, Rows::fEccDist,
                              Rows::fTemp,    Rows::fPress, Rows::fDate,    Rows::fTime};
        for (int i = 0; i < int(std::size(fields)); ++i) {
            // Eccentricity, temperature, pressure, date and time are checked for every code. The
            // comparison needs the field numbers of the last four to be at or above fTemp and
            // those of the first four below it.
            const bool mandatory = fields[i] == Rows::fEccDist || fields[i] >= Rows::fTemp;
            const bool applies = mandatory || Rows::FieldApplies(code, fields[i]);
            // An empty target height is allowed and means that none is given.
            if (fields[i] == Rows::fTargetHeight && Rows::Cell(text, Rows::kTargetHeight).isEmpty())
                continue;
            if (applies && !m_rows.FormatField(reading, fields[i]).valid)
                return Stop(row, kxtachy::Text(22024).section(u'|', i, i));
        }
        // In the order of the messages in 22025. An unusual value stops the closing just like an
        // invalid one; the full-circle test is left out for codes without a direction.
        const int unusual[] = {Rows::fHzRange, Rows::fTempRange, Rows::fPressRange};
        for (int i = 0; i < 3; ++i) {
            if (unusual[i] == Rows::fHzRange && !Rows::FieldApplies(code, Rows::fHz))
                continue;
            if (!m_rows.FormatField(reading, unusual[i]).valid)
                return Stop(row, kxtachy::Text(22025).section(u'|', i, i));
        }
    }
    return true;
}

void KxRawTargetDialog::OnOK()
{
    if (!m_list)
        return;
    // A lone unnamed row counts as no readings: answer 1 goes back to the dialog, any other one
    // closes it as cancelled.
    if (m_list->GetItemCount() < 2 && Rows::Cell(RowText(0), Rows::kName).isEmpty()) {
        if (QueryBox(kxtachy::RawModule(), kTemplateId, 1090, 1, kxtachy::Text(22026)) == 1)
            return;
        OnCancel();
        return;
    }
    if (!Validate())
        return;
    // The readings go into a new station with the old name and info, so a failure on the way
    // leaves the given one unchanged.
    auto built = std::make_unique<KxRawStation>(m_station.GetName(), m_station.GetInfo(), 0, 0);
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const QString text = RowText(row);
        if (Rows::Cell(text, Rows::kName).isEmpty())
            continue;
        KxRawReading reading = m_rows.ParseRow(text);
        // Every reading gets the instrument number and height handed to the dialog, whatever it
        // had before; the height changes from m to mm, so 1.625 becomes 1625.
        reading.instr = m_instr;
        reading.ih = m_ih * 1000;
        reading.setup = 1;
        // A refused reading leaves the dialog open without a result.
        if (!built->InsertReading(built->GetReadingCount(), reading))
            return;
    }
    SaveSettings();
    // An unchanged station ends like a cancel, so the caller sees IDCANCEL and m_result is not
    // set.
    if (built->IsEqual(m_station)) {
        EndDialog(IDCANCEL);
        return;
    }
    // Handed over before the dialog ends, so the result is there when the caller gets IDOK.
    m_result = std::move(built);
    EndDialog(IDOK);
}

void KxRawTargetDialog::OnCancel()
{
    // Size and column factor are kept on cancel too; m_result is emptied, so no station is left to
    // take over.
    SaveSettings();
    m_result.reset();
    KxDialog::OnCancel();
}

void KxRawTargetDialog::SaveSettings()
{
    // Without a list the factor loaded earlier is kept.
    if (m_list)
        m_factor = m_list->GetFactor();
    // The same measure that OnInitDialog starts from, so a saved size comes back unchanged through
    // SetSize.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}
