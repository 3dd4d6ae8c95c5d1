// KxPlanAxesDlg: template, the rows of the alignments and their fields, the 3D switch, the layer names and OK.

#include "plangen/ui/KxPlanAxesDlg.h"

#include "api/KxAxes.h"
#include "api/KxPlanAxis.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/ui/KxAxisParallDlg.h"
#include "plangen/ui/KxPlanAxOptsDlg.h"
#include "plangen/ui/KxPlanLayerGroup.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <algorithm>

namespace kxplanaxesdlg
{
// Edits the drawing description of the project's alignments, one list row per alignment, with the
// controls below showing the row m_row. Data runs both ways: ShowRow copies a row into the
// controls, WriteRow copies the controls back, and OnOK joins the rows into the descriptions that
// FillList split. The flag m_ready breaks the loop between the two directions, so code that sets
// controls or cells lowers it first. Rows are sorted, and AxisOfRow finds the alignment by the
// item key. Layer masks and switches are worked on as copies of the plan settings, while stations
// and parallels are edited through their own dialogs.
const QString kTitle =
    QStringLiteral("Achsname         |HA  |von Station |bis Station |B.  |A.  |ST  | Stat |l/r |GZ  |l/r |Parallelen");
const QString kTips = QString::fromUtf8(
    "Achsname|Hauptachse darstellen?|Von Station (m)|Bis Station (m)|Achsbeschriftung|Ausrichtung der "
    "Achsbeschriftung|Zusätzliche Stationen?|Stationen|Ausrichtung der Stationen|Gradientenzeiger?|Ausrichtung des "
    "Gradientenzeigers|Anzahl der Parallelen");
// One part per column, matching kTitle. Parts 0, 7 and 11 are empty: the name comes from the
// alignment, the stations text from OnStations and the number of parallels from OnParallels.
const QString kEdit = QStringLiteral("|Hauptachse darstellen?|Von Station (m)|Bis Station (m)|Achsbeschriftung|"
                                     "Ausrichtung der Achsbeschriftung|Zusätzliche Stationen?||Ausrichtung der "
                                     "Stationen|Gradientenzeiger?|Ausrichtung des Gradientenzeigers|");
// The label box uses the three entries, the station and gradient boxes only the last two. "Links"
// is therefore stored as 1 for labels but as 0 for stations and gradient.
const QString kSides = QStringLiteral("Beidseitig|Links|Rechts");
const QString kLabelKinds = QStringLiteral("Keine|Achsname|Elementparameter|Beides");
const QString kMaskTitle = QStringLiteral("Element    |Layermaske");
const QString kMaskEdit = QStringLiteral("|Layermaske");
// Same order as kMasks; row i of the mask list, m_masks[i] and kMasks[i] belong together.
const char16_t* const kElements[4] = {u"Achslinie", u"Parameter", u"Gradiente", u"Stationen"};
const QString kParallels = QStringLiteral("%1 Parallelen");
/// The masks of the axis theme in the order of the mask list.
constexpr KxPlanSettings::Mask kMasks[4] = {KxPlanSettings::AxisMask, KxPlanSettings::AxisRMask,
                                            KxPlanSettings::AxisGMask, KxPlanSettings::StationMask};
// The number of list columns and also of fields in a stored description, though the two orders
// differ.
constexpr int kFields = 12;

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

QStringList Fields(const QString& text)
{
    QStringList fields = text.split(QLatin1Char('|'));
    // Pads short descriptions so that f[0] to f[11] can be read without a check. An empty text
    // splits into one empty field and gets 11 more.
    while (fields.size() < kFields)
        fields << QString();
    return fields;
}

QString Plus(bool on)
{
    return on ? QStringLiteral("+") : QString();
}
} // namespace kxplanaxesdlg

