// KxDrawSelDialog: template, criteria controls, property list with its value editors, the click and the run of the
// selection by properties.

#include "selection/ui/KxDrawSelDialog.h"

#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QComboBox>
#include <QModelIndex>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace kxdrawseldialog
{
using D = KxDrawSelDialog;

// Strings of the dialog.
constexpr unsigned kAllText = 11310;
// The parts follow the element types 1 to 7: FillTypeBox reads part type - 1, so a new name must
// not shift the others.
constexpr unsigned kTypeNames = 11311;
// The order is that of the criteria's colour index, because the position in the box is used as
// that index without translation.
constexpr unsigned kColourNames = 11312;
constexpr unsigned kWeightAll = 11313;
constexpr unsigned kByLayerText = 11314;
constexpr unsigned kListTitle = 11316;
// The position is the value: "Nein" for 0 and "Ja" for 1.
constexpr unsigned kNoYes = 11322;
constexpr unsigned kDecorations = 11323;
constexpr unsigned kImageColours = 11325;
// The position is the value of key 31. With 0 the background colour is free to choose, with 1
// there is none, and with 2 it is that of the drawing.
constexpr unsigned kBackgrounds = 11327;
constexpr unsigned kNoneText = 11328;
constexpr unsigned kNothingChangedPicture = 1050;
constexpr unsigned kAnchorPicture = 1085;
// Replaces the placeholder's height of one line, since the rectangle of a drop-down box has to
// take in its open list.
constexpr unsigned kLayerBoxHeight = 200;

/// The row strings by element type (0 for types without properties).
constexpr unsigned kRowStrings[8] = {0, 11319, 11317, 11318, 11320, 11321, 0, 11326};

/// The editor of each key.
constexpr std::pair<unsigned, unsigned> kEditors[] = {
    {5, D::kAngleEdit},         {6, D::kDecimalEdit},  {7, D::kSymbolBox},      {8, D::kAngleEdit},
    {9, D::kDecimalEdit},       {10, D::kAnchorTens},  {11, D::kDecorationBox}, {12, D::kFontBox},
    {13, D::kAngleEdit},        {14, D::kDecimalEdit}, {15, D::kLineTypeBox},   {17, D::kDecimalEdit},
    {18, D::kFlagBox},          {19, D::kPatternBox},  {20, D::kLineTypeBox},   {22, D::kDecimalEdit},
    {23, D::kDecimalEdit},      {24, D::kAngleEdit},   {25, D::kFlagBox},       {26, D::kFlagBox2},
    {27, D::kAngleEdit},        {28, D::kDecimalEdit}, {29, D::kFlagBox},       {30, D::kImageColourBox},
    {31, D::kBackgroundBox},    {32, D::kFlagBox2},    {33, D::kTextGapsBox},   {34, D::kFlagBox2},
    {35, D::kBackColourSwatch}, {36, D::kLineTypeBox}, {37, D::kDecimalEdit},   {38, D::kFlagBox},
    {40, D::kDecimalEdit},      {41, D::kDecimalEdit},
};

/// Every editor control with its companions (previews, spinners).
constexpr unsigned kEditorControls[] = {
    D::kDecimalEdit,     D::kAngleEdit,      D::kAnchorTens,     D::kAnchorTensSpin, D::kAnchorUnits,
    D::kAnchorUnitsSpin, D::kSymbolBox,      D::kSymbolPreview,  D::kLineTypeBox,    D::kLineTypePreview,
    D::kPatternBox,      D::kPatternPreview, D::kFontBox,        D::kDecorationBox,  D::kFlagBox,
    D::kFlagBox2,        D::kTextGapsBox,    D::kImageColourBox, D::kBackgroundBox,  D::kBackColourSwatch,
};

/// The allowed text anchors: 10 and the nine positions 11 .. 33.
bool IsAllowedAnchor(std::int64_t anchor)
{
    // 23 passes with tens 2 and units 3. 20 fails on its units 0 and 34 on its units 4; 10 would
    // fail too and is let in by the first test.
    return anchor == 10 || (anchor / 10 >= 1 && anchor / 10 <= 3 && anchor % 10 >= 1 && anchor % 10 <= 3);
}

/// Part `index` of a "|"-separated string (empty outside).
QString Part(unsigned stringId, std::int64_t index)
{
    // Part(kNoYes, 1) gives "Ja" and Part(kNoYes, 2) an empty text, so an unexpected value shows
    // as blank and does not read past the list.
    const QStringList parts = kxw::LoadString(stringId).split(u'|');
    return index >= 0 && index < parts.size() ? parts[int(index)] : QString();
}

// Red sits in the lowest byte, as in a Windows COLORREF: 0x00FF8000 gives "RGB(0,128,255)".
QString RgbText(std::uint32_t colour)
{
    return kxw::Format(QStringLiteral("RGB(%d,%d,%d)"), int(colour & 0xFF), int((colour >> 8) & 0xFF),
                       int((colour >> 16) & 0xFF));
}

// The value of these keys is the address of a symbol, line type or pattern; the others hold a
// number. Filling, showing and taking values all choose between pointer and number by this test,
// so a new key of that kind must be added here and in ValueText.
bool IsPointerKey(unsigned key)
{
    return key == 7 || key == 15 || key == 19 || key == 20 || key == 36;
}

bool IsLineTypeKey(unsigned key)
{
    return key == 15 || key == 20 || key == 36;
}

/// The item highlighted in the open list of a drop-down box, else its current item.
int ShownItem(const kxw::ComboBox& box)
{
    // While the list is open, the box still reports its old current item. The item under the mouse
    // or reached by the arrow keys is known to the list's view alone, so it is read from there.
    const auto* combo = qobject_cast<const QComboBox*>(box.GetWidget());
    if (box.GetDroppedState() && combo && combo->view()) {
        const QModelIndex highlighted = combo->view()->currentIndex();
        if (highlighted.isValid()) return highlighted.row();
    }
    return box.GetCurSel();
}

/// The companions shown with an editor.
bool IsCompanionOf(unsigned editor, unsigned control)
{
    // The anchor has two edit fields with a spinner each but a single entry in kEditors, under its
    // tens field. The other three controls are therefore shown and hidden as its companions.
    switch (editor) {
    case D::kSymbolBox:
        return control == D::kSymbolPreview;
    case D::kLineTypeBox:
        return control == D::kLineTypePreview;
    case D::kPatternBox:
        return control == D::kPatternPreview;
    case D::kAnchorTens:
        return control == D::kAnchorTensSpin || control == D::kAnchorUnits || control == D::kAnchorUnitsSpin;
    default:
        return false;
    }
}
} // namespace kxdrawseldialog

