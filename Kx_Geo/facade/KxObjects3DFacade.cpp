/*
 * Holds a project's 3D objects in the list m_objects, where Insert places them by type and name,
 * and serves lookups, edits, drawing, reports and the objects file from it. Edits go through
 * ReplaceObject3D, which inserts, exchanges or takes out one object and can leave an undo record
 * owning the old one; ReplayUndo runs the same method the other way round. Loading calls Insert
 * directly and leaves no records, which is why Load has the undo memory cleared first. An index
 * holds only until the next insertion or removal.
 */
#include "facade/KxObjects3DFacade.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxO3DUndoData.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFile.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3DFileDecision.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/KxO3Dsphere.h"
#include "platform/KxClock.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxImageStrip.h"
#include "stdfile/KxStdFile.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kObjectsCommentSetting = 27;
constexpr unsigned kObjectsEncodingSetting = 37;
// Limits the questions about the modified state to the undo records of the 3D objects, so changes
// elsewhere in the project do not count.
constexpr int kObjectsUndoKinds[1] = {static_cast<int>(KxObjects3DFacade::kUndoKind)};
// The leading exclamation mark makes LoadFile pass over the line when the file is read again.
const QString kObjectsDashes = QStringLiteral("!") + QString(85, u'-');
// One function for the whole program, shared by the facades of all projects; null until
// SetDialogFamily is called.
KxObjects3DFacade::DialogFamily g_objectsDialogFamily = nullptr;

/// The feedback of the name message: the first record without a name of a file asks, the others stay silent.
class ObjectsNameOnce : public KxFeedback
{
public:
    explicit ObjectsNameOnce(KxFeedback& feedback) : m_feedback(feedback) {}
    bool Progress(double percent) override { return m_feedback.Progress(percent); }
    bool Progress(const QString& text) override { return m_feedback.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override
    {
        // Later questions are answered with 1 at once, whatever the user said to the first one.
        // LoadFile makes a new object of this class for each file, so the next file asks again.
        if (m_asked) return 1;
        m_asked = true;
        return m_feedback.Ask(question);
    }
    void Note(const QString& module, const QString& text) override { m_feedback.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxFeedback& m_feedback;
    bool m_asked = false;
};
} // namespace

KxObjects3DFacade::KxObjects3DFacade(KxProject* project, KxCoreServices& services)
    : m_project(project), m_services(services)
{
}

KxObjects3DFacade::~KxObjects3DFacade() = default;

std::unique_ptr<KxCoorFacade> KxObjects3DFacade::Make(KxProject& project)
{
    return std::make_unique<KxObjects3DFacade>(&project, KxGeoFacade::Core());
}

void KxObjects3DFacade::SetDialogFamily(DialogFamily family)
{
    g_objectsDialogFamily = family;
}

KxTaskDialog* KxObjects3DFacade::RunTask(KxTaskCall& call)
{
    if (g_objectsDialogFamily) return g_objectsDialogFamily(call, *this);
    // Tells the caller that no dialog ran, so that it does not take the untouched result for an
    // answer.
    call.available = false;
    return nullptr;
}

// ---- Modified state -------------------------------------------------------------------------------------------

int KxObjects3DFacade::GetModified() const
{
    // Without an undo memory the objects count as unmodified, and SaveModified then never asks.
    return m_project && m_project->GetUndoMemory() ? m_project->GetModified(kObjectsUndoKinds, 1) : 0;
}

void KxObjects3DFacade::SetModified(int modified)
{
    if (m_project && m_project->GetUndoMemory()) m_project->SetModified(modified, kObjectsUndoKinds, 1);
}

// ---- Lookups --------------------------------------------------------------------------------------------------

void KxObjects3DFacade::CheckIndex(std::int64_t index) const
{
    // The lookups built on GetObject3D throw for a bad index instead of returning null. GetInfo
    // makes its own test and returns an empty text.
    if (index < 0 || index >= GetCount()) throw kx::InvalidArgument("KxObjects3DFacade: index outside the list");
}

std::int64_t KxObjects3DFacade::GetTypeCount(int type) const
{
    // Type 0 stands for every kind.
    if (type == 0) return GetCount();
    return std::count_if(m_objects.begin(), m_objects.end(), [type](const auto& o) { return o->GetType() == type; });
}

int KxObjects3DFacade::GetType(std::int64_t index) const
{
    return GetObject3D(index)->GetType();
}

QString KxObjects3DFacade::GetInfo(std::int64_t index, int mode) const
{
    if (mode != 0 || index < 0 || index >= GetCount()) return QString();
    return m_objects[static_cast<std::size_t>(index)]->GetToolTip();
}

const KxObject3D* KxObjects3DFacade::GetObject3D(std::int64_t index) const
{
    CheckIndex(index);
    return m_objects[static_cast<std::size_t>(index)].get();
}

std::int64_t KxObjects3DFacade::GetObject3DIndex(const KxObject3D* object) const
{
    // Compares addresses, not contents: a copy of an object in the list is not found.
    const auto found = std::find_if(m_objects.begin(), m_objects.end(), [object](const auto& o) { return o.get() == object; });
    return found == m_objects.end() ? -1 : found - m_objects.begin();
}

std::int64_t KxObjects3DFacade::GetObject3DIndex(const QString& name) const
{
    // Names need not be unique; the lowest index wins, and case matters.
    const auto found = std::find_if(m_objects.begin(), m_objects.end(), [&name](const auto& o) { return o->GetName() == name; });
    return found == m_objects.end() ? -1 : found - m_objects.begin();
}

std::int64_t KxObjects3DFacade::GetObject3DIndex(const QString& pattern, int useMask, int caseSensitive, int skipBlanks,
                                                 std::vector<std::int64_t>& indices, QStringList& names) const
{
    indices.clear();
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const QString& name = m_objects[i]->GetName();
        // The plain comparison counts even when a mask is asked for, so a name that contains the
        // mask's special characters literally is still found.
        const bool matches = (useMask && StrMatch(pattern, name, 1)) ||
                             StrCompare(name, pattern, caseSensitive, 0, skipBlanks) == 0;
        if (!matches) continue;
        indices.push_back(static_cast<std::int64_t>(i));
        names.append(name);
    }
    return static_cast<std::int64_t>(indices.size());
}

