/*
 * Lets the user set up and start the plot of an alignment's gradient: scales, station range,
 * reference height, bands, lanes and additional stations. SelectAxis is the hub: the list, a pick
 * in the view and the set-up go through it, and it refills the range, the reference height and the
 * lanes from the chosen alignment. Values travel between controls and members through
 * DoDataExchange, so handlers read the controls before they change members and write them back.
 * OnOK gathers the members into a request, has KxAxisPlot check it and plots once it is accepted.
 * While the station sub-task is open, clicks and preview go to it.
 */
#include "axistasks/ui/KxAxisShowVtDialog.h"

#include "api/KxProject.h"
#include "app/KxDataFiles.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "api/KxProfParam.h"
#include "api/KxProfPlotParams.h"
#include "axistasks/KxAxisPlot.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "surface/KxSurface.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace kxaxisshowvtdialog
{
const QString kSection = QStringLiteral("AxisShowVtDialog");
constexpr unsigned kLeftPress = 1;
/// The data file of the profile plot parameters.
constexpr unsigned kParamFileIndex = 14;
constexpr int kStationDecimals = 3;

// Accepts a decimal comma as well as a point: "12,5" gives 12.5. There is no support for grouping,
// so "1.000,5" becomes "1.000.5" and ends as NaN, as an empty field does. The text is copied first
// because replace changes the string in place.
double ReadNumber(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    // Not a number: refused by the checks of the plot.
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

// Reverses the pointer-to-integer cast made in OnInitDialog when the list is filled. The list
// holds bare pointers and owns nothing, so the alignments have to live as long as the entries;
// `item` must be a valid position.
KxAxis* ItemAxis(const kxw::ComboBox& box, int item)
{
    return reinterpret_cast<KxAxis*>(std::intptr_t(box.GetItemData(item)));
}
} // namespace kxaxisshowvtdialog

KXW_REGISTER_RESOURCES(KxAxisShowVtDialog)
{
    using D = KxAxisShowVtDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Achsgradiente zeichnen");
    d.font(u"Microsoft Sans Serif", 8).size(260, 200);
    d.label(-1, u"&Darzustellende Achse").at(7, 9, 100, 8).dropList(D::kAxisList).at(110, 7, 143, 80);
    d.label(-1, QString::fromUtf8("&Maßstab in Länge / Höhe    1 :")).at(7, 27, 100, 8);
    d.edit(D::kLengthScale).at(110, 25, 55, 12);
    d.label(-1, u"/ 1 :").at(170, 27, 20, 8).edit(D::kHeightScale).at(193, 25, 60, 12);
    d.label(-1, u"&Von Station / bis Station").at(7, 43, 100, 8);
    d.edit(D::kFrom).at(110, 41, 70, 12).edit(D::kTo).at(183, 41, 70, 12);
    d.label(-1, QString::fromUtf8("&Bezugshöhe (m)")).at(7, 59, 100, 8).edit(D::kReference).at(110, 57, 70, 12);
    // The Group style here and the one on the file name field below enclose the two radio buttons.
    // DDX_Radio therefore counts them as 0 (standard) and 1 (parameter file), the values m_layout
    // is compared with.
    d.radio(D::kStandardLayout, u"&Standard", Group | TabStop).at(7, 76, 60, 10);
    d.radio(D::kFileLayout, QString()).at(7, 91, 10, 10);
    d.edit(D::kFileName, QString(), Group | Style(kxw::ws::EsReadOnly)).at(20, 90, 170, 12);
    d.button(D::kParamFile, u"&PRM-Datei...").at(195, 89, 58, 14);
    d.check(D::kGradeBand, u"&Steigungsband").at(7, 109, 90, 10);
    d.check(D::kCurvatureBand, QString::fromUtf8("&Krümmungsband")).at(7, 121, 90, 10);
    d.check(D::kCrossfallBand, u"&Querneigungsband").at(110, 109, 90, 10);
    d.check(D::kWidthBand, u"&Breitenband").at(110, 121, 90, 10);
    d.group(-1, u"Deckenbuch").at(7, 135, 246, 30);
    d.label(-1, u"Linker Streifen").at(12, 148, 55, 8).dropList(D::kLeftLanes).at(68, 146, 60, 80);
    d.label(-1, u"Rechter Streifen").at(133, 148, 55, 8).dropList(D::kRightLanes).at(190, 146, 58, 80);
    d.end();
    d.button(D::kStations, u"&Zus. Stationen...").at(7, 174, 70, 14);
    d.check(D::kStationsSwitch, QString()).at(80, 176, 10, 10);
    d.label(D::kStationsInfo, QString()).at(93, 177, 100, 8);
    d.defButton(IDOK, u"OK").at(203, 179, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisShowVtDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisShowVtDialog::kStandardLayout, &KxAxisShowVtDialog::OnStandardLayout)
    .onControl(kxm::BN_CLICKED, KxAxisShowVtDialog::kFileLayout, &KxAxisShowVtDialog::OnFileLayout)
    .onControl(kxm::BN_CLICKED, KxAxisShowVtDialog::kParamFile, &KxAxisShowVtDialog::OnParamFile)
    .onControl(kxm::BN_CLICKED, KxAxisShowVtDialog::kStations, &KxAxisShowVtDialog::OnStations)
    .onControl(kxm::CBN_SELENDOK, KxAxisShowVtDialog::kAxisList, &KxAxisShowVtDialog::OnAxisSelected)
    .on(kxm::TaskEnded, &KxAxisShowVtDialog::OnEndTaskDialog);

KxAxisShowVtDialog::KxAxisShowVtDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* axis, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_pAxis(axis)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

KxAxisShowVtDialog::~KxAxisShowVtDialog() = default;

void KxAxisShowVtDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Filling controls can raise notifications. The flag is up meanwhile so that OnAxisSelected does
// not take them for a choice by the user and start SelectAxis again. Since all exchanged controls
// are overwritten, text not yet read with UpdateData(true) is lost here.
void KxAxisShowVtDialog::WriteControls()
{
    m_bWriting = true;
    UpdateData(false);
    m_bWriting = false;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisShowVtDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("SCALE1"), &m_lengthScale);
    LoadINI(QStringLiteral("SCALE2"), &m_heightScale);
    LoadINI(QStringLiteral("RADIO"), &m_layout);
    LoadINI(QStringLiteral("FNAME"), &m_fileName);
    LoadINI(QStringLiteral("CURVE"), &m_bCurvatureBand);
    LoadINI(QStringLiteral("CROSS"), &m_bCrossfallBand);
    LoadINI(QStringLiteral("WIDTH"), &m_bWidthBand);
    LoadINI(1, kxaxisshowvtdialog::kSection);
    // Has to follow the loading, since it tests the loaded name; the program's own parameter file
    // steps in when no name was stored.
    if (m_fileName.isEmpty()) m_fileName = GetFileNameOf(kxaxisshowvtdialog::kParamFileIndex);
    KxTaskDialog::OnInitDialog();
    SetWindowText(QStringLiteral("Achsgradiente zeichnen"));
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList)) {
        for (std::int64_t i = 0; i < m_axes.GetCount(); ++i) {
            KxAxis* axis = m_axes.GetAxis(i);
            // Alignments without gradient elements have nothing to plot and stay out of the list,
            // so a list position is not an index into m_axes; the pointer in the item data makes
            // the link.
            if (axis->GetVtElementCount() == 0) continue;
            const int item = box->AddString(axis->GetName());
            if (item < 0) break;
            box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
        }
        // Without a given alignment the first listed one is taken, which is the first that has a
        // gradient.
        if (!m_pAxis && box->GetCount() > 0) m_pAxis = kxaxisshowvtdialog::ItemAxis(*box, 0);
    }
    WriteControls();
    // Must come before SelectAxis: until this flag is set, GetSelectedAxis returns null and
    // SelectAxis would stop before filling the range and the lanes.
    m_bStarted = true;
    SelectAxis(m_pAxis);
    // There are no additional stations yet; OnEndTaskDialog enables both controls once a non-empty
    // list comes back.
    for (const int id : {int(kStationsSwitch), int(kStationsInfo)})
        EnableCtrl(id, false);
    // The standard layout resets the bands, so the band settings loaded above keep their effect
    // just with the file layout (m_layout 1).
    if (m_layout == 0) OnStandardLayout();
    return true;
}

void KxAxisShowVtDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLengthScale, m_lengthScale);
    kxw::DDX_Text(dx, kHeightScale, m_heightScale);
    kxw::DDX_Text(dx, kFrom, m_from);
    kxw::DDX_Text(dx, kTo, m_to);
    kxw::DDX_Text(dx, kReference, m_reference);
    kxw::DDX_Radio(dx, kStandardLayout, m_layout);
    kxw::DDX_Text(dx, kFileName, m_fileName);
    kxw::DDX_Check(dx, kGradeBand, m_bGradeBand);
    kxw::DDX_Check(dx, kCurvatureBand, m_bCurvatureBand);
    kxw::DDX_Check(dx, kCrossfallBand, m_bCrossfallBand);
    kxw::DDX_Check(dx, kWidthBand, m_bWidthBand);
    kxw::DDX_Check(dx, kStationsSwitch, m_bStationsSwitch);
    kxw::DDX_Text(dx, kStationsInfo, m_stationsInfo);
}

// ---- The alignment --------------------------------------------------------------------------------------------

KxAxis* KxAxisShowVtDialog::GetSelectedAxis() const
{
    if (!m_bStarted) return nullptr;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!box || box->GetCurSel() < 0) return nullptr;
    return kxaxisshowvtdialog::ItemAxis(*box, box->GetCurSel());
}

