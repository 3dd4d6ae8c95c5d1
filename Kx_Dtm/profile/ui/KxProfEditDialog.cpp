/*
 * Edits the points of one profile, new or existing, as rows of a list, with a set of fields that
 * shows the current row. Field edits are written to the row at once and row changes are loaded
 * back into the fields; m_tracking switches both directions off while the code itself fills either
 * side. Rows travel between list, fields and KxProfEditRows as texts joined by '|', in one fixed
 * column order. m_pProfile is null for a new profile, and this together with m_type decides which
 * controls are shown and where the profile's own station or offset comes from. The profile itself
 * is not edited in place: OnOK builds another one from the complete rows and merges it into the
 * facade.
 */
#include "profile/ui/KxProfEditDialog.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxisTexts.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "profile/KxProfEditRows.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <QWidget>

#include <cmath>

namespace kxprofeditdialog
{
const QString kSection = QStringLiteral("ProfEditDialog");
const QString kModule = QStringLiteral("ProfEdit");
// The smallest size in dialog units, equal to the size of the template; OnInitDialog converts it
// to pixels.
constexpr int kMinWidth = 260;
constexpr int kMinHeight = 163;
constexpr double kSameValue = 1e-4;
constexpr int kPreviewDescription = 2;
constexpr int kCodeColumn = 4;

// Five fixed columns, then one numbered column for each attribute: with 2 attributes the columns 1
// and 2 follow the code. Titles(0) gives the fixed columns alone, which the point tooltips use.
// The column count must agree with FieldNames and with the limits in CreateList.
QString Titles(int attributes)
{
    QString titles = QString::fromUtf8("Punktname    |Station     |Abstand  |Höhe     |Code   ");
    for (int i = 1; i <= attributes; ++i)
        titles += QStringLiteral("|   %1   ").arg(i);
    return titles;
}

QString FieldNames(int attributes)
{
    QString names = QString::fromUtf8("Punktname|Station (m)|Achsabstand (m)|Höhe (m)|Code (Punktart)");
    for (int i = 1; i <= attributes; ++i)
        names += QStringLiteral("|Attribut %1").arg(i);
    return names;
}

// The types count from 1, the parts from 0: type 3 takes parts[2], "Querprofil". Type 0 or
// anything above 3 gives an empty caption.
QString Caption(unsigned type)
{
    const QStringList parts = QString::fromUtf8("Kleinpunkte|Längsprofil|Querprofil").split(QLatin1Char('|'));
    return type >= 1 && type <= 3 ? parts[static_cast<int>(type) - 1] : QString();
}

// Columns count from 0: column 2 of "P1|100|2.5" is "2.5". A column beyond the end of the row
// gives an empty text, so short rows need no check by the caller.
QString Column(const QString& row, int column)
{
    const QStringList columns = row.split(QLatin1Char('|'));
    return column < columns.size() ? columns[column] : QString();
}

KxObjectTypes* Types()
{
    return KxCoreServices::Get().GetObjectTypes();
}
} // namespace kxprofeditdialog

