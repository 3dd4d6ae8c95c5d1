#pragma once
// tavero::TaveroCompareMode: the comparison of two open documents that the main frame keeps. The old file stands
// left, the new file right, each in its first view; deleted lines are marked in the old text, inserted ones in
// the new text, in the complements of the chosen colours (the views invert their marked lines). While it runs,
// moving the caret to a paired line moves the other view to its partner, edits keep the pairs in step (the
// texts' line-move listeners), and closing a compared view ends it and gives the other text back its marks and
// colouring. With more than 80 line ends together an overview window stands left of the two views: a document of
// the application's overview template (KxCompDoc in a KxCompFrame, shown by a KxCompView).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxFileCompare;
class KxCompDoc;
class KxCompFrame;
class KxCompView;
class TaveroDoc;
class TaveroView;

namespace tavero
{
class CMainFrame;

class TaveroCompareMode
{
public:
    /// Together the two texts need more line ends than this for an overview.
    static constexpr std::int64_t kOverviewLines = 80;

    TaveroCompareMode(CMainFrame& frame, KxFeedback& feedback);
    ~TaveroCompareMode();

    bool IsRunning() const { return m_pCompare != nullptr; }
    /// Starts a comparison: with the dialog on the pair it proposes (stops unless it ends with OK), without it on
    /// the given documents with the stored options.
    void Start(bool withDialog, TaveroDoc* oldDoc = nullptr, TaveroDoc* newDoc = nullptr);
    /// Ends the comparison for a view (a view that is not compared changes nothing), for all without one.
    void End(TaveroView* closing);
    /// Places the compared frames (and the overview) in the client area.
    void Arrange();
    /// Message 1052 of a view: the other view goes to the partner of its caret line.
    void OnCaretLine(TaveroView* view);
    /// Message 1050 of a view: the other view scrolls to the nearest partner of its first visible line.
    void OnScroll(TaveroView* view);
    /// Forgets the overview (its view detached from the comparison), closing its document when asked; `frame`, when
    /// given, is an overview frame that goes, and only that one is forgotten.
    void CloseOverview(bool closing, const KxCompFrame* frame = nullptr);

    KxFileCompare* GetCompare() const { return m_pCompare.get(); }
    TaveroDoc* GetOldDoc() const { return m_pOldDoc; }
    TaveroDoc* GetNewDoc() const { return m_pNewDoc; }
    TaveroView* GetOldView() const { return m_pOldView; }
    TaveroView* GetNewView() const { return m_pNewView; }
    KxCompView* GetOverview() const { return m_pOverview; }
    KxCompDoc* GetOverviewDoc() const { return m_pOverviewDoc; }
    KxCompFrame* GetOverviewFrame() const { return m_pOverviewFrame; }

private:
    struct Choice;
    bool Choose(bool withDialog, TaveroDoc* oldDoc, TaveroDoc* newDoc, Choice& choice);
    void Prepare(const Choice& choice);
    void PlaceSideBySide();
    void Follow(TaveroView* from, std::int64_t line);
    void OpenOverview();
    void ListenToLines(bool on);

    CMainFrame& m_frame;
    KxFeedback& m_feedback;
    std::unique_ptr<KxFileCompare> m_pCompare;
    TaveroDoc* m_pOldDoc = nullptr;
    TaveroView* m_pOldView = nullptr;
    int m_nOldSyntax = 0;
    TaveroDoc* m_pNewDoc = nullptr;
    TaveroView* m_pNewView = nullptr;
    int m_nNewSyntax = 0;
    KxCompView* m_pOverview = nullptr;
    KxCompFrame* m_pOverviewFrame = nullptr;
    KxCompDoc* m_pOverviewDoc = nullptr;
    std::uint32_t m_nDeletedColor = 0;
    std::uint32_t m_nInsertedColor = 0;
    bool m_bFollowing = false;
};
} // namespace tavero
