// KxCutBaseDialog: the result list, picking, drawing and storing shared by the intersection tasks.

#include "linecons/ui/KxCutBaseDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxLineDefLine.h"
#include "linecons/ui/KxLineTaskLabel.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace kxcutbasedialog
{
// The padding counts: the five titles with their separators are 60 characters long, the value of
// kTitleLength. Changing a title means adjusting that constant, and the column order must match
// the k...Column indices.
const QString kTitles = QStringLiteral("Schnittpunkt       |Rechtswert |Hochwert   |Höhe      |Code ");
// One part for each fixed column, in the order of kTitles; the two empty parts stand at the
// easting and the northing.
const QString kPrompts = QStringLiteral("Name des Schnittpunktes|||Höhe|Objektart");
/// The length of kTitles, against which the attribute columns widen the list.
constexpr double kTitleLength = 60.0;
// Names are cut to this length when they are read from the list and when they are drawn.
constexpr int kNameLength = 16;

// Gives 0 when there are no object types or their count is negative, so callers can loop from 1
// without a check.
int AttributeCount()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    return types ? std::max(0, types->GetMaxAttCount()) : 0;
}

// The leading separator begins a new column, so the text can be appended directly to the titles
// and the prompts.
QString AttributeTitle(int n)
{
    return QStringLiteral("|   %1   ").arg(n);
}

QColor Colour(std::uint32_t colour)
{
    return kxw::ColorFromRef(colour);
}

// The line must have at least one vertex, since front and back of an empty vector are undefined.
const KxLineDefLine::Vertex& EndVertex(const KxLineDefLine& line, bool atStart)
{
    return atStart ? line.Vertices().front() : line.Vertices().back();
}
} // namespace kxcutbasedialog

// StorePoints and OnParallelChanged are virtual, so naming the base members here still runs the
// version of the derived task.
KXW_MAP(KxCutBaseDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxCutBaseDialog::OnListClick)
    .on(kxm::ListCheck, &KxCutBaseDialog::OnListCheck)
    .on(kxm::ListChanged, &KxCutBaseDialog::OnListChanged)
    .onControl(kxm::BN_CLICKED, KxCutBaseDialog::kDefinition, &KxCutBaseDialog::OnDefineDatum)
    .onControl(kxm::BN_CLICKED, KxCutBaseDialog::kReduce, &KxCutBaseDialog::OnReductionClicked)
    .onControl(kxm::EN_CHANGE, KxCutBaseDialog::kParallel1, &KxCutBaseDialog::OnParallelChanged)
    .onControl(kxm::EN_CHANGE, KxCutBaseDialog::kParallel2, &KxCutBaseDialog::OnParallelChanged)
    .onControl(kxm::EN_SETFOCUS, KxCutBaseDialog::kParallel1, &KxCutBaseDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxCutBaseDialog::kParallel2, &KxCutBaseDialog::OnFocusField)
    .onControl(kxm::BN_CLICKED, KxCutBaseDialog::kResults, &KxCutBaseDialog::OnShowResults)
    .onControl(kxm::BN_CLICKED, KxCutBaseDialog::kStore, &KxCutBaseDialog::StorePoints);

// The reduction starts without a reference system; AttachProject supplies that of the project.
KxCutBaseDialog::KxCutBaseDialog(unsigned templateId, kxw::Wnd* parent)
    : KxTaskDialog(templateId, parent), m_ownReduction(nullptr)
{}

// The sub-dialogs go first, while the members of this dialog they may point to, such as the
// reduction, still exist.
KxCutBaseDialog::~KxCutBaseDialog()
{
    m_pSubDialog.reset();
    m_pRetiredSubDialog.reset();
    m_pList.reset();
}

// Widens the list by the share each attribute column adds to the 60 characters of the fixed
// titles. The title of attribute 1 counts 7 characters without its separator, so one attribute
// gives 1 + 7/60 = 1.117; a second multiplies again, giving about 1.247.
double KxCutBaseDialog::DefaultFactor() const
{
    double factor = 1.0;
    for (int n = 1; n <= kxcutbasedialog::AttributeCount(); ++n)
        factor += factor * double(kxcutbasedialog::AttributeTitle(n).size() - 1) / kxcutbasedialog::kTitleLength;
    return factor;
}

