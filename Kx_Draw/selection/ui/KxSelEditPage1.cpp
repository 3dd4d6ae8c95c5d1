// KxSelEditPage1: template, boxes, property list and value editors of the manual page.

#include "selection/ui/KxSelEditPage1.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "files/KxNamedEntries.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxComboSupport.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxQueryBox.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "selection/ui/KxSelEditDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxseleditpage1
{
// The record keeps angles and numbers as 32-bit integers in ten-thousandths, so 2.5 is held as
// 25000. Texts are divided by this factor for display and multiplied on the way back, which limits
// a value to about 214748.
constexpr double kScale = 10000.0;
/// The editors below the list, of which at most one is shown.
constexpr int kEditors[] = {
    KxSelEditPage1::kAngleEdit,       KxSelEditPage1::kNumberEdit,      KxSelEditPage1::kSymbolBox,
    KxSelEditPage1::kLineTypeBox,     KxSelEditPage1::kFontBox,         KxSelEditPage1::kVerticalEdit,
    KxSelEditPage1::kVerticalSpin,    KxSelEditPage1::kHorizontalEdit,  KxSelEditPage1::kHorizontalSpin,
    KxSelEditPage1::kDecorationBox,   KxSelEditPage1::kYesNoBox,        KxSelEditPage1::kPatternBox,
    KxSelEditPage1::kImageColorBox,   KxSelEditPage1::kBackgroundBox,   KxSelEditPage1::kBackColorSwatch,
    KxSelEditPage1::kSymbolPreview,   KxSelEditPage1::kLineTypePreview, KxSelEditPage1::kPatternPreview,
    KxSelEditPage1::kGradientSwatch1, KxSelEditPage1::kGradientSwatch2};

/// The property list strings of the kinds.
unsigned KindString(int kind)
{
    // Kinds without a property list give 0, which KindRows turns into an empty list. A new kind
    // needs its case here and a registered string of name and code pairs.
    switch (kind) {
    case kDrawPolyline:
        return 10524;
    case kDrawSymbol:
        return 10522;
    case kDrawText:
        return 10523;
    case kDrawArea:
        return 10525;
    case kDrawImage:
        return 10526;
    case kDrawSlope:
        return 10530;
    default:
        return 0;
    }
}

// These codes are the numbers paired with the names in the property strings below. The four
// predicates sort them by editor and storage, and they must stay disjoint, because EditorOf,
// TakeEditor and ValueText take the first that matches.
bool IsAngle(int code)
{
    return code == 5 || code == 8 || code == 13 || code == 24 || code == 27;
}

// Numbers share one edit box and the scaled storage of angles. Two codes deviate: 28 passes
// through the owner's ConvertValue in both directions, and 41 marks differing values with 0
// instead of -1.
bool IsNumber(int code)
{
    return code == 6 || code == 9 || code == 14 || code == 17 || code == 22 || code == 23 || code == 28 || code == 37 ||
           code == 40 || code == 41;
}

// Switches are held as 0 or 1, with -1 for differing values, and share the one Nein/Ja box.
bool IsSwitch(int code)
{
    return code == 18 || code == 25 || code == 26 || code == 29 || code == 32 || code == 33 || code == 38;
}

// A line type row is held as a pointer plus a differs state, since a null pointer already means
// "Von Layer".
bool IsLineType(int code)
{
    return code == 15 || code == 20 || code == 35;
}

QString Part(unsigned stringId, int index)
{
    // An index past the end gives an empty text, but QString::section counts negative indexes from
    // the right, so -1 would name the last part. ValueText therefore returns for -1 before it
    // comes here.
    return kxw::LoadString(stringId).section(u'|', index, index);
}

QString Fixed3(double value)
{
    // The text has three decimals while the record holds four: 12346 is 1.2346 and shows as 1.235.
    return QString::asprintf("%.3f", value);
}

QString RgbText(std::uint32_t colour)
{
    // Red sits in the lowest byte, so 0x0000FF reads RGB(255,0,0) and 0xFF0000 reads RGB(0,0,255).
    return kxw::Format(QStringLiteral("RGB(%d,%d,%d)"), int(colour & 0xFF), int((colour >> 8) & 0xFF),
                       int((colour >> 16) & 0xFF));
}

} // namespace kxseleditpage1

