// KxNASAccuracyDialog: the catalogue of the NAS quality values, its records and settings.

#include "nas/ui/KxNASAccuracyDialog.h"

#include "app/KxCoreServices.h"
#include "files/KxData.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxLayerSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace
{
constexpr unsigned kNASAccuracyTitlesText = 7530;
constexpr int kNASAccuracyScope = 1;
// Minimum width and height are in dialog units; OnInitDialog turns them into pixels with
// MapDialogRect, so that the limit follows the dialog font.
constexpr int kNASAccuracyMinWidth = 200;
constexpr int kNASAccuracyMinHeight = 250;

// The list shows flags as "x" or empty, while the stored records hold 1 or 0. ListToPanel and
// SaveParameters compare with exactly this "x" to read a flag back, so the mark must change in all
// three places together.
QString NASAccuracyFlag(int on)
{
    return on ? QStringLiteral("x") : QString();
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASAccuracyDialog)
{
    using D = KxNASAccuracyDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The five titles stand in the order of the record's fields, and the column numbers 0 to 4
    // used below depend on that order: value, symbol flag, symbol, colour flag, colour.
    r.AddString(module, kNASAccuracyTitlesText, QStringLiteral("Wert    |S? |Symbol  |F? |Farbe       "));
    // The Group style opens each pair of radio buttons, and the one on the drop-down list ends the
    // first pair; without them, choosing a button of one pair could clear the other. The two
    // pictures are hidden because only their rectangles are used: PaintPanel draws into them and
    // OnLButtonDown tests clicks against the swatch.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Attributwerte")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(194, 256)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(5, 5, 185, 185)
                            .label(D::kSymbolLabel, u"S&ymbol")
                            .at(5, 200, 30, 8)
                            .radio(D::kSymbolOff, u"&Nein", kxw::Opt{kxw::ws::Group, 0})
                            .at(38, 199, 30, 10)
                            .radio(D::kSymbolOn, u"&Ja")
                            .at(70, 199, 25, 10)
                            .dropList(D::kSymbol, kxw::Opt{kxw::ws::Group, 0})
                            .at(98, 198, 58, 100)
                            .picture(D::kPreview, kxw::ws::SsBlackFrame, Hidden)
                            .at(160, 192, 30, 30)
                            .label(D::kColourLabel, u"&Farbe")
                            .at(5, 222, 30, 8)
                            .radio(D::kColourOff, u"N&ein", kxw::Opt{kxw::ws::Group, 0})
                            .at(38, 221, 30, 10)
                            .radio(D::kColourOn, u"J&a")
                            .at(70, 221, 25, 10)
                            .picture(D::kSwatch, kxw::ws::SsBlackFrame, Hidden)
                            .at(98, 220, 49, 12)
                            .defButton(IDOK, u"OK")
                            .at(140, 238, 50, 14));
}

// The radio buttons and the drop-down list share one handler, which reads the whole panel again
// and so need not know which control changed.
KXW_MAP(KxNASAccuracyDialog, KxDialog)
    .on(kxm::ListClick, &KxNASAccuracyDialog::OnListClick)
    .on(kxm::WM_LBUTTONDOWN, &KxNASAccuracyDialog::OnLButtonDown)
    .onControl(kxm::CBN_SELENDOK, KxNASAccuracyDialog::kSymbol, &KxNASAccuracyDialog::OnPanelChanged)
    .onControl(kxm::BN_CLICKED, KxNASAccuracyDialog::kSymbolOff, &KxNASAccuracyDialog::OnPanelChanged)
    .onControl(kxm::BN_CLICKED, KxNASAccuracyDialog::kSymbolOn, &KxNASAccuracyDialog::OnPanelChanged)
    .onControl(kxm::BN_CLICKED, KxNASAccuracyDialog::kColourOff, &KxNASAccuracyDialog::OnPanelChanged)
    .onControl(kxm::BN_CLICKED, KxNASAccuracyDialog::kColourOn, &KxNASAccuracyDialog::OnPanelChanged);

