#include "axis/ui/KxStationsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxStationList.h"
#include "axis/ui/KxSurfStatDialog.h"
#include "axistasks/KxStationDensify.h"
#include "axistasks/KxStationFile.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "utilities/KxNumbers.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kxstationsdialog
{
const QString kModule = QStringLiteral("StatDlg");
const QString kSection = QStringLiteral("StationsDialog");
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kWarningPicture = 1085;
constexpr unsigned kLeftPress = 1;
constexpr double kLeastStep = 1e-4;
constexpr double kRestoredStep = 0.001;
constexpr int kMaxDecimals = 6;
constexpr int kRangeDecimals = 2;
constexpr double kDegreePerGon = 0.9;
constexpr double kNoAngle = 999.9;
constexpr double kSelectTolerance = 0.0005;

QString PendingInput()
{
    return QString::fromUtf8("Möchten Sie die eingegebene Station bzw. die gewählten Stationen noch "
                             "hinzufügen?|&Ja|&Nein|&Zurück");
}

QString RefusedLines()
{
    return QString::fromUtf8("Die Datei %s enthält %d Zeilen ohne gültige Station (die erste ist Zeile %d); "
                             "sie wurden übergangen.");
}

QString Filter()
{
    return QStringLiteral("Stationswerte (*.STA)|*.STA||");
}

constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;

/// The two button pictures on white: a cross over one row (delete selected), a cross over three rows (all).
QImage ToolBarImages()
{
    QImage strip(2 * kImageWidth, kImageHeight, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int image = 0; image < 2; ++image) {
        const int x = image * kImageWidth;
        painter.setPen(QPen(Qt::gray, 1));
        for (int row = 0; row < (image == 0 ? 1 : 3); ++row)
            painter.drawRect(QRect(x + 2, 3 + 4 * row + (image == 0 ? 4 : 0), 11, 2));
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(x + 4, 3, x + 12, 12);
        painter.drawLine(x + 12, 3, x + 4, 12);
    }
    return strip;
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
    KxAxesFacade::SetStationsEditor(&KxStationsDialog::EditModal);
    kxw::Dlg d(D::kTemplateId, u"Stationen definieren");
    d.font(u"Microsoft Sans Serif", 8)
        .size(245, 267)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 110, 208);
    d.label(D::kToolBarPlace, QString(), kxw::tpl::Hidden).at(7, 219, 50, 16);
    d.button(D::kLoad, u"&Laden...").at(7, 247, 54, 14);
    d.button(D::kSave, u"&Speichern...").at(63, 247, 54, 14);
    d.group(D::kRangeGroup, QString()).at(123, 4, 116, 24);
    d.end();
    d.check(D::kRange, u"Bereich").at(129, 14, 100, 10);
    d.group(-1, QString()).at(123, 30, 116, 98);
    d.label(-1, u"&Ab Station?").at(129, 44, 50, 8).edit(D::kStart).at(181, 42, 52, 12);
    d.label(-1, u"&Fortschritt?").at(129, 60, 50, 8).edit(D::kStep).at(181, 58, 52, 12);
    d.label(-1, u"&Endstation?").at(129, 76, 50, 8).edit(D::kEnd).at(181, 74, 52, 12);
    d.check(D::kApplyToSpecial, u"Anwenden auf &Sonderstationen").at(129, 94, 106, 10);
    d.check(D::kDensify, u"In Kurven verdichten").at(129, 110, 80, 10);
    d.button(D::kDensifyOptions, u"...").at(213, 108, 20, 12);
    d.end();
    d.label(-1, u"Nachkomma").at(129, 136, 50, 8).edit(D::kDecimals).at(181, 134, 30, 12);
    d.spin(D::kDecimalsSpin, kxw::tpl::Style(kxw::ws::UdsSetBuddyInt)).at(211, 134, 10, 12);
    d.check(D::kMainPoints, u"&Achshauptpunkte").at(129, 150, 106, 10);
    d.check(D::kTsPoints, u"&TS-Punkte (Gradiente)").at(129, 162, 106, 10);
    d.check(D::kApexes, u"H&och- und Tiefpunkte").at(129, 174, 106, 10);
    d.check(D::kRoundings, u"&A/E von Ausrundungen").at(129, 186, 106, 10);
    d.check(D::kSurface, u"Von &Deckenbuch").at(129, 198, 80, 10);
    d.button(D::kSurfaceOptions, u"...").at(213, 196, 20, 12);
    d.check(D::kCrossSections, u"Von &Querprofilen").at(129, 210, 106, 10);
    d.button(D::kAdd, u"&Hinzufügen").at(129, 226, 104, 14);
    d.defButton(IDOK, u"OK").at(129, 247, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(185, 247, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, int(D::kToolTips), QString::fromUtf8("Lösche selektierte|Lösche alle"));
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kToolBarBitmap), kxstationsdialog::ToolBarImages());
}

