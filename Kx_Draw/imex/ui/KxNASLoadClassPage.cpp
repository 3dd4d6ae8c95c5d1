// KxNASLoadClassPage: the class rows of the NAS mapping pages and their list files.

#include "imex/ui/KxNASLoadClassPage.h"

#include "app/KxCoreServices.h"
#include "files/KxFolders.h"
#include "files/KxMapData.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "imex/ui/KxNASLoadPage1.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace
{
constexpr unsigned kNASClassPageCheckColumn = 100;
constexpr unsigned kNASClassPagePicture = 1085;
constexpr unsigned kNASClassPageTextSort = 2;
constexpr unsigned kNASClassPageNumberSort = 3;
constexpr unsigned kNASClassPagePropertiesId = 10231;

QString NASClassPageFolder(bool user)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    if (!folders) return QString();
    return user ? folders->GetUsrFolder(1) : folders->GetDatFolder(1);
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadClassPage)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASClassPagePropertiesId, QStringLiteral("Eigenschaften von %s"));
    r.AddString(module, KxNASLoadClassPage::kResetQuestionId,
                QString::fromUtf8("Sämtliche Einstellungen werden auf ihre Standardwerte zurückgesetzt. Wollen Sie "
                                  "wirklich fortfahren?|&Ja|&Lieber nicht"));
}

KXW_MAP(KxNASLoadClassPage, KxPropertyPage)
    .onCommand(KxNASLoadClassPage::kResetButton, &KxNASLoadClassPage::ResetToDefaults)
    .on(kxm::ListClick, &KxNASLoadClassPage::OnClassClick)
    .on(kxm::WM_LBUTTONDOWN, &KxNASLoadClassPage::OnLButtonDown);

// The base class is initialised before the members, so templateId is read before the layout is
// moved from.
KxNASLoadClassPage::KxNASLoadClassPage(Layout layout)
    : KxPropertyPage(layout.templateId), m_layout(std::move(layout))
{}

KxNASLoadClassPage::~KxNASLoadClassPage()
{
    if (m_pList) m_pList->DeleteAllItems();
}

QString KxNASLoadClassPage::GetUserFile() const
{
    return NASClassPageFolder(true) + m_layout.userFile;
}

QString KxNASLoadClassPage::GetDefaultFile() const
{
    // An empty file name must give an empty path and not the bare folder, because ImportFile and
    // ApplyDefaultFile take an empty path as "no defaults".
    return m_layout.defaultFile.isEmpty() ? QString() : NASClassPageFolder(false) + m_layout.defaultFile;
}

// m_pList is set only once the control exists. If creation fails it stays null, and the other
// methods test for that and do nothing.
void KxNASLoadClassPage::CreateClassList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kClassList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(m_layout.titlesId, 1.0);
    m_pList->SetListMode(1, 0);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        // Columns listed as numbers sort by value, so that 10 comes after 9; as text it would come
        // before.
        const bool number = std::find(m_layout.numberColumns.begin(), m_layout.numberColumns.end(),
                                      unsigned(column)) != m_layout.numberColumns.end();
        m_pList->SetSortModus(column, number ? kNASClassPageNumberSort : kNASClassPageTextSort, 1);
    }
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetDisplayStyle(1);
    for (const unsigned column : m_layout.colourColumns)
        m_pList->SetColorMode(int(column), 1);
    KxUIntArray keys;
    // The class text in column 0 is the key of a file line; its values are the tick and then the
    // columns from 2 on. A list of five columns stores tick, 2, 3, 4. Column 1, the count, is left
    // out because it belongs to the loaded data and not to the settings. ApplyDefaultFile relies
    // on this order.
    keys.Add(0);
    KxUIntArray values;
    values.Add(kNASClassPageCheckColumn);
    for (int column = 2; column < m_pList->GetColumnCount(); ++column)
        values.Add(unsigned(column));
    m_pList->EnableExchange(keys, values, m_layout.identification, nullptr, KxListCoreExchange::ExchangeFile);
}

bool KxNASLoadClassPage::OnInitDialog()
{
    const bool focus = KxPropertyPage::OnInitDialog();
    CreateClassList();
    // The swatches are painted on the page and are not controls, hence the paint filter. A layout
    // without swatches installs none, so PaintSamples is not reached through it either.
    if (!m_layout.swatches.empty())
        m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSwatches(painter); }, true);
    FillRows();
    // The defaults are read before the user file so that the user's own values have the last word.
    ImportFile(GetDefaultFile());
    ImportFile(GetUserFile());
    SortRows();
    OnRowsShown();
    return focus;
}

// The rows are built anew on each activation because Accepts depends on the system selected on the
// plan page, which may have changed meanwhile. The edits made before are not lost, since
// OnKillActive wrote them to the user file that is read back here.
bool KxNASLoadClassPage::OnSetActive()
{
    if (!KxPropertyPage::OnSetActive()) return false;
    FillRows();
    ImportFile(GetUserFile());
    SortRows();
    OnRowsShown();
    return true;
}

