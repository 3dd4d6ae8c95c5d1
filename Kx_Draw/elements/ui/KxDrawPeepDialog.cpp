// KxDrawPeepDialog: template, viewport list, preview and commit of drawing the viewports that show the sheet.

#include "elements/ui/KxDrawPeepDialog.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxdrawpeepdialog
{
const QString kSection = QStringLiteral("DrawPeepholeDialog");
// The bar parts the column titles, and FillList joins the cells of a row with the same bar, so
// both keep one order: sheet name, then number.
const QString kColumns = QStringLiteral("In Plan|Nr.");
const QString kHeaderText = QStringLiteral("%1 Durchblick(e) auf aktuellen Plan");
/// The property take-over shows the properties of lines.
constexpr int kImportLines = 1;
constexpr int kLineTypeKey = 15;
constexpr int kLineFactorKey = 17;
// Factors closer together than this count as equal, so a take-over leaves a typed "1.00" alone
// instead of rewriting it as "1.000".
constexpr double kSameFactor = 1e-6;
// RowElements returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<tagDRAWDESC*> kNoElements;
} // namespace kxdrawpeepdialog

KXW_REGISTER_RESOURCES(KxDrawPeepDialog)
{
    using namespace kxw::tpl;
    using D = KxDrawPeepDialog;
    // The list is only a placeholder here; OnInitDialog creates the control under the same ID. The
    // header label starts empty and gets its count there too.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Durchblicke zeichnen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(200, 190)
                                                     .label(D::kHeader, u"")
                                                     .at(7, 7, 186, 8)
                                                     .placeholder(D::kList, kxw::Kind::ListView)
                                                     .at(7, 18, 186, 80)
                                                     .label(12015, u"&Layer")
                                                     .at(7, 106, 50, 8)
                                                     .dropList(KxDrawDialog::kLayerBox)
                                                     .at(60, 104, 100, 100)
                                                     .label(D::kLayerBar, u"Bar", Hidden)
                                                     .at(164, 104, 30, 12)
                                                     .button(KxDrawDialog::kStyleButton, u"&Stift...")
                                                     .at(7, 122, 50, 14)
                                                     .picture(KxDrawDialog::kAttributeDisplay, kxw::ws::SsBlackFrame)
                                                     .at(60, 122, 133, 14)
                                                     .label(11925, u"&Faktor")
                                                     .at(7, 142, 50, 8)
                                                     .edit(D::kFactorEdit)
                                                     .at(60, 140, 50, 12)
                                                     .check(D::kLabelsCheck, u"Beschriftung")
                                                     .at(7, 157, 80, 10)
                                                     .label(11940, u"&Texthöhe (mm)")
                                                     .at(90, 158, 55, 8)
                                                     .edit(D::kHeightEdit)
                                                     .at(148, 156, 45, 12)
                                                     .defButton(IDOK, u"OK")
                                                     .at(143, 172, 50, 14));
}

// Clicks and ticks in the list go to a handler that only notifies, because m_preview holds the
// elements of every row, ticked or not. The other entries lead to a rebuild of the elements.
KXW_MAP(KxDrawPeepDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxDrawPeepDialog::OnListChanged)
    .on(kxm::ListCheck, &KxDrawPeepDialog::OnListChanged)
    .onControl(kxm::EN_CHANGE, KxDrawPeepDialog::kHeightEdit, &KxDrawPeepDialog::OnValuesChanged)
    .onControl(kxm::EN_CHANGE, KxDrawPeepDialog::kFactorEdit, &KxDrawPeepDialog::OnValuesChanged)
    .onCommand(KxDrawDialog::kStyleButton, &KxDrawPeepDialog::OnStyleButton)
    .onCommand(KxDrawPeepDialog::kLabelsCheck, &KxDrawPeepDialog::OnLabelsClicked)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxDrawPeepDialog::OnLayerChanged);

// The sheet is set before the window is created, since OnInitDialog fills the list from m_pSheet
// and FillList leaves it empty when there is none.
KxDrawPeepDialog::KxDrawPeepDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet)
    : KxDrawDialog(kTemplateId, view), m_pDocument(document)
{
    SetSheet(sheet);
    m_nImportKind = kxdrawpeepdialog::kImportLines;
    Create(kTemplateId, view);
}

KxDrawPeepDialog::~KxDrawPeepDialog()
{
    // m_preview holds raw pointers, which the vector would drop without freeing the elements.
    FreePreview();
}

// Feedback and task ID are set after construction, so Feedback() still gives the default while the
// window is being created. When the window could not be made, the unique_ptr destroys the dialog
// on return.
std::unique_ptr<KxDrawPeepDialog> KxDrawPeepDialog::Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet,
                                                          KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto dialog = std::make_unique<KxDrawPeepDialog>(view, document, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxDrawPeepDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// A row outside the preview, including -1 for no selection, gives an empty list. The reference and
// the pointers in it hold only until the next BuildPreview, which frees the elements.
const std::vector<tagDRAWDESC*>& KxDrawPeepDialog::RowElements(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_preview.size())) return kxdrawpeepdialog::kNoElements;
    return m_preview[std::size_t(row)];
}

