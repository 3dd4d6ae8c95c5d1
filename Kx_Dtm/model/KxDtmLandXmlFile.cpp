/*
 * Reads terrain surfaces from LandXML text and writes one back. A pull reader runs once through
 * the document, and WalkDocument hands each open Surface element to a callback that lists it or
 * reads it in full through SurfaceReader. The walk moves forward only, so what a later element
 * depends on, such as the unit factor, has to be known when that element is met. A fault deep in
 * the walk is thrown as a Refusal and becomes a defect in Guarded. Opened elements have to be
 * closed again, on the reading and on the writing side alike, or what follows lands at the wrong
 * depth.
 */
#include "model/KxDtmLandXmlFile.h"

#include "model/KxDtmFileTexts.h"
#include "model/KxDtmLandXmlPointIds.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLReader.h"
#include "stdfile/KxXMLTag.h"
#include "stdfile/KxXMLWriter.h"
#include "utilities/KxLargeMemory.h"

#include <cmath>
#include <istream>
#include <sstream>
#include <streambuf>

namespace kxdtmlandxmlfile
{
// Thrown to leave the nested element loops at once; Guarded catches it, so code that calls Refuse
// has to run inside Guarded.
struct Refusal
{
    KxDtmFileDefect defect;
};

// The record counts from 1 within its part; 0 stands for a fault of the document as a whole.
[[noreturn]] void Refuse(const char* part, std::int64_t record, const QString& reason)
{
    throw Refusal{KxDtmFileDefect{QString::fromLatin1(part), record, reason}};
}

/// The digits of an id read as one integer; -1 when it has none.
std::int64_t IdNumber(const std::string& id)
{
    // Characters other than digits are skipped, so "P12-3" reads as 123 and "P123" is the same id.
    // The limit is tested after each digit, which keeps the next multiplication by 10 far inside
    // 64 bits; an id beyond 2^53 counts as none.
    std::int64_t number = -1;
    for (const char c : id) {
        if (c < '0' || c > '9') continue;
        number = (number < 0 ? 0 : number) * 10 + (c - '0');
        if (number > (std::int64_t{1} << 53)) return -1;
    }
    return number;
}

/// The numbers of the open element's content, all of them, into `values`.
void Numbers(KxXMLReader& reader, const char* part, std::int64_t record, std::vector<double>& values)
{
    values.clear();
    double value = 0.0;
    // The finite test comes first, so NaN and infinity get the message for a value that is no
    // number and not the one for a value too large.
    while (reader.read(value)) {
        if (!std::isfinite(value)) Refuse(part, record, kxdtmfiles::Text(29605));
        if (!IsWithinDtmFileLimit(value)) Refuse(part, record, kxdtmfiles::Text(29606));
        values.push_back(value);
    }
}

void OpenRoot(KxXMLReader& reader)
{
    QString message;
    // The root is searched only when the integrity check passed, so the message is that of the
    // step that failed.
    if (!reader.checkIntegrity(message) || !reader.findElement("LandXML", message)) Refuse("header", 0, message);
}

// Reads one open Surface element into the content. Points enter m_position as they are met, faces
// are resolved against it at once where possible, and the rest wait in m_unresolved until Read has
// seen the whole surface. An object serves one surface: the id map and the face lists are not
// reset.
class SurfaceReader
{
    struct RawFace
    {
        std::int64_t record = 0;
        std::int64_t bits = 0;
        std::array<std::int64_t, 4> ids{};
        int count = 0;
    };

public:
    /// With a listing, each Definition also gives it the type and point count that ListSurface would give.
    SurfaceReader(KxXMLReader& reader, double factor, KxDtmLandXmlContent& content,
                  KxDtmLandXmlSurface* listing = nullptr)
        : m_reader(reader), m_factor(factor), m_content(content), m_listing(listing)
    {}

