/*
 * Edits one lane of a pavement book as a table of stations with width, crossfall and roundings,
 * filled by hand or by picks in the drawing. The fields are read into members, FieldRow makes a
 * table row of them and UpdateRow stores it; the lane itself, a copy, is rewritten in OnOK and
 * fetched through TakeLane. m_notify guards the handlers: code that fills the fields sets it to 0
 * and then restores it, so its writes do not count as entries. m_unit and m_rounding say how the
 * table's texts are read, so a switch converts texts and variable together.
 */
#include "surface/ui/KxLaneDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxisIntersections.h"
#include "axis/KxAxisSheet.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "surface/KxLaneTable.h"
#include "surface/KxSurface.h"
#include "surface/ui/KxShoulderDialog.h"
#include "surface/ui/KxSurfElevOriginDialog.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QAction>
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kxlanedialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kLeftPress = 1;
/// Flags of the questions: the second button is the default; with a warning beep as well.
constexpr unsigned kSecondDefault = 10;
constexpr unsigned kSecondDefaultBeep = 11;
/// The width of a kerb's points (m).
const QString kKerbWidth = QStringLiteral("0.001");
/// Plan clicks find a station within this many times the book's largest widths.
constexpr double kClickReach = 1.5;
/// The circle at the current row (pixels).
constexpr int kMarkRadius = 5;
/// The band of the table, which takes the height the dialog gains, and the least size (dialog units).
constexpr std::size_t kTableBand = 4;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 200;
/// The table's rows import from and export to text files.
constexpr unsigned kImportExport = 3;
/// The chords (m) of the alignment's drawing stations under a lane.
constexpr double kDrawChord = 0.001;
/// The tool bar: one check button of 16 x 15 pixels, flat, with tool tips.
constexpr int kBarImageWidth = 16;
constexpr int kBarImageHeight = 15;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;

/// A polyline with a pick arrow.
QImage PickImage()
{
    QImage image(kBarImageWidth, kBarImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 2));
    painter.drawPolyline(QPolygon({QPoint(1, 12), QPoint(6, 6), QPoint(10, 9), QPoint(14, 2)}));
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(9, 14, 13, 10);
    return image;
}

/// Radii below this are none when written as radii.
constexpr double kNoRadius = 1e-12;

void Warn()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
}

QString Part(unsigned id, int part)
{
    // Parts count from 0; a part the string does not have comes back empty, as QString::section
    // defines.
    return kxw::LoadString(id).section(u'|', part, part);
}

/// The titles of the string with the fourth one replaced (empty: kept).
QString Titles(unsigned id, const QString& fourth)
{
    QStringList titles = kxw::LoadString(id).split(u'|');
    if (!fourth.isEmpty() && titles.size() > KxLaneTable::kCrossfall) titles[KxLaneTable::kCrossfall] = fourth;
    return titles.join(u'|');
}

/// The index one step nearer the alignment on the same side, in integers (0 for lanes 1 and -1).
int InnerIndex(int index)
{
    // Multiplying before dividing keeps the integer result exact: index -3 gives -3 * 2 / 3 = -2,
    // index 1 gives 1 * 0 / 1 = 0. Dividing first would truncate 2 / 3 to 0.
    return index == 0 ? 0 : index * (std::abs(index) - 1) / std::abs(index);
}

/// The signed offset (m) of the lane's inner edge at the station.
double InnerOffset(const KxSurface& book, int index, double station)
{
    // Lanes 1 and -1 begin at the alignment itself, at offset 0. A lane further out begins where
    // its inner neighbour ends, so its inner edge moves with the neighbour's width along the road.
    const int inner = InnerIndex(index);
    return inner == 0 ? 0.0 : book.GetOffset(station, inner, 0);
}

/// The answers of the pick questions: the points of the picked object, stations along it, stations of the book.
constexpr std::int64_t kTakeOwnPoints = 1;
// The second button of kAxisQuestion and kLineQuestion; kStationsOnBook is the third. CatchAxis
// and CatchLine branch on these values, so the order of the buttons in both texts has to stay.
constexpr std::int64_t kStationsOnPicked = -2;
constexpr std::int64_t kStationsOnBook = -3;
/// The perpendiculars of the book's alignment reach this far to either side (m).
constexpr double kCrossReach = 100.0;
/// A crossing counts when its foot on the book's alignment lies this near the station asked for (m).
constexpr double kCrossStationTolerance = 0.001;
/// Height of a point that has none.
constexpr double kNoHeight = 1e100;

bool IsLineFull3D(const KxProject& project, std::int64_t line)
{
    // Bit 4 of a vertex's validity stands for its height. One vertex without it makes the whole
    // line count as incomplete, and CatchLine then asks before going on; a line without vertices
    // passes as complete.
    for (std::int64_t n = 0; n < project.GetLineVertexCount(line); ++n)
        if (!(project.GetPointValidity(project.GetLineVertex(line, n)) & 4)) return false;
    return true;
}

/// The alignment's points at offset 0 at the stations it can place (with `kinks` also where it answers -5 at a
/// kink), each with its elevation there or none.
std::vector<KxPoint3D> LanePointsAtStations(const KxAxis& axis, const std::vector<double>& stations, bool kinks)
{
    std::vector<KxPoint3D> points;
    for (const double station : stations) {
        double x = 0.0, y = 0.0, z = 0.0, direction[4] = {};
        // A negative answer drops the station, so the result can be shorter than the list asked
        // for.
        const int at = axis.GetPosition(station, 0.0, &x, &y, direction, 1);
        if (at < 0 && !(kinks && at == -5)) continue;
        // A point without elevation carries kNoHeight rather than 0, so that AddCapturedPoints,
        // which asks ValidZ, leaves its crossfall empty instead of computing one from a false
        // height.
        points.emplace_back(x, y, axis.GetElevation(station, &z) == 1 ? z : kNoHeight);
    }
    return points;
}

/// Where the perpendiculars of the book's alignment at the stations (ascending) cross the other alignment, each
/// point kept only when its foot on the book's alignment is the station it was asked for. False when nothing
/// crosses.
bool LaneCrossingPoints(const KxAxis& book, const KxAxis& other, const std::vector<double>& stations,
                        std::vector<KxPoint3D>& points)
{
    KxDoubleArray asked;
    for (const double station : stations)
        asked.InsertAt(asked.GetSize(), station);
    std::vector<KxAxisCrossPoint> own, crossings;
    KxDoubleArray crossingStations;
    // The perpendiculars end 100 m to either side, so an alignment further off gives no crossing
    // at that station. A result below 1 is answered with false, and the pick then ends without
    // touching the table.
    if (book.IntersectOrtho(other, asked, -kCrossReach, kCrossReach, own, crossings, crossingStations, 0, 0.0, 0.0) <
        1)
        return false;
    double first = 0.0, last = 0.0, result[2] = {};
    book.GetMinMaxStation(&first, &last, 1);
    for (const KxAxisCrossPoint& q : crossings) {
        // The crossing is projected back onto the book's alignment, because AddCapturedPoints
        // later derives station and offset from the position alone. In a bend the foot can lie at
        // another station than the one the perpendicular started from, and the row would then
        // stand at a station nobody asked for.
        if (book.GetStation(q.east, q.north, first, last, -100000.0, 100000.0, result, nullptr) == 0) continue;
        // lower_bound finds the first asked station not below the foot, so the near one is either
        // this or the one before it. With 10 and 20 asked, a foot at 19.9995 matches 20 directly;
        // a foot at 20.0004 reaches the end of the list and matches 20 as the predecessor.
        const auto above = std::lower_bound(stations.begin(), stations.end(), result[1]);
        const bool near = (above != stations.end() && *above - result[1] <= kCrossStationTolerance) ||
                          (above != stations.begin() && result[1] - *(above - 1) <= kCrossStationTolerance);
        if (near) points.emplace_back(q.east, q.north, q.height);
    }
    return true;
}
} // namespace kxlanedialog

