#pragma once
// KxDocView: what a document knows of one of its views - the view is told about changes (OnUpdate) and names
// the frame window that holds it. A view class (a window) derives from it besides its window base; the
// document keeps the views it was given in their order and forgets a view that is destroyed.
//
// UI thread only.

class KxDocument;

namespace kxw
{
class Wnd;
}

class KxDocView
{
public:
    KxDocView() = default;
    virtual ~KxDocView();
    KxDocView(const KxDocView&) = delete;
    KxDocView& operator=(const KxDocView&) = delete;

    /// The document the view shows, or null before it was added to one.
    KxDocument* GetDocument() const { return m_pDocument; }
    /// A change of the document (hint and hint object as the sender passed them); nothing in the base.
    virtual void OnUpdate(KxDocView* sender, long hint, void* hintObject);
    /// The frame window that holds the view; null in the base.
    virtual kxw::Wnd* GetParentFrame() const { return nullptr; }

private:
    friend class KxDocument;
    KxDocument* m_pDocument = nullptr;
};
