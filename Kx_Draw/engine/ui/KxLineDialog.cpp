// KxLineDialog: template, strings, the working copy with its scopes, the drawing control and the preview band.

#include "engine/ui/KxLineDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecords.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/ui/KxDataSetEdits.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

#include <algorithm>

// Edits the line types in a working copy, with a drawing sheet for the elements of one period and
// a band that previews the result. ShowCurrent loads the shown type into the period field and the
// sheet; from then on OnPeriodChanged writes the period straight into the working copy, while
// sheet edits reach the preview through a temporary copy. OnIdle watches the undo position and
// repaints the band when it moves. Sheet coordinates are shifted by (0.1, 0.3) against those
// stored in a type, and each passage between the two has to apply that shift.
KXW_REGISTER_RESOURCES(KxLineDialog)
{
    using namespace kxw::tpl;
    using D = KxLineDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The texts are UTF-8 literals with umlauts, hence the explicit conversion.
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    KxDataSetEditorDialog::RegisterShared(r, module, KxDataSetEditorDialog::IdsOf<D>(0));
    add(D::kNew, "Neues Linienmuster");
    add(D::kDelete, "Linienart löschen");
    add(D::kCopy, "Linienart kopieren");
    add(D::kCopyCaption, "Linienart kopieren");
    add(D::kNewCaption, "Neue Linienart");
    add(D::kRenameCaption, "Linienart umbenennen");
    add(D::kUndoWarning, "Achtung: Wenn Sie die veränderten Linienarten übernehmen, können die bisherigen Änderungen in "
                         "den Plänen nicht mehr rückgängig gemacht werden!|&Akzeptiert|A&bbrechen");
    add(D::kDeleteQuestion, "Wollen Sie das Linienmuster %s wirklich löschen?|&Ja|&Lieber nicht");
    add(D::kTemporaryQuestion,
        "Die temporäre Linienart %s wurde verändert.\nWollen Sie die Linienart permanent im Bereich '%s' "
        "speichern?\n\n(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung verloren!)|&Ja|&Nein");
    // The first name is the type to be deleted and the second the type that uses it; RefusesDelete
    // passes them in this order.
    add(D::kUsedElsewhere, "Die Linienart '%s' kann nicht gelöscht werden, da sie in der Linienart '%s' verwendet wird!");
    const D::Ids ids = D::IdsOf<D>(D::kLineTypeBar);
    kxw::Dlg d = D::EditorTemplate(ids, u"Linienarten-Editor", QSize(330, 216), 150, 162, 246, 68);
    d.label(-1, u"&Periode (cm)").at(162, 30, 44, 8).edit(D::kPeriod).at(206, 28, 34, 12);
    D::AddControlRows(d, ids, QPoint(162, 48), QRect(7, 66, 316, 104));
    // Hidden, because it only supplies the rectangle that StartSheet reads and PaintPreview paints
    // into.
    d.picture(D::kPreviewFrame, kxw::ws::SsBlackFrame, Hidden).at(7, 174, 316, 16);
    d.defButton(IDOK, u"OK").at(212, 196, 50, 14).button(IDCANCEL, u"Abbrechen").at(273, 196, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxLineDialog, KxDataSetEditorDialog::SharedMap<KxLineDialog>)
    .onControl(kxm::EN_CHANGE, KxLineDialog::kPeriod, &KxLineDialog::OnPeriodChanged)
    .on(kxm::WM_KICKIDLE, &KxLineDialog::OnIdle)
    .onUpdateUI(KxLineDialog::kPeriod, &KxLineDialog::OnUpdateWrite);

namespace kxlinedialog
{
/// The sheet's start point of the period: elements are shifted by it when shown and back when stored.
constexpr double kShiftX = 0.1;
// Half of the sheet height 0.6, so the axis of the line runs through the middle of the sheet.
constexpr double kShiftY = 0.3;
constexpr double kSheetHeight = 0.6;

/// Sheet parameters: origin (-0.1, -0.3), unit axes, the width and the height.
void SheetParams(double width, double params[8])
{
    // The origin is the negative shift, which makes the type's point (0, 0) lie 0.1 from the left
    // edge and 0.3 from the bottom.
    const double values[8] = {-kShiftX, -kShiftY, 1.0, 0.0, 0.0, 1.0, width, kSheetHeight};
    std::copy(values, values + 8, params);
}

// Leaves 0.1 on either side of the period and never gets narrower than 1.2: period 0.5 gives 1.2,
// period 2.5 gives 2.7.
double SheetWidth(double period)
{
    return std::max(1.0, period) + 0.2;
}
} // namespace kxlinedialog

// Static, since the constructor needs the result for its base class, before the dialog object
// itself exists.
KxLineDialog::Ids KxLineDialog::MakeIds()
{
    Ids ids = IdsOf<KxLineDialog>(kLineTypeBar);
    ids.module = QStringLiteral("LineDlg");
    ids.section = QStringLiteral("LineDialog");
    ids.nameKey = QStringLiteral("LINETYPENO");
    ids.builtInLast = 6;
    ids.makeDxfName = &KxLineType::MakeDxfName;
    return ids;
}

// Without an application table no working copy is adopted here.
KxLineDialog::KxLineDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDataSetEditorOf(MakeIds(), parent, feedback)
{
    // A copy takes the elements, not the definition lines read from the files: the application's table is
    // expanded first, or the copy (and what OK saves of it) would lose every type's geometry.
    if (KxLineTypes* application = KxCoreServices::Get().GetLineTypes()) {
        application->ExpandGeometry();
        AdoptWorking(application->CopyLineTypes());
    }
}

KxLineDialog::~KxLineDialog() = default;

KxLineTypes* KxLineDialog::TakeLineTypes(int detach)
{
    return TakeStore(detach);
}

const KxData* KxLineDialog::Application() const
{
    return KxCoreServices::Get().GetLineTypes();
}

KxLineType* KxLineDialog::ShownLineType() const
{
    return Shown();
}

void KxLineDialog::StartSheet()
{
    using namespace kxlinedialog;
    m_rcPreview = GetRectOf(kPreviewFrame);
    double params[8];
    // 1.2 is SheetWidth for a period of 1.0, the value also used elsewhere when no type is shown.
    SheetParams(1.2, params);
    KxDrawSheet* sheet = m_pControl->StartSheet(params, 0, 1);
    // The sheet draws with the working copy's line types, so an element that uses another edited
    // type shows its edited form.
    if (sheet) sheet->SetLineTypes(Store());
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreview(painter); }, false);
}

