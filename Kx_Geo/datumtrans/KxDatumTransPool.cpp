/*
 * Builds and holds special datum transformations from '|'-separated definition strings and from
 * user grid lists. Two lists make up one index range: the built-in ones, made on the first request
 * that needs them, then the added ones, which the constructor starts to fill from the user files.
 * Name checks look at plain names first, so reading the user files makes the built-in
 * transformations only when a user entry bears a built-in name. A transformation enters either
 * list only after its own IsValid() has agreed. The pool owns the objects and hands out plain
 * pointers to them.
 */
#include "datumtrans/KxDatumTransPool.h"

#include "datumtrans/KxAffineMesh.h"
#include "datumtrans/KxDatumTransTexts.h"
#include "datumtrans/KxNRWTrans.h"
#include "datumtrans/KxNTversion2.h"
#include "datumtrans/KxSHTrans.h"
#include "files/KxFolderListings.h"
#include "files/KxFolders.h"
#include "platform/KxFormat.h"
#include "refsys/KxOldRefSysFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFile>
#include <stdexcept>

KxDatumTransPool::KxDatumTransPool(KxFolders* folders, KxRefSystems* table, KxFeedback* feedback)
    : m_folders(folders), m_table(table), m_feedback(feedback)
{
    // Loading uses the folders, the reference system table and the feedback, so it has to follow
    // the member initialisers.
    LoadUserNTv2();
}

KxDatumTransPool::~KxDatumTransPool() = default;

const std::vector<unsigned>& KxDatumTransPool::BuiltInIds()
{
    static const std::vector<unsigned> ids = [] {
        std::vector<unsigned> list;
        for (unsigned id = 24900; id <= 24929; ++id)
            list.push_back(id);
        // Index 22 holds 24900 + 22 = 24922 and index 23 holds 24923. This order decides the
        // positions in the pool, so changing it moves entries that are addressed by index.
        std::swap(list[22], list[23]); // 24923 comes before 24922
        return list;
    }();
    return ids;
}


const KxDatumTransPool::List& KxDatumTransPool::BuiltIns() const
{
    if (m_builtInsMade)
        return m_builtIns;
    // Set before the loop, so a nested call would get the list made so far instead of starting a
    // second round. Definitions that fail are not tried again.
    m_builtInsMade = true;
    // The built-in transformations look for their grid and mesh files one after another.
    KxFolderListings listings(KxDatumTrans::FoldersOr(m_folders));
    for (unsigned id : BuiltInIds()) {
        const QString definition = kxdatumtrans::Text(id);
        if (definition.isEmpty())
            continue;
        if (auto made = Make(definition))
            m_builtIns.push_back(std::move(made));
    }
    return m_builtIns;
}

KxDatumTrans* KxDatumTransPool::GetAt(int index) const
{
    // GetCount() makes the built-in transformations, so m_builtIns can be read directly below.
    // With 28 of them usable, index 30 is m_added[2].
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("KxDatumTransPool::GetAt");
    const auto at = static_cast<std::size_t>(index);
    return at < m_builtIns.size() ? m_builtIns[at].get() : m_added[at - m_builtIns.size()].get();
}

KxDatumTrans* KxDatumTransPool::GetAddedAt(int index) const
{
    if (index < 0 || index >= GetAddedCount())
        throw std::out_of_range("KxDatumTransPool::GetAddedAt");
    return m_added[static_cast<std::size_t>(index)].get();
}

// Compares addresses, not names or contents, so an equal transformation held elsewhere gives -1,
// as does null.
int KxDatumTransPool::IndexOf(const KxDatumTrans* transformation) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i) == transformation)
            return i;
    return -1;
}

bool KxDatumTransPool::HasName(const QString& name)
{
    for (const auto& t : m_added)
        if (t->GetName() == name)
            return true;
    // Only a name of a built-in definition needs the built-in transformations made.
    if (!IsBuiltInName(name))
        return false;
    // The name belongs to a built-in definition, but it is taken only if that transformation could
    // be made. When its file is missing, a user grid may bear the name.
    for (const auto& t : BuiltIns())
        if (t->GetName() == name)
            return true;
    return false;
}

bool KxDatumTransPool::IsBuiltInName(const QString& name)
{
    // Filled once from the part before the first '|' of each definition, without opening any grid
    // or mesh file.
    if (m_builtInNames.isEmpty())
        for (unsigned id : BuiltInIds())
            m_builtInNames.append(kxdatumtrans::Text(id).section(u'|', 0, 0));
    return m_builtInNames.contains(name);
}

bool KxDatumTransPool::AddFromString(unsigned id)
{
    const QString definition = kxdatumtrans::Text(id);
    return !definition.isEmpty() && AddDefinition(definition);
}

