/*
 * Lets the user pick cross sections in a ticked list, builds a river alignment through them and
 * stores it in the project. The computation object owns the sections and the result; each list row
 * carries the index of its section as key, and ticks, marks, clicks and drawing all go through
 * that key. Control runs from OnInitDialog, which finds the sections, through OnCompute to OnOK.
 * Invalidate steps back to the state before OnCompute whenever an input it watches changes, so OK
 * is enabled only after a successful computation.
 */
#include "axistasks/ui/KxAxisRiverDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/ui/KxStationsDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxaxisriverdialog
{
// Compared with the whole flags word in CatchCoords, so a press that carries further flags is not
// taken.
constexpr unsigned kLeftPress = 1;
constexpr int kMaxName = 16;
/// The list's sort mode of the station column: numbers.
constexpr unsigned kNumberSort = 3;
} // namespace kxaxisriverdialog

KXW_REGISTER_RESOURCES(KxAxisRiverDialog)
{
    using namespace kxw::tpl;
    using D = KxAxisRiverDialog;
    // The list is only a placeholder here; CreateList makes the real control under the same id.
    // The mean difference and the file name are read-only because the code fills them.
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Flussachse"));
    d.font(u"Microsoft Sans Serif", 8).size(230, 214);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 216, 84);
    d.label(-1, u"&Achsdurchgang in Bezug auf linken Erstpunkt (m)").at(7, 99, 160, 8);
    d.edit(D::kCrossing).at(170, 97, 53, 12);
    d.label(-1, u"Durchschnittliche Stationsdifferenz (m)").at(7, 115, 160, 8);
    d.edit(D::kMeanDifference, QString(), Style(kxw::ws::EsReadOnly)).at(170, 113, 53, 12);
    d.label(-1, u"&Name der Bezugsachse").at(7, 131, 100, 8);
    d.edit(D::kName).at(120, 129, 103, 12);
    d.check(D::kSaveStations, u"&Stationen speichern").at(7, 148, 90, 10);
    d.button(D::kFileButton, u"auf...").at(100, 146, 40, 14);
    d.edit(D::kFileName, QString(), Style(kxw::ws::EsReadOnly)).at(145, 147, 78, 12);
    d.button(D::kCompute, u"&Berechnen").at(7, 193, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(72, 193, 60, 14);
    d.defButton(IDOK, u"&Übernehmen").at(163, 193, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisRiverDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisRiverDialog::kCompute, &KxAxisRiverDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxAxisRiverDialog::kResult, &KxAxisRiverDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxAxisRiverDialog::kSaveStations, &KxAxisRiverDialog::OnSaveStations)
    .onControl(kxm::BN_CLICKED, KxAxisRiverDialog::kFileButton, &KxAxisRiverDialog::OnFile)
    .onControl(kxm::EN_CHANGE, KxAxisRiverDialog::kCrossing, &KxAxisRiverDialog::Invalidate)
    .on(kxm::ListClick, &KxAxisRiverDialog::OnListClick)
    .on(kxm::ListCheck, &KxAxisRiverDialog::OnListCheck);

// The order matters: the feedback is set before the computation takes it from Feedback(), and the
// computation must exist before Create, because OnInitDialog searches the cross sections with it.
KxAxisRiverDialog::KxAxisRiverDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent, KxFeedback* feedback)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes)
{
    SetFeedback(feedback);
    m_pBase = project;
    m_nWanted = 0;
    m_pRiver = std::make_unique<KxAxisRiver>(Feedback());
    Create(kTemplateId, parent);
}

// Closes temporary lists with 0, the discarding way, for every ending of the dialog. OnOK has
// already closed them with 1 by the time its dialog is destroyed.
KxAxisRiverDialog::~KxAxisRiverDialog()
{
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
}

// A dialog that is not ready is deleted here and null is returned. Otherwise the caller receives
// the raw pointer of a modeless dialog that goes on living after this call.
KxAxisRiverDialog* KxAxisRiverDialog::Run(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent,
                                          KxFeedback* feedback)
{
    auto* dialog = new KxAxisRiverDialog(project, axes, parent, feedback);
    if (dialog->IsReady()) return dialog;
    delete dialog;
    return nullptr;
}

