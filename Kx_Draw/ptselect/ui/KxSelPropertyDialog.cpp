// KxSelPropertyDialog.
//
// The tool bar of the condition list is given as three push buttons with the tool bar's ids (11094 take, 11053
// delete, 11101 delete all), labelled with their tool tips' short forms.

#include "ptselect/ui/KxSelPropertyDialog.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptselect/KxPointFilterFile.h"
#include "ptselect/KxPointPropertyTerm.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QPen>

namespace kxselpropertydialog
{
const QString kSection = QStringLiteral("SelPropDlg");
const QString kListTitle = QStringLiteral("Eigenschaft |Operator|  Filter  ");
const QString kFileTitle = QStringLiteral("Punktfilter speichern");
const QString kFileFilter = QStringLiteral("Punktfilter  (*.FLT)|*.FLT||");
constexpr int kEmptyRowLength = 2;
} // namespace kxselpropertydialog

KXW_REGISTER_RESOURCES(KxSelPropertyDialog)
{
    using D = KxSelPropertyDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Auswahl nach Punkteigenschaften"));
    d.font(u"Microsoft Sans Serif", 8).size(305, 248).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.radio(D::kTable, u"&Definition über Tabelle", Group | TabStop).at(7, 5, 150, 10);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 18, 291, 70);
    d.dropList(D::kField).at(7, 92, 100, 120);
    d.dropList(D::kOperator).at(110, 92, 36, 80);
    // The value controls share one strip at y 92, and ShowValueControls shows those that fit the
    // field. kValue and kValidity span x 149 to 298; kCode (149 to 199) and kTypes (202 to 298)
    // divide the same space. Move or resize them together.
    d.edit(D::kValue).at(149, 92, 149, 12);
    d.edit(D::kCode).at(149, 92, 50, 12);
    // Because the box sorts itself, a new entry's position is known only from the return value of
    // AddString. FillObjectTypes relies on that to keep its code list in step.
    d.dropList(D::kTypes, kxw::Opt{kxw::ws::CbsSort, 0}).at(202, 92, 96, 120);
    d.dropList(D::kValidity).at(149, 92, 149, 80);
    d.button(D::kTake, u"Ü&bernehmen").at(7, 108, 60, 14);
    d.button(D::kDelete, u"&Löschen").at(70, 108, 60, 14);
    d.button(D::kDeleteAll, u"Alle lö&schen").at(133, 108, 60, 14);
    d.label(D::kJoinLabel, u"&Zeilen verknüpfen mit").at(7, 128, 80, 10);
    d.radio(D::kAnd, u"UND ( && )", Group | TabStop).at(90, 127, 60, 10);
    d.radio(D::kOr, u"ODER ( | )").at(155, 127, 60, 10);
    d.radio(D::kText, u"Definition als &Text", Group | TabStop).at(7, 142, 150, 10);
    // EsWantReturn lets Enter start a new line in the term instead of pressing the default button,
    // which would apply the filter.
    d.edit(D::kTermEdit, QString(),
           kxw::Opt{kxw::ws::EsMultiLine | kxw::ws::EsWantReturn | kxw::ws::EsAutoVScroll | kxw::ws::VScroll, 0})
        .at(7, 155, 291, 66);
    d.button(D::kLoad, u"&Laden").at(7, 227, 50, 14);
    d.button(D::kSave, u"&Speichern").at(60, 227, 50, 14);
    d.defButton(IDOK, u"&Auswahl").at(190, 227, 52, 14);
    d.button(D::kDeselect, u"A&bwahl").at(246, 227, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The task function "SelectByProperties" (command 34417) starts the dialog by its class name.
    KxProjectDialogFamily::Register(QStringLiteral("KxSelPropertyDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Without a project no dialog is made and the caller gets null, because the constructor
        // and the handlers use the project without a test.
        return call.project ? new KxSelPropertyDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
    });
}

