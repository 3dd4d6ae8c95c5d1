/*
 * Gathers the settings for profiles derived from polylines, previews them in the view and passes
 * them to KxProfByLines::Create, either as one longitudinal profile along an alignment or as cross
 * sections at given stations. The members mirror the fields through DoDataExchange, so code that
 * needs current input calls UpdateData(true) first. The check marks of the list are mirrored as
 * the line selection of the project: WriteSelections stores them before a refill and FillLineList
 * reads them back. While the stations dialog is open, drawing and picks by coordinates are passed
 * on to it, and OK deals with it first; when it ends, OnEndTaskDialog copies its stations. The
 * flag m_nInitialised mutes change handlers while code fills the controls.
 */
#include "profile/ui/KxProfByLinesDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfByLines.h"
#include "profile/ui/KxProfPointTypeRow.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kxprofbylinesdialog
{
const QString kModule = QStringLiteral("ProfTran");
const QString kSection = QStringLiteral("ProfByLinesDialog");
constexpr unsigned kErrorPicture = 1095;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kLeftPress = 1;
constexpr unsigned kActiveAxisKind = 3;
/// The smallest window (dialog units).
constexpr int kMinWidth = 256;
// Less than the 294 of the template, so the window may be made lower than it first appears, but
// not narrower.
constexpr int kMinHeight = 250;
/// The sort kinds of the list's columns: texts and numbers.
constexpr unsigned kSortKinds[6] = {2, 2, 3, 3, 2, 3};
/// The label of a section trace: its height in points, the gap beside the trace's end (pixels), the weight.
constexpr int kLabelPoints = 8;
constexpr double kLabelGap = 6.0;
constexpr int kLabelWeight = 500;
constexpr double kNoAngle = 999.9;
constexpr double kDegrees = 57.2957795;
/// The pieces of the preview of the parallel per alignment element.
constexpr int kParallelPieces = 32;
/// A check change of a bulk change that more notifications follow: its code is a multiple of this.
constexpr long kBulkStep = 10;
/// The side of a picture of the line list (pixels) and the colour that the list leaves transparent.
constexpr int kPicture = 16;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

/// The pictures of the line list: an empty frame for a line of a hidden object type, a filled one for a shown one.
QImage VisibilityPictures()
{
    // Two pictures side by side: index 0 is the empty frame and index 1 the filled one.
    // FillLineList passes these indexes for hidden and visible lines.
    QImage strip(2 * kPicture, kPicture, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::darkGray);
    // An outline drawn with a one pixel pen covers one pixel more than its given size. The size of
    // 9 therefore covers the same 10 pixels as the filled square of 10 below, and both pictures
    // look equally large.
    painter.drawRect(3, 3, kPicture - 7, kPicture - 7);
    painter.fillRect(kPicture + 3, 3, kPicture - 6, kPicture - 6, Qt::darkGreen);
    return strip;
}

QString Text(unsigned id)
{
    return kxw::StringTable::Load(id);
}

// The one place that sets the format, so the from and to fields, the range text and the labels of
// the preview write stations alike.
QString FormatStation(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 1);
}

/// The angle reduced to the nearest value about 0 with the period 180 degrees.
double Reduced180(double degrees)
{
    // The result lies between -90 and 90: 190 becomes 10, 170 becomes -10 and 180 becomes 0. Two
    // opposite directions thus count as equal.
    return degrees - 180.0 * std::round(degrees / 180.0);
}

int Rounded(double value)
{
    // Halves go away from zero, 2.5 to 3 and -2.5 to -3, so offsets to either side are rounded
    // alike.
    return static_cast<int>(std::lround(value));
}

KxTaskDialog* Start(KxTaskCall& call)
{
    // No reference is passed, which makes the constructor look for the project's active alignment.
    return new KxProfByLinesDialog(call.project, static_cast<kxw::Wnd*>(call.view), nullptr);
}
} // namespace kxprofbylinesdialog

