// KxRepObjTypesDialog: the object-type replacement table, its file and its replacement across the project.

#include "ptrange/ui/KxRepObjTypesDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "ptrange/KxObjTypeParts.h"
#include "ptrange/KxObjTypeReplacement.h"
#include "stdfile/KxStdFile.h"

// Edits a table of old and new object-type codes and replaces the types in the project by it. The
// edit fields always stand for row m_nCurrent of m_table: typing writes into that row, while
// moving, deleting, swapping and loading change the table first and then refresh the fields and
// the list from it. m_bLoadingRow keeps such a refresh from being taken for typing. m_bModified
// records unsaved changes, so that loading another table or running the replacement first offers
// to save. OK passes the table and the ticked kinds of objects to KxObjTypeReplacement.
KXW_REGISTER_RESOURCES(KxRepObjTypesDialog)
{
    using D = KxRepObjTypesDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Objektarten ersetzen nach Tabelle"));
    d.font(u"Microsoft Sans Serif", 8).size(240, 250);
    d.group(11041, QStringLiteral("Anwendungsbereich")).at(7, 7, 226, 58);
    d.check(D::kPointsCheck, u"&Punkte", TabStop).at(15, 18, 60, 10);
    d.radio(KxEditRangeDialog::kActiveRadio, u"Aktiver &Punkt ", Group | TabStop).at(23, 29, 100, 10);
    d.radio(KxEditRangeDialog::kSelectedRadio, u"&Selektierte Punkte").at(23, 40, 100, 10);
    d.radio(KxEditRangeDialog::kAllRadio, u"&Alle Punkte").at(23, 51, 100, 10);
    d.check(D::kLinesCheck, u"&Linien", Group | TabStop).at(140, 18, 80, 10);
    d.check(D::kProfilesCheck, u"&Profile", TabStop).at(140, 29, 80, 10);
    d.check(D::kObservationsCheck, u"&Messungen", TabStop).at(140, 40, 80, 10);
    d.end();
    d.group(11046, QStringLiteral("Objektarten")).at(7, 68, 226, 158);
    // Read-only, since the name changes only together with a successful load or save.
    d.edit(D::kFileName, QString(), Style(kxw::ws::EsReadOnly)).at(15, 80, 210, 12);
    d.button(D::kLoadButton, u"&Laden...").at(15, 96, 60, 14);
    d.button(D::kSwapButton, u"&Tauschen").at(90, 96, 60, 14);
    d.button(D::kSaveButton, u"&Speichern...").at(165, 96, 60, 14);
    // Marks the place of the list, which OnInitDialog creates under the same id.
    d.placeholder(D::kList, kxw::Kind::Static).at(15, 114, 210, 70);
    d.label(11048, u"Alt").at(15, 190, 20, 8);
    d.edit(D::kOldCode).at(38, 188, 50, 12);
    d.dropList(D::kOldType, TabStop).at(92, 188, 110, 80);
    d.label(11049, u"Neu").at(15, 206, 20, 8);
    d.edit(D::kNewCode).at(38, 204, 50, 12);
    d.dropList(D::kNewType, TabStop).at(92, 204, 110, 80);
    // This is the default button instead of OK, so Enter goes on to the next row during code entry
    // and does not start the replacement.
    d.defButton(D::kNextButton, u">>").at(206, 188, 19, 12);
    d.button(D::kDeleteButton, u"X").at(206, 204, 19, 12);
    d.end();
    d.button(IDOK, u"OK").at(126, 230, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(183, 230, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRepObjTypesDialog, KxEditRangeDialog)
    .onCommand(KxRepObjTypesDialog::kPointsCheck, &KxRepObjTypesDialog::OnPointsClicked)
    .onCommand(KxRepObjTypesDialog::kNextButton, &KxRepObjTypesDialog::OnNext)
    .onCommand(KxRepObjTypesDialog::kDeleteButton, &KxRepObjTypesDialog::OnDelete)
    .onCommand(KxRepObjTypesDialog::kLoadButton, &KxRepObjTypesDialog::OnLoad)
    .onCommand(KxRepObjTypesDialog::kSaveButton, &KxRepObjTypesDialog::OnSave)
    .onCommand(KxRepObjTypesDialog::kSwapButton, &KxRepObjTypesDialog::OnSwap)
    .onControl(kxm::EN_CHANGE, KxRepObjTypesDialog::kOldCode, &KxRepObjTypesDialog::OnOldCodeChanged)
    .onControl(kxm::EN_CHANGE, KxRepObjTypesDialog::kNewCode, &KxRepObjTypesDialog::OnNewCodeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRepObjTypesDialog::kOldType, &KxRepObjTypesDialog::OnOldTypeChosen)
    .onControl(kxm::CBN_SELCHANGE, KxRepObjTypesDialog::kNewType, &KxRepObjTypesDialog::OnNewTypeChosen)
    .on(kxm::ListClick, &KxRepObjTypesDialog::OnListClick);

namespace kxrepobjtypes
{
const QString kModule = QStringLiteral("CoorEdit");
constexpr unsigned kHelp = KxRepObjTypesDialog::kTemplateId;
const QList<QPair<QString, QString>> kTableTypes = {{QStringLiteral("Tabelle (*.TAB)"), QStringLiteral("*.TAB")}};

// The object type behind the selected entry, taken from the pointer in its item data. Null when
// there is no box, no selection or no type stored with the entry; the caller does not own the
// type.
KxObjectType* TypeOfEntry(const kxw::ComboBox* box)
{
    const int entry = box ? box->GetCurSel() : -1;
    return entry < 0 ? nullptr : reinterpret_cast<KxObjectType*>(box->GetItemData(entry));
}
} // namespace kxrepobjtypes

QString KxRepObjTypesDialog::NoValidLinesText()
{
    return QStringLiteral("Die Datei %s enthält keine gültigen Einträge.\n\nWählen Sie eine andere Datei.");
}

QString KxRepObjTypesDialog::InvalidLinesText()
{
    // The parts after the bars are the button captions, numbered from 1 in the answer. LoadTable
    // accepts the file only on answer 1, so "&OK" has to stay first.
    return QStringLiteral("In der Tabelle wurden %Id Fehler entdeckt. Geprüft wurde, ob beide Objektarten leer oder "
                          "auch identisch sind.|&OK|andere &Datei");
}

QString KxRepObjTypesDialog::ModifiedText()
{
    // "&Ja" has to stay the first caption, because OfferToSave saves on answer 1.
    return QStringLiteral("Die Tabelle wurde verändert. Möchten Sie die Änderungen speichern?|&Ja|&Nein");
}

QString KxRepObjTypesDialog::EmptyTableText()
{
    return QStringLiteral("Die Tabelle ist leer. Es können keine Objektarten ersetzt werden.");
}

QString KxRepObjTypesDialog::MalformedText()
{
    // The placeholders take the path, the line number and the reason in this order, as LoadTable
    // passes them.
    return QStringLiteral("Die Datei %s kann nicht als Tabelle gelesen werden.\n\nZeile %Id: %s");
}

KxRepObjTypesDialog::KxRepObjTypesDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxEditRangeDialog(kTemplateId, parent, project)
{}

KxRepObjTypesDialog::~KxRepObjTypesDialog() = default;

void KxRepObjTypesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPointsCheck, m_points);
    kxw::DDX_Check(dx, kLinesCheck, m_lines);
    kxw::DDX_Check(dx, kProfilesCheck, m_profiles);
    kxw::DDX_Check(dx, kObservationsCheck, m_observations);
    kxw::DDX_Text(dx, kFileName, m_fileName);
}