KxNASAccuracyDialog::KxNASAccuracyDialog(QStringList& values, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_values(values)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // Without a folder service the path is the bare file name.
    m_listFile = (folders ? folders->GetUsrFolder(1) : QString()) + QStringLiteral("NASAttributesList.LDX");
}

// Defined here rather than in the header because the unique_ptr members need the complete types of
// the list and the paint filter, which the header only declares.
KxNASAccuracyDialog::~KxNASAccuracyDialog()
{
    kxw::Trace(QStringLiteral("KxNASAccuracyDialog.Destructor"));
}

void KxNASAccuracyDialog::LoadParameters(int copyToCaller)
{
    // The vector gets its full size before the addresses of its elements are handed to LoadINI
    // below. Growing it afterwards could move the strings and leave the registered addresses
    // dangling.
    m_records.assign(std::size_t(m_values.size()), QString());
    // The key is the text before the first bar, so a plain value "A" and a full record
    // "A|1|Kreis|0|0" both find the record stored under "A".
    for (qsizetype i = 0; i < m_values.size(); ++i)
        LoadINI(m_values[i].section(u'|', 0, 0), &m_records[std::size_t(i)]);
    LoadINI(kNASAccuracyScope, QStringLiteral("NASATTRIBVALUES"));
    if (copyToCaller != 1) return;
    // A value without a stored record keeps the caller's entry.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (!m_records[std::size_t(i)].isEmpty()) m_values[i] = m_records[std::size_t(i)];
}

void KxNASAccuracyDialog::InitBands()
{
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int symbol = AddResizingBand(0);
    // The first entry names std::pair and thereby fixes the element type; the bare braces after it
    // are converted to that type.
    for (const auto& [id, mode] : {std::pair{kSymbolLabel, 0}, {kSymbolOff, 0}, {kSymbolOn, 0}, {kSymbol, 2},
                                   {kPreview, 0}})
        AddResizingCtrl(symbol, unsigned(id), mode);
    const int colour = AddResizingBand(0);
    for (const auto& [id, mode] : {std::pair{kColourLabel, 0}, {kColourOff, 0}, {kColourOn, 0}, {kSwatch, 2}})
        AddResizingCtrl(colour, unsigned(id), mode);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
}

bool KxNASAccuracyDialog::OnInitDialog()
{
    // The current size gives the two variables their starting values before the stored size is
    // read. OnOK puts the final size into the same variables for SaveINI.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(kNASAccuracyScope, QStringLiteral("KxNASAccuracyDialog"));
    InitBands();
    const bool focus = KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(MapDialogRect(QRect(0, 0, kNASAccuracyMinWidth, kNASAccuracyMinHeight)).size());
    SetSize(int(m_width), int(m_height));
    // The order of the next steps matters: the list must exist before it is filled, FillList reads
    // the records that LoadParameters has loaded, and the import comes after the filling so that
    // the list file overrides them.
    InitList();
    LoadParameters(0);
    FillList();
    if (m_list && KxFileAPI::IsExisting(m_listFile)) m_list->ImportList(m_listFile);
    if (m_list) {
        // Sorting follows the import and breaks the match between row numbers and positions in the
        // array. From here on a row is tied to its value only by the key that FillList gave it.
        m_list->Sort(0, 1);
        if (m_list->GetItemCount() > 0) m_list->SetCurSel(0);
    }
    // The drop-down list is filled before ListToPanel, which searches it for the symbol of the
    // selected row.
    InitPanel();
    m_events = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPanel(painter); }, true);
    ListToPanel();
    return focus;
}

void KxNASAccuracyDialog::InitList()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) return;
    m_list->SetTitle(kNASAccuracyTitlesText, 1.0);
    m_list->SetListMode(0, 0);
    for (int column = 0; column < 4; ++column)
        m_list->SetSortModus(column, 2, 1);
    m_list->SetSortModus(4, 0, 1);
    m_list->ShowTooltips(nullptr, 1);
    m_list->SetDisplayStyle(1);
    m_list->SetColorMode(4, 1);
    // Column 0, the value, identifies a row in the list file, and columns 1 to 4 are the contents
    // exchanged for it.
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    for (unsigned column = 1; column <= 4; ++column)
        values.Add(column);
    m_list->EnableExchange(keys, values, QStringLiteral("NASAttributesList"), nullptr, KxListCore::ExchangeFile);
}

