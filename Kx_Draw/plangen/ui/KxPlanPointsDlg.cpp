// KxPlanPointsDlg: template, settings, the four list layouts with their list files, and the read-back of sizes.

#include "plangen/ui/KxPlanPointsDlg.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSymsizeParams.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "plangen/ui/KxPlanSymsizeDlg.h"
#include "plangen/ui/KxPlanLayerPreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QPainter>
#include <QWidget>
#include <cmath>
#include <utility>

namespace kxplanpointsdlg
{
// The window size and the list's zoom factor are kept apart from the point parameters, which have
// their own section.
const QString kSizeSection = QStringLiteral("PlanPointsDlgSize");
// Used for the list files and for the exchange name in FillList, each time followed by the layout
// number.
const QString kListPrefix = QStringLiteral("PlanPointsDialog-");
// A size in mm up to this value counts as nothing to draw when FillList sets the checks.
constexpr double kShownSize = 0.01;
// The index is the element number: 0 symbol, 1 name, 2 height, 3 code. The masks, the size arrays
// and the low two bits of the row keys use the same order.
constexpr const char16_t* kElementLetters[4] = {u"S", u"P", u"H", u"C"};
constexpr const char16_t* kElementNames[4] = {u"Symbol", u"Name", u"Höhe", u"Code"};
// The two titles fix the column positions that ReadList relies on: with four rows per type the
// size is column 3, with one row the sizes are columns 2 to 5.
const QString kFourRowTitle = QString::fromUtf8("Element   |P.Art  |Layer-Bezeichnung     |Größe  ");
const QString kOneRowTitle =
    QString::fromUtf8("Punktart      |Layer-Bezeichnung     |S-Größe    |P-Größe|H-Größe|C-Größe");
// The empty parts hold the place of the columns without a text, so that each text falls on a size
// column of the title above.
const QString kFourRowEdit = QString::fromUtf8("|||Größe (mm)");
const QString kOneRowEdit = QString::fromUtf8("||Symbolgröße (mm)|Schriftgröße Punktname (mm)|Schriftgröße "
                                              "Höhenkote (mm)|Schriftgröße Code (mm)");
const QString kFourRowTips = QString::fromUtf8("S=Symbol,P=Punktname,H=Höhe,C=Code|Objektart|Layername|Größe in mm");
const QString kOneRowTips =
    QString::fromUtf8("Objektart|Layername|Symbolgröße (mm)|Schriftgröße Punktname (mm)|Schriftgröße Höhenkote (mm)");
const QString kMaskTitle = QStringLiteral("Element    |Layermaske");
const QString kMaskEdit = QStringLiteral("|Layermaske");
const QString kRadioTexts[3] = {QStringLiteral("Alle Punkte (%Id)"), QStringLiteral("Sichtbare Punkte (%Id)"),
                                QStringLiteral("Selektierte Punkte (%Id)")};
const QString kResetText = QString::fromUtf8("Möchten Sie die Größen für Symbole, Punktnamen, Höhen und Codes "
                                             "wirklich auf die ursprünglichen Werte aus dem Projekt "
                                             "zurücksetzen?|Ja|Nein");
constexpr unsigned kResetPicture = 1080;

KxUIntArray Columns(std::initializer_list<unsigned> columns)
{
    KxUIntArray array;
    for (unsigned column : columns)
        array.Add(column);
    return array;
}

// Drops the sign, because a negative size in the type table only marks an element that is switched
// off: -2.5 is shown as 2.5. The list works in steps of 0.1, so 2.54 is shown as 2.5 and read back
// as that.
QString Size(double value)
{
    return kxw::Format(QStringLiteral("%.1f"), std::fabs(value));
}

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}

/// The layer's name as the layer table knows it (unchanged when the table lacks it).
QString NormalisedLayer(const QString& name)
{
    KxLayers* layers = Layers();
    const KxLayer* layer = layers ? layers->GetLayer(name, 0) : nullptr;
    return layer ? layer->GetName() : name;
}

// The two layouts with layer masks. A mask gives each element a layer name of its own, so each
// element needs its own row there.
bool FourRows(int layout)
{
    return layout == 1 || layout == 4;
}
} // namespace kxplanpointsdlg

