// KxCalcTrimDialog: template, strings, clicks and fence, the list of operations, preview and the commit of the
// trim and extend tasks.

#include "measure/ui/KxCalcTrimDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxTrimCut.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <QFont>
#include <QPen>
#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxcalctrimdialog
{
// Handed unchanged, with kPicture and kFlags, to each question this dialog asks; only the text
// differs.
const QString kModule = QStringLiteral("DrawCalc");
constexpr unsigned kPicture = 1050;
constexpr unsigned kFlags = 1;
/// Strings of the task.
constexpr unsigned kHeightSources = 12252;
// Two captions split by '|': part 0 belongs to extending, part 1 to trimming, matching the value
// of m_nTrim.
constexpr unsigned kCaptions = 12265;
/// The smallest window, dialog units.
constexpr int kMinWidth = 200;
// 200 x 136 is also the size of the dialog template below, so the window cannot be made smaller
// than its first layout. Change both places together.
constexpr int kMinHeight = 136;
constexpr unsigned kTitles = 12266;
constexpr unsigned kSelectPrompt = 12267;
constexpr unsigned kFencePrompt = 12268;
constexpr unsigned kTrimImpossible = 12269;
constexpr unsigned kExtendImpossible = 12270;
/// The operations that found no crossing any more after the earlier ones on their line.
const char* const kNotApplied = "Diese Schnitte treffen die Schnittkante nach den vorigen Änderungen nicht mehr und "
                                "wurden ausgelassen: %s";
/// Pick radius of a click on a line when the view hands over no element (plan units).
constexpr double kPickRadius = 0.2;
/// Half size of the cross at an extension's end, in pixels, and the offset of the row number.
constexpr int kCross = 5;
constexpr int kLabelOffset = 5;

// The one table of German texts feeds both the resource registration and the fallback in Text(),
// so a text has to be changed only here.
struct TrimString
{
    unsigned id;
    const char* text;
};
// The order of the parts between '|' matters: the height sources are picked by index 0 to 2, which
// is also the stored setting, and the captions by 0 or 1. The titles go whole to the list control.
const TrimString kStrings[] = {
    {kHeightSources, "Höhe von Linie|Höhe von Schnittkante|Mittelhöhe"},
    {kCaptions, "Auf Linie verlängern|Auf Linie stutzen"},
    {kTitles, "Schnitt   |Layer     |Höhe (m)  "},
    {kSelectPrompt, "Linien auswählen durch anklicken"},
    {kFencePrompt, "Zaun-Modus: Bestätigen=ENTER, Abbrechen=ESC"},
    {kTrimImpossible, "Stutzen ist nicht möglich. Mögliche Ursachen: \nDie ausgewählte Linie schneidet die "
                      "Schnittkante nicht.\nEs können nicht alle Segmente einer Linie gestutzt werden."},
    {kExtendImpossible, "Verlängern ist nicht möglich."},
};

// The string table has priority, so a loaded text wins over the built-in one. An id known to
// neither gives an empty string.
QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    for (const TrimString& s : kStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}

// `part` counts from 0 and a part that does not exist gives an empty string. Part(kHeightSources,
// 2) is "Mittelhöhe".
QString Part(unsigned id, int part)
{
    return Text(id).section(QLatin1Char('|'), part, part);
}

// A null element gives an empty list, so callers must check before they use front() or back().
// Calculating and writing pass realOnly 1; the outlines in the preview pass 0.
std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e, int realOnly)
{
    std::vector<tagPOLYVERTEX> list;
    if (e) KxDrawBase::GetVerticesOfPolyline(e, list, realOnly);
    return list;
}

QPolygon DevicePoints(const std::vector<tagPOLYVERTEX>& list, const double view[5], const QPoint& origin)
{
    QPolygon points;
    for (const tagPOLYVERTEX& v : list)
        points << KxDrawDialog::GetDrawPoint(v.x, v.y, view) - origin;
    return points;
}

/// The point at half the length of the drawn line.
KxPoint HalfWay(const std::vector<tagPOLYVERTEX>& list)
{
    // Measures the whole length first, then walks the segments again until half of it is used up.
    // For (0,0), (4,0), (4,6) the total is 10 and `left` is 5; the first segment takes 4, the
    // second has length 6, so t = 1/6 and the point is (4,1).
    if (list.empty()) return KxPoint();
    double total = 0.0;
    for (std::size_t i = 1; i < list.size(); ++i)
        total += std::hypot(list[i].x - list[i - 1].x, list[i].y - list[i - 1].y);
    double left = total / 2.0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const double length = std::hypot(list[i].x - list[i - 1].x, list[i].y - list[i - 1].y);
        // The second test prevents a division by zero: when all vertices coincide, `left` is 0 and
        // a segment of length 0 would pass the first test.
        if (length >= left && length > 0.0) {
            const double t = left / length;
            return KxPoint(list[i - 1].x + t * (list[i].x - list[i - 1].x),
                           list[i - 1].y + t * (list[i].y - list[i - 1].y));
        }
        left -= length;
    }
    // Reached with a single vertex, with vertices that all coincide, or when rounding leaves a
    // tiny rest after the last segment.
    return KxPoint(list.back().x, list.back().y);
}

