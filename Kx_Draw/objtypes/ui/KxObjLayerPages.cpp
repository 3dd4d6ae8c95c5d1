// KxObjLayerPage1, KxObjLayerPage2: the rows of the types and of the layers and how their edits are taken over.

#include "objtypes/ui/KxObjLayerPage1.h"
#include "objtypes/ui/KxObjLayerPage2.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxObjectTypePro.h"
#include "list/ui/KxListCtrl.h"
#include "objtypes/KxObjTypeTexts.h"
#include "objtypes/KxObjTypeUsage.h"
#include "objtypes/ui/KxObjLayerDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

#include <QStringList>

namespace kxobjlayerpages
{
// Turns the working copies into list rows and back, for the type page and the layer page. FillRows
// gives each row its index in the working list as key, and TakeOver finds the copy by that key, so
// sorting the list does no harm. The pages feed each other: leaving the type page rebuilds the
// layers, leaving the layer page passes its values to the types. Titles, prompts, FillRows and
// TakeOver rely on the same column numbers, so moving a column means changing them all.
const QString kTypeTitles = QString::fromUtf8("Objektart  |Beschreibung             |Layername          |Farbe |NL  "
                                              "|Symbol|Punkt |Höhe  |NK  |Punkte|Linien");
// One entry per column, empty where there is no prompt: columns 0 to 2 have none, 3 to 8 have one,
// and the two counts at the end have no entry.
const QString kTypePrompts = QString::fromUtf8("|||Farbe|Länge Punktname|Symbolgröße (mm)|Textgröße Punkt-Nr (mm)|"
                                               "Textgröße Höhe (mm)|Nachkommastellen Höhe");
// One text column fewer than on the type page, so each later column moves down by one: the colour
// is column 2 here and 3 there.
const QString kLayerTitles = QString::fromUtf8("Layername                                |Objektarten    |Farbe |NL  "
                                               "|Symbol|Punkt |Höhe  |NK  |Punkte|Linien");
const QString kLayerPrompts = QString::fromUtf8("||Farbe|Länge Punktname|Symbolgröße (mm)|Textgröße Punkt-Nr (mm)|"
                                                "Textgröße Höhe (mm)|Nachkommastellen Höhe");

QString Fixed2(double value)
{
    return QString::number(value, 'f', 2);
}
/// The value, or "***" for a value that differs between the layer's types.
QString IntOrDiffer(int value)
{
    // The marker has to come from Differ(), as TakeOver compares with the same text to recognise
    // an untouched value.
    return value == KxObjectLayer::kDiffer ? kxobjtypetexts::Differ() : QString::number(value);
}
QString SizeOrDiffer(double value)
{
    return value == KxObjectLayer::kDiffer ? kxobjtypetexts::Differ() : Fixed2(value);
}
/// The page of list columns and the two buttons.
kxw::Dlg PageTemplate(unsigned id, const char16_t* caption)
{
    // Both pages use the same ids for the list and the buttons, which lets the base class serve
    // them with one message map.
    return kxw::Dlg(id, caption)
        .font(u"Microsoft Sans Serif", 8)
        .size(360, 170)
        .placeholder(KxObjLayerListPage::kListId, kxw::Kind::ListView)
        .at(4, 4, 352, 142)
        .button(KxObjLayerListPage::kReportButton, u"&Protokoll...")
        .at(236, 152, 58, 14)
        .button(KxObjLayerListPage::kResetButton, u"&Zurücksetzen")
        .at(298, 152, 58, 14);
}
void SetSorts(KxListCtrl& list, int textColumns, int lastColumn)
{
    // lastColumn is included. With 3 and 8, columns 0 to 2 get mode 1 and columns 3 to 8 get mode
    // 3; the count columns after them are not set here.
    for (int column = 0; column <= lastColumn; ++column)
        list.SetSortModus(column, column < textColumns ? 1 : 3, 1);
}
} // namespace kxobjlayerpages