QString KxObjects3DFacade::GetName(std::int64_t index) const
{
    return GetObject3D(index)->GetName();
}

int KxObjects3DFacade::GetGripPoint(std::int64_t index, double point[3]) const
{
    const KxObject3D* object = GetObject3D(index);
    if (const auto* plane = dynamic_cast<const KxO3Dplane*>(object)) {
        // A plane is gripped at its first corner. The corners are kept in the plane's own system,
        // so the point is carried into global coordinates with 0 along the normal.
        double corners[9];
        plane->GetCorners(corners);
        plane->LocalToGlobal(corners[0], corners[1], 0.0, &point[0], &point[1], &point[2]);
        return 1;
    }
    double params[5];
    object->GetBaseParameters(params);
    // The other kinds are gripped at their position, the first three base parameters.
    std::copy(params, params + 3, point);
    return 1;
}

std::unique_ptr<KxObject3D> KxObjects3DFacade::CopyObject3D(std::int64_t index) const
{
    return GetObject3D(index)->Copy();
}

// ---- Order ----------------------------------------------------------------------------------------------------

int KxObjects3DFacade::Compare(const QString& a, const QString& b)
{
    // Ignores case, so "Wall" and "WALL" compare as equal; Insert puts these in order by a further
    // comparison.
    return StrCompare(a, b, 0, 1, 0);
}

int KxObjects3DFacade::Compare(const KxObject3D& a, const KxObject3D& b, const KxO3DPrecision& precision)
{
    if (a.GetType() != b.GetType()) return a.GetType() - b.GetType();
    if (const int names = Compare(a.GetName(), b.GetName())) return names;
    // Objects of one type and name that differ give 1 whichever comes first. The result therefore
    // tells equality within the precision but is no order to sort by.
    return a.IsEqual(b, precision) ? 0 : 1;
}