KXW_REGISTER_RESOURCES(KxPlanAxesDlg)
{
    using D = KxPlanAxesDlg;
    using kxw::tpl::Style;
    kxw::Dlg d(D::kTemplateId, u"Achsen und Achsparallelen");
    d.font(u"Microsoft Sans Serif", 8).size(300, 357).style(kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 286, 120);
    d.check(D::kMainCheck, u"&Haupt- achse").at(7, 134, 60, 10);
    d.label(0, u"&Von Station").at(7, 149, 50, 9);
    d.edit(D::kFromEdit).at(60, 147, 70, 13);
    d.label(D::kLowest, u"").at(134, 149, 70, 9);
    d.label(0, u"&Bis Station").at(7, 164, 50, 9);
    d.edit(D::kToEdit).at(60, 162, 70, 13);
    d.label(D::kHighest, u"").at(134, 164, 70, 9);
    d.label(0, u"Beschriftung").at(7, 180, 50, 9);
    d.combo(D::kLabelKindBox, Style(kxw::ws::CbsDropDownList)).at(60, 178, 90, 80);
    d.combo(D::kLabelSideBox, Style(kxw::ws::CbsDropDownList)).at(154, 178, 70, 60);
    d.check(D::kStationsCheck, QString::fromUtf8("&Zusätzliche Stationen")).at(7, 196, 90, 10);
    d.button(D::kStationsButton, u"&Stationen...").at(100, 194, 55, 13);
    d.combo(D::kStationsSideBox, Style(kxw::ws::CbsDropDownList)).at(160, 194, 64, 60);
    d.label(D::kStationsText, u"").at(7, 210, 217, 9);
    d.check(D::kGradientCheck, u"&Gradientenzeiger").at(7, 224, 90, 10);
    d.combo(D::kGradientSideBox, Style(kxw::ws::CbsDropDownList)).at(160, 222, 64, 60);
    d.button(D::kParallelsButton, u"&Parallelen...").at(7, 238, 60, 14);
    d.label(D::kParallelsCount, u"").at(72, 241, 80, 9);
    d.button(D::kParametersButton, u"&Parameter...").at(164, 238, 60, 14);
    d.check(D::kThreeDCheck, u"&Zeichne 3D").at(7, 258, 90, 10);
    d.group(10635, u"Layernamen").at(7, 272, 286, 58);
    d.button(D::kLayerButton, u"&Layer...").at(13, 284, 50, 14);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(68, 284, 80, 14);
    d.check(D::kDistinguishCheck, u"Achsnamen &unterscheiden").at(13, 302, 130, 10);
    d.check(D::kUseMaskCheck, u"Layer&maske verwenden").at(13, 315, 130, 10);
    d.placeholder(D::kMaskList, kxw::Kind::ListView).at(152, 282, 135, 44);
    d.end();
    d.button(D::kOptionsButton, u"&Optionen...").at(7, 337, 60, 14);
    d.defButton(IDOK, u"OK").at(185, 337, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(241, 337, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPlanAxesDlg, KxDialog)
    .on(kxm::ListClick, &KxPlanAxesDlg::OnListClick)
    .on(kxm::ListCheck, &KxPlanAxesDlg::OnListCheck)
    .onNotify(KxPlanAxesDlg::kList, kxm::LVN_ITEMCHANGED, &KxPlanAxesDlg::OnItemChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAxesDlg::kFromEdit, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAxesDlg::kToEdit, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kMainCheck, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kStationsCheck, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kGradientCheck, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxPlanAxesDlg::kLabelKindBox, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxPlanAxesDlg::kLabelSideBox, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxPlanAxesDlg::kStationsSideBox, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxPlanAxesDlg::kGradientSideBox, &KxPlanAxesDlg::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kStationsButton, &KxPlanAxesDlg::OnStations)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kParallelsButton, &KxPlanAxesDlg::OnParallels)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kParametersButton, &KxPlanAxesDlg::OnParameters)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kOptionsButton, &KxPlanAxesDlg::OnOptions)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kLayerButton, &KxPlanAxesDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kDistinguishCheck, &KxPlanAxesDlg::OnDistinguish)
    .onControl(kxm::BN_CLICKED, KxPlanAxesDlg::kUseMaskCheck, &KxPlanAxesDlg::OnUseMask);

