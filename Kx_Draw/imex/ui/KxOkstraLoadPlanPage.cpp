// KxOkstraLoadPlanPage: the mapping list, its file, the layer and property boxes and the colour code of the OKSTRA
// plan import pages.

#include "imex/ui/KxOkstraLoadPlanPage.h"

#include "app/KxCoreServices.h"
#include "files/KxData.h"
#include "files/KxFolders.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxComboSupport.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxLayerSamples.h"
#include "okstra/KxOkstra.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{
// String table ids of the page texts. The header and prompt arrays below are indexed by
// LoadPlanPageKindIndex, so their entries must stay in the order point, line, area, text.
constexpr unsigned kLoadPlanPageKinds = 10250;
constexpr unsigned kLoadPlanPageNoData = 10251;
constexpr unsigned kLoadPlanPageHeaders[] = {10265, 10266, 10267, 10268};
constexpr unsigned kLoadPlanPagePrompts[] = {10269, 10270, 10271, 10272};
constexpr unsigned kLoadPlanPageByLayer = 10273;
constexpr unsigned kLoadPlanPageColours = 10503;
// Stands in the exchange's value list beside real column numbers; FillList adds it ahead of
// columns 3 and up.
constexpr unsigned kLoadPlanPageCheckColumn = 100;
constexpr unsigned kLoadPlanPageNewLayerText = 10274;
// The bar: child, visible; tool tips, no divider, not aligned to the parent, flat.
constexpr std::uint32_t kLoadPlanPageBarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kLoadPlanPageBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;
constexpr int kLoadPlanPageBarSize = 16;
// Internal kind names, in the order of the first four page titles. SetPageTitle maps a title to
// one of these by position, and the name is handed to GetFeatureDescription.
const char* const kLoadPlanPageKindNames[] = {"Punkt", "Linie", "Flaeche", "Text"};

// The result indexes the header and prompt arrays without a further check. CreateList runs only
// when m_strKind is set, and SetPageTitle sets it only from the same four names, so -1 does not
// reach those arrays.
int LoadPlanPageKindIndex(const QString& kind)
{
    for (int k = 0; k < 4; ++k)
        if (kind == QLatin1String(kLoadPlanPageKindNames[k])) return k;
    return -1;
}

// GetWeights delivers its labels as one string separated by bars; the first label is the default
// weight of new line and area rows.
QString LoadPlanPageFirstWeight()
{
    QString labels;
    KxLayer::GetWeights(labels, false, false);
    return labels.section(u'|', 0, 0);
}

// Gives null when the page has no such control or the control is not a combo box. The fill and
// select methods rely on this to do nothing for a box that a page lacks.
kxw::ComboBox* LoadPlanPageBox(kxw::Wnd& page, unsigned id)
{
    return dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(int(id)));
}

// Item is the table's element type; GetData is cast to it unchecked, so Table and Item must belong
// together. Entries without data are skipped, and a name already in the box is not added twice.
template <typename Table, typename Item>
void LoadPlanPageFillNames(kxw::ComboBox* box, Table* table)
{
    if (!box || !table) return;
    for (const auto& entry : table->GetDataSets())
        if (const auto* item = static_cast<const Item*>(entry.second.GetData()))
            if (box->FindStringExact(-1, item->GetName()) < 0) box->AddString(item->GetName());
}

/// Selects the exact name, else adds it (the table made the item) and selects it.
void LoadPlanPageSelectName(kxw::ComboBox* box, const QString& name)
{
    if (!box) return;
    int item = box->FindStringExact(-1, name);
    if (item < 0) item = box->AddString(name);
    box->SetCurSel(item);
}
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraLoadPlanPage)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Six page titles, of which the first four are the ones with a mapping list. SetPageTitle
    // compares against this text, so titles handed to the pages must match it exactly.
    r.AddString(module, kLoadPlanPageKinds, QString::fromUtf8("Punkte|Linien|Flächen|Texte|Bäume|Böschungen"));
    r.AddString(module, kLoadPlanPageNoData, QStringLiteral("Keine %s vorhanden!"));
    // The first four columns are common to all kinds: meaning, description, count and layer. The
    // kind's own columns start at 4, and column 5 is the colour in all four headers. DefaultTail
    // must supply its values in this order.
    const QString head = QStringLiteral("Fachbedeutung|Beschreibung           |Anz|Layer             |");
    r.AddString(module, kLoadPlanPageHeaders[0], head + QString::fromUtf8("Symbol   |Farbe|Größe|Drehung"));
    r.AddString(module, kLoadPlanPageHeaders[1], head + QString::fromUtf8("Art  |Farbe|Stärke"));
    r.AddString(module, kLoadPlanPageHeaders[2],
                head + QString::fromUtf8("Art  |Farbe|Stärke|Füllmuster|Faktor|Drehung"));
    r.AddString(module, kLoadPlanPageHeaders[3], head + QString::fromUtf8("Font|Farbe|Größe"));
    // One prompt per list column. The three leading bars leave meaning, description and count
    // without a prompt, so "Layername" lands on column 3.
    r.AddString(module, kLoadPlanPagePrompts[0],
                QString::fromUtf8("|||Layername|Symbolname|Farbe|Symbolgröße (mm)|Symboldrehung (°)"));
    r.AddString(module, kLoadPlanPagePrompts[1], QString::fromUtf8("|||Layername|Linienart|Farbe|Linienstärke"));
    r.AddString(module, kLoadPlanPagePrompts[2],
                QString::fromUtf8("|||Layername|Linienart|Farbe|Linienstärke|Füllmuster|Faktor für Füllmuster|"
                                  "Drehung (°) des Füllmusters"));
    r.AddString(module, kLoadPlanPagePrompts[3], QString::fromUtf8("|||Layername|Textfont|Farbe|Textgröße (mm)"));
    r.AddString(module, kLoadPlanPageByLayer, QStringLiteral("Von Layer"));
    // The position of an entry is the colour mode: 0 by layer, 1 individual. FillColourBox offers
    // only the first two.
    r.AddString(module, kLoadPlanPageColours, QStringLiteral("Von Layer|Individuell|Von Original"));
    r.AddString(module, kLoadPlanPageNewLayerText, QStringLiteral("Neuer Layer"));
    KxCommandIcons::Register(r, module, {{KxOkstraLoadPlanPage::kNewLayer, "list-add"}});
}

