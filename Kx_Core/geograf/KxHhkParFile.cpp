/*
 * Moves points and line elements between the program's record interface and a GEOgraf order that
 * GEOgraf's own library holds open. Open has to succeed first, because it settles the code map and
 * the write mode that the later calls depend on. Read works as a state machine over a phase and a
 * step, while Write tells headers, arcs and points apart by their validity bits and carries one
 * vertex over to the next call. Close ends the order and reports the counts; the destructor then
 * unloads the library and handles the unpacked archive.
 */
#include "geograf/KxHhkParFile.h"

#include "files/KxFileAPI.h"
#include "files/KxZip.h"
#include "geograf/KxHhkParDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <utility>

namespace kxhhkparfile
{
// This bit lies outside the mask 7 that Write applies to arcs and points (0x20 & 7 is 0), so Write
// has to test for it first; otherwise a header would be passed over as an empty record.
constexpr std::uint32_t kLineStart = 0x20;
constexpr std::uint16_t kNotByName = 0x400;
// A radius up to this size counts as no arc, both when reading and when writing, so 0.0 can stand
// for "straight" in m_radius.
constexpr double kLeastRadius = 0.0001;
constexpr int kPackLevel = 5;
constexpr unsigned kReportPicture = 1085;
constexpr unsigned kQuestionPicture = 1090;

const QString& Module()
{
    static const QString module = QStringLiteral("HhkFile");
    return module;
}

/// The text right-aligned in `width` characters (a longer one keeps its last characters).
QString RightAligned(const QString& text, int width)
{
    return text.size() > width ? text.right(width) : text.rightJustified(width, u' ');
}

// Fills exactly kNameLength characters from the left, pads with blanks and writes no terminator,
// so the buffer must hold that many. An empty text blanks the whole name.
void EnterName(const QString& text, char16_t* name)
{
    for (int i = 0; i < KxStdFile::kNameLength; ++i)
        name[i] = i < text.size() ? text[i].unicode() : u' ';
}

/// The numbers of a code map value ("a|b|c|d|e|f"); zeros for the ones it lacks.
std::array<int, 6> Fields(const QString& value)
{
    std::array<int, 6> fields{};
    const QStringList parts = value.split(u'|');
    // Stops at the shorter of the two: "7|2|1" gives 7, 2, 1, 0, 0, 0, and parts after the sixth
    // are ignored. A part that is not a number also becomes 0, as toInt returns 0 on failure.
    for (std::size_t i = 0; i < fields.size() && static_cast<qsizetype>(i) < parts.size(); ++i)
        fields[i] = parts[static_cast<qsizetype>(i)].toInt();
    return fields;
}
} // namespace kxhhkparfile

KXW_REGISTER_RESOURCES(KxHhkParFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxHhkParFile::kOverwriteText,
                QString::fromUtf8("Beim Überschreiben eines GEOgraf Auftrags gehen alle Zusatzinformationen verloren. "
                                  "Wollen Sie das wirklich?|&Ja|&Abbrechen"));
    r.AddString(module, KxHhkParFile::kCurvesText,
                QString::fromUtf8("Nicht alle Liniengeometrien von GEOgraf können in ORTELA abgebildet werden. %Id "
                                  "GEOgraf-Linien (Kreis, Klotoide) wurden als Geraden importiert."));
    r.AddString(module, KxHhkParFile::kNoNameText,
                QString::fromUtf8("%Id Punkte waren ohne Punktnummer. An diese Punkte wurden neue Punktnamen GGP* "
                                  "vergeben."));
    r.AddString(module, KxHhkParFile::kPositionsText,
                QString::fromUtf8("%Id Punkte haben ungültige Lagekoordinaten. Sie können die Lage der Punkte gültig "
                                  "setzen mit dem Befehl \"Bearbeiten / Wertigkeit...\"."));
    r.AddString(module, KxHhkParFile::kHeightsText,
                QString::fromUtf8("%Id Punkte haben ungültige Höhen. Sie können die Höhen der Punkte gültig setzen mit "
                                  "dem Befehl \"Bearbeiten / Wertigkeit...\"."));
}

// The installation entry is copied into the object, whereas the store and the object types are
// kept as pointers and must outlive it.
KxHhkParFile::KxHhkParFile(int type, KxPointArray* store, KxObjectTypes* types, const KxGGInstallation& installation)
    : m_pStore(store), m_pObjectTypes(types), m_installation(installation)
{
    SetType(type);
    m_nBatch = 0;
    m_bUniqueNames = 1;
}