KXW_REGISTER_RESOURCES(KxSelEditPage1)
{
    using P = KxSelEditPage1;
    using namespace kxw;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position in the string is the stored colorMode: 0 differs, 1 from the layer, 2
    // individual. Swatch, preview and click handling compare with these numbers, so the order must
    // not change.
    r.AddString(module, int(P::kColorModes), QStringLiteral("Verschieden|Von Layer|Individuell"));
    r.AddString(module, int(P::kAutomatic), QStringLiteral("Automatisch"));
    r.AddString(module, int(P::kFromLayer), QStringLiteral("Von Layer"));
    r.AddString(module, int(P::kListTitle), QStringLiteral("Eigenschaft|Wert"));
    r.AddString(module, int(P::kIdentical), QStringLiteral("Identisch"));
    // The parts are addressed by the switch value itself, so the text for 0 has to come first.
    r.AddString(module, int(P::kYesNo), QStringLiteral("Nein|Ja"));
    // The position is the stored imageColor; 1 is the gradient, the one choice for which the two
    // gradient swatches appear.
    r.AddString(module, int(P::kImageColors), QStringLiteral("Originalfarbe|Farbverlauf|Von Layer"));
    // The position is the stored textBackground. With 0 the colour of row 39 can be picked, with 1
    // its swatch is hidden, and with 2 the colour follows the drawing background.
    r.AddString(module, int(P::kBackgrounds), QStringLiteral("Füllfarbe|Transparent|Hintergrundfarbe"));
    r.AddString(module, int(P::kDecorations),
                QStringLiteral("Ohne Zusatz|1 x unterstrichen|2 x unterstrichen|mit Rahmen|mit Kreis"));
    r.AddString(module, int(P::kAnchorRefused),
                QStringLiteral("Nur die Ankerpositionen 11-13, 21-23, 31-33 sowie die spezielle Position 10 sind "
                               "zulässig."));
    // Each property string alternates a row name and its code, and the rows appear in this order.
    // The code becomes the row's key in the list and decides its editor, storage and text.
    r.AddString(module, 10522, QStringLiteral("Drehung (°)|5|Größe (mm)|6|Symbol|7"));
    // Row 39 has to stay directly below row 31: OnBackgroundSelected writes the new colour into
    // the row after the selected one without looking at its code.
    r.AddString(module, 10523,
                QStringLiteral("Drehung (°)|8|Texthöhe (mm)|9|Ankerposition|10|Zusatz|11|Schrift|12|Neigung (°)|13|"
                               "Dehnungsfaktor|14|Hintergrund transparent|31|Hintergrundfarbe|39|"
                               "Zuordnungslinie zeichnen|32|Symbole freistellen|33"));
    r.AddString(module, 10524, QStringLiteral("Linienart|15|Linienartfaktor|17|Symbole freistellen|18"));
    r.AddString(
        module, 10525,
        QStringLiteral("Linienart|20|Linienartfaktor|22|Füllmuster|19|Füllmusterfaktor|23|"
                       "Füllmusterdrehung (°)|24|Drehung auf längste Seite beziehen|25|Umgrenzung sichtbar|26"));
    r.AddString(module, 10526, QStringLiteral("Drehung (°)|27|Skalierung|28|Bildposition festhalten|29|Bildfarbe|30"));
    r.AddString(module, 10530,
                QStringLiteral("Linienart|35|Linienartfaktor|37|Oberkante/Unterkante sichtbar?|38|"
                               "Verhältnis kurz / lang|40|Schraffenabstand|41"));
    // The value editors lie on the same spot at 78,123 and the previews and gradient swatches
    // share the strip above it at 108. They rely on HideEditors and ShowRow to keep them from
    // covering each other.
    r.AddDialog(module, Dlg(P::kTemplateId, u"Manuell")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(177, 147)
                            .label(-1, u"&Layer")
                            .at(5, 6, 40, 8)
                            .dropList(P::kLayerBox)
                            .at(50, 4, 104, 80)
                            .button(P::kNewLayerButton, u"+")
                            .at(157, 4, 15, 12)
                            .label(-1, u"&Farbe")
                            .at(5, 21, 40, 8)
                            .dropList(P::kColorModeBox)
                            .at(50, 19, 70, 60)
                            .label(P::kColorSwatch, u"")
                            .at(125, 19, 47, 12)
                            .label(12020, u"&Strichstärke")
                            .at(5, 36, 44, 8)
                            .dropList(P::kWeightBox)
                            .at(50, 34, 122, 80)
                            .group(P::kListGroup, u"")
                            .at(3, 49, 171, 96)
                            .end()
                            .label(P::kList, u"List")
                            .at(8, 58, 161, 60)
                            .dropList(P::kModeBox)
                            .at(8, 123, 66, 60)
                            .edit(P::kAngleEdit)
                            .at(78, 123, 91, 12)
                            .edit(P::kNumberEdit)
                            .at(78, 123, 91, 12)
                            .dropList(P::kSymbolBox)
                            .at(78, 123, 91, 80)
                            .dropList(P::kLineTypeBox)
                            .at(78, 123, 91, 80)
                            .dropList(P::kFontBox)
                            .at(78, 123, 91, 80)
                            .edit(P::kVerticalEdit)
                            .at(78, 123, 24, 12)
                            .spin(P::kVerticalSpin)
                            .at(102, 123, 10, 12)
                            .edit(P::kHorizontalEdit)
                            .at(118, 123, 24, 12)
                            .spin(P::kHorizontalSpin)
                            .at(142, 123, 10, 12)
                            .dropList(P::kDecorationBox)
                            .at(78, 123, 91, 80)
                            .dropList(P::kYesNoBox)
                            .at(78, 123, 91, 60)
                            .dropList(P::kPatternBox)
                            .at(78, 123, 91, 80)
                            .dropList(P::kImageColorBox)
                            .at(78, 123, 91, 60)
                            .dropList(P::kBackgroundBox)
                            .at(78, 123, 91, 60)
                            .label(P::kBackColorSwatch, u"")
                            .at(78, 123, 91, 12)
                            .label(P::kSymbolPreview, u"")
                            .at(78, 108, 91, 13)
                            .label(P::kLineTypePreview, u"")
                            .at(78, 108, 91, 13)
                            .label(P::kPatternPreview, u"")
                            .at(78, 108, 91, 13)
                            .label(P::kGradientSwatch1, u"")
                            .at(78, 108, 44, 12)
                            .label(P::kGradientSwatch2, u"")
                            .at(125, 108, 44, 12));
}

// The three style lists also report opening and closing, which starts and stops the timer for the
// live preview. The edit handlers run on every text change, including those made by ShowRow and
// PutDefault, and so they test m_bFilling first.
KXW_MAP(KxSelEditPage1, KxPropertyPage)
    .on(kxm::ListClick, &KxSelEditPage1::OnListClick)
    .on(kxm::WM_LBUTTONDOWN, &KxSelEditPage1::OnLButtonDown)
    .onCommand(KxSelEditPage1::kNewLayerButton, &KxSelEditPage1::OnNewLayer)
    .onControl(kxm::CBN_DROPDOWN, KxSelEditPage1::kSymbolBox, &KxSelEditPage1::OnStyleListOpened)
    .onControl(kxm::CBN_DROPDOWN, KxSelEditPage1::kLineTypeBox, &KxSelEditPage1::OnStyleListOpened)
    .onControl(kxm::CBN_DROPDOWN, KxSelEditPage1::kPatternBox, &KxSelEditPage1::OnStyleListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxSelEditPage1::kSymbolBox, &KxSelEditPage1::OnStyleListClosed)
    .onControl(kxm::CBN_CLOSEUP, KxSelEditPage1::kLineTypeBox, &KxSelEditPage1::OnStyleListClosed)
    .onControl(kxm::CBN_CLOSEUP, KxSelEditPage1::kPatternBox, &KxSelEditPage1::OnStyleListClosed)
    .onTimer(&KxSelEditPage1::OnTimer)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kLayerBox, &KxSelEditPage1::OnLayerSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kColorModeBox, &KxSelEditPage1::OnColorModeSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kWeightBox, &KxSelEditPage1::OnWeightSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kModeBox, &KxSelEditPage1::OnModeSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kSymbolBox, &KxSelEditPage1::OnSymbolSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kLineTypeBox, &KxSelEditPage1::OnLineTypeSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kPatternBox, &KxSelEditPage1::OnPatternSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kYesNoBox, &KxSelEditPage1::OnYesNoSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kDecorationBox, &KxSelEditPage1::OnDecorationSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kFontBox, &KxSelEditPage1::OnFontSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kImageColorBox, &KxSelEditPage1::OnImageColorSelected)
    .onControl(kxm::CBN_SELENDOK, KxSelEditPage1::kBackgroundBox, &KxSelEditPage1::OnBackgroundSelected)
    .onControl(kxm::EN_CHANGE, KxSelEditPage1::kAngleEdit, &KxSelEditPage1::OnAngleChanged)
    .onControl(kxm::EN_CHANGE, KxSelEditPage1::kNumberEdit, &KxSelEditPage1::OnNumberChanged)
    .onControl(kxm::EN_CHANGE, KxSelEditPage1::kVerticalEdit, &KxSelEditPage1::OnAnchorChanged)
    .onControl(kxm::EN_CHANGE, KxSelEditPage1::kHorizontalEdit, &KxSelEditPage1::OnAnchorChanged);

KxSelEditPage1::KxSelEditPage1() : KxPropertyPage(kTemplateId) {}

KxSelEditPage1::~KxSelEditPage1()
{
    // The paint callback captures this page and reads its members, so the filter is released
    // before anything it uses goes away.
    m_pPainter.reset();
    if (m_pList) m_pList->DeleteAllItems();
}