std::int64_t KxObjects3DFacade::Insert(std::unique_ptr<KxObject3D> object)
{
    // The group of the same type and name by binary search; the new object goes behind its equals in it, before
    // the first one it is not equal to. Names equal but for their case stand in the order of the names with case:
    // as one group, the later one read went before the other, and the two swapped places on every save and read.
    const KxObject3D& added = *object;
    // The order has to be strict and the same for every pair, or the binary search below would
    // look in the wrong half. "WALL" stands before "Wall", as capitals have the lower character
    // codes.
    const auto before = [](const KxObject3D& kept, const KxObject3D& a) {
        if (kept.GetType() != a.GetType()) return kept.GetType() < a.GetType();
        if (const int names = Compare(kept.GetName(), a.GetName())) return names < 0;
        return kept.GetName() < a.GetName();
    };
    // A file read in its saved order appends: one comparison with the last object.
    if (m_objects.empty() || before(*m_objects.back(), added)) {
        m_objects.push_back(std::move(object));
        return GetCount() - 1;
    }
    auto at = std::lower_bound(m_objects.begin(), m_objects.end(), added,
                               [&before](const auto& kept, const KxObject3D& a) { return before(*kept, a); });
    const KxO3DPrecision precision = GetPrecision();
    while (at != m_objects.end() && Compare(**at, added, precision) == 0) ++at;
    // The list's start is taken after the insertion, which may move the list.
    const auto inserted = m_objects.insert(at, std::move(object));
    return inserted - m_objects.begin();
}

// ---- Changes --------------------------------------------------------------------------------------------------

std::unique_ptr<KxObject3D> KxObjects3DFacade::ReplaceObject3D(std::int64_t index, std::unique_ptr<KxObject3D> object,
                                                               std::int64_t position, int undo)
{
    // A negative index inserts, an index with an object exchanges, and an index without one
    // removes. The record keeps the index before and after: insertion at 4 gives (-1, 4), exchange
    // (4, 4) and removal (4, -1).
    std::unique_ptr<KxObject3D> old;
    std::int64_t p = position;
    if (index < 0) {
        // Without a position the object takes its sorted place; a given one is used as it stands,
        // which is what puts an undone removal back exactly where it was.
        if (p < 0)
            p = Insert(std::move(object));
        else
            m_objects.insert(m_objects.begin() + std::min(p, GetCount()), std::move(object));
    } else if (object) {
        CheckIndex(index);
        auto& slot = m_objects[static_cast<std::size_t>(index)];
        // Has to be found out before the exchange, while the old object is still in its slot.
        const bool same = undo == 1 && Compare(*slot, *object, GetPrecision()) == 0;
        old = std::exchange(slot, std::move(object));
        p = index;
        // The new object is in place, but one that is equal within the precision leaves no undo
        // step. The old one is freed on return.
        if (same) return nullptr;
    } else {
        CheckIndex(index);
        old = std::move(m_objects[static_cast<std::size_t>(index)]);
        m_objects.erase(m_objects.begin() + index);
        p = -1;
    }
    KxUndoMemory* memory = m_project ? m_project->GetUndoMemory() : nullptr;
    if (undo && memory) {
        // The place the change is about: the old index where there was one, otherwise the place of
        // the insertion. ReplayUndo needs it as the position for putting an object back.
        const std::int64_t first = index >= 0 ? index : p;
        // The pointer is handed over as the base class because ReplayUndo comes back from the
        // record through that same base. The old object now belongs to the record.
        memory->SaveRecord(static_cast<std::uint64_t>(first), index, p,
                           static_cast<KxCoorUndoData*>(new KxO3DUndoData(std::move(old))), kUndoKind);
    }
    // Null when a record took the object; only a change without a record gives it to the caller.
    return old;
}

int KxObjects3DFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    if (record.nType != kUndoKind || !record.pData) return 0;
    auto* data = static_cast<KxO3DUndoData*>(static_cast<KxCoorUndoData*>(record.pData));
    const auto first = static_cast<std::int64_t>(record.nPos);
    // For a removal at 4, undo starts from the index after it, -1, and inserts the kept object at
    // position 4. Redo starts from 4 with no object and removes it again.
    const std::int64_t index = undo ? record.nAfter : record.nBefore;
    // The record's object goes into the list and the one displaced goes into the record, so undo
    // and redo can alternate without end. Undo is 0 here, or replaying would write new records.
    data->Exchange(ReplaceObject3D(index, data->Exchange(nullptr), first, 0));
    return 1;
}

