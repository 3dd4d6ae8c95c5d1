/*
 * Collects section lines from A to E in a list, previews them in the plan view, and on OK computes
 * the terrain profiles along the lines and draws a profile plan for each. The edit fields mirror
 * the selected list row: typing goes through OnCoordinateChanged to StoreRow, a new selection
 * comes back through LoadRow, and m_filling keeps the two from setting each other off. Points
 * caught in the view arrive through CatchCoords or CatchPoint and end in the same row update. The
 * sub-dialogs supply m_choice, m_layout and m_areas, which OnOK hands to KxDtmSectionRun and then
 * to DrawSectionPlan. The list is the one source for the run, so a field's content counts only
 * once it is stored in its row.
 */
#include "tasks/ui/KxDtmSectionDialog.h"

#include "api/KxProfBand.h"
#include "api/KxProfile.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxProject.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "app/KxDataFiles.h"
#include "axis/KxAxesFacade.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "objects/KxPatterns.h"
#include "points/KxPointArray.h"
#include "profile_plans/KxPolygonLabelPoint.h"
#include "tasks/KxDtmSectionAreas.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>

namespace kxdtmsectiondialog
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;
/// NothingDone's picture and text.
constexpr unsigned kNothingPicture = 1050;
constexpr unsigned kNothingText = 1004;
/// The data file "STANDARD.PRM".
constexpr unsigned kStandardLayoutFile = 14;
// Serves both as the limit of the name field and as the length given to the list for its name
// column, so the two ways of editing a name agree.
constexpr int kNameLength = 16;
/// How near a side the label of a fill or cut area may stand (m).
constexpr double kLabelTolerance = 0.005;
/// The smallest window (dialog units).
constexpr int kMinWidth = 216;
constexpr int kMinHeight = 200;
// The name and four coordinates. The title string has as many parts, and a new row is its name
// followed by four separators.
constexpr int kColumns = 5;
/// The profile plan's layout values and bands.
constexpr int kValueCount = 23;
// Also the fixed size of the pointer array handed to DrawPlan, so a layout file with more bands is
// cut to this number.
constexpr int kBandCount = 20;
/// Rows shorter than this on the screen are not previewed (pixels); ticks and arrows (pixels).
constexpr double kShortestRow = 50.0;
// The tick runs 30 pixels from the end of the line to the arrow's tip; the arrow's base lies 10
// pixels back and reaches 5 pixels to either side.
constexpr double kTick = 30.0;
constexpr double kArrow = 10.0;
constexpr double kArrowHalf = 5.0;
/// CatchCoords: a move of the mouse and the left button.
constexpr unsigned kMouseMove = 0;
constexpr unsigned kLeftButton = 1;
/// The list in plain mode, edited in place.
constexpr int kListMode = 0;

/// The text of a value rounded to the millimetre; empty stays empty.
QString Millimetres(const QString& text)
{
    // "12.34567" becomes "12.346" and "5" becomes "5.000". Empty text must not turn into "0.000",
    // because ValidateSectionLines, Draw and OnOK tell a missing coordinate from a zero by it.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return trimmed;
    return QString::number(Round(GetDouble(trimmed), 3), 'f', 3);
}

/// The part of the "|"-separated resource text (from 0), empty when it has none.
QString PartOf(unsigned id, int part)
{
    const QStringList parts = kxw::LoadString(id).split(u'|');
    return part < parts.size() ? parts[part] : QString();
}
} // namespace kxdtmsectiondialog

KXW_REGISTER_RESOURCES(KxDtmSectionDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmSectionDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kTitles, QStringLiteral("Name    |A-Rechts  |A-Hoch    |E-Rechts  |E-Hoch    "));
    r.AddString(module, D::kNoLine, QStringLiteral("Bitte geben Sie eine Schnittachse an."));
    r.AddString(module, D::kMissingCoordinates,
                QStringLiteral("Bitte geben Sie die fehlenden Koordinaten der Schnittachse an."));
    // The order is fixed: part 0 labels the regions with a positive sign and part 1 the others,
    // see HatchSectionArea.
    r.AddString(module, D::kAreaLabels, QStringLiteral("AUFTRAG|ABTRAG"));
    r.AddString(module, D::kTips, QStringLiteral("Nächster Eintrag|Punkte tauschen"));
    r.AddString(module, D::kOkText, QStringLiteral("OK"));
    r.AddString(module, D::kBadControlFile,
                QStringLiteral("Die ausgewählte PRM-Datei ist ungültig. Bitte laden Sie eine gültige PRM-Datei."));
    // CheckControlFile passes the number of bands needed first and the number in the file second,
    // so a changed text must keep both %d in this order.
    r.AddString(module, D::kTooFewBands,
                QStringLiteral("Um die Profile zu zeichnen, werden %d Bänder benötigt. Die gewählten Profilparameter "
                               "sind aber nur für %d Bänder vorbereitet.\n\nBitte wählen Sie eine passende PRM-Datei "
                               "aus."));
    r.AddString(module, D::kAbortText, QStringLiteral("&Abbrechen"));
    r.AddString(module, D::kEmptyBand, QStringLiteral("Leeres Band %d"));
    kxw::Dlg d(D::kTemplateId, u"DGM Schnitte");
    d.font(u"Microsoft Sans Serif", 8).size(250, 230);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.group(D::kListGroup, QString()).at(7, 3, 236, 88);
    // Only marks the place and the id; CreateList sets up the KxListCtrl under it.
    d.placeholder(D::kList, kxw::Kind::ListView).at(12, 12, 226, 74);
    d.end();
    d.label(D::kEastLabel, u"Rechtswert").at(24, 95, 60, 8).label(D::kNorthLabel, u"Hochwert").at(88, 95, 60, 8);
    d.label(D::kNameLabel, u"Name").at(152, 95, 60, 8);
    d.label(D::kALabel, u"&A").at(7, 107, 12, 8);
    d.edit(D::kAEast, QString(), TabStop).at(24, 105, 60, 12).edit(D::kANorth, QString(), TabStop).at(88, 105, 60, 12);
    d.edit(D::kName, QString(), TabStop).at(152, 105, 68, 12);
    d.button(D::kSwap, u"[", TabStop).at(224, 105, 19, 12);
    d.label(D::kELabel, u"&E").at(7, 123, 12, 8);
    d.edit(D::kEEast, QString(), TabStop).at(24, 121, 60, 12).edit(D::kENorth, QString(), TabStop).at(88, 121, 60, 12);
    d.button(D::kNext, u">>", TabStop).at(152, 121, 30, 12);
    d.button(D::kPoints, u"Profilpunkte...", TabStop).at(7, 141, 60, 14).label(D::kPointsInfo, QString()).at(72, 144, 171, 8);
    d.button(D::kLayout, u"Layout...", TabStop).at(7, 159, 60, 14).label(D::kLayoutInfo, QString()).at(72, 162, 171, 8);
    d.button(D::kAreas, u"Flächen...", TabStop).at(7, 177, 60, 14);
    d.check(D::kDimension, u"Auf- / Abtragsflächen bemaßen", TabStop).at(72, 179, 171, 10);
    // The check box and the progress bar lie on the same rectangle. ShowRunning shows one and
    // hides the other.
    d.check(D::kKeep, u"Achse und Längsprofil speichern", TabStop).at(7, 197, 171, 10);
    d.progress(D::kProgress).at(7, 197, 171, 10);
    d.defButton(IDOK, u"OK", Group).at(189, 210, 54, 14);
    r.AddDialog(module, d);
}

