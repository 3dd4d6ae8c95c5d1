#pragma once
// KxNTversion2: the special datum transformation by an NTv2 grid (kind 2): geographic coordinates of the source
// side shifted by the grid's longitude and latitude shifts. Built from a built-in definition (reference-system
// code lists) or from an entry of "UserNTv2.DAT" (a source and a target system of its own). The file is searched
// and checked at the first transformation; sub-grids load when a point falls into them.

#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxNTv2Grid.h"

class KxFolders;

class KxNTversion2 : public KxDatumTrans
{
public:
    /// From a built-in definition; unusable, without message, when no grid file is found.
    KxNTversion2(const QString& definition, KxFolders* folders, KxFeedback* feedback = nullptr);
    /// From a user entry: the systems from their definition lines (ellipsoids of `table`), the area "lon min|lon
    /// max|lat min|lat max"; message 24930 when the file is missing.
    KxNTversion2(const QString& name, const QString& sourceDefinition, const QString& targetDefinition,
                 const QString& fileName, const QString& area, KxFolders* folders, KxRefSystems* table,
                 KxFeedback* feedback = nullptr);

    /// The grid file's full path, else the same name with the extension "GSB" (any case) as binary form; empty
    /// when neither is found or there are no folders.
    QString FindGridFile(const QString& fileName);
    /// 1 check failed, 2 usable; checked once.
    int CheckIntegrity();
    bool IsBinary() const { return m_binary; }
    /// Shifts (forward) or inverts the shift of a geographic position (degrees, longitude east-positive);
    /// message 24934 outside every sub-grid.
    bool ShiftLonLat(double& lon, double& lat, bool forward);
    KxNTv2Grid& GetGrid() { return m_grid; }

    int Transform(double* pointA, KxTransDatum& datumA, double* pointB, KxTransDatum& datumB, bool forward,
                  const TraceSink& trace) override;

private:

    int m_checkState = 0;
    bool m_binary = false;
    KxNTv2Grid m_grid;
};