KXW_REGISTER_RESOURCES(KxDrawSelDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The value editors lie on top of each other at the same place, because ShowValueEditor shows
    // one of them at a time. The progress bar covers the two mode buttons in the same way. The
    // labels for layers, properties and plans mark the places where real controls are created
    // later.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Auswahl nach Eigenschaften")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(330, 262)
                            .radio(D::kAddMode, u"&Zuwahl (+)", Group | TabStop)
                            .at(7, 7, 70, 10)
                            .radio(D::kRemoveMode, u"&Abwahl (-)")
                            .at(80, 7, 70, 10)
                            .end()
                            .progress(D::kProgress, Hidden)
                            .at(7, 7, 190, 10)
                            .label(-1, u"&Layer")
                            .at(7, 25, 50, 8)
                            .label(D::kLayerBox, u"Layer")
                            .at(60, 23, 137, 12)
                            .label(-1, u"&Elementtyp")
                            .at(7, 41, 50, 8)
                            .dropList(D::kTypeBox)
                            .at(60, 39, 137, 100)
                            .label(-1, u"&Farbe")
                            .at(7, 57, 50, 8)
                            .dropList(D::kColourBox)
                            .at(60, 55, 110, 60)
                            .label(D::kColourSwatch, u"", Hidden)
                            .at(174, 55, 23, 12)
                            .label(-1, u"&Strichstärke")
                            .at(7, 73, 50, 8)
                            .dropList(D::kWeightBox)
                            .at(60, 71, 137, 120)
                            .group(D::kPropertyGroup, u"Eigenschaften")
                            .at(7, 88, 190, 150)
                            .end()
                            .label(D::kPropertyList, u"List")
                            .at(12, 98, 180, 100)
                            .label(D::kPropertyLabel, u"Label")
                            .at(12, 203, 180, 8)
                            .edit(D::kDecimalEdit)
                            .at(12, 215, 80, 12)
                            .edit(D::kAngleEdit)
                            .at(12, 215, 80, 12)
                            .edit(D::kAnchorTens)
                            .at(12, 215, 24, 12)
                            .spin(D::kAnchorTensSpin)
                            .at(36, 215, 10, 12)
                            .edit(D::kAnchorUnits)
                            .at(50, 215, 24, 12)
                            .spin(D::kAnchorUnitsSpin)
                            .at(74, 215, 10, 12)
                            .dropList(D::kSymbolBox)
                            .at(12, 215, 120, 100)
                            .label(D::kSymbolPreview, u"")
                            .at(136, 213, 56, 16)
                            .dropList(D::kLineTypeBox)
                            .at(12, 215, 120, 100)
                            .label(D::kLineTypePreview, u"")
                            .at(136, 213, 56, 16)
                            .dropList(D::kPatternBox)
                            .at(12, 215, 120, 100)
                            .label(D::kPatternPreview, u"")
                            .at(136, 213, 56, 16)
                            .dropList(D::kFontBox)
                            .at(12, 215, 80, 100)
                            .dropList(D::kDecorationBox)
                            .at(12, 215, 120, 100)
                            .dropList(D::kFlagBox)
                            .at(12, 215, 80, 60)
                            .dropList(D::kFlagBox2)
                            .at(12, 215, 80, 60)
                            .dropList(D::kTextGapsBox)
                            .at(12, 215, 80, 60)
                            .dropList(D::kImageColourBox)
                            .at(12, 215, 120, 60)
                            .dropList(D::kBackgroundBox)
                            .at(12, 215, 120, 60)
                            .label(D::kBackColourSwatch, u"", Hidden)
                            .at(12, 213, 56, 16)
                            .label(KxDrawMultiDialog::kPlanList, u"Plans")
                            .at(205, 7, 118, 210)
                            .label(KxDrawMultiDialog::kPlanCount, u"")
                            .at(205, 221, 118, 8)
                            .defButton(IDOK, u"OK")
                            .at(205, 241, 55, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(268, 241, 55, 14));
    r.AddString(module, int(kxdrawseldialog::kAllText), QStringLiteral("Alle"));
    r.AddString(module, int(kxdrawseldialog::kTypeNames),
                QStringLiteral("Polylinien|Symbole (Punkte)|Textelemente|Gefüllte Flächen|Bilder|WMS|Böschungen"));
    r.AddString(module, int(kxdrawseldialog::kColourNames), QStringLiteral("Alle|Von Layer|Individuell"));
    r.AddString(module, int(kxdrawseldialog::kWeightAll), QStringLiteral("Alle|"));
    r.AddString(module, int(kxdrawseldialog::kByLayerText), QStringLiteral("Von Layer"));
    r.AddString(module, int(D::kNothingChangedText),
                QStringLiteral("Die bestehende Elementauswahl wurde durch Ihre Aktion nicht verändert.\n\nPrüfen Sie "
                               "bitte Ihre Einstellungen usw. oder überlegen Sie, warum die Auswahl nicht verändert "
                               "wurde."));
    r.AddString(module, int(kxdrawseldialog::kListTitle), QStringLiteral("Eigenschaft|Wert"));
    // Label and key alternate: "Drehung (°)|5|Größe (mm)|6|Symbol|7" makes three rows with the
    // keys 5, 6 and 7. A label must not contain "|", and each key needs its entry in kEditors to
    // be editable.
    r.AddString(module, 11317, QStringLiteral("Drehung (°)|5|Größe (mm)|6|Symbol|7"));
    // The background colour (35) must stay directly behind the background kind (31):
    // OnListCheckChanged writes the colour into the row after it.
    r.AddString(module, 11318,
                QStringLiteral("Drehung (°)|8|Texthöhe (mm)|9|Ankerposition|10|Zusatz|11|Schrift|12|Neigung "
                               "(°)|13|Dehnungsfaktor|14|Hintergrund transparent|31|Hintergrundfarbe|35|"
                               "Zuordnungslinie zeichnen|32|Symbole freistellen|33"));
    r.AddString(module, 11319, QStringLiteral("Linienart|15|Linienartfaktor|17|Symbole freistellen|18"));
    r.AddString(module, 11320,
                QStringLiteral("Linienart|20|Linienartfaktor|22|Füllmuster|19|Füllmusterfaktor|23|Füllmusterdrehung "
                               "(°)|24|Drehung auf längste Seite beziehen|25|Umgrenzung sichtbar|26"));
    r.AddString(module, 11321,
                QStringLiteral("Drehung (°)|27|Skalierung|28|Bildposition festhalten|29|Bildfarbe|30|Transparenz|34"));
    r.AddString(module, 11326,
                QStringLiteral("Linienart|36|Linienartfaktor|37|Kanten sichtbar|38|Verhältnis kurz / "
                               "lang|40|Schraffenabstand|41"));
    r.AddString(module, int(kxdrawseldialog::kNoYes), QStringLiteral("Nein|Ja"));
    r.AddString(module, int(kxdrawseldialog::kDecorations),
                QStringLiteral("Ohne Zusatz|1 x unterstrichen|2 x unterstrichen|mit Rahmen|mit Kreis"));
    r.AddString(module, int(D::kAnchorText),
                QStringLiteral("Nur die Ankerpositionen 11-13, 21-23, 31-33 sowie die spezielle Position 10 sind "
                               "zulässig."));
    r.AddString(module, int(kxdrawseldialog::kImageColours), QStringLiteral("Originalfarbe|Farbverlauf|Von Layer"));
    r.AddString(module, int(kxdrawseldialog::kBackgrounds), QStringLiteral("Farbe|Transparenz|Hintergrund"));
    r.AddString(module, int(kxdrawseldialog::kNoneText), QStringLiteral("(ohne)"));
}

// The plan list and the property list send the same click and tick messages. The handlers here
// tell them apart by window handle and pass those of the plan list to the base class.
KXW_MAP(KxDrawSelDialog, KxDrawMultiDialog)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kTypeBox, &KxDrawSelDialog::OnTypeChanged)
    .onControl(kxm::EN_CHANGE, KxDrawSelDialog::kAngleEdit, &KxDrawSelDialog::OnAngleChanged)
    .onControl(kxm::EN_CHANGE, KxDrawSelDialog::kDecimalEdit, &KxDrawSelDialog::OnDecimalChanged)
    .onControl(kxm::EN_CHANGE, KxDrawSelDialog::kAnchorTens, &KxDrawSelDialog::OnAnchorChanged)
    .onControl(kxm::EN_CHANGE, KxDrawSelDialog::kAnchorUnits, &KxDrawSelDialog::OnAnchorChanged)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kSymbolBox, &KxDrawSelDialog::OnSymbolChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kLineTypeBox, &KxDrawSelDialog::OnLineTypeChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kPatternBox, &KxDrawSelDialog::OnPatternChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kFontBox, &KxDrawSelDialog::OnFontChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kDecorationBox, &KxDrawSelDialog::OnDecorationChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kFlagBox, &KxDrawSelDialog::OnFlagChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kFlagBox2, &KxDrawSelDialog::OnFlag2Chosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kTextGapsBox, &KxDrawSelDialog::OnTextGapsChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kImageColourBox, &KxDrawSelDialog::OnImageColourChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kBackgroundBox, &KxDrawSelDialog::OnBackgroundChosen)
    .onControl(kxm::CBN_SELENDOK, KxDrawSelDialog::kColourBox, &KxDrawSelDialog::OnColourChanged)
    .onControl(kxm::CBN_CLOSEUP, KxDrawSelDialog::kLayerBox, &KxDrawSelDialog::OnLayerBoxClosed)
    .onControlRange(kxm::CBN_DROPDOWN, KxDrawSelDialog::kLineTypeBox, KxDrawSelDialog::kPatternBox,
                    &KxDrawSelDialog::OnStyleDropDown)
    .onControlRange(kxm::CBN_CLOSEUP, KxDrawSelDialog::kLineTypeBox, KxDrawSelDialog::kPatternBox,
                    &KxDrawSelDialog::OnStyleCloseUp)
    .onTimer(&KxDrawSelDialog::OnTimer)
    .on(kxm::WM_LBUTTONDOWN, &KxDrawSelDialog::OnLButtonDown)
    .on(kxm::ListClick, &KxDrawSelDialog::OnListClick)
    .on(kxm::ListCheck, &KxDrawSelDialog::OnListCheckChanged);

KxDrawSelDialog::KxDrawSelDialog(kxw::Wnd* view, KxDrawData* data, KxDrawSheet* sheet)
    : KxDrawMultiDialog(view, sheet, kTemplateId), m_pData(data)
{
    // Previews and swatches are painted on the drawing's background colour. Without a sheet or
    // layers the member keeps its initial value.
    if (KxLayers* layers = sheet ? sheet->GetLayers() : nullptr) m_nBackground = layers->GetBkColor();
    // Must be set before Create: the list title, the row texts and the check for unmarked plans
    // all depend on it when the plan list is built.
    m_bMarkColumn = 1;
    Create(kTemplateId, view);
}

