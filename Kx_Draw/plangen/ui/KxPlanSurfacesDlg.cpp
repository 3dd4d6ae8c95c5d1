// KxPlanSurfacesDlg: template, settings, the rows of the pavement books and their fields, the layer names and OK.

#include "plangen/ui/KxPlanSurfacesDlg.h"

#include "api/KxPlanSurface.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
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

namespace kxplansurfacesdlg
{
// The entries of this string, of kEdit and of kTips are matched to the Column enum by position,
// eleven in each. A new column therefore needs an entry in the three strings, a place in the enum,
// a field in the row FillList builds and, if it can be edited, a cell in WriteRow.
const QString kTitle = QString::fromUtf8(
    "Achsname         |LS|RS|von Station |bis Station |NK  |Einheit  |ÜH  |NK  |SG |Stationen");
// The three empty entries at the start stand for the axis name and the two lane counts, which have
// no field below the list either; WriteRow leaves those columns alone.
const QString kEdit = QString::fromUtf8("|||Von Station (m)|Bis Station (m)|Nachkommastellen (Querneigung)|Einheit|"
                                        "Überhöhung|Nachkommastellen (Breite)|Schriftgröße (mm)|Stationen beschriften?");
const QString kTips = QString::fromUtf8(
    "Achsname|Anzahl linker Spuren|Anzahl rechter Spuren|Von Station (m)|Bis Station (m)|Nachkommastellen der "
    "Querneigung|Einheit der Querneigung|Überhöhung des Querneigungskeils|Nachkommastellen der Breite|Schriftgröße "
    "(mm)|Stationen beschriften?");
// The position of an entry is the number kept in UnitColumn and in the book's description:
// "Querneigung in %" is 0 and "Tangens Neigungswinkel" is 2. Reordering the entries would change
// the meaning of stored books.
const QString kUnits =
    QString::fromUtf8("Querneigung in %|Neigung 1 : x|Tangens Neigungswinkel|Höhenunterschied (m)");
// Length of a book's drawing description: the drawn flag, two lane counts, two stations, then the
// six values that Defaults lists in the same order.
constexpr int kFields = 11;

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

// Pads a short description with empty fields, so that callers can index up to kFields - 1 without
// a check. An empty text splits into one empty field and gets ten more; surplus fields are kept.
QStringList Fields(const QString& text)
{
    QStringList fields = text.split(QLatin1Char('|'));
    while (fields.size() < kFields)
        fields << QString();
    return fields;
}

int Int(const QString& text)
{
    return int(GetInt(text.trimmed()));
}

double Number(const QString& text)
{
    return GetDouble(text.trimmed());
}
} // namespace kxplansurfacesdlg