// Choices in boxes and changes in edits end up in the selected list row, while clicks and changes
// in the list go the other way and show the row in the controls. m_bRefilling keeps the two
// directions from triggering each other.
KXW_MAP(KxOkstraLoadPlanPage, KxPropertyPage)
    .on(kxm::ListClick, &KxOkstraLoadPlanPage::OnListClick)
    .on(kxm::ListChanged, &KxOkstraLoadPlanPage::OnListChanged)
    .onControl(kxm::CBN_SELENDOK, KxOkstraLoadPlanPage::kLayerBox, &KxOkstraLoadPlanPage::OnBoxChosen)
    .onControl(kxm::CBN_SELENDOK, KxOkstraLoadPlanPage::kSymbolBox, &KxOkstraLoadPlanPage::OnBoxChosen)
    .onControl(kxm::CBN_SELENDOK, KxOkstraLoadPlanPage::kLineTypeBox, &KxOkstraLoadPlanPage::OnBoxChosen)
    .onControl(kxm::CBN_SELENDOK, KxOkstraLoadPlanPage::kWeightBox, &KxOkstraLoadPlanPage::OnBoxChosen)
    .onControl(kxm::CBN_SELENDOK, KxOkstraLoadPlanPage::kPatternBox, &KxOkstraLoadPlanPage::OnBoxChosen)
    .onControl(kxm::CBN_SELENDOK, KxOkstraLoadPlanPage::kColourBox, &KxOkstraLoadPlanPage::OnColourBox)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPage::kSizeEdit, &KxOkstraLoadPlanPage::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPage::kRotationEdit, &KxOkstraLoadPlanPage::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPage::kFactorEdit, &KxOkstraLoadPlanPage::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPage::kPatternRotationEdit, &KxOkstraLoadPlanPage::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxOkstraLoadPlanPage::kTextSizeEdit, &KxOkstraLoadPlanPage::OnEditChanged)
    .onControl(kxm::BN_CLICKED, KxOkstraLoadPlanPage::kFontButton, &KxOkstraLoadPlanPage::OnFontButton)
    .onControl(kxm::CBN_DROPDOWN, KxOkstraLoadPlanPage::kSymbolBox, &KxOkstraLoadPlanPage::OnListOpened)
    .onControl(kxm::CBN_DROPDOWN, KxOkstraLoadPlanPage::kLineTypeBox, &KxOkstraLoadPlanPage::OnListOpened)
    .onControl(kxm::CBN_DROPDOWN, KxOkstraLoadPlanPage::kPatternBox, &KxOkstraLoadPlanPage::OnListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxOkstraLoadPlanPage::kSymbolBox, &KxOkstraLoadPlanPage::OnListClosed)
    .onControl(kxm::CBN_CLOSEUP, KxOkstraLoadPlanPage::kLineTypeBox, &KxOkstraLoadPlanPage::OnListClosed)
    .onControl(kxm::CBN_CLOSEUP, KxOkstraLoadPlanPage::kPatternBox, &KxOkstraLoadPlanPage::OnListClosed)
    .onTimer(&KxOkstraLoadPlanPage::OnTimer)
    .onCommand(KxOkstraLoadPlanPage::kNewLayer, &KxOkstraLoadPlanPage::OnNewLayer)
    .on(kxm::WM_LBUTTONDOWN, &KxOkstraLoadPlanPage::OnLButtonDown);

// The starting symbol and pattern are the names DefaultTail uses for new point rows and, when
// there is no standard pattern, for area rows.
KxOkstraLoadPlanPage::KxOkstraLoadPlanPage(unsigned templateId) : KxPropertyPage(templateId)
{
    m_strSymbol = QStringLiteral("99");
    m_strPattern = QStringLiteral("STANDARD");
}

KxOkstraLoadPlanPage::~KxOkstraLoadPlanPage() = default;

// The "no data" note takes the same place as the list and starts hidden; ShowNoData swaps the two.
// The hidden kBar label only marks the spot for the tool bar that MakeLayerBar creates.
void KxOkstraLoadPlanPage::AddCommonControls(kxw::Dlg& d)
{
    d.font(u"Microsoft Sans Serif", 8)
        .size(316, 154)
        .label(kNoData, u"Keine Daten", kxw::tpl::Hidden)
        .at(7, 7, 302, 12)
        .placeholder(kList, kxw::Kind::ListView)
        .at(7, 7, 302, 84)
        .group(kGroup, u"Zuordnung")
        .at(7, 94, 302, 56)
        .end();
    AddField(d, kLayerLabel, QStringLiteral("&Layer"), kLayerBox, true, 13, 104, 40, 90);
    d.label(kBar, u"Bar", kxw::tpl::Hidden).at(147, 104, 12, 12);
}