// Selects the entry of `axis` and then works with what the list really shows. An alignment that is
// not listed, or null, leaves the selection as it was; with nothing selected, m_pAxis becomes null
// and the fields stay untouched.
void KxAxisShowVtDialog::SelectAxis(KxAxis* axis)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisList);
    if (!box) return;
    for (int item = 0; item < box->GetCount(); ++item)
        if (kxaxisshowvtdialog::ItemAxis(*box, item) == axis) box->SetCurSel(item);
    m_pAxis = GetSelectedAxis();
    if (!m_pAxis) return;
    if (KxProject* project = GetProject()) project->ActivateAxis(m_axes.GetAxis(m_pAxis));
    NotifyChanged(1, nullptr);
    // Fetches what the user has typed so far, such as the scales, because WriteControls at the end
    // writes every member back. The range and the reference height are replaced on purpose, as
    // they belong to the previous alignment.
    UpdateData(true);
    const KxAxisPlot plot(*m_pAxis, Feedback());
    double first = 0.0;
    double last = 0.0;
    plot.GetGradientRange(&first, &last);
    m_from = KxAxisTexts::FormatStation(first, kxaxisshowvtdialog::kStationDecimals, 0);
    m_to = KxAxisTexts::FormatStation(last, kxaxisshowvtdialog::kStationDecimals, 0);
    m_reference = QString::number(plot.ProposeReference(), 'f', 1);
    FillLanes(m_pAxis);
    WriteControls();
}

// Offers the lanes of the alignment's surface, or disables the lane lists and the two bands that
// need a surface. It changes members without showing them; the caller has to follow with
// WriteControls.
void KxAxisShowVtDialog::FillLanes(const KxAxis* axis)
{
    KxProject* project = GetProject();
    const KxSurface* surface = project && axis ? axis->GetSurface(*project) : nullptr;
    for (const int id : {int(kCrossfallBand), int(kWidthBand), int(kLeftLanes), int(kRightLanes)})
        EnableCtrl(id, surface != nullptr);
    // Ticks left over from an alignment with a surface must go, otherwise the disabled boxes would
    // still request these bands in ReadRequest.
    if (!surface) {
        m_bCrossfallBand = 0;
        m_bWidthBand = 0;
        return;
    }
    auto* left = GetDlgItemAs<kxw::ComboBox>(kLeftLanes);
    auto* right = GetDlgItemAs<kxw::ComboBox>(kRightLanes);
    if (!left || !right) return;
    left->ResetContent();
    right->ResetContent();
    // The item data is the lane's index from the alignment outward.
    for (int i = 0; i < surface->GetLlaneCount(); ++i)
        left->SetItemData(left->AddString(surface->GetLlane(i)->GetName()), i);
    for (int i = 0; i < surface->GetRlaneCount(); ++i)
        right->SetItemData(right->AddString(surface->GetRlane(i)->GetName()), i);
    // Preselects index 0, the lane next to the alignment. A side without lanes keeps no selection,
    // and ChosenLane then reports -1.
    if (left->GetCount() > 0) left->SetCurSel(0);
    if (right->GetCount() > 0) right->SetCurSel(0);
}