KXW_REGISTER_RESOURCES(KxPlanSurfacesDlg)
{
    using D = KxPlanSurfacesDlg;
    using kxw::tpl::Style;
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Deckenbücher"));
    d.font(u"Microsoft Sans Serif", 8).size(234, 364).style(kxw::ws::ThickFrame);
    // Only reserves the place: OnInitDialog creates the KxListCtrl under the same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 220, 140);
    d.label(0, u"&Von Station").at(7, 156, 100, 9);
    d.edit(D::kFromEdit).at(110, 154, 70, 13);
    d.label(0, u"&Bis Station").at(7, 172, 100, 9);
    d.edit(D::kToEdit).at(110, 170, 70, 13);
    d.label(0, u"&Nachkommastellen Querneigung").at(7, 188, 100, 9);
    d.edit(D::kCrossfallDecimals).at(110, 186, 30, 13);
    d.spin(D::kCrossfallSpin).at(140, 186, 10, 13);
    d.label(0, u"&Einheit").at(7, 204, 100, 9);
    d.combo(D::kUnitBox, Style(kxw::ws::CbsDropDownList)).at(110, 202, 117, 70);
    d.label(0, QString::fromUtf8("Über&höhung")).at(7, 220, 100, 9);
    d.edit(D::kSuperElevation).at(110, 218, 40, 13);
    d.label(0, u"Nachkommastellen B&reite").at(7, 236, 100, 9);
    d.edit(D::kWidthDecimals).at(110, 234, 30, 13);
    d.spin(D::kWidthSpin).at(140, 234, 10, 13);
    d.label(0, QString::fromUtf8("Schrift&größe (mm)")).at(7, 252, 100, 9);
    d.edit(D::kTextSize).at(110, 250, 40, 13);
    d.check(D::kStationsCheck, u"&Stationen beschriften").at(7, 267, 150, 10);
    d.group(10635, u"Layernamen").at(7, 280, 220, 60);
    d.check(D::kDistinguishCheck, u"Achsnamen &unterscheiden").at(13, 291, 130, 10);
    d.button(D::kLayerButton, u"&Layer...").at(13, 304, 50, 13);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(68, 304, 153, 13);
    d.check(D::kUseMaskCheck, u"Layer&maske verwenden").at(13, 323, 100, 10);
    d.edit(D::kMaskEdit).at(116, 321, 105, 13);
    d.end();
    d.button(D::kOptionsButton, u"&Optionen...").at(7, 345, 55, 14);
    d.defButton(IDOK, u"OK").at(119, 345, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(175, 345, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Changes of the row's fields end in WriteRow, either through OnFieldChanged or, for the two
// decimals fields, through OnDecimals, which limits them first. The mask field has no handler; its
// text is fetched by the next UpdateData(true).
KXW_MAP(KxPlanSurfacesDlg, KxDialog)
    .on(kxm::ListClick, &KxPlanSurfacesDlg::OnListClick)
    .onNotify(KxPlanSurfacesDlg::kList, kxm::LVN_ITEMCHANGED, &KxPlanSurfacesDlg::OnItemChanged)
    .onControl(kxm::EN_CHANGE, KxPlanSurfacesDlg::kFromEdit, &KxPlanSurfacesDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxPlanSurfacesDlg::kToEdit, &KxPlanSurfacesDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxPlanSurfacesDlg::kSuperElevation, &KxPlanSurfacesDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxPlanSurfacesDlg::kTextSize, &KxPlanSurfacesDlg::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxPlanSurfacesDlg::kStationsCheck, &KxPlanSurfacesDlg::OnFieldChanged)
    .onControl(kxm::CBN_SELCHANGE, KxPlanSurfacesDlg::kUnitBox, &KxPlanSurfacesDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxPlanSurfacesDlg::kCrossfallDecimals, &KxPlanSurfacesDlg::OnDecimals)
    .onControl(kxm::EN_CHANGE, KxPlanSurfacesDlg::kWidthDecimals, &KxPlanSurfacesDlg::OnDecimals)
    .onControl(kxm::BN_CLICKED, KxPlanSurfacesDlg::kLayerButton, &KxPlanSurfacesDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanSurfacesDlg::kDistinguishCheck, &KxPlanSurfacesDlg::OnDistinguish)
    .onControl(kxm::BN_CLICKED, KxPlanSurfacesDlg::kUseMaskCheck, &KxPlanSurfacesDlg::OnUseMask)
    .onControl(kxm::BN_CLICKED, KxPlanSurfacesDlg::kOptionsButton, &KxPlanSurfacesDlg::OnOptions);

// The plan settings are copied, so the caller's object stays as it is and the result has to be
// read with GetPlan. The project and the feedback are only referred to and must outlive the
// dialog. A null corner is remembered in m_hasCorner, because a QPoint of 0, 0 is also a valid
// place.
KxPlanSurfacesDlg::KxPlanSurfacesDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent,
                                     const KxPlanSettings& plan, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_pProject(project), m_corner(corner ? *corner : QPoint()),
      m_hasCorner(corner != nullptr), m_plan(plan), m_feedback(feedback)
{}

KxPlanSurfacesDlg::~KxPlanSurfacesDlg() = default;

void KxPlanSurfacesDlg::LoadSettings()
{
    // Starts from fresh defaults, so a second call does not carry over values of an earlier one.
    m_params = KxPlanSurfacesParams();
    kxplansettingsio::Load(kxplansurfacesdlg::Persist(), KxPlanSurfacesParams::kScope,
                           QString::fromUtf16(KxPlanSurfacesParams::kSection), m_params);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Takes the name as the layer table spells it. Without a table or a matching layer the stored
    // name stays.
    if (const KxLayer* layer = layers ? layers->GetLayer(m_params.layer, 0) : nullptr)
        m_params.layer = layer->GetName();
}

// The decimals, super-elevation and text height members of m_params serve two purposes: after
// LoadSettings they are the defaults for books, and from the first ShowRow on they are the buffer
// of the current row. The unit is missing here because UnitSel reads the box directly.
void KxPlanSurfacesDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFromEdit, m_from);
    kxw::DDX_Text(dx, kToEdit, m_to);
    kxw::DDX_Text(dx, kCrossfallDecimals, m_params.crossfallDecimals);
    kxw::DDX_Text(dx, kWidthDecimals, m_params.widthDecimals);
    kxw::DDX_Text(dx, kSuperElevation, m_params.superElevation);
    kxw::DDX_Text(dx, kTextSize, m_params.textSize);
    kxw::DDX_Check(dx, kStationsCheck, m_stations);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
    kxw::DDX_Check(dx, kUseMaskCheck, m_useMask);
    kxw::DDX_Text(dx, kMaskEdit, m_mask);
}

bool KxPlanSurfacesDlg::OnInitDialog()
{
    using namespace kxplansurfacesdlg;
    // While m_ready is false the handlers ignore the change notifications that filling the
    // controls sets off. Without this, half-filled fields would be written back into the list.
    m_ready = false;
    LoadSettings();
    // Without a usable stored size the dialog's present size is taken, so that SetSize below never
    // gets a zero or negative one from the settings.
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
    // From the plan only the entries for pavement books are taken; OnOK writes the same three
    // back.
    m_distinguish = m_plan.distinguish[KxPlanSettings::Surf];
    m_useMask = m_plan.useMask[KxPlanSettings::Surf];
    m_mask = m_plan.masks[KxPlanSettings::PavementMask];
    for (int spin : {int(kCrossfallSpin), int(kWidthSpin)})
        if (auto* control = GetDlgItemAs<kxw::SpinCtrl>(spin)) control->SetRange(0, 6);
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox)) {
        for (const QString& unit : kUnits.split(u'|'))
            box->AddString(unit);
        box->SetCurSel(0);
    }
    auto list = std::make_unique<KxListCtrl>();
    // m_pList is set only once the control exists. On failure it stays null and m_ready stays
    // false, which the handlers check.
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitle, m_params.factor);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    m_pList->AllowSelMenu(1, nullptr);
    m_pList->EnableEdit(kEdit, nullptr, 2, 1, 0);
    m_pList->ShowTooltips(&kTips, 1);
    // Must come before the first ShowRow: FillList takes the defaults from m_params, and ShowRow
    // overwrites them there with the values of one row.
    FillList();
    // The flags and the mask were set after the base class had initialised the dialog, so they are
    // brought into the controls here.
    UpdateData(false);
    Enable(kMaskEdit, m_useMask != 0);
    UpdateLayerButton();
    // Without a book m_row stays -1, and WriteRow then returns without touching the list.
    if (m_pList->GetItemCount() > 0) {
        m_pList->SetCurSel(0);
        ShowRow(0);
    }
    m_ready = true;
    return true;
}