    void Read()
    {
        while (m_reader.eOpenToEnd()) {
            const std::string name = m_reader.eName();
            if (name == "Definition")
                ReadDefinition();
            else if (name == "SourceData")
                ReadSourceData();
            m_reader.eClose();
        }
        // Resolving waits for the end of the surface because a face may name a point that follows
        // it, even in a later Definition.
        ResolveFaces();
    }

private:
    void ReadDefinition()
    {
        m_content.surfType = QString::fromLatin1(m_reader.eAttribute("surfType"));
        // The count is taken as a difference because points of an earlier Definition stay in the
        // content: with 5 points before and 8 after, this Definition has 3. A later Definition
        // overwrites the listing, just as in ListSurface.
        const std::size_t before = m_content.points.size();
        while (m_reader.eOpenToEnd()) {
            const std::string name = m_reader.eName();
            if (name == "Pnts")
                ReadPoints();
            else if (name == "Faces")
                ReadFaces();
            m_reader.eClose();
        }
        // Every P element of the definition became a point (a refused one ends the read).
        if (m_listing) {
            m_listing->type = m_content.surfType;
            m_listing->pointCount = static_cast<std::int64_t>(m_content.points.size() - before);
        }
    }

    void ReadPoints()
    {
        while (m_reader.eOpenToEnd()) {
            if (m_reader.eName() == "P") {
                // The record is 1-based for messages, while the position stored in the map is
                // record - 1, the index the point gets below. That holds only as long as each P
                // that is not refused adds exactly one point.
                const auto record = static_cast<std::int64_t>(m_content.points.size()) + 1;
                const std::int64_t id = IdNumber(m_reader.eAttribute("id"));
                if (id < 0) Refuse("point", record, kxdtmfiles::Text(29607));
                if (!m_position.Add(id, record - 1))
                    Refuse("point", record, kxdtmfiles::Text(29637).arg(id));
                Numbers(m_reader, "point", record, m_values);
                const std::vector<double>& values = m_values;
                if (values.size() != 3) Refuse("point", record, kxdtmfiles::Text(29608));
                KxDtmFilePoint point;
                // The file gives north, east, height, and the model's y is north: "5400 3500 120"
                // with factor 1 becomes y 5400, x 3500, z 120. Write puts them out in the same
                // swapped order.
                point.y = values[0] * m_factor;
                point.x = values[1] * m_factor;
                point.z = values[2] * m_factor;
                RoomForOneMore(m_content.points);
                RoomForOneMore(m_content.ids);
                // Points and ids grow together, so ids[k] stays the file's id of points[k].
                m_content.points.push_back(point);
                m_content.ids.push_back(id);
            }
            m_reader.eClose();
        }
    }

    void ReadFaces()
    {
        const int corners = m_content.IsGrid() ? 4 : 3;
        // A net of n points has fewer than 2n triangles: room for them at once instead of growing by doubling.
        // They are written once from start to end: on large pages.
        if (m_faces.capacity() < 2 * m_content.points.size())
            KxLargeMemory::Reserve(m_faces, 2 * m_content.points.size());
        std::int64_t record = 0;
        while (m_reader.eOpenToEnd()) {
            if (m_reader.eName() == "F") {
                // Hidden faces are counted in the record too, so a message names the face by its
                // place in the Faces element and not among the faces kept.
                ++record;
                if (m_reader.eAttribute("i") == "1") {
                    ++m_content.hiddenFaces;
                } else {
                    RawFace face;
                    face.record = record;
                    // A b without digits gives -1 and is taken as no bits.
                    face.bits = std::max<std::int64_t>(0, IdNumber(m_reader.eAttribute("b")));
                    // Ids beyond the corners are read and left out.
                    int ids = 0;
                    while (m_reader.read(m_token) && !m_token.empty()) {
                        if (ids < corners) face.ids[static_cast<std::size_t>(ids)] = IdNumber(m_token);
                        ++ids;
                    }
                    // Only too few ids refuse the face: for a triangle "1 2" is refused, while "1
                    // 2 3 0" keeps the first three.
                    if (ids < corners) Refuse("face", record, kxdtmfiles::Text(29609).arg(corners));
                    face.count = corners;
                    TakeFace(face);
                }
            }
            m_reader.eClose();
        }
    }