void KxObjects3DFacade::RenameObject3D(std::int64_t index, const QString& name, int undo, KxFeedback& feedback)
{
    // The new name goes onto a copy, so that the undo record can keep the object with its old
    // name.
    std::unique_ptr<KxObject3D> copy = CopyObject3D(index);
    if (!copy) return;
    copy->SetName(name, &feedback);
    ReplaceObject3D(index, std::move(copy), -1, undo);
}

int KxObjects3DFacade::DeleteObject3D(std::int64_t index, int undo)
{
    // A negative index must be caught here, because ReplaceObject3D would take it for an
    // insertion.
    if (index < 0) return 0;
    ReplaceObject3D(index, nullptr, -1, undo);
    return 1;
}

int KxObjects3DFacade::DeleteContents()
{
    // Leaves no undo records.
    m_objects.clear();
    return 1;
}

std::int64_t KxObjects3DFacade::AddObject3D(const KxObjects3DFacade& other, std::int64_t index)
{
    std::unique_ptr<KxObject3D> copy = other.CopyObject3D(index);
    if (!copy) return -1;
    // The pointer is noted before ownership moves into the list. It stays valid there and is the
    // way to find the sorted place, which ReplaceObject3D does not return.
    const KxObject3D* added = copy.get();
    ReplaceObject3D(-1, std::move(copy), -1, 1);
    return GetObject3DIndex(added);
}

// ---- Transformation -------------------------------------------------------------------------------------------

int KxObjects3DFacade::AskTransformation(const KxTransformation* transformation, KxFeedback& feedback)
{
    // A missing transformation is treated as one that may change the scale, so the question with
    // three ways out is asked.
    const bool scaled = !transformation || const_cast<KxTransformation*>(transformation)->HasScaleEffect(7);
    const std::int64_t answer = feedback.Ask(QStringLiteral("Objects"), 24750u, 1080u, 0u, scaled ? 24506u : 24505u,
                                             static_cast<qlonglong>(GetCount()));
    // The codes become modes for Transform: 2 is the one that TransformOne passes on as a flag of
    // 1, 1 transforms without it, and -1 stands for every answer not listed.
    if (scaled) return answer == 1 ? 2 : answer == -2 ? 1 : answer == -3 ? 0 : -1;
    return answer == 1 ? 1 : answer == -2 ? 0 : -1;
}

int KxObjects3DFacade::AskLevelShift(int /*heightMode*/, KxFeedback& feedback)
{
    const std::int64_t answer = feedback.Ask(QStringLiteral("Objects"), 24750u, 1080u, 0u, 24507u,
                                             static_cast<qlonglong>(GetCount()));
    return answer == 1 ? 1 : answer == -2 ? 0 : -1;
}

int KxObjects3DFacade::TransformOne(std::int64_t index, const KxTransformation& transformation, int mode, int shift,
                                    int undo)
{
    std::unique_ptr<KxObject3D> copy = CopyObject3D(index);
    if (!copy) return 0;
    copy->Transform(transformation, mode == 2 ? 1 : 0);
    // The level shift comes after the transformation, on the same copy, so both form a single undo
    // step.
    if (shift != 0) copy->ShiftLevel(shift);
    ReplaceObject3D(index, std::move(copy), -1, undo);
    return 1;
}

int KxObjects3DFacade::Transform(std::int64_t index, const KxTransformation& transformation, int mode,
                                 double heightShift, int undo)
{
    // The shift is passed on as a whole number of millionths: 0.0125 becomes 12500. A result of 0
    // skips the shift altogether.
    const int shift = static_cast<int>(IntOfDouble(heightShift * 1e6));
    if (index >= 0) return TransformOne(index, transformation, mode, shift, undo);
    // Each object is exchanged in its own slot, so the indices stay valid through the loop. When
    // one fails, those before it remain transformed.
    for (std::int64_t i = 0; i < GetCount(); ++i)
        if (!TransformOne(i, transformation, mode, shift, 1)) return 0;
    return 1;
}