KXW_REGISTER_RESOURCES(KxPlanPointsDlg)
{
    using namespace kxw::tpl;
    using D = KxPlanPointsDlg;
    // Two columns under the point list, so that the dialog stays low enough for a small screen and its button
    // row fits its width.
    kxw::Dlg d(D::kTemplateId, u"Punkte zeichnen");
    d.font(u"Microsoft Sans Serif", 8).size(330, 279).style(kxw::ws::ThickFrame);
    d.placeholder(D::kPointList, kxw::Kind::ListView).at(7, 7, 316, 96);
    d.group(D::kSelectionGroup, u"Auswahl").at(7, 107, 150, 50);
    // The group flag here and the one on the symbols check below enclose the three radios, so that
    // they switch each other off and their position is the value of m_params.selection.
    d.radio(D::kAllRadio, u"Alle Punkte", Group | TabStop).at(13, 118, 138, 10);
    d.radio(D::kVisibleRadio, u"Sichtbare Punkte").at(13, 130, 138, 10);
    d.radio(D::kSelectedRadio, u"Selektierte Punkte").at(13, 142, 138, 10);
    d.end();
    d.check(D::kSymbolsCheck, u"&Symbole zeichnen", Group | TabStop).at(7, 164, 82, 10);
    d.button(D::kSymbolSizeButton, u"&Symbolgröße...").at(92, 162, 65, 14);
    d.check(D::kNamesCheck, u"&Punktname beschriften", TabStop).at(7, 181, 150, 10);
    d.label(D::kMaxLenLabel, u"&Max. Zeichen").at(17, 196, 60, 8);
    d.edit(D::kMaxLenEdit).at(92, 194, 36, 12);
    d.spin(D::kMaxLenSpin).at(128, 194, 10, 12);
    d.check(D::kHeightsCheck, u"&Höhen schreiben", TabStop).at(7, 211, 82, 10);
    d.check(D::kSignCheck, u"&mit '+'", TabStop).at(92, 211, 65, 10);
    d.label(D::kDecimalsLabel, u"&Nachkomma").at(17, 226, 60, 8);
    d.edit(D::kDecimalsEdit).at(92, 224, 36, 12);
    d.spin(D::kDecimalsSpin).at(128, 224, 10, 12);
    d.check(D::kCodesCheck, u"&Code schreiben", TabStop).at(7, 241, 150, 10);
    d.group(D::kLayerGroup, u"Layernamen").at(163, 107, 160, 131);
    d.check(D::kDistinguishCheck, u"Objektarten &unterscheiden", TabStop).at(169, 118, 148, 10);
    d.check(D::kUseMaskCheck, u"&Layermaske verwenden", TabStop).at(169, 130, 148, 10);
    d.placeholder(D::kMaskList, kxw::Kind::ListView).at(169, 143, 148, 70);
    d.button(D::kLayerButton, u"&Layer...").at(169, 218, 55, 14);
    // An empty frame: OnPaint draws the layer into it, and OnLButtonDown treats a click on it like
    // the layer button.
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(228, 218, 89, 14);
    d.end();
    d.button(D::kResetButton, u"&Größen zurücksetzen").at(7, 258, 86, 14);
    d.button(D::kOptionsButton, u"&Optionen...").at(97, 258, 60, 14);
    // Takes the width the dialog gains, so that OK and Abbrechen stay at the right edge.
    d.label(D::kButtonGap, u"").at(160, 258, 56, 14);
    d.defButton(IDOK, u"OK").at(219, 258, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(273, 258, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPlanPointsDlg, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxPlanPointsDlg::OnLButtonDown)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kResetButton, &KxPlanPointsDlg::OnResetSizes)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kAllRadio, &KxPlanPointsDlg::OnSelection)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kVisibleRadio, &KxPlanPointsDlg::OnSelection)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kSelectedRadio, &KxPlanPointsDlg::OnSelection)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kLayerButton, &KxPlanPointsDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kOptionsButton, &KxPlanPointsDlg::OnOptions)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kSymbolsCheck, &KxPlanPointsDlg::OnDrawSymbols)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kNamesCheck, &KxPlanPointsDlg::OnDrawNames)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kHeightsCheck, &KxPlanPointsDlg::OnDrawHeights)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kCodesCheck, &KxPlanPointsDlg::OnDrawCodes)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kSymbolSizeButton, &KxPlanPointsDlg::OnSymbolSize)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kDistinguishCheck, &KxPlanPointsDlg::OnDistinguish)
    .onControl(kxm::BN_CLICKED, KxPlanPointsDlg::kUseMaskCheck, &KxPlanPointsDlg::OnUseMask)
    .on(kxm::ListCheck, &KxPlanPointsDlg::OnListCheck)
    .onNotify(KxPlanPointsDlg::kMaskList, kxm::LVN_ITEMCHANGED, &KxPlanPointsDlg::OnMaskChanged);