KXW_MAP(KxStationsDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kAdd, &KxStationsDialog::OnAddClicked)
    .onCommand(KxStationsDialog::kDelete, &KxStationsDialog::OnDelete)
    .onCommand(KxStationsDialog::kDeleteAll, &KxStationsDialog::OnDeleteAll)
    .onUpdateUI(KxStationsDialog::kDelete, &KxStationsDialog::OnUpdateDelete)
    .onUpdateUI(KxStationsDialog::kDeleteAll, &KxStationsDialog::OnUpdateDelete)
    .on(kxm::WM_SIZE, &KxStationsDialog::OnSizeChanged)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kLoad, &KxStationsDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kSave, &KxStationsDialog::OnSave)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kRange, &KxStationsDialog::OnRange)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kDensify, &KxStationsDialog::OnRange)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kDensifyOptions, &KxStationsDialog::OnIncreaseStat)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kSurfaceOptions, &KxStationsDialog::OnSurfStat)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kMainPoints, &KxStationsDialog::OnRefresh)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kTsPoints, &KxStationsDialog::OnRefresh)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kRoundings, &KxStationsDialog::OnRefresh)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kApexes, &KxStationsDialog::OnRefresh)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kSurface, &KxStationsDialog::OnRefresh)
    .onControl(kxm::BN_CLICKED, KxStationsDialog::kCrossSections, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kStart, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kEnd, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kStep, &KxStationsDialog::OnRefresh)
    .onControl(kxm::EN_SETFOCUS, KxStationsDialog::kStart, &KxStationsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxStationsDialog::kEnd, &KxStationsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxStationsDialog::kStep, &KxStationsDialog::OnFieldFocus)
    .onControl(kxm::EN_CHANGE, KxStationsDialog::kDecimals, &KxStationsDialog::OnDecimalsChanged)
    .on(kxm::ListClick, &KxStationsDialog::OnListClick);

KxStationsDialog::KxStationsDialog(KxCoorBase* project, KxAxis* axis, kxw::Wnd* view, kxw::Wnd* owner,
                                   const KxDoubleArray* stations, const KxDoubleArray* nominal, unsigned rangeKind,
                                   const KxLane* lane)
    : KxTaskDialog(kTemplateId, view), m_pAxis(axis)
{
    SetOwnerWnd(owner);
    Init(project, stations, nominal, rangeKind, lane);
    Create(kTemplateId, view);
}

KxStationsDialog::KxStationsDialog(KxCoorBase* project, KxAxis* axis, const KxDoubleArray* stations, kxw::Wnd* parent,
                                   const KxDoubleArray* nominal, unsigned rangeKind, const KxLane* lane)
    : KxTaskDialog(kTemplateId, parent), m_pAxis(axis)
{
    SetOwnerWnd(nullptr);
    m_bModal = 1;
    Init(project, stations, nominal, rangeKind, lane);
}