KXW_REGISTER_RESOURCES(KxLaneDialog)
{
    using D = KxLaneDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, int(id), QString::fromUtf8(text)); };
    add(D::kCaptionText, "Spur %s");
    // Titles and prompts hold one part per table column, in the column order of KxLaneTable.
    // Titles() can replace the fourth part by the short name of the entry unit.
    add(D::kRadiusTitles, "Station            |Breite      |Radius|Querneigung  |Radius");
    add(D::kRadiusPrompts, "Station (m)|Breite (m)|Radius (m)|Querneigung(%)|Radius (m)");
    add(D::kTangentTitles, "Station            |Breite      |Tangentenlänge|Querneigung|Tangentenlänge");
    add(D::kTangentPrompts, "Station (m)|Breite (m)|Tangentenlänge (m)|Querneigung(%)|Tangentenlänge (m)");
    add(D::kManyChangesText, "Sie haben mehr als %d Stationen eingegeben oder gelöscht.\n\nWollen Sie Ihre Änderungen "
                             "verlieren?|Ja|Nein");
    add(D::kEndsText, "Die erste und die letzte Station müssen Breite und Querneigung enthalten.");
    add(D::kNextTip, "Nächster Eintrag");
    add(D::kRisesLeftText, "Steigt nach links");
    add(D::kRisesRightText, "Steigt nach rechts");
    // The place in this list is the unit number: the combo box selection goes unchanged to
    // ChangeUnit and from there to KxLaneTable. Reordering the texts would change the meaning of
    // the table's values and of the stored ENTRY setting.
    add(D::kUnitTexts, "Querneigung in %|Neigung 1 : x|Tangens Neigungswinkel|Höhenunterschied (m)");
    // Here too the place is the value: m_rounding 0 means radii, 1 means tangent lengths.
    add(D::kRoundingTexts, "Radius|Tangentenlänge");
    add(D::kRoundingLabels, "Radius|TanLänge");
    add(D::kOnePointText, "Es gibt nur einen einzelnen Punkt in der Liste. Wollen Sie trotzdem fortfahren?|&Ja|&Nein");
    // %Id stands for the counts that AddCapturedPoints passes as qsizetype, while texts with %d
    // get an int. Format and argument type have to be changed together.
    add(D::kInsideInnerLaneText, "Die Linie/Achse kann nicht hinzugefügt werden, da %Id Punkte innerhalb der "
                                 "vorherigen Spur liegen!");
    add(D::kBeyondGradientText, "Die Linie/Achse besitzt %Id Punkt(e), die ausserhalb des Gradientenbereichs der "
                                "Achse liegen.\nDiese werden nicht in das Deckenbuch aufgenommen.");
    add(D::kOtherSideText, "%Id Punkte der Linie/Achse liegen auf der anderen Seite der Achse. Die Linie/Achse kann "
                           "daher nicht zur aktuellen Spur %s hinzugefügt werden.");
    add(D::kReplacedRowsText, "%d doppelte Stationen wurden gefunden. Die entsprechenden Punkte wurden durch "
                              "Linien-/Achspunkte ersetzt.");
    add(D::kAxisQuestion, "Übernahme der Achse %s:\n\nMöchten Sie\n - die Hauptpunkte der Achse %s übernehmen?\n - "
                          "Stationen bezogen auf die Achse %s vorgeben?\n - Stationen bezogen auf die Achse %s des "
                          "Deckenbuchs vorgeben?|&Hauptpunkte|Stationen zu &Achse|Stationen zu &Deckenbuch");
    add(D::kLineQuestion, "Übernahme der Polylinie %s:\n\nMöchten Sie\n - die Stützpunkte der Polylinie %s "
                          "übernehmen?\n - Stationen bezogen auf die Polylinie %s vorgeben?\n - Stationen bezogen auf "
                          "die Achse %s des Deckenbuchs vorgeben?|&Stützpunkte|Stationen zu &Polylinie|Stationen zu "
                          "&Deckenbuch");
    add(D::kLineHeightsQuestion, "Die Linie %s enthält Punkte ohne Höhe.\n\nWollen Sie die Linie trotzdem verwenden "
                                 "und an allen Punkten ohne Höhe eine leere Querneigung setzen?|&Ja|&Abbrechen");
    add(D::kLineStationsHeightsQuestion, "Die Linie %s enthält Punkte ohne Höhe. Daher ist es nicht möglich, an den "
                                         "vorgegebenen Stationen Höhen zu ermitteln.\n\nWollen Sie die Linie trotzdem "
                                         "verwenden und nur die Abstände übernehmen?|&Ja|&Abbrechen");
    add(D::kPickTip, "Polylinie/Achse holen");
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kBarBitmap), kxlanedialog::PickImage());
    add(D::kNegativeWidthsText, "Sie haben %d negative Spurbreiten angegeben. Diese negativen Werte werden "
                                "automatisch in positive Werte umgewandelt.");
    kxw::Dlg d(D::kTemplateId, QString());
    d.font(u"Microsoft Sans Serif", 8).size(260, 232);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(18124, u"&Name").at(7, 8, 40, 8).edit(D::kName).at(50, 6, 146, 12);
    d.label(18142, u"&Typ").at(7, 24, 40, 8).dropList(D::kType).at(50, 22, 80, 60);
    d.button(D::kShoulder, u"&Bankett...").at(140, 21, 56, 14);
    d.label(18152, u"&Eingabe").at(7, 40, 40, 8).dropList(D::kUnit).at(50, 38, 110, 80);
    d.label(18154, u"+ = ").at(165, 40, 14, 8).label(D::kSign, u"Steigt nach rechts").at(180, 40, 73, 8);
    d.label(18158, u"&Ausrundungen definieren durch").at(7, 56, 110, 8).dropList(D::kRounding).at(120, 54, 80, 60);
    d.placeholder(D::kTable, kxw::Kind::ListView).at(7, 70, 246, 96);
    d.group(18123, QString()).at(7, 168, 246, 40);
    d.label(18146, u"&Station").at(12, 178, 46, 8).label(18148, u"&Breite").at(62, 178, 40, 8);
    d.label(D::kWidthRadiusLabel, u"Radius").at(106, 178, 36, 8);
    d.button(D::kCrossfallButton, u"&Querneigung...").at(146, 176, 52, 11);
    d.label(D::kCrossfallRadiusLabel, u"Radius").at(202, 178, 30, 8);
    d.edit(D::kStation).at(12, 189, 46, 12).edit(D::kWidth).at(62, 189, 40, 12);
    d.edit(D::kWidthRadius).at(106, 189, 36, 12).edit(D::kCrossfall).at(146, 189, 52, 12);
    d.edit(D::kCrossfallRadius).at(202, 189, 30, 12).button(D::kNext, u">>").at(236, 188, 14, 14);
    // A hidden place holder: CreateToolBar takes over its rectangle and its id for the tool bar.
    d.label(D::kBarPlace, u"Bar", kxw::tpl::Hidden).at(7, 210, 40, 16);
    d.end();
    d.defButton(IDOK, QString::fromUtf8("Übernehmen")).at(197, 212, 56, 14);
    r.AddDialog(module, d);
}

// In Win32 an edit sends EN_CHANGE for text set by code too, which is why the field handlers look
// at m_notify first. CBN_SELENDOK comes from a choice of the user, not from SetCurSel, so code
// that sets a selection has to call the handler or ChangeUnit itself, as OnShoulder does.
KXW_MAP(KxLaneDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxLaneDialog::kName, &KxLaneDialog::OnNameChanged)
    .onControl(kxm::EN_CHANGE, KxLaneDialog::kStation, &KxLaneDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLaneDialog::kWidth, &KxLaneDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLaneDialog::kWidthRadius, &KxLaneDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLaneDialog::kCrossfall, &KxLaneDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxLaneDialog::kCrossfallRadius, &KxLaneDialog::OnFieldChanged)
    .onControl(kxm::BN_CLICKED, KxLaneDialog::kNext, &KxLaneDialog::OnNextEntry)
    .onControl(kxm::BN_CLICKED, KxLaneDialog::kCrossfallButton, &KxLaneDialog::OnCrossfallOrigin)
    .onControl(kxm::BN_CLICKED, KxLaneDialog::kShoulder, &KxLaneDialog::OnShoulder)
    .onControl(kxm::CBN_SELENDOK, KxLaneDialog::kType, &KxLaneDialog::OnTypeChanged)
    .onControl(kxm::CBN_SELENDOK, KxLaneDialog::kUnit, &KxLaneDialog::OnUnitChanged)
    .onControl(kxm::CBN_SELENDOK, KxLaneDialog::kRounding, &KxLaneDialog::OnRoundingChanged)
    .onCommand(KxLaneDialog::kPickCommand, &KxLaneDialog::OnPickMode)
    .on(kxm::ListClick, &KxLaneDialog::OnListClick)
    .on(kxm::ListChanged, &KxLaneDialog::OnListChanged);

// Works on a copy of the lane, so cancelling leaves the book's lane as it was. m_startPoints keeps
// the number of points at the start, against which OnCancel measures how much was added or
// deleted. Points are wanted at first; OnPickMode changes that to lines and alignments.
KxLaneDialog::KxLaneDialog(KxSurface* book, const KxLane* lane, kxw::Wnd* owner, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_pBook(book), m_pLane(KxLane::Copy(*lane, book, 0))
{
    // The project is the owner's: the book names it only through its alignments.
    if (const auto* task = dynamic_cast<const KxTaskDialog*>(owner)) m_pBase = task->GetBase();
    m_nWanted = kWantPoint;
    m_type = m_pLane->GetType();
    m_startPoints = m_pLane->GetPointCount();
    SetHelpID(kTemplateId);
    SetOwnerWnd(owner);
    Create(kTemplateId, parent);
}

KxLaneDialog::~KxLaneDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// Passes ownership to the caller and leaves the dialog without a lane, so it is to be called once,
// after the dialog has ended. After OnCancel the answer is null.
std::unique_ptr<KxLane> KxLaneDialog::TakeLane()
{
    return std::move(m_pLane);
}

void KxLaneDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kStation, m_station);
    kxw::DDX_Text(dx, kWidth, m_width);
    kxw::DDX_Text(dx, kWidthRadius, m_widthRadius);
    kxw::DDX_Text(dx, kCrossfall, m_crossfall);
    kxw::DDX_Text(dx, kCrossfallRadius, m_crossfallRadius);
}