kxw::Dlg KxCutBaseDialog::TaskTemplate(unsigned id, const char16_t* caption, int height)
{
    kxw::Dlg d(id, caption);
    d.font(u"Microsoft Sans Serif", 8).size(240, height);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    return d;
}

// The empty spacer labels are there for AddDefinitionBands, which gives them another resize mode
// than their neighbours. Only the first parallel label has a mnemonic; it leads to the edit field
// that follows it.
void KxCutBaseDialog::AddDefinitionRows(kxw::Dlg& d, unsigned first, const char16_t* firstCaption, unsigned second,
                                        const char16_t* secondCaption)
{
    d.check(kReduce, u"Korrektion/Reduktion").at(7, 8, 100, 10);
    d.button(kDefinition, u"Definition...").at(173, 6, 60, 14);
    d.button(first, firstCaption).at(7, 26, 60, 14);
    d.label(kSpacer1, u"").at(70, 28, 40, 8);
    d.label(kParallelLabel1, u"&Parallele").at(113, 28, 50, 8);
    d.edit(kParallel1).at(173, 26, 60, 12);
    d.button(second, secondCaption).at(7, 44, 60, 14);
    d.label(kSpacer2, u"").at(70, 46, 40, 8);
    d.label(kParallelLabel2, u"Parallele").at(113, 46, 50, 8);
    d.edit(kParallel2).at(173, 44, 60, 12);
}

// Four buttons of 52 units with gaps of 6 fill 226 units, from the left margin at 7 to 233 in a
// dialog 240 wide. A further button needs a new division.
void KxCutBaseDialog::AddCloseRow(kxw::Dlg& d, int y)
{
    d.defButton(IDOK, u"Berechnen").at(7, y, 52, 14);
    d.button(kResults, u"&Ergebnis...").at(65, y, 52, 14);
    d.button(kStore, u"&Hinzufügen").at(123, y, 52, 14);
    d.button(IDCANCEL, u"Schließen").at(181, y, 52, 14);
}

// The bands follow the template from top to bottom: the reduction row, the two definition rows,
// then the list. AddCloseBand has to come afterwards to put the buttons below the list.
void KxCutBaseDialog::AddDefinitionBands(unsigned first, unsigned second)
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kReduce, 0);
    AddResizingCtrl(top, kDefinition, 0);
    const std::array<std::array<unsigned, 4>, 2> rows{{{first, kSpacer1, kParallelLabel1, kParallel1},
                                                       {second, kSpacer2, kParallelLabel2, kParallel2}}};
    for (const std::array<unsigned, 4>& row : rows) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, row[0], 0);
        AddResizingCtrl(band, row[1], 2);
        AddResizingCtrl(band, row[2], 0);
        AddResizingCtrl(band, row[3], 0);
    }
    AddResizingCtrl(AddResizingBand(2), kPointList, 2);
}

void KxCutBaseDialog::AddCloseBand()
{
    const int band = AddResizingBand(0);
    for (const unsigned id : {unsigned(IDOK), unsigned(kResults), unsigned(kStore), unsigned(IDCANCEL)})
        AddResizingCtrl(band, id, 0);
}

// The list is only a placeholder in the template; CreatePointList later creates the real control
// under the same id. It ends at 62 + 86 = 148, and the buttons begin at 154.
kxw::Dlg KxCutBaseDialog::DefinitionsTemplate(unsigned id, const char16_t* caption, unsigned first,
                                              const char16_t* firstCaption, unsigned second,
                                              const char16_t* secondCaption)
{
    kxw::Dlg d = TaskTemplate(id, caption, 174);
    AddDefinitionRows(d, first, firstCaption, second, secondCaption);
    d.placeholder(kPointList, kxw::Kind::ListView).at(7, 62, 226, 86);
    AddCloseRow(d, 154);
    return d;
}

// The report is written anew by the derived task on each call, so it shows the names, ticks and
// heights as they are in the list now.
void KxCutBaseDialog::OnShowResults()
{
    WriteReport();
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
    SetFocus();
}

// Has to run before the dialog is initialised. Without a project the reduction keeps its empty
// reference system.
void KxCutBaseDialog::AttachProject(KxCoorBase* base)
{
    m_pBase = base;
    if (KxProject* project = GetProject()) m_ownReduction.SetDatum(project->GetDatum());
    m_nWanted = kWantPoint;
}

