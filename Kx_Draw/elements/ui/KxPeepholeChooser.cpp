// KxPeepholeChooser: the sheet chooser, the sheet-type picture and the layer list of the viewport dialogs.

#include "elements/ui/KxPeepholeChooser.h"

#include "document/KxDrawDoc.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxNumbers.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace kxpeepholechooser
{
// Fills and reads the sheet combo box and the layer list of a viewport dialog, keeping no state of
// its own. The chosen sheet travels as a raw pointer in the combo box's item data and each layer
// as a raw pointer in its row's key, so sheets and layers must outlive the filled controls.
// FillSheets also selects an entry and draws its picture; a list from CreateLayerList is filled by
// FillLayers and turned back into plain data by Rows.
const QString kTitles = QStringLiteral("Layer                       |Farbe ");
const QString kEditPrompts = QStringLiteral("|Farbe");
constexpr unsigned kTextSortNoCase = 2;
constexpr unsigned kNumberSort = 3;
constexpr int kDisplayStyle = 1;
constexpr int kChecksAndSelection = 3;
constexpr unsigned char kColourDisplay = 1;
constexpr int kEditing = 2;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// A display word holds the colour in its low 24 bits, and a nonzero value above them means
// visible: 0x010000FF is colour 255 shown, 0x000000FF the same colour hidden.
constexpr std::uint64_t kVisibleShift = 24;
constexpr std::uint32_t kColourBits = 0xFFFFFF;

// The bar separates the two columns, as in kTitles. The colour is written in decimal because Rows
// parses it back as an integer: a layer "A" with colour 255 gives "A|255".
QString RowText(const KxLayer& layer, std::uint32_t colour)
{
    return layer.GetName() + QString::asprintf("|%d", int(colour));
}
} // namespace kxpeepholechooser

int KxPeepholeChooser::FillSheets(KxDialog& dialog, KxDrawDoc* document, const KxDrawSheet* frame,
                                  const KxDrawSheet* current)
{
    auto* box = dialog.GetDlgItemAs<kxw::ComboBox>(kSheetBox);
    if (!box) return 0;
    box->ResetContent();
    std::vector<KxDrawSheet*> sheets;
    const int count = document ? document->GetSheetCount(-1) : 0;
    for (int i = 0; i < count; ++i)
        sheets.push_back(document->GetSheet(i));
    int selected = 0;
    for (KxDrawSheet* sheet : KxPeepholeEdit::ChooserSheets(sheets, frame)) {
        const int index = box->AddString(sheet->GetName());
        box->SetItemData(index, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(sheet)));
        if (sheet == current) selected = index;
    }
    // An empty box gets -1, which ChosenSheet turns into null.
    box->SetCurSel(box->GetCount() > 0 ? selected : -1);
    // Must follow SetCurSel, since the picture is found through the box's current selection.
    ShowSheetPicture(dialog);
    return box->GetCount();
}

KxDrawSheet* KxPeepholeChooser::ChosenSheet(KxDialog& dialog)
{
    const auto* box = dialog.GetDlgItemAs<kxw::ComboBox>(kSheetBox);
    const int index = box ? box->GetCurSel() : -1;
    if (index < 0) return nullptr;
    return reinterpret_cast<KxDrawSheet*>(static_cast<std::intptr_t>(box->GetItemData(index)));
}

void KxPeepholeChooser::ShowSheetPicture(KxDialog& dialog)
{
    kxw::Wnd* picture = dialog.GetDlgItem(kSheetPicture);
    auto* label = picture ? qobject_cast<QLabel*>(picture->GetWidget()) : nullptr;
    if (!label) return;
    // Cleared before the checks below, so that an early return leaves no picture of the previously
    // chosen sheet.
    label->clear();
    const KxDrawSheet* sheet = ChosenSheet(dialog);
    const KxBitmap strip(KxSheetView::kSheetTypeStrip);
    if (!sheet || strip.GetPixelSize().isEmpty()) return;
    QPixmap image(kPictureWidth, kPictureHeight);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    strip.Draw(painter, 0, 0, kPictureWidth, kPictureHeight, int(sheet->GetType()), KxBitmap::kDrawTransparent,
               kxpeepholechooser::kWhite);
    // The painter has to release the pixmap before the label takes it.
    painter.end();
    label->setPixmap(image);
}

std::unique_ptr<KxListCtrl> KxPeepholeChooser::CreateLayerList(KxDialog& dialog)
{
    using namespace kxpeepholechooser;
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(unsigned(kLayerList), &dialog, nullptr)) return nullptr;
    list->SetTitle(kTitles, 1.0);
    list->SetSortModus(0, kTextSortNoCase, 1);
    list->SetSortModus(1, kNumberSort, 1);
    list->SetDisplayStyle(kDisplayStyle);
    list->SetColorMode(1, kColourDisplay);
    list->SetListMode(kChecksAndSelection, 0);
    list->AllowSelMenu(1, nullptr);
    list->EnableEdit(kEditPrompts, nullptr, kEditing, 1, 0);
    list->ShowTooltips(nullptr, 1);
    return list;
}

void KxPeepholeChooser::FillLayers(KxListCtrl& list, KxLayers* layers, const KxUIntArray* display)
{
    using namespace kxpeepholechooser;
    list.DeleteAllItems();
    const int count = layers ? layers->GetLayerCount(0) : 0;
    // Counted apart from i, because a null layer takes no row but keeps its place in the display
    // table. If layer 1 is null, layer 2 lands in row 1 and still reads display word 2.
    int row = 0;
    for (int i = 0; i < count; ++i) {
        KxLayer* layer = layers->GetLayer(i, 0);
        if (!layer) continue;
        std::uint32_t colour = layer->GetColor();
        int visible = layer->GetVisible() ? 1 : 0;
        // A table shorter than the layer count is allowed; layers beyond its end keep their own
        // colour and visibility.
        if (display && i < display->GetSize()) {
            const std::uint64_t word = (*display)[i];
            colour = std::uint32_t(word & kColourBits);
            visible = (word >> kVisibleShift) != 0 ? 1 : 0;
        }
        list.InsertItem(row++, RowText(*layer, colour), reinterpret_cast<std::uintptr_t>(layer), visible);
    }
    // From here on a row number says nothing about the layer index, which is why ResetLayers and
    // Rows go by the row key.
    list.Sort(0, 1);
}

// Changes the list's rows only, reading from the layers without writing to them. The names, and
// with them the sort order by column 0, stay as they are.
void KxPeepholeChooser::ResetLayers(KxListCtrl& list)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const auto* layer = reinterpret_cast<const KxLayer*>(static_cast<std::uintptr_t>(list.GetKey(row)));
        if (!layer) continue;
        list.SetCheck(row, layer->GetVisible() ? 1 : 0);
        list.SetItemText(row, 1, QString::asprintf("%d", int(layer->GetColor())));
    }
}

std::vector<KxPeepholeEdit::LayerRow> KxPeepholeChooser::Rows(KxListCtrl& list)
{
    std::vector<KxPeepholeEdit::LayerRow> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        KxPeepholeEdit::LayerRow r;
        r.layer = reinterpret_cast<KxLayer*>(static_cast<std::uintptr_t>(list.GetKey(row)));
        r.check = list.GetCheck(row) ? 1 : 0;
        // Taken from the cell text and not from the layer, so a colour edited in place is picked
        // up.
        r.colour = std::uint32_t(GetInt(list.GetItemText(row, 1)));
        rows.push_back(r);
    }
    return rows;
}