// The EN_CHANGE range takes in every id from kAEast to kENorth, so no other edit control may get
// an id between them. Setting a field by code raises the same notification as typing does, which
// is why the code that fills fields raises m_filling first.
KXW_MAP(KxDtmSectionDialog, KxTaskDialog)
    .onCommand(KxDtmSectionDialog::kSwap, &KxDtmSectionDialog::OnSwapPoints)
    .onCommand(KxDtmSectionDialog::kNext, &KxDtmSectionDialog::OnNextEntry)
    .onCommand(KxDtmSectionDialog::kPoints, &KxDtmSectionDialog::OnSectionPoints)
    .onCommand(KxDtmSectionDialog::kLayout, &KxDtmSectionDialog::OnLayout)
    .onCommand(KxDtmSectionDialog::kAreas, &KxDtmSectionDialog::OnAreas)
    .onCommand(KxDtmSectionDialog::kDimension, &KxDtmSectionDialog::UpdateAreaCheck)
    .onControlRange(kxm::EN_CHANGE, KxDtmSectionDialog::kAEast, KxDtmSectionDialog::kENorth,
                    &KxDtmSectionDialog::OnCoordinateChanged)
    .onControlRange(kxm::EN_CHANGE, KxDtmSectionDialog::kName, KxDtmSectionDialog::kName,
                    &KxDtmSectionDialog::OnCoordinateChanged)
    .onControl(kxm::EN_SETFOCUS, KxDtmSectionDialog::kAEast, &KxDtmSectionDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxDtmSectionDialog::kANorth, &KxDtmSectionDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxDtmSectionDialog::kEEast, &KxDtmSectionDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxDtmSectionDialog::kENorth, &KxDtmSectionDialog::OnFocus)
    .onControl(kxm::EN_SETFOCUS, KxDtmSectionDialog::kName, &KxDtmSectionDialog::OnFocus)
    .on(kxm::ListClick, &KxDtmSectionDialog::OnListClick)
    .on(kxm::WM_MOVE, &KxDtmSectionDialog::OnMoving)
    .on(kxm::WM_SIZE, &KxDtmSectionDialog::OnSizing)
    .on(kxm::TaskEnded, &KxDtmSectionDialog::OnEndTaskDialog);

KxDtmSectionDialog::KxDtmSectionDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, ProjectLister projects)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm), m_projects(std::move(projects))
{
    // Set before the window is created, so that anything running during creation already finds
    // them.
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplateId, parent);
}

KxDtmSectionDialog::~KxDtmSectionDialog() = default;

// ---- Set-up ----------------------------------------------------------------------------------------------------

bool KxDtmSectionDialog::OnInitDialog()
{
    // Stays up until the controls are filled; otherwise the first text set by code would count as
    // an entry by the user and put a row into the list.
    m_filling = true;
    m_choice = KxSectionPtsDialog::Choice();
    // Border, holes and ridges are switched on when at least one valid open model has them. The
    // other models are collected for comparison, one fewer than kMaxModels, because the dialog's
    // own model takes a place too.
    for (KxProject* project : m_projects()) {
        auto* model = project ? dynamic_cast<KxDtmFacade*>(project->GetFacade(KxCoorFacadeKind::Dtm)) : nullptr;
        if (!model || !model->IsValid()) continue;
        if (model->HasBorder()) m_choice.kinds[0] = 1;
        if (model->HasHoles()) m_choice.kinds[1] = 1;
        if (model->HasRidges()) m_choice.kinds[2] = 1;
        if (model != &m_dtm && static_cast<int>(m_choice.models.size()) < KxSectionPtsDialog::kMaxModels - 1)
            m_choice.models.push_back(model);
    }
    // Comes after the loop and leaves the first three kinds alone, so these follow the open models
    // while the remaining ones come from the settings. It must precede the sizing and CreateList
    // below, which use the loaded size and column factor.
    LoadSettings();
    AddBands();
    KxTaskDialog::OnInitDialog();
    // Has to measure before SetSize: the margins wanted are those of the template's layout, not of
    // a window already resized.
    KeepListGroupMargins();
    const QSize least =
        MapDialogRect(QRect(0, 0, kxdtmsectiondialog::kMinWidth, kxdtmsectiondialog::kMinHeight)).size();
    // Without a stored size both values are not positive and the template's size stays. A stored
    // size is raised to the minimum, which MapDialogRect has turned from dialog units into pixels.
    if (m_nWidth > 0 && m_nHeight > 0)
        SetSize(std::max<int>(m_nWidth, least.width()), std::max<int>(m_nHeight, least.height()));
    if (auto* name = GetDlgItemAs<kxw::Edit>(kName)) name->SetLimitText(kxdtmsectiondialog::kNameLength);
    CreateList();
    if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(kxm::SW_HIDE);
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetRange(0, 100);
    InitSummaries();
    UpdateAreaCheck();
    m_startValid = m_endValid = false;
    m_filling = false;
    WatchActivation();
    GotoDlgCtrl(GetDlgItem(kAEast));
    // False, as the Windows convention has it when the dialog has set the focus itself.
    return false;
}

