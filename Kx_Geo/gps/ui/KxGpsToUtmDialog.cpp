// KxGpsToUtmDialog: the points of the GNSS baselines into the map system.

#include "gps/ui/KxGpsToUtmDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxSizeBand.h"
#include "framework/ui/KxWinApp.h"
#include "gps/KxGpsData.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"

#include <QFont>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace KxGpsToUtmDialogSteps
{
/// The view's kinds that the task draws itself: distances, directions, height differences, zenith angles.
constexpr int kTerrestrialKinds = 4;
// Both least sizes are in the units of the template's 300 by 200, not in pixels; OnInitDialog
// converts them with xPixel and yPixel before it uses them.
constexpr int kLeastWidth = 200;
constexpr int kLeastHeight = 159;
constexpr double kDefaultFactor = 1.5;
constexpr unsigned kHelpId = 21580;
constexpr unsigned kWarningPicture = 1095;
// First of the three residual columns 4, 5 and 6. It has to agree with the title string and with
// the cells that FillList leaves empty.
constexpr int kResidualColumn = 4;
const QString kModule = QStringLiteral("GpsDlgs");
} // namespace KxGpsToUtmDialogSteps

KXW_REGISTER_RESOURCES(KxGpsToUtmDialog)
{
    using D = KxGpsToUtmDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"GNSS Basislinien ins Landessystem");
    d.font(u"Microsoft Sans Serif", 8).size(300, 200);
    d.style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kNetworkLabel, u"&Netz").at(7, 9, 30, 8);
    d.dropList(D::kNetwork).at(40, 7, 120, 80);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 24, 286, 110);
    d.group(D::kFitGroup, u"Transformation").at(7, 138, 286, 38);
    d.button(D::kHzFit, u"In &Lage...").at(14, 148, 64, 12);
    d.label(D::kHzFitText, u"").at(84, 150, 200, 8);
    d.button(D::kVtFit, u"In &Höhe...").at(14, 161, 64, 12);
    d.label(D::kVtFitText, u"").at(84, 163, 200, 8);
    d.button(D::kResult, u"&Ergebnis...").at(160, 181, 64, 14);
    d.defButton(IDOK, u"Übernehmen").at(229, 181, 64, 14);
    r.AddDialog(module, d);
    // NetworkText splits this at "|": entry 0 serves a single network, entry 1 is the pattern that
    // takes the network number. Swapping the parts would change the drop-down list and the origin
    // names of new points.
    r.AddString(module, static_cast<int>(D::kNetworkTexts), QStringLiteral("Gesamtnetz|Teilnetz %Id"));
    // Seven titles for columns 0 to 6. The sort loop in CreateList, the row format in FillList and
    // kResidualColumn all count on this number and order.
    r.AddString(module, static_cast<int>(D::kTitles),
                QStringLiteral("Name         |Rechtswert  |Hochwert    |Höhe      |  dR  |  dH  |  dZ  "));
    // The leading "|" is needed because ConfirmWarning appends this string straight to the warning
    // text; it separates the text from the first button.
    r.AddString(module, static_cast<int>(D::kWarningButtons), QStringLiteral("|&Akzeptieren|&Verwerfen"));
}

KXW_MAP(KxGpsToUtmDialog, KxMultiPtDialog)
    .on(kxm::ListClick, &KxGpsToUtmDialog::OnListChanged)
    .onControl(kxm::CBN_SELENDOK, KxGpsToUtmDialog::kNetwork, &KxGpsToUtmDialog::OnNetworkChosen)
    .onControl(kxm::BN_CLICKED, KxGpsToUtmDialog::kResult, &KxGpsToUtmDialog::OnResultClicked)
    .onControl(kxm::BN_CLICKED, KxGpsToUtmDialog::kHzFit, &KxGpsToUtmDialog::OnHzFitClicked)
    .onControl(kxm::BN_CLICKED, KxGpsToUtmDialog::kVtFit, &KxGpsToUtmDialog::OnVtFitClicked);

// OnInitDialog reads m_adjust and Feedback(), so both are in place before Create makes the window.
KxGpsToUtmDialog::KxGpsToUtmDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade& geo, KxGpsWgsNet::Adjuster adjust,
                                   KxFeedback* feedback)
    : KxMultiPtDialog(kTemplateId, parent, base), m_geo(geo), m_adjust(std::move(adjust))
{
    if (feedback) SetFeedback(*feedback);
    m_nWanted = 1;
    Create(kTemplateId, parent);
}

