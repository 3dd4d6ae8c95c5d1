/*
 * Shows the staff table as a tree and lets the user create, edit, remove, import and re-place
 * calibrations. A selection goes through OnTreeSelChanged, which sets m_current from the chosen
 * item, and then ShowCurrent, which fills the radios, value list, info text, pictures and buttons.
 * Handlers that change the table follow one order: change the table, rebuild the tree with
 * FillTree, then select an item, so that m_current again points to a set the table holds. Changes
 * stay in memory until OnCancel, the handler of the close button, has the table save them.
 */
#include "staves/ui/KxStavesDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "staves/KxStaves.h"
#include "staves/KxStavesTexts.h"
#include "staves/ui/KxStaffDialog.h"
#include "staves/ui/KxTreeImages.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <QPainter>
#include <QWidget>

namespace
{
// Scope numbers double as bit positions: 1 to 3 give 2 + 4 + 8 = 14, the scope mask of the record
// tables.
constexpr int kFirstTableScope = 1, kLastTableScope = 3;

// The payload of a data set is untyped, so the cast holds only for sets of the staves table. A
// null set or a set without payload gives null, and callers skip it.
KxStaff* StaffOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxStaff*>(set->GetData()) : nullptr;
}

double Now()
{
    KxTime now;
    return now.GetTime(0);
}
} // namespace

