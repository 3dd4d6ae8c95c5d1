// KxDrawView: life, pairing with the overview, refresh hints, the paint and the status text of the drawing views.

#include "engine/ui/KxDrawView.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/ui/KxFocusView.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "engine/ui/KxSheetTasks.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "selection/ui/KxSelEditDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <memory>

// Connects a document's sheets to the drawing engine: a view finds its overview partner, passes
// refreshes on to it, paints through the engine's mapping and describes the selection or scale as
// text. Each task start here needs the running task closed or permission to start first, and only
// then stores the new task in m_pTaskDialog, which owns it. The tasks share the shown sheet
// m_pSheet, the focused peephole and one feedback object. Painting depends on its order: the
// context is mapped, the sheet drawn, then the input overlays.
KxDrawView::KxDrawView() = default;

KxDrawView::~KxDrawView() = default;

KxDrawDoc* KxDrawView::GetDocument() const
{
    // The cast gives null both without a document and with a document of another class, so callers
    // test the result.
    return dynamic_cast<KxDrawDoc*>(KxDocView::GetDocument());
}

QString KxDrawView::GetLinkFolder() const
{
    const KxDrawDoc* doc = GetDocument();
    // A document without a path name gives an empty folder, not the current directory.
    return doc && !doc->GetPathName().isEmpty() ? QFileInfo(doc->GetPathName()).absolutePath() : QString();
}

kxw::Wnd* KxDrawView::GetParentFrame() const
{
    KxPlanFrameLink* frame = KxPlanFrameLink::Of(GetWidget());
    return frame ? frame->GetFrameWnd() : nullptr;
}

// ---- Hooks of the view ---------------------------------------------------------------------------------------

void KxDrawView::OnPrepareDC(kxw::DC* dc, KxPrintInfo* info)
{
    KxDrawCore::OnPrepareDC(dc, info);
}

void KxDrawView::OnInitialUpdate()
{
    // The view pairs with the first overview of the document (the overview then pairs with the plan view itself).
    if (KxDrawDoc* doc = GetDocument()) {
        for (KxDocView* view : doc->GetViews()) {
            auto* overview = dynamic_cast<KxFocusView*>(view);
            // The test against this keeps an overview from becoming its own partner. Without a
            // match m_pPartnerView keeps its earlier value.
            if (overview && overview != this) {
                m_pPartnerView = overview;
                break;
            }
        }
    }
    InitView();
}

void KxDrawView::OnActivateView(int, KxDrawView*, KxDrawView*) {}

void KxDrawView::OnUpdate(KxDocView* sender, long hint, void* hintObject)
{
    kxw::Trace(QString::asprintf("DrawView.OnUpdate: pSender=%p lHint=%ld", static_cast<void*>(sender), hint));
    // The hint object serves only as a flag and is not dereferenced: any non-null pointer becomes
    // all = 1.
    RefreshView(hint, hintObject ? 1 : 0, nullptr);
}

void KxDrawView::RefreshView(std::intptr_t hint, int all, const KxRect* rect)
{
    kxw::Trace(
        QString::asprintf("DrawView.RefreshView: lHint=%ld m_bPrinting=%d", static_cast<long>(hint), m_bPrinting));
    // While printing, neither this view nor, through it, the partner is refreshed.
    if (m_bPrinting) return;
    if (hint == kHintStyles || hint == kHintContents) {
        KxDrawCore::RefreshView(hint, all, rect);
        // With all = 0, contents hint 4 reaches the partner as 2; with all = 1 it stays 4. The
        // partner gets all = 0 and no rectangle, so the limits of this view's refresh do not carry
        // over.
        if (m_pPartnerView) m_pPartnerView->RefreshView(all ? hint : kHintOverviewOnly, 0, nullptr);
        return;
    }
    if (hint == kHintOverviewOnly && m_pPartnerView) m_pPartnerView->RefreshView(kHintOverviewOnly, 0, nullptr);
}

void KxDrawView::OnPaint(const QRect& paintRect)
{
    QWidget* widget = GetWidget();
    if (!widget) return;
    // The device context works on this painter, so the painter is declared first and is destroyed
    // after it.
    QPainter painter(widget);
    painter.setClipRect(paintRect);
    kxw::DC dc(&painter);
    kxw::Trace(QStringLiteral("DrawView.OnPaint: dc.m_AttribDC=%1 m_hDC=%2").arg(1).arg(1));
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
    // Drawn last so that the overlays lie above the sheet's content.
    PaintInputOverlays(&dc);
}

// ---- Engine operations ---------------------------------------------------------------------------------------

void KxDrawView::OnNewPolyline()
{
    double x = 0.0, y = 0.0;
    // The cursor comes in screen pixels, so it passes through client pixels before it becomes plan
    // coordinates. The null template in the next call asks for a new element.
    ClientToPlan(ScreenToClient(kxw::Cursor::GetCursorPos()), &x, &y, 1);
    NewPolyline(nullptr, x, y, 1);
}