// The view is restored here as well as in PostNcDestroy, so Restore can run twice for one dialog
// and has to put up with the second call.
KxGpsToUtmDialog::~KxGpsToUtmDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_view.Restore(m_geo);
}

bool KxGpsToUtmDialog::OnInitDialog()
{
    using namespace KxGpsToUtmDialogSteps;
    // The current size and the default factor go into the members first, because the named LoadINI
    // calls receive the members' addresses and the call with the section name follows them.
    // SaveSettings later only updates the same members and calls SaveINI.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_dFactor = kDefaultFactor;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("KxGpsToUtmDialog"));
    // The bands follow the rows of the template from top to bottom. Only the list's band
    // stretches, so extra height goes to the table while the rows of buttons keep theirs.
    const int networkBand = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(networkBand, kNetworkLabel, KxSizeBand::Stretching);
    AddResizingCtrl(networkBand, kNetwork, KxSizeBand::Fixed);
    const int listBand = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(listBand, kList, KxSizeBand::Stretching);
    AddResizingCtrl(AddResizingBand(KxSizeBand::Fixed), kFitGroup, KxSizeBand::Stretching);
    const int hzBand = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(hzBand, kHzFit, KxSizeBand::Fixed);
    AddResizingCtrl(hzBand, kHzFitText, KxSizeBand::Stretching);
    const int vtBand = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(vtBand, kVtFit, KxSizeBand::Fixed);
    AddResizingCtrl(vtBand, kVtFitText, KxSizeBand::Stretching);
    const int buttonBand = AddResizingBand(KxSizeBand::Fixed);
    AddResizingCtrl(buttonBand, kResult, KxSizeBand::Fixed);
    AddResizingCtrl(buttonBand, IDOK, KxSizeBand::Fixed);
    KxMultiPtDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) {
        // The minimum is cut, per direction, to the size the widget has now: a least size of 400
        // by 318 on a widget of 380 by 400 gives 380 by 318. It is set ahead of SetSize, which
        // applies the stored size.
        const QSize least(xPixel(kLeastWidth), yPixel(kLeastHeight));
        widget->setMinimumSize(least.boundedTo(widget->size()));
    }
    SetSize(m_nWidth, m_nHeight);
    // Hidden before the first early return below, so the display is switched even when there turns
    // out to be nothing to compute; the restoring calls do not depend on how far this method got.
    m_view.Hide(m_geo, 0, KxGpsToUtmDialogSteps::kTerrestrialKinds);
    // This and the later early exits return true, so the window stays open without a table, a
    // computation or a network. The handlers therefore test m_pList, m_utm or SelectedNetwork
    // before they work.
    if (!CreateList()) return true;
    // The band was set up with the control's id alone, before the list existed; now it gets the
    // list itself.
    SetResizingCtrl(listBand, kList, m_pList.get());
    // No network is chosen yet, so this call clears both fit texts and disables both fit buttons.
    // That is the state that remains if one of the exits below is taken.
    ShowFits();
    const KxGpsData* data = m_geo.GetGpsData(0);
    if (!data) return true;
    KxProject* project = GetProject();
    m_utm = std::make_unique<KxGpsToUtm>(*data, project ? project->GetDatum() : nullptr, Feedback());
    // The adjuster and the tolerances are handed over before Prepare runs. If Prepare fails, m_utm
    // stays set but the drop-down list stays empty, and SelectedNetwork then gives 0.
    m_utm->SetAdjuster(m_adjust);
    m_utm->SetTolerances(KxCtrlTolerances::Of(KxCoreServices::Get()));
    if (!m_utm->Prepare(KxCoreServices::Get().GetReports(1))) return true;
    FillNetworks();
    // Called directly, since the message map ties it to a choice made by the user and FillNetworks
    // has just set the first entry from code.
    OnNetworkChosen();
    InitDraw(1);
    return true;
}

bool KxGpsToUtmDialog::CreateList()
{
    // The member is set only after Create has succeeded, so a non-null m_pList means a usable
    // table.
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr, 1)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitles, m_dFactor);
    m_pList->SetSortModus(0, 2, 1);
    for (int column = 1; column < 7; ++column)
        m_pList->SetSortModus(column, 3, 1);
    m_pList->ShowTooltips(nullptr, 1);
    return true;
}

