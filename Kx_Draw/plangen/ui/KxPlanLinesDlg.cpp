// KxPlanLinesDlg: template, settings, the rows of object types with their numbers and layers, and the draw flags.

#include "plangen/ui/KxPlanLinesDlg.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/ui/KxPlanOptionDlg.h"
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
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QPainter>
#include <QWidget>
#include <utility>
#include <vector>

namespace kxplanlinesdlg
{
const QString kSizeSection = QStringLiteral("PlanLinesDlgSize");
// The bars separate the columns. Rows are inserted as one text with the same three fields in this
// order, so a change here also concerns RowValues and AddTypeRows.
const QString kTitle = QStringLiteral("Objektart     |Layer-Bezeichnung         |Linien ");
// Name sizes in mm up to this value count as "no line names": a stored "0.0" opens the dialog with
// the name check off, a stored "2.5" with it on.
constexpr double kShownSize = 0.01;
/// The key of the rows without distinction.
constexpr std::uint64_t kAllKey = std::uint64_t(-1);

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

QString Masked(const QString& mask, const QString& layer)
{
    return KxPlanTypeTables::GetMaskedLayerName(mask, layer, 0, nullptr);
}
} // namespace kxplanlinesdlg

KXW_REGISTER_RESOURCES(KxPlanLinesDlg)
{
    using namespace kxw::tpl;
    using D = KxPlanLinesDlg;
    // One row per resizing band: the list grows; in each row below it one control takes the gained width and the
    // controls after it move along.
    kxw::Dlg d(D::kTemplateId, u"Linien zeichnen");
    d.font(u"Microsoft Sans Serif", 8).size(270, 263).style(kxw::ws::ThickFrame);
    // Only holds the place and the id; OnInitDialog creates the KxListCtrl under the same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 256, 90);
    d.check(D::kAllCheck, u"&Auch unsichtbare Linien", TabStop).at(7, 102, 256, 10);
    d.check(D::kGapsCheck, u"&Symbole freistellen", TabStop).at(7, 115, 256, 10);
    d.check(D::kNameCheck, QString::fromUtf8("Linien&name beschriften, Schriftgröße (mm)"), TabStop)
        .at(7, 129, 196, 10);
    d.edit(D::kNameSizeEdit).at(206, 127, 57, 12);
    d.check(D::kSplineCheck, u"&Splines erzeugen", TabStop).at(7, 143, 256, 10);
    d.check(D::kAreaCheck, QString::fromUtf8("&Flächen füllen"), TabStop).at(7, 156, 66, 10);
    d.check(D::kAreaOnlyCheck, u"&Linien &ersetzen", TabStop).at(76, 156, 70, 10);
    d.check(D::kAreaTurnCheck, QString::fromUtf8("&Ausrichten an längster Seite"), TabStop).at(149, 156, 114, 10);
    d.check(D::kDistinguishCheck, u"Objektarten &unterscheiden", TabStop).at(7, 170, 256, 10);
    d.group(D::kLayerGroup, u"Layernamen").at(7, 183, 256, 52);
    d.button(D::kLayerButton, u"&Layer...").at(13, 195, 55, 14);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(72, 195, 185, 14);
    d.check(D::kUseMaskCheck, u"&Layermaske verwenden", TabStop).at(13, 216, 94, 10);
    d.label(D::kLineMaskLabel, u"Linien:").at(110, 217, 26, 8);
    d.edit(D::kLineMaskEdit).at(137, 215, 48, 12);
    d.label(D::kAreaMaskLabel, QString::fromUtf8("Flächen:")).at(188, 217, 30, 8);
    d.edit(D::kAreaMaskEdit).at(219, 215, 38, 12);
    d.end();
    d.button(D::kOptionsButton, u"&Optionen...").at(7, 242, 60, 14);
    // Takes the width the dialog gains, so that OK and Abbrechen stay at the right edge.
    d.label(D::kButtonGap, u"").at(70, 242, 86, 14);
    d.defButton(IDOK, u"OK").at(159, 242, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(213, 242, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The two area checks share OnAreas because both change the numbers in the list. The checks for
// gaps, splines and turning have no handler, as the rows do not depend on them; they are read with
// the next UpdateData(true), at the latest in OnOK.
KXW_MAP(KxPlanLinesDlg, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxPlanLinesDlg::OnLButtonDown)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kAllCheck, &KxPlanLinesDlg::OnAllLines)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kAreaCheck, &KxPlanLinesDlg::OnAreas)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kAreaOnlyCheck, &KxPlanLinesDlg::OnAreas)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kLayerButton, &KxPlanLinesDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kOptionsButton, &KxPlanLinesDlg::OnOptions)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kNameCheck, &KxPlanLinesDlg::OnNameLabel)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kDistinguishCheck, &KxPlanLinesDlg::OnDistinguish)
    .onControl(kxm::BN_CLICKED, KxPlanLinesDlg::kUseMaskCheck, &KxPlanLinesDlg::OnUseMask)
    .onControl(kxm::EN_CHANGE, KxPlanLinesDlg::kLineMaskEdit, &KxPlanLinesDlg::OnMaskEdit)
    .onControl(kxm::EN_CHANGE, KxPlanLinesDlg::kAreaMaskEdit, &KxPlanLinesDlg::OnMaskEdit)
    .on(kxm::ListCheck, &KxPlanLinesDlg::OnListCheck);

