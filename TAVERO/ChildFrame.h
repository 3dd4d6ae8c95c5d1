#pragma once
// ChildFrame: the MDI child window around the editor view of one document. On its first activation it opens in
// normal size while several files are opened at once, maximised when its document is the only one, else as asked.
// Its close box closes the document through the text template (which asks about changes first). When it goes while
// at most two documents are open, the main frame's scroll coupling ends.
//
// The frame owns its view and deletes itself when its window is destroyed. UI thread only.

#include "framework/ui/KxMDIChildWnd.h"

#include <memory>

class TaveroDoc;
class TaveroView;

namespace tavero
{
class CMainFrame;
}

class ChildFrame : public KxMDIChildWnd
{
public:
    ChildFrame();
    ~ChildFrame() override;

    /// Makes the view of the document and the child window in the main frame; false when it cannot be made (the
    /// object is then deleted).
    static ChildFrame* Make(tavero::CMainFrame& mainFrame, TaveroDoc& doc);

    TaveroView* GetView() const { return m_pView.get(); }
    TaveroDoc* GetDocument() const { return m_pDoc; }

    /// Shows the window: the state of the first activation (see the class), then the platform's activation.
    void ActivateFrame(int showState = -1);
    /// The show state of an activation: the first one takes normal (several files loading), maximised (the only
    /// document) or the state asked for; later ones the state asked for.
    static int ChooseShowState(bool firstActivation, bool multiLoad, int docCount, int asked);

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void OnClose();

    TaveroDoc* m_pDoc = nullptr;
    std::unique_ptr<TaveroView> m_pView;
    bool m_bNotActivated = true;
};