void KxDtmSectionDialog::AddBands()
{
    // The group box around the list follows the list (FitListGroup): in one band they would stand side by side.
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    for (const std::vector<int>& row : {std::vector<int>{kALabel, kEastLabel, kNorthLabel, kNameLabel, kSwap, kAEast,
                                                         kANorth, kName},
                                        std::vector<int>{kELabel, kEEast, kENorth, kNext}}) {
        const int band = AddResizingBand(0);
        for (const int id : row)
            AddResizingCtrl(band, unsigned(id), 0);
    }
    for (const auto& [button, text] : {std::pair{kPoints, kPointsInfo}, std::pair{kLayout, kLayoutInfo},
                                       std::pair{kAreas, kDimension}, std::pair{kKeep, kProgress}}) {
        const int band = AddResizingBand(0);
        // kKeep gets the same resizing mode as kProgress, unlike the other buttons, because the
        // two share one place and must stay congruent at any width.
        AddResizingCtrl(band, unsigned(button), button == kKeep ? 2 : 0);
        AddResizingCtrl(band, unsigned(text), 2);
    }
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
}

void KxDtmSectionDialog::LoadSettings()
{
    // Put in first as the default that a stored PRMNAME replaces.
    m_layout.file = GetFileNameOf(kxdtmsectiondialog::kStandardLayoutFile);
    // These calls tie each key to a member by its address. StoreSettings names no keys: it brings
    // the members up to date and calls SaveINI, so a new setting needs its line here and a current
    // value in the member by then.
    LoadINI(QStringLiteral("ELSE"), &m_choice.kinds[3]);
    LoadINI(QStringLiteral("STAT"), &m_choice.kinds[4]);
    LoadINI(QStringLiteral("DIST"), &m_choice.step);
    LoadINI(QStringLiteral("XSCALE"), &m_layout.lengthScale);
    LoadINI(QStringLiteral("YSCALE"), &m_layout.heightScale);
    LoadINI(QStringLiteral("PRMFILE"), &m_layout.mode);
    LoadINI(QStringLiteral("PRMNAME"), &m_layout.file);
    LoadINI(QStringLiteral("REFHGHT"), &m_layout.reference);
    LoadINI(QStringLiteral("PATT1"), &m_areas.patterns[0]);
    LoadINI(QStringLiteral("PATT2"), &m_areas.patterns[1]);
    LoadINI(QStringLiteral("FACT1"), &m_areas.factors[0]);
    LoadINI(QStringLiteral("FACT2"), &m_areas.factors[1]);
    LoadINI(QStringLiteral("ROTA1"), &m_areas.rotations[0]);
    LoadINI(QStringLiteral("ROTA2"), &m_areas.rotations[1]);
    LoadINI(QStringLiteral("TSIZE"), &m_areas.text[0]);
    LoadINI(QStringLiteral("TDECI"), &m_areas.text[1]);
    LoadINI(QStringLiteral("TUNIT"), &m_areas.text[2]);
    LoadINI(QStringLiteral("CREATE"), &m_keep);
    LoadINI(QStringLiteral("AxisName"), &m_axisName);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_listFactor);
    LoadINI(1, QStringLiteral("SectionDialog"));
    for (int k = 0; k < 2; ++k)
        m_areaLabels[k] = kxdtmsectiondialog::PartOf(kAreaLabels, k);
}

void KxDtmSectionDialog::StoreSettings()
{
    // Without a list the loaded factor is kept. The size is read from the living window, so this
    // has to run before the base class ends the dialog.
    if (m_pList) m_listFactor = m_pList->GetFactor();
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

void KxDtmSectionDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    // When creation fails m_pList stays null; RowCount then gives 0 and the row methods do
    // nothing, so the callers need no check of their own.
    if (!list->Create(unsigned(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kTitles, m_listFactor);
    const int lengths[kxdtmsectiondialog::kColumns] = {kxdtmsectiondialog::kNameLength, 16, 16, 16, 16};
    m_pList->EnableEdit(kTitles, lengths, 2, 1, 1);
    m_pList->SetListMode(kxdtmsectiondialog::kListMode, 0);
    m_pList->SetDisplayStyle(1);
}

void KxDtmSectionDialog::InitSummaries()
{
    SetDlgItemText(kPointsInfo, KxSectionPtsDialog::Summary(m_choice));
    SetDlgItemText(kLayoutInfo, KxSectionOutDialog::Summary(m_layout));
}

void KxDtmSectionDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Only the two check boxes are exchanged. Name and coordinates go straight between fields and
    // list, so UpdateData never touches them.
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kDimension, m_dimension);
    kxw::DDX_Check(dx, kKeep, m_keep);
}

// ---- The list of section lines ------------------------------------------------------------------------------------

int KxDtmSectionDialog::RowCount() const
{
    return m_pList ? m_pList->GetItemCount() : 0;
}

QString KxDtmSectionDialog::RowText(int row, int column) const
{
    return m_pList ? m_pList->GetItemText(row, column) : QString();
}

