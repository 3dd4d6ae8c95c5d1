// KxSelBlattDialog: the connection dialog of a GEOgraf order, its template and the dialog that answers the order
// file's decision.

#include "geograf/ui/KxSelBlattDialog.h"

#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QWidget>

namespace kxselblattdialog
{
// Both minimums are in dialog units; OnInitDialog maps them to pixels before it limits the widget.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 154;
// The numeric columns follow code and meaning, so they are list columns 2 to 7.
constexpr int kNumberColumns = 6;

kxw::Dlg Template()
{
    using D = KxSelBlattDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Verbindung zu GEOgraf")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(300, 220)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    dialog.label(-1, u"&Blatt").at(7, 9, 40, 8).dropList(D::kSheet).at(50, 7, 243, 100);
    dialog.label(-1, u"&Plotbox").at(7, 27, 40, 8).dropList(D::kPlotBox).at(50, 25, 243, 100);
    // This only reserves the place of the list; CreateList creates the KxListCtrl under the same
    // id.
    dialog.placeholder(D::kList, kxw::Kind::ListView).at(7, 43, 286, 120);
    dialog.group(D::kButtons, u"").at(7, 166, 286, 26);
    dialog.button(D::kLoad, u"&Laden...").at(13, 175, 60, 14).button(D::kSave, u"&Speichern...").at(79, 175, 60, 14);
    dialog.defButton(IDOK, u"OK").at(187, 199, 50, 14).button(IDCANCEL, u"Abbrechen").at(243, 199, 50, 14);
    return dialog;
}

/// The default table file: "CodeArt.TAB" in the data folder.
QString DefaultTable()
{
    // Without an application or its folders the result is the bare file name, with no folder
    // before it.
    KxWinApp* app = KxWinApp::Current();
    KxFolders* folders = app ? app->GetFolders() : nullptr;
    return (folders ? folders->GetDatFolder(1) : QString()) + KxHhkCodeTable::DefaultFileName();
}
} // namespace kxselblattdialog

KXW_REGISTER_RESOURCES(KxSelBlattDialog)
{
    using D = KxSelBlattDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxselblattdialog::Template());
    r.AddString(module, D::kTitlesText,
                QStringLiteral("Code  |Bedeutung           |Art     |Ebene  |Katalog|Linienart |L-Ebene|L-Kat  "));
    // The prompts go by column: the two empty parts in front stand for code and meaning, the other
    // six for the numeric columns.
    r.AddString(module, D::kPromptsText,
                QStringLiteral("||GG-Art 0-9999|GG-Ebene|GG-Katalog 0-9999|GG-Linienart 0-9999|GG-Linienebene|"
                               "GG-Linienkatalog"));
    r.AddString(module, D::kLoadTitleText, QStringLiteral("Code - Art laden"));
    r.AddString(module, D::kSaveTitleText, QStringLiteral("Code - Art speichern"));
    r.AddString(module, D::kFilterText, QStringLiteral("Tabelle (*.TAB)|*.TAB||"));
    r.AddString(module, D::kAllText, QStringLiteral("ALLES"));
    r.AddString(module, D::kChangedText,
                QString::fromUtf8("Die Code-Liste wurde geändert. Möchten Sie die Code-Liste in einer Datei "
                                  "speichern?|&Ja|&Nein|&Abbrechen"));
    // The order file raises the decision and gets true only for OK. After a cancel the decision's
    // code map may already hold other rows, because LoadCodeTable and CompleteFromObjectTypes
    // write to it directly.
    KxDecisionDialogs::Install<KxHhkParDecision>([](KxHhkParDecision& decision) {
        KxSelBlattDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}

KXW_MAP(KxSelBlattDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSelBlattDialog::kLoad, &KxSelBlattDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxSelBlattDialog::kSave, &KxSelBlattDialog::OnSave);

KxSelBlattDialog::KxSelBlattDialog(KxHhkParDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

KxSelBlattDialog::~KxSelBlattDialog() = default;

void KxSelBlattDialog::AddBands()
{
    AddResizingCtrl(AddResizingBand(0), kSheet, 2);
    AddResizingCtrl(AddResizingBand(0), kPlotBox, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), kButtons, 2);
    // Controls that share a row go into one band, so the band's number is kept for the second one.
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, kLoad, 1);
    AddResizingCtrl(buttons, kSave, 1);
    const int ends = AddResizingBand(0);
    AddResizingCtrl(ends, IDOK, 1);
    AddResizingCtrl(ends, IDCANCEL, 1);
}

