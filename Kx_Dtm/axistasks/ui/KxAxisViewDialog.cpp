/*
 * Keeps the display settings of the alignments in a list that serves as the working copy until OK.
 * FillList writes one text row per alignment, the controls and the swatch change cells of the
 * current row, and OnOK reads the cells back and applies them to the alignments. m_currentKey
 * names the row whose values the controls hold: OnRowChanged loads them when the row changes, and
 * writing back is refused when the key no longer fits. m_bStarted and m_bWriting silence the
 * handlers during set-up and while the code itself fills the controls.
 */
#include "axistasks/ui/KxAxisViewDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axistasks/KxAxisView.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QObject>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace kxaxisviewdialog
{
const QString kSection = QStringLiteral("AxisViewDialog");
// CatchCoords compares its flags with this value for equality, so a press combined with further
// flags is not taken.
constexpr unsigned kLeftPress = 1;
constexpr unsigned kTitlesText = 16965;
constexpr unsigned kEditTitlesText = 16966;
constexpr unsigned kGroupText = 16967;
constexpr int kMinWidth = 290;
constexpr int kMinHeight = 163;
constexpr int kColumns = 7;
/// The columns of the colour, the three switches and the interval.
constexpr int kColourColumn = 2;
// The cells of the three switch columns count as on when they hold text after trimming. The
// handlers write "x" for on and an empty text for off.
constexpr int kNameColumn = 3;
constexpr int kMainPointsColumn = 4;
constexpr int kStationingColumn = 5;
constexpr int kIntervalColumn = 6;

/// Side of the visibility pictures (pixels).
constexpr int kPicture = 16;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

/// The list's pictures: 0 a hidden alignment (an empty frame), 1 a visible one.
QImage VisibilityPictures()
{
    // Both pictures lie side by side in one strip of 32 x 16 pixels; the second starts at x =
    // kPicture.
    QImage strip(2 * kPicture, kPicture, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::darkGray);
    // A pen outline covers one pixel more than its width, so 9 gives pixels 3 to 12, the same 10 x
    // 10 square that fillRect covers in the second picture.
    painter.drawRect(3, 3, kPicture - 7, kPicture - 7);
    painter.fillRect(kPicture + 3, 3, kPicture - 6, kPicture - 6, Qt::darkBlue);
    return strip;
}

QString Titles()
{
    // The number of titles has to agree with kColumns, because OnOK reads back the cells 0 to 6 of
    // each row.
    return QStringLiteral("Achse     |Beschreibung     |Farbe|Name|HP|St|Intervall");
}

QString Text(unsigned id, const QString& fallback)
{
    return kxw::ResourceRegistry::Instance().FindString(id).value_or(fallback);
}
} // namespace kxaxisviewdialog

KXW_REGISTER_RESOURCES(KxAxisViewDialog)
{
    using D = KxAxisViewDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Ansicht der Achsen");
    // The same figures as kMinWidth and kMinHeight: the design size is also the smallest size the
    // user can set.
    d.font(u"Microsoft Sans Serif", 8).size(290, 163);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 276, 100);
    d.group(D::kGroup, u"Darstellung").at(7, 110, 220, 46);
    d.check(D::kVisible, u"&Sichtbar").at(12, 121, 60, 10);
    d.check(D::kName, u"&Name").at(12, 135, 60, 10);
    d.label(D::kColourLabel, u"&Farbe").at(80, 122, 25, 8);
    d.picture(D::kSwatch, kxw::ws::SsBlackFrame).at(106, 119, 30, 14);
    d.check(D::kMainPoints, u"&Hauptpunkte").at(80, 135, 60, 10);
    d.check(D::kStationing, u"&Stationierung alle (m)").at(142, 121, 80, 10);
    d.edit(D::kInterval).at(142, 134, 50, 12);
    d.end();
    d.defButton(IDOK, u"OK").at(233, 142, 50, 14);
    r.AddDialog(module, d);
    // Stored under the template's number, by which CreateList loads it again.
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kTemplateId), kxaxisviewdialog::VisibilityPictures());
    r.AddString(module, kxaxisviewdialog::kTitlesText, kxaxisviewdialog::Titles());
    r.AddString(module, kxaxisviewdialog::kEditTitlesText,
                QStringLiteral("||Farbe|Achsname|Hauptpunkte|Stationierung|Intervall"));
    r.AddString(module, kxaxisviewdialog::kGroupText, QStringLiteral("Darstellung von %s"));
}