// Returns null when there is no project or the active line cannot be converted. The index is
// written only on success and must not be a null pointer.
std::unique_ptr<KxLineDefLine> KxCutBaseDialog::ActiveLine(std::int64_t* index)
{
    KxProject* project = GetProject();
    if (!project) return nullptr;
    const std::int64_t active = project->GetActiveLineIndex();
    std::optional<KxLineDefLine> line = KxLineDefLine::FromPolyline(*project, active);
    if (!line) return nullptr;
    *index = active;
    return std::make_unique<KxLineDefLine>(*line);
}

// Common initialisation for tasks with two definition buttons; first and second must be the ids
// used in the template. The derived OnInitDialog calls it once.
void KxCutBaseDialog::InitBeforeDefinitions(unsigned first, unsigned second)
{
    m_parallelText[0] = m_parallelText[1] = QStringLiteral("0.000");
    AddDefinitionBands(first, second);
    AddCloseBand();
    // Called with the class name on purpose: a virtual call would enter the OnInitDialog of the
    // derived class, which called this function, and never end.
    KxCutBaseDialog::OnInitDialog();
    ShowComputeState(true);
    Enable(IDOK, false);
    if (kxw::Wnd* close = GetDlgItem(IDCANCEL)) GotoDlgCtrl(close);
    PresetReductionBox();
    // The list needs the object information and the width factor, which OnInitDialog has read from
    // the settings by now.
    CreatePointList();
    UpdateData(false);
}

// Gives no value, after a beep, when a sub-dialog is already open; callers must then stop. A
// missing button is no obstacle and gives the point 0, 0.
std::optional<QPoint> KxCutBaseDialog::PlaceForSubDialog(unsigned button)
{
    if (GetSubDialog()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return std::nullopt;
    }
    OnFocus();
    SetHotPlace(0.0, 0.0, 0);
    kxw::Wnd* window = GetDlgItem(int(button));
    return window ? window->GetWindowRect().topLeft() : QPoint();
}

// Common end for handlers of the end message. The focus goes to "Berechnen" only if the handler
// has not opened the next definition, which would otherwise lose it.
kxw::LRESULT KxCutBaseDialog::FinishSubDialogEnd()
{
    NotifyChanged(1, nullptr);
    if (!GetSubDialog()) {
        if (kxw::Wnd* compute = GetDlgItem(IDOK)) GotoDlgCtrl(compute);
    }
    OnFocus();
    return 0;
}

// Transfers the fields into the members first and refuses if that fails. With a sub-dialog open it
// beeps and puts the focus there, since that definition has to be ended first.
bool KxCutBaseDialog::MayCompute()
{
    if (!UpdateData(true)) return false;
    if (!GetSubDialog()) return true;
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
    GetSubDialog()->SetFocus();
    return false;
}

// The box is ticked only if the project can reduce observations and the general preset asks for
// it. Box and m_bReduce are set from the same value so that they agree.
void KxCutBaseDialog::PresetReductionBox()
{
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    Enable(kReduce, canReduce);
    m_bReduce = canReduce && KxDatum::PresetReduction() ? 1 : 0;
    CheckDlgButton(kReduce, m_bReduce);
}

// The parallels are exchanged as plain text, which keeps what the user typed; the conversion to
// numbers is left to the derived task.
void KxCutBaseDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kParallel1, m_parallelText[0]);
    kxw::DDX_Text(dx, kParallel2, m_parallelText[1]);
}

bool KxCutBaseDialog::OnInitDialog()
{
    // The defaults are put into the variables before the settings are read into the same ones.
    m_cutName = KxCutBaseResults::DefaultCutName();
    m_dFactor = DefaultFactor();
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("INFO"), &m_info);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, QStringLiteral("KxCutBaseDialog"));
    LoadINI(QStringLiteral("CUTNAME"), &m_cutName);
    LoadINI(2, QStringLiteral("IncrementNames"));
    KxTaskDialog::OnInitDialog();
    return true;
}