void KxDrawView::OnNewArea()
{
    double x = 0.0, y = 0.0;
    ClientToPlan(ScreenToClient(kxw::Cursor::GetCursorPos()), &x, &y, 1);
    NewArea(nullptr, x, y, 1);
}

void KxDrawView::OnNewSymbol()
{
    double x = 0.0, y = 0.0;
    ClientToPlan(ScreenToClient(kxw::Cursor::GetCursorPos()), &x, &y, 1);
    NewSymbol(nullptr, x, y, 1);
}

void KxDrawView::OnNewText()
{
    double x = 0.0, y = 0.0;
    ClientToPlan(ScreenToClient(kxw::Cursor::GetCursorPos()), &x, &y, 1);
    NewText(nullptr, x, y, 1);
}

KxFeedback& KxDrawView::ElementFeedback() const
{
    return TaskFeedback();
}

KxFeedback& KxDrawView::TaskFeedback() const
{
    return m_pElementFeedback ? *m_pElementFeedback : KxFeedback::Default();
}

int KxDrawView::StartSheetTask(unsigned command)
{
    // Without a sheet or with an unknown command the running task is left untouched.
    if (!m_pSheet || !KxSheetTasks::Find(command)) return 0;
    KxFeedback& feedback = TaskFeedback();
    // This has to be read before CloseTaskDialog, since afterwards the command's own task would no
    // longer count as running and would start anew instead of just ending.
    const bool again = KxSheetTasks::EndsItsOwnTask(command) && IsTaskRunning(command);
    if (!CloseTaskDialog(feedback) || again) return 0;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(ScreenToClient(kxw::Cursor::GetCursorPos()), &x, &y, 1);
    std::unique_ptr<KxDrawDialogLink> task = KxSheetTasks::Start(command, SheetTaskCall(x, y, feedback));
    if (!task) return 0;
    m_pTaskDialog = std::move(task);
    return 1;
}

int KxDrawView::StartTask(const TaskMaker& make)
{
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return 0;
    // The old task is already closed here, so a maker that gives null leaves the view without a
    // new one.
    std::unique_ptr<KxDrawDialogLink> task = make(*this, feedback);
    if (!task) return 0;
    m_pTaskDialog = std::move(task);
    return 1;
}

KxSheetTaskCall KxDrawView::SheetTaskCall(double x, double y, KxFeedback& feedback)
{
    KxSheetTaskCall call;
    call.view = this;
    call.sheet = m_pSheet;
    call.feedback = &feedback;
    call.x = x;
    call.y = y;
    // The focused peephole wins; otherwise a sheet's only peephole is taken. With none, or with
    // two or more, the choice would be ambiguous or empty, so the viewport is null.
    call.viewport = m_pFocusPeephole                    ? m_pFocusPeephole
                    : m_pSheet->GetPeepholeCount() == 1 ? m_pSheet->GetPeephole(0)
                                                        : nullptr;
    if (const KxDrawDoc* document = GetDocument()) call.shownInViewports = document->PeepholeAtSheet(m_pSheet) == 1;
    return call;
}

int KxDrawView::NewImage(tagDRAWDESC* templ, double x, double y, int)
{
    return StartOtherElementTask(templ, x, y);
}

int KxDrawView::NewSlope(tagDRAWDESC* templ, double x, double y, int)
{
    // A new slope goes through StartSheetTask, which reads the cursor itself, so x and y count
    // only when an existing slope is edited.
    return templ ? StartOtherElementTask(templ, x, y) : StartSheetTask(33126);
}

int KxDrawView::StartOtherElementTask(tagDRAWDESC* element, double x, double y)
{
    if (!m_pSheet) return 0;
    KxFeedback& feedback = TaskFeedback();
    if (!MayStartElementTask(element, feedback)) return 0;
    const KxSheetTaskCall call = SheetTaskCall(x, y, feedback);
    // A null element starts command 33058, the new image, which is why NewSlope must not pass null
    // to this method.
    std::unique_ptr<KxDrawDialogLink> task =
        element ? KxSheetTasks::EditElement(element, call) : KxSheetTasks::Start(33058, call);
    if (!task) return 0;
    m_pTaskDialog = std::move(task);
    return 1;
}

void KxDrawView::ChangeProperties()
{
    if (!m_pSheet) return;
    KxFeedback& feedback = TaskFeedback();
    if (!CloseTaskDialog(feedback)) return;
    std::unique_ptr<KxDrawDialogLink> task = KxSelEditDialog::Start(this, m_pSheet, feedback);
    if (task) m_pTaskDialog = std::move(task);
}

// ---- Operations of the drawing views -------------------------------------------------------------------------

KxDrawData* KxDrawView::GetDrawData()
{
    // A view without a document keeps the settings of the sheet it was given.
    if (KxDrawDoc* doc = GetDocument()) m_pDrawData = doc->GetData();
    return m_pDrawData;
}

