#pragma once
// KxProfByPointsDialog (template 17230), "Querprofil aus Aufnahmepunkten": the task that makes one cross section
// from surveyed points of the project. The profile line is given by its start and end point, typed or picked in the
// view ("Durch 2 freie Punkte"), or taken from the best-fit line through the points selected when the task started
// ("Ausgleichende Gerade", offered with two or more selected points; the fields then show its ends to 3 decimals and
// are read-only, "[" takes the line end first). The auxiliary alignment ("Hilfsachse") crosses the line at right
// angles at the distance from the start point, with the nominal station at the crossing; its name is the prefix and
// the station (A0+100), and a name typed by the user gives the prefix for the next station. OK carries the task out
// (KxProfByPoints::Create, one undo group) and ends it; with no point taken the user is told and the task goes on.
//
// Settings: section "ProfByPointsDialog" with LIST, LEFT, RIGHT, FWBACK, STATION, AXPREFIX, ONLY3D, ONLYVIS and INFO,
// saved on a successful OK. The height shift starts as "0.0" every time.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxProfPointTypeRow;
class KxReports;

class KxProfByPointsDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 17230;
    static constexpr int kMethod = 17231;
    static constexpr int kStartEast = 17232;
    static constexpr int kStartNorth = 17233;
    static constexpr int kEndEast = 17234;
    static constexpr int kEndNorth = 17235;
    static constexpr int kSwap = 17242;
    static constexpr int kLength = 17240;
    static constexpr int kDistance = 17236;
    static constexpr int kStation = 17220;
    static constexpr int kAxisName = 17241;
    static constexpr int kBefore = 17237;
    static constexpr int kAfter = 17238;
    static constexpr int kStationDiff = 17239;
    static constexpr int kOnlyHeight = 17214;
    static constexpr int kOnlyVisible = 17243;
    static constexpr int kHeightShift = 17250;
    static constexpr int kOwnType = 17256;
    static constexpr int kPointType = 17254;
    static constexpr int kTypePreview = 17255;
    static constexpr int kReport = 17204;
    /// The strings and messages of the task.
    static constexpr unsigned kMethodsText = 17231;
    static constexpr unsigned kLengthText = 17232;
    static constexpr unsigned kMissingText = 17233;
    static constexpr unsigned kNameTakenText = 17234;

    /// The task on the project; the points selected now feed the best-fit method.
    KxProfByPointsDialog(KxCoorBase* base, kxw::Wnd* parent);
    ~KxProfByPointsDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Where the report goes (the program's reports unless a test sets others; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    /// The current auxiliary alignment (null without a complete profile line).
    const KxAxis* AuxAxis() const { return m_auxAxis.get(); }
    /// The best-fit method is offered and chosen.
    bool IsBestFit() const;

    KXW_DECLARE_MAP();

private:
    void OnSelchangeMethod();
    void OnChangeCoords();
    void OnChangeDistance();
    void OnChangeRange();
    void OnChangeStation();
    void OnChangeAxisName();
    void OnPointType();
    void OnPointTypeCheck();
    void OnSwapPoints();
    /// A field got the focus: it takes the next pick (the view has the focus while the user picks).
    void OnFieldFocus();
    /// Moves the focus to the field, which then takes the picks.
    void FocusField(int id);
    void BuildFitAxis();
    void UpdateLength();
    void RebuildAuxAxis();
    bool HasCoords() const;
    /// The plan distance from the start to the end point of the fields.
    double LineLength() const;
    bool CheckInput();
    /// The position of a pick goes to the field that last had the focus; 1.
    int CatchPosition(const KxPoint& position);
    /// Writes the text while the change handlers sleep.
    void WriteQuietly(int id, const QString& text);
    void SetCoordsReadOnly(bool readOnly);
    bool CreateProfile();

    std::vector<std::int64_t> m_selected;
    std::unique_ptr<KxAxis> m_fitAxis;
    std::unique_ptr<KxAxis> m_auxAxis;
    std::unique_ptr<KxProfPointTypeRow> m_typeRow;
    QString m_saved[4];
    QString m_before;
    QString m_after;
    QString m_stationDiff;
    QString m_station;
    QString m_prefix;
    QString m_heightShift;
    /// The field that last had the focus among those that take picks.
    int m_pickField = 0;
    int m_coordsEdited = 0;
    int m_report = 1;
    int m_fitReversed = 0;
    int m_onlyHeight = 1;
    int m_onlyVisible = 0;
    int m_ownType = 0;
    KxReports* m_pReports = nullptr;
};