// The result has five fields in either case. A plain "A" becomes "A||||", and "A|1|Kreis|0|255"
// becomes "A|x|Kreis||255". Missing fields of a short record come out empty, because value()
// returns an empty string beyond the end and toInt() makes 0 of it.
QString KxNASAccuracyDialog::RowText(const QString& entry)
{
    if (!entry.contains(u'|')) return entry + QStringLiteral("||||");
    const QStringList f = entry.split(u'|');
    return QStringList{f.value(0), NASAccuracyFlag(f.value(1).toInt()), f.value(2), NASAccuracyFlag(f.value(3).toInt()),
                       f.value(4)}
        .join(u'|');
}

void KxNASAccuracyDialog::FillList()
{
    if (!m_list) return;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const QString& stored = m_records[std::size_t(i)];
        // The index is passed as the row's key, by which SaveParameters finds the matching element
        // of m_records after sorting.
        m_list->InsertItem(int(i), RowText(stored.isEmpty() ? m_values[i] : stored), std::uint64_t(i));
    }
}

void KxNASAccuracyDialog::InitPanel()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbol);
    if (!box || !KxCoreServices::IsInstalled()) return;
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (!symbols) return;
    KxDataIterator it(symbols, -1);
    while (auto* symbol = static_cast<KxSymbol*>(it.GetNextData()))
        box->AddString(symbol->GetName());
}

void KxNASAccuracyDialog::ListToPanel()
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (row < 0) return;
    m_symbolFlag = m_list->GetItemText(row, 1) == u"x" ? 1 : 0;
    m_symbolName = m_list->GetItemText(row, 2);
    m_colourFlag = m_list->GetItemText(row, 3) == u"x" ? 1 : 0;
    // An empty colour column, as in the row of a plain value, reads as 0.
    m_colour = m_list->GetItemText(row, 4).toUInt();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbol)) {
        int item = -1;
        for (int i = 0; i < box->GetCount() && item < 0; ++i) {
            const QString text = box->GetLBText(i);
            // With the symbol switched on, the name must match exactly. With it off, the name is
            // only a prefix, and an empty one fits every entry, so the first symbol is preselected
            // and switching the symbol on has a name to take.
            if (m_symbolFlag ? text == m_symbolName : text.startsWith(m_symbolName)) item = i;
        }
        if (item >= 0 || !m_symbolFlag) box->SetCurSel(item);
    }
    SetCheckOf(kSymbolOff, m_symbolFlag ? 0 : 1);
    SetCheckOf(kSymbolOn, m_symbolFlag);
    SetCheckOf(kColourOff, m_colourFlag ? 0 : 1);
    SetCheckOf(kColourOn, m_colourFlag);
    RefreshPanel();
    Invalidate();
}

void KxNASAccuracyDialog::RefreshPanel()
{
    for (int id : {kSymbol, kPreview})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_symbolFlag != 0);
    if (kxw::Wnd* swatch = GetDlgItem(kSwatch)) swatch->EnableWindow(m_colourFlag != 0);
}

void KxNASAccuracyDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    ListToPanel();
}

