// KxLineAngleDialog: template, strings, the vertex list, preview, clicks and commit of the polyline angle task.

#include "measure/ui/KxLineAngleDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxDimensionText.h"
#include "measure/KxDimensionWriter.h"
#include "measure/KxLabelStyle.h"
#include "measure/ui/KxDialogStrings.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace kxlineangledialog
{
const QString kSection = QStringLiteral("LineAngleDialog");
constexpr unsigned kKinds = 12290;
constexpr unsigned kTitles = 12292;
// Has to match the number of bar-separated names in the kKinds text: a larger count would put
// blank entries into the kind box, a smaller one would hide the last names.
constexpr int kKindCount = 5;
// Units 0 and 1 are the gon units, 2 to 4 the degree units. The number is at once the stored
// setting, the box index and the option handed to KxLineAngles.
constexpr int kUnitCount = 5;
constexpr int kMaxDecimals = 6;
/// The smallest window, dialog units.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 210;
/// Core settings of the angle system: 45 the unit (2 = gon), 46 the degree format.
constexpr unsigned kAngleSystemSetting = 45;
constexpr unsigned kDegreeFormatSetting = 46;
constexpr int kGonSystem = 2;
constexpr int kFirstDegreeUnit = 2;

/// The stored unit fitted to the program's angle system: in gon the degree units fall back to "(gon)", otherwise
/// the gon units give way to the program's degree format.
int FittedUnit(int unit)
{
    // With gon set, a stored 3 becomes 0 and a stored 1 stays 1. Otherwise 3 stays 3, while a
    // stored 0 or 1 takes the degree format plus one: format 2 gives unit 3, and the clamp holds a
    // format such as 7 at 4, the last entry of the box.
    KxCoreServices& core = KxCoreServices::Get();
    if (core.GetSetting(kAngleSystemSetting) == kGonSystem) return unit >= kFirstDegreeUnit ? 0 : unit;
    if (unit >= kFirstDegreeUnit) return unit;
    return std::clamp(core.GetSetting(kDegreeFormatSetting) + 1, kFirstDegreeUnit, kUnitCount - 1);
}
/// A point symbol at a vertex names it within this distance.
constexpr double kAtVertex = 1e-6;
/// The take-over offers line and text properties; the keys of its rows.
constexpr int kImportKind = 101;
using enum KxLabelStyle::TextKey;
constexpr int kLineTypeKey = 15;

const KxDialogStrings::Entry kStrings[] = {
    {kKinds, "Knickwinkel|Kleiner Winkel|Großer Winkel|Polygonwinkel im Uhrzeiger|Polygonwinkel im Gegenuhrzeiger"},
    {kTitles, "Punktname  |Rechtswert  |Hochwert    "},
};

QString Text(unsigned id)
{
    return KxDialogStrings::Text(id, kStrings);
}
} // namespace kxlineangledialog

KXW_REGISTER_RESOURCES(KxLineAngleDialog)
{
    using namespace kxw::tpl;
    using D = KxLineAngleDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxDialogStrings::Register(r, module, kxlineangledialog::kStrings);
    // The list view and the hidden "Bar" label hold places: OnInitDialog creates the KxListCtrl
    // under the id kList and passes kLayerBar to InitLayerBarCtrl. Labels 12295 to 12299 have ids
    // of their own because AddBands addresses them by number, so a change here has to be made
    // there too.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Winkel in Polylinie")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 232)
                            .style(kxw::ws::ThickFrame)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 7, 186, 86)
                            .label(12295, u"&Winkel")
                            .at(7, 100, 60, 8)
                            .dropList(D::kKindBox)
                            .at(70, 98, 123, 90)
                            .label(12296, u"&Einheit")
                            .at(7, 116, 60, 8)
                            .dropList(D::kUnitBox)
                            .at(70, 114, 123, 90)
                            .label(12297, u"&Nachkommastellen")
                            .at(7, 132, 60, 8)
                            .edit(D::kDecimalsField)
                            .at(70, 130, 40, 12)
                            .spin(D::kDecimalsSpin)
                            .at(110, 130, 10, 12)
                            .label(12298, u"&Bogenradius (mm)")
                            .at(7, 148, 60, 8)
                            .edit(D::kRadiusField)
                            .at(70, 146, 40, 12)
                            .label(12299, u"&Schrift (mm)")
                            .at(7, 164, 60, 8)
                            .edit(D::kTextField)
                            .at(70, 162, 40, 12)
                            .check(D::kTransparentCheck, u"&Transparent")
                            .at(116, 163, 77, 10)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(7, 180, 152, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(163, 179, 30, 14)
                            .button(KxDrawDialog::kStyleButton, u"Stift...")
                            .at(7, 198, 44, 14)
                            .button(KxDrawDialog::kFontButton, u"&Schrift...")
                            .at(55, 198, 44, 14)
                            .defButton(IDOK, u"OK")
                            .at(149, 212, 44, 14));
}