/// A polyline of the vertices with the look (layer, pen, line type, line factor) of the model.
tagDRAWDESC* LineLike(const std::vector<tagPOLYVERTEX>& list, const tagDRAWDESC* model)
{
    // The caller owns the new element and releases it with FreeElement. Layer and resource are
    // taken over as pointers, so they stay shared with the model, which must not be null.
    tagDRAWDESC* made = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (!made) return nullptr;
    made->pLayer = model->pLayer;
    made->dwPen = model->dwPen;
    made->pResource = model->pResource;
    KxDrawBase::SetLineFactor(made, KxDrawBase::GetLineFactor(model));
    return made;
}
} // namespace kxcalctrimdialog

KXW_REGISTER_RESOURCES(KxCalcTrimDialog)
{
    using namespace kxw::tpl;
    using D = KxCalcTrimDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxcalctrimdialog::TrimString& s : kxcalctrimdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // The caption is only a start value, since OnInitDialog sets the one of the running task. The
    // info line begins empty and is filled by ShowInfo; the list placeholder gives its id to the
    // KxListCtrl made there.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Auf Linie stutzen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 136)
                            .style(kxw::ws::ThickFrame)
                            .label(D::kInfoLine, u"")
                            .at(7, 7, 186, 8)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 19, 186, 76)
                            .check(D::kHeightCheck, u"&Interpoliere Höhe")
                            .at(7, 100, 90, 10)
                            .dropList(D::kHeightSourceBox)
                            .at(100, 98, 93, 60)
                            .defButton(IDOK, u"OK")
                            .at(149, 116, 44, 14));
}

// Both height controls lead to OnHeightsChanged, which recalculates the operations already listed,
// not just the later ones.
KXW_MAP(KxCalcTrimDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxCalcTrimDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxCalcTrimDialog::kHeightCheck, &KxCalcTrimDialog::OnHeightCheck)
    .onControl(kxm::CBN_SELCHANGE, KxCalcTrimDialog::kHeightSourceBox, &KxCalcTrimDialog::OnHeightSource);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxDrawDialog> KxCalcTrimDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, unsigned command,
                                                      KxFeedback& feedback)
{
    // Gives null unless exactly one element is selected and it is a polyline: that one becomes the
    // cutting edge. The lines to change are clicked later.
    if (!sheet || (command != kTrimTaskId && command != kExtendTaskId)) return nullptr;
    if (sheet->GetSelectedCount(nullptr, 0, 0) != 1) return nullptr;
    tagDRAWDESC* edge = sheet->GetSelectedElement(0);
    if (!edge || edge->nType != kDrawPolyline) return nullptr;
    // One counter for each element type, at index type - 1. At least two polylines are needed, as
    // the edge itself is one of them and cannot be trimmed or extended.
    std::int64_t counts[7] = {};
    sheet->GetElementCount(counts, 1);
    if (counts[kDrawPolyline - 1] < 2) return nullptr;
    auto task = std::make_unique<KxCalcTrimDialog>(view, sheet, edge, command == kTrimTaskId ? 1 : 0, &feedback);
    // The constructor creates the window, so a missing handle is the only sign that this failed;
    // the half-made task is then destroyed here.
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// `trim` is reduced to 0 or 1. That value selects the task id, the settings section, the caption
// and the kind of calculation in KxTrimCut, and it stays the same for the life of the dialog.
KxCalcTrimDialog::KxCalcTrimDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* edge, int trim,
                                   KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pEdge(edge), m_nTrim(trim ? 1 : 0), m_pFeedback(feedback)
{
    SetSheet(sheet);
    SetTaskID(m_nTrim ? kTrimTaskId : kExtendTaskId);
    m_nWanted = kDrawPolyline;
    KxDialog::LoadINI(QStringLiteral("WINWIDTH"), &m_nWinWidth);
    KxDialog::LoadINI(QStringLiteral("WINHEIGHT"), &m_nWinHeight);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nInterpolate);
    KxDialog::LoadINI(QStringLiteral("IHTYPE"), &m_nHeightSource);
    LoadINI(1, Section());
    // Must follow the loading: a stored value outside 0 to 2 would match none of the three entries
    // of the height source box.
    m_nHeightSource = std::clamp(m_nHeightSource, 0, 2);
    // Comes last because OnInitDialog uses the window size and the height settings loaded above.
    Create(kTemplateId, view);
}