// Splits the kind's string into rows of name and code. "Drehung (°)|5|Größe (mm)|6|Symbol|7" gives
// three rows with the codes 5, 6 and 7. A name must not contain the separator, or all pairs after
// it shift.
std::vector<std::pair<QString, int>> KxSelEditPage1::KindRows(int kind)
{
    std::vector<std::pair<QString, int>> rows;
    const unsigned id = kxseleditpage1::KindString(kind);
    if (!id) return rows;
    const QStringList parts = kxw::LoadString(id).split(u'|');
    // A trailing name without a code is dropped, because the loop needs both halves of a pair.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        rows.emplace_back(parts[i], parts[i + 1].toInt());
    return rows;
}

// ---- Values and their texts --------------------------------------------------------------------------------------

QString KxSelEditPage1::ValueText(int code) const
{
    using namespace kxseleditpage1;
    // "Verschieden" is more than a label: ShowRow and AppliedRows compare the row's text with it
    // to tell an open row from one with a value. Each kind of differing value must therefore yield
    // exactly this text.
    const QString differs = KxSelEditDialog::DiffersText();
    const SELPROPS& v = m_values;
    // Line types come before the general lookup because here null is a real value, "Von Layer",
    // and the differs state is asked for separately. For symbol and pattern below, null itself
    // stands for differing values.
    if (IsLineType(code)) {
        if (v.LineTypeDiffersOf(code)) return differs;
        KxLineType* type = v.LineTypeOf(code);
        return type ? type->GetName() : kxw::LoadString(kFromLayer);
    }
    if (code == 7) return v.symbol ? v.symbol->GetName() : differs;
    if (code == 19) return v.pattern ? v.pattern->GetName() : differs;
    const std::int32_t* held = v.Value(code);
    if (!held) return QString();
    // The background colour also counts as differing when the background mode of row 31 does,
    // whatever colour is held.
    if (code == 39) return (*held == -1 || v.textBackground == -1) ? differs : RgbText(std::uint32_t(*held));
    // For 41 negative values are valid, so -10000 shows as -1.000 and 0 is the differs marker. The
    // test must stand before the general one for -1.
    if (code == 41) return *held == 0 ? differs : Fixed3(*held / kScale);
    if (*held == -1) return differs;
    // The held scale factor is converted for display with direction 1; OnNumberChanged converts
    // what is typed back with direction 0. Without an owner the held value shows unconverted.
    if (code == 28) return Fixed3(m_pOwner ? m_pOwner->ConvertValue(1, *held) / kScale : *held / kScale);
    if (IsAngle(code) || IsNumber(code)) return Fixed3(*held / kScale);
    if (IsSwitch(code)) return Part(kYesNo, *held ? 1 : 0);
    if (code == 30) return Part(kImageColors, *held);
    if (code == 31) return Part(kBackgrounds, *held);
    // Anchor, decoration and font show as plain numbers. Their handlers write the same form, so a
    // row reads the same after an edit as after a refill.
    return QString::number(*held);
}

// May be called before the page has a window. The record is then just kept, and OnInitDialog shows
// it through ShowValues.
void KxSelEditPage1::SetValues(const SELPROPS& values)
{
    m_values = values;
    if (IsWindow()) ShowValues();
}

// The codes of the rows whose value is to be applied. The list text decides and not the record,
// because setting a row back to "Verschieden" changes the text alone: a text height of 2.000 stays
// in the record, yet code 9 is missing here.
std::vector<int> KxSelEditPage1::AppliedRows()
{
    std::vector<int> rows;
    if (!m_pList) return rows;
    const QString differs = KxSelEditDialog::DiffersText();
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetItemText(row, 1) != differs) rows.push_back(static_cast<int>(m_pList->GetKey(row)));
    return rows;
}

// ---- Initialisation ------------------------------------------------------------------------------------------------

bool KxSelEditPage1::OnInitDialog()
{
    // The gradient runs from black to white at first. Both colours are members of the page and not
    // part of m_values, so a new record from SetValues leaves them alone.
    m_nGradient1 = 0;
    m_nGradient2 = 0xFFFFFF;
    KxPropertyPage::OnInitDialog();
    FillStaticBoxes();
    auto list = std::make_unique<KxListCtrl>();
    // When the list cannot be made, m_pList stays null; the methods that work on the list test for
    // that.
    if (!list->Create(unsigned(kList), this, nullptr, 1)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kListTitle, 1.0);
    m_pList->SetDisplayStyle(1);
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { Paint(painter); }, true);
    // The list has to exist by now, because ShowValues fills it from whatever record SetValues
    // left before the window was made.
    ShowValues();
    // Comes last, so that filling the controls does not count as a change by the user.
    if (m_pOwner) m_pOwner->SetModified(0);
    return true;
}

void KxSelEditPage1::FillStaticBoxes()
{
    using namespace kxseleditpage1;
    // Empties a box before filling it and skips a missing control. The entry order matters, since
    // many boxes store the selected index directly as the value.
    const auto fill = [this](int id, const QStringList& entries) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(id);
        if (!box) return;
        box->ResetContent();
        for (const QString& entry : entries)
            box->AddString(entry);
    };
    kxw::Trace(QStringLiteral("DrawEdit.OnInit: Fill color box"));
    fill(kColorModeBox, kxw::LoadString(kColorModes).split(u'|'));
    // Index 0 must be "Verschieden" and index 1 "Identisch"; ShowRow and OnModeSelected work with
    // these positions.
    fill(kModeBox, {KxSelEditDialog::DiffersText(), kxw::LoadString(kIdentical)});
    kxw::Trace(QStringLiteral("DrawEdit.OnInit: Fill symbols"));
    QStringList names;
    // Symbols are found again by name and not by index: OnSymbolSelected looks up the chosen text
    // in the catalogue, and ShowRow searches the box for the held symbol's name.
    for (KxSymbol* symbol : KxNamedEntries::Of<KxSymbol>(KxCoreServices::Get().GetSymbols()))
        names << symbol->GetName();
    fill(kSymbolBox, names);
    kxw::Trace(QStringLiteral("DrawEdit.OnInit: Fill font types"));
    // Ten entries whose index equals the font number, so the selection can be stored without
    // conversion.
    fill(kFontBox,
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    // The vertical part runs from 1 to 3, the horizontal part from 0, because the special anchor
    // 10 needs a units digit of 0.
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kVerticalSpin)) spin->SetRange(1, 3);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kHorizontalSpin)) spin->SetRange(0, 3);
    fill(kDecorationBox, kxw::LoadString(kDecorations).split(u'|'));
    kxw::Trace(QStringLiteral("DrawEdit.OnInit: Fill line styles"));
    // m_lineTypes runs parallel to the line type box, with null at index 0 for "Von Layer"; the
    // first catalogue type is at index 1. Names and pointers must be added together, or LineTypeAt
    // returns a different type from the one shown.
    m_lineTypes.assign(1, nullptr);
    names = QStringList{kxw::LoadString(kFromLayer)};
    for (KxLineType* type : KxNamedEntries::Of<KxLineType>(KxCoreServices::Get().GetLineTypes())) {
        names << type->GetName();
        m_lineTypes.push_back(type);
    }
    fill(kLineTypeBox, names);
    fill(kYesNoBox, kxw::LoadString(kYesNo).split(u'|'));
    fill(kImageColorBox, kxw::LoadString(kImageColors).split(u'|'));
    kxw::Trace(QStringLiteral("DrawEdit.OnInit: Fill hatch patterns"));
    names.clear();
    for (KxPattern* pattern : KxNamedEntries::Of<KxPattern>(KxCoreServices::Get().GetPatterns()))
        names << pattern->GetName();
    fill(kPatternBox, names);
    fill(kBackgroundBox, kxw::LoadString(kBackgrounds).split(u'|'));
}

