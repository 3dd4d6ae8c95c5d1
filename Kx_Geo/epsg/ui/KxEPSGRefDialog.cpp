/*
 * Lets the user search the EPSG dataset for a projected system and hands the choice back as an
 * entry of the reference system table with its projection. A search fills m_rows and a list whose
 * keys are indices into it; selecting a line reads its details into m_selection and converts the
 * test point with them. OK runs the checks on that selection and the converted point before the
 * settings are stored and the dialog ends. GetResult and GetProjection then return what these
 * steps left.
 */
#include "epsg/ui/KxEPSGRefDialog.h"

#include "api/KxDatum.h"
#include "controls/ui/KxDegEdit.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "epsg/KxEpsgDatabase.h"
#include "epsg/ui/KxEPSGEllDialog.h"
#include "epsg/ui/KxEPSGProjDialog.h"
#include "epsg/ui/KxEPSGWGSParaDialog.h"
#include "files/KxFolders.h"
#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxWaitPane.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxepsgrefdialog
{
using D = KxEPSGRefDialog;
constexpr unsigned kPicture = 1085;
constexpr unsigned kColumnTitles = 25002;
constexpr unsigned kNoSelection = 25003;
constexpr unsigned kDatumUnsupported = 25004;
constexpr unsigned kProjectionUnsupported = 25005;
constexpr unsigned kOperationUnsupported = 25007;
constexpr unsigned kOutsideCrs = 25008;
constexpr unsigned kOutsideOperation = 25009;
constexpr unsigned kBuilding = 25010;
constexpr unsigned kSelectedText = 25011;
constexpr unsigned kDatumText = 25012;
constexpr unsigned kOperationText = 25013;
constexpr unsigned kNotConvertible = 25014;
constexpr unsigned kNoneSelected = 23263;
constexpr unsigned kSouthernLambert = 23625;
constexpr unsigned kMissingDatabase = 25015;
/// The wait pane is refreshed every that many list lines.
constexpr int kPaneStep = 3500;
constexpr int kMaxCriteria = 20;

struct EpsgString
{
    unsigned id;
    const char* text;
};
// In the questions the parts after '|' are the button labels. The placeholders must fit the
// arguments in kind and order: the unsupported operation takes the CRS code and then the operation
// code as %d, while the headings take a string as %s.
const EpsgString kStrings[] = {
    {25000, "ppm|Faktor"},
    {25001, "Altsek (+)|mgon (+)|mrad (+)|Altsek (-)|mgon (-)|mrad (-)"},
    {kColumnTitles, "CRS-Code|CRS-Name|Extent|Genauigkeit_WGS|Extent_ToWGS|Datum|Ellipsoid|Hauptmeridian|Projektion"},
    {kNoSelection, "Es wurde kein Referenzsystem ausgewählt."},
    {kDatumUnsupported, "Bei dem von Ihnen gewählten Koordinatensystem mit dem Code '%d' wird das dazugehörige Datum "
                        "(noch) nicht von ORTELA unterstützt."},
    {kProjectionUnsupported, "Bei dem von Ihnen gewählten Koordinatensystem mit dem Code '%d' wird die dazugehörige "
                             "Projektion (noch) nicht von ORTELA unterstützt."},
    {kOperationUnsupported,
     "Bei dem von Ihnen gewählten Koordinatensystem mit dem Code '%d' ist der 7-Parametersatz '%d' bezogen auf einen "
     "Transformationsweg, den ORTELA (noch) nicht unterstützt (z.B. NtV2, Affine Transformation,...). Die Parameter "
     "sind wahrscheinlich falsch!|&Akzeptieren|&Zurück"},
    {kOutsideCrs,
     "Das von Ihnen gewählte Koordinatensystem mit dem Code '%d' passt nicht mit den Koordinaten aus Ihrem "
     "Projektgebiet überein. Sind Sie sich sicher, dass Sie dieses Koordinatensystem trotzdem nutzen "
     "wollen?|&Akzeptieren|&Zurück"},
    {kOutsideOperation, "Bei dem von Ihnen gewählten Koordinatensystem mit dem Code '%d' passt der 7-Parametersatz "
                        "'%d' nicht mit den Koordinaten aus Ihrem Projektgebiet überein. Sind Sie sich sicher, dass "
                        "Sie diese WGS-Parameter nutzen wollen?|&Akzeptieren|&Zurück"},
    {kBuilding, "Aufbau der Referenzsystemliste..."},
    {kMissingDatabase, "Die EPSG-Datenbank '%s' wurde nicht gefunden."},
    {kSelectedText, "gewähltes Koordinatensystem (EPSG-Code: %s)"},
    {kDatumText, "Datum (EPSG-Code: %s)"},
    {kOperationText, "Transformation zu WGS84 (EPSG-Code: %s)"},
    {kNotConvertible, "Bei dem von Ihnen gewählten Koordinatensystem mit dem Code '%d' passt die Projektion nicht mit "
                      "den Koordinaten des Projektsgebiets zusammen. Sind Sie sich sicher, dass Sie diese Projektion "
                      "so nutzen wollen?|&Akzeptieren|&Zurück"},
    {kSouthernLambert, "Beachten Sie, dass das gewählte Koordinatensystem auf der Südhalbkugel liegt, aber die "
                       "EPSG-Projektionsmethode nur für die Nordhalbkugel angewendet werden sollte. Es kann zu Fehlern "
                       "bei der Südhalbkugel kommen."},
};

// The bounds count as inside: with west 6 and east 12, longitude 12 passes and 12.001 does not.
// Longitude comes first, then latitude, in degrees.
bool Inside(const EpsgExtent& box, double longitude, double latitude)
{
    return box.west <= longitude && longitude <= box.east && box.south <= latitude && latitude <= box.north;
}

/// The Lambert definitions that the EPSG methods only give for the northern hemisphere.
bool IsSouthernLambert(int code, const double p[6])
{
    if (code == 3) return p[2] < 0.0;
    // One southern value is enough, be it a standard parallel or the latitude of the false origin:
    // -30, 10 and 0 count as southern.
    if (code == 4) return p[0] < 0.0 || p[2] < 0.0 || p[5] < 0.0;
    return false;
}

void AngleRow(kxw::Dlg& d, int y, const char16_t* label, int first, int second)
{
    d.label(-1, label).at(7, y + 2, 60, 8);
    d.edit(first).at(70, y, 90, 12);
    d.edit(second).at(166, y, 90, 12);
}
} // namespace kxepsgrefdialog