// The corner is copied, so the pointer need not outlive the call. The plan, both type tables and
// the feedback are held by reference and must live as long as the dialog.
KxPlanLinesDlg::KxPlanLinesDlg(KxCoorBase* project, double scale, const QPoint* corner, kxw::Wnd* parent,
                               KxPlanSettings& plan, const std::vector<PlanPointType>& pointTypes,
                               std::vector<PlanLineType>& lineTypes, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_pProject(project), m_scale(scale), m_corner(corner ? *corner : QPoint()),
      m_hasCorner(corner != nullptr), m_plan(plan), m_pointTypes(pointTypes), m_lineTypes(lineTypes),
      m_feedback(feedback)
{
    // OnListCheck writes draw flags straight into the plan's table while the dialog is open, so
    // OnCancel needs this copy to put them back. It has one entry per line type, in table order.
    for (const PlanLineType& row : m_lineTypes)
        m_drawAtOpening.push_back(row.draw);
}

KxPlanLinesDlg::~KxPlanLinesDlg() = default;

// Starts from fresh defaults, so that a repeated call keeps nothing of the values edited before.
// Without a project the invisible lines count as absent.
void KxPlanLinesDlg::LoadSettings()
{
    m_hasInvisible = m_pProject && m_pProject->HasInvisibleLines();
    m_params = KxPlanLinesParams();
    kxplansettingsio::Load(kxplanlinesdlg::Persist(), KxPlanLinesParams::kScope,
                           QString::fromUtf16(KxPlanLinesParams::kSection), m_params);
    // Clears the option only in memory. OnOK fetches the stored value again before saving, so a
    // project without invisible lines does not overwrite the user's choice for other projects.
    if (!m_hasInvisible) m_params.all = 0;
    KxLayers* layers = kxplanlinesdlg::Layers();
    // Takes the name as the layer table spells it. When there is no table or it finds no such
    // layer, the stored name stays as it is.
    if (const KxLayer* layer = layers ? layers->GetLayer(m_params.layer, 0) : nullptr)
        m_params.layer = layer->GetName();
}

// The name check, the distinction and the masks go through members of the dialog and not through
// m_params, so saving the parameters does not store them. The name size is exchanged as text and
// turned into a number only in OnInitDialog.
void KxPlanLinesDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kAllCheck, m_params.all);
    kxw::DDX_Check(dx, kAreaCheck, m_params.area);
    kxw::DDX_Check(dx, kAreaOnlyCheck, m_params.areaOnly);
    kxw::DDX_Check(dx, kAreaTurnCheck, m_params.areaTurn);
    kxw::DDX_Check(dx, kSplineCheck, m_params.spline);
    kxw::DDX_Check(dx, kGapsCheck, m_params.symbolGaps);
    kxw::DDX_Check(dx, kNameCheck, m_nameLabel);
    kxw::DDX_Text(dx, kNameSizeEdit, m_params.nameSize);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
    kxw::DDX_Check(dx, kUseMaskCheck, m_useMask);
    kxw::DDX_Text(dx, kLineMaskEdit, m_lineMask);
    kxw::DDX_Text(dx, kAreaMaskEdit, m_areaMask);
}