// The caller's table is kept in m_planTable and changed only by StoreTypeParams, while m_types is
// the working copy behind the list. A null corner leaves the window where it is.
KxPlanPointsDlg::KxPlanPointsDlg(double scale, KxCoorBase* project, std::vector<PlanPointType>& table,
                                 const QStringList& attributeNames, KxPlanSettings& planSettings, const QPoint* corner,
                                 kxw::Wnd* parent, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_scale(scale), m_pProject(project), m_planTable(table), m_types(table),
      m_attributeNames(attributeNames), m_planSettings(planSettings), m_feedback(feedback),
      m_corner(corner ? *corner : QPoint()), m_hasCorner(corner != nullptr)
{
    // The user folder is the starting value for the exchange folder of each layout; LoadSettings
    // then looks for stored ones.
    KxFolders* folders = KxServices::Get().GetFolders();
    for (QString& folder : m_exchangeFolders)
        folder = folders ? folders->GetUsrFolder(1) : QString();
}

KxPlanPointsDlg::~KxPlanPointsDlg() = default;

// Applies the stored settings without showing the dialog. OnInitDialog does the work: it loads the
// section, fills the list with the stored list file, reads it back and writes the sizes into the
// caller's table.
KxPlanPointsParams KxPlanPointsDlg::ApplyStored(double scale, KxCoorBase* project, std::vector<PlanPointType>& table,
                                                const QStringList& attributeNames, KxPlanSettings& planSettings,
                                                kxw::Wnd* parent)
{
    KxPlanPointsDlg dialog(scale, project, table, attributeNames, planSettings, nullptr, parent, KxFeedback::Default());
    // Has to be set before Create, because OnInitDialog asks for it.
    dialog.m_hidden = true;
    dialog.Create(kTemplateId, parent);
    // In the hidden run OnInitDialog destroys the window itself; this covers the case that it
    // returned early because a list could not be created.
    if (dialog.IsWindow()) dialog.DestroyWindow();
    return dialog.m_params;
}

// Numbers the four list forms: 1 types with masks, 2 types without masks, 3 one common row without
// masks, 4 common values with masks. The number selects the columns, the list file and the
// exchange folder, so changing it would detach stored files from their form.
int KxPlanPointsDlg::Layout() const
{
    if (m_distinguish) return m_useMask ? 1 : 2;
    return m_useMask ? 4 : 3;
}

// Each layout has its own file, as their columns differ: layout 3 uses PlanPointsDialog-3.LDX.
// Without a folder service the name has no folder part.
QString KxPlanPointsDlg::ListFileName(int layout)
{
    KxFolders* folders = KxServices::Get().GetFolders();
    const QString folder = folders ? folders->GetCurFolder(0, 1) : QString();
    const QString suffix = QString::number(layout) + QStringLiteral(".LDX");
    return folder + kxplanpointsdlg::kListPrefix + suffix;
}

// Starts from the defaults, reads the stored values and then corrects those that do not fit the
// layer table or the current project.
void KxPlanPointsDlg::LoadSettings()
{
    m_params = KxPlanPointsParams();
    m_params.Keys([&](const QString& key, auto* value) { KxDialog::LoadINI(key, value); });
    // The keys count from 1 like the layouts, so EXCFILE1 belongs to layout 1 at index 0.
    for (int i = 0; i < 4; ++i)
        KxDialog::LoadINI(QStringLiteral("EXCFILE") + QString::number(i + 1), &m_exchangeFolders[size_t(i)]);
    KxDialog::LoadINI(1, QString::fromUtf16(KxPlanPointsParams::kSection));
    m_params.layer = kxplanpointsdlg::NormalisedLayer(m_params.layer);
    if (!m_pProject) return;
    // The stored choice may come from another project. "Visible" needs hidden points and
    // "selected" needs a selection; otherwise all points are taken. OnInitDialog disables the
    // radios under the same conditions, so a disabled one is not preset.
    if (m_params.selection == 1 && !m_pProject->HasInvisiblePoints()) m_params.selection = 0;
    if (m_params.selection == 2 && m_pProject->GetSelPointCount() <= 0) m_params.selection = 0;
}

// Covers the switches and number fields. The sizes and masks live in the two lists and are read by
// ReadList and ReadMaskList.
void KxPlanPointsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kAllRadio, m_params.selection);
    kxw::DDX_Check(dx, kSymbolsCheck, m_params.drawSymbol);
    kxw::DDX_Check(dx, kNamesCheck, m_params.drawName);
    kxw::DDX_Check(dx, kHeightsCheck, m_params.drawHeight);
    kxw::DDX_Check(dx, kCodesCheck, m_params.drawCode);
    kxw::DDX_Text(dx, kMaxLenEdit, m_params.maxLength);
    kxw::DDX_Check(dx, kSignCheck, m_params.heightSign);
    kxw::DDX_Text(dx, kDecimalsEdit, m_params.decimals);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
    kxw::DDX_Check(dx, kUseMaskCheck, m_useMask);
}