KXW_REGISTER_RESOURCES(KxEPSGRefDialog)
{
    using D = KxEPSGRefDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxepsgrefdialog::EpsgString& s : kxepsgrefdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(int(D::kTemplateId), u"Referenzsystem (Datum) von EPSG-Code");
    d.font(u"Microsoft Sans Serif", 8).size(286, 266);
    d.label(D::kCriterionLabel, u"&Kriterium").at(7, 9, 40, 8);
    d.combo(D::kCriterion).at(50, 7, 150, 100);
    d.defButton(D::kSearch, u"&Suche...").at(204, 6, 50, 14);
    d.label(D::kCount, QString()).at(258, 9, 26, 8);
    // Only reserves the place and the id; CreateControls puts the list there. The note below has
    // the same rectangle, and ShowListOrNote shows one of the two.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 24, 272, 90);
    d.label(D::kNoRows, u"Zu dem gewählten Parametern gibt es kein EPSG-Referenzsystem.").at(7, 24, 272, 90);
    d.label(D::kSelected, QString()).at(7, 118, 272, 8);
    d.label(D::kCrsName, QString()).at(7, 128, 272, 8);
    d.label(D::kCrsExtent, QString()).at(7, 138, 272, 8);
    d.label(D::kDatum, QString()).at(7, 150, 180, 8);
    d.button(D::kEllipsoid, u"&Ellipsoid...").at(190, 148, 89, 14);
    d.label(-1, u"Projektion").at(7, 166, 180, 8);
    d.button(D::kProjection, u"&Projektion...").at(190, 164, 89, 14);
    d.label(D::kOperation, QString()).at(7, 182, 180, 8);
    d.button(D::kParameters, u"&7-Paramater...").at(190, 180, 89, 14);
    d.label(-1, u"Projiziert").at(7, 200, 60, 8);
    d.edit(D::kEast).at(70, 198, 90, 12);
    d.edit(D::kNorth).at(166, 198, 90, 12);
    kxepsgrefdialog::AngleRow(d, 214, u"Geographisch", D::kLongitude, D::kLatitude);
    kxepsgrefdialog::AngleRow(d, 230, u"WGS 84", D::kWgsLongitude, D::kWgsLatitude);
    d.defButton(IDOK, u"OK").at(176, 248, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(229, 248, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxEPSGRefDialog, KxDialog)
    .onCommand(KxEPSGRefDialog::kSearch, &KxEPSGRefDialog::OnSearch)
    .onCommand(KxEPSGRefDialog::kEllipsoid, &KxEPSGRefDialog::OnEllipsoid)
    .onCommand(KxEPSGRefDialog::kProjection, &KxEPSGRefDialog::OnProjectionDetails)
    .onCommand(KxEPSGRefDialog::kParameters, &KxEPSGRefDialog::OnParameters)
    .on(kxm::ListClick, &KxEPSGRefDialog::OnListClick);

// The point holds longitude and latitude if pointIsWgs is set, else easting and northing in the
// system to be chosen. codes[0] is the CRS to preselect, looked up only when positive, and
// codes[1] the operation that picks the row among its results.
KxEPSGRefDialog::KxEPSGRefDialog(KxRefSystems& table, const double point[2], int pointIsWgs, const int codes[2],
                                 std::optional<QPoint> position, kxw::Wnd* parent, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_table(table), m_feedback(feedback), m_point{point[0], point[1]},
      m_pointIsWgs(pointIsWgs), m_preset{codes[0], codes[1]}, m_position(position)
{}

KxEPSGRefDialog::~KxEPSGRefDialog()
{
    // The list is absent when its creation failed or the dialog was never opened.
    if (m_list) m_list->DeleteAllItems();
}

QString KxEPSGRefDialog::DatabasePath() const
{
    // A path set in m_path has priority over the data folder. Without a folder service the result
    // is empty, which DatabaseFound treats like a file that does not exist.
    if (!m_path.isEmpty()) return m_path;
    KxFolders* folders = KxServices::Get().GetFolders();
    return folders ? folders->GetDatFolder(1) + QStringLiteral("EPSG.mdb") : QString();
}

bool KxEPSGRefDialog::OnInitDialog()
{
    if (m_position) SetTopLeft(m_position->x(), m_position->y(), nullptr);
    // Loaded before CreateControls, which applies the column widths and the earlier criteria.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("COLWIDTH"), &m_columnWidths);
    LoadINI(QStringLiteral("CRITERIAS"), &m_criteria);
    LoadINI(1, QStringLiteral("EPSGRefDialog"));
    KxDialog::OnInitDialog();
    if (!CreateControls()) return false;
    // The dialog stays open so that the note can be read; a later search tests for the file again.
    if (!DatabaseFound()) return true;
    if (m_preset[0] > 0) PresetSelection();
    UpdateSelection();
    return true;
}

bool KxEPSGRefDialog::DatabaseFound()
{
    const QString path = DatabasePath();
    if (QFileInfo::exists(path)) return true;
    // Without the file no search can find a system: the note says so instead of "there is no such system".
    const QString text = kxw::Format(kxrefsys::Text(kxepsgrefdialog::kMissingDatabase), path);
    SetTextOf(kNoRows, text);
    m_feedback.Ask(kxrefsys::Module(), kTemplateId, kxepsgrefdialog::kPicture, 0, kxepsgrefdialog::kMissingDatabase,
                   path);
    return false;
}

bool KxEPSGRefDialog::CreateControls()
{
    m_criterion = std::make_unique<KxEditBox>();
    m_criterion->Create(unsigned(kCriterion), this);
    m_criterion->SetAllLabels(m_criteria, kxepsgrefdialog::kMaxCriteria, 0);
    // The order must match the ids in ShowAngle, which uses the same index into m_angles.
    const int angleIds[] = {kLongitude, kLatitude, kWgsLongitude, kWgsLatitude};
    for (int i = 0; i < 4; ++i) {
        m_angles[i] = std::make_unique<KxDegEdit>();
        kxw::DataExchange dx(this, false);
        DDX_Control(dx, angleIds[i], *m_angles[i]);
        m_angles[i]->SetReadOnly(true);
        m_angles[i]->ShowCombo();
    }
    for (const int id : {int(kEast), int(kNorth)})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(true);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        // A null m_list is what the destructor, SelectedRow and ShowListOrNote test for.
        m_list.reset();
        return false;
    }
    m_list->SetTitle(kxrefsys::Text(kxepsgrefdialog::kColumnTitles), 1.0);
    m_list->SetDisplayStyle(1);
    m_list->SetListMode(0, 0);
    m_list->SetColumnWidths(m_columnWidths);
    m_list->ShowTooltips(nullptr, 1);
    // CRS code (0) and accuracy (3) are the two numeric columns and get mode 3, the text columns
    // mode 1.
    for (int column = 0; column < m_list->GetColumnCount(); ++column)
        m_list->SetSortModus(column, column == 0 || column == 3 ? 3u : 1u, 1);
    ShowListOrNote();
    return true;
}

void KxEPSGRefDialog::PresetSelection()
{
    // The code goes through the criterion box because BuildList takes its criterion from there;
    // the user also sees what was searched.
    m_criterion->SetWindowText(QString::number(m_preset[0]));
    BuildList();
    KxEpsgDatabase db(DatabasePath());
    if (!db.IsOpen()) return;
    // The loop runs to the end, so of several rows with the same operation the last one wins. An
    // empty operation code converts to 0 and matches a preset of 0, which stands for a system
    // without transformation.
    int found = -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        QString operation = m_rows[i].opCode;
        int supported = 1;
        // Resolved as in KxEpsgSelection::Read, since the preset is compared with the kind of code
        // that GetResult hands out, not with the concatenated one.
        if (m_rows[i].opType == u"concatenated operation")
            operation = db.Objects().ResolveConcatenated(operation, &supported);
        if (operation.toInt() == m_preset[1]) found = int(i);
    }
    // The value found is an index into m_rows, not a list line, because the list has been sorted.
    // Without a match the first line stays selected.
    if (found >= 0) m_list->SetCurSel(m_list->SeekIndexOfKey(std::uint64_t(found)));
}

void KxEPSGRefDialog::OnSearch()
{
    m_criterion->SetAllLabels(m_criterion->GetAllLabels(), kxepsgrefdialog::kMaxCriteria, 0);
    if (!DatabaseFound()) return;
    BuildList();
    UpdateSelection();
}

void KxEPSGRefDialog::BuildList()
{
    KxWaitPane pane(kxrefsys::Text(kxepsgrefdialog::kBuilding), this, -1, 0);
    pane.ShowProcess(kxrefsys::Text(kxepsgrefdialog::kBuilding));
    pane.ShowProcess(0.0);
    // QueryCrsRows appends, so the old rows must go first. The list is emptied with them, as its
    // keys are indices into m_rows.
    m_rows.clear();
    m_list->DeleteAllItems();
    pane.ShowProcess(10.0);
    int cancelled = 0;
    {
        KxEpsgDatabase db(DatabasePath());
        if (db.IsOpen()) {
            db.Search().QueryCrsRows(m_criterion->GetWindowText().trimmed(), m_rows);
            pane.ShowProcess(25.0);
            const int n = int(m_rows.size());
            for (int i = 0; i < n && !cancelled; ++i) {
                // The loop covers the last 75 percent of the bar: with 7000 rows it is set to 25
                // at row 0 and to 62.5 at row 3500. A false from ShowProcess means cancelled; the
                // lines inserted so far stay.
                if (i % kxepsgrefdialog::kPaneStep == 0 && !pane.ShowProcess(25.0 + 75.0 * i / n)) {
                    cancelled = 1;
                    break;
                }
                const EpsgCrsRow& r = m_rows[size_t(i)];
                // The nine fields follow the order of kColumnTitles; OrderList builds its lines
                // the same way and has to change with this one.
                m_list->InsertItem(m_list->GetItemCount(),
                                   QStringList{r.crsCode, r.crsName, r.crsExtent, r.opAccuracy, r.opExtent, r.datumName,
                                               r.ellipsoidName, r.primeMeridian, r.projection}
                                       .join(u'|'),
                                   std::uint64_t(i));
            }
        }
    }
    // A cancelled list keeps the order of the query.
    if (!cancelled) OrderList();
    ShowListOrNote();
    if (m_list->GetItemCount() > 0) m_list->SetCurSel(0);
    SetTextOf(kCount, kxw::Format(QStringLiteral("%i (CRS)"), m_list->GetItemCount()));
}

// Ordered by CRS code and, within one code, by accuracy, both as numbers.
void KxEPSGRefDialog::OrderList()
{
    // Only the keys are sorted, and the list is refilled from them. m_rows keeps its order, so
    // every key still finds its row.
    std::vector<std::uint64_t> keys;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        keys.push_back(m_list->GetKey(row));
    std::stable_sort(keys.begin(), keys.end(), [this](std::uint64_t a, std::uint64_t b) {
        const EpsgCrsRow &x = m_rows[size_t(a)], &y = m_rows[size_t(b)];
        // As numbers 2000 comes before 10000, which a text comparison would reverse. An empty
        // accuracy converts to 0 and therefore comes first within its code, and equal pairs keep
        // their order through the stable sort.
        const double cx = x.crsCode.toDouble(), cy = y.crsCode.toDouble();
        if (cx != cy) return cx < cy;
        return x.opAccuracy.toDouble() < y.opAccuracy.toDouble();
    });
    m_list->DeleteAllItems();
    for (size_t i = 0; i < keys.size(); ++i) {
        const EpsgCrsRow& r = m_rows[size_t(keys[i])];
        m_list->InsertItem(int(i),
                           QStringList{r.crsCode, r.crsName, r.crsExtent, r.opAccuracy, r.opExtent, r.datumName,
                                       r.ellipsoidName, r.primeMeridian, r.projection}
                               .join(u'|'),
                           keys[i]);
    }
}

void KxEPSGRefDialog::ShowListOrNote()
{
    const bool rows = m_list && m_list->GetItemCount() > 0;
    if (m_list) m_list->ShowWindow(rows ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* note = GetDlgItem(kNoRows)) note->ShowWindow(rows ? kxm::SW_HIDE : kxm::SW_SHOW);
}

const EpsgCrsRow* KxEPSGRefDialog::SelectedRow() const
{
    if (!m_list || m_list->GetItemCount() == 0) return nullptr;
    const int row = m_list->GetCurSel();
    if (row < 0) return nullptr;
    // Goes by key, since the line number says nothing about the position in m_rows after sorting.
    // The pointer holds only until the next BuildList clears the rows.
    const std::uint64_t key = m_list->GetKey(row);
    return key < m_rows.size() ? &m_rows[size_t(key)] : nullptr;
}

kxw::LRESULT KxEPSGRefDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    UpdateSelection();
    return 0;
}

