#pragma once
// KxCompView: the overview of a running file comparison, a narrow window left of the two compared views. Both
// files are drawn as vertical bars scaled to the longer one, with a line across a bar for every line without
// partner (in the colours chosen for deleted and inserted lines), the area each view shows (light cyan) and a red
// triangle at each caret line. A click on or beside a bar moves that file's view to the line (the other view to
// its partner), dragging a visible area scrolls, dragging a triangle moves the caret, and the wheel over a bar
// moves the caret by a hundredth of the file per step.
//
// The view of the overview document (KxCompDoc) in its frame (KxCompFrame), made through the overview template.
// It is unarmed after its initial update and draws only once Setup armed it and until Detach. UI thread only.

#include "framework/KxDocView.h"

#include <QCursor>
#include <QRect>
#include <QWidget>
#include <cstdint>

class KxFileCompare;
class TaveroView;

class KxCompView : public QWidget, public KxDocView
{
public:
    explicit KxCompView(kxw::Wnd* frame = nullptr);
    ~KxCompView() override;

    kxw::Wnd* GetParentFrame() const override { return m_pFrame; }
    /// After the window is made: unarmed, the two cursors loaded.
    void OnInitialUpdate();
    bool IsArmed() const { return m_bArmed; }

    /// Starts showing a comparison; the colours are the complements the views use, the bars show the originals.
    void Setup(TaveroView* oldView, std::uint32_t oldColor, TaveroView* newView, std::uint32_t newColor,
               KxFileCompare* compare);
    /// Repaints after caret or scroll changes (whole: the whole window); nothing when neither changed.
    void Refresh(bool whole);
    /// Forgets the comparison; the view then draws nothing.
    void Detach();

    /// What lies under a point: 1 old visible area, 2 new visible area, 3 old caret marker, 4 new caret marker, 0
    /// nothing.
    int HitTest(QPoint point) const;
    /// The line of a bar at a height.
    std::int64_t LineAt(int y) const;
    /// The left edges and the width of the bars (after a paint or a resize).
    int OldLeft() const { return m_oldLeft; }
    int NewLeft() const { return m_newLeft; }
    int BarWidth() const { return m_barWidth; }
    int Top() const { return m_top; }
    double Scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Measure();
    void ReadViews();
    int Y(std::int64_t line) const;
    QRect VisibleArea(int left, std::int64_t first, std::int64_t visible, std::int64_t count) const;
    QRect CaretArea(int left, std::int64_t caret) const;
    /// The side whose bar takes a click or a wheel step at x: 1, 2, or 0 for none.
    int BarAt(int x) const;
    void GotoLine(int side, std::int64_t line);
    void Drag(std::int64_t line);

    TaveroView* m_pOldView = nullptr;
    TaveroView* m_pNewView = nullptr;
    KxFileCompare* m_pCompare = nullptr;
    QColor m_oldColor;
    QColor m_newColor;
    int m_top = 0;
    int m_bottom = 0;
    int m_oldLeft = 0;
    int m_newLeft = 0;
    int m_barWidth = 0;
    std::int64_t m_oldLines = 1;
    std::int64_t m_newLines = 1;
    std::int64_t m_oldVisible = 0;
    std::int64_t m_newVisible = 0;
    std::int64_t m_oldCaret = -1;
    std::int64_t m_newCaret = -1;
    std::int64_t m_oldFirst = -1;
    std::int64_t m_newFirst = -1;
    std::int64_t m_lastDragLine = -1;
    int m_iMove = 0;
    double m_scale = 1.0;
    bool m_bForce = false;
    bool m_bArmed = false;
    kxw::Wnd* m_pFrame = nullptr;
    QCursor m_areaCursor;
    QCursor m_caretCursor;
};