void KxStationsDialog::Init(KxCoorBase* project, const KxDoubleArray* stations, const KxDoubleArray* nominal,
                            unsigned rangeKind, const KxLane* lane)
{
    m_pLane = lane;
    m_pBase = project;
    m_bNominal = nominal ? 1 : 0;
    const std::int64_t count = stations ? stations->GetSize() : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t index = KxStationList::Add(m_stations, (*stations)[i], -1.0);
        if (m_bNominal && index >= 0)
            m_nominal.InsertAt(index, i < nominal->GetSize() ? (*nominal)[i] : (*stations)[i]);
    }
    SetMinMaxType(rangeKind);
    m_bOK = 0;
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

int KxStationsDialog::Decimals() const
{
    return std::clamp(m_nDecimals, 0, kxstationsdialog::kMaxDecimals);
}

bool KxStationsDialog::HasGradient() const
{
    return m_pAxis && m_pAxis->GetVtElementCount() > 0;
}

KxProfilesFacade* KxStationsDialog::Profiles() const
{
    const KxProject* project = GetProject();
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

KxSurface* KxStationsDialog::Surface() const
{
    const KxProfilesFacade* profiles = Profiles();
    return profiles && m_pAxis ? profiles->GetSurface(m_pAxis) : nullptr;
}

bool KxStationsDialog::HasCrossSections() const
{
    const KxProfilesFacade* profiles = Profiles();
    return profiles && m_pAxis && profiles->IsProfAxis(m_pAxis, 1) == 1;
}

int KxStationsDialog::EditModal(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations, kxw::Wnd* parent)
{
    KxDoubleArray start;
    for (double station : stations)
        start.InsertAt(start.GetSize(), station);
    KxStationsDialog dialog(project, &axis, &start, parent, nullptr, kHorizontalRange);
    if (dialog.DoModal() != IDOK) return 0;
    const KxDoubleArray* edited = dialog.GetArray1();
    if (!edited) return 0;
    stations.clear();
    for (std::int64_t i = 0; i < edited->GetSize(); ++i)
        stations.push_back((*edited)[i]);
    return 1;
}

QString KxStationsDialog::FormatInfo() const
{
    return KxStationList::FormatInfo(m_stations);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

void KxStationsDialog::LoadSettings()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_listFactor);
    LoadINI(QStringLiteral("STEP"), &m_stepText);
    LoadINI(QStringLiteral("RANGE"), &m_bRange);
    LoadINI(QStringLiteral("DECIMALS"), &m_nDecimals);
    LoadINI(QStringLiteral("MODEXY"), &m_densify.horizontalMode);
    LoadINI(QStringLiteral("VALUEXY"), &m_valueXY);
    LoadINI(QStringLiteral("VALUEXY0"), &m_densify.horizontalValues[0]);
    LoadINI(QStringLiteral("VALUEXY1"), &m_sectionsXY);
    LoadINI(QStringLiteral("VALUEXY2"), &m_densify.horizontalValues[2]);
    LoadINI(QStringLiteral("MODEZ"), &m_densify.verticalMode);
    LoadINI(QStringLiteral("VALUEZ"), &m_valueZ);
    LoadINI(QStringLiteral("VALUEZ0"), &m_densify.verticalValues[0]);
    LoadINI(QStringLiteral("VALUEZ1"), &m_sectionsZ);
    LoadINI(QStringLiteral("VALUEZ2"), &m_densify.verticalValues[2]);
    LoadINI(1, kxstationsdialog::kSection);
    m_densify.horizontalMode = std::clamp(m_densify.horizontalMode, 0, 2);
    m_densify.verticalMode = std::clamp(m_densify.verticalMode, 0, 2);
    m_densify.horizontalValues[1] = m_sectionsXY;
    m_densify.verticalValues[1] = m_sectionsZ;
}

// ---- Tool bar and layout ----------------------------------------------------------------------------------------