bool KxLaneDialog::OnInitDialog()
{
    using namespace kxlanedialog;
    LoadINI(QStringLiteral("WIDTH"), &m_windowWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_windowHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(QStringLiteral("ENTRY"), &m_unit);
    LoadINI(1, QStringLiteral("KxLaneDialog"));
    // The stored unit serves as list selection and as part index, so it is brought into the range
    // from percent (0) to height difference.
    m_unit = std::clamp(m_unit, 0, int(KxLaneTable::kHeight));
    // Remembers the user's unit before a kerb forces metres. For a kerb, OnOK and OnCancel write
    // this one to the settings.
    m_savedUnit = m_unit;
    m_name = m_pLane->GetName();
    KxTaskDialog::OnInitDialog();
    SetWindowText(kxw::Format(kxw::LoadString(kCaptionText), m_pLane->GetCode(1).trimmed()));
    const auto fill = [this](int id, unsigned texts, int selection) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(id);
        if (!box) return;
        box->ResetContent();
        for (const QString& text : kxw::LoadString(texts).split(u'|'))
            box->AddString(text);
        box->SetCurSel(selection);
    };
    fill(kType, KxLane::kTypeTexts, m_type);
    const int index = m_pLane->GetIndex();
    // A shoulder runs beside an inner lane.
    if (kxw::Wnd* shoulder = GetDlgItem(kShoulder))
        shoulder->ShowWindow(std::abs(index) >= 2 ? kxm::SW_SHOW : kxm::SW_HIDE);
    SetDlgItemText(kSign, kxw::LoadString(index < 0 ? kRisesLeftText : kRisesRightText));
    // A kerb's crossfall is a height difference in metres, so the stored unit does not apply to
    // it.
    if (m_type == KxLane::kKerb) m_unit = KxLaneTable::kHeight;
    fill(kUnit, kUnitTexts, m_unit);
    fill(kRounding, kRoundingTexts, 0);
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kTable), this, nullptr)) {
        m_pList->SetTitle(kxw::LoadString(kRadiusTitles), m_factor);
        m_pList->EnableEdit(kxw::LoadString(kRadiusPrompts), nullptr, 2, 1, 1);
        m_pList->SetSortModus(0, 3, 1);
        m_pList->ShowTooltips(nullptr, 1);
        m_pList->AllowFileImEx(QStringLiteral("SurfacePoints"), u'|', kImportExport);
    } else {
        m_pList.reset();
    }
    // For a kerb the table has no points yet, so these calls only set the titles, the button text
    // and the unit box to metres. Its stored values already are metres and must not be converted,
    // hence the place before FillRows.
    if (m_type == KxLane::kKerb) {
        ConvertColumn(KxLaneTable::kPercent, m_unit);
        ConvertField(KxLaneTable::kPercent, m_unit);
    }
    FillRows();
    // For a normal lane FillRows writes the stored percent values first, and then they are turned
    // into the chosen unit. If that unit is percent, both calls return at once.
    if (m_type == KxLane::kNormal) {
        ConvertColumn(KxLaneTable::kPercent, m_unit);
        ConvertField(KxLaneTable::kPercent, m_unit);
    }
    UpdateData(false);
    CreateToolBar();
    RegisterBands();
    // OnTypeChanged returns at once while m_notify is 0, so it has to be switched on first. The
    // call enables or blocks the controls for the type; it converts nothing a second time, because
    // the unit it asks for already equals m_unit.
    m_notify = 1;
    OnTypeChanged();
    RebuildPreview();
    InitDraw(0);
    GotoDlgCtrl(kStation, 0);
    // False, because the focus has already been placed on the station field.
    return false;
}

void KxLaneDialog::RegisterBands()
{
    using namespace kxlanedialog;
    // Each band a row of the dialog; the table's band takes the height, the marked controls the width.
    const std::vector<std::vector<std::pair<unsigned, int>>> bands = {
        {{18124, 0}, {kName, 2}},
        {{18142, 0}, {kType, 2}, {kShoulder, 0}},
        {{18152, 0}, {kUnit, 2}, {18154, 0}, {kSign, 0}},
        {{18158, 0}, {kRounding, 2}},
        {{kTable, 2}},
        {{18123, 2}},
        {{18146, 0}, {18148, 0}, {kWidthRadiusLabel, 0}, {kCrossfallButton, 0}, {kCrossfallRadiusLabel, 0}, {kBarPlace, 0}},
        {{kStation, 0}, {kWidth, 0}, {kWidthRadius, 0}, {kCrossfall, 0}, {kCrossfallRadius, 0}, {kNext, 0}},
        {{IDOK, 0}},
    };
    // kTableBand is the index of the table's row in this list. A band added above it shifts that
    // index, and the constant has to follow, or another band would take the height.
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const int band = AddResizingBand(b == kTableBand ? 2 : 0);
        for (const auto& [id, mode] : bands[b])
            AddResizingCtrl(band, id, mode);
    }
    InitialiseBands();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    const QRect frame = GetWindowRect();
    // MoveWindow takes pixels, so the least size has been mapped from dialog units. A stored size
    // is used when both values are positive, each raised to the least size; otherwise the window
    // stays as created.
    if (m_windowWidth > 0 && m_windowHeight > 0)
        MoveWindow(frame.left(), frame.top(), std::max(int(m_windowWidth), least.width()),
                   std::max(int(m_windowHeight), least.height()));
}

void KxLaneDialog::CreateToolBar()
{
    using namespace kxlanedialog;
    kxw::Wnd* place = GetDlgItem(kBarPlace);
    if (!place) return;
    // The rectangle has to be read before the place holder is destroyed, and the place holder has
    // to be gone before the tool bar is created under the same id.
    const QRect rect = ScreenToClient(place->GetWindowRect());
    place->DestroyWindow();
    if (!m_toolBar.CreateEx(this, kBarCtrlStyle, kBarStyle, kBarPlace)) return;
    m_toolBar.MoveWindow(rect);
    const QSize size(kBarImageWidth, kBarImageHeight);
    m_toolBar.AddBitmap(KxToolBar::Normal, kBarBitmap, 0, QColor(Qt::white), &size);
    m_toolBar.SetButtons({unsigned(kPickCommand)});
    if (QAction* button = m_toolBar.FindButton(kPickCommand)) {
        button->setCheckable(true);
        button->setToolTip(Part(kPickTip, 0));
        // Lines and alignments can be picked only onto a book with a gradient, from polylines or other alignments.
        const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
        const KxProject* project = m_pBook ? m_pBook->GetBase() : nullptr;
        const auto* axes = m_pBook ? m_pBook->GetAxes() : nullptr;
        // More than one alignment is asked for because CatchAxis refuses the book's own, whereas a
        // single polyline is enough. The gradient is needed because the crossfalls of picked
        // objects are computed against its heights.
        button->setEnabled(axis && axis->GetVtElementCount() > 0 && project &&
                           (project->GetLineCount(0) > 0 || (axes && axes->GetCount() > 1)));
    }
    m_toolBar.AdaptSize();
}

