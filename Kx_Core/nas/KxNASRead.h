#pragma once
// KxNASRead: the NAS (ALKIS) reader's static services. An import runs three stages over one feature sequence: the
// integrity check (the file is XML and holds a stock extract or a user-related update), the pre-scan, which walks the
// document once and turns every feature member into a tagFEATUREMEMBER (the walk itself is KxNASScan's), and the
// mapping into the record lists of nas/KxNASRecords.h. The window tests pick the features of an area of interest.
//
// Messages, progress and cancel go through the feedback handed in; nothing is kept between calls.

#include "nas/KxNASFeatureMember.h"
#include "nas/KxNASMap.h"
#include "nas/KxNASRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class KxFeedback;
class KxRect;

class KxNASRead
{
public:
    /// 1 when neither coordinate is 1e100 and the area (may be null) is empty or holds the point (edges
    /// included), else 0. Plan metres, x east, y north.
    static int CheckExtents(double x, double y, const KxRect* area);
    /// 0 for no vertices or when any coordinate is 1e100; else 1 when at least one vertex passes the point test.
    static int CheckExtents(const double* xs, const double* ys, std::int64_t count, const KxRect* area);

    /// 1 when the file begins with the XML declaration and its root element names a stock extract or a
    /// user-related update (any prefix). Else 0: interactive, the question 7535 (no XML) or 7536 (another root);
    /// otherwise the note 5628 with the path and `formatName`. A file that cannot be read gives 0 silently.
    static int CheckIntegrity(const QString& path, int interactive, const QString& formatName, KxFeedback& feedback);

    /// Walks the document once and appends one record per feature member to `features` (presentation objects
    /// only with `withTexts`); reference systems are appended to `crsList` (each once), the one marked standard
    /// becomes `defaultCrs`. The function names come from NASFunctions.DAT in `dataFolder` (built-in ones when it
    /// is missing). 1 when walked to its end, 0 when the user stopped (the records read stay). A markup error
    /// leaves as the reader's KxXMLError after the progress has ended; the records read so far stay.
    static int PreScan(const QString& path, QStringList* crsList, QString& defaultCrs, KxNASFeatures& features,
                       int withTexts, const QString& dataFolder, KxFeedback& feedback);

    /// The short name of a reference-system reference: "::" becomes "_", then the part after the last ":".
    static QString ReadCRS(const QString& reference);
    /// Appends `name` unless the list holds it already (case-sensitive).
    static void AddCRS(QStringList* list, const QString& name);
    /// Appends the property names read as functions (NASFunctions.DAT in `dataFolder`: every line that is not
    /// empty and does not begin with "!"; the six built-in names when the file cannot be read); their number.
    static std::int64_t LoadFunctions(const QString& dataFolder, std::vector<QString>& names);

    /// Turns the features into the record lists and the summaries, and frees them (the sequence ends empty). The
    /// record lists and `summary` are appended to; `summary.crsList` comes in as the pre-scan's list. Features
    /// without a reference system take `defaultCrs`. 1 when a reference system holds anything, else 0 after the
    /// question 7539 (the lists keep what was made).
    static int MapToLists(KxNASFeatures& features, const QString& defaultCrs, KxNASMapSummary& summary,
                          KxNASFeatureLists& lists, const KxNASMapRequest& request, KxFeedback& feedback);

    /// The zone prefix of the east coordinate that a reference-system name gives: the digit after "GK" (looked for
    /// first), else the two digits after "UTM", times 1 000 000; 0 without either.
    static double GetKZ(const QString& crsName);
    /// Removes (withPrefix 0) or adds (else) the zone prefix of `crsName` on the east coordinates of the points and
    /// texts (may be null) of that system: an x carries it when 0 < |x - prefix| < 1 000 000.
    static void AdaptCoordinates(int withPrefix, const QString& crsName,
                                 std::vector<std::unique_ptr<tagNASPOINT>>& points,
                                 std::vector<std::unique_ptr<tagNASTEXT>>* texts);
    /// Writes one line per parcel of each owner (parcel key;area, then the selected owner columns) under a header
    /// of the clock's date and time and the selected titles. `columns`: 19 pairs "flag|title|" in the fixed column
    /// order; a pair is selected when its flag is 1. A field holding ";" or a double quote is quoted. No owners,
    /// no file. 1 when written, else 0.
    static int SaveCSV(const QString& path, const std::vector<std::unique_ptr<tagNASOWNER>>& owners,
                       const QString& columns);

    /// Deletes every feature and empties the sequence.
    static void FreeVector(KxNASFeatures& features);
    /// Deletes every feature of the map and empties it.
    static void FreeMap(std::map<QString, std::unique_ptr<tagFEATUREMEMBER>>& features);
    /// Empties one record list of `lists`: 0 points, 1 lines, 2 texts, 3 extents, 4 owners; any other code changes
    /// nothing. Lines do not own their vertices: free the lines with (or before) the points.
    static void FreePtrArray(KxNASFeatureLists& lists, unsigned code);

private:
    static void IntegrityFailed(const QString& path, const QString& formatName, KxFeedback& feedback);
};
