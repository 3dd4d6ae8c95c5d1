#pragma once
// KxLandXMLImport: the import pass of a LandXML coordinate document, after the load dialog has chosen what to
// read. The document's sections are read in their order: Units convert the sections after them, CgPoints give
// points (KxLandXMLPointReader), the HexagonLandXML section gives the points of its uniqueIDs their feature
// code, attributes, annotations, images and quality values, PlanFeatures and Parcels give lines
// (KxLandXMLLineReader, the coordinate file of lines only), and with a link method lines are then built from the
// points' link marks and named L-000001, L-000002, ... after the lines of the document.
//
// A unit that LandXML does not know leaves metres (lengths) or gon (angles) and is warned naming the unit. An
// XML error inside a section is noted by its reader and the pass goes on with the next section; only a cancel
// of the progress ends it. Progress, notes and questions go through the feedback handed in.

#include "stdfile/KxLandXMLLine.h"
#include "stdfile/KxLandXMLPointReader.h"

#include <QString>

#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxLandXMLUnits;
class KxPointArray;
class KxXMLReader;

struct KxLandXMLImportOptions
{
    bool points = true;    ///< read CgPoints
    bool lines = false;    ///< read PlanFeatures
    bool areas = false;    ///< read Parcels
    int linkOption1 = 0;   ///< the first value of the object types' link method: break lines where the kind changes
    int linkOption2 = 0;   ///< the second: join only points of the same kind
    KxLandXMLPointReader::Options pointOptions;   ///< assignments, attribute count, link method and attribute
};

class KxLandXMLImport
{
public:
    /// Reads `path` into `points` and `lines`; 1 when the pass went through, 0 when it was cancelled or the
    /// document is no LandXML (declaration and root "LandXML", see KxLandXMLFile::CheckIntegrity).
    static int Run(const QString& path, const KxLandXMLImportOptions& options, KxPointArray& points,
                   KxObjectTypes* types, std::vector<KxLandXMLLine>& lines, KxFeedback& feedback);

private:
    /// The open HexagonLandXML section's point information given to the points read; false when cancelled.
    static bool ReadHexagon(KxXMLReader& reader, const KxLandXMLUnits& units, KxLandXMLPointReader& pointReader,
                            KxPointArray& points, const QString& path, KxFeedback& feedback);
    static void BuildLinks(const KxLandXMLImportOptions& options, KxPointArray& points,
                           std::vector<KxLandXMLLine>& lines);
};
