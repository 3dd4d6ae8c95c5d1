#include "axis/ui/KxStationsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxStationList.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kxstationsdialog
{
const QString kModule = QStringLiteral("StatDlg");
const QString kSection = QStringLiteral("StationsDialog");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kLeftPress = 1;
constexpr double kLeastStep = 1e-4;
constexpr double kRestoredStep = 0.001;
constexpr int kMaxDecimals = 6;
constexpr int kRangeDecimals = 2;
constexpr double kDegreePerGon = 0.9;
constexpr double kNoAngle = 999.9;

QString PendingInput()
{
    return QString::fromUtf8("Möchten Sie die eingegebene Station bzw. die gewählten Stationen noch "
                             "hinzufügen?|&Ja|&Nein|&Zurück");
}

/// Rounds halves away from zero.
double RoundTo(double value, double unit)
{
    return unit > 0.0 ? std::round(value / unit) * unit : value;
}
} // namespace kxstationsdialog

KXW_REGISTER_RESOURCES(KxStationsDialog)
{
    using D = KxStationsDialog;
    kxw::Dlg d(D::kTemplateId, u"Stationen definieren");
    d.font(u"Microsoft Sans Serif", 8).size(245, 267);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 110, 226);
    d.button(D::kDelete, u"Lösche selektierte").at(7, 238, 54, 14);
    d.button(D::kDeleteAll, u"Lösche alle").at(63, 238, 54, 14);
    d.group(D::kRangeGroup, QString()).at(123, 4, 116, 24);
    d.end();
    d.check(D::kRange, u"Bereich").at(129, 14, 100, 10);
    d.group(-1, QString()).at(123, 30, 116, 84);
    d.label(-1, u"&Ab Station?").at(129, 44, 50, 8).edit(D::kStart).at(181, 42, 52, 12);
    d.label(-1, u"&Fortschritt?").at(129, 60, 50, 8).edit(D::kStep).at(181, 58, 52, 12);
    d.label(-1, u"&Endstation?").at(129, 76, 50, 8).edit(D::kEnd).at(181, 74, 52, 12);
    d.check(D::kApplyToSpecial, u"Anwenden auf &Sonderstationen").at(129, 94, 106, 10);
    d.end();
    d.label(-1, u"Nachkomma").at(129, 124, 50, 8).edit(D::kDecimals).at(181, 122, 30, 12);
    d.check(D::kMainPoints, u"&Achshauptpunkte").at(129, 142, 106, 10);
    d.button(D::kAdd, u"&Hinzufügen").at(129, 160, 104, 14);
    d.defButton(IDOK, u"OK").at(129, 247, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(185, 247, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxStationsDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kAdd, &KxStationsDialog::OnAddClicked)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kDelete, &KxStationsDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kDeleteAll, &KxStationsDialog::OnDeleteAll)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kRange, &KxStationsDialog::OnRange)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kMainPoints, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kStart, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kEnd, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kStep, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_SETFOCUS, KxStationsDialog::kStart, &KxStationsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxStationsDialog::kEnd, &KxStationsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxStationsDialog::kStep, &KxStationsDialog::OnFieldFocus)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kDecimals, &KxStationsDialog::OnDecimalsChanged)
    .on(kxm::ListClick, &KxStationsDialog::OnListClick);

KxStationsDialog::KxStationsDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* view, kxw::Wnd* owner,
                                   const KxDoubleArray* stations)
    : KxTaskDialog(kTemplateId, view), m_pAxis(axis)
{
    m_pBase = project;
    SetOwnerWnd(owner);
    if (stations)
        for (const double station : *stations)
            KxStationList::Add(m_stations, station, -1.0);
    Create(kTemplateId, view);
}

KxStationsDialog::~KxStationsDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    if (KxTaskDialog* owner = Owner()) owner->SetHotPlace(0.0, 0.0, 0);
}

KxTaskDialog* KxStationsDialog::Owner() const
{
    return dynamic_cast<KxTaskDialog*>(GetOwnerWnd());
}

KxFeedback& KxStationsDialog::Feedback()
{
    return m_pFeedback ? *m_pFeedback : m_feedback;
}

int KxStationsDialog::Decimals() const
{
    return std::clamp(m_nDecimals, 0, kxstationsdialog::kMaxDecimals);
}