void KxStationsDialog::CreateToolBar()
{
    using namespace kxstationsdialog;
    kxw::Wnd* label = GetDlgItem(kToolBarPlace);
    if (!label) return;
    const QRect rect = ScreenToClient(label->GetWindowRect());
    label->DestroyWindow();
    if (!m_toolBar.CreateEx(this, kBarCtrlStyle | kBarFlat, kBarStyle, kToolBarPlace)) return;
    m_toolBar.MoveWindow(rect);
    const QSize size(kImageWidth, kImageHeight);
    m_toolBar.AddBitmap(KxToolBar::Normal, kToolBarBitmap, 0, QColor(Qt::white), &size);
    m_toolBar.SetButtons({unsigned(kDelete), unsigned(kDeleteAll)});
    const QString tips = kxw::StringTable::Load(kToolTips);
    for (int i = 0; i < 2; ++i) {
        if (QAction* button = ToolButton(i == 0 ? kDelete : kDeleteAll)) {
            button->setToolTip(tips.section(u'|', i, i));
            button->setStatusTip(QString());
        }
    }
    m_toolBar.AdaptSize();
}

void KxStationsDialog::OnUpdateDelete(kxw::CmdUI* ui)
{
    ui->Enable(!m_stations.IsEmpty());
}

void KxStationsDialog::KeepLayout()
{
    m_layout.clear();
    const QWidget* window = GetWidget();
    kxw::Wnd* list = GetDlgItem(kList);
    if (!window || !list || !list->GetWidget()) return;
    m_layoutSize = GetClientRect().size();
    const auto rectOf = [window](const QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    const QRect listRect = rectOf(list->GetWidget());
    m_layout.push_back({list->GetWidget(), listRect, false, false, true});
    std::vector<QWidget*> widgets;
    for (kxw::Ctrl* ctrl : GetControls())
        if (ctrl && ctrl->GetWidget() && ctrl->GetWidget() != list->GetWidget()) widgets.push_back(ctrl->GetWidget());
    if (m_toolBar.GetWidget()) widgets.push_back(m_toolBar.GetWidget());
    for (QWidget* widget : widgets) {
        if (widget->parentWidget() != window) continue;
        const QRect rect = rectOf(widget);
        m_layout.push_back({widget, rect, rect.left() >= listRect.right(), rect.top() >= listRect.bottom(), false});
    }
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(m_layoutSize);
}

void KxStationsDialog::OnSizeChanged()
{
    KxDialog::OnSize(0, 0);
    LayOut();
}

void KxStationsDialog::LayOut()
{
    if (m_layout.empty()) return;
    const QSize client = GetClientRect().size();
    const int dx = std::max(0, client.width() - m_layoutSize.width());
    const int dy = std::max(0, client.height() - m_layoutSize.height());
    for (const Anchored& anchored : m_layout) {
        if (!anchored.widget) continue;
        QRect rect = anchored.rect.translated(anchored.right ? dx : 0, anchored.down ? dy : 0);
        if (anchored.grows) rect.setSize(rect.size() + QSize(dx, dy));
        anchored.widget->setGeometry(rect);
    }
}

bool KxStationsDialog::OnInitDialog()
{
    LoadSettings();
    m_nDecimals = Decimals();
    m_lastStepText = m_stepText;
    m_bAdded = 0;
    m_surfaceOptions = KxSurfaceStationOptions();
    KxTaskDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kDecimalsSpin))) {
        spin->SetRange(0, kxstationsdialog::kMaxDecimals);
        spin->SetPos(m_nDecimals);
    }
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(m_bNominal ? QStringLiteral("Nr   |Station       |Nennstation   ")
                                     : QStringLiteral("Nr   |Station       "),
                          m_listFactor);
        m_pList->SetListMode(2, 0);
        for (int column = 0; column < (m_bNominal ? 3 : 2); ++column)
            m_pList->SetSortModus(column, 3, 1);
        m_pList->SetDisplayStyle(1);
        if (m_bNominal) m_pList->EnableEdit(QStringLiteral("|Ist-Station|Nennstation"), nullptr, 2, 1, 0);
    }
    CreateToolBar();
    KeepLayout();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    ShowRange();
    if (m_stations.IsEmpty()) ProposeRange();
    UpdateData(false);
    EnableSpecials();
    FillList();
    OnRange();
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
    kxw::DDX_Check(dx, kDensify, m_bDensify);
    kxw::DDX_Check(dx, kMainPoints, m_bMainPoints);
    kxw::DDX_Check(dx, kTsPoints, m_bTsPoints);
    kxw::DDX_Check(dx, kRoundings, m_bRoundings);
    kxw::DDX_Check(dx, kApexes, m_bApexes);
    kxw::DDX_Check(dx, kSurface, m_bSurface);
    kxw::DDX_Check(dx, kCrossSections, m_bCrossSections);
    kxw::DDX_Text(dx, kDecimals, m_nDecimals);
    kxw::DDV_MinMaxInt(dx, m_nDecimals, 0, kxstationsdialog::kMaxDecimals);
}

