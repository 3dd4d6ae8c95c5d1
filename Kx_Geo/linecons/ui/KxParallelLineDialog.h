#pragma once
// KxParallelLineDialog: "Parallele Linie": every polyline of the project in a list with a tick; for the ticked ones
// the parallels at the distance are previewed and, on OK, built with new points at their vertices in one undo group
// (KxParallelBuilder). The heights of the new points follow the mode of the drop-down list; in the slope mode the
// distance follows from the height difference and the slope, its side from the radio buttons. A click on a point
// with one line ticked takes the point's offset as the distance; a click near a line makes it current (Ctrl also
// toggles its tick). The summary tells how many parallels can be built; OK needs at least one. A run the project
// refuses part-way is undone and the dialog stays open. Settings: section "ParallelLineDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "linecons/KxParallelBuilder.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;
class KxObjectTypePreview;
class KxParallelSource;

class KxParallelLineDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 22510;
    static constexpr int kSummary = 22503;
    static constexpr int kModeGroup = 22504;
    static constexpr int kObjectsGroup = 22505;
    static constexpr int kHint = 22506;
    static constexpr int kMode = 22507;
    static constexpr int kCorrection = 22508;
    static constexpr int kDefinition = 22509;
    static constexpr int kDistance = 22511;
    static constexpr int kLineMask = 22512;
    static constexpr int kLineType = 22513;
    static constexpr int kLineMaskLabel = 22514;
    static constexpr int kPointMask = 22516;
    static constexpr int kPointType = 22517;
    static constexpr int kPointMaskLabel = 22518;
    static constexpr int kUsePointType = 22521;
    static constexpr int kHeight = 22522;
    static constexpr int kHeightLabel = 22523;
    static constexpr int kSlope = 22524;
    static constexpr int kSlopeLabel = 22525;
    static constexpr int kRight = 22526;
    static constexpr int kLeft = 22527;
    static constexpr int kUseLineType = 22528;
    static constexpr int kList = 22532;
    static constexpr int kDistanceLabel = 22538;

    KxParallelLineDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxParallelLineDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The parallels that can be built and the ticked lines, as the summary counts them.
    int Constructible() const { return m_nConstructible; }
    int Ticked() const { return m_nTicked; }

    KXW_DECLARE_MAP();

private:
    void OnModeChanged();
    void OnDistanceChanged();
    void OnHeightChanged();
    void OnSlopeChanged();
    void OnSideClicked();
    void OnCorrectionClicked();
    void OnDefinitionClicked();
    void OnLineTypeClicked();
    void OnPointTypeClicked();
    void OnUseTypeClicked();
    /// The object type on its button: its description when it has a short one, else the button's own text.
    void ShowTypePreview(int button, const tag_OBJINFO& info);
    /// The resizing bands: the list takes the growth in height, the rows below move down, and the list, the
    /// group boxes and the summary take the growth in width.
    void AddBands();
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);

    void FillList();
    void ApplyMode();
    /// The value that follows from the others in the mode, written without triggering the edit handlers.
    void Recompute();
    void UpdateInterface();
    /// Counts the ticked lines and the parallels that can be built, marks the rows' status and shows the summary.
    void CountParallels();
    void ShowSummary();
    void ReadControls();
    void SetText(int id, const QString& text);
    void Show(int id, bool show);
    void Enable(int id, bool enable);
    void DropCaughtPoint();
    std::vector<std::int64_t> TickedLines() const;
    std::int64_t LineOf(int row) const;
    bool MakeCurrent(std::int64_t line, bool toggle);
    double SlopeValue() const;
    void SaveSettings();

    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxObjectTypePreview> m_pTypePreview;
    std::unique_ptr<KxParallelSource> m_pSource;
    KxParallelBuilder::Settings m_settings;
    QString m_strDistance = QStringLiteral("10");
    QString m_strSlope;
    QString m_strLineType;
    QString m_strPointType;
    QString m_strColumns;
    int m_nUseLineType = 0;
    int m_nUsePointType = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bReady = false;
    std::int64_t m_nCaught = -1;
    KxPoint m_caughtFoot;
    int m_nTicked = -1;
    int m_nConstructible = -1;
    int m_nShownTicked = -1;
    int m_nShownConstructible = -1;
};