// Carries the panel into the selected row, the reverse of ListToPanel. The row is only list text
// at this point; the caller's array and the settings change on OK.
void KxNASAccuracyDialog::OnPanelChanged()
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (row < 0) return;
    m_symbolFlag = GetCheckOf(kSymbolOn) ? 1 : 0;
    m_colourFlag = GetCheckOf(kColourOn) ? 1 : 0;
    RefreshPanel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbol); box && box->GetCurSel() >= 0)
        m_symbolName = box->GetLBText(box->GetCurSel());
    // A part that is switched off leaves no trace in the row: the symbol becomes empty and the
    // colour 0. m_colour itself is kept, so with 255 chosen, switching the colour off writes 0 and
    // switching it on again restores 255, unless the panel was reloaded from the row in between.
    const QString text = QStringList{m_list->GetItemText(row, 0), NASAccuracyFlag(m_symbolFlag),
                                     m_symbolFlag ? m_symbolName : QString(), NASAccuracyFlag(m_colourFlag),
                                     QString::number(m_colourFlag ? m_colour : 0u)}
                             .join(u'|');
    QStringList current;
    for (int column = 0; column < 5; ++column)
        current.append(m_list->GetItemText(row, column));
    // An unchanged row is neither written nor repainted. A row still in its plain form "A||||"
    // does count as changed, since the panel yields "A||||0".
    if (text == current.join(u'|')) return;
    // Column 0 is left out because it holds the value that identifies the row.
    for (int column = 1; column < 5; ++column)
        m_list->SetItemText(row, column, text.section(u'|', column, column));
    Invalidate();
}

// The colour is set first because OnPanelChanged builds the row from m_colour. It reaches the row
// only while the colour is switched on; otherwise the row gets 0.
void KxNASAccuracyDialog::SetColour(std::uint32_t colour)
{
    m_colour = colour;
    OnPanelChanged();
}

void KxNASAccuracyDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The casts to short keep the sign of the coordinates: a low word of 0xFFFF means -1, not
    // 65535.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (!m_colourFlag || !GetRectOf(kSwatch).contains(at)) return;
    // The choice works on a copy, so m_colour stays as it was unless QueryColor reports success.
    std::uint32_t colour = m_colour;
    if (KxColorDlg::QueryColor(&colour, 0, nullptr, this)) SetColour(colour);
}

void KxNASAccuracyDialog::PaintPanel(QPainter& painter)
{
    KxCoreServices* services = KxCoreServices::IsInstalled() ? &KxCoreServices::Get() : nullptr;
    KxLayers* layers = services ? services->GetLayers() : nullptr;
    KxSymbols* symbols = services ? services->GetSymbols() : nullptr;
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFFu;
    // The swatch is painted first because this call also returns the contrast colour in which the
    // symbol is drawn below.
    const QColor contrast = KxLayerSamples::PaintColorField(painter, GetRectOf(kSwatch), m_colour, background);
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbol);
    KxSymbol* symbol = box && symbols && box->GetCurSel() >= 0 ? symbols->GetSymbol(box->GetLBText(box->GetCurSel()), 0)
                                                                : nullptr;
    const QRect preview = GetRectOf(kPreview);
    painter.drawPixmap(preview.topLeft(), KxLayerSamples::SymbolPicture(preview.size(), symbol, contrast, background, 2));
}

// Rebuilds the caller's array from the rows in their sorted order, which may differ from the order
// it came in. Flags turn back into numbers, so "A|x|Kreis||255" is stored as "A|1|Kreis|0|255".
void KxNASAccuracyDialog::SaveParameters()
{
    m_values.clear();
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const QString record = QStringList{m_list->GetItemText(row, 0),
                                           QString::number(m_list->GetItemText(row, 1) == u"x" ? 1 : 0),
                                           m_list->GetItemText(row, 2),
                                           QString::number(m_list->GetItemText(row, 3) == u"x" ? 1 : 0),
                                           m_list->GetItemText(row, 4)}
                                   .join(u'|');
        m_values.append(record);
        // The key leads back to the element registered for this value, whatever row it now stands
        // in; a key outside the vector is skipped.
        const auto k = std::size_t(m_list->GetKey(row));
        if (k < m_records.size()) m_records[k] = record;
    }
}

// The records and the size must be in their registered variables before SaveINI, which is given no
// values of its own. If UpdateData fails, the dialog stays open and nothing is saved.
void KxNASAccuracyDialog::OnOK()
{
    if (!UpdateData(true)) return;
    SaveParameters();
    if (m_list) m_list->ExportList(m_listFile);
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