    void ReadSourceData()
    {
        while (m_reader.eOpenToEnd()) {
            const std::string name = m_reader.eName();
            if (name == "Breaklines")
                ReadLines("Breakline", false);
            else if (name == "Boundaries")
                ReadLines("Boundary", true);
            m_reader.eClose();
        }
    }

    void ReadLines(const std::string& element, bool boundaries)
    {
        while (m_reader.eOpenToEnd()) {
            if (m_reader.eName() == element) {
                const bool outer = m_reader.eAttribute("bndType") == "outer";
                // A boundary whose bndType is anything but "outer" goes to the holes. The record
                // number counts within the chosen list, so the first hole is record 1 even after
                // several outer boundaries.
                std::vector<KxDtmLandXmlLine>& target =
                    !boundaries ? m_content.breaklines : (outer ? m_content.outerBoundaries : m_content.holes);
                target.push_back(
                    ReadPointList(boundaries ? "boundary" : "breakline", static_cast<std::int64_t>(target.size()) + 1));
            }
            m_reader.eClose();
        }
    }

    KxDtmLandXmlLine ReadPointList(const char* part, std::int64_t record)
    {
        KxDtmLandXmlLine line;
        while (m_reader.eOpenToEnd()) {
            const std::string name = m_reader.eName();
            if (name == "PntList3D" || name == "PntList2D") {
                const bool withHeight = name == "PntList3D";
                const std::size_t stride = withHeight ? 3 : 2;
                Numbers(m_reader, part, record, m_values);
                const std::vector<double>& values = m_values;
                // Checked before the loop, which reads a whole stride at a time: 7 numbers in a
                // PntList3D would otherwise be read past the end. Four numbers in a PntList2D give
                // two vertices with height 0 that are marked as having none. Several lists in one
                // element are joined into one line.
                if (values.size() % stride != 0) Refuse(part, record, kxdtmfiles::Text(29610));
                for (std::size_t k = 0; k < values.size(); k += stride)
                    line.push_back(KxDtmLandXmlVertex{values[k + 1] * m_factor, values[k] * m_factor,
                                                      withHeight ? values[k + 2] * m_factor : 0.0, withHeight});
            }
            m_reader.eClose();
        }
        return line;
    }

    /// The array grown by doubling as push_back grows it, each new block on large pages: a surface of many points
    /// would otherwise first touch every small page of each block.
    template <typename T> static void RoomForOneMore(std::vector<T>& array)
    {
        // The capacity goes from 0 to 1024, then 2048, and so on. This has to run right before the
        // push_back, which then finds room and does not allocate a block itself.
        if (array.size() == array.capacity())
            KxLargeMemory::Reserve(array, std::max<std::size_t>(1024, 2 * array.capacity()));
    }

    /// The face with its corners resolved to point positions, in file order. A face whose ids are not all known
    /// yet keeps its place and is resolved after the whole surface: ids only ever gain a position, and the first
    /// of those faces with an id that never gets one refuses the read, as resolving every face then would.
    void TakeFace(const RawFace& raw)
    {
        KxDtmLandXmlFace face;
        // The place is taken before the push_back, so it is the index of the unfinished face added
        // on the next line.
        if (!Resolved(raw, face)) m_unresolved.push_back({m_faces.size(), raw});
        m_faces.push_back(face);
    }

    /// The face of the raw one; false when one of its ids has no position (yet).
    bool Resolved(const RawFace& raw, KxDtmLandXmlFace& face) const
    {
        face.count = raw.count;
        face.bits = raw.bits;
        for (std::size_t k = 0; k < static_cast<std::size_t>(raw.count); ++k) {
            const std::int64_t position = m_position.Find(raw.ids[k]);
            // The face may be left with some corners set; ResolveFaces fills all of them anew or
            // drops the face.
            if (position < 0) return false;
            face.corners[k] = position;
        }
        return true;
    }