KxHhkParFile::~KxHhkParFile()
{
    // The library is let go before the folder is packed and removed, so both steps work on an
    // order that is no longer in use.
    if (m_connected) GGFUNCTIONS::Table().Unload();
    if (m_tempFolder.isEmpty()) return;
    // Only a write that reached Close replaces the archive; a cancelled or failed one leaves it as it was.
    if (m_closed && m_writeMode >= 1) Repack();
    QDir(m_tempFolder).removeRecursively();
}

void KxHhkParFile::Repack()
{
    std::vector<QString> files;
    // Hidden files are asked for explicitly, since Qt leaves them out of a listing otherwise. Only
    // files directly in the folder are taken.
    for (const QFileInfo& entry : QDir(m_tempFolder).entryInfoList(QDir::Files | QDir::Hidden))
        files.push_back(entry.absoluteFilePath());
    KxZip(m_path).Pack(m_tempFolder, files, kxhhkparfile::kPackLevel);
}

bool KxHhkParFile::PrepareArchive(bool reading)
{
    m_tempFolder = KxFileAPI::CreateTempDir();
    if (m_tempFolder.isEmpty()) return false;
    // When writing, a missing archive is no error: the folder stays empty and OpenOrder creates
    // the order in it. When reading, the extraction is always tried and its failure ends Open.
    if ((reading || QFileInfo::exists(m_path)) && !KxZip(m_path).Extract(m_tempFolder, nullptr, 1)) return false;
    m_orderPath = QDir(m_tempFolder).filePath(QStringLiteral("$geograf$.par"));
    return true;
}

int KxHhkParFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_path = path;
    m_orderPath = path;
    m_closed = false;
    const bool reading = mode < 2;
    if (QFileInfo(path).suffix() == QStringLiteral("PARX") && !PrepareArchive(reading)) return 0;
    // The flag stays set until the destructor, which uses it to decide on the unload; a second
    // Open of the same object therefore skips the check.
    if (!m_connected) {
        if (!CheckGEOgrafConnection(GGFUNCTIONS::Table(), 0, m_installation, GetFeedback())) return 0;
        m_connected = true;
    }
    m_access = reading ? 5 : 3;
    m_phase = 1;
    // Read detects its second pass by a record number that falls below this one, so it has to
    // start from 0 for each opened order.
    m_lastRecord = 0;
    m_step = 0;
    m_lineCounter = 0;
    m_deleteEverything = m_deleteLines = m_linesSeen = m_hasKept = false;
    m_noName = m_curves = 0;
    if (!OpenOrder(mode)) return 0;
    if (!AskConnection()) {
        // After a cancelled dialog the order is already open and must be closed here. Write mode 0
        // also keeps the destructor from packing the archive again.
        Library().CloseAuftrag();
        m_writeMode = 0;
        return 0;
    }
    return 1;
}

/// Creates or opens the order; overwriting an existing one asks first (it is emptied after the dialog's OK).
bool KxHhkParFile::OpenOrder(int mode)
{
    using namespace kxhhkparfile;
    m_writeMode = 0;
    if (mode == 4 || mode == 5) {
        // Modes 4 and 5 start out as adding (3); a missing order turns that into a new one (1),
        // and a confirmed replacement into an overwritten one (2).
        m_writeMode = 3;
        if (!QFileInfo::exists(m_orderPath)) {
            if (Library().CreateAuftrag(m_orderPath, m_access) != 0) return false;
            m_writeMode = 1;
        } else if (mode == 4 &&
                   GetFeedback().Ask(Module(), GGFUNCTIONS::kHelpId, kQuestionPicture, 1, kOverwriteText) == 1) {
            m_deleteEverything = true;
            // Lines get a flag of their own because a line file may begin with a line header,
            // which reaches Write before the first point does.
            m_deleteLines = GetType() == kLineType;
            m_writeMode = 2;
        }
    }
    // An order that was just created is not opened a second time; the test for 1 comes first and
    // short-circuits the call.
    return m_writeMode == 1 || Library().OpenAuftrag(m_orderPath, m_access) == 0;
}