// Setting an edit box's text from code raises EN_CHANGE like typing does, whereas SetCurSel on a
// combo box raises no notification. Code that fills the edit boxes without wanting a row update
// sets m_bSuppress, and code that sets a combo box calls UpdateRow itself where the row has to
// follow. Both connector buttons share one handler, as do the operator, validity and value
// controls.
KXW_MAP(KxSelPropertyDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kTable, &KxSelPropertyDialog::OnModeTable)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kText, &KxSelPropertyDialog::OnModeText)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kDeselect, &KxSelPropertyDialog::OnDeselect)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kDelete, &KxSelPropertyDialog::OnDeleteCondition)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kDeleteAll, &KxSelPropertyDialog::OnDeleteAll)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kTake, &KxSelPropertyDialog::OnTakeCondition)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kAnd, &KxSelPropertyDialog::OnConnector)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kOr, &KxSelPropertyDialog::OnConnector)
    .onControl(kxm::CBN_SELENDOK, KxSelPropertyDialog::kField, &KxSelPropertyDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELENDOK, KxSelPropertyDialog::kOperator, &KxSelPropertyDialog::OnConditionChanged)
    .onControl(kxm::CBN_SELENDOK, KxSelPropertyDialog::kValidity, &KxSelPropertyDialog::OnConditionChanged)
    .onControl(kxm::EN_CHANGE, KxSelPropertyDialog::kValue, &KxSelPropertyDialog::OnConditionChanged)
    .onControl(kxm::EN_CHANGE, KxSelPropertyDialog::kCode, &KxSelPropertyDialog::OnCodeChanged)
    .onControl(kxm::CBN_SELENDOK, KxSelPropertyDialog::kTypes, &KxSelPropertyDialog::OnTypeChosen)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kLoad, &KxSelPropertyDialog::OnLoadCommand)
    .onControl(kxm::BN_CLICKED, KxSelPropertyDialog::kSave, &KxSelPropertyDialog::OnSaveCommand)
    .on(kxm::ListClick, &KxSelPropertyDialog::OnListClick);

// Edits a point filter either as a table of conditions or as free text, and applies it to the
// project. Each list row holds field, operator and value; the controls below the list edit the
// current row through UpdateRow, and LoadRow carries a row back into them. BuildTerm turns rows or
// text into the term that ApplyFilter evaluates.
KxSelPropertyDialog::KxSelPropertyDialog(KxCoorBase* project, kxw::Wnd* view) : KxTaskDialog(kTemplateId, view)
{
    m_pBase = project;
    m_nWanted = 0;
    KxCoreServices& core = KxCoreServices::Get();
    // A negative setting counts as no attributes. The same number goes into each call that counts,
    // finds or checks fields, so that field indexes agree everywhere.
    m_nAttributes = std::max(core.GetSetting(KxCoreServices::kMaxAtt), 0);
    m_nCompareLeft = core.GetSetting(KxCoreServices::kCompLeft);
    KxFolders* folders = KxServices::Get().GetFolders();
    const QString folder = folders ? folders->GetCurrentDir(0, 1) : QDir::currentPath() + u'/';
    // This is the default path; OnInitDialog may replace it with the saved FILENAME entry.
    m_strFileName = folder + QStringLiteral("PKTFILTER.FLT");
    SetHelpID(kTemplateId);
    // Create comes last because OnInitDialog works with m_pBase, m_nAttributes and m_strFileName.
    Create(kTemplateId, view);
}

KxSelPropertyDialog::~KxSelPropertyDialog() = default;

// Prefers the feedback that was set from outside. The dialog's own one is created at first need
// and then reused.
KxFeedback& KxSelPropertyDialog::Feedback()
{
    if (m_pFeedback) return *m_pFeedback;
    if (!m_pOwnFeedback) m_pOwnFeedback = std::make_unique<KxDialogFeedback>(this);
    return *m_pOwnFeedback;
}

