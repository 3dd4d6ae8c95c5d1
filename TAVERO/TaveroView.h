#pragma once
// TaveroView: the editor view of one document of the editor program, on the engine's view (KxEditView). It shows
// the document's text buffer, tells the document after every edit (so that its title shows the modified state) and
// lives in its child frame, which owns it.
//
// UI thread only.

#include "editor/ui/KxEditView.h"

#include <QString>

class ChildFrame;
class TaveroDoc;

class TaveroView : public KxEditView
{
public:
    explicit TaveroView(TaveroDoc& doc);
    ~TaveroView() override;

    TaveroDoc* GetTaveroDoc() const;
    ChildFrame* GetChildFrame() const;

    /// Prepares the window on the text once the document was loaded.
    void OnInitialUpdate() override;
    void UpdateViews(int64 hint) override;

    /// The frame shows the document's title.
    void ShowTitle(const QString& title);
    /// The frame maximised and active, the view focused (before the question whether to save).
    void ActivateMaximised();
};
