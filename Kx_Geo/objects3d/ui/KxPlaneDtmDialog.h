#pragma once
// KxPlaneDtmDialog: "Ebenen mit DGM schneiden" (template 24790) cuts the project's planes with its terrain model,
// raised or lowered by the height shift (m), optionally also in the model's hidden parts and, with "Schnitte nur
// innerhalb Ebenenbegrenzung", only where a cut segment reaches inside the plane's outline. Each ticked plane gives
// its cut lines, each named after the plane and with the point pattern "<plane>-**#"; the ticked lines become project
// polylines whose vertices reuse project points within the position and height tolerances and are new points
// otherwise, numbered per plane (KxO3DDtmCutStore). Settings in "PlaneDtmDialog" ("INVIS", "PLANE", "CODE") and
// "KxPlaneDtmDialog" (size and column factor). UI thread only.

#include "objects3d/KxO3DDtmCutStore.h"
#include "objects3d/ui/KxO3DDtmCutDialog.h"
#include "utilities/KxArrays.h"

#include <QStringList>

#include <vector>

class KxPlaneDtmDialog : public KxO3DDtmCutDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24790,
    };

    /// The dialog over the terrain model (null: the project's).
    KxPlaneDtmDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, KxDtm* dtm);
    ~KxPlaneDtmDialog() override;

    /// The cut lines of a listed plane: vertices of all lines one after the other, per line the index one past
    /// its last vertex, its take flag (1 store), its name and the name pattern of its new points.
    struct Record
    {
        KxDoubleArray x, y, z;
        KxIntArray ends, take;
        QStringList names, patterns;
    };
    const Record& GetRecord(int row) const { return m_records[std::size_t(row)]; }

    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

private:
    void MakeRecords(int rows) override;
    int ComputeRow(int row) override;
    int ResultCount(int row) const override;
    void FillResults(int row) override;
    void ReadNames(int row) override;
    void ReadTicks(int row) override;
    void ForgetRecords() override;
    bool StoreResults() override;
    void WriteResults(KxReports& reports) override;
    void DrawResults(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, double size) override;
    void RegisterOwnSettings() override;
    void ExchangeOwn(kxw::DataExchange& dx) override;

    /// The first vertex of the record's line and one past its last.
    static std::int64_t LineBegin(const Record& record, std::int64_t line);
    /// The ticked cut lines of the row as the store takes them.
    void AddGroup(int row, std::vector<KxO3DCutGroup>& groups) const;
    /// The list of one plane's ticked lines.
    bool WritePlane(KxReports& reports, int row);

    std::vector<Record> m_records;
    int m_nInside = 1;
};