QString KxStationsDialog::FormatInfo() const
{
    return KxStationList::FormatInfo(m_stations);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxStationsDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("STEP"), &m_stepText);
    LoadINI(QStringLiteral("RANGE"), &m_bRange);
    LoadINI(QStringLiteral("DECIMALS"), &m_nDecimals);
    LoadINI(1, kxstationsdialog::kSection);
    m_nDecimals = Decimals();
    m_decimalsText = QString::number(m_nDecimals);
    m_lastStepText = m_stepText;
    m_bAdded = 0;
    KxTaskDialog::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(QStringLiteral("Nr   |Station       "), 1.0);
        m_pList->SetListMode(2, 0);
        m_pList->SetSortModus(1, 3, 1);
        m_pList->SetDisplayStyle(1);
    }
    ShowRange();
    if (m_stations.IsEmpty()) ProposeRange();
    UpdateData(false);
    FillList();
    OnRange();
    OnRefresh();
    m_bStarted = true;
    return false;
}

void KxStationsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kRange, m_bRange);
    kxw::DDX_Text(dx, kStart, m_startText);
    kxw::DDX_Text(dx, kStep, m_stepText);
    kxw::DDX_Text(dx, kEnd, m_endText);
    kxw::DDX_Check(dx, kApplyToSpecial, m_bApplyToSpecial);
    kxw::DDX_Check(dx, kMainPoints, m_bMainPoints);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDV_MinMaxInt(dx, m_nDecimals, 0, kxstationsdialog::kMaxDecimals);
}

void KxStationsDialog::ShowRange()
{
    double first = 0.0;
    double last = 0.0;
    if (!m_pAxis || !m_pAxis->GetMinMaxStation(&first, &last, 1)) return;
    SetTextOf(kRangeGroup, KxAxisTexts::FormatStation(first, kxstationsdialog::kRangeDecimals, 1) +
                               QStringLiteral(" ... ") +
                               KxAxisTexts::FormatStation(last, kxstationsdialog::kRangeDecimals, 1));
}

void KxStationsDialog::ProposeRange()
{
    double first = 0.0;
    double last = 0.0;
    if (!m_pAxis || !m_pAxis->GetMinMaxStation(&first, &last, 1)) return;
    const double step = GetDouble(m_stepText);
    m_startText = QString::asprintf("%.2f", kxstationsdialog::RoundTo(first, step));
    m_endText = QString::asprintf("%.2f", kxstationsdialog::RoundTo(last, 1.0));
}

// ---- The list -------------------------------------------------------------------------------------------------

void KxStationsDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const int decimals = Decimals();
    for (std::int64_t i = 0; i < m_stations.GetSize(); ++i)
        m_pList->InsertItem(
            int(i), QStringLiteral("%1|%2").arg(i + 1).arg(KxAxisTexts::FormatStation(m_stations[i], decimals, 0)),
            std::uint64_t(i));
    if (m_stations.GetSize() > 0) m_pList->SetCurSel(0);
    OnRefresh();
    if (!m_bStarted) return;
    GotoDlgCtrl(kStart, 0);
    NotifyOwner(0);
}

void KxStationsDialog::SelectStation(double station)
{
    if (!m_pList) return;
    const std::int64_t index = m_stations.FindIndex(station, KxStationList::Tolerance(Decimals()));
    if (index >= 0 && index < m_pList->GetItemCount()) m_pList->SetCurSel(int(index));
}

void KxStationsDialog::NotifyOwner(unsigned mode)
{
    if (Owner()) NotifyChanged(mode, nullptr);
}

// ---- Adding and deleting --------------------------------------------------------------------------------------

void KxStationsDialog::AddStation(double station, double start, double end, double tolerance)
{
    if (m_bRange && m_bApplyToSpecial && (station < start - tolerance || station > end + tolerance)) return;
    if (KxStationList::Add(m_stations, station, tolerance) < 0) return;
    if (!m_bAdded) m_firstAdded = station;
    m_bAdded = 1;
}

