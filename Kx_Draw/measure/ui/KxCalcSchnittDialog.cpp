// KxCalcSchnittDialog: template, strings, clicks, the list of crossings, preview and the symbols written on OK of
// the line intersection task.

#include "measure/ui/KxCalcSchnittDialog.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxPolyVertex.h"
#include "engine/KxImportedProperties.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "measure/KxDimensionWriter.h"
#include "measure/ui/KxListWatch.h"
#include "measure/ui/KxSymbolPreview.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxcalcschnittdialog
{
// Module name handed to Ask together with the number of a message.
const QString kModule = QStringLiteral("DrawCalc");
// Section from which the constructor loads the settings of this task.
const QString kSection = QStringLiteral("CalcSchnittDialog");
/// The base library's "nothing was done" message and its picture.
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kNothingDonePicture = 1050;
/// Strings of the task.
constexpr unsigned kTitles = 12250;
constexpr unsigned kEditPrompts = 12251;
constexpr unsigned kHeightSources = 12252;
constexpr unsigned kResult = 12271;
// One entry per column of kTitles, in the same order, so a change of the columns means a change
// here and in kEditPrompts too.
constexpr int kMaxLengths[] = {16, 15, 15, 10, 0};
/// Radius of the marker around the marked crossing, in pixels.
constexpr int kMarker = 5;
/// Pick radius of a click on a line when the view hands over no element (plan units).
constexpr double kPickRadius = 0.2;
/// Take-over rows of a picked symbol (string 10522 "Drehung (°)|5|Größe (mm)|6|Symbol|7").
constexpr int kRotationKey = 5;
constexpr int kSizeKey = 6;
constexpr int kSymbolKey = 7;

struct SchnittString
{
    unsigned id;
    const char* text;
};
// Used twice: the resource registration below puts these texts into the string table, and Text
// falls back on them. The umlauts are read as UTF-8, so the source must stay in that encoding.
const SchnittString kStrings[] = {
    {kTitles, "Name       |X        |Y         |Z     |Code   "},
    {kEditPrompts, "Name|||Z|Code"},
    {kHeightSources, "Höhe von Linie|Höhe von Schnittkante|Mittelhöhe"},
    {kResult, "Startpunkt anklicken"},
};

// The string table goes first, so a text loaded there wins over the built-in one. An id known to
// neither gives an empty string.
QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    for (const SchnittString& s : kStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}

// Reads a number typed with a decimal comma or point: "2,5" becomes "2.5" and gives 2.5. Empty
// text, text with two separators such as "1.234,5", and infinite or NaN values give the fallback.
double Number(const QString& text, double fallback)
{
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}
} // namespace kxcalcschnittdialog