void KxEPSGRefDialog::ClearSelection()
{
    // A fresh selection has all support flags at 0, which makes UpdateSelection disable the three
    // detail buttons.
    m_selection = KxEpsgSelection();
    m_selection.datumName = kxrefsys::Text(kxepsgrefdialog::kNoneSelected);
    m_hasSelection = false;
    m_hasWgs = false;
    for (const int id : {int(kSelected), int(kCrsName), int(kCrsExtent), int(kDatum), int(kOperation)})
        SetTextOf(id, QString());
    SetTextOf(kDatum, m_selection.datumName);
}

void KxEPSGRefDialog::UpdateSelection()
{
    const EpsgCrsRow* row = SelectedRow();
    if (!row) {
        ClearSelection();
    } else {
        // Read does not reset every field, so nothing of the previous row may remain. If the
        // database does not open, the flags stay 0 and the buttons are disabled.
        m_selection = KxEpsgSelection();
        KxEpsgDatabase db(DatabasePath());
        if (db.IsOpen()) m_selection.Read(db, *row);
        m_hasSelection = true;
        ShowSelectionTexts(*row);
        ShowTestPoint();
    }
    if (kxw::Wnd* w = GetDlgItem(kEllipsoid)) w->EnableWindow(m_selection.datumSupported);
    if (kxw::Wnd* w = GetDlgItem(kProjection)) w->EnableWindow(m_selection.projectionSupported);
    if (kxw::Wnd* w = GetDlgItem(kParameters)) w->EnableWindow(m_selection.operationSupported);
}

