/*
 * Shows two open documents side by side as old and new text, compares them and keeps the two views
 * in step. Start picks the pair, prepares the views and runs the comparison; from then on caret
 * and scroll movements in one view are carried over to the partner line in the other, and line
 * insertions or removals are reported to the comparison. Side 1 is the old text and side 2 the new
 * one throughout. End undoes the preparation, and m_pCompare being set is what marks the mode as
 * active.
 */
#include "TaveroCompareMode.h"

#include "CMainFrame.h"
#include "ChildFrame.h"
#include "KxCompDoc.h"
#include "KxCompDocTemplate.h"
#include "KxCompFrame.h"
#include "KxCompView.h"
#include "KxFileCompare.h"
#include "KxFileCompareDialog.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "editor/KxEditBase.h"
#include "platform/KxIds.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace TaveroCompareModeNs
{
// Inverts the three low bytes and clears the top one: 0x0000FF becomes 0xFFFF00.
std::uint32_t Complement(std::uint32_t color)
{
    return (255 - (color & 0xFF)) | ((255 - ((color >> 8) & 0xFF)) << 8) | ((255 - ((color >> 16) & 0xFF)) << 16);
}

QMdiSubWindow* FrameOf(TaveroView* view)
{
    ChildFrame* frame = view ? view->GetChildFrame() : nullptr;
    return frame ? qobject_cast<QMdiSubWindow*>(frame->GetWidget()) : nullptr;
}

QList<TaveroDoc*> OpenDocuments()
{
    QList<TaveroDoc*> documents;
    const Tavero* app = Tavero::GetTavero();
    for (int i = 0; app && i < app->GetTextDocCount(); ++i)
        documents.append(app->GetTextDoc(i));
    return documents;
}
} // namespace TaveroCompareModeNs