void KxAxisShowVtDialog::OnAxisSelected()
{
    if (!m_bStarted || m_bWriting) return;
    SelectAxis(GetSelectedAxis());
}

// Sets the bands of the standard layout: the grade band alone. Reading the controls first also
// brings the clicked radio button into m_layout, which WriteControls would otherwise set back.
void KxAxisShowVtDialog::OnStandardLayout()
{
    UpdateData(true);
    m_bGradeBand = 1;
    m_bCurvatureBand = 0;
    m_bCrossfallBand = 0;
    m_bWidthBand = 0;
    WriteControls();
}

void KxAxisShowVtDialog::OnParamFile()
{
    UpdateData(true);
    KxFileDialog dialog(1, QString(), m_fileName, KxFileDialog::kFileMustExist,
                        QStringLiteral("Profilparameter (*.PRM)|*.PRM||"), this);
    dialog.m_pTitle = QStringLiteral("Profilparameter laden");
    if (dialog.DoModal() != IDOK) return;
    m_fileName = dialog.GetPathName();
    // Picking a file implies the file layout, so the radio button moves along with the name. A
    // cancelled file dialog has returned before this and changes neither.
    m_layout = 1;
    WriteControls();
}

unsigned KxAxisShowVtDialog::Wanted()
{
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : unsigned(kWantAxis);
}

// Returns 1 when the pick was used and 0 when there is no alignment at `index`, a negative index
// included.
int KxAxisShowVtDialog::CatchAxis(std::int64_t index)
{
    KxAxis* axis = index >= 0 ? m_axes.GetAxis(index) : nullptr;
    if (!axis) return 0;
    SelectAxis(axis);
    SetFocus();
    return 1;
}

int KxAxisShowVtDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_stationsTask.Get()) return m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags);
    // Compares the whole value, not a bit: flags of 1 pass, while 1 combined with any other flag,
    // such as 3, is left unhandled.
    if (flags != kxaxisshowvtdialog::kLeftPress) return 0;
    const std::int64_t nearest = m_axes.GetNearestAxis(x, y, tolerance, -1);
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxAxisShowVtDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (m_stationsTask.Get()) m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
}

// ---- The additional stations ----------------------------------------------------------------------------------

void KxAxisShowVtDialog::OnStations()
{
    // One station list at a time, and it needs an alignment to work on.
    if (m_stationsTask.Get() || !GetSelectedAxis()) return;
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, GetSelectedAxis(), GetParent(), this, &m_stations));
}

// Takes over the result of the station sub-task and closes it. Array and info text both come from
// the sub-task, so they are copied before Retire.
kxw::LRESULT KxAxisShowVtDialog::OnEndTaskDialog()
{
    if (!m_stationsTask.Get()) return 0;
    // A null array means there is no result to take over: the former stations, their switch and
    // the info text stay. An empty array is a result and clears them.
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1()) {
        NotifyChanged(1, nullptr);
        UpdateData(true);
        m_stations.RemoveAll();
        for (const double station : *stations)
            m_stations.Add(station);
        m_stationsInfo = m_stationsTask.Get()->FormatInfo();
        // A new list is switched on at once: three stations give 1, an empty list gives 0 and,
        // below, disabled controls.
        m_bStationsSwitch = m_stations.IsEmpty() ? 0 : 1;
        WriteControls();
        EnableCtrl(kStationsSwitch, !m_stations.IsEmpty());
        EnableCtrl(kStationsInfo, !m_stations.IsEmpty());
    }
    m_stationsTask.Retire();
    SetHotPlace(0.0, 0.0, 0);
    SetFocus();
    return 0;
}

// ---- OK -------------------------------------------------------------------------------------------------------