bool KxSelBlattDialog::OnInitDialog()
{
    using namespace kxselblattdialog;
    // The present size and the default table are put into the members before LoadINI gets their
    // addresses. SaveINI in OnOK names no values, so a member that is to be kept needs its key
    // here.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    m_path = DefaultTable();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("FILENAME"), &m_path);
    LoadINI(1, QStringLiteral("GGSelBlattDialog"));
    AddBands();
    const bool focus = KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size());
    // The size is applied only after the base class has initialised the dialog and the minimum is
    // set.
    SetSize(m_width, m_height);
    FillChoices();
    // The list must exist before the table is loaded: AddRow and CompleteFromObjectTypes do
    // nothing without it.
    CreateList();
    // A missing file has size 0 and is not read at all. A file with 3 rows for 5 object types is
    // loaded but yields 0, and the two missing types are then added. These come after m_saved was
    // taken, so OK asks whether to save the table.
    if (!(QFileInfo(m_path).size() > 0 && LoadCodeTable(m_path) == 1)) CompleteFromObjectTypes();
    return focus;
}

/// "ALLES" and, when reading, the order's sheets; both lists disabled when writing.
void KxSelBlattDialog::FillChoices()
{
    const QString all = kxw::LoadString(kAllText);
    const bool reading = m_decision.writeMode == 0;
    if (auto* sheets = GetDlgItemAs<kxw::ComboBox>(kSheet)) {
        // Item data 0 marks "ALLES" and the sheets get 1, 2 and so on; Choice goes by this number,
        // so a sheet that happens to be named "ALLES" is still told apart.
        sheets->SetItemData(sheets->AddString(all), 0);
        // When writing, the loop ends at once and "ALLES" stays the only entry, which Choice
        // returns as an empty sheet.
        for (qsizetype i = 0; reading && i < m_decision.sheets.size(); ++i)
            sheets->SetItemData(sheets->AddString(m_decision.sheets[i]), i + 1);
        sheets->SetCurSel(0);
        sheets->EnableWindow(reading);
    }
    if (auto* boxes = GetDlgItemAs<kxw::ComboBox>(kPlotBox)) {
        boxes->SetItemData(boxes->AddString(all), 0);
        boxes->SetCurSel(0);
        boxes->EnableWindow(reading);
    }
}

void KxSelBlattDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    // On failure the pointer is reset, and the other methods test it before they use the list.
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kTitlesText, m_factor);
    // The two text columns share one sort mode, the six numeric columns another.
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 2, 1);
    for (int column = 2; column < 2 + kxselblattdialog::kNumberColumns; ++column)
        m_pList->SetSortModus(column, 3, 1);
    m_pList->EnableEdit(kPromptsText, nullptr, 0, 0, 0);
}

void KxSelBlattDialog::AddRow(const KxHhkCodeRow& row)
{
    if (!m_pList) return;
    // A row is passed as one text with "|" between its columns. MapValue has to give the six
    // numbers in the order in which Rows reads them back.
    m_pList->InsertItem(m_pList->GetItemCount(), row.code + u'|' + row.meaning + u'|' + row.MapValue());
}

/// Every object type the code map lacks, with a running point type counted over all object types.
void KxSelBlattDialog::CompleteFromObjectTypes()
{
    KxObjectTypes* types = m_decision.objectTypes;
    if (!types || !m_pList) return;
    int number = 0;
    // The first argument 1 starts the walk through the object types, 0 continues it, and null ends
    // it.
    for (void* data = types->GetNextData(1, -1); data; data = types->GetNextData(0, -1)) {
        // Counted before the test, so a type already in the table uses up its number too: of A, B
        // and C with B present, A gets 1 and C gets 3.
        ++number;
        const auto* type = static_cast<const KxObjectType*>(data);
        if (m_decision.codeMap.contains(type->GetCode())) continue;
        KxHhkCodeRow row;
        row.code = type->GetCode();
        row.meaning = type->GetDescription();
        row.pointType = number;
        AddRow(row);
        // Entering the code at once also keeps a second object type with the same code from
        // getting a row.
        m_decision.codeMap.insert(row.code, row.MapValue());
    }
    m_pList->Sort(0, 1);
}

int KxSelBlattDialog::LoadCodeTable(const QString& path)
{
    std::vector<KxHhkCodeRow> rows;
    // A failed read returns before anything is cleared, so list, code map and path stay as they
    // were.
    if (!KxHhkCodeTable::Read(path, rows, KxFeedback::Default())) return 0;
    m_decision.codeMap.clear();
    if (m_pList) m_pList->DeleteAllItems();
    KxObjectTypes* types = m_decision.objectTypes;
    for (KxHhkCodeRow& row : rows) {
        // The meaning shown comes from the object types; a code they do not know gets an empty
        // one.
        const KxObjectType* type = types ? types->GetObjectType(row.code, 1, 1) : nullptr;
        row.meaning = type ? type->GetDescription() : QString();
        AddRow(row);
        m_decision.codeMap.insert(row.code, row.MapValue());
    }
    m_path = path;
    // Taken from the list and not from the rows read, so that CheckCodeListSaved later compares
    // two maps that went through the same conversion.
    m_saved = ListToMap();
    // Only the counts are compared. A result of 0 can therefore also follow a table that was
    // loaded, when its number of rows differs from that of the object types.
    return types && m_pList && m_pList->GetItemCount() == types->GetCount(1) ? 1 : 0;
}

