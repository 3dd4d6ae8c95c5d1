// KxLoadArchiveDialog: the files of a hand-over archive and their move into place.

#include "coorfiles/ui/KxLoadArchiveDialog.h"

#include "app/KxCoreServices.h"
#include "coorfiles/KxArchiveTexts.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "project/ui/KxDrawApp.h"

#include <QDir>
#include <QFileInfo>

// The two placeholders only reserve room under their ids; OnInitDialog creates the list controls
// for them.
KXW_REGISTER_RESOURCES(KxLoadArchiveDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxLoadArchiveDialog::kTemplateId, u"Von Archiv laden")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(180, 250)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(KxLoadArchiveDialog::kArchiveLabel, u"Archiv")
                    .at(7, 7, 166, 8)
                    .edit(KxLoadArchiveDialog::kArchiveEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                    .at(7, 17, 166, 12)
                    .label(KxLoadArchiveDialog::kTargetLabel, u"Extrahiere Projektdateien nach")
                    .at(7, 34, 166, 8)
                    .edit(KxLoadArchiveDialog::kTargetEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                    .at(7, 44, 166, 12)
                    .placeholder(KxLoadArchiveDialog::kFileList, kxw::Kind::ListView)
                    .at(7, 60, 166, 65)
                    .check(KxLoadArchiveDialog::kDataCheck, u"&Extrahiere Datensammlungen nach")
                    .at(7, 131, 166, 10)
                    .edit(KxLoadArchiveDialog::kFolderEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                    .at(7, 143, 166, 12)
                    .placeholder(KxLoadArchiveDialog::kCollectionList, kxw::Kind::ListView)
                    .at(7, 159, 166, 65)
                    .defButton(IDOK, u"OK")
                    .at(30, 230, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(100, 230, 50, 14));
}

// Members are initialised in the order of their declaration, not of this list. m_Items reads the
// kind from m_Unpack, so m_Unpack has to be declared before it.
KxLoadArchiveDialog::KxLoadArchiveDialog(const QString& archivePath, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_Unpack(archivePath, m_Feedback),
      m_Items(m_Unpack.GetKind(), KxCoreServices::Get())
{}

KxLoadArchiveDialog::~KxLoadArchiveDialog() = default;

bool KxLoadArchiveDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    // The current size goes in first, so that both members hold a usable size when none has been
    // stored.
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("DATA"), &m_bData);
    LoadINI(QStringLiteral("FACTORD"), &m_dFactorFiles);
    LoadINI(QStringLiteral("FACTORC"), &m_dFactorCollections);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    // The calls above tie names to members, and SaveINI(1) in OnOK names none itself, so a value
    // that is to be kept needs its line here.
    LoadINI(1, QStringLiteral("LoadArchiveDialog"));
    AddBands();
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);

    m_pFiles = std::make_unique<KxListCtrl>();
    m_pCollections = std::make_unique<KxListCtrl>();
    // Ending with IDCANCEL makes RunLoadArchive answer 0, as it counts only IDOK as confirmed.
    if (!m_pFiles->Create(kFileList, this, nullptr) || !m_pCollections->Create(kCollectionList, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pFiles->SetTitle(kxarchive::Text(kxarchive::kLoadColumns), m_dFactorFiles);
    m_pFiles->SetListMode(1, 0);
    m_pCollections->SetTitle(kxarchive::Text(kxarchive::kLoadColumns), m_dFactorCollections);
    m_pCollections->SetListMode(1, 0);
    // Gather has to come before Sort, which is given the item names taken from m_Items; FillLists
    // then shows the two groups of files.
    m_Items.Gather();
    m_Unpack.Sort(KxArchiveUnpack::CurrentItemNames(m_Items));
    FillLists();

    const int kind = m_Unpack.GetKind();
    SetWindowText(kxarchive::TextPart(kxarchive::kLoadCaption, kind));
    SetDlgItemText(kArchiveEdit, m_Unpack.GetArchivePath());
    SetDlgItemText(kTargetEdit, m_Unpack.GetTargetFolder());
    SetDlgItemText(kTargetLabel, kxarchive::TextPart(kxarchive::kTargetLabel, kind));
    SetDlgItemText(kFolderEdit, m_Items.GetCollectionFolder());
    // The stored choice stays for the next archive; this one has nothing to extract.
    if (m_pCollections->GetItemCount() == 0) {
        if (kxw::Wnd* check = GetDlgItem(kDataCheck)) check->EnableWindow(false);
    }
    // Both calls work from m_bData: the first sets the check box, the second the controls that
    // depend on it.
    UpdateData(false);
    EnableCollections();
    return true;
}

void KxLoadArchiveDialog::AddBands()
{
    // One band per row, as a band lays its controls out from left to right: the edits and lists take the extra
    // width, the two lists share the extra height.
    const int rows[][2] = {{kArchiveLabel, kArchiveEdit}, {kTargetLabel, kTargetEdit}, {0, kFileList},
                           {kDataCheck, kFolderEdit}, {0, kCollectionList}};
    for (const auto& [fixed, stretching] : rows) {
        const bool list = stretching == kFileList || stretching == kCollectionList;
        const int band = AddResizingBand(list ? 2 : 0);
        // A 0 marks a row without a fixed control: each of the two lists has its band to itself.
        if (fixed) AddResizingCtrl(band, unsigned(fixed), 0);
        AddResizingCtrl(band, unsigned(stretching), 2);
    }
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, IDOK, 1);
    AddResizingCtrl(buttonBand, IDCANCEL, 1);
}

// Each row carries a key besides its text, the index in GetOtherFiles or the item number, and
// MoveTicked finds the file through it. The text after the bar goes into the second column, where
// x means that the target already exists; ExistingTicked relies on that mark.
void KxLoadArchiveDialog::FillLists()
{
    const QDir target(m_Unpack.GetTargetFolder());
    const QStringList& files = m_Unpack.GetOtherFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString mark = QFileInfo::exists(target.filePath(files[i])) ? QStringLiteral("x") : QString();
        m_pFiles->InsertItem(i, files[i] + QLatin1Char('|') + mark, std::uint64_t(i), 1);
    }
    const KxArchiveUnpack::ItemNames& found = m_Unpack.GetCollectionFiles();
    for (int item = 0; item < KxArchiveItems::kItemCount; ++item) {
        const QString& name = found[std::size_t(item)];
        // Items the archive does not contain get no row, so row and item numbers differ: with only
        // items 0 and 3 present, row 1 has the key 3.
        if (name.isEmpty()) continue;
        const bool exists = item == KxArchiveItems::kSettings ? KxArchiveItems::HasSettings(m_Items.GetItem(item).path)
                                                              : m_Items.GetItem(item).project > 0;
        const QString text = kxw::Format(QStringLiteral("%s (%s)|%s"), kxarchive::TextPart(kxarchive::kItemNames, item),
                                         name, exists ? QStringLiteral("x") : QString());
        m_pCollections->InsertItem(m_pCollections->GetItemCount(), text, std::uint64_t(item), exists ? 0 : 1);
    }
}

