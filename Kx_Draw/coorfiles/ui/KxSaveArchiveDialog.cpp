// KxSaveArchiveDialog: the data collections that go into a hand-over archive.

#include "coorfiles/ui/KxSaveArchiveDialog.h"

#include "app/KxCoreServices.h"
#include "coorfiles/KxArchiveTexts.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxSaveArchiveDialog)
{
    // kList is only a placeholder here; OnInitDialog creates the real KxListCtrl under that id.
    // The group flag on kAllRadio starts the radio group whose position DoDataExchange stores, so
    // m_nOrigin is 0 for all visible data sets and 1 for the project folder. Swapping the two
    // radios would swap these meanings.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxSaveArchiveDialog::kTemplateId, u"Speichern zur Weitergabe")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(180, 200)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .label(KxSaveArchiveDialog::kArchiveLabel, u"Archiv")
                    .at(7, 7, 166, 8)
                    .edit(KxSaveArchiveDialog::kArchiveEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                    .at(7, 17, 166, 12)
                    .group(KxSaveArchiveDialog::kOriginGroup, u"")
                    .at(7, 34, 166, 64)
                    .check(KxSaveArchiveDialog::kDataCheck, u"&Mit Datensammlungen")
                    .at(13, 42, 150, 10)
                    .radio(KxSaveArchiveDialog::kAllRadio, u"&Alle sichtbaren Datensätze",
                           kxw::tpl::Group | kxw::tpl::TabStop)
                    .at(13, 56, 150, 10)
                    .radio(KxSaveArchiveDialog::kProjectRadio, u"&Nur aus Projektverzeichnis")
                    .at(13, 68, 150, 10)
                    .edit(KxSaveArchiveDialog::kFolderEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                    .at(13, 80, 154, 12)
                    .end()
                    .placeholder(KxSaveArchiveDialog::kList, kxw::Kind::ListView)
                    .at(7, 103, 166, 70)
                    .defButton(IDOK, u"OK")
                    .at(30, 179, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(100, 179, 50, 14));
}

KxSaveArchiveDialog::KxSaveArchiveDialog(const QString& archivePath, const QString& folder, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strArchivePath(archivePath), m_strFolder(folder),
      m_Items(KxArchiveItems::KindOfArchive(archivePath), KxCoreServices::Get())
{}

KxSaveArchiveDialog::~KxSaveArchiveDialog() = default;

bool KxSaveArchiveDialog::OnInitDialog()
{
    // The size at opening fills width and height first, so that they hold usable values before the
    // stored ones are loaded.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    // These calls name the variables and their keys. SaveINI(1) in OnOK lists none, so a new
    // setting has to be added here, before the section is loaded.
    LoadINI(QStringLiteral("DATA"), &m_bData);
    LoadINI(QStringLiteral("ORIGIN"), &m_nOrigin);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("SaveArchiveDialog"));
    // The bands have to exist before SetSize applies the stored size, because they decide how the
    // rows share the extra space.
    AddBands();
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);

    // FillList asks m_Items for its items and counts, so gathering comes first.
    m_Items.Gather();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        // Without a list window there is nothing to choose from; the dialog ends as cancelled
        // before the calls below use the list.
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxarchive::Text(kxarchive::kSaveColumns), m_dFactor);
    m_pList->SetListMode(1, 0);
    SetWindowText(kxarchive::TextPart(kxarchive::kSaveCaption, m_Items.GetKind()));
    SetDlgItemText(kArchiveEdit, m_strArchivePath);
    SetDlgItemText(kFolderEdit, m_Items.GetCollectionFolder());
    // The loaded settings go into the controls first; the enabling and the counts that follow work
    // from the same members.
    UpdateData(false);
    EnableControls();
    FillList();
    return true;
}

void KxSaveArchiveDialog::AddBands()
{
    // One band per row: the edits and the list take the extra width, the list the extra height; a band lays
    // its controls out from left to right, so the group box, which stretches, comes after the fixed ones.
    const int archiveBand = AddResizingBand(0);
    AddResizingCtrl(archiveBand, kArchiveLabel, 0);
    AddResizingCtrl(archiveBand, kArchiveEdit, 2);
    const int originBand = AddResizingBand(0);
    for (const int id : {kDataCheck, kAllRadio, kProjectRadio})
        AddResizingCtrl(originBand, id, 0);
    AddResizingCtrl(originBand, kOriginGroup, 2);
    const int folderBand = AddResizingBand(0);
    AddResizingCtrl(folderBand, kFolderEdit, 2);
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, IDOK, 1);
    AddResizingCtrl(buttonBand, IDCANCEL, 1);
}