bool KxStationsDialog::OnAdd()
{
    if (!UpdateData(true)) return false;
    OnFocus();
    const double tolerance = KxStationList::Tolerance(Decimals());
    const bool wasAdded = m_bAdded != 0;
    m_bAdded = 0;
    double start = 0.0;
    double end = 0.0;
    std::vector<double> wanted;
    if (m_bRange) {
        const bool hasStart = !m_startText.trimmed().isEmpty();
        const bool hasEnd = !m_endText.trimmed().isEmpty();
        start = KxAxisTexts::ReadStation(m_startText);
        end = KxAxisTexts::ReadStation(m_endText);
        const double step = GetDouble(m_stepText);
        if (step <= kxstationsdialog::kLeastStep) {
            if (hasStart) wanted.push_back(start);
            if (hasEnd) wanted.push_back(end);
        } else {
            m_lastStepText = m_stepText;
            if (!hasStart) {
                if (hasEnd) wanted.push_back(end);
            } else if (hasEnd && end > start + step) {
                wanted = KxStationList::Interval(start, end, step, tolerance);
            } else {
                wanted.push_back(start);
                if (hasEnd) wanted.push_back(end);
            }
        }
    }
    if (m_bMainPoints && m_pAxis)
        for (const double station : KxStationList::MainPoints(*m_pAxis))
            wanted.push_back(station);
    for (const double station : wanted)
        AddStation(station, start, end, tolerance);
    if (!m_bAdded) {
        m_bAdded = wasAdded ? 1 : 0;
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return false;
    }
    if (m_bRange) {
        m_startText.clear();
        m_endText.clear();
    }
    m_bMainPoints = 0;
    UpdateData(false);
    FillList();
    SelectStation(m_firstAdded);
    return true;
}

void KxStationsDialog::OnDelete()
{
    OnFocus();
    if (!m_pList) return;
    int highest = -1;
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
        if (!m_pList->IsSelected(row)) continue;
        const auto index = std::int64_t(m_pList->GetKey(row));
        if (index < 0 || index >= m_stations.GetSize()) continue;
        m_stations.RemoveAt(index);
        highest = std::max(highest, int(index));
    }
    if (highest < 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    FillList();
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(std::min(highest, m_pList->GetItemCount() - 1));
}

void KxStationsDialog::OnDeleteAll()
{
    OnFocus();
    if (m_stations.IsEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    m_bAdded = 0;
    m_stations.RemoveAll();
    FillList();
}

// ---- Field states ---------------------------------------------------------------------------------------------

void KxStationsDialog::OnRange()
{
    m_bRange = GetCheckOf(kRange);
    for (const int id : {int(kStart), int(kEnd), int(kStep), int(kApplyToSpecial)})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(m_bRange != 0);
    OnRefresh();
}

void KxStationsDialog::OnRefresh()
{
    const bool input =
        GetCheckOf(kMainPoints) ||
        (GetCheckOf(kRange) && (!GetTextOf(kStart).trimmed().isEmpty() || !GetTextOf(kEnd).trimmed().isEmpty()));
    if (kxw::Wnd* add = GetDlgItem(kAdd)) add->EnableWindow(input);
    const bool rows = !m_stations.IsEmpty();
    for (const int id : {int(kDelete), int(kDeleteAll)})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(rows);
}

void KxStationsDialog::OnDecimalsChanged()
{
    if (!m_bStarted) return;
    bool read = false;
    const int decimals = GetTextOf(kDecimals).trimmed().toInt(&read);
    if (!read || decimals < 0 || decimals > kxstationsdialog::kMaxDecimals) return;
    m_nDecimals = decimals;
    FillList();
}

// ---- Picks, the owner's hot place and the preview -------------------------------------------------------------

void KxStationsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    KxTaskDialog* owner = Owner();
    if (!owner || !m_pAxis || click.row < 0 || click.row >= m_stations.GetSize()) return;
    double x = 0.0;
    double y = 0.0;
    double direction[4] = {};
    if (m_pAxis->GetPosition(m_stations[click.row], 0.0, &x, &y, direction, 0) < 0) return;
    owner->SetHotPlace(x, y, 1);
    NotifyOwner(0);
}

int KxStationsDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags != kxstationsdialog::kLeftPress || !m_pAxis) return 0;
    double first = 0.0;
    double last = 0.0;
    if (!m_pAxis->GetMinMaxStation(&first, &last, 1)) return 1;
    double reach = std::max(0.05 * (last - first), 1.0);
    if (KxProject* project = GetProject(); project && project->GetPointArray()) {
        const std::int64_t near = project->GetPointArray()->GetNearestPoint(x, y, reach, false);
        if (near >= 0) {
            const KxPoint3D point = project->GetPoint3D(near);
            x = point.x;
            y = point.y;
            project->ActivatePointAt(near);
            NotifyOwner(0);
            reach = last - first;
        }
    }
    double found[2] = {};
    if (m_pAxis->GetStation(x, y, first - 10.0 * reach, last + 10.0 * reach, -reach, reach, found, nullptr) == 0) {
        if (m_pAxis->GetStation(x, y, first - 10.0 * reach, last + 10.0 * reach, -20.0 * reach, 20.0 * reach, found,
                                nullptr) != 0)
            SelectStation(found[1]);
        return 1;
    }
    SelectStation(found[1]);
    // The field the dialog keeps the focus on, also while the click in the view has it elsewhere.
    const kxw::Ctrl* focus = GetFocusCtrl();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    const int field = id == kStart || id == kEnd ? id : 0;
    if (!field) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 1;
    }
    SetTextOf(field, KxAxisTexts::FormatStation(found[1], Decimals(), 0));
    OnRefresh();
    GotoDlgCtrl(field, 0);
    return 1;
}

void KxStationsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!dc || !m_pAxis || m_stations.IsEmpty()) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t selected = layers ? layers->GetSelColor(colour) : colour;
    const QPen previousPen = dc->GetPen();
    const QFont previousFont = dc->GetFont();
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    const int height = int(8.0 * dpi / 72.0 * (size > 0.0 ? size : 1.0) + 0.5);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(height, 1));
    font.setWeight(QFont::Medium);
    dc->SelectFont(font);
    dc->SetTextAlign(kxw::TA_BASELINE);
    double lastAngle = kxstationsdialog::kNoAngle;
    for (std::int64_t i = 0; i < m_stations.GetSize(); ++i) {
        double x = 0.0;
        double y = 0.0;
        double direction[4] = {};
        const int result = m_pAxis->GetPosition(m_stations[i], 0.0, &x, &y, direction, 0);
        if (result == KxAxis::kInvalid || result == KxAxis::kNoConvergence || result == KxAxis::kNoElement) continue;
        const bool isSelected = m_pList && i < m_pList->GetItemCount() && m_pList->IsSelected(int(i));
        const QColor pen = kxw::ColorFromRef(isSelected ? selected : colour);
        dc->SelectPen(QPen(pen, 1));
        dc->SetTextColor(pen);
        const QPoint centre = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(centre.x() - m_nMarkRadius, centre.y() - m_nMarkRadius, 2 * m_nMarkRadius + 1,
                          2 * m_nMarkRadius + 1));
        const double angle = -direction[2] * kxstationsdialog::kDegreePerGon;
        if (std::fabs(std::remainder(angle - lastAngle, 360.0)) > 1.0) {
            dc->SetTextEscapement(int(std::lround(angle * 10.0)));
            lastAngle = angle;
        }
        // 6 pixels to the right of the alignment and 0.4 font heights back along it.
        const double sx = direction[0];
        const double sy = direction[1];
        const QPoint at(int(std::lround(centre.x() + 6.0 * sy - 0.4 * height * sx)),
                        int(std::lround(centre.y() + 6.0 * sx + 0.4 * height * sy)));
        dc->ExtTextOut(at.x(), at.y(), 0, QRect(), KxAxisTexts::FormatStation(m_stations[i], Decimals(), 1));
    }
    dc->SetTextEscapement(0);
    dc->SelectFont(previousFont);
    dc->SelectPen(previousPen);
}

// ---- Ending ---------------------------------------------------------------------------------------------------

void KxStationsDialog::OnOK()
{
    if (m_stations.IsEmpty() && OnAdd()) return;
    if (!UpdateData(true)) return;
    const bool pending = (m_bRange && !m_startText.trimmed().isEmpty()) || m_bMainPoints;
    if (pending) {
        const std::int64_t answer = Feedback().Ask(kxstationsdialog::kModule, GetHelpID(),
                                                   kxstationsdialog::kInfoPicture, 0, kxstationsdialog::PendingInput());
        if (answer == 1 && OnAdd()) return;
        if (answer == -3) return;
    }
    if (GetDouble(m_stepText) < kxstationsdialog::kRestoredStep) m_stepText = m_lastStepText;
    SaveINI(1);
    m_bOK = 1;
    KxTaskDialog::OnOK();
}

void KxStationsDialog::OnCancel()
{
    m_bOK = 0;
    KxTaskDialog::OnCancel();
}

void KxStationsDialog::PostNcDestroy()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    KxTaskDialog::PostNcDestroy();
}