KXW_REGISTER_RESOURCES(KxObjLayerPages)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxobjlayerpages::PageTemplate(KxObjLayerPage1::kTemplateId, u"nach Objektarten"));
    r.AddDialog(module, kxobjlayerpages::PageTemplate(KxObjLayerPage2::kTemplateId, u"nach Layer"));
}

// ---- Page 1: by object type ---------------------------------------------------------------------------------

KxObjLayerPage1::KxObjLayerPage1() : KxObjLayerListPage(kTemplateId, 0) {}

void KxObjLayerPage1::SetUpList()
{
    // Without a dialog the factor falls back to 1.82, the same value the dialog starts with.
    m_pList->SetTitle(kxobjlayerpages::kTypeTitles, m_pDialog ? m_pDialog->Factor(0) : 1.82);
    kxobjlayerpages::SetSorts(*m_pList, 3, 8);
    m_pList->SetColorMode(3, 1);
    m_pList->EnableEdit(kxobjlayerpages::kTypePrompts, nullptr, 2, 1, 0);
}

void KxObjLayerPage1::FillRows()
{
    using kxobjlayerpages::Fixed2;
    const std::vector<KxObjectTypePro*>& types = m_pDialog->GetUsage().GetTypes();
    for (std::size_t k = 0; k < types.size(); ++k) {
        KxObjectTypePro& type = *types[k];
        int length = 0;
        int decimals = 0;
        // The height is the return value and the name length comes back through the pointer, so
        // this call must precede the building of the columns; the next one does the same for the
        // decimals.
        const double nameHeight = type.GetNameSize(&length);
        const double heightHeight = type.GetHeightSize(&decimals);
        std::int64_t points = 0;
        std::int64_t lines = 0;
        type.GetUsage(&points, &lines);
        // The order is that of kTypeTitles, and TakeOver reads by these positions: 3 colour, 4
        // name length, 5 to 7 sizes, 8 decimals.
        const QStringList columns{type.GetCode(),
                                  type.GetDesc(),
                                  type.GetLayerName(),
                                  QString::number(type.GetColor()),
                                  QString::number(length),
                                  Fixed2(type.GetSymbolSize()),
                                  Fixed2(nameHeight),
                                  Fixed2(heightHeight),
                                  QString::number(decimals),
                                  QString::number(points),
                                  QString::number(lines)};
        const int visible = type.GetVisibility();
        // k is the key that leads back to types[k]; the visibility serves as both check state and
        // image.
        m_pList->InsertItem(static_cast<int>(k), Joined(columns), k, visible, visible);
    }
}

int KxObjLayerPage1::RowOfActiveType()
{
    const QString code = ActiveTypeCode();
    // Column 0 holds the code. The first match wins, and -1 tells Refill to leave the selection
    // alone.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetItemText(row, 0) == code) return row;
    return -1;
}

void KxObjLayerPage1::TakeOver()
{
    if (!m_pList || !m_pDialog) return;
    const std::vector<KxObjectTypePro*>& types = m_pDialog->GetUsage().GetTypes();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        // A key outside the present working list has no copy to write to, so the row is passed
        // over.
        if (key >= types.size()) continue;
        KxObjectTypePro& type = *types[key];
        type.SetVisibility(m_pList->GetCheck(row));
        // The Qt conversions here and below give 0 for text that is not a number.
        type.SetColor(m_pList->GetItemText(row, 3).toUInt());
        // Height and length are set in one call although their columns, 6 and 4, are not
        // neighbours.
        type.SetNameSize(m_pList->GetItemText(row, 6).toDouble(), m_pList->GetItemText(row, 4).toInt());
        type.SetSymbolSize(m_pList->GetItemText(row, 5).toDouble());
        type.SetHeightSize(m_pList->GetItemText(row, 7).toDouble(), m_pList->GetItemText(row, 8).toInt());
    }
    // Runs once all types have their new values; without it the layer page would go on showing
    // layers built from the old ones.
    m_pDialog->GetUsage().BuildLayerList();
}

bool KxObjLayerPage1::WriteReport()
{
    return m_pDialog->GetUsage().WriteTypeReport(m_pDialog->GetProject());
}