void KxLineDialog::ExchangeFields(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kPeriod, m_strPeriod);
}

void KxLineDialog::ShowCurrent()
{
    const KxLineType* shown = ShownLineType();
    m_strPeriod = kxw::Format(QStringLiteral("%.2f"), shown ? shown->GetPeriod() : 1.0);
    LoadSheet();
    // Restarts the mark that OnIdle compares with, as the position remembered from the previous
    // type means nothing for the newly loaded sheet.
    m_nUndoPos = 0;
    UpdateData(false);
    RedrawControl();
    RedrawPreview();
}

bool KxLineDialog::AddEntryElements(tagDRAWDESC* chain, bool)
{
    return ShownLineType()->AddDrawItem(chain, m_pFeedback);
}

// The shift that puts the start of the period at (0.1, 0.3), then the size, then the same area as
// a rectangle from (0, 0). Period 1.0 gives 1.2 by 0.6.
KxDataSetEditorDialog::SheetFrame KxLineDialog::Frame() const
{
    using namespace kxlinedialog;
    const KxLineType* shown = ShownLineType();
    const double width = SheetWidth(shown ? shown->GetPeriod() : 1.0);
    return {{kShiftX, kShiftY}, {width, kSheetHeight}, KxRect(0.0, 0.0, width, kSheetHeight)};
}