void KxSelEditPage1::FillLayerBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLayerBox);
    if (!box) return;
    box->ResetContent();
    // Cleared together with the box, before the early exit. With an empty m_layers OnLayerSelected
    // rejects every index.
    m_layers.clear();
    if (!m_pOwner || m_pOwner->IsEditRestricted()) return;
    // The drawing data's items: its sorted layers, then "Verschiedene Layer" without a layer.
    if (KxDrawData* data = m_pOwner->GetDrawData()) {
        // The items are sorted before they are read, and box, m_layers and drawing data then share
        // one index. OnLayerSelected depends on this when it passes the box index to
        // SetCurrentItem.
        data->SortItems(0);
        for (int item = 0; item < data->GetItemCount(); ++item) {
            box->AddString(data->GetItemText(item));
            m_layers.push_back(data->GetItemLayer(item));
        }
    }
    // A record without a layer matches the item that has none, so differing layers show as that
    // entry.
    const auto at = std::find(m_layers.begin(), m_layers.end(), m_values.layer);
    box->SetCurSel(int(at - m_layers.begin()));
}

void KxSelEditPage1::FillWeightBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kWeightBox);
    if (!box) return;
    box->ResetContent();
    // When weights are not offered, the box holds one fixed entry, and OnWeightSelected ignores it
    // so that its index 0 does not reach the record.
    if (!m_values.weightsOffered) {
        box->AddString(kxw::LoadString(kAutomatic));
        box->SetCurSel(0);
        return;
    }
    QString labels;
    KxLayer::GetWeights(labels, true, false);
    // "Verschieden" takes index 0, which puts the first real weight at index 1. weightIndex is
    // this box index, not the position in the label list.
    box->AddString(KxSelEditDialog::DiffersText());
    for (const QString& label : labels.split(u'|'))
        box->AddString(label);
    // A negative index falls back to "Verschieden" at the top.
    box->SetCurSel(std::max(0, int(m_values.weightIndex)));
}

// Brings all controls in line with m_values. ShowListGroup follows FillList because it depends on
// the kind whether list and editors stay visible at all: FillList may have opened an editor, or
// left an old one standing when there is no kind.
void KxSelEditPage1::ShowValues()
{
    FillLayerBox();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kColorModeBox)) box->SetCurSel(std::max(0, int(m_values.colorMode)));
    FillWeightBox();
    FillList();
    ShowListGroup();
}

void KxSelEditPage1::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    // Reset before the early exits. With row -1 SetRowText does nothing, and code 0 belongs to no
    // property, so a late edit notification cannot alter the new record.
    m_nRow = -1;
    m_nCode = 0;
    const int kind = m_values.kind;
    if (kind <= 0) return;
    // The list splits an item's text into its columns at this separator; name and value go in as
    // one string.
    const QString separator(m_pList->GetSeparator());
    int row = 0;
    // The code travels as the item's key. OnListClick, AppliedRows and the selection below read it
    // back, so the row number needs no table of its own.
    for (const auto& [name, code] : KindRows(kind))
        m_pList->InsertItem(row++, name + separator + ValueText(code), std::uint64_t(code));
    if (row == 0) return;
    // The first row is opened at once, with row and code set the same way as in OnListClick.
    m_pList->SetCurSel(0);
    m_nRow = 0;
    m_nCode = static_cast<int>(m_pList->GetKey(0));
    ShowRow();
}