KxCalcTrimDialog::~KxCalcTrimDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_operations.clear();
}

KxFeedback& KxCalcTrimDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// Trimming and extending keep separate settings, so each remembers its own window size and height
// options.
QString KxCalcTrimDialog::Section() const
{
    return m_nTrim ? QStringLiteral("LineTrimDialog") : QStringLiteral("LineExtendDialog");
}

bool KxCalcTrimDialog::OnInitDialog()
{
    using namespace kxcalctrimdialog;
    KxDrawDialog::OnInitDialog();
    // The bands are set up before SetSize, so that a stored window size already finds the controls
    // arranged in them.
    AddBands();
    InitialiseBands();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    // Both values must be positive; otherwise the size of the template stays.
    if (m_nWinWidth > 0 && m_nWinHeight > 0) SetSize(int(m_nWinWidth), int(m_nWinHeight));
    SetWindowText(Part(kCaptions, m_nTrim ? 1 : 0));
    CheckDlgButton(kHeightCheck, m_nInterpolate ? 1 : 0);
    FillHeightSourceBox();
    m_pList = std::make_unique<KxListCtrl>();
    // On failure the pointer is reset, because the other methods take a null m_pList to mean that
    // there is no list.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(Text(kTitles), 1.0);
    ShowInfo(kSelectPrompt);
    // Set last: until then OnHeightCheck and OnHeightSource ignore notifications, such as those
    // caused by filling the controls above.
    m_bReady = true;
    return true;
}

// One band for each row of the template, from top to bottom. The check box and the height source
// share a band because they stand side by side.
void KxCalcTrimDialog::AddBands()
{
    AddResizingCtrl(AddResizingBand(0), kInfoLine, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int heights = AddResizingBand(0);
    AddResizingCtrl(heights, kHeightCheck, 2);
    AddResizingCtrl(heights, kHeightSourceBox, 0);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
}

void KxCalcTrimDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Only the check box takes part in the exchange; the height source is read by
    // ReadHeightControls whenever one of the two controls changes.
    kxw::DDX_Check(dx, kHeightCheck, m_nInterpolate);
}

void KxCalcTrimDialog::FillHeightSourceBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSourceBox);
    if (!box) return;
    // Emptied first, so that a second call would not double the entries. The position of an entry
    // is the value of m_nHeightSource, and the box can be used only while heights are
    // interpolated.
    box->ResetContent();
    for (int i = 0; i < 3; ++i)
        box->AddString(kxcalctrimdialog::Part(kxcalctrimdialog::kHeightSources, i));
    box->SetCurSel(m_nHeightSource);
    box->EnableWindow(m_nInterpolate != 0);
}

void KxCalcTrimDialog::ReadHeightControls()
{
    m_nInterpolate = IsDlgButtonChecked(kHeightCheck) ? 1 : 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSourceBox)) {
        // A combo box without a selection reports -1; this is turned into 0, the height of the
        // line.
        m_nHeightSource = std::max(0, box->GetCurSel());
        box->EnableWindow(m_nInterpolate != 0);
    }
}

void KxCalcTrimDialog::ShowInfo(unsigned textId)
{
    SetDlgItemText(kInfoLine, kxcalctrimdialog::Text(textId));
}

// ---- Operations ---------------------------------------------------------------------------------------------

KxCalcTrimDialog::Outcome KxCalcTrimDialog::OfferOperation(tagDRAWDESC* line, double x, double y, bool selectRepeat)
{
    // The cutting edge cannot be cut with itself, so it is refused like a missing line.
    if (!line || line == m_pEdge || !m_pSheet) return kImpossible;
    // The candidate is built with the next serial number, but m_nLastSerial moves on only when it
    // is accepted. Refused and repeated clicks therefore leave no gap in the numbering.
    auto cut = std::make_unique<KxTrimCut>(m_pSheet, line, m_pEdge, x, y, m_nTrim, m_nInterpolate, m_nHeightSource,
                                           m_nLastSerial + 1);
    const std::int64_t count = cut->Calculate();
    if (count == 0) return kImpossible;
    std::int64_t onLine = 0;
    for (const auto& other : m_operations) {
        if (other->GetLine() != line) continue;
        ++onLine;
        // Same line and same span means the same operation, wherever on the span the click fell. A
        // click then selects the existing row; the fence passes false and leaves the selection as
        // it is.
        if (other->GetSpan() != cut->GetSpan()) continue;
        if (selectRepeat && m_pList) m_pList->SetCurSel(m_pList->SeekIndexOfKey(std::uint64_t(other->GetSerial())));
        return kRepeat;
    }
    // When trimming, n crossings divide a line into n + 1 parts, and one of them has to remain.
    // With 2 crossings there are 3 parts: two can be removed, and the request for the third ends
    // here.
    if (onLine == count) return kImpossible;
    // Asked only after the geometry, so a locked line without a usable crossing is reported as
    // impossible, not as locked.
    if (m_pSheet->IsLockedItem(line)) return kLocked;
    m_nLastSerial = cut->GetSerial();
    m_operations.push_back(std::move(cut));
    AddRow(*m_operations.back());
    return kAccepted;
}

