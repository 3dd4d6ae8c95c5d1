#pragma once
// KxProfByLinesDialog (template 17243), "Profile von Linien": the task that cuts profiles of a reference alignment
// out of the project's 3D polylines, either cross sections at the stations chosen in the stations sub-dialog
// ("&Stationen...", each from the left to the right width) or one longitudinal profile along the parallel at the
// axis distance. The list shows the project's fully 3D polylines (with "Nur &sichtbare Linien" only those whose
// object type's layer is visible); the checked ones are cut. A pick chooses a polyline (Ctrl toggles its check) or,
// without one near, the alignment. While the stations sub-dialog is open it gets the picks and the drawing and OK is
// refused. OK carries the task out (KxProfByLines::Create, one undo group) and ends it; when no profile was taken
// the user is told and the task goes on.
//
// Settings: section "ProfByLinesDialog" with WIDTH, HEIGHT, DIST, LEFT, RIGHT, TOL, INFO and ONLYVIS, saved on a
// successful OK. Kind, alignment, height shift, report and stations start afresh each time.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxListCtrl;
class KxProfPointTypeRow;
class KxReports;
class KxStationsDialog;

class KxProfByLinesDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17243;
    static constexpr int kKind = 17211;
    static constexpr int kAxis = 17215;
    static constexpr int kRange = 17216;
    static constexpr int kRangeLabel = 17217;
    static constexpr int kFrom = 17218;
    static constexpr int kTo = 17219;
    static constexpr int kStations = 17220;
    static constexpr int kStationsInfo = 17221;
    static constexpr int kDistanceLabel = 17226;
    static constexpr int kDistance = 17236;
    static constexpr int kDistanceNote = 17247;
    static constexpr int kWidthLabel = 17246;
    static constexpr int kLeft = 17224;
    static constexpr int kRight = 17225;
    static constexpr int kList = 17201;
    static constexpr int kOnlyVisible = 17243;
    static constexpr int kHeightShift = 17250;
    static constexpr int kTolerance = 17252;
    static constexpr int kOwnType = 17256;
    static constexpr int kPointType = 17254;
    static constexpr int kTypePreview = 17255;
    static constexpr int kReport = 17204;
    /// The strings of the task: the profile kinds, the list titles, the messages.
    static constexpr unsigned kKindsText = 17217;
    static constexpr unsigned kTitlesText = 17244;
    static constexpr unsigned kNoLinesText = 17243;
    static constexpr unsigned kNoStationsText = 17245;
    /// The line list's pictures of a line's visibility: 0 its object type hidden, 1 shown.
    static constexpr unsigned kListImages = 17243;

    /// The task on the project for the reference alignment (null: the first of the project's alignments).
    KxProfByLinesDialog(KxCoorBase* base, kxw::Wnd* parent, KxAxis* reference);
    ~KxProfByLinesDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchAxis(std::int64_t index) override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    unsigned Wanted() override;

    /// The reports written to (null: the program's).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    KxStationsDialog* GetStationsDialog() const { return m_pStationsDialog.get(); }
    const KxDoubleArray& GetStations() const { return m_stations; }
    KxAxis* GetReference() const { return m_pReference; }
    /// The project lines checked now, in list order.
    std::vector<std::int64_t> CheckedLines();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnSelchangeAxis();
    void OnSelchangeType();
    void OnPointType();
    void OnPointTypeCheck();
    void OnStations();
    void OnOnlyVisible();
    void OnChangeValue();
    void OnListSelect(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnEndTaskDialog(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void BuildBands();
    void CreateLineList();
    void FillLineList();
    /// Takes the list's alignment as the reference alignment (made the project's active one when it changed).
    void TakeAxis(int entry);
    void ShowKind();
    /// Writes the line list's checks into the project's line selection.
    void WriteSelections();
    bool CreateProfiles();
    void DrawSections(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                      double size);
    void DrawParallel(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY);
    bool ShowsLine(std::int64_t line) const;
    KxAxesFacade* Axes() const;

    KxAxis* m_pReference = nullptr;
    std::unique_ptr<KxStationsDialog> m_pStationsDialog;
    /// A stations dialog that has ended while its end message was on the stack; deleted on the next occasion.
    std::unique_ptr<KxStationsDialog> m_pEndedStations;
    KxDoubleArray m_stations;
    std::unique_ptr<KxListCtrl> m_pList;
    /// The line list's pictures (given to the list only when the project shows layer visibility).
    kxw::ImageStrip m_listImages;
    bool m_pictures = false;
    std::unique_ptr<KxProfPointTypeRow> m_typeRow;
    bool m_filled = false;
    std::int64_t m_axisIndex = 0;
    int m_kind = 3;
    QString m_stationsText;
    QString m_from;
    QString m_to;
    QString m_distance = QStringLiteral("0.0");
    QString m_left = QStringLiteral("-30.0");
    QString m_right = QStringLiteral("30.0");
    int m_report = 0;
    int m_width = 0;
    int m_height = 0;
    int m_ownType = 0;
    QString m_heightShift = QStringLiteral("0.0");
    QString m_tolerance = QStringLiteral("0.0005");
    int m_onlyVisible = 0;
    kxw::Wnd* m_pView = nullptr;
    KxReports* m_pReports = nullptr;
};