namespace tavero
{
struct TaveroCompareMode::Choice
{
    TaveroDoc* oldDoc = nullptr;
    TaveroDoc* newDoc = nullptr;
    int retain = 0;
    int caseSensitive = 1;
    int exact = 1;
    std::uint32_t deleted = 0;
    std::uint32_t inserted = 0;
};

TaveroCompareMode::TaveroCompareMode(CMainFrame& frame, KxFeedback& feedback) : m_frame(frame), m_feedback(feedback) {}

// The listeners capture this object, so they must be gone from the documents before it is.
TaveroCompareMode::~TaveroCompareMode()
{
    ListenToLines(false);
    if (m_pOverview)
        m_pOverview->Detach();
}

// A missing old document falls back to the running pair's, then to the active view's; a missing
// new one only to the running pair's. The result is false without two different documents, so a
// start without the dialog needs a known partner.
bool TaveroCompareMode::Choose(bool withDialog, TaveroDoc* oldDoc, TaveroDoc* newDoc, Choice& choice)
{
    Tavero* app = Tavero::GetTavero();
    if (!oldDoc)
        oldDoc = m_pOldDoc ? m_pOldDoc
                           : (app && app->GetActiveEditView() ? app->GetActiveEditView()->GetTaveroDoc()
                                                              : nullptr);
    if (!newDoc)
        newDoc = m_pNewDoc;
    // Built even when it is not shown, because the options and colours are read from it in both
    // cases.
    KxFileCompareDialog dialog(TaveroCompareModeNs::OpenDocuments(), oldDoc, newDoc, &m_frame);
    if (withDialog && dialog.DoModal() != IDOK)
        return false;
    choice.oldDoc = withDialog ? dialog.GetOldDoc() : oldDoc;
    choice.newDoc = withDialog ? dialog.GetNewDoc() : newDoc;
    choice.retain = dialog.GetRetain();
    choice.caseSensitive = dialog.GetCaseSensitive();
    choice.exact = dialog.GetExact();
    choice.deleted = dialog.GetDeletedColor();
    choice.inserted = dialog.GetInsertedColor();
    return choice.oldDoc && choice.newDoc && choice.oldDoc != choice.newDoc;
}

void TaveroCompareMode::Start(bool withDialog, TaveroDoc* oldDoc, TaveroDoc* newDoc)
{
    Choice choice;
    if (!Choose(withDialog, oldDoc, newDoc, choice))
        return;
    // Another pair first ends the running mode, so that the earlier documents get their marks and
    // syntax colouring back while they are still known.
    if (m_pCompare && (choice.oldDoc != m_pOldDoc || choice.newDoc != m_pNewDoc))
        End(nullptr);
    // The syntax states are saved only when the mode begins. On a repeated compare of the same
    // pair Prepare has already changed them, and saving again would lose the user's setting.
    if (!m_pCompare) {
        m_pCompare = std::make_unique<KxFileCompare>(m_feedback);
        m_nOldSyntax = choice.oldDoc->GetBase().IsSyntaxColorActivated();
        m_nNewSyntax = choice.newDoc->GetBase().IsSyntaxColorActivated();
    }
    Prepare(choice);
    KxEditBase& oldText = m_pOldDoc->GetBase();
    KxEditBase& newText = m_pNewDoc->GetBase();
    if (!m_pCompare->Compare(oldText, newText, choice.exact, choice.caseSensitive)) {
        // Prepare has already altered both views at this point, and End takes that back.
        End(nullptr);
        return;
    }
    ListenToLines(true);
    m_pOldView->ResetSel();
    m_pNewView->ResetSel();
    // The overview opens only for texts that together exceed the limit; one left open by an
    // earlier run of the same pair is kept and set up again.
    if (!m_pOverview && oldText.LinesInDoc() + newText.LinesInDoc() > kOverviewLines)
        OpenOverview();
    if (m_pOverview)
        m_pOverview->Setup(m_pOldView, m_nDeletedColor, m_pNewView, m_nInsertedColor, m_pCompare.get());
    Arrange();
    m_pOldView->update();
    m_pNewView->update();
    if (QMdiSubWindow* frame = TaveroCompareModeNs::FrameOf(m_pOldView))
        m_frame.GetMdiArea()->setActiveSubWindow(frame);
    m_pOldView->GotoLineCol(0, 0, 1, 0);
    m_pNewView->GotoLineCol(0, 0, 1, 0);
}

void TaveroCompareMode::Prepare(const Choice& choice)
{
    m_pOldDoc = choice.oldDoc;
    m_pNewDoc = choice.newDoc;
    m_pOldView = m_pOldDoc->GetFirstEditView();
    m_pNewView = m_pNewDoc->GetFirstEditView();
    m_nDeletedColor = TaveroCompareModeNs::Complement(choice.deleted);
    m_nInsertedColor = TaveroCompareModeNs::Complement(choice.inserted);
    PlaceSideBySide();
    for (TaveroDoc* doc : {m_pOldDoc, m_pNewDoc}) {
        doc->GetBase().ActivateSyntaxColor(choice.retain ? 1 : 0);
        doc->GetBase().Marks().ClearLineMarks();
    }
    m_pOldView->GotoLineCol(0, 0, 1, 0);
    m_pNewView->GotoLineCol(0, 0, 1, 0);
    m_pOldView->SetLineMarkColor(m_nDeletedColor, 1);
    m_pNewView->SetLineMarkColor(m_nInsertedColor, 2);
}

void TaveroCompareMode::PlaceSideBySide()
{
    QMdiArea* area = m_frame.GetMdiArea();
    QMdiSubWindow* oldFrame = TaveroCompareModeNs::FrameOf(m_pOldView);
    QMdiSubWindow* newFrame = TaveroCompareModeNs::FrameOf(m_pNewView);
    if (!area || !oldFrame || !newFrame)
        return;
    const QSize client = area->viewport()->size();
    const int width = client.width() / 2 - 2;
    const int height = client.height() - 30;
    // The windows leave the maximised or minimised state first, so that the geometry below applies
    // to them.
    oldFrame->showNormal();
    newFrame->showNormal();
    oldFrame->setGeometry(0, 0, width, height);
    newFrame->setGeometry(width, 0, width, height);
    newFrame->raise();
    oldFrame->raise();
}

// With null the mode ends unconditionally; with a view it ends only when that view is one of the
// pair. The closing view and its document are left untouched, and only the other side is restored.
void TaveroCompareMode::End(TaveroView* closing)
{
    if (!m_pCompare || (closing && closing != m_pOldView && closing != m_pNewView))
        return;
    // Must run while the document pointers are still set, since they lead to the listeners.
    ListenToLines(false);
    const auto restore = [closing](TaveroView* view, TaveroDoc* doc, int syntax) {
        if (!view || view == closing)
            return;
        doc->GetBase().Marks().ClearLineMarks();
        doc->GetBase().ActivateSyntaxColor(syntax);
        view->ResetLineMarkColor();
    };
    restore(m_pOldView, m_pOldDoc, m_nOldSyntax);
    restore(m_pNewView, m_pNewDoc, m_nNewSyntax);
    m_pOldDoc = m_pNewDoc = nullptr;
    m_pOldView = m_pNewView = nullptr;
    CloseOverview(true);
    // Comes last because the overview was given this pointer in Setup and is detached from it by
    // CloseOverview.
    m_pCompare.reset();
}

void TaveroCompareMode::ListenToLines(bool on)
{
    const auto listen = [this, on](TaveroDoc* doc, int side) {
        if (!doc)
            return;
        if (!on) {
            doc->GetBase().SetLineMoveListener({});
            return;
        }
        // Edits shift line numbers, and passing the shift on with its side keeps the partner lines
        // valid without a new comparison.
        doc->GetBase().SetLineMoveListener([this, side](std::int64_t line, std::int64_t delta) {
            if (m_pCompare)
                m_pCompare->MoveLines(line, delta, side);
        });
    };
    listen(m_pOldDoc, 1);
    listen(m_pNewDoc, 2);
}

// A single remaining window gets the whole area. Otherwise the overview takes an eighth on the
// left and the texts share the rest: of 1600 pixels 200 go to the overview and 700 to each text,
// at 200 and 900.
void TaveroCompareMode::Arrange()
{
    QMdiArea* area = m_frame.GetMdiArea();
    QMdiSubWindow* oldFrame = TaveroCompareModeNs::FrameOf(m_pOldView);
    QMdiSubWindow* newFrame = TaveroCompareModeNs::FrameOf(m_pNewView);
    if (!area || (!oldFrame && !newFrame))
        return;
    const QSize client = area->viewport()->size();
    if (!oldFrame || !newFrame) {
        (oldFrame ? oldFrame : newFrame)->setGeometry(0, 0, client.width(), client.height());
        return;
    }
    int left = 0;
    int width = client.width() / 2 - 1;
    if (QWidget* overviewFrame = m_pOverviewFrame ? m_pOverviewFrame->GetWidget() : nullptr) {
        const int overview = client.width() / 8;
        overviewFrame->setGeometry(0, 0, overview, client.height());
        left = overview;
        width = (client.width() - overview) / 2;
    }
    oldFrame->setGeometry(left, 0, width, client.height());
    newFrame->setGeometry(left + width, 0, width, client.height());
}

void TaveroCompareMode::Follow(TaveroView* from, std::int64_t line)
{
    if (!m_pCompare || m_bFollowing)
        return;
    const int side = from == m_pOldView ? 1 : (from == m_pNewView ? 2 : 0);
    if (side == 0)
        return;
    const std::int64_t partner = m_pCompare->GetPartnerLine(line, side, 0);
    if (partner >= 0) {
        // Moving the other caret can report back through OnCaretLine; the flag stops that call
        // from moving the first view in turn.
        m_bFollowing = true;
        (side == 1 ? m_pNewView : m_pOldView)->GotoLineCol(partner, 0, 1, 0);
        m_bFollowing = false;
    }
    if (m_pOverview)
        m_pOverview->Refresh(false);
}

void TaveroCompareMode::OnCaretLine(TaveroView* view)
{
    if (view)
        Follow(view, view->GetCurrentLine(nullptr));
}

void TaveroCompareMode::OnScroll(TaveroView* view)
{
    // Scrolling is coupled only while the overview is open; without it the views follow each other
    // by caret alone.
    if (!m_pCompare || !m_pOverview || m_bFollowing || (view != m_pOldView && view != m_pNewView))
        return;
    const int side = view == m_pOldView ? 1 : 2;
    TaveroView* other = side == 1 ? m_pNewView : m_pOldView;
    const std::int64_t partner = m_pCompare->GetPartnerLine(view->GetFirstVisibleLine(), side, 1);
    if (partner >= 0) {
        m_bFollowing = true;
        other->LineScroll(partner - other->GetFirstVisibleLine(), 0, 1, 0);
        m_bFollowing = false;
    }
    m_pOverview->Refresh(false);
}

// Each step depends on the one before, so a failure leaves the remaining pointers null and the
// comparison goes on without an overview.
void TaveroCompareMode::OpenOverview()
{
    Tavero* app = Tavero::GetTavero();
    KxCompDocTemplate* overviews = app ? app->GetCompareTemplate() : nullptr;
    m_pOverviewDoc = overviews ? overviews->OpenOverview(m_frame) : nullptr;
    m_pOverview = m_pOverviewDoc ? m_pOverviewDoc->GetCompView() : nullptr;
    m_pOverviewFrame = m_pOverview ? dynamic_cast<KxCompFrame*>(m_pOverview->GetParentFrame()) : nullptr;
}

// A given frame that is not the current overview's is ignored. With closing false the overview is
// only detached and forgotten, and its document is not closed from here.
void TaveroCompareMode::CloseOverview(bool closing, const KxCompFrame* frame)
{
    if (!m_pOverviewDoc || (frame && frame != m_pOverviewFrame))
        return;
    // Forgotten before the document closes: its frame, on its way, tells this mode again.
    KxCompDoc* doc = m_pOverviewDoc;
    KxCompView* view = m_pOverview;
    m_pOverviewDoc = nullptr;
    m_pOverview = nullptr;
    m_pOverviewFrame = nullptr;
    if (view)
        view->Detach();
    Tavero* app = Tavero::GetTavero();
    if (closing && app && app->GetCompareTemplate())
        app->GetCompareTemplate()->CloseDocument(doc);
}
} // namespace tavero
