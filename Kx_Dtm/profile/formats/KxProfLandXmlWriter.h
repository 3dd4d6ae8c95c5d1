#pragma once
// KxProfLandXmlWriter: the profiles of a project as a LandXML document. Its "Alignments" element holds, in
// alignment order, every alignment of the project that has cross sections or a longitudinal profile: an
// "Alignment" (name, staStart and length in metres) with a "Profile" whose "ProfSurf" elements hold the
// longitudinal profile at axis distance 0, and a "CrossSects" element with one "CrossSect" per cross section (sta
// with 3 decimals, name the station text), inside it one "CrossSectSurf" per horizon of its points (name the
// horizon code, desc its description; points without a horizon under "Gemischt") with one "PntList2D" of pairs,
// offset (station in a ProfSurf) and elevation with 6 decimals. Only complete points (flags 7) are written; a
// profile without any is left out. Surfaces follow in ascending horizon number, "Gemischt" first; the points in
// profile order. The geometry of the alignments (CoordGeom) is not written here.
//
// The file is written through a temporary file beside the target that replaces it only when the document is
// complete: a failed export leaves the old file as it was. UI thread.

#include <QDateTime>
#include <QString>

#include <string>

class KxFeedback;
class KxProfilesFacade;

class KxProfLandXmlWriter
{
public:
    /// The document of the profiles, dated by the stamp.
    static std::string Write(const KxProfilesFacade& profiles, const QDateTime& stamp);
    /// Writes the document to the path; 1 when written, else 0 after telling the feedback (the old file kept).
    static int Save(const KxProfilesFacade& profiles, const QString& path, const QDateTime& stamp,
                    KxFeedback& feedback);
};
