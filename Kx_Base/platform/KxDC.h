#pragma once
// kxw::DC: a device context (the CDC role) over a QPainter, for the suite's owner-drawn controls.
//
// It keeps GDI's state and conventions, so that drawing code written against the design reads as it
// does there: a text colour, a background colour and a text alignment used by ExtTextOut, a selected
// pen, brush and font, a current position for MoveTo/LineTo. Rectangles are GDI rectangles: left and top
// inside, right and bottom outside (QRect(left, top, right - left, bottom - top)); a rectangle with no
// width or height draws nothing. LineTo draws up to its end point but not the end point itself.
//
// The drawing primitives are virtual: kxw::RecordingDC (testsupport/KxRecordingDC.h) records them for
// tests instead of painting. A DC without painter keeps its state and draws nothing.
//
// System colours: GetSysColor(COLOR_xxx) answers from the application palette.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace kxw
{
// Text alignment (SetTextAlign): horizontal reference point and vertical reference point.
inline constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_HORIZONTAL_MASK = 6;
inline constexpr unsigned TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24, TA_VERTICAL_MASK = 24;
// ExtTextOut options: fill the rectangle with the background colour; clip the text to the rectangle.
inline constexpr unsigned ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4;
// Background modes (SetBkMode): text and hatches leave the background, or fill it with the background colour.
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;

// System colour indices (GetSysColor).
inline constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14,
                     COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18,
                     COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22;

/// The colour of a system colour index from the application palette (black for an unknown index).
QColor GetSysColor(int index);

class DC
{
public:
    /// A DC drawing with painter (null: state only, nothing is drawn). The painter stays the caller's.
    explicit DC(QPainter* painter = nullptr);
    virtual ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // ---- state (each setter answers the previous value) --------------------------------------------
    QColor SetTextColor(const QColor& color);
    QColor GetTextColor() const { return m_textColor; }
    QColor SetBkColor(const QColor& color);
    QColor GetBkColor() const { return m_bkColor; }
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const { return m_textAlign; }
    QPen SelectPen(const QPen& pen);
    QPen GetPen() const { return m_pen; }
    /// The selected pen without a copy, for drawing code that looks at it per primitive.
    const QPen& SelectedPen() const { return m_pen; }
    /// The brush of filled shapes; kept as state for the drawing code that fills.
    QBrush SelectBrush(const QBrush& brush);
    QBrush GetBrush() const { return m_brush; }
    QFont SelectFont(const QFont& font);
    QFont GetFont() const { return m_font; }
    QPoint MoveTo(QPoint point);
    QPoint MoveTo(int x, int y) { return MoveTo(QPoint(x, y)); }
    QPoint GetCurrentPosition() const { return m_position; }
    /// TRANSPARENT or OPAQUE (the start, as GDI); only callers that fill behind their text ask it.
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    /// Direction of text written by ExtTextOut, in tenths of a degree counter-clockwise (the font's
    /// escapement); the text turns around its reference point.
    int SetTextEscapement(int tenths);
    int GetTextEscapement() const { return m_escapement; }
    /// The colour of the stock DC brush (GDI's DC_BRUSH), with which symbols and area fills are filled.
    QColor SetDCBrushColor(const QColor& color);
    QColor GetDCBrushColor() const { return m_dcBrushColor; }
    /// True when the DC draws somewhere (the window-system handle of GDI): a painter, or a recording DC.
    virtual bool HasHandle() const { return m_painter != nullptr; }
    /// True when the painter draws on a paged device (a printer or a PDF file).
    bool IsPrinting() const;
    /// The painter drawn with, or null for a DC that keeps state only.
    QPainter* GetPainter() const { return m_painter; }

    // ---- drawing --------------------------------------------------------------------------------------
    /// Draws with the selected pen from the current position to point (excluded) and moves there.
    void LineTo(QPoint point);
    void LineTo(int x, int y) { LineTo(QPoint(x, y)); }
    /// Fills the rectangle with the colour (the background colour is set to it, as MFC does).
    void FillSolidRect(const QRect& rect, const QColor& color);
    /// Writes text at (x, y) by the text alignment in the text colour; ETO_OPAQUE fills rect with the
    /// background colour first, ETO_CLIPPED keeps the text inside rect.
    void ExtTextOut(int x, int y, unsigned options, const QRect& rect, const QString& text);
    /// Width and height of the text in the selected font (pixels).
    virtual QSize GetTextExtent(const QString& text) const;
    /// Fills the polygon (closed back to its first point) with the colour, without outline; pixels whose
    /// centres lie inside by the fill rule are filled.
    void FillPolygon(const QPolygon& points, const QColor& color, Qt::FillRule rule = Qt::OddEvenFill);

    // ---- GDI shapes: filled with the selected brush, outlined with the selected pen -------------------
    /// The closed polygon (GDI Polygon, alternate filling).
    void Polygon(const QPolygon& points);
    /// The pen through the points; the last point is left out as by LineTo, the current position stays
    /// (GDI Polyline).
    void Polyline(const QPolygon& points);
    /// The ellipse inscribed in the GDI rectangle (right and bottom outside).
    void Ellipse(const QRect& rect);
    /// The arc of the ellipse in the rectangle, counter-clockwise on the screen from the direction of
    /// start to the direction of end (both seen from the rectangle's centre); equal directions give the
    /// whole ellipse. Pie fills the sector closed by the two radii.
    void Arc(const QRect& rect, QPoint start, QPoint end);
    void Pie(const QRect& rect, QPoint start, QPoint end);
    /// Start and span (sixteenths of a degree, counter-clockwise) of the arc from the direction of start
    /// to that of end in the rectangle, as QPainter's drawArc takes them.
    static void ArcAngles(const QRect& rect, QPoint start, QPoint end, int* startAngle, int* spanAngle);

protected:
    /// The shapes; Kind tells an arc from a pie.
    enum class ArcKind { Arc, Pie };
    virtual void DrawShapePolygon(const QPolygon& points);
    virtual void DrawShapePolyline(const QPolygon& points);
    virtual void DrawShapeEllipse(const QRect& rect);
    virtual void DrawShapeArc(ArcKind kind, const QRect& rect, QPoint start, QPoint end);

    /// The primitives; the DC has applied its state before it calls them.
    virtual void DrawLine(QPoint from, QPoint to);
    virtual void FillRect(const QRect& rect, const QColor& color);
    /// Text whose reference point (left, top) has been worked out from the alignment already.
    virtual void DrawText(QPoint topLeft, unsigned options, const QRect& rect, const QString& text);
    /// Distance from the top of a text cell to its base line in the selected font.
    virtual int Ascent() const;
    virtual void DrawPolygon(const QPolygon& points, const QColor& color, Qt::FillRule rule);

private:
    QPainter* m_painter = nullptr;
    QColor m_textColor = Qt::black;
    QColor m_bkColor = Qt::white;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
    QPen m_pen;
    QBrush m_brush;
    QColor m_dcBrushColor = Qt::white;
    QFont m_font;
    QPoint m_position;
    int m_bkMode = OPAQUE;
    int m_escapement = 0;
    QPoint m_textOrigin; ///< reference point of the text being written (the pivot of an escapement)
};
} // namespace kxw
