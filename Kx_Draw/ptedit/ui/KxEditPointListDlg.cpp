// KxEditPointListDlg: the point directory's window, its table over the point store, the lists and the apply.

#include "ptedit/ui/KxEditPointListDlg.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/ui/KxPtListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptedit/KxPointEditTexts.h"
#include "utilities/KxFeedback.h"

#include <QWidget>

namespace kxeditpointlist
{
// Shows the project's points in a table whose texts, ticks and edits live in a KxPointDirectory,
// while the list control's rows carry point indices as keys. Setting up the window loads the
// layout, builds the columns and inserts the keys; the control then asks OnRowRequest for the
// contents of a row. Edits and ticks go to the directory, and OnOK hands it the keys in table
// order to write into the project. Clicks in the table and in the view both set m_nHotPoint, and
// m_bBusy keeps CatchPoint quiet while a table click is handled.
const QString kSection = QStringLiteral("KxEditPointListDlg");
// Both minimums are in template units, not pixels; OnInitDialog converts them with xPixel and
// yPixel before they reach the widget.
constexpr int kMinWidth = 250;
constexpr int kMinHeight = 95;
/// Core settings: hyperlinks in the attribute columns, and how their paths are taken.
constexpr unsigned kLinksSetting = 56;
constexpr unsigned kRelativePathsSetting = 57;
} // namespace kxeditpointlist

KXW_REGISTER_RESOURCES(KxEditPointListDlg)
{
    using D = KxEditPointListDlg;
    // The list is only a placeholder here: CreateList puts the real control on the same id. A
    // control added to this template also needs an entry in SetUpBands if it is to follow a
    // resize.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkt-Verzeichnis")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(320, 200)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kListId, kxw::Kind::ListView)
                    .at(7, 7, 306, 164)
                    .button(D::kReportId, u"Protokoll...")
                    .at(7, 179, 60, 14)
                    .label(D::kStatusId, u"")
                    .at(72, 182, 110, 9)
                    .button(D::kObjectTypesId, u"&Objektarten...")
                    .at(186, 179, 70, 14)
                    .defButton(IDOK, u"OK")
                    .at(263, 179, 50, 14));
}

KXW_MAP(KxEditPointListDlg, KxTaskDialog)
    .onCommand(KxEditPointListDlg::kReportId, &KxEditPointListDlg::OnReport)
    .onCommand(KxEditPointListDlg::kObjectTypesId, &KxEditPointListDlg::OnObjectTypes)
    .on(kxm::ListRowRequest, &KxEditPointListDlg::OnRowRequest)
    .on(kxm::ListClick, &KxEditPointListDlg::OnListClick)
    .on(kxm::ListCheck, &KxEditPointListDlg::OnListCheck);

KxEditPointListDlg::KxEditPointListDlg(kxw::Wnd* parent, KxCoorBase* project)
    : KxTaskDialog(kTemplateId, parent), m_pDirectory(std::make_unique<KxPointDirectory>(*project))
{
    m_pBase = project;
    m_nWanted = kWantPoint;
    m_pOwnFeedback = std::make_unique<KxDialogFeedback>(this);
    m_pFeedback = m_pOwnFeedback.get();
    // Comes last because the window exists from here on and its handlers use m_pBase and the
    // feedback. Virtual calls made during this constructor reach the overrides of this class, but
    // not those of a class derived from it.
    Create(kTemplateId, parent);
}

KxEditPointListDlg::~KxEditPointListDlg()
{
    // Empties the control while the directory still exists. Members are destroyed in reverse order
    // of declaration, so m_pList also goes before m_pDirectory, which answers its row requests.
    if (m_pList) m_pList->DeleteAllItems();
}

KxReports* KxEditPointListDlg::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

bool KxEditPointListDlg::OnInitDialog()
{
    // The current size and the directory's factor go into the members first, so that they stand as
    // defaults when the section holds no entry.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_dFactor = m_pDirectory->GrownFactor(1.0);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColumnWidths);
    LoadINI(1, kxeditpointlist::kSection);
    // The bands are declared before SetSize applies the stored size, so that the controls already
    // know how to follow it.
    SetUpBands();
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(xPixel(kxeditpointlist::kMinWidth), yPixel(kxeditpointlist::kMinHeight));
    SetSize(m_nWidth, m_nHeight);
    // The object type table has no editor in this program.
    if (kxw::Wnd* types = GetDlgItem(kObjectTypesId)) types->EnableWindow(false);
    CreateList();
    // Without a list the window still opens, but empty; the handlers therefore test m_pList
    // themselves.
    if (!m_pList) return true;
    FillRows();
    // Kept apart from m_nHotPoint, which follows the clicks, because OnCancel needs the point that
    // was active at the start. A key is no row number once the table is sorted, hence the search
    // for the row; with no active point, row stays -1 and nothing is selected.
    m_nStartActive = m_pBase->GetActivePoint();
    m_nHotPoint = m_nStartActive;
    const int row = m_nStartActive >= 0 ? m_pList->SeekIndexOfKey(std::uint64_t(m_nStartActive)) : -1;
    if (row >= 0) m_pList->SetCurSel(row);
    m_pList->SetFocus(row);
    UpdateStatus();
    InitDraw(1);
    return true;
}