bool KxHhkParFile::AskConnection()
{
    KxHhkParDecision decision(m_orderPath, m_writeMode, m_codes);
    decision.objectTypes = m_pObjectTypes;
    // The sheets are gathered before the dialog is shown, as it offers them for choice; in the
    // write modes 1 to 3 the list stays empty.
    if (m_writeMode == 0)
        Library().ScanBlatt([&decision](const QString& sheet) {
            decision.sheets.append(sheet);
            return 0;
        });
    if (!GetFeedback().Decide(decision)) return false;
    m_codes = decision.codeMap;
    if (!decision.sheet.isEmpty()) Library().SetBlatt(decision.sheet);
    if (!decision.plotBox.isEmpty()) Library().SetPlotbox(decision.plotBox);
    if (m_writeMode == 2) Library().KillAuftrag(m_orderPath);
    // The point cursor is set to the start last, after sheet and plot box are chosen, so that
    // ReadPoint begins with the first point.
    Library().FirstDot();
    return true;
}

std::array<int, 3> KxHhkParFile::GetPointTypeOfCode(const QString& code) const
{
    const std::array<int, 6> f = kxhhkparfile::Fields(m_codes.value(code));
    return {f[0], f[1], f[2]};
}

std::array<int, 3> KxHhkParFile::GetLineTypeOfCode(const QString& code) const
{
    const std::array<int, 6> f = kxhhkparfile::Fields(m_codes.value(code));
    return {f[3], f[4], f[5]};
}

QString KxHhkParFile::CodeOfPointType(int type) const
{
    // QMap runs through its keys in ascending order, so if "0101" and "0205" both have point type
    // 3, "0101" is returned. A value with missing numbers counts as type 0 here.
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
        if (kxhhkparfile::Fields(it.value())[0] == type) return it.key();
    return {};
}

QString KxHhkParFile::CodeOfLineType(int type) const
{
    // Works like CodeOfPointType, but compares the fourth number of the value, the line type.
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it)
        if (kxhhkparfile::Fields(it.value())[3] == type) return it.key();
    return {};
}

std::int64_t KxHhkParFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                                double* z, tag_OBJINFO* info, QString*)
{
    if (validity) *validity = 0;
    if (!m_connected || !GGFUNCTIONS::Table().library) return -1;
    // A record number that goes back, such as 1 after 250, starts the line pass: the line cursor,
    // the step and the name counter begin anew and m_phase stays 2 from then on.
    if (line < m_lastRecord) {
        // The loader reads a line file twice from record 1: the second pass delivers the lines.
        Library().FirstLin();
        m_step = 0;
        m_lineCounter = 0;
        m_phase = 2;
    }
    m_lastRecord = line;
    if (m_phase == 1) {
        // In the first pass of a line file, record 1 is a bare header without an element behind
        // it; the points follow from record 2.
        if (GetType() == kLineType && line == 1) {
            if (validity) *validity = kxhhkparfile::kLineStart;
            return 0;
        }
        return ReadPoint(name, validity, x, y, z, info);
    }
    // A point file has no second pass, so going back in it yields the end at once.
    if (GetType() != kLineType) return -1;
    return ReadLine(name, validity, x, y, z, info);
}

void KxHhkParFile::TakeDot(const tagGGDOT& dot, Vertex& vertex)
{
    QString text = dot.name.trimmed();
    if (text.isEmpty()) {
        // The link makes the substitute name distinct: link 42 becomes "GGP-000000000042", 4
        // characters and 12 digits padded with zeros.
        text = QStringLiteral("GGP-%1").arg(static_cast<qlonglong>(dot.link), 12, 10, QLatin1Char('0'));
        ++m_noName;
    }
    const QString aligned = kxhhkparfile::RightAligned(text, kNameLength);
    for (int i = 0; i < kNameLength; ++i)
        vertex.name[static_cast<std::size_t>(i)] = aligned[i].unicode();
    vertex.validity = 0;
    // The low four status bits concern the position and the next four the height. Status 0x10 thus
    // gives a valid height without a valid position and adds to m_badPositions.
    if (dot.status & 0x0F)
        vertex.validity |= kValidPosition;
    else
        ++m_badPositions;
    if (dot.status & 0xF0)
        vertex.validity |= kValidHeight;
    else
        ++m_badHeights;
    vertex.x = dot.x;
    vertex.y = dot.y;
    vertex.z = dot.z;
    // The reset comes first so that the vertex carries no object data of an earlier point when
    // there are no object types to look the code up in.
    KxObjectTypes::ResetObjInfo(&vertex.info);
    if (m_pObjectTypes) m_pObjectTypes->ObjInfoFromString(CodeOfPointType(dot.type), &vertex.info, 0, 1);
    vertex.link = dot.link;
}

