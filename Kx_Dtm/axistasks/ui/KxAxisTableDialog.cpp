/*
 * Shows the alignments of a project as a table with tick boxes, in one of two forms that
 * m_bChooser tells apart: a modeless task over the view, or a chooser that ends with EndDialog.
 * FillList gives each row the alignment's index as its key, and Rows uses the keys to bring names,
 * descriptions and ticks back into collection order. KxAxisDirectory then does the actual listing,
 * deleting, copying, choosing or applying. m_pCurrent links table and view: row clicks and view
 * clicks set it, and Draw highlights it. Each way of closing saves the window size before the
 * window ends.
 */
#include "axistasks/ui/KxAxisTableDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QPen>
#include <QWidget>

namespace kxaxistabledialog
{
const QString kSection = QStringLiteral("KxAxisTableDialog");
// The only value of `flags` on which CatchCoords acts.
constexpr unsigned kLeftPress = 1;
constexpr unsigned kTitlesText = 16931;
constexpr unsigned kEditTitlesText = 16932;
constexpr unsigned kChooserCaptionText = 16933;
// Equal to the template's size in dialog units; OnInitDialog converts both values to pixels, so
// the window cannot be dragged smaller than its designed layout.
constexpr int kMinWidth = 250;
constexpr int kMinHeight = 112;
/// The preview's chords (pixels).
constexpr double kChordTolerance = 0.5;

// The column order is fixed by the code below: Rows reads the name from column 0 and the
// description from column 1, and CreateList supplies seven length limits.
QString Titles()
{
    return kxframework::Text(kTitlesText, QString::fromUtf8("Achsname      |Beschreibung          |Elemente "
                                                            "|Gradiente|Anfangsstation |Endstation    |Länge    "));
}

void WarningBeep()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
}
} // namespace kxaxistabledialog

KXW_REGISTER_RESOURCES(KxAxisTableDialog)
{
    using D = KxAxisTableDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Verzeichnis der Achsen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 112);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 236, 72);
    d.group(D::kTickedGroup, u"Selektierte Achsen").at(7, 82, 180, 26);
    d.button(D::kListing, u"&Protokoll...").at(12, 91, 54, 14);
    d.button(D::kDelete, QString::fromUtf8("&Löschen")).at(70, 91, 54, 14);
    d.button(D::kClipboard, u"&Auf Zw.ablage").at(128, 91, 54, 14);
    d.end();
    // An empty label between the group and OK; BuildBands gives it the same mode as the list,
    // while the buttons beside it get 0.
    d.label(D::kAnchor, QString()).at(190, 91, 2, 8);
    d.defButton(IDOK, u"OK").at(193, 91, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, kxaxistabledialog::kTitlesText, kxaxistabledialog::Titles());
    r.AddString(module, kxaxistabledialog::kEditTitlesText, QStringLiteral("Achsname|Beschreibung"));
    r.AddString(module, kxaxistabledialog::kChooserCaptionText, QStringLiteral("Auswahl einer Achse"));
}

KXW_MAP(KxAxisTableDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisTableDialog::kListing, &KxAxisTableDialog::OnListing)
    .onControl(kxm::BN_CLICKED, KxAxisTableDialog::kDelete, &KxAxisTableDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxAxisTableDialog::kClipboard, &KxAxisTableDialog::OnClipboard)
    .on(kxm::ListClick, &KxAxisTableDialog::OnListSelect)
    .on(kxm::ListCheck, &KxAxisTableDialog::OnListCheck);

// The modeless form: it has a project and creates its window at once.
KxAxisTableDialog::KxAxisTableDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* current, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_pCurrent(current)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

// The chooser form: no project is set and no window is created here. The flag must be known before
// OnInitDialog, which hides controls and sets the caption by it.
KxAxisTableDialog::KxAxisTableDialog(KxAxesFacade& axes, KxAxis* current)
    : KxTaskDialog(kTemplateId, nullptr), m_axes(axes), m_pCurrent(current), m_bChooser(true)
{
    m_nWanted = kWantAxis;
    SetHelpID(kTemplateId);
}

KxAxisTableDialog::~KxAxisTableDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisTableDialog::OnInitDialog()
{
    using namespace kxaxistabledialog;
    // The template's size and a factor of 2 are put into the fields first, as defaults. The three
    // named calls tie the fields to their settings, and the call with the section then reads them.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    m_factor = 2.0;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, kSection);
    // The bands are described before the base class initialises the dialog, and SetSize comes
    // after both, so the stored size is applied to a complete layout.
    BuildBands();
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    // The chooser only picks an alignment, so the buttons that act on ticked ones are hidden.
    if (m_bChooser) {
        SetWindowText(kxframework::Text(kChooserCaptionText, QStringLiteral("Auswahl einer Achse")));
        for (const int id : {int(kTickedGroup), int(kListing), int(kDelete), int(kClipboard)})
            if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    }
    CreateList();
    FillList();
    UpdateButtons();
    // Without a list the dialog has nothing to show and reports failure; FillList and
    // UpdateButtons above cope with the null pointer.
    return m_pList != nullptr;
}