// The order is that of the columns from CrossfallDecimalsColumn to StationsColumn, which are also
// fields 5 to 10 of the description. The two text settings are turned into numbers on the way.
std::array<double, 6> KxPlanSurfacesDlg::Defaults() const
{
    return {double(m_params.crossfallDecimals),  0.0, kxplansurfacesdlg::Number(m_params.superElevation),
            double(m_params.widthDecimals), kxplansurfacesdlg::Number(m_params.textSize), double(m_params.showStations)};
}

// Builds one row from each book's description. Column 0 shows the axis name, while field 0 of the
// description, the drawn flag, becomes the row's check mark; from column 1 on, column and field
// numbers agree. Without a project or profiles the list stays empty.
void KxPlanSurfacesDlg::FillList()
{
    using namespace kxplansurfacesdlg;
    KxProfiles* profiles = m_pProject ? m_pProject->GetProfiles() : nullptr;
    const std::int64_t count = profiles ? profiles->GetSurfaceCount() : 0;
    const std::array<double, 6> defaults = Defaults();
    for (std::int64_t i = 0; i < count; ++i) {
        KxPlanSurface* book = profiles->GetPlanSurface(i);
        if (!book) continue;
        const QStringList f = Fields(book->GetDrawInfo(defaults.data()));
        QStringList row{book->GetAxisName().trimmed()};
        // Fields 1 to 9 go unchanged into columns 1 to 9. Field 10 is a number in the book but an
        // "x" or nothing in the list, so it is converted separately below.
        row += f.mid(1, 9);
        row << (Int(f[10]) > 0 ? QStringLiteral("x") : QString());
        // The key is the book's index, not the row number. The two differ once a null book has
        // been skipped or the list is sorted: if book 1 is null, book 2 is inserted as row 1 with
        // key 2. OnOK finds the book again through this key.
        m_pList->InsertItem(m_pList->GetItemCount(), row.join(u'|'), std::uint64_t(i), Int(f[0]) != 0 ? 1 : 0);
    }
    m_pList->Sort(0, 0);
}