// Several controls share one place on purpose: the station label and its check box, the offset
// label and its check box, and at the bottom the value label and field under the wide exact value
// button. SetUpByType and NextEntry must keep just one of each pair visible. The list is only a
// placeholder here, which CreateList fills with the real control.
KXW_REGISTER_RESOURCES(KxProfEditDialog)
{
    using D = KxProfEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profil neu / bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(260, 163);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 246, 70);
    d.group(D::kPointGroup, u"Profilpunkt").at(7, 80, 246, 58);
    d.label(D::kNameLabel, u"&Name").at(14, 93, 40, 10).edit(D::kName).at(56, 91, 70, 12);
    d.label(D::kOffsetLabel, u"&Achsabstand").at(134, 93, 50, 10);
    d.check(D::kOffsetCheck, u"&Abstand").at(134, 92, 50, 10);
    d.edit(D::kOffset).at(186, 91, 60, 12);
    d.label(D::kStationLabel, u"&Station").at(14, 108, 40, 10);
    d.check(D::kStationCheck, u"&Station").at(14, 107, 40, 10);
    d.edit(D::kStation).at(56, 106, 70, 12);
    d.label(D::kHeightLabel, u"&Höhe").at(134, 108, 50, 10).edit(D::kHeight).at(186, 106, 60, 12);
    d.button(D::kObjectType, u"&Objektart...").at(14, 121, 60, 14);
    d.label(D::kPreview, u"").at(78, 123, 120, 10);
    d.defButton(D::kNext, u">>").at(216, 121, 30, 14);
    d.end();
    d.label(D::kValueLabel, u"&Profilstation").at(7, 146, 50, 10).edit(D::kValue).at(58, 144, 60, 12);
    d.button(D::kExactValue, u"").at(7, 143, 180, 14);
    d.button(IDOK, u"OK").at(203, 143, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxProfEditDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxProfEditDialog::kName, &KxProfEditDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxProfEditDialog::kStation, &KxProfEditDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxProfEditDialog::kOffset, &KxProfEditDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxProfEditDialog::kHeight, &KxProfEditDialog::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxProfEditDialog::kNext, &KxProfEditDialog::NextEntry)
    .onControl(kxm::BN_CLICKED, KxProfEditDialog::kStationCheck, &KxProfEditDialog::OnStationCheck)
    .onControl(kxm::BN_CLICKED, KxProfEditDialog::kOffsetCheck, &KxProfEditDialog::OnOffsetCheck)
    .onControl(kxm::BN_CLICKED, KxProfEditDialog::kObjectType, &KxProfEditDialog::OnObjectType)
    .onControl(kxm::BN_CLICKED, KxProfEditDialog::kExactValue, &KxProfEditDialog::OnExactValue)
    .on(kxm::ListClick, &KxProfEditDialog::OnListClick)
    .on(kxm::ListChanged, &KxProfEditDialog::OnListItemChanged);

// An index outside the range of the facade, such as -1, leaves m_pProfile null, and the dialog
// then makes a new profile.
KxProfEditDialog::KxProfEditDialog(KxProfilesFacade* profiles, kxw::Wnd* parent, unsigned type, const QString& axisName,
                                   std::int64_t index)
    : KxDialog(kTemplateId, parent), m_pProfiles(profiles), m_index(index), m_type(type), m_axisName(axisName)
{
    if (m_pProfiles && index >= 0 && index < m_pProfiles->GetCount()) m_pProfile = m_pProfiles->GetProfile(index);
}

KxProfEditDialog::~KxProfEditDialog() = default;

// The order matters. The default sizes and the column factor are set before LoadINI gets their
// addresses, and the attribute count must be known before the list is created. Tracking goes on
// only after the list is filled, so that filling does not work back on the fields. The result is
// false because the focus has been set here, to the name.
bool KxProfEditDialog::OnInitDialog()
{
    using namespace kxprofeditdialog;
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    m_stationFlag = 1;
    m_offsetFlag = 1;
    KxObjectTypes* types = Types();
    m_attributeColumns = types ? types->GetMaxAttCount() : 0;
    // The profile may use more attributes than the object types define: with 2 defined and 4 used
    // there are 4 columns. With fewer columns the extra attributes would be lost on OK, as the
    // profile is rebuilt from the row texts.
    if (m_pProfile) m_attributeColumns = std::max(m_attributeColumns, m_pProfile->GetMaxUsedAttribs());
    // The default grows with the columns: no attributes give 1.2, three give 1.8. A stored FACTOR
    // takes its place.
    m_factor = 1.0 + 0.2 * (m_attributeColumns + 1);
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, kSection);
    SetUpBands();
    KxDialog::OnInitDialog();
    SetWindowText(Caption(m_type));
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    m_preview = std::make_unique<KxObjectTypePreview>(*this);
    CreateList();
    if (!m_pList) return true;
    if (m_pProfile) FillList();
    LimitFields();
    m_tracking = 1;
    // Does nothing on an empty list; the next line then opens the first entry.
    LoadRow(0);
    if (m_pList->GetItemCount() == 0) NextEntry();
    SetUpByType();
    GotoDlgCtrl(kName, 0);
    return false;
}