bool KxStationsDialog::Range(double* first, double* last) const
{
    if (!m_pAxis) return false;
    if (m_rangeKind == kSurfaceRange) {
        // The lane's range in place of the book's; without a book the alignment's.
        if (const KxSurface* surface = Surface()) {
            if (m_pLane && KxSurfaceStations::Range(*m_pLane, first, last)) return true;
            if (KxSurfaceStations::Range(*surface, first, last)) return true;
        }
    }
    const int horizontal = m_rangeKind == kGradientRange && HasGradient() ? 0 : 1;
    return m_pAxis->GetMinMaxStation(first, last, horizontal) != 0;
}

void KxStationsDialog::ShowRange()
{
    double first = 0.0;
    double last = 0.0;
    if (!Range(&first, &last)) return;
    SetTextOf(kRangeGroup, KxAxisTexts::FormatStation(first, kxstationsdialog::kRangeDecimals, 1) +
                               QStringLiteral(" ... ") +
                               KxAxisTexts::FormatStation(last, kxstationsdialog::kRangeDecimals, 1));
}

void KxStationsDialog::ProposeRange()
{
    double first = 0.0;
    double last = 0.0;
    if (!Range(&first, &last)) return;
    const double step = GetDouble(m_stepText);
    m_startText = QString::asprintf("%.2f", kxstationsdialog::RoundTo(first, step));
    m_endText = QString::asprintf("%.2f", kxstationsdialog::RoundTo(last, 1.0));
}

void KxStationsDialog::EnableSpecials()
{
    const bool gradient = HasGradient();
    for (const int id : {int(kTsPoints), int(kRoundings), int(kApexes)})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(gradient);
    if (kxw::Wnd* box = GetDlgItem(kSurface)) box->EnableWindow(Surface() != nullptr);
    if (kxw::Wnd* box = GetDlgItem(kCrossSections)) box->EnableWindow(HasCrossSections());
}

void KxStationsDialog::WriteControls()
{
    // The dialog's own writes raise no handlers.
    const bool started = m_bStarted;
    m_bStarted = false;
    UpdateData(false);
    m_bStarted = started;
}

// ---- The list -------------------------------------------------------------------------------------------------

void KxStationsDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const int decimals = Decimals();
    for (std::int64_t i = 0; i < m_stations.GetSize(); ++i) {
        QString row = QString::number(i + 1) + u'|' + KxAxisTexts::FormatStation(m_stations[i], decimals, 0);
        if (m_bNominal) row += u'|' + KxAxisTexts::FormatStation(m_nominal[i], decimals, 0);
        m_pList->InsertItem(int(i), row, std::uint64_t(i));
    }
    if (m_stations.GetSize() > 0) m_pList->SetCurSel(0);
    OnRefresh();
    if (!m_bStarted) return;
    GotoDlgCtrl(kStart, 0);
    NotifyOwner(0);
}