namespace
{
/// The tree's pictures in one size: a staff (its number) and a calibration sheet (a dated record).
QImage StavesTreeStrip(int width, int height)
{
    QImage strip(2 * width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    // In a 16 x 15 cell the bar is 4 pixels wide and starts at x = 6; the minimum of 3 keeps some
    // yellow between the two outlines.
    const int bar = std::max(3, width / 4);
    const QRect staff((width - bar) / 2, 1, bar, height - 2);
    painter.fillRect(staff, QColor(255, 220, 0));
    painter.setPen(Qt::black);
    // QPainter draws an outline one pixel beyond the width and height of its rectangle, so both
    // are reduced by one to stay on the filled bar.
    painter.drawRect(staff.adjusted(0, 0, -1, -1));
    for (int y = staff.top() + 2; y < staff.bottom(); y += 3)
        painter.drawLine(staff.left(), y, staff.left() + bar / 2, y);
    // The second cell starts at x = width. The order of the cells fixes the image indices that
    // FillTree uses: 0 for the staff, 1 for the sheet.
    KxTreeImages::DrawSheet(painter, QRect(width, 0, width, height), QColor(200, 0, 0));
    return strip;
}
} // namespace

KXW_REGISTER_RESOURCES(KxStavesDialog)
{
    using D = KxStavesDialog;
    KxTreeImages::Register(r, QStringLiteral(KXW_MODULE_NAME), D::kTreeImages, &StavesTreeStrip);
    kxw::Dlg d(D::kTemplateId, u"Nivellierlatten");
    d.font(u"Microsoft Sans Serif", 8).size(313, 206);
    // The tree placeholder, the two hidden labels and the list label only reserve places;
    // OnInitDialog puts the real controls there under the same ids.
    d.placeholder(D::kTree, kxw::Kind::Tree).at(7, 7, 95, 176);
    d.group(-1, u"Speicherort").at(108, 4, 90, 46);
    d.radio(D::kLokal, u"&Lokal", kxw::tpl::Group | kxw::tpl::TabStop).at(114, 15, 80, 10);
    d.radio(D::kRegional, u"&Regional").at(114, 26, 80, 10);
    d.radio(D::kGlobal, u"&Global").at(114, 37, 80, 10);
    d.end();
    d.label(22335, u"", kxw::tpl::Hidden).at(205, 7, 40, 44);
    d.label(22336, u"", kxw::tpl::Hidden).at(250, 7, 56, 44);
    d.label(D::kList, u"L").at(108, 56, 198, 82);
    d.label(D::kInfo, u"").at(108, 142, 198, 42);
    d.button(D::kNew, u"&Neu...").at(7, 187, 46, 14);
    d.button(D::kEdit, u"&Bearbeiten...").at(57, 187, 50, 14);
    d.button(D::kRemove, u"&Entfernen").at(111, 187, 46, 14);
    d.button(D::kAdd, u"&Hinzufügen...").at(161, 187, 50, 14);
    d.button(D::kReport, u"&Protokoll...").at(215, 187, 46, 14);
    d.button(IDCANCEL, u"Schließen").at(265, 187, 41, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // Hooks Run into the table, so table code can open the dialog without depending on this class.
    KxStaves::SetEditor(&KxStavesDialog::Run);
}

KXW_MAP(KxStavesDialog, KxDialog)
    .onNotify(KxStavesDialog::kTree, KxDataSetTreeCtrl::kSelChanged, &KxStavesDialog::OnTreeSelChanged)
    .onControlRange(kxm::BN_CLICKED, KxStavesDialog::kGlobal, KxStavesDialog::kLokal, &KxStavesDialog::OnScopeRadio)
    .onCommand(KxStavesDialog::kNew, &KxStavesDialog::OnNew)
    .onCommand(KxStavesDialog::kEdit, &KxStavesDialog::OnEdit)
    .onCommand(KxStavesDialog::kRemove, &KxStavesDialog::OnRemove)
    .onCommand(KxStavesDialog::kAdd, &KxStavesDialog::OnAdd)
    .onCommand(KxStavesDialog::kReport, &KxStavesDialog::OnReport);

// The table's current feedback is remembered in the initializer list, before the body replaces it
// with the dialog's own.
KxStavesDialog::KxStavesDialog(KxStaves& table, int number, const QPoint* position)
    : KxDialog(kTemplateId, nullptr), m_table(table), m_number(number), m_previousFeedback(&table.GetFeedback()),
      m_feedback(this)
{
    kxw::Trace(QStringLiteral("Staff.StavesDialog: ForStaff=%d"), number);
    if (position)
        SetTopLeft(position->x(), position->y(), nullptr);
    m_table.SetFeedback(&m_feedback);
}

KxStavesDialog::~KxStavesDialog()
{
    // m_feedback is destroyed with the dialog, so the table must be given its former feedback here
    // or it would keep a dangling pointer.
    m_table.SetFeedback(m_previousFeedback);
}

std::int64_t KxStavesDialog::Run(KxStaves& table, int number, const QPoint* position)
{
    KxStavesDialog dialog(table, number, position);
    return dialog.DoModal();
}

int KxStavesDialog::RadioOfScope(int scope)
{
    // Relies on the three radio ids being consecutive and rising with the scope: scope 1 gives
    // 22348 - 2 = 22346 (Global), scope 3 gives 22348 (Lokal). OnScopeRadio does the reverse.
    return kLokal - (kLastTableScope - scope);
}

bool KxStavesDialog::OnInitDialog()
{
    // The tree and both pictures take over their template controls before the base class
    // initializes the dialog; the value list is created only afterwards.
    m_tree = std::make_unique<KxDataSetTreeCtrl>();
    ReplaceControl(kTree, m_tree.get());
    ReplaceControl(22335, &m_one);
    ReplaceControl(22336, &m_two);
    const bool result = KxDialog::OnInitDialog();
    KxTreeImages::Install(*m_tree, kTreeImages);
    m_list = std::make_unique<KxListCtrl>();
    if (m_list->Create(unsigned(kList), this, nullptr)) {
        m_list->SetTitle(22324, 1.0);
        m_list->ShowTooltips(22332, 1);
    } else {
        // Without a list the dialog still runs; ShowCurrent tests m_list before each use.
        m_list.reset();
    }
    PrepareRadios();
    FillTree();
    // A wanted number is matched exactly, so nothing is selected when that staff is missing.
    // Without one, the search from 0 takes the first staff.
    if (m_number > 0)
        SelectNumber(m_number);
    else
        SelectFirstFrom(0);
    ShowCurrent();
    return result;
}

void KxStavesDialog::PrepareRadios()
{
    for (int scope = kFirstTableScope; scope <= kLastTableScope; ++scope) {
        kxw::Wnd* radio = GetDlgItem(RadioOfScope(scope));
        if (!radio)
            continue;
        if (!m_table.CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        // The arrow is appended to the text already there, so this must run once per dialog; a
        // second call would append it again.
        SetTextOf(RadioOfScope(scope), GetTextOf(RadioOfScope(scope)) + (m_table.CanWriteToScope(scope)
                                                                               ? QStringLiteral(" <->")
                                                                               : QStringLiteral(" <--")));
        QWidget* widget = radio->GetWidget();
        widget->setToolTip(m_table.GetOriginText(scope));
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The widget is also the context of the connection, so Qt drops the lambda, and with it
        // the captured pointers, when the radio is destroyed.
        QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [this, widget, scope](const QPoint& at) {
            OnScopeMenu(scope, widget->mapToGlobal(at));
        });
    }
}

void KxStavesDialog::OnScopeMenu(int scope, const QPoint& screen)
{
    const kxw::Wnd* radio = GetDlgItem(RadioOfScope(scope));
    const KxStaff* staff = CurrentStaff();
    if (!staff || !radio || !radio->IsWindowEnabled() || !radio->IsWindowVisible())
        return;
    // Number 0 is the standard staff; its storage place cannot be edited, which is told by a beep.
    if (staff->GetNumber() == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    const int number = staff->GetNumber();
    if (!m_table.EditLocation(m_current->GetName(), scope, screen, this))
        return;
    // The edit may have removed the current data set, so the pointer is dropped before the tree is
    // rebuilt. The number was read beforehand because the staff may be gone as well.
    m_current = nullptr;
    FillTree();
    SelectFirstFrom(number);
}

// Groups by comparing each staff only with the latest root, so calibrations of one number must
// follow each other in table order. With the numbers 3, 3, 7 the first 3 becomes a root, the
// second its child and 7 a new root. A root carries a data set itself: selecting it selects the
// first calibration of that number.
void KxStavesDialog::FillTree()
{
    if (!m_tree)
        return;
    m_tree->DeleteAllItems();
    KxDataSetTreeCtrl::Item root = nullptr;
    int rootNumber = -1;
    for (KxDataSet* set = m_table.GetNextDataSet(1, -1); set; set = m_table.GetNextDataSet(0, -1)) {
        const KxStaff* staff = StaffOfSet(set);
        if (!staff)
            continue;
        if (root && staff->GetNumber() == rootNumber) {
            m_tree->SetItemImage(m_tree->InsertItem(staff->GetDateText(), set, root), 1, 1);
            continue;
        }
        rootNumber = staff->GetNumber();
        QString text = kxw::Format(QStringLiteral("%04d"), rootNumber);
        if (rootNumber == 0)
            text += u' ' + kxstaves::TextPart(22331, 0);
        root = m_tree->InsertItem(text, set, nullptr);
        m_tree->SetItemImage(root, 0, 0);
    }
}

void KxStavesDialog::SelectSet(const KxDataSet* set)
{
    KxDataSetTreeCtrl::Item item = set && m_tree ? m_tree->FindItem(set)
                                             : nullptr;
    // Selecting an item that is already selected is not relied on to notify, so in that case the
    // handler is called directly. Either way m_current and the display are brought up to date,
    // also for a null set, which clears them.
    if (m_tree && item != m_tree->GetSelectedItem())
        m_tree->SelectItem(item); // notifies OnTreeSelChanged
    else
        OnTreeSelChanged();
}

void KxStavesDialog::SelectNumber(int number)
{
    for (KxDataSet* set = m_table.GetNextDataSet(1, -1); set; set = m_table.GetNextDataSet(0, -1)) {
        if (const KxStaff* staff = StaffOfSet(set); staff && staff->GetNumber() == number) {
            SelectSet(set);
            return;
        }
    }
    SelectSet(nullptr);
}

// Picks the neighbour after a removal: in a table ordered 3, 7, 12 a search from 8 selects 12, and
// a search from 13 falls back to 3. An empty table clears the selection.
void KxStavesDialog::SelectFirstFrom(int number)
{
    KxDataSet* first = nullptr;
    for (KxDataSet* set = m_table.GetNextDataSet(1, -1); set; set = m_table.GetNextDataSet(0, -1)) {
        const KxStaff* staff = StaffOfSet(set);
        if (!staff)
            continue;
        if (!first)
            first = set;
        if (staff->GetNumber() >= number) {
            SelectSet(set);
            return;
        }
    }
    SelectSet(first);
}

bool KxStavesDialog::OnTreeSelChanged()
{
    KxDataSetTreeCtrl::Item item = m_tree ? m_tree->GetSelectedItem() : nullptr;
    m_current = item ? KxDataSetTreeCtrl::GetItemSet(item) : nullptr;
    ShowCurrent();
    return true;
}

KxStaff* KxStavesDialog::CurrentStaff() const
{
    return StaffOfSet(m_current);
}

void KxStavesDialog::ShowCurrent()
{
    const KxStaff* staff = CurrentStaff();
    // One bit per scope that holds this key: a mask of 10 (2 + 8) enables Global and Lokal and
    // leaves Regional disabled. A non-null staff implies a non-null m_current, so the later uses
    // of m_current are guarded by it.
    const int scopes = staff ? m_table.GetScopesOfKey(m_current->GetName()) : 0;
    for (int scope = kFirstTableScope; scope <= kLastTableScope; ++scope) {
        SetCheckOf(RadioOfScope(scope), staff && m_current->GetScope() == scope ? 1 : 0);
        if (kxw::Wnd* radio = GetDlgItem(RadioOfScope(scope)))
            radio->EnableWindow((scopes & (1 << scope)) != 0);
    }
    if (m_list) {
        m_list->DeleteAllItems();
        if (staff)
            KxStaffDialog::FillValueList(*m_list, *staff);
    }
    SetTextOf(kInfo, staff ? KxStaffDialog::GetStaffInfoText(*staff, true) : QString());
    KxStaffPicture::ShowFor(staff ? staff->GetScales() : 1, m_one, m_two);
    // OnRemove checks only that a staff is selected, so disabling its button here is what protects
    // the standard staff 0 and scopes the table cannot write.
    const bool editable = staff && staff->GetNumber() != 0 && m_table.CanWriteToScope(m_current->GetScope());
    for (int id : {kEdit, kRemove})
        if (kxw::Wnd* button = GetDlgItem(id))
            button->EnableWindow(editable);
}

bool KxStavesDialog::RunStaffDialog(KxStaff& staff, bool isNew)
{
    KxStaffDialog dialog(staff, isNew, this);
    return dialog.DoModal() == IDOK;
}

void KxStavesDialog::OnNew()
{
    auto* staff = new KxStaff;
    // When the dialog was opened for a certain staff, that number is proposed; otherwise the one
    // after the highest number the table knows.
    staff->SetNumber(m_number > 0 ? m_number : m_table.GetMaxNumber() + 1);
    staff->SetDate(Now());
    staff->SetOwner(&m_table);
    if (!RunStaffDialog(*staff, true)) {
        // Until AddStaff is called the staff belongs to this method, so a cancelled dialog must
        // delete it.
        delete staff;
        return;
    }
    // A new staff has no calibration file yet: saving the table writes one.
    staff->SetModified(1);
    // Read after the dialog, where the user may have changed the number, and before AddStaff, so
    // that a refused staff is not touched again.
    const int number = staff->GetNumber();
    const bool added = m_table.AddStaff(staff);
    FillTree();
    if (added)
        SelectSet(staff->GetDataSet());
    else
        SelectNumber(number);
}

void KxStavesDialog::OnEdit()
{
    KxStaff* staff = CurrentStaff();
    if (!staff || staff->GetNumber() == 0)
        return;
    // The staff dialog proposes the current month; a cancelled dialog leaves the staff as it was.
    const double date = staff->GetDate();
    staff->SetDate(Now());
    if (!RunStaffDialog(*staff, false)) {
        staff->SetDate(date);
        return;
    }
    // The data set follows the staff's new number and month, unless that calibration exists in its scope.
    const int scope = m_current->GetScope();
    if (staff->GetKey() != m_current->GetName() && m_table.RenameDataSet(m_current, staff->GetKey()))
        staff->SetDataSet(m_table.GetDataSet(staff->GetKey(), scope));
    KxDataSet* edited = staff->GetDataSet();
    FillTree();
    SelectSet(edited);
}

void KxStavesDialog::OnRemove()
{
    const KxStaff* staff = CurrentStaff();
    if (!staff)
        return;
    // The number is read first because the staff goes with its data set; it then serves to find
    // the next staff to select.
    const int number = staff->GetNumber();
    m_table.DeleteDataSet(m_current, 1);
    m_current = nullptr;
    FillTree();
    SelectFirstFrom(number);
}

void KxStavesDialog::OnAdd()
{
    KxFileDialog dialog(1, QString(), QString(), 0, kxstaves::Text(22333), this);
    dialog.m_pTitle = kxstaves::Text(22334);
    dialog.m_pInitialDir = QFileInfo(m_table.GetFileName(m_table.GetDefaultScope(1))).absolutePath();
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    AddFromFile(dialog.GetPathName());
}

int KxStavesDialog::ScopeOfFolder(const QString& path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    // Compares whole folder paths as text, so another spelling of the same folder does not match
    // and gives the default scope. If two tables share a folder, the lower scope wins.
    for (int scope = 0; scope <= kLastTableScope; ++scope) {
        const QString table = m_table.GetFileName(scope);
        if (!table.isEmpty() && QFileInfo(table).absolutePath() == folder)
            return scope;
    }
    return m_table.GetDefaultScope(1);
}

void KxStavesDialog::AddFromFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A name giving 12 proposes staff 12; one giving 0 or 12345 lies outside the range and
    // proposes 9999.
    int number = int(GetInt(name));
    if (number < 1 || number > 9999)
        number = 9999;
    const int scope = ScopeOfFolder(path);
    // Checked before anything is loaded, so the user does not fill in the staff dialog for a scope
    // that cannot take the result.
    if (!m_table.CanWriteToScope(scope)) {
        QueryBox(kxstaves::Module(), kTemplateId, 1090, 0, kxstaves::Text(22347), path);
        return;
    }
    auto staff = std::make_unique<KxStaff>();
    staff->SetNumber(number);
    // Loading needs the full path, since the file may lie in any folder; once it has loaded, only
    // the bare file name is kept.
    staff->SetFileName(QFileInfo(path).absoluteFilePath());
    staff->SetOwner(&m_table);
    staff->SetScope(scope);
    staff->SetDate(Now());
    if (!staff->LoadCalibration(m_feedback))
        return;
    staff->SetFileName(name);
    if (!RunStaffDialog(*staff, true))
        return;
    const QString key = staff->GetKey();
    if (!m_table.AddDataSet(key, scope, staff.get(), 1))
        return;
    // The unique_ptr deletes the staff on each early return. It lets go only after the table has
    // accepted the staff, since both would otherwise own it.
    KxStaff* added = staff.release();
    FillTree();
    SelectSet(added->GetDataSet());
}

void KxStavesDialog::OnReport()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(1))
        m_table.ListStaves(*reports, nullptr);
}