void KxEPSGRefDialog::ShowSelectionTexts(const EpsgCrsRow& row)
{
    const EpsgExtent& box = m_selection.crsBox;
    SetTextOf(kSelected, kxw::Format(kxrefsys::Text(kxepsgrefdialog::kSelectedText), row.crsCode));
    SetTextOf(kCrsName, row.crsName);
    SetTextOf(kCrsExtent, kxw::Format(QStringLiteral("%s, East: %.2f°, West: %.2f°, North: %.2f°, South: %.2f°"),
                                      box.name, box.east, box.west, box.north, box.south));
    SetTextOf(kDatum, kxw::Format(kxrefsys::Text(kxepsgrefdialog::kDatumText), row.datumCode));
    // Shows the resolved operation, which for a concatenated one may differ from the code in the
    // row.
    SetTextOf(kOperation,
              kxw::Format(kxrefsys::Text(kxepsgrefdialog::kOperationText), QString::number(m_selection.operationCode)));
    SetTextOf(kEllipsoid, m_selection.ellipsoidName + QStringLiteral("..."));
    SetTextOf(kProjection, m_selection.projectionName + QStringLiteral("..."));
}

KxRefSystem* KxEPSGRefDialog::ObtainSystem(bool showMessage)
{
    // m_selection must have been read by now. ShowTestPoint calls this silently while the user
    // browses, CheckSelection with messages on OK.
    const KxDatumSystem values = m_selection.GetSystem();
    m_table.Load();
    return m_table.AddSystem(values.name, values.ellipsoidName, m_selection.shifts, m_selection.rotations,
                             m_selection.scale, nullptr, showMessage);
}