void KxEditPointListDlg::SetUpBands()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    const int bottom = AddResizingBand(0);
    for (const unsigned id : {unsigned(kReportId), unsigned(kObjectTypesId), unsigned(IDOK)})
        AddResizingCtrl(bottom, id, 1);
    AddResizingCtrl(bottom, kStatusId, 2);
}

void KxEditPointListDlg::CreateList()
{
    auto list = std::make_unique<KxPtListCtrl>();
    // The control moves into m_pList only after Create succeeded, so a non-null m_pList means a
    // list with a window.
    if (!list->Create(kListId, this, this)) return;
    m_pList = std::move(list);
    // The titles define the columns, so widths, sort modes and hyperlinks can only follow. Saved
    // widths come after the factor and replace the widths that result from it.
    m_pList->SetTitle(m_pDirectory->Titles(), m_dFactor);
    if (!m_strColumnWidths.isEmpty()) m_pList->SetColumnWidths(m_strColumnWidths);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        // Easting to height sort in a mode of their own, the other columns as text. The name
        // column gets the point array's own name comparison, so that the table orders names as the
        // points do.
        const bool numeric = column >= KxPointDirectory::kEastColumn && column <= KxPointDirectory::kHeightColumn;
        const KxListCore::CompareFn names = [](const QString& a, const QString& b) {
            return KxPointArray::CompareName(a, b);
        };
        m_pList->SetSortModus(column, numeric ? 3 : 2, 1, nullptr,
                              column == KxPointDirectory::kNameColumn ? names : nullptr);
    }
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    m_pList->AllowSelMenu(1, nullptr);
    KxCoreServices& core = KxCoreServices::Get();
    if (core.GetSetting(kxeditpointlist::kLinksSetting))
        for (int n = 0; n < m_pDirectory->AttributeColumns(); ++n)
            m_pList->EnableHyperlinks(KxPointDirectory::kFirstAttributeColumn + n, 1,
                                      core.GetSetting(kxeditpointlist::kRelativePathsSetting));
    m_pList->ShowPtTooltips(m_pDirectory->EditTitles(), KxPointDirectory::kCodeColumn);
}

void KxEditPointListDlg::FillRows()
{
    const std::int64_t count = m_pDirectory->RowCount();
    // Redraw stays off while the rows go in, so that the control is not repainted for each
    // insertion; it must be switched on again on the way out.
    m_pList->SetRedraw(false);
    m_pList->SetItemCount(int(count));
    for (std::int64_t k = 0; k < count; ++k)
        m_pList->InsertItem(int(k), QString(), std::uint64_t(m_pDirectory->KeyInStoreOrder(k)));
    m_pList->SetRedraw(true);
}

std::vector<std::int64_t> KxEditPointListDlg::KeysInTableOrder() const
{
    // The order follows the user's sorting: three points sorted downwards may give 2, 1, 0. Lists
    // and apply both work through the rows in this order. Without a list the result is empty.
    std::vector<std::int64_t> keys;
    if (!m_pList) return keys;
    keys.reserve(size_t(m_pList->GetItemCount()));
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        keys.push_back(std::int64_t(m_pList->GetKey(row)));
    return keys;
}

kxw::LRESULT KxEditPointListDlg::OnRowRequest(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (!m_pList) return 0;
    // The message carries the row's key, not its position, so the answer stays right after
    // sorting. Tick and visibility are read afresh on each request; 0 is returned only when there
    // is no list to fill.
    const std::int64_t key = std::int64_t(wParam);
    m_pList->SetItemInfo(std::uint64_t(key), m_pDirectory->RowText(key), -1, m_pDirectory->IsTicked(key) ? 1 : 0,
                         m_pBase->IsVisiblePoint(key) ? 1 : 0);
    return 1;
}