// Layout for a page that holds a single assignment: a read-only count and a check box in place of
// the list. Without a list SelectedRow gives -1 and CollectMapping returns at once, so such a page
// has to keep its values itself.
void KxOkstraLoadPlanPage::AddOneAssignmentControls(kxw::Dlg& d, int groupHeight)
{
    d.font(u"Microsoft Sans Serif", 8)
        .size(316, 154)
        .label(kNoData, u"Keine Daten", kxw::tpl::Hidden)
        .at(7, 7, 302, 12)
        .edit(kCount, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
        .at(7, 7, 302, 12)
        .check(kLoad, u"Laden als...")
        .at(7, 24, 100, 10)
        .group(kGroup, u"")
        .at(7, 36, 302, groupHeight)
        .end();
    AddField(d, kLayerLabel, QStringLiteral("&Layer"), kLayerBox, true, 13, 46, 50, 90);
    d.label(kBar, u"Bar", kxw::tpl::Hidden).at(155, 46, 12, 12);
}

// The label sits 2 units lower to line up with the field's text, and the field starts 2 units
// after the label. With x 13, label width 40 and field width 90 the field runs from 55 to 145,
// just short of the bar at 147. The 120 of a drop list is the height with its list open.
void KxOkstraLoadPlanPage::AddField(kxw::Dlg& d, unsigned label, const QString& text, unsigned field, bool box,
                                    int x, int y, int labelWidth, int fieldWidth)
{
    d.label(int(label), text).at(x, y + 2, labelWidth, 8);
    if (box)
        d.dropList(int(field)).at(x + labelWidth + 2, y, fieldWidth, 120);
    else
        d.edit(int(field)).at(x + labelWidth + 2, y, fieldWidth, 12);
}

// The box starts at labelWidth + 2 and is 70 wide, so the swatch at labelWidth + 74 leaves a gap
// of 2. The swatch label stays hidden: it only gives the rectangle that PaintPreviews draws in and
// OnLButtonDown tests.
void KxOkstraLoadPlanPage::AddColourRow(kxw::Dlg& d, unsigned label, int x, int y, int labelWidth)
{
    AddField(d, label, QStringLiteral("&Farbe"), kColourBox, true, x, y, labelWidth, 70);
    d.label(kSwatch, u"", kxw::tpl::Hidden).at(x + labelWidth + 74, y, 18, 12);
}

// Must run before OnInitDialog, which makes a list only when a kind is set. "Flächen" is title 2
// and gives "Flaeche"; "Bäume" is title 4, beyond the four kinds, and leaves the kind empty.
void KxOkstraLoadPlanPage::SetPageTitle(const QString& title)
{
    m_strTitle = title;
    m_strKind.clear();
    const QStringList titles = kxw::LoadString(kLoadPlanPageKinds).split(u'|');
    for (int k = 0; k < 4 && k < titles.size(); ++k)
        if (titles[k] == title) m_strKind = QString::fromLatin1(kLoadPlanPageKindNames[k]);
}

// Keeps the pointers only. Counts and features are read when the list is filled, so this must be
// called before OnInitDialog, and the result map and counts must live until CollectMapping. Null
// features give empty descriptions; a null result means the mapping is only written to its file.
void KxOkstraLoadPlanPage::SetMappingData(KxOkstraCodeMap* result, const KxOkstraCountMap* counts,
                                          const KxOkstraFeatureTable* features, const QString& catalogue)
{
    m_pResult = result;
    m_pCounts = counts;
    m_pFeatures = features;
    m_strCatalogue = catalogue;
}

// An individual colour carries the kIndividual bit above its 24 colour bits. By layer, the colour
// the layer has at this moment is returned without the bit, or 0 when the layer is unknown, so the
// bit and not the colour value tells the two modes apart.
std::uint32_t KxOkstraLoadPlanPage::GetColourCode() const
{
    if (m_nColourMode == 1) return (m_colour & 0x00FFFFFFu) | kIndividual;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const KxLayer* layer = layers && !m_strLayer.isEmpty() ? layers->GetLayer(m_strLayer, 1) : nullptr;
    return layer ? layer->GetColor() & 0x00FFFFFFu : 0u;
}

// For a code without the kIndividual bit the colour part is ignored, since the layer provides it;
// the last individual colour stays in m_colour and is there again when the user switches back.
void KxOkstraLoadPlanPage::SetColourCode(std::uint32_t code)
{
    m_nColourMode = (code & kIndividual) ? 1 : 0;
    if (m_nColourMode == 1) m_colour = code & 0x00FFFFFFu;
}

// Font numbers run from 0 to 9 and others give an empty label. Number 3 reads "Nr. 3 - " followed
// by the font's name, or by nothing when there is no font table.
QString KxOkstraLoadPlanPage::FontLabel(int number)
{
    if (number < 0 || number > 9) return QString();
    KxDrawFont* fonts = KxCoreServices::Get().GetDrawFonts();
    return kxw::Format(QStringLiteral("Nr. %d - %s"), number, fonts ? fonts->GetName(number) : QString());
}

// The boxes are subclassed first because FillLayerBox ends in UpdateLayerTip, which needs
// m_layerBox attached to its control. Pages without a kind get no list.
bool KxOkstraLoadPlanPage::OnInitDialog()
{
    const bool focus = KxPropertyPage::OnInitDialog();
    MakeWideBoxes();
    if (!m_strKind.isEmpty()) CreateList();
    FillLayerBox();
    MakeLayerBar();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreviews(painter); }, true);
    return focus;
}

void KxOkstraLoadPlanPage::MakeLayerBar()
{
    kxw::Wnd* place = GetDlgItem(kBar);
    if (!place) return;
    // The placeholder's rectangle must be taken before the label is destroyed. It is then widened
    // to at least 24 by 22 pixels so that a 16 pixel icon fits with its margin.
    QRect rect = ScreenToClient(place->GetWindowRect());
    rect.setWidth(std::max(rect.width(), kLoadPlanPageBarSize + 8));
    rect.setHeight(std::max(rect.height(), kLoadPlanPageBarSize + 6));
    // While the page itself is not visible, as during its creation, its children report invisible
    // too. That says nothing about the label, so the bar then counts as shown.
    const bool shown = place->IsWindowVisible() || !IsWindowVisible();
    // The label has to go first because the bar takes over its id; code that hides or moves kBar
    // by id then reaches the bar.
    place->DestroyWindow();
    if (!m_bar.CreateEx(this, kLoadPlanPageBarCtrlStyle, kLoadPlanPageBarStyle, kBar)) return;
    m_bar.SetButtons({kNewLayer});
    if (QAction* button = m_bar.FindButton(kNewLayer)) {
        button->setIcon(KxCommandIcons::Icon(kNewLayer));
        QString tip;
        if (OnNeedTipText(kNewLayer, tip)) button->setToolTip(tip);
    }
    if (auto* widget = qobject_cast<QToolBar*>(m_bar.GetWidget())) {
        widget->setToolButtonStyle(Qt::ToolButtonIconOnly);
        widget->setIconSize(QSize(kLoadPlanPageBarSize, kLoadPlanPageBarSize));
    }
    m_bar.MoveWindow(rect);
    if (!shown) m_bar.ShowWindow(kxm::SW_HIDE);
}