void KxStationsDialog::ListToArray()
{
    if (!m_pList) return;
    m_stations.RemoveAll();
    m_nominal.RemoveAll();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString text = m_pList->GetItemText(row, 1);
        if (text.trimmed().isEmpty()) continue;
        const double station = GetDouble(text);
        const std::int64_t index = m_stations.GetIndex(station);
        m_stations.InsertAt(index, station);
        // The nominal station goes to its station's index, also when an edit changed the order of the rows.
        if (m_bNominal) m_nominal.InsertAt(index, GetDouble(m_pList->GetItemText(row, 2)));
    }
}

void KxStationsDialog::SelectStation(double station)
{
    if (!m_pList) return;
    const std::int64_t index = m_stations.FindIndex(station, kxstationsdialog::kSelectTolerance);
    if (index >= 0 && index < m_pList->GetItemCount()) m_pList->SetCurSel(int(index));
}

void KxStationsDialog::NotifyOwner(unsigned mode)
{
    if (Owner()) NotifyChanged(mode, nullptr);
}

// ---- Adding and deleting --------------------------------------------------------------------------------------

KxStationRequest KxStationsDialog::Request() const
{
    KxStationRequest request;
    request.decimals = Decimals();
    request.range = m_bRange != 0;
    if (request.range) {
        request.hasStart = !m_startText.trimmed().isEmpty();
        request.hasEnd = !m_endText.trimmed().isEmpty();
        request.start = KxAxisTexts::ReadStation(m_startText);
        request.end = KxAxisTexts::ReadStation(m_endText);
        request.step = GetDouble(m_stepText);
    }
    request.applyToSpecial = m_bApplyToSpecial != 0;
    request.densify = m_bDensify != 0;
    request.mainPoints = m_bMainPoints != 0;
    request.tsPoints = m_bTsPoints != 0;
    request.roundings = m_bRoundings != 0;
    request.apexes = m_bApexes != 0;
    return request;
}

KxStationDensifyOptions KxStationsDialog::DensifyOptions() const
{
    KxStationDensifyOptions options;
    options.horizontal = m_densify.horizontal;
    options.vertical = m_densify.vertical;
    options.horizontalMode = m_densify.horizontalMode;
    options.horizontalValue = m_densify.horizontalValues[m_densify.horizontalMode];
    options.verticalMode = m_densify.verticalMode;
    options.verticalValue = m_densify.verticalValues[m_densify.verticalMode];
    return options;
}

bool KxStationsDialog::OnAdd()
{
    if (!UpdateData(true)) return false;
    OnFocus();
    ListToArray();
    const KxStationRequest request = Request();
    if (request.range && request.step > kxstationsdialog::kLeastStep) m_lastStepText = m_stepText;
    const bool wasAdded = m_bAdded != 0;
    m_bAdded = 0;
    KxStationList::Densifier densifier;
    if (m_pAxis) densifier = KxStationDensify::Densifier(*m_pAxis, DensifyOptions());
    const double tolerance = KxStationList::Tolerance(request.decimals);
    std::vector<double> offered = KxStationList::Collect(m_pAxis, request, densifier);
    AppendProfileStations(tolerance, offered);
    std::vector<double> candidates;
    for (const double station : offered)
        if (KxStationList::InRange(request, station)) candidates.push_back(station);
    const std::vector<double> taken =
        KxStationList::AddAll(m_stations, m_bNominal ? &m_nominal : nullptr, candidates, tolerance);
    if (!taken.empty()) {
        m_firstAdded = taken.front();
        m_bAdded = 1;
    }
    if (!m_bAdded) {
        m_bAdded = wasAdded ? 1 : 0;
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return false;
    }
    if (m_bRange) {
        m_startText.clear();
        m_endText.clear();
    }
    m_bMainPoints = m_bTsPoints = m_bRoundings = m_bApexes = m_bSurface = m_bCrossSections = 0;
    WriteControls();
    FillList();
    SelectStation(m_firstAdded);
    return true;
}

