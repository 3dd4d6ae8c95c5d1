/*
 * Lists chains of model lines and hands the ticked ones to KxDtmLineExport as polylines.
 * OnInitDialog builds the chains and then fills the list; each row carries its chain number as
 * key, and drawing, catching, kind ticks and OK all go through that key, because sorting changes
 * the row numbers. The ticks live in the list itself, so Draw and OnOK read them there, while
 * m_kinds holds the state of the four kind boxes. A missing list (m_pList null) turns the handlers
 * into no-ops.
 */
#include "linetasks/ui/KxLineExportDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWaitCursor.h"

#include <QPen>
#include <QPolygon>

#include <algorithm>

namespace kxlineexportdialog
{
const QString kModule = QStringLiteral("LineDlg");
const QString kSection = QStringLiteral("ExportLineDialog");
constexpr unsigned kTitles = 16340;
// One section per list column; the first two are empty because the end points are not edited.
constexpr unsigned kPrompts = 16341;
/// The first proposed names of the kinds: outer border, hole, breakline, other line.
constexpr unsigned kFirstNames[] = {16342, 16343, 16344, 16345};
constexpr unsigned kManyLinesQuestion = 16200;
constexpr unsigned kWarningPicture = 1085;
/// The list's columns: first point, last point, name, code.
constexpr int kNameColumn = 2;
constexpr int kCodeColumn = 3;
/// Both check boxes and multiple selection.
constexpr int kListMode = 3;
/// The pen style of the current row while it is not ticked.
constexpr Qt::PenStyle kUncheckedStyle = Qt::DotLine;
/// Minimum size of the window (dialog units).
constexpr int kMinWidth = 220;
constexpr int kMinHeight = 130;
/// The four kind boxes by kind.
constexpr int kKindBoxes[] = {KxLineExportDialog::kBorders, KxLineExportDialog::kHoles, KxLineExportDialog::kRidges,
                              KxLineExportDialog::kOthers};
} // namespace kxlineexportdialog

KXW_REGISTER_RESOURCES(KxLineExportDialog)
{
    using namespace kxw::tpl;
    using D = KxLineExportDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxlineexportdialog::kTitles), QStringLiteral("Von       |Nach     |Name     |Code "));
    r.AddString(module, int(kxlineexportdialog::kPrompts), QStringLiteral("||Name der Linie|Objektart"));
    r.AddString(module, 16342, QStringLiteral("        A-Grenze"));
    r.AddString(module, 16343, QStringLiteral("        AS-00001"));
    r.AddString(module, 16344, QStringLiteral("        BK-00001"));
    r.AddString(module, 16345, QStringLiteral("        DL-00001"));
    // The number in this text has to agree with kManyLines, which decides when the question is
    // asked. The parts after the bars are the buttons, and the first of them is answer 1.
    r.AddString(module, int(kxlineexportdialog::kManyLinesQuestion),
                QStringLiteral("Das vorliegende DGM hat mehr als 300000 Linien. Der gewünschte Vorgang könnte sehr "
                               "lange dauern. Wollen Sie es trotzdem riskieren?|&Ja|&Lieber nicht"));
    kxw::Dlg d(D::kTemplateId, u"Polylinien aus DGM-Linien erzeugen");
    d.font(u"Microsoft Sans Serif", 8).size(kxlineexportdialog::kMinWidth, 160);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 206, 110);
    d.check(D::kBorders, u"&Außengrenze", Group | TabStop).at(7, 124, 70, 10);
    d.check(D::kHoles, u"Aussparung", TabStop).at(80, 124, 70, 10);
    d.check(D::kRidges, u"&Bruchkanten", TabStop).at(7, 140, 70, 10);
    d.check(D::kOthers, u"&Sonstige", TabStop).at(80, 140, 70, 10);
    d.defButton(IDOK, u"OK", Group).at(163, 138, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxLineExportDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxLineExportDialog::OnListClick)
    .on(kxm::ListCheck, &KxLineExportDialog::OnListCheck)
    .onCommand(KxLineExportDialog::kBorders, &KxLineExportDialog::OnKind)
    .onCommand(KxLineExportDialog::kHoles, &KxLineExportDialog::OnKind)
    .onCommand(KxLineExportDialog::kRidges, &KxLineExportDialog::OnKind)
    .onCommand(KxLineExportDialog::kOthers, &KxLineExportDialog::OnOthers);

// GetDtmBase() is dereferenced here, so the facade must already hold a model when the dialog is
// made.
KxLineExportDialog::KxLineExportDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm), m_export(*dtm.GetDtmBase())
{
    m_pBase = base;
    Create(kTemplateId, parent);
}

// The marks sit in the model, which lives on after the dialog, so they have to be taken back here
// on every way of closing.
KxLineExportDialog::~KxLineExportDialog()
{
    if (KxDtmBase* model = m_dtm.GetDtmBase()) model->ClearLineMarks();
}