void KxStavesDialog::OnScopeRadio(unsigned id)
{
    KxStaff* staff = CurrentStaff();
    if (!staff)
        return;
    // The radios run from "Global" (scope 1) up to "Lokal" (scope 3).
    const int scope = int(id) - kGlobal + kFirstTableScope;
    if (scope == m_current->GetScope())
        return;
    // The same key may exist in several scopes, with one of them shown in the tree. Swapping the
    // visible flags before FillTree makes the walk meet the chosen set instead of the current one.
    // OnCancel later makes this choice lasting.
    KxDataSet* chosen = m_table.GetDataSet(m_current->GetName(), scope);
    if (!chosen)
        return;
    m_current->SetVisible(0);
    chosen->SetVisible(1);
    FillTree();
    SelectSet(chosen);
}

void KxStavesDialog::OnCancel()
{
    kxw::Trace(QStringLiteral("Staff.OnCancel: ForStaff=%d"), m_number);
    if (m_number > 0) {
        const KxStaff* wanted = m_table.GetStaff(m_number);
        // A staff numbered 0 counts as missing too, because it is only the standard staff. Any
        // answer other than 1 keeps the dialog open.
        if ((!wanted || wanted->GetNumber() < 1) &&
            QueryBox(kxstaves::Module(), kTemplateId, 1090, 0, kxstaves::Text(22344), m_number) != 1)
            return;
    }
    // Both steps can end with -3, which returns before EndDialog and so leaves the dialog open
    // with its changes.
    if (m_table.MakeVisibilityPersistent() == -3)
        return;
    if (m_table.SaveModified(kxstaves::Text(m_number > 0 ? 22343 : 22342)) == -3)
        return;
    // Closing reports IDOK although it arrives through the cancel handler; Run passes this result
    // to its caller.
    EndDialog(IDOK);
}
