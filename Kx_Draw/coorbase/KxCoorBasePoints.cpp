// KxCoorBase: the reads of the point store and the line table that the project's face (KxProject) gives, the
// point store made on first use, the point edits that hand point items over, the unique names that tasks ask for
// and the point files of the face.

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorPointFileTexts.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <utility>

// ---- Point store ---------------------------------------------------------------------------------------------------

KxPointArray* KxCoorBase::GetPointArray()
{
    // The store and the object types are set up together, once, on the first call. The member is
    // assigned before LoadAllObjTypes runs, so a nested call would find the store instead of
    // making a second one. The const reads below don't create it; they answer for an empty
    // project.
    if (!m_pPtArray) {
        m_pPtArray = std::make_unique<KxPointArray>(1000, 0);
        m_pPtArray->AskUniqueNames(1);
        m_objTypes.LoadAllObjTypes();
    }
    return m_pPtArray.get();
}

std::int64_t KxCoorBase::GetPointCount(std::int64_t counts[3]) const
{
    if (!m_pPtArray) {
        // The three counts are cleared here so that a caller gets defined numbers before the store
        // exists; counts itself may be null.
        if (counts)
            counts[0] = counts[1] = counts[2] = 0;
        return 0;
    }
    return m_pPtArray->GetCount(counts);
}

// ---- One point -----------------------------------------------------------------------------------------------------

KxPoint3D KxCoorBase::GetPoint3D(std::int64_t index) const
{
    KxPoint3D point;
    if (!m_pPtArray)
        return point;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const std::uint32_t validity = m_pPtArray->GetPoint(index, &x, &y, &z);
    // The position is taken over only if the whole kPosition mask is set, so x and y are set
    // together or not at all. The height is judged separately: a point may come back with a height
    // and no position. Whatever is not valid keeps the value that KxPoint3D starts with, as does
    // the whole point when there is no store.
    if ((validity & KxPointArray::kPosition) == KxPointArray::kPosition) {
        point.x = x;
        point.y = y;
    }
    if (validity & KxPointArray::kHeight)
        point.z = z;
    return point;
}

std::uint32_t KxCoorBase::GetPointValidity(std::int64_t index) const
{
    return m_pPtArray ? m_pPtArray->GetValidity(index) : 0;
}

QString KxCoorBase::GetPointName(std::int64_t index, int stored) const
{
    if (!m_pPtArray || index < 0)
        return QString();
    // Room for 16 characters and the terminating zero; the zero fill keeps the text defined if
    // GetName writes nothing.
    char16_t name[17] = {};
    m_pPtArray->GetName(index, name);
    const QString text = QString::fromUtf16(name, static_cast<qsizetype>(StrSize(name)));
    // With stored set, the blanks around the name are kept, as needed for a comparison with the
    // stored form; otherwise they are trimmed for display or input.
    return stored ? text : text.trimmed();
}

void KxCoorBase::GetPointName(std::int64_t index, char16_t* name) const
{
    // Without a store or with a negative index the buffer is not touched, so the caller has to
    // initialise it. It gets no length here and must be as large as the store's GetName needs; the
    // overload above uses 17 characters.
    if (m_pPtArray && index >= 0)
        m_pPtArray->GetName(index, name);
}

// ---- Lookup --------------------------------------------------------------------------------------------------------

std::int64_t KxCoorBase::GetPointIndex(const char16_t* name, double x, double y, double z,
                                       std::uint32_t flags) const
{
    // The result -1 stands for a project without a store as well as for whatever the store itself
    // reports as not found.
    return m_pPtArray ? m_pPtArray->GetIndex(name, x, y, z, flags) : -1;
}

std::int64_t KxCoorBase::GetPointIndex(const char16_t* name, const KxPoint& position, double z,
                                       std::uint32_t flags) const
{
    return m_pPtArray ? m_pPtArray->GetIndex(name, position, z, flags) : -1;
}

std::int64_t KxCoorBase::GetPointIndex(const char16_t* name, std::int64_t range[2]) const
{
    if (!m_pPtArray)
        return -1;
    // The store always gets a real array, so callers may pass null for range. If there is no
    // store, the function has already returned and range keeps its old content.
    std::int64_t ownRange[2] = {0, 0};
    const std::int64_t index = m_pPtArray->GetIndex(name, ownRange);
    if (range) {
        range[0] = ownRange[0];
        range[1] = ownRange[1];
    }
    return index;
}

