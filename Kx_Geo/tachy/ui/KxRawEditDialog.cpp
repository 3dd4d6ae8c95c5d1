/*
 * Edits the stations of a KxRawData in a tree whose root stands for the job, followed by one item
 * per station and one for a new station. m_current names the item on view: a station index, or a
 * negative value for root and new. A station is edited as the copy m_edit together with the text
 * fields, and CommitStation writes it back when the item is left, when the readings dialog ends
 * with OK and when the dialog closes. m_filling is set while code changes controls, so that their
 * notifications are not taken for user input.
 */
#include "tachy/ui/KxRawEditDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "platform/KxTreeCtrl.h"
#include "objects/KxObjectTypes.h"
#include "rawfile/KxRawType.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxRawFileImport.h"
#include "tachy/ui/KxRawTargetDialog.h"
#include "staves/ui/KxTreeImages.h"
#include "utilities/KxNumbers.h"
#include "tachy/ui/KxTachyDialogReports.h"

#include <QPainter>
#include <QTreeWidgetItem>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
/// The tree's pictures in one size: the field book open and closed (the selected root and the root), a set-up
/// (a tripod) and a new station (a plus sign).
QImage RawEditTreeStrip(int width, int height)
{
    // Four cells side by side: 0 open book, 1 closed book, 2 tripod, 3 plus sign. RebuildTree
    // passes these positions as image numbers, so the order must match there.
    QImage strip(4 * width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::black);
    const QColor cover(0, 90, 170);
    painter.fillRect(QRect(width + 2, 1, width - 5, height - 3), cover);
    painter.drawRect(QRect(width + 2, 1, width - 5, height - 3));
    const QRect open(1, 2, width - 3, height - 5);
    painter.fillRect(open, QColor(250, 250, 230));
    painter.drawRect(open);
    painter.drawLine(open.center().x(), open.top(), open.center().x(), open.bottom());
    KxTreeImages::DrawTripod(painter, QRect(2 * width, 0, width, height), QColor(200, 0, 0));
    const QPoint centre(3 * width + width / 2, height / 2);
    painter.setPen(QPen(QColor(0, 140, 0), std::max(2, width / 6)));
    painter.drawLine(centre.x() - width / 3, centre.y(), centre.x() + width / 3, centre.y());
    painter.drawLine(centre.x(), centre.y() - height / 3, centre.x(), centre.y() + height / 3);
    return strip;
}
} // namespace