void KxSelEditPage1::ShowListGroup()
{
    // A kind of 0 or below has no single set of properties, so list, mode box and group disappear,
    // and layer, colour and weight remain.
    const bool list = m_values.kind > 0;
    for (int id : {kModeBox, kList, kListGroup})
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(list ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (!list) HideEditors();
    // Images take their colour from row 30 instead of the colour mode, so the mode box is disabled
    // and its swatch hidden for them.
    const bool images = m_values.kind == kDrawImage;
    if (kxw::Wnd* mode = GetDlgItem(kColorModeBox)) mode->EnableWindow(!images);
    if (kxw::Wnd* swatch = GetDlgItem(kColorSwatch))
        swatch->ShowWindow(!images && m_values.colorMode > 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// ---- The selected row and its editor -------------------------------------------------------------------------------

int KxSelEditPage1::EditorOf(int code) const
{
    using namespace kxseleditpage1;
    // Returns the control that edits a code, or 0 for an unknown one. For the anchor it is the
    // tens field, which stands for four controls: ShowRow adds both spins and the units field.
    if (IsAngle(code)) return kAngleEdit;
    if (IsNumber(code)) return kNumberEdit;
    if (IsSwitch(code)) return kYesNoBox;
    if (IsLineType(code)) return kLineTypeBox;
    switch (code) {
    case 7:
        return kSymbolBox;
    case 10:
        return kVerticalEdit;
    case 11:
        return kDecorationBox;
    case 12:
        return kFontBox;
    case 19:
        return kPatternBox;
    case 30:
        return kImageColorBox;
    case 31:
        return kBackgroundBox;
    case 39:
        return kBackColorSwatch;
    default:
        return 0;
    }
}

void KxSelEditPage1::HideEditors()
{
    // Any control that ShowRow can show must be in kEditors; otherwise it would stay visible when
    // the next row opens.
    for (int id : kxseleditpage1::kEditors)
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(kxm::SW_HIDE);
}

void KxSelEditPage1::OnListClick(kxw::WPARAM, kxw::LPARAM lParam)
{
    // The message carries the sender's window handle, so clicks in any other list are left alone.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam() || m_values.kind <= 0) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    m_nRow = row;
    m_nCode = static_cast<int>(m_pList->GetKey(row));
    ShowRow();
}

// Opens the editor of the current row and fills it from the record. It changes neither the record
// nor the modified flag, so it may run after each selection. A row that reads "Verschieden" gets
// the mode box alone.
void KxSelEditPage1::ShowRow()
{
    using namespace kxseleditpage1;
    HideEditors();
    if (!m_pList || m_nRow < 0) return;
    // The text is asked and not the record, because the user may have set the row to "Verschieden"
    // while its old value is still held.
    const bool differs = m_pList->GetItemText(m_nRow, 1) == KxSelEditDialog::DiffersText();
    if (auto* mode = GetDlgItemAs<kxw::ComboBox>(kModeBox)) mode->SetCurSel(differs ? 0 : 1);
    if (differs) return;
    const int editor = EditorOf(m_nCode);
    // For rows other than the anchor the last three ids are 0 and are skipped.
    for (int id : {editor, editor == kVerticalEdit ? kVerticalSpin : 0, editor == kVerticalEdit ? kHorizontalEdit : 0,
                   editor == kVerticalEdit ? kHorizontalSpin : 0})
        if (kxw::Wnd* w = id ? GetDlgItem(id) : nullptr) w->ShowWindow(kxm::SW_SHOW);
    if (editor == kBackColorSwatch)
        if (kxw::Wnd* swatch = GetDlgItem(kBackColorSwatch)) {
            // The swatch is hidden for a transparent background. With mode 2 it stays visible but
            // disabled, since the colour then comes from the drawing background.
            swatch->ShowWindow(m_values.textBackground == 1 ? kxm::SW_HIDE : kxm::SW_SHOW);
            swatch->EnableWindow(m_values.textBackground == 0);
        }
    if (m_nCode == 30) ShowGradientSwatches();
    const int preview = m_nCode == 7 ? kSymbolPreview : (m_nCode == 19 ? kPatternPreview : 0);
    if (kxw::Wnd* w = GetDlgItem(IsLineType(m_nCode) ? kLineTypePreview : preview)) w->ShowWindow(kxm::SW_SHOW);
    // Swatches and previews are empty labels that the page's Paint fills, so showing them is not
    // enough without a repaint.
    Invalidate();
    // Setting texts fires the edit handlers. Without this flag, opening a row would mark the
    // dialog modified, and the anchor would be checked half filled: going from 10 to 23, the
    // fields read 2 and 0 for a moment, and 20 is refused with a message.
    m_bFilling = true;
    const std::int32_t* held = m_values.Value(m_nCode);
    // Negative values are markers and leave the edit box as it is, except for 41, where they are
    // real numbers.
    if ((IsAngle(m_nCode) || IsNumber(m_nCode)) && held && (*held >= 0 || m_nCode == 41)) {
        const double value = m_nCode == 28 && m_pOwner ? m_pOwner->ConvertValue(1, *held) : *held;
        SetDlgItemText(editor, Fixed3(value / kScale));
    }
    const auto select = [this](int id, int index) {
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(id)) box->SetCurSel(index);
    };
    if (m_nCode == 10 && held) {
        // The anchor is split into its digits: 23 becomes 2 and 3, the special 10 becomes 1 and 0.
        // OnAnchorChanged joins them again.
        SetDlgItemText(kVerticalEdit, QString::number(*held / 10));
        SetDlgItemText(kHorizontalEdit, QString::number(*held % 10));
    }
    if (held && (IsSwitch(m_nCode) || m_nCode == 11 || m_nCode == 12 || m_nCode == 30 || m_nCode == 31))
        select(editor, std::max(0, int(*held)));
    if (IsLineType(m_nCode) && !m_values.LineTypeDiffersOf(m_nCode)) {
        // The search starts behind the null entry. A null type is thus not found and falls to
        // index 0, "Von Layer", as does a type the catalogue no longer lists.
        const auto at = std::find(m_lineTypes.begin() + 1, m_lineTypes.end(), m_values.LineTypeOf(m_nCode));
        select(kLineTypeBox, at == m_lineTypes.end() ? 0 : int(at - m_lineTypes.begin()));
    }
    if (m_nCode == 7 || m_nCode == 19) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(editor);
        const QString name = m_nCode == 7 ? KxDrawResources::SymbolName(m_values.symbol)
                                          : KxDrawResources::PatternName(m_values.pattern);
        // An unknown name selects the first entry in the box; the record itself is not changed by
        // that.
        const int found = box ? box->FindStringExact(-1, name) : -1;
        select(editor, found < 0 ? 0 : found);
    }
    m_bFilling = false;
}

// Switches the row between "Verschieden" and a common value. Going to "Verschieden" touches only
// the text, so the held value comes back when the user returns to "Identisch"; a default is set
// only if the record has no common value either.
void KxSelEditPage1::OnModeSelected()
{
    auto* mode = GetDlgItemAs<kxw::ComboBox>(kModeBox);
    if (!mode || !m_pList || m_nRow < 0) return;
    if (mode->GetCurSel() == 0) {
        SetRowText(KxSelEditDialog::DiffersText());
        HideEditors();
        Changed();
        return;
    }
    const bool differs = ValueText(m_nCode) == KxSelEditDialog::DiffersText();
    // The text has to change before ShowRow, which would otherwise still read "Verschieden" and
    // show no editor. An empty text is enough, since the default replaces it.
    SetRowText(differs ? QString() : ValueText(m_nCode));
    ShowRow();
    if (differs)
        PutDefault();
    else
        TakeEditor();
}

// Puts a starting value into the editor of a row that had no common value, then hands it to the
// normal handler through TakeEditor. Record, list text and modified flag are thus set in the same
// way as after user input.
void KxSelEditPage1::PutDefault()
{
    using namespace kxseleditpage1;
    const int code = m_nCode;
    const auto first = [this](int id) {
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(id)) box->SetCurSel(0);
    };
    // Holds back the edit handlers until both anchor fields are filled; the value is taken once at
    // the end.
    m_bFilling = true;
    if (code == 5 || code == 8 || code == 24 || code == 27) SetDlgItemText(kAngleEdit, QStringLiteral("0.000"));
    if (code == 13) SetDlgItemText(kAngleEdit, QStringLiteral("90.000"));
    if (code == 6 || code == 9) SetDlgItemText(kNumberEdit, QStringLiteral("2.000"));
    if (code == 14 || code == 17 || code == 22 || code == 23 || code == 28 || code == 37 || code == 41)
        SetDlgItemText(kNumberEdit, QStringLiteral("1.000"));
    if (code == 40) SetDlgItemText(kNumberEdit, QStringLiteral("0.500"));
    if (code == 10) {
        SetDlgItemText(kVerticalEdit, QStringLiteral("1"));
        SetDlgItemText(kHorizontalEdit, QStringLiteral("1"));
    }
    // The colour row has no text field to read from, so its default, white, goes directly into the
    // record.
    if (code == 39) m_values.textBackColor = 0xFFFFFF;
    if (IsLineType(code)) m_values.SetLineTypeOf(code, m_values.LineTypeOf(code), 0);
    // Boxes start with their first entry; the edit controls were given their texts above and are
    // left out.
    if (const int editor = EditorOf(code); editor != kAngleEdit && editor != kNumberEdit && editor != kVerticalEdit)
        first(editor);
    m_bFilling = false;
    // Needs m_bFilling to be off again, or the angle, number and anchor handlers would return
    // without storing anything.
    TakeEditor();
}