// Toggles between catching points and catching lines or alignments, and disables the row's entry
// fields during the latter. AddCapturedPoints calls it as well, to leave the mode after a pick.
void KxLaneDialog::OnPickMode()
{
    m_bPick = !m_bPick;
    if (QAction* button = m_toolBar.FindButton(kPickCommand)) button->setChecked(m_bPick);
    m_nWanted = m_bPick ? kWantLine | kWantAxis : kWantPoint;
    for (int id : {int(kStation), int(kWidth), int(kWidthRadius), int(kCrossfallButton), int(kCrossfall),
                   int(kCrossfallRadius), int(kNext)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(!m_bPick);
}

// Rebuilds the table from the lane's points, one row per point that sets a width or a crossfall;
// other points are left out. Crossfalls appear as stored, so OnInitDialog converts the column
// afterwards.
void KxLaneDialog::FillRows()
{
    if (!m_pList) return;
    const int initialised = m_notify;
    m_notify = 0;
    m_pList->DeleteAllItems();
    // An empty lane borrows OnNextEntry to get its first empty row and to have the start of the
    // range proposed in the station field. A second row that arises on the way is deleted again.
    if (m_pLane->GetPointCount() == 0) {
        OnNextEntry();
        m_notify = 0;
        m_pList->SetCurSel(0);
        if (m_pList->GetItemCount() > 1) m_pList->DeleteItem(1);
        m_notify = initialised;
        return;
    }
    int row = 0;
    for (int i = 0; i < m_pLane->GetPointCount(); ++i) {
        const PTSURF& point = m_pLane->GetPoint(i);
        if (!(point.flags & (KxLane::kWidth | KxLane::kCrossfall))) continue;
        // An empty cell means that the point does not set this value, which is not the same as 0:
        // a point that sets a width alone gets an empty crossfall cell. A rounding of 0 is shown
        // as empty too.
        const QString width = point.flags & KxLane::kWidth ? FormatDouble(point.width, 4) : QString();
        const QString widthRadius = point.widthRounding > 0.0 ? FormatDouble(point.widthRounding, 2) : QString();
        const QString crossfall = point.flags & KxLane::kCrossfall ? FormatDouble(point.crossfall, 4, 0, 1) : QString();
        const QString crossfallRadius =
            point.crossfallRounding > 0.0 ? FormatDouble(point.crossfallRounding, 2) : QString();
        m_pList->InsertItem(row++, QStringList{KxAxisTexts::FormatStation(point.station, 3, 1), width, widthRadius,
                                               crossfall, crossfallRadius}
                                       .join(u'|'));
    }
    m_pList->SetCurSel(0);
    ShowRow(0);
    m_notify = initialised;
}

QStringList KxLaneDialog::Rows() const
{
    QStringList rows;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        rows << RowText(row);
    return rows;
}

// Joins the trimmed cells with the list's own separator, so the text can be compared with FieldRow
// and split again by KxLaneTable::Columns. A row number outside the table gives an empty string.
QString KxLaneDialog::RowText(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return QString();
    QStringList columns;
    for (int column = 0; column < KxLaneTable::kColumns; ++column)
        columns << m_pList->GetItemText(row, column).trimmed();
    return columns.join(m_pList->GetSeparator());
}

// The loose test decides whether a row counts as a point at all; OnOK uses the strict one for the
// end rows, which need both width and crossfall. A number outside the table, such as -1 for no
// selection, is no point row, so callers may pass GetCurSel directly.
bool KxLaneDialog::IsPointRow(int row, bool strict) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return false;
    return KxLaneTable::IsPointRow(KxLaneTable::Columns(RowText(row), m_pList->GetSeparator()), strict);
}

int KxLaneDialog::PointRowCount() const
{
    int count = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (IsPointRow(row, false)) ++count;
    return count;
}

// Writes a text into a control without its change handler reacting. The former m_notify is
// restored rather than set to 1, so a call inside an already quiet stretch leaves it quiet.
void KxLaneDialog::WriteQuietly(int id, const QString& text)
{
    const int initialised = m_notify;
    m_notify = 0;
    SetDlgItemText(id, text);
    m_notify = initialised;
}

// Copies a table row into the fields and then, by UpdateData, into the members. The last step is
// needed because the quiet writes bypass OnFieldChanged, and FieldRow would otherwise still build
// its row from the previous members.
void KxLaneDialog::ShowRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QString station = m_pList->GetItemText(row, KxLaneTable::kStation).trimmed();
    // The table holds the station in its formatted form, the field gets the plain number. An empty
    // cell stays empty instead of turning into station 0.
    WriteQuietly(kStation, station.isEmpty() ? QString() : FormatDouble(KxAxisTexts::ReadStation(station), 3));
    WriteQuietly(kWidth, m_pList->GetItemText(row, KxLaneTable::kWidth).trimmed());
    WriteQuietly(kWidthRadius, m_pList->GetItemText(row, KxLaneTable::kWidthRounding).trimmed());
    WriteQuietly(kCrossfall, m_pList->GetItemText(row, KxLaneTable::kCrossfall).trimmed());
    WriteQuietly(kCrossfallRadius, m_pList->GetItemText(row, KxLaneTable::kCrossfallRounding).trimmed());
    const int initialised = m_notify;
    m_notify = 0;
    UpdateData(true);
    m_notify = initialised;
}

// Builds the row from the members, not from the controls, so UpdateData(true) or ShowRow has to
// come first. The station is read and formatted again, so different spellings of one station give
// the same table text.
QString KxLaneDialog::FieldRow() const
{
    const QString station = m_station.trimmed();
    const QString formatted =
        station.isEmpty() ? QString() : KxAxisTexts::FormatStation(KxAxisTexts::ReadStation(station), 3, 1);
    const QChar separator = m_pList ? m_pList->GetSeparator() : QChar(u'|');
    return QStringList{formatted, m_width.trimmed(), m_widthRadius.trimmed(), m_crossfall.trimmed(),
                       m_crossfallRadius.trimmed()}
        .join(separator);
}

void KxLaneDialog::OnNameChanged()
{
    if (m_notify) m_name = GetDlgItemText(kName);
}

void KxLaneDialog::OnFieldChanged()
{
    if (!m_notify) return;
    UpdateData(true);
    UpdateRow();
}

// Writes the fields to the current row, or to row 0 when none is selected. The inner lane's
// crossfall is fetched before FieldRow runs, because it depends on the station just typed and has
// to be in the members when the row is built.
void KxLaneDialog::UpdateRow()
{
    if (!m_pList) return;
    m_pList->AddEmptyInitLine();
    if (m_previous) TakePreviousCrossfall();
    m_pList->EditReplace(std::max(0, m_pList->GetCurSel()), FieldRow());
    RebuildPreview();
    NotifyChanged(0, nullptr);
}

void KxLaneDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (!m_notify || !m_pList) return;
    const int row = kxw::ListClick::decode(wParam).row;
    const int last = m_pList->GetItemCount() - 1;
    // A click on the empty last row means a new entry. The row is removed and the one before it
    // made current, so that OnNextEntry starts from there, sorts the table and appends a fresh
    // row. Row 0 is not removed, even when it is empty.
    if (row == last && row > 0 && !IsPointRow(row, false)) {
        const int initialised = m_notify;
        m_notify = 0;
        m_pList->DeleteItem(row);
        m_pList->SetCurSel(row - 1);
        // The fields follow the row that becomes current, so that moving on does not overwrite it.
        ShowRow(row - 1);
        m_notify = initialised;
        OnNextEntry();
        return;
    }
    ShowRow(row);
    NotifyChanged(0, nullptr);
}

void KxLaneDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_notify || !m_pList) return;
    const int row = m_pList->GetCurSel();
    // Fields that already stand for the row are left alone; writing them again would reformat a
    // station while it is being typed.
    if (RowText(row) != FieldRow()) ShowRow(row);
    RebuildPreview();
    NotifyChanged(0, nullptr);
}

// Gives the range of the plan, narrowed by the gradient where that begins later or ends earlier.
// Plan 0 to 500 with gradient 20 to 600 gives 20 to 500: 20 lies inside and moves the start, 600
// lies beyond and leaves the end. Without an alignment both values are 0.
void KxLaneDialog::GetStationRange(double& first, double& last) const
{
    first = last = 0.0;
    const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
    if (!axis || !axis->GetMinMaxStation(&first, &last, 1)) return;
    double from = 0.0, to = 0.0;
    if (axis->GetVtElementCount() > 0 && axis->GetMinMaxStation(&from, &to, 0)) {
        if (from > first && from < last) first = from;
        if (to > first && to < last) last = to;
    }
}

// Steps to the next row, or opens a new one behind the last. A current row that is not yet a point
// stops the step and puts the focus on the station, so empty rows do not pile up.
void KxLaneDialog::OnNextEntry()
{
    using namespace kxlanedialog;
    if (!m_pList) return;
    UpdateData(true);
    const int n = m_pList->GetItemCount();
    const int c = std::max(0, m_pList->GetCurSel());
    m_pList->AddEmptyInitLine();
    if (n > 0) {
        // On the last row the fields are stored first, so that an entry just typed is in the table
        // before it is sorted.
        if (c == n - 1 && c != 0) UpdateRow();
        if (!IsPointRow(c, false)) {
            if (c > 1) Warn();
            GotoDlgCtrl(kStation, 0);
            return;
        }
    }
    const int initialised = m_notify;
    m_notify = 0;
    int d = c + 1;
    const int count = m_pList->GetItemCount();
    // A new row is due when the next one does not exist or is the empty last row, which is removed
    // before sorting so that it cannot end up among the points. With three filled rows and row 2
    // current, d is 3, and after the sort the new row becomes row 3.
    if (d >= count || (d == count - 1 && !IsPointRow(d, false))) {
        if (d < count && !IsPointRow(d, false)) m_pList->DeleteItem(d);
        m_pList->Sort(0, 1);
        // The new row goes behind the sorted rows.
        d = m_pList->GetItemCount();
        // One separator fewer than there are columns makes a row of empty cells.
        m_pList->EditInsert(QString(KxLaneTable::kColumns - 1, m_pList->GetSeparator()), d);
        double first = 0.0, last = 0.0;
        GetStationRange(first, last);
        // The first row of an empty table is offered the start of the range, a later one its end.
        m_station = FormatDouble(n == 0 ? first : last, 3);
        WriteQuietly(kStation, m_station);
    } else {
        ShowRow(d);
    }
    m_pList->SetCurSel(d);
    GotoDlgCtrl(kStation, 0);
    m_notify = initialised;
    RebuildPreview();
    NotifyChanged(0, nullptr);
}

// With unitTitle the fourth column is named after m_unit and the stored factor applies; otherwise
// the titles stay as in the string, with factor 1.
void KxLaneDialog::SetTitles(unsigned titles, unsigned prompts, bool unitTitle)
{
    if (!m_pList) return;
    const QString fourth = unitTitle ? kxlanedialog::Part(kUnitShortTexts, m_unit) : QString();
    m_pList->SetTitle(kxlanedialog::Titles(titles, fourth), unitTitle ? m_factor : 1.0);
    m_pList->EnableEdit(kxw::LoadString(prompts), nullptr, 2, 1, 1);
}