    void ResolveFaces()
    {
        // The faces become the surface's only once they are all resolved; a refused read ends with those before
        // the refused one, as when each was resolved in turn.
        for (const auto& [place, raw] : m_unresolved) {
            if (Resolved(raw, m_faces[place])) continue;
            // The waiting faces are in file order, so the first failure has the lowest place. If
            // face 4 of 10 fails, faces 0 to 3 stay and are handed over before Refuse throws.
            m_faces.resize(place);
            m_content.faces = std::move(m_faces);
            Refuse("face", raw.record, MissingId(raw));
        }
        m_content.faces = std::move(m_faces);
    }

    QString MissingId(const RawFace& raw) const
    {
        // The loop has no bound of its own: it is called only after Resolved failed for the same
        // face, so one of the ids has no position. With ids 7, 9, 12 and 9 unknown it stops at 9.
        std::size_t k = 0;
        while (m_position.Contains(raw.ids[k])) ++k;
        return QStringLiteral("Punktnummer %1 fehlt").arg(raw.ids[k]);
    }

    KxXMLReader& m_reader;
    double m_factor;
    KxDtmLandXmlContent& m_content;
    KxDtmLandXmlSurface* m_listing;
    // From the id in the file to the 0-based index in m_content.points.
    KxDtmLandXmlPointIds m_position;
    /// The faces read so far, and those whose ids were not all known when read with their place among them.
    std::vector<KxDtmLandXmlFace> m_faces;
    // Indices instead of pointers, because m_faces may reallocate while it grows.
    std::vector<std::pair<std::size_t, RawFace>> m_unresolved;
    /// The buffers of the numbers of a point and of an id.
    std::vector<double> m_values;
    std::string m_token;
};

// Counts the P elements without reading ids or numbers, so a surface can be listed even though a
// full read would refuse one of its points.
std::int64_t CountPoints(KxXMLReader& reader)
{
    std::int64_t count = 0;
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Pnts")
            while (reader.eOpenToEnd()) {
                count += reader.eName() == "P" ? 1 : 0;
                reader.eClose();
            }
        reader.eClose();
    }
    return count;
}

KxDtmLandXmlSurface ListSurface(KxXMLReader& reader)
{
    KxDtmLandXmlSurface surface;
    surface.name = QString::fromLatin1(reader.eAttribute("name"));
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Definition") {
            surface.type = QString::fromLatin1(reader.eAttribute("surfType"));
            surface.pointCount = CountPoints(reader);
        }
        reader.eClose();
    }
    return surface;
}

/// The bytes of a text read in place: a file of 10^6 points is some hundred megabytes, which the walk need not copy.
class TextView : public std::streambuf
{
public:
    explicit TextView(std::string_view text)
    {
        // Only read: nothing is ever written through the get area.
        char* begin = const_cast<char*>(text.data());
        // The whole text is the get area from the start, so no refill is needed: once it is used
        // up, the inherited underflow reports the end. The text has to outlive the view.
        setg(begin, begin, begin + text.size());
    }

protected:
    // The inherited version always fails, so a stream over this view could neither seek nor tell
    // its position without it. With 100 bytes and the read position at 30, an offset of -10 from
    // the current position leads to 20. A target outside 0 to 100 returns -1 and leaves the
    // position alone; 100 itself, the end, is allowed.
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override
    {
        const off_type size = egptr() - eback();
        const off_type base = from == std::ios_base::beg ? 0 : from == std::ios_base::cur ? gptr() - eback() : size;
        const off_type at = base + offset;
        if (!(which & std::ios_base::in) || at < 0 || at > size) return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return pos_type(at);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

/// The XML pull reader over a text in memory, read in place.
struct TextReader
{
    explicit TextReader(std::string_view text) : view(text), stream(&view), reader(stream) {}
    // The order of the members matters: they are built in this order and destroyed in reverse, and
    // the stream points to the view as the reader uses the stream.
    TextView view;
    std::istream stream;
    KxXMLReader reader;
};

/// Walks the root's children: Units into `units`, each Surface handed to `onSurface`.
template <class OnSurface> void WalkDocument(std::string_view text, KxLandXMLUnits& units, OnSurface onSurface)
{
    TextReader source(text);
    KxXMLReader& reader = source.reader;
    OpenRoot(reader);
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            units.Read(reader);
            reader.eClose();
            // Refused before any coordinate is scaled by an unknown unit. The callbacks ask for
            // the factor when they meet a surface, so a Units element takes effect only for the
            // surfaces that follow it.
            if (!units.KnowsLinearUnit()) Refuse("header", 0, kxdtmfiles::Text(29611));
            // The element is already closed; falling through to the common close would close its
            // parent.
            continue;
        }
        if (name == "Surfaces")
            while (reader.eOpenToEnd()) {
                // The callback gets the Surface open and must leave it open, with all children
                // closed, since the close follows here.
                if (reader.eName() == "Surface") onSurface(reader);
                reader.eClose();
            }
        reader.eClose();
    }
}