KXW_REGISTER_RESOURCES(KxCalcSchnittDialog)
{
    using namespace kxw::tpl;
    using D = KxCalcSchnittDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxcalcschnittdialog::SchnittString& s : kxcalcschnittdialog::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // Prompt and list share the corner (7, 7) because only one of them is visible at a time: the
    // prompt until the second line is known, then the list. SetEdge does the switch.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Linien schneiden")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 232)
                            .style(kxw::ws::ThickFrame)
                            .label(D::kPrompt, u"Bitte klicken Sie die zu schneidende Polylinie")
                            .at(7, 7, 216, 8)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 7, 216, 90)
                            .check(D::kExtendCheck, u"&Linien verlängern")
                            .at(7, 102, 100, 10)
                            .check(D::kPlanCheck, u"&Plankoordinaten")
                            .at(115, 102, 100, 10)
                            .check(D::kInterpolateCheck, u"&Interpoliere Höhen")
                            .at(7, 116, 100, 10)
                            .dropList(D::kHeightSourceBox)
                            .at(115, 114, 108, 60)
                            .label(D::kSymbolLabel, u"S&ymbol")
                            .at(7, 134, 40, 8)
                            .dropList(D::kSymbolBox)
                            .at(50, 132, 60, 100)
                            .label(D::kSizeLabel, u"&Größe (mm)")
                            .at(115, 134, 50, 8)
                            .edit(D::kSymbolSize)
                            .at(168, 132, 55, 12)
                            .picture(D::kSymbolPreview, kxw::ws::SsBlackFrame)
                            .at(50, 148, 24, 24)
                            .label(D::kRotationLabel, u"&Drehung (°)")
                            .at(115, 150, 50, 8)
                            .edit(D::kSymbolRotation)
                            .at(168, 148, 55, 12)
                            .label(D::kLayerLabel, u"&Layer")
                            .at(7, 180, 40, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(50, 178, 120, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(174, 178, 40, 12)
                            .button(KxDrawDialog::kPenButton, u"&Stift...")
                            .at(7, 194, 40, 14)
                            .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                            .at(50, 194, 120, 14)
                            .defButton(IDOK, u"OK")
                            .at(124, 212, 48, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(175, 212, 48, 14));
}

// Extension, interpolation and height source change the crossings and go to OnOptionsChanged,
// which computes anew. The plan box changes only how coordinates are written and has its own
// handler, which leaves the rows in place.
KXW_MAP(KxCalcSchnittDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxCalcSchnittDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxCalcSchnittDialog::kExtendCheck, &KxCalcSchnittDialog::OnOptionsChanged)
    .onControl(kxm::BN_CLICKED, KxCalcSchnittDialog::kInterpolateCheck, &KxCalcSchnittDialog::OnOptionsChanged)
    .onControl(kxm::CBN_SELCHANGE, KxCalcSchnittDialog::kHeightSourceBox, &KxCalcSchnittDialog::OnOptionsChanged)
    .onControl(kxm::BN_CLICKED, KxCalcSchnittDialog::kPlanCheck, &KxCalcSchnittDialog::OnPlanChanged)
    .onControl(kxm::CBN_SELCHANGE, KxCalcSchnittDialog::kSymbolBox, &KxCalcSchnittDialog::OnSymbolChanged)
    .onControl(kxm::EN_CHANGE, KxCalcSchnittDialog::kSymbolSize, &KxCalcSchnittDialog::OnSymbolChanged)
    .onControl(kxm::EN_CHANGE, KxCalcSchnittDialog::kSymbolRotation, &KxCalcSchnittDialog::OnSymbolChanged)
    .onControl(kxm::CBN_DROPDOWN, KxCalcSchnittDialog::kSymbolBox, &KxCalcSchnittDialog::OnSymbolListOpened)
    .onControl(kxm::CBN_CLOSEUP, KxCalcSchnittDialog::kSymbolBox, &KxCalcSchnittDialog::OnSymbolListClosed)
    .onTimer(&KxCalcSchnittDialog::OnTimer)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxCalcSchnittDialog::OnLayerBoxChanged);

// ---- Start ------------------------------------------------------------------------------------------------------

std::unique_ptr<KxDrawDialog> KxCalcSchnittDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    const std::int64_t count = sheet->GetSelectedCount(nullptr, 0, 0);
    if (count < 1 || count > 2) return nullptr;
    // The sheet keeps its selection by element address, not in the order of selecting: the selected polyline that
    // comes first in the sheet is the line, so that the choice does not depend on where elements lie in memory.
    std::vector<tagDRAWDESC*> selected;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (sheet->IsSelectedElement(e)) selected.push_back(e);
    // A selected element that is not in the sheet's own chain makes the two counts differ, and the
    // task does not start. After this check selected[0] and, for two, selected[1] exist.
    if (std::int64_t(selected.size()) != count) return nullptr;
    tagDRAWDESC* line = selected[0];
    tagDRAWDESC* edge = count == 2 ? selected[1] : nullptr;
    if (!line || line->nType != kDrawPolyline || (edge && edge->nType != kDrawPolyline)) return nullptr;
    auto task = std::make_unique<KxCalcSchnittDialog>(view, sheet, line, edge, &feedback);
    // The constructor makes the window but cannot return a failure, so the missing window handle
    // is the sign of it. The unique_ptr then removes the half-made task.
    if (!task->GetSafeHwnd()) return nullptr;
    return task;
}