void KxStationsDialog::AppendProfileStations(double tolerance, std::vector<double>& stations) const
{
    if (m_bSurface)
        if (const KxSurface* surface = Surface()) {
            const std::vector<double> book = KxSurfaceStations::Stations(*surface, m_surfaceOptions);
            stations.insert(stations.end(), book.begin(), book.end());
        }
    if (m_bCrossSections && HasCrossSections()) {
        const std::vector<double> sections = Profiles()->GetStations(m_pAxis, tolerance);
        stations.insert(stations.end(), sections.begin(), sections.end());
    }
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
        if (m_bNominal && index < m_nominal.GetSize()) m_nominal.RemoveAt(index);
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
    m_nominal.RemoveAll();
    FillList();
}

// ---- Files and options ----------------------------------------------------------------------------------------

void KxStationsDialog::OnLoad()
{
    KxFileDialog dialog(1, QString(), m_fileName, KxFileDialog::kFileMustExist, kxstationsdialog::Filter(), this);
    dialog.m_pTitle = QStringLiteral("Stationen laden");
    if (dialog.DoModal() != IDOK) return;
    const QString path = dialog.GetPathName();
    KxStationFileData data;
    if (!KxStationFile::Read(path, data, Feedback())) return;
    m_fileName = path;
    if (data.refused > 0)
        Feedback().Ask(kxstationsdialog::kModule, GetHelpID(), kxstationsdialog::kWarningPicture, 0,
                       kxstationsdialog::RefusedLines(), path, data.refused, data.firstRefusedLine);
    if (!KxStationFile::Merge(data, KxStationList::Tolerance(Decimals()), m_stations,
                              m_bNominal ? &m_nominal : nullptr))
        return;
    FillList();
}

void KxStationsDialog::OnSave()
{
    if (!UpdateData(true)) return;
    ListToArray();
    Save(&m_stations, m_fileName, Decimals(), m_bNominal ? &m_nominal : nullptr);
}

QString KxStationsDialog::AskSaveFile(const QString& fileName, int* openMode)
{
    const QString start = fileName.isEmpty() ? QStringLiteral("Stationen.STA") : fileName;
    KxFileDialog dialog(0, QString(), start, KxFileDialog::kOverwritePrompt, kxstationsdialog::Filter(), nullptr);
    dialog.m_pTitle = QStringLiteral("Stationen speichern");
    // An existing file is written anew or appended to, as the user answers.
    dialog.m_ExistMode = 2;
    if (dialog.DoModal() != IDOK) return QString();
    if (openMode)
        *openMode = dialog.m_SaveMode == KxFileDialog::kSaveAppend ? KxStationFile::kAppend : KxStationFile::kOverwrite;
    return dialog.GetPathName();
}

int KxStationsDialog::Save(const KxDoubleArray* stations, QString& fileName, int decimals, const KxDoubleArray* nominal)
{
    if (!stations || stations->IsEmpty()) return 0;
    int mode = KxStationFile::kOverwrite;
    const QString path = AskSaveFile(fileName, &mode);
    if (path.isEmpty()) return 0;
    if (!KxStationFile::WriteStations(path, mode, *stations, nominal, std::clamp(decimals, 0, 6),
                                      KxFeedback::Default()))
        return 0;
    fileName = path;
    return 1;
}

void KxStationsDialog::OnIncreaseStat()
{
    KxIncreaseStatDialog dialog(m_densify, HasGradient(), this);
    if (dialog.DoModal() != IDOK) return;
    m_densify = dialog.GetValues();
}