KXW_REGISTER_RESOURCES(KxProfByLinesDialog)
{
    using D = KxProfByLinesDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kListImages), kxprofbylinesdialog::VisibilityPictures());
    // Three names are stored, but OnInitDialog offers only the second and the third. The positions
    // in this text must stay as they are.
    r.AddString(module, int(D::kKindsText), QString::fromUtf8("Kleinpunkte|Längsprofil|Querprofile"));
    r.AddString(module, int(D::kTitlesText),
                QString::fromUtf8("Name der Linie    |Code |Anzahl|Bögen |Startpunkt    |Länge 3D   "));
    r.AddString(module, int(D::kNoLinesText),
                QString::fromUtf8("Momentan sind keine Linien ausgewählt.\n\nEine Auswahl in der Liste ist jederzeit "
                                  "möglich."));
    r.AddString(module, int(D::kNoStationsText),
                QString::fromUtf8("Bitte geben Sie Stationen für die Querprofile an."));
    kxw::Dlg d(D::kTemplateId, u"Profile von Linien");
    d.font(u"Microsoft Sans Serif", 8).size(256, 294);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.group(17248, u"Profil(e)").at(7, 4, 242, 124);
    d.label(17244, u"Profilart").at(14, 18, 72, 10).dropList(D::kKind, TabStop).at(90, 16, 152, 60);
    d.label(17245, u"&Bezugsachse").at(14, 34, 72, 10).dropList(D::kAxis, TabStop).at(90, 32, 152, 80);
    // Shows the whole station range of the alignment, while the two fields below hold the part
    // that is used and can be edited.
    d.label(D::kRange, u"").at(90, 48, 152, 10);
    d.label(D::kRangeLabel, u"Stationsbereich (von/bis)").at(14, 62, 72, 10);
    d.edit(D::kFrom).at(90, 60, 60, 12).edit(D::kTo).at(154, 60, 60, 12);
    // An empty label that only fills the rest of its row: BuildBands lets it take the extra width
    // so that the fields beside it keep their size. The labels 17233, 17234 and 17235 do the same
    // in their rows.
    d.label(17232, u"").at(218, 62, 24, 10);
    d.label(D::kDistanceLabel, u"&Achsabstand (m)").at(14, 78, 72, 10).edit(D::kDistance).at(90, 76, 60, 12);
    d.label(D::kDistanceNote, u"(+ = Profil rechts der Achse)").at(154, 78, 80, 10);
    d.label(17234, u"").at(236, 78, 6, 10);
    d.button(D::kStations, u"&Stationen...").at(14, 92, 72, 14).label(D::kStationsInfo, u"").at(90, 94, 152, 10);
    d.label(D::kWidthLabel, u"Abstand (links/rechts)").at(14, 110, 72, 10);
    d.edit(D::kLeft).at(90, 108, 60, 12).edit(D::kRight).at(154, 108, 60, 12);
    d.label(17233, u"").at(218, 110, 24, 10);
    d.end();
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 132, 242, 56);
    d.check(D::kOnlyVisible, u"Nur &sichtbare Linien", TabStop).at(7, 192, 242, 10);
    d.group(17249, u"Profilpunkte").at(7, 206, 242, 62);
    d.label(17251, u"Höhen&verschiebung der Schnittpunkte (m)").at(14, 220, 160, 10);
    d.edit(D::kHeightShift).at(180, 218, 62, 12);
    d.label(17253, u"&Toleranz für identische Profilpunkte (m)").at(14, 236, 160, 10);
    d.edit(D::kTolerance).at(180, 234, 62, 12);
    d.check(D::kOwnType, u"", TabStop).at(14, 252, 9, 10);
    d.button(D::kPointType, KxProfPointTypeRow::ButtonText()).at(26, 250, 63, 14);
    d.label(D::kTypePreview, u"").at(94, 252, 148, 10);
    d.end();
    d.check(D::kReport, u"&Protokoll erstellen", TabStop).at(7, 276, 90, 10);
    d.label(17235, u"").at(100, 276, 84, 10);
    d.defButton(IDOK, u"OK").at(193, 274, 56, 14);
    r.AddDialog(module, d);
    KxProfByLines::SetStarter(&kxprofbylinesdialog::Start);
}

// The edit fields with a change handler are those whose values the preview uses. Height shift and
// tolerance do not alter the drawing and have no entry here.
KXW_MAP(KxProfByLinesDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfByLinesDialog::kAxis, &KxProfByLinesDialog::OnSelchangeAxis)
    .onControl(kxm::CBN_SELENDOK, KxProfByLinesDialog::kKind, &KxProfByLinesDialog::OnSelchangeType)
    .onControl(kxm::BN_CLICKED, KxProfByLinesDialog::kPointType, &KxProfByLinesDialog::OnPointType)
    .onControl(kxm::BN_CLICKED, KxProfByLinesDialog::kStations, &KxProfByLinesDialog::OnStations)
    .onControl(kxm::BN_CLICKED, KxProfByLinesDialog::kOwnType, &KxProfByLinesDialog::OnPointTypeCheck)
    .onControl(kxm::BN_CLICKED, KxProfByLinesDialog::kOnlyVisible, &KxProfByLinesDialog::OnOnlyVisible)
    .onControl(kxm::EN_CHANGE, KxProfByLinesDialog::kFrom, &KxProfByLinesDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxProfByLinesDialog::kTo, &KxProfByLinesDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxProfByLinesDialog::kDistance, &KxProfByLinesDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxProfByLinesDialog::kLeft, &KxProfByLinesDialog::OnChangeValue)
    .onControl(kxm::EN_CHANGE, KxProfByLinesDialog::kRight, &KxProfByLinesDialog::OnChangeValue)
    .on(kxm::ListClick, &KxProfByLinesDialog::OnListSelect)
    .on(kxm::ListCheck, &KxProfByLinesDialog::OnListCheck)
    .on(kxm::TaskEnded, &KxProfByLinesDialog::OnEndTaskDialog);