// The settings are loaded and m_pEdge is set before Create, because OnInitDialog reads the saved
// size, the list factor, the symbol name and the edge. A member that OnInitDialog needs has to get
// its value above that call.
KxCalcSchnittDialog::KxCalcSchnittDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* line, tagDRAWDESC* edge,
                                         KxFeedback* feedback)
    : KxDrawDialog(kTemplateId, view), m_pLine(line), m_bEdgeGiven(edge != nullptr), m_pFeedback(feedback)
{
    SetSheet(sheet);
    SetTaskID(kTaskId);
    m_nWanted = kDrawPolyline;
    m_nImportKind = 2;
    m_strResult = kxcalcschnittdialog::Text(kxcalcschnittdialog::kResult);
    // Must agree with the rows of FillHeightSourceBox: two lines given at the start allow just the
    // mean height, otherwise row 0, the height of the line, is preselected.
    m_options.heightSource = m_bEdgeGiven ? KxLineIntersections::kMeanHeight : KxLineIntersections::kHeightOfLine;
    KxDialog::LoadINI(QStringLiteral("SYMBOLNO"), &m_strSymbol);
    KxDialog::LoadINI(QStringLiteral("SIZE"), &m_strSize);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_strAngle);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kxcalcschnittdialog::kSection);
    m_pEdge = edge;
    Create(kTemplateId, view);
}

KxCalcSchnittDialog::~KxCalcSchnittDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// Gives the default feedback when none was handed over, so callers need no null check.
KxFeedback& KxCalcSchnittDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxCalcSchnittDialog::OnInitDialog()
{
    using namespace kxcalcschnittdialog;
    const QSize initial = GetDialogSizeForSave();
    // Without a usable saved size, for instance on first use, the dialog keeps the size it has
    // from its template.
    if (m_nWidth <= 0 || m_nHeight <= 0) m_nWidth = initial.width(), m_nHeight = initial.height();
    SetUpBands();
    KxDrawDialog::OnInitDialog();
    RestoreSize();
    FillSymbolBox();
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    ShowAttributes();
    m_pList = std::make_unique<KxListCtrl>();
    // On failure m_pList is null again and m_bReady stays false, so the handlers that test them
    // return without touching a list.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return false;
    }
    SetResizingCtrl(m_nListBand, kList, m_pList.get());
    // A saved factor counts only strictly between 0.2 and 5.0. A stored 7.5 or 0, for example,
    // gives the plain factor 1.0, so that a damaged setting cannot make the columns unreadable.
    m_pList->SetTitle(Text(kTitles), m_dFactor > 0.2 && m_dFactor < 5.0 ? m_dFactor : 1.0);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 0);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->EnableEdit(Text(kEditPrompts), kMaxLengths, 1, 1, 0);
    // Hidden until a second line is known; the prompt occupies the same place.
    m_pList->ShowWindow(kxm::SW_HIDE);
    FillHeightSourceBox();
    // Stays disabled until the first automatic calculation in Recompute, since there are no
    // crossings to interpolate before that.
    if (auto* check = GetDlgItem(kInterpolateCheck)) check->EnableWindow(0);
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSymbolPreview(painter); }, false);
    // Up to here the handlers return at once. Otherwise a notification sent while the controls are
    // being filled could read half-filled boxes back into the members and overwrite the loaded
    // settings.
    m_bReady = true;
    // Two lines given at the start need no click: their crossings are computed and listed straight
    // away. This needs the list and the interpolation box, so it comes after both are set up.
    if (m_pEdge) SetEdge(m_pEdge);
    NotifyChanged(0, nullptr);
    return true;
}

// The number of the list's band is kept in m_nListBand because OnInitDialog attaches the real list
// control to it, which does not exist yet at this point.
void KxCalcSchnittDialog::SetUpBands()
{
    // The list grows with the dialog; the rows of controls below it keep their height and move with its bottom.
    m_nListBand = AddResizingBand(2);
    AddResizingCtrl(m_nListBand, kList, 2);
    AddResizingCtrl(m_nListBand, kPrompt, 0);
    const int below = AddResizingBand(0);
    for (const unsigned id :
         {unsigned(kExtendCheck), unsigned(kPlanCheck), unsigned(kInterpolateCheck), unsigned(kHeightSourceBox),
          unsigned(kSymbolLabel), unsigned(kSymbolBox), unsigned(kSizeLabel), unsigned(kSymbolSize),
          unsigned(kSymbolPreview), unsigned(kRotationLabel), unsigned(kSymbolRotation), unsigned(kLayerLabel),
          unsigned(kLayerBox), unsigned(kLayerBar), unsigned(kPenButton), unsigned(kAttributeDisplay), unsigned(IDOK),
          unsigned(IDCANCEL)})
        AddResizingCtrl(below, id, 1);
}