std::int64_t KxCoorBase::GetPointIndex(const QString& name, std::int64_t range[2]) const
{
    char16_t buffer[17] = {};
    // The name is brought into the 17-character buffer form and the overload above does the
    // search, so both overloads treat range and a missing store alike.
    StrCopy(buffer, name, 0, 17);
    return GetPointIndex(buffer, range);
}

// ---- Lines ---------------------------------------------------------------------------------------------------------

std::int64_t KxCoorBase::GetLineCount(int closedOnly) const
{
    if (!closedOnly)
        return static_cast<std::int64_t>(m_Lines.size());
    // Counting the closed lines walks through the whole table, so avoid calling it in a loop
    // condition. The result is a count and not a bound for indices: with lines open, closed,
    // closed it is 2, yet the closed ones sit at 1 and 2.
    return std::count_if(m_Lines.cbegin(), m_Lines.cend(), [](const KxCoorLine* line) { return line->IsClosed(); });
}

std::int64_t KxCoorBase::GetLineIndex(const KxCoorLine* line) const
{
    // The search compares addresses and does not look into the line, so a pointer to a line no
    // longer in the table can be asked about and gives -1.
    const auto found = std::find(m_Lines.cbegin(), m_Lines.cend(), line);
    return found == m_Lines.cend() ? -1 : static_cast<std::int64_t>(found - m_Lines.cbegin());
}

std::int64_t KxCoorBase::GetLineIndex(const QString& name) const
{
    char16_t aligned[KxCoorLine::kNameLength] = {};
    // The wanted name is first put into the fixed-width form of kNameLength characters, because it
    // is compared with the stored form from GetName(1). Comparing the raw name would miss lines
    // whose stored name is padded.
    StrEntry(aligned, KxCoorLine::kNameLength, name, 0, 0, 1, 0);
    const QString wanted = QString::fromUtf16(aligned, KxCoorLine::kNameLength);
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        // The first match wins, so of several lines with the same name the one with the lowest
        // index is returned.
        if (m_Lines[i]->GetName(1) == wanted)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

// ---- Point edits that hand point items over --------------------------------------------------------------------

std::unique_ptr<tagPTITEM> KxCoorBase::ReplacePoint(std::int64_t index, std::unique_ptr<tagPTITEM> item,
                                                    std::int64_t insertAt, int undo, int* mode, char16_t* newName,
                                                    std::int64_t* result, KxFeedback& feedback)
{
    // The item's ownership passes to the point edits, and the returned item belongs to the caller,
    // who destroys it by dropping the result.
    return m_pointEdits.ReplacePoint(index, std::move(item), insertAt, undo, mode, newName, result, feedback);
}

void KxCoorBase::RenamePoint(std::int64_t index, std::unique_ptr<tagPTITEM> renamed, KxFeedback& feedback)
{
    m_pointEdits.RenamePoint(index, std::move(renamed), feedback);
}

// ---- Unique names ---------------------------------------------------------------------------------------

int KxCoorBase::NeedUniquePointNames(KxFeedback& feedback)
{
    // The member is read directly instead of through GetPointArray, so the mere question does not
    // create a store; without one there are no equal names and the answer is 1.
    KxPointArray* store = m_pPtArray.get();
    if (!store) return 1;
    const std::int64_t multiple = store->GetMultipleNames(nullptr);
    if (multiple < 1) return 1;
    kxw::Trace(QStringLiteral("CoorBase.NeedUniquePointNames: this=%1 MultiCount=%2")
                   .arg(reinterpret_cast<quintptr>(this), 0, 16)
                   .arg(multiple));
    // Any answer but 1 returns 0 before PurgeEqualNames is reached, so the points stay as they
    // are. After consent the result of the purge decides.
    if (feedback.Ask(kxcoorbase::kModule, 11140, 1095, 0, kxcoorpoints::Text(kxcoorpoints::kUniqueQuestion),
                     GetName(0)) != 1)
        return 0;
    return PurgeEqualNames(1, feedback);
}

// ---- Point files of the project's face --------------------------------------------------------------------

int KxCoorBase::LoadPointFile(const QString& path, unsigned type, unsigned kind, int wgs, int list,
                              KxFeedback& feedback)
{
    // LoadCoorFile wants a place for its count, but the face has no parameter for it, so the
    // number is dropped and callers see only the return value.
    std::int64_t count = 0;
    return LoadCoorFile(path, type, kind, wgs, &count, list, nullptr, 0, 0, feedback);
}

int KxCoorBase::SavePointFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned kind, int wgs,
                              KxFeedback& feedback)
{
    return SaveCoorFile(path, type, merge, selectedOnly, kind, wgs, feedback);
}
