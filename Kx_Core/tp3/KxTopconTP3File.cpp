/*
 * Presents a kit project as a sequence of point and line records. For reading, Open loads the
 * whole project into a private store and a list of lines, and Read then walks through both. For
 * writing, Write only collects records in the same two places, and Close builds the project and
 * puts it on disk. A line under construction is kept apart until the next line start or Close
 * completes it.
 */
#include "tp3/KxTopconTP3File.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "tp3/KxTopcon3DProject.h"
#include "tp3/KxTopconTP3LoadDecision.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cstdio>

namespace kxtopcontp3file
{
// Tested as a bit, while kArcRecord is compared as a whole value: a point with a valid position
// has bit 0x01 set as well.
constexpr std::uint32_t kLineStart = 0x20;
constexpr std::uint32_t kArcRecord = 1;
constexpr std::int64_t kStoreBlock = 1000;

// Fills exactly kNameLength characters and adds no terminator, so the caller's buffer needs room
// for that many.
void EnterName(const QString& text, char16_t* name)
{
    for (int i = 0; i < KxStdFile::kNameLength; ++i)
        name[i] = i < text.size() ? text[i].unicode() : u' ';
}
} // namespace kxtopcontp3file

KXW_REGISTER_RESOURCES(KxTopconTP3File)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxTopconTP3File::kNoKitText,
                QString::fromUtf8("Die TP3-Schnittstelle (Topcon 3DMC) ist in dieser Programmversion nicht "
                                  "verfügbar.\n\nDie Datei %s kann daher weder gelesen noch geschrieben werden."));
}

KxTopconTP3File::KxTopconTP3File(int type, KxObjectTypes* types) : m_pObjectTypes(types)
{
    SetType(type);
}

// Writes nothing: records collected without a Close are dropped.
KxTopconTP3File::~KxTopconTP3File()
{
    kxw::Trace(QStringLiteral("KxTopconTP3File::Destructor()"));
}

// Creates the store on first use. Read tests the pointer itself and so reports the end when
// nothing was loaded.
KxPointArray& KxTopconTP3File::Store()
{
    if (!m_pStore) m_pStore = std::make_unique<KxPointArray>(kxtopcontp3file::kStoreBlock, 0);
    return *m_pStore;
}

int KxTopconTP3File::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_path = path;
    // Checked for writing too, so that a missing kit shows up on opening and not in Close after
    // all records were collected.
    if ((mode == 1 || mode == 4 || mode == 5) && !KxTopcon::HasProjects()) {
        GetFeedback().Ask(QStringLiteral("Topcon"), 0, 1085, 0, kNoKitText, path);
        return 0;
    }
    if (mode == 1) {
        m_reading = true;
        return LoadProject();
    }
    if (mode == 4 || mode == 5) m_reading = false;
    return 1;
}

int KxTopconTP3File::LoadProject()
{
    std::unique_ptr<KxTopcon3DProject> project = KxTopcon::NewProject();
    if (!project || !project->ReadTP3(m_path)) return 0;
    KxTopconTP3LoadDecision decision(m_path, GetType());
    const bool lines = decision.WithLines();
    // A point file passes null for the line lists, which makes PreScan fill only the point lists.
    KxTopcon::PreScan(*project, decision.pointLayers, decision.pointFlags, lines ? &decision.lineLayers : nullptr,
                      lines ? &decision.lineFlags : nullptr);
    // Without the dialog the flags from PreScan stand, so the visible layers are loaded.
    if (GetShowDialog() && !GetFeedback().Decide(decision)) return 0;
    if (lines)
        KxTopcon::LoadLines(*project, Store(), decision.pointFlags, m_lines, decision.lineFlags, m_pObjectTypes,
                            GetFeedback());
    else
        KxTopcon::LoadPoints(*project, Store(), decision.pointFlags, m_pObjectTypes, GetFeedback());
    return 1;
}

// Needs an existing store, which Read makes sure of. Outputs other than info are copied only where
// the caller gave a pointer; the name comes without a terminator.
std::int64_t KxTopconTP3File::ReadPoint(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x,
                                        double* y, double* z, tag_OBJINFO* info) const
{
    char16_t text[kNameLength + 1] = {};
    std::uint32_t valid = 0;
    double px = 0, py = 0, pz = 0;
    m_pStore->GetPoint(index, text, &valid, &px, &py, &pz, info);
    if (name) std::copy(text, text + kNameLength, name);
    if (validity) *validity = valid;
    if (x) *x = px;
    if (y) *y = py;
    if (z) *z = pz;
    return 1;
}