bool KxNASLoadClassPage::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    ExportUserFile();
    return true;
}

bool KxNASLoadClassPage::Accepts(const QStringList& fields) const
{
    // Field 0 of a class entry names its system. Without a plan page no class is accepted and the
    // list stays empty.
    return m_pPlan && fields.value(0) == m_pPlan->GetSelectedSystem();
}

// Turns each accepted class entry into a row: field 1 is the key text, m_layout.countField the
// count, and whatever follows the look. With countField 2, "S|Road|12|5|7" gives "Road", "12" and
// the formatted values 5 and 7. An entry that ends at its count takes CurrentValues instead.
void KxNASLoadClassPage::FillRows()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    if (!m_pClasses) return;
    const QString separator(m_pList->GetSeparator());
    int row = 0;
    for (qsizetype i = 0; i < m_pClasses->size(); ++i) {
        const QStringList fields = m_pClasses->at(i).split(u'|');
        if (!Accepts(fields)) continue;
        QStringList texts{fields.value(1), fields.value(m_layout.countField)};
        const QStringList values = fields.mid(m_layout.countField + 1);
        texts << (values.isEmpty() ? CurrentValues() : FormatValues(values));
        // The row is given the index of its class because the two numbers part as soon as a class
        // is skipped: if classes 0 and 2 are accepted, rows 0 and 1 carry 0 and 2.
        m_pList->InsertItem(row++, texts.join(separator), std::uint64_t(i), 1);
    }
    if (row > 0) m_pList->SetCurSel(0);
}

void KxNASLoadClassPage::ImportFile(const QString& path)
{
    if (m_pList && !path.isEmpty()) m_pList->ImportList(path);
}

// Overwrites the shown rows with the values of the default file. If there is no such file or it
// can't be loaded, nothing changes.
void KxNASLoadClassPage::ApplyDefaultFile()
{
    const QString path = GetDefaultFile();
    if (!m_pList || path.isEmpty()) return;
    // Read beside the list's exchange map, which keeps the user file's lines of the classes not shown.
    KxMapData defaults(1, m_pList->GetColumnCount() - 1);
    if (defaults.LoadFromFile(path, m_layout.identification) != 0) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxStringArray key;
        key.Add(m_pList->GetItemText(row, 0));
        KxStringArray values;
        // A class that the default file doesn't contain keeps its present tick and values.
        if (!defaults.GetValuesOfKey(key, &values)) continue;
        m_pList->SetCheck(row, values[0] == u"1" ? 1 : 0);
        // Value 0 was the tick, so value 1 belongs to column 2, value 2 to column 3 and so on. The
        // second bound stops at the last column.
        for (std::int64_t i = 1; i < values.GetSize() && int(i) + 1 < m_pList->GetColumnCount(); ++i)
            m_pList->SetItemText(row, int(i) + 1, values[i]);
    }
}

void KxNASLoadClassPage::ExportUserFile()
{
    if (m_pList) m_pList->ExportList(GetUserFile());
}

void KxNASLoadClassPage::SortRows()
{
    if (m_pList && m_pList->GetItemCount() > 0) m_pList->Sort(0, 1);
}

// Gives one text per ticked row, made of the requested columns in the requested order: columns 0
// and 2 of "Road", "12", "255" give "Road|255". The user file is written first, so the settings
// are kept even if the page was never left.
QStringList KxNASLoadClassPage::ReadTickedRows(const std::vector<int>& columns)
{
    QStringList rows;
    if (!m_pList) return rows;
    ExportUserFile();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetCheck(row) != 1) continue;
        QStringList texts;
        for (const int column : columns)
            texts << m_pList->GetItemText(row, column);
        rows << texts.join(u'|');
    }
    return rows;
}

void KxNASLoadClassPage::ResetToDefaults()
{
    // Only the first answer goes on. The reset changes the rows alone; the user file follows at
    // the next export, when the page is left or the ticked rows are read.
    if (QueryBox(QStringLiteral("DrawImEx"), 0, kNASClassPagePicture, 0, kResetQuestionId) != 1) return;
    ApplyDefaultFile();
    OnRowsShown();
}

void KxNASLoadClassPage::OnClassClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // lParam holds the window handle of the clicked list. A derived page may have further lists,
    // whose clicks are passed on to OnOtherListClick.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) {
        OnOtherListClick();
        return;
    }
    if (!ChooseColourOnDoubleClick(wParam, lParam)) ShowCurrentRow();
}