// Turns the two exceptions of the walk into false and a defect; any other passes through. On
// success the defect is left as it was. XML faults carry no record and are reported for the
// header.
template <class Body> bool Guarded(KxDtmFileDefect& defect, Body body)
{
    try {
        body();
        return true;
    } catch (const Refusal& refusal) {
        defect = refusal.defect;
    } catch (const KxXMLError& error) {
        defect = KxDtmFileDefect{QStringLiteral("header"), 0, QString::fromLatin1(error.what())};
    }
    return false;
}

void WriteNumbers(KxXMLWriter& writer, std::initializer_list<double> values, int decimals)
{
    for (const double value : values)
        writer.write(value, decimals);
}
} // namespace kxdtmlandxmlfile

QString KxDtmLandXmlSurface::Entry() const
{
    return QStringLiteral("%1|%2|%3").arg(name, type).arg(pointCount);
}

bool KxDtmLandXmlFile::Surfaces(std::string_view text, std::vector<KxDtmLandXmlSurface>& surfaces,
                                KxDtmFileDefect& defect)
{
    using namespace kxdtmlandxmlfile;
    // After a refusal the list keeps the surfaces met before the fault.
    surfaces.clear();
    KxLandXMLUnits units;
    return Guarded(defect, [&] {
        WalkDocument(text, units, [&](KxXMLReader& reader) { surfaces.push_back(ListSurface(reader)); });
    });
}

bool KxDtmLandXmlFile::Read(std::string_view text, const QString& surface, KxDtmLandXmlContent& content,
                            KxDtmFileDefect& defect)
{
    using namespace kxdtmlandxmlfile;
    content = KxDtmLandXmlContent();
    bool found = false;
    KxLandXMLUnits units;
    const bool read = Guarded(defect, [&] {
        WalkDocument(text, units, [&](KxXMLReader& reader) {
            // Of several surfaces with the same name the first is read. The walk still goes on to
            // the end of the document, so a fault behind the surface makes the read fail as well.
            if (found || QString::fromLatin1(reader.eAttribute("name")) != surface) return;
            found = true;
            content.name = surface;
            SurfaceReader(reader, units.LinearFactor(), content).Read();
        });
    });
    // Set only after a complete walk, so that a defect from Guarded is not replaced by the message
    // that the surface is missing.
    if (read && !found)
        defect = KxDtmFileDefect{QStringLiteral("header"), 0, kxdtmfiles::Text(29636).arg(surface)};
    return read && found;
}