// Order matters here: settings first, then the list and combo boxes, then the radio buttons, and
// only then the rows or the text, since BuildTerm and EnableForMode read the radio buttons.
bool KxSelPropertyDialog::OnInitDialog()
{
    // Filling the edit boxes below raises change notifications. While the flag is set, UpdateRow
    // ignores them and does not write half-prepared controls into the list.
    m_bSuppress = true;
    const QRect opened = GetWindowRect();
    // The size of the opened window is the starting value for the two settings, so they hold a
    // usable size before the section is read.
    m_nWidth = opened.width();
    m_nHeight = opened.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("DEFINITION"), &m_nDefinition);
    LoadINI(QStringLiteral("CONCATENATE"), &m_nConcatenate);
    LoadINI(QStringLiteral("TERM"), &m_strTerm);
    LoadINI(QStringLiteral("FILENAME"), &m_strFileName);
    LoadINI(1, kxselpropertydialog::kSection);
    KxTaskDialog::OnInitDialog();
    // Only the size is restored; the position stays where the window opened. Zero or negative
    // sizes are ignored.
    if (m_nWidth > 0 && m_nHeight > 0) MoveWindow(opened.x(), opened.y(), m_nWidth, m_nHeight);

    m_pList = std::make_unique<KxListCtrl>();
    m_pList->Create(kList, this, nullptr);
    m_pList->SetTitle(kxselpropertydialog::kListTitle, 1.0);

    auto* field = GetDlgItemAs<kxw::ComboBox>(kField);
    for (int f = 0; f < KxPointPropertySelection::FieldCount(m_nAttributes); ++f)
        field->AddString(KxPointPropertySelection::DisplayName(f));
    field->SetCurSel(0);
    FillOperators(0);
    FillObjectTypes();
    auto* validity = GetDlgItemAs<kxw::ComboBox>(kValidity);
    for (const QString& entry : KxPointPropertySelection::ValidityClasses())
        validity->AddString(entry);
    validity->SetCurSel(0);

    CheckDlgButton(m_nConcatenate ? kOr : kAnd, 1);
    CheckDlgButton(m_nDefinition ? kText : kTable, 1);
    SetTextOf(kTermEdit, QString());
    // The empty row goes in first and the saved rows are inserted ahead of it. With two saved rows
    // these become 0 and 1, the empty row moves to 2, and k ends at 2, so SelectRow(k) picks the
    // empty row for the next condition.
    AppendEmptyRow();
    if (m_nDefinition == 0) {
        int k = 0;
        for (const KxPointPropertyRow& row : KxPointPropertySelection::RowsFromSetting(m_strTerm))
            InsertRow(k++, row);
        SelectRow(k);
        ShowTerm();
        InitDraw(0);
    } else {
        // In text mode the saved term goes into the edit box, and the list keeps just its empty
        // row.
        SetTextOf(kTermEdit, KxPointPropertySelection::TextFromSetting(m_strTerm));
    }
    EnableForMode();
    ShowValueControls(0);
    GotoDlgCtrl(m_nDefinition ? kTermEdit : kValue, 0);
    m_bSuppress = false;
    // False tells the dialog manager that the focus has already been set, here by GotoDlgCtrl, and
    // must not go to the first control.
    return false;
}

// From here on m_pList is null. Methods that can still be called late, such as Rows, UpdateRow,
// CatchCoords and Draw, test for that.
void KxSelPropertyDialog::PostNcDestroy()
{
    m_pList.reset();
    KxTaskDialog::PostNcDestroy();
}

// ---- Rows -------------------------------------------------------------------------------------------------------

KxPointPropertyRow KxSelPropertyDialog::Row(int row) const
{
    return {m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1), m_pList->GetItemText(row, 2)};
}

void KxSelPropertyDialog::SetRow(int row, const KxPointPropertyRow& values)
{
    m_pList->SetItemText(row, 0, values.field);
    m_pList->SetItemText(row, 1, values.op);
    m_pList->SetItemText(row, 2, values.value);
}

void KxSelPropertyDialog::InsertRow(int row, const KxPointPropertyRow& values)
{
    m_pList->InsertItem(row, values.field + u'|' + values.op + u'|' + values.value);
}

void KxSelPropertyDialog::AppendEmptyRow()
{
    // Two separators give three empty columns.
    m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("||"));
}

void KxSelPropertyDialog::SelectRow(int row)
{
    m_pList->SetCurSel(row);
}

std::vector<KxPointPropertyRow> KxSelPropertyDialog::Rows() const
{
    std::vector<KxPointPropertyRow> rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        rows.push_back(Row(row));
    return rows;
}