// The swatch is a plain picture, so its click is taken from the dialog's own mouse message and
// OnSwatchClick has to test the position itself.
KXW_MAP(KxAxisViewDialog, KxTaskDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxAxisViewDialog::OnSwatchClick)
    .on(kxm::ListClick, &KxAxisViewDialog::OnListSelect)
    .on(kxm::ListCheck, &KxAxisViewDialog::OnListCheck)
    .on(kxm::ListChanged, &KxAxisViewDialog::OnListChanged)
    .onControl(kxm::BN_CLICKED, KxAxisViewDialog::kVisible, &KxAxisViewDialog::OnVisibleClicked)
    .onControl(kxm::BN_CLICKED, KxAxisViewDialog::kName, &KxAxisViewDialog::OnNameClicked)
    .onControl(kxm::BN_CLICKED, KxAxisViewDialog::kMainPoints, &KxAxisViewDialog::OnMainPointsClicked)
    .onControl(kxm::BN_CLICKED, KxAxisViewDialog::kStationing, &KxAxisViewDialog::OnStationingClicked)
    .onControl(kxm::EN_CHANGE, KxAxisViewDialog::kInterval, &KxAxisViewDialog::OnIntervalChanged);

KxAxisViewDialog::KxAxisViewDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent,
                                   std::uint32_t projectColour)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_projectColour(projectColour)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    SetHelpID(kTemplateId);
    // Without layers the white preset in the header stays.
    if (KxLayers* layers = KxCoreServices::Get().FindLayers()) m_background = layers->GetBkColor();
    // Comes last, so that the project, the wanted kind of object and the background are in place
    // before the window can call back.
    Create(kTemplateId, parent);
}

KxAxisViewDialog::~KxAxisViewDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisViewDialog::OnInitDialog()
{
    using namespace kxaxisviewdialog;
    // The current size is the default for the first run; the values loaded below replace it when
    // the settings hold some. SaveSettings later relies on the names given here, as it passes
    // none.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_columnWidths);
    LoadINI(1, kSection);
    BuildBands();
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    CreateList();
    // The filter calls back into this object, so m_pEvents owns it and it ends with the dialog.
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSwatch(painter); }, true);
    FillList();
    // From here on edits count; messages caused by filling the list were ignored.
    m_bStarted = true;
    if (m_pList && m_pList->GetItemCount() > 0) {
        KxProject* project = m_axes.GetCoorBase();
        const std::int64_t active = project ? project->GetActiveAxis() : -1;
        // Keys are alignment indices and not row numbers, so the row has to be searched. With no
        // active alignment (-1) key 0 is looked up, and a key that is not found falls back to the
        // first row.
        const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(active < 0 ? 0 : active));
        m_pList->SetCurSel(row < 0 ? 0 : row);
    }
    OnRowChanged();
    return m_pList != nullptr;
}

// The list's band takes up the extra height when the window grows; the band with the controls
// keeps its own.
void KxAxisViewDialog::BuildBands()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kList, 2);
    const int controlBand = AddResizingBand(0);
    for (const int id : {int(kGroup), int(kVisible), int(kName), int(kColourLabel), int(kSwatch), int(kMainPoints),
                         int(kStationing), int(kInterval), int(IDOK)})
        AddResizingCtrl(controlBand, static_cast<unsigned>(id), 0);
}