// Runs the handler of the current row as if its editor had just been changed. The codes must be
// covered as in EditorOf, or a row would show an editor whose value is not taken over.
void KxSelEditPage1::TakeEditor()
{
    using namespace kxseleditpage1;
    const int code = m_nCode;
    if (IsAngle(code)) return OnAngleChanged();
    if (IsNumber(code)) return OnNumberChanged();
    if (IsSwitch(code)) return OnYesNoSelected();
    if (IsLineType(code)) return OnLineTypeSelected();
    switch (code) {
    case 7:
        return OnSymbolSelected();
    case 10:
        return OnAnchorChanged();
    case 11:
        return OnDecorationSelected();
    case 12:
        return OnFontSelected();
    case 19:
        return OnPatternSelected();
    case 30:
        return OnImageColorSelected();
    case 31:
        return OnBackgroundSelected();
    // A swatch sends no change notification, so the row text is written here from the record.
    case 39:
        SetRowText(RgbText(m_values.textBackColor));
        Changed();
        return;
    default:
        return;
    }
}

void KxSelEditPage1::SetRowText(const QString& text)
{
    // Writing the text also decides whether the row is applied, since AppliedRows reads this
    // column.
    if (m_pList && m_nRow >= 0) m_pList->SetItemText(m_nRow, 1, text);
}

void KxSelEditPage1::Changed()
{
    // The dialog uses this flag to tell whether gathering the values anew would discard input by
    // the user.
    if (m_pOwner) m_pOwner->SetModified(1);
}

// ---- Editor handlers ---------------------------------------------------------------------------------------------

void KxSelEditPage1::OnAngleChanged()
{
    // The edit box is shared by all angle rows, so the current code decides which field of the
    // record receives the value.
    if (m_bFilling || !kxseleditpage1::IsAngle(m_nCode)) return;
    const QString text = GetDlgItemText(kAngleEdit);
    SetRowText(text);
    // The row keeps the text as typed, while the record takes four decimals and cuts off the rest:
    // 12.5 becomes 125000, and 1.23456 becomes 12345.
    if (std::int32_t* held = m_values.Value(m_nCode))
        *held = static_cast<std::int32_t>(std::trunc(GetDouble(text, 0, 0, 1, nullptr) * kxseleditpage1::kScale));
    Changed();
}

void KxSelEditPage1::OnNumberChanged()
{
    if (m_bFilling || !kxseleditpage1::IsNumber(m_nCode)) return;
    const QString text = GetDlgItemText(kNumberEdit);
    SetRowText(text);
    double value = GetDouble(text, 0, 0, 1, nullptr);
    // Rounded to four places after the conversion, because the cut below would otherwise lose a
    // unit: 1.99999999 would be stored as 19999 instead of 20000.
    if (m_nCode == 28 && m_pOwner) value = Round(m_pOwner->ConvertValue(0, value), 4);
    if (std::int32_t* held = m_values.Value(m_nCode))
        *held = static_cast<std::int32_t>(std::trunc(value * kxseleditpage1::kScale));
    Changed();
}

void KxSelEditPage1::OnSymbolSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    // OnTimer also calls this while the list is open, so the entry under way is read through
    // KxComboSupport. A negative index means that nothing is selected and leaves the record alone.
    const int index = box ? KxComboSupport::ListSelection(*box) : -1;
    if (index < 0) return;
    const QString name = box->GetLBText(index);
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    // Without a catalogue the symbol becomes null, and the preview then shows a hatch instead of a
    // drawing.
    m_values.symbol = symbols ? symbols->GetSymbol(name, 1) : nullptr;
    SetRowText(name);
    Changed();
    Invalidate();
}

KxLineType* KxSelEditPage1::LineTypeAt(int index) const
{
    // Null is returned both for index 0, "Von Layer", and for an index outside the list; callers
    // that must tell them apart check the index first.
    if (index < 0 || index >= static_cast<int>(m_lineTypes.size())) return nullptr;
    return m_lineTypes[std::size_t(index)];
}

void KxSelEditPage1::OnLineTypeSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLineTypeBox);
    const int index = box ? KxComboSupport::ListSelection(*box) : -1;
    // The box serves the rows 15, 20 and 35, and the code passed on selects which of the three
    // line types is set.
    if (index < 0 || !kxseleditpage1::IsLineType(m_nCode)) return;
    KxLineType* type = LineTypeAt(index);
    m_values.SetLineTypeOf(m_nCode, type, 0);
    SetRowText(type ? type->GetName() : kxw::LoadString(kFromLayer));
    Changed();
    Invalidate();
}

void KxSelEditPage1::OnPatternSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kPatternBox);
    const int index = box ? KxComboSupport::ListSelection(*box) : -1;
    if (index < 0) return;
    // Taken by name, as for symbols, since no pointer list is kept for the patterns.
    const QString name = box->GetLBText(index);
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    m_values.pattern = patterns ? patterns->GetPattern(name, 1, -1) : nullptr;
    SetRowText(name);
    Changed();
    Invalidate();
}

void KxSelEditPage1::OnYesNoSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kYesNoBox);
    std::int32_t* held = m_values.Value(m_nCode);
    // One box serves all switches, so the code must be a switch and have a field in the record
    // before anything is written.
    if (!box || box->GetCurSel() < 0 || !held || !kxseleditpage1::IsSwitch(m_nCode)) return;
    *held = box->GetCurSel() ? 1 : 0;
    SetRowText(kxseleditpage1::Part(kYesNo, *held));
    Changed();
}

void KxSelEditPage1::OnDecorationSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kDecorationBox);
    if (!box || box->GetCurSel() < 0 || m_nCode != 11) return;
    m_values.decoration = box->GetCurSel();
    // The row shows the number and not the name, as ValueText does for this code.
    SetRowText(QString::number(m_values.decoration));
    Changed();
}

void KxSelEditPage1::OnFontSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kFontBox);
    if (!box || box->GetCurSel() < 0 || m_nCode != 12) return;
    m_values.font = box->GetCurSel();
    SetRowText(QString::number(m_values.font));
    Changed();
}

void KxSelEditPage1::OnImageColorSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kImageColorBox);
    if (!box || box->GetCurSel() < 0 || m_nCode != 30) return;
    m_values.imageColor = box->GetCurSel();
    SetRowText(kxseleditpage1::Part(kImageColors, m_values.imageColor));
    // The swatches appear or vanish with the choice, and the call also repaints the page.
    ShowGradientSwatches();
    Changed();
}

void KxSelEditPage1::OnBackgroundSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kBackgroundBox);
    if (!box || box->GetCurSel() < 0 || m_nCode != 31) return;
    m_values.textBackground = box->GetCurSel();
    SetRowText(kxseleditpage1::Part(kBackgrounds, m_values.textBackground));
    // Choosing the background colour also fixes the colour in row 39 directly below. If that row
    // read "Verschieden", it now has a value and AppliedRows includes it.
    if (m_values.textBackground == 2 && m_pList && m_nRow + 1 < m_pList->GetItemCount()) {
        // White stands in when there are no layers to ask for the drawing background.
        const std::uint32_t background =
            KxCoreServices::Get().GetLayers() ? KxCoreServices::Get().GetLayers()->GetBkColor() : 0xFFFFFFu;
        m_values.textBackColor = background;
        m_pList->SetItemText(m_nRow + 1, 1, kxseleditpage1::RgbText(background));
    }
    Changed();
}

