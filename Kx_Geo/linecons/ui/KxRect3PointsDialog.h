#pragma once
// KxRect3PointsDialog: "Rechteck durch 3 Punkte", the task that completes a rectangle from three measured corners.
// The corners come from point picks in the plan (into the row whose edit has the focus; three selected points with
// positions fill the rows at the start) or from typed coordinates; the list offers the seven solutions of
// KxRect3Points with the shifts ("Klaffen") of the measured points in millimetres and the new fourth corner. OK
// writes the points ("neu": a new point, "versch.": the picked point moved) and the closed polyline in one undo
// group (KxRect3PointsStore) and, when asked, the list "Geo.Rect3P"; when two corners would become one project
// point the message 22541 comes, nothing stays in the project and the dialog stays open. Settings "SOLNO", "LIST",
// "LNAME" of "KxRect3PointsDialog"; each start proposes the stored line name counted on once.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxRect3Points.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class KxObjectTypePreview;

class KxRect3PointsDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 22540;
    /// The controls of row 0 to 2 (points 1 to 3) are these plus 8 × row.
    static constexpr int kName = 22540;
    static constexpr int kEast = 22541;
    static constexpr int kNorth = 22542;
    static constexpr int kHeight = 22543;
    static constexpr int kShiftEast = 22544;
    static constexpr int kShiftNorth = 22545;
    static constexpr int kMoved = 22546;
    static constexpr int kNew = 22547;
    static constexpr int kRowStep = 8;
    static constexpr int kName4 = 22564;
    static constexpr int kEast4 = 22565;
    static constexpr int kNorth4 = 22566;
    static constexpr int kHeight4 = 22567;
    static constexpr int kNew4 = 22568;
    static constexpr int kSolutions = 22569;
    static constexpr int kLineName = 22512;
    static constexpr int kObjectType = 22513;
    static constexpr int kTypeText = 22514;
    static constexpr int kTypePicture = 22515;
    static constexpr int kList = 22532;

    KxRect3PointsDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxRect3PointsDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The rectangle of the last successful recompute; none while no solution is valid.
    const std::optional<KxRect3Points::Result>& GetResult() const { return m_result; }
    const tag_OBJINFO& GetObjInfo() const { return m_info; }

    KXW_DECLARE_MAP();

private:
    static int Id(int first, int row) { return first + kRowStep * row; }

    /// The point of the row's east and north texts; unset unless both hold text.
    KxPoint RowPoint(int row) const;
    bool IsMoved(int row) const { return IsDlgButtonChecked(Id(kMoved, row)) != 0; }
    /// The row (0 to 2) whose name, east, north or height edit has the task's focus; -1 when none.
    int FocusedRow() const;
    /// Writes the picked point's coordinates, height and stored name into the row.
    void FillRow(int row);
    void SetRowMoved(int row, bool moved);
    /// The name edits are read-only exactly while their row is "versch.".
    void RefreshReadOnly();
    void Recompute();
    void FillSolutions(const KxPoint points[3]);
    void ShowResult(const KxPoint points[3]);
    void ShowObjectType();
    /// Checks the names of points 1 to 4 and of the line; the focus goes to the first bad one.
    bool CheckNames();
    void WriteList(const KxPoint points[3]);
    void Enable(int id, bool on);

    void OnSolutionChange();
    void OnFocusEdit();
    void OnCoordsEdited(int row);
    void OnCoords0() { OnCoordsEdited(0); }
    void OnCoords1() { OnCoordsEdited(1); }
    void OnCoords2() { OnCoordsEdited(2); }
    void OnMovedClicked(int row);
    void OnMoved0() { OnMovedClicked(0); }
    void OnMoved1() { OnMovedClicked(1); }
    void OnMoved2() { OnMovedClicked(2); }
    void OnNewClicked(int row);
    void OnNew0() { OnNewClicked(0); }
    void OnNew1() { OnNewClicked(1); }
    void OnNew2() { OnNewClicked(2); }
    void OnObjectTypeClicked();

    int m_nSolution = 0;
    int m_bList = 1;
    QString m_strLineName = QStringLiteral("L-000000");
    std::optional<KxRect3Points::Result> m_result;
    std::int64_t m_picked[3] = {-1, -1, -1};
    QString m_pickedName[3];
    tag_OBJINFO m_info;
    /// The first accepted pick hands its object type over.
    bool m_bTakeType = true;
    /// Cleared while the dialog fills its own controls: the change handlers do nothing then.
    bool m_bReady = false;
    std::unique_ptr<KxObjectTypePreview> m_typePreview;
};
