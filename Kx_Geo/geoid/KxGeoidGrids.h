#pragma once
// KxGeoidGrids: finding and checking the geoid grid files of the kinds that read one: 2 GCG05 ("GCG05"), 3 GCG2011
// ("GCG2011"), 7 GCG2016 ("GCG2016"), 4 CHGEO04 ("CHGEO04_ETRF_B.GRD"), 5 EGG97 (any grid file that the catalogue
// "FILELST.PRI" lists, one file name a line, the files in the catalogue's folder). The files are looked for in the
// program's data folder, then the program folder (GetFileNameOf 17 to 21).
//
// The checks take the four corners of a geoid's area as geographic positions of the geoid's reference system
// (degrees); they test the kind's fixed bounds (GCG: 5.4° to 15.5° E, 47° to 55.5° N; CHGEO04: 5.8° to 10.7° E,
// 45.55° to 47.9° N) and the file's header, and put the reason into a message (sender "Geoid", help id 23820,
// picture 1090) through the feedback: 23762 area outside, 23766 / 23767 / 23769 file missing, 23768 / 23770 no valid
// range, 23771 CHGEO04 not in degrees. A file whose header is cut short or whose values end before the header's
// grid is refused with the range message of its kind. A file that cannot be opened passes its check (its reading
// then fails).

#include <QString>
#include <memory>

class KxFeedback;
class KxGeoidSource;

/// The corners of a geoid's area in geographic coordinates (degrees, the geoid's reference system).
struct KxGeoidCorners
{
    enum
    {
        kSouthWest = 0, ///< (left, bottom)
        kSouthEast = 1, ///< (right, bottom)
        kNorthWest = 2, ///< (left, top)
        kNorthEast = 3, ///< (right, top)
    };
    double longitude[4] = {0.0, 0.0, 0.0, 0.0};
    double latitude[4] = {0.0, 0.0, 0.0, 0.0};
    /// false when a corner could not be converted: the area tests then fail without a message.
    bool converted = true;
};

class KxGeoidGrids
{
public:
    /// Whether the kind reads a grid file (2, 3, 4, 5, 7).
    static bool IsGridKind(int kind);

    /// The path of the GCG file of kind 2, 3 or 7; empty, with message 23767, when there is none.
    static QString GetGcgFile(int kind, KxFeedback& feedback);
    /// The path of the CHGEO04 file; empty, with message 23769, when there is none.
    static QString GetChgeoFile(KxFeedback& feedback);
    /// The path of the catalogue "FILELST.PRI" (no message; FindEggFile tells).
    static QString GetEggCatalogue();

    /// The GCG file at `path` for the area (null: no area test): 1 when usable, else 0 with its message.
    static int CheckGcgFile(const QString& path, const KxGeoidCorners* area, KxFeedback& feedback);
    /// The CHGEO04 file at `path` for the area (null: no area test): 1 when usable, else 0 with its message.
    static int CheckChgeoFile(const QString& path, const KxGeoidCorners* area, KxFeedback& feedback);
    /// The first grid file listed in the catalogue at `catalogue` whose extent holds all four corners (null area:
    /// the first listed file of more than one byte); empty, with message 23766 (no catalogue) or 23762 (no file
    /// covers the area), when there is none.
    static QString FindEggFile(const QString& catalogue, const KxGeoidCorners* area, KxFeedback& feedback);

    /// The check of the kind for the area (null: no area test) with the kind's file found as above; 1 when usable.
    /// `path` (when given) receives the file to read.
    static int CheckKind(int kind, const KxGeoidCorners* area, KxFeedback& feedback, QString* path = nullptr);
    /// The opened grid of the kind for the area (null: no area test), its cells scaled with `earthRadius` (m), its
    /// notes and messages through the feedback (kept by the source); null, with the text of the message in `reason`,
    /// when the kind's file is missing or refused.
    static std::unique_ptr<KxGeoidSource> Open(int kind, const KxGeoidCorners* area, double earthRadius,
                                               KxFeedback& feedback, QString& reason);
};