void KxLaneDialog::ConvertColumn(int from, int to)
{
    if (from == to || !m_pList) return;
    const int unit = m_unit;
    // SetTitles reads the unit from m_unit, so the new one is put in for that call and the old one
    // restored. Changing m_unit for good is left to the caller, after the field has been converted
    // as well.
    m_unit = to;
    SetTitles(m_rounding ? kTangentTitles : kRadiusTitles, m_rounding ? kTangentPrompts : kRadiusPrompts, true);
    m_unit = unit;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!IsPointRow(row, false)) continue;
        // The conversion needs the row's own width, because a height difference depends on it: 2.5
        // % over 4 m is 0.1 m, over 2 m it is 0.05 m. A cell that cannot be converted keeps its
        // text, with a beep.
        const double width = GetDouble(m_pList->GetItemText(row, KxLaneTable::kWidth).trimmed(), 0, 0, 1);
        const std::optional<QString> converted = KxLaneTable::ConvertCrossfall(
            m_pList->GetItemText(row, KxLaneTable::kCrossfall).trimmed(), from, to, width);
        if (converted)
            m_pList->SetItemText(row, KxLaneTable::kCrossfall, *converted);
        else
            kxlanedialog::Warn();
    }
}

void KxLaneDialog::ConvertField(int from, int to)
{
    if (from == to) return;
    SetDlgItemText(kCrossfallButton, kxlanedialog::Part(kUnitShortTexts, to) + QStringLiteral("..."));
    // A kerb's field is not converted. For a normal lane the width comes from the members rather
    // than the table, because the fields may hold an entry that is not stored in a row yet.
    if (m_type == KxLane::kNormal) {
        const std::optional<QString> converted =
            KxLaneTable::ConvertCrossfall(m_crossfall, from, to, GetDouble(m_width.trimmed(), 0, 0, 1));
        if (converted) {
            m_crossfall = *converted;
            WriteQuietly(kCrossfall, m_crossfall);
        } else {
            kxlanedialog::Warn();
        }
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnit)) box->SetCurSel(to);
}

// Converts table and field from m_unit to the new unit and stores the unit last. A kerb overrides
// the request with metres, and the unit box is set to match.
void KxLaneDialog::ChangeUnit(int unit)
{
    if (m_type == KxLane::kKerb) unit = KxLaneTable::kHeight;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kUnit)) box->SetCurSel(unit);
    const int from = m_unit;
    ConvertColumn(from, unit);
    ConvertField(from, unit);
    m_unit = unit;
}

void KxLaneDialog::OnUnitChanged()
{
    if (!m_notify) return;
    UpdateData(true);
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kUnit);
    ChangeUnit(box ? std::max(0, box->GetCurSel()) : m_unit);
    RebuildPreview();
}

void KxLaneDialog::OnTypeChanged()
{
    if (!m_notify) return;
    UpdateData(true);
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kType);
    const int selection = box ? box->GetCurSel() : m_type;
    // Any other selection, including none, leaves the type as it was.
    if (selection == KxLane::kNormal || selection == KxLane::kKerb) m_type = selection;
    if (m_type == KxLane::kKerb) {
        // The unit is saved unless it is already the kerb's own. Without this test a second run
        // for a kerb would replace the user's unit by metres, and a return to the normal type
        // would not find it again.
        if (m_unit != KxLaneTable::kHeight) m_savedUnit = m_unit;
        ChangeUnit(KxLaneTable::kHeight);
    } else {
        ChangeUnit(m_savedUnit);
    }
    const bool normal = m_type == KxLane::kNormal;
    for (int id : {int(kUnit), int(kWidth), int(kWidthRadius), int(kCrossfallButton)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(normal);
    if (normal || !m_pList) {
        RebuildPreview();
        return;
    }
    // Comes after ChangeUnit, whose conversion to metres needs the old widths: 2.5 % over 3 m is
    // 0.075 m, but over the kerb's 0.001 m it would be 0.000025 m.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (IsPointRow(row, false)) m_pList->SetItemText(row, KxLaneTable::kWidth, kxlanedialog::kKerbWidth);
    const int current = m_pList->GetCurSel();
    // ShowRow brings the changed cells into the fields. A row that is no point yet keeps its
    // cells; the kerb width then goes into the field and reaches the row with the next entry.
    if (IsPointRow(current, false))
        ShowRow(current);
    else {
        m_width = kxlanedialog::kKerbWidth;
        WriteQuietly(kWidth, m_width);
    }
    RebuildPreview();
    NotifyChanged(0, nullptr);
}

// Lets the user choose where the crossfall comes from. Lanes 1 and -1 have no inner lane to take
// it from, which the dialog is told by its third argument. While it is taken over the field is
// read-only, and UpdateRow fetches the value at once for the current station.
void KxLaneDialog::OnCrossfallOrigin()
{
    const int index = m_pLane->GetIndex();
    KxSurfElevOriginDialog origin(m_unit, m_previous, index != -1 && index != 1, this);
    if (origin.DoModal() == IDOK) m_previous = origin.GetChoice();
    if (auto* field = GetDlgItemAs<kxw::Edit>(kCrossfall)) field->SetReadOnly(m_previous != 0);
    UpdateData(true);
    UpdateRow();
}

// Replaces the whole table by a shoulder beside the inner lane, with one row per crossfall point
// of that lane. Without a normal inner lane nothing changes.
void KxLaneDialog::OnShoulder()
{
    KxShoulderDialog shoulder(this);
    if (shoulder.DoModal() != IDOK || !m_pList) return;
    double low = 0.0, high = 0.0;
    const double width = shoulder.GetValues(low, high);
    const KxLane* inner = InnerLane();
    if (!inner || inner->GetType() != KxLane::kNormal) return;
    // SetCurSel does not run the handler, so OnTypeChanged is called to make the width controls
    // usable again. It can switch back to the saved unit, so percent is set after it: the rows
    // below are written in percent.
    if (auto* type = GetDlgItemAs<kxw::ComboBox>(kType)) type->SetCurSel(KxLane::kNormal);
    OnTypeChanged();
    if (auto* unit = GetDlgItemAs<kxw::ComboBox>(kUnit)) unit->SetCurSel(KxLaneTable::kPercent);
    ChangeUnit(KxLaneTable::kPercent);
    const int notify = m_notify;
    m_notify = 0;
    m_pList->DeleteAllItems();
    for (int i = 0; i < inner->GetPointCount(); ++i) {
        const PTSURF& point = inner->GetPoint(i);
        // Points that set a width alone are skipped. An inner crossfall of 2.5 takes the value
        // high, while -2.5 and 0 take low. The width cell is filled only where the inner point has
        // a width as well.
        if (!(point.flags & KxLane::kCrossfall)) continue;
        // Where the inner lane's outer edge is a high point the shoulder falls less.
        const double crossfall = point.crossfall > 0.0 ? high : low;
        const QString row = QStringList{KxAxisTexts::FormatStation(point.station, 3, 1),
                                        point.flags & KxLane::kWidth ? FormatDouble(width, 4) : QString(), QString(),
                                        FormatDouble(crossfall, 4, 0, 1), QString()}
                                .join(u'|');
        m_pList->InsertItem(m_pList->GetItemCount(), row);
    }
    m_pList->SetCurSel(0);
    ShowRow(0);
    m_notify = notify;
    RebuildPreview();
    NotifyChanged(0, nullptr);
}

// Lanes are numbered -1, -2 to the left and 1, 2 to the right, while GetLlane and GetRlane count
// from 0: for lane -3 the inner lane -2 stands at position 1. Lanes 1 and -1 lie at the alignment
// and give null, as does a position the book does not have.
const KxLane* KxLaneDialog::InnerLane() const
{
    const int index = m_pLane->GetIndex();
    if (!m_pBook || index == -1 || index == 1 || index == 0) return nullptr;
    const int position = std::abs(index) - 2;
    if (index < 0) return position < m_pBook->GetLlaneCount() ? m_pBook->GetLlane(position) : nullptr;
    return position < m_pBook->GetRlaneCount() ? m_pBook->GetRlane(position) : nullptr;
}

// Puts the inner lane's crossfall at the typed station into member and field. Without a station,
// or with one outside the range of GetStationRange, the former value stays.
void KxLaneDialog::TakePreviousCrossfall()
{
    const KxLane* inner = InnerLane();
    if (!m_previous || !inner || m_station.trimmed().isEmpty()) return;
    const double station = KxAxisTexts::ReadStation(m_station.trimmed());
    double first = 0.0, last = 0.0;
    GetStationRange(first, last);
    if (station < first || station > last) return;
    QString percent = FormatDouble(inner->GetCrossfall(station, 1, 0), 4, 0, 1);
    // Rounding to four decimals can leave a tiny negative value as -0.
    if (percent == QStringLiteral("-0")) percent = QStringLiteral("0");
    // The inner lane gives percent (a kerb metres); the field holds the entry unit.
    const int from = inner->GetType() == KxLane::kKerb ? KxLaneTable::kHeight : KxLaneTable::kPercent;
    const double width = GetDouble(m_width.trimmed(), 0, 0, 1);
    m_crossfall = m_type == KxLane::kNormal ? KxLaneTable::ConvertCrossfall(percent, from, m_unit, width).value_or(percent)
                                            : percent;
    WriteQuietly(kCrossfall, m_crossfall);
}

// Builds a lane from the table without touching m_pLane. mode says how the rounding columns are
// read (1: tangent lengths), which lets OnRoundingChanged build with the mode it is about to
// leave; check adds the test by CheckLane. Beep, message or error report come from here, so
// callers simply stop on null.
std::unique_ptr<KxLane> KxLaneDialog::CreateLane(int mode, bool check)
{
    using namespace kxlanedialog;
    if (!m_pList) return nullptr;
    KxDoubleArray widthTangents, crossfallTangents;
    std::unique_ptr<KxLane> lane = KxLaneTable::ReadLane(*m_pLane, Rows(), m_pList->GetSeparator(), m_unit,
                                                         &widthTangents, &crossfallTangents);
    if (!lane) {
        Warn();
        return nullptr;
    }
    lane->SetType(m_type);
    if (mode == 1) {
        double widthChange = 0.0, crossfallChange = 0.0;
        // A result above 0 is the index of the point whose tangents do not fit. Its row is looked
        // up by station, because rows that are no points make row numbers and point indexes
        // differ.
        const int failed = lane->ApplyTangents(widthTangents, crossfallTangents, widthChange, crossfallChange);
        if (failed > 0) {
            const double station = lane->GetPoint(failed).station;
            for (int row = 0; row < m_pList->GetItemCount(); ++row)
                if (IsPointRow(row, false) &&
                    std::fabs(KxAxisTexts::ReadStation(m_pList->GetItemText(row, 0).trimmed()) - station) <
                        KxLane::kTolerance)
                    m_pList->SetCurSel(row);
            Feedback().Ask(kModule, kTemplateId, kWarningPicture, 0, kTangentsTooLongText);
            return nullptr;
        }
    }
    if (check && !lane->CheckLane(1, 1, Feedback())) {
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowErrorReport(1);
        return nullptr;
    }
    return lane;
}

// Drops the old preview first, so that Draw shows nothing rather than an outdated lane when the
// rows do not make one. At least two point rows are needed.
void KxLaneDialog::RebuildPreview()
{
    // The preview follows the table quietly: rows still being typed are no fault to beep at.
    m_pPreview.reset();
    if (!m_pList || PointRowCount() < 2) return;
    KxDoubleArray widthTangents, crossfallTangents;
    m_pPreview = KxLaneTable::ReadLane(*m_pLane, Rows(), m_pList->GetSeparator(), m_unit, &widthTangents,
                                       &crossfallTangents);
    if (!m_pPreview) return;
    m_pPreview->SetType(m_type);
    double widthChange = 0.0, crossfallChange = 0.0;
    if (m_rounding == 1) m_pPreview->ApplyTangents(widthTangents, crossfallTangents, widthChange, crossfallChange);
}

void KxLaneDialog::OnRoundingChanged()
{
    using namespace kxlanedialog;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kRounding);
    if (!box || !m_pList || box->GetCurSel() == m_rounding || !UpdateData(true)) return;
    const int mode = box->GetCurSel();
    std::unique_ptr<KxLane> lane;
    if (PointRowCount() >= 2) {
        // Sorting makes the n-th point row the n-th point of the lane, which the loop below counts
        // on.
        m_pList->Sort(0, 1);
        // m_rounding still holds the old mode here, in which the table's roundings are written. If
        // no lane results, the selection goes back and the texts stay as they are.
        lane = CreateLane(m_rounding, true);
        if (!lane) {
            box->SetCurSel(m_rounding);
            return;
        }
    }
    m_rounding = mode;
    SetDlgItemText(kWidthRadiusLabel, Part(kRoundingLabels, mode));
    SetDlgItemText(kCrossfallRadiusLabel, Part(kRoundingLabels, mode));
    if (lane) {
        // k counts point rows only and so runs along with the lane's points. The loop ends before
        // the last point, because GetStart is asked for the run from k to k + 1 and no run starts
        // at the last one.
        int k = 0;
        for (int row = 0; row < m_pList->GetItemCount() && k + 1 < lane->GetPointCount(); ++row) {
            if (!IsPointRow(row, false)) continue;
            for (const int crossfall : {0, 1}) {
                double tangent = 0.0, radius = 0.0;
                // Asked once for the width (0) and once for the crossfall (1); the new mode
                // decides whether tangent or radius is written. The first point has no run before
                // it, so its tangent cell stays empty, and a radius not above kNoRadius becomes an
                // empty cell too.
                lane->GetStart(k, k + 1, nullptr, &tangent, &radius, crossfall);
                QString text;
                if (mode == 1)
                    text = k == 0 ? QString() : FormatDouble(tangent, 5);
                else
                    text = std::fabs(radius) > kNoRadius ? FormatDouble(radius, 4) : QString();
                m_pList->SetItemText(row, crossfall ? KxLaneTable::kCrossfallRounding : KxLaneTable::kWidthRounding,
                                     text);
            }
            ++k;
        }
    }
    if (m_pList) {
        m_pList->SetTitle(kxw::LoadString(mode == 1 ? kTangentTitles : kRadiusTitles), 1.0);
        m_pList->EnableEdit(kxw::LoadString(mode == 1 ? kTangentPrompts : kRadiusPrompts), nullptr, 2, 1, 1);
    }
    ShowRow(m_pList->GetCurSel());
    RebuildPreview();
}