// Each output pointer may be null and is then skipped. The return value is the link of the point.
std::int64_t KxHhkParFile::Deliver(const Vertex& vertex, char16_t* name, std::uint32_t* validity, double* x,
                                   double* y, double* z, tag_OBJINFO* info)
{
    if (name) std::copy(vertex.name.begin(), vertex.name.end(), name);
    if (validity) *validity = vertex.validity;
    if (x) *x = vertex.x;
    if (y) *y = vertex.y;
    if (z) *z = vertex.z;
    if (info) *info = vertex.info;
    return vertex.link;
}

std::int64_t KxHhkParFile::ReadPoint(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                     tag_OBJINFO* info)
{
    std::int32_t link = 0;
    // A nonzero result or a link that is not positive ends the points; -1 passes that on to the
    // caller.
    if (Library().NextDotLink(link, 1) != 0 || link <= 0) return -1;
    tagGGDOT dot;
    Library().InitElem(dot);
    dot.link = link;
    std::int32_t status = 0;
    Library().GetDot(dot.link, dot, status);
    Vertex vertex;
    TakeDot(dot, vertex);
    return Deliver(vertex, name, validity, x, y, z, info);
}

/// An end point by its link, else by its key and (unless it is not looked up by name) its name.
void KxHhkParFile::LoadEndPoint(std::int32_t link, Vertex& vertex)
{
    tagGGDOT dot;
    Library().InitElem(dot);
    dot.link = link;
    // Each search runs only while the link is still 0. If none finds a point, TakeDot receives the
    // record as InitElem left it.
    if (!dot.link) dot.link = Library().GetLink(dot.key);
    if (!dot.link && !(dot.status & kxhhkparfile::kNotByName)) dot.link = Library().SearchDot(dot.name);
    if (dot.link) {
        std::int32_t status = 0;
        Library().GetDot(dot.link, dot, status);
    }
    TakeDot(dot, vertex);
}

std::int64_t KxHhkParFile::StartLine(char16_t* name, std::uint32_t* validity, tag_OBJINFO* info)
{
    std::int32_t link = 0;
    if (Library().NextLinLink(link) != 0 || link <= 0) return -1;
    tagGGLIN line;
    Library().InitElem(line);
    line.link = link;
    std::int32_t status = 0;
    Library().GetLin(line.link, line, status);
    LoadEndPoint(line.start, m_start);
    LoadEndPoint(line.end, m_end);
    // The name shows the counter modulo 10000, so element 10000 is called "GGL-0000" and names
    // repeat in large orders; the returned link still tells the elements apart.
    ++m_lineCounter;
    if (name)
        kxhhkparfile::EnterName(QString(8, u' ') + QStringLiteral("GGL-%1").arg(m_lineCounter % 10000, 4, 10,
                                                                                 QLatin1Char('0')),
                                name);
    if (info) {
        KxObjectTypes::ResetObjInfo(info);
        if (m_pObjectTypes) m_pObjectTypes->ObjInfoFromString(CodeOfLineType(line.type), info, 0, 1);
    }
    // The top four bits hold the kind of element. Kind 1 with arc -25 gives radius 25 and arc type
    // 1; kind 4 with the same arc gives radius -25 and arc type 1.
    const int kind = line.kind >> 12;
    const double v = line.arc;
    m_radius = 0.0;
    m_arcType = 0;
    if (kind == 1) {
        m_radius = std::fabs(v);
        m_arcType = v > 0.0 ? 0 : 1;
    } else if (kind == 4) {
        m_radius = -std::fabs(v);
        m_arcType = v > 0.0 ? 0 : 1;
    } else if (kind != 0) {
        // A clothoid or another curve: read as the straight between its ends.
        ++m_curves;
    }
    if (validity) *validity = kxhhkparfile::kLineStart;
    // ReadLine counts down from here: 2 delivers the start point, 1 the arc (if there is one) and
    // then the end point, 0 fetches the next element.
    m_step = 2;
    return line.link;
}