// Leaves m_pList null when the window cannot be created. OnInitDialog then reports failure, and
// the other methods test the pointer before they use it.
void KxAxisViewDialog::CreateList()
{
    using namespace kxaxisviewdialog;
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(static_cast<unsigned>(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(Text(kTitlesText, Titles()), m_factor);
    // Applied after the titles so that the user's saved widths win over those that come with the
    // titles.
    if (!m_columnWidths.isEmpty()) m_pList->SetColumnWidths(m_columnWidths);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 2, 1);
    m_pList->SetColorMode(kColourColumn, 1);
    m_pList->SetListMode(3, 0);
    const int lengths[kColumns] = {0, 0, 0, 0, 0, 0, 0};
    m_pList->EnableEdit(Text(kEditTitlesText, QStringLiteral("||Farbe|Achsname|Hauptpunkte|Stationierung|Intervall")),
                        lengths, 2, 1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    KxProject* project = m_axes.GetCoorBase();
    // The pictures stay last because the method ends here without them; the ticks alone still show
    // the visibility.
    if (!project || !project->GetViewLayerVisible() || !m_pictures.Load(kTemplateId)) return;
    m_pList->SetImageSize(kPicture, kPicture);
    m_pList->SetImageList(&m_pictures.Image(), 2, kWhite);
}

// Gives each row the key of its alignment. OnOK finds the alignment by this key, so the order
// produced by the sort does not matter there.
void KxAxisViewDialog::FillList()
{
    if (!m_pList) return;
    const KxAxisView view(m_axes, m_projectColour);
    for (const KxAxisView::Row& row : view.Rows()) {
        QString text = KxAxisView::RowText(row);
        // RowText separates the cells by '|', the list by its own character.
        text.replace(QLatin1Char('|'), QChar(m_pList->GetSeparator()));
        // The visibility is passed twice, for the tick and for the picture, which the handlers
        // below also keep in step.
        m_pList->InsertItem(m_pList->GetItemCount(), text, static_cast<std::uint64_t>(row.key), row.visible,
                            row.visible);
    }
    m_pList->Sort(0);
}

void KxAxisViewDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kVisible, m_bVisible);
    kxw::DDX_Check(dx, kName, m_bName);
    kxw::DDX_Check(dx, kMainPoints, m_bMainPoints);
    kxw::DDX_Check(dx, kStationing, m_bStationing);
    // Exchanged as text, so a half-typed number stays as it is until ReadText interprets the row
    // on OK.
    kxw::DDX_Text(dx, kInterval, m_interval);
}

void KxAxisViewDialog::WriteControls()
{
    // Setting the edit's text raises EN_CHANGE. Without the flag OnIntervalChanged would take this
    // for typing and read the controls back while they are being filled.
    m_bWriting = true;
    UpdateData(false);
    m_bWriting = false;
}

// ---- Rows -----------------------------------------------------------------------------------------------------

int KxAxisViewDialog::CurrentRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

int KxAxisViewDialog::SelectedCount() const
{
    int count = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->IsSelected(row)) ++count;
    return count;
}