// Without a project m_pAxes stays null and the list has no rows. The plan settings and the
// feedback are held by reference and must outlive the dialog.
KxPlanAxesDlg::KxPlanAxesDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent, KxPlanSettings& plan,
                             KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_pProject(project), m_pAxes(project ? project->GetAxes(0) : nullptr),
      m_corner(corner ? *corner : QPoint()), m_hasCorner(corner != nullptr), m_plan(plan), m_feedback(feedback)
{}

KxPlanAxesDlg::~KxPlanAxesDlg() = default;

void KxPlanAxesDlg::LoadSettings()
{
    m_params = KxPlanAxesParams();
    kxplansettingsio::Load(kxplanaxesdlg::Persist(), KxPlanAxesParams::kScope,
                           QString::fromUtf16(KxPlanAxesParams::kSection), m_params);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // A layer found in the table replaces the stored text by the table's own name; an unknown name
    // stays as it was stored.
    if (const KxLayer* layer = layers ? layers->GetLayer(m_params.layer, 0) : nullptr)
        m_params.layer = layer->GetName();
}

// The four combo boxes are not exchanged here; WriteRow reads them with ComboSel and ShowRow sets
// them with SetComboSel. The stations label is exchanged, so UpdateData(true) takes m_stationsText
// from the screen.
void KxPlanAxesDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kThreeDCheck, m_params.threeD);
    kxw::DDX_Check(dx, kMainCheck, m_main);
    kxw::DDX_Check(dx, kStationsCheck, m_stations);
    kxw::DDX_Check(dx, kGradientCheck, m_gradient);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
    kxw::DDX_Check(dx, kUseMaskCheck, m_useMask);
    kxw::DDX_Text(dx, kFromEdit, m_from);
    kxw::DDX_Text(dx, kToEdit, m_to);
    kxw::DDX_Text(dx, kStationsText, m_stationsText);
}

bool KxPlanAxesDlg::OnInitDialog()
{
    using namespace kxplanaxesdlg;
    m_ready = false;
    LoadSettings();
    // No usable size in the settings: the size of the dialog as it stands is taken, so that
    // SetSize below gets positive values.
    if (m_params.width <= 0 || m_params.height <= 0) {
        const QSize size = GetDialogSizeForSave();
        m_params.width = size.width();
        m_params.height = size.height();
    }
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    const int listBand = AddResizingBand(1);
    AddResizingCtrl(listBand, kList, 3);
    KxDialog::OnInitDialog();
    SetSize(int(m_params.width), int(m_params.height));
    // Copies, so that Cancel leaves the masks and both switches in m_plan as they were.
    m_distinguish = m_plan.distinguish[KxPlanSettings::Axis];
    m_useMask = m_plan.useMask[KxPlanSettings::Axis];
    for (int i = 0; i < 4; ++i)
        m_masks[size_t(i)] = m_plan.masks[kMasks[i]];
    // Has to come before the first ShowRow, as SetComboSel limits the index by the number of
    // entries.
    FillCombos();
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitle, m_params.factor);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetListMode(3, 1);
    m_pList->AllowSelMenu(1, nullptr);
    const int lengths[kFields] = {16, 10, 12, 12, 31, 5, 5, 0, 5, 5, 5, 0};
    m_pList->EnableEdit(kEdit, lengths, 2, 1, 0);
    m_pList->ShowTooltips(&kTips, 1);
    auto masks = std::make_unique<KxListCtrl>();
    if (!masks->Create(kMaskList, this, nullptr)) return false;
    m_pMaskList = std::move(masks);
    FillList();
    FillMaskList();
    UpdateData(false);
    UpdateLayerButton();
    m_ready = true;
    if (m_pList->GetItemCount() > 0) {
        // ShowRow is called as well as SetCurSel, because it is what sets m_row and fills the
        // controls.
        m_pList->SetCurSel(0);
        ShowRow(0);
    }
    // Runs with an empty list too: no row then has a gradient, and the 3D switch is turned off and
    // disabled.
    UpdateThreeD();
    return true;
}