bool KxRepObjTypesDialog::OnInitDialog()
{
    m_nSavedRange = 0;
    m_points = 1;
    m_lines = m_profiles = m_observations = 0;
    m_fileName.clear();
    LoadINI(QStringLiteral("RANGE"), &m_nSavedRange);
    LoadINI(QStringLiteral("POINTS"), &m_points);
    LoadINI(QStringLiteral("LINES"), &m_lines);
    LoadINI(QStringLiteral("PROFS"), &m_profiles);
    LoadINI(QStringLiteral("OBS"), &m_observations);
    LoadINI(QStringLiteral("FILENAME"), &m_fileName);
    LoadINI(1, QStringLiteral("RepObjTypesDialog"));
    // Parts handed over by SetParts take precedence. Otherwise the dialog creates and owns its
    // own, and it must do so before the checks below ask for profiles and observations.
    if (!m_pParts && m_pBase) {
        m_pOwnParts = std::make_unique<KxProjectObjTypeParts>(*m_pBase);
        m_pParts = m_pOwnParts.get();
    }
    KxEditRangeDialog::OnInitDialog();
    const bool points = m_pBase && m_pBase->GetPointCount() > 0;
    const struct
    {
        int id;
        bool enabled;
    } checks[] = {{kPointsCheck, points},
                  {kLinesCheck, m_pBase && m_pBase->GetLineCount() > 0},
                  {kProfilesCheck, m_pParts && m_pParts->HasProfiles()},
                  {kObservationsCheck, m_pParts && m_pParts->HasObservations()}};
    // Kinds of objects that the project does not contain cannot be ticked.
    for (const auto& check : checks)
        if (kxw::Wnd* control = GetDlgItem(check.id)) control->EnableWindow(check.enabled);
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr))
        m_pList->SetTitle(QStringLiteral("Alt|Neu"), 1.0);
    else
        m_pList.reset();
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    for (const int id : {int(kOldType), int(kNewType)})
        if (auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(id)); box && types)
            types->FillTextBox(box, QString(), 1);
    // Setting the text triggers the change handlers. Without the flag, the question marks could be
    // written into the table as its first row.
    m_bLoadingRow = true;
    SetTextOf(kOldCode, QStringLiteral("?"));
    SetTextOf(kNewCode, QStringLiteral("?"));
    m_bLoadingRow = false;
    // Comes after the controls are prepared, because loading fills the fields and the list. If the
    // remembered file cannot be loaded, the table stays empty and the dialog opens all the same.
    if (!m_fileName.isEmpty()) LoadTable(m_fileName);
    FillList();
    ShowRange();
    return true;
}