// One band for each line of controls from top to bottom. Only the list's band gets a value other
// than 0. Controls that share a place are in the same band, so the hidden one moves along with the
// visible one and is in position when they are swapped.
void KxProfEditDialog::SetUpBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const std::vector<std::vector<int>> bands = {{kPointGroup},
                                                 {kNameLabel, kName, kOffsetLabel, kOffsetCheck, kOffset},
                                                 {kStationLabel, kStationCheck, kStation, kHeightLabel, kHeight},
                                                 {kObjectType, kPreview, kNext},
                                                 {kValueLabel, kValue, kExactValue, IDOK}};
    for (const std::vector<int>& ids : bands) {
        const int band = AddResizingBand(0);
        for (int id : ids)
            AddResizingCtrl(band, static_cast<unsigned>(id), 0);
    }
}

void KxProfEditDialog::CreateList()
{
    using namespace kxprofeditdialog;
    auto list = std::make_unique<KxPtListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(Titles(m_attributeColumns), m_factor);
    // Name, station, offset and height have their own limits, the same as in LimitFields; the code
    // and the attributes get 0. The list receives a bare pointer, so the vector must have an entry
    // for every column.
    std::vector<int> limits = {KxPointArray::GetNameMaxLen(), 12, 10, 10};
    limits.resize(static_cast<std::size_t>(KxProfEditRows::kFirstAttribute + m_attributeColumns), 0);
    m_pList->EnableEdit(FieldNames(m_attributeColumns), limits.data(), 1, 1, 0);
    m_pList->SetListMode(2, 0);
    m_pList->AllowDragging();
    m_pList->AllowFileImEx(QStringLiteral("ProfilePoints"), u'|', 3);
    m_pList->ShowPtTooltips(Titles(0), kCodeColumn);
    // Columns 1 to 3 (station, offset, height) hold numbers and get another sort mode than the
    // texts.
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, column >= 1 && column <= 3 ? 3 : 1, 1);
}

void KxProfEditDialog::LimitFields()
{
    const int limits[] = {KxPointArray::GetNameMaxLen(), 12, 10, 10};
    const int ids[] = {kName, kStation, kOffset, kHeight};
    for (int i = 0; i < 4; ++i)
        if (auto* edit = GetDlgItemAs<kxw::Edit>(ids[i])) edit->SetLimitText(limits[i]);
}

