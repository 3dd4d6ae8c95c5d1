#pragma once
// KxDxfParser: the DXF reading loop of the import. It reads the file group pair by group pair itself and hands
// the objects it lets pass to dxflib's object logic (DL_Dxf), which reports them to a KxDxfReceiver; what the
// library cannot do is done here:
//   - lines of up to 16384 characters (a longer line is cut and counted as an error); a code line that is not a
//     number (blanks, digits, at most one ".") counts one error, and the value line and the line after it are
//     dropped; the count is written to stderr at the end;
//   - progress in percent of the file after every 100 pairs through the feedback, whose stop ends the read;
//   - a stop section: once it has been read, reading ends at the name of the next section;
//   - the section of each object (KxDxfReceiver::sectionName), the layer and object-type filters and the rule for
//     block definitions (below), VPORT entries and MLINE entities, the values the library's records lack;
//   - files of version AC1021 and later: the text values converted from UTF-8 into the ANSI code page ("#" for a
//     character it lacks);
//   - no count of the file reaches an allocation unchecked: each object is gathered before the library sees it,
//     and an object whose LWPOLYLINE (90), SPLINE (72 to 74) or LEADER (76) count announces more items than
//     pairs follow it in the object makes the file unreadable (the library reserves memory for the count at
//     once); values are cut to the library's line buffer of 1024 bytes;
//   - POINT, LINE, TEXT and INSERT without extended data are reported from their values without the library (its
//     conversion of each number through a string stream costs more than the rest of the read), with the same
//     calls, records and numbers as the library's.
// Filters: entities (POINT to MLINE) inside a block definition are always reported (an IMAGE never); outside one
// only in the ENTITIES section, when the layer filter (empty, empty layer name, or a name equal but for case)
// and the type filter (empty, or holding the object's code) let them pass. LAYER entries and BLOCKs pass when the
// type filter lets 10 and 11 pass; IMAGEDEFs outside blocks in the OBJECTS section; VPORT, ENDBLK, VERTEX,
// DIMENSION, ATTRIB and SEQEND always; every other object (ATTDEF, LTYPE, STYLE, ...) never. A header variable
// passes unless the receiver does not take it (KxDxfReceiver::TakesVariable) and the library holds no object but
// a variable, whose report the variable's group 9 would only bring forward ($ACADVER and a name with a NUL or a
// byte above 127 always pass).
//
// The memory held is one object's pairs, whatever the file's size. UI thread or any one thread.

#include "dxf/KxDxfReceiver.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KxFeedback;

/// The codes by which the reading loop classifies DXF objects and by which callers fill the type filter.
enum KxDxfObjectType : int
{
    kDxfUnclassified = 0,
    kDxfLayer = 10,
    kDxfBlock = 11,
    kDxfEndBlock = 12,
    kDxfViewport = 14,
    kDxfHeaderVariable = 50,
    kDxfPoint = 100,
    kDxfLine = 101,
    kDxfPolyline = 102,
    kDxfLwPolyline = 103,
    kDxfVertex = 104,
    kDxfSpline = 105,
    kDxfArc = 108,
    kDxfCircle = 109,
    kDxfEllipse = 110,
    kDxfInsert = 111,
    kDxfText = 112,
    kDxfMText = 113,
    kDxfDimension = 114,
    kDxfLeader = 115,
    kDxfHatch = 116,
    kDxfAttrib = 117,
    kDxfImage = 118,
    kDxfImageDef = 119,
    kDxfSeqEnd = 120,
    kDxfSolid = 121,
    kDxf3dFace = 122,
    kDxfMLine = 123,
    kDxfAttDef = 124
};

class KxDxfParser
{
public:
    KxDxfParser();
    ~KxDxfParser();
    KxDxfParser(const KxDxfParser&) = delete;
    KxDxfParser& operator=(const KxDxfParser&) = delete;

    /// Lets entities of the layer `name` (narrow, ANSI) pass; letter case is ignored.
    void AddLayerFilter(const std::string& name);
    /// Lets objects of the code pass (KxDxfObjectType).
    void AddTypeFilter(int code);

    /// Reads the file into the receiver. `feedback` (may be null) gets the progress every 100 pairs and may stop
    /// the read. `stopSection` (empty: none) ends the read at the name of the section after it. True when the
    /// file was read to its end or to the stop; false when it cannot be opened, was stopped through the
    /// feedback, or a count of an object does not fit the object (CountsFit()).
    bool Read(const QString& path, KxDxfReceiver& receiver, KxFeedback* feedback, const std::string& stopSection);

    /// Malformed code lines and cut lines of the last read.
    std::int64_t GetErrorCount() const { return m_errors; }
    /// False when the last read ended at a count that announces more items than its object holds.
    bool CountsFit() const { return m_countsFit; }
    /// The version of the file ($ACADVER): 0 AC1009, 1 AC1012, ... 8 AC1032; -1 not read.
    int GetVersionIndex() const { return m_version; }
    /// The text of the error count for stderr and the error file (with its line end).
    static std::string ErrorCountText(std::int64_t errors);
    /// The object-type code of an object starting with group `code` and value `name`.
    static int ClassifyObject(int code, const std::string& name);

private:
    struct Pair
    {
        int code = 0;
        std::string value;
    };
    class LineReader;
    class Stream;

    void Reset();
    enum class PairRead
    {
        kEnd,
        kBad,
        kPair
    };
    PairRead ReadPair(LineReader& lines, int& code, std::string& value);
    void Finish();
    void NoteSection(int code, const std::string& value);
    bool CompleteObject();
    bool Passes(int type) const;
    bool VariablePasses() const;
    bool LayerPasses(const std::string& layer) const;
    bool TypePasses(int type) const;
    bool ObjectCountsFit(int type) const;
    void ConvertTexts();
    void TakeVersion();
    KxDxfObjectExtras ExtrasOfObject() const;
    const std::string* Value(int code) const;
    void HandToLibrary();
    void ReportViewport();
    void ReportMLine();
    void SetAttributesOfObject();
    void FlushPending();
    // The entities whose records the library fills from their values alone are reported here, from the values as
    // the library would hold them (KxDxfParserDirect.cpp): the same calls in the same order, with the numbers
    // converted without the library's stream.
    bool ReportsDirectly(int type) const;
    void ReportDirectly(int type);
    void SetLibraryAttributes();
    void AddDirectEntity(int type);
    const std::string* LibraryValue(int code);
    double LibraryReal(int code, double otherwise);
    int LibraryInteger(int code, int otherwise, int base = 10);
    std::string LibraryText(int code, const char* otherwise);

    std::vector<std::string> m_layerFilter;
    std::vector<int> m_typeFilter;

    KxDxfReceiver* m_pReceiver = nullptr;
    std::vector<Pair> m_pairs; ///< the pairs of the object being gathered (m_used of them are valid)
    std::size_t m_used = 0;
    std::string m_currentSection;
    std::string m_pendingSection;
    KxDxfObjectExtras m_pendingExtras;
    bool m_pending = false;   ///< the library holds an object that the next group 0 reports
    bool m_pendingVariable = false; ///< that object is a header variable
    bool m_inBlock = false;
    bool m_sectionNext = false;
    std::int64_t m_errors = 0;
    bool m_countsFit = true;
    int m_version = -1;
    bool m_versionNext = false;
    std::string m_text; ///< the pairs handed to the library
    std::string m_cut;  ///< a value as the library's line reader cuts it
    struct Library;
    std::unique_ptr<Library> m_pLibrary;
};