void KxDtmSectionDialog::OnCoordinateChanged(unsigned)
{
    // Handles the name field as well as the coordinates, since StoreRow writes the whole row
    // anyway. The first entry into an empty list creates the row it belongs to, named after the
    // last axis name used.
    if (m_filling || !m_pList) return;
    if (RowCount() == 0) {
        QString name = m_axisName;
        KxAxesFacade::GetNextAxisName(name);
        m_pList->InsertItem(0, name + QStringLiteral("||||"));
        m_pList->SetCurSel(0);
        // Setting the name raises EN_CHANGE, which would come back into this method before the row
        // is complete.
        m_filling = true;
        SetDlgItemText(kName, name);
        m_filling = false;
    }
    StoreRow();
    NotifyChanged(0, nullptr);
}

void KxDtmSectionDialog::StoreRow()
{
    // Writes all five fields, whichever one changed. The row gets the rounded text while the field
    // keeps what was typed: "12.3457" stands in the list as "12.346" and shows so in the field
    // once the row is loaded again.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    m_pList->SetItemText(row, 0, GetDlgItemText(kName).trimmed());
    // In the order of list columns 1 to 4; LoadRow uses the same order.
    const int fields[4] = {kAEast, kANorth, kEEast, kENorth};
    for (int k = 0; k < 4; ++k)
        m_pList->SetItemText(row, k + 1, kxdtmsectiondialog::Millimetres(GetDlgItemText(fields[k])));
}

void KxDtmSectionDialog::LoadRow()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    // Without the flag, setting the name would trigger StoreRow while the coordinate fields still
    // hold the previous row's values, and these would overwrite the row just selected.
    m_filling = true;
    SetDlgItemText(kName, RowText(row, 0));
    const int fields[4] = {kAEast, kANorth, kEEast, kENorth};
    for (int k = 0; k < 4; ++k)
        SetDlgItemText(fields[k], RowText(row, k + 1));
    m_filling = false;
    NotifyChanged(0, nullptr);
}

void KxDtmSectionDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    LoadRow();
}

void KxDtmSectionDialog::OnNextEntry()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    // Only the last row gets a successor. With three rows and row 2 selected a row 3 is inserted
    // and selected; with row 0 selected the dialog just moves on to row 1.
    if (row == RowCount() - 1) {
        QString name = RowText(row, 0).trimmed();
        if (!name.isEmpty()) {
            // Counts on from the name of the row above. Only when that name is blank are the
            // project's axes asked for the next one.
            KxAxesFacade::GetNextAxisName(name);
        } else if (auto* axes = m_pBase ? dynamic_cast<KxAxesFacade*>(GetProject()->MakeFacade(KxCoorFacadeKind::Axes))
                                         : nullptr) {
            name = axes->GetNextAxisName();
        }
        m_pList->InsertItem(row + 1, name + QStringLiteral("||||"));
    }
    m_pList->SetCurSel(row + 1);
    LoadRow();
    // The caught points belong to the row just left; a rubber line must not start from its A.
    m_startValid = m_endValid = false;
    GotoDlgCtrl(GetDlgItem(kAEast));
}

void KxDtmSectionDialog::OnSwapPoints()
{
    const QString east = GetDlgItemText(kAEast), north = GetDlgItemText(kANorth);
    // Holds back the notifications of the four changes, so that no half-swapped line reaches the
    // list. The call at the end then stores the row once.
    m_filling = true;
    SetDlgItemText(kAEast, GetDlgItemText(kEEast));
    SetDlgItemText(kANorth, GetDlgItemText(kENorth));
    SetDlgItemText(kEEast, east);
    SetDlgItemText(kENorth, north);
    m_filling = false;
    OnCoordinateChanged(kAEast);
}

void KxDtmSectionDialog::UpdateAreaCheck()
{
    // Fill and cut are defined between two surfaces, so the box needs exactly one other model
    // beside the dialog's own.
    const bool pair = m_choice.models.size() == 1;
    if (!pair) {
        // UpdateData(false) below writes both check boxes. Reading them first keeps a tick the
        // user has just set on kKeep from being lost.
        UpdateData(true);
        m_dimension = 0;
        // Put back rather than cleared, because OnInitDialog calls this while its own filling is
        // still going on.
        const bool filling = m_filling;
        m_filling = true;
        UpdateData(false);
        m_filling = filling;
    }
    if (kxw::Wnd* box = GetDlgItem(kDimension)) box->EnableWindow(pair);
}

// ---- Catching points ------------------------------------------------------------------------------------------

void KxDtmSectionDialog::SetFieldsQuietly(int first, int second, const QString& east, const QString& north)
{
    // Leaves the flag down at the end, so this is not for callers that hold m_filling themselves.
    m_filling = true;
    SetDlgItemText(first, east);
    SetDlgItemText(second, north);
    m_filling = false;
}

// The focus decides which end the point becomes, and then moves on: two catches in a row give A
// and E and leave the cursor in the name field. With the focus elsewhere the point is ignored.
void KxDtmSectionDialog::CatchSectionPoint(double x, double y)
{
    const QString east = FormatDouble(x, 4), north = FormatDouble(y, 4);
    if (HasFocus(kAEast) || HasFocus(kANorth)) {
        m_start = KxPoint(x, y);
        m_startValid = true;
        // A new A makes the old E obsolete, so the preview follows the cursor again instead of
        // joining the new A to it.
        m_endValid = false;
        SetFieldsQuietly(kAEast, kANorth, east, north);
        GotoDlgCtrl(GetDlgItem(kEEast));
    } else if (HasFocus(kEEast) || HasFocus(kENorth)) {
        m_end = KxPoint(x, y);
        m_endValid = true;
        SetFieldsQuietly(kEEast, kENorth, east, north);
        GotoDlgCtrl(GetDlgItem(kName));
    } else {
        return;
    }
    // The fields were set quietly, so the row has to be updated here. The argument is not used by
    // the handler.
    OnCoordinateChanged(kAEast);
}

int KxDtmSectionDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags == kxdtmsectiondialog::kMouseMove) return FollowCursor(x, y);
    if (flags != kxdtmsectiondialog::kLeftButton) return 0;
    // The click ends the moving line; the next mouse move starts it again if E is still wanted.
    m_rubber = false;
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    // A point within the tolerance takes the place of the clicked position and becomes the active
    // one. Without a project or a point array the result is -1, which also protects the use of
    // project below.
    const std::int64_t near = points ? points->GetNearestPoint(x, y, tolerance, false) : -1;
    if (near >= 0) {
        const KxPoint3D p = project->GetPoint3D(near);
        x = p.x;
        y = p.y;
        project->ActivatePointAt(near);
    }
    CatchSectionPoint(x, y);
    return 1;
}

int KxDtmSectionDialog::FollowCursor(double x, double y)
{
    // The line hangs on a caught A and shows only while one of the E fields has the focus.
    const bool rubber = m_startValid && (HasFocus(kEEast) || HasFocus(kENorth));
    // When the line has just ceased to apply, m_rubber is still set and the method goes on for one
    // more redraw, which removes it. After that, moves cost nothing.
    if (!rubber && !m_rubber) return 0;
    m_rubber = rubber;
    m_cursor = KxPoint(x, y);
    NotifyChanged(0, nullptr);
    return rubber ? 1 : 0;
}

void KxDtmSectionDialog::EraseRubberLine()
{
    if (!m_rubber) return;
    m_rubber = false;
    NotifyChanged(0, nullptr);
}

void KxDtmSectionDialog::OnMoving()
{
    EraseRubberLine();
}

void KxDtmSectionDialog::OnSizing(int type, kxw::LPARAM size)
{
    EraseRubberLine();
    // The bands follow the new size.
    OnStepSize(type, size);
    // Has to follow OnStepSize, since it reads the geometry the list has just been given.
    FitListGroup();
}

void KxDtmSectionDialog::KeepListGroupMargins()
{
    const kxw::Wnd* group = GetDlgItem(kListGroup);
    const kxw::Wnd* list = GetDlgItem(kList);
    if (!group || !list || !group->GetWidget() || !list->GetWidget()) return;
    // The distances between box and list on each side. In the template's units these are 5 left, 9
    // top, 5 right and 5 bottom.
    const QRect outer = group->GetWidget()->geometry(), inner = list->GetWidget()->geometry();
    m_listGroupMargins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
    m_listGroupKnown = true;
}

void KxDtmSectionDialog::FitListGroup()
{
    kxw::Wnd* group = GetDlgItem(kListGroup);
    const kxw::Wnd* list = GetDlgItem(kList);
    // A size message can come before the margins are measured; the box is then left where it is.
    if (!m_listGroupKnown || !group || !list || !list->GetWidget()) return;
    group->MoveWindow(list->GetWidget()->geometry().marginsAdded(m_listGroupMargins), group->IsWindowVisible());
}

void KxDtmSectionDialog::OnActivationLost(const kxw::Wnd* other)
{
    // Clicks into the view activate the main window: the line stays for them.
    KxWinApp* app = KxWinApp::Current();
    // With no other window given neither condition holds, and the line is erased.
    if (other == this || (other && app && other == app->GetMainFrame())) return;
    EraseRubberLine();
}

int KxDtmSectionDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    // An index outside the project's points is refused with 0. A valid one takes the same way as a
    // click, without the search for a near point.
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    CatchSectionPoint(p.x, p.y);
    return 1;
}

// ---- The preview ----------------------------------------------------------------------------------------------

void KxDtmSectionDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double)
{
    using namespace kxdtmsectiondialog;
    if (!dc) return;
    const QPen previous = dc->GetPen();
    const QBrush brush = dc->GetBrush();
    const QColor task = kxw::ColorFromRef(colour);
    // The line being caught is drawn on its own, dotted, apart from the rows. A caught E takes
    // precedence over the cursor.
    if (m_startValid && (m_endValid || m_rubber)) {
        dc->SelectPen(QPen(QColor(0, 128, 128), 1, Qt::DotLine));
        dc->MoveTo(GetDrawPoint(m_start, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(m_endValid ? m_end : m_cursor, pixelX, orgX, pixelY, orgY));
    }
    const int current = m_pList ? m_pList->GetCurSel() : -1;
    for (int row = 0; row < RowCount(); ++row) {
        std::array<QString, 4> texts;
        bool complete = true;
        for (int k = 0; k < 4; ++k) {
            texts[k] = RowText(row, k + 1).trimmed();
            complete = complete && !texts[k].isEmpty();
        }
        if (!complete) continue;
        const QPoint a = GetDrawPoint(GetDouble(texts[0]), GetDouble(texts[1]), pixelX, orgX, pixelY, orgY);
        const QPoint e = GetDrawPoint(GetDouble(texts[2]), GetDouble(texts[3]), pixelX, orgX, pixelY, orgY);
        const double length = std::hypot(double(e.x() - a.x()), double(e.y() - a.y()));
        // Measured in pixels, so a row may vanish on zooming out and return on zooming in. It also
        // keeps a line of length zero away from the divisions below.
        if (length < kShortestRow) continue;
        const QColor rowColour = row == current ? QColor(255, 0, 0) : task;
        dc->SelectPen(QPen(rowColour, 1));
        dc->SelectBrush(QBrush(rowColour));
        dc->MoveTo(a);
        dc->LineTo(e);
        // The unit vector at right angles to the line. From A (100, 100) to E (200, 100) it is (0,
        // -1): the tick at E ends at (200, 70), and the arrow's base corners are (205, 80) and
        // (195, 80).
        const double p = (e.y() - a.y()) / length, q = (a.x() - e.x()) / length;
        // Both ends use the same vector, so the two arrows point to the same side of the line.
        for (const QPoint& end : {e, a}) {
            const double tx = end.x() + kTick * p, ty = end.y() + kTick * q;
            dc->MoveTo(end);
            dc->LineTo(int(tx + 0.5), int(ty + 0.5));
            QPolygon arrow;
            arrow << QPoint(int(tx + 0.5), int(ty + 0.5))
                  << QPoint(int(tx - kArrow * p - kArrowHalf * q + 0.5), int(ty + kArrowHalf * p - kArrow * q + 0.5))
                  << QPoint(int(tx - kArrow * p + kArrowHalf * q + 0.5), int(ty - kArrowHalf * p - kArrow * q + 0.5));
            dc->Polygon(arrow);
        }
        // The place is given in pixels but the direction in project coordinates, from which
        // DrawRowName takes the angle.
        DrawRowName(*dc, a, KxPoint(GetDouble(texts[0]), GetDouble(texts[1])),
                    KxPoint(GetDouble(texts[2]), GetDouble(texts[3])), RowText(row, 0), rowColour);
    }
    dc->SelectBrush(brush);
    dc->SelectPen(QPen(task, 1));
    // Exists only while the sub-dialog for the section points is open; its preview is laid over
    // the lines.
    if (m_pPoints) m_pPoints->Draw(dc, pixelX, orgX, pixelY, orgY, colour, 1.0);
    dc->SelectPen(previous);
}

void KxDtmSectionDialog::DrawRowName(kxw::DC& dc, const QPoint& at, const KxPoint& a, const KxPoint& e,
                                     const QString& name, const QColor& colour)
{
    // Along the line, read from below or from the right: the whole degrees of A to E counter-clockwise from east.
    const int degrees = static_cast<int>(GetAngle(a.x, a.y, e.x, e.y) * 57.2957795);
    const bool upward = degrees <= 180;
    const QFont font = dc.SelectFont(QFont(QStringLiteral("Arial"), 8));
    // In tenths of a degree: 45 gives -450 and 300 gives 300. Angles from 0 to 360 thus stay
    // between -900 and 900, so the text never stands on its head; the alignment changes with the
    // half chosen.
    const int escapement = dc.SetTextEscapement(10 * (degrees - (upward ? 90 : 270)));
    const unsigned align = dc.SetTextAlign(upward ? kxw::TA_LEFT | kxw::TA_TOP : kxw::TA_RIGHT | kxw::TA_BOTTOM);
    const int mode = dc.SetBkMode(kxw::TRANSPARENT);
    const QColor text = dc.SetTextColor(colour);
    dc.ExtTextOut(at.x(), at.y(), 0, QRect(), name);
    // Everything selected here is put back, because Draw goes on using the same context for the
    // next row.
    dc.SetTextColor(text);
    dc.SetBkMode(mode);
    dc.SetTextAlign(align);
    dc.SetTextEscapement(escapement);
    dc.SelectFont(font);
}

// ---- The sub-dialogs ------------------------------------------------------------------------------------------

QPoint KxDtmSectionDialog::Anchor(int id, int up) const
{
    // A point 20 to the right of the button's corner on the screen and "up" above it, where a
    // sub-dialog is placed.
    kxw::Wnd* button = GetDlgItem(id);
    const QPoint corner = button ? button->GetWindowRect().topLeft() : QPoint();
    return corner + QPoint(20, -up);
}

void KxDtmSectionDialog::OnSectionPoints()
{
    // A set m_pPoints means the sub-dialog is open, and a second click does nothing. The dialog
    // runs beside this one; its result is fetched in OnEndTaskDialog.
    if (m_pPoints) return;
    UpdateData(true);
    m_pPoints = std::make_unique<KxSectionPtsDialog>(GetParent(), this, m_dtm, m_choice, m_projects(),
                                                     Anchor(kPoints, 80));
    m_pPoints->SetFeedback(GetSetFeedback());
    NotifyChanged(0, nullptr);
}

kxw::LRESULT KxDtmSectionDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pPoints) return 0;
    // A sub-dialog given up leaves the former choice standing. After a confirmed one the number of
    // models may differ, so the check box for the areas is judged anew.
    if (m_pPoints->IsConfirmed()) {
        m_choice = m_pPoints->GetChoice();
        SetDlgItemText(kPointsInfo, KxSectionPtsDialog::Summary(m_choice));
        UpdateAreaCheck();
    }
    // The sub-dialog's handler is still on the stack of this message: it goes on the next occasion.
    m_pEndedPoints = std::move(m_pPoints);
    // m_pPoints is null by now, so the redraw no longer includes the sub-dialog's preview.
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

void KxDtmSectionDialog::OnLayout()
{
    KxSectionOutDialog dialog(m_layout, this);
    dialog.SetFeedback(GetSetFeedback());
    dialog.PlaceAt(Anchor(kLayout, 100));
    if (dialog.DoModal() != IDOK) return;
    m_layout = dialog.GetValues();
    SetDlgItemText(kLayoutInfo, KxSectionOutDialog::Summary(m_layout));
}

void KxDtmSectionDialog::OnAreas()
{
    KxSectionAreDialog dialog(m_areas, this);
    dialog.PlaceAt(Anchor(kAreas, 130));
    if (dialog.DoModal() == IDOK) m_areas = dialog.GetValues();
}

// ---- The computation ------------------------------------------------------------------------------------------

int KxDtmSectionDialog::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