// ---- The 3D objects file --------------------------------------------------------------------------------------

std::unique_ptr<KxObject3D> KxObjects3DFacade::ReadRecord(const QString& line, KxFeedback* feedback) const
{
    const qsizetype bar = line.indexOf(u'|');
    // The number before the first bar names the kind, so "4|..." is read as a cylinder. A line
    // without a bar, or with one at its start, gives 0 and no object.
    switch (bar > 0 ? GetInt(QStringView(line).utf16(), 0, bar) : 0) {
    case KxObject3D::kLine: return std::make_unique<KxO3Dline>(line, feedback);
    case KxObject3D::kPlane: return std::make_unique<KxO3Dplane>(line, feedback);
    case KxObject3D::kCircle: return std::make_unique<KxO3Dcircle>(line, feedback);
    case KxObject3D::kCylinder: return std::make_unique<KxO3Dcylinder>(line, feedback);
    case KxObject3D::kSphere: return std::make_unique<KxO3Dsphere>(line, feedback);
    default: return nullptr;
    }
}

int KxObjects3DFacade::LoadFile(const QString& path, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26)) return 0;
    ObjectsNameOnce nameOnce(feedback);
    std::int64_t inserted = 0;
    QString line;
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        if (line.isEmpty() || line.startsWith(u'!')) continue;
        std::unique_ptr<KxObject3D> object = ReadRecord(line, &nameOnce);
        // A record that cannot be read is passed over and does not stop the file.
        if (!object || !object->IsValid()) continue;
        // The file's objects join those already in the list; nothing is removed first.
        Insert(std::move(object));
        ++inserted;
    }
    file.Close();
    // A file without one usable record counts as not loaded, and the remembered file name stays as
    // it was.
    if (inserted == 0) return 0;
    m_fileName = path;
    if (m_project) m_project->SetNameExt(path, 0, 1);
    // Set by hand, because Insert leaves no undo record to show the change.
    SetModified(1);
    return 1;
}

int KxObjects3DFacade::WriteComment(KxFile& file) const
{
    // Switched off in the settings, the comment counts as written, so that SaveFile goes on.
    if (m_services.GetSetting(kObjectsCommentSetting) == 0) return 1;
    // The program's title and module date, and the moment of writing by the suite's clock, as every file's
    // comment names them.
    KxTime now;
    now.SetTime(static_cast<std::int64_t>(kxw::Clock::Current().SecondsSinceEpoch()));
    const QString middle =
        kxw::Format(kxo3d::Text(24504), KxStdFile::GetProgramTitle(), now.FormatDate(), now.FormatTime());
    return file.Write(kObjectsDashes) > 0 && file.Write(middle) > 0 && file.Write(kObjectsDashes) > 0 ? 1 : 0;
}

int KxObjects3DFacade::SaveFile(const QString& path, int openMode, KxFeedback& feedback)
{
    // An empty list is a success without a file: nothing is opened, and an existing file stays as
    // it is.
    if (m_objects.empty()) return 1;
    KxFile file;
    file.SetFeedback(&feedback);
    // Appending copies the old lines into the new file first, so that a failed save leaves the old file whole.
    file.SetAppendSafely(true);
    if (!file.Open(path, openMode, 13, 26)) return 0;
    file.SetEncoding(m_services.GetSetting(kObjectsEncodingSetting));
    bool written = WriteComment(file) == 1;
    const KxO3DPrecision precision = GetPrecision();
    // One pass for each kind writes the lines, then planes, circles, cylinders and spheres. Within
    // a kind the list's order is kept, so LoadFile can append the records without searching.
    for (int type = KxObject3D::kLine; type <= KxObject3D::kSphere && written; ++type)
        for (const auto& object : m_objects)
            if (object->GetType() == type && written) written = file.Write(object->Format(precision)) > 0;
    // After a failed write the new contents are discarded. A failure while closing also makes the
    // save fail.
    const int closed = file.Close(written ? 0 : KxFile::kDiscard);
    if (m_project) m_project->SetNameExt(path, 0, 1);
    return written && closed == 1 ? 1 : 0;
}