void KxPlanAxesDlg::FillCombos()
{
    using namespace kxplanaxesdlg;
    const struct
    {
        int id;
        QStringList items;
        int selected;
    } boxes[] = {{kLabelSideBox, kSides.split(u'|'), 0},
                 {kStationsSideBox, kSides.split(u'|').mid(1), 1},
                 {kGradientSideBox, kSides.split(u'|').mid(1), 0},
                 {kLabelKindBox, kLabelKinds.split(u'|'), 1}};
    for (const auto& entry : boxes) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(entry.id);
        if (!box) continue;
        box->ResetContent();
        for (const QString& item : entry.items)
            box->AddString(item);
        box->SetCurSel(entry.selected);
    }
}

void KxPlanAxesDlg::FillList()
{
    using namespace kxplanaxesdlg;
    const std::int64_t count = m_pAxes ? m_pAxes->GetCount() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::unique_ptr<KxPlanAxis> axis = m_pAxes->GetPlanAxis(i);
        if (!axis) continue;
        const QStringList f = Fields(axis->GetDrawInfo(0));
        const std::vector<double> stations = axis->GetDrawInfoStations(0);
        // Stored stations are formatted anew; without any, the text from the description is shown.
        const QString stationsText = stations.empty() ? f[7] : m_pAxes->FormatStationsInfo(stations);
        // Columns and description fields differ in order: field 4 is the label's side and field 5
        // its kind, while the list shows the kind first. Field 0 is a number turned into "+",
        // whereas fields 6 and 9 are already stored as "+" or blank. OnOK has to undo exactly this
        // arrangement.
        const QString row = QStringList{axis->GetName().trimmed(),
                                        Plus(f[0].trimmed().toInt() != 0),
                                        f[2],
                                        f[3],
                                        f[5],
                                        f[4],
                                        f[6],
                                        stationsText,
                                        f[8],
                                        f[9],
                                        f[10],
                                        QString::number(axis->GetDrawInfoCount() - 1)}
                                .join(u'|');
        // The key i is the alignment's index in m_pAxes and survives sorting. Field 11 holds the
        // check mark.
        m_pList->InsertItem(m_pList->GetItemCount(), row, std::uint64_t(i), f[11].trimmed().toInt() == 1 ? 1 : 0);
    }
    // From here on row and index differ: alignments "B" and "A" with indices 0 and 1 may end up
    // with "A" in row 0 and key 1.
    m_pList->Sort(0, 0);
}

void KxPlanAxesDlg::FillMaskList()
{
    using namespace kxplanaxesdlg;
    // OnOptions calls this again after the dialog is open, so the old rows must go first;
    // TakeMasks expects exactly four.
    m_pMaskList->DeleteAllItems();
    m_pMaskList->SetTitle(kMaskTitle, 1.0);
    m_pMaskList->SetDisplayStyle(1);
    m_pMaskList->SetListMode(0, 0);
    m_pMaskList->EnableEdit(kMaskEdit, nullptr, 2, 1, 0);
    for (int i = 0; i < 4; ++i)
        m_pMaskList->InsertItem(i, QString::fromUtf16(kElements[i]) + u'|' + m_masks[size_t(i)], std::uint64_t(i), 1);
    m_pMaskList->EnableWindow(m_useMask != 0);
}

std::unique_ptr<KxPlanAxis> KxPlanAxesDlg::AxisOfRow(int row) const
{
    // Also the guard for m_row: a row outside the list gives null, which the callers take as
    // "nothing to do".
    if (!m_pAxes || !m_pList || row < 0 || row >= m_pList->GetItemCount()) return nullptr;
    return m_pAxes->GetPlanAxis(static_cast<std::int64_t>(m_pList->GetKey(row)));
}

int KxPlanAxesDlg::ComboCount(int id) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    return box ? box->GetCount() : 0;
}

int KxPlanAxesDlg::ComboSel(int id) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    // A box without a selection reports -1; it is stored as 0, the first entry.
    return box ? std::max(0, box->GetCurSel()) : 0;
}

void KxPlanAxesDlg::SetComboSel(int id, int index)
{
    // An index beyond the ends goes to the nearest entry: with three entries, 5 selects 2 and -1
    // selects 0. The box must have entries, otherwise the clamp has no valid range.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(id)) box->SetCurSel(std::clamp(index, 0, box->GetCount() - 1));
}

