#pragma once
// KxSurfSetoutBase: what the two set-out dialogs of a pavement book share - the set-out stations chosen in the
// stations sub-task (KxStationsDialog over the book's range; while it is open it takes the view's clicks and draws,
// and OK and Cancel only beep), the elevation shift (18111), the switch that puts the points into the project
// (18133) with their point type ("Punktart...", 18113) and the list switch (18145). Both keep their settings in the
// section "SurfSetoutDialog" of the project's settings chain, where the list switch "LIST" is one key for both.
// UI thread only.

#include "objects/KxObjectType.h"
#include "surface/ui/KxSurfTaskDialog.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <memory>
#include <vector>

class KxLane;
class KxStationsDialog;
class QObject;

class KxSurfSetoutBase : public KxSurfTaskDialog
{
public:
    /// The settings section, the question for missing stations, the title of the point type's choice.
    static constexpr unsigned kNoStationsText = 18102;
    static constexpr unsigned kPointTypeTitle = 18161;
    enum : int
    {
        kStations = 18103,
        kStationText = 18104,
        kShift = 18111,
        kToProject = 18133,
        kPointType = 18113,
        kList = 18145,
    };

    KxSurfSetoutBase(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfSetoutBase() override;

    /// The stations of the set-out, as the stations sub-task returned them.
    void SetStations(const KxDoubleArray& stations, const QString& text);
    const KxDoubleArray& GetStations() const { return m_stations; }
    KxStationsDialog* GetStationsDialog() const { return m_pStationsDlg.get(); }
    void OnStations();

    void DoDataExchange(kxw::DataExchange& dx) override;
    unsigned Wanted() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// Registers the shared keys with the dialog's key of the point type; the caller loads the section.
    void RegisterShared(const QString& pointTypeKey);
    /// After the base started: the point type from its text, the buttons.
    void StartShared();
    /// OK's first steps: the controls read, no sub-task open, stations there (else asked for). False: stop.
    bool ReadyToRun();
    /// The point type when the points go into the project, else null.
    const tag_OBJINFO* PointInfo() const { return m_bToProject ? &m_info : nullptr; }
    KxReports* ListReports() const;
    double Shift() const { return Number(m_shift); }
    /// OK's last steps: the task ended, the point type stored, the settings saved, the dialog handed back.
    void Finish();
    /// The lane the stations sub-task gives the range of (null: the book).
    virtual const KxLane* StationsLane() const { return nullptr; }
    /// The preview without sub-task.
    virtual void DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                             std::uint32_t colour) = 0;

private:
    kxw::LRESULT OnEndTaskDialog();
    void OnToProject();
    void OnChoosePointType();
    void ShowPointType();

    KxDoubleArray m_stations;
    QString m_stationText;
    std::unique_ptr<KxStationsDialog> m_pStationsDlg;
    std::vector<std::unique_ptr<KxStationsDialog>> m_ended;
    std::unique_ptr<QObject> m_pReaper;
    QString m_shift = QStringLiteral("0.0");
    int m_bToProject = 1;
    int m_bList = 1;
    tag_OBJINFO m_info;
    QString m_infoText;
};