KXW_MAP(KxLineAngleDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxLineAngleDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineAngleDialog::OnListCheck)
    .onControl(kxm::EN_CHANGE, KxLineAngleDialog::kRadiusField, &KxLineAngleDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLineAngleDialog::kTextField, &KxLineAngleDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLineAngleDialog::kDecimalsField, &KxLineAngleDialog::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxLineAngleDialog::kTransparentCheck, &KxLineAngleDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxLineAngleDialog::kUnitBox, &KxLineAngleDialog::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxLineAngleDialog::kKindBox, &KxLineAngleDialog::OnFieldChanged)
    .onCommand(KxDrawDialog::kStyleButton, &KxLineAngleDialog::OnStyle)
    .onCommand(KxDrawDialog::kFontButton, &KxLineAngleDialog::OnFont)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxLineAngleDialog::OnLayerChanged);

std::unique_ptr<KxDrawDialog> KxLineAngleDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line)
{
    if (!sheet || !line || line->nType != kDrawPolyline) return nullptr;
    auto task = std::make_unique<KxLineAngleDialog>(view, sheet, line);
    // The constructor creates the window and cannot return a failure, so a missing handle is the
    // sign of one; the task is then destroyed on return.
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// Binds the members to their setting names, loads them in one go, brings them into range and
// creates the window last, because OnInitDialog fills the list from m_pAngles and the controls
// from the loaded values. The polyline is kept as a plain pointer and used up to the commit, so it
// has to outlive the task.
KxLineAngleDialog::KxLineAngleDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line)
    : KxDrawDialog(kTemplateId, view), m_pLine(line)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_nImportKind = kxlineangledialog::kImportKind;
    m_pAngles = std::make_unique<KxLineAngles>(line, sheet);
    {
        using namespace kxlineangledialog;
        KxDialog::LoadINI(QStringLiteral("TYPE"), &m_nKind);
        KxDialog::LoadINI(QStringLiteral("RADIUS"), &m_strRadius);
        KxDialog::LoadINI(QStringLiteral("UNIT"), &m_nUnit);
        KxDialog::LoadINI(QStringLiteral("DECIMAL"), &m_nDecimals);
        KxDialog::LoadINI(QStringLiteral("TEXTSIZE"), &m_strText);
        KxDialog::LoadINI(QStringLiteral("TRANSPAR"), &m_bTransparent);
        KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
        KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
        KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
        KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
        m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
        KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strLineType);
        LoadINI(1, kSection);
        // Stored numbers are forced into range before they serve as box indices: a kind of 9
        // becomes 4, a negative one 0. The unit is clamped first, since FittedUnit passes units
        // from 2 upwards unchanged when the program works in degrees.
        m_nKind = std::clamp(m_nKind, 0, kKindCount - 1);
        m_nUnit = FittedUnit(std::clamp(m_nUnit, 0, kUnitCount - 1));
        m_nDecimals = std::clamp(m_nDecimals, 0, kMaxDecimals);
    }
    ApplyStoredLineType();
    Create(kTemplateId, view);
}