// Drops a stored object code that is no longer known but keeps its attributes. With two
// attributes, "X|a|b" becomes "|a|b", so the values stay in their columns. Without object types
// the attribute count is 0 and a text with a code becomes empty.
void KxCutBaseDialog::ValidateInfo()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    const QStringList parts = m_info.split(u'|');
    const QString code = parts.value(0);
    if (code.isEmpty() || (types && types->GetObjectType(code, 0, 1))) return;
    QString rebuilt;
    for (int n = 1; n <= kxcutbasedialog::AttributeCount(); ++n)
        rebuilt += u'|' + parts.value(n);
    m_info = rebuilt;
}

// Does nothing if the list exists already. If the control cannot be created, m_pList stays null,
// which is why the other methods test it.
void KxCutBaseDialog::CreatePointList()
{
    using namespace kxcutbasedialog;
    if (m_pList) return;
    ValidateInfo();
    auto list = std::make_unique<KxPtListCtrl>();
    if (!list->Create(kPointList, this, nullptr, 1)) return;
    m_pList = std::move(list);
    const int attributes = AttributeCount();
    QString titles = kTitles, prompts = kPrompts;
    for (int n = 1; n <= attributes; ++n) {
        titles += AttributeTitle(n);
        prompts += AttributeTitle(n);
    }
    m_pList->SetTitle(titles, m_dFactor);
    m_pList->SetSortModus(kNameColumn, 2, 1);
    for (int column : {kEastColumn, kNorthColumn, kHeightColumn})
        m_pList->SetSortModus(column, 3, 1);
    m_pList->SetSortModus(kCodeColumn, 2, 1);
    m_pList->SetListMode(3, 0);
    // EnableEdit gets a bare pointer without a count, so the array is made large enough for the
    // attributes in use or for setting 55, whichever is greater, plus the five fixed columns.
    const int maxAttributes = std::max(attributes, KxCoreServices::Get().GetSetting(55));
    std::vector<int> lengths(std::size_t(5 + std::max(0, maxAttributes)), 0);
    lengths[0] = KxPointArray::GetNameMaxLen();
    lengths[1] = lengths[2] = lengths[3] = 14;
    m_pList->EnableEdit(prompts, lengths.data(), 0, 0, 0);
    m_pList->ShowPtTooltips(kPrompts, kCodeColumn);
}

// Size and column factor are brought up to date before SaveINI, and the factor has to be read
// while the list still exists.
void KxCutBaseDialog::OnCancel()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    EndTask();
    if (m_pList) {
        m_pList->DeleteAllItems();
        m_pList.reset();
    }
    KxTaskDialog::OnCancel();
}

// Selects the result at a clicked position. The first result within the tolerance is taken, not
// the nearest: with tolerance 0.5 and distances of 0.4 and 0.1, the one at 0.4 wins if it comes
// first.
int KxCutBaseDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_pSubDialog) return m_pSubDialog->CatchCoords(x, y, tolerance, flags);
    if (flags != 1 || !m_pList) return 0;
    std::size_t found = 0;
    while (found < m_resultX.size() && std::hypot(m_resultX[found] - x, m_resultY[found] - y) > tolerance)
        ++found;
    if (found == m_resultX.size()) return 0;
    // The user can sort the list, so the index of a result is not its row and has to be
    // translated.
    const int row = RowOfResult(found);
    if (row < 0) return 0;
    // A negative key state means the key is down; Ctrl with a click switches the tick of the
    // result.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    if (m_pList->GetCurSel() != row) {
        m_pList->SetCurSel(row);
        NotifyChanged(0, nullptr);
    }
    return 1;
}

// While a sub-dialog is open it decides what kind of input is wanted, in line with CatchCoords,
// which passes clicks on to it.
unsigned KxCutBaseDialog::Wanted()
{
    return m_pSubDialog ? m_pSubDialog->Wanted() : m_nWanted;
}

// Each row carries the index of its result as a key, which stays valid after sorting. Returns -1
// without a list or for an index outside the results.
int KxCutBaseDialog::RowOfResult(std::size_t index) const
{
    if (!m_pList || index >= m_resultX.size()) return -1;
    return m_pList->SeekIndexOfKey(std::uint64_t(index));
}

QString KxCutBaseDialog::HeightCell(std::size_t index) const
{
    const int row = RowOfResult(index);
    return row < 0 ? QString() : m_pList->GetItemText(row, kHeightColumn);
}

void KxCutBaseDialog::SetHeightCell(std::size_t index, const QString& text)
{
    const int row = RowOfResult(index);
    if (row >= 0) m_pList->SetItemText(row, kHeightColumn, text);
}

