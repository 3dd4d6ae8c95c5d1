/*
 * Reads a DXF file pair by pair, gathers the pairs from one group 0 or 9 to the next as an object
 * and reports what passes the filters to a receiver, either through dxflib's object logic or
 * directly. LineReader feeds ReadPair, Read fills m_pairs, and CompleteObject checks, filters,
 * converts and hands on. The library reports an object only when the next one starts, so the
 * section and extras of the last one wait in the m_pending members until HandToLibrary or
 * FlushPending delivers them. An object reported directly needs that flush first, or it would
 * overtake its predecessor.
 */
#include "dxf/KxDxfParser.h"

#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <dxflib/dl_dxf.h>

#include <QFile>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <streambuf>

namespace
{
/// The longest line read; the rest of a longer one is dropped and counted as an error.
constexpr std::size_t kDxfParserMaxLine = 16384;
/// The longest value the library's line reader takes (its buffer holds 1024 bytes with the terminator).
constexpr std::size_t kDxfParserLibraryValue = 1023;
/// The largest count whose size in doubles (four per item at most) the library can still compute in int.
constexpr long kDxfParserMaxItems = INT_MAX / 4;
constexpr std::size_t kDxfParserChunk = 1 << 16;

/// A group code or count as the library converts it: strtol, kept as int.
int DxfParserNumber(const std::string& text)
{
    // Reading stops at the first character that does not belong to the number: "10.5" gives 10, "1
    // 0" gives 1, a text without a number 0.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

/// Optional leading blanks, then digits and blanks with at most one "." (and at least one digit).
bool DxfParserIsCodeLine(const std::string& line)
{
    // A sign or a letter fails the line, and so does an empty one, for want of a digit; this is
    // how ReadPair notices that codes and values are out of step.
    bool digit = false;
    bool point = false;
    for (const char c : line) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

/// The codes whose values are texts, converted from UTF-8 in files of version AC1021 and later.
bool DxfParserIsTextCode(int code)
{
    return (code >= 1 && code <= 4) || (code >= 6 && code <= 9) || code == 102 || (code >= 301 && code <= 309) ||
           (code >= 410 && code <= 419) || (code >= 430 && code <= 439) || (code >= 470 && code <= 479) ||
           code == 1000 || code == 1003;
}

/// The groups whose count the library reserves memory for as soon as it reads them.
bool DxfParserAllocates(int type, int code)
{
    switch (type) {
    case kDxfLwPolyline:
        return code == 90;
    case kDxfSpline:
        return code == 72 || code == 73 || code == 74;
    case kDxfLeader:
        return code == 76;
    default:
        return false;
    }
}

bool DxfParserIsEntity(int type)
{
    // The ranges rest on the numeric order of the kDxf constants: a constant inserted inside one
    // of them counts as an entity at once.
    return (type >= kDxfPoint && type <= kDxfLwPolyline) || type == kDxfSpline ||
           (type >= kDxfArc && type <= kDxfMText) || type == kDxfLeader || type == kDxfHatch || type == kDxfImage ||
           (type >= kDxfSolid && type <= kDxfMLine);
}

bool DxfParserSameLayer(const std::string& a, const std::string& b)
{
    // Only the letters A to Z are folded, without regard to the locale; bytes above 127 must be
    // equal, whatever the encoding of the file.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}
} // namespace

/// Reads the lines of the file in large chunks: a line without its line end, cut at kDxfParserMaxLine.
class KxDxfParser::LineReader
{
public:
    // Binary mode keeps the bytes as they are, so m_offset can be set against the size. Where the
    // size is 0 or cannot be told, the buffer gets a full chunk and reading still runs until fread
    // yields nothing.
    explicit LineReader(const QString& path) : m_file(std::fopen(QFile::encodeName(path).constData(), "rb"))
    {
        if (!m_file) return;
        if (std::fseek(m_file, 0, SEEK_END) == 0) m_size = std::ftell(m_file);
        std::rewind(m_file);
        // A chunk as large as the file when it is smaller: a short file takes no block of the full size.
        m_buffer.resize(m_size > 0 ? std::min(kDxfParserChunk, static_cast<std::size_t>(m_size)) : kDxfParserChunk);
    }
    ~LineReader()
    {
        if (m_file) std::fclose(m_file);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    /// The part of the file read, in percent.
    double Percent() const { return m_size > 0 ? 100.0 * static_cast<double>(m_offset) / m_size : 100.0; }
    std::int64_t CutLines() const { return m_cut; }

    /// The next line, stripped of trailing tabs, CRs and LFs and of leading tabs; false at the end of the file.
    bool Next(std::string& line)
    {
        line.clear();
        // Tells an empty line, which is a result, from the end of the file. A last line without a
        // line end is still returned; a line end at the very end of the file starts no further
        // line.
        bool any = false;
        bool cut = false;
        for (;;) {
            if (m_at == m_end && !Fill()) break;
            any = true;
            const char* start = m_buffer.data() + m_at;
            const auto* lf = static_cast<const char*>(std::memchr(start, '\n', m_end - m_at));
            const std::size_t length = lf ? static_cast<std::size_t>(lf - start) : m_end - m_at;
            // The room left up to the limit, over all chunks the line spans: of 20000 bytes the
            // first 16384 are kept and 3616 passed over. m_offset counts them all, and the line
            // raises m_cut once.
            const std::size_t room = kDxfParserMaxLine - std::min(kDxfParserMaxLine, line.size());
            if (length > room) cut = true;
            line.append(start, std::min(length, room));
            m_at += length + (lf ? 1 : 0);
            m_offset += static_cast<std::int64_t>(length + (lf ? 1 : 0));
            if (lf) break;
        }
        if (cut) ++m_cut;
        Strip(line);
        return any;
    }

private:
    // Overwrites the whole buffer, so it may run only when m_at has reached m_end. A read error
    // looks like the end of the file.
    bool Fill()
    {
        m_at = 0;
        m_end = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
        return m_end > 0;
    }
    // Blanks stay, since they can belong to a text value; those of a code line are left to
    // DxfParserIsCodeLine.
    static void Strip(std::string& line)
    {
        std::size_t end = line.size();
        while (end > 0 && (line[end - 1] == '\t' || line[end - 1] == '\r' || line[end - 1] == '\n'))
            --end;
        std::size_t begin = 0;
        while (begin < end && line[begin] == '\t')
            ++begin;
        line.resize(end);
        if (begin > 0) line.erase(0, begin);
    }

    std::FILE* m_file;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    std::int64_t m_offset = 0;
    long m_size = 0;
    std::int64_t m_cut = 0;
};

/// The library's line reader over the text of one object.
class KxDxfParser::Stream : public std::streambuf
{
public:
    // The get area points into `text` itself, without a copy: the string must neither change nor
    // go away while the library reads. Its end is the end of the stream, as the base class
    // supplies no more characters.
    void Reset(std::string& text)
    {
        setg(text.data(), text.data(), text.data() + text.size());
    }
};

// The library's object with the stream it reads from. `buffer` must be declared before `stream`,
// which is built on its address.
struct KxDxfParser::Library
{
    DL_Dxf dxf;
    Stream buffer;
    std::istream stream{&buffer};
};

// Defined here and not inline, because the owning pointer can delete a Library only where that
// type is complete.
KxDxfParser::KxDxfParser() = default;
KxDxfParser::~KxDxfParser() = default;

void KxDxfParser::AddLayerFilter(const std::string& name)
{
    m_layerFilter.push_back(name);
}

void KxDxfParser::AddTypeFilter(int code)
{
    // The codes are the kDxf types that ClassifyObject returns; an empty list lets every type
    // through.
    if (std::find(m_typeFilter.begin(), m_typeFilter.end(), code) == m_typeFilter.end()) m_typeFilter.push_back(code);
}

std::string KxDxfParser::ErrorCountText(std::int64_t errors)
{
    return "DXF Filter: There have been " + std::to_string(errors) +
           " errors. The drawing might be incomplete / incorrect.\n";
}

int KxDxfParser::ClassifyObject(int code, const std::string& name)
{
    // A variable counts as one only with a leading "$". The names of group 0 must match exactly,
    // case and blanks included; anything else is unclassified and Passes drops it.
    if (code == 9) return name.empty() || name[0] != '$' ? kDxfUnclassified : kDxfHeaderVariable;
    if (code != 0) return kDxfUnclassified;
    struct Name
    {
        const char* name;
        int type;
    };
    static const Name names[] = {
        {"LAYER", kDxfLayer},       {"BLOCK", kDxfBlock},       {"ENDBLK", kDxfEndBlock},
        {"VPORT", kDxfViewport},    {"POINT", kDxfPoint},       {"LINE", kDxfLine},
        {"POLYLINE", kDxfPolyline}, {"LWPOLYLINE", kDxfLwPolyline}, {"VERTEX", kDxfVertex},
        {"SPLINE", kDxfSpline},     {"ARC", kDxfArc},           {"CIRCLE", kDxfCircle},
        {"ELLIPSE", kDxfEllipse},   {"INSERT", kDxfInsert},     {"TEXT", kDxfText},
        {"MTEXT", kDxfMText},       {"DIMENSION", kDxfDimension}, {"LEADER", kDxfLeader},
        {"HATCH", kDxfHatch},       {"ATTRIB", kDxfAttrib},     {"IMAGE", kDxfImage},
        {"IMAGEDEF", kDxfImageDef}, {"SEQEND", kDxfSeqEnd},     {"SOLID", kDxfSolid},
        {"3DFACE", kDxf3dFace},     {"MLINE", kDxfMLine},
    };
    for (const Name& n : names)
        if (name == n.name) return n.type;
    return kDxfUnclassified;
}

// Prepares for another file. The filters stay as they were set, and m_pairs keeps its strings for
// reuse. A new Library is made so that no object half read by the last run is reported in this
// one.
void KxDxfParser::Reset()
{
    m_used = 0;
    m_currentSection.clear();
    m_pendingSection.clear();
    m_pendingExtras = KxDxfObjectExtras();
    m_pending = false;
    m_pendingVariable = false;
    m_inBlock = false;
    m_sectionNext = false;
    m_errors = 0;
    m_countsFit = true;
    m_version = -1;
    m_pLibrary = std::make_unique<Library>();
}

// False when the file does not open, when the user cancels or when an object declares an
// impossible count; bad code lines and cut lines are only counted and still give true.
bool KxDxfParser::Read(const QString& path, KxDxfReceiver& receiver, KxFeedback* feedback,
                       const std::string& stopSection)
{
    Reset();
    m_pReceiver = &receiver;
    LineReader lines(path);
    if (!lines.IsOpen()) return false;
    int code = 0;
    std::string value;
    std::int64_t pairs = 0;
    bool stopSeen = false;
    for (;;) {
        // Reading ends once a section other than `stopSection` has begun after it. With "HEADER"
        // followed by TABLES, the pair 2/TABLES is the last one read. A stop section that never
        // occurs means reading to the end.
        if (!stopSection.empty()) {
            if (m_currentSection == stopSection)
                stopSeen = true;
            else if (stopSeen)
                break;
        }
        const PairRead read = ReadPair(lines, code, value);
        if (read == PairRead::kEnd) break;
        ++pairs;
        // Asked on every hundredth pair, bad ones included. After a cancel neither the object
        // being gathered nor the pending one is reported.
        if (feedback && pairs % 100 == 0 && !feedback->Progress(lines.Percent())) {
            m_errors += lines.CutLines();
            Finish();
            return false;
        }
        if (read == PairRead::kBad) continue;
        // The receiver sees the raw pair before the filters, before any conversion of its text,
        // and before the object that this pair closes is reported.
        receiver.processCodeValuePair(static_cast<unsigned>(code), value);
        // Group 0 or 9 opens a new object, so the gathered one must be completed before the pair
        // is stored.
        if ((code == 0 || code == 9) && !CompleteObject()) {
            m_errors += lines.CutLines();
            Finish();
            return false;
        }
        // m_used, not the size of the vector, tells which pairs are live. Slots are reused and the
        // strings swapped, so their memory serves again from object to object.
        if (m_used == m_pairs.size()) m_pairs.emplace_back();
        m_pairs[m_used].code = code;
        m_pairs[m_used].value.swap(value);
        ++m_used;
        // Must follow CompleteObject, which judges the finished object by the section it stood in.
        // The value is taken from m_pairs, as `value` holds an old string after the swap.
        NoteSection(code, m_pairs[m_used - 1].value);
    }
    m_errors += lines.CutLines();
    // No group 0 follows the last object to close it. It is completed here, and the flush then
    // makes the library report it.
    const bool fit = CompleteObject();
    if (fit) FlushPending();
    Finish();
    return fit;
}

void KxDxfParser::Finish()
{
    m_used = 0;
    m_pending = false;
    m_pReceiver = nullptr;
    if (m_errors > 0) std::fputs(ErrorCountText(m_errors).c_str(), stderr);
}

KxDxfParser::PairRead KxDxfParser::ReadPair(LineReader& lines, int& code, std::string& value)
{
    std::string codeLine;
    // A code line without a value line after it, as in a file that breaks off, is dropped and
    // counts as the end.
    if (!lines.Next(codeLine) || !lines.Next(value)) return PairRead::kEnd;
    if (!DxfParserIsCodeLine(codeLine)) {
        ++m_errors;
        std::string dropped;
        // With the code line and the value already read, this makes three lines dropped, an odd
        // number, which swaps the roles of code and value lines. A stray "abc" before 0/LINE costs
        // that pair too, but the next line is read as a code again.
        lines.Next(dropped);
        return PairRead::kBad;
    }
    code = DxfParserNumber(codeLine);
    return PairRead::kPair;
}

// The section name is the group 2 that follows 0/SECTION. ENDSEC does not clear it, so
// m_currentSection holds until the next section gives its name.
void KxDxfParser::NoteSection(int code, const std::string& value)
{
    if (code == 0) {
        m_sectionNext = value == "SECTION";
        return;
    }
    if (code == 2 && m_sectionNext) {
        m_currentSection = value;
        m_sectionNext = false;
    }
}

bool KxDxfParser::CompleteObject()
{
    if (m_used == 0) return true;
    const int type = ClassifyObject(m_pairs[0].code, m_pairs[0].value);
    // An object with an impossible count never reaches the library. The false ends the whole
    // reading, and m_countsFit tells this end from a cancel.
    m_used = ObjectCountsFit(type) ? m_used : 0;
    if (m_used == 0) {
        m_countsFit = false;
        return false;
    }
    // Taken before the version test further down, as m_version decides on the conversion of the
    // texts from here on.
    if (type == kDxfHeaderVariable && m_pairs[0].value == "$ACADVER") TakeVersion();
    const bool pass = Passes(type);
    // Set even when the type filter rejects the block itself: what follows up to ENDBLK is still
    // block content and not to be treated as a drawing entity.
    if (type == kDxfBlock) m_inBlock = true;
    if (type == kDxfEndBlock) m_inBlock = false;
    if (!pass) {
        m_used = 0;
        return true;
    }
    // Index 5 is AC1021. The conversion works on m_pairs in place, so every way of reporting below
    // sees the converted texts.
    if (m_version >= 5) ConvertTexts();
    if (type == kDxfViewport)
        ReportViewport();
    else if (type == kDxfMLine)
        ReportMLine();
    else if (ReportsDirectly(type))
        ReportDirectly(type);
    else
        HandToLibrary();
    m_used = 0;
    return true;
}

// Keeps a forged or damaged count from making the library reserve memory for items that are not
// there. Each item needs at least one pair of its own, so a count may not exceed the pairs that
// follow it.
bool KxDxfParser::ObjectCountsFit(int type) const
{
    for (std::size_t i = 1; i < m_used; ++i) {
        if (!DxfParserAllocates(type, m_pairs[i].code)) continue;
        // Compared as read, before the library cuts it to int: 2^31 is no count an object can hold either.
        const long count = std::strtol(m_pairs[i].value.c_str(), nullptr, 10);
        // With ten pairs and the count at index 3, six pairs follow: 6 is accepted, 7 is not. Zero
        // and negative counts pass.
        if (count > kDxfParserMaxItems || (count > 0 && static_cast<std::size_t>(count) > m_used - 1 - i)) return false;
    }
    return true;
}

// Parts of larger objects, such as VERTEX, ATTRIB and SEQEND, pass without a look at the filters;
// LAYER and BLOCK obey the type filter alone.
bool KxDxfParser::Passes(int type) const
{
    switch (type) {
    case kDxfHeaderVariable:
        return VariablePasses();
    case kDxfViewport:
    case kDxfEndBlock:
    case kDxfVertex:
    case kDxfDimension:
    case kDxfAttrib:
    case kDxfSeqEnd:
        return true;
    case kDxfLayer:
    case kDxfBlock:
        return TypePasses(type);
    case kDxfImageDef:
        return !m_inBlock && m_currentSection == "OBJECTS";
    default:
        break;
    }
    if (!DxfParserIsEntity(type)) return false;
    // Inside a block neither the layer nor the type filter applies, nor the section; only images
    // are held back.
    if (m_inBlock) return type != kDxfImage;
    const std::string* layer = Value(8);
    return m_currentSection == "ENTITIES" && LayerPasses(layer ? *layer : std::string()) && TypePasses(type);
}

bool KxDxfParser::VariablePasses() const
{
    // Most files declare some two hundred variables; each one handed to the library costs it a line buffer per line.
    if (m_pending && !m_pendingVariable) return true;
    const std::string& name = m_pairs[0].value;
    const bool plain = std::none_of(name.begin(), name.end(),
                                    [](char c) { return c == '\0' || (static_cast<unsigned char>(c) & 0x80) != 0; });
    return !plain || name == "$ACADVER" || m_pReceiver->TakesVariable(name);
}

bool KxDxfParser::LayerPasses(const std::string& layer) const
{
    // An entity without group 8, or with an empty layer, passes whatever the filter names.
    if (m_layerFilter.empty() || layer.empty()) return true;
    return std::any_of(m_layerFilter.begin(), m_layerFilter.end(),
                       [&](const std::string& name) { return DxfParserSameLayer(name, layer); });
}

bool KxDxfParser::TypePasses(int type) const
{
    return m_typeFilter.empty() || std::find(m_typeFilter.begin(), m_typeFilter.end(), type) != m_typeFilter.end();
}

const std::string* KxDxfParser::Value(int code) const
{
    // Searched from the back, so that the last of repeated codes wins. Index 0 is left out, being
    // the pair that opened the object. The pointer refers into m_pairs and is null when the code
    // is absent.
    for (std::size_t i = m_used; i-- > 1;)
        if (m_pairs[i].code == code) return &m_pairs[i].value;
    return nullptr;
}

void KxDxfParser::TakeVersion()
{
    // The position is the version number kept in m_version, so the order must stay ascending and
    // AC1021 at index 5. An unknown version leaves m_version as it was.
    static const char* const versions[] = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018",
                                           "AC1021", "AC1024", "AC1027", "AC1032"};
    const std::string* value = Value(1);
    if (!value) return;
    for (int i = 0; i < 9; ++i)
        if (*value == versions[i]) m_version = i;
}

void KxDxfParser::ConvertTexts()
{
    for (std::size_t i = 0; i < m_used; ++i) {
        std::string& value = m_pairs[i].value;
        if (!DxfParserIsTextCode(m_pairs[i].code)) continue;
        // Pure ASCII reads the same in UTF-8 and in the ANSI code page, so it needs no conversion.
        if (std::none_of(value.begin(), value.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }))
            continue;
        value = ToCodePage(value, kCodePageUtf8, kCodePageAnsi);
    }
}

KxDxfObjectExtras KxDxfParser::ExtrasOfObject() const
{
    // One pass over the object's pairs; the last value of a code holds, as in the library.
    KxDxfObjectExtras extras;
    const bool vertex = m_used > 0 && m_pairs[0].code == 0 && m_pairs[0].value == "VERTEX";
    const bool hatch = m_used > 0 && m_pairs[0].code == 0 && m_pairs[0].value == "HATCH";
    const bool attribute = m_used > 0 && m_pairs[0].code == 0 && m_pairs[0].value == "ATTRIB";
    for (std::size_t i = 1; i < m_used; ++i) {
        const int code = m_pairs[i].code;
        switch (code) {
        case 60: extras.visibility = DxfParserNumber(m_pairs[i].value); break;
        case 290: extras.layerPlot = DxfParserNumber(m_pairs[i].value); break;
        // A negative colour number marks a layer that is switched off: -7 is off, 7 is on.
        case 62: extras.layerOn = DxfParserNumber(m_pairs[i].value) >= 0; break;
        case 90: extras.backgroundFill = DxfParserNumber(m_pairs[i].value); break;
        case 421: extras.backgroundColor = DxfParserNumber(m_pairs[i].value); break;
        case 70:
            if (vertex) extras.vertexFlags = DxfParserNumber(m_pairs[i].value);
            if (attribute) extras.attributeFlags = DxfParserNumber(m_pairs[i].value);
            break;
        case 71:
        case 72:
        case 73:
        case 74:
            // Codes 71 to 74 fill the indices 0 to 3. In other objects these codes mean something
            // else, hence the test for a vertex.
            if (vertex) extras.faceIndices[code - 71] = DxfParserNumber(m_pairs[i].value);
            break;
        case 92:
            // Collected in file order and not overwritten, as a hatch with several loops has this
            // code once for each.
            if (hatch) extras.hatchLoopFlags.push_back(DxfParserNumber(m_pairs[i].value));
            break;
        default: break;
        }
    }
    return extras;
}

void KxDxfParser::HandToLibrary()
{
    // The library passes over the face records of polyface meshes (vertex flags 128 without 64): they reach it
    // without their flags, so that it reports them; the receiver finds flags and indices in the extras.
    const bool vertex = m_pairs[0].code == 0 && m_pairs[0].value == "VERTEX";
    // The object is written out again as text, two lines per pair, because the library takes its
    // input from a stream.
    m_text.clear();
    for (std::size_t i = 0; i < m_used; ++i) {
        const std::string& value = m_pairs[i].value;
        char code[16];
        const auto written = std::to_chars(code, code + sizeof code, m_pairs[i].code);
        m_text.append(code, written.ptr);
        m_text += '\n';
        // Only 128 without 64 is changed: 128 becomes 0 and 129 becomes 1, while 192 goes through
        // as it is.
        const int flags = vertex && m_pairs[i].code == 70 ? DxfParserNumber(value) : 0;
        if ((flags & 128) && !(flags & 64))
            m_text += std::to_string(flags & ~128);
        else
            m_text.append(value, 0, std::min(value.size(), kDxfParserLibraryValue));
        m_text += '\n';
    }
    Library& library = *m_pLibrary;
    // Reading the previous text can have left the end-of-file state set, and with it every further
    // read would fail.
    library.stream.clear();
    library.buffer.Reset(m_text);
    // The object's group 0 makes the library report the object it holds.
    m_pReceiver->sectionName = m_pendingSection;
    // The pending extras are made anew below: the receiver takes them over instead of a copy.
    m_pReceiver->extras = std::move(m_pendingExtras);
    library.dxf.readDxfGroups(library.stream, m_pReceiver);
    // Closes the previous object for the receiver. After Reset or a flush there is none, and a
    // second endObject for the same object would be wrong.
    if (m_pending) m_pReceiver->endObject();
    m_pendingSection = m_currentSection;
    m_pendingExtras = ExtrasOfObject();
    m_pReceiver->sectionName = m_pendingSection;
    m_pReceiver->extras = m_pendingExtras;
    // One call per remaining pair. Section and extras already belong to this object here, as the
    // library may call the receiver while it reads the pairs.
    for (std::size_t i = 1; i < m_used; ++i)
        library.dxf.readDxfGroups(library.stream, m_pReceiver);
    m_pending = true;
    m_pendingVariable = m_pairs[0].code == 9;
}

// Ends the pending object with an artificial 0/EOF in place of the next object's group 0. Without
// a pending object it does nothing, so it can be called before any direct report.
void KxDxfParser::FlushPending()
{
    if (!m_pending) return;
    m_pReceiver->sectionName = m_pendingSection;
    m_pReceiver->extras = m_pendingExtras;
    // Through the library's line reader like every pair: its object logic keeps state of the pair last read (the
    // loops of a HATCH are reported only so).
    m_text = "0\nEOF\n";
    Library& library = *m_pLibrary;
    library.stream.clear();
    library.buffer.Reset(m_text);
    library.dxf.readDxfGroups(library.stream, m_pReceiver);
    m_pReceiver->endObject();
    m_pending = false;
}

void KxDxfParser::ReportViewport()
{
    // Must come first: it changes the receiver's section and extras to those of the pending
    // object, and the viewport's own are set only afterwards.
    FlushPending();
    DL_Dxf& dxf = m_pLibrary->dxf;
    const auto real = [&](int code, double otherwise) {
        const std::string* value = Value(code);
        return value ? dxf.toReal(*value) : otherwise;
    };
    KxDxfViewportData data;
    if (const std::string* name = Value(2)) data.name = *name;
    data.centerX = real(12, 0.0);
    data.centerY = real(22, 0.0);
    data.height = real(40, 0.0);
    data.aspectRatio = real(41, 1.0);
    m_pReceiver->sectionName = m_currentSection;
    m_pReceiver->extras = ExtrasOfObject();
    m_pReceiver->addViewport(data);
    m_pReceiver->endObject();
}

// Supplies what the library would set for an entity of its own, from the pairs of the current
// object and with defaults for absent codes. It has to run before the receiver's add call, which
// relies on the attributes set last.
void KxDxfParser::SetAttributesOfObject()
{
    DL_Dxf& dxf = m_pLibrary->dxf;
    const auto text = [&](int code, const char* otherwise) {
        const std::string* value = Value(code);
        return value ? *value : std::string(otherwise);
    };
    const auto number = [&](int code, int otherwise) {
        const std::string* value = Value(code);
        return value ? DxfParserNumber(*value) : otherwise;
    };
    const auto real = [&](int code, double otherwise) {
        const std::string* value = Value(code);
        return value ? dxf.toReal(*value) : otherwise;
    };
    // As the library sets them for its own entities: 39 stands for the line weight of older writers.
    const int width = Value(370) ? number(370, -1) : number(39, -1);
    DL_Attributes attributes(text(8, "0"), number(62, 256), number(420, -1), width, text(6, "BYLAYER"));
    attributes.setLinetypeScale(real(48, 1.0));
    attributes.setInPaperSpace(number(67, 0) == 1);
    m_pReceiver->setAttributes(attributes);
    m_pReceiver->setExtrusion(real(210, 0.0), real(220, 0.0), real(230, 1.0), real(30, 0.0));
}

// Collects the whole element before reporting, since the receiver gets the head first, then the
// vertices in file order, then endEntity and endObject.
void KxDxfParser::ReportMLine()
{
    FlushPending();
    DL_Dxf& dxf = m_pLibrary->dxf;
    KxDxfMLineData data;
    std::vector<KxDxfMLineVertexData> vertices;
    for (std::size_t i = 1; i < m_used; ++i) {
        const std::string& value = m_pairs[i].value;
        const int code = m_pairs[i].code;
        // Group 11 starts a vertex, and the vertex codes after it belong to that one. Those before
        // the first group 11 are ignored.
        if (code == 11) vertices.emplace_back();
        // Fetched anew for each pair, because emplace_back can move the vertices in memory.
        KxDxfMLineVertexData* v = vertices.empty() ? nullptr : &vertices.back();
        switch (code) {
        case 2: data.style = value; break;
        case 10: data.x = dxf.toReal(value); break;
        case 20: data.y = dxf.toReal(value); break;
        case 30: data.z = dxf.toReal(value); break;
        case 40: data.scale = dxf.toReal(value); break;
        case 70: data.justification = DxfParserNumber(value); break;
        case 71: data.flags = DxfParserNumber(value); break;
        // Passed on as declared; the number of vertices reported follows from the groups 11 alone.
        case 72: data.vertexCount = DxfParserNumber(value); break;
        case 73: data.elementCount = DxfParserNumber(value); break;
        default:
            if (!v) break;
            switch (code) {
            case 11: v->x = dxf.toReal(value); break;
            case 21: v->y = dxf.toReal(value); break;
            case 31: v->z = dxf.toReal(value); break;
            case 12: v->dirX = dxf.toReal(value); break;
            case 22: v->dirY = dxf.toReal(value); break;
            case 32: v->dirZ = dxf.toReal(value); break;
            case 13: v->miterX = dxf.toReal(value); break;
            case 23: v->miterY = dxf.toReal(value); break;
            case 33: v->miterZ = dxf.toReal(value); break;
            // Parameters repeat within a vertex, so each is appended and their order in the file
            // kept.
            case 41: v->elementParameters.push_back(dxf.toReal(value)); break;
            case 42: v->fillParameters.push_back(dxf.toReal(value)); break;
            default: break;
            }
        }
    }
    SetAttributesOfObject();
    m_pReceiver->sectionName = m_currentSection;
    m_pReceiver->extras = ExtrasOfObject();
    m_pReceiver->addMLine(data);
    for (const KxDxfMLineVertexData& v : vertices)
        m_pReceiver->addMLineVertex(v);
    m_pReceiver->endEntity();
    m_pReceiver->endObject();
}