// True means the double click was used up by a colour cell, even if the chooser was then
// cancelled. Clicks of another list, outside the rows or in a column without colours return false,
// and OnClassClick then shows the row.
bool KxNASLoadClassPage::ChooseColourOnDoubleClick(kxw::WPARAM click, kxw::LPARAM list)
{
    const kxw::ListClick cell = kxw::ListClick::decode(click);
    if (!m_pList || list != m_pList->GetSafeHwnd().toLParam() || cell.kind != kxw::ListClick::DoubleClick) return false;
    if (cell.row < 0 || cell.row >= m_pList->GetItemCount()
        || std::find(m_layout.colourColumns.begin(), m_layout.colourColumns.end(), unsigned(cell.column))
               == m_layout.colourColumns.end())
        return false;
    ChooseColourOf(cell.row, cell.column);
    return true;
}

void KxNASLoadClassPage::ChooseColourOf(int row, int column)
{
    KxWinApp* app = KxWinApp::Current();
    // Colours are kept as decimal numbers in the cell text; an empty or unreadable text starts the
    // chooser at 0.
    std::uint32_t colour = m_pList->GetItemText(row, column).trimmed().toUInt();
    // A cancelled chooser changes nothing, and the row is not shown again.
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    m_pList->SetItemText(row, column, QString::number(colour));
    ShowCurrentRow();
    // Needed besides ShowCurrentRow, which returns before its own repaint when no row is selected.
    Invalidate();
}

void KxNASLoadClassPage::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word is x and the next one y, so 0x00140032 is the point (50, 20). The casts to
    // short keep negative coordinates negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    for (const auto& [swatch, column] : m_layout.swatches)
        if (GetRectOf(int(swatch)).contains(at)) ChooseColourOf(row, int(column));
}

std::uint32_t KxNASLoadClassPage::Background()
{
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    // White stands in while the core services or the layers are not available.
    return layers ? layers->GetBkColor() : 0xFFFFFFu;
}

std::uint32_t KxNASLoadClassPage::ScreenColour(const QString& colour)
{
    return KxLayer::GetContrast(colour.trimmed().toUInt(), Background());
}

void KxNASLoadClassPage::PaintSwatches(QPainter& painter)
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    const std::uint32_t background = Background();
    for (const auto& [swatch, column] : m_layout.swatches)
        KxLayerSamples::PaintColorField(painter, GetRectOf(int(swatch)),
                                        m_pList->GetItemText(row, int(column)).trimmed().toUInt(), background);
    // The look starts at column 2, so its entry 0 is column 2. PaintSamples, ShowPanel and
    // ReadPanel share this order.
    QStringList look;
    for (int column = 2; column < m_pList->GetColumnCount(); ++column)
        look << m_pList->GetItemText(row, column);
    PaintSamples(painter, look);
}

void KxNASLoadClassPage::ShowCurrentRow()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0 || !GetWidget()) return;
    SetDlgItemText(kPropertiesGroup,
                   kxw::Format(kxw::StringTable::Load(kNASClassPagePropertiesId), m_pList->GetItemText(row, 0)));
    QStringList look;
    for (int column = 2; column < m_pList->GetColumnCount(); ++column)
        look << m_pList->GetItemText(row, column);
    // While the flag is set ApplyPanel returns at once. Otherwise a control that reports its
    // change during filling would write a half-filled panel back into the row.
    m_showing = true;
    ShowPanel(look);
    m_showing = false;
    Invalidate();
}

// The way back from ShowCurrentRow: entry i of the panel's look goes to column i + 2 of the
// selected row. An empty look means there is nothing to take, and an unchanged one saves the
// repaint.
void KxNASLoadClassPage::ApplyPanel()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (m_showing || row < 0 || !GetWidget()) return;
    const QStringList look = ReadPanel();
    QStringList shown;
    for (int column = 2; column < m_pList->GetColumnCount(); ++column)
        shown << m_pList->GetItemText(row, column);
    if (look.isEmpty() || look == shown) return;
    for (qsizetype i = 0; i < look.size(); ++i)
        m_pList->SetItemText(row, int(i) + 2, look.at(i));
    Invalidate();
}

void KxNASLoadClassPage::SelectExact(unsigned comboId, const QString& text)
{
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(comboId))) {
        const int index = combo->FindStringExact(-1, text);
        // A text the box doesn't offer leaves the previous selection standing.
        if (index >= 0) combo->SetCurSel(index);
    }
}

QString KxNASLoadClassPage::SelectedText(unsigned comboId, const QString& fallback) const
{
    const auto* combo = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(comboId));
    const int index = combo ? combo->GetCurSel() : -1;
    // The fallback covers both a missing box and one with nothing selected.
    return index >= 0 ? combo->GetLBText(index) : fallback;
}

void KxNASLoadClassPage::ShowText(unsigned id, const QString& text)
{
    // The former state is restored rather than cleared, because a call from within ShowPanel must
    // not lift the block that ShowCurrentRow has set for the whole filling.
    const bool showing = m_showing;
    m_showing = true;
    SetDlgItemText(id, text);
    m_showing = showing;
}

// Keeps trailing zeros, so 2.5 with two decimals gives "2.50". The buffer holds 63 characters, and
// a longer result is cut off.
QString KxNASLoadClassPage::Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return QString::fromLatin1(text);
}