// The combo box is filled in field order and not sorted, so its index is the field number used
// throughout KxPointPropertySelection. The result is -1 when nothing is chosen.
int KxSelPropertyDialog::CurrentField() const
{
    const auto* field = GetDlgItemAs<kxw::ComboBox>(kField);
    return field ? field->GetCurSel() : -1;
}

// Builds a row from whichever value control belongs to the field. A missing choice gives an empty
// string, which OnTakeCondition refuses later.
KxPointPropertyRow KxSelPropertyDialog::ControlsRow() const
{
    const int field = CurrentField();
    const auto* op = GetDlgItemAs<kxw::ComboBox>(kOperator);
    KxPointPropertyRow row;
    row.field = field >= 0 ? KxPointPropertySelection::DisplayName(field) : QString();
    row.op = op && op->GetCurSel() >= 0 ? op->GetLBText(op->GetCurSel()) : QString();
    if (field == KxPointPropertySelection::kCodeField) {
        row.value = GetTextOf(kCode);
    } else if (field == KxPointPropertySelection::kValidityField) {
        const auto* validity = GetDlgItemAs<kxw::ComboBox>(kValidity);
        // Only the first character of the validity entry is stored, the class digit. LoadRow and
        // CatchCoords find the entry again by comparing that character.
        row.value =
            validity && validity->GetCurSel() >= 0 ? validity->GetLBText(validity->GetCurSel()).left(1) : QString();
    } else {
        row.value = GetTextOf(kValue);
    }
    return row;
}

// Copies the controls into the current row. Nothing happens while m_bSuppress is set or no row is
// selected. The term text is not rebuilt here; ShowTerm does that when a condition is taken or
// deleted or the connector changes.
void KxSelPropertyDialog::UpdateRow()
{
    if (m_bSuppress || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    const KxPointPropertyRow values = ControlsRow();
    if (!(values == Row(row))) SetRow(row, values);
    NotifyChanged(0, nullptr);
}

// The reverse of UpdateRow. An incomplete row is left alone, so moving to the empty row keeps the
// previous condition in the controls as a starting point for the next one.
void KxSelPropertyDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const KxPointPropertyRow values = Row(row);
    if (!KxPointPropertySelection::IsRowComplete(values, m_nAttributes)) return;
    // Without this flag, setting the value text would trigger UpdateRow and write a mix of old and
    // new controls into the selected row.
    m_bSuppress = true;
    const int field = KxPointPropertySelection::FindField(values.field, m_nAttributes);
    GetDlgItemAs<kxw::ComboBox>(kField)->SetCurSel(field);
    ShowValueControls(field);
    // The operator list depends on the field, so it has to be refilled before the row's operator
    // is looked up in it.
    FillOperators(field);
    auto* op = GetDlgItemAs<kxw::ComboBox>(kOperator);
    const int opIndex = op->FindStringExact(-1, values.op);
    // The text is compared once more because the search of a combo box ignores case. An operator
    // that is not offered for this field falls back to the first entry.
    op->SetCurSel(opIndex >= 0 && op->GetLBText(opIndex) == values.op ? opIndex : 0);
    if (field == KxPointPropertySelection::kCodeField) {
        SetTextOf(kCode, values.value);
    } else if (field == KxPointPropertySelection::kValidityField) {
        auto* validity = GetDlgItemAs<kxw::ComboBox>(kValidity);
        int entry = 0;
        for (int k = 0; k < validity->GetCount(); ++k)
            if (validity->GetLBText(k).left(1) == values.value) entry = k;
        validity->SetCurSel(entry);
    } else {
        SetTextOf(kValue, values.value);
    }
    m_bSuppress = false;
    NotifyChanged(0, nullptr);
}

// ---- Controls ---------------------------------------------------------------------------------------------------

void KxSelPropertyDialog::ShowValueControls(int field)
{
    const bool code = field == KxPointPropertySelection::kCodeField;
    const bool validity = field == KxPointPropertySelection::kValidityField;
    const bool table = IsDlgButtonChecked(kTable) != 0;
    const auto show = [this](int id, bool on) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kCode, code);
    show(kTypes, code);
    show(kValidity, validity);
    show(kValue, !code && !validity);
    for (const int id : {kCode, kTypes, kValidity, kValue})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(table);
}