void KxRepObjTypesDialog::ShowRange()
{
    // Reads the check box itself and not m_points, which is not updated until the next data
    // exchange.
    const bool shown = GetCheckOf(kPointsCheck) && m_pBase && m_pBase->GetPointCount() > 0;
    for (const int id : {int(kActiveRadio), int(kSelectedRadio), int(kAllRadio)})
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxRepObjTypesDialog::OnPointsClicked()
{
    ShowRange();
}

// Rebuilds the whole list from the table, which is why the selection has to be set again at the
// end. An empty table is left without a selection, as m_nCurrent can be -1 then.
void KxRepObjTypesDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const auto& rows = m_table.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_pList->InsertItem(int(i), KxObjTypeTable::RowText(rows[i]), i);
    if (!rows.empty()) m_pList->SetCurSel(m_nCurrent);
}

// Lets the drop-down follow the code in the edit field. A code without a matching entry leaves the
// selection unchanged.
void KxRepObjTypesDialog::SelectTypeOf(int codeId, int typeId)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(typeId));
    const KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!box || !types) return;
    const int entry = types->GetBoxIndex(box, GetTextOf(codeId).trimmed());
    if (entry >= 0) box->SetCurSel(entry);
}

// Runs on each change of a code field and brings both codes into the current row, so the table is
// up to date without a separate step to accept the input.
void KxRepObjTypesDialog::UpdateCurrentRow()
{
    if (!IsRangeReady() || m_bLoadingRow) return;
    auto& rows = m_table.Rows();
    // After the last row was deleted m_nCurrent is -1; the new row gives it a valid index before
    // it is used below.
    if (rows.empty()) {
        rows.push_back({});
        m_nCurrent = 0;
    }
    const KxObjTypeTable::Row row{GetTextOf(kOldCode).trimmed(), GetTextOf(kNewCode).trimmed()};
    KxObjTypeTable::Row& current = rows[static_cast<std::size_t>(m_nCurrent)];
    // Codes are compared after trimming, so typing "12 " over "12" neither marks the table as
    // modified nor rebuilds the list.
    if (current == row) return;
    current = row;
    m_bModified = true;
    FillList();
}

void KxRepObjTypesDialog::LoadCurrentRow()
{
    const auto& rows = m_table.Rows();
    // An index outside the table, as after deleting the last row, shows two empty codes.
    const KxObjTypeTable::Row row = m_nCurrent >= 0 && m_nCurrent < int(rows.size())
                                        ? rows[static_cast<std::size_t>(m_nCurrent)]
                                        : KxObjTypeTable::Row{};
    // The two fields are set one after the other, and each triggers its change handler. Going from
    // row 10/20 to row 100/200, the first call would otherwise store 100/20 in the new row,
    // because the second field still holds the old text.
    m_bLoadingRow = true;
    SetTextOf(kOldCode, row.oldCode);
    SetTextOf(kNewCode, row.newCode);
    SelectTypeOf(kOldCode, kOldType);
    SelectTypeOf(kNewCode, kNewType);
    m_bLoadingRow = false;
}

void KxRepObjTypesDialog::OnOldCodeChanged()
{
    SelectTypeOf(kOldCode, kOldType);
    UpdateCurrentRow();
}