// Which of these boxes exist depends on the page's template, so each is attached only when its
// control is there.
void KxOkstraLoadPlanPage::MakeWideBoxes()
{
    for (const auto& [id, box] : {std::pair{kLayerBox, &m_layerBox}, std::pair{kSymbolBox, &m_symbolBox},
                                  std::pair{kLineTypeBox, &m_lineTypeBox}, std::pair{kPatternBox, &m_patternBox}})
        if (GetDlgItem(int(id))) SubclassDlgItem(int(id), box);
}

// Returns 1 with a text, or 0 when the id has no tip; text is then left untouched. The layer box
// gives its own tip, so it must be attached already.
int KxOkstraLoadPlanPage::OnNeedTipText(unsigned id, QString& text)
{
    QString tip;
    if (id == kNewLayer)
        tip = kxw::LoadString(kLoadPlanPageNewLayerText);
    else if (id != kLayerBox || !m_layerBox.IsWindow() || !m_layerBox.GetToolTip(tip, 0))
        return 0;
    m_strTip = tip;
    text = m_strTip;
    return 1;
}

// Called after each change of the layer box's content or selection. When the box offers no tip,
// the old one is cleared rather than left standing.
void KxOkstraLoadPlanPage::UpdateLayerTip()
{
    if (!m_layerBox.IsWindow() || !m_layerBox.GetWidget()) return;
    QString tip;
    m_layerBox.GetWidget()->setToolTip(OnNeedTipText(kLayerBox, tip) ? tip : QString());
}

void KxOkstraLoadPlanPage::OnTimer(unsigned id)
{
    if (id == kListTimer) ShowListedPreview();
}

// Lets the previews follow the entry marked in an open list, and the typed angles and factor,
// before anything is chosen. Only members are changed, not the list row; ReadBoxes later sets them
// from the boxes' real selection. Returns whether a repaint was requested.
bool KxOkstraLoadPlanPage::ShowListedPreview()
{
    // A box that is missing or hidden on this page gives -1, and the member behind it stays as it
    // is.
    const auto listed = [this](unsigned id) {
        const auto* box = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(int(id)));
        if (!box || !box->IsWindowVisible()) return -1;
        return KxComboSupport::ListSelection(*box);
    };
    const auto text = [this](unsigned id, int item) {
        const auto* box = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(int(id)));
        return box ? box->GetLBText(item) : QString();
    };
    // An edit that differs from its member by more than `limit` is taken over.
    const auto takeEdit = [this](unsigned id, QString& member, double limit) {
        const kxw::Wnd* edit = GetDlgItem(int(id));
        if (!edit || !edit->IsWindowVisible()) return false;
        const QString typed = GetDlgItemText(int(id));
        // Compared as numbers, so "45" and "45.0" are equal. With a limit of 1.0, 45.5 against
        // 45.0 is ignored while 47 is taken over. Text that is no number counts as 0.
        if (std::abs(typed.trimmed().toDouble() - member.trimmed().toDouble()) <= limit) return false;
        member = typed;
        return true;
    };
    bool changed = false;
    if (const int item = listed(kSymbolBox); item >= 0 && text(kSymbolBox, item) != m_strSymbol) {
        m_strSymbol = text(kSymbolBox, item);
        changed = true;
    }
    // Item 0 is "Von Layer" and is held as an empty name, so it must be translated before the
    // comparison with m_strLineType.
    if (const int item = listed(kLineTypeBox); item >= 0) {
        const QString type = item == 0 ? QString() : text(kLineTypeBox, item);
        changed = changed || type != m_strLineType;
        m_strLineType = type;
    }
    if (const int item = listed(kPatternBox); item >= 0 && text(kPatternBox, item) != m_strPattern) {
        m_strPattern = text(kPatternBox, item);
        changed = true;
    }
    // takeEdit stands left of the || on purpose: the other way round, an earlier change would skip
    // the call and the edit would not be taken over.
    changed = takeEdit(kRotationEdit, m_strSymbolRotation, 1.0) || changed;
    changed = takeEdit(kPatternRotationEdit, m_strPatternRotation, 1.0) || changed;
    changed = takeEdit(kFactorEdit, m_strPatternFactor, 0.0001) || changed;
    if (changed) Invalidate();
    return changed;
}

// The new layer counts only when its edit dialog returns 1 and the table accepts the set;
// otherwise its data is deleted again. Refilling the box resets its selection to the default
// layer, so the new name is selected afterwards.
void KxOkstraLoadPlanPage::OnNewLayer()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!layers) return;
    std::unique_ptr<KxDataSet> set = layers->CreateNewLayer(QString(), this);
    if (!set) return;
    auto* layer = static_cast<KxLayer*>(set->GetData());
    if (layers->EditLayer(layer, set->GetScope(), KxFeedback::Default()) != 1 || !layers->AddDataSet(set.get())) {
        layers->DeleteData(layer);
        return;
    }
    const QString name = layer->GetName();
    layers->GetLayerIndex(name, 1);
    FillLayerBox();
    LoadPlanPageSelectName(LoadPlanPageBox(*this, kLayerBox), name);
}