std::int64_t KxHhkParFile::ReadLine(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                    tag_OBJINFO* info)
{
    if (m_step == 0) return StartLine(name, validity, info);
    if (m_step == 2) {
        m_step = 1;
        return Deliver(m_start, name, validity, x, y, z, info);
    }
    // The step stays at 1 while the arc record is handed out; clearing the radius is what lets the
    // next call go on to the end point.
    if (std::fabs(m_radius) > kxhhkparfile::kLeastRadius) {
        if (name) kxhhkparfile::EnterName(QString(), name);
        if (validity) *validity = 1;
        if (x) *x = m_radius;
        if (y) *y = m_arcType;
        m_radius = 0.0;
        return 0;
    }
    m_step = 0;
    return Deliver(m_end, name, validity, x, y, z, info);
}

int KxHhkParFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString*)
{
    if (!m_connected || !GGFUNCTIONS::Table().library) return 0;
    if (validity & kxhhkparfile::kLineStart) {
        // The old lines go when the first header arrives, and the flag is cleared so that later
        // headers do not delete lines just written.
        if (m_deleteLines) {
            DeleteAllLines();
            m_deleteLines = false;
        }
        m_linesSeen = true;
        m_lineCode = info && info->pObjType ? info->pObjType->GetCode() : QString();
        m_radius = 0.0;
        // Forgetting the kept vertex separates the polylines; otherwise an element would join the
        // end of the last one to the start of this one.
        m_hasKept = false;
        return 1;
    }
    // An arc record has position bits of exactly 1. Its values are held until the next element is
    // stored, so it must come before the vertex at which the arc ends.
    if ((validity & 7u) == 1u) {
        m_radius = x;
        m_arcType = static_cast<int>(std::lround(y));
        return 1;
    }
    if ((validity & 7u) == 0u) return 1;
    // Runs once, before the first point is stored. Lines are deleted ahead of points because they
    // refer to points by link.
    if (m_deleteEverything) {
        DeleteAllLines();
        DeleteAllPoints();
        m_deleteEverything = m_deleteLines = false;
    }
    // Points that come before any line header are stored singly; after the first header every
    // point is taken as a vertex of a polyline.
    if (!m_linesSeen) return PutPoint(name, x, y, z, validity, info, nullptr);
    return WriteVertex(name, x, y, z, validity, info);
}

/// The first vertex of a polyline is kept; each further one stores the element from the kept one to it.
int KxHhkParFile::WriteVertex(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                              const tag_OBJINFO* info)
{
    Vertex vertex;
    // Reads kNameLength characters without looking for a terminator, so the name must not be null
    // or shorter.
    std::copy(name, name + kNameLength, vertex.name.begin());
    vertex.validity = validity;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    if (info) vertex.info = *info;
    if (!m_hasKept) {
        m_start = vertex;
        m_hasKept = true;
        return 1;
    }
    // The first vertex is stored only when a second one follows. For A, B, C the second call
    // stores A, B and the element A-B, the third stores C and B-C, reusing the link of B.
    if (!m_start.link && !PutPoint(m_start.name.data(), m_start.x, m_start.y, m_start.z, m_start.validity,
                                   &m_start.info, &m_start.link))
        return 0;
    if (!PutPoint(vertex.name.data(), x, y, z, validity, info, &vertex.link)) return 0;
    const int stored = PutLine(m_start, vertex);
    m_start = vertex;
    return stored;
}

int KxHhkParFile::PutLine(const Vertex& start, const Vertex& end)
{
    tagGGLIN line;
    Library().InitElem(line);
    line.link = 0;
    line.start = start.link;
    line.end = end.link;
    const std::array<int, 3> type = GetLineTypeOfCode(m_lineCode);
    line.type = type[0];
    line.level = static_cast<std::int16_t>(type[1]);
    line.catalogue = static_cast<std::int16_t>(type[2]);
    line.kind = static_cast<std::uint16_t>(line.kind & 0x0FFF);
    if (std::fabs(m_radius) > kxhhkparfile::kLeastRadius) {
        // The sign of the stored arc comes from the arc type alone. Radius -25 with arc type 1 is
        // stored as arc -25 with start and end exchanged.
        line.arc = m_arcType == 0 ? std::fabs(m_radius) : -std::fabs(m_radius);
        // A negative radius runs the arc the other way: the element goes from the end to the start.
        if (m_radius < 0.0) std::swap(line.start, line.end);
        line.kind = static_cast<std::uint16_t>(line.kind | (1u << 12));
    }
    m_radius = 0.0;
    std::int32_t link = Library().GetLink(line.key);
    if (!link) {
        // The search gets copies, so that the ends set above stay as they are whatever it does
        // with its arguments.
        std::int32_t first = line.start, second = line.end;
        Library().SearchLin(first, second, link);
    }
    std::int32_t status = 0;
    if (m_writeMode == 3 && link) Library().GetLin(link, line, status);
    // Preset to -1 so that a call that leaves the status untouched counts as a failure.
    status = -1;
    Library().PutLin(link, line, status);
    return status >= 0 ? 1 : 0;
}