// Reads the member, not the check box, so the caller has to transfer the data first.
void KxLoadArchiveDialog::EnableCollections()
{
    for (const int id : {kFolderEdit, kCollectionList}) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_bData != 0);
    }
}

void KxLoadArchiveDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kDataCheck, m_bData);
}

void KxLoadArchiveDialog::OnDataClicked()
{
    UpdateData(true);
    EnableCollections();
}

// Lists the ticked rows whose target exists, each name followed by a line break; the result is
// empty when nothing would be overwritten. The row text of a collection also holds the item's
// title, so its bare file name comes from found through the key.
QString KxLoadArchiveDialog::ExistingTicked(KxListCtrl& list, bool collections, const KxArchiveUnpack::ItemNames& found)
{
    QString names;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (!list.GetCheck(row) || list.GetItemText(row, 1).isEmpty()) continue;
        names += (collections ? found[std::size_t(list.GetKey(row))] : list.GetItemText(row, 0)) + QLatin1Char('\n');
    }
    return names;
}

// Goes on after a failed move; the result is true only when all moves worked. An item is flagged
// in taken only if its own file was put in place, so a failed one is not loaded anew.
bool KxLoadArchiveDialog::MoveTicked(KxCollectionTakeOver::Taken& taken)
{
    bool moved = true;
    const QStringList& files = m_Unpack.GetOtherFiles();
    for (int row = 0; row < m_pFiles->GetItemCount(); ++row) {
        if (m_pFiles->GetCheck(row))
            moved = m_Unpack.MoveFile(files[int(m_pFiles->GetKey(row))], m_Unpack.GetTargetFolder()) && moved;
    }
    if (!m_bData || m_Items.GetCollectionFolder().isEmpty()) return moved;
    const KxArchiveUnpack::ItemNames& found = m_Unpack.GetCollectionFiles();
    for (int row = 0; row < m_pCollections->GetItemCount(); ++row) {
        if (!m_pCollections->GetCheck(row)) continue;
        const auto item = std::size_t(m_pCollections->GetKey(row));
        // Under the configuration's own name, which the collection is loaded from, whatever case the archive has.
        const QString name = QFileInfo(m_Items.GetItem(int(item)).path).fileName();
        const bool put = m_Unpack.MoveFile(found[item], m_Items.GetCollectionFolder(), name);
        taken[item] = put;
        moved = put && moved;
    }
    return moved;
}