// Loads the settings, sets up the controls and fills both lists. In a hidden run it also reads the
// result back and closes the window.
bool KxPlanPointsDlg::OnInitDialog()
{
    using namespace kxplanpointsdlg;
    m_ready = false;
    // The template's size and a factor of 1.2 are the starting values before the stored ones are
    // loaded.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    m_factor = 1.2;
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_width);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_height);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_factor);
    KxDialog::LoadINI(1, kSizeSection);
    LoadSettings();
    AddBands();
    KxDialog::OnInitDialog();
    SetSize(m_width, m_height);
    KxLayers* layers = Layers();
    m_background = layers ? layers->GetBkColor() : 0xFFFFFF;
    m_pEvents = KxPlanLayerPreview::Watch(*this, kPreview,
                                          [this](QPainter& painter, const QRect& rect) { OnPaint(painter, rect); });

    std::int64_t counts[3] = {};
    if (m_pProject) {
        // Visibility is asked point by point, so opening the dialog takes time in proportion to
        // the number of points.
        counts[0] = m_pProject->GetPointCount();
        for (std::int64_t i = 0; i < counts[0]; ++i)
            if (m_pProject->IsVisiblePoint(i) == 1) ++counts[1];
        counts[2] = m_pProject->GetSelPointCount();
    }
    const int radios[3] = {kAllRadio, kVisibleRadio, kSelectedRadio};
    for (int i = 0; i < 3; ++i)
        if (kxw::Wnd* radio = GetDlgItem(radios[i])) radio->SetWindowText(kxw::Format(kRadioTexts[i], counts[i]));
    if (kxw::Wnd* visible = GetDlgItem(kVisibleRadio))
        visible->EnableWindow(m_pProject && m_pProject->HasInvisiblePoints());
    if (kxw::Wnd* selected = GetDlgItem(kSelectedRadio)) selected->EnableWindow(counts[2] > 0);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kMaxLenSpin)) spin->SetRange(1, 16);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) spin->SetRange(0, 6);

    // These two flags and the masks belong to the plan and not to this dialog's section, so they
    // are taken from the plan settings after LoadSettings.
    m_distinguish = m_planSettings.distinguish[KxPlanSettings::Points];
    m_useMask = m_planSettings.useMask[KxPlanSettings::Points];
    for (int i = 0; i < 4; ++i)
        m_masks[size_t(i)] = m_planSettings.masks[size_t(KxPlanSettings::SymbolMask + i)];
    // Built only to read the stored symbol kind and factor; it is not shown here.
    KxPlanSymsizeDlg symbols(m_scale, m_attributeNames, nullptr);
    symbols.LoadSettings();
    m_symbolKind = symbols.GetSymbolKind();
    m_symbolFactor = symbols.GetSymbolFactor();
    // Brings the flags just taken from the plan into their check boxes.
    UpdateData(false);

    auto list = std::make_unique<KxListCtrl>();
    // On failure m_ready stays false, so the handlers that test it do nothing.
    if (!list->Create(kPointList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    m_pList->AllowSelMenu(1, nullptr);
    auto masks = std::make_unique<KxListCtrl>();
    if (!masks->Create(kMaskList, this, nullptr)) return false;
    m_pMaskList = std::move(masks);
    m_pMaskList->SetTitle(kMaskTitle, 1.0);
    m_pMaskList->SetDisplayStyle(1);
    m_pMaskList->SetListMode(0, 0);
    m_pMaskList->ShowTooltips(nullptr, 1);
    m_pMaskList->EnableEdit(kMaskEdit, nullptr, 2, 1, 0);
    UpdateLayerButton();
    // The one call that imports the list file. It needs the flags and masks set above, since they
    // decide the layout and thereby the file.
    FillList(true);
    FillMaskList();
    EnableControls();
    // Set after the filling, so that notifications caused by it are not taken for the user's
    // changes.
    m_ready = true;
    if (m_hidden) {
        // The settings object of a plan run: read back, hand the sizes over, and go without being shown.
        ReadList();
        // Runs after ReadList, which has just moved the list's sizes and checks into m_types; the
        // plan's table is filled from there.
        StoreTypeParams();
        m_pList.reset();
        m_pMaskList.reset();
        DestroyWindow();
    }
    return false;
}

void KxPlanPointsDlg::AddBands()
{
    // The list takes the height and width the dialog gains. Below it two columns share each band: the left
    // column (selection, switches) keeps its size, the layer column takes the gained width.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kPointList, 2);
    // One band per line of the dialog, from top to bottom. Mode 0 keeps a control's width and mode
    // 2 lets it take the gain. A control that is moved to another line in the template has to move
    // here too.
    const std::vector<std::vector<std::pair<int, int>>> bands = {
        {{kSelectionGroup, 0}, {kLayerGroup, 2}},
        {{kAllRadio, 0}, {kDistinguishCheck, 2}},
        {{kVisibleRadio, 0}, {kUseMaskCheck, 2}},
        {{kSelectedRadio, 0},
         {kSymbolsCheck, 0},
         {kSymbolSizeButton, 0},
         {kNamesCheck, 0},
         {kMaxLenLabel, 0},
         {kMaxLenEdit, 0},
         {kMaxLenSpin, 0},
         {kHeightsCheck, 0},
         {kSignCheck, 0},
         {kDecimalsLabel, 0},
         {kDecimalsEdit, 0},
         {kDecimalsSpin, 0},
         {kMaskList, 2}},
        {{kCodesCheck, 0}, {kLayerButton, 0}, {kPreview, 2}},
        {{kResetButton, 0}, {kOptionsButton, 0}, {kButtonGap, 2}, {IDOK, 0}, {IDCANCEL, 0}},
    };
    for (const auto& band : bands) {
        const int index = AddResizingBand(0);
        for (const auto& [id, mode] : band)
            AddResizingCtrl(index, unsigned(id), mode);
    }
}

// Works from the members and not from the controls, so a handler has to update its member before
// calling this.
void KxPlanPointsDlg::EnableControls()
{
    if (m_pMaskList) m_pMaskList->EnableWindow(m_useMask != 0);
    for (int id : {kMaxLenLabel, kMaxLenEdit, kMaxLenSpin})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_params.drawName != 0);
    for (int id : {kSignCheck, kDecimalsLabel, kDecimalsEdit, kDecimalsSpin})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(m_params.drawHeight != 0);
    // With all four elements switched off there is nothing to draw, and OK is disabled.
    const bool any = m_params.drawSymbol || m_params.drawName || m_params.drawHeight || m_params.drawCode;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(any);
}

// Decides by the chosen selection whether a type gets a row. The counts keep types without
// matching points out of the list.
bool KxPlanPointsDlg::RowShown(const PlanPointType& row) const
{
    switch (m_params.selection) {
    case 1:
        return row.visible == 1 && row.pointCount > 0;
    case 2:
        return row.selectedCount > 0;
    default:
        return row.pointCount > 0;
    }
}