void KxSelPropertyDialog::FillOperators(int field)
{
    auto* op = GetDlgItemAs<kxw::ComboBox>(kOperator);
    // ResetContent clears the selection, so the index is read before. Example: index 1 survives a
    // change to the validity field, which offers the first two operators, while index 4 becomes 0.
    const int former = op->GetCurSel();
    const int count = field == KxPointPropertySelection::kValidityField ? 2 : 6;
    op->ResetContent();
    for (int k = 0; k < count; ++k)
        op->AddString(KxPointPropertySelection::Operators().at(k));
    op->SetCurSel(former >= 0 && former < count ? former : 0);
}

// Lists only types with a count above zero. m_typeCodes and m_typeDescriptions receive each type
// at the position the sorted box reports, so that index n means the same type in all three.
void KxSelPropertyDialog::FillObjectTypes()
{
    auto* types = GetDlgItemAs<kxw::ComboBox>(kTypes);
    KxUIntArray counts;
    const std::int64_t typeCount = m_pBase->GetObjTypeCount(&counts, 0, nullptr);
    for (std::int64_t t = 0; t < typeCount; ++t) {
        if (t >= counts.GetCount() || counts.GetAt(t) == 0) continue;
        const QString description = m_pBase->GetObjTypeDesc(t);
        const int at = types->AddString(description);
        m_typeCodes.insert(at, m_pBase->GetObjTypeCode(t));
        m_typeDescriptions.insert(at, description);
    }
    // Position -1 appends without sorting, which keeps "?" last. With three types they take 0 to 2
    // and "?" takes 3, one past the end of m_typeCodes. OnCodeChanged and OnTypeChosen depend on
    // this.
    types->InsertString(-1, QStringLiteral("?"));
    SetTextOf(kCode, m_typeCodes.isEmpty() ? QString() : m_typeCodes.first());
}

// Switches between table and text by the state of the kTable button, so the radio buttons must be
// set before the call. The term box is enabled exactly when the table controls are not.
void KxSelPropertyDialog::EnableForMode()
{
    const bool table = IsDlgButtonChecked(kTable) != 0;
    for (const int id : {kField, kOperator, kJoinLabel, kAnd, kOr, kTake, kDelete, kDeleteAll})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(table);
    if (m_pList) m_pList->EnableWindow(table);
    ShowValueControls(CurrentField());
    if (kxw::Wnd* term = GetDlgItem(kTermEdit)) term->EnableWindow(!table);
}

// The flag is a plain switch and not a counter: it is false after this call, even if the caller
// had set it.
void KxSelPropertyDialog::ShowTerm()
{
    m_bSuppress = true;
    SetTextOf(kTermEdit, BuildTerm(true));
    m_bSuppress = false;
}

// The mode decides the source: the edit box in text mode, the rows and the connector in table
// mode. Line breaks concern the table term only and serve display; Term and ApplyFilter ask for
// none.
QString KxSelPropertyDialog::BuildTerm(bool lineBreaks) const
{
    if (IsDlgButtonChecked(kText)) return KxPointPropertySelection::BuildTextTerm(GetTextOf(kTermEdit));
    return KxPointPropertySelection::BuildTableTerm(Rows(), IsDlgButtonChecked(kOr), lineBreaks, m_nAttributes);
}