void KxRepObjTypesDialog::OnNewCodeChanged()
{
    SelectTypeOf(kNewCode, kNewType);
    UpdateCurrentRow();
}

// Carries a choice in a drop-down over to the code field. An entry without a type has no code to
// offer, so the existing code stays and the drop-down is set back to match it.
void KxRepObjTypesDialog::TypeChosen(int codeId, int typeId)
{
    const KxObjectType* type = kxrepobjtypes::TypeOfEntry(dynamic_cast<const kxw::ComboBox*>(GetDlgItem(typeId)));
    if (!type) {
        SelectTypeOf(codeId, typeId);
        UpdateCurrentRow();
        return;
    }
    // Only the text is set here; the change handler of the field then writes the code into the
    // current row.
    SetTextOf(codeId, type->GetCode());
}

void KxRepObjTypesDialog::OnOldTypeChosen()
{
    TypeChosen(kOldCode, kOldType);
}

void KxRepObjTypesDialog::OnNewTypeChosen()
{
    TypeChosen(kNewCode, kNewType);
}

void KxRepObjTypesDialog::OnNext()
{
    auto& rows = m_table.Rows();
    const bool valid = m_nCurrent >= 0 && m_nCurrent < int(rows.size()) &&
                       KxObjTypeTable::IsValidRow(rows[static_cast<std::size_t>(m_nCurrent)]);
    // An incomplete row is not left this way: the focus just returns to its old code. An empty
    // table counts as ready, so the first row can be started.
    if (rows.empty() || valid) {
        if (m_nCurrent + 1 >= int(rows.size())) rows.push_back({});
        // One row after the append means that the table was empty, and its index is 0 whatever
        // m_nCurrent was. Otherwise the position moves on by one: from the last of three rows,
        // index 2, a fourth is appended and becomes current as index 3.
        m_nCurrent = rows.size() == 1 ? 0 : m_nCurrent + 1;
        LoadCurrentRow();
        FillList();
    }
    GotoDlgCtrl(kOldCode, 0);
}

void KxRepObjTypesDialog::OnDelete()
{
    auto& rows = m_table.Rows();
    // Only valid rows can be deleted, which protects the empty input row at the end.
    if (m_nCurrent < 0 || m_nCurrent >= int(rows.size()) ||
        !KxObjTypeTable::IsValidRow(rows[static_cast<std::size_t>(m_nCurrent)]))
        return;
    // Keeps the selection on a filled row when the last one before the input row goes. With A, B
    // and an empty row, deleting B at index 1 leaves A and the empty row, and the index drops to
    // 0, which is A. Deleting A instead keeps index 0, which is then B.
    const bool lastButOne = m_nCurrent == int(rows.size()) - 2;
    rows.erase(rows.begin() + m_nCurrent);
    if (lastButOne && m_nCurrent > 0) --m_nCurrent;
    // Covers the deletion of the very last row, and gives -1 when the table has become empty.
    m_nCurrent = std::min(m_nCurrent, int(rows.size()) - 1);
    m_bModified = true;
    LoadCurrentRow();
    FillList();
}

void KxRepObjTypesDialog::OnSwap()
{
    // No row was exchanged, so the table does not count as modified.
    if (m_table.Swap() == 0) return;
    m_bModified = true;
    // The fields still show the codes in their former order; without reloading them, the next
    // keystroke would write a stale code back into the row.
    LoadCurrentRow();
    FillList();
}

void KxRepObjTypesDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    auto& rows = m_table.Rows();
    if (click.row < 0 || click.row >= int(rows.size())) return;
    const bool last = click.row == int(rows.size()) - 1;
    // A click on the unfinished last row starts it afresh: the row is dropped, the one above
    // becomes current, and OnNext appends an empty row if that one is valid. With A, B and an
    // empty row, clicking index 2 leaves A and B for a moment, then index 2 is new and empty and
    // the focus is in the old code. A single row has none above it and is simply selected.
    if (last && click.row > 0 && !KxObjTypeTable::IsValidRow(rows[static_cast<std::size_t>(click.row)])) {
        rows.pop_back();
        m_nCurrent = click.row - 1;
        OnNext();
        return;
    }
    m_nCurrent = click.row;
    LoadCurrentRow();
}