// The order matters: settings and plan values must be in the members before UpdateData(false)
// shows them, and the list must exist before the first FillList. Until m_ready is set the handlers
// that test it return at once, so filling the controls does not start a read back from half-filled
// ones.
bool KxPlanLinesDlg::OnInitDialog()
{
    m_ready = false;
    const QSize size = GetDialogSizeForSave();
    // The present size and the factor 1.5 are put into the members before LoadINI gets their
    // addresses. StoreWindowSize updates the same three members before SaveINI.
    m_width = size.width();
    m_height = size.height();
    m_factor = 1.5;
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_width);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_height);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_factor);
    KxDialog::LoadINI(1, kxplanlinesdlg::kSizeSection);
    LoadSettings();
    m_nameLabel = GetDouble(m_params.nameSize) > kxplanlinesdlg::kShownSize ? 1 : 0;
    AddBands();
    KxDialog::OnInitDialog();
    SetSize(m_width, m_height);
    KxLayers* layers = kxplanlinesdlg::Layers();
    m_background = layers ? layers->GetBkColor() : 0xFFFFFF;
    // The filter calls back into this object, so it is kept in m_pEvents. The background colour is
    // fetched before it, as OnPaint uses it for the sample.
    m_pEvents = KxPlanLayerPreview::Watch(*this, kPreview,
                                          [this](QPainter& painter, const QRect& rect) { OnPaint(painter, rect); });
    Enable(kAllCheck, m_hasInvisible);
    Enable(kNameSizeEdit, m_nameLabel != 0);
    m_distinguish = m_plan.distinguish[KxPlanSettings::Lines];
    m_useMask = m_plan.useMask[KxPlanSettings::Lines];
    m_lineMask = m_plan.masks[KxPlanSettings::LineMask];
    m_areaMask = m_plan.masks[KxPlanSettings::AreaMask];
    Enable(kLineMaskEdit, m_useMask != 0);
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    UpdateData(false);
    m_ready = true;
    FillList();
    UpdateLayerButton();
    // Needs m_ready, since OnAreas returns without it. Besides filling the list it enables the
    // area controls to match the loaded options.
    OnAreas();
    return false;
}

// The first band holds the list and takes the gained height. Each band below has exactly one
// control with mode 2, which takes the gained width, while the others keep their size. A new
// template row needs a band of its own here, with one such control.
void KxPlanLinesDlg::AddBands()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const std::vector<std::vector<std::pair<int, int>>> bands = {
        {{kAllCheck, 2}},
        {{kGapsCheck, 2}},
        {{kNameCheck, 2}, {kNameSizeEdit, 0}},
        {{kSplineCheck, 2}},
        {{kAreaCheck, 2}, {kAreaOnlyCheck, 0}, {kAreaTurnCheck, 0}},
        {{kDistinguishCheck, 2}},
        {{kLayerGroup, 2}},
        {{kLayerButton, 0}, {kPreview, 2}},
        {{kUseMaskCheck, 2}, {kLineMaskLabel, 0}, {kLineMaskEdit, 0}, {kAreaMaskLabel, 0}, {kAreaMaskEdit, 0}},
        {{kOptionsButton, 0}, {kButtonGap, 2}, {IDOK, 0}, {IDCANCEL, 0}},
    };
    for (const auto& band : bands) {
        const int index = AddResizingBand(0);
        for (const auto& [id, mode] : band)
            AddResizingCtrl(index, unsigned(id), mode);
    }
}

