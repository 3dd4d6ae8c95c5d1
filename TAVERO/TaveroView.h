#pragma once
// TaveroView: the editor view of one document of the editor program. It shows the document's text buffer in the
// engine's editor window, tells the document after every edit (so that its title shows the modified state), and
// names the child frame that holds it.
//
// UI thread only.

#include "editor/ui/KxEditCore.h"
#include "framework/KxDocView.h"

#include <QString>

class ChildFrame;
class TaveroDoc;

class TaveroView : public KxEditCore, public KxDocView
{
public:
    explicit TaveroView(TaveroDoc& doc, QWidget* parent = nullptr);
    ~TaveroView() override;

    TaveroDoc* GetTaveroDoc() const;
    void SetFrame(ChildFrame* frame) { m_pFrame = frame; }
    kxw::Wnd* GetParentFrame() const override;
    ChildFrame* GetChildFrame() const { return m_pFrame; }

    /// Prepares the window on the text once the document was loaded (the caret at the start).
    void OnInitialUpdate();
    void UpdateViews(int64 line) override;
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;

    /// Whether saving may go on.
    bool QueryOnSave() { return true; }
    /// The per-document settings of the view are kept with the editor parameters; nothing to store here.
    void SaveDocSettings() {}
    /// The frame shows the document's title.
    void ShowTitle(const QString& title);
    /// The frame maximised and active, the view focused (before the question whether to save).
    void ActivateMaximised();

private:
    ChildFrame* m_pFrame = nullptr;
};