double KxPlanPointsDlg::SizeOf(const PlanPointType& row, int element) const
{
    switch (element) {
    case Symbol:
        return row.symbolSize;
    case Name:
        return row.nameSize;
    case Height:
        return row.heightSize;
    default:
        return row.codeSize;
    }
}

// Returns the address of the element's switch, so that OnListCheck can set it and FillList can
// read it through the same mapping.
int* KxPlanPointsDlg::SwitchOf(int element)
{
    switch (element) {
    case Symbol:
        return &m_params.drawSymbol;
    case Name:
        return &m_params.drawName;
    case Height:
        return &m_params.drawHeight;
    default:
        return &m_params.drawCode;
    }
}

// Shows a number for a fixed size (kind 0) and, when types are distinguished, for the negative
// kinds, whose size is then known per type. Otherwise it shows the label naming where the size
// comes from, because one row cannot give a single number for all types. ParseSymbolText reads
// both forms back.
QString KxPlanPointsDlg::SymbolColumn(const PlanPointType& row) const
{
    if (row.symbolKind == 0 || (row.symbolKind < 0 && m_distinguish)) return kxplanpointsdlg::Size(row.symbolSize);
    return KxPlanTypeTables::RowLabel(row, m_attributeNames);
}

// The starting name is the type's own layer when types are distinguished, and the common layer
// otherwise. In the layouts with masks the element's mask is then applied to it.
QString KxPlanPointsDlg::LayerOf(const PlanPointType* row, int element) const
{
    const QString layer = row && m_distinguish ? row->layerName : m_params.layer;
    if (!kxplanpointsdlg::FourRows(Layout())) return layer;
    return KxPlanTypeTables::GetMaskedLayerName(m_masks[size_t(element)], layer, 0, nullptr);
}

// Rebuilds the list from m_types, m_params and the flags. What was typed in the list survives only
// if ReadList has taken it over before, which is why OnDistinguish and OnUseMask call it first.
void KxPlanPointsDlg::FillList(bool import)
{
    using namespace kxplanpointsdlg;
    if (!m_pList) return;
    const int layout = Layout();
    const bool four = FourRows(layout);
    m_pList->DeleteAllItems();
    m_pList->SetTitle(four ? kFourRowTitle : kOneRowTitle, 1.0);
    const int columns = four ? 4 : 6;
    // Text columns get sort mode 2 and size columns mode 3: three and one with four rows per type,
    // two and four with one row.
    for (int column = 0; column < columns; ++column)
        m_pList->SetSortModus(column, (four ? column < 3 : column < 2) ? 2 : 3, 1);
    m_pList->EnableEdit(four ? kFourRowEdit : kOneRowEdit, nullptr, 2, 1, 0);
    const QString tips = four ? kFourRowTips : kOneRowTips;
    m_pList->ShowTooltips(&tips, 1);
    // Per layout, the columns that identify a row in an exchanged list. Layout 1 needs the type
    // and the element letter, layout 2 the type, layout 3 the layer because its type column is
    // empty, and layout 4 the letter.
    static const std::initializer_list<unsigned> kKeys[4] = {{1, 0}, {0}, {1}, {0}};
    static const std::initializer_list<unsigned> kValues[4] = {{3, 100}, {2, 3, 4, 5, 100}, {3, 4, 5, 100}, {3, 100}};
    m_pList->EnableExchange(Columns(kKeys[layout - 1]), Columns(kValues[layout - 1]),
                            kListPrefix + QString::number(layout), &m_exchangeFolders[size_t(layout - 1)],
                            KxListCore::ExchangeFile);

    auto addRows = [&](const PlanPointType& row, const QString& code, std::uint64_t index) {
        // Without distinguishing, the name, height and code sizes are the common ones from the
        // parameters; the symbol size still comes from the row.
        const double sizes[4] = {row.symbolSize, m_distinguish ? row.nameSize : m_params.nameSize,
                                 m_distinguish ? row.heightSize : m_params.heightSize,
                                 m_distinguish ? row.codeSize : m_params.codeSize};
        if (!four) {
            const bool on = std::fabs(sizes[0]) > kShownSize || std::fabs(sizes[1]) > kShownSize ||
                            std::fabs(sizes[2]) > kShownSize || std::fabs(sizes[3]) > kShownSize;
            m_pList->InsertItem(m_pList->GetItemCount(),
                                code + u'|' + LayerOf(&row, Symbol) + u'|' + SymbolColumn(row) + u'|' + Size(sizes[1]) +
                                    u'|' + Size(sizes[2]) + u'|' + Size(sizes[3]),
                                index, on ? 1 : 0);
            return;
        }
        for (int element = 0; element < 4; ++element) {
            const QString value = element == Symbol ? SymbolColumn(row) : Size(sizes[element]);
            // The comparison keeps the sign, so an element stored as -2.5 appears as 2.5 but
            // unchecked. An element whose switch is off is unchecked whatever its size.
            const bool on = *SwitchOf(element) && sizes[element] > kShownSize;
            // Packs type and element into one key. Type 3 and height (2) give 3 * 4 + 2 = 14, from
            // which ReadList gets 14 & 3 = 2 and 14 >> 2 = 3. Layout 4 has no type, and its key is
            // the element alone.
            const std::uint64_t key = layout == 1 ? index * 4 + std::uint64_t(element) : std::uint64_t(element);
            m_pList->InsertItem(m_pList->GetItemCount(),
                                QString::fromUtf16(kElementLetters[element]) + u'|' + code + u'|' +
                                    LayerOf(&row, element) + u'|' + value,
                                key, on ? 1 : 0);
        }
    };
    if (m_distinguish) {
        // The index passed on is the position in m_types, not the row number, so the keys stay
        // right when types are left out.
        for (std::size_t i = 0; i < m_types.size(); ++i)
            if (RowShown(m_types[i])) addRows(m_types[i], m_types[i].code, i);
    } else {
        PlanPointType row;
        const PlanPointType* first = nullptr;
        // One type stands for all in the common row: the first visible one whose symbol label is
        // not empty, or else simply the first visible one. If none is visible, the row keeps its
        // defaults and takes the symbol kind from the symbol size settings.
        for (const PlanPointType& type : m_types) {
            if (type.visible != 1) continue;
            if (!first) first = &type;
            if (!KxPlanTypeTables::RowLabel(type, m_attributeNames).isEmpty()) {
                first = &type;
                break;
            }
        }
        if (first) row = *first;
        row.layerName = m_params.layer;
        if (!first) row.symbolKind = m_symbolKind;
        addRows(row, QString(), 0);
    }
    // The file is laid over the finished rows, and only on the first fill. A later import would
    // put the saved sizes in place of those already changed in the dialog.
    const QString file = ListFileName(layout);
    if (import && KxFileAPI::IsExisting(file)) m_pList->ImportList(file);
    m_pList->SetFocus(-1);
}