KxReports* KxAxisRiverDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxAxisRiverDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisRiverDialog::OnInitDialog()
{
    m_crossing = QStringLiteral("0.0");
    m_meanDifference.clear();
    m_name = m_axes.GetNextAxisName();
    m_bSaveStations = 0;
    m_fileName = kxw::LoadString(KxAxisRiver::kFileNameText);
    m_fileMode = 4;
    KxTaskDialog::OnInitDialog();
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) name->SetLimitText(kxaxisriverdialog::kMaxName);
    CreateList();
    KxProject* project = GetProject();
    if (!project || m_pRiver->FindCrossSections(*project) < 2) {
        m_pRiver->TellTooFew();
        return false;
    }
    m_bReady = true;
    // The key is the section's index and not its row, since the list can sort by station. With
    // three sections the keys are 0, 1 and 2, whatever rows they end up in. The texts are only for
    // display; the station itself stays in the computation.
    for (std::size_t i = 0; i < m_pRiver->Sections().size(); ++i) {
        const double station = m_pRiver->Sections()[i].station;
        m_pList->InsertItem(m_pList->GetItemCount(), m_axes.FormatStation(station, 0, 1), std::uint64_t(i), 1);
    }
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    m_pList->ShowTooltips(nullptr, 1);
    // Called directly to bring the file name and its button in line with the unticked box, as no
    // click has happened yet.
    OnSaveStations();
    // Invalidate and OnListCheck do nothing until this is set, so filling the controls above does
    // not change buttons or move the focus. The Invalidate that follows then sets the starting
    // state: only computing is possible.
    m_bStarted = true;
    Invalidate();
    m_marked = 0;
    m_pList->SetCurSel(0);
    InitDraw(0);
    return true;
}

void KxAxisRiverDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kCrossing, m_crossing);
    kxw::DDX_Text(dx, kMeanDifference, m_meanDifference);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Check(dx, kSaveStations, m_bSaveStations);
    kxw::DDX_Text(dx, kFileName, m_fileName);
}

void KxAxisRiverDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(unsigned(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(KxAxisRiver::kListTitleText, 1.0);
    m_pList->SetSortModus(0, kxaxisriverdialog::kNumberSort, 1);
}

// ---- State ----------------------------------------------------------------------------------------------------

void KxAxisRiverDialog::Invalidate()
{
    if (!m_bStarted) return;
    EnableCtrl(kCompute, true);
    EnableCtrl(kResult, false);
    EnableCtrl(IDOK, false);
    GotoDlgCtrl(kCompute, 0);
}

// Takes a list row and translates it through the key before touching a section. A row outside the
// list changes nothing; a valid one is remembered and the centre of its cross section becomes the
// hot place.
void KxAxisRiverDialog::Mark(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_marked = row;
    const std::size_t index = std::size_t(m_pList->GetKey(row));
    if (index < m_pRiver->Sections().size()) {
        const KxPoint centre = m_pRiver->Sections()[index].line.CenterPoint();
        SetHotPlace(centre.x, centre.y, 1);
    }
    InitDraw(0);
}

void KxAxisRiverDialog::OnListClick(kxw::WPARAM, kxw::LPARAM lParam)
{
    // The message carries the sender's window handle in lParam; notifications of other lists are
    // ignored.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    Mark(m_pList->GetCurSel());
}

void KxAxisRiverDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam() || !m_bStarted) return;
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // Ticking a range of rows sends several notifications. Only a single tick or the last one of a
    // range goes on, so ticking five rows at once invalidates once.
    if (!check.single && !check.rangeEnd) return;
    Invalidate();
    Mark(m_pList->GetCurSel());
}

void KxAxisRiverDialog::OnSaveStations()
{
    m_bSaveStations = GetCheckOf(kSaveStations);
    EnableCtrl(kFileName, m_bSaveStations != 0);
    EnableCtrl(kFileButton, m_bSaveStations != 0);
}

