// KxRenameDialog: the point renaming table in a list - its columns, loading, saving and OK; the decision of the
// renaming table.

#include "objects/ui/KxRenameDialog.h"

#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPkuTable.h"
#include "objects/KxRenameTableDecision.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <vector>

namespace kxrenamedialog
{
const QString kModule = QStringLiteral("ObjType");
const QString kSection = QStringLiteral("RenameXDialog");
// The bars separate the columns: field name, office name and code. CreateList appends one part per
// attribute slot here and in kPrompts, so both strings must keep the same number of parts.
const QString kTitles = QStringLiteral("Punktname (im Feld)|Punktname (im Büro)| Code ");
const QString kPrompts = QStringLiteral("Punktname (wie beobachtet)|Punktname (offiziell)|Punktart");
const QString kAttributePrompt = QStringLiteral("Attribut ");
const QString kLoadTitle = QStringLiteral("PKU-Datei laden");
const QString kSaveTitle = QStringLiteral("PKU-Datei speichern");
const QString kFilter = QStringLiteral("PKU Dateien (*.PKU)|*.PKU||");
// OnOK stays in the dialog on the answer -3 and saves on 1; with any other answer it closes
// without saving.
const QString kAskSave = QStringLiteral("Die Tabelle wurde verändert.\n\nMöchten Sie die geänderte Tabelle "
                                        "speichern?|&Ja|&Nein|&Abbrechen");
constexpr unsigned kAskPicture = 1050;
/// KxFile's mode that writes a new file or overwrites one.
constexpr int kOverwriteMode = 4;

// The length 16 is passed explicitly, so a name that fills the whole field needs no terminator.
// Blanks at both ends are dropped before the name goes into the list.
QString Trimmed(const std::array<char16_t, 16>& field)
{
    return QString::fromUtf16(field.data(), 16).trimmed();
}
} // namespace kxrenamedialog

KXW_REGISTER_RESOURCES(KxRenameDialog)
{
    using D = KxRenameDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkte umbenennen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(353, 140)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 7, 339, 88)
                    .button(D::kLoad, u"&Lade PKU...")
                    .at(7, 100, 60, 14)
                    .button(D::kSave, u"&Speichern...")
                    .at(72, 100, 60, 14)
                    .defButton(IDOK, u"OK")
                    .at(240, 119, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(296, 119, 50, 14));
}

KXW_MAP(KxRenameDialog, KxDialog)
    .on(kxm::ListChanged, &KxRenameDialog::OnListChanged)
    .onCommand(KxRenameDialog::kLoad, &KxRenameDialog::OnLoadPku)
    .onCommand(KxRenameDialog::kSave, &KxRenameDialog::OnSavePku)
    .onUpdateUI(IDOK, &KxRenameDialog::OnUpdateNeedsRows)
    .onUpdateUI(KxRenameDialog::kSave, &KxRenameDialog::OnUpdateNeedsRows);

KxRenameDialog::KxRenameDialog(KxObjectTypes& types, KxPkuTable& table, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_types(types), m_table(table)
{}

KxRenameDialog::~KxRenameDialog() = default;

// The members hold the dialog's own size before LoadINI gets their addresses. The stored size is
// applied after the base class has initialised the dialog, and the list is created after that,
// because SetTitle needs the column factor that has been loaded.
bool KxRenameDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxrenamedialog::kSection);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, kLoad, 0);
    AddResizingCtrl(buttons, kSave, 0);
    const int closing = AddResizingBand(0);
    AddResizingCtrl(closing, IDOK, 0);
    AddResizingCtrl(closing, IDCANCEL, 0);
    KxDialog::OnInitDialog();
    SetSize(int(m_nWidth), int(m_nHeight));
    CreateList();
    LoadPkuFile();
    FillList();
    // Cleared after filling, so that a change reported while the rows are inserted does not count
    // as an edit by the user.
    m_bChanged = 0;
    if (m_pList) m_pList->SetFocus(-1);
    // False because the focus has just been given to the list and must not be moved to the first
    // control.
    return false;
}

// Builds the columns from the number of attribute slots, so the list follows that setting each
// time the dialog opens. A second call does nothing while the list exists.
void KxRenameDialog::CreateList()
{
    using namespace kxrenamedialog;
    if (m_pList) return;
    m_pList = std::make_unique<KxListCtrl>();
    // A list that cannot be created leaves m_pList null; the other methods test the pointer before
    // they use it.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return;
    }
    QString titles = kTitles;
    QString prompts = kPrompts;
    const int slotCount = KxObjectTypes::GetMaxAtt();
    // With two slots the titles get "|   1   |   2   " and the prompts "|Attribut 1|Attribut 2",
    // which makes five columns with the three fixed ones.
    for (int slot = 1; slot <= slotCount; ++slot) {
        titles += QStringLiteral("|   %1   ").arg(slot);
        prompts += u'|' + kAttributePrompt + QString::number(slot);
    }
    m_pList->SetTitle(titles, m_dFactor);
    // One length per column: two names, the code and the slots, so two slots need five entries.
    // The two name columns get the longest point name; the others stay 0.
    std::vector<int> lengths(std::size_t(slotCount) + 3, 0);
    lengths[0] = lengths[1] = KxPointArray::GetNameMaxLen();
    m_pList->EnableEdit(prompts, lengths.data(), 1, 1, 0);
    m_pList->ShowTooltips(&prompts, 1);
}

