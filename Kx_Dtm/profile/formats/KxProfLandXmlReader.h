#pragma once
// KxProfLandXmlReader: the profiles of the alignments of a LandXML document. The cross sections of an alignment
// stand in its "CrossSects" element (CrossSect with the station "sta", CrossSectSurf with the surface "name",
// PntList2D of offset and elevation pairs), its longitudinal profile in the "ProfSurf" elements of its "Profile"
// (PntList2D of station and elevation pairs). Every surface that the caller assigns becomes a horizon: its points
// get the object type of the assigned horizon ("HZ01" to "HZ99"; empty: the default type), flags 7, and are
// numbered by KxProfile::RenamePoints after each surface; unassigned surfaces and other elements are skipped.
// Lengths are turned into metres by the factor of the document's "Units" (feet: 0.3048).
//
// Reading goes through the suite's XML reader, which fetches no external entity and expands no declared one: a
// document that refers to one is refused. The whole document is read before the profiles change, so a refused
// document adds nothing. A point list stops at its first value that is no number; an odd count of numbers gives
// one more point with the last number and elevation 0; a "sta" that is no number is station 0; a length beyond
// the range of numbers refuses the document. The surfaces are assigned per alignment, so a surface name that
// occurs under several alignments may land on a different horizon (or none) under each.
//
// UI thread (it fills the project's profiles).

#include "api/KxProfile.h"
#include "stdfile/KxLandXMLUnits.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxProfilesFacade;
class KxXMLReader;

/// What the pre-scan found: the alignment names, and one entry per surface element, parts separated by "|".
struct KxProfLandXmlScan
{
    /// Every alignment of the document, in file order.
    QStringList axes;
    /// One entry per ProfSurf of an alignment's Profile: "alignment|surface".
    QStringList profSurfaces;
    /// One entry per CrossSectSurf: "alignment|station|surface", the station in metres with four decimals.
    QStringList crossSurfaces;
};

/// What to read: the alignments and, per alignment, the surfaces with their horizon text (HZnn or empty), each
/// entry "alignment|surface|horizon".
struct KxProfLandXmlChoice
{
    QStringList axes;
    QStringList profSurfaces;
    QStringList crossSurfaces;
};

/// Why a document was refused: the line (from 1; 0 for the document as a whole) and the reason.
struct KxProfLandXmlDefect
{
    std::int64_t line = 0;
    QString reason;
};

/// The points of one surface of one profile, as read, before they are filed.
struct KxProfLandXmlBlock
{
    QString axis;
    unsigned type = 3;
    double station = 0.0;
    std::vector<PTPROF> points;
};

class KxProfLandXmlReader
{
public:
    /// The units of the document given to the element readers (factor 1 until a Units element is read).
    explicit KxProfLandXmlReader(const KxLandXMLUnits& units = KxLandXMLUnits());

    /// Reads the open CrossSects element of the alignment (and closes it) with the assignments ("surface|horizon",
    /// the first entry of a surface name counts, names compared with case) into blocks; 1.
    std::int64_t ReadCrossSects(KxXMLReader& reader, const QString& axis, const QStringList& assignments);
    /// Reads the open ProfSurf element (and closes it) into a block of the longitudinal profile at axis distance
    /// 0 when its surface is assigned; 1.
    int ReadProfSurf(KxXMLReader& reader, const QString& axis, const QStringList& assignments);
    /// What was read so far, in reading order.
    const std::vector<KxProfLandXmlBlock>& GetBlocks() const { return m_blocks; }
    /// Files the blocks into the profiles: each selects or creates its profile and adds its points (tolerance
    /// 5e-5, an equal point is not added again), then the profile's points are numbered. The number of points
    /// added; -1 when a profile could not be made. The blocks hand their points over: they are empty afterwards.
    std::int64_t File(KxProfilesFacade& profiles);

    /// Reads the whole document at the path (in metres unless its Units say otherwise): the chosen alignments with
    /// their chosen surfaces into blocks. False with the defect when the document is refused (then no block is
    /// kept).
    bool ReadDocument(const QString& path, const KxProfLandXmlChoice& choice, KxProfLandXmlDefect& defect);
    /// The same over a document in memory.
    bool ReadText(const std::string& text, const KxProfLandXmlChoice& choice, KxProfLandXmlDefect& defect);

    /// The alignments and surfaces of the document at the path. False with the defect when it is no readable
    /// LandXML document.
    static bool PreScan(const QString& path, KxProfLandXmlScan& scan, KxProfLandXmlDefect& defect);
    static bool PreScanText(const std::string& text, KxProfLandXmlScan& scan, KxProfLandXmlDefect& defect);

    /// The horizon number of a horizon text (0 for an empty or other text).
    static int HorizonOf(const QString& horizonText);

private:
    /// The horizon text of the surface in the assignments, false when it has none.
    static bool FindAssignment(const QStringList& assignments, const QString& surface, QString& horizon);
    /// The pairs of the open PntList2D as points of the block: the first number of a pair is the horizontal value.
    void ReadPointList(KxXMLReader& reader, KxProfLandXmlBlock& block, int horizon, bool crossSection) const;
    bool Read(KxXMLReader& reader, const KxProfLandXmlChoice& choice, KxProfLandXmlDefect& defect);
    void ReadAlignment(KxXMLReader& reader, const QStringList& profAssignments, const QStringList& crossAssignments);

    KxLandXMLUnits m_units;
    std::vector<KxProfLandXmlBlock> m_blocks;
};