void KxPlanSurfacesDlg::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// A box without a selection reports a negative index, which counts as unit 0, as does a missing
// box.
int KxPlanSurfacesDlg::UnitSel() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox);
    return box ? std::max(0, box->GetCurSel()) : 0;
}

// Makes the row the current one and copies its cells through the members into the fields. A row
// outside the list is ignored and leaves the current row as it was. OnOK also uses this method to
// get a row's values into the members.
void KxPlanSurfacesDlg::ShowRow(int row)
{
    using namespace kxplansurfacesdlg;
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    // The former state is put back at the end instead of true, because OnInitDialog and OnOK call
    // this while notifications are still to be ignored.
    const bool ready = m_ready;
    m_ready = false;
    m_row = row;
    auto text = [&](int column) { return m_pList->GetItemText(row, column).trimmed(); };
    // Stations are shown with three decimals, whatever the cell holds: 100 becomes "100.000".
    m_from = QString::asprintf("%.3f", Number(text(FromColumn)));
    m_to = QString::asprintf("%.3f", Number(text(ToColumn)));
    m_params.crossfallDecimals = Int(text(CrossfallDecimalsColumn));
    m_params.superElevation = text(SuperElevationColumn);
    m_params.widthDecimals = Int(text(WidthDecimalsColumn));
    m_params.textSize = text(TextSizeColumn);
    // Only a lone "x" counts as set; other text typed into the cell clears the check box.
    m_stations = text(StationsColumn) == QStringLiteral("x") ? 1 : 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox)) box->SetCurSel(Int(text(UnitColumn)));
    UpdateData(false);
    m_ready = ready;
}