void KxPlanAxesDlg::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

bool KxPlanAxesDlg::ShowRow(int row)
{
    std::unique_ptr<KxPlanAxis> axis = AxisOfRow(row);
    if (!axis) return false;
    // Filling the edits raises EN_CHANGE, which would make OnFieldChanged write a half-filled set
    // of controls over the row. The former state is restored, so callers may already have lowered
    // the flag.
    const bool ready = m_ready;
    m_ready = false;
    m_row = row;
    auto text = [&](int column) { return m_pList->GetItemText(row, column).trimmed(); };
    m_main = text(MainColumn) == QStringLiteral("+") ? 1 : 0;
    m_stations = text(StationsColumn) == QStringLiteral("+") ? 1 : 0;
    m_gradient = text(GradientColumn) == QStringLiteral("+") ? 1 : 0;
    // The cell's text is parsed and shown with three decimals, so whatever form was typed in the
    // list appears uniformly in the field.
    m_from = QString::asprintf("%.3f", m_pAxes->ReadStation(text(FromColumn)));
    m_to = QString::asprintf("%.3f", m_pAxes->ReadStation(text(ToColumn)));
    SetComboSel(kLabelKindBox, GetInt(text(LabelKindColumn)));
    SetComboSel(kLabelSideBox, GetInt(text(LabelSideColumn)));
    SetComboSel(kStationsSideBox, GetInt(text(StationsSideColumn)));
    SetComboSel(kGradientSideBox, GetInt(text(GradientSideColumn)));
    m_stationsText = m_pList->GetItemText(row, StationsTextColumn);
    // An alignment without vertical elements has no gradient to point at. Only the control is
    // cleared here; the cell follows with the next WriteRow.
    if (axis->GetVtElementCount() < 1) m_gradient = 0;
    UpdateData(false);
    // Needs m_row, m_stations and m_gradient of the new row, which are set above.
    EnableRowControls();
    double lowest = 0.0, highest = 0.0;
    axis->GetMinMaxStation(&lowest, &highest, 1);
    SetDlgItemText(kLowest, u'(' + m_pAxes->FormatStation(lowest, 3, 0) + u')');
    SetDlgItemText(kHighest, u'(' + m_pAxes->FormatStation(highest, 3, 0) + u')');
    // Draw info 0 describes the main line, the others are the parallels: a count of 3 means 2
    // parallels.
    SetDlgItemText(kParallelsCount, kxplanaxesdlg::kParallels.arg(axis->GetDrawInfoCount() - 1));
    m_ready = ready;
    return true;
}

void KxPlanAxesDlg::EnableRowControls()
{
    std::unique_ptr<KxPlanAxis> axis = AxisOfRow(m_row);
    const bool vertical = axis && axis->GetVtElementCount() > 0;
    Enable(kGradientCheck, vertical);
    // The side can be chosen only if the alignment has vertical elements and the pointer is
    // switched on.
    Enable(kGradientSideBox, vertical && m_gradient);
    Enable(kStationsButton, m_stations != 0);
    Enable(kStationsSideBox, m_stations != 0);
}

// Callers lower m_ready first. A change message arriving from the cells would otherwise let
// RowEdited reload the controls from a row that is only partly written.
void KxPlanAxesDlg::WriteRow()
{
    if (m_row < 0 || m_row >= m_pList->GetItemCount()) return;
    // Brings checks, edits and the stations label into the members; the boxes are read directly
    // further down.
    UpdateData(true);
    const int row = m_row;
    m_pList->SetItemText(row, MainColumn, kxplanaxesdlg::Plus(m_main));
    m_pList->SetItemText(row, FromColumn, m_from);
    m_pList->SetItemText(row, ToColumn, m_to);
    m_pList->SetItemText(row, LabelKindColumn, QString::number(ComboSel(kLabelKindBox)));
    m_pList->SetItemText(row, LabelSideColumn, QString::number(ComboSel(kLabelSideBox)));
    m_pList->SetItemText(row, StationsSideColumn, QString::number(ComboSel(kStationsSideBox)));
    m_pList->SetItemText(row, GradientSideColumn, QString::number(ComboSel(kGradientSideBox)));
    m_pList->SetItemText(row, StationsColumn, kxplanaxesdlg::Plus(m_stations));
    m_pList->SetItemText(row, StationsTextColumn, m_stationsText);
    m_pList->SetItemText(row, GradientColumn, kxplanaxesdlg::Plus(m_gradient));
    // The user may just have switched stations or gradient on or off, which decides whether their
    // side boxes are usable.
    EnableRowControls();
}