void KxPlanLinesDlg::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// Point types and line types share the index. A type beyond the end of the point table counts as
// visible, so its lines are listed without the option for invisible lines.
bool KxPlanLinesDlg::TypeVisible(std::size_t type) const
{
    return type < m_pointTypes.size() ? m_pointTypes[type].visible == 1 : true;
}

// True when areas are filled and masks are used. Lines and areas then lie on different layers, so
// each type gets two rows, and OnListCheck relies on the same test to find the partner row.
bool KxPlanLinesDlg::Paired() const
{
    return m_params.area && m_useMask;
}

// Sums the counts for the single row. With `all` at 0, types whose points are not visible are left
// out, as they are from the rows per type.
void KxPlanLinesDlg::CountLines(int all, std::int64_t* lines, std::int64_t* open, std::int64_t* closed) const
{
    *lines = *open = *closed = 0;
    for (std::size_t i = 0; i < m_lineTypes.size(); ++i) {
        if (!all && !TypeVisible(i)) continue;
        *lines += m_lineTypes[i].lineCount;
        *open += m_lineTypes[i].openCount;
        *closed += m_lineTypes[i].closedCount;
    }
}

// Gives "layer|number" for the line row and, when paired, for the area row; otherwise the area row
// is empty, which tells the callers not to insert it. Take 10 lines, 6 open and 4 closed. Paired,
// the line row shows 10, or 6 when areas replace the lines, and the area row 4. Without masks one
// row counts both: 14 with border lines, and 10 when areas replace them.
void KxPlanLinesDlg::RowValues(std::int64_t lines, std::int64_t open, std::int64_t closed, const QString& layer,
                               QString* lineRow, QString* areaRow) const
{
    using kxplanlinesdlg::Masked;
    const QString lineLayer = m_useMask ? Masked(m_lineMask, layer) : layer;
    std::int64_t number = lines;
    if (Paired() && m_params.areaOnly) number = open;
    if (m_params.area && !m_useMask && !m_params.areaOnly) number = lines + closed;
    *lineRow = lineLayer + u'|' + QString::number(number);
    *areaRow = Paired() ? Masked(m_areaMask, layer) + u'|' + QString::number(closed) : QString();
}

// Appends one or two rows with the type index as their key, through which checks find their way
// back to m_lineTypes after sorting or deleting. Both rows take their check from the same draw
// flag. A type without an entry in the point table gets an empty code and base layer.
void KxPlanLinesDlg::AddTypeRows(std::size_t type)
{
    const PlanLineType& row = m_lineTypes[type];
    const QString code = type < m_pointTypes.size() ? m_pointTypes[type].code : QString();
    const QString layer = type < m_pointTypes.size() ? m_pointTypes[type].layerName : QString();
    QString lineRow;
    QString areaRow;
    RowValues(row.lineCount, row.openCount, row.closedCount, layer, &lineRow, &areaRow);
    m_pList->InsertItem(m_pList->GetItemCount(), code + u'|' + lineRow, std::uint64_t(type), row.draw ? 1 : 0);
    if (!areaRow.isEmpty())
        m_pList->InsertItem(m_pList->GetItemCount(), code + u'|' + areaRow, std::uint64_t(type), row.draw ? 1 : 0);
}