bool KxDtmLandXmlFile::ReadFirst(std::string_view text, std::vector<KxDtmLandXmlSurface>& surfaces,
                                 KxDtmLandXmlContent& content)
{
    using namespace kxdtmlandxmlfile;
    surfaces.clear();
    content = KxDtmLandXmlContent();
    KxLandXMLUnits units;
    KxDtmFileDefect defect;
    const bool read = Guarded(defect, [&] {
        WalkDocument(text, units, [&](KxXMLReader& reader) {
            // The list doubles as the flag for the first surface: that one is read in full and
            // added afterwards, the others are only listed. One walk thus gives both the list and
            // the first content.
            if (!surfaces.empty()) {
                surfaces.push_back(ListSurface(reader));
                return;
            }
            KxDtmLandXmlSurface first;
            first.name = QString::fromLatin1(reader.eAttribute("name"));
            content.name = first.name;
            SurfaceReader(reader, units.LinearFactor(), content, &first).Read();
            surfaces.push_back(first);
        });
    });
    // All or nothing: partial results are dropped and the defect is not passed on, so a caller
    // that needs the reason has to get it from Surfaces or Read.
    if (!read || surfaces.empty()) {
        surfaces.clear();
        content = KxDtmLandXmlContent();
        return false;
    }
    return true;
}

std::string KxDtmLandXmlFile::Write(const KxDtmLandXmlContent& content, const QString& projectName,
                                    const QDateTime& stamp, int decimals)
{
    std::ostringstream out;
    Write(content, projectName, stamp, decimals, out);
    return out.str();
}

void KxDtmLandXmlFile::Write(const KxDtmLandXmlContent& content, const QString& projectName, const QDateTime& stamp,
                             int decimals, std::ostream& out)
{
    using namespace kxdtmlandxmlfile;
    {
        KxXMLWriter writer(out);
        // The project name serves as the surface name too; content.name is not written.
        const std::string name = projectName.toLatin1().toStdString();
        KxLandXMLFile::WriteXMLStart(writer, name, stamp);
        writer.eOpen(KxXMLTag("<Surfaces>"), true);
        writer.eTag("<Surface>");
        writer.eAtt("name", name);
        writer.eOpen(true);
        if (!content.breaklines.empty()) {
            writer.eOpen(KxXMLTag("<SourceData>"), true);
            writer.eOpen(KxXMLTag("<Breaklines>"), true);
            for (const KxDtmLandXmlLine& line : content.breaklines) {
                writer.eOpen(KxXMLTag("<Breakline brkType=\"standard\">"), true);
                writer.eOpen(KxXMLTag("<PntList3D>"), false);
                for (const KxDtmLandXmlVertex& vertex : line)
                    WriteNumbers(writer, {vertex.y, vertex.x, vertex.z}, decimals);
                writer.eClose(true);
                writer.eClose(true);
            }
            writer.eClose(true);
            writer.eClose(true);
        }
        writer.eTag("<Definition>");
        writer.eAtt("surfType", "TIN");
        writer.eAtt("elevMin", QString::asprintf("%f", content.elevMin).toStdString());
        writer.eAtt("elevMax", QString::asprintf("%f", content.elevMax).toStdString());
        writer.eOpen(true);
        writer.eOpen(KxXMLTag("<Pnts>"), true);
        for (std::size_t k = 0; k < content.points.size(); ++k) {
            const KxDtmFilePoint& point = content.points[k];
            writer.eTag("<P>");
            // The ids are numbered anew from 1 and content.ids is ignored. The faces below rely on
            // it: corner position 0 is written as 1, the id of the first point.
            writer.eAtt("id", std::to_string(k + 1));
            writer.eOpen(false);
            WriteNumbers(writer, {point.y, point.x, point.z}, decimals);
            writer.eClose(true);
        }
        writer.eClose(true);
        writer.eOpen(KxXMLTag("<Faces>"), true);
        for (const KxDtmLandXmlFace& face : content.faces) {
            writer.eTag("<F>");
            if (face.bits != 0) writer.eAtt("b", std::to_string(face.bits));
            writer.eOpen(false);
            // Three corners are written to match the surface type TIN above, so the content passed
            // in has to be a triangle net.
            for (int k = 0; k < 3; ++k)
                writer.write(face.corners[static_cast<std::size_t>(k)] + 1, 0);
            writer.eClose(true);
        }
        // The four closes belong to Faces, Definition, Surface and Surfaces, in that order.
        writer.eClose(true);
        writer.eClose(true);
        writer.eClose(true);
        writer.eClose(true);
        KxLandXMLFile::WriteXMLEnd(writer);
    }
}
