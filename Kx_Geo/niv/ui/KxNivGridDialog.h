#pragma once
// KxNivGridDialog: "Rostnivellement" (template 22270), the modeless task of the project view that gives the points of
// a grid levelling their plan positions. The user states which characters of the point names hold the row and the
// position numbers, the spacing of a unit in each direction, the origin and the bearing of the grid's local north
// axis (KxNivGrid); the dialog draws the grid and the ticked points in the view and, on OK, moves the ticked points
// to their grid positions in one undo group. Settings in section "NivGridDialog" (user scope).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "controls/ui/KxHexEdit.h"
#include "niv/KxNivGrid.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <memory>
#include <vector>

class KxPtListCtrl;

class KxNivGridDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22270,
        kList = 22171,
        kRowRange = 22272,
        kRowSpacing = 22273,
        kRowChars = 22274,
        kRowDistance = 22224,
        kPosRange = 22276,
        kPosSpacing = 22277,
        kPosChars = 22278,
        kPosDistance = 22227,
        kOriginEast = 22280,
        kOriginNorth = 22281,
        kBearing = 22283,
    };
    /// One point offered, as the project had it when the task started.
    struct Candidate
    {
        std::int64_t index = -1; ///< in the project
        QString name;            ///< the stored 16-character field
        double height = 0.0;     ///< m
        KxPoint position;        ///< m; its grid position while the grid stands
        bool positioned = false; ///< a position to catch
    };

    /// Collects the candidate points of the project and creates the window.
    KxNivGridDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxNivGridDialog() override;

    // ---- State, for the owners and tests ----------------------------------------------------------------

    const std::vector<Candidate>& GetCandidates() const { return m_candidates; }
    KxPtListCtrl* GetList() const { return m_pList.get(); }
    /// 1 while the grid of the last refresh stands and is drawn.
    int IsDrawEnabled() const { return m_bDrawEnabled; }
    const KxNivGrid::Layout& GetLayout() const { return m_layout; }

    /// Re-reads the fields, shows the current point's values and, with redraw, asks for a repaint; silent on
    /// fields that do not make a grid (drawing stays off then).
    void Refresh(bool redraw);

    // ---- Overrides --------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Moves the ticked points after the checks; refusals keep the dialog open.
    void OnOK() override;
    void OnCancel() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    void CollectCandidates();
    void FillList();
    KxNivGrid::Input ReadInput();
    std::vector<int> TickedRows();
    std::vector<QString> TickedNames();
    int CurrentCandidate() const;
    void ShowCurrent();
    void PlaceTicked();
    void SaveSize();
    void SetText(unsigned id, const QString& text);
    void OnRangeChange();
    void OnOriginChange();
    void OnFocusField();
    void OnListNotify(kxw::WPARAM, kxw::LPARAM);

    std::vector<Candidate> m_candidates;
    std::unique_ptr<KxPtListCtrl> m_pList;
    KxNivGrid::Layout m_layout;
    QString m_rowRange = QStringLiteral("14-16");
    QString m_rowSpacing = QStringLiteral("1.000");
    QString m_posRange = QStringLiteral("11-13");
    QString m_posSpacing = QStringLiteral("1.000");
    QString m_originEast;
    QString m_originNorth;
    QString m_bearing = QStringLiteral("0.0000");
    KxHexEdit m_bearingEdit;
    long m_nWidth = 0;
    long m_nHeight = 0;
    int m_bDrawEnabled = 0;
    /// The change handlers wait for the end of OnInitDialog and are off while the dialog sets texts itself.
    bool m_bNotify = false;
};
