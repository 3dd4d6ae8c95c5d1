#pragma once
// KxDtmTp3Model: a TIN of a Topcon 3D project (".TP3") read into the terrain model, and the visible model written
// as the TIN of a new project with the control points of its localisation and, when asked, the project's
// polylines. The project file itself is the TP3 kit's (KxTopcon).
//
// Reading lists the TINs of the file and lets the user choose one when there are several; the TIN's points of one
// position (within 1 mm in plan) become one model point, a triangle corner or line end finds its point within 1 mm
// in plan and in height, and the model is built through KxDtmExchangeImport from the triangles and from those TIN
// lines that join two corners of one triangle (a TIN line is never forced across the surface). A failed or
// cancelled read leaves the project's model and store as they were.
// Writing numbers the visible model points from 0 in model order and hands the kit their coordinates, the visible
// triangles (corners ascending) and the visible breaklines in line-table order. UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxFeedback;
class KxProject;

class KxDtmTp3Model
{
public:
    /// "Name        |Layer|Pkte": the list title of the TIN choice.
    static constexpr unsigned kTinListTitle = 16195;
    /// "DGM auswählen", and the info text of the choice.
    static constexpr unsigned kChooseTin = 16192;
    static constexpr unsigned kChooseTinInfo = 16194;
    /// "Die TP3-Schnittstelle ... ist in dieser Programmversion nicht verfügbar ..." with the file name.
    static constexpr unsigned kNoKit = 18339;
    /// The distance (m) within which TIN points are one and a corner finds its point.
    static constexpr double kSamePoint = 0.001;
    /// A missing height in the control values.
    static constexpr double kNoHeight = 1e100;

    /// Reads a TIN of the file into the model: 0 when read; -2 on every failure or when no TIN was chosen.
    static int Load(KxDtmBase& model, const QString& path, KxFeedback& feedback);
    /// Writes the model's visible part under the project's name with the control points (project point indices;
    /// null: none) and, with polylines, the project's polylines over its store. 0 when the kit wrote the file; -1
    /// when the model has too little to write, the reference system gives no WGS 84 position of a control point,
    /// or the kit failed or is missing.
    static int Save(KxDtmBase& model, const QString& path, KxProject& project,
                    const std::vector<std::int64_t>* controlPoints, bool withPolylines, KxFeedback& feedback);
};