// Turns a picked point into an entry: station and offset come from its foot on the book's
// alignment, the width from the distance to the lane's inner edge, the crossfall from the height
// difference to that edge. A point that does not fit is refused with a beep; the answer is 1
// either way.
int KxLaneDialog::CatchPoint(std::int64_t index)
{
    using namespace kxlanedialog;
    // The points are those of the book's project.
    KxProject* project = m_pBook ? m_pBook->GetBase() : nullptr;
    const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
    const int c = m_pLane->GetIndex();
    double first = 0.0, last = 0.0, result[2] = {}, height = 0.0;
    // Bit 1 of the validity stands for the plan position, bit 4 for the height. The station range
    // is that of the gradient, because the crossfall needs the alignment's height.
    const bool usable = project && index >= 0 && index < project->GetPointCount() &&
                        (project->GetPointValidity(index) & 1) && axis && axis->GetVtElementCount() > 0 &&
                        axis->GetMinMaxStation(&first, &last, 0);
    const KxPoint3D point = usable ? project->GetPoint3D(index) : KxPoint3D();
    int found = 0;
    if (usable) found = axis->GetStation(point.x, point.y, first, last, -100000.0, 100000.0, result, nullptr);
    if (!usable || found == 0 || found < -1 || axis->GetElevation(result[1], &height) != 1) {
        Warn();
        return 1;
    }
    const double offset = result[0], station = result[1];
    const KxLane* holder = m_pBook->GetLane(station, offset);
    // Left lanes have negative indexes and negative offsets, so a negative product means the other
    // side of the alignment. A point held by another lane is refused, while one that no lane holds
    // is accepted and can make this lane wider.
    if (c * offset < 0.0 || (holder && holder->GetIndex() != c)) {
        Warn();
        return 1;
    }
    const double d = InnerOffset(*m_pBook, c, station);
    double rise = 0.0;
    m_pBook->GetRise(station, d, rise, 0.0, 1, 0);
    const double width = std::fabs(offset - d);
    // The width becomes the divisor of the crossfall below, so a point on the inner edge is
    // refused.
    if (width < KxLane::kTolerance) {
        Warn();
        return 1;
    }
    // With 100.00 m on the alignment and a rise of -0.09 m the inner edge lies at 99.91 m. A point
    // at 99.84 m and 3.5 m from that edge is 0.07 m lower, which gives -0.07 / 3.5 * 100 = -2 %. A
    // point without height gives difference 0 and so crossfall 0.
    const double difference = (project->GetPointValidity(index) & 4) ? point.z - (rise + height) : 0.0;
    // The controls are read first, so that writing all members back does not undo an entry such as
    // the name. The write back runs quietly, and one UpdateRow then stores the complete row
    // instead of a half-filled one for every field.
    UpdateData(true);
    m_station = FormatDouble(station, 3);
    m_width = FormatDouble(width, KxCoreServices::Get().GetDecimals(2));
    m_widthRadius.clear();
    m_crossfallRadius.clear();
    m_crossfall = FormatDouble(difference / width * 100.0, 6);
    m_crossfall = KxLaneTable::ConvertCrossfall(m_crossfall, KxLaneTable::kPercent, m_unit, width).value_or(m_crossfall);
    const int initialised = m_notify;
    m_notify = 0;
    UpdateData(false);
    m_notify = initialised;
    UpdateRow();
    return 1;
}