void KxCalcSchnittDialog::RestoreSize()
{
    // Never smaller than the least size, nor than what shows every control of the template.
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size().expandedTo(GetDialogSizeForSave());
    // The widget's minimum counts the whole widget, while least is measured like the size for
    // saving, so the difference between the two is added. With a least width of 400, a widget of
    // 416 and a size for saving of 410, the minimum becomes 406.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(least + widget->size() - GetDialogSizeForSave());
    // A saved size below the minimum is raised in each direction on its own: 300 x 500 with a
    // least size of 400 x 350 opens as 400 x 500.
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
}

// The height source, the symbol and the layer are not exchanged here. ReadOptions and
// OnSymbolChanged read the first two from their boxes, which is why OnOK calls OnSymbolChanged
// after UpdateData.
void KxCalcSchnittDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kExtendCheck, m_options.extend);
    kxw::DDX_Check(dx, kPlanCheck, m_nPlan);
    kxw::DDX_Check(dx, kInterpolateCheck, m_options.interpolate);
    kxw::DDX_Text(dx, kSymbolSize, m_strSize);
    kxw::DDX_Text(dx, kSymbolRotation, m_strAngle);
}

void KxCalcSchnittDialog::FillSymbolBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox);
    KxSymbols* table = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    if (!box || !table) return;
    // Row 0 is the choice when the saved symbol is not in this sheet's table.
    int selected = 0;
    QStringList names;
    for (const auto& entry : table->GetDataSets()) {
        const auto* symbol = static_cast<const KxSymbol*>(entry.second.GetData());
        // Names differing only in case count as one, so "Kreuz" and "KREUZ" give a single row. The
        // comparison with the saved name and the look-up by name do not need to tell them apart.
        if (!symbol || names.contains(symbol->GetName(), Qt::CaseInsensitive)) continue;
        names << symbol->GetName();
        const int row = box->AddString(symbol->GetName());
        if (symbol->GetName().compare(m_strSymbol, Qt::CaseInsensitive) == 0) selected = row;
    }
    box->SetCurSel(selected);
}

void KxCalcSchnittDialog::FillHeightSourceBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSourceBox);
    if (!box) return;
    box->ResetContent();
    // The string holds the three sources separated by bars; section(i, i) cuts out one of them, so
    // i = 2 gives "Mittelhöhe".
    const QString sources = kxcalcschnittdialog::Text(kxcalcschnittdialog::kHeightSources);
    // With two lines given at the start only their mean height is offered.
    for (int i = m_bEdgeGiven ? 2 : 0; i < 3; ++i)
        box->AddString(sources.section(QLatin1Char('|'), i, i));
    box->SetCurSel(0);
    // The source matters only while heights are interpolated; ReadOptions keeps this state up to
    // date afterwards.
    box->EnableWindow(m_options.interpolate != 0);
}

void KxCalcSchnittDialog::ReadOptions()
{
    m_options.extend = IsDlgButtonChecked(kExtendCheck) ? 1 : 0;
    m_options.interpolate = IsDlgButtonChecked(kInterpolateCheck) ? 1 : 0;
    m_nPlan = IsDlgButtonChecked(kPlanCheck) ? 1 : 0;
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSourceBox)) {
        // A box without a selection returns -1, which is taken as row 0.
        const int chosen = std::max(0, box->GetCurSel());
        // The row number serves directly as the source, so the order of the rows must match the
        // values in KxLineIntersections. That does not hold with two lines given, where the single
        // row 0 means the mean height, hence the separate case.
        m_options.heightSource = m_bEdgeGiven ? KxLineIntersections::kMeanHeight : chosen;
        box->EnableWindow(m_options.interpolate != 0);
    }
}

// ---- Crossings and list -------------------------------------------------------------------------------------