KxDrawSelDialog::~KxDrawSelDialog()
{
    // The paint callback captures `this` and reads the lists and boxes, so it goes first, before
    // anything it uses is taken down.
    m_pPainter.reset();
    if (m_pPropertyList) m_pPropertyList->DeleteAllItems();
    m_pPropertyList.reset();
    m_boxLayerCheck.DestroyWindow();
}

// The caller owns the result. A constructor cannot report that the window failed, so the handle is
// tested here, and a dialog without a window is destroyed and given back as null.
std::unique_ptr<KxDrawSelDialog> KxDrawSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto dialog = std::make_unique<KxDrawSelDialog>(view, sheet->GetData(), sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

// A plan is listed for having elements, selected or not, because the task may make the first
// selection in it. The mark alone tells whether something is selected already.
int KxDrawSelDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    if (!sheet) return 0;
    if (mark) *mark = sheet->GetSelectedCount(nullptr, 0, 0) > 0 ? 1 : 0;
    return sheet->HasElements(0);
}

void KxDrawSelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    // The radio group gives the position of the pressed button: 0 for adding to the selection, 1
    // for removing from it.
    kxw::DDX_Radio(dx, kAddMode, m_nMode);
}

// ---- Setting up ------------------------------------------------------------------------------------------------

bool KxDrawSelDialog::OnInitDialog()
{
    // The stored mode counts the other way round: 0 there means removing, which is button 1 here.
    // Without data the dialog starts with adding. OnOK translates back.
    m_nMode = m_pData && m_pData->GetSelectMode() == 0 ? 1 : 0;
    m_criteria.Reset();
    m_criteria.m_bPlanCoordinates = m_bPlanCor;
    // The plan list has to exist before the type box and the remove button are set up, since both
    // are worked out from the ticked plans.
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    FillLayerBox();
    FillColourAndWeightBoxes();
    FillTypeBox();
    if (!CreatePropertyList()) return false;
    // No type has given its first values to the criteria yet, so the first choice of each type
    // does so.
    m_bFilled.fill(0);
    // Runs after the base initialisation, as it needs the ticks and the mode set above; it may
    // turn the mode back to adding.
    UpdateDeselect();
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { Paint(painter); }, true);
    kxw::Trace(QStringLiteral("DrawSelDialog.OnInitDialog -> return"));
    return true;
}

void KxDrawSelDialog::FillLayerBox()
{
    kxw::Wnd* placeholder = GetDlgItem(int(kLayerBox));
    if (!placeholder) return;
    // The window rectangle is in screen coordinates, while a child window is placed in those of
    // its parent.
    QRect rect = ScreenToClient(placeholder->GetWindowRect());
    rect.setHeight(int(kxdrawseldialog::kLayerBoxHeight));
    // The control after the placeholder is looked up while the placeholder is still in the list.
    // The new box is put in front of it and so keeps the old place in the order of controls.
    const std::vector<kxw::Ctrl*> controls = GetControls();
    const auto at = std::find(controls.begin(), controls.end(), placeholder);
    const kxw::Ctrl* next = at != controls.end() && at + 1 != controls.end() ? *(at + 1) : nullptr;
    placeholder->DestroyWindow();
    if (!m_boxLayerCheck.Create(kxw::ws::Child | kxw::ws::Visible | kxw::ws::VScroll | kxw::ws::TabStop, rect, this,
                                kLayerBox))
        return;
    AddControl(&m_boxLayerCheck, next);
    m_boxLayerCheck.SetFont(GetFont());
    if (!m_pData) return;
    const int count = m_pData->GetItemCount();
    for (int item = 0; item < count; ++item) {
        KxLayer* layer = m_pData->GetItemLayer(item);
        if (!layer) continue;
        const int index = m_boxLayerCheck.AddString(layer->GetName());
        // A negative index means that the text could not be added; the filling stops there, as no
        // item exists to carry the layer.
        if (index < 0) break;
        // The layer's address is the item data and is cast back when ticks are read, so the layers
        // must live as long as the box.
        m_boxLayerCheck.SetItemData(index, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(layer)));
        // All layers start ticked, so ReadControlCriteria collects every listed layer until the
        // user unticks one.
        m_boxLayerCheck.SetCheck(index, 1);
    }
    if (m_boxLayerCheck.GetCount() > 0) m_boxLayerCheck.SetCurSel(0);
}

void KxDrawSelDialog::FillColourAndWeightBoxes()
{
    if (auto* colours = GetDlgItemAs<kxw::ComboBox>(kColourBox)) {
        for (const QString& part : kxw::LoadString(kxdrawseldialog::kColourNames).split(u'|'))
            colours->AddString(part);
        colours->SetCurSel(0);
    }
    m_criteria.m_nColor = 0;
    // Matches the first entry, "Alle", chosen above; the weight index is treated the same way.
    m_criteria.m_nColorIndex = KxDrawSelCriteria::kAll;
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightBox)) {
        QString labels;
        KxLayer::GetWeights(labels, true, false);
        // The first string ends with "|", so the weight labels can be appended directly: "Alle|"
        // and "a|b" give the three entries Alle, a and b.
        for (const QString& part : (kxw::LoadString(kxdrawseldialog::kWeightAll) + labels).split(u'|'))
            weights->AddString(part);
        weights->SetCurSel(0);
    }
    m_criteria.m_nWeightIndex = KxDrawSelCriteria::kAll;
}

void KxDrawSelDialog::FillTypeBox()
{
    m_nPresentTypes = GetElementTypes();
    auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeBox);
    if (!types) return;
    types->ResetContent();
    types->SetItemData(types->AddString(kxw::LoadString(kxdrawseldialog::kAllText)), 0);
    int current = 0;
    for (unsigned type = 1; type <= 7; ++type) {
        // Type t has bit t - 1. A mask of 5 (binary 101) offers the types 1 and 3, that is
        // polylines and texts, besides "Alle".
        if (!(m_nPresentTypes & (1u << (type - 1)))) continue;
        const int index = types->AddString(kxdrawseldialog::Part(kxdrawseldialog::kTypeNames, type - 1));
        // Missing types leave no gap, so the position in the box is not the type; the type travels
        // as item data.
        types->SetItemData(index, type);
        // Keeps the chosen type across a refill. When it is no longer offered, `current` stays 0,
        // the entry for all types.
        if (int(type) == m_nType) current = index;
    }
    types->SetCurSel(current);
}

bool KxDrawSelDialog::CreatePropertyList()
{
    // The spinners reach 1 to 3 and 0 to 3. Units 0 is needed for the special anchor 10, but also
    // allows 20 and 30, which OnAnchorChanged turns down.
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kAnchorTensSpin)) spin->SetRange(1, 3);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kAnchorUnitsSpin)) spin->SetRange(0, 3);
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kPropertyList, this, nullptr, 1)) return false;
    m_pPropertyList = std::move(list);
    m_pPropertyList->SetTitle(kxw::LoadString(kxdrawseldialog::kListTitle), 1.0);
    m_pPropertyList->SetDisplayStyle(1);
    m_pPropertyList->SetListMode(3, 0);
    m_pPropertyList->AllowSelMenu(1, nullptr);
    // 0 is no editor's id, so all value editors are hidden until a type with properties is chosen.
    ShowValueEditor(0);
    ShowPropertyLabel();
    UpdateControls();
    return true;
}

// ---- Plans -----------------------------------------------------------------------------------------------------

unsigned KxDrawSelDialog::GetElementTypes()
{
    const KxSelPlanCounts counts = KxDrawSelCriteria::CountPlans(CheckedSheets());
    // Kept as a by-product of the count: OnOK calls this method just to renew the total for its
    // progress bar.
    m_nElementTotal = counts.elements;
    return counts.types;
}

// Removing makes sense when at least one ticked plan has selected elements. Otherwise the button
// is disabled, and a chosen remove mode falls back to adding with a beep.
void KxDrawSelDialog::UpdateDeselect()
{
    kxw::Wnd* remove = GetDlgItem(int(kRemoveMode));
    bool selected = false;
    for (KxDrawSheet* sheet : CheckedSheets())
        selected = selected || sheet->GetSelectedCount(nullptr, 0, 0) > 0;
    if (selected) {
        if (remove) remove->EnableWindow(true);
        return;
    }
    // Brings m_nMode up to date with the buttons before it is tested, because the user may have
    // switched since the last exchange.
    UpdateData(true);
    if (m_nMode == 1) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        m_nMode = 0;
        UpdateData(false);
    }
    if (remove) remove->EnableWindow(false);
}