KxLineAngleDialog::~KxLineAngleDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// Fills the controls while m_bReady is still false, so that OnFieldChanged drops the change
// messages caused by setting texts instead of reading half-filled fields. The flag goes up once
// controls and list are complete; then the options are read and the preview starts.
bool KxLineAngleDialog::OnInitDialog()
{
    using namespace kxlineangledialog;
    KxDrawDialog::OnInitDialog();
    // The bands have to be complete before InitialiseBands, and both come before SetSize so that
    // the controls follow the stored size. A width or height of 0, the initial value, leaves the
    // size of the template.
    AddBands();
    InitialiseBands();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) {
        spin->SetRange(0, kMaxDecimals);
        spin->SetPos(m_nDecimals);
    }
    FillBoxes();
    SetDlgItemText(kRadiusField, m_strRadius);
    SetDlgItemText(kTextField, m_strText);
    SetDlgItemText(kDecimalsField, QString::number(m_nDecimals));
    CheckDlgButton(kTransparentCheck, m_bTransparent);
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        // The null pointer is what FillList, BuildTicked, Draw and SaveWindowState test for when
        // there is no list.
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(Text(kTitles), m_dFactor);
    m_pList->SetListMode(1, 1);
    FillList();
    m_bReady = true;
    ReadOptions();
    InitDraw(0);
    return true;
}

// An empty name, or one that no longer finds a line type, keeps the line type the dialog already
// has.
void KxLineAngleDialog::ApplyStoredLineType()
{
    if (m_strLineType.isEmpty()) return;
    if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes())
        if (KxLineType* type = types->GetLineType(m_strLineType, 0)) m_pLineType = type;
}

void KxLineAngleDialog::AddBands()
{
    using namespace kxlineangledialog;
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    for (const auto& [label, input] : {std::pair{12295u, unsigned(kKindBox)}, std::pair{12296u, unsigned(kUnitBox)}}) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, label, 0);
        AddResizingCtrl(band, input, 2);
    }
    // The decimals field ends at 70 + 40 = 110, exactly where its spin starts; as neither
    // stretches, the two stay joined in a wider window.
    const int decimals = AddResizingBand(0);
    for (unsigned id : {12297u, unsigned(kDecimalsField), unsigned(kDecimalsSpin)})
        AddResizingCtrl(decimals, id, 0);
    for (const auto& [label, input] : {std::pair{12298u, unsigned(kRadiusField)}, std::pair{12299u, unsigned(kTextField)}}) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, label, 0);
        AddResizingCtrl(band, input, 2);
    }
    AddResizingCtrl(AddResizingBand(0), kTransparentCheck, 0);
    const int layer = AddResizingBand(0);
    AddResizingCtrl(layer, kLayerBox, 2);
    AddResizingCtrl(layer, kLayerBar, 0);
    const int buttons = AddResizingBand(0);
    for (unsigned id : {unsigned(kStyleButton), unsigned(kFontButton), unsigned(IDOK)})
        AddResizingCtrl(buttons, id, 0);
}

// Copies the window's size, the column factor and the name of the line type into the bound
// members, then writes the settings. It reads the live window and list and therefore runs before
// the OnOK or OnCancel of the base class. Without a line type an empty name is saved, which
// ApplyStoredLineType skips at the next start.
void KxLineAngleDialog::SaveWindowState()
{
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    m_strLineType = m_pLineType ? m_pLineType->GetName() : QString();
    SaveINI(1);
}

// The order of the entries gives the stored numbers their meaning: index 2 of the kinds is "Großer
// Winkel" and is passed on as kind 2. Reordering the text would turn saved settings into another
// kind.
void KxLineAngleDialog::FillBoxes()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kKindBox)) {
        for (int i = 0; i < kxlineangledialog::kKindCount; ++i)
            box->AddString(kxlineangledialog::Text(kxlineangledialog::kKinds).section(QLatin1Char('|'), i, i));
        box->SetCurSel(m_nKind);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox)) {
        for (int i = 0; i < kxlineangledialog::kUnitCount; ++i)
            box->AddString(DimensionTextPart(KxDimensionTextIds::kAngleUnits, i));
        box->SetCurSel(m_nUnit);
    }
}