// Counterpart of ShowRow for the row in m_row. Callers clear m_ready first, since the changed
// cells are reported to OnItemChanged, which would otherwise load the row into the fields again
// while it is being written.
void KxPlanSurfacesDlg::WriteRow()
{
    if (!m_pList || m_row < 0 || m_row >= m_pList->GetItemCount()) return;
    // Has to run before the cells are built, because they copy the members that it fills from the
    // controls.
    UpdateData(true);
    const struct
    {
        int column;
        QString text;
    } cells[] = {{FromColumn, m_from},
                 {ToColumn, m_to},
                 {CrossfallDecimalsColumn, QString::number(m_params.crossfallDecimals)},
                 {UnitColumn, QString::number(UnitSel())},
                 {SuperElevationColumn, m_params.superElevation},
                 {WidthDecimalsColumn, QString::number(m_params.widthDecimals)},
                 {TextSizeColumn, m_params.textSize},
                 {StationsColumn, m_stations ? QStringLiteral("x") : QString()}};
    for (const auto& cell : cells)
        m_pList->SetItemText(m_row, cell.column, cell.text);
}

void KxPlanSurfacesDlg::OnFieldChanged()
{
    // Changes made by the program itself, as in ShowRow, arrive here too and are dropped.
    if (!m_ready) return;
    m_ready = false;
    WriteRow();
    m_ready = true;
}

// Limits both decimals fields to kMaxDecimals before the row is written: a typed 8 becomes 5. An
// empty or non-numeric text is left alone, so that the user can clear the field and go on typing.
void KxPlanSurfacesDlg::OnDecimals()
{
    if (!m_ready) return;
    // Setting the text below raises EN_CHANGE again; the cleared flag keeps this handler from
    // calling itself.
    m_ready = false;
    for (int id : {int(kCrossfallDecimals), int(kWidthDecimals)}) {
        kxw::Wnd* field = GetDlgItem(id);
        bool number = false;
        // With a missing field, number stays false, so the pointer is not used in the next line.
        const int value = field ? field->GetWindowText().trimmed().toInt(&number) : 0;
        if (number && value > kMaxDecimals) field->SetWindowText(QString::number(kMaxDecimals));
    }
    WriteRow();
    m_ready = true;
}

// Brings an edit made directly in the list into the fields. Changes to rows other than the current
// one are passed over; those rows reach the fields when they are clicked.
bool KxPlanSurfacesDlg::OnItemChanged(kxw::NMHDR*, kxw::LRESULT* result)
{
    if (result) *result = 0;
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (!m_ready || row < 0 || row != m_row) return false;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kUnitBox);
    const int units = box ? box->GetCount() : 0;
    // A unit number beyond the box is set to its last entry: with the four units a typed 7 becomes
    // 3. The correction is itself an item change, hence the cleared flag around it.
    if (kxplansurfacesdlg::Int(m_pList->GetItemText(row, UnitColumn)) >= units) {
        m_ready = false;
        m_pList->SetItemText(row, UnitColumn, QString::number(units - 1));
        m_ready = true;
    }
    ShowRow(row);
    return false;
}

kxw::LRESULT KxPlanSurfacesDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // lParam carries the address of the sending list, so clicks reported by other lists are
    // ignored.
    if (!m_ready || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click on the current row does not reload the fields, as they already follow it.
    if (click.row >= 0 && click.row != m_row) ShowRow(click.row);
    return 0;
}

void KxPlanSurfacesDlg::UpdateLayerButton()
{
    kxplanlayergroup::Show(*this, kLayerButton, kPreview, m_distinguish != 0, m_params.layer);
}

void KxPlanSurfacesDlg::OnLayer()
{
    // With layers told apart by alignment names the one layer is not in use, so there is nothing
    // to pick.
    if (m_distinguish) return;
    kxplanlayergroup::Pick(m_params.layer, m_feedback);
    UpdateLayerButton();
}

void KxPlanSurfacesDlg::OnDistinguish()
{
    if (!m_ready) return;
    // Reads just this check box instead of calling UpdateData, so the other members are not
    // touched. A result other than 1 counts as off.
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    UpdateLayerButton();
}

void KxPlanSurfacesDlg::OnUseMask()
{
    if (!m_ready) return;
    m_useMask = IsDlgButtonChecked(kUseMaskCheck) == 1 ? 1 : 0;
    Enable(kMaskEdit, m_useMask != 0);
}