// Rebuilds the list from the members. With distinction the checks come from the draw flags, which
// OnListCheck keeps current, so a rebuild loses no choice. Types without lines get no row, and
// invisible ones follow after the visible ones.
void KxPlanLinesDlg::FillList()
{
    if (!m_pList) return;
    // Inserting rows with checks may report check changes. The flag makes OnListCheck ignore them,
    // as it would otherwise write draw flags from a list that is only partly filled.
    m_checking = true;
    m_pList->DeleteAllItems();
    m_pList->SetTitle(kxplanlinesdlg::kTitle, m_factor);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetSortModus(1, 2, 1);
    m_pList->SetSortModus(2, 3, 1);
    m_pList->ShowTooltips(nullptr, 1);
    if (m_distinguish) {
        for (std::size_t i = 0; i < m_lineTypes.size(); ++i)
            if (m_lineTypes[i].lineCount > 0 && TypeVisible(i)) AddTypeRows(i);
        if (m_params.all) AppendInvisible();
    } else {
        std::int64_t lines = 0;
        std::int64_t open = 0;
        std::int64_t closed = 0;
        CountLines(m_params.all, &lines, &open, &closed);
        QString lineRow;
        QString areaRow;
        RowValues(lines, open, closed, m_params.layer, &lineRow, &areaRow);
        // The key lies beyond the line-type table, so the index tests in OnListCheck and OnOK
        // never take this row for a type. Its check reaches the draw flags only in OnOK.
        m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("*|") + lineRow, kxplanlinesdlg::kAllKey, 1);
        if (!areaRow.isEmpty())
            m_pList->InsertItem(m_pList->GetItemCount(), QStringLiteral("*|") + areaRow, kxplanlinesdlg::kAllKey, 1);
    }
    m_checking = false;
}

// Appending behind the visible rows leaves those untouched. AddTypeRows adds two rows per type
// while paired, so line rows stay on even and area rows on odd places.
void KxPlanLinesDlg::AppendInvisible()
{
    for (std::size_t i = 0; i < m_lineTypes.size(); ++i)
        if (m_lineTypes[i].lineCount > 0 && !TypeVisible(i)) AddTypeRows(i);
}

void KxPlanLinesDlg::RemoveInvisible()
{
    // Runs from the end because deleting a row moves the later ones up; counting upwards would
    // skip the row after each deleted one. Both rows of a pair carry the same key and go together.
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row)
        if (!TypeVisible(std::size_t(m_pList->GetKey(row)))) m_pList->DeleteItem(row);
}

// Takes over a check made by the user. While paired, the other row of the type gets the same state
// first, so that the two never give different answers for one draw flag; then the flags of all
// listed types are written at once.
kxw::LRESULT KxPlanLinesDlg::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_ready || m_checking || !m_pList || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (check.rangeEnd) return 0;
    const int row = check.row;
    if (Paired() && row >= 0 && row < m_pList->GetItemCount()) {
        // In the order of insertion the line row is even and its area row follows it: row 4 has
        // partner 5, and row 5 has partner 4.
        const int partner = row % 2 ? row - 1 : row + 1;
        if (partner < m_pList->GetItemCount()) {
            // SetCheck may report back to this handler, which would then set the first row again;
            // the flag stops that round.
            m_checking = true;
            m_pList->SetCheck(partner, m_pList->GetCheck(row));
            m_checking = false;
        }
    }
    if (!m_distinguish) return 0;
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
        const std::size_t type = std::size_t(m_pList->GetKey(i));
        if (type < m_lineTypes.size()) m_lineTypes[type].draw = m_pList->GetCheck(i) == 1 ? 1 : 0;
    }
    return 0;
}

// With distinction only the rows of invisible types are added or removed, and the others stay as
// they are. Draw flags of removed rows remain in m_lineTypes, so switching the option on again
// brings back their checks. The single row needs a rebuild, since its totals change.
void KxPlanLinesDlg::OnAllLines()
{
    if (!m_ready) return;
    m_params.all = IsDlgButtonChecked(kAllCheck) == 1 ? 1 : 0;
    if (!m_distinguish) {
        FillList();
        return;
    }
    m_checking = true;
    if (m_params.all)
        AppendInvisible();
    else
        RemoveInvisible();
    m_checking = false;
}