// Does nothing unless the colour box is enabled and set to individual, because by layer there is
// no colour of its own to choose. Cancelling leaves m_colour alone. The new colour must be stored
// before UpdateFromControls, which rewrites the row and repaints.
bool KxOkstraLoadPlanPage::ChooseColour()
{
    const kxw::Wnd* box = GetDlgItem(kColourBox);
    if (!box || !box->IsWindowEnabled() || m_nColourMode != 1) return false;
    std::uint32_t colour = m_colour;
    if (KxColorDlg::QueryColor(&colour, 0, nullptr, this) != 1) return false;
    m_colour = colour & 0x00FFFFFFu;
    UpdateFromControls();
    return true;
}

void KxOkstraLoadPlanPage::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // x is in the low word and y in the high word; the casts to short keep negative coordinates
    // negative. 0x0014000A gives x 10 and y 20.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kSwatch).contains(at)) ChooseColour();
}

// Draws from the members, not from the controls, so they must be current before an Invalidate.
// Each preview depends on its box being visible, which lets one routine serve all pages.
void KxOkstraLoadPlanPage::PaintPreviews(QPainter& painter)
{
    KxCoreServices& services = KxCoreServices::Get();
    KxLayers* layers = services.GetLayers();
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFFu;
    const KxLayer* layer = layers && !m_strLayer.isEmpty() ? layers->GetLayer(m_strLayer, 1) : nullptr;
    // Same choice as GetColourCode, but without the mark bit, as this value is used directly for
    // painting.
    const std::uint32_t colour = m_nColourMode == 1 ? m_colour : (layer ? layer->GetColor() & 0x00FFFFFFu : 0u);
    const auto shown = [this](unsigned id) {
        const kxw::Wnd* control = GetDlgItem(int(id));
        return control && control->IsWindowVisible();
    };
    // Red is in the lowest byte and blue in the third: 0x0000FF is pure red. The swatch hands back
    // the pen colour the symbol and line previews then use, so it has to be painted first.
    QColor pen(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    if (shown(kColourBox) && GetDlgItem(kColourBox)->IsWindowEnabled())
        pen = KxLayerSamples::PaintColorField(painter, GetRectOf(kSwatch), colour, background);
    if (shown(kSymbolBox)) {
        KxSymbols* symbols = services.GetSymbols();
        KxSymbol* symbol = symbols ? symbols->GetSymbol(m_strSymbol, 0) : nullptr;
        const QRect preview = GetRectOf(kSymbolPreview);
        painter.drawPixmap(preview.topLeft(), KxLayerSamples::SymbolPicture(preview.size(), symbol, pen, background, 2,
                                                                         m_strSymbolRotation.trimmed().toDouble()));
    }
    if (shown(kLineTypeBox)) {
        // "Von Layer" shows the layer's own line type.
        KxLineTypes* types = services.GetLineTypes();
        KxLineType* type = m_strLineType.isEmpty() ? (layer ? layer->GetStyle() : nullptr)
                                                   : (types ? types->GetLineType(m_strLineType, 0) : nullptr);
        KxLayerSamples::PaintLineType(painter, GetRectOf(kLineTypePreview), types, type, pen, background, 2,
                                      kxw::ScreenInfo::Current().PixelsPerCmX());
    }
    if (shown(kPatternBox)) {
        KxPatterns* patterns = services.GetPatterns();
        KxPattern* pattern = patterns && !m_strPattern.isEmpty() ? patterns->GetPattern(m_strPattern, 0, -1) : nullptr;
        // Pixels per centimetre times the fill factor: at 38 pixels per centimetre a factor of 1.5
        // gives 57. A factor that is no number makes the scale 0.
        const double scale = kxw::ScreenInfo::Current().PixelsPerCmX() * m_strPatternFactor.trimmed().toDouble();
        if (pattern)
            KxLayerSamples::PaintPattern(painter, GetRectOf(kPatternPreview), pattern,
                                         KxLayer::GetContrast(colour, background), background, scale,
                                         m_strPatternRotation.trimmed().toDouble(), true);
    }
}

bool KxOkstraLoadPlanPage::OnSetActive()
{
    if (m_pList) m_pList->SetResizingOfHeader(1);
    return KxPropertyPage::OnSetActive();
}

// m_pList is set only once the control exists, and the other methods treat a null list as a page
// without rows. The title comes first because it defines the columns; FillList comes last because
// it needs the column count.
void KxOkstraLoadPlanPage::CreateList()
{
    auto list = std::make_unique<KxOkstraPlanListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    const int kind = LoadPlanPageKindIndex(m_strKind);
    m_pList->SetTitle(kLoadPlanPageHeaders[kind], 1.0);
    m_pList->SetColumnWidths(m_strColumnWidths);
    m_pList->SetPlanMode(1);
    m_pList->EnableEdit(kLoadPlanPagePrompts[kind], nullptr, 2, 1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetListMode(3, 0);
    // Column 5 is "Farbe" in all four headers; a header with the colour elsewhere would need its
    // own value here.
    m_pList->SetColorMode(5, 2);
    m_pList->AllowSelMenu(1, nullptr);
    FillList();
}

// Everything after the count column, in header order and with a leading bar so that it can be
// appended to the first three fields. For points this is the default layer, symbol 99, colour 0
// (by layer), size 5.0 and rotation 0.0, which fills columns 3 to 7.
QString KxOkstraLoadPlanPage::DefaultTail() const
{
    QString tail = u'|' + KxLayer::GetDefaultName(0);
    switch (LoadPlanPageKindIndex(m_strKind)) {
    case 0: return tail + QStringLiteral("|99|0|5.0|0.0");
    case 1: return tail + QStringLiteral("|1|0|") + LoadPlanPageFirstWeight();
    case 2: {
        KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
        const KxPattern* standard = patterns ? patterns->GetStandardPattern() : nullptr;
        return tail + QStringLiteral("|1|0|") + LoadPlanPageFirstWeight() + u'|'
               + (standard ? standard->GetName() : QStringLiteral("STANDARD")) + QStringLiteral("|1.0|0.0");
    }
    default: return tail + QStringLiteral("|0|0|2.5");
    }
}

// Rows are first built with default values from the counts of the opened file, then overlaid with
// the stored mapping. m_bRefilling is held meanwhile so that OnListChanged and OnListClick do not
// show half-filled rows.
void KxOkstraLoadPlanPage::FillList()
{
    m_bRefilling = true;
    KxFolders* folders = KxServices::Get().GetFolders();
    // The catalogue key comes from the file: it must not lead the mapping file into another folder.
    QString key = m_strCatalogue;
    for (QChar& c : key)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) c = u'_';
    // One mapping file per catalogue and page. Key "A/B:1" on the page "Linien" ends in
    // OKSTRA_PLAN_A_B_1_Linien_Load.LDX. CollectMapping exports to this same name.
    m_strMappingFile = (folders ? folders->GetUsrFolder(1) : QString()) + QStringLiteral("OKSTRA_PLAN_") + key + u'_'
                       + m_strTitle + QStringLiteral("_Load.LDX");
    // Rows are matched by their meaning in column 0; the check mark and the columns from 3 on are
    // exchanged. Description and count stay out because they belong to the file just opened. For
    // points the values are 100, 3, 4, 5, 6 and 7.
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    values.Add(kLoadPlanPageCheckColumn);
    for (int column = 3; column < m_pList->GetColumnCount(); ++column)
        values.Add(unsigned(column));
    m_pList->EnableExchange(keys, values, QStringLiteral("OKSTRA Export: ORTELA Layer <-> Feature - ") + m_strTitle,
                            &m_strMappingFile, KxListCore::ExchangeFile);
    m_pList->DeleteAllItems();
    m_pList->SetRedraw(false);
    if (m_pCounts) {
        const QString tail = DefaultTail();
        int row = 0;
        for (const auto& [meaning, count] : *m_pCounts) {
            const QString description =
                m_pFeatures ? KxOkstra::GetFeatureDescription(meaning, *m_pFeatures, m_strKind) : QString();
            m_pList->InsertItem(row, kxw::Format(QStringLiteral("%s|%s|%d"), meaning, description, count) + tail,
                                std::uint64_t(row));
            ++row;
        }
    }
    // Must follow the inserts, since the stored values are matched to rows by key. It runs before
    // redrawing is switched on again, so the defaults do not flash up.
    m_pList->ImportList(m_strMappingFile);
    m_pList->SetRedraw(true);
    m_bRefilling = false;
}

// Hides the controls the page names and the list, and shows the note in their place; on the page
// "Linien" it reads "Keine Linien vorhanden!".
void KxOkstraLoadPlanPage::ShowNoData(std::initializer_list<unsigned> controls)
{
    for (unsigned id : controls)
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(kxm::SW_HIDE);
    if (m_pList) m_pList->ShowWindow(kxm::SW_HIDE);
    SetTextOf(kNoData, kxw::Format(kxw::LoadString(kLoadPlanPageNoData), m_strTitle));
    if (kxw::Wnd* note = GetDlgItem(kNoData)) note->ShowWindow(kxm::SW_SHOW);
}

// Gives -1 without a list, without a selection, or when the selected index lies beyond the rows.
// The range check keeps callers from reading a row that is gone.
int KxOkstraLoadPlanPage::SelectedRow() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row >= 0 && row < m_pList->GetItemCount() ? row : -1;
}