void KxPlanAxesDlg::OnFieldChanged()
{
    // Ignores changes the dialog makes itself. Code that wants the row written through this method
    // must therefore have m_ready set.
    if (!m_ready) return;
    m_ready = false;
    WriteRow();
    m_ready = true;
}

// Cells can be typed into directly, so a label code may exceed its box. Side 7 with three entries
// is set back to 2, kind 9 with four entries to 3.
void KxPlanAxesDlg::ClampRow(int row)
{
    const struct
    {
        int column;
        int box;
    } limits[] = {{LabelSideColumn, kLabelSideBox}, {LabelKindColumn, kLabelKindBox}};
    for (const auto& limit : limits) {
        const int count = ComboCount(limit.box);
        if (GetInt(m_pList->GetItemText(row, limit.column)) < count) continue;
        m_pList->SetItemText(row, limit.column, QString::number(count - 1));
        SetComboSel(limit.box, count - 1);
    }
}

void KxPlanAxesDlg::RowEdited()
{
    // Takes the list's current row, not m_row: the edited or newly selected row becomes the shown
    // one through ShowRow.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (!m_ready || row < 0) return;
    // ClampRow writes cells itself; with the flag lowered, messages from these writes end at the
    // check above.
    m_ready = false;
    ClampRow(row);
    m_ready = true;
    ShowRow(row);
}

bool KxPlanAxesDlg::OnItemChanged(kxw::NMHDR*, kxw::LRESULT* result)
{
    RowEdited();
    if (result) *result = 0;
    return false;
}

kxw::LRESULT KxPlanAxesDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_ready || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return 0;
    // The controls still hold the previous row's values and have to be saved before ShowRow
    // overwrites them.
    if (m_row >= 0 && m_row != click.row) OnFieldChanged();
    ShowRow(click.row);
    UpdateThreeD();
    return 0;
}

kxw::LRESULT KxPlanAxesDlg::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    // A check mark decides whether the alignment counts for the 3D switch, so that is worked out
    // again.
    if (m_ready && lParam == reinterpret_cast<kxw::LPARAM>(m_pList.get())) UpdateThreeD();
    return 0;
}

// 3D needs at least one checked alignment with vertical elements. The search ends at the first one
// found.
void KxPlanAxesDlg::UpdateThreeD()
{
    bool any = false;
    for (int row = 0; m_pList && row < m_pList->GetItemCount() && !any; ++row) {
        if (m_pList->GetCheck(row) != 1) continue;
        std::unique_ptr<KxPlanAxis> axis = AxisOfRow(row);
        any = axis && axis->GetVtElementCount() > 0;
    }
    Enable(kThreeDCheck, any);
    if (any) return;
    // Member and button are cleared together: with only the member at 0, the next UpdateData(true)
    // would read the 1 back from the button.
    m_params.threeD = 0;
    CheckDlgButton(kThreeDCheck, 0);
}

void KxPlanAxesDlg::UpdateLayerButton()
{
    kxplanlayergroup::Show(*this, kLayerButton, kPreview, m_distinguish != 0, m_params.layer);
}

void KxPlanAxesDlg::OnLayer()
{
    // With names kept apart by alignment the single layer is not used, so there is nothing to
    // pick.
    if (m_distinguish) return;
    kxplanlayergroup::Pick(m_params.layer, m_feedback);
    UpdateLayerButton();
}