// Asks only when a ticked collection meets something to lose: object types with modified projects,
// or resources with undo steps in the drawing's sheets. Otherwise it agrees without a question.
bool KxLoadArchiveDialog::AcceptUndoLoss()
{
    if (!m_bData) return true;
    bool resources = false;
    bool objectTypes = false;
    for (int row = 0; row < m_pCollections->GetItemCount(); ++row) {
        if (!m_pCollections->GetCheck(row)) continue;
        const auto item = int(m_pCollections->GetKey(row));
        // Every item numbered up to kLayers counts as a resource here, so this test depends on the
        // order of the items in KxArchiveItems.
        resources = resources || item <= KxArchiveItems::kLayers;
        objectTypes = objectTypes || item == KxArchiveItems::kObjectTypes;
    }
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    const bool projects = objectTypes && app && app->GetCoorModifiedCount() > 0;
    const bool plans = resources && doc && doc->GetSheetsCanUndo() > 0;
    if (!projects && !plans) return true;
    // Picks the wording: 0 for projects only, 1 for plans only, 2 for both.
    const int places = projects && plans ? 2 : (plans ? 1 : 0);
    return m_Feedback.Ask(QString::fromLatin1(kxarchive::kModule), kxarchive::kLoadCaption, kxarchive::kQuestionPicture,
                          0, kxarchive::Text(kxarchive::kUndoLostQuestion),
                          kxarchive::TextPart(kxarchive::kUndoLostPlaces, places)) == 1;
}

// Both questions come before the first move, so a refusal leaves the dialog open with no file
// moved. Run comes after the moves, as it loads the collections from the files just put in place.
void KxLoadArchiveDialog::OnOK()
{
    UpdateData(true);
    QString existing = ExistingTicked(*m_pFiles, false, m_Unpack.GetCollectionFiles());
    if (m_bData) {
        const QString collections = ExistingTicked(*m_pCollections, true, m_Unpack.GetCollectionFiles());
        // Each part already ends in a line break, so the extra one puts a blank line between
        // project files and collections.
        if (!existing.isEmpty() && !collections.isEmpty()) existing += QLatin1Char('\n');
        existing += collections;
    }
    if (!KxArchiveUnpack::AskOverwrite(existing, m_Feedback) || !AcceptUndoLoss()) return;
    KxCollectionTakeOver::Taken taken{};
    // A failed move is only traced; the dialog still ends with IDOK, and Run takes over the items
    // that did arrive.
    if (!MoveTicked(taken)) kxw::Trace(QStringLiteral("ImExDlg.LoadArchive: not every file could be put in place"));
    m_TakeOver.Run(taken);
    // The size and the column factors are read back from the live controls, as the user may have
    // changed them since OnInitDialog.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactorFiles = m_pFiles->GetFactor();
    m_dFactorCollections = m_pCollections->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}

KXW_MAP(KxLoadArchiveDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxLoadArchiveDialog::kDataCheck, &KxLoadArchiveDialog::OnDataClicked);