void KxStationsDialog::OnSurfStat()
{
    KxSurfStatDialog dialog(m_surfaceOptions, this);
    if (dialog.DoModal() != IDOK) return;
    m_surfaceOptions = dialog.GetOptions();
}

// ---- Field states ---------------------------------------------------------------------------------------------

void KxStationsDialog::OnRange()
{
    m_bRange = GetCheckOf(kRange);
    const bool densify = GetCheckOf(kDensify) != 0;
    for (const int id : {int(kStart), int(kEnd), int(kStep), int(kApplyToSpecial), int(kDensify)})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(m_bRange != 0);
    if (kxw::Wnd* options = GetDlgItem(kDensifyOptions)) options->EnableWindow(m_bRange && densify);
    OnRefresh();
}

void KxStationsDialog::OnRefresh()
{
    const bool gradient = HasGradient();
    const bool surface = GetCheckOf(kSurface) != 0;
    const bool input =
        GetCheckOf(kMainPoints) ||
        (gradient && (GetCheckOf(kTsPoints) || GetCheckOf(kRoundings) || GetCheckOf(kApexes))) ||
        (surface && Surface() != nullptr) || (GetCheckOf(kCrossSections) && HasCrossSections()) ||
        (GetCheckOf(kRange) && (!GetTextOf(kStart).trimmed().isEmpty() || !GetTextOf(kEnd).trimmed().isEmpty()));
    if (kxw::Wnd* add = GetDlgItem(kAdd)) add->EnableWindow(input);
    const bool rows = !m_stations.IsEmpty();
    if (kxw::Wnd* save = GetDlgItem(kSave)) save->EnableWindow(rows);
    for (const unsigned command : {unsigned(kDelete), unsigned(kDeleteAll)})
        if (QAction* button = ToolButton(command)) button->setEnabled(rows);
    if (kxw::Wnd* options = GetDlgItem(kSurfaceOptions)) options->EnableWindow(surface);
}

void KxStationsDialog::OnDecimalsChanged()
{
    if (!m_bStarted) return;
    bool read = false;
    const int decimals = GetTextOf(kDecimals).trimmed().toInt(&read);
    if (!read || decimals < 0 || decimals > kxstationsdialog::kMaxDecimals) return;
    ListToArray();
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
    const bool pending = (m_bRange && !m_startText.trimmed().isEmpty()) || m_bMainPoints || m_bTsPoints ||
                         m_bRoundings || m_bApexes || m_bSurface || m_bCrossSections;
    if (pending) {
        const std::int64_t answer = Feedback().Ask(kxstationsdialog::kModule, GetHelpID(),
                                                   kxstationsdialog::kInfoPicture, 0, kxstationsdialog::PendingInput());
        if (answer == 1 && OnAdd()) return;
        if (answer == -3) return;
    }
    if (m_bNominal) ListToArray();
    if (GetDouble(m_stepText) < kxstationsdialog::kRestoredStep) m_stepText = m_lastStepText;
    if (m_pList) m_listFactor = m_pList->GetFactor();
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    m_valueXY = m_densify.horizontalValues[m_densify.horizontalMode];
    m_valueZ = m_densify.verticalValues[m_densify.verticalMode];
    m_sectionsXY = int(std::lround(m_densify.horizontalValues[1]));
    m_sectionsZ = int(std::lround(m_densify.verticalValues[1]));
    SaveINI(1);
    m_bOK = 1;
    if (m_bModal) {
        EndDialog(IDOK);
        return;
    }
    KxTaskDialog::OnOK();
}

void KxStationsDialog::OnCancel()
{
    m_bOK = 0;
    if (m_bModal) {
        EndDialog(IDCANCEL);
        return;
    }
    KxTaskDialog::OnCancel();
}

void KxStationsDialog::PostNcDestroy()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    m_toolBar.DestroyWindow();
    KxTaskDialog::PostNcDestroy();
}