bool KxEPSGRefDialog::ConvertTestPoint(double grid[3], double geo[3], double wgs[3])
{
    if (m_selection.projectionCode < 0) return false;
    KxDatum datum;
    // The table's entry, when there is one, is used instead of the selection, so the test point is
    // converted with the values the caller gets.
    const KxDatumSystem values = m_result ? KxRefSysTableLink::ValuesOf(*m_result) : m_selection.GetSystem();
    if (!datum.SetParams(values, m_selection.projectionCode, m_selection.p)) return false;
    const KxDatum::Ellipsoid wgsEllipsoid = KxDatum::GetWgsEllipsoid();
    // The second eccentricity squared, (a² - b²) / b², written with the flattening; for f = 1 /
    // 298.257223563 it is about 0.00673950.
    const double wgsEccSq = (2.0 - wgsEllipsoid.f) * wgsEllipsoid.f / ((1.0 - wgsEllipsoid.f) * (1.0 - wgsEllipsoid.f));
    double cartesian[3] = {};
    int ok = 1;
    // From WGS 84 the way is geocentric, grid, geographic. The arguments 1 and -1 of
    // GeoToCartesian and 1 and 0 of TerrestrialToWgs select the direction.
    if (m_pointIsWgs) {
        wgs[0] = m_point[0], wgs[1] = m_point[1], wgs[2] = 0.0;
        if (!KxDatum::GeoToCartesian(wgs, cartesian, wgsEllipsoid.a, wgsEccSq, 1)) return false;
        if (!datum.TerrestrialToWgs(grid, cartesian, 0, 0, &ok) || !ok) return false;
        return datum.TerrestrialToGeo(grid, geo, 1, 0, &ok) && ok;
    }
    // From the grid both results start at the same point: geo directly, wgs by way of geocentric
    // coordinates. Each step in the datum must succeed by its return value and by ok; on failure
    // the arrays may be partly filled and must not be shown.
    grid[0] = m_point[0], grid[1] = m_point[1], grid[2] = 0.0;
    if (!datum.TerrestrialToGeo(grid, geo, 1, 0, &ok) || !ok) return false;
    if (!datum.TerrestrialToWgs(grid, cartesian, 1, 0, &ok) || !ok) return false;
    return KxDatum::GeoToCartesian(wgs, cartesian, wgsEllipsoid.a, wgsEccSq, -1) != 0;
}