bool KxDtmSectionDialog::ValidateSectionLines()
{
    using namespace kxdtmsectiondialog;
    // A row must be filled completely or not at all. Rows without any coordinate pass, because
    // OnOK skips them; one with one to three is refused.
    if (RowCount() == 0) {
        Feedback().Ask(kModule, kTemplateId, kPicture, 0, kNoLine);
        return false;
    }
    for (int row = 0; row < RowCount(); ++row) {
        int filled = 0;
        for (int k = 1; k <= 4; ++k)
            filled += RowText(row, k).trimmed().isEmpty() ? 0 : 1;
        if (filled == 0 || filled == 4) continue;
        Feedback().Ask(kModule, kTemplateId, kPicture, 0, kMissingCoordinates);
        // Shows the row at fault in the fields, since selecting it by code is followed by an
        // explicit LoadRow.
        m_pList->SetCurSel(row);
        LoadRow();
        return false;
    }
    return true;
}

std::vector<KxDtmFacade*> KxDtmSectionDialog::InvolvedModels() const
{
    // The dialog's own model comes first. Both the run and the plan's bands are built from this
    // list, so profiles and bands share one order.
    std::vector<KxDtmFacade*> models{&m_dtm};
    models.insert(models.end(), m_choice.models.begin(), m_choice.models.end());
    return models;
}

bool KxDtmSectionDialog::CheckControlFile()
{
    using namespace kxdtmsectiondialog;
    if (m_layout.mode != 1) return true;
    // The size is 0 for a missing file too, so this catches both a missing and an empty one.
    if (QFileInfo(m_layout.file).size() < 1) {
        Feedback().Ask(kModule, kTemplateId, kPicture, 0, kBadControlFile);
        GotoDlgCtrl(GetDlgItem(kLayout));
        return false;
    }
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    const int bands = drawing ? drawing->GetLayoutBands(m_layout.file) : 0;
    // One band per model: with two other models three are needed, and a file with two is refused
    // with both numbers in the message.
    const int needed = static_cast<int>(InvolvedModels().size());
    if (bands >= needed) return true;
    Feedback().Ask(kModule, kTemplateId, kPicture, 0, kTooFewBands, needed, bands);
    GotoDlgCtrl(GetDlgItem(kLayout));
    return false;
}

KxDtmSectionRun::Options KxDtmSectionDialog::RunOptions() const
{
    KxDtmSectionRun::Options options;
    for (int k = 0; k < 5; ++k)
        options.kinds[k] = m_choice.kinds[k];
    // The step is kept as the text the user entered and becomes a number only here.
    options.step = GetDouble(m_choice.step.trimmed());
    options.keep = m_keep != 0;
    return options;
}