bool KxLineExportDialog::OnInitDialog()
{
    // The template's size is the fallback for a first start without stored values. SetSize further
    // down raises each stored measure to the minimum, so a stored width of 100 with a least width
    // of 330 opens at 330.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxlineexportdialog::kSection);
    // The bands follow the rows of the template from top to bottom: the list, then borders and
    // holes, then breaklines, others and OK.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const int kinds = AddResizingBand(0);
    AddResizingCtrl(kinds, kBorders, 1);
    AddResizingCtrl(kinds, kHoles, 1);
    const int bottom = AddResizingBand(0);
    for (const int id : {kRidges, kOthers, int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    using kxlineexportdialog::kMinHeight;
    using kxlineexportdialog::kMinWidth;
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    CreateList();
    // Kinds without any line in the model get a disabled box. The index into present is the kind,
    // in the same order as kKindBoxes.
    const std::array<bool, 4> present = m_export.KindsPresent();
    for (std::size_t kind = 0; kind < present.size(); ++kind)
        if (kxw::Wnd* box = GetDlgItem(kxlineexportdialog::kKindBoxes[kind])) box->EnableWindow(present[kind]);
    // The chains are built without a progress window.
    KxDialogFeedback feedback;
    // A failed build leaves an empty list but still opens the window. FillList sorts by name, so
    // row 0 taken below is the first name and not the first chain.
    if (m_export.Build(feedback)) FillList(false);
    if (m_pList && m_pList->GetItemCount() > 0) TakeRow(0);
    InitDraw(1);
    return true;
}

// The list is handed to m_pList after Create has succeeded, so a non-null pointer means a usable
// window. SetTitle comes before the loop because the titles supply the columns that the loop
// counts.
void KxLineExportDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(kxw::LoadString(kxlineexportdialog::kTitles), m_dFactor);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, 2, 1);
    const int lengths[] = {16, 16, 16, 16};
    m_pList->EnableEdit(kxw::LoadString(kxlineexportdialog::kPrompts), lengths, 2, 1, 0);
    m_pList->SetListMode(kxlineexportdialog::kListMode, 0);
    m_pList->AllowSelMenu(1, nullptr);
}

// Rows are appended and nothing is cleared, so a second call with the same argument would list the
// same chains twice; OnOthers guards against this with m_othersListed.
void KxLineExportDialog::FillList(bool others)
{
    if (!m_pList) return;
    kxw::WaitCursor wait;
    std::array<QString, 4> firstNames;
    for (std::size_t kind = 0; kind < firstNames.size(); ++kind)
        firstNames[kind] = kxw::LoadString(kxlineexportdialog::kFirstNames[kind]);
    const QChar separator(m_pList->GetSeparator());
    for (const KxDtmLineExport::Row& row : m_export.Rows(others, firstNames)) {
        // The closing separator leaves the fourth column, the code, empty for the user to fill in.
        const QString text = row.from + separator + row.to + separator + row.name + separator;
        // A new row takes the state of its kind's box. At opening m_kinds is all zero, so nothing
        // starts ticked.
        const int kind = m_export.Kind(row.chain);
        m_pList->InsertItem(m_pList->GetItemCount(), text, std::uint64_t(row.chain),
                            m_kinds[std::size_t(kind)] ? 1 : 0);
    }
    m_pList->Sort(kxlineexportdialog::kNameColumn, 1);
}

// The negative check has to come before the cast: as an unsigned key, -1 would turn into
// 18446744073709551615.
int KxLineExportDialog::RowOfChain(std::int64_t chain) const
{
    return m_pList && chain >= 0 ? m_pList->SeekIndexOfKey(std::uint64_t(chain)) : -1;
}

void KxLineExportDialog::TakeRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_pList->SetCurSel(row);
    m_chainPoints = m_export.Points(std::int64_t(m_pList->GetKey(row)));
    KxProject* project = m_dtm.GetProject();
    if (project && !m_chainPoints.empty()) {
        const KxPoint3D first = project->GetPoint3D(m_chainPoints.front());
        SetHotPlace(first.x, first.y, 1);
    }
}

// Ticks that the user set by hand on rows of this kind are overwritten; rows of other kinds keep
// theirs.
void KxLineExportDialog::CheckKind(int kind, int check)
{
    if (!m_pList) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_export.Kind(std::int64_t(m_pList->GetKey(row))) == kind) m_pList->SetCheck(row, check);
    InitDraw(0);
}

void KxLineExportDialog::OnKind(unsigned id)
{
    // The position in kKindBoxes is the kind: kHoles gives 1. An id that is not in the table gives
    // 4, which the range check below turns away.
    const auto* box =
        std::find(std::begin(kxlineexportdialog::kKindBoxes), std::end(kxlineexportdialog::kKindBoxes), int(id));
    const int kind = int(box - std::begin(kxlineexportdialog::kKindBoxes));
    if (kind >= int(m_kinds.size())) return;
    m_kinds[std::size_t(kind)] = IsDlgButtonChecked(int(id)) ? 1 : 0;
    CheckKind(kind, m_kinds[std::size_t(kind)]);
}

