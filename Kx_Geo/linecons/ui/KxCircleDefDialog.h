#pragma once
// KxCircleDefDialog: "Kreis definieren" (template 22610) computes one circle from points of the project in one of six
// kinds (KxCircleDef). It works in two roles:
//   - as a task of its own (SetTaskID with an identifier above 2): the user computes a circle, may write its report
//     ("&Protokoll") and add the centre as a new point ("&Mittelpunkt..."); OK hands the plane circle's alignment
//     element over to the alignment sink when one is installed, then ends the task;
//   - as the sub-dialog of an intersection: without the kind in space and without a report; OK sends the end
//     message (1045) to its owner, which reads GetCircle, GetRadius and GetReductionHeight and deletes it; cancel
//     hands over no circle.
// The owner forwards the view's clicks and its drawing while it is open. Settings "TASK" and "LIST" of
// "CircleDefDialog" (saved on OK only).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "linecons/KxCircleDef.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class KxLineDefReduction;

class KxCircleDefDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22610,
        kKind = 22611,
        kRow1Label = 22612,
        kRow1 = 22613,
        kRow1X = 22614,
        kRow1Y = 22615,
        kRow2Label = 22616,
        kRow2 = 22617,
        kTangent = 22618,
        kRow2X = 22619,
        kRow2Y = 22620,
        kRow3Label = 22621,
        kRow3 = 22622,
        kRow3X = 22623,
        kRow3Y = 22624,
        kCompute = 22625,
        kRadius = 22626,
        kCentreX = 22627,
        kCentreY = 22628,
        kAddCentre = 22629,
        kReduce = 22630,
        kDefinition = 22631,
        kReport = 22575,
    };
    /// The identifier a sub-dialog marks itself with; a task of its own gets one above it.
    static constexpr unsigned kSubDialogID = 2;

    /// The plane circle's alignment element for the project's alignments (installed by the program where the
    /// alignment library is reachable); 1 when added.
    using AlignmentSink = std::function<int(KxProject& project, const KxCircleDef::Alignment& alignment)>;
    static void SetAlignmentSink(AlignmentSink sink);

    /// view: the plan view (the parent); owner: the task that gets the end message (null: the view); position: the
    /// screen position of the top left corner; spaceOffered: the kind in space is offered; listAllowed: reports are
    /// allowed; number: the circle's number in the caption (0 none); ownReduction: the dialog takes the project's
    /// reference system and offers its reduction itself (a task of its own), else `reduction` and `reduce` are the
    /// owner's and cannot be changed here.
    KxCircleDefDialog(kxw::Wnd* view, kxw::Wnd* owner, KxCoorBase* base, const QPoint& position, bool spaceOffered,
                      bool listAllowed, int number, bool ownReduction, KxLineDefReduction* reduction, bool reduce);
    ~KxCircleDefDialog() override;

    /// The state (0 none, 3 plane, 7 in space); when not 0 the centre is written.
    int GetCircle(double* x, double* y, double* z) const;
    double GetRadius() const { return m_circle.radius; }
    double GetReductionHeight() const { return m_circle.reductionHeight; }
    const KxCircleDef::Circle& GetResult() const { return m_circle; }
    KxCircleDef::Kind GetKind() const { return KxCircleDef::Kind(m_nKind); }

    bool OnInitDialog() override;
    /// Computes when there is no result yet (or it is still to be reported); beeps and stays open without one.
    void OnOK() override;
    /// Hands over no circle.
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Berechnen".
    void OnCompute();
    /// A kind chosen in the list.
    void OnModeChanged();
    /// The circle polygon Draw draws (device points; the last closes it): semi-axis r along the azimuth, r · cos
    /// zenith across it, 8 to 400 chords.
    QPolygon CirclePolygon(double pixelX, double orgX, double pixelY, double orgY) const;

    KXW_DECLARE_MAP();

private:
    void OnAddCentre();
    void OnDefineDatum();
    void OnReductionClicked();
    void ClearResult();
    void RefreshPointInfo();
    void OnFocusField();
    /// The row's point: its index kept while the point's name equals the row text, else looked up by the text.
    std::optional<KxCircleDef::Point> ResolvePoint(int row);
    KxCircleDef::Input ReadInput();
    void ShowResult();
    void WriteReport(const KxCircleDef::Input& input);
    void StoreAlignment();
    void EnableReport();
    void Enable(unsigned id, bool on);
    QString RowText(int row) const;
    static unsigned RowId(int row);

    QPoint m_position;
    KxCircleDef::Circle m_circle;
    bool m_bSpaceOffered = false;
    bool m_bListAllowed = false;
    int m_nNumber = 0;
    bool m_bOwnReduction = false;
    int m_nKind = -1;
    int m_nTask = 1;
    int m_nList = 0;
    bool m_bReported = false;
    bool m_bReduce = false;
    std::array<std::int64_t, 3> m_index{-1, -1, -1};
    std::unique_ptr<KxLineDefReduction> m_pOwnReduction;
    KxLineDefReduction* m_pReduction = nullptr;
    KxDialogFeedback m_feedback;
};