bool KxDatumTransPool::AddDefinition(const QString& definition)
{
    // The built-in transformations are made before, so that their messages come before the added one's.
    BuiltIns();
    auto made = Make(definition);
    if (!made)
        return false;
    m_added.push_back(std::move(made));
    return true;
}

std::unique_ptr<KxDatumTrans> KxDatumTransPool::Make(const QString& definition) const
{
    std::unique_ptr<KxDatumTrans> made;
    // The second field selects the class: in "NTv2 - BeTA 2007: DHDN90 -> ETRS89|2|1,10,..." it is
    // "2". An unknown kind gives null without a message from here.
    switch (GetInt(definition.section(u'|', 1, 1))) {
    case KxDatumTrans::kAffineMesh:
        made = std::make_unique<KxAffineMesh>(definition, m_folders, m_feedback);
        break;
    case KxDatumTrans::kNTv2:
        made = std::make_unique<KxNTversion2>(definition, m_folders, m_feedback);
        break;
    case KxDatumTrans::kStateServer:
        made = std::make_unique<KxSHTrans>(definition, m_folders, m_feedback);
        break;
    case KxDatumTrans::kStateLibrary:
        made = std::make_unique<KxNRWTrans>(definition, m_folders, m_feedback);
        break;
    default:
        return nullptr;
    }
    if (!made->IsValid())
        return nullptr;
    return made;
}

int KxDatumTransPool::LoadUserNTv2()
{
    KxFolders* folders = KxDatumTrans::FoldersOr(m_folders);
    if (!folders)
        return 0;
    // The list of the data folder, then that of the user folder, which takes the entries when the data folder
    // cannot be written (KxNTv2Harvest).
    const QString dataList = folders->GetDatFolder(1) + QStringLiteral("UserNTv2.DAT");
    const QString userList = folders->GetUsrFolder(1) + QStringLiteral("UserNTv2.DAT");
    int loaded = 0;
    for (const QString& path : {dataList, userList})
        if (QFile::exists(path) && (path == dataList || userList != dataList))
            loaded += LoadUserNTv2From(KxOldRefSysFile::ReadLines(path), path);
    return loaded;
}

int KxDatumTransPool::LoadUserNTv2From(const QStringList& lines, const QString& fileName)
{
    KxFeedback& feedback = m_feedback ? *m_feedback : KxFeedback::Silent();
    const auto error = [&](const QString& text) { feedback.Note(kxdatumtrans::Module(), text); };
    const auto isContent = [](const QString& line) { return !line.trimmed().isEmpty() && !line.startsWith(u'!'); };
    int loaded = 0, errors = 0;
    // Each section is a "[name]" line followed by four content lines. The scan goes on with the
    // very next line, and the lines of the entry are passed over because they are not in brackets.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString section = lines[i];
        // Only trailing blanks are cut, so "[Name]  " is a section while an indented "[Name]" is
        // not.
        while (!section.isEmpty() && section.back().isSpace())
            section.chop(1);
        if (!isContent(section) || section.size() <= 2 || !section.startsWith(u'[') || !section.endsWith(u']'))
            continue;
        const QString name = section.mid(1, section.size() - 2);
        if (HasName(name)) {
            // The message counts lines from 1, hence i + 1.
            error(kxw::Format(kxdatumtrans::Text(24936), fileName, static_cast<std::int64_t>(i + 1), name));
            ++errors;
            continue;
        }
        QStringList entry;
        for (qsizetype k = i + 1; k < lines.size() && entry.size() < 4; ++k)
            if (isContent(lines[k]))
                entry.append(lines[k].trimmed());
        // The file ended before four content lines were found; the section is dropped without a
        // message or an error count.
        if (entry.size() < 4)
            continue;
        auto grid = std::make_unique<KxNTversion2>(name, entry[0], entry[1], entry[2], entry[3], m_folders, m_table,
                                                   m_feedback);
        if (!grid->IsValid()) {
            error(kxw::Format(kxdatumtrans::Text(24935), fileName, name));
            ++errors;
            continue;
        }
        // Added at once, so HasName() also finds names from earlier in the same file or from the
        // list read before it.
        m_added.push_back(std::move(grid));
        ++loaded;
    }
    // One good and one duplicate section give 24936 and then 24938, with 1 returned. A file
    // without any usable section gives 24937 and 24938, with 0 returned.
    if (loaded == 0) {
        error(kxw::Format(kxdatumtrans::Text(24937), fileName));
        ++errors;
    }
    if (errors > 0)
        error(kxdatumtrans::Text(24938));
    return loaded;
}