void KxDrawSelDialog::ChangeSheet(KxDrawSheet* sheet)
{
    KxDrawMultiDialog::ChangeSheet(sheet);
    // The clicked element belongs to the sheet shown before. Forgetting it keeps Draw from drawing
    // it over another plan and lets the same element be taken again later.
    m_pClicked = nullptr;
}

void KxDrawSelDialog::OnListCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (m_pPropertyList && lParam == m_pPropertyList->GetSafeHwnd().toLParam()) {
        // After a range of ticks the row reported need not be that of the background kind, so its
        // row is looked up by key. For a single tick, a row with another key is ignored below.
        const int row = check.rangeEnd ? RowOfKey(31) : check.row;
        if (row < 0 || row >= m_pPropertyList->GetItemCount() || m_pPropertyList->GetKey(row) != 31) return;
        // Ticking the background kind while it stands at 2 makes the drawing's background the
        // wanted colour, so key 35 and its row take that colour over. The mask keeps the three
        // colour bytes and drops the top one.
        if (m_criteria.GetNumber(31) == 2.0 && m_pPropertyList->GetCheck(row) == 1) {
            m_criteria.SetNumber(35, double(m_nBackground & 0x00FFFFFFu));
            if (row + 1 < m_pPropertyList->GetItemCount()) m_pPropertyList->SetItemText(row + 1, 1, ValueText(35));
        }
        // Whether the swatch is visible and can be clicked depends on this tick, so it is shown
        // anew when the colour row is the current one.
        if (m_nCurrentKey == 35) ShowValueEditor(kBackColourSwatch);
        Invalidate();
        return;
    }
    // The base handler goes first: it puts the tick of the start plan back, so the types are
    // gathered below from the corrected ticks.
    OnPlanCheckChanged(wParam, lParam);
    if (!m_nInitialised || !m_pPlanList || lParam != m_pPlanList->GetSafeHwnd().toLParam()) return;
    // A range of ticks is gathered once, at its end.
    if (!check.single && !check.rangeEnd) return;
    // With another set of plans other values are in use, so each type may give its first values to
    // the criteria once more.
    m_bFilled.fill(0);
    const unsigned before = m_nPresentTypes;
    m_nPresentTypes = GetElementTypes();
    if (m_nPresentTypes != before) {
        // With type 3 chosen, bit 2 is needed: a new mask of 3 has bits 0 and 1 only, so the
        // choice goes back to all types before the box is refilled.
        if (m_nType > 0 && !(m_nPresentTypes & (1u << (m_nType - 1)))) m_nType = 0;
        FillTypeBox();
    }
    // OnTypeChanged returns early when the type is unchanged. No item carries -1, so this forces
    // it to rebuild the value boxes and rows even for the same type.
    m_nType = -1;
    OnTypeChanged();
    UpdateDeselect();
}

// ---- The property list and its editors -------------------------------------------------------------------------

unsigned KxDrawSelDialog::EditorOf(unsigned key)
{
    for (const auto& [k, control] : kxdrawseldialog::kEditors)
        if (k == key) return control;
    // 0 stands for "no editor" and makes ShowValueEditor hide them all.
    return 0;
}

QString KxDrawSelDialog::ValueText(unsigned key) const
{
    using namespace kxdrawseldialog;
    // The pointer carries no type of its own: the key alone decides to what it is cast. A key
    // listed in the wrong group below would read a foreign object.
    const KxSelCriterion& value = m_criteria.Get(key);
    switch (key) {
    case 10:
    case 11:
    case 12:
        return kxw::Format(QStringLiteral("%d"), int(IntOfDouble(value.number)));
    case 15:
    case 20:
    case 36:
        // A null line type means that the layer decides, whereas a null symbol or pattern below
        // means that there is none.
        return value.pointer ? static_cast<const KxLineType*>(value.pointer)->GetName() : kxw::LoadString(kByLayerText);
    case 7:
        return value.pointer ? static_cast<const KxSymbol*>(value.pointer)->GetName() : kxw::LoadString(kNoneText);
    case 19:
        return value.pointer ? static_cast<const KxPattern*>(value.pointer)->GetName() : kxw::LoadString(kNoneText);
    case 18:
    case 25:
    case 26:
    case 29:
    case 32:
    case 33:
    case 34:
    case 38:
        // Any value other than 0 counts as "Ja".
        return Part(kNoYes, value.number != 0.0 ? 1 : 0);
    case 31:
        return Part(kBackgrounds, IntOfDouble(value.number));
    case 35:
        return RgbText(static_cast<std::uint32_t>(IntOfDouble(value.number)));
    case 30:
        return Part(kImageColours, IntOfDouble(value.number));
    default:
        // Angles, sizes and factors are shown with three decimals; the criterion itself keeps its
        // full precision.
        return kxw::Format(QStringLiteral("%.3f"), value.number);
    }
}

void KxDrawSelDialog::FillPropertyList()
{
    if (!m_pPropertyList) return;
    m_pPropertyList->DeleteAllItems();
    const unsigned type = m_nType > 0 ? unsigned(m_nType) : 0;
    // Type 6 and the choice of all types have no row string, so the list stays empty after the
    // deletion above.
    if (type >= 8 || !kxdrawseldialog::kRowStrings[type]) return;
    const QStringList parts = kxw::LoadString(kxdrawseldialog::kRowStrings[type]).split(u'|');
    int row = 0;
    // Takes the parts in pairs; a last label without a key is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const unsigned key = unsigned(parts[i + 1].toUInt());
        // The text joins the two columns with "|", and the key identifies the row from here on.
        // Rows start unticked: a tick tells that the property is to be used as a criterion.
        m_pPropertyList->InsertItem(row++, parts[i] + u'|' + ValueText(key), key, 0, -1, 1);
    }
}