void KxEditPointListDlg::UpdateStatus()
{
    if (!m_pList) return;
    SetDlgItemText(kStatusId, QStringLiteral("%1 Punkte").arg(m_pList->GetItemCount()));
}

// ---- Editing ----------------------------------------------------------------------------------------------------

void KxEditPointListDlg::EditCell(int row, int column, const QString& text)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const std::vector<int> lengths = m_pDirectory->MaxLengths();
    // A column beyond the limits, or one with limit 0, takes the text uncut. With a limit of 8,
    // "Punkt-0001" is stored as "Punkt-00".
    const int length = size_t(column) < lengths.size() ? lengths[size_t(column)] : 0;
    m_pDirectory->SetCell(std::int64_t(m_pList->GetKey(row)), column, length > 0 ? text.left(length) : text);
    m_pList->RedrawItems(row, row);
}

void KxEditPointListDlg::EditInPlace(int row, int column)
{
    // The description cannot be edited in place. For the other columns the label is the section of
    // the same number in the '|' separated titles, counted from 0: column 2 of "a|b|c" gives "c".
    // When EditItem returns false, the directory is left untouched.
    if (column < 0 || column == KxPointDirectory::kDescriptionColumn || column >= m_pList->GetColumnCount()) return;
    QString text = m_pList->GetItemText(row, column);
    if (!m_pList->EditItem(row, column, m_pDirectory->EditTitles().section(u'|', column, column), &text)) return;
    EditCell(row, column, text);
}

// ---- The view and the table -------------------------------------------------------------------------------------

int KxEditPointListDlg::CatchPoint(std::int64_t index)
{
    // While OnListClick runs, m_bBusy is set and a point reported here is dropped, so the table
    // does not answer its own click. The result is 1 only when another point became the hot one; a
    // second click on the same point still selects its row.
    if (m_bBusy || index < 0 || !m_pList) return 0;
    const bool changed = index != m_nHotPoint;
    m_nHotPoint = index;
    int row = m_pList->SeekIndexOfKey(std::uint64_t(index));
    if (row < 0) row = 0;
    // A negative key state means that the key is held down.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    m_pList->SetCurSel(row);
    if (changed) NotifyChanged(0, nullptr);
    return changed ? 1 : 0;
}

void KxEditPointListDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || !m_pList) return;
    // Covers the in-place editor and ActivatePoint as well, so every way out of the code below
    // must reset it; otherwise CatchPoint would ignore the view from then on.
    m_bBusy = true;
    if (m_pList->IsHyperlinkColumn(click.column)) {
        const QString link = m_pList->GetHyperlink(click.row, click.column);
        if (KxListCore::IsHyperlink(link)) m_pList->ExecuteHyperlink(link);
    }
    if (click.kind == kxw::ListClick::DoubleClick) EditInPlace(click.row, click.column);
    const std::int64_t key = std::int64_t(m_pList->GetKey(click.row));
    // The project's active point and the preview change only when another row was hit; a second
    // click on the same row just opens its link or editor.
    if (key != m_nHotPoint) {
        m_nHotPoint = key;
        m_pBase->ActivatePoint(key);
        NotifyChanged(0, nullptr);
    }
    m_bBusy = false;
}

void KxEditPointListDlg::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // The closing message of a range sets no tick; it only triggers the redraw. Ticking 500 rows
    // as a range thus stores 500 ticks but redraws the preview once, while a single tick redraws
    // at once.
    if (!check.rangeEnd && m_pList)
        m_pDirectory->SetTick(std::int64_t(m_pList->GetKey(check.row)), check.state != 0);
    if (check.rangeEnd || check.single) {
        // No point has index -1, so the next click counts as a change even on the point clicked
        // before.
        m_nHotPoint = -1;
        NotifyChanged(0, nullptr);
    }
}

void KxEditPointListDlg::OnObjectTypes()
{
    m_pObjectTypes = KxCoreServices::Get().GetObjectTypes();
}