void KxPlanAxesDlg::OnDistinguish()
{
    if (!m_ready) return;
    // Reads this one button instead of calling UpdateData, which would fetch the other controls as
    // well.
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    UpdateLayerButton();
}

void KxPlanAxesDlg::OnUseMask()
{
    if (!m_ready) return;
    m_useMask = IsDlgButtonChecked(kUseMaskCheck) == 1 ? 1 : 0;
    if (m_pMaskList) m_pMaskList->EnableWindow(m_useMask != 0);
}

bool KxPlanAxesDlg::TakeMasks()
{
    // Without the four expected rows nothing is taken over, and the masks count as unchanged.
    if (!m_pMaskList || m_pMaskList->GetItemCount() != 4) return false;
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        const QString text = m_pMaskList->GetItemText(i, 1);
        // A difference in case alone is no change; the previous spelling then stays in m_masks.
        if (text.compare(m_masks[size_t(i)], Qt::CaseInsensitive) == 0) continue;
        m_masks[size_t(i)] = text;
        changed = true;
    }
    return changed;
}

// Gives screen coordinates, the top left corner of the control moved by dx and dy, as the opening
// position for a dialog. A missing control gives (0, 0).
QPoint KxPlanAxesDlg::CornerOf(int id, int dx, int dy) const
{
    const kxw::Wnd* control = GetDlgItem(id);
    return control ? control->GetWindowRect().topLeft() + QPoint(dx, dy) : QPoint();
}

void KxPlanAxesDlg::OnParallels()
{
    std::unique_ptr<KxPlanAxis> axis = AxisOfRow(m_row);
    if (!axis) return;
    // Built without a window just to read the stored parameters. LoadParameters is needed, as the
    // constructor alone leaves the defaults. The object stays alive to the end of the method, and
    // with it the line type text passed by reference.
    KxPlanAxOptsDlg parameters;
    parameters.LoadParameters();
    const QPoint corner = CornerOf(kMainCheck, 3, 2);
    KxAxisParallDlg parallels(*axis, *m_pAxes, parameters.Value(KxPlanAxOptsParams::CLLT), &corner, this, &m_feedback);
    if (parallels.DoModal() != IDOK) return;
    // The count comes from the same axis object that was handed to the dialog, so it includes the
    // parallels just added or removed.
    const QString count = QString::number(axis->GetDrawInfoCount() - 1);
    m_pList->SetItemText(m_row, ParallelsColumn, count);
    SetDlgItemText(kParallelsCount, kxplanaxesdlg::kParallels.arg(count));
}

void KxPlanAxesDlg::OnStations()
{
    std::unique_ptr<KxPlanAxis> axis = AxisOfRow(m_row);
    if (!axis) return;
    std::vector<double> stations = axis->GetDrawInfoStations(0);
    // Works on a copy of the stations; when the editing returns false, neither the alignment nor
    // the row is touched. The item key tells it which alignment is meant.
    if (!m_pAxes->EditStations(m_pProject, std::int64_t(m_pList->GetKey(m_row)), stations, this)) return;
    // Set at once and not on OK. OnOK fetches the stations again through a new axis object and
    // passes them on with the description.
    axis->SetDrawInfoStations(0, stations);
    m_stationsText = m_pAxes->FormatStationsInfo(stations);
    // Must come before OnFieldChanged: WriteRow calls UpdateData(true), which reads the label, and
    // the old text there would replace the new m_stationsText.
    SetDlgItemText(kStationsText, m_stationsText);
    OnFieldChanged();
}

void KxPlanAxesDlg::OnParameters()
{
    const QPoint corner = CornerOf(kList, 3, 2);
    // The result needs no handling, since that dialog stores its own section and OnParallels loads
    // it afresh when needed.
    KxPlanAxOptsDlg(this, &corner, &m_feedback).DoModal();
}