void KxEPSGRefDialog::ShowTestPoint()
{
    // Has to precede ConvertTestPoint, which reads m_result.
    m_result = ObtainSystem(false);
    double grid[3] = {}, geo[3] = {}, wgs[3] = {};
    const bool converted = ConvertTestPoint(grid, geo, wgs);
    // Accepting goes on with empty fields and m_hasWgs false, so CheckExtents later has nothing to
    // test.
    if (!converted && !Confirmed(m_feedback.Ask(kxrefsys::Module(), kTemplateId, kxepsgrefdialog::kPicture, 0,
                                                kxepsgrefdialog::kNotConvertible, m_selection.crsCode)))
        return;
    m_hasWgs = converted;
    if (converted) m_wgs[0] = wgs[0], m_wgs[1] = wgs[1];
    SetTextOf(kEast, converted ? FormatDouble(grid[0], 3) : QString());
    SetTextOf(kNorth, converted ? FormatDouble(grid[1], 3) : QString());
    // The value 1e100 marks an angle that does not exist; ShowAngle empties the field for anything
    // above 1e99.
    ShowAngle(kLongitude, converted ? KxDatum::ModifyWestTurn(geo[0]) : 1e100);
    ShowAngle(kLatitude, converted ? geo[1] : 1e100);
    ShowAngle(kWgsLongitude, converted ? KxDatum::ModifyWestTurn(wgs[0]) : 1e100);
    ShowAngle(kWgsLatitude, converted ? wgs[1] : 1e100);
}