// Reads all controls first, because both the enabling and the row numbers depend on the new area
// options. The area mask can be edited only while Paired() would be true.
void KxPlanLinesDlg::OnAreas()
{
    if (!m_ready) return;
    UpdateData(true);
    Enable(kAreaOnlyCheck, m_params.area != 0);
    Enable(kAreaTurnCheck, m_params.area != 0);
    Enable(kAreaMaskEdit, m_params.area && m_useMask);
    FillList();
}

// Only enables the size field and leaves its text alone, so switching the check off and on keeps
// the size. OnOK is what turns a cleared check into the size "0.0".
void KxPlanLinesDlg::OnNameLabel()
{
    m_nameLabel = IsDlgButtonChecked(kNameCheck) == 1 ? 1 : 0;
    Enable(kNameSizeEdit, m_nameLabel != 0);
}

// Changes between rows per type and the single row. The layer button belongs to the single row
// alone, so it is updated along with the list.
void KxPlanLinesDlg::OnDistinguish()
{
    if (!m_ready) return;
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    UpdateLayerButton();
    FillList();
}

void KxPlanLinesDlg::OnUseMask()
{
    if (!m_ready) return;
    m_useMask = IsDlgButtonChecked(kUseMaskCheck) == 1 ? 1 : 0;
    Enable(kLineMaskEdit, m_useMask != 0);
    Enable(kAreaMaskEdit, m_useMask && m_params.area);
    FillList();
}

// Runs at each change of the mask text, so the layer names in the list follow the typing. The
// m_ready test is essential: UpdateData(false) sets these fields itself and would otherwise end up
// here in the middle of the exchange.
void KxPlanLinesDlg::OnMaskEdit()
{
    if (!m_ready) return;
    UpdateData(true);
    FillList();
}

void KxPlanLinesDlg::UpdateLayerButton()
{
    Enable(kLayerButton, m_distinguish == 0);
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
}

// Clears the field in either mode, so no old sample stays behind when the distinction is switched
// on. The sample itself needs the single layer and a layer table.
void KxPlanLinesDlg::OnPaint(QPainter& painter, const QRect& preview)
{
    painter.fillRect(preview, kxw::GetSysColor(kxw::COLOR_BTNFACE));
    KxLayers* layers = kxplanlinesdlg::Layers();
    if (m_distinguish || !layers) return;
    layers->UpdatePreview(&painter, preview, m_background, m_params.layer);
}

void KxPlanLinesDlg::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    if (!m_ready || m_distinguish) return;
    // The words are read as signed, so a place left of or above the dialog's origin stays
    // negative: 0xFFFF becomes -1 and not 65535. The filter on the preview sends its presses in
    // these same dialog coordinates.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kPreview).contains(at)) OnLayer();
}

// Also reached by a press into the preview. The layer name appears in the list, alone or inserted
// into the masks, so the rows are rebuilt as well as the preview.
void KxPlanLinesDlg::OnLayer()
{
    if (m_distinguish) return;
    if (KxLayers* layers = kxplanlinesdlg::Layers()) layers->UpdateLayer(&m_params.layer, 1, m_feedback);
    FillList();
    UpdateLayerButton();
}