QString KxOkstraLoadPlanPage::Cell(int column) const
{
    const int row = SelectedRow();
    return row >= 0 ? m_pList->GetItemText(row, column) : QString();
}

// The first three columns joined by bars, as the start of a row text. It keeps the parts in step
// with the column numbers, which UpdateFromControls relies on; without a selected row it is just
// "||".
QString KxOkstraLoadPlanPage::RowHead() const
{
    return Cell(0) + u'|' + Cell(1) + u'|' + Cell(2);
}

// Writing the edits raises change messages, which OnEditChanged would otherwise read back as input
// while only some edits are filled. The former flag value is restored, not simply cleared, so a
// call made during a refill does not end it early.
void KxOkstraLoadPlanPage::ShowMembers()
{
    const bool refilling = m_bRefilling;
    m_bRefilling = true;
    UpdateData(false);
    m_bRefilling = refilling;
    Invalidate();
}

bool KxOkstraLoadPlanPage::InitFeaturePage(std::initializer_list<unsigned> hidden)
{
    // The qualified name calls this class's version directly. A virtual call would go to the
    // derived page, whose own OnInitDialog may be the caller.
    const bool focus = KxOkstraLoadPlanPage::OnInitDialog();
    if (!HasCounts()) {
        ShowNoData(hidden);
        return focus;
    }
    // Each of these returns at once when the page lacks the box, so all pages can share the
    // sequence. The boxes must be filled before the first row is selected and shown in them.
    FillSymbolBox();
    FillLineTypeBox();
    FillPatternBox();
    FillColourBox();
    FillWeightBox();
    if (m_pList && m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    if (!m_bRefilling) ShowRow();
    return focus;
}

// Each inner list becomes one band, and its controls are resized together as a row. The bands are
// created in the order given.
void KxOkstraLoadPlanPage::AddBands(BandRows rows)
{
    for (const auto& row : rows) {
        const int band = AddResizingBand(0);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, id, mode);
    }
}

// List and note share one band because they take the same place and only one of them is visible at
// a time.
void KxOkstraLoadPlanPage::AddFeatureBands(BandRows rows)
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    AddResizingCtrl(list, kNoData, 2);
    AddBands({{{kGroup, 2}}});
    AddBands(rows);
}