QString KxGpsToUtmDialog::NetworkText(std::uint64_t network) const
{
    // With three networks, number 2 gives "Teilnetz 2"; with one network, or before the
    // computation exists, the number is ignored. OnOK uses the same text as the origin of new
    // points.
    const QStringList texts = kxw::LoadString(kNetworkTexts).split(u'|');
    if (!m_utm || m_utm->GetNetworkCount() == 1) return texts.value(0);
    return kxw::Format(texts.value(1), static_cast<std::int64_t>(network));
}

void KxGpsToUtmDialog::FillNetworks()
{
    auto* networks = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kNetwork));
    if (!networks) return;
    networks->ResetContent();
    // Entries are added in the order of the network numbers, so entry n - 1 is network n.
    // SelectedNetwork relies on this, and a sorted drop-down list would break it.
    for (int n = 1; n <= m_utm->GetNetworkCount(); ++n)
        networks->AddString(NetworkText(static_cast<std::uint64_t>(n)));
    networks->SetCurSel(0);
}

int KxGpsToUtmDialog::SelectedNetwork() const
{
    // A result other than 0 also means that m_utm exists. Callers such as FillList, ShowFits and
    // ReviewFit use m_utm after testing only this number, so the check of m_utm has to stay here.
    auto* networks = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kNetwork));
    if (!m_utm || !networks || networks->GetCurSel() < 0) return 0;
    return networks->GetCurSel() + 1;
}

void KxGpsToUtmDialog::OnNetworkChosen()
{
    // FillList has to come before ShowFits: it creates the rows with empty residual cells, and
    // ShowFits then looks up these rows to fill them.
    FillList();
    NotifyChanged(0, nullptr);
    ShowFits();
}

void KxGpsToUtmDialog::FillList()
{
    if (!m_pList) return;
    // Emptied before the network is checked, so that no rows of an earlier choice remain when no
    // network is selected.
    m_pList->DeleteAllItems();
    const int network = SelectedNetwork();
    if (network == 0) return;
    int row = 0;
    for (const std::size_t i : m_utm->NetPointIndices(network)) {
        const KxGpsToUtm::MapPoint& p = m_utm->GetMapPoints()[i];
        // The three closing separators make the empty residual cells, columns 4 to 6. The row's
        // key is the point's index in GetMapPoints, not its row number; ShowFits, CatchPoint and
        // Draw find their way between table and points by it.
        m_pList->InsertItem(row++, kxw::Format(QStringLiteral("%s|%.3f|%.3f|%.3f|||"), p.name, p.x, p.y, p.h),
                            static_cast<std::uint64_t>(i));
    }
    if (row > 0) m_pList->SetCurSel(0);
}

void KxGpsToUtmDialog::ShowFits()
{
    const int network = SelectedNetwork();
    // The pointer is null without a network, and each use below tests it first, so this method can
    // run before the computation exists.
    const KxGpsToUtm::Network* net = network ? &m_utm->GetNetwork(network) : nullptr;
    SetDlgItemText(kHzFitText, net ? m_utm->HzFitText(network) : QString());
    SetDlgItemText(kVtFitText, net ? m_utm->VtFitText(network) : QString());
    // A plane Helmert fit has four unknowns and each point gives two coordinates, so its dialog
    // needs at least two points; the height fit opens from one point on.
    if (kxw::Wnd* hz = GetDlgItem(kHzFit)) hz->EnableWindow(net && net->hzCount >= 2);
    if (kxw::Wnd* vt = GetDlgItem(kVtFit)) vt->EnableWindow(net && net->vtCount > 0);
    if (!net || !m_pList) return;
    using KxGpsToUtmDialogSteps::kResidualColumn;
    for (const std::size_t i : m_utm->NetPointIndices(network)) {
        // Looked up by key, because the table can be sorted and the row order then differs from
        // the order of the points.
        const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(i));
        if (row < 0) continue;
        const KxGpsToUtm::Residual r = m_utm->ResidualOf(i);
        // A point without a residual of this kind gets an empty text, which also wipes a value
        // left from an earlier fit.
        m_pList->SetItemText(row, kResidualColumn, r.hz ? QString::number(r.dE, 'f', 4) : QString());
        m_pList->SetItemText(row, kResidualColumn + 1, r.hz ? QString::number(r.dN, 'f', 4) : QString());
        m_pList->SetItemText(row, kResidualColumn + 2, r.vt ? QString::number(r.dZ, 'f', 5) : QString());
    }
}