void KxPlanPointsDlg::FillMaskList()
{
    if (!m_pMaskList) return;
    m_pMaskList->DeleteAllItems();
    // The row number is the element number, as ReadMaskList expects.
    for (int element = 0; element < 4; ++element)
        m_pMaskList->InsertItem(m_pMaskList->GetItemCount(),
                                QString::fromUtf16(kxplanpointsdlg::kElementNames[element]) + u'|' +
                                    m_masks[size_t(element)],
                                std::uint64_t(element));
    m_pMaskList->SetCurSel(0);
}

// Copies changed masks into m_masks and returns true if one differed. Unlike the list of the
// options dialog, it leaves setting m_masksChanged to the caller.
bool KxPlanPointsDlg::ReadMaskList()
{
    if (!m_pMaskList || m_pMaskList->GetItemCount() != 4) return false;
    bool changed = false;
    for (int row = 0; row < 4; ++row) {
        const QString mask = m_pMaskList->GetItemText(row, 1);
        if (mask == m_masks[size_t(row)]) continue;
        m_masks[size_t(row)] = mask;
        changed = true;
    }
    return changed;
}

// Moves sizes and checks from the list into m_types and, without distinguishing, into the common
// sizes. The keys and columns are read by the current layout, so it has to run while m_distinguish
// and m_useMask still have the values the list was filled with.
void KxPlanPointsDlg::ReadList()
{
    if (!m_pList) return;
    const bool four = kxplanpointsdlg::FourRows(Layout());
    // There is no common symbol size, hence the null entry; both uses below leave the symbol out.
    double* sizes[4] = {nullptr, &m_params.nameSize, &m_params.heightSize, &m_params.codeSize};
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const int checked = m_pList->GetCheck(row) == 1 ? 1 : 0;
        const std::uint64_t key = m_pList->GetKey(row);
        if (four) {
            const int element = int(key & 3u);
            const QString text = m_pList->GetItemText(row, 3);
            if (!m_distinguish && element != Symbol) *sizes[element] = std::fabs(GetDouble(text));
            // Type -1 stands for all types: without distinguishing, the common row's value goes
            // into each of them.
            SetTypeValue(m_distinguish ? int(key >> 2) : -1, text, element, checked);
            continue;
        }
        // The single check of the row applies to all four elements; their sizes stand in columns 2
        // to 5.
        for (int element = 0; element < 4; ++element) {
            const QString text = m_pList->GetItemText(row, 2 + element);
            if (!m_distinguish && element != Symbol) *sizes[element] = std::fabs(GetDouble(text));
            SetTypeValue(m_distinguish ? int(key) : -1, text, element, checked);
        }
    }
}

// Writes one element's value into one type, or into all if the type is negative. The check is kept
// in the sign: "2.5" becomes 2.5 when checked and -2.5 when not, so the size is still there when
// the element is switched on again.
void KxPlanPointsDlg::SetTypeValue(int type, const QString& text, int element, int checked)
{
    const double value = std::fabs(GetDouble(text)) * (checked ? 1.0 : -1.0);
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        if (type >= 0 && i != std::size_t(type)) continue;
        PlanPointType& row = m_types[i];
        switch (element) {
        case Symbol:
            ParseSymbolText(row, text, checked);
            break;
        case Name:
            row.nameSize = value;
            break;
        case Height:
            row.heightSize = value;
            break;
        default:
            row.codeSize = value;
            break;
        }
    }
}