// Layer names that occur more than once appear once. The selection falls back to the default
// layer, or to the first entry without one, so a caller that wants another layer must select it
// afterwards.
void KxOkstraLoadPlanPage::FillLayerBox()
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kLayerBox);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!box || !layers) return;
    box->ResetContent();
    for (int k = 0; k < layers->GetLayerCount(0); ++k)
        if (box->FindStringExact(-1, layers->GetLayerName(k)) < 0) box->AddString(layers->GetLayerName(k));
    const int standard = box->FindStringExact(-1, KxLayer::GetDefaultName(0));
    box->SetCurSel(standard >= 0 ? standard : 0);
    UpdateLayerTip();
}

void KxOkstraLoadPlanPage::FillSymbolBox()
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kSymbolBox);
    if (!box) return;
    box->ResetContent();
    LoadPlanPageFillNames<KxSymbols, KxSymbol>(box, KxCoreServices::Get().GetSymbols());
    const int current = box->FindStringExact(-1, m_strSymbol);
    box->SetCurSel(current >= 0 ? current : 0);
}

// "Von Layer" must stay at position 0: ReadBoxes, ShowListedPreview and SelectLineType treat item
// 0 as an empty line type name.
void KxOkstraLoadPlanPage::FillLineTypeBox()
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kLineTypeBox);
    if (!box) return;
    box->ResetContent();
    box->AddString(kxw::LoadString(kLoadPlanPageByLayer));
    LoadPlanPageFillNames<KxLineTypes, KxLineType>(box, KxCoreServices::Get().GetLineTypes());
    box->SetCurSel(0);
}

void KxOkstraLoadPlanPage::FillColourBox()
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kColourBox);
    if (!box) return;
    box->ResetContent();
    const QStringList modes = kxw::LoadString(kLoadPlanPageColours).split(u'|');
    for (int k = 0; k < 2 && k < modes.size(); ++k)
        box->AddString(modes[k]);
    box->SetCurSel(m_nColourMode);
}

// m_nLineWeight is a position in this label list, so the box and WeightText must call GetWeights
// with the same arguments; otherwise the index would stand for another weight.
void KxOkstraLoadPlanPage::FillWeightBox()
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kWeightBox);
    if (!box) return;
    box->ResetContent();
    QString labels;
    KxLayer::GetWeights(labels, false, false);
    for (const QString& label : labels.split(u'|'))
        box->AddString(label);
    box->SetCurSel(m_nLineWeight);
}

void KxOkstraLoadPlanPage::FillPatternBox()
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kPatternBox);
    if (!box) return;
    box->ResetContent();
    LoadPlanPageFillNames<KxPatterns, KxPattern>(box, KxCoreServices::Get().GetPatterns());
    const int current = box->FindStringExact(-1, m_strPattern);
    box->SetCurSel(current >= 0 ? current : 0);
}

// A layer the table does not know is created as a plain layer. Showing a row can therefore add
// layers to the table, for example when an imported mapping names one that does not exist yet. An
// empty name creates none.
void KxOkstraLoadPlanPage::SelectLayer(const QString& name)
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kLayerBox);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (layers && !name.isEmpty() && layers->GetLayerIndex(name, 0) < 0)
        layers->AddLayer(std::make_unique<KxLayer>(name, KxLayer::kPlain), -1);
    LoadPlanPageSelectName(box, name);
    m_strLayer = name;
    UpdateLayerTip();
}

// When the table finds a symbol, its own name is taken over instead of the one asked for, so that
// the member and the box entry agree. An unknown name is kept and added to the box.
void KxOkstraLoadPlanPage::SelectSymbol(const QString& name)
{
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    const KxSymbol* symbol = symbols ? symbols->GetSymbol(name, 1) : nullptr;
    m_strSymbol = symbol ? symbol->GetName() : name;
    LoadPlanPageSelectName(LoadPlanPageBox(*this, kSymbolBox), m_strSymbol);
}

// Reverse of LineTypeText: "Von Layer" becomes an empty member. An empty name in a row does not
// mean by layer; without a match in the table it becomes line type "1".
void KxOkstraLoadPlanPage::SelectLineType(const QString& name)
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kLineTypeBox);
    if (name == kxw::LoadString(kLoadPlanPageByLayer)) {
        m_strLineType.clear();
        if (box) box->SetCurSel(0);
        return;
    }
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    const KxLineType* type = types ? types->GetLineType(name, 1) : nullptr;
    m_strLineType = type ? type->GetName() : (name.isEmpty() ? QStringLiteral("1") : name);
    LoadPlanPageSelectName(box, m_strLineType);
}

void KxOkstraLoadPlanPage::SelectPattern(const QString& name)
{
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    const KxPattern* pattern = patterns ? patterns->GetPattern(name, 1, -1) : nullptr;
    m_strPattern = pattern ? pattern->GetName() : name;
    LoadPlanPageSelectName(LoadPlanPageBox(*this, kPatternBox), m_strPattern);
}

void KxOkstraLoadPlanPage::SelectWeight(const QString& text)
{
    kxw::ComboBox* box = LoadPlanPageBox(*this, kWeightBox);
    int item = box ? box->FindStringExact(-1, text) : -1;
    // The found entry's text is compared once more, so a hit that is not identical also goes
    // through GetBestWeight, which supplies the label to look for. If that is not in the box
    // either, the selection and m_nLineWeight stay as they were.
    if (box && (item < 0 || box->GetLBText(item) != text)) {
        QString label;
        KxLayer::GetBestWeight(text, label, true);
        item = box->FindStringExact(-1, label);
    }
    if (box && item >= 0) box->SetCurSel(item);
    if (item >= 0) m_nLineWeight = item;
}

// On a page that is not showing, its boxes report invisible as well, so there every existing box
// may be read. On a visible page a hidden box is skipped, as its content does not apply.
bool KxOkstraLoadPlanPage::BoxReadable(unsigned id) const
{
    const kxw::Wnd* box = GetDlgItem(int(id));
    return box && (box->IsWindowVisible() || !IsWindowVisible());
}