// The order matters: settings are loaded first because the line type, the list title and the
// controls are filled from them, then the rows are listed, and the preview comes last because it
// needs the rows and the layer.
bool KxDrawPeepDialog::OnInitDialog()
{
    using namespace kxdrawpeepdialog;
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("STYLE"), &m_strStyle);
    KxDialog::LoadINI(QStringLiteral("PEN"), &m_nPen);
    KxDialog::LoadINI(QStringLiteral("LFACT"), &m_strLineFactor);
    KxDialog::LoadINI(QStringLiteral("TEXT"), &m_bLabels);
    KxDialog::LoadINI(QStringLiteral("SIZE"), &m_strSize);
    LoadINI(1, kSection);
    // The settings hold the line type by name, which is turned into a pointer here; with an empty
    // name m_pLineType keeps its value.
    if (!m_strStyle.isEmpty())
        if (KxLineTypes* types = KxCoreServices::Get().GetLineTypes()) m_pLineType = types->GetLineType(m_strStyle, 0);
    if (!KxDrawDialog::OnInitDialog()) return false;
    auto list = std::make_unique<KxListCtrl>();
    // m_pList is set only once the control exists. Elsewhere a null m_pList means that no row
    // counts as ticked, so Draw shows no outlines and OnOK inserts none.
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kColumns, m_dFactor);
        m_pList->SetListMode(1, 1);
    }
    // The controls are written while m_bReady is still false, so the change messages of the edits
    // end in OnValuesChanged without building a preview.
    UpdateData(false);
    FillList();
    SetDlgItemText(kHeader, kHeaderText.arg(m_rows.size()));
    if (kxw::Wnd* height = GetDlgItem(kHeightEdit)) height->EnableWindow(m_bLabels != 0);
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    // From here on each change rebuilds the preview. The first one has to be built by hand, as the
    // changes made so far were ignored.
    m_bReady = true;
    BuildPreview();
    InitDraw(0);
    return true;
}

void KxDrawPeepDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLabelsCheck, m_bLabels);
    kxw::DDX_Text(dx, kFactorEdit, m_strLineFactor);
    kxw::DDX_Text(dx, kHeightEdit, m_strSize);
}

// Collects the document's sheets with their names and lets KxPeepholeOutlines::Rows find the
// entries for m_pSheet. The list, m_rows and later m_preview share one order, so a row index means
// the same viewport in all three. Without a document no sheets are passed; without a sheet the
// method leaves m_rows empty.
void KxDrawPeepDialog::FillList()
{
    m_rows.clear();
    if (!m_pSheet) return;
    std::vector<std::pair<QString, KxDrawBase*>> frames;
    const int count = m_pDocument ? m_pDocument->GetSheetCount(-1) : 0;
    for (int i = 0; i < count; ++i)
        if (KxDrawSheet* sheet = m_pDocument->GetSheet(i)) frames.emplace_back(sheet->GetName(), sheet);
    m_rows = KxPeepholeOutlines::Rows(frames, m_pSheet);
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    // A frame named "Plan A" with number 2 becomes "Plan A|2", two cells in the order of kColumns.
    // The viewport's address goes along as a 64-bit number.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_pList->InsertItem(static_cast<int>(i), m_rows[i].frame + u'|' + QString::number(m_rows[i].number),
                            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(m_rows[i].peephole)), 1);
}

// Reads the same three controls as DoDataExchange, but without running the base class's exchange
// for each keystroke.
void KxDrawPeepDialog::ReadValues()
{
    m_bLabels = IsDlgButtonChecked(kLabelsCheck);
    m_strLineFactor = GetDlgItemText(kFactorEdit);
    m_strSize = GetDlgItemText(kHeightEdit);
}

// m_preview owns its elements. Clearing it after the loop matters, because BuildPreview and the
// destructor both come here and would otherwise free the same elements twice.
void KxDrawPeepDialog::FreePreview()
{
    for (std::vector<tagDRAWDESC*>& elements : m_preview)
        for (tagDRAWDESC* e : elements)
            KxDrawBase::FreeElement(e);
    m_preview.clear();
}

// Rebuilds the elements of all rows from the current members; pointers taken from m_preview
// earlier are invalid afterwards. The factor and the label height are kept as text and turned into
// numbers only here.
void KxDrawPeepDialog::BuildPreview()
{
    FreePreview();
    KxPeepholeOutlines::Style style;
    style.layer = m_pLayer;
    style.pen = GetPen(m_nPen);
    style.lineType = m_pLineType;
    style.lineFactor = GetDouble(m_strLineFactor);
    style.labels = m_bLabels != 0;
    style.textHeightMm = GetDouble(m_strSize);
    style.font = static_cast<unsigned>(m_nFont);
    style.widthFactor = m_dWidthFactor;
    style.slant = m_dSlant;
    // One Build call for each row keeps the elements apart: three rows give three entries in
    // m_preview, so Draw and OnOK can pick them by tick.
    for (const KxPeepholeOutlines::Row& row : m_rows)
        m_preview.push_back(KxPeepholeOutlines::Build({row}, style));
}