QString KxSelPropertyDialog::Term() const
{
    return BuildTerm(false);
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void KxSelPropertyDialog::OnModeTable()
{
    CheckDlgButton(kTable, 1);
    CheckDlgButton(kText, 0);
    EnableForMode();
    GotoDlgCtrl(kField, 0);
}

void KxSelPropertyDialog::OnModeText()
{
    CheckDlgButton(kTable, 0);
    CheckDlgButton(kText, 1);
    EnableForMode();
    GotoDlgCtrl(kTermEdit, 0);
}

void KxSelPropertyDialog::OnConnector()
{
    ShowTerm();
    GotoDlgCtrl(kValue, 0);
    NotifyChanged(0, nullptr);
}

void KxSelPropertyDialog::OnFieldChanged()
{
    // The operators are refilled before UpdateRow, so that the row cannot take an operator the new
    // field does not offer.
    const int field = CurrentField();
    ShowValueControls(field);
    FillOperators(field);
    UpdateRow();
}

void KxSelPropertyDialog::OnConditionChanged()
{
    UpdateRow();
}

// Keeps the type box in step with a typed code. A code not in the list selects the last entry,
// "?".
void KxSelPropertyDialog::OnCodeChanged()
{
    auto* types = GetDlgItemAs<kxw::ComboBox>(kTypes);
    const qsizetype at = m_typeCodes.indexOf(GetTextOf(kCode));
    types->SetCurSel(at >= 0 ? static_cast<int>(at) : types->GetCount() - 1);
    UpdateRow();
}

void KxSelPropertyDialog::OnTypeChosen()
{
    const int at = GetDlgItemAs<kxw::ComboBox>(kTypes)->GetCurSel();
    m_bSuppress = true;
    // Choosing "?" gives an index equal to the size of m_typeCodes and so clears the code. The
    // flag holds back the row update raised by the text change; the one below does it once.
    SetTextOf(kCode, at >= 0 && at < m_typeCodes.size() ? m_typeCodes.at(at) : QString());
    m_bSuppress = false;
    UpdateRow();
}

void KxSelPropertyDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    LoadRow(click.row);
}

// Checks the current condition and moves on to the next row. A failed check leaves the list
// position as it is and puts the focus on the control to correct.
void KxSelPropertyDialog::OnTakeCondition()
{
    if (!m_pList || m_pList->GetItemCount() == 0) return;
    const int current = std::max(m_pList->GetCurSel(), 0);
    // A row without a field has not been filled yet and takes over what the controls show now.
    if (Row(current).field.isEmpty()) SetRow(current, ControlsRow());
    const KxPointPropertyRow row = Row(current);
    const auto refuse = [this](int id) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        GotoDlgCtrl(id, 0);
    };
    const int field = KxPointPropertySelection::FindField(row.field, m_nAttributes);
    if (row.field.isEmpty()) return refuse(kField);
    if (row.op.isEmpty()) return refuse(kOperator);
    // An empty value is accepted for the code field only, so a condition can ask for points
    // without a code.
    if (row.value.isEmpty() && field != KxPointPropertySelection::kCodeField) return refuse(kValue);
    if (!KxPointPropertySelection::CheckNumber(row, m_nAttributes, Feedback())) {
        GotoDlgCtrl(kValue, 0);
        return;
    }
    const int count = m_pList->GetItemCount();
    const int next = current + 1;
    // With four rows: from row 2 the next row 3 is the last one and is blanked if incomplete; from
    // row 3 there is no next row, so an empty one is appended; from row 1 the selection just moves
    // to row 2.
    if (count == current + 2 && !KxPointPropertySelection::IsRowComplete(Row(next), m_nAttributes))
        SetRow(next, {});
    else if (next >= count)
        AppendEmptyRow();
    SelectRow(next);
    LoadRow(next);
    ShowTerm();
    GotoDlgCtrl(kField, 0);
}

void KxSelPropertyDialog::OnDeleteCondition()
{
    if (!m_pList) return;
    const int current = std::max(m_pList->GetCurSel(), 0);
    m_pList->DeleteItem(current);
    // The list never stays without a row, because the controls need a current row to write to.
    // After deleting the last of three rows, current is 2 and the minimum selects row 1.
    if (m_pList->GetItemCount() == 0) AppendEmptyRow();
    const int row = std::min(current, m_pList->GetItemCount() - 1);
    SelectRow(row);
    LoadRow(row);
    ShowTerm();
    GotoDlgCtrl(kValue, 0);
}

void KxSelPropertyDialog::OnDeleteAll()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    AppendEmptyRow();
    SelectRow(0);
    ShowTerm();
}

void KxSelPropertyDialog::OnOK()
{
    ApplyFilter(1);
}