// The path is taken from the object types at the call, so a newly chosen file must be set there
// first, as OnLoadPku does.
int KxRenameDialog::LoadPkuFile()
{
    return m_table.Load(m_types.GetPkuFileName());
}

void KxRenameDialog::FillList()
{
    if (!m_pList || m_table.Entries().empty()) return;
    m_pList->DeleteAllItems();
    int row = 0;
    for (const KxPkuTable::Entry& entry : m_table.Entries()) {
        // The bars in the text spread it over the columns. If PlainInfo gives "12|x", the names
        // "A" and "B" make "A|B|12|x": the code stands in column 2 and the first attribute in
        // column 3. ReadList relies on this layout.
        const QString text = kxrenamedialog::Trimmed(entry.fieldName) + u'|' +
                             kxrenamedialog::Trimmed(entry.officeName) + u'|' + KxPkuTable::PlainInfo(entry, m_types);
        m_pList->InsertItem(row, text, std::uint64_t(row));
        ++row;
    }
}

// Collects the rows into a new vector and then replaces the table's entries as a whole, so rows
// deleted or reordered in the list are deleted or reordered in the table too.
void KxRenameDialog::ReadList()
{
    std::vector<KxPkuTable::Entry> entries;
    // Columns 0 and 1 hold the names, column 2 the code, and the attributes start at 3. With 20
    // slots the last column is therefore 22.
    const int lastColumn = KxObjectTypes::GetMaxAtt() + 2;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        QString info;
        for (int column = 2; column <= lastColumn; ++column)
            info += m_pList->GetItemText(row, column) + u'|';
        // Drops the bars of empty attributes at the end but keeps those between values: "12", "x",
        // "", "" gives "12|x", while "12", "", "y" stays "12||y". A row with neither code nor
        // attributes gives an empty text.
        while (info.endsWith(u'|'))
            info.chop(1);
        entries.push_back(KxPkuTable::MakeEntry(m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1), info));
    }
    m_table.SetEntries(std::move(entries));
}

// Marks the rows as edited, which makes OnOK ask about saving. Loading a file and saving
// successfully clear the mark again.
void KxRenameDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    m_bChanged = 1;
}

// Shared by OK and "Speichern": without a list or without rows both are disabled, so an empty list
// can be neither accepted nor written through these buttons.
void KxRenameDialog::OnUpdateNeedsRows(kxw::CmdUI* ui)
{
    ui->Enable(m_pList && m_pList->GetItemCount() > 0);
}

// Cancelling the file choice leaves path, table and list untouched. Otherwise the path is set
// before LoadPkuFile, which reads it from the object types.
void KxRenameDialog::OnLoadPku()
{
    using namespace kxrenamedialog;
    KxFileDialog chooser(1, QString(), m_types.GetPkuFileName(), KxFileDialog::kFileMustExist, kFilter, this);
    chooser.m_pTitle = kLoadTitle;
    if (chooser.DoModal() != IDOK) return;
    m_types.SetPkuFileName(chooser.GetPathName());
    LoadPkuFile();
    FillList();
    m_bChanged = 0;
}

// Save writes the table and not the list, so pending input is taken over first and the rows are
// read into the table before the file is chosen.
void KxRenameDialog::OnSavePku()
{
    using namespace kxrenamedialog;
    UpdateData(true);
    ReadList();
    KxFileDialog chooser(0, QString(), m_types.GetPkuFileName(), KxFileDialog::kOverwritePrompt, kFilter, this);
    chooser.m_pTitle = kSaveTitle;
    if (chooser.DoModal() != IDOK) return;
    // The path is remembered and the change mark cleared after a successful write; a cancelled
    // choice or a failed write leaves both as they were.
    if (!m_table.Save(chooser.GetPathName(), kOverwriteMode, m_types)) return;
    m_types.SetPkuFileName(chooser.GetPathName());
    m_bChanged = 0;
}

// The rows go into the table before the question is asked, so the caller's table has them whether
// or not a file is written. A field that UpdateData refuses keeps the dialog open.
void KxRenameDialog::OnOK()
{
    using namespace kxrenamedialog;
    if (!UpdateData(true)) return;
    ReadList();
    if (m_bChanged) {
        const std::int64_t answer = QueryBox(kModule, kTemplateId, kAskPicture, 0, kAskSave);
        if (answer == 1)
            OnSavePku();
        else if (answer == -3)
            return;
    }
    EndDialog(IDOK);
}

// The column factor has to be read while the list still exists, and the members must be current
// before SaveINI stores them. Only then is the list released and the base class called.
void KxRenameDialog::OnDestroy()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    m_pList.reset();
    KxDialog::OnDestroy();
}

void KxCoreInstallRenameDialog()
{
    // The dialog works on the decision's own types and table by reference, so nothing has to be
    // copied back; the result just tells whether OK was pressed.
    KxDecisionDialogs::Install<KxRenameTableDecision>([](KxRenameTableDecision& decision) {
        KxRenameDialog dialog(decision.types, decision.table, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