void KxDtmSectionDialog::ShowRunning(bool running)
{
    if (kxw::Wnd* keep = GetDlgItem(kKeep)) keep->ShowWindow(running ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
    // While the process runs OK is the button that stops it, see the start of OnOK.
    SetDlgItemText(IDOK, kxw::LoadString(running ? kAbortText : kOkText));
}

// Returns true once a plan exists. The sheet is written only then, so after several sections the
// caller holds that of the last one drawn.
bool KxDtmSectionDialog::DrawSectionPlan(const KxDtmSectionRun::Section& section, int* sheet)
{
    using namespace kxdtmsectiondialog;
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    const KxProfile* first = section.profiles.empty() ? nullptr : section.profiles.front();
    if (!drawing || !first) return false;
    // The layout values go by fixed positions; those not set below stay 0.
    std::array<double, kValueCount> values{};
    // Scales are rounded to whole numbers: 249.6 becomes 250.
    values[0] = std::floor(GetDouble(m_layout.lengthScale) + 0.5);
    values[1] = std::floor(GetDouble(m_layout.heightScale) + 0.5);
    values[5] = GetDouble(m_layout.reference);
    values[6] = m_layout.fixed ? 1.0 : 0.0;
    values[9] = m_layout.mode == 1 ? 1.0 : 0.0;
    first->GetMinMaxStation(values[10], values[11]);
    std::vector<tagPROFBAND> records;
    for (KxDtmFacade* model : InvolvedModels()) {
        KxProject* project = model->GetProject();
        records.push_back({project, nullptr, project ? project->GetNameAlias() : QString()});
    }
    // With a control file the bands that no model fills are added under placeholder names. Two
    // models and a file with five bands give "Leeres Band 3" to "Leeres Band 5".
    const int fileBands = m_layout.mode == 1 ? std::min(drawing->GetLayoutBands(m_layout.file), kBandCount) : 0;
    for (int k = static_cast<int>(records.size()); k < fileBands; ++k)
        records.push_back({nullptr, nullptr, kxw::Format(kxw::LoadString(kEmptyBand), k + 1)});
    std::array<tagPROFBAND*, kBandCount> bands{};
    // The addresses are taken only now that the vector is complete, because a later push_back
    // could move the records. Unused places stay null.
    for (std::size_t k = 0; k < records.size() && k < bands.size(); ++k)
        bands[k] = &records[k];
    KxProfilePlanRequest request;
    request.axisName = first->GetAxisName();
    request.type = first->GetType();
    request.position = first->GetStation();
    request.controlFile = m_layout.mode == 1 ? m_layout.file : QString();
    // The request points into local arrays, so it must not be used beyond this method.
    request.values = values.data();
    request.bands = bands.data();
    KxProfileSet* plan = drawing->DrawPlan(request, Feedback());
    if (!plan) return false;
    *sheet = drawing->SelectSheetOf(plan);
    // The size is tested here because CompareSectionProfiles reads the first two profiles without
    // checking that they exist.
    if (m_dimension && section.profiles.size() == 2)
        CompareSectionProfiles(section, *plan, drawing->GetProfileSheet(plan));
    // Comes last, since the hatching above still works on the plan.
    if (!m_keep) drawing->DetachPlan(plan);
    return true;
}

void KxDtmSectionDialog::CompareSectionProfiles(const KxDtmSectionRun::Section& section, KxProfileSet& plan,
                                                KxDrawSheet* sheet)
{
    // Holds the regions of the section compared last, not a sum over the sections. Sign and area
    // are noted even when there is no sheet to hatch on.
    m_lastAreas.clear();
    if (!section.profiles[0] || !section.profiles[1]) return;
    std::vector<PROFPAIR> list;
    std::vector<KxDtmSectionAreas::Region> regions;
    KxDtmSectionAreas::CompareProfiles(KxDtmSectionAreas::ProfileLine(*section.profiles[0]),
                                       KxDtmSectionAreas::ProfileLine(*section.profiles[1]), list, regions);
    for (const KxDtmSectionAreas::Region& region : regions) {
        m_lastAreas.emplace_back(region.sign, region.area);
        if (sheet) HatchSectionArea(KxDtmSectionAreas::RegionPolygon(list, region), region.sign, plan, *sheet);
    }
}

void KxDtmSectionDialog::HatchSectionArea(const std::vector<KxPoint>& polygon, int sign, KxProfileSet& plan,
                                          KxDrawSheet& sheet)
{
    using namespace kxdtmsectiondialog;
    std::vector<double> xs, zs;
    xs.reserve(polygon.size());
    zs.reserve(polygon.size());
    for (const KxPoint& corner : polygon) {
        xs.push_back(corner.x);
        zs.push_back(corner.y);
    }
    KxPoint inside;
    const double area = PolygonAreaWithLabelPoint(xs.data(), zs.data(), 0, static_cast<std::int64_t>(xs.size()),
                                                  inside, kLabelTolerance);
    // Without a valid label point the region gets neither hatching nor text.
    if (!inside.Valid()) return;
    // Index 0 stands for fill, 1 for cut; pattern, factor, rotation and label are all picked by
    // it.
    const std::size_t k = sign > 0 ? 0 : 1;
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    KxPattern* pattern = patterns ? patterns->GetPattern(m_areas.patterns[k], 0, -1) : nullptr;
    // The amount of the area without its sign, then the text settings. Fill or cut shows in the
    // label chosen by k.
    const double label[4] = {std::fabs(area), m_areas.text[0], m_areas.text[1], m_areas.text[2]};
    const double at[2] = {inside.x, inside.y};
    plan.HatchArea(xs.data(), zs.data(), static_cast<std::int64_t>(xs.size()), pattern, m_areas.factors[k],
                   m_areas.rotations[k], &sheet, m_areaLabels[k], label, at);
}

// Does three jobs: while the process runs it asks about stopping, while the points sub-dialog is
// open it deals with that first, and otherwise it computes and draws. The computation runs inside
// this call, so clicks during it come in here a second time and must not start another run.
void KxDtmSectionDialog::OnOK()
{
    using namespace kxdtmsectiondialog;
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (m_pPoints) {
        IsClearSubDialog(m_pPoints.get());
        return;
    }
    if (!UpdateData(true) || !ValidateSectionLines() || !CheckControlFile()) return;
    EndTask();
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    if (!drawing || !drawing->HasDrawing(1)) return;
    drawing->ReloadLayouts();
    ShowRunning(true);
    StartProcess(0u, 0);
    KxDtmSectionRun run(InvolvedModels(), RunOptions(), Feedback());
    const int rows = RowCount();
    if (run.Begin()) {
        KxProject* home = m_dtm.GetProject();
        auto* axes = home ? dynamic_cast<KxAxesFacade*>(home->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
        for (int row = 0; row < rows; ++row) {
            KxDtmSectionRun::Line line;
            std::array<QString, 4> texts;
            bool complete = true;
            for (int k = 0; k < 4; ++k) {
                texts[k] = RowText(row, k + 1).trimmed();
                complete = complete && !texts[k].isEmpty();
            }
            // After ValidateSectionLines only rows without any coordinate are left out here.
            if (!complete) continue;
            line.name = RowText(row, 0).trimmed();
            // The name from the list is used only when axis and profile are kept; otherwise, or
            // when it is blank, the next name of the project's axes replaces it.
            if ((line.name.isEmpty() || !m_keep) && axes) line.name = axes->GetNextAxisName();
            // The last name used goes into the settings, and the first row of the next dialog
            // counts on from it.
            m_axisName = line.name;
            line.ax = GetDouble(texts[0]);
            line.ay = GetDouble(texts[1]);
            line.ex = GetDouble(texts[2]);
            line.ey = GetDouble(texts[3]);
            KxDtmSectionRun::Section section;
            // Each row gets an equal share of the progress: with four rows, row 1 starts at 25 and
            // covers 25 percent. A line that fails ends the loop, and the sections finished before
            // it are still drawn unless the process was stopped.
            if (!run.RunLine(line, 100.0 * row / rows, 100.0 / rows, section)) break;
        }
    }
    // Asked before EndProcess closes the process whose state it reads.
    const bool cancelled = !ContinueProcess();
    EndProcess(0);
    ShowRunning(false);
    // After a stop no plan is drawn, not even for finished sections, but the settings are stored
    // as usual.
    if (cancelled) {
        run.Finish();
        StoreSettings();
        KxTaskDialog::OnCancel();
        return;
    }
    int drawn = 0, sheet = -1;
    for (const KxDtmSectionRun::Section& section : run.Sections())
        drawn += DrawSectionPlan(section, &sheet) ? 1 : 0;
    // Only after the last use of the sections, whose profiles the plans are drawn from.
    run.Finish();
    // Also reached when each row was empty. The user is told, and the dialog ends all the same.
    if (drawn == 0) {
        Feedback().Ask(kModule, 0, kNothingPicture, 0, kNothingText);
    } else {
        drawing->ClearSheetSelection();
        drawing->ShowSheet(sheet);
    }
    StoreSettings();
    KxTaskDialog::OnOK();
}

void KxDtmSectionDialog::OnCancel()
{
    // Only asks. OnOK is still on the stack at this point and ends the dialog itself when it finds
    // the process stopped.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (m_pPoints) m_pPoints->Close();
    StoreSettings();
    KxTaskDialog::OnCancel();
}