std::int64_t KxTopconTP3File::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                                   double* z, tag_OBJINFO* info, QString*)
{
    if (validity) *validity = 0;
    if (line <= 1) {
        m_nextPoint = 0;
        m_line = 0;
        m_position = -1;
        m_arc = 0;
    }
    if (!m_pStore) return -1;
    // Every stored point comes first, also those added for line vertices; the line records after
    // them give the vertices again in line order.
    if (m_nextPoint < m_pStore->GetCount()) return ReadPoint(m_nextPoint++, name, validity, x, y, z, info);
    return ReadLineRecord(name, validity, x, y, z, info);
}

/// The next record of the lines: a line's start, its points and arcs in vertex order; -1 after the last line.
std::int64_t KxTopconTP3File::ReadLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y,
                                             double* z, tag_OBJINFO* info)
{
    using namespace kxtopcontp3file;
    // A negative m_position means that the start record is still due. A line [4, -1, 7] with arc
    // 12.5 gives four records: start (0x20), point 4, arc (x 12.5, y 0) and point 7.
    while (m_line < m_lines.size()) {
        const tagTP3LINE& current = m_lines[m_line];
        if (m_position < 0) {
            if (validity) *validity = kLineStart;
            if (name) EnterName(current.name, name);
            if (info && m_pObjectTypes) m_pObjectTypes->ObjInfoFromString(current.code, info, 0, 1);
            m_position = 0;
            return 1;
        }
        if (m_position < current.vertices.GetSize()) {
            const std::int64_t entry = current.vertices[m_position++];
            if (entry >= 0) return ReadPoint(entry, name, validity, x, y, z, info);
            if (validity) *validity = kArcRecord;
            if (name) EnterName(QString(), name);
            if (x) *x = m_arc < current.arcs.GetSize() ? current.arcs[m_arc] : 0.0;
            if (y) *y = entry == -2 ? 1.0 : 0.0;
            if (z) *z = 0.0;
            ++m_arc;
            return 1;
        }
        // The line is used up; position and arc index must go back together for the next one.
        ++m_line;
        m_position = -1;
        m_arc = 0;
    }
    return -1;
}

// Sorts a record by its validity: line start, arc or point. Points before the first line start go
// to the store alone, later ones also join the current line.
int KxTopconTP3File::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                           const tag_OBJINFO* info, const QString*)
{
    using namespace kxtopcontp3file;
    KxPointArray& store = Store();
    if (validity & kLineStart) {
        if (m_current) m_lines.push_back(std::move(*m_current));
        m_current.emplace();
        m_current->name = QString::fromUtf16(name, kNameLength).trimmed();
        m_current->code = info && info->pObjType ? info->pObjType->GetCode() : QString();
        return 1;
    }
    if (validity == kArcRecord) {
        if (m_current) {
            // Reverses ReadLineRecord: y 1 becomes the long arc's -2, y 0 becomes -1. Marker and
            // radius are added together to keep their order in step.
            m_current->vertices.Add(std::int64_t{y > 0.5 ? -2 : -1});
            m_current->arcs.Add(x);
        }
        return 1;
    }
    const std::int64_t index = store.AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 0);
    if (m_current) m_current->vertices.Add(index);
    return 1;
}

int KxTopconTP3File::Close(int)
{
    kxw::Trace(QStringLiteral("KxTopconTP3File::Close()"));
    // Also covers an object that was not opened for writing, as m_reading starts out true.
    if (m_reading) return 1;
    // The last line has no following start record to complete it, so it is added here.
    if (m_current) {
        m_lines.push_back(std::move(*m_current));
        m_current.reset();
    }
    return WriteProject();
}

/// The project of the collected points and lines, written beside the file and moved over it once the kit wrote it.
int KxTopconTP3File::WriteProject()
{
    std::unique_ptr<KxTopcon3DProject> project = KxTopcon::NewProject();
    if (!project) return 0;
    // Points are saved before lines, and a failure ends here, before anything is written to disk.
    if (!KxTopcon::SavePoints(*project, Store(), m_pObjectTypes)) return 0;
    if (!m_lines.empty()) KxTopcon::SaveLines(*project, Store(), m_lines, m_pObjectTypes);
    // Placed in the target's own folder, so that the rename stays within one file system. Until
    // then the old file is untouched.
    const QString temporary = m_path + QStringLiteral(".~tp3");
    if (!project->WriteTP3(temporary)) {
        QFile::remove(temporary);
        return 0;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(temporary);
        return 0;
    }
    return 1;
}