// The controls are read first so that the options dialog starts from what is on screen, not from
// the plan's older values. Its answer is taken over only on OK; the controls and the list are
// refreshed either way.
void KxPlanLinesDlg::OnOptions()
{
    UpdateData(true);
    KxPlanOptionDlg options(this, KxPlanOptionDlg::LinesMode, m_plan, m_pProject, &m_pointTypes, &m_lineTypes);
    const QString masks[2] = {m_lineMask, m_areaMask};
    options.SetCallerValues(m_distinguish, m_useMask, masks, 2);
    if (options.DoModal() == IDOK) {
        const KxPlanSettings& chosen = options.Settings();
        if (chosen.distinguish[KxPlanSettings::Lines] != m_distinguish ||
            chosen.useMask[KxPlanSettings::Lines] != m_useMask ||
            chosen.masks[KxPlanSettings::LineMask] != m_lineMask ||
            chosen.masks[KxPlanSettings::AreaMask] != m_areaMask) {
            m_distinguish = chosen.distinguish[KxPlanSettings::Lines];
            m_useMask = chosen.useMask[KxPlanSettings::Lines];
            m_lineMask = chosen.masks[KxPlanSettings::LineMask];
            m_areaMask = chosen.masks[KxPlanSettings::AreaMask];
        }
        options.WritePlanWide(m_plan);
    }
    UpdateLayerButton();
    // Writing the mask fields reports changes. With m_ready off OnMaskEdit ignores them, and one
    // FillList afterwards does the work.
    m_ready = false;
    UpdateData(false);
    m_ready = true;
    FillList();
    Enable(kLineMaskEdit, m_useMask != 0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

// Reads the size and the column factor from the live window and list, so it has to run before the
// dialog is closed. OK and Cancel both call it.
void KxPlanLinesDlg::StoreWindowSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
}

// If a field cannot be read, the dialog stays open and nothing is stored. Otherwise the draw flags
// go into the plan's table first, then the options and the window size are saved.
void KxPlanLinesDlg::OnOK()
{
    m_ready = false;
    const bool read = UpdateData(true);
    m_ready = true;
    if (!read) return;
    if (m_pList && m_distinguish) {
        for (int i = 0; i < m_pList->GetItemCount(); ++i) {
            const std::size_t type = std::size_t(m_pList->GetKey(i));
            // Types without a row, such as invisible ones while the option is off, keep the flag
            // they had.
            if (type < m_lineTypes.size()) m_lineTypes[type].draw = m_pList->GetCheck(i) == 1 ? 1 : 0;
        }
    } else if (m_pList && m_pList->GetItemCount() > 0) {
        // The single check stands for the types counted in that row, so the condition below
        // matches CountLines apart from types without lines. Row 0 is enough while paired, since
        // OnListCheck keeps both rows alike.
        const int draw = m_pList->GetCheck(0) == 1 ? 1 : 0;
        for (std::size_t i = 0; i < m_lineTypes.size(); ++i)
            if (m_lineTypes[i].lineCount > 0 && (m_params.all || TypeVisible(i))) m_lineTypes[i].draw = draw;
    }
    if (!m_nameLabel) m_params.nameSize = QStringLiteral("0.0");
    KxPlanLinesParams stored = m_params;
    if (!m_hasInvisible) {
        KxPlanLinesParams before;
        kxplansettingsio::Load(kxplanlinesdlg::Persist(), KxPlanLinesParams::kScope,
                               QString::fromUtf16(KxPlanLinesParams::kSection), before);
        // LoadSettings forced this option to 0 for the project, so the stored value is read again
        // and written back. Only the copy gets it; Params() still answers 0 for this run.
        stored.all = before.all;
    }
    kxplansettingsio::Save(kxplanlinesdlg::Persist(), KxPlanLinesParams::kScope,
                           QString::fromUtf16(KxPlanLinesParams::kSection), stored, m_feedback);
    StoreWindowSize();
    EndDialog(IDOK);
}

void KxPlanLinesDlg::OnCancel()
{
    // Undoes what OnListCheck and the options dialog's caller side may have changed in the flags,
    // entry by entry in table order, and stays within the shorter of the two lists.
    for (std::size_t i = 0; i < m_lineTypes.size() && i < m_drawAtOpening.size(); ++i)
        m_lineTypes[i].draw = m_drawAtOpening[i];
    StoreWindowSize();
    KxDialog::OnCancel();
}