// List row n shows row n of m_pAngles, and BuildTicked, Draw and CatchCoords use one number for
// both, so the rows have to stay in this order and without gaps.
void KxLineAngleDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    for (std::int64_t row = 0; row < m_pAngles->GetRowCount(); ++row) {
        const tagPOLYVERTEX& v = m_pAngles->VertexOfRow(row);
        QString name;
        if (const tagDRAWDESC* point = m_pSheet->GetNearestPoint(v.x, v.y, kxlineangledialog::kAtVertex, nullptr))
            name = KxDrawBase::GetSymbolName(point);
        const KxPoint world = m_pSheet->PlanToUtm(v.x, v.y);
        const QString text = name + separator + FormatDouble(world.x, 4) + separator + FormatDouble(world.y, 4);
        m_pList->InsertItem(int(row), text, std::uint64_t(row + 1), m_pAngles->IsTickedAtStart(row) ? 1 : 0);
    }
    // Agrees with the initial m_nCurrentRow of 0, the row Draw shows in the selection colour.
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

// Tests for blank fields before it changes anything, so a field emptied while typing leaves the
// last complete values in the members and in m_options. OnFieldChanged and OnOK stop on false,
// Draw leaves the angles out, and OnCancel goes on with those last values.
bool KxLineAngleDialog::ReadOptions()
{
    const QString radiusText = GetDlgItemText(kRadiusField);
    const QString textText = GetDlgItemText(kTextField);
    const QString decimalsText = GetDlgItemText(kDecimalsField);
    if (radiusText.trimmed().isEmpty() || textText.trimmed().isEmpty() || decimalsText.trimmed().isEmpty())
        return false;
    const double radius = GetDouble(radiusText);
    const double text = GetDouble(textText);
    const double decimals = GetDouble(decimalsText);
    m_strRadius = radiusText;
    m_strText = textText;
    // The fraction is cut off before the clamp: 2.7 gives 2, 9 gives 6 and -1 gives 0.
    m_nDecimals = std::clamp(int(decimals), 0, kxlineangledialog::kMaxDecimals);
    m_bTransparent = IsDlgButtonChecked(kTransparentCheck) ? 1 : 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kKindBox); box && box->GetCurSel() >= 0) m_nKind = box->GetCurSel();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox); box && box->GetCurSel() >= 0) m_nUnit = box->GetCurSel();
    m_options.kind = m_nKind;
    m_options.unit = m_nUnit;
    m_options.decimals = m_nDecimals;
    m_options.radiusMm = radius;
    m_options.textMm = text;
    m_options.transparent = m_bTransparent;
    m_options.font = m_nFont;
    m_options.tolerance = m_pSheet ? m_pSheet->GetXScale() : 0.001;
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    m_options.layersBackground = layers ? layers->GetBkColor() : 0xFFFFFFu;
    return true;
}

// Works with m_options as last read, so ReadOptions has to succeed first, as it does in OnOK. The
// elements pass to the caller, who appends or frees them.
std::vector<tagDRAWDESC*> KxLineAngleDialog::BuildTicked() const
{
    std::vector<tagDRAWDESC*> all;
    if (!m_pList) return all;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        for (tagDRAWDESC* e : m_pAngles->Build(row, m_options)) {
            const_cast<KxLineAngleDialog*>(this)->SetAttributesTo(e, m_pLine);
            all.push_back(e);
        }
    }
    return all;
}

// Sets the member for the key and ends in ShowFields, which also brings the redraw for a line type
// or font that has no field of its own here. A key with nothing to take returns early and leaves
// the window as it is.
void KxLineAngleDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxlineangledialog;
    switch (key) {
    case kTextHeightKey:
        m_strText = FormatDouble(source.m_dSrcTextHeight, 3);
        break;
    case kTransparentKey:
        m_bTransparent = source.m_bSrcTransparent ? 1 : 0;
        break;
    case kDecimalsKey:
        m_nDecimals = std::clamp(source.m_nSrcDecimals, 0, kMaxDecimals);
        break;
    case kLineTypeKey:
        if (!source.m_pSrcLineType) return;
        m_pLineType = source.m_pSrcLineType;
        break;
    default:
        if (!KxLabelStyle::TakeFontAsGiven(key, source, m_nFont, m_dSlant, m_dWidthFactor)) return;
    }
    ShowFields();
}

