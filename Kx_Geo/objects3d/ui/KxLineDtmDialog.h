#pragma once
// KxLineDtmDialog: "Raumgeraden mit DGM schneiden" (template 24710) pierces the terrain model, raised or lowered by
// the height shift (m), with the project's spatial lines taken unbounded both ways; hits in the model's hidden parts
// (outside the outer border, in holes) only when they are included. Each hit of a ticked line is named after its
// line and can be renamed or left out in the hit list; "&Zum Projekt" adds the ticked hits as new points with the
// point type (one undo step) and ends the task. Settings in "LineCutDialog" ("INVIS", "CODE") and "KxLineDtmDialog"
// (size and column factor). UI thread only.

#include "objects3d/ui/KxO3DDtmCutDialog.h"
#include "utilities/KxArrays.h"

#include <QStringList>

#include <vector>

class KxLineDtmDialog : public KxO3DDtmCutDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24710,
    };

    /// The dialog over the terrain model (null: the project's).
    KxLineDtmDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, KxDtm* dtm);
    ~KxLineDtmDialog() override;

    /// The hits of a listed line: signed distances along it from its base point (m), per hit 10 x take + kind (0
    /// visible, 1 outside the outer border, 2 in a hole) and its point name.
    struct Record
    {
        KxDoubleArray distances;
        KxIntArray codes;
        QStringList names;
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

    /// The hit's place in the project's coordinates.
    void HitPoint(int row, std::int64_t hit, double xyz[3]) const;
    /// The list of one line's taken hits.
    void WriteLine(KxReports& reports, int row);

    std::vector<Record> m_records;
};