bool KxRepObjTypesDialog::LoadTable(const QString& path)
{
    using namespace kxrepobjtypes;
    // Read into a separate table, so that a file that is refused or declined leaves the current
    // table, its name and its modified state untouched.
    KxObjTypeTable read;
    const KxObjTypeTable::ReadResult result = read.Read(path);
    // Fails without a message, so a remembered file that no longer opens does not interrupt the
    // opening of the dialog.
    if (result.status == KxObjTypeTable::ReadResult::kNotOpened) return false;
    if (result.status == KxObjTypeTable::ReadResult::kMalformed) {
        Feedback().Ask(kModule, kHelp, 1105, 1, MalformedText(), path, result.line, result.reason);
        return false;
    }
    if (result.valid == 0) {
        Feedback().Ask(kModule, kHelp, 1105, 1, NoValidLinesText(), path);
        return false;
    }
    if (result.invalid > 0 && Feedback().Ask(kModule, kHelp, 1055, 1, InvalidLinesText(), result.invalid) != 1)
        return false;
    std::vector<KxObjTypeTable::Row> rows = read.Rows();
    // The empty row for further input is added and made current: a file with 5 valid rows gives 6
    // rows and m_nCurrent 5.
    rows.push_back({});
    m_table.SetRows(std::move(rows));
    m_nCurrent = int(m_table.Rows().size()) - 1;
    m_bModified = false;
    m_fileName = path;
    SetTextOf(kFileName, path);
    LoadCurrentRow();
    FillList();
    return true;
}

bool KxRepObjTypesDialog::SaveTable(const QString& path)
{
    // A failed write leaves the table marked as modified and keeps the former file name.
    if (!m_table.Write(path, KxStdFile::GetCommentLine())) return false;
    m_bModified = false;
    m_fileName = path;
    SetTextOf(kFileName, path);
    return true;
}

void KxRepObjTypesDialog::OfferToSave()
{
    // The question appears only for unsaved changes, and callers continue whatever the answer is.
    if (m_bModified && Feedback().Ask(kxrepobjtypes::kModule, kxrepobjtypes::kHelp, 1095, 0, ModifiedText()) == 1)
        OnSave();
}

void KxRepObjTypesDialog::OnLoad()
{
    // Has to come before the file is chosen, since a successful load replaces the table and clears
    // the modified mark.
    OfferToSave();
    // The shown name goes into the file dialog as the starting value and comes back as the chosen
    // path.
    QString path = GetTextOf(kFileName);
    int row = 0;
    if (KxFileDialog::ChooseTyped(false, QStringLiteral("Tabelle laden"), kxrepobjtypes::kTableTypes, path, row))
        LoadTable(path);
}

void KxRepObjTypesDialog::OnSave()
{
    QString path = GetTextOf(kFileName);
    int row = 0;
    if (KxFileDialog::ChooseTyped(true, QStringLiteral("Tabelle speichern"), kxrepobjtypes::kTableTypes, path, row))
        SaveTable(path);
}

void KxRepObjTypesDialog::OnOK()
{
    using namespace kxrepobjtypes;
    if (!UpdateData(true) || !m_pBase || !m_pParts) return;
    if (m_nRange == kSelectedPoints && !CheckRange()) return;
    if (m_table.IsEmpty()) {
        Feedback().Ask(kModule, kHelp, 1095, 0, EmptyTableText());
        return;
    }
    // Asked before anything is saved or replaced; if the user declines, the dialog stays open with
    // the table as it is.
    if (!KxObjTypeReplacement::ConfirmRepeatedCodes(m_table, Feedback())) return;
    // The last chance to keep the changes, since the dialog closes after a successful replacement.
    OfferToSave();
    std::int64_t count = 0;
    // Must live until Run has returned, because the scope holds only the raw pointer to the
    // indices.
    const std::unique_ptr<std::int64_t[]> list = GetRangeIndices(0, &count);
    KxObjTypeReplacement::Scope scope;
    // The tick can come from the settings of an earlier project, so the points are counted again
    // here.
    scope.points = m_points && m_pBase->GetPointCount() > 0;
    scope.pointList = list.get();
    scope.pointCount = list ? count : 0;
    scope.lines = m_lines != 0;
    scope.profiles = m_profiles != 0;
    scope.observations = m_observations != 0;
    KxObjTypeReplacement replacement(*m_pBase, *m_pParts, Feedback());
    // When nothing was carried out, the dialog stays open and the settings are not saved.
    if (!replacement.Run(m_table.Map(), scope)) return;
    // RANGE is tied to m_nSavedRange and not to m_nRange, so the range has to be copied before
    // SaveINI.
    m_nSavedRange = m_nRange;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxRepObjTypesDialog::OnCancel()
{
    KxDialog::OnCancel();
}