void KxCalcSchnittDialog::SetEdge(tagDRAWDESC* edge)
{
    // A null edge leaves the present one and its crossings as they are.
    if (!edge) return;
    m_pEdge = edge;
    if (auto* prompt = GetDlgItem(kPrompt)) prompt->ShowWindow(kxm::SW_HIDE);
    if (m_pList) m_pList->ShowWindow(kxm::SW_SHOW);
    // The order matters: the rows are built from the crossings, and a row can be selected only
    // once it exists. The automatic calculation is used because a new second line may meet the
    // first only when extended.
    Recompute(true);
    RebuildList();
    SelectMarked();
}

void KxCalcSchnittDialog::Recompute(bool automatic)
{
    // Each calculation starts with a new object, so the crossings, extension numbers and vertices
    // always belong together. References into the old one end here.
    m_pCut = std::make_unique<KxLineIntersections>(m_pLine, m_pEdge);
    if (!automatic) {
        // After a change by the user the options are applied as they stand. The automatic way
        // might extend again right after the user has cleared that box.
        m_pCut->Compute(m_options);
    } else {
        m_pCut->ComputeWithAutoExtension(m_options);
        // The calculation may have switched the extension on. The box has to show it, because
        // ReadOptions takes the option back from there and would otherwise drop it at the next
        // change.
        CheckDlgButton(kExtendCheck, m_options.extend);
        // Crossings found or an extension tried: heights can be interpolated from now on.
        if (auto* check = GetDlgItem(kInterpolateCheck)) check->EnableWindow(1);
    }
}

// Column 1 gives x, any other column y, with 3 decimals. Crossings are kept in plan coordinates
// and converted for display only, unless the plan box is ticked.
QString KxCalcSchnittDialog::CoordText(const KxLineIntersections::Crossing& c, int column) const
{
    KxPoint p(c.x, c.y);
    if (!m_nPlan && m_pSheet) p = m_pSheet->PlanToUtm(c.x, c.y);
    return FormatDouble(column == 1 ? p.x : p.y, 3);
}

QString KxCalcSchnittDialog::RowText(int index) const
{
    if (!m_pCut || index < 0 || index >= int(m_pCut->Crossings().size())) return QString();
    const KxLineIntersections::Crossing& c = m_pCut->Crossings()[std::size_t(index)];
    // The list splits the row at its own separator, so the cells are joined with exactly that one.
    const QChar separator = m_pList ? QChar(m_pList->GetSeparator()) : QLatin1Char('|');
    QStringList cells;
    // The cell order is relied on elsewhere: OnPlanChanged rewrites cells 1 and 2, WriteSymbols
    // reads the name from 0, the height from 3 and the code from 4, which starts empty.
    cells << KxLineIntersections::RowName(index) << CoordText(c, 1) << CoordText(c, 2) << FormatDouble(c.z, 3)
          << QString() << QString();
    return cells.join(separator);
}

void KxCalcSchnittDialog::RebuildList()
{
    if (!m_pList || !m_pCut) return;
    // Ticks and texts entered by the user go with the old rows, so this is called only when the
    // crossings themselves have been computed anew.
    m_pList->DeleteAllItems();
    for (int i = 0; i < int(m_pCut->Crossings().size()); ++i)
        m_pList->InsertItem(i, RowText(i), std::uint64_t(i), 1);
    // Only "nothing marked yet" is replaced. An earlier mark is kept even when there are now fewer
    // crossings, and with no crossings at all it becomes 0, so each use has to check the range
    // first.
    if (m_nMarked == -1) m_nMarked = 0;
}

void KxCalcSchnittDialog::SelectMarked()
{
    if (m_pList && m_nMarked >= 0 && m_nMarked < m_pList->GetItemCount()) m_pList->SetCurSel(m_nMarked);
    NotifyChanged(0, nullptr);
}

void KxCalcSchnittDialog::OnOptionsChanged()
{
    if (!m_bReady) return;
    ReadOptions();
    // Without a second line there is nothing to compute; the options just read are used by SetEdge
    // later.
    if (!m_pEdge) return;
    Recompute(false);
    RebuildList();
    SelectMarked();
}

void KxCalcSchnittDialog::OnPlanChanged()
{
    if (!m_bReady) return;
    m_nPlan = IsDlgButtonChecked(kPlanCheck) ? 1 : 0;
    if (!m_pList || !m_pCut) return;
    // Only the two coordinate cells are rewritten, so ticks, names, heights and codes entered by
    // the user survive the switch.
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        if (key >= m_pCut->Crossings().size()) continue;
        const KxLineIntersections::Crossing& c = m_pCut->Crossings()[std::size_t(key)];
        m_pList->SetItemText(row, 1, CoordText(c, 1));
        m_pList->SetItemText(row, 2, CoordText(c, 2));
    }
}