int KxObjects3DFacade::SaveModified(KxFeedback& feedback)
{
    if (m_objects.empty() || GetModified() != 1) return 1;
    const std::int64_t answer = feedback.Ask(QStringLiteral("Objects"), 24500u, 1100u, 1u, 24502u);
    // Answer -2 lets the caller go on without saving. An answer other than 1 and -2 gives 0, as
    // does a save that fails or is cancelled.
    if (answer == -2) return 1;
    if (answer == 1) return Save(feedback) == 1 ? 1 : 0;
    return 0;
}

QString KxObjects3DFacade::Proposal()
{
    if (m_fileName.isEmpty() && m_project) {
        const QString project = m_project->GetName(1);
        const QFileInfo info(project);
        // Only the last extension is exchanged: a project "site.v2.prj" gives "site.v2.O" in the
        // same folder. The proposal is kept, so a later change of the project's name does not
        // alter it.
        if (!project.isEmpty()) m_fileName = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".O");
    }
    return m_fileName;
}

int KxObjects3DFacade::Load(KxFeedback& feedback)
{
    KxO3DFileDecision choice(false, kxo3d::Text(KxO3DFileDecision::kLoadTitle), Proposal());
    if (!feedback.Decide(choice) || choice.path.isEmpty()) return 0;
    // The records refer to places in the list that loading shifts, so they have to go first. This
    // comes after the file choice, so that cancelling the dialog keeps the undo steps.
    if (m_project && !m_project->ClearUndo(feedback)) return 0;
    const int loaded = LoadFile(choice.path, feedback);
    if (loaded != 1)
        feedback.Ask(QStringLiteral("Objects"), 24500u, 1090u, 0u, 24563u, choice.path);
    return loaded;
}

int KxObjects3DFacade::Save(KxFeedback& feedback)
{
    KxO3DFileDecision choice(true, kxo3d::Text(KxO3DFileDecision::kSaveTitle), Proposal());
    if (!feedback.Decide(choice) || choice.path.isEmpty()) return 0;
    // Remembered before writing, so the next dialog proposes this file even when the save fails.
    m_fileName = choice.path;
    return SaveFile(choice.path, choice.openMode, feedback);
}

// ---- The view -------------------------------------------------------------------------------------------------

int KxObjects3DFacade::Draw(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour,
                            const KxRect* rect, double size, std::int64_t active, int option)
{
    if (m_objects.empty() || !dc) return 1;
    KxO3DView view{pixelX, x0, pixelY, y0, m_services.GetLayers()};
    std::uint32_t penColour = colour;
    Qt::PenStyle style = Qt::SolidLine;
    // A negative active index draws every object in the given colour. Otherwise only that object
    // is drawn: solid in the active colour, or with the option dotted in the previous colour.
    if (active >= 0 && view.layers)
        penColour = option ? view.layers->GetPrevColor() : view.layers->GetActiveColor(colour);
    if (active >= 0 && option) style = Qt::DotLine;
    QPen pen(kxw::ColorFromRef(penColour));
    pen.setWidth(1);
    pen.setStyle(style);
    const QPen previous = dc->SelectPen(pen);
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (active < 0 || static_cast<std::int64_t>(i) == active)
            m_objects[i]->Draw(*dc, view, colour, rect, size, active);
    // Gives the caller back its pen and takes the local one out of the device before it goes out
    // of scope.
    dc->SelectPen(previous);
    return 1;
}

int KxObjects3DFacade::GetMinMaxBox(KxRect* box) const
{
    *box = KxRect();
    bool first = true;
    for (const auto& object : m_objects) {
        KxRect own;
        object->GetMinMaxBox(&own);
        // The union writes into the box, so its old value is handed in as a separate copy.
        const KxRect sofar = *box;
        // The first object's box is taken over as it is, so that the start value has no part in
        // the extent.
        if (first)
            *box = own;
        else
            box->UnionRect(&sofar, &own);
        first = false;
    }
    return m_objects.empty() ? 0 : 1;
}