bool KxAxisShowVtDialog::ReadRequest(KxAxisPlotRequest& request)
{
    // A failed exchange makes OnOK return with the dialog still open and nothing plotted.
    if (!UpdateData(true)) return false;
    request.lengthScale = kxaxisshowvtdialog::ReadNumber(m_lengthScale);
    request.heightScale = kxaxisshowvtdialog::ReadNumber(m_heightScale);
    request.from = KxAxisTexts::ReadStation(m_from);
    request.to = KxAxisTexts::ReadStation(m_to);
    request.reference = kxaxisshowvtdialog::ReadNumber(m_reference);
    request.gradeBand = m_bGradeBand;
    request.curvatureBand = m_bCurvatureBand;
    request.crossfallBand = m_bCrossfallBand;
    request.widthBand = m_bWidthBand;
    request.leftLane = ChosenLane(kLeftLanes);
    request.rightLane = ChosenLane(kRightLanes);
    request.stations.clear();
    // Unticking the switch leaves m_stations alone and merely keeps the stations out of this
    // request, so ticking it again brings them back.
    if (m_bStationsSwitch)
        for (const double station : m_stations)
            request.stations.push_back(station);
    return true;
}

// Returns the lane index stored by FillLanes, or -1 when the list is missing or has no selection.
int KxAxisShowVtDialog::ChosenLane(int id) const
{
    const auto* list = GetDlgItemAs<kxw::ComboBox>(id);
    const int chosen = list ? list->GetCurSel() : -1;
    return chosen < 0 ? -1 : int(list->GetItemData(chosen));
}

void KxAxisShowVtDialog::FocusField(int id)
{
    if (kxw::Wnd* field = GetDlgItem(id)) field->SetFocus();
}

// Runs in a fixed order: read the fields, refuse while the station list is open, load the layout,
// check, and only then end the task, plot and store the settings. Each early return leaves the
// dialog open for correction.
void KxAxisShowVtDialog::OnOK()
{
    KxAxisPlotRequest request;
    if (!ReadRequest(request)) return;
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
        return;
    }
    KxAxis* axis = GetSelectedAxis();
    if (!axis) return;
    // The file layout's values come from the parameter file, read anew at every OK.
    KxAxisSheetParams standard;
    KxProfParam fileLayout;
    std::unique_ptr<KxProfPlotParams> fromFile;
    if (m_layout == 1) {
        fileLayout.SetFileName(m_fileName, 1);
        fileLayout.PrepareParams(1, 1, 0);
        fileLayout.PrepareAxisParams(0, 1, 0);
        // Built after the Prepare calls, from the object they have filled. fileLayout is declared
        // before fromFile and so is destroyed after it; request.layoutFile points to the same
        // local object and is valid only within this call.
        fromFile = std::make_unique<KxProfPlotParams>(fileLayout);
        request.layoutFile = &fileLayout;
    }
    // Binds to one of the two local objects without copying; the cast gives both branches the
    // common base type.
    KxDtmPlotParams& params = fromFile ? static_cast<KxDtmPlotParams&>(*fromFile) : standard;
    // Puts the requested bands into the chosen parameters before Check and Plot, which both work
    // with them.
    KxAxisPlot::SetBands(request, params);
    KxAxisPlot plot(*axis, Feedback());
    KxAxisPlotLayout layout;
    // A refused value puts the focus on its field and ends the attempt. For the station interval
    // that is the start field, even if the end is the wrong one. The layout handed to Check goes
    // on to Plot.
    switch (plot.Check(request, params, layout)) {
    case KxAxisPlot::kLengthScaleField:
        FocusField(kLengthScale);
        return;
    case KxAxisPlot::kHeightScaleField:
        FocusField(kHeightScale);
        return;
    case KxAxisPlot::kIntervalField:
        FocusField(kFrom);
        return;
    case KxAxisPlot::kReferenceField:
        FocusField(kReference);
        return;
    case KxAxisPlot::kAccepted:
        break;
    }
    EndTask();
    KxProject* project = GetProject();
    // The surface is looked up just for the crossfall and width bands; for other plots a null
    // pointer is passed on.
    KxSurface* surface = project && (request.crossfallBand || request.widthBand) ? axis->GetSurface(*project) : nullptr;
    plot.Plot(&m_axes, request, params, layout, surface);
    // Reached after an accepted check, so refused entries are not stored from here.
    SaveINI(1);
    KxTaskDialog::OnOK();
}