void KxCalcSchnittDialog::OnSymbolChanged()
{
    if (!m_bReady) return;
    // Without a selected row the previous symbol name stays.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox); box && box->GetCurSel() >= 0)
        m_strSymbol = box->GetLBText(box->GetCurSel());
    m_strSize = GetDlgItemText(kSymbolSize);
    m_strAngle = GetDlgItemText(kSymbolRotation);
    if (GetDlgItem(kSymbolPreview)) Invalidate(false);
    NotifyChanged(0, nullptr);
}

// While the list is open, OnTimer compares the box with m_strSymbol and takes over a different
// symbol, so the preview can follow before the list is closed.
void KxCalcSchnittDialog::OnSymbolListOpened()
{
    KxListWatch::Start(*this);
}

void KxCalcSchnittDialog::OnSymbolListClosed()
{
    KxListWatch::Stop(*this);
    // The final choice is taken after the watch has ended, since the last change may have come
    // after its last tick.
    OnSymbolChanged();
}

void KxCalcSchnittDialog::OnTimer(unsigned id)
{
    if (id == kSymbolListTimer && KxListWatch::TextDiffers(GetDlgItemAs<kxw::ComboBox>(kSymbolBox), m_strSymbol))
        OnSymbolChanged();
}

// The symbol is looked up by name at each use and no pointer to it is kept. The result is null
// without a sheet or a symbol table.
KxSymbol* KxCalcSchnittDialog::CurrentSymbol() const
{
    KxSymbols* table = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    return table ? table->GetSymbol(m_strSymbol, 0) : nullptr;
}

// Size in mm; text that is not a number counts as 2.0. Zero and negative numbers are readable and
// are passed on unchanged.
double KxCalcSchnittDialog::SymbolSize() const
{
    return kxcalcschnittdialog::Number(m_strSize, 2.0);
}

double KxCalcSchnittDialog::SymbolRotation() const
{
    return kxcalcschnittdialog::Number(m_strAngle, 0.0);
}

// Called by the paint filter that OnInitDialog installs on the dialog, so the picture's screen
// rectangle is converted to the dialog's client coordinates. The symbol's size is not handed over:
// the preview shows shape, rotation and colour.
void KxCalcSchnittDialog::PaintSymbolPreview(QPainter& painter)
{
    const kxw::Wnd* box = GetDlgItem(kSymbolPreview);
    if (!box || !box->IsWindowVisible()) return;
    KxSymbolPreview::Paint(painter, ScreenToClient(box->GetWindowRect()), m_pSheet, CurrentSymbol(), SymbolRotation(),
                           KxLayer::GetRgbColor(m_nPen, GetLayerColor()));
}

void KxCalcSchnittDialog::OnLayerBoxChanged()
{
    // The base class takes over the layer first, because the preview is painted with that layer's
    // colour.
    OnLayerChanged();
    if (GetDlgItem(kSymbolPreview)) Invalidate(false);
    NotifyChanged(0, nullptr);
}

// The value goes into its control first, and OnSymbolChanged then reads symbol, size and rotation
// back from the controls. In this way a value taken over follows the same path as a typed one.
void KxCalcSchnittDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxcalcschnittdialog;
    switch (key) {
    case kRotationKey:
        SetDlgItemText(kSymbolRotation, QString::asprintf("%.3f", source.m_dSrcSymbolAngle));
        break;
    case kSizeKey:
        SetDlgItemText(kSymbolSize, QString::asprintf("%.3f", source.m_dSrcSymbolSize));
        break;
    case kSymbolKey:
        if (!source.m_pSrcSymbol) return;
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(kSymbolBox))
            box->SetCurSel(std::max(0, box->FindStringExact(-1, KxDrawResources::SymbolName(source.m_pSrcSymbol))));
        break;
    default:
        return;
    }
    OnSymbolChanged();
}

void KxCalcSchnittDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A click that belongs to no row leaves the mark unchanged.
    if (click.row < 0) return;
    m_nMarked = click.row;
    NotifyChanged(0, nullptr);
}

// ---- Clicks -----------------------------------------------------------------------------------------------------

void KxCalcSchnittDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                      tagDRAWDESC* element)
{
    KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
    // While the take-over dialog is open a click is meant for it and must not choose a line or a
    // crossing.
    if (GetImportDialog() || !m_pSheet || flags != 1) return;
    tagDRAWDESC* line = element && element->nType == kDrawPolyline ? element : nullptr;
    if (!line)
        line = m_pSheet->IdentifyElement(x, y, std::max(tolerance, kxcalcschnittdialog::kPickRadius), nullptr,
                                         kDrawPolyline, 1.0, nullptr, 0, 0);
    if (line && line != m_pLine && line != m_pEdge) {
        // A line clicked later replaces the second line only when that one was chosen by click.
        // With two lines given at the start the click is used up without effect.
        if (!m_bEdgeGiven) SetEdge(line);
        NotifyChanged(0, nullptr);
        return;
    }
    if (!line && !m_pEdge) return;
    if (!m_pCut) return;
    const auto& crossings = m_pCut->Crossings();
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        // The first crossing in list order within the tolerance is marked, not the nearest. A
        // click 0.3 and 0.4 beside it lies at a distance of 0.5 and still counts with a tolerance
        // of 0.5.
        if (std::hypot(crossings[i].x - x, crossings[i].y - y) > tolerance) continue;
        m_nMarked = int(i);
        SelectMarked();
        return;
    }
}

// ---- Commit -----------------------------------------------------------------------------------------------------

void KxCalcSchnittDialog::OnOK()
{
    if (!UpdateData(true) || !CheckLayerIsOn()) return;
    OnSymbolChanged();
    // When nothing was written the dialog stays open with all entries, so the user can tick rows
    // or cancel.
    if (!WriteSymbols()) return;
    EndTask();
    // Before the base class ends the dialog, because the client size and the list factor are read
    // from the live windows.
    SaveWindowState();
    KxDrawDialog::OnOK();
}

// Returns 1 when at least one symbol was written, otherwise 0, which keeps the dialog open in
// OnOK.
int KxCalcSchnittDialog::WriteSymbols()
{
    int checked = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        checked += m_pList->GetCheck(row) ? 1 : 0;
    if (checked == 0 || !m_pCut || !m_pSheet) {
        Feedback().Ask(kxcalcschnittdialog::kModule, 0, kxcalcschnittdialog::kNothingDonePicture, 0,
                       kxcalcschnittdialog::kNothingDone);
        return 0;
    }
    KxLayer* layer = GetLayer();
    std::vector<tagDRAWDESC*> symbols;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t key = m_pList->GetKey(row);
        if (!m_pList->GetCheck(row) || key >= m_pCut->Crossings().size()) continue;
        // Name, code and height come from the cells, where the user may have changed them. The
        // position comes from the crossing: the displayed one is rounded to 3 decimals and may be
        // in the other coordinate system.
        tagDRAWDESC* e = MakeSymbolAt(int(key), m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 4),
                                      kxcalcschnittdialog::Number(m_pList->GetItemText(row, 3), 0.0));
        if (!e) continue;
        // Without a layer chosen in the dialog the symbol goes onto the layer of the first line.
        if (!layer) e->pLayer = m_pLine->pLayer;
        symbols.push_back(e);
    }
    // All symbols are handed over in one call, so they are written together and not crossing by
    // crossing.
    return KxDimensionWriter::Write(*m_pSheet, symbols, 0, Feedback()) > 0 ? 1 : 0;
}

// Serves both the writing on OK and the preview, so both show the same symbol, size, rotation and
// attributes. The new element belongs to the caller; null for an index outside the crossings or
// when no symbol can be made.
tagDRAWDESC* KxCalcSchnittDialog::MakeSymbolAt(int index, const QString& name, const QString& code, double z)
{
    if (!m_pCut || index < 0 || index >= int(m_pCut->Crossings().size())) return nullptr;
    const KxLineIntersections::Crossing& c = m_pCut->Crossings()[std::size_t(index)];
    KxLineIntersections::Point point;
    point.x = c.x, point.y = c.y, point.z = z;
    point.name = name;
    point.code = code;
    tagDRAWDESC* e = KxLineIntersections::MakeSymbol(point, CurrentSymbol(), SymbolSize(), SymbolRotation());
    if (e) SetAttributesTo(e, nullptr);
    return e;
}