QString KxDrawView::GetStatusText()
{
    QString text;
    if (m_pSheet) {
        // The count call also fills the text. Exactly one selected element replaces it by its
        // description, and an empty result, such as for an unknown element type, falls back to the
        // scale.
        m_pSheet->GetSelectedCount(&text, 0, 0);
        if (m_pSheet->GetSelectedCount(nullptr, 0, 0) == 1) text = DescribeElement(m_pSheet->GetFocusElement());
        if (text.isEmpty()) text = SheetScaleText();
        return text;
    }
    if (!m_pFocusPeephole) return text;
    return kxdrawview::Text(kxdrawview::kNoSheet) + PeepholeSuffix();
}

QString KxDrawView::DescribeElement(tagDRAWDESC* e)
{
    if (!e) return QString();
    const QStringList kinds = kxdrawview::Text(kxdrawview::kElementKinds).split(QLatin1Char('|'));
    // A text with fewer parts than expected gives an empty kind name instead of an index out of
    // range.
    const auto kind = [&kinds](int part) { return part < kinds.size() ? kinds.at(part) : QString(); };
    double* values = nullptr;
    const char16_t* data = KxDrawBase::GetPointersOfElement(e, &values);
    const QString text = data ? QString::fromUtf16(data) : QString();
    switch (e->nType) {
    case kDrawPolyline:
        return kind(0);
    case kDrawSymbol: {
        const auto* type = static_cast<const KxSymbol*>(e->pResource);
        const QString symbol = type ? type->GetName() : QString();
        // The part before the first bar is the point, everything after it the attributes: "P1|A|B"
        // gives "P1" and "A|B".
        const QString point = text.section(QLatin1Char('|'), 0, 0);
        const QString attributes = text.indexOf(QLatin1Char('|')) >= 0 ? text.section(QLatin1Char('|'), 1) : QString();
        if (symbol.isEmpty() && point.isEmpty() && attributes.isEmpty()) return kind(2);
        return kind(2) + QStringLiteral(": ") + symbol + QStringLiteral(" / ") + point + QStringLiteral(" / ") +
               attributes;
    }
    case kDrawText:
        return kind(4);
    case kDrawArea: {
        KxPattern* pattern = KxDrawBase::GetAreaPattern(e);
        const QString name = pattern ? pattern->GetName() : QString();
        return name.isEmpty() ? kind(5) : kind(5) + QStringLiteral(": ") + name;
    }
    case kDrawImage: {
        const QString name = FileNameOf(text);
        return name.isEmpty() ? kind(6) : kind(6) + QStringLiteral(": ") + name;
    }
    case kDrawWMS: {
        // Only the part before the first bar is treated as a path; the rest is not shown.
        const QString name = FileNameOf(text.section(QLatin1Char('|'), 0, 0));
        return name.isEmpty() ? kind(7) : kind(7) + QStringLiteral(": ") + name;
    }
    case kDrawSlope:
        return kind(8);
    default:
        return QString();
    }
}

QString KxDrawView::FileNameOf(const QString& path)
{
    // Taking the later separator handles mixed paths: in "C:\plans/a.png" they stand at 2 and 8,
    // so the name starts at 9. Without a separator both are -1 and the whole text is returned; a
    // trailing separator gives an empty name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString KxDrawView::SheetScaleText() const
{
    QString text;
    // The sheet must not be null here. A site plan has one scale, while other types show the
    // horizontal and the vertical one.
    if (m_pSheet->GetType() == kSheetSitePlan) {
        text =
            kxw::Format(kxdrawview::Text(kxdrawview::kSitePlanScale), KxDrawBase::FormatScale(m_pSheet->GetScale(), 1));
    } else {
        text =
            kxw::Format(kxdrawview::Text(kxdrawview::kPlanScaleHV), KxDrawBase::FormatScale(m_pSheet->GetHzScale(), 1),
                        KxDrawBase::FormatScale(m_pSheet->GetVtScale(), 1));
    }
    // A running focus takes precedence, so its suffix replaces the general frame suffix.
    if (m_pFocusPeephole) return text + PeepholeSuffix();
    if (m_pSheet->GetPeepholeCount() > 0) text += kxdrawview::Text(kxdrawview::kFrameSuffix);
    return text;
}

QString KxDrawView::PeepholeSuffix() const
{
    KxDrawBase* frame = m_pFocusPeephole->GetFrameSheet();
    // Positions are shown from one: index 0 becomes 1, and 0 stands for a peephole without a frame
    // sheet.
    const auto position = frame ? frame->GetPeepholeIndex(m_pFocusPeephole) + 1 : 0;
    // The child's name is looked up only while a sheet is shown, so the text for no sheet carries
    // an empty name.
    KxDrawBase* child = m_pSheet ? m_pFocusPeephole->GetChildSheet() : nullptr;
    const QString name = child ? child->GetName() : QString();
    return kxw::Format(kxdrawview::Text(kxdrawview::kPeepholeSuffix), int(position), name);
}