void KxSelEditPage1::OnAnchorChanged()
{
    if (m_bFilling || m_nCode != 10) return;
    const int vertical = static_cast<int>(GetDouble(GetDlgItemText(kVerticalEdit), 0, 0, 1, nullptr));
    const int horizontal = static_cast<int>(GetDouble(GetDlgItemText(kHorizontalEdit), 0, 0, 1, nullptr));
    const int anchor = vertical * 10 + horizontal;
    // Allowed are 10 and the nine pairs of digits from 1 to 3: 2 and 3 give 23, while 2 and 0 give
    // 20 and are refused.
    const bool allowed = anchor == 10 || (vertical >= 1 && vertical <= 3 && horizontal >= 1 && horizontal <= 3);
    if (!allowed) {
        if (m_pOwner)
            m_pOwner->Feedback().Ask(KxSelEditDialog::Module(), 0, KxSelEditDialog::kWarningPicture, 0, kAnchorRefused);
        // After a refusal the record and the row keep the last allowed anchor, and the focus goes
        // to the units field for correction.
        if (kxw::Wnd* units = GetDlgItem(kHorizontalEdit)) units->SetFocus();
        return;
    }
    m_values.anchor = anchor;
    SetRowText(QString::number(anchor));
    Changed();
}

// ---- Layer, colour and weight -------------------------------------------------------------------------------------

void KxSelEditPage1::OnLayerSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kLayerBox);
    const int index = box ? box->GetCurSel() : -1;
    // The index is checked against m_layers, which is empty when the layer box was not filled.
    if (index < 0 || index >= static_cast<int>(m_layers.size())) return;
    m_values.layer = m_layers[std::size_t(index)];
    KxDrawData* data = m_pOwner ? m_pOwner->GetDrawData() : nullptr;
    // The drawing data follows the choice, so its current item and the record's layer stay the
    // same.
    if (data) data->SetCurrentItem(index, 1, m_pOwner->Feedback());
    Changed();
}

void KxSelEditPage1::OnNewLayer()
{
    KxDrawData* data = m_pOwner ? m_pOwner->GetDrawData() : nullptr;
    // When no layer is added, record, box and modified flag stay as they were.
    if (!data || !data->AddTempLayer(1, m_values.layer, m_pOwner->Feedback())) return;
    // The new layer is read through the current item before FillLayerBox sorts the items again,
    // which may shift the indexes. The box then finds it by its pointer.
    m_values.layer = data->GetItemLayer(data->GetCurrentItem());
    FillLayerBox();
    Changed();
}

void KxSelEditPage1::OnColorModeSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kColorModeBox);
    if (!box || box->GetCurSel() < 0) return;
    m_values.colorMode = box->GetCurSel();
    // The swatch is visible for modes 1 and 2 and hidden for "Verschieden", so its state has to
    // follow the mode.
    ShowListGroup();
    Changed();
}

void KxSelEditPage1::OnWeightSelected()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kWeightBox);
    if (!box || box->GetCurSel() < 0 || !m_values.weightsOffered) return;
    // Stored as the box index, where 0 means "Verschieden" and the weights begin at 1, as
    // FillWeightBox lays them out.
    m_values.weightIndex = box->GetCurSel();
    Changed();
}

// ---- Colour swatches -----------------------------------------------------------------------------------------------

namespace kxseleditpage1
{
// Swatches and previews are drawn on the drawing's own background colour, so that colours look as
// they do on the plan.
std::uint32_t Background()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    return layers ? layers->GetBkColor() : 0xFFFFFFu;
}

/// The rectangle filled with the background, then 5 pixels in left and right and 3 at top and bottom with the colour.
void Framed(QPainter& painter, const QRect& r, std::uint32_t colour)
{
    painter.fillRect(r, kxw::ColorFromRef(Background()));
    painter.fillRect(r.adjusted(5, 3, -5, -3), kxw::ColorFromRef(colour));
}
} // namespace kxseleditpage1

void KxSelEditPage1::ShowGradientSwatches()
{
    for (int id : {kGradientSwatch1, kGradientSwatch2})
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(m_values.imageColor == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
    // Needed even when the visibility stays the same, because Paint draws the content of the
    // swatches.
    Invalidate();
}

QRect KxSelEditPage1::VisibleRect(int id) const
{
    const kxw::Wnd* w = GetDlgItem(id);
    // A hidden control yields a null rectangle, which is empty and contains no point. Paint and
    // OnLButtonDown can therefore use the result without testing visibility themselves.
    if (!w || !w->IsWindowVisible()) return QRect();
    return ScreenToClient(w->GetWindowRect());
}

// Lets the user pick a colour and returns true only if it differs from the old one. The dialog
// works on a copy, so cancelling or confirming the same colour leaves the target and the modified
// flag alone. The result is reduced to its 24 colour bits.
bool KxSelEditPage1::ChooseColor(std::uint32_t* colour)
{
    std::uint32_t chosen = *colour;
    if (!KxColorDlg::QueryColor(&chosen, 0, nullptr, this) || chosen == *colour) return false;
    *colour = chosen & 0x00FFFFFFu;
    Changed();
    Invalidate();
    return true;
}

void KxSelEditPage1::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // Each coordinate is a signed 16-bit half of the parameter, x low and y high. The cast to
    // short keeps positions left of or above the page negative: 0xFFFF is -1.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    // The colour can be picked only in mode 2; in mode 1 the swatch merely displays the layer's
    // colour.
    if (m_values.colorMode == 2 && m_values.kind != kDrawImage && VisibleRect(kColorSwatch).contains(at)) {
        ChooseColor(&m_values.color);
        return;
    }
    if (m_nCode == 30 && VisibleRect(kGradientSwatch1).contains(at)) {
        ChooseColor(&m_nGradient1);
        return;
    }
    if (m_nCode == 30 && VisibleRect(kGradientSwatch2).contains(at)) {
        ChooseColor(&m_nGradient2);
        return;
    }
    // Restricted to the fill colour mode. ChooseColor comes last in the condition, so its dialog
    // opens only for a real hit and the row text changes only with a new colour.
    if (m_nCode == 39 && m_values.textBackground == 0 && VisibleRect(kBackColorSwatch).contains(at) &&
        ChooseColor(&m_values.textBackColor))
        SetRowText(kxseleditpage1::RgbText(m_values.textBackColor));
}