// Covers the boxes only; the edits reach their members through UpdateData. A box that is missing,
// hidden or without a selection leaves its member unchanged, so no index of -1 gets into the mode
// or the weight.
void KxOkstraLoadPlanPage::ReadBoxes()
{
    const auto chosen = [this](unsigned id) {
        const kxw::ComboBox* box = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(int(id)));
        const int item = box ? box->GetCurSel() : -1;
        return item;
    };
    const auto text = [this](unsigned id, int item) {
        const kxw::ComboBox* box = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(int(id)));
        return box && item >= 0 ? box->GetLBText(item) : QString();
    };
    if (BoxReadable(kLayerBox) && chosen(kLayerBox) >= 0) m_strLayer = text(kLayerBox, chosen(kLayerBox));
    if (BoxReadable(kSymbolBox) && chosen(kSymbolBox) >= 0) m_strSymbol = text(kSymbolBox, chosen(kSymbolBox));
    if (BoxReadable(kColourBox) && chosen(kColourBox) >= 0) m_nColourMode = chosen(kColourBox);
    if (BoxReadable(kLineTypeBox) && chosen(kLineTypeBox) >= 0)
        m_strLineType = chosen(kLineTypeBox) == 0 ? QString() : text(kLineTypeBox, chosen(kLineTypeBox));
    if (BoxReadable(kWeightBox) && chosen(kWeightBox) >= 0) m_nLineWeight = chosen(kWeightBox);
    if (BoxReadable(kPatternBox) && chosen(kPatternBox) >= 0) m_strPattern = text(kPatternBox, chosen(kPatternBox));
    UpdateLayerTip();
}

QString KxOkstraLoadPlanPage::WeightText() const
{
    QString labels;
    KxLayer::GetWeights(labels, false, false);
    // Picks the one label at the index; an index past the last label gives an empty text.
    return labels.section(u'|', m_nLineWeight, m_nLineWeight);
}

QString KxOkstraLoadPlanPage::LineTypeText() const
{
    return m_strLineType.isEmpty() ? kxw::LoadString(kLoadPlanPageByLayer) : m_strLineType;
}

// Edits and boxes must be in the members before FormatRow builds the row text from them. Without a
// selected row the members still change and the previews are repainted.
void KxOkstraLoadPlanPage::UpdateFromControls()
{
    UpdateData(true);
    ReadBoxes();
    const int row = SelectedRow();
    if (row >= 0) {
        const QStringList parts = FormatRow().split(u'|');
        // Writing starts at column 3, so meaning, description and count are not altered. Cells
        // that already hold the text are left alone, which avoids needless updates of the list.
        for (int column = 3; column < m_pList->GetColumnCount() && column < parts.size(); ++column)
            if (m_pList->GetItemText(row, column) != parts[column]) m_pList->SetItemText(row, column, parts[column]);
    }
    Invalidate();
}

// The mapping is written to its file even when no result map was given. The return value is 1 in
// every case, also without a list.
int KxOkstraLoadPlanPage::CollectMapping()
{
    if (!m_pList) return 1;
    m_pList->ExportList(m_strMappingFile);
    if (m_pResult && HasCounts()) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            QStringList fields;
            for (int column = 3; column < m_pList->GetColumnCount(); ++column)
                fields.append(m_pList->GetItemText(row, column));
            // The value holds columns 3 and up joined by bars, plus the check mark; a line row
            // gives layer, line type, colour and weight. emplace does not replace an existing key,
            // so an entry already in the map wins over a later row with the same meaning.
            m_pResult->emplace(m_pList->GetItemText(row, 0),
                               std::make_pair(fields.join(u'|'), m_pList->GetCheck(row) != 0));
        }
    }
    // Kept in the member that CreateList hands to the list, so the widths can be stored and used
    // again.
    m_strColumnWidths = m_pList->GetColumnWidths();
    return 1;
}

// The message names the list it comes from; other lists are ignored, as are clicks while the rows
// are being rebuilt.
void KxOkstraLoadPlanPage::OnListClick(kxw::WPARAM, kxw::LPARAM list)
{
    if (m_pList && list == m_pList->GetSafeHwnd().toLParam() && !m_bRefilling) ShowRow();
}

// Reacts only to change code 0. Like a click it shows the row, so moving through the list without
// the mouse also updates the controls.
void KxOkstraLoadPlanPage::OnListChanged(kxw::WPARAM change, kxw::LPARAM list)
{
    if (m_pList && list == m_pList->GetSafeHwnd().toLParam() && change == 0 && !m_bRefilling) ShowRow();
}

void KxOkstraLoadPlanPage::OnColourBox()
{
    if (kxw::Wnd* swatch = GetDlgItem(kSwatch)) swatch->Invalidate();
    UpdateFromControls();
}

void KxOkstraLoadPlanPage::OnEditChanged()
{
    // The edits are filled from the members while the page is made and a row is shown: no change of the user's.
    if (IsInitialised() && !m_bRefilling) UpdateFromControls();
}

void KxOkstraLoadPlanPage::OnFontButton()
{
    double values[2] = {90.0, 1.0};
    QPoint where;
    // The font selection is placed 10 pixels right of the button's left edge and 140 above its
    // top, in screen coordinates.
    if (const kxw::Wnd* button = GetDlgItem(kFontButton)) {
        const QRect rect = button->GetWindowRect();
        where = QPoint(rect.left() + 10, rect.top() - 140);
    }
    const int chosen = KxDrawFont::SelectFont(m_nFontNumber, values, &where, KxFeedback::Default());
    // A negative result means nothing was chosen. Choosing the current font again also ends here,
    // so the row is not rewritten for nothing.
    if (chosen < 0 || chosen == m_nFontNumber) return;
    m_nFontNumber = chosen;
    SetTextOf(kFontLabel, FontLabel(m_nFontNumber));
    UpdateFromControls();
}