// The box has already changed when this runs, so a refused question must untick it again.
// m_othersListed stays 0 in that case and the next tick asks anew. Unticking later clears the
// marks but keeps the rows, which is why the rows are made once.
void KxLineExportDialog::OnOthers()
{
    const int checked = IsDlgButtonChecked(kOthers) ? 1 : 0;
    if (checked && !m_othersListed) {
        KxDtmBase* model = m_dtm.GetDtmBase();
        if (model && model->GetLineCount() > kManyLines &&
            QueryBox(kxlineexportdialog::kModule, kTemplateId, kxlineexportdialog::kWarningPicture, 0,
                     kxlineexportdialog::kManyLinesQuestion) != 1) {
            CheckDlgButton(kOthers, 0);
            return;
        }
        // Set before FillList, which reads it to tick the new rows as they are inserted.
        m_kinds[KxDtmBase::kOtherKind] = 1;
        FillList(true);
        m_othersListed = 1;
    }
    m_kinds[KxDtmBase::kOtherKind] = checked;
    CheckKind(KxDtmBase::kOtherKind, checked);
}

void KxLineExportDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The sender's window handle is compared so that a click message from another list is ignored.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    TakeRow(click.row);
    InitDraw(0);
}

void KxLineExportDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam()) InitDraw(0);
}

int KxLineExportDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    const std::int64_t line = m_dtm.GetNearestLine(x, y, tolerance, 3, -1);
    if (line < 0) return 0;
    const int row = RowOfChain(m_export.ChainOfRow(line));
    // The press counts as handled even without a row, as with a single other line before its box
    // was first ticked.
    if (row < 0) return 1;
    // GetKeyState returns a negative value while the key is held down.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    TakeRow(row);
    InitDraw(0);
    return 1;
}

void KxLineExportDialog::DrawChain(kxw::DC* dc, std::int64_t chain, double pixelX, double orgX, double pixelY,
                                   double orgY) const
{
    KxProject* project = m_dtm.GetProject();
    if (!project) return;
    QPolygon polygon;
    for (const std::int64_t point : m_export.Points(chain)) {
        const KxPoint3D p = project->GetPoint3D(point);
        polygon << GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
    }
    // A chain with fewer than two points has no segment to draw.
    if (polygon.size() > 1) dc->Polyline(polygon);
}

void KxLineExportDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double)
{
    if (!dc || !m_pList) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QPen selected(kxw::ColorFromRef(layers ? layers->GetSelColor() : colour), 1);
    const QPen current(kxw::ColorFromRef(colour), 1);
    QPen unchecked = current;
    unchecked.setStyle(kxlineexportdialog::kUncheckedStyle);
    const QPen previous = dc->GetPen();
    const int currentRow = m_pList->GetCurSel();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const bool checked = m_pList->GetCheck(row) != 0;
        if (!checked && row != currentRow) continue;
        // The current row is drawn in the caller's colour, solid when ticked and dotted when not;
        // ticked rows elsewhere in the list use the selection colour. Rows that are neither
        // current nor ticked were skipped above.
        dc->SelectPen(row != currentRow ? selected : checked ? current : unchecked);
        DrawChain(dc, std::int64_t(m_pList->GetKey(row)), pixelX, orgX, pixelY, orgY);
    }
    dc->SelectPen(previous);
}

void KxLineExportDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Without a list the factor read at opening is written back unchanged.
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

// Names and codes are read from the list, so the user's edits count and not the proposals.
// Trimming also removes the leading blanks of the proposed names: "        A-Grenze" is stored as
// "A-Grenze". An empty code leaves the polyline's info at its defaults.
void KxLineExportDialog::OnOK()
{
    KxProject* project = m_dtm.GetProject();
    if (!project || !project->GetUndoMemory() || !m_pList) return;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    std::vector<KxDtmLineExport::Polyline> polylines;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        KxDtmLineExport::Polyline polyline;
        polyline.chain = std::int64_t(m_pList->GetKey(row));
        polyline.name = m_pList->GetItemText(row, kxlineexportdialog::kNameColumn).trimmed();
        const QString code = m_pList->GetItemText(row, kxlineexportdialog::kCodeColumn).trimmed();
        if (types && !code.isEmpty()) types->ObjInfoFromString(code, &polyline.info, 0, 0);
        polylines.push_back(polyline);
    }
    // With nothing stored the message appears and the dialog stays open with the focus on the kind
    // boxes; the size is not saved and the task does not end.
    if (m_export.Store(*project, polylines) == 0) {
        NothingDone(kxlineexportdialog::kModule);
        GotoDlgCtrl(GetDlgItem(kBorders));
        return;
    }
    project->RefreshView(0);
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxLineExportDialog::OnCancel()
{
    SaveSize();
    KxTaskDialog::OnCancel();
}