// Returns 1 only for a ticked result with a valid name. An unticked or badly named one gives 0 but
// still fills the outputs, which OnListClick uses; if the row is missing, the outputs are left
// untouched.
int KxCutBaseDialog::GetResultPoint(std::size_t index, QString& name, double& x, double& y, tag_OBJINFO& info,
                                    double* height)
{
    const int row = RowOfResult(index);
    if (row < 0) return 0;
    x = m_resultX[index];
    y = m_resultY[index];
    name = m_pList->GetItemText(row, kNameColumn).left(kxcutbasedialog::kNameLength);
    if (height)
        *height =
            KxCutBaseResults::ParseHeightCell(m_pList->GetItemText(row, kHeightColumn), nullptr, nullptr, nullptr);
    QString info2;
    for (int column = kCodeColumn; column < m_pList->GetColumnCount(); ++column)
        info2 += m_pList->GetItemText(row, column) + u'|';
    // Reading a result also changes the state of the dialog: its code and attributes become the
    // preset that FillResults writes into new rows. The last row read wins, and drawing the
    // results counts as reading.
    m_info = info2;
    KxObjectTypes::ResetObjInfo(&info);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) types->ObjInfoFromString(m_info, &info, 0, 1);
    return m_pList->GetCheck(row) && KxPointArray::CheckName(name.trimmed(), 0, KxFeedback::Silent()) ? 1 : 0;
}

// Replaces the results by the given points and names them in continuation of m_cutName. An empty
// input just leaves the list empty.
void KxCutBaseDialog::FillResults(const std::vector<KxPoint>& points)
{
    ClearResults();
    if (!m_pList || points.empty()) return;
    const int decimals = KxCoreServices::Get().GetDecimals(0);
    const QStringList names = KxCutBaseResults::NamesAfter(m_cutName, int(points.size()));
    const QStringList infoParts = m_info.split(u'|');
    const char16_t separator = m_pList->GetSeparator();
    for (std::size_t i = 0; i < points.size(); ++i) {
        m_resultX.push_back(points[i].x);
        m_resultY.push_back(points[i].y);
        // The fourth cell, the height, starts empty for the user to fill in; the code and the
        // attributes come from the last result read.
        QStringList cells{names.at(int(i)), QString::number(points[i].x, 'f', decimals),
                          QString::number(points[i].y, 'f', decimals), QString()};
        for (int column = kCodeColumn; column < m_pList->GetColumnCount(); ++column)
            cells.push_back(infoParts.value(column - kCodeColumn));
        // The key is the index into m_resultX and m_resultY and ties the row to its coordinates.
        m_pList->InsertItem(int(i), cells.join(QChar(separator)), std::uint64_t(i), 1);
    }
    m_pList->SetCurSel(0);
    SetHotPlace(points[0].x, points[0].y, 1);
}

// Coordinates and rows have to go together, because the keys of the rows are indices into the two
// vectors. Data a derived task keeps for each result must be cleared by that task.
void KxCutBaseDialog::ClearResults()
{
    m_resultX.clear();
    m_resultY.clear();
    if (m_pList) m_pList->DeleteAllItems();
}

// Stores the ticked, validly named results in the project and returns their number. If none could
// be stored it beeps and leaves the list as it is, so the user can correct the entries.
int KxCutBaseDialog::StoreResults(double missingHeight, unsigned focusId)
{
    KxProject* project = GetProject();
    if (m_resultX.empty() || !project) return 0;
    std::vector<KxCutBaseResults::Point> points;
    for (std::size_t i = 0; i < m_resultX.size(); ++i) {
        KxCutBaseResults::Point p;
        // 1e100 stands for "no height". The exact comparison below works because the same literal
        // is used throughout; such a point keeps the default height of its structure, and
        // missingHeight is passed on to Store.
        double height = 1e100;
        if (GetResultPoint(i, p.name, p.x, p.y, p.info, &height) != 1) continue;
        if (height != 1e100) p.height = height;
        points.push_back(p);
    }
    const KxCutBaseResults::Stored stored = KxCutBaseResults::Store(*project, points, missingHeight, Feedback());
    if (stored.count == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return 0;
    }
    // The report reads names, ticks and coordinates from the result list, so it must be written
    // before ClearResults.
    WriteReport();
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->CloseAllTmpLists(1);
    ClearResults();
    // The next computation continues the numbering from the last name stored.
    m_cutName = stored.lastName;
    Enable(IDOK, true);
    Enable(kResults, false);
    Enable(kStore, false);
    if (kxw::Wnd* focus = GetDlgItem(int(focusId))) GotoDlgCtrl(focus);
    OnFocus();
    NotifyChanged(1, nullptr);
    return stored.count;
}