// m_bReady is lowered because setting a text raises a change message. Otherwise the first
// SetDlgItemText would run ReadOptions while the decimals field still shows the old number: with 3
// just imported and 4 in the field, m_nDecimals would fall back to 4. It also leaves a single
// redraw at the end.
void KxLineAngleDialog::ShowFields()
{
    const bool ready = m_bReady;
    m_bReady = false;
    SetDlgItemText(kTextField, m_strText);
    SetDlgItemText(kDecimalsField, QString::number(m_nDecimals));
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) spin->SetPos(m_nDecimals);
    CheckDlgButton(kTransparentCheck, m_bTransparent);
    m_bReady = ready;
    if (m_bReady && ReadOptions()) NotifyChanged(0, nullptr);
}

void KxLineAngleDialog::OnFieldChanged()
{
    if (!m_bReady || !ReadOptions()) return;
    NotifyChanged(0, nullptr);
}

// A negative row means that no row was hit, and the current one stays. The click changes no tick
// here; it moves the selection colour to another angle in the preview.
void KxLineAngleDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    m_nCurrentRow = click.row;
    NotifyChanged(0, nullptr);
}

// Nothing is stored: Draw and BuildTicked ask the list for its ticks afresh, so a redraw is
// enough.
void KxLineAngleDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

// Turns a click on the sheet into the choice of a list row. The base class gets the click first;
// while an import dialog is open it goes no further, and the element found has to be this very
// polyline, not another one at the same spot.
void KxLineAngleDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    if (GetImportDialog() || flags != 1 || !m_pSheet) return;
    if (m_pSheet->IdentifyElement(x, y, tolerance, nullptr, kDrawPolyline, 1.0, nullptr, 0, 0) != m_pLine) return;
    for (std::int64_t row = 0; row < m_pAngles->GetRowCount(); ++row) {
        const tagPOLYVERTEX& v = m_pAngles->VertexOfRow(row);
        // The test is a square around the vertex: with a tolerance of 0.5, a click 0.4 off in both
        // directions counts although it lies about 0.57 away. If several vertices are that close,
        // the lowest row wins.
        if (std::fabs(v.x - x) > tolerance || std::fabs(v.y - y) > tolerance) continue;
        m_nCurrentRow = row;
        if (m_pList) m_pList->SetCurSel(int(row));
        NotifyChanged(0, nullptr);
        return;
    }
}

// Builds the angles of the ticked rows for this repaint, draws them and frees them at once, so
// they do not become part of the sheet. With a blank field the angles are left out, while the base
// class still draws its part.
void KxLineAngleDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (dc && m_pList && ReadOptions()) {
        KxLayers* layers = m_pSheet->GetLayers();
        const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            if (!m_pList->GetCheck(row)) continue;
            for (tagDRAWDESC* e : m_pAngles->Build(row, m_options)) {
                SetAttributesTo(e, m_pLine);
                DrawElement(e, dc, view, origin, row == m_nCurrentRow ? selection : colour, clip);
                KxDrawBase::FreeElement(e);
            }
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

void KxLineAngleDialog::OnOK()
{
    if (!CheckLayerIsOn() || !ReadOptions()) return;
    std::vector<tagDRAWDESC*> elements = BuildTicked();
    // With nothing ticked the window stays open and the sheet unchanged.
    if (elements.empty()) return;
    // After a failure the elements still belong to this method and are freed here; after a success
    // they are in the sheet and must not be.
    if (!KxDimensionWriter::Append(*m_pSheet, elements, KxFeedback::Default())) {
        KxDimensionWriter::Free(elements);
        return;
    }
    EndTask();
    SaveWindowState();
    KxDrawDialog::OnOK();
}

// Writes nothing to the sheet but saves the settings as OK does. The result of ReadOptions does
// not matter here: with a blank field the last complete values are stored.
void KxLineAngleDialog::OnCancel()
{
    ReadOptions();
    EndTask();
    SaveWindowState();
    KxDrawDialog::OnCancel();
}