int KxHhkParFile::PutPoint(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                           const tag_OBJINFO* info, std::int32_t* link)
{
    using namespace kxhhkparfile;
    tagGGDOT dot;
    Library().InitElem(dot);
    dot.link = 0;
    dot.name = RightAligned(QString::fromUtf16(name, kNameLength).trimmed(), 15);
    std::int32_t status = 0;
    // When adding, the stored point is loaded first, so that fields not set below keep their
    // values.
    if (m_writeMode == 3) {
        std::int32_t found = Library().GetLink(dot.key);
        if (!found && !(dot.status & kNotByName)) found = Library().SearchDot(dot.name);
        if (found) Library().GetDot(found, dot, status);
    }
    // Only the nibble whose validity is given is changed: status 0x24 with validity 7 becomes 0x21
    // and then 0x11, while with validity 3 it stays 0x21.
    if (validity & 3u) dot.status = static_cast<std::uint16_t>((dot.status & ~0x0Eu) | 0x01u);
    if (validity & 4u) dot.status = static_cast<std::uint16_t>((dot.status & ~0xE0u) | 0x10u);
    dot.status = static_cast<std::uint16_t>(dot.status & ~kNotByName);
    dot.x = x;
    dot.y = y;
    dot.z = z;
    const std::array<int, 3> type = GetPointTypeOfCode(info ? KxObjectTypes::CodeFromObjInfo(*info) : QString());
    dot.type = type[0];
    dot.level = static_cast<std::int16_t>(type[1]);
    dot.catalogue = static_cast<std::int16_t>(type[2]);
    // A point already in the order is looked up in every write mode, so that a name that is found
    // again leads to its existing link.
    if (!dot.link) dot.link = Library().GetLink(dot.key);
    if (!dot.link) dot.link = Library().SearchDot(dot.name);
    status = -1;
    Library().PutDot(dot.link, dot, status);
    // The link is read after PutDot; WriteVertex needs it to tie the line element to this point.
    if (link) *link = dot.link;
    return status >= 0 ? 1 : 0;
}

// Moves the same line cursor that StartLine reads from, so it must not run in the middle of
// reading lines.
void KxHhkParFile::DeleteAllLines()
{
    Library().FirstLin();
    for (;;) {
        std::int32_t link = 0;
        if (Library().NextLinLink(link) != 0 || link <= 0) return;
        tagGGLIN line;
        Library().InitElem(line);
        line.link = link;
        std::int32_t status = 0;
        Library().DelElem(line.link, status);
    }
}

// Moves the point cursor that ReadPoint uses. The loop ends when no further link is delivered.
void KxHhkParFile::DeleteAllPoints()
{
    Library().FirstDot();
    for (;;) {
        std::int32_t link = 0;
        if (Library().NextDotLink(link, 1) != 0 || link <= 0) return;
        tagGGDOT dot;
        Library().InitElem(dot);
        dot.link = link;
        std::int32_t status = 0;
        Library().DelElem(dot.link, status);
    }
}

int KxHhkParFile::Close(int)
{
    if (m_connected && GGFUNCTIONS::Table().library) Library().CloseAuftrag();
    m_closed = true;
    QStringList report;
    const std::pair<unsigned, std::int64_t> counts[] = {
        {kCurvesText, m_curves}, {kNoNameText, m_noName}, {kPositionsText, m_badPositions}, {kHeightsText, m_badHeights}};
    // Counts of 0 are left out, and the remaining texts are joined into one message, so the user
    // is asked to confirm once at most.
    for (const auto& [text, count] : counts)
        if (count > 0) report << kxw::Format(kxw::LoadString(text), count);
    if (report.isEmpty()) return 1;
    GetFeedback().Ask(kxhhkparfile::Module(), GGFUNCTIONS::kHelpId, kxhhkparfile::kReportPicture, 0,
                      report.join(QStringLiteral("\n\n")));
    return 0;
}