// The cells are number, layer and heights. Serials count from 0 and are shown from 1. The
// separator must be that of the list, which splits the text into columns by it.
QString KxCalcTrimDialog::RowText(const KxTrimCut& cut) const
{
    const QChar separator = m_pList ? QChar(m_pList->GetSeparator()) : QLatin1Char('|');
    QStringList cells;
    cells << QString::number(cut.GetSerial() + 1);
    cells << (cut.GetLine() && cut.GetLine()->pLayer ? cut.GetLine()->pLayer->GetName() : QString());
    QString heights;
    if (cut.GetInterpolate()) {
        const std::int64_t span = cut.GetSpan();
        const bool trim = cut.IsTrim() != 0;
        // When trimming, span k lies between crossings k - 1 and k. With 3 crossings, span 0 shows
        // the height of crossing 0, span 2 those of crossings 1 and 2, and span 3 that of crossing
        // 2. When extending, the span is itself the index of the crossing.
        heights = QString::asprintf("%.3f", cut.GetCutHeight(trim && span > 0 ? span - 1 : span));
        if (trim && span > 0 && span < cut.GetCount())
            heights += QStringLiteral(" / ") + QString::asprintf("%.3f", cut.GetCutHeight(span));
    }
    cells << heights;
    return cells.join(separator);
}

// Rows and m_operations run in parallel: both grow at the end, and RemoveOperation uses the row
// number as index into the vector. The serial is the row's key, by which a repeated click and the
// preview find the operation.
void KxCalcTrimDialog::AddRow(const KxTrimCut& cut)
{
    if (!m_pList) return;
    const int row = m_pList->GetItemCount();
    m_pList->InsertItem(row, RowText(cut), std::uint64_t(cut.GetSerial()));
    m_pList->SetCurSel(row);
}

void KxCalcTrimDialog::RebuildRows()
{
    if (!m_pList) return;
    // The row number is enough to restore the selection, because the order of the operations does
    // not change here.
    const int selected = m_pList->GetCurSel();
    m_pList->DeleteAllItems();
    for (int i = 0; i < int(m_operations.size()); ++i)
        m_pList->InsertItem(i, RowText(*m_operations[std::size_t(i)]),
                            std::uint64_t(m_operations[std::size_t(i)]->GetSerial()));
    if (selected >= 0 && selected < m_pList->GetItemCount()) m_pList->SetCurSel(selected);
}

void KxCalcTrimDialog::OnHeightsChanged()
{
    ReadHeightControls();
    for (const auto& cut : m_operations) {
        // New height settings take effect through Calculate, so it has to run before the rows are
        // rebuilt from the crossing heights.
        cut->SetHeights(m_nInterpolate, m_nHeightSource);
        cut->Calculate();
    }
    RebuildRows();
    NotifyChanged(0, nullptr);
}

void KxCalcTrimDialog::OnHeightCheck()
{
    if (m_bReady) OnHeightsChanged();
}

void KxCalcTrimDialog::OnHeightSource()
{
    if (m_bReady) OnHeightsChanged();
}

void KxCalcTrimDialog::RemoveOperation(int row)
{
    if (row < 0 || row >= int(m_operations.size())) return;
    m_operations.erase(m_operations.begin() + row);
    if (m_pList) m_pList->DeleteItem(row);
    // Serials ascend in the vector, so the last entry holds the highest. With rows 1, 2, 3,
    // removing 3 lets the next operation be 3 again, while removing 2 makes the next one 4.
    if (!m_operations.empty()) m_nLastSerial = m_operations.back()->GetSerial();
    NotifyChanged(0, nullptr);
}

void KxCalcTrimDialog::RemoveAll()
{
    m_operations.clear();
    if (m_pList) m_pList->DeleteAllItems();
    // -1 makes the next serial 0, shown as number 1.
    m_nLastSerial = -1;
    NotifyChanged(0, nullptr);
}

void KxCalcTrimDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Only a right click on a row opens the menu; a click beside the rows has a negative row.
    if (click.kind != kxw::ListClick::Right || click.row < 0) return;
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kRemoveLine, QStringLiteral("Linie entfernen"));
    menu.AppendMenu(kxw::MF_STRING, kRemoveAll, QStringLiteral("Alle entfernen"));
    const QPoint at = kxw::Cursor::GetCursorPos();
    // TPM_RETURNCMD makes the call return the chosen command, so it is handled right here and
    // needs no entry in the message map. Closing the menu without a choice removes nothing.
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen == int(kRemoveLine)) RemoveOperation(click.row);
    if (chosen == int(kRemoveAll)) RemoveAll();
}

void KxCalcTrimDialog::TellRefused(Outcome outcome)
{
    using namespace kxcalctrimdialog;
    // Any outcome other than kLocked gives the message of the task, so callers must filter out
    // kAccepted and kRepeat themselves. The text is passed as an argument to "%s", so it is not
    // itself read as a format.
    if (outcome == kLocked) {
        Feedback().Ask(kModule, kTemplateId, kPicture, kFlags, QStringLiteral("%s"),
                       kxsheet::Text(kxsheet::kLockedElementsNote));
        return;
    }
    Feedback().Ask(kModule, kTemplateId, kPicture, kFlags, QStringLiteral("%s"),
                   Text(m_nTrim ? kTrimImpossible : kExtendImpossible));
}

// ---- Clicks and fence ---------------------------------------------------------------------------------------

void KxCalcTrimDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                   tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    // While an import dialog is open, the click belongs to it and must not create an operation.
    if (GetImportDialog() || !m_pSheet) return;
    if (IsFenceOpen()) {
        // Only flags == 1 adds a corner; any other call just moves the free end of the dotted line
        // to the cursor.
        if (flags == 1) {
            m_fenceX.push_back(x);
            m_fenceY.push_back(y);
        }
        m_fenceCursor = KxPoint(x, y);
        NotifyChanged(0, nullptr);
        return;
    }
    if (flags != 1) return;
    // An element handed over counts only if it is a polyline. Otherwise the sheet is searched
    // around the point, with a radius of at least 0.2 even when the tolerance is smaller.
    tagDRAWDESC* line = element && element->nType == kDrawPolyline ? element : nullptr;
    if (!line)
        line = m_pSheet->IdentifyElement(x, y, std::max(tolerance, kxcalctrimdialog::kPickRadius), nullptr,
                                         kDrawPolyline, 1.0, nullptr, 0, 0);
    // A click that hits no line opens the fence with this point as its first corner. Later clicks
    // then go to the branch above until the fence is confirmed or cancelled.
    if (!line) {
        m_fenceX.assign(1, x);
        m_fenceY.assign(1, y);
        m_fenceCursor = KxPoint(x, y);
        ShowInfo(kxcalctrimdialog::kFencePrompt);
        return;
    }
    // Stops before OfferOperation, which would answer kImpossible and so bring up a message for a
    // mere click on the edge.
    if (line == m_pEdge) return;
    const Outcome outcome = OfferOperation(line, x, y, true);
    if (outcome == kImpossible || outcome == kLocked) TellRefused(outcome);
    NotifyChanged(0, nullptr);
}

// With an open fence, Enter and Escape are used up here, before the dialog can take them as OK or
// Cancel. Without a fence they keep their usual meaning.
bool KxCalcTrimDialog::PreTranslateMessage(kxw::Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && IsFenceOpen()) {
        if (int(msg.wParam) == kxm::VK_RETURN) {
            ConfirmFence();
            return true;
        }
        if (int(msg.wParam) == kxm::VK_ESCAPE) {
            CancelFence();
            return true;
        }
    }
    return KxDrawDialog::PreTranslateMessage(msg);
}

void KxCalcTrimDialog::CancelFence()
{
    m_fenceX.clear();
    m_fenceY.clear();
    ShowInfo(kxcalctrimdialog::kSelectPrompt);
    NotifyChanged(0, nullptr);
}