void KxDrawSelDialog::FillValueBoxes(bool takeFirst)
{
    using namespace kxdrawseldialog;
    const unsigned type = m_nType > 0 ? unsigned(m_nType) : 0;
    if (type == 0 || type >= m_bFilled.size()) return;
    // The boxes are shared between types and so filled for every type shown; the first values become criteria only
    // once per set of ticked plans.
    takeFirst = takeFirst && !m_bFilled[type];
    // Also set when the first values are not taken. After a click on an element the type thus
    // counts as filled, and choosing it again does not overwrite the values read from that
    // element.
    m_bFilled[type] = 1;
    const std::vector<KxDrawSheet*> plans = CheckedSheets();
    const auto fill = [&](unsigned control, unsigned key, const std::vector<std::pair<QString, std::int64_t>>& items) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(control);
        if (!box) return;
        // A box may still hold the items of another type, whose data would mean something else
        // under the current key.
        box->ResetContent();
        for (const auto& [text, data] : items) {
            const int index = box->AddString(text);
            if (index < 0) break;
            box->SetItemData(index, data);
        }
        // An empty box leaves the criterion as it was, since there is no first value to take.
        if (!takeFirst || box->GetCount() == 0 || !key) return;
        const std::int64_t first = box->GetItemData(0);
        // Item data is an integer in either case; for pointer keys it holds an address and must be
        // stored as one.
        if (IsPointerKey(key))
            m_criteria.SetPointer(key, reinterpret_cast<void*>(static_cast<std::intptr_t>(first)));
        else
            m_criteria.SetNumber(key, double(first));
    };
    // Offers just the values that occur in the ticked plans. Bit v of the usage stands for value
    // v: a usage of 2 for a yes/no property gives the single item "Ja" with data 1.
    const auto usageItems = [&](unsigned key, unsigned stringId, int values) {
        std::vector<std::pair<QString, std::int64_t>> items;
        const unsigned used = KxDrawSelCriteria::Usage(plans, key);
        for (int value = 0; value < values; ++value)
            if (used & (1u << value)) items.emplace_back(Part(stringId, value), value);
        return items;
    };
    const auto lineTypes = [&]() {
        std::vector<std::pair<QString, std::int64_t>> items;
        KxIntArray styles;
        for (KxDrawSheet* sheet : plans)
            sheet->GetUsedStyles(&styles);
        for (std::int64_t i = 0; i < styles.GetSize(); ++i) {
            const auto* lineType = reinterpret_cast<const KxLineType*>(static_cast<std::intptr_t>(styles.GetAt(i)));
            // Several plans may use the same line type. Items are compared by address and not by
            // name, so two line types with the same name both stay.
            const bool duplicate = std::any_of(items.begin(), items.end(),
                                               [&](const auto& item) { return item.second == styles.GetAt(i); });
            if (duplicate) continue;
            // An entry of 0 is a null line type and is offered as taken from the layer.
            items.emplace_back(lineType ? lineType->GetName() : kxw::LoadString(kByLayerText), styles.GetAt(i));
        }
        return items;
    };
    // One box serves three element types; the key tells under which property its value is stored.
    // 36 is also the result for types that do not use the line type box.
    const unsigned lineTypeKey = type == kDrawPolyline ? 15 : type == kDrawArea ? 20 : 36;
    switch (type) {
    case kDrawPolyline:
        fill(kLineTypeBox, lineTypeKey, lineTypes());
        fill(kFlagBox, 18, usageItems(18, kNoYes, 2));
        break;
    case kDrawSymbol: {
        std::vector<std::pair<QString, std::int64_t>> items;
        for (KxDrawSheet* sheet : plans) {
            KxIntArray symbols;
            sheet->GetUsedSymbols(&symbols, nullptr);
            for (std::int64_t i = 0; i < symbols.GetSize(); ++i) {
                const std::int64_t data = symbols.GetAt(i);
                // Each plan delivers its own array, so the comparison with the items gathered so
                // far drops symbols used in more than one plan.
                if (std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.second == data; }))
                    continue;
                const auto* symbol = reinterpret_cast<const KxSymbol*>(static_cast<std::intptr_t>(data));
                items.emplace_back(symbol ? symbol->GetName() : kxw::LoadString(kNoneText), data);
            }
        }
        fill(kSymbolBox, 7, items);
        break;
    }
    case kDrawText: {
        KxIntArray fonts;
        int kinds = 0;
        for (KxDrawSheet* sheet : plans)
            sheet->GetUsedFonts(&fonts, &kinds);
        std::vector<std::pair<QString, std::int64_t>> fontItems, decorations;
        for (std::int64_t i = 0; i < fonts.GetSize(); ++i) {
            const std::int64_t font = fonts.GetAt(i);
            // Fonts are listed by number, each number once, and the number is both the text and
            // the data of the item.
            if (std::none_of(fontItems.begin(), fontItems.end(), [&](const auto& item) { return item.second == font; }))
                fontItems.emplace_back(kxw::Format(QStringLiteral("%d"), int(font)), font);
        }
        // Bit k stands for decoration k: 5 (binary 101) offers "Ohne Zusatz" and "2 x
        // unterstrichen".
        for (int kind = 0; kind <= 4; ++kind)
            if (kinds & (1 << kind)) decorations.emplace_back(Part(kDecorations, kind), kind);
        fill(kFontBox, 12, fontItems);
        fill(kDecorationBox, 11, decorations);
        fill(kBackgroundBox, 31, usageItems(31, kBackgrounds, 3));
        fill(kFlagBox2, 32, usageItems(32, kNoYes, 2));
        fill(kTextGapsBox, 33, usageItems(33, kNoYes, 2));
        break;
    }
    case kDrawArea: {
        std::vector<std::pair<QString, std::int64_t>> items;
        KxIntArray patterns;
        for (KxDrawSheet* sheet : plans)
            sheet->GetUsedPatterns(&patterns);
        for (std::int64_t i = 0; i < patterns.GetSize(); ++i) {
            const std::int64_t data = patterns.GetAt(i);
            if (std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.second == data; }))
                continue;
            const auto* pattern = reinterpret_cast<const KxPattern*>(static_cast<std::intptr_t>(data));
            items.emplace_back(pattern ? pattern->GetName() : kxw::LoadString(kNoneText), data);
        }
        fill(kPatternBox, 19, items);
        fill(kLineTypeBox, lineTypeKey, lineTypes());
        // The two flag boxes change their meaning with the type: here they hold whether the
        // rotation refers to the longest side and whether the outline is visible.
        fill(kFlagBox, 25, usageItems(25, kNoYes, 2));
        fill(kFlagBox2, 26, usageItems(26, kNoYes, 2));
        break;
    }
    case kDrawImage:
        fill(kFlagBox, 29, usageItems(29, kNoYes, 2));
        fill(kImageColourBox, 30, usageItems(30, kImageColours, 3));
        fill(kFlagBox2, 34, usageItems(34, kNoYes, 2));
        break;
    case kDrawSlope:
        fill(kLineTypeBox, lineTypeKey, lineTypes());
        fill(kFlagBox, 38, usageItems(38, kNoYes, 2));
        break;
    default:
        break;
    }
}

void KxDrawSelDialog::ShowValueEditor(unsigned control)
{
    using namespace kxdrawseldialog;
    for (unsigned id : kEditorControls) {
        // The background swatch is left out of the loop, because its state also depends on the
        // background kind and is settled below.
        if (id == kBackColourSwatch) continue;
        if (kxw::Wnd* w = GetDlgItem(int(id)))
            w->ShowWindow(id == control || IsCompanionOf(control, id) ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    kxw::Wnd* swatch = GetDlgItem(int(kBackColourSwatch));
    if (!swatch) return;
    if (control != kBackColourSwatch) {
        swatch->ShowWindow(kxm::SW_HIDE);
        return;
    }
    const int row = RowOfKey(31);
    // The background kind matters only while its row is ticked. RowOfKey gives -1 without a list,
    // so the test of the row also covers the list pointer.
    const bool ticked = row >= 0 && m_pPropertyList->GetCheck(row) == 1;
    const double background = m_criteria.GetNumber(31);
    // With a transparent background there is no colour to choose, so the swatch disappears.
    if (ticked && background == 1.0) {
        swatch->ShowWindow(kxm::SW_HIDE);
        return;
    }
    swatch->ShowWindow(kxm::SW_SHOW);
    // With the drawing's background the colour is fixed: the swatch still shows it but is
    // disabled. With kind 0, or when the row is not ticked, the colour can be chosen.
    swatch->EnableWindow(!(ticked && background == 2.0));
}

void KxDrawSelDialog::ShowPropertyValue()
{
    using namespace kxdrawseldialog;
    const unsigned key = unsigned(m_nCurrentKey);
    const unsigned control = EditorOf(key);
    ShowValueEditor(control);
    // Filling the edit fields sends change messages, and their handlers return while this is 0.
    // Otherwise the rounded text would be written back, turning 1.23456 into 1.235. The anchor
    // would also pass through forbidden values: going from 10 to 23, the tens field alone makes it
    // 20 and would bring up the message.
    m_nInitialised = 0;
    const KxSelCriterion& value = m_criteria.Get(key);
    if (control == kAngleEdit || control == kDecimalEdit) {
        SetDlgItemText(int(control), kxw::Format(QStringLiteral("%.3f"), value.number));
    } else if (key == 10) {
        const std::int64_t anchor = IntOfDouble(value.number);
        // The anchor is split into its digits: 23 puts 2 into the first field and 3 into the
        // second.
        SetDlgItemText(int(kAnchorTens), kxw::Format(QStringLiteral("%d"), int(anchor / 10)));
        SetDlgItemText(int(kAnchorUnits), kxw::Format(QStringLiteral("%d"), int(anchor % 10)));
    } else if (key != 35) {
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(control)) {
            // When no item carries the current value, the first one is shown.
            int current = 0;
            for (int i = 0; i < box->GetCount(); ++i) {
                const std::int64_t data = box->GetItemData(i);
                const bool same = IsPointerKey(key)
                                      ? reinterpret_cast<void*>(static_cast<std::intptr_t>(data)) == value.pointer
                                      : data == IntOfDouble(value.number);
                if (same) {
                    current = i;
                    break;
                }
            }
            box->SetCurSel(current);
        }
    }
    m_nInitialised = 1;
    // The box may have fallen back to its first item because the line type is not in use in the
    // ticked plans. Taking the value from the box makes criterion, row text and preview agree with
    // what is shown.
    if (IsLineTypeKey(key)) TakeBoxValue(kLineTypeBox);
}

void KxDrawSelDialog::ShowPropertyLabel()
{
    const int row = m_pPropertyList ? m_pPropertyList->GetCurSel() : -1;
    // The label repeats the property's name from the first column, above the editor; without a
    // current row it is emptied.
    SetDlgItemText(int(kPropertyLabel), row >= 0 ? m_pPropertyList->GetItemText(row, 0) : QString());
}

void KxDrawSelDialog::UpdateControls()
{
    // WMS elements have no properties to compare, and neither has the choice of all types, so list
    // and frame are hidden for both.
    const bool properties = m_nType > 0 && m_nType != kDrawWMS;
    for (unsigned id : {kPropertyList, kPropertyGroup})
        if (kxw::Wnd* w = GetDlgItem(int(id))) w->ShowWindow(properties ? kxm::SW_SHOW : kxm::SW_HIDE);
    auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightBox);
    const bool noWeight = m_nType == kDrawText || m_nType == kDrawImage || m_nType == kDrawWMS;
    if (weights) {
        // Goes back to "Alle" before the box is disabled, so that a weight chosen for another type
        // is not carried into the run.
        if (noWeight) weights->SetCurSel(0);
        weights->EnableWindow(!noWeight);
    }
    const bool noColour = m_nType == kDrawImage || m_nType == kDrawWMS;
    auto* colours = GetDlgItemAs<kxw::ComboBox>(kColourBox);
    if (colours) colours->EnableWindow(!noColour);
    if (kxw::Wnd* swatch = GetDlgItem(int(kColourSwatch)))
        swatch->ShowWindow(!noColour && colours && colours->GetCurSel() > 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
    // The bar stays hidden here; ShowRun brings it up for the length of a run.
    if (kxw::Wnd* progress = GetDlgItem(int(kProgress))) progress->ShowWindow(kxm::SW_HIDE);
}

int KxDrawSelDialog::RowOfKey(unsigned key) const
{
    // -1 also stands for a missing list, so callers that test for row >= 0 may use the list
    // without a further check.
    return m_pPropertyList ? m_pPropertyList->SeekIndexOfKey(key) : -1;
}

void KxDrawSelDialog::SetCurrentRowText(const QString& text)
{
    // The row is found by key and not by m_nCurrentRow, so the text lands beside the property
    // being edited.
    const int row = RowOfKey(unsigned(m_nCurrentKey));
    if (row >= 0) m_pPropertyList->SetItemText(row, 1, text);
}

// ---- Handlers --------------------------------------------------------------------------------------------------

void KxDrawSelDialog::OnTypeChanged()
{
    auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeBox);
    const int index = types ? types->GetCurSel() : -1;
    const int type = index >= 0 ? int(types->GetItemData(index)) : 0;
    // Choosing the same type again must not reset the rows and their ticks.
    if (type == m_nType) return;
    m_nType = type;
    m_criteria.m_nType = unsigned(type);
    m_nCurrentRow = 0;
    if (type != 0 && type != kDrawWMS) {
        // The boxes go before the rows: filling them may set first values as criteria, and the row
        // texts are made from the criteria.
        FillValueBoxes(true);
        FillPropertyList();
        if (m_pPropertyList->GetItemCount() > 0) {
            m_pPropertyList->SetCurSel(0);
            // The first row becomes current, and its key decides which editor ShowPropertyValue
            // brings up.
            m_nCurrentKey = m_pPropertyList->GetKey(0);
        }
        ShowPropertyValue();
    } else {
        if (m_pPropertyList) m_pPropertyList->DeleteAllItems();
        // Without a current key the editors, the previews and the swatch handling all find nothing
        // to work on.
        m_nCurrentKey = 0;
        ShowValueEditor(0);
    }
    ShowPropertyLabel();
    UpdateControls();
}

