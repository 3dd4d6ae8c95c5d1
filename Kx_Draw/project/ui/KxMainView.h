#pragma once
// KxMainView: the main plan view of a project window (right pane). So far what the project window uses of it:
// refreshing, ending the running task before an edit, preparing the task's drawing, and the texts of the
// window's status panes.
//
// UI thread only.

#include "framework/KxDocView.h"
#include "platform/KxWnd.h"

#include <QString>

class KxCoorBase;
class KxRect;

class KxMainView : public kxw::Wnd, public KxDocView
{
public:
    KxMainView();
    ~KxMainView() override;

    /// Creates the view as a child of `parent` for the project.
    bool CreateView(kxw::Wnd* parent, int id, KxCoorBase* base);
    KxCoorBase* GetBase() const { return m_pBase; }
    /// The project window that holds the pane.
    kxw::Wnd* GetParentFrame() const override { return GetParent(); }

    /// A change of the project: RefreshView with the hint.
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;
    /// Repaints the view after a change of the kind `hint`.
    void RefreshView(long hint, int flag, const KxRect* rect);
    /// Ends the running task; 1 when none is left running.
    int ClearTask();
    /// Repaints for the running task's drawing.
    void PrepareTaskDraw(int mode, const KxRect* rect);
    /// The text of the active item (status pane 1).
    QString GetActiveText();
    /// The text of the last result (status pane 2).
    QString GetResultText() const { return m_strResult; }

private:
    KxCoorBase* m_pBase = nullptr;
    QString m_strResult;
};
