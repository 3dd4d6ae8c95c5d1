#pragma once
// KxMainView: the main plan view of a project window (right pane): a KxCoorView with what the project window uses
// of it: ending the running task before an edit, preparing the task's drawing, and the texts of the window's
// status panes.
//
// UI thread only.

#include "project/ui/KxCoorView.h"

#include <QString>

class KxMainView : public KxCoorView
{
public:
    KxMainView();
    ~KxMainView() override;

    /// Ends the running task; 1 when none is left running.
    int ClearTask();
    /// Repaints for the running task's drawing.
    void PrepareTaskDraw(int mode, const KxRect* rect);
    /// The text of the active item (status pane 1).
    QString GetActiveText();
    /// The text of the last result (status pane 2).
    QString GetResultText() const { return m_strResult; }

    // Drawing and the overview

    /// The plan with the drawing flag set; an overview that wanted to draw meanwhile is repainted afterwards.
    void OnDraw(QPainter& painter, const QRect& invalid) override;

private:
    QString m_strResult;
};