// The reverse of SymbolColumn. A number sets a fixed size and kind 0, and a known word sets the
// kind but keeps the size's amount. With any other text the row stays as it is, including its
// sign.
void KxPlanPointsDlg::ParseSymbolText(PlanPointType& row, const QString& text, int checked)
{
    int error = 0;
    const double number = GetDouble(text, 0, 0, 0, &error);
    const double sign = checked ? 1.0 : -1.0;
    if (error < 2) {
        row.symbolKind = 0;
        row.symbolSize = std::fabs(number) * sign;
        return;
    }
    const QString trimmed = text.trimmed();
    const int attribute = int(m_attributeNames.indexOf(trimmed, 0));
    // The two fixed words are tested before the attributes, so an attribute name beginning with
    // one of them is not recognised as an attribute. Attributes are numbered from 1 because 0
    // means a fixed size: the first name gives kind 1.
    if (trimmed.startsWith(QStringLiteral("Punktart")))
        row.symbolKind = -2;
    else if (trimmed.startsWith(QStringLiteral("Ansichtsebene")))
        row.symbolKind = -1;
    else if (attribute >= 0)
        row.symbolKind = attribute + 1;
    else
        return;
    row.symbolSize = std::fabs(row.symbolSize) * sign;
}

// Recalculates the working copy after a change of the symbol settings or the distinguish flag. A
// reset of 1 is used for the button that restores the project's sizes, 0 in the other cases.
// Without a project nothing happens.
void KxPlanPointsDlg::RecalcTypes(int reset)
{
    if (m_pProject)
        KxPlanTypeTables::CalcPointTypes(m_types, *m_pProject, m_symbolKind, m_symbolFactor, m_distinguish, reset);
}

// The caller's table is first calculated anew with the current settings, and then the six symbol
// and size values are copied over it. In the reverse order the calculation would work on the
// user's values. Rows are matched by position, so both tables need the same order.
void KxPlanPointsDlg::StoreTypeParams()
{
    if (m_pProject)
        KxPlanTypeTables::CalcPointTypes(m_planTable, *m_pProject, m_symbolKind, m_symbolFactor, m_distinguish, 1);
    // If the tables differ in length, only the rows that both have are copied.
    const std::size_t rows = std::min(m_planTable.size(), m_types.size());
    for (std::size_t i = 0; i < rows; ++i) {
        PlanPointType& target = m_planTable[i];
        const PlanPointType& source = m_types[i];
        target.symbolKind = source.symbolKind;
        target.symbolSize = source.symbolSize;
        target.symbolFactor = source.symbolFactor;
        target.nameSize = source.nameSize;
        target.heightSize = source.heightSize;
        target.codeSize = source.codeSize;
    }
}

void KxPlanPointsDlg::OnSwitch(int checkId, int element, int& member)
{
    // m_switching is set while OnListCheck ticks the boxes to match the list; without it that
    // change would come back here and alter the rows again.
    if (!m_ready || !m_pList || m_switching) return;
    const int checked = IsDlgButtonChecked(checkId) == 1 ? 1 : 0;
    // Only with a row per element can the switch be passed on to the checks. In the one-row
    // layouts a check covers all four elements, so just the member changes.
    if (checked != member && kxplanpointsdlg::FourRows(Layout())) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            if (int(m_pList->GetKey(row) & 3u) == element) m_pList->SetCheck(row, checked);
        m_pList->Invalidate();
    }
    member = checked;
    EnableControls();
}

void KxPlanPointsDlg::OnDrawSymbols()
{
    OnSwitch(kSymbolsCheck, Symbol, m_params.drawSymbol);
}

void KxPlanPointsDlg::OnDrawNames()
{
    OnSwitch(kNamesCheck, Name, m_params.drawName);
}

void KxPlanPointsDlg::OnDrawHeights()
{
    OnSwitch(kHeightsCheck, Height, m_params.drawHeight);
}

void KxPlanPointsDlg::OnDrawCodes()
{
    OnSwitch(kCodesCheck, Code, m_params.drawCode);
}

// Checking a row also switches its element on, so that the element is drawn at all. It works in
// this direction only: unchecking the last row of an element leaves its switch on.
kxw::LRESULT KxPlanPointsDlg::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_ready || !m_pList || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    if (!kxplanpointsdlg::FourRows(Layout())) return 0;
    const int checks[4] = {kSymbolsCheck, kNamesCheck, kHeightsCheck, kCodesCheck};
    m_switching = true;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetCheck(row) != 1) continue;
        const int element = int(m_pList->GetKey(row) & 3u);
        int* member = SwitchOf(element);
        if (*member) continue;
        *member = 1;
        CheckDlgButton(checks[element], 1);
    }
    m_switching = false;
    EnableControls();
    return 0;
}

bool KxPlanPointsDlg::OnMaskChanged(kxw::NMHDR*, kxw::LRESULT* result)
{
    if (!m_ready || !ReadMaskList()) return false;
    m_masksChanged = true;
    // The layer column shows the masked names, so a changed mask has to be worked into the rows.
    FillList(false);
    if (result) *result = 0;
    return true;
}