// One field serves all angles (keys 5, 8, 13, 24 and 27); m_nCurrentKey tells which one is meant.
// The row shows the text as typed, the criterion gets its number.
void KxDrawSelDialog::OnAngleChanged()
{
    if (!m_nInitialised) return;
    const QString text = GetDlgItemText(int(kAngleEdit));
    SetCurrentRowText(text);
    m_criteria.SetNumber(unsigned(m_nCurrentKey), GetDouble(text));
}

void KxDrawSelDialog::OnDecimalChanged()
{
    // Skips changes made by ShowPropertyValue itself, as for the angles. The field is shared by
    // the sizes, factors, the ratio and the hatch distance.
    if (!m_nInitialised) return;
    const QString text = GetDlgItemText(int(kDecimalEdit));
    SetCurrentRowText(text);
    m_criteria.SetNumber(unsigned(m_nCurrentKey), GetDouble(text));
}

void KxDrawSelDialog::OnAnchorChanged()
{
    if (!m_nInitialised) return;
    // Both fields are read on a change in either of them: tens 2 and units 3 give 23.
    const std::int64_t anchor =
        GetInt(GetDlgItemText(int(kAnchorTens))) * 10 + GetInt(GetDlgItemText(int(kAnchorUnits)));
    if (kxdrawseldialog::IsAllowedAnchor(anchor)) {
        m_criteria.SetNumber(10, double(anchor));
        SetCurrentRowText(kxw::Format(QStringLiteral("%d"), int(anchor)));
        return;
    }
    // A forbidden anchor reaches neither the criterion nor the row; both keep the last allowed
    // value, and the user is sent back to the units field.
    Feedback().Ask(Module(), 0, kxdrawseldialog::kAnchorPicture, 0, kAnchorText);
    GotoCtrl(kAnchorUnits);
}

void KxDrawSelDialog::TakeBoxValue(unsigned control, int index)
{
    using namespace kxdrawseldialog;
    auto* box = GetDlgItemAs<kxw::ComboBox>(control);
    const unsigned key = unsigned(m_nCurrentKey);
    // A box belongs to several keys, and its message could concern a property that is not the
    // current one. The value is taken only when this box edits the current key.
    if (!box || EditorOf(key) != control) return;
    // A negative index asks for the box's current item. The timer passes the highlighted item
    // instead, which is not yet the current one.
    if (index < 0) index = box->GetCurSel();
    if (index < 0 || index >= box->GetCount()) return;
    const std::int64_t data = box->GetItemData(index);
    if (IsPointerKey(key)) {
        m_criteria.SetPointer(key, reinterpret_cast<void*>(static_cast<std::intptr_t>(data)));
    } else {
        // Must be worked out before SetNumber below. Only the change to 2 copies the drawing's
        // background into the colour; taking 2 again leaves the colour alone.
        const bool toBackground = key == 31 && data == 2 && m_criteria.GetNumber(31) != 2.0;
        m_criteria.SetNumber(key, double(data));
        if (toBackground) {
            m_criteria.SetNumber(35, double(m_nBackground & 0x00FFFFFFu));
            // The colour has a row of its own, which is not the current one, so it is updated here
            // as well.
            const int row = RowOfKey(35);
            if (row >= 0) m_pPropertyList->SetItemText(row, 1, ValueText(35));
        }
    }
    SetCurrentRowText(ValueText(key));
    // Previews and swatches are painted from the criteria, so each new value needs a repaint.
    Invalidate();
}

void KxDrawSelDialog::OnSymbolChosen()
{
    TakeBoxValue(kSymbolBox);
}

void KxDrawSelDialog::OnLineTypeChosen()
{
    // Serves the line types of polylines (15), areas (20) and slopes (36), told apart by the
    // current key.
    TakeBoxValue(kLineTypeBox);
}

void KxDrawSelDialog::OnPatternChosen()
{
    TakeBoxValue(kPatternBox);
}

void KxDrawSelDialog::OnFontChosen()
{
    TakeBoxValue(kFontBox);
}

void KxDrawSelDialog::OnDecorationChosen()
{
    TakeBoxValue(kDecorationBox);
}

void KxDrawSelDialog::OnFlagChosen()
{
    // This box edits the keys 18, 25, 29 and 38, depending on the element type.
    TakeBoxValue(kFlagBox);
}

void KxDrawSelDialog::OnFlag2Chosen()
{
    // This box edits the keys 26, 32 and 34.
    TakeBoxValue(kFlagBox2);
}

void KxDrawSelDialog::OnTextGapsChosen()
{
    TakeBoxValue(kTextGapsBox);
}

void KxDrawSelDialog::OnImageColourChosen()
{
    TakeBoxValue(kImageColourBox);
}

void KxDrawSelDialog::OnBackgroundChosen()
{
    TakeBoxValue(kBackgroundBox);
}

// The swatch beside the box appears for each entry but "Alle", and its content changes with the
// choice, so both the visibility and the painting are renewed.
void KxDrawSelDialog::OnColourChanged()
{
    Invalidate();
    UpdateControls();
}

void KxDrawSelDialog::OnLayerBoxClosed()
{
    // With the colour taken from the layer, the swatch depends on which layers are ticked, so it
    // is repainted when the list closes.
    Invalidate();
    UpdateControls();
}

void KxDrawSelDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // A click that does not come from the property list belongs to the plans and is left to the
    // base class.
    if (!m_pPropertyList || lParam != m_pPropertyList->GetSafeHwnd().toLParam()) {
        OnPlanSelChanged(wParam, lParam);
        return;
    }
    m_nCurrentRow = m_pPropertyList->GetCurSel();
    // A click beside the rows keeps the current key and its editor.
    if (m_nCurrentRow < 0) return;
    m_nCurrentKey = m_pPropertyList->GetKey(m_nCurrentRow);
    ShowPropertyValue();
    ShowPropertyLabel();
}

// ---- The click -------------------------------------------------------------------------------------------------

KxDrawSheet* KxDrawSelDialog::DocumentSheet() const
{
    if (m_pDoc) {
        // The click falls on the sheet the document shows, so that one is preferred; the task's
        // own current sheet serves when there is no document or it gives no sheet.
        if (KxDrawSheet* sheet = m_pDoc->GetSheet(m_pDoc->GetSheetIndex())) return sheet;
    }
    return m_pSheet;
}

void KxDrawSelDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                  tagDRAWDESC* element)
{
    if (flags != 1) return;
    KxDrawSheet* sheet = DocumentSheet();
    if (!sheet) return;
    if (!element) {
        std::int64_t index = -1;
        // In snap mode a symbol near the point wins over other elements. If there is none, the
        // second search accepts every type.
        if (m_pData && m_pData->GetSnapMode())
            element = sheet->IdentifyElement(x, y, tolerance, &index, kDrawSymbol, 0, nullptr, 0, 0);
        if (!element) element = sheet->IdentifyElement(x, y, tolerance, &index, 0, 0, nullptr, 0, 0);
    }
    // Clicking the same element again changes nothing, so values edited since the first click are
    // not overwritten.
    if (!element || element == m_pClicked) return;
    m_pClicked = element;
    m_criteria.m_bPlanCoordinates = m_bPlanCor;
    m_criteria.TakeFrom(element, *sheet);
    ShowTakenCriteria();
    NotifyChanged(0, nullptr);
}

// Brings all controls into line with the criteria read from the clicked element. The layers,
// colour, weight and type come first, then the boxes and rows that depend on the type, and the
// editor of the first row at the end.
void KxDrawSelDialog::ShowTakenCriteria()
{
    for (int i = 0; i < m_boxLayerCheck.GetCount(); ++i) {
        auto* layer = reinterpret_cast<KxLayer*>(static_cast<std::intptr_t>(m_boxLayerCheck.GetItemData(i)));
        const bool ticked = m_criteria.m_setLayers.count(layer) > 0;
        m_boxLayerCheck.SetCheck(i, ticked ? 1 : 0);
        // Moves the closed box to a ticked layer, so that the element's layer can be read without
        // opening the list.
        if (ticked) m_boxLayerCheck.SetCurSel(i);
    }
    if (auto* colours = GetDlgItemAs<kxw::ComboBox>(kColourBox)) colours->SetCurSel(m_criteria.m_nColorIndex);
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightBox)) weights->SetCurSel(m_criteria.m_nWeightIndex);
    // Set directly and not through OnTypeChanged, which would put first values in place of those
    // of the element.
    m_nType = int(m_criteria.m_nType);
    if (auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeBox)) {
        for (int i = 0; i < types->GetCount(); ++i)
            if (types->GetItemData(i) == m_nType) types->SetCurSel(i);
    }
    // False, because the criteria already hold the element's values; the boxes only get their
    // items.
    FillValueBoxes(false);
    FillPropertyList();
    m_nCurrentRow = 0;
    m_nCurrentKey = 0;
    if (m_pPropertyList && m_pPropertyList->GetItemCount() > 0) {
        // Every property starts as a criterion after a click, so the run looks for elements that
        // agree with the clicked one in all of them. The user unticks what may differ.
        for (int row = 0; row < m_pPropertyList->GetItemCount(); ++row)
            m_pPropertyList->SetCheck(row, 1);
        m_pPropertyList->SetCurSel(0);
        m_nCurrentKey = m_pPropertyList->GetKey(0);
    }
    ShowPropertyValue();
    ShowPropertyLabel();
    UpdateControls();
}

void KxDrawSelDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                           const QRegion* clip)
{
    KxDrawMultiDialog::Draw(dc, view, origin, colour, clip);
    // The clicked element is drawn on top of what the base class draws, until ChangeSheet forgets
    // it.
    if (m_pClicked) DrawElement(m_pClicked, dc, view, origin, colour, clip);
}

// ---- The run ---------------------------------------------------------------------------------------------------

void KxDrawSelDialog::ReadControlCriteria()
{
    // The box position is the criterion's index. Without a current item GetCurSel gives -1, which
    // becomes 0, the entry "Alle"; the weights below are read alike.
    if (auto* colours = GetDlgItemAs<kxw::ComboBox>(kColourBox))
        m_criteria.m_nColorIndex = std::max(0, colours->GetCurSel());
    if (auto* weights = GetDlgItemAs<kxw::ComboBox>(kWeightBox))
        m_criteria.m_nWeightIndex = std::max(0, weights->GetCurSel());
    // Emptied first, because a clicked element or an earlier run that changed nothing has left its
    // layers here. The keys below are handled in the same way.
    m_criteria.m_setLayers.clear();
    for (int i = 0; i < m_boxLayerCheck.GetCount(); ++i)
        if (m_boxLayerCheck.GetCheck(i) == 1)
            m_criteria.m_setLayers.insert(
                reinterpret_cast<KxLayer*>(static_cast<std::intptr_t>(m_boxLayerCheck.GetItemData(i))));
    m_criteria.m_setKeys.clear();
    // Ticked rows alone become criteria. The values of the others stay stored, so they are back
    // when their row is ticked later.
    for (int row = 0; m_pPropertyList && row < m_pPropertyList->GetItemCount(); ++row)
        if (m_pPropertyList->GetCheck(row) == 1) m_criteria.m_setKeys.insert(m_pPropertyList->GetKey(row));
    // Values of m_nType that are not positive stand for no particular type and become 0.
    m_criteria.m_nType = m_nType > 0 ? unsigned(m_nType) : 0;
    m_criteria.m_bPlanCoordinates = m_bPlanCor;
}

// The progress bar lies over the two mode buttons, so either the buttons or the bar are visible.
void KxDrawSelDialog::ShowRun(bool running)
{
    for (unsigned id : {kAddMode, kRemoveMode})
        if (kxw::Wnd* w = GetDlgItem(int(id))) w->ShowWindow(running ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* progress = GetDlgItem(int(kProgress))) progress->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxDrawSelDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const bool add = m_nMode == 0;
    // Translated back from the button position: adding is stored as 1 and removing as 0, which
    // OnInitDialog reads at the next start.
    if (m_pData) m_pData->SetSelectMode(add ? 1 : 0);
    ReadControlCriteria();
    ShowRun(true);
    auto* progress = GetDlgItemAs<kxw::ProgressCtrl>(kProgress);
    // The template may lack the progress bar; the run then goes on without showing progress.
    const auto show = [progress](int percent) {
        if (progress) progress->SetPos(percent);
    };
    // Both modes walk every element of the ticked plans.
    GetElementTypes();
    const std::int64_t total = m_nElementTotal;
    // One counter runs over all plans and is set against the total of all ticked plans, so the bar
    // does not start again with each plan.
    std::int64_t visited = 0;
    std::int64_t changed = 0;
    // Asks for a redraw, so the list is painted again before each plan is worked on.
    for (KxDrawSheet* sheet = GetNextSheet(true, true); sheet; sheet = GetNextSheet(false, true))
        changed += m_criteria.Apply(*sheet, add, visited, total, show);
    // A single changed element in any plan ends the task. It ends as in FinishDone, but no
    // settings are saved.
    if (changed > 0) {
        RestoreSheet();
        EndTask();
        PostNcDestroy();
        return;
    }
    // Nothing was changed: the dialog stays open with all criteria as they were, and the mode
    // buttons return in place of the bar.
    Feedback().Ask(Module(), 0, kxdrawseldialog::kNothingChangedPicture, 0, kNothingChangedText);
    ShowRun(false);
}

// ---- Style lists, colour choice and the previews ---------------------------------------------------------------

unsigned KxDrawSelDialog::StyleBoxOfCurrentKey() const
{
    // Must agree with kEditors for the pointer keys. 0 means that the current property has no
    // preview, and both the timer and Paint then do nothing for it.
    switch (m_nCurrentKey) {
    case 7:
        return kSymbolBox;
    case 15:
    case 20:
    case 36:
        return kLineTypeBox;
    case 19:
        return kPatternBox;
    default:
        return 0;
    }
}

void KxDrawSelDialog::OnStyleDropDown(unsigned id)
{
    // The font box has no preview, so its list needs no timer.
    if (id == kFontBox) return;
    // No item has this index, so the first tick of the timer takes the highlighted item in any
    // case.
    m_nLastSeenItem = -1;
    // A closed choice is reported once, but the preview is to follow the highlight while the list
    // is open, so the highlight is polled.
    SetTimer(kListTimer, kListTimerMs);
}

void KxDrawSelDialog::OnStyleCloseUp(unsigned id)
{
    if (id == kFontBox) return;
    KillTimer(kListTimer);
    // Takes the box's final item. When the list is closed without a choice, this puts back the
    // value that the timer had replaced by the highlighted items.
    if (StyleBoxOfCurrentKey() == id) TakeBoxValue(id);
}