KxProfByLinesDialog::KxProfByLinesDialog(KxCoorBase* base, kxw::Wnd* parent, KxAxis* reference)
    : KxTaskDialog(kTemplateId, parent), m_pReference(reference), m_pView(parent)
{
    m_pBase = base;
    SetHelpID(kTemplateId);
    KxAxesFacade* axes = Axes();
    if (!m_pReference && axes) {
        // Without an alignment given the project's active one is the reference.
        unsigned kind = 0;
        KxProject* project = GetProject();
        const std::int64_t active = project ? project->GetActiveItem(&kind) : -1;
        // The index means an alignment only together with the right kind, as other kinds of items
        // have indexes of their own. Without a project kind stays 0 and the test fails.
        if (kind == kxprofbylinesdialog::kActiveAxisKind && active >= 0 && active < axes->GetCount())
            m_pReference = axes->GetAxis(active);
    }
    // The reference is settled before the window is created because OnInitDialog looks it up to
    // select its entry in the box.
    Create(kTemplateId, parent);
    m_nWanted = kWantLine | kWantAxis;
}

KxProfByLinesDialog::~KxProfByLinesDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// Null without a project or without an axes facade; callers test the result and fetch it again for
// each use.
KxAxesFacade* KxProfByLinesDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

// ---- Setting up ---------------------------------------------------------------------------------------------

bool KxProfByLinesDialog::OnInitDialog()
{
    using namespace kxprofbylinesdialog;
    // Defaults come first, then the addresses go to LoadINI under their names, and the section
    // follows in the last call. Distances to the left of the alignment are negative, hence -30.0
    // and 30.0.
    m_distance = QStringLiteral("0.0");
    m_left = QStringLiteral("-30.0");
    m_right = QStringLiteral("30.0");
    m_heightShift = QStringLiteral("0.0");
    m_tolerance = QStringLiteral("0.0005");
    // The kind and the height shift have no entry in the settings, so they begin with these values
    // whenever the dialog is opened.
    m_kind = KxProfByLines::kCrossSections;
    m_axisIndex = 0;
    m_ownType = 0;
    m_onlyVisible = 0;
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("DIST"), &m_distance);
    LoadINI(QStringLiteral("LEFT"), &m_left);
    LoadINI(QStringLiteral("RIGHT"), &m_right);
    LoadINI(QStringLiteral("TOL"), &m_tolerance);
    LoadINI(QStringLiteral("INFO"), &m_ownType);
    LoadINI(QStringLiteral("ONLYVIS"), &m_onlyVisible);
    LoadINI(1, kSection);
    BuildBands();
    KxTaskDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    // Raises a stored size that is too small to the minimum, which MapDialogRect has converted
    // from dialog units to pixels.
    SetSize(std::max(m_width, least.width()), std::max(m_height, least.height()));
    // Has to exist before ShowPreview is called further down, which happens without a test for
    // null.
    m_typeRow = std::make_unique<KxProfPointTypeRow>(*this, kOwnType, kPointType, kTypePreview);

    // Holds back OnSelchangeAxis and OnChangeValue until the boxes and fields have their first
    // values.
    KxDialog::m_nInitialised = 0;
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind)) {
        const QStringList names = Text(kKindsText).split(QLatin1Char('|'));
        kinds->AddString(names.value(1));
        kinds->AddString(names.value(2));
        // The entry in the box is the kind less kLongitudinal. This works only while the constant
        // for cross sections directly follows the one for the longitudinal profile, in the order
        // of the two names added above.
        kinds->SetCurSel(m_kind - KxProfByLines::kLongitudinal);
    }
    KxAxesFacade* axes = Axes();
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kAxis); list && axes) {
        for (std::int64_t i = 0; i < axes->GetCount(); ++i)
            list->AddString(axes->GetName(i));
        // The reference is found by comparing pointers. Without one, or if it is not among the
        // alignments, the index stays 0 and the first alignment is taken.
        for (std::int64_t i = 0; m_pReference && i < axes->GetCount(); ++i)
            if (axes->GetAxis(i) == m_pReference) m_axisIndex = i;
        list->SetCurSel(static_cast<int>(m_axisIndex));
    }
    UpdateData(false);
    KxDialog::m_nInitialised = 1;
    // Fills the station range. If there was no reference yet, this also makes the selected
    // alignment the reference and activates it in the project.
    TakeAxis(static_cast<int>(m_axisIndex));
    CreateLineList();
    FillLineList();
    // Called by hand so that only the fields of the current kind are visible from the start.
    OnSelchangeType();
    OnPointTypeCheck();
    m_typeRow->ShowPreview();
    InitDraw(0);
    return m_pList != nullptr;
}