void KxProfEditDialog::ShowCtrl(int id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// An existing cross section has one station for all its points, so the station gets the check box
// and the offset a plain label; a longitudinal section has it the other way round. Both offer the
// button that sets all rows to the exact value. A new profile shows the value field instead, and
// its check box appears only with the second row (see NextEntry). Other types have no common value
// and show neither.
void KxProfEditDialog::SetUpByType()
{
    const bool existing = m_pProfile != nullptr;
    std::vector<int> hidden;
    if (m_type == KxProfile::kCrossSection && existing) {
        hidden = {kStationLabel, kOffsetCheck, kValueLabel, kValue};
        // The text is rounded to 4 decimals and serves the fields and the button; OnOK takes the
        // unrounded station from the profile.
        m_exactText = KxAxisTexts::FormatStation(m_pProfile->GetStation(), 4, 1);
        SetTextOf(kExactValue, QString::fromUtf8("Alle S&tationen auf exakten Wert (%1) setzen").arg(m_exactText));
    } else if (m_type == KxProfile::kLongSection && existing) {
        hidden = {kOffsetLabel, kStationCheck, kValueLabel, kValue};
        m_exactText = FormatDouble(m_pProfile->GetAxisDist(), 3, 1, 0);
        SetTextOf(kExactValue,
                  QString::fromUtf8("Alle Achsa&bstände auf exakten Wert (%1) setzen").arg(m_exactText.trimmed()));
    } else if (m_type == KxProfile::kCrossSection || m_type == KxProfile::kLongSection) {
        hidden = {kStationCheck, kOffsetCheck, kExactValue};
        SetTextOf(kValueLabel, m_type == KxProfile::kCrossSection ? QStringLiteral("&Profilstation")
                                                                  : QStringLiteral("&Profilabstand"));
    } else {
        hidden = {kStationCheck, kOffsetCheck, kExactValue, kValueLabel, kValue};
    }
    if (m_type == KxProfile::kCrossSection && existing) ShowCtrl(kOffsetLabel, true);
    for (int id : hidden)
        ShowCtrl(id, false);
    SetCheckOf(kStationCheck, 1);
    SetCheckOf(kOffsetCheck, 1);
}

// Each row carries the index of its point in the profile as item data.
void KxProfEditDialog::FillList()
{
    for (std::int64_t i = 0; i < m_pProfile->GetPointCount(); ++i) {
        PTPROF point;
        m_pProfile->GetPoint(i, point, 0);
        m_pList->InsertItem(m_pList->GetItemCount(), KxProfEditRows::RowText(point, m_attributeColumns),
                            static_cast<std::uint64_t>(i));
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

int KxProfEditDialog::CurrentRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

// Shows a row in the fields without the change handlers writing it back. The old tracking state is
// restored rather than set to 1, because NextEntry calls this with tracking already off and needs
// it to stay off. A row out of range leaves the fields as they are.
void KxProfEditDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const int tracking = m_tracking;
    m_tracking = 0;
    const QString text = GetRowText(row);
    using kxprofeditdialog::Column;
    // With the box unchecked the field is held at the exact value, so the text of the row must not
    // replace it; the same goes for the offset.
    if (m_stationFlag) SetTextOf(kStation, Column(text, KxProfEditRows::kStationColumn));
    if (m_offsetFlag) SetTextOf(kOffset, Column(text, KxProfEditRows::kOffsetColumn));
    SetTextOf(kHeight, Column(text, KxProfEditRows::kHeightColumn));
    SetTextOf(kName, Column(text, KxProfEditRows::kNameColumn));
    m_objInfo = tag_OBJINFO();
    if (KxObjectTypes* types = kxprofeditdialog::Types())
        types->ObjInfoFromString(Column(text, KxProfEditRows::kCodeColumn), &m_objInfo, 0, 1);
    std::vector<QString> attributes;
    for (int column = KxProfEditRows::kFirstAttribute; column < KxProfEditRows::kFirstAttribute + m_attributeColumns;
         ++column)
        attributes.push_back(Column(text, column));
    m_objInfo.attributes = KxObjectType::StringsToAttributes(attributes);
    m_tracking = tracking;
    UpdatePreview();
}

void KxProfEditDialog::UpdatePreview()
{
    if (m_preview) m_preview->SetPreview(kPreview, m_objInfo, kxprofeditdialog::kPreviewDescription);
}

// Ends in JoinRow with the same attribute count as GetFieldsText, so comparing the two strings
// tells whether row and fields agree.
QString KxProfEditDialog::GetRowText(int row)
{
    QStringList fields;
    for (int column = 0; column < KxProfEditRows::kFirstAttribute + m_attributeColumns; ++column)
        fields << m_pList->GetItemText(row, column);
    return KxProfEditRows::JoinRow(fields, m_attributeColumns);
}

// The code and the attributes have no field of their own and come from m_objInfo. The order must
// match the columns that LoadRow reads.
QString KxProfEditDialog::GetFieldsText() const
{
    QStringList fields;
    fields << GetTextOf(kName) << GetTextOf(kStation) << GetTextOf(kOffset) << GetTextOf(kHeight)
           << KxObjectTypes::CodeFromObjInfo(m_objInfo);
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(m_objInfo.attributes, attributes);
    for (const QString& attribute : attributes)
        fields << attribute;
    return KxProfEditRows::JoinRow(fields, m_attributeColumns);
}

// Takes any row number, also the -1 of CurrentRow, but needs an existing list.
bool KxProfEditDialog::IsRowComplete(int row)
{
    return row >= 0 && row < m_pList->GetItemCount() && KxProfEditRows::IsComplete(GetRowText(row));
}

// Writes the fields to the current row if they differ. When EditReplace refuses the row, the texts
// are set column by column, so the row follows the fields in either case.
void KxProfEditDialog::OnFieldChanged()
{
    if (!m_tracking || !m_pList) return;
    m_pList->AddEmptyInitLine();
    const int row = CurrentRow();
    const QString fields = GetFieldsText();
    if (row >= 0 && GetRowText(row) != fields && !m_pList->EditReplace(row, fields)) {
        const QStringList columns = fields.split(QLatin1Char('|'));
        for (int column = 0; column < columns.size(); ++column)
            m_pList->SetItemText(row, column, columns[column]);
    }
    // In a new profile the first point also proposes the value of the whole profile: its station
    // for a cross section, its offset for a longitudinal section. From the second row on the value
    // is left alone.
    if (m_pProfile || m_pList->GetItemCount() != 1) return;
    const int source = m_type == KxProfile::kCrossSection ? kStation : m_type == KxProfile::kLongSection ? kOffset : 0;
    if (!source) return;
    const QString text = GetTextOf(source);
    // The value follows only while it is shorter than the source. Typing "12" and then "125"
    // carries the value along to "125"; deleting back to "12" leaves "125", and a longer value
    // typed by the user is kept.
    if (GetTextOf(kValue).length() >= text.length()) return;
    m_exactText = text;
    SetTextOf(kValue, text);
}

// Loads the row only if it differs from the fields. After a field edit has been written to the
// list both agree, which ends the round trip between the two handlers.
void KxProfEditDialog::OnListItemChanged()
{
    if (!m_tracking || !m_pList) return;
    const int row = CurrentRow();
    if (row >= 0 && GetRowText(row) != GetFieldsText()) LoadRow(row);
}

void KxProfEditDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (!m_pList || click.row < 0) return;
    const int last = m_pList->GetItemCount() - 1;
    // A click on an unfinished last row starts that entry afresh. With 4 rows and a click on row
    // 3, row 3 is deleted, row 2 selected, and NextEntry appends a new row 3 if row 2 is complete.
    // The first row is never deleted this way.
    if (click.row == last && click.row >= 1 && !IsRowComplete(click.row)) {
        m_pList->DeleteItem(click.row);
        m_pList->SetCurSel(click.row - 1);
        NextEntry();
        return;
    }
    m_pList->SetCurSel(click.row);
    LoadRow(click.row);
}

// Goes on to the following row, or appends one at the end, but only from a complete row or an
// empty list; otherwise the current row stays and just the name gets the focus.
void KxProfEditDialog::NextEntry()
{
    if (!m_pList) return;
    m_pList->AddEmptyInitLine();
    int row = CurrentRow();
    if (m_pList->GetItemCount() == 0 || IsRowComplete(row)) {
        // Without this, selecting the appended empty row would let OnListItemChanged load its
        // blanks over the name and the exact value prepared for it.
        m_tracking = 0;
        if (row + 1 < m_pList->GetItemCount()) {
            m_pList->SetCurSel(row + 1);
            LoadRow(row + 1);
        } else {
            // The next name is derived from the one in the field. The other fields keep the texts
            // of the previous point, and the new row stays empty in the list until the first edit
            // writes all fields to it.
            if (m_pList->GetItemCount() > 0) SetTextOf(kName, KxProfEditRows::NextName(GetTextOf(kName)));
            if (m_type == KxProfile::kCrossSection && !m_exactText.isEmpty()) SetTextOf(kStation, m_exactText);
            if (m_type == KxProfile::kLongSection && !m_exactText.isEmpty()) SetTextOf(kOffset, m_exactText);
            m_pList->EditInsert(KxProfEditRows::JoinRow({}, m_attributeColumns), row + 1);
            m_pList->SetCurSel(row + 1);
        }
        // With the second row the first point has supplied the exact value, so holding the station
        // or offset becomes possible and the check box replaces the label.
        if (!m_pProfile && m_pList->GetItemCount() == 2) {
            if (m_type == KxProfile::kCrossSection) {
                ShowCtrl(kStationLabel, false);
                ShowCtrl(kStationCheck, true);
            } else if (m_type == KxProfile::kLongSection) {
                ShowCtrl(kOffsetLabel, false);
                ShowCtrl(kOffsetCheck, true);
            }
        }
        m_tracking = 1;
    }
    row = CurrentRow();
    if (!IsRowComplete(row) && row > 1) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
    GotoDlgCtrl(kName, 0);
}

// Checked means the station is free for each point. Unchecked, the field is set to the exact value
// and locked, and LoadRow and further entries leave it there. This needs more than one row.
void KxProfEditDialog::OnStationCheck()
{
    if (!m_tracking) return;
    m_stationFlag = GetCheckOf(kStationCheck);
    kxw::Wnd* field = GetDlgItem(kStation);
    if (m_stationFlag) {
        if (field) field->EnableWindow(true);
        return;
    }
    if (m_pList->GetItemCount() <= 1) return;
    SetTextOf(kStation, m_exactText);
    if (field) field->EnableWindow(false);
    GotoDlgCtrl(kName, 0);
}

// The counterpart of OnStationCheck for the offset, which is the common value of a longitudinal
// section.
void KxProfEditDialog::OnOffsetCheck()
{
    if (!m_tracking) return;
    m_offsetFlag = GetCheckOf(kOffsetCheck);
    kxw::Wnd* field = GetDlgItem(kOffset);
    if (m_offsetFlag) {
        if (field) field->EnableWindow(true);
        return;
    }
    if (m_pList->GetItemCount() <= 1) return;
    SetTextOf(kOffset, m_exactText);
    if (field) field->EnableWindow(false);
    GotoDlgCtrl(kName, 0);
}

void KxProfEditDialog::OnObjectType()
{
    KxObjectTypes* types = kxprofeditdialog::Types();
    if (!types || !types->QueryPointInfos(GetTextOf(kName), &m_objInfo, m_feedback)) return;
    UpdatePreview();
    // The chosen object type changes no edit field, so the row has to be updated by an explicit
    // call.
    OnFieldChanged();
}

void KxProfEditDialog::OnExactValue()
{
    if (!m_tracking || !m_pList) return;
    const int column = m_type == KxProfile::kCrossSection  ? KxProfEditRows::kStationColumn
                       : m_type == KxProfile::kLongSection ? KxProfEditRows::kOffsetColumn
                                                           : -1;
    bool changed = false;
    if (column >= 0) {
        const double exact =
            column == KxProfEditRows::kStationColumn ? KxAxisTexts::ReadStation(m_exactText) : GetDouble(m_exactText);
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            const QString text = m_pList->GetItemText(row, column);
            const double value =
                column == KxProfEditRows::kStationColumn ? KxAxisTexts::ReadStation(text) : GetDouble(text);
            if (std::fabs(value - exact) > kxprofeditdialog::kSameValue) changed = true;
            m_pList->SetItemText(row, column, m_exactText.trimmed());
        }
        // The current row was changed behind the fields, so they are loaded again.
        LoadRow(CurrentRow());
    }
    if (!changed) NothingDone(kxprofeditdialog::kModule);
}