void KxCalcTrimDialog::ConfirmFence()
{
    // The corners are copied before CancelFence clears them.
    std::vector<tagPOLYVERTEX> fence;
    for (std::size_t i = 0; i < m_fenceX.size(); ++i) {
        tagPOLYVERTEX v;
        v.x = m_fenceX[i];
        v.y = m_fenceY[i];
        fence.push_back(v);
    }
    // Closing the fence first covers each way out below: with too few corners, or while a message
    // is showing, no fence is left open.
    CancelFence();
    if (fence.size() < 2 || !m_pSheet) return;
    bool crossed = false;
    bool accepted = false;
    bool impossible = false;
    bool locked = false;
    for (tagDRAWDESC* e = m_pSheet->GetElements(); e; e = e->pNext) {
        // The edge, other element types and invisible elements are left out, so the fence changes
        // nothing the user cannot see.
        if (e == m_pEdge || e->nType != kDrawPolyline || !KxDrawSheet::IsVisibleElement(e)) continue;
        std::vector<KxPoint> points;
        KxDrawBase::CalcIntersection(fence, kxcalctrimdialog::Vertices(e, 1), points, 0, 0, nullptr, nullptr, 0.0,
                                     nullptr, nullptr);
        for (const KxPoint& p : points) {
            crossed = true;
            // Each crossing with the fence is offered like a click at that point, so one line
            // crossed twice can give two operations. A repeat counts as success, since that part
            // is already listed.
            const Outcome outcome = OfferOperation(e, p.x, p.y, false);
            accepted = accepted || outcome == kAccepted || outcome == kRepeat;
            impossible = impossible || outcome == kImpossible;
            locked = locked || outcome == kLocked;
        }
    }
    // The outcomes are collected, so each message appears at most once: two impossible crossings
    // and a locked one give two messages, not three. A fence that crosses nothing stays silent.
    if ((crossed && !accepted && !locked) || impossible) TellRefused(kImpossible);
    if (locked) TellRefused(kLocked);
    NotifyChanged(0, nullptr);
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxCalcTrimDialog::OnOK()
{
    // OK with an open fence only confirms the fence; the dialog stays and the operations can still
    // be checked before a second OK writes them.
    if (IsFenceOpen()) {
        ConfirmFence();
        return;
    }
    if (!UpdateData(true)) return;
    // When no undo group can be opened, the dialog stays open with its operations intact.
    if (!WriteOperations()) return;
    EndTask();
    // The size is read and saved before the base class finishes the dialog.
    const QRect window = GetClientRect();
    m_nWinWidth = window.width();
    m_nWinHeight = window.height();
    SaveINI(1);
    KxDrawDialog::OnOK();
}

int KxCalcTrimDialog::WriteOperations()
{
    KxDrawUndo* undo = m_pSheet ? m_pSheet->GetUndo(1) : nullptr;
    // All replacements go into a single undo group. Without one nothing is written and 0 is
    // returned; later on, skipped operations do not change the result 1.
    if (!undo || !undo->StartGroup(0, 0)) return 0;
    // LockEdit returns the former state, which is put back once the writing is done.
    const int lock = m_pSheet->LockEdit(0);
    std::vector<QString> skipped;
    if (m_nTrim)
        WriteTrims(skipped);
    else
        WriteExtensions(skipped);
    m_pSheet->LockEdit(lock);
    undo->CloseGroup();
    // Asked only after the lock is restored and the group closed, so the sheet is not held in the
    // middle of a change while the message is open. The numbers are those shown in the list.
    if (!skipped.empty())
        Feedback().Ask(kxcalctrimdialog::kModule, kTemplateId, kxcalctrimdialog::kPicture, kxcalctrimdialog::kFlags,
                       QString::fromUtf8(kxcalctrimdialog::kNotApplied),
                       QStringList(skipped.begin(), skipped.end()).join(QStringLiteral(", ")));
    return 1;
}

// After a line has been replaced, the later operations on it still point to the old element; they
// are moved to its successor here. `line` is only compared, not read, so the call may follow the
// replacement. Entries up to `index` are already done and stay untouched.
void KxCalcTrimDialog::ResetLater(const std::vector<KxTrimCut*>& order, std::size_t index, tagDRAWDESC* line,
                                  tagDRAWDESC* replacement, tagDRAWDESC* heights)
{
    for (std::size_t k = index + 1; k < order.size(); ++k)
        if (order[k]->GetLine() == line) order[k]->Reset(replacement, heights);
}

void KxCalcTrimDialog::WriteTrims(std::vector<QString>& skipped)
{
    std::vector<KxTrimCut*> order;
    for (const auto& cut : m_operations)
        order.push_back(cut.get());
    // Trims of one line by ascending span: each later one works on the part the earlier one left.
    std::stable_sort(order.begin(), order.end(), [](const KxTrimCut* a, const KxTrimCut* b) {
        // Sorting by address only brings the operations of one line together. std::less is used
        // because comparing unrelated pointers with < has no guaranteed order.
        if (a->GetLine() != b->GetLine()) return std::less<const tagDRAWDESC*>()(a->GetLine(), b->GetLine());
        return a->GetSpan() < b->GetSpan();
    });
    const double scale = m_pSheet->GetXScale();
    for (std::size_t i = 0; i < order.size(); ++i) {
        KxTrimCut* cut = order[i];
        tagDRAWDESC* line = cut->GetLine();
        // Calculated again because an earlier trim may have replaced the line. If no crossing is
        // left, the operation is noted by its visible number and the others go on.
        if (!line || cut->Calculate() == 0) {
            skipped.push_back(QString::number(cut->GetSerial() + 1));
            continue;
        }
        // Null when nothing of the line remains before the removed part, as with span 0; the line
        // then gets no successor in its place.
        tagDRAWDESC* before = cut->GetKeptBefore() ? KxDrawBase::ApproxItem(cut->GetKeptBefore(), scale) : nullptr;
        m_pSheet->EditReplace(m_pSheet->GetPrevOfElement(line), line, before, 1);
        // Without a rest behind the removed part the work ends here. Otherwise the rest becomes a
        // polyline of its own at the end of the sheet. With 3 crossings and spans 1 and 3 to
        // remove, span 1 leaves the start up to crossing 0 and a new line from crossing 1; span 3
        // is then cut from that new line.
        if (!cut->GetRebuiltAfter()) continue;
        tagDRAWDESC* after = KxDrawBase::ApproxItem(cut->GetRebuiltAfter(), scale);
        if (!after) continue;
        m_pSheet->EditReplace(m_pSheet->GetLastElement(), nullptr, after, 1);
        // Has to come before the next turn of the loop, whose Calculate must already see the new
        // line.
        ResetLater(order, i, line, after, cut->GetKeptAfter());
    }
}

// Works in the order of the list, without sorting. Each extension keeps the whole line and adds
// one vertex, so a second one on the same line continues from the lengthened version.
void KxCalcTrimDialog::WriteExtensions(std::vector<QString>& skipped)
{
    std::vector<KxTrimCut*> order;
    for (const auto& cut : m_operations)
        order.push_back(cut.get());
    const double scale = m_pSheet->GetXScale();
    for (std::size_t i = 0; i < order.size(); ++i) {
        KxTrimCut* cut = order[i];
        tagDRAWDESC* line = cut->GetLine();
        if (!line || cut->Calculate() == 0) {
            skipped.push_back(QString::number(cut->GetSerial() + 1));
            continue;
        }
        // Read after Calculate, since the arrays below belong to the new calculation.
        const auto k = static_cast<std::size_t>(cut->GetSpan());
        std::vector<tagPOLYVERTEX> vertices = kxcalctrimdialog::Vertices(line, 1);
        tagPOLYVERTEX end;
        end.x = cut->GetX()[k];
        end.y = cut->GetY()[k];
        end.z = cut->GetCutHeight(cut->GetSpan());
        // A negative station lies before the first vertex, so the new end goes to the front, for
        // instance at -2.5; any other one is appended. The direction of the line is kept either
        // way.
        if (cut->GetLineStations()[k] < 0.0)
            vertices.insert(vertices.begin(), end);
        else
            vertices.push_back(end);
        tagDRAWDESC* made = kxcalctrimdialog::LineLike(vertices, line);
        tagDRAWDESC* longer = made ? KxDrawBase::ApproxItem(made, scale) : nullptr;
        // `made` is only the input of ApproxItem and is released at once; `longer` is the element
        // that goes into the sheet.
        if (made) KxDrawBase::FreeElement(made);
        if (!longer) continue;
        m_pSheet->EditReplace(m_pSheet->GetPrevOfElement(line), line, longer, 1);
        ResetLater(order, i, line, longer, nullptr);
    }
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxCalcTrimDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || !m_pSheet) return;
    const int selectedRow = m_pList ? m_pList->GetCurSel() : -1;
    // With no row selected the key has all bits set, which no serial reaches as they count up from
    // 0; so no operation is highlighted.
    const std::uint64_t selectedKey = selectedRow >= 0 ? m_pList->GetKey(selectedRow) : ~std::uint64_t(0);
    const QPen old = dc->GetPen();
    const QFont oldFont = dc->GetFont();
    QFont font(QStringLiteral("Arial"));
    // Turns 8 points into pixels at 96 dpi in whole numbers: 8 * 96 / 72 gives 10.
    font.setPixelSize(std::max(1, 8 * 96 / 72));
    font.setWeight(QFont::Medium);
    dc->SelectFont(font);
    dc->SetBkMode(kxw::TRANSPARENT);
    const std::uint32_t drawing = colour;
    const std::uint32_t selection = m_pSheet->GetLayers() ? m_pSheet->GetLayers()->GetSelColor() : colour;
    for (const auto& cut : m_operations) {
        const bool selected = std::uint64_t(cut->GetSerial()) == selectedKey;
        dc->SetTextColor(kxw::ColorFromRef(selected ? selection : drawing));
        // DrawOperation takes this dotted pen from the DC and derives its solid one from it, so
        // the colour has to be set before the call.
        dc->SelectPen(QPen(kxw::ColorFromRef(selected ? selection : drawing), 1, Qt::DotLine));
        DrawOperation(dc, view, origin, *cut, selected);
    }
    if (IsFenceOpen()) {
        QPolygon fence;
        for (std::size_t i = 0; i < m_fenceX.size(); ++i)
            fence << GetDrawPoint(m_fenceX[i], m_fenceY[i], view) - origin;
        dc->SelectPen(QPen(kxw::ColorFromRef(drawing), 1, Qt::SolidLine));
        if (fence.size() >= 2) {
            // The last corner is repeated, not the first, so the fence stays an open line.
            fence << fence.back();
            dc->Polyline(fence);
        }
        dc->SelectPen(QPen(kxw::ColorFromRef(drawing), 1, Qt::DotLine));
        // Drawn from the first corner on, when there is no solid part yet.
        dc->MoveTo(GetDrawPoint(m_fenceX.back(), m_fenceY.back(), view) - origin);
        dc->LineTo(GetDrawPoint(m_fenceCursor, view) - origin);
    }
    // Pen and font are put back, as the DC belongs to the caller.
    dc->SelectPen(old);
    dc->SelectFont(oldFont);
}