void KxAxisRiverDialog::OnFile()
{
    int mode = m_fileMode;
    // An empty name means nothing was chosen; name and mode then both keep their old values. The
    // mode is changed through a copy for the same reason.
    const QString chosen = KxStationsDialog::AskSaveFile(m_fileName, &mode);
    if (chosen.isEmpty()) return;
    m_fileName = chosen;
    m_fileMode = mode;
    SetTextOf(kFileName, m_fileName);
}

void KxAxisRiverDialog::OnShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

// ---- Computing and storing ------------------------------------------------------------------------------------

void KxAxisRiverDialog::OnCompute()
{
    if (!m_pList || !UpdateData(true)) return;
    std::vector<std::int64_t> chosen;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) chosen.push_back(std::int64_t(m_pList->GetKey(row)));
    KxReports* reports = Reports();
    // The listing needs an open temporary list before Compute writes to it. With fewer than two
    // ticks there is nothing to list, so none is opened.
    if (chosen.size() >= 2 && reports) reports->OpenTmpList(1, 0);
    const double crossing = GetDouble(m_crossing.trimmed(), 0, 0, 1);
    if (!m_pRiver->Compute(chosen, crossing, m_name.trimmed(), reports)) return;
    EnableCtrl(kCompute, false);
    EnableCtrl(kResult, true);
    EnableCtrl(IDOK, true);
    GotoDlgCtrl(IDOK, 0);
    // Three decimals, so 12.3456 is shown as 12.346.
    m_meanDifference = QString::number(m_pRiver->MeanDifference(), 'f', 3);
    SetTextOf(kMeanDifference, m_meanDifference);
    InitDraw(0);
}

void KxAxisRiverDialog::OnOK()
{
    // Without a computed alignment OK does nothing and the dialog stays open.
    if (!m_pRiver->Result()) return;
    UpdateData(true);
    // The controls were read just above, so the tick and the file name are the current ones.
    if (m_bSaveStations) m_pRiver->WriteStationFile(m_fileName, m_fileMode);
    KxProject* project = GetProject();
    if (project) m_pRiver->Store(*project, m_axes);
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    EndTask();
    KxTaskDialog::OnOK();
}

// ---- Clicks and the preview -----------------------------------------------------------------------------------

int KxAxisRiverDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxisriverdialog::kLeftPress || !m_pList) return 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::size_t index = std::size_t(m_pList->GetKey(row));
        if (index >= m_pRiver->Sections().size()) continue;
        const KxPoint frame = m_pRiver->Sections()[index].line.OffsetPoint(x, y, 0);
        // frame.x is the point's coordinate in the line's own frame that is held against the
        // tolerance: 0.4 passes a tolerance of 0.5, and 0.6 does not. The negated form also turns
        // away a NaN. The first matching row in list order wins.
        if (!(std::fabs(frame.x) < tolerance)) continue;
        m_pList->SetCurSel(row);
        Mark(row);
        return 1;
    }
    return 0;
}

void KxAxisRiverDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double)
{
    if (!dc || !m_pList || !m_bReady) return;
    const QPen previousPen = dc->GetPen();
    const QPen pen(kxw::ColorFromRef(colour), 1);
    // Turns the marked row into a section index, because the loop below runs over sections and not
    // rows. With no valid mark, -1 matches no section and none is drawn red.
    const int marked = m_marked >= 0 && m_marked < m_pList->GetItemCount() ? int(m_pList->GetKey(m_marked)) : -1;
    for (std::size_t i = 0; i < m_pRiver->Sections().size(); ++i) {
        const KxLine& line = m_pRiver->Sections()[i].line;
        dc->SelectPen(int(i) == marked ? QPen(Qt::red, 1) : pen);
        dc->MoveTo(GetDrawPoint(line.Start(), pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(line.End(), pixelX, orgX, pixelY, orgY));
    }
    if (const KxAxis* axis = m_pRiver->Result()) {
        dc->SelectPen(pen);
        KxAxisDraw::Options options;
        options.markSize = 1.0;
        KxAxisDraw::Draw(*dc, *axis, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY}, options);
    }
    // The caller's pen is put back, as the device context is shared with whoever draws next.
    dc->SelectPen(previousPen);
}