void KxPlanAxesDlg::OnOptions()
{
    // TakeMasks stands first on purpose. In the other order a flag already set would short-circuit
    // the call, and newly typed masks would not reach m_masks.
    m_masksChanged = TakeMasks() || m_masksChanged;
    UpdateData(true);
    KxPlanOptionDlg options(this, KxPlanOptionDlg::AxesMode, m_plan, m_pProject, nullptr, nullptr);
    // The options dialog starts from the values as they stand on screen here, which may differ
    // from those in m_plan.
    options.SetCallerValues(m_distinguish, m_useMask, m_masks.data(), 4);
    if (options.DoModal() == IDOK) {
        const KxPlanSettings& chosen = options.Settings();
        m_distinguish = chosen.distinguish[KxPlanSettings::Axis];
        m_useMask = chosen.useMask[KxPlanSettings::Axis];
        for (int i = 0; i < 4; ++i) {
            const QString& mask = chosen.masks[kxplanaxesdlg::kMasks[i]];
            // Compared before the assignment, and with regard to case, unlike TakeMasks. The flag
            // is only ever raised here, so earlier changes stay noted.
            if (mask != m_masks[size_t(i)]) m_masksChanged = true;
            m_masks[size_t(i)] = mask;
        }
        // Hands the settings that concern the whole plan to the caller's object; the masks and
        // switches of this theme stay in the members.
        options.WritePlanWide(m_plan);
    }
    UpdateLayerButton();
    // Runs after Cancel as well. The flag is lowered because UpdateData(false) fills the edits
    // again and raises their change messages.
    m_ready = false;
    UpdateData(false);
    FillMaskList();
    m_ready = true;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

void KxPlanAxesDlg::OnOK()
{
    m_ready = false;
    const bool read = UpdateData(true);
    // Set again before OnFieldChanged, which does nothing while the flag is down.
    m_ready = true;
    // A failed exchange keeps the dialog open, and no description is written.
    if (!read) return;
    if (m_row >= 0) OnFieldChanged();
    // Runs after the last row is written and before saving, so that 3D is not stored as on without
    // a checked alignment that has a gradient.
    UpdateThreeD();
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        // Unchecked alignments are written too, with 0 in the last field, so their other choices
        // are kept.
        const int check = m_pList->GetCheck(row) == 1 ? 1 : 0;
        std::unique_ptr<KxPlanAxis> axis = AxisOfRow(row);
        if (!axis) continue;
        auto text = [&](int column) { return m_pList->GetItemText(row, column).trimmed(); };
        // A "|" would split the description: the stations text keeps it as "/".
        QString stations = m_pList->GetItemText(row, StationsTextColumn);
        stations.replace(u'|', u'/');
        // The 12 fields in the order FillList reads them, the label's side before its kind. A main
        // line from 0 to 125.5 m, labelled on both sides with its name, with stations on the right
        // and no gradient pointer, gives "1|0.000|0.000|125.500|0|1|+|...|1||0|1", where the dots
        // stand for the stations text.
        const QString main = QStringList{QString::number(text(MainColumn) == QStringLiteral("+") ? 1 : 0),
                                         QStringLiteral("0.000"),
                                         QString::number(m_pAxes->ReadStation(text(FromColumn)), 'f', 3),
                                         QString::number(m_pAxes->ReadStation(text(ToColumn)), 'f', 3),
                                         text(LabelSideColumn),
                                         text(LabelKindColumn),
                                         text(StationsColumn),
                                         stations,
                                         text(StationsSideColumn),
                                         text(GradientColumn),
                                         QString::number(GetInt(text(GradientSideColumn))),
                                         QString::number(check)}
                                 .join(u'|');
        // The stations are passed along as numbers, since field 7 holds only their display text.
        axis->SetMainDrawInfo(main, axis->GetDrawInfoStations(0));
    }
    const QSize size = GetDialogSizeForSave();
    m_params.width = size.width();
    m_params.height = size.height();
    if (m_pList) m_params.factor = m_pList->GetFactor();
    // Picks up masks typed since the last visit to the options. As there, the call comes first so
    // that it is not skipped.
    m_masksChanged = TakeMasks() || m_masksChanged;
    kxplansettingsio::Save(kxplanaxesdlg::Persist(), KxPlanAxesParams::kScope,
                           QString::fromUtf16(KxPlanAxesParams::kSection), m_params, m_feedback);
    EndDialog(IDOK);
}