void KxAxisTableDialog::BuildBands()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int buttonBand = AddResizingBand(0);
    for (const int id : {int(kTickedGroup), int(kListing), int(kDelete), int(kClipboard)})
        AddResizingCtrl(buttonBand, static_cast<unsigned>(id), 0);
    AddResizingCtrl(buttonBand, kAnchor, 2);
    AddResizingCtrl(buttonBand, IDOK, 0);
}

void KxAxisTableDialog::CreateList()
{
    // The list is adopted only after its window exists, so a non-null m_pList means a usable list
    // everywhere else.
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(static_cast<unsigned>(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxaxistabledialog::Titles(), m_factor);
    // The two text columns, name and description, get sort mode 2, the remaining columns 3.
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, column < 2 ? 2 : 3, 1);
    m_pList->SetListMode(1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    // Only the name is limited in length; 0 is passed for the other columns.
    const int lengths[7] = {KxAxisDirectory::kNameMaxLen, 0, 0, 0, 0, 0, 0};
    const QString prompts =
        m_bChooser ? QString()
                   : kxframework::Text(kxaxistabledialog::kEditTitlesText, QStringLiteral("Achsname|Beschreibung"));
    // In the task form the two prompts plus five empty ones make seven, one per column.
    m_pList->EnableEdit(prompts + QStringLiteral(" |||||"), lengths, 2, 1, 0);
}

void KxAxisTableDialog::FillList()
{
    if (!m_pList) return;
    const KxAxisDirectory directory(m_axes, Feedback());
    for (std::int64_t i = 0; i < m_axes.GetCount(); ++i) {
        QString text = directory.RowText(i);
        // RowText parts its cells with a bar, whereas the list expects its own separator.
        text.replace(QLatin1Char('|'), QChar(m_pList->GetSeparator()));
        // The key is the index in the collection. It stays with the row when the user sorts, while
        // the row number does not, so rows must be matched to alignments by key.
        m_pList->InsertItem(m_pList->GetItemCount(), text, static_cast<std::uint64_t>(i),
                            m_axes.GetAxis(i)->IsSelected() ? 1 : 0);
    }
    const std::int64_t current = m_pCurrent ? m_axes.GetAxis(m_pCurrent) : -1;
    if (current >= 0) m_pList->SetCurSel(m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(current)));
    m_pList->Sort(0);
}

// The result has one element per alignment, in collection order and not in the order shown. If
// sorting puts alignment 2 into row 0, its texts and tick still land in rows[2]. Keys beyond the
// present count are skipped, and an alignment without a row keeps a default element.
std::vector<KxAxisDirectory::Row> KxAxisTableDialog::Rows() const
{
    std::vector<KxAxisDirectory::Row> rows(static_cast<std::size_t>(m_axes.GetCount()));
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const std::size_t key = static_cast<std::size_t>(m_pList->GetKey(row));
        if (key >= rows.size()) continue;
        rows[key] = {m_pList->GetItemText(row, 0).trimmed(), m_pList->GetItemText(row, 1).trimmed(),
                     m_pList->GetCheck(row) != 0};
    }
    return rows;
}

bool KxAxisTableDialog::AnyTicked() const
{
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) return true;
    return false;
}

void KxAxisTableDialog::UpdateButtons()
{
    if (m_bChooser) return;
    // Draw shows ticked alignments, so a changed tick is announced as well as reflected in the
    // buttons.
    NotifyChanged(0, nullptr);
    const bool ticked = AnyTicked();
    for (const int id : {int(kListing), int(kDelete), int(kClipboard)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(ticked);
}

// Copies the live size and column factor into the fields tied to the settings, because SaveINI is
// given no values itself. It needs the window and is therefore called before the dialog is ended.
void KxAxisTableDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
}

// ---- Rows and clicks ------------------------------------------------------------------------------------------

void KxAxisTableDialog::MakeCurrent(std::int64_t index)
{
    KxAxis* axis = m_axes.GetAxis(index);
    // A second click on the current row does nothing, which spares activating the alignment again.
    if (!axis || axis == m_pCurrent) return;
    m_pCurrent = axis;
    if (KxProject* project = m_axes.GetCoorBase()) project->ActivateAxis(index);
    // The chooser has no marks in the view to update and stops after the activation.
    if (m_bChooser) return;
    double point[2] = {0.0, 0.0};
    double direction[4] = {0.0, 0.0, 0.0, 0.0};
    double first = 0.0;
    double last = 0.0;
    axis->GetMinMaxStation(&first, &last, 1);
    // The hot place is the alignment's point at its first station; it is set only if GetPosition
    // does not return a negative value.
    if (axis->GetPosition(first, 0.0, point, direction, 1) >= 0) SetHotPlace(point[0], point[1], 1);
    NotifyChanged(0, nullptr);
}

void KxAxisTableDialog::OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The message map does not bind this message to a control, so the sender is recognised by its
    // window handle.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    MakeCurrent(static_cast<std::int64_t>(m_pList->GetKey(click.row)));
}

void KxAxisTableDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    UpdateButtons();
}

int KxAxisTableDialog::CatchAxis(std::int64_t index)
{
    if (index < 0 || !m_pList) return 0;
    // The user has just pointed at the alignment in the view, so the hot place left by an earlier
    // row click is cleared.
    SetHotPlace(0.0, 0.0, 0);
    KxAxis* axis = m_axes.GetAxis(index);
    if (!axis) return 0;
    // Set directly and not through MakeCurrent, which would set the hot place again. Activating
    // the alignment in the project is done by CatchCoords beforehand.
    m_pCurrent = axis;
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    // A negative key state means that the key is held down. With Ctrl a click also toggles the
    // tick; without it only the selection moves.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        UpdateButtons();
    }
    m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxAxisTableDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxistabledialog::kLeftPress) return 0;
    // The tolerance limits the search, and a negative index means that no alignment lies within
    // it.
    const std::int64_t nearest = m_axes.GetNearestAxis(x, y, tolerance, -1);
    if (nearest < 0) return 0;
    if (KxProject* project = m_axes.GetCoorBase()) project->ActivateAxis(nearest);
    return CatchAxis(nearest);
}

void KxAxisTableDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double)
{
    if (!dc || !m_pList) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QPen previous = dc->GetPen();
    const QPen selection(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1);
    const QPen active(kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour), 1);
    QPen activeDotted = active;
    activeDotted.setStyle(Qt::DotLine);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxAxis* axis = m_axes.GetAxis(static_cast<std::int64_t>(m_pList->GetKey(row)));
        const bool ticked = m_pList->GetCheck(row) != 0;
        const bool current = axis == m_pCurrent;
        if (!axis || (!ticked && !current)) continue;
        // Ticked alignments get the selection pen and the current one the active pen, solid if it
        // is ticked as well and dotted if not. Rows that are neither were skipped above.
        dc->SelectPen(!current ? selection : ticked ? active : activeDotted);
        for (std::int64_t i = 0; i < axis->GetHzElementCount(); ++i) {
            const KxHzElement& element = *axis->GetHzElement(i);
            element.Draw(*dc, pixelX, orgX, pixelY, orgY, element.GetStartStation(), element.GetEndStation(), 0.0,
                         kxaxistabledialog::kChordTolerance, 0.0);
        }
    }
    dc->SelectPen(previous);
}

// ---- The buttons and the ways out -----------------------------------------------------------------------------

void KxAxisTableDialog::OnListing()
{
    if (!AnyTicked()) {
        kxaxistabledialog::WarningBeep();
        return;
    }
    // A report target set on the dialog takes precedence over the application's own.
    KxReports* reports = m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    KxAxisDirectory(m_axes, Feedback()).List(Rows(), *reports);
}

void KxAxisTableDialog::OnDelete()
{
    if (!AnyTicked()) {
        kxaxistabledialog::WarningBeep();
        return;
    }
    KxAxisDirectory directory(m_axes, Feedback());
    directory.Delete(Rows(), m_pCurrent);
    // The current alignment may be among those deleted, so the pointer is dropped before the task
    // ends and nothing can follow it any more.
    m_pCurrent = nullptr;
    SaveSize();
    EndTask();
    // The base class's OnOK closes the dialog. The one of this class would apply the rows, whose
    // keys no longer match the collection after the deletion.
    KxTaskDialog::OnOK();
}

void KxAxisTableDialog::OnClipboard()
{
    KxAxisDirectory directory(m_axes, Feedback());
    const auto items = directory.ClipboardItems(Rows());
    if (items.empty()) {
        kxaxistabledialog::WarningBeep();
        return;
    }
    // Copying is done by a function supplied from outside. If none is set or it returns false, the
    // dialog stays open and no copy is reported.
    if (!m_clipboard || !m_clipboard(items)) return;
    directory.ReportCopied(static_cast<std::int64_t>(items.size()));
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisTableDialog::OnOK()
{
    KxAxisDirectory directory(m_axes, Feedback());
    if (m_bChooser) {
        // If Choose refuses the ticked rows, the dialog stays open for another try.
        if (!directory.Choose(Rows())) return;
        SaveSize();
        EndDialog(IDOK);
        return;
    }
    // Edited names, descriptions and ticks reach the alignments only here; until then they exist
    // just in the list.
    directory.Apply(Rows(), m_pCurrent);
    m_pCurrent = nullptr;
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisTableDialog::OnCancel()
{
    // The size is kept on cancelling too, whereas the edited cells are dropped because Apply is
    // not called.
    SaveSize();
    if (m_bChooser) {
        EndDialog(IDCANCEL);
        return;
    }
    KxTaskDialog::OnCancel();
}

void KxAxisTableDialog::PostNcDestroy()
{
    if (m_pList) m_pList->DeleteAllItems();
    // Only the modeless form goes on to the base class's clean-up. That call stands last, so the
    // list is emptied while this object is still intact.
    if (m_bChooser) return;
    KxTaskDialog::PostNcDestroy();
}