// The first call inserts the rows; later calls rewrite only the count column, so ticks the user
// has changed survive a switch of the origin.
void KxSaveArchiveDialog::FillList()
{
    if (m_pList->GetItemCount() == 0) {
        for (int item = 0; item < KxArchiveItems::kItemCount; ++item) {
            // Items not offered get no row, so row and item numbers can differ: without item 0,
            // item 1 stands in row 0. The item number is therefore stored as the row's key, and
            // the other methods go through GetKey.
            if (!m_Items.IsOffered(item)) continue;
            const KxArchiveItems::Item& entry = m_Items.GetItem(item);
            const QString name = kxarchive::TextPart(kxarchive::kItemNames, item);
            const QString file = QFileInfo(entry.path).fileName();
            // The bar separates the columns. A collection with 12 entries gives "name (file)|12",
            // while the settings item has no count and leaves the second column empty.
            const QString text = item == KxArchiveItems::kSettings
                                     ? kxw::Format(QStringLiteral("%s (%s)|"), name, file)
                                     : kxw::Format(QStringLiteral("%s (%s)|%Id"), name, file,
                                                   m_Items.GetCount(item, m_nOrigin));
            m_pList->InsertItem(m_pList->GetItemCount(), text, std::uint64_t(item), entry.flag);
        }
    } else {
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            const auto item = int(m_pList->GetKey(row));
            if (item == KxArchiveItems::kSettings) continue;
            m_pList->SetItemText(row, 1, kxw::Format(QStringLiteral("%Id"), m_Items.GetCount(item, m_nOrigin)));
        }
    }
    // The folder matters only with collections wanted and the second radio chosen. It is set here
    // and not in EnableControls because both click handlers end in FillList.
    if (kxw::Wnd* folder = GetDlgItem(kFolderEdit)) folder->EnableWindow(m_bData && m_nOrigin == 1);
}

void KxSaveArchiveDialog::EnableControls()
{
    for (const int id : {kAllRadio, kProjectRadio, kList}) {
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_bData != 0);
    }
}

void KxSaveArchiveDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kDataCheck, m_bData);
    // Takes the id of the group's first radio and exchanges the zero-based position of the chosen
    // one.
    kxw::DDX_Radio(dx, kAllRadio, m_nOrigin);
}

void KxSaveArchiveDialog::OnDataClicked()
{
    UpdateData(true);
    EnableControls();
    FillList();
}

void KxSaveArchiveDialog::OnOriginClicked()
{
    // The members must be current before FillList counts by m_nOrigin. The origin does not affect
    // what EnableControls sets, so that call is not needed here.
    UpdateData(true);
    FillList();
}

void KxSaveArchiveDialog::OnListCheck(kxw::WPARAM state, kxw::LPARAM)
{
    const kxw::ListCheck change = kxw::ListCheck::decode(state);
    // At the end of a range change more than one row may have a new state, so the flags of all
    // rows are reread from their boxes. Otherwise the message's own row and state are enough.
    if (change.rangeEnd) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            m_Items.GetItem(int(m_pList->GetKey(row))).flag = m_pList->GetCheck(row) ? 1 : 0;
        return;
    }
    // A row number at or past the end of the list has no key to look up and is ignored.
    if (change.row < m_pList->GetItemCount()) m_Items.GetItem(int(m_pList->GetKey(change.row))).flag = change.state;
}

void KxSaveArchiveDialog::OnOK()
{
    UpdateData(true);
    // Size and column factor are taken from the live window and list, and must be in their members
    // before SaveINI writes them. Cancelling does not pass through here, so it leaves these
    // settings as they were.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}

qsizetype KxSaveArchiveDialog::CollectResourceFiles(QStringList& list)
{
    // Works from the members and the item flags, not from the controls, so it can run after the
    // dialog has closed.
    return m_Items.CollectResourceFiles(m_strFolder, m_bData, m_nOrigin, list);
}

KXW_MAP(KxSaveArchiveDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSaveArchiveDialog::kDataCheck, &KxSaveArchiveDialog::OnDataClicked)
    .onControl(kxm::BN_CLICKED, KxSaveArchiveDialog::kAllRadio, &KxSaveArchiveDialog::OnOriginClicked)
    .onControl(kxm::BN_CLICKED, KxSaveArchiveDialog::kProjectRadio, &KxSaveArchiveDialog::OnOriginClicked)
    .on(kxm::ListCheck, &KxSaveArchiveDialog::OnListCheck);
