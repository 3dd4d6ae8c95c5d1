#pragma once
// KxLineDefDialog: "Linie / Gerade definieren" (template 22590), the modeless sub-dialog with which a task lets the
// user define one line of a construction: a polyline of the project, a straight from point A to point E (turned
// about A by a rotation), or a straight through A with a bearing; with a parallel distance (right of the line's
// direction positive), typed or taken from a clicked point. The owner task forwards the view's clicks and its
// drawing while it is open. The dialog never changes the project: OK builds the line and sends the end message
// (1045) to the owner, which takes the line (TakeLine) and the parallel distance (GetParallel) and deletes the
// dialog; cancel sends the end message without a line. Nothing in it belongs to one particular construction.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"
#include "linecons/KxLineDefLine.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxDatum;
class KxLineDefReduction;

class KxLineDefDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22590,
        kPolyline = 22591,
        kStraight = 22592,
        kBearingStraight = 22593,
        kLines = 22594,
        kStart = 22595,
        kEnd = 22596,
        kBearing = 22597,
        kStartLabel = 22598,
        kEndLabel = 22599,
        kParallel = 22600,
        kRotationLabel = 22601,
        kRotation = 22602,
        kReduceMark = 22589,
    };
    /// The line index handed back for the two kinds of straight.
    static constexpr std::int64_t kStraightIndex = -1;
    static constexpr std::int64_t kBearingIndex = -2;

    /// view: the parent window (the plan view); owner: the task that gets the end message; position: the screen
    /// position of the top left corner; current: the line defined before (copied; null none) with its line index
    /// (a polyline's project index, kStraightIndex, kBearingIndex) and, for a turned straight, its end point E;
    /// number: the line's number in the caption and the preview (0 none); parallel: the parallel distance can be
    /// given; reduction: distances go through the reference system when `reduce` (not owned, may be null).
    KxLineDefDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* base,
                    const KxLineDefLine* current, std::int64_t lineIndex, int number, std::int64_t endPoint,
                    bool parallel, KxLineDefReduction* reduction, bool reduce, double parallelDistance);
    ~KxLineDefDialog() override;

    /// Hands the line over with its line index and, when asked, its end point index E; null after a cancel or
    /// when taken before.
    std::unique_ptr<KxLineDefLine> TakeLine(std::int64_t* lineIndex, std::int64_t* endPoint);
    /// The parallel distance as typed (not reduced).
    double GetParallel() const;
    /// 0 polyline, 1 straight from A to E, 2 straight through A with a bearing.
    int GetMode() const { return m_nMode; }
    /// The cursor the rubber band runs to from A; unset while none is shown.
    std::optional<KxPoint> GetRubberEnd() const { return m_rubber; }
    std::int64_t GetStartIndex() const { return m_nStart; }
    std::int64_t GetEndIndex() const { return m_nEnd; }
    /// The line as the fields give it now; null when they give none.
    std::unique_ptr<KxLineDefLine> MakeLine() const;
    /// The signed offset of the parallel point from the line, into the observation horizon with the reduction; 0
    /// without a line or a parallel point.
    double ParallelThroughPoint() const;

    /// Draws the line through its vertices (closed: back to its start) with the selected pen.
    static void DrawLine(const KxLineDefLine& line, kxw::DC* dc, double pixelX, double orgX, double pixelY,
                         double orgY);
    /// Writes the number at the middle of the line (Arial, 8 points at the screen's resolution times factor).
    static void DrawLineNumber(const KxLineDefLine& line, int number, kxw::DC* dc, double pixelX, double orgX,
                               double pixelY, double orgY, std::uint32_t colour, double factor);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// OK: builds the line and ends; beeps and stays open when the fields give none.
    void OnOK() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    void OnModeClicked();
    void SetLineMode(int mode);
    void OnLineSelected();
    void OnStartChanged();
    void OnEndChanged();
    void OnBearingChanged();
    void OnRotationChanged();
    void OnFocusField();
    void RefreshPreview();
    void SelectLine(std::int64_t line);
    void FillLines();
    void SetUpCurrent();
    std::int64_t LookUp(std::int64_t index, unsigned id) const;
    double ReducedParallel() const;
    QString PointName(std::int64_t index) const;
    double RotationGon() const;
    double BearingGon() const;
    /// The dotted band from A to the cursor while E or the bearing is being given (plan position; unset: erased).
    void TrackRubberBand(const std::optional<KxPoint>& cursor);
    void EraseRubberBand();
    void DrawRubberBand(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour);
    void OnActivationLost(const kxw::Wnd* other) override;

    QPoint m_position;
    std::unique_ptr<KxLineDefLine> m_line;
    int m_nMode = 1;
    std::int64_t m_nLineIndex = 0;
    int m_nNumber = 0;
    std::int64_t m_nGivenEnd = -1;
    bool m_bParallel = true;
    std::int64_t m_nStart = -1;
    std::int64_t m_nEnd = -1;
    std::int64_t m_nParallelPoint = -1;
    QString m_parallelText;
    KxLineDefReduction* m_pReduction = nullptr;
    bool m_bReduce = false;
    bool m_bTaken = false;
    /// The change handlers wait for the end of OnInitDialog.
    bool m_bReady = false;
    std::optional<KxPoint> m_rubber;
    /// One-shot: the next mouse move after moving or sizing the dialog or after losing the activation draws no band.
    bool m_bSkipBand = false;
};
