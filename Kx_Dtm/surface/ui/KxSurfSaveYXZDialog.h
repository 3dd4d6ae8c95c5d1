#pragma once
// KxSurfSaveYXZDialog (template 18180), "Export Deckenbuch im YXZ-Format": the stations (the station list sub-task,
// KxStationsDialog) and the height shift of the machine-control file of a pavement book, which OK writes
// (KxSurface::SaveToYXZ). Without stations it asks for them (18102) and opens the station list; stations beyond the
// range where the alignment has plan and height are named (18181) and left out. Modeless on the project view; it
// keeps no settings. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axis/ui/KxStationsSubTask.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <memory>
#include <vector>

class KxStationsDialog;
class KxSurface;

class KxSurfSaveYXZDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 18180;
    /// The questions: stations missing, stations beyond the alignment's range.
    static constexpr unsigned kNoStationsText = 18102;
    static constexpr unsigned kBeyondRangeText = 18181;
    enum : int
    {
        kAxisName = 18102,
        kStations = 18103,
        kStationsInfo = 18104,
        kShift = 18111,
        kFileName = 18181,
    };

    /// The export of the book (not owned) into the file, in the project (the book's) over the view `parent`.
    /// Creates the window.
    KxSurfSaveYXZDialog(KxSurface* book, const QString& fileName, KxCoorBase* project, kxw::Wnd* parent);
    ~KxSurfSaveYXZDialog() override;

    /// The stations of the file, as the station list returns them (ascending).
    void SetStations(const KxDoubleArray& stations, const QString& info);
    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    unsigned Wanted() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnStations();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnEndTaskDialog();

    KxSurface* m_pBook = nullptr;
    QString m_fileName;
    QString m_shift = QStringLiteral("0.0");
    QString m_stationsInfo;
    KxDoubleArray m_stations;
    KxStationsSubTask m_stationsTask;
};