void KxCalcTrimDialog::DrawOperation(kxw::DC* dc, const double view[5], const QPoint& origin, const KxTrimCut& cut,
                                     bool)
{
    using namespace kxcalctrimdialog;
    const std::int64_t span = cut.GetSpan();
    // A negative span means there is no crossing, and it would be an invalid index into the arrays
    // below.
    if (span < 0 || !cut.GetLine()) return;
    QPoint label;
    if (cut.IsTrim()) {
        if (!cut.GetRemovedSpan()) return;
        // A trim shows just the part that will vanish, dotted, with its number at half its length.
        const std::vector<tagPOLYVERTEX> removed = Vertices(cut.GetRemovedSpan(), 0);
        QPolygon points = DevicePoints(removed, view, origin);
        if (!points.isEmpty()) points << points.back();
        dc->Polyline(points);
        label = GetDrawPoint(HalfWay(removed), view) - origin;
    } else {
        const std::vector<tagPOLYVERTEX> line = Vertices(cut.GetLine(), 0);
        const auto k = static_cast<std::size_t>(span);
        const QPoint end = GetDrawPoint(cut.GetX()[k], cut.GetY()[k], view) - origin;
        const QPen dotted = dc->GetPen();
        QPen solid = dotted;
        solid.setStyle(Qt::SolidLine);
        dc->SelectPen(solid);
        QPolygon points = DevicePoints(line, view, origin);
        if (!points.isEmpty()) points << points.back();
        dc->Polyline(points);
        dc->SelectPen(dotted);
        // The dotted extension starts at the end chosen by the same sign test as in
        // WriteExtensions, so the preview shows the end that will grow. The line needs at least
        // one vertex here.
        const tagPOLYVERTEX& near = cut.GetLineStations()[k] < 0.0 ? line.front() : line.back();
        dc->MoveTo(end);
        dc->LineTo(GetDrawPoint(near.x, near.y, view) - origin);
        const std::int64_t onEdge = cut.GetSegmentAfter(KxTrimCut::kEdge, span);
        // Negative means the crossing lies beyond the edge too, so the edge gets a dotted
        // extension of its own: -1 from its first vertex, any other negative value from its last.
        if (onEdge < 0) {
            const std::vector<tagPOLYVERTEX> edge = Vertices(cut.GetEdge(), 1);
            if (!edge.empty()) {
                const tagPOLYVERTEX& edgeEnd = onEdge == -1 ? edge.front() : edge.back();
                dc->MoveTo(end);
                dc->LineTo(GetDrawPoint(edgeEnd.x, edgeEnd.y, view) - origin);
            }
        }
        dc->SelectPen(solid);
        // The + 1 suits a LineTo that leaves out its end point: from x - 5 to x + 6 draws up to x
        // + 5, so both arms are equally long.
        dc->MoveTo(end.x() - kCross, end.y());
        dc->LineTo(end.x() + kCross + 1, end.y());
        dc->MoveTo(end.x(), end.y() - kCross);
        dc->LineTo(end.x(), end.y() + kCross + 1);
        dc->SelectPen(dotted);
        label = end;
    }
    dc->SetTextAlign(kxw::TA_LEFT | kxw::TA_BASELINE);
    // Shows the same number as the row in the list, moved 5 pixels right and down so that it does
    // not cover the point.
    dc->ExtTextOut(label.x() + kLabelOffset, label.y() + kLabelOffset, 0, QRect(),
                   QString::number(cut.GetSerial() + 1));
}