void KxEPSGRefDialog::ShowAngle(int id, double degrees)
{
    const int ids[] = {kLongitude, kLatitude, kWgsLongitude, kWgsLatitude};
    for (int i = 0; i < 4; ++i) {
        if (ids[i] != id || !m_angles[i]) continue;
        if (degrees > 1e99)
            m_angles[i]->SetWindowText(QString());
        else
            m_angles[i]->SetAngle(degrees, 1u, 9u);
    }
}

void KxEPSGRefDialog::OnEllipsoid()
{
    if (!m_selection.datumSupported) return;
    // Lives until DoModal returns, as the dialog keeps only a reference.
    KxEllipsoid ellipsoid;
    ellipsoid.SetName(m_selection.ellipsoidName);
    ellipsoid.SetMajorAxis(m_selection.semiMajor);
    // The selection holds the inverse, the ellipsoid wants the flattening itself: 250 gives 0.004,
    // and 0 stays 0 for a sphere.
    ellipsoid.SetFlattening(m_selection.inverseFlattening > 0.0 ? 1.0 / m_selection.inverseFlattening : 0.0);
    const EpsgCrsRow* row = SelectedRow();
    KxEPSGEllDialog dialog(ellipsoid, row ? row->datumCode : QString(), m_selection.ellipsoidName,
                           m_selection.primeMeridianText, m_selection.datumBox, this);
    dialog.DoModal();
}

void KxEPSGRefDialog::OnProjectionDetails()
{
    if (!m_selection.projectionSupported) return;
    // A conversion can be readable and yet be none of the program's projections; code 7 then shows
    // the dialog without parameter rows.
    KxEPSGProjDialog dialog(m_selection.projectionCode < 0 ? 7 : m_selection.projectionCode, m_selection.p, this);
    dialog.DoModal();
}