// Returns the first other type that refers to the shown one. The shown type is left out, so a
// reference to itself would not block its deletion.
KxLineType* KxLineDialog::UserOfCurrent() const
{
    KxLineType* shown = ShownLineType();
    if (!shown) return nullptr;
    // The first call restarts the walk and the later ones continue it. The position is kept by the
    // store, so the loop body must not begin a second walk over the same store.
    for (KxDataSet* set = Store()->GetNextDataSet(1, -1); set; set = Store()->GetNextDataSet(0, -1)) {
        KxLineType* other = EntryOf(set);
        if (other && other != shown && KxLineType::CheckSelfReference(other, shown)) return other;
    }
    return nullptr;
}

double KxLineDialog::PeriodValue() const
{
    bool ok = false;
    // Works on a trimmed temporary, so the user's text stays as typed. "2,5" and "2.5" both give
    // 2.5; "", "abc", "0.05" and "1.234,5" (two points after the replacement) give 0.1.
    const double period = m_strPeriod.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && period >= kMinPeriod ? period : kMinPeriod;
}

void KxLineDialog::RedrawControl()
{
    using namespace kxlinedialog;
    if (!m_pControl || !m_bInitialized) return;
    const double period = PeriodValue();
    // Grid and band follow the period text, not the stored type. For period 2 the grid is 2.2 wide
    // and the band starts at (0.1, 0.3) with length 2.
    m_pControl->SetGrid(0.0, 0.0, SheetWidth(period), kSheetHeight, 0.1, 0.1, m_nGrid);
    m_pControl->SetLineBand(kShiftX, kShiftY, period, m_nGrid);
    if (QWidget* widget = m_pControl->GetWidget()) widget->update();
}

void KxLineDialog::RedrawPreview()
{
    if (QWidget* widget = GetWidget()) widget->update(m_rcPreview);
}

void KxLineDialog::RedrawAfterDelete()
{
    RedrawControl();
    RedrawPreview();
}

void KxLineDialog::PaintPreview(QPainter& painter)
{
    using namespace kxlinedialog;
    const KxLineType* shown = ShownLineType();
    if (!m_bInitialized || !shown || m_rcPreview.isEmpty()) return;
    painter.save();
    painter.setClipRect(m_rcPreview);
    painter.fillRect(m_rcPreview, Qt::white);
    // Painting works on a throwaway copy, so neither the sheet's pending edits nor the period from
    // the text field reach the stored type.
    std::unique_ptr<KxLineType> copy(KxLineType::CopyLineType(shown));
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    // An unmodified sheet holds nothing new, and the elements already in the copy are drawn.
    if (copy && sheet && sheet->GetModified()) {
        copy->DeleteDrawItems();
        // The sheet keeps its own elements; the type receives duplicates, moved back so that sheet
        // point (0.1, 0.3) becomes (0, 0).
        tagDRAWDESC* edited = KxDrawRecords::CopyElementList(sheet->GetElements());
        ShiftElements(edited, -kShiftX, -kShiftY);
        // Silent feedback, because a message on each repaint would be unbearable. The chain is
        // freed here only when it is refused; once accepted it belongs to the type. After a
        // refusal the band stays white.
        if (edited && !copy->AddDrawItem(edited, &KxFeedback::Silent())) {
            KxDrawRecords::DeleteDrawItems(edited, 1);
            copy.reset();
        }
    }
    if (copy) {
        copy->SetPeriod(PeriodValue());
        kxw::DC dc(&painter);
        const QPen oldPen = dc.SelectPen(QPen(Qt::black, 1));
        KxLineTypeDC* lineDC = Store()->GetLineTypeDC();
        // Scale and device context belong to the store and serve other drawing too, so both are
        // remembered and put back.
        const double previousScale = lineDC ? lineDC->GetCmToPixel() : 0.0;
        // Pixels per centimetre of the screen, so the pattern appears at its real size.
        if (lineDC) lineDC->SetCmToPixel(kxw::ScreenInfo::Current().PixelsPerCmX());
        kxw::DC* previousDC = Store()->GetDC();
        Store()->SetDC(&dc);
        const int middle = m_rcPreview.top() + m_rcPreview.height() / 2;
        const QPoint points[2] = {QPoint(m_rcPreview.left() + 1, middle), QPoint(m_rcPreview.right() - 1, middle)};
        copy->Draw(points, 2, QPoint(), 1.0, nullptr, 1);
        // Must happen before dc goes out of scope, or the store would keep a pointer to a
        // destroyed object.
        Store()->SetDC(previousDC);
        if (lineDC) lineDC->SetCmToPixel(previousScale);
        dc.SelectPen(oldPen);
    }
    painter.restore();
}