// Draws a cross for each result and restores font, alignment, colour and pen at the end. The
// optional callback runs after the dotted pen is selected, so extensions drawn in it are dotted
// without setting a pen.
void KxCutBaseDialog::DrawResults(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                  std::uint32_t colour, double size, const std::function<void()>& extensions)
{
    using namespace kxcutbasedialog;
    if (!dc || !m_pList) return;
    const QFont previousFont = dc->SelectFont(KxLineTaskLabel::Font(8.0 * size));
    const unsigned previousAlign = dc->SetTextAlign(kxw::TA_BASELINE);
    const QColor previousText = dc->SetTextColor(Colour(colour));
    QPen dotted(Colour(colour), 1);
    dotted.setStyle(Qt::DotLine);
    const QPen previousPen = dc->SelectPen(dotted);
    if (extensions) extensions();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t active = layers ? layers->GetActiveColor(colour) : colour;
    const int current = m_pList->GetCurSel();
    for (std::size_t i = 0; i < m_resultX.size(); ++i) {
        // The selected result is found by its row, as sorting changes which result that is; it
        // gets a solid pen in the active layer's colour.
        const bool isCurrent = current >= 0 && RowOfResult(i) == current;
        if (isCurrent) {
            dc->SelectPen(QPen(Colour(active), 1));
            dc->SetTextColor(Colour(active));
        }
        const QPoint at = KxLineTaskLabel::Device(m_resultX[i], m_resultY[i], pixelX, orgX, pixelY, orgY);
        dc->MoveTo(at.x() - 4, at.y() - 4);
        dc->LineTo(at.x() + 5, at.y() + 5);
        dc->MoveTo(at.x() - 4, at.y() + 4);
        dc->LineTo(at.x() + 5, at.y() - 5);
        QString name;
        double x = 0.0, y = 0.0;
        tag_OBJINFO info;
        // A result that is not ticked or has no valid name keeps its cross but gets no label.
        if (GetResultPoint(i, name, x, y, info, nullptr) == 1)
            dc->ExtTextOut(at.x() + 4, at.y() + 3, 0, QRect(), name.left(kNameLength).trimmed());
        // Back to the dotted pen and the normal colour, or the results after the selected one
        // would look selected too.
        if (isCurrent) {
            dc->SelectPen(dotted);
            dc->SetTextColor(Colour(colour));
        }
    }
    dc->SelectPen(previousPen);
    dc->SetTextColor(previousText);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}

// Draws from the chosen end of the line to the intersection point with whatever pen is selected at
// the time.
void KxCutBaseDialog::DrawExtension(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                    const KxLineDefLine& line, bool atStart, double x, double y)
{
    using namespace kxcutbasedialog;
    if (!dc) return;
    const KxLineDefLine::Vertex& v = EndVertex(line, atStart);
    dc->MoveTo(KxLineTaskLabel::Device(v.x, v.y, pixelX, orgX, pixelY, orgY));
    dc->LineTo(KxLineTaskLabel::Device(x, y, pixelX, orgX, pixelY, orgY));
}

// The text is centred on the device positions, so ends at 100 and 200 put it at 150. The distance
// itself is computed from the project coordinates and does not depend on the zoom.
void KxCutBaseDialog::DrawDistanceLabel(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                        const KxLineDefLine& line, bool atStart, double x, double y)
{
    using namespace kxcutbasedialog;
    if (!dc) return;
    const KxLineDefLine::Vertex& v = EndVertex(line, atStart);
    const QPoint a = KxLineTaskLabel::Device(v.x, v.y, pixelX, orgX, pixelY, orgY);
    const QPoint b = KxLineTaskLabel::Device(x, y, pixelX, orgX, pixelY, orgY);
    const QString text = KxStdFile::FormatDist(std::hypot(x - v.x, y - v.y), 1, u'.', 0);
    dc->ExtTextOut((a.x() + b.x()) / 2, (a.y() + b.y()) / 2 + 3, 0, QRect(), text);
}