void KxEPSGRefDialog::OnParameters()
{
    if (!m_selection.operationSupported) return;
    KxEPSGWGSParaDialog dialog(m_selection.shifts, m_selection.rotations, m_selection.scale,
                               QString::number(m_selection.operationCode), m_selection.operationInfo,
                               m_selection.operationBox, this);
    dialog.DoModal();
}

void KxEPSGRefDialog::OnOK()
{
    // A refusal or a declined question leaves the dialog open and the settings unsaved.
    if (!CheckSelection()) return;
    StoreSettings();
    EndDialog(IDOK);
}

bool KxEPSGRefDialog::CheckSelection()
{
    using namespace kxepsgrefdialog;
    const QString& module = kxrefsys::Module();
    if (!m_hasSelection) {
        m_feedback.Ask(module, kTemplateId, kPicture, 0, kNoSelection);
        return false;
    }
    const int crs = m_selection.crsCode;
    if (!m_selection.datumSupported) {
        m_feedback.Ask(module, kTemplateId, kPicture, 0, kDatumUnsupported, crs);
        return false;
    }
    if (!m_selection.projectionSupported) {
        m_feedback.Ask(module, kTemplateId, kPicture, 0, kProjectionUnsupported, crs);
        return false;
    }
    // The user may go on with an unsupported operation; its seven parameters are then zero, as
    // Read has cleared them.
    if (!m_selection.operationSupported &&
        !Confirmed(
            m_feedback.Ask(module, kTemplateId, kPicture, 0, kOperationUnsupported, crs, m_selection.operationCode)))
        return false;
    // Comes after the refusals above, so a rejected selection raises no messages about the table.
    // Without an entry there is nothing to hand back.
    m_result = ObtainSystem(true);
    if (!m_result) return false;
    // Only a notice: the answer is not used and the checks go on.
    if (IsSouthernLambert(m_selection.projectionCode, m_selection.p))
        m_feedback.Ask(module, kTemplateId, kPicture, 0, kSouthernLambert);
    return CheckExtents();
}

bool KxEPSGRefDialog::CheckExtents()
{
    using namespace kxepsgrefdialog;
    // The test needs a converted grid point; a point given in WGS 84 or one that did not convert
    // passes without a question.
    if (m_pointIsWgs || !m_hasWgs) return true;
    const QString& module = kxrefsys::Module();
    const int crs = m_selection.crsCode;
    if (!Inside(m_selection.crsBox, m_wgs[0], m_wgs[1]) &&
        !Confirmed(m_feedback.Ask(module, kTemplateId, kPicture, 0, kOutsideCrs, crs)))
        return false;
    // A system on WGS 84 itself has no transformation and so no extent of one to test.
    if (m_selection.operationCode != 0 && !Inside(m_selection.operationBox, m_wgs[0], m_wgs[1]) &&
        !Confirmed(m_feedback.Ask(module, kTemplateId, kPicture, 0, kOutsideOperation, crs, m_selection.operationCode)))
        return false;
    return true;
}

void KxEPSGRefDialog::StoreSettings()
{
    // The members must hold the current state before SaveINI; they are the ones LoadINI received
    // in OnInitDialog.
    const QRect frame = GetWindowRect();
    m_width = frame.width();
    m_height = frame.height();
    m_columnWidths = m_list->GetColumnWidths();
    m_criteria = m_criterion->GetAllLabels();
    SaveINI(1);
}

KxRefSystem* KxEPSGRefDialog::GetResult(int codes[2]) const
{
    // Both codes can be passed to the constructor again to preselect the system. The operation
    // code is 0 for a system without transformation.
    codes[0] = m_selection.crsCode;
    codes[1] = m_selection.operationCode;
    return m_result;
}

// None of the three pointers may be null, and p needs room for six values. The code can be -1 for
// a projection the program does not have.
void KxEPSGRefDialog::GetProjection(double* stripOrigin, int* code, double p[6]) const
{
    *stripOrigin = m_selection.stripOrigin;
    *code = m_selection.projectionCode;
    std::copy(m_selection.p, m_selection.p + 6, p);
}