KXW_REGISTER_RESOURCES(KxRawEditDialog)
{
    using D = KxRawEditDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Two of the texts below carry meaning for the code: 22010 in m_fileName marks data without a
    // file, and the two parts of 22011 are picked by m_sort.
    KxTreeImages::Register(r, module, D::kTreeImages, &RawEditTreeStrip);
    r.AddString(module, 22010, QStringLiteral("Unbenannt"));
    r.AddString(module, 22011, QStringLiteral("<< S&ortiert|<< Uns&ortiert"));
    r.AddString(module, 22013, QStringLiteral("Messwerte speichern"));
    r.AddString(module, 22022, QStringLiteral("Messwerte wurden geändert oder neu eingegeben. Möchten Sie die Werte "
                                              "speichern?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, 22027, QStringLiteral("Feldbuch"));
    r.AddString(module, 22028, QStringLiteral("Neu"));
    Dlg d(D::kTemplateId, u"Tachymetermessung bearbeiten");
    d.font(u"Microsoft Sans Serif", 8).size(320, 190);
    d.placeholder(D::kTreeId, Kind::Tree).at(7, 7, 110, 156);
    d.button(D::kSortId, u"<< S&ortiert").at(7, 169, 60, 14);
    // The job panel (root item).
    d.group(21993, u"Projekt").at(124, 5, 189, 46);
    d.label(21997, u"&Projekt").at(130, 18, 50, 8);
    d.edit(D::kJobNameId).at(184, 16, 120, 12);
    d.label(21999, u"&Trupp").at(130, 34, 50, 8);
    d.edit(D::kJobTextId).at(184, 32, 60, 12);
    d.group(21994, u"Format von Datum und Zeit").at(124, 55, 189, 46);
    d.label(22042, u"&Datum").at(130, 68, 50, 8);
    d.dropList(D::kDateFormatId).at(184, 66, 120, 60);
    d.label(22043, u"&Zeit").at(130, 84, 50, 8);
    d.dropList(D::kTimeFormatId).at(184, 82, 120, 60);
    d.button(D::kLoadId, u"&Laden...").at(124, 108, 60, 14);
    d.button(D::kSaveId, u"&Speichern...").at(190, 108, 60, 14);
    d.edit(D::kFileId, u"", Style(ws::EsReadOnly)).at(124, 128, 189, 12);
    // The station panel.
    d.group(21995, u"Standpunkt").at(124, 5, 189, 76);
    d.label(22004, u"&Name").at(130, 18, 70, 8);
    d.edit(D::kNameId).at(204, 16, 100, 12);
    d.label(22007, u"Instrumenten&höhe (m)").at(130, 34, 70, 8);
    d.edit(D::kHeightId).at(204, 32, 50, 12);
    d.label(22038, u"&Instrument (0-99)").at(130, 50, 70, 8);
    d.edit(D::kInstrumentId).at(204, 48, 30, 12);
    d.button(D::kPointTypeId, u"&Punktart...").at(130, 64, 70, 14);
    d.label(D::kPointTypeShownId, u"").at(204, 67, 100, 8);
    d.button(D::kDeleteId, u"&Löschen").at(124, 88, 60, 14);
    d.defButton(D::kToReadingsId, u"&Zur Messung >>").at(233, 88, 80, 14);
    d.button(IDCANCEL, u"Schließen").at(253, 169, 60, 14);
    r.AddDialog(module, d);
}

namespace
{
constexpr int kRawEditNameLength = 16;
constexpr double kRawEditNoHeight = 99999.0; // mm: not given
// Both panels occupy the same area and ShowPanels switches between them by these lists. A control
// added to one panel must be entered in its list, or it stays visible over the other.
const int kRawEditJobPanel[] = {21993, 21997, 21996, 21999, 21998, 21994, 21961, 22042, 21962, 22043, 22001, 22002, 22000};
const int kRawEditStationPanel[] = {21995, 22003, 22004, 22006, 22007, 22037, 22038, 22039, 22040, 22008, 22009};

/// A typed name right-aligned in 16 characters, its trailing blanks dropped.
QString RawEditName(const QString& typed)
{
    // Cut first, then padded: "P1" becomes 14 blanks and "P1", and a name of 20 characters loses
    // its last four. An empty field gives 16 blanks, the same name ShowStation gives a new
    // station.
    return typed.trimmed().left(kRawEditNameLength).rightJustified(kRawEditNameLength);
}

/// The instrument height field (m) in mm; empty or outside -9.999 to 99.999 m: not given.
double RawEditHeight(const QString& field)
{
    if (field.trimmed().isEmpty())
        return kRawEditNoHeight;
    // The limits are compared in metres, before the conversion: 1.534 gives 1534 mm, while 120
    // gives the value for "not given".
    const double metres = GetDouble(field, 0, 0, 1);
    return metres < -9.999 || metres > 99.999 ? kRawEditNoHeight : metres * 1000;
}

/// The instrument number field; empty or 100 and more: 0.
int RawEditInstrument(const QString& field)
{
    // The range is tested on the 64-bit value, so a very long number is refused before the
    // narrowing cast; negative numbers give 0 too.
    const int64_t number = GetInt(field);
    return number < 0 || number > 99 ? 0 : static_cast<int>(number);
}
} // namespace

KXW_MAP(KxRawEditDialog, KxDialog)
    .onNotify(KxRawEditDialog::kTreeId, kxw::TreeCtrl::kSelChanged, &KxRawEditDialog::OnTreeSelChanged)
    .onCommand(KxRawEditDialog::kLoadId, &KxRawEditDialog::OnLoad)
    .onCommand(KxRawEditDialog::kSaveId, &KxRawEditDialog::OnSave)
    .onCommand(KxRawEditDialog::kSortId, &KxRawEditDialog::OnSortToggle)
    .onCommand(KxRawEditDialog::kDeleteId, &KxRawEditDialog::OnDelete)
    .onCommand(KxRawEditDialog::kToReadingsId, &KxRawEditDialog::OnToReadings)
    .onCommand(KxRawEditDialog::kPointTypeId, &KxRawEditDialog::OnPointType)
    .onControl(kxm::EN_CHANGE, KxRawEditDialog::kNameId, &KxRawEditDialog::OnNameChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRawEditDialog::kDateFormatId, &KxRawEditDialog::OnFormatChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRawEditDialog::kTimeFormatId, &KxRawEditDialog::OnFormatChanged)
    .onUpdateUI(KxRawEditDialog::kDeleteId, &KxRawEditDialog::OnUpdateDelete)
    .onUpdateUI(KxRawEditDialog::kToReadingsId, &KxRawEditDialog::OnUpdateToReadings);

KxRawEditDialog::KxRawEditDialog(KxRawData* data, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pData(data)
{
    // The text for "untitled" doubles as the mark that no file is known yet: OnSave and AskSave
    // compare m_fileName with it. Job name and text are taken over along with a file name.
    m_fileName = kxtachy::Text(22010);
    if (m_pData && !m_pData->GetFileName().isEmpty()) {
        m_fileName = m_pData->GetFileName();
        m_jobName = m_pData->GetJobName();
        m_jobText = m_pData->GetJobText();
    }
}

KxRawEditDialog::~KxRawEditDialog() = default;

int KxRawEditDialog::Run(Wnd* parent, KxProject* project)
{
    // The order of these locals matters: they are destroyed in reverse, so the dialog goes before
    // the data it points to, and the data before its feedback. The result is 1 however the dialog
    // was closed.
    KxDialogFeedback feedback;
    KxRawData data(feedback, &kxtachy::DialogReports());
    kxtachy::SetDialogServices(data);
    data.SetProject(project);
    KxRawEditDialog dialog(&data, parent);
    dialog.DoModal();
    return 1;
}

bool KxRawEditDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("FMTDATE"), &m_dateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &m_timeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
    m_pTree = std::make_unique<TreeCtrl>();
    ReplaceControl(kTreeId, m_pTree.get());
    KxDialog::OnInitDialog();
    KxTreeImages::Install(*m_pTree, kTreeImages);
    // The format lists must be filled before UpdateData(false), which selects their entries by
    // index; an index into an empty list selects nothing.
    for (const auto& [id, text] : {std::pair{int(kDateFormatId), 21963u}, std::pair{int(kTimeFormatId), 21964u}})
        if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(id)))
            for (const QString& part : kxtachy::Text(text).split(u'|'))
                combo->AddString(part);
    UpdateData(false);
    SetTextOf(kSortId, kxtachy::Text(22011).section(u'|', 0, 0));
    RebuildTree();
    return m_pTree != nullptr;
}