void KxEditPointListDlg::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double)
{
    if (!dc || !m_pList) return;
    // The caller's colour stands in for both when there are no layers to ask.
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->SelectBrush(QBrush(kxw::ColorFromRef(selection)));
    dc->SelectPen(QPen(kxw::ColorFromRef(selection), 1));
    // Circles never get smaller than 3 pixels in radius, so that they stay visible with a small
    // mark setting.
    const int radius = std::max(m_nMarkRadius, 3);
    const std::int64_t current = m_pList->GetCurSel() >= 0 ? std::int64_t(m_pList->GetKey(m_pList->GetCurSel())) : -1;
    KxPointArray* store = m_pBase->GetPointArray();
    const auto mark = [&](std::int64_t key) {
        double x = 0.0, y = 0.0, z = 0.0;
        // The validity word that GetPoint returns decides: a point without position bits gets no
        // mark, since its coordinates say nothing about a place.
        if (!store || !(store->GetPoint(key, &x, &y, &z) & KxPointArray::kPosition)) return;
        const QPoint at = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(at - QPoint(radius, radius), at + QPoint(radius, radius)));
    };
    // Walks the point indices, not the table rows. The current point is left out here and drawn
    // last, so that its circle lies on top where marks overlap.
    for (std::int64_t key = 0; key < m_pDirectory->RowCount(); ++key)
        if (key != current && m_pDirectory->IsTicked(key)) mark(key);
    if (current >= 0 && m_pDirectory->IsTicked(current)) {
        dc->SelectBrush(QBrush(kxw::ColorFromRef(active)));
        dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
        mark(current);
    }
    // The device context belongs to the caller, so it gets its pen and brush back.
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
}

// ---- Lists ------------------------------------------------------------------------------------------------------

bool KxEditPointListDlg::Report(int choice)
{
    KxReports* reports = Reports();
    if (!reports || !m_pList) return false;
    const std::vector<std::int64_t> keys = KeysInTableOrder();
    if (choice == kReportAll || choice == kReportTicked)
        return m_pDirectory->ReportDirectory(keys, choice == kReportTicked, *reports);
    if (choice == kReportChanged) return m_pDirectory->ReportChanges(keys, *reports);
    return false;
}

void KxEditPointListDlg::OnReport()
{
    const std::int64_t choice =
        Feedback().Ask(kxptedittexts::kModule, kxptedittexts::kDirectoryHelp, kxptedittexts::kQuestion, 0,
                       kxw::LoadString(kxptedittexts::kDirectoryReportChoice));
    // Any other answer ends quietly. A chosen list without rows is different: Report then returns
    // false and the user is told that nothing was done.
    if (choice != kReportAll && choice != kReportTicked && choice != kReportChanged) return;
    if (Report(int(choice))) {
        // A writer set through SetReports is filled but not shown. Reports() is not null here,
        // because Report returned true only after testing it.
        if (!m_pReports) Reports()->ShowListReport();
        return;
    }
    NothingDone(kxptedittexts::kModule);
}

// ---- The end ----------------------------------------------------------------------------------------------------

void KxEditPointListDlg::SaveLayout()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Without a list, factor and widths keep the loaded values, so saving does not wipe them.
    if (m_pList) {
        m_dFactor = m_pList->GetFactor();
        m_strColumnWidths = m_pList->GetColumnWidths();
    }
    SaveINI(1);
}

void KxEditPointListDlg::OnOK()
{
    if (!m_pList) return;
    const KxPointDirectory::ApplyResult result = m_pDirectory->ApplyList(KeysInTableOrder(), Feedback());
    if (result != KxPointDirectory::kApplied) {
        // RefusedKey can be negative when no single row is to blame; the selection then stays
        // where it is.
        const std::int64_t refused = m_pDirectory->RefusedKey();
        const int row = refused >= 0 ? m_pList->SeekIndexOfKey(std::uint64_t(refused)) : -1;
        if (row >= 0) m_pList->SetCurSel(row);
        m_pList->Invalidate();
        return;
    }
    EndTask();
    m_pBase->RefreshView(6);
    // Reads the size and the columns from the living window, so it must run before the base class
    // closes it.
    SaveLayout();
    KxTaskDialog::OnOK();
}

void KxEditPointListDlg::OnCancel()
{
    // Clicks in the table have already activated points in the project, so the start state is put
    // back; -1 means that no point was active then.
    if (m_nStartActive >= 0) m_pBase->ActivatePoint(m_nStartActive);
    else m_pBase->ClearActivated();
    SaveLayout();
    KxTaskDialog::OnCancel();
}

void KxEditPointListDlg::PostNcDestroy()
{
    // The rows go before the base class finishes the window's end. The destructor empties the list
    // again, which covers an object whose window never came this far.
    if (m_pList) m_pList->DeleteAllItems();
    KxTaskDialog::PostNcDestroy();
}

/// Registers the point directory as the dialog of the main view's "Punkt-Verzeichnis".
void KxDrawInstallPointDirectory()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxEditPointListDlg"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Returning null instead of a dialog means that no window opens for a missing project or
        // one without points. Otherwise the caller receives the raw pointer to the new dialog.
        if (!call.project || call.project->GetPointCount() < 1) return nullptr;
        return new KxEditPointListDlg(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