// Turns the positions of a picked line or alignment into rows and merges them into the table. A
// single point on the wrong side or in a lane further in refuses the whole pick. The answer is the
// number MergeRows reports as added, or 0 for a refusal.
int KxLaneDialog::AddCapturedPoints(const std::vector<KxPoint3D>& points)
{
    using namespace kxlanedialog;
    const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
    double first = 0.0, last = 0.0;
    if (!axis || !m_pList || !axis->GetMinMaxStation(&first, &last, 0)) return 0;
    const int c = m_pLane->GetIndex();
    // Keeps a pointer into points, which therefore must not change while feet is in use.
    struct Foot
    {
        const KxPoint3D* point;
        double station, offset;
    };
    std::vector<Foot> feet;
    qsizetype outside = 0, otherSide = 0, inside = 0;
    for (const KxPoint3D& point : points) {
        double result[2] = {};
        if (axis->GetStation(point.x, point.y, first, last, -100000.0, 100000.0, result, nullptr) == 0) {
            ++outside;
            continue;
        }
        if (c * result[0] < 0.0) {
            ++otherSide;
            continue;
        }
        const KxLane* holder = m_pBook->GetLane(Round(result[1], 4), result[0]);
        // A point in this lane, in one further out or in none is accepted. A lane nearer the
        // alignment, or one on the other side, counts as inside.
        if (holder && (c * holder->GetIndex() < 0 || std::abs(holder->GetIndex()) < std::abs(c))) ++inside;
        feet.push_back({&point, result[1], result[0]});
    }
    // Both kinds end the pick, and the message names the more frequent one: with 1 point on the
    // other side and 3 inside, the second message appears; with equal numbers it is the first.
    if (otherSide > 0 && otherSide >= inside) {
        Feedback().Ask(kModule, 0, kWarningPicture, 0, kOtherSideText, otherSide, m_pLane->GetName());
        return 0;
    }
    if (inside > 0) {
        Feedback().Ask(kModule, 0, kWarningPicture, 0, kInsideInnerLaneText, inside);
        return 0;
    }
    // Points beyond the gradient are only reported, since the rest can still be used.
    if (outside > 0) Feedback().Ask(kModule, 0, kInfoPicture, 0, kBeyondGradientText, outside);
    std::vector<KxLaneTable::StationRow> picked;
    picked.reserve(feet.size());
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(2) - 1);
    for (const Foot& foot : feet) {
        const double s = Round(foot.station, 3);
        const double d = InnerOffset(*m_pBook, c, s);
        double rise = 0.0, height = 0.0;
        m_pBook->GetRise(s, d, rise, 0.0, 1, 0);
        const double width = std::fabs(foot.offset - d);
        QString crossfall;
        // Without a height, for a kerb, or with a width too small to divide by, the crossfall
        // stays empty and the row brings only its width.
        if (foot.point->ValidZ() && m_type == KxLane::kNormal && width >= KxLane::kTolerance &&
            axis->GetElevation(foot.station, &height) == 1) {
            crossfall = FormatDouble((foot.point->z - (height + rise)) / width * 100.0, 6);
            crossfall = KxLaneTable::ConvertCrossfall(crossfall, KxLaneTable::kPercent, m_unit, width).value_or(crossfall);
        }
        // The station is read back from its own text, so that it is rounded just like the stations
        // of the table's rows and MergeRows can recognise one that is already there.
        const QString station = KxAxisTexts::FormatStation(foot.station, 3, 1);
        picked.push_back({KxAxisTexts::ReadStation(station),
                          QStringList{station, FormatDouble(width, decimals), QString(), crossfall, QString()}.join(u'|')});
    }
    // The table's rows join the new ones; a new row replaces one of its station.
    std::vector<KxLaneTable::StationRow> table;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (IsPointRow(row, false))
            table.push_back({KxAxisTexts::ReadStation(m_pList->GetItemText(row, 0).trimmed()), RowText(row)});
    int added = 0, replaced = 0;
    const std::vector<KxLaneTable::StationRow> rows =
        KxLaneTable::MergeRows(std::move(picked), std::move(table), added, replaced);
    if (replaced > 0) Feedback().Ask(kModule, 0, kInfoPicture, 0, kReplacedRowsText, replaced);
    const int notify = m_notify;
    m_notify = 0;
    m_pList->DeleteAllItems();
    for (const KxLaneTable::StationRow& row : rows)
        m_pList->InsertItem(m_pList->GetItemCount(), row.text);
    // OnPickMode toggles, so it is called only while the mode is on. It gives the entry fields
    // back for the steps below.
    if (m_bPick) OnPickMode();
    if (!rows.empty()) m_pList->SetCurSel(int(rows.size()) - 1);
    m_notify = notify ? notify : 1;
    // The last row is shown and stored once more, then OnNextEntry appends an empty row behind it.
    // OnOK passes over that row, so the user can confirm at once.
    ShowRow(m_pList->GetCurSel());
    UpdateData(true);
    UpdateRow();
    OnNextEntry();
    GotoDlgCtrl(IDOK, 0);
    return added;
}

// Asks whether to use the polyline's own vertices, stations along it or stations of the book. Any
// other answer, like a cancelled station dialog, leaves points empty; AddCapturedPoints then puts
// back the table's own rows and leaves the pick mode. Declining the question about missing heights
// answers 0 and changes nothing.
int KxLaneDialog::CatchLine(std::int64_t index)
{
    using namespace kxlanedialog;
    KxProject* project = m_pBook ? m_pBook->GetBase() : nullptr;
    const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
    if (!project || !axis || index < 0 || index >= project->GetLineCount(0)) return 1;
    const QString name = project->GetLineName(index);
    const std::int64_t answer =
        Feedback().Ask(kModule, kTemplateId, kInfoPicture, 0, kLineQuestion, name, name, name, axis->GetName());
    const bool full3D = IsLineFull3D(*project, index);
    std::vector<KxPoint3D> points;
    if (answer == kTakeOwnPoints) {
        if (!full3D && Feedback().Ask(kModule, 0, kWarningPicture, 0, kLineHeightsQuestion, name) != 1) return 0;
        points = LineVertices(*project, index, *axis);
    } else if (answer == kStationsOnPicked || answer == kStationsOnBook) {
        if (!full3D && Feedback().Ask(kModule, 0, kWarningPicture, 0, kLineStationsHeightsQuestion, name) != 1)
            return 0;
        // The polyline becomes an alignment of its own, with its heights as gradient when every vertex has one.
        KxAxis line(QStringLiteral("LINE"));
        // If a vertex lacks its height, the alignment is made without gradient, and only the
        // distances are taken over, as the question before has announced.
        const bool made = line.CreateFromLine(*project, index, full3D ? 1 : 0, 0.0, 0.0) != 0;
        if (answer == kStationsOnPicked) {
            std::vector<double> stations;
            if (made && KxStationsDialog::EditModal(m_pBase, line, stations, GetParent()))
                points = LanePointsAtStations(line, stations, false);
        } else if (!CrossingsAtBookStations(made ? &line : nullptr, points)) {
            return 1;
        }
    }
    AddCapturedPoints(points);
    return 1;
}

// Vertices without a foot on the plan of the alignment are dropped silently. Those within the plan
// but beyond the gradient are kept, so that AddCapturedPoints can count and report them.
std::vector<KxPoint3D> KxLaneDialog::LineVertices(const KxProject& project, std::int64_t line, const KxAxis& axis)
{
    std::vector<KxPoint3D> points;
    double first = 0.0, last = 0.0, result[2] = {};
    axis.GetMinMaxStation(&first, &last, 1);
    for (std::int64_t n = 0; n < project.GetLineVertexCount(line); ++n) {
        const std::int64_t vertex = project.GetLineVertex(line, n);
        KxPoint3D point = project.GetPoint3D(vertex);
        if (!(project.GetPointValidity(vertex) & 4)) point.z = kxlanedialog::kNoHeight;
        if (axis.GetStation(point.x, point.y, first, last, -100000.0, 100000.0, result, nullptr) != 0)
            points.push_back(point);
    }
    return points;
}

// True lets the caller go on to AddCapturedPoints. False, for a missing alignment or no crossing,
// makes it stop, so that table and pick mode stay as they are.
bool KxLaneDialog::CrossingsAtBookStations(const KxAxis* other, std::vector<KxPoint3D>& points)
{
    const KxAxis* own = m_pBook ? m_pBook->GetAxis() : nullptr;
    if (!own) return false;
    std::vector<double> stations;
    // A cancelled station dialog collects nothing, but the table is still merged.
    if (!KxStationsDialog::EditModal(m_pBase, *const_cast<KxAxis*>(own), stations, GetParent())) return true;
    return other && kxlanedialog::LaneCrossingPoints(*own, *other, stations, points);
}

// Works like CatchLine with an alignment in place of the polyline. Kinks are accepted here,
// because a main point can lie at one. The book's own alignment is refused: its points would all
// have offset 0.
int KxLaneDialog::CatchAxis(std::int64_t index)
{
    using namespace kxlanedialog;
    KxProject* project = m_pBook ? m_pBook->GetBase() : nullptr;
    const KxAxis* own = m_pBook ? m_pBook->GetAxis() : nullptr;
    auto* axes = project ? dynamic_cast<KxAxes*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
    KxAxis* picked = axes && index >= 0 && index < axes->GetCount() ? axes->GetAxis(index) : nullptr;
    if (!picked || !own || picked == own) return 1;
    const QString name = picked->GetName();
    const std::int64_t answer =
        Feedback().Ask(kModule, kTemplateId, kInfoPicture, 0, kAxisQuestion, name, name, name, own->GetName());
    std::vector<KxPoint3D> points;
    if (answer == kTakeOwnPoints) {
        points = LanePointsAtStations(*picked, MainPointStations(*picked), true);
    } else if (answer == kStationsOnPicked) {
        std::vector<double> stations;
        if (KxStationsDialog::EditModal(m_pBase, *picked, stations, GetParent()))
            points = LanePointsAtStations(*picked, stations, true);
    } else if (answer == kStationsOnBook && !CrossingsAtBookStations(picked, points)) {
        return 1;
    }
    AddCapturedPoints(points);
    return 1;
}