// ---- Page 2: by layer ---------------------------------------------------------------------------------------

KxObjLayerPage2::KxObjLayerPage2() : KxObjLayerListPage(kTemplateId, 1) {}

void KxObjLayerPage2::SetUpList()
{
    m_pList->SetTitle(kxobjlayerpages::kLayerTitles, m_pDialog ? m_pDialog->Factor(1) : 1.82);
    kxobjlayerpages::SetSorts(*m_pList, 2, 7);
    m_pList->SetColorMode(2, 1);
    m_pList->EnableEdit(kxobjlayerpages::kLayerPrompts, nullptr, 2, 1, 0);
}

void KxObjLayerPage2::FillRows()
{
    using namespace kxobjlayerpages;
    const auto& layers = m_pDialog->GetUsage().GetLayers();
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const KxObjectLayer& layer = *layers[k];
        // The colour does not go through IntOrDiffer: differing colours stay the number -1, and
        // TakeOver tests for that text instead of the marker.
        const QStringList columns{layer.GetName(),
                                  layer.GetCodes(),
                                  QString::number(layer.GetColor()),
                                  IntOrDiffer(layer.GetNameLength()),
                                  SizeOrDiffer(layer.GetSymbolSize()),
                                  SizeOrDiffer(layer.GetNameHeight()),
                                  SizeOrDiffer(layer.GetHeightHeight()),
                                  IntOrDiffer(layer.GetDecimals()),
                                  QString::number(layer.GetPointCount()),
                                  QString::number(layer.GetLineCount())};
        const int visible = layer.GetVisibility();
        m_pList->InsertItem(static_cast<int>(k), Joined(columns), k, visible, visible);
    }
}

int KxObjLayerPage2::RowOfActiveType()
{
    const QString code = ActiveTypeCode();
    // Takes a detour through the type: the code finds the type, and the type's layer name finds
    // the row in column 0.
    for (KxObjectTypePro* type : m_pDialog->GetUsage().GetTypes()) {
        if (type->GetCode() != code) continue;
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (m_pList->GetItemText(row, 0) == type->GetLayerName()) return row;
    }
    return -1;
}

void KxObjLayerPage2::TakeOver()
{
    if (!m_pList || !m_pDialog) return;
    const QString differ = kxobjtypetexts::Differ();
    const auto& layers = m_pDialog->GetUsage().GetLayers();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        if (key >= layers.size()) continue;
        KxObjectLayer& layer = *layers[key];
        const int check = m_pList->GetCheck(row);
        // Only a plain 0 or 1 is written; any other check state leaves the layer's visibility as
        // it was.
        if (check == 0 || check == 1) layer.SetVisibility(check);
        const QString color = m_pList->GetItemText(row, 2).trimmed();
        if (color != QStringLiteral("-1")) layer.SetColor(color.toLongLong());
        // Trimmed so that blanks around the marker do not make it look like an edit; "*** " would
        // otherwise convert to 0 and be set as a size.
        const auto text = [&](int column) { return m_pList->GetItemText(row, column).trimmed(); };
        // If the types have heights 2.00 and 3.00, the cell shows the marker and is skipped here;
        // once it is edited to "2.50", the layer gets 2.5. The four lines below work alike.
        if (text(5) != differ) layer.SetNameHeight(text(5).toDouble());
        if (text(3) != differ) layer.SetNameLength(text(3).toInt());
        if (text(4) != differ) layer.SetSymbolSize(text(4).toDouble());
        if (text(6) != differ) layer.SetHeightHeight(text(6).toDouble());
        if (text(7) != differ) layer.SetDecimals(text(7).toInt());
    }
    // Only the layers hold the edits up to this point. The type page fills its rows from the
    // types, so they have to receive the values once the loop is through.
    m_pDialog->GetUsage().TypesFromLayers();
}

bool KxObjLayerPage2::WriteReport()
{
    return m_pDialog->GetUsage().WriteLayerReport(m_pDialog->GetProject());
}