void KxGpsToUtmDialog::OnHzFitClicked()
{
    ReviewFit(KxPointArray::kPosition);
}

void KxGpsToUtmDialog::OnVtFitClicked()
{
    ReviewFit(KxPointArray::kHeight);
}

void KxGpsToUtmDialog::ReviewFit(unsigned kind)
{
    const int network = SelectedNetwork();
    // The review data is declared before the dialog built on it, so it is destroyed after the
    // dialog.
    KxGpsToUtm::ControlSet stores;
    KxCtrlReview review;
    if (network == 0 || !m_utm->PrepareReview(network, kind, stores, review)) return;
    NotifyChanged(0, nullptr);
    const bool plan = kind == KxPointArray::kPosition;
    std::unique_ptr<KxTransDialog> dialog;
    if (plan)
        dialog = std::make_unique<KxTrans2dDialog>(review);
    else
        dialog = std::make_unique<KxTrans1dDialog>(review);
    // The network's fit changes only if the dialog ends with OK and TakeParams succeeds; otherwise
    // the old parameters stay. The array starts at zero, so an entry that GetParams does not write
    // is 0.
    if (dialog->DoModal() == IDOK && dialog->TakeParams(*review.transformation, kind)) {
        double params[KxTransformation::kParamCount] = {};
        review.transformation->GetParams(params, KxTransformation::kParamCount);
        if (plan)
            m_utm->SetHzParams(network, params);
        else
            m_utm->SetVtParams(network, params);
    }
    ShowFits();
    SetFocus();
    m_nHotPoint = -1;
    NotifyChanged(1, nullptr);
    SetCursorPos(IDOK);
}

kxw::LRESULT KxGpsToUtmDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    // Draw marks the point of the selected row, so a new selection has to be announced.
    NotifyChanged(0, nullptr);
    return 0;
}

void KxGpsToUtmDialog::OnResultClicked()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    if (m_utm) m_utm->WriteResult(*reports);
    OnShowResult();
}

bool KxGpsToUtmDialog::ConfirmWarning()
{
    // No computation or no warning counts as consent, and no question is put.
    const QString warning = m_utm ? m_utm->FitWarning() : QString();
    if (warning.isEmpty()) return true;
    using namespace KxGpsToUtmDialogSteps;
    // Only answer 1, the first button "&Akzeptieren", lets OnOK go on; with another answer the
    // dialog stays open and nothing has been merged yet.
    return Feedback().Ask(kModule, kHelpId, kWarningPicture, 0, warning + kxw::LoadString(kWarningButtons)) == 1;
}

void KxGpsToUtmDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (!ConfirmWarning()) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // An earlier attempt that stopped at ApplyNewArray may have left points in the merge; without
    // clearing, a second OK would add to them.
    Merge().ClearNewPoints();
    Merge().SetMergeMode(true, true);
    Merge().hzTolerance = Merge().vtTolerance = KxGpsToUtm::kTakeTolerance;
    // The origin of a new point in the list is its network.
    Merge().stationName = [this](std::uint64_t network) { return NetworkText(network); };
    // Only the points that are new or differ from the project's are listed (and so join the new points); those
    // within the tolerances go to the new points directly and keep the project's coordinates.
    KxPointArray changed(1000, 0);
    if (m_utm) {
        m_utm->FillNewPoints(Merge().NewPoints(), KxGpsToUtm::kUnchangedPoints);
        m_utm->FillNewPoints(changed, KxGpsToUtm::kChangedPoints);
    }
    if (reports) reports->OpenTmpList(6, 0);
    // ApplyNewArray runs only after result 1. If it fails, the method returns before the settings
    // are saved and the task is ended, so the dialog remains open for another attempt.
    if (Merge().ReportNewPoints(changed, false, reports) == 1 && !ApplyNewArray()) return;
    if (reports) {
        if (m_utm) m_utm->WriteResult(*reports);
        reports->CloseAllTmpLists(1);
    }
    // Saved while the window and the table still exist, as both the size and the width factor are
    // read from them.
    SaveSettings();
    EndTask();
    KxMultiPtDialog::OnOK();
}

void KxGpsToUtmDialog::OnCancel()
{
    SaveSettings();
    KxMultiPtDialog::OnCancel();
}

void KxGpsToUtmDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Without a table the factor read at the start is written back unchanged.
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxGpsToUtmDialog::PostNcDestroy()
{
    // After OK the lists have already been closed with 1; this call with 0 is for the endings that
    // did not pass there. Keep the use of members ahead of the base call, which finishes the
    // window's destruction.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    m_view.Restore(m_geo);
    KxMultiPtDialog::PostNcDestroy();
}

int KxGpsToUtmDialog::CatchPoint(std::int64_t index)
{
    if (!m_utm || m_utm->GetMapPoints().empty() || !m_pList) return 0;
    const KxProject* project = GetProject();
    if (!project) return 0;
    // The project's point index and the index in GetMapPoints are separate numberings, so the
    // point is matched by its trimmed name. A point of another network is refused with 0, since
    // the table shows only the chosen one.
    const std::optional<std::size_t> map = m_utm->FindMapPoint(project->GetPointName(index, 0).trimmed());
    if (!map || m_utm->GetMapPoints()[*map].network != SelectedNetwork()) return 0;
    m_pList->SetCurSel(m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(*map)));
    NotifyChanged(0, nullptr);
    return 1;
}

void KxGpsToUtmDialog::DrawPoint(kxw::DC* dc, const KxGpsToUtm::MapPoint& p, double pixelX, double orgX, double pixelY,
                                 double orgY)
{
    const QPoint at = GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
    // For a point at pixel (100, 50) the box is given by the corners (98, 48) and (103, 53), and
    // the label starts at (104, 54). Blanks are removed from a copy, so the stored name keeps
    // them.
    dc->Ellipse(QRect(QPoint(at.x() - 2, at.y() - 2), QPoint(at.x() + 3, at.y() + 3)));
    dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), QString(p.name).remove(u' '));
}

void KxGpsToUtmDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!dc || !m_utm || m_utm->GetMapPoints().size() < 2) return;
    const int network = SelectedNetwork();
    const std::vector<KxGpsToUtm::MapPoint>& map = m_utm->GetMapPoints();
    KxWinApp* app = KxWinApp::Current();
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setWeight(QFont::Medium);
    // 8 points at 96 dpi and size 1 give 8 * 96 / 72 = 10.67, rounded to 11 pixels. The lower
    // limit of 1 matters for small sizes, as Qt accepts only pixel sizes above zero.
    font.setPixelSize(std::max(1, int(std::lround(8.0 * (app ? app->GetScreenResolution(1) : 96) / 72.0 * size))));
    // The previous font and text colour are put back at the end, so no return may be added between
    // here and there without restoring them.
    const QFont previousFont = dc->SelectFont(font);
    const QColor previousText = dc->SetTextColor(kxw::ColorFromRef(colour));
    if (const KxGpsData* data = m_geo.GetGpsData(0)) {
        for (const KxGpsStation& station : data->GetStations()) {
            // Both ends are found by name, and a baseline is drawn only if both have map
            // coordinates. The network is tested at the station's end.
            const std::optional<std::size_t> from = m_utm->FindMapPoint(station.GetName());
            if (!from || map[*from].network != network) continue;
            for (const KxGpsTarget& t : station.GetTargets()) {
                const std::optional<std::size_t> to = m_utm->FindMapPoint(t.name.trimmed());
                if (!to) continue;
                dc->MoveTo(GetDrawPoint(map[*from].x, map[*from].y, pixelX, orgX, pixelY, orgY));
                dc->LineTo(GetDrawPoint(map[*to].x, map[*to].y, pixelX, orgX, pixelY, orgY));
            }
        }
    }
    for (const KxGpsToUtm::MapPoint& p : map)
        if (p.network == network) DrawPoint(dc, p, pixelX, orgX, pixelY, orgY);
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    // The selected point is drawn a second time, after the others, so that its active colour lies
    // on top. Without layers it keeps the normal colour.
    if (row >= 0) {
        std::uint32_t active = colour;
        if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
        const QPen previousPen = dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
        dc->SetTextColor(kxw::ColorFromRef(active));
        const std::size_t key = static_cast<std::size_t>(m_pList->GetKey(row));
        // The key is used as an index into the map points, so it is checked against their number
        // first.
        if (key < map.size()) DrawPoint(dc, map[key], pixelX, orgX, pixelY, orgY);
        dc->SelectPen(previousPen);
    }
    dc->SetTextColor(previousText);
    dc->SelectFont(previousFont);
}