std::vector<KxHhkCodeRow> KxSelBlattDialog::Rows() const
{
    std::vector<KxHhkCodeRow> rows;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i) {
        KxHhkCodeRow row;
        row.code = m_pList->GetItemText(i, 0);
        row.meaning = m_pList->GetItemText(i, 1);
        // The pointers stand in column order: f = 3 fills lineType from list column 5. A new
        // column needs its place here, in MapValue and in the titles.
        int* fields[] = {&row.pointType, &row.pointLevel, &row.pointCatalogue,
                         &row.lineType,  &row.lineLevel,  &row.lineCatalogue};
        for (int f = 0; f < kxselblattdialog::kNumberColumns; ++f)
            *fields[f] = static_cast<int>(GetInt(m_pList->GetItemText(i, 2 + f)));
        rows.push_back(row);
    }
    return rows;
}

QMap<QString, QString> KxSelBlattDialog::ListToMap() const
{
    // Keyed by code, so neither the sorting of the list nor the meaning counts as a change; of two
    // rows with the same code the later one wins.
    QMap<QString, QString> map;
    for (const KxHhkCodeRow& row : Rows())
        map.insert(row.code, row.MapValue());
    return map;
}

int KxSelBlattDialog::SaveCodeTable(const QString& path, bool append)
{
    // When writing fails, m_saved is left alone and the table still counts as changed.
    if (!KxHhkCodeTable::Write(path, Rows(), append, KxFeedback::Default())) return 0;
    m_path = path;
    m_saved = ListToMap();
    GotoDlgCtrl(IDOK, 0);
    return 1;
}

void KxSelBlattDialog::OnLoad()
{
    KxFileDialog dialog(1, QString(), m_path, KxFileDialog::kFileMustExist, kxw::LoadString(kFilterText), this);
    dialog.m_pTitle = kxw::LoadString(kLoadTitleText);
    if (dialog.DoModal() != IDOK) return;
    // A table whose row count does not match stays loaded as well; only the jump to OK is left
    // out.
    if (LoadCodeTable(dialog.GetPathName()) == 1) GotoDlgCtrl(IDOK, 0);
}

void KxSelBlattDialog::OnSave()
{
    KxFileDialog dialog(0, QString(), m_path, 0, kxw::LoadString(kFilterText), this);
    dialog.m_pTitle = kxw::LoadString(kSaveTitleText);
    if (dialog.DoModal() != IDOK) return;
    SaveCodeTable(dialog.GetPathName(), dialog.m_SaveMode == KxFileDialog::kSaveAppend);
}

/// Whether the table may be taken: unchanged since loaded or saved, or the user's answer to 6160.
bool KxSelBlattDialog::CheckCodeListSaved()
{
    if (ListToMap() == m_saved) return true;
    const std::int64_t answer = QueryBox(QStringLiteral("HhkFile"), kTemplateId, 1100, 1, kChangedText);
    // Answer 1 saves first; if the file dialog is cancelled or writing fails, the result is false
    // and the dialog stays open.
    if (answer == 1) {
        KxFileDialog dialog(0, QString(), m_path, 0, kxw::LoadString(kFilterText), this);
        dialog.m_pTitle = kxw::LoadString(kSaveTitleText);
        return dialog.DoModal() == IDOK &&
               SaveCodeTable(dialog.GetPathName(), dialog.m_SaveMode == KxFileDialog::kSaveAppend) == 1;
    }
    // Answer -2 takes the changed table for this order without writing it; any other answer
    // returns to the dialog.
    return answer == -2;
}

/// The selected entry's text, empty for "ALLES" (data 0) or none.
QString KxSelBlattDialog::Choice(int id) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    const int selected = box ? box->GetCurSel() : -1;
    // Without a combo box selected is -1, so the first test also keeps the null pointer from being
    // used.
    if (selected < 0 || box->GetItemData(selected) == 0) return {};
    return box->GetLBText(selected);
}

void KxSelBlattDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The decision is filled before the question about saving. If that keeps the dialog open, the
    // next OK overwrites these values.
    m_decision.sheet = Choice(kSheet);
    m_decision.plotBox = Choice(kPlotBox);
    m_decision.codeMap = ListToMap();
    if (!CheckCodeListSaved()) return;
    // Size, column factor and table path are stored only on this way out; a cancelled dialog
    // leaves the settings as they were.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}
