#pragma once
// KxCompFrame: the narrow MDI child window "Overview" (string 30684) around the file compare's overview view,
// without minimise and maximise box, help id 30680. Its close box closes the overview document through its
// template; when the window goes, the main frame's compare mode forgets the overview (the comparison goes on
// without scroll following).
//
// The frame deletes itself when its window is destroyed; the view is its window's content. UI thread only.

#include "framework/ui/KxMDIChildWnd.h"

class KxCompDoc;
class KxCompView;

namespace tavero
{
class CMainFrame;
}

class KxCompFrame : public KxMDIChildWnd
{
public:
    static constexpr unsigned kHelpId = 30680;
    static constexpr unsigned kTitle = 30684;

    /// Makes the frame and the document's view in the main frame; null when the window cannot be made.
    static KxCompFrame* Make(tavero::CMainFrame& mainFrame, KxCompDoc& doc);

    KxCompView* GetView() const { return m_pView; }
    KxCompDoc* GetDocument() const { return m_pDoc; }

    KXW_DECLARE_MAP();

protected:
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    KxCompFrame();
    void OnClose();

    KxCompDoc* m_pDoc = nullptr;
    KxCompView* m_pView = nullptr; ///< owned by the window
};