bool KxLineDialog::AddNew(KxDataSet& set)
{
    auto type = std::make_unique<KxLineType>(set.GetName(), 1.0);
    // A stroke from (0, 0) to (0.7, 0) in a period of 1.0 leaves a gap of 0.3, so a new type
    // starts as a simple dashed line.
    tagDRAWDESC* stroke = KxMakeTablePolyline({0.0, 0.0, 0.7, 0.0});
    if (!stroke) return false;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) stroke->pLayer = layers->GetLayer(0, 0);
    type->AddDrawItem(stroke, m_pFeedback);
    type->SetLineTypeDC(Store()->GetLineTypeDC());
    type->SetPeriod(1.0);
    return KxDataSetEdits::AddVisible(*Store(), set, std::move(type));
}

bool KxLineDialog::AddCopy(KxDataSet& set)
{
    std::unique_ptr<KxLineType> copy(KxLineType::CopyLineType(ShownLineType()));
    if (!copy) return false;
    // The copy still carries the name of its source and has to take that of its new entry.
    copy->SetName(set.GetName());
    return KxDataSetEdits::AddVisible(*Store(), set, std::move(copy));
}

// True means that the deletion is off and the user has already been told which type stands in the
// way.
bool KxLineDialog::RefusesDelete()
{
    const KxLineType* user = UserOfCurrent();
    if (!user) return false;
    m_pFeedback->Ask(m_ids.module, kTemplateId, kWarningPicture, 0, kUsedElsewhere, m_pCurrent->GetName(),
                     user->GetName());
    return true;
}

void KxLineDialog::OnPeriodChanged()
{
    // Text put into the field by the program must not count as an edit, or merely showing a type
    // would mark the store as modified.
    if (!m_bInitialized || m_bPutting) return;
    m_strPeriod = GetTextOf(kPeriod);
    KxLineType* shown = ShownLineType();
    if (!shown) return;
    // Runs on each keystroke: typing "0,5" sets 0.1 for "0" and for "0,", then 0.5.
    shown->SetPeriod(PeriodValue());
    Store()->SetModified(1);
    RedrawControl();
    RedrawPreview();
}

void KxLineDialog::OnIdle()
{
    UpdateBars();
    KxDrawSheet* sheet = m_pControl ? m_pControl->GetSheet() : nullptr;
    double coords[2] = {0.0, 0.0};
    const int inside = m_pControl && m_pControl->GetCursorCoords(coords);
    // Shown relative to the start of the period: sheet point (0.6, 0.3) reads 0.5000 and 0.0000.
    // Outside the control the fields are emptied.
    SetTextOf(kCursorX, inside ? kxw::Format(QStringLiteral("%.4f"), coords[0] - kxlinedialog::kShiftX) : QString());
    SetTextOf(kCursorY, inside ? kxw::Format(QStringLiteral("%.4f"), coords[1] - kxlinedialog::kShiftY) : QString());
    const KxUndoMemory* undo = sheet ? sheet->GetUndo(0) : nullptr;
    const std::int64_t position = undo ? undo->GetPos() : 0;
    // Idle messages come constantly; without this exit the band would be repainted each time
    // instead of only after the undo position has moved.
    if (position == m_nUndoPos) return;
    m_nUndoPos = position;
    RedrawPreview();
}