// Returns a closed polygon, so it has one point more than it has chords. The y axis is turned over
// because device rows grow downwards while northings grow upwards.
QPolygon KxCutBaseDialog::CirclePolygon(double pixelX, double orgX, double pixelY, double orgY, const KxPoint& centre,
                                        double radius)
{
    int count = 8;
    double angle = 0.78539816375;
    // Adds four chords at a time until each spans at most 4 pixels, with 400 as the upper limit. A
    // radius of 100 pixels ends at 160 chords of about 3.9 pixels; one of 1000 pixels stops at 400
    // with about 15.7.
    while (angle * radius * pixelX > 4.0 && count < 400) {
        count += 4;
        angle = 6.28318531 / count;
    }
    const int cx = int((centre.x - orgX) * pixelX + 0.5);
    const int cy = int((orgY - centre.y) * pixelY + 0.5);
    QPolygon polygon;
    for (int i = 0; i <= count; ++i)
        polygon << QPoint(cx + int(IntOfDouble(-std::sin(i * angle) * radius * pixelX)),
                          cy + int(IntOfDouble(-std::cos(i * angle) * radius * pixelX)));
    return polygon;
}

// The polygon has at least nine points, so taking its first one needs no check.
void KxCutBaseDialog::DrawCircle(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                 const KxPoint& centre, double radius)
{
    if (!dc) return;
    const QPolygon polygon = CirclePolygon(pixelX, orgX, pixelY, orgY, centre, radius);
    dc->MoveTo(polygon.front());
    for (int i = 1; i < polygon.size(); ++i)
        dc->LineTo(polygon.at(i));
}

void KxCutBaseDialog::SetSubDialog(std::unique_ptr<KxTaskDialog> dialog)
{
    m_pRetiredSubDialog.reset();
    m_pSubDialog = std::move(dialog);
}

void KxCutBaseDialog::RetireSubDialog()
{
    m_pRetiredSubDialog = std::move(m_pSubDialog);
}

// Ownership passes to the caller, and this dialog has no open sub-dialog afterwards.
std::unique_ptr<KxTaskDialog> KxCutBaseDialog::TakeSubDialog()
{
    return std::move(m_pSubDialog);
}

// Clicks outside the rows arrive with a negative row and are ignored. For a valid result the view
// marks its position; for another one the position is passed with validity 0.
void KxCutBaseDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || !m_pList) return;
    QString name;
    double x = 0.0, y = 0.0;
    tag_OBJINFO info;
    const std::size_t index = std::size_t(m_pList->GetKey(click.row));
    const int valid = GetResultPoint(index, name, x, y, info, nullptr);
    SetHotPlace(x, y, valid);
    if (valid) NotifyChanged(0, nullptr);
}

void KxCutBaseDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

void KxCutBaseDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    NotifyChanged(0, nullptr);
}

// A control missing from the template of a task is passed over, so shared code can name any id.
void KxCutBaseDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

// Computing and storing exclude each other: fresh results disable "Berechnen", and a change of the
// input enables it again and blocks report and storing.
void KxCutBaseDialog::ShowComputeState(bool computed)
{
    Enable(IDOK, !computed);
    Enable(kResults, computed);
    Enable(kStore, computed);
}

// Lets the user change the reference system of the project and adapts the reduction to the
// outcome. If the query returns false, box and reduction stay as they were.
void KxCutBaseDialog::OnDefineDatum()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDefinition);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    if (project->CanReduceObs()) {
        Enable(kReduce, true);
        // The reduction has to be given the reference system again, or it would go on computing
        // with the one set before. The tick itself is left to the user.
        m_ownReduction.SetDatum(project->GetDatum());
        return;
    }
    // Without the ability to reduce, the tick and m_bReduce are cleared together, so that no
    // computation runs with a reduction the disabled box no longer lets the user switch off.
    CheckDlgButton(kReduce, 0);
    Enable(kReduce, false);
    m_bReduce = 0;
}

void KxCutBaseDialog::OnReductionClicked()
{
    m_bReduce = IsDlgButtonChecked(kReduce);
}