void KxSelPropertyDialog::OnDeselect()
{
    ApplyFilter(0);
}

// Shared by selection (1) and deselection (0). If nothing changed or the term failed, the dialog
// stays open and no setting is saved, so the user can correct the filter.
void KxSelPropertyDialog::ApplyFilter(int select)
{
    const QString term = BuildTerm(false);
    const std::int64_t changed =
        KxPointPropertySelection::Apply(*m_pBase, term, select, m_nCompareLeft, m_nAttributes, Feedback());
    if (changed <= 0) return;
    // SaveINI writes the members that OnInitDialog bound to their keys, so all of them are brought
    // up to date first.
    m_nDefinition = IsDlgButtonChecked(kText) ? 1 : 0;
    m_nConcatenate = IsDlgButtonChecked(kOr) ? 1 : 0;
    m_strTerm = m_nDefinition ? KxPointPropertySelection::TextSetting(GetTextOf(kTermEdit))
                              : KxPointPropertySelection::TableSetting(Rows(), m_nAttributes);
    const QRect window = GetWindowRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    SaveINI(1);
    EndTask();
    // Calls the base class directly; this class's own OnOK would run the filter again.
    KxTaskDialog::OnOK();
}

// ---- Filter files -----------------------------------------------------------------------------------------------

KxPointFilter KxSelPropertyDialog::CurrentFilter() const
{
    KxPointFilter filter;
    filter.definition = IsDlgButtonChecked(kText) ? 1 : 0;
    filter.concatenate = IsDlgButtonChecked(kOr) ? 1 : 0;
    filter.rows = Rows();
    filter.text = GetTextOf(kTermEdit);
    return filter;
}

void KxSelPropertyDialog::TakeFilter(const KxPointFilter& filter)
{
    m_bSuppress = true;
    m_pList->DeleteAllItems();
    int k = 0;
    for (const KxPointPropertyRow& row : filter.rows)
        InsertRow(k++, row);
    // Both buttons of each pair are set explicitly, since checking one from code does not clear
    // the other.
    CheckDlgButton(kAnd, filter.concatenate ? 0 : 1);
    CheckDlgButton(kOr, filter.concatenate ? 1 : 0);
    CheckDlgButton(kTable, filter.definition ? 0 : 1);
    CheckDlgButton(kText, filter.definition ? 1 : 0);
    m_bSuppress = false;
    if (filter.definition) {
        SetTextOf(kTermEdit, filter.text);
        EnableForMode();
        GotoDlgCtrl(kTermEdit, 0);
        return;
    }
    // The rows took indexes 0 to k - 1, so the appended empty row is k. The term is built after
    // the radio buttons are set, as it depends on mode and connector.
    AppendEmptyRow();
    SelectRow(k);
    ShowTerm();
    EnableForMode();
}