void KxProfByLinesDialog::BuildBands()
{
    // Rows top to bottom: the second value of a control is its mode (2 takes the extra width); only the list's row
    // takes extra height.
    const std::vector<std::vector<std::pair<int, int>>> rows = {
        {{17248, 2}},
        {{17244, 0}, {kKind, 2}},
        {{17245, 0}, {kAxis, 2}},
        {{kRange, 2}},
        {{kRangeLabel, 0}, {kFrom, 0}, {kTo, 0}, {17232, 2}},
        {{kDistanceLabel, 0}, {kDistance, 0}, {kDistanceNote, 0}, {17234, 2}},
        {{kStations, 0}, {kStationsInfo, 2}},
        {{kWidthLabel, 0}, {kLeft, 0}, {kRight, 0}, {17233, 2}},
        {{kList, 2}},
        {{kOnlyVisible, 2}},
        {{17249, 2}},
        {{17251, 0}, {kHeightShift, 2}},
        {{17253, 0}, {kTolerance, 2}},
        {{kOwnType, 0}, {kPointType, 0}, {kTypePreview, 2}},
        {{kReport, 0}, {17235, 2}, {IDOK, 0}},
    };
    for (const auto& row : rows) {
        const bool list = row.front().first == kList;
        const int band = AddResizingBand(list ? 2 : 0);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
}

// The boxes for kind and alignment are not part of the exchange; their handlers read them
// directly. The stations text is a label but is exchanged in both directions, so reading the
// fields also overwrites m_stationsText.
void KxProfByLinesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFrom, m_from);
    kxw::DDX_Text(dx, kTo, m_to);
    kxw::DDX_Text(dx, kDistance, m_distance);
    kxw::DDX_Text(dx, kLeft, m_left);
    kxw::DDX_Text(dx, kRight, m_right);
    kxw::DDX_Text(dx, kStationsInfo, m_stationsText);
    kxw::DDX_Text(dx, kHeightShift, m_heightShift);
    kxw::DDX_Text(dx, kTolerance, m_tolerance);
    kxw::DDX_Check(dx, kOnlyVisible, m_onlyVisible);
    kxw::DDX_Check(dx, kOwnType, m_ownType);
    kxw::DDX_Check(dx, kReport, m_report);
}

// ---- The line list ------------------------------------------------------------------------------------------

void KxProfByLinesDialog::CreateLineList()
{
    using namespace kxprofbylinesdialog;
    // Kept in a local pointer until the window exists, so that m_pList stays null after a failure
    // and the tests for it elsewhere hold.
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(static_cast<unsigned>(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(Text(kTitlesText), 1.0);
    for (int column = 0; column < 6; ++column)
        m_pList->SetSortModus(column, kSortKinds[column], 1);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    m_pList->ShowTooltips(nullptr, 1);
    KxProject* project = GetProject();
    // Pictures need both the bitmap and the layer visibility of the project. If either is missing,
    // FillLineList passes -1 as the picture of its rows.
    m_pictures = m_listImages.Load(kListImages) && project && project->GetViewLayerVisible();
    if (m_pictures) {
        m_pList->SetImageSize(kPicture, kPicture);
        m_pList->SetImageList(&m_listImages.Image(), 2, kWhite);
    }
}

// Lines that are not fully 3D are never listed. The check box for visible lines narrows the rest
// further.
bool KxProfByLinesDialog::ShowsLine(std::int64_t line) const
{
    KxProject* project = GetProject();
    if (!project || !project->IsLineFull3D(line)) return false;
    return !m_onlyVisible || KxProfByLines::IsLineVisible(*project, line);
}

void KxProfByLinesDialog::WriteSelections()
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        project->SetLineSel(static_cast<std::int64_t>(m_pList->GetKey(row)), m_pList->GetCheck(row) ? 1 : 0);
}

void KxProfByLinesDialog::FillLineList()
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return;
    const std::int64_t count = project->GetLineCount(0);
    std::int64_t current = -1;
    if (!m_filled) {
        // The first fill selects every polyline of the project.
        for (std::int64_t line = 0; line < count; ++line)
            project->SetLineSel(line, 1);
        m_filled = true;
    } else {
        // Check marks and the current line must be saved before DeleteAllItems drops the rows. The
        // current line is kept by its key because its row number can change.
        WriteSelections();
        const int row = m_pList->GetCurSel();
        if (row >= 0) current = static_cast<std::int64_t>(m_pList->GetKey(row));
    }
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    for (std::int64_t line = 0; line < count; ++line) {
        if (!ShowsLine(line)) continue;
        double lengths[2] = {0.0, 0.0};
        int is3D = 0;
        project->CalculateLineLength(line, lengths, &is3D, 0, 0, 0, 0.0);
        // A line without vertices gets -1 here and an empty name in the column of the start point.
        const std::int64_t first = project->GetLineVertexCount(line) > 0 ? project->GetLineVertex(line, 0) : -1;
        const QStringList columns{project->GetLineName(line),
                                  project->GetLineCode(line),
                                  QString::number(project->GetLineVertexCount(line)),
                                  QString::number(project->GetLineArcCount(line)),
                                  first >= 0 ? project->GetPointName(first, 0) : QString(),
                                  QString::number(is3D ? lengths[1] : lengths[0], 'f', 3)};
        // The line's index in the project is the key of its row. The other methods go back to the
        // line by this key, as sorting by a column can change the order of the rows.
        m_pList->InsertItem(m_pList->GetItemCount(), columns.join(separator), static_cast<std::uint64_t>(line),
                            project->IsSelLine(line),
                            m_pictures ? (KxProfByLines::IsLineVisible(*project, line) ? 1 : 0) : -1);
    }
    if (m_pList->GetItemCount() == 0) return;
    const int row = current >= 0 ? m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(current)) : -1;
    // If the former line is no longer listed, the search gives -1 and the first row is selected
    // instead. The list is known to have a row here.
    m_pList->SetCurSel(std::max(row, 0));
}