// Cancelling writes no symbols but still keeps the window size, the list factor and the symbol
// settings for the next start.
void KxCalcSchnittDialog::OnCancel()
{
    EndTask();
    SaveWindowState();
    KxDrawDialog::OnCancel();
}

void KxCalcSchnittDialog::SaveWindowState()
{
    const QRect window = GetClientRect();
    m_nWidth = window.width();
    m_nHeight = window.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxCalcSchnittDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                               const QRegion* clip)
{
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
    if (!dc || !m_pSheet || !m_pEdge) return;
    DrawElement(m_pEdge, dc, view, origin, colour, clip);
    if (!m_pCut) return;
    const auto& crossings = m_pCut->Crossings();
    for (int i = 0; i < int(crossings.size()); ++i) {
        // Every crossing gets a symbol in the preview, ticked or not, with its computed height and
        // without name or code. The element lives for this one drawing only and is freed right
        // after it.
        tagDRAWDESC* symbol = MakeSymbolAt(i, QString(), QString(), crossings[std::size_t(i)].z);
        if (!symbol) continue;
        DrawElement(symbol, dc, view, origin, colour, clip);
        KxDrawBase::FreeElement(symbol);
    }
    // The mark can lie beyond the crossings after a new calculation, or be -1 before the first
    // one.
    if (m_nMarked >= 0 && m_nMarked < int(crossings.size())) {
        KxLayers* layers = m_pSheet->GetLayers();
        const QPen oldPen = dc->GetPen();
        dc->SelectPen(QPen(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1, Qt::SolidLine));
        const QPoint at =
            GetDrawPoint(crossings[std::size_t(m_nMarked)].x, crossings[std::size_t(m_nMarked)].y, view) - origin;
        // Twice the radius plus one gives 11 pixels, an odd number, so the crossing lies exactly
        // in the middle: for x = 100 the marker covers 95 to 105.
        dc->Ellipse(QRect(at.x() - kxcalcschnittdialog::kMarker, at.y() - kxcalcschnittdialog::kMarker,
                          2 * kxcalcschnittdialog::kMarker + 1, 2 * kxcalcschnittdialog::kMarker + 1));
        dc->SelectPen(oldPen);
    }
    if (!m_options.extend) return;
    DrawExtensions(dc, view, origin, colour, m_pCut->LineExtensions(), m_pCut->LineVertices(), true);
    DrawExtensions(dc, view, origin, colour, m_pCut->EdgeExtensions(), m_pCut->EdgeVertices(), false);
}

void KxCalcSchnittDialog::DrawExtensions(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                         const std::vector<int>& numbers, const std::vector<tagPOLYVERTEX>& vertices,
                                         bool onLine)
{
    if (numbers.empty() || vertices.empty() || !m_pCut) return;
    std::vector<double> stations;
    KxDrawBase::GetStationsOfVertices(vertices, stations);
    // The station of the last vertex is the length of the line, against which the crossings are
    // compared below.
    const double last = stations.empty() ? 0.0 : stations.back();
    const QPen oldPen = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
    for (int n : numbers) {
        // The numbers are indices into the crossings of the same calculation; one outside them is
        // skipped.
        if (n < 0 || n >= int(m_pCut->Crossings().size())) continue;
        const KxLineIntersections::Crossing& c = m_pCut->Crossings()[std::size_t(n)];
        const double station = onLine ? c.stationOnLine : c.stationOnEdge;
        // The dotted line starts at the end that was extended. On a line of length 50, a crossing
        // at station 57.3 is joined to the last vertex and one at -4 to the first.
        const tagPOLYVERTEX& end = station > last ? vertices.back() : vertices.front();
        dc->MoveTo(GetDrawPoint(c.x, c.y, view) - origin);
        dc->LineTo(GetDrawPoint(end.x, end.y, view) - origin);
    }
    // The device context is shared with the rest of the drawing, so it gets its former pen back.
    dc->SelectPen(oldPen);
}