// Returns 1 on success and 0 on failure. The controls and m_strFileName change only after the file
// was read, so a failed load leaves the dialog as it was.
int KxSelPropertyDialog::LoadFilter(const QString& path)
{
    KxPointFilter filter = CurrentFilter();
    if (!KxPointFilterFile::Load(path, m_nAttributes, filter, Feedback())) return 0;
    m_strFileName = path;
    TakeFilter(filter);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxSelPropertyDialog::SaveFilter(const QString& path)
{
    if (!KxPointFilterFile::Save(path, CurrentFilter(), m_nAttributes, KxCoreServices::Get(), Feedback())) return 0;
    // The path is remembered after a successful save only; it is the proposal for the next file
    // dialog and goes into the settings with the next applied filter.
    m_strFileName = path;
    return 1;
}

void KxSelPropertyDialog::OnLoadCommand()
{
    KxFileDialog dialog(1, QStringLiteral("FLT"), m_strFileName, 0x1000, kxselpropertydialog::kFileFilter, this);
    dialog.m_pTitle = kxselpropertydialog::kFileTitle;
    if (dialog.DoModal() == IDOK) LoadFilter(dialog.GetPathName(0));
}

void KxSelPropertyDialog::OnSaveCommand()
{
    KxFileDialog dialog(0, QStringLiteral("FLT"), m_strFileName, 0, kxselpropertydialog::kFileFilter, this);
    dialog.m_pTitle = kxselpropertydialog::kFileTitle;
    if (dialog.DoModal() == IDOK) SaveFilter(dialog.GetPathName(0));
}

// ---- View -------------------------------------------------------------------------------------------------------

int KxSelPropertyDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_pList || !IsDlgButtonChecked(kTable)) return 0;
    const int field = CurrentField();
    // Fields 1 and 2 use the clicked position itself, so no point needs to be near. The other
    // supported fields read their value from the nearest point within the tolerance.
    if (field == 1 || field == 2) {
        const double value = field == 1 ? x : y;
        const QString text =
            field == 1 ? KxPointArray::FormatX(value, 3, 3, u'.', 0) : KxPointArray::FormatY(value, 3, 3, u'.', 0);
        SetTextOf(kValue, text);
        UpdateRow();
        return 1;
    }
    if (field != 0 && field != 3 && field != KxPointPropertySelection::kCodeField &&
        field != KxPointPropertySelection::kValidityField)
        return 0;
    const std::int64_t point = m_pBase->GetNearestPoint(x, y, tolerance);
    if (point < 0) return 0;
    // Room for 16 characters and the closing zero that fromUtf16 needs.
    char16_t name[17] = {};
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
    tag_OBJINFO info;
    const std::uint32_t validity = m_pBase->GetPoint(point, name, &px, &py, &pz, &info);
    if (field == 0) {
        SetTextOf(kValue, QString::fromUtf16(name).trimmed());
    } else if (field == 3) {
        // Six decimals with a point, whatever the locale: 123.5 becomes 123.500000.
        SetTextOf(kValue, QString::asprintf("%f", pz));
    } else if (field == KxPointPropertySelection::kCodeField) {
        SetTextOf(kCode, m_pBase->GetPointCode(point));
    } else {
        const QString cls = QString::number(KxPointPropertyTerm::ValidityClass(validity));
        auto* list = GetDlgItemAs<kxw::ComboBox>(kValidity);
        for (int k = 0; k < list->GetCount(); ++k)
            if (list->GetLBText(k).left(1) == cls) list->SetCurSel(k);
        // SetCurSel raises no notification, so the row is updated by hand here. In the text
        // branches above the change notification does it.
        UpdateRow();
    }
    return 0;
}

// Shows each complete condition on field 1 or 2 as a line across the project's extent. Nothing is
// drawn in text mode or when the project has no extent.
void KxSelPropertyDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double)
{
    if (!dc || !m_pList || !IsDlgButtonChecked(kTable)) return;
    KxRect extent;
    if (!m_pBase->GetMinMaxBox(&extent, 0, 0, 0)) return;
    const int current = m_pList->GetCurSel();
    const QPen before = dc->GetPen();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxPointPropertyRow values = Row(row);
        const int field = KxPointPropertySelection::FindField(values.field, m_nAttributes);
        if ((field != 1 && field != 2) || !KxPointPropertySelection::IsRowComplete(values, m_nAttributes)) continue;
        int error = 0;
        const QString number = KxPointPropertySelection::Unquoted(values.value.trimmed());
        const double value = number.toDouble();
        if (number.isEmpty() || error) continue;
        // The line of the current row is solid, the others are dotted.
        dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, row == current ? Qt::SolidLine : Qt::DotLine));
        if (field == 1) {
            // A field 1 condition with value 1200 runs from (1200, bottom) to (1200, top); a field
            // 2 condition runs from left to right at its value.
            dc->MoveTo(GetDrawPoint(value, extent.bottom, pixelX, orgX, pixelY, orgY));
            dc->LineTo(GetDrawPoint(value, extent.top, pixelX, orgX, pixelY, orgY));
        } else {
            dc->MoveTo(GetDrawPoint(extent.left, value, pixelX, orgX, pixelY, orgY));
            dc->LineTo(GetDrawPoint(extent.right, value, pixelX, orgX, pixelY, orgY));
        }
    }
    // The device context belongs to the caller, so its former pen is put back.
    dc->SelectPen(before);
}