// Brings the controls in line with the current row. The enabling and the repaint happen on each
// call, the loading only when the row's key differs from m_currentKey.
void KxAxisViewDialog::OnRowChanged()
{
    using namespace kxaxisviewdialog;
    const int row = CurrentRow();
    if (!m_pList || row < 0) return;
    // No selected row counts like one, so the controls stay usable for the current row.
    const bool single = SelectedCount() <= 1;
    for (const int id : {int(kVisible), int(kName), int(kColourLabel), int(kSwatch), int(kMainPoints), int(kStationing),
                         int(kInterval)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(single);
    // Needed before the return below: the swatch looks different when disabled, even if the row
    // has stayed the same.
    Invalidate();
    const int key = static_cast<int>(m_pList->GetKey(row));
    if (key == m_currentKey || key < 0) return;
    m_bName = m_pList->GetItemText(row, kNameColumn).trimmed().isEmpty() ? 0 : 1;
    m_bMainPoints = m_pList->GetItemText(row, kMainPointsColumn).trimmed().isEmpty() ? 0 : 1;
    m_bStationing = m_pList->GetItemText(row, kStationingColumn).trimmed().isEmpty() ? 0 : 1;
    m_interval = m_pList->GetItemText(row, kIntervalColumn).trimmed();
    m_bVisible = m_pList->GetCheck(row) ? 1 : 0;
    // The cell holds the colour as a decimal number, for example "255" for pure red (0x0000FF).
    m_colour = static_cast<std::uint32_t>(m_pList->GetItemText(row, kColourColumn).trimmed().toLongLong());
    if (kxw::Wnd* group = GetDlgItem(kGroup))
        group->SetWindowText(Text(kGroupText, QStringLiteral("Darstellung von %s"))
                                 .replace(QStringLiteral("%s"), m_pList->GetItemText(row, 0).trimmed()));
    // Set before the controls, the project and the listeners are told, so that a call back into
    // this method for the same row ends at the comparison above.
    m_currentKey = key;
    WriteControls();
    if (KxProject* project = m_axes.GetCoorBase()) project->ActivateAxis(key);
    NotifyChanged(0, nullptr);
}

void KxAxisViewDialog::OnListSelect(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    OnRowChanged();
}

// Carries a tick changed in the list over to the picture and, for the current row, to the check
// box. A tick in another row must not touch the controls, since they show a different alignment.
void KxAxisViewDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (check.rangeEnd) return;
    const int row = std::abs(check.row);
    if (row >= m_pList->GetItemCount()) return;
    m_pList->SetImageNo(row, m_pList->GetCheck(row) ? 1 : 0);
    if (row == CurrentRow()) {
        m_bVisible = m_pList->GetCheck(row) ? 1 : 0;
        WriteControls();
    }
}

void KxAxisViewDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_bStarted || !m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    // The controls are reloaded from the edited row.
    m_currentKey = -1;
    // An edit in a cell does not change the row's key, so without the reset OnRowChanged would
    // return before reading the new text.
    OnRowChanged();
}

// Writes only while the current row is the one the controls were loaded from; otherwise a value
// would land in another alignment's row.
void KxAxisViewDialog::WriteCell(int column, const QString& text)
{
    const int row = CurrentRow();
    if (!m_pList || row < 0 || static_cast<int>(m_pList->GetKey(row)) != m_currentKey) return;
    m_pList->SetItemText(row, column, text);
}

void KxAxisViewDialog::OnVisibleClicked()
{
    // The flags are tested before UpdateData, which would otherwise overwrite the members with
    // controls that are not filled yet.
    if (!m_bStarted || m_bWriting || !UpdateData(true)) return;
    const int row = CurrentRow();
    if (!m_pList || row < 0 || static_cast<int>(m_pList->GetKey(row)) != m_currentKey) return;
    // Visibility has no text cell: it lives in the tick, from which OnOK takes it.
    m_pList->SetCheck(row, m_bVisible);
    m_pList->SetImageNo(row, m_bVisible);
}

void KxAxisViewDialog::OnNameClicked()
{
    if (!m_bStarted || m_bWriting || !UpdateData(true)) return;
    WriteCell(kxaxisviewdialog::kNameColumn, m_bName ? QStringLiteral("x") : QString());
}

void KxAxisViewDialog::OnMainPointsClicked()
{
    if (!m_bStarted || m_bWriting || !UpdateData(true)) return;
    WriteCell(kxaxisviewdialog::kMainPointsColumn, m_bMainPoints ? QStringLiteral("x") : QString());
}

void KxAxisViewDialog::OnStationingClicked()
{
    if (!m_bStarted || m_bWriting || !UpdateData(true)) return;
    WriteCell(kxaxisviewdialog::kStationingColumn, m_bStationing ? QStringLiteral("x") : QString());
}

void KxAxisViewDialog::OnIntervalChanged()
{
    if (!m_bStarted || m_bWriting || !UpdateData(true)) return;
    WriteCell(kxaxisviewdialog::kIntervalColumn, m_interval);
}

int KxAxisViewDialog::SelectRow(std::int64_t index)
{
    if (index < 0 || !m_pList) return 0;
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row < 0) return 0;
    // GetKeyState gives a negative value while the key is held down.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        m_pList->SetImageNo(row, m_pList->GetCheck(row) ? 1 : 0);
    }
    // Follows the toggling, so that OnRowChanged reads the new tick when it loads the row.
    m_pList->SetCurSel(row);
    OnRowChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