// Runs on OK and on Cancel, before the dialog ends, while the window and the list can still be
// asked for their size and factor.
void KxProfEditDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
}

// Incomplete rows, such as the empty one NextEntry appends, are left out without a message; with
// no complete row there is only a beep and the dialog stays open.
void KxProfEditDialog::OnOK()
{
    if (!m_pList || !m_pProfiles) return;
    QStringList rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (IsRowComplete(row)) rows << GetRowText(row);
    if (rows.isEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    double value = 0.0;
    // An existing profile keeps its own unrounded value: a station of 12.34567 is shown as
    // 12.3457, but 12.34567 goes to Build. Only a new profile reads the value field.
    if (m_pProfile)
        value = m_type == KxProfile::kCrossSection  ? m_pProfile->GetStation()
                : m_type == KxProfile::kLongSection ? m_pProfile->GetAxisDist()
                                                    : 0.0;
    else if (m_type == KxProfile::kCrossSection)
        value = KxAxisTexts::ReadStation(GetTextOf(kValue));
    else if (m_type == KxProfile::kLongSection)
        value = GetDoubleOf(kValue);
    std::unique_ptr<KxProfile> profile = KxProfEditRows::Build(m_pProfiles->GetAxes(), m_axisName, m_type, value, rows,
                                                               KxCoreServices::Get().GetObjectTypes(), m_feedback);
    // A negative result keeps the dialog open with all rows, so the user can change the input and
    // try again.
    if (KxProfEditRows::Merge(*m_pProfiles, profile, m_feedback) < 0) {
        GotoDlgCtrl(kValue, 0);
        return;
    }
    SaveSize();
    EndDialog(IDOK);
}

void KxProfEditDialog::OnCancel()
{
    SaveSize();
    KxDialog::OnCancel();
}