std::vector<std::int64_t> KxProfByLinesDialog::CheckedLines()
{
    std::vector<std::int64_t> lines;
    if (!m_pList) return lines;
    // Brings the selection in the project up to date as a side effect, and OnOK relies on it when
    // it asks for the selected line count. The result holds listed lines only, in the order of the
    // rows.
    WriteSelections();
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) lines.push_back(static_cast<std::int64_t>(m_pList->GetKey(row)));
    return lines;
}

void KxProfByLinesDialog::OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    KxProject* project = GetProject();
    // The message names its sender in lParam; a click from any window other than this list is
    // ignored.
    if (!m_pList || !project || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A negative row means that the click did not hit a line.
    if (click.row < 0) return;
    WriteSelections();
    project->ActivateLineAt(static_cast<std::int64_t>(m_pList->GetKey(click.row)));
    NotifyChanged(0, nullptr);
}

void KxProfByLinesDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    // During a bulk change the codes 10 and -20 are skipped, whereas 0, 1 or 11 lead to a
    // notification. The view is thus not notified for the intermediate steps.
    if (static_cast<long>(wParam) != 0 && std::labs(static_cast<long>(wParam)) % kxprofbylinesdialog::kBulkStep == 0)
        return;
    NotifyChanged(0, nullptr);
}

void KxProfByLinesDialog::OnOnlyVisible()
{
    // ShowsLine tests m_onlyVisible, so the check box has to be read before the list is filled
    // again.
    UpdateData(true);
    FillLineList();
    NotifyChanged(0, nullptr);
}

// ---- Alignment, kind and the other fields ----------------------------------------------------------------------

void KxProfByLinesDialog::TakeAxis(int entry)
{
    KxAxesFacade* axes = Axes();
    auto* list = GetDlgItemAs<kxw::ComboBox>(kAxis);
    // An entry outside the alignments changes nothing, including the box's -1 for no selection.
    if (!axes || entry < 0 || entry >= axes->GetCount()) return;
    if (list) list->SetCurSel(entry);
    m_axisIndex = entry;
    KxAxis* axis = axes->GetAxis(entry);
    // Only a real change is activated and reported. Called with the current alignment, the method
    // merely sets the station range again.
    if (axis != m_pReference) {
        m_pReference = axis;
        if (KxProject* project = GetProject()) project->ActivateAxis(entry);
        NotifyChanged(1, nullptr);
    }
    double first = 0.0, last = 0.0;
    // Without a station range the former texts in the fields are left standing.
    if (!axis || !axis->GetMinMaxStation(&first, &last, 1)) return;
    // OnChangeValue stays silent while the flag is 0, so the new texts do not set off
    // notifications. The old value is put back at the end, not a fixed 1, so a caller that has
    // muted the handlers itself keeps them muted.
    const int live = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    // The whole range of the alignment replaces whatever was entered for from and to.
    m_from = kxprofbylinesdialog::FormatStation(first);
    m_to = kxprofbylinesdialog::FormatStation(last);
    SetTextOf(kFrom, m_from);
    SetTextOf(kTo, m_to);
    SetTextOf(kRange, QStringLiteral("(%1 ... %2)").arg(m_from, m_to));
    KxDialog::m_nInitialised = live;
}

void KxProfByLinesDialog::OnSelchangeAxis()
{
    if (!KxDialog::m_nInitialised) return;
    auto* list = GetDlgItemAs<kxw::ComboBox>(kAxis);
    if (list) TakeAxis(list->GetCurSel());
}