void KxRawEditDialog::DoDataExchange(DataExchange& dx)
{
    // One exchange serves both panels, including the hidden one. Height and instrument stay text
    // here and are converted later, when a station is built.
    DDX_Text(dx, kJobNameId, m_jobName);
    DDX_Text(dx, kJobTextId, m_jobText);
    DDX_Text(dx, kFileId, m_fileName);
    DDX_Text(dx, kNameId, m_name);
    DDX_Text(dx, kInstrumentId, m_instrument);
    DDX_Number(dx, kHeightId, m_height, 1);
    DDX_CBIndex(dx, kDateFormatId, m_dateFormat);
    DDX_CBIndex(dx, kTimeFormatId, m_timeFormat);
}

void KxRawEditDialog::RebuildTree()
{
    if (!m_pTree)
        return;
    // Deleting and inserting items can change the selection; the flag keeps OnTreeSelChanged from
    // committing or loading a station in the middle of it.
    m_filling = true;
    const int64_t remembered = m_current;
    m_pTree->DeleteAllItems();
    TreeCtrl::Item root = m_pTree->InsertItem(kxtachy::Text(22027), kRootItem, nullptr, 1, 0);
    if (m_pData)
        for (int64_t i = 0; i < m_pData->GetStationCount(); ++i) {
            // Each item carries the station's index in the data, not its place in the tree.
            // m_current therefore stays valid when the sorting changes.
            const int64_t index = m_sort ? m_pData->GetSortedIndex(i) : i;
            m_pTree->InsertItem(m_pData->GetStation(index)->GetName().trimmed(), index, root, 2, 2);
        }
    m_pTree->InsertItem(kxtachy::Text(22028), kNewItem, root, 3, 3);
    TreeCtrl::Expand(root);
    m_filling = false;
    SelectTreeItem(remembered);
}

bool KxRawEditDialog::SelectTreeItem(int64_t item)
{
    TreeCtrl::Item found = m_pTree ? m_pTree->FindItem(item) : nullptr;
    if (found) {
        // The earlier value is put back rather than false, so a call made while the flag is
        // already set does not clear it for the caller.
        const bool filling = m_filling;
        m_filling = true;
        m_pTree->SelectItem(found);
        m_filling = filling;
    }
    ShowPanels();
    return found != nullptr;
}