// A tick changes no element. Draw asks the list for the ticks each time, so a notification is
// enough.
void KxDrawPeepDialog::OnListChanged()
{
    NotifyChanged(0, nullptr);
}

// The common path of changed edits, style, label tick and layer. It does nothing before
// OnInitDialog has set m_bReady, nor while TakeImportedValue writes the controls.
void KxDrawPeepDialog::OnValuesChanged()
{
    if (!m_bReady) return;
    ReadValues();
    BuildPreview();
    NotifyChanged(0, nullptr);
}

// The factor edit is enabled only for a line type other than the table's entry 1; with no line
// type set it is disabled. Without a table there is nothing to compare with, so a line type that
// is set enables it.
void KxDrawPeepDialog::OnStyleButton()
{
    OnStyle();
    KxLineTypes* types = KxCoreServices::Get().GetLineTypes();
    const KxLineType* plain = types ? types->GetLineType(1, 0) : nullptr;
    if (kxw::Wnd* factor = GetDlgItem(kFactorEdit)) factor->EnableWindow(m_pLineType && m_pLineType != plain);
    OnValuesChanged();
}

// The tick is read first because the enabling depends on it, and OnValuesChanged may return before
// reading anything.
void KxDrawPeepDialog::OnLabelsClicked()
{
    ReadValues();
    if (kxw::Wnd* height = GetDlgItem(kHeightEdit)) height->EnableWindow(m_bLabels != 0);
    OnValuesChanged();
}

// The base handler runs first, so the rebuild uses m_pLayer as that handler leaves it.
void KxDrawPeepDialog::OnLayerChanged()
{
    KxDrawDialog::OnLayerChanged();
    OnValuesChanged();
}

void KxDrawPeepDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxdrawpeepdialog;
    if (key == kLineTypeKey) m_pLineType = source.m_pSrcLineType;
    // With "1.00" in the edit and a source factor of 0.5 the text becomes "0.500".
    if (key == kLineFactorKey && std::abs(source.m_dSrcLineFactor - GetDouble(m_strLineFactor)) > kSameFactor)
        m_strLineFactor = QString::asprintf("%.3f", source.m_dSrcLineFactor);
    if (key != kLineTypeKey && key != kLineFactorKey) return;
    // Writing the edits would otherwise send change messages into OnValuesChanged, which reads the
    // controls back and rebuilds for each of them. The former state is restored rather than true,
    // so a take-over before the end of OnInitDialog does not switch the rebuilds on early.
    const bool ready = m_bReady;
    m_bReady = false;
    UpdateData(false);
    m_bReady = ready;
    BuildPreview();
}

// Draws in two passes, first the ticked rows other than the selected one, then the selected row,
// so that it lies on top of them. A selected row without a tick is not drawn.
void KxDrawPeepDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                            const QRegion* clip)
{
    const int selected = m_pList ? m_pList->GetCurSel() : -1;
    for (int row = 0; row < static_cast<int>(m_preview.size()); ++row) {
        if (row == selected || !m_pList || m_pList->GetCheck(row) != 1) continue;
        for (tagDRAWDESC* e : m_preview[std::size_t(row)])
            DrawElement(e, dc, view, origin, colour, clip);
    }
    // No null check of m_pList is needed here, since selected is -1 without a list.
    if (selected >= 0 && selected < static_cast<int>(m_preview.size()) && m_pList->GetCheck(selected) == 1) {
        KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
        const std::uint32_t selection = layers ? layers->GetSelColor() : colour;
        for (tagDRAWDESC* e : m_preview[std::size_t(selected)]) {
            const std::uint32_t pen = e->dwPen;
            // The pen is swapped only for the call and put back below; otherwise the row would
            // keep the selection colour after the selection moves on. Only the low 24 bits of the
            // colour are used: 0x120000FF gives 0x400000FF.
            e->dwPen = 0x40000000u | (selection & 0xFFFFFFu);
            DrawElement(e, dc, view, origin, selection, clip);
            e->dwPen = pen;
        }
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// The chosen pointers are gathered after BuildPreview, because it frees the elements of the former
// preview. They also stay in m_preview after the insertion, so FreePreview still frees them.
void KxDrawPeepDialog::OnOK()
{
    if (!m_pSheet || !UpdateData(true)) return;
    BuildPreview();
    std::vector<tagDRAWDESC*> chosen;
    for (int row = 0; row < static_cast<int>(m_preview.size()); ++row)
        if (m_pList && m_pList->GetCheck(row) == 1)
            chosen.insert(chosen.end(), m_preview[std::size_t(row)].begin(), m_preview[std::size_t(row)].end());
    // A negative result leaves the dialog open and the settings unsaved. With no row ticked
    // nothing is inserted, yet the task ends normally and saves its settings.
    if (!chosen.empty() && KxPeepholeOutlines::Insert(*m_pSheet, chosen) < 0) return;
    // The line type goes back to its name, the form OnInitDialog looks up; without one the name is
    // empty. Both members must be current before SaveINI.
    m_strStyle = m_pLineType ? m_pLineType->GetName() : QString();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
    EndTask();
    KxDrawDialog::OnOK();
}