// Returns 1 when a row was selected for the click, and 0 for another kind of click, no alignment
// within the tolerance or no row for it.
int KxAxisViewDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxisviewdialog::kLeftPress || !m_pList) return 0;
    const std::int64_t nearest = m_axes.GetNearestAxis(x, y, tolerance, -1);
    if (nearest < 0) return 0;
    if (KxProject* project = m_axes.GetCoorBase()) project->ActivateAxis(nearest);
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(nearest));
    if (row < 0) return 0;
    m_pList->SetCurSel(row);
    OnRowChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

// ---- The swatch -----------------------------------------------------------------------------------------------

QRect KxAxisViewDialog::SwatchRect() const
{
    const kxw::Wnd* swatch = GetDlgItem(kSwatch);
    // The filter's painter and the mouse message use client coordinates. Without the control the
    // empty rectangle makes painting and hit test do nothing.
    return swatch ? ScreenToClient(swatch->GetWindowRect()) : QRect();
}

void KxAxisViewDialog::PaintSwatch(QPainter& painter) const
{
    const QRect area = SwatchRect();
    const kxw::Wnd* swatch = GetDlgItem(kSwatch);
    if (area.isEmpty() || !swatch) return;
    // Several rows may have different colours, so a hatching replaces the single colour while the
    // control is disabled.
    if (!swatch->IsWindowEnabled()) {
        painter.fillRect(area, QBrush(QColor(100, 100, 200), Qt::DiagCrossPattern));
        return;
    }
    painter.fillRect(area, kxw::ColorFromRef(m_background));
    const QRect inner = area.adjusted(5, 3, -5, -3);
    painter.fillRect(inner, kxw::ColorFromRef(m_colour));
    // Two vertical lines with one pixel between them cross the colour field; the contrast colour
    // keeps them visible on the chosen colour and on the background.
    painter.setPen(kxw::ColorFromRef(KxLayer::GetContrast(m_colour, m_background)));
    for (const int left : {6, 4})
        painter.drawLine(inner.right() - left, inner.top(), inner.right() - left, inner.bottom());
}

void KxAxisViewDialog::OnSwatchClick(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word is x, the next one y: 0x0014000A gives (10, 20). The casts to short keep
    // negative coordinates negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const kxw::Wnd* swatch = GetDlgItem(kSwatch);
    if (!swatch || !swatch->IsWindowEnabled() || !SwatchRect().contains(at)) return;
    KxWinApp* app = KxWinApp::Current();
    // The query works on a copy, so leaving it without a choice keeps the old colour.
    std::uint32_t colour = m_colour;
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    // Keeps the 24 bits of 0x00BBGGRR, as the cell must hold a plain colour number.
    m_colour = colour & 0xFFFFFF;
    Invalidate();
    WriteCell(kxaxisviewdialog::kColourColumn, QString::number(m_colour));
}

// ---- The ways out ---------------------------------------------------------------------------------------------

void KxAxisViewDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_pList) {
        m_factor = m_pList->GetFactor();
        m_columnWidths = m_pList->GetColumnWidths();
    }
    SaveINI(1);
}

void KxAxisViewDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxAxisView view(m_axes, m_projectColour);
    // Starts from freshly read rows and overlays the cells, so alignments without a row in the
    // list go into Apply with their present values.
    std::vector<KxAxisView::Row> rows = view.Rows();
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const std::size_t key = static_cast<std::size_t>(m_pList->GetKey(row));
        // The key serves as index into rows; with 5 rows a key of 5 or more is skipped.
        if (key >= rows.size()) continue;
        QStringList cells;
        for (int column = 0; column < kxaxisviewdialog::kColumns; ++column)
            cells << m_pList->GetItemText(row, column);
        KxAxisView::ReadText(cells.join(u'|'), rows[key]);
        rows[key].visible = m_pList->GetCheck(row) ? 1 : 0;
    }
    view.Apply(rows);
    NotifyChanged(0, nullptr);
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisViewDialog::OnCancel()
{
    // The window's size and the column widths are kept even when the edits are dropped.
    SaveSettings();
    KxTaskDialog::OnCancel();
}
