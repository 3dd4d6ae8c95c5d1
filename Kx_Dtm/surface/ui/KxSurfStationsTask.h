#pragma once
// KxSurfStationsTask: a pavement-book task whose stations come from the stations sub-task ("&Stationen...", 18103;
// KxStationsDialog over the book's range, with the profile stations beside them when asked). While the sub-task is
// open it takes the view's clicks and draws, and OK and Cancel of this dialog only beep; its end (1045) hands over
// the stations and the summary shown in 18104. UI thread only.

#include "axis/ui/KxStationsSubTask.h"
#include "surface/ui/KxSurfTaskDialog.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <memory>
#include <vector>

class KxLane;
class KxStationsDialog;

class KxSurfStationsTask : public KxSurfTaskDialog
{
public:
    enum : int
    {
        kStations = 18103,
        kStationText = 18104,
    };

    /// With `profileStations` the sub-task also gives the station each result is stored under.
    KxSurfStationsTask(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent,
                       bool profileStations);
    ~KxSurfStationsTask() override;

    /// The stations (and profile stations, null: the stations themselves), as the stations sub-task returns them.
    void SetStations(const KxDoubleArray& stations, const QString& text, const KxDoubleArray* profileStations = nullptr);
    const KxDoubleArray& GetStations() const { return m_stations; }
    const KxDoubleArray& GetProfileStations() const { return m_profileStations; }
    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }
    void OnStations();

    void DoDataExchange(kxw::DataExchange& dx) override;
    unsigned Wanted() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// OK's first steps: the controls read, no sub-task open, at least `minimum` stations (else the question of
    /// `missingText`, and the sub-task opens). False: stop.
    bool ReadyToRun(unsigned missingText, int minimum = 1);
    /// The lane the stations sub-task gives the range of (null: the book).
    virtual const KxLane* StationsLane() const { return nullptr; }
    /// The preview without sub-task.
    virtual void DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                             std::uint32_t colour) = 0;

private:
    kxw::LRESULT OnEndTaskDialog();

    KxDoubleArray m_stations;
    KxDoubleArray m_profileStations;
    bool m_bProfileStations = false;
    QString m_stationText;
    KxStationsSubTask m_stationsTask;
};