std::vector<double> KxLaneDialog::MainPointStations(const KxAxis& axis)
{
    // The ends of the plan elements and of the gradient's elements within the range.
    std::vector<double> stations;
    double first = 0.0, last = 0.0, from = 0.0, to = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    // Neighbouring elements share a station, so only the first one gives its start: elements 0 to
    // 50, 50 to 120 and 120 to 200 give 0, 50, 120 and 200.
    for (std::int64_t e = 0; e < axis.GetHzElementCount(); ++e) {
        axis.GetElementMinMaxStation(e, &from, &to);
        if (e == 0) stations.push_back(from);
        stations.push_back(to);
    }
    // The gradient can reach beyond the plan, where no position can be computed, so its ends count
    // only inside the plan's range. A station that plan and gradient have in common is listed
    // twice.
    for (std::int64_t e = 0; e < axis.GetVtElementCount(); ++e) {
        axis.GetVtElementMinMaxStation(e, &from, &to);
        if (e == 0 && from >= first && from <= last) stations.push_back(from);
        if (to >= first && to <= last) stations.push_back(to);
    }
    std::sort(stations.begin(), stations.end());
    return stations;
}

// Makes the row nearest to a left click current. The click has to lie within 1.5 times the largest
// width of its side: with 8 m on the left, up to 12 m from the alignment. Of two equally near rows
// the upper one is taken. The answer is 0 in every case.
int KxLaneDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
    if (flags != kxlanedialog::kLeftPress || !axis || !m_pList || m_pList->GetItemCount() == 0) return 0;
    double first = 0.0, last = 0.0, result[2] = {};
    if (!axis->GetMinMaxStation(&first, &last, 1)) return 0;
    const double reach = kxlanedialog::kClickReach;
    if (axis->GetStation(x, y, first, last, -reach * m_pBook->GetMaxLwidth(), reach * m_pBook->GetMaxRwidth(), result,
                         nullptr) != 1)
        return 0;
    int nearest = -1;
    double best = 0.0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!IsPointRow(row, false)) continue;
        const double distance = std::fabs(KxAxisTexts::ReadStation(m_pList->GetItemText(row, 0).trimmed()) - result[1]);
        if (nearest < 0 || distance < best) {
            nearest = row;
            best = distance;
        }
    }
    if (nearest >= 0) {
        m_pList->SetCurSel(nearest);
        ShowRow(nearest);
    }
    NotifyChanged(0, nullptr);
    return 0;
}

// Draws a lane at the alignment's drawing stations and selects the former pen again, so the
// caller's drawing state is kept. Without stations nothing is drawn.
void KxLaneDialog::DrawLane(kxw::DC& dc, const KxSurface& book, const KxLane& lane, std::uint32_t colour,
                            double pixelX, double orgX, double pixelY, double orgY)
{
    using namespace kxlanedialog;
    const KxAxis* axis = book.GetAxis();
    double first = 0.0, last = 0.0;
    std::vector<double> stations;
    if (!axis || !axis->GetMinMaxStation(&first, &last, 1) ||
        !KxAxisSheet(*axis).GetDrawStations(stations, first, last, kDrawChord, 0))
        return;
    const QPen old = dc.SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    lane.Draw(dc, pixelX, orgX, pixelY, orgY, *axis, first, last, stations);
    dc.SelectPen(old);
}

// Draws the preview rather than m_pLane, so the drawing shows the table's present state, and marks
// the lane's outer edge at the current row's station with a filled circle.
void KxLaneDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double)
{
    using namespace kxlanedialog;
    const KxAxis* axis = m_pBook ? m_pBook->GetAxis() : nullptr;
    if (!dc || !axis || !m_pPreview) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t selected = layers ? layers->GetSelColor(colour) : colour;
    DrawLane(*dc, *m_pBook, *m_pPreview, selected, pixelX, orgX, pixelY, orgY);
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (!IsPointRow(row, false)) return;
    const double station = KxAxisTexts::ReadStation(m_pList->GetItemText(row, 0).trimmed());
    const double offset = InnerOffset(*m_pBook, m_pPreview->GetIndex(), station) + m_pPreview->GetWidth(station, 1, 0);
    double x = 0.0, y = 0.0, direction[4] = {};
    const int position = axis->GetPosition(station, offset, &x, &y, direction, 1);
    // The answers -1, -2 and -5 still count as a position for the circle; with other negative ones
    // it is left out.
    if (position < -2 && position != -5) return;
    const QPen oldPen = dc->SelectPen(QPen(kxw::ColorFromRef(selected), 1));
    const QBrush oldBrush = dc->SelectBrush(QBrush(kxw::ColorFromRef(selected)));
    const QPoint centre = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
    dc->Ellipse(QRect(centre.x() - kMarkRadius, centre.y() - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius));
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

void KxLaneDialog::OnOK()
{
    using namespace kxlanedialog;
    if (!UpdateData(true) || !m_pLane || !m_pList) return;
    int last = m_pList->GetItemCount() - 1;
    // OnNextEntry leaves an empty row at the end, which must not be tested as an end of the lane.
    if (last >= 0 && !IsPointRow(last, false)) --last;
    // With a single row last is 0 and the test is skipped; the question about the single point
    // follows instead.
    if (last > 0 && (!IsPointRow(0, true) || !IsPointRow(last, true))) {
        Feedback().Ask(kModule, kTemplateId, kWarningPicture, 0, kEndsText);
        return;
    }
    const int points = PointRowCount();
    // One point has no run to round: the lane is built from it directly once the user agrees.
    std::unique_ptr<KxLane> built;
    if (points >= 2) {
        m_pList->Sort(0, 1);
        built = CreateLane(m_rounding, true);
        if (!built) return;
    }
    if (points == 1 &&
        Feedback().Ask(kModule, kTemplateId, kWarningPicture, kSecondDefault, kOnePointText) != 1)
        return;
    // The lane keeps its vertical-alignment link: the book's design heights keep their reference.
    const QString name = m_name.trimmed() == m_pLane->GetCode(0).trimmed() ? QString() : m_name;
    // A name equal to the lane's code is passed as empty, so that the code is not stored as a name
    // of its own.
    m_pLane->SetName(name, 1, m_pLane->GetVtAlignment(), m_type);
    // The checks and questions that can stop OnOK all come before the lane is changed, so a
    // refusal leaves m_pLane with its points.
    m_pLane->RemoveAll();
    int negative = 0;
    // A width of -3.5 is stored as 3.5 and counted for the message below. Points that set neither
    // width nor crossfall are dropped.
    const auto add = [&](double width, double station, double crossfall, unsigned flags, double widthRounding,
                         double crossfallRounding) {
        if (width < 0.0) ++negative;
        if (flags & (KxLane::kWidth | KxLane::kCrossfall))
            m_pLane->AddPoint(std::fabs(width), station, crossfall, flags, widthRounding, crossfallRounding);
    };
    if (built) {
        for (int i = 0; i < built->GetPointCount(); ++i) {
            const PTSURF& p = built->GetPoint(i);
            add(p.width, p.station, p.crossfall, p.flags, p.widthRounding, p.crossfallRounding);
        }
    } else {
        // Without a built lane the crossfall still stands in the entry unit and is turned into
        // percent with the row's width; one that cannot be read becomes 0. A kerb's value is taken
        // as metres.
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            if (!IsPointRow(row, false)) continue;
            const QStringList c = KxLaneTable::Columns(RowText(row), m_pList->GetSeparator());
            const double width = GetDouble(c[KxLaneTable::kWidth], 0, 0, 1);
            const double crossfall = m_type == KxLane::kNormal
                                         ? KxLaneTable::ToPercent(c[KxLaneTable::kCrossfall], m_unit, width).value_or(0.0)
                                         : GetDouble(c[KxLaneTable::kCrossfall], 0, 0, 1);
            add(width, KxAxisTexts::ReadStation(c[KxLaneTable::kStation]), crossfall, KxLaneTable::Flags(c),
                GetDouble(c[KxLaneTable::kWidthRounding], 0, 0, 1), GetDouble(c[KxLaneTable::kCrossfallRounding], 0, 0, 1));
        }
    }
    if (negative > 0) Feedback().Ask(kModule, kTemplateId, kInfoPicture, 0, kNegativeWidthsText, negative);
    // The metres forced by the kerb must not reach the settings, so the user's unit goes back
    // before SaveINI.
    if (m_type == KxLane::kKerb) m_unit = m_savedUnit;
    const QRect frame = GetWindowRect();
    // Size and factor are taken over only here; OnCancel saves the values read at the start.
    m_windowWidth = frame.width();
    m_windowHeight = frame.height();
    if (m_pList) m_factor = m_pList->GetFactor();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxLaneDialog::OnCancel()
{
    using namespace kxlanedialog;
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    // The measure is the change in the number of rows: ten added and ten deleted count as none,
    // and changed values do not count at all. Up to kManyChanges the dialog closes without asking.
    if (m_pLane && std::abs(rows - m_startPoints) > kManyChanges &&
        Feedback().Ask(kModule, kTemplateId, kWarningPicture, kSecondDefaultBeep, kManyChangesText, kManyChanges) != 1)
        return;
    // With the lane gone TakeLane answers null, by which the caller can tell a cancelled dialog.
    m_pLane.reset();
    if (m_type == KxLane::kKerb) m_unit = m_savedUnit;
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnCancel();
}