void KxPlanPointsDlg::OnResetSizes()
{
    const std::int64_t answer = m_feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0,
                                               kxplanpointsdlg::kResetPicture, 0, kxplanpointsdlg::kResetText);
    // Answer 1 is the first button, "Ja"; anything else leaves the sizes alone.
    if (answer != 1) return;
    RecalcTypes(1);
    FillList(false);
}

void KxPlanPointsDlg::OnSelection()
{
    if (!m_ready) return;
    // Brings the clicked radio into m_params.selection, by which RowShown picks the rows.
    UpdateData(true);
    FillList(false);
}

void KxPlanPointsDlg::OnDistinguish()
{
    if (!m_ready) return;
    // Has to come before the flag changes, since the keys and the common sizes are read according
    // to the old one. After that the types are recalculated for the new flag and the list is built
    // in its new layout.
    ReadList();
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    RecalcTypes(0);
    FillList(false);
    UpdateLayerButton();
}

void KxPlanPointsDlg::OnUseMask()
{
    if (!m_ready) return;
    // Read in the old layout for the same reason. The types need no recalculation here, because a
    // mask only changes the names shown and not the sizes.
    ReadList();
    m_useMask = IsDlgButtonChecked(kUseMaskCheck) == 1 ? 1 : 0;
    FillList(false);
    UpdateLayerButton();
    EnableControls();
}

// A common layer can be chosen only while types are not distinguished. The preview is redrawn
// because it shows that layer or stays empty.
void KxPlanPointsDlg::UpdateLayerButton()
{
    if (kxw::Wnd* button = GetDlgItem(kLayerButton)) button->EnableWindow(m_distinguish == 0);
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
}

void KxPlanPointsDlg::OnPaint(QPainter& painter, const QRect& preview)
{
    // Clears the frame first, so that no old layer sample remains when types are distinguished.
    painter.fillRect(preview, kxw::GetSysColor(kxw::COLOR_BTNFACE));
    KxLayers* layers = kxplanpointsdlg::Layers();
    if (m_distinguish || !layers) return;
    layers->UpdatePreview(&painter, preview, m_background, m_params.layer);
}

void KxPlanPointsDlg::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    if (!m_ready || m_distinguish) return;
    // The message packs x into the low 16 bits and y into the next 16. The casts to short keep
    // negative coordinates negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kPreview).contains(at)) OnLayer();
}

void KxPlanPointsDlg::OnLayer()
{
    // With types distinguished each has its own layer, so there is no common one to choose.
    if (m_distinguish) return;
    if (KxLayers* layers = kxplanpointsdlg::Layers()) layers->UpdateLayer(&m_params.layer, 1, m_feedback);
    FillList(false);
    UpdateLayerButton();
}

void KxPlanPointsDlg::OnSymbolSize()
{
    KxPlanSymsizeDlg symbols(m_scale, m_attributeNames, this);
    // Recalculates only if the kind or factor really changed, so that confirming the symbol dialog
    // unchanged does not touch the sizes.
    if (symbols.DoModal() == IDOK &&
        (symbols.GetSymbolKind() != m_symbolKind || symbols.GetSymbolFactor() != m_symbolFactor)) {
        m_symbolKind = symbols.GetSymbolKind();
        m_symbolFactor = symbols.GetSymbolFactor();
        RecalcTypes(0);
        FillList(false);
    }
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

void KxPlanPointsDlg::OnOptions()
{
    // Takes a mask still being edited into m_masks, so that the options dialog starts from it.
    if (ReadMaskList()) m_masksChanged = true;
    UpdateData(false);
    // No line table is at hand here, so the options dialog counts 0 possible layers for the lines.
    KxPlanOptionDlg options(this, KxPlanOptionDlg::PointsMode, m_planSettings, m_pProject, &m_types, nullptr);
    options.SetCallerValues(m_distinguish, m_useMask, m_masks.data(), 4);
    if (options.DoModal() == IDOK) {
        const KxPlanSettings& chosen = options.Settings();
        if (chosen.distinguish[KxPlanSettings::Points] != m_distinguish) {
            m_distinguish = chosen.distinguish[KxPlanSettings::Points];
            RecalcTypes(0);
        }
        if (chosen.useMask[KxPlanSettings::Points] != m_useMask) {
            ReadList();
            m_useMask = chosen.useMask[KxPlanSettings::Points];
        }
        if (options.MasksChanged()) {
            // Takes back only the four point masks; those of the other themes go into the plan
            // settings through WritePlanWide below.
            for (int i = 0; i < 4; ++i)
                m_masks[size_t(i)] = chosen.masks[size_t(KxPlanSettings::SymbolMask + i)];
            m_masksChanged = true;
        }
        FillList(false);
        FillMaskList();
        options.WritePlanWide(m_planSettings);
    }
    UpdateLayerButton();
    EnableControls();
    UpdateData(false);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

// Gathers everything from the controls before it is stored: fields, list, caller's table, list
// file, masks and window size, and then saves. A value read after SaveINI would not be part of
// what is saved.
void KxPlanPointsDlg::OnOK()
{
    UpdateData(true);
    ReadList();
    StoreTypeParams();
    // Written under the current layout's name, so the files of the other three layouts keep their
    // last state.
    if (m_pList) m_pList->ExportList(ListFileName(Layout()));
    if (ReadMaskList()) m_masksChanged = true;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}