void KxSelEditPage1::Paint(QPainter& painter)
{
    using namespace kxseleditpage1;
    const std::uint32_t background = Background();
    const QRect swatch = VisibleRect(kColorSwatch);
    if (!swatch.isEmpty() && m_values.kind != kDrawImage) {
        if (m_values.colorMode == 2) Framed(painter, swatch, m_values.color);
        if (m_values.colorMode == 1 && m_values.layer) Framed(painter, swatch, m_values.layer->GetColor());
        // With "Von Layer" but no common layer there is no single colour to show, so the swatch
        // gets a cross hatch in a contrasting colour.
        if (m_values.colorMode == 1 && !m_values.layer) {
            painter.fillRect(swatch, kxw::ColorFromRef(background));
            painter.fillRect(swatch,
                             QBrush(kxw::ColorFromRef(KxLayer::GetContrast(0, background)), Qt::DiagCrossPattern));
        }
    }
    // Tests for the current code keep a swatch from being painted for another row; the visible
    // rectangle covers the transparent case, where ShowRow hides it.
    if (m_nCode == 39) {
        const QRect back = VisibleRect(kBackColorSwatch);
        if (!back.isEmpty()) Framed(painter, back, m_values.textBackColor);
    }
    PaintPreview(painter);
    if (m_nCode == 30 && m_values.imageColor == 1) {
        const QRect first = VisibleRect(kGradientSwatch1);
        const QRect second = VisibleRect(kGradientSwatch2);
        if (!first.isEmpty()) painter.fillRect(first, kxw::ColorFromRef(m_nGradient1));
        if (!second.isEmpty()) painter.fillRect(second, kxw::ColorFromRef(m_nGradient2));
    }
}

// The preview uses the individual colour in mode 2 and otherwise the layer's colour, or black
// without a layer. The contrast step takes the background into account, so that the drawing stands
// out from it.
std::uint32_t KxSelEditPage1::PreviewColor() const
{
    const std::uint32_t background = kxseleditpage1::Background();
    if (m_values.colorMode == 2) return KxLayer::GetContrast(m_values.color, background);
    return KxLayer::GetContrast(m_values.layer ? m_values.layer->GetColor() : 0u, background);
}

void KxSelEditPage1::PaintPreview(QPainter& painter)
{
    using namespace kxseleditpage1;
    const int code = m_nCode;
    const int id =
        code == 7 ? kSymbolPreview : (code == 19 ? kPatternPreview : (IsLineType(code) ? kLineTypePreview : 0));
    const QRect area = id ? VisibleRect(id) : QRect();
    KxDrawSheet* sheet = m_pOwner ? m_pOwner->GetSheet() : nullptr;
    // Leaves before the painter's state is saved, so each save below has its restore on both ways
    // out.
    if (area.isEmpty()) return;
    const std::uint32_t background = Background();
    const QColor shown = kxw::ColorFromRef(PreviewColor());
    painter.save();
    // Symbols, lines and patterns may reach past the label, and the clip keeps them off the
    // neighbouring controls.
    painter.setClipRect(area);
    painter.fillRect(area, kxw::ColorFromRef(background));
    KxLineType* lineType = IsLineType(code) ? m_values.LineTypeOf(code) : nullptr;
    // Without an object, or without a sheet to draw for, a horizontal hatch takes the place of the
    // preview. For a line type row this is also the picture of "Von Layer".
    const bool none = (code == 7 && !m_values.symbol) || (code == 19 && !m_values.pattern) ||
                      (IsLineType(code) && !lineType) || !sheet;
    if (none) {
        painter.fillRect(area, QBrush(shown, Qt::HorPattern));
        painter.restore();
        return;
    }
    kxw::DC dc(&painter);
    // In Qt a pen of width 0 is one pixel wide at any scale.
    dc.SelectPen(QPen(shown, 0));
    dc.SetDCBrushColor(shown);
    if (code == 7) {
        KxDrawResources::DrawSymbol(m_values.symbol, &dc, area.center(), std::min(area.width(), area.height()) - 2,
                                    0.0);
    } else if (lineType) {
        if (KxLineTypes* lineTypes = sheet->GetLineTypes()) {
            // The line types draw through a device context held in common, so it is set just
            // before drawing and taken back right after; dc is local and would otherwise leave a
            // dangling pointer.
            lineTypes->SetDC(&dc);
            // A level line at half height, 2 pixels in from both ends of the label.
            const QPoint points[2] = {QPoint(area.left() + 2, area.center().y()),
                                      QPoint(area.right() - 2, area.center().y())};
            lineType->Draw(points, 2, QPoint(0, 0), 1.0, nullptr, 1);
            lineTypes->SetDC(nullptr);
        }
    } else {
        // Half the screen's pixels per centimetre; plan y upward, so the device rectangle maps to (x, -y).
        const double scale = (GetWidget() ? GetWidget()->logicalDpiX() : 96) / 2.54 / 2.0;
        const double view[5] = {0.0, 0.0, scale, scale, 0.0};
        KxRect rect;
        // Changing the sign turns the downward screen axis into the upward plan axis, so the
        // label's bottom becomes the smaller y. At 96 dpi the scale is about 18.9 pixels per unit,
        // and a label from 200 to 220 spans about -11.64 to -10.58.
        rect.SetRect(area.left() / scale, -area.bottom() / scale, area.right() / scale, -area.top() / scale);
        // Only code 19 gets this far: symbols and line types have their own branches, and a
        // missing line type has already returned.
        KxDrawResources::DrawPattern(m_values.pattern, &dc, rect, view, nullptr, PreviewColor(), 1.0, 0.0);
    }
    painter.restore();
}

// ---- Live preview of the style lists ---------------------------------------------------------------------------

void KxSelEditPage1::OnStyleListOpened()
{
    // -1 matches no entry, so the first tick takes over whatever is selected when the list opens.
    m_nShownSymbol = m_nShownLineType = m_nShownPattern = -1;
    SetTimer(kListTimer, kListTimerMs);
}

void KxSelEditPage1::OnStyleListClosed()
{
    // The last call after stopping the timer picks up a selection made since the previous tick,
    // which would otherwise be missing from the record.
    KillTimer(kListTimer);
    OnTimer(kListTimer);
}

// While a style list is open, each tick compares its selection with the last one taken over and
// runs the normal handler if it has changed. The preview follows the list in this way before the
// user confirms.
void KxSelEditPage1::OnTimer(unsigned id)
{
    if (id != kListTimer) return;
    const auto current = [this](int box) {
        auto* combo = GetDlgItemAs<kxw::ComboBox>(box);
        // Hidden boxes still hold an old selection. Counting them as -1 matters because the symbol
        // and pattern handlers do not check the current code and would write into the wrong row.
        return combo && combo->IsWindowVisible() ? KxComboSupport::ListSelection(*combo) : -1;
    };
    // The remembered index keeps an unchanged selection from being stored and repainted on every
    // tick.
    if (const int symbol = current(kSymbolBox); symbol >= 0 && symbol != m_nShownSymbol) {
        m_nShownSymbol = symbol;
        OnSymbolSelected();
    }
    if (const int type = current(kLineTypeBox); type >= 0 && type != m_nShownLineType) {
        m_nShownLineType = type;
        OnLineTypeSelected();
    }
    if (const int pattern = current(kPatternBox); pattern >= 0 && pattern != m_nShownPattern) {
        m_nShownPattern = pattern;
        OnPatternSelected();
    }
}