void KxProfByLinesDialog::ShowKind()
{
    // The two groups exclude each other: range and distance belong to the longitudinal profile,
    // stations and widths to the cross sections. The label with the alignment's range stays
    // visible for both.
    const bool longitudinal = m_kind == KxProfByLines::kLongitudinal;
    for (const int id : {kRangeLabel, kFrom, kTo, kDistanceNote, kDistance, kDistanceLabel})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(longitudinal ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (const int id : {kStations, kStationsInfo, kWidthLabel, kLeft, kRight})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(longitudinal ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxProfByLinesDialog::OnSelchangeType()
{
    auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    // Entry 0 is the longitudinal profile. With nothing selected (-1) the former kind is kept.
    if (kinds && kinds->GetCurSel() >= 0) m_kind = kinds->GetCurSel() + KxProfByLines::kLongitudinal;
    ShowKind();
    NotifyChanged(0, nullptr);
}

void KxProfByLinesDialog::OnChangeValue()
{
    if (KxDialog::m_nInitialised) NotifyChanged(0, nullptr);
}

void KxProfByLinesDialog::OnPointTypeCheck()
{
    // Fetches the new state of the check box, on which the enabling of the row depends.
    UpdateData(true);
    if (m_typeRow) m_typeRow->Enable(m_ownType != 0);
}

void KxProfByLinesDialog::OnPointType()
{
    if (m_typeRow) m_typeRow->Choose(Feedback());
}

// ---- The stations sub-dialog ------------------------------------------------------------------------------------

void KxProfByLinesDialog::OnStations()
{
    // Here no handler of the ended dialog is running any more, so the object that OnEndTaskDialog
    // set aside can go.
    m_pEndedStations.reset();
    KxAxesFacade* axes = Axes();
    auto* list = GetDlgItemAs<kxw::ComboBox>(kAxis);
    // Only one stations dialog can be open at a time; a further press of the button has no effect.
    if (m_pStationsDialog || !axes || !list || list->GetCurSel() < 0) return;
    KxAxis* axis = axes->GetAxis(list->GetCurSel());
    if (!axis) return;
    m_pStationsDialog = std::make_unique<KxStationsDialog>(m_pBase, axis, m_pView, this, &m_stations);
}

kxw::LRESULT KxProfByLinesDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pStationsDialog) return 0;
    // A null array means that the sub-dialog delivers no stations; the former ones and their text
    // then stay.
    if (const KxDoubleArray* stations = m_pStationsDialog->GetArray1()) {
        // Values typed into the other fields are read first. Otherwise UpdateData(false) below
        // would replace them with the older contents of the members.
        UpdateData(true);
        m_stations.RemoveAll();
        m_stationsText = m_pStationsDialog->FormatInfo();
        for (std::int64_t i = 0; i < stations->GetSize(); ++i)
            if (m_stations.Add((*stations)[i]) < 0) break;
        UpdateData(false);
    }
    // The sub-dialog's handler is still on the stack of this message: it is deleted on the next occasion.
    m_pEndedStations = std::move(m_pStationsDialog);
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

unsigned KxProfByLinesDialog::Wanted()
{
    // While the stations dialog is open its own wishes count; afterwards lines and alignments can
    // be picked again.
    return m_pStationsDialog ? m_pStationsDialog->Wanted() : kWantLine | kWantAxis;
}

// ---- Picking ------------------------------------------------------------------------------------------------------

int KxProfByLinesDialog::CatchAxis(std::int64_t index)
{
    if (index < 0) return 0;
    auto* list = GetDlgItemAs<kxw::ComboBox>(kAxis);
    // Picking the alignment that is already selected leaves edited from and to values alone,
    // because TakeAxis would overwrite them.
    if (list && list->GetCurSel() != static_cast<int>(index)) TakeAxis(static_cast<int>(index));
    return 1;
}

int KxProfByLinesDialog::CatchLine(std::int64_t index)
{
    if (index < 0 || !m_pList) return 0;
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    // A line that is not listed, for instance one filtered out as hidden, counts as handled but
    // changes nothing.
    if (row < 0) return 1;
    // A negative key state means that the key is down. With Ctrl the pick toggles the check mark,
    // without it the line only becomes the current row.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    m_pList->SetCurSel(row);
    WriteSelections();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxProfByLinesDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_pStationsDialog) return m_pStationsDialog->CatchCoords(x, y, tolerance, flags);
    KxProject* project = GetProject();
    if (flags != kxprofbylinesdialog::kLeftPress || !project) return 0;
    // Polylines take precedence: an alignment is looked for only if no line lies within the
    // tolerance.
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    if (line >= 0) {
        project->ActivateLineAt(line);
        return CatchLine(line);
    }
    KxAxesFacade* axes = Axes();
    const std::int64_t axis = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    if (axis < 0) return 0;
    project->ActivateAxis(axis);
    return CatchAxis(axis);
}

// ---- Preview ------------------------------------------------------------------------------------------------------

void KxProfByLinesDialog::DrawSections(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                       std::uint32_t colour, double size)
{
    using namespace kxprofbylinesdialog;
    // Text that is not a number gives 0.0, so a half-typed field puts that end of the section on
    // the alignment itself. The caller has made sure that m_pReference is set.
    const double left = m_left.toDouble(), right = m_right.toDouble();
    double fontAngle = kNoAngle;
    // Converts points to pixels: 8 points at 96 dpi and size 1 give 10.67, which is rounded to 11.
    const int height = static_cast<int>(std::floor(kLabelPoints * kxw::DialogUnits::ScreenDpi() / 72.0 * size + 0.5));
    const QFont previous = dc.GetFont();
    dc.SetTextColor(kxw::ColorFromRef(colour));
    dc.SetTextAlign(kxw::TA_LEFT | kxw::TA_BASELINE);
    dc.SetBkMode(kxw::TRANSPARENT);
    for (std::int64_t i = 0; i < m_stations.GetSize(); ++i) {
        const double station = m_stations[i];
        double a[2] = {}, b[2] = {}, direction[4] = {};
        // Both ends must be found on the alignment; a station where either one fails is left out
        // without a label.
        if (m_pReference->GetPosition(station, left, a, direction, 1) < KxAxis::kBeyondEnd ||
            m_pReference->GetPosition(station, right, b, direction, 1) < KxAxis::kBeyondEnd)
            continue;
        // The direction from the left to the right end, counter-clockwise from east (degrees, 0 to 360).
        double r = std::atan2(b[1] - a[1], b[0] - a[0]) * kDegrees;
        if (r < 0.0) r += 360.0;
        // A new font is selected only when the direction differs by more than 1 degree from that
        // of the current font. After 10.0 the direction 10.6 keeps the font and 11.2 changes it,
        // since the comparison is with the font and not with the previous section.
        if (std::fabs(Reduced180(r - fontAngle)) > 1.0) {
            QFont font(QStringLiteral("Arial"));
            // QFont needs a pixel size above 0, which a small scale could otherwise miss.
            font.setPixelSize(std::max(height, 1));
            font.setWeight(QFont::Weight(kLabelWeight));
            dc.SelectFont(font);
            // The escapement is given in tenths of a degree, so 30.5 degrees become 305.
            dc.SetTextEscapement(Rounded(r * 10.0));
            fontAngle = r;
        }
        const QPoint from = GetDrawPoint(a[0], a[1], pixelX, orgX, pixelY, orgY);
        const QPoint to = GetDrawPoint(b[0], b[1], pixelX, orgX, pixelY, orgY);
        dc.MoveTo(from);
        dc.LineTo(to);
        // The angle of the font is used, not that of the section, so that the offset fits the text
        // as it is actually turned.
        const double angle = fontAngle / kDegrees;
        // Shifts the label 0.4 text heights along its direction and 6 pixels across it. With a
        // height of 11 the offset is (4, 6) at 0 degrees and (6, -4) at 90 degrees, with y
        // counting downwards.
        const int dx = Rounded(std::cos(angle) * 0.4 * height + std::sin(angle) * kLabelGap);
        const int dy = Rounded(std::cos(angle) * kLabelGap - std::sin(angle) * 0.4 * height);
        dc.ExtTextOut(to.x() + dx, to.y() + dy, 0, QRect(), FormatStation(station));
    }
    // The caller goes on drawing with the same device context, so the font and the text angle are
    // put back.
    dc.SelectFont(previous);
    dc.SetTextEscapement(0);
}

void KxProfByLinesDialog::DrawParallel(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY)
{
    const double from = KxAxisTexts::ReadStation(m_from), to = KxAxisTexts::ReadStation(m_to);
    const double distance = m_distance.toDouble();
    // Written as a negation so that a value that is not a number ends the method too, as do an
    // empty and a reversed range.
    if (!(to > from)) return;
    // An alignment with 5 horizontal elements is drawn in 160 pieces; with no elements reported
    // there are still 32.
    const int pieces = kxprofbylinesdialog::kParallelPieces *
                       static_cast<int>(std::max<std::int64_t>(1, m_pReference->GetHzElementCount()));
    bool started = false;
    for (int k = 0; k <= pieces; ++k) {
        // The product with the floating-point length comes first, so the division by pieces is not
        // an integer one. From 100 to 200 with 32 pieces, k = 8 gives 125.
        const double station = from + (to - from) * k / pieces;
        double point[2] = {}, direction[4] = {};
        if (m_pReference->GetPosition(station, distance, point, direction, 1) < KxAxis::kBeyondEnd) {
            // Breaks the line at a station without a position. The next valid point then begins
            // with MoveTo, and the gap is not bridged.
            started = false;
            continue;
        }
        const QPoint at = GetDrawPoint(point[0], point[1], pixelX, orgX, pixelY, orgY);
        if (started)
            dc.LineTo(at);
        else
            dc.MoveTo(at);
        started = true;
    }
}

void KxProfByLinesDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double size)
{
    // The stations dialog takes over the whole preview; neither the sections nor the checked lines
    // are drawn here in the meantime.
    if (m_pStationsDialog) {
        m_pStationsDialog->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    KxProject* project = GetProject();
    if (!dc || !project) return;
    // Takes the texts as they stand in the fields, so the preview follows the typing before OK is
    // pressed.
    UpdateData(true);
    const QPen previous = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    if (m_pReference && m_kind == KxProfByLines::kCrossSections)
        DrawSections(*dc, pixelX, orgX, pixelY, orgY, colour, size);
    else if (m_pReference)
        DrawParallel(*dc, pixelX, orgX, pixelY, orgY);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Without the layers object the lines are drawn in the colour passed in.
    const QPen checkedPen(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1);
    const QPen active(kxw::ColorFromRef(layers ? layers->GetActiveColor(colour) : colour), 1);
    QPen activeDotted = active;
    activeDotted.setStyle(Qt::DotLine);
    const int current = m_pList ? m_pList->GetCurSel() : -1;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const bool checked = m_pList->GetCheck(row) != 0;
        // Unchecked lines are skipped except for the current row, which is always shown.
        if (!checked && row != current) continue;
        // Checked lines have the selection colour. The current line has the active colour, solid
        // if it is checked and dotted if it is not.
        dc->SelectPen(row != current ? checkedPen : checked ? active : activeDotted);
        project->DrawLine(dc, static_cast<std::int64_t>(m_pList->GetKey(row)), pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(previous);
}

// ---- OK
// ---------------------------------------------------------------------------------------------------------------

bool KxProfByLinesDialog::CreateProfiles()
{
    KxProject* project = GetProject();
    if (!project || !m_pReference) return false;
    KxProfByLines::Request request;
    request.kind = m_kind;
    for (std::int64_t i = 0; i < m_stations.GetSize(); ++i)
        request.stations.push_back(m_stations[i]);
    // Only the copy in the request is sorted; m_stations keeps the order in which it was
    // delivered.
    std::sort(request.stations.begin(), request.stations.end());
    request.left = m_left.toDouble();
    request.right = m_right.toDouble();
    // The range and the distance are filled in for cross sections as well, just as the widths are
    // for a longitudinal profile; the kind in the request tells them apart.
    request.from = KxAxisTexts::ReadStation(m_from);
    request.to = KxAxisTexts::ReadStation(m_to);
    request.distance = m_distance.toDouble();
    request.heightShift = m_heightShift.toDouble();
    request.tolerance = m_tolerance.toDouble();
    request.ownType = m_ownType != 0;
    if (m_typeRow) request.pointType = m_typeRow->Info();
    request.report = m_report != 0;
    // A report object held by the dialog comes first, otherwise the one of the core services is
    // used.
    KxReports* reports = m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
    // Needs a name so that it lives until the method returns and thus covers the whole call of
    // Create.
    const kxw::WaitCursor wait;
    // Success means that at least one line was taken; a run that takes none makes OnOK show its
    // message and stay open.
    return KxProfByLines::Create(*project, *m_pReference, CheckedLines(), request, Feedback(), reports).taken > 0;
}

void KxProfByLinesDialog::OnOK()
{
    using namespace kxprofbylinesdialog;
    // If the fields cannot be read, the dialog stays open and nothing is created.
    if (!UpdateData(true)) return;
    if (m_pStationsDialog) {
        // An open stations dialog is dealt with first. This press of OK creates no profiles, so
        // the user has to confirm again.
        IsClearSubDialog(m_pStationsDialog.get());
        return;
    }
    auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    if (kinds && kinds->GetCurSel() >= 0) m_kind = kinds->GetCurSel() + KxProfByLines::kLongitudinal;
    if (KxAxesFacade* axes = Axes(); axes && m_axisIndex >= 0 && m_axisIndex < axes->GetCount())
        m_pReference = axes->GetAxis(m_axisIndex);
    // Only cross sections need stations; the longitudinal profile works with the from and to
    // fields.
    if (m_kind == KxProfByLines::kCrossSections && m_stations.GetSize() == 0) {
        Feedback().Ask(kModule, GetHelpID(), kErrorPicture, 0, kNoStationsText);
        return;
    }
    // No polyline selected in the project, or none of the listed ones checked: nothing to intersect.
    KxProject* project = GetProject();
    // The order of the tests matters: CheckedLines writes the check marks into the project, and
    // only then does GetSelLineCount give the current number.
    if (CheckedLines().empty() || !project || project->GetSelLineCount() == 0) {
        Feedback().Ask(kModule, GetHelpID(), kErrorPicture, 0, kNoLinesText);
        return;
    }
    if (!CreateProfiles()) {
        Feedback().Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    // Reached only after profiles were created; the refusals above leave the dialog open and the
    // settings unsaved.
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