void KxRawEditDialog::ShowPanels()
{
    // Depends on m_current and not on the tree's selection, so m_current must be up to date before
    // this is called.
    const bool job = m_current == kRootItem;
    for (int id : kRawEditJobPanel)
        if (Wnd* w = GetDlgItem(id))
            w->ShowWindow(job ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (int id : kRawEditStationPanel)
        if (Wnd* w = GetDlgItem(id))
            w->ShowWindow(job ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxRawEditDialog::OnTreeSelChanged(NMHDR*, LRESULT*)
{
    if (m_filling || !m_pTree)
        return;
    const int64_t next = TreeCtrl::GetItemData(m_pTree->GetSelectedItem());
    kxw::Trace(QStringLiteral("RawDlgs.OnTreeClick: From station %Id -> %Id"), m_current, next);
    // The old station is committed first, because ShowStation overwrites m_edit and the fields.
    // m_current changes after that and before SelectTreeItem, whose ShowPanels reads it.
    if (m_current != kRootItem)
        CommitStation(m_current);
    TakeFields();
    ShowStation(next);
    m_current = next;
    // A rename rebuilt the tree on the old item: the chosen one is selected again.
    SelectTreeItem(next);
}

void KxRawEditDialog::EnsureLoaded(KxRawStation& station)
{
    // State 0 means the readings are still to be loaded. The selection is reset so that PostLoad
    // finds this station selected. This has to happen before CopyStation, which would mark a copy
    // without readings as loaded.
    if (station.GetState() != 0)
        return;
    m_pData->SelectAll(0);
    station.Select(true);
    m_pData->PostLoad(0, 0, 0.0, 100.0, nullptr, 0, nullptr);
}

std::unique_ptr<KxRawStation> KxRawEditDialog::CopyStation(const KxRawStation& station, const QString& name,
                                                           const tag_OBJINFO& info)
{
    // Name and info enter through the constructor, which is why a rename builds a new station
    // around the old readings. Each reading is inserted at the current count, so their order is
    // kept.
    auto copy = std::make_unique<KxRawStation>(name, info, 0, 0);
    for (int64_t i = 0; i < station.GetReadingCount(); ++i) {
        KxRawReading reading;
        station.GetReading(i, &reading);
        copy->InsertReading(copy->GetReadingCount(), reading);
    }
    // A copy never has state 0: once it is stored, EnsureLoaded leaves it alone and does not load
    // over edited readings.
    copy->SetState(station.GetState() == 0 ? 1 : station.GetState());
    return copy;
}

void KxRawEditDialog::ShowStation(int64_t item)
{
    if (!m_pData)
        return;
    // Root and new item are negative and have no station; they get blank fields and an empty edit
    // station.
    KxRawStation* station = item >= 0 ? m_pData->GetStation(item) : nullptr;
    if (!station) {
        m_name.clear();
        m_height.clear();
        m_instrument.clear();
        m_info = tag_OBJINFO{};
        m_edit = std::make_unique<KxRawStation>(QString(kRawEditNameLength, u' '), m_info, 0, 0);
    } else {
        EnsureLoaded(*station);
        // Work goes on in a copy, so the data keeps the stored station until CommitStation.
        m_edit = CopyStation(*station, station->GetName(), station->GetInfo());
        m_info = station->GetInfo();
        m_name = station->GetName().trimmed();
        m_instrument = QString::number(station->GetFirstInstrument());
        const double ih = station->GetInstrumentHeight();
        // Heights from 99998.5 mm up count as not given and leave the field empty, which
        // RawEditHeight turns into 99999.0 again. A height of 1534 mm is shown as 1.534.
        m_height = ih >= 99998.5 ? QString() : FormatDouble(ih / 1000, 3);
    }
    SetTextOf(kPointTypeShownId, KxObjectTypes::CodeFromObjInfo(m_info));
    // Filling the name field raises its change message. When the selection moves, m_current still
    // names the old item here, so without the flag OnNameChanged would give that item the new
    // station's name.
    m_filling = true;
    UpdateData(false);
    m_filling = false;
}

bool KxRawEditDialog::TakeFields()
{
    // On false the members hold the last accepted values. OnSave, AskSave and OnToReadings stop
    // then, while BuildEditStation goes on with those values.
    if (UpdateData(true))
        return true;
    // A refused field shows the value kept again.
    UpdateData(false);
    return false;
}

void KxRawEditDialog::BuildEditStation()
{
    TakeFields();
    auto built = std::make_unique<KxRawStation>(RawEditName(m_name), m_info, 0, 0);
    if (m_edit) {
        built = CopyStation(*m_edit, RawEditName(m_name), m_info);
        // Height and instrument must follow the copy: CopyStation takes over name, info, readings
        // and state, and knows nothing of the fields.
        built->SetInstrumentHeight(RawEditHeight(m_height));
        built->SetInstrument(static_cast<int>(GetInt(m_instrument)));
    }
    m_edit = std::move(built);
}

int KxRawEditDialog::CommitStation(int64_t item)
{
    // Returns 0 when an existing station is gone or has no readings, which keeps OnCancel from
    // closing; the root has nothing to commit and gives 1.
    if (item == kRootItem || !m_pData)
        return 1;
    BuildEditStation();
    if (item >= 0) {
        KxRawStation* station = m_pData->GetStation(item);
        if (!station || m_edit->GetReadingCount() == 0)
            return 0;
        // Compared while the data still holds the old record. The tree is rebuilt for a rename
        // because label and sorted place may both change.
        const bool renamed = station->GetName() != m_edit->GetName();
        if (!m_edit->IsEqual(*station)) {
            // SetStation takes ownership of m_edit, so a second copy is made first and the dialog
            // can go on editing the same station.
            std::unique_ptr<KxRawStation> fresh = CopyStation(*m_edit, m_edit->GetName(), m_edit->GetInfo());
            m_pData->SetStation(item, std::move(m_edit));
            m_edit = std::move(fresh);
        }
        if (renamed)
            RebuildTree();
        return 1;
    }
    // A new station is handed over with index -1 once it has readings. m_edit then starts again
    // under the same name but empty, so committing the new item a second time adds nothing.
    // Without readings nothing is stored and closing is not held up.
    if (m_edit->GetReadingCount() > 0) {
        const QString name = m_edit->GetName();
        m_pData->SetStation(-1, std::move(m_edit));
        m_edit = std::make_unique<KxRawStation>(name, m_info, 0, 0);
        RebuildTree();
    }
    return 1;
}

void KxRawEditDialog::OnNameChanged()
{
    if (m_filling || m_current < 0 || !m_pTree)
        return;
    // The tree label follows the typing at once, while the stored name changes at the commit. An
    // empty field leaves the last label, and the item for a new station keeps its own text.
    const QString name = GetTextOf(kNameId).trimmed();
    if (name.isEmpty() || !m_edit)
        return;
    if (TreeCtrl::Item item = m_pTree->FindItem(m_current))
        item->setText(0, name);
}

void KxRawEditDialog::OnFormatChanged()
{
    TakeFields();
}

void KxRawEditDialog::OnDelete()
{
    if (!m_pData)
        return;
    if (m_current < 0) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    // The edit copy is dropped and the root made current before the removal. RebuildTree selects
    // m_current again, and the removed index must not be reselected or committed later.
    m_edit.reset();
    const int64_t removed = m_current;
    m_current = kRootItem;
    m_pData->SetStation(removed, nullptr);
    RebuildTree();
    ShowPanels();
}

void KxRawEditDialog::OnUpdateDelete(CmdUI* ui)
{
    ui->Enable(m_current != kRootItem && m_edit && !GetTextOf(kNameId).trimmed().isEmpty() &&
               m_edit->GetReadingCount() > 0);
}

void KxRawEditDialog::OnUpdateToReadings(CmdUI* ui)
{
    ui->Enable(!GetTextOf(kNameId).trimmed().isEmpty());
}

void KxRawEditDialog::OnToReadings()
{
    if (!m_pData || m_current == kRootItem) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    if (!TakeFields())
        return;
    // The readings dialog receives the station under the typed name and chosen point type, though
    // neither has been committed yet.
    m_edit = m_edit ? CopyStation(*m_edit, RawEditName(m_name), m_info)
                    : std::make_unique<KxRawStation>(RawEditName(m_name), m_info, 0, 0);
    KxRawStation* previous = nullptr;
    // For a new station the last one in the data is passed along as its predecessor, loaded first
    // so that its readings are there.
    if (m_current == kNewItem && m_pData->GetStationCount() > 0) {
        previous = m_pData->GetStation(m_pData->GetStationCount() - 1);
        EnsureLoaded(*previous);
    }
    // The height goes over in metres, so an empty field arrives as 99.999.
    KxRawTargetDialog readings(this, *m_edit, RawEditHeight(m_height) / 1000, RawEditInstrument(m_instrument),
                               previous);
    if (readings.DoModal() == IDOK) {
        if (std::unique_ptr<KxRawStation> changed = readings.TakeStation())
            m_edit = std::move(changed);
        CommitStation(m_current);
        return;
    }
    // After a cancel the labels are read from the data again, which takes back a name that was
    // typed but not committed.
    RebuildTree();
}

void KxRawEditDialog::OnPointType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxDialogFeedback feedback(this);
    // The query works on a copy: if it is cancelled, m_info stays as it was. The chosen type
    // enters the station when m_edit is next built.
    tag_OBJINFO info = m_info;
    if (!types || !types->QueryPointInfos(GetTextOf(kNameId).trimmed(), &info, feedback))
        return;
    m_info = info;
    SetTextOf(kPointTypeShownId, KxObjectTypes::CodeFromObjInfo(m_info));
}

void KxRawEditDialog::OnSortToggle()
{
    if (m_current != kRootItem)
        BuildEditStation();
    // The caption names the order a click would bring: with m_sort 0 it offers the sorted list,
    // with 1 the unsorted one.
    m_sort = m_sort ? 0 : 1;
    SetTextOf(kSortId, kxtachy::Text(22011).section(u'|', m_sort, m_sort));
    RebuildTree();
}

int KxRawEditDialog::SaveTo(const QString& path, int mode)
{
    // The file is written from the data, so job name and text are put there first. Callers run
    // TakeFields beforehand to bring both members up to date.
    m_pData->SetJobName(m_jobName);
    m_pData->SetJobText(m_jobText);
    return m_pData->SaveFile(path, mode, m_dateFormat, m_timeFormat, 0.0, 100.0);
}

void KxRawEditDialog::OnSave()
{
    if (!m_pData || !TakeFields())
        return;
    const KxRawType types;
    const bool named = m_fileName != kxtachy::Text(22010);
    KxFileDialog dialog(0, QString(), named ? m_fileName : QString(), 0,
                        types.GetFilterDesc(0) + u'|' + types.GetFilter(0) + u'|', this);
    dialog.m_nFilterIndex = 1;
    dialog.m_pTitle = kxtachy::Text(22013);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    m_fileName = dialog.GetPathName();
    SetTextOf(kFileId, m_fileName);
    // A save mode of 0 from the file dialog is replaced by overwriting.
    SaveTo(m_fileName, dialog.m_SaveMode ? dialog.m_SaveMode : KxFileDialog::kSaveOverwrite);
}

int KxRawEditDialog::AskSave()
{
    if (!m_pData || !m_pData->GetModified())
        return 1;
    // Returns 1 when the caller may go on. Answer 1 saves, -2 goes on without saving, and anything
    // else stops the caller, as does a refused field.
    const std::int64_t answer = QueryBox(kxtachy::RawModule(), kTemplateId, 1100, 1, kxtachy::Text(22022));
    if (answer == -2)
        return 1;
    if (answer != 1 || !TakeFields())
        return 0;
    // With a known file the result of saving is passed on, so a 0 from SaveFile also keeps the
    // dialog open or stops the loading.
    if (m_fileName != kxtachy::Text(22010))
        return SaveTo(m_fileName, KxFileDialog::kSaveOverwrite);
    OnSave();
    return 1;
}

void KxRawEditDialog::OnLoad()
{
    // The question comes before the import, while the present data can still be saved. Afterwards
    // the job fields are read from the data and the tree is rebuilt for its stations.
    if (!m_pData || !AskSave())
        return;
    KxDialogFeedback feedback(this);
    if (!KxRawFileImport::Import(*m_pData, feedback))
        return;
    m_jobName = m_pData->GetJobName();
    m_jobText = m_pData->GetJobText();
    m_fileName = m_pData->GetFileName();
    UpdateData(false);
    RebuildTree();
}

void KxRawEditDialog::OnCancel()
{
    // Committing comes first so that AskSave sees a change still held in the fields. A station
    // that cannot be committed, or a cancelled question, leaves the dialog open, and the settings
    // are written once closing is certain.
    if (!CommitStation(m_current)) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    if (!AskSave())
        return;
    SaveINI(1);
    KxDialog::OnCancel();
}