std::int64_t KxObjects3DFacade::GetNearestItem(double x, double y, double tolerance, std::int64_t start) const
{
    std::int64_t best = -1;
    double nearest = 0.0;
    for (std::int64_t i = std::max<std::int64_t>(start, 0); i < GetCount(); ++i) {
        const double d = m_objects[static_cast<std::size_t>(i)]->GetNearestPos(x, y, nullptr, nullptr);
        if (d > tolerance) continue;
        // With a start index the first hit from there on is enough, so a caller can step through
        // objects lying on top of each other. For distances 0.4, 0.1 and 0.3 within 0.5, start -1
        // gives 1, start 0 gives 0 and start 2 gives 2.
        if (start >= 0) return i;
        // Of two equally near objects the one with the lower index stays.
        if (best < 0 || d < nearest) {
            best = i;
            nearest = d;
        }
    }
    return best;
}

QString KxObjects3DFacade::GetTipText(double x, double y, double tolerance, int /*level*/) const
{
    const std::int64_t nearest = GetNearestItem(x, y, tolerance, -1);
    return nearest < 0 ? QString() : m_objects[static_cast<std::size_t>(nearest)]->GetToolTip();
}

// ---- Plans ----------------------------------------------------------------------------------------------------

int KxObjects3DFacade::DrawKind(int type, const PlanDraw& plan)
{
    // Cannot be 0 where it divides below, since that line is reached only for an object of this
    // type.
    const std::int64_t count = GetTypeCount(type);
    double progress = plan.progressStart;
    for (const auto& object : m_objects) {
        if (object->GetType() != type) continue;
        KxRect box;
        object->GetMinMaxBox(&box);
        KxRect onSheet;
        int first = 1;
        // All four corners are carried over, because on a sheet turned against the grid two
        // opposite ones would not enclose the object.
        for (const double x : {box.left, box.right})
            for (const double y : {box.bottom, box.top}) {
                double px = 0.0, py = 0.0;
                plan.sheet.UtmToPlan(x, y, &px, &py);
                onSheet.AddPoint(px, py, first);
                first = 0;
            }
        if (onSheet.IsOverlappedBy(plan.planRect) && !object->Draw(plan.sheet, plan.layer)) return 0;
        // Objects off the sheet count as well, so the bar ends at its full share: from 40 with a
        // share of 20, four objects give 45, 50, 55 and 60.
        progress += plan.progressShare / static_cast<double>(count);
        if (!plan.feedback.Progress(progress)) return 0;
    }
    return 1;
}

// ---- Lists ----------------------------------------------------------------------------------------------------

int KxObjects3DFacade::Report(KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("O3D.ListObjects"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$BASE"), m_project ? m_project->GetName(0) : QString());
    if (!reports.OutputList(1)) return 0;
    // The kinds are listed without titles of their own, as the title with the project's name is
    // already out.
    for (int type = KxObject3D::kLine; type <= KxObject3D::kSphere; ++type)
        if (!ReportKind(type, reports, 0)) return 0;
    return 1;
}

int KxObjects3DFacade::ReportKind(int type, KxReports& reports, int withTitle) const
{
    // The names are parts of the template names and are picked by kind number less one, so their
    // order must follow those numbers.
    static const char* const kKinds[5] = {"Line", "Plane", "Circle", "Cylinder", "Sphere"};
    if (m_objects.empty() || type < KxObject3D::kLine || type > KxObject3D::kSphere) return 1;
    const QString stem = QStringLiteral("O3D.List") + QString::fromLatin1(kKinds[type - 1]);
    std::uint64_t number = 0;
    for (const auto& object : m_objects) {
        if (object->GetType() != type) continue;
        // Title and heading wait for the first object of the kind, so a kind without objects
        // leaves no trace in the list. The heading of the planes, for example, is the template
        // "O3D.ListPlane2".
        if (number == 0) {
            if (withTitle) {
                if (!reports.LoadTemplate(stem + u'1', 1)) return 0;
                reports.SetListValue(QStringLiteral("$BASE"), m_project ? m_project->GetName(0) : QString());
                if (!reports.OutputList(1)) return 0;
            }
            if (!reports.LoadTemplate(stem + u'2', 0) || !reports.OutputList(1)) return 0;
        }
        // The numbering starts at 1 again for every kind.
        if (!object->Report(reports, ++number, 0)) return 0;
    }
    return 1;
}