void KxPlanSurfacesDlg::OnOptions()
{
    // UpdateData(false) below rewrites the fields, and the handlers must not take that for input.
    m_ready = false;
    // Fetches what has been typed, above all the mask, which no handler has picked up so far.
    // Without this the UpdateData(false) at the end would put the old text back.
    UpdateData(true);
    KxPlanOptionDlg options(this, KxPlanOptionDlg::SurfacesMode, m_plan, m_pProject, nullptr, nullptr);
    // The flags and mask are passed separately because m_plan still holds their values from the
    // opening; it gets the new ones only in OnOK.
    options.SetCallerValues(m_distinguish, m_useMask, &m_mask, 1);
    if (options.DoModal() == IDOK) {
        const KxPlanSettings& chosen = options.Settings();
        m_distinguish = chosen.distinguish[KxPlanSettings::Surf];
        m_useMask = chosen.useMask[KxPlanSettings::Surf];
        m_mask = chosen.masks[KxPlanSettings::PavementMask];
        options.WritePlanWide(m_plan);
    }
    UpdateData(false);
    m_ready = true;
    // The options may have changed both flags, so the controls that depend on them are brought up
    // to date. After a cancel this just repeats the present state.
    UpdateLayerButton();
    Enable(kMaskEdit, m_useMask != 0);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

// Writes the rows back to the books, then the settings, then the plan copy that the caller reads
// with GetPlan. Without a project or profiles the rows are skipped, but settings and plan are
// still kept.
void KxPlanSurfacesDlg::OnOK()
{
    using namespace kxplansurfacesdlg;
    m_ready = false;
    UpdateData(true);
    KxProfiles* profiles = m_pProject ? m_pProject->GetProfiles() : nullptr;
    for (int row = 0; m_pList && profiles && row < m_pList->GetItemCount(); ++row) {
        // Needed for two reasons: it sets m_stations, used in the description below, and it leaves
        // the values of the last row in m_params, from where Save stores them as the new defaults.
        ShowRow(row);
        KxPlanSurface* book = profiles->GetPlanSurface(std::int64_t(m_pList->GetKey(row)));
        if (!book) continue;
        auto text = [&](int column) { return m_pList->GetItemText(row, column).trimmed(); };
        // Puts the eleven fields together in the order FillList reads them. A checked row with 2
        // left lanes and 1 right lane from 0 to 1250 gives "1|2|1|0.000|1250.000|", and the second
        // part adds, say, "2|0|0.5|2|2.5|1". The first part ends in a bar because join places bars
        // only between its own items.
        book->SetMainDrawInfo(QString::asprintf("%d|%d|%d|%.3f|%.3f|", m_pList->GetCheck(row) == 1 ? 1 : 0,
                                                Int(text(LeftColumn)), Int(text(RightColumn)),
                                                Number(text(FromColumn)), Number(text(ToColumn))) +
                              QStringList{text(CrossfallDecimalsColumn), text(UnitColumn),
                                          text(SuperElevationColumn), text(WidthDecimalsColumn),
                                          text(TextSizeColumn), QString::number(m_stations)}
                                  .join(u'|'));
    }
    m_params.showStations = m_stations;
    const QSize size = GetDialogSizeForSave();
    m_params.width = size.width();
    m_params.height = size.height();
    if (m_pList) m_params.factor = m_pList->GetFactor();
    kxplansettingsio::Save(Persist(), KxPlanSurfacesParams::kScope, QString::fromUtf16(KxPlanSurfacesParams::kSection),
                           m_params, m_feedback);
    // The flags and the mask enter m_plan only here, so cancelling leaves them as they were at the
    // opening.
    m_plan.distinguish[KxPlanSettings::Surf] = m_distinguish;
    m_plan.useMask[KxPlanSettings::Surf] = m_useMask;
    m_plan.masks[KxPlanSettings::PavementMask] = m_mask;
    EndDialog(IDOK);
}