void KxDrawSelDialog::OnTimer(unsigned id)
{
    if (id != kListTimer) return;
    const unsigned control = StyleBoxOfCurrentKey();
    auto* box = control ? GetDlgItemAs<kxw::ComboBox>(control) : nullptr;
    if (!box) return;
    const int shown = kxdrawseldialog::ShownItem(*box);
    // An unchanged highlight is not taken again, which saves a repaint at every tick.
    if (shown == m_nLastSeenItem) return;
    m_nLastSeenItem = shown;
    // Writes to the criterion and not just to the preview; OnStyleCloseUp sets the final value
    // when the list closes.
    TakeBoxValue(control, shown);
}

QRect KxDrawSelDialog::VisibleRect(unsigned control) const
{
    const kxw::Wnd* w = GetDlgItem(int(control));
    // An empty rectangle stands for a missing or hidden control: it contains no point and so takes
    // no click, and the painting methods skip it.
    if (!w || !w->IsWindowVisible()) return QRect();
    return ScreenToClient(w->GetWindowRect());
}

void KxDrawSelDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word is x and the next word y. The cast to short keeps the sign, so 0xFFFF becomes
    // -1 and not 65535.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const int backgroundRow = RowOfKey(31);
    // The colour may be picked unless the background kind is ticked with the value 1 or 2: then
    // there is no colour, or it is that of the drawing.
    const bool backgroundFree =
        backgroundRow < 0 || m_pPropertyList->GetCheck(backgroundRow) != 1 || m_criteria.GetNumber(31) == 0.0;
    if (m_nCurrentKey == 35 && backgroundFree && VisibleRect(kBackColourSwatch).contains(at)) {
        auto colour = static_cast<std::uint32_t>(IntOfDouble(m_criteria.GetNumber(35)));
        // Cancelling the colour dialog leaves the criterion and its row as they were.
        if (!KxColorDlg::QueryColor(&colour, 0, nullptr, this)) return;
        m_criteria.SetNumber(35, double(colour & 0x00FFFFFFu));
        SetCurrentRowText(ValueText(35));
        Invalidate();
        return;
    }
    auto* colours = GetDlgItemAs<kxw::ComboBox>(kColourBox);
    // The other swatch takes a click only for a colour of the user's own; for "Von Layer" it
    // merely shows a colour.
    if (!colours || colours->GetCurSel() != KxDrawSelCriteria::kOwn || !VisibleRect(kColourSwatch).contains(at)) return;
    std::uint32_t colour = m_criteria.m_nColor;
    if (!KxColorDlg::QueryColor(&colour, 0, nullptr, this)) return;
    // Keeps the three colour bytes, as for the background colour, so that later comparisons are
    // not upset by the top byte.
    m_criteria.m_nColor = colour & 0x00FFFFFFu;
    Invalidate();
}

void KxDrawSelDialog::Paint(QPainter& painter)
{
    // Images and WMS elements have neither a colour choice nor a style preview.
    if (m_nType == kDrawImage || m_nType == kDrawWMS) return;
    PaintColourSwatch(painter);
    if (const unsigned control = StyleBoxOfCurrentKey()) PaintStylePreview(painter, control);
    const QRect swatch = VisibleRect(kBackColourSwatch);
    if (m_nCurrentKey != 35 || swatch.isEmpty()) return;
    painter.fillRect(swatch, kxw::ColorFromRef(m_nBackground));
    const auto colour = static_cast<std::uint32_t>(IntOfDouble(m_criteria.GetNumber(35)));
    // A margin of 5 pixels at the sides and 3 above and below stays in the drawing's background: a
    // swatch of 60 x 26 pixels has a colour field of 50 x 20.
    painter.fillRect(swatch.adjusted(5, 3, -5, -3), kxw::ColorFromRef(colour));
}

void KxDrawSelDialog::PaintColourSwatch(QPainter& painter)
{
    const QRect swatch = VisibleRect(kColourSwatch);
    auto* colours = GetDlgItemAs<kxw::ComboBox>(kColourBox);
    if (swatch.isEmpty() || !colours) return;
    const int index = colours->GetCurSel();
    std::uint32_t colour = m_criteria.m_nColor;
    // The layer's colour is known only when exactly one layer is ticked. With none or several a
    // cross hatch stands for "various".
    if (index == KxDrawSelCriteria::kFromLayer) {
        KxLayer* only = nullptr;
        int ticked = 0;
        for (int i = 0; i < m_boxLayerCheck.GetCount(); ++i)
            if (m_boxLayerCheck.GetCheck(i) == 1) {
                ++ticked;
                only = reinterpret_cast<KxLayer*>(static_cast<std::intptr_t>(m_boxLayerCheck.GetItemData(i)));
            }
        if (ticked != 1 || !only) {
            // The hatch colour is chosen against the background, so that it shows on a light and
            // on a dark drawing.
            const QColor hatch = kxw::ColorFromRef(KxLayer::GetContrast(0, m_nBackground));
            painter.fillRect(swatch, kxw::ColorFromRef(m_nBackground));
            painter.fillRect(swatch, QBrush(hatch, Qt::DiagCrossPattern));
            return;
        }
        colour = only->GetColor();
    } else if (index != KxDrawSelCriteria::kOwn) {
        // "Alle" has no colour to show.
        return;
    }
    painter.fillRect(swatch, kxw::ColorFromRef(m_nBackground));
    // The colour is passed through GetContrast with the background, so the swatch may differ from
    // the stored value, which the criteria keep unchanged.
    painter.fillRect(swatch.adjusted(5, 3, -5, -3), kxw::ColorFromRef(KxLayer::GetContrast(colour, m_nBackground)));
}

void KxDrawSelDialog::PaintStylePreview(QPainter& painter, unsigned control)
{
    const unsigned previewId = control == kSymbolBox     ? kSymbolPreview
                               : control == kLineTypeBox ? kLineTypePreview
                                                         : kPatternPreview;
    const QRect area = VisibleRect(previewId);
    if (area.isEmpty()) return;
    const std::uint32_t contrast = KxLayer::GetContrast(0, m_nBackground);
    const QColor shown = kxw::ColorFromRef(contrast);
    // Clip and other painter settings must not reach the painting that follows, so each way out
    // below restores them.
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, kxw::ColorFromRef(m_nBackground));
    void* style = m_criteria.GetPointer(unsigned(m_nCurrentKey));
    // A null value means "Von Layer" or "(ohne)": there is no object to draw, and a horizontal
    // hatch is shown in its place.
    if (!style || !m_pSheet) {
        painter.fillRect(area, QBrush(shown, Qt::HorPattern));
        painter.restore();
        return;
    }
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(shown, 0));
    dc.SetDCBrushColor(shown);
    if (control == kSymbolBox) {
        if (KxSymbols* symbols = m_pSheet->GetSymbols()) {
            // The symbol table borrows a device context that lives on this stack frame. It must be
            // reset to null before the method ends, or the table would keep a dangling pointer.
            symbols->SetDC(&dc, 0);
            // One device pixel per unit: the plan point (x, -y) lands on the device point (x, y).
            const double view[5] = {0.0, 0.0, 1.0, 1.0, 0.0};
            // The symbol fits the smaller side with a pixel left free at each edge: 56 x 16 gives
            // a size of 14.
            const double size = std::min(area.width(), area.height()) - 2;
            static_cast<KxSymbol*>(style)->Draw(KxPoint(area.center().x(), -area.center().y()), size, view,
                                                QPoint(0, 0), 0.0, 0, nullptr, nullptr);
            symbols->SetDC(nullptr, 0);
        }
    } else if (control == kLineTypeBox) {
        if (KxLineTypes* lineTypes = m_pSheet->GetLineTypes()) {
            lineTypes->SetDC(&dc);
            // A horizontal sample line through the middle, two pixels short of each edge.
            const QPoint points[2] = {QPoint(area.left() + 2, area.center().y()),
                                      QPoint(area.right() - 2, area.center().y())};
            static_cast<KxLineType*>(style)->Draw(points, 2, QPoint(0, 0), 1.0, nullptr, 1);
            // The line type table must give the device context back as well, before `dc` goes out
            // of scope.
            lineTypes->SetDC(nullptr);
        }
    } else {
        // Half the pixels per centimetre; plan y upward, so the device rectangle maps to (x, -y).
        const double scale = (GetWidget() ? GetWidget()->logicalDpiX() : 96) / 2.54 / 2.0;
        const double view[5] = {0.0, 0.0, scale, scale, 0.0};
        KxRect rect;
        // The signs turn y upward, so the device's bottom edge becomes the smaller y. At 96 dpi
        // the scale is about 18.9, so a bottom edge at pixel 189 becomes about -10.
        rect.SetRect(area.left() / scale, -area.bottom() / scale, area.right() / scale, -area.top() / scale);
        static_cast<KxPattern*>(style)->Draw(&dc, rect, view, nullptr, contrast, 1.0, 0.0, m_nBackground, 0);
    }
    painter.restore();
}
