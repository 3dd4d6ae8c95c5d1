// KxDirCompare: scan, comparison and summaries of a directory comparison.

#include "dirview/compare/KxDirCompare.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KxDirCompareScan
{
// Limit in bytes for a folder path of either side. ScanPair gives up the whole scan beyond it,
// which also bounds the depth of its recursion.
constexpr int kMaxPath = 4096;

/// The sort form of a name: case folded, "." before every other character, a folder's "/" behind.
QString SortForm(const QString& name, bool folder)
{
    // With "." as character 1, "a.txt" sorts before "a b.txt". The "/" keeps a folder "data" and a
    // file "data" from having the same form, so MergeLevel never pairs them.
    QString form = name.toCaseFolded();
    form.replace(QLatin1Char('.'), QChar(1));
    if (folder)
        form.append(QLatin1Char('/'));
    return form;
}

QByteArray Join(const QByteArray& folder, const QString& name)
{
    // The result ends with "/" so that the next level can be appended directly.
    return folder + name.toLocal8Bit() + '/';
}
} // namespace KxDirCompareScan

struct KxDirCompare::Scanned
{
    KxDirCompSide data;
    QString form; ///< SortForm of the name
};

void KxDirCompare::SetFolders(const QString& left, const QString& right)
{
    // Join and GetEntryPath append names without adding a separator after the root, so both roots
    // must end with one.
    auto withSeparator = [](QString path) {
        if (!path.endsWith(QLatin1Char('/')))
            path.append(QLatin1Char('/'));
        return path;
    };
    m_LeftFolder = withSeparator(left);
    m_RightFolder = withSeparator(right);
}

// Converts seconds since 1970 in UTC to a local day number with the time as fraction. An offset of
// one hour turns 0 seconds into epoch + 3600 / 86400.
double KxDirCompare::DayNumberOf(std::int64_t seconds, std::int64_t nanoseconds)
{
    static const double epoch = [] {
        KxTime start;
        start.SetTime(1970, 1, 1, 0, 0, 0);
        return start.GetTime(0);
    }();
    const time_t moment = static_cast<time_t>(seconds);
    struct tm local {};
    // Yields the offset valid at that moment, so a summer file gets summer time even when compared
    // in winter.
    localtime_r(&moment, &local);
    const double localSeconds = static_cast<double>(seconds + local.tm_gmtoff) + nanoseconds * 1e-9;
    return epoch + localSeconds / 86400.0;
}

// The index holds positions in the entry list, so both go together; FindKey builds it anew at the
// next search.
void KxDirCompare::FreeEntries()
{
    m_Entries.clear();
    m_Index.clear();
}

int KxDirCompare::BuildComparison(KxFeedback& feedback)
{
    FreeEntries();
    if (!feedback.Progress(0.0))
        return 0;
    // A stopped scan drops its partial list, and FinishBuild then returns 0 for the empty one, the
    // same result as for two folders without entries.
    if (!ScanPair(m_LeftFolder.toLocal8Bit(), m_RightFolder.toLocal8Bit(), -1, 0, QString(), feedback))
        FreeEntries();
    return FinishBuild(feedback);
}

// Takes two ready lists of files as one flat level; no disk access and no name filter takes part.
// The lists arrive by value because their items are moved into the entries.
int KxDirCompare::BuildFromListings(std::vector<KxDirCompSide> left, std::vector<KxDirCompSide> right, KxFeedback& feedback)
{
    FreeEntries();
    auto wrap = [](std::vector<KxDirCompSide>& listing) {
        std::vector<Scanned> items;
        items.reserve(listing.size());
        for (KxDirCompSide& side : listing) {
            side.folder = false;
            Scanned item;
            item.form = KxDirCompareScan::SortForm(side.name, false);
            item.data = std::move(side);
            items.push_back(std::move(item));
        }
        return items;
    };
    std::vector<Scanned> lefts = wrap(left);
    std::vector<Scanned> rights = wrap(right);
    std::vector<std::unique_ptr<DirCompEntry>> level = MergeLevel(lefts, rights);
    m_Entries.reserve(level.size());
    for (auto& entry : level) {
        entry->m_Key = entry->Name();
        m_Entries.push_back(std::move(entry));
    }
    return FinishBuild(feedback);
}

// The comparison has to come before ApplyRows, which decides on the rows from the kind and the
// newer flag set there.
int KxDirCompare::FinishBuild(KxFeedback& feedback)
{
    if (m_Entries.empty() || !CompareEntries(feedback)) {
        FreeEntries();
        return 0;
    }
    ApplyRows();
    return 1;
}

int KxDirCompare::ListFolder(const QByteArray& folder, std::vector<Scanned>& items) const
{
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return 1; // absent or unreadable on this side: nothing of it takes part
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        struct stat info {};
        // Looks at the link itself, so a link to a folder is listed as a file and the scan does
        // not descend into it; loops through links cannot arise. An entry that vanished since
        // readdir is skipped.
        if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool folder = S_ISDIR(info.st_mode);
        if (!folder && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            continue; // devices, pipes and sockets are no files to synchronise
        Scanned item;
        item.data.name = QString::fromLocal8Bit(name);
        if (folder && !m_SubDirs)
            continue;
        // The filter applies to files only: a folder is entered whatever its name, as matching
        // files may lie below.
        if (!folder && m_Filter.MatchFile(item.data.name) != 1)
            continue;
        item.data.folder = folder;
        item.data.size = folder ? 0.0 : static_cast<double>(info.st_size);
        // Ticks of 100 nanoseconds: 1.5 seconds add 10000000 + 5000000.
        item.data.fileTime.ticks = static_cast<uint64_t>(
            static_cast<int64_t>(KxFileTime::kUnixEpochTicks) + info.st_mtim.tv_sec * 10000000LL + info.st_mtim.tv_nsec / 100);
        item.data.time = DayNumberOf(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
        item.form = KxDirCompareScan::SortForm(item.data.name, folder);
        items.push_back(std::move(item));
    }
    closedir(dir);
    return 1;
}

// Pairs the names of one folder level. Names that differ only in case are paired when each side
// has exactly one of them; otherwise only identical spelling pairs. The items' data is moved into
// the entries, so the lists are spent afterwards.
std::vector<std::unique_ptr<DirCompEntry>> KxDirCompare::MergeLevel(std::vector<Scanned>& lefts, std::vector<Scanned>& rights)
{
    auto byForm = [](const Scanned& a, const Scanned& b) {
        const int c = QString::compare(a.form, b.form);
        // The exact name breaks ties between equal forms, which makes the order repeatable.
        return c != 0 ? c < 0 : a.data.name < b.data.name;
    };
    std::sort(lefts.begin(), lefts.end(), byForm);
    std::sort(rights.begin(), rights.end(), byForm);

    // Merge of the two sorted lists, one group of equal sort forms at a time.
    std::vector<std::unique_ptr<DirCompEntry>> level;
    // At least one of the two pointers must be set, since the folder flag is read from the side
    // that exists.
    auto add = [&level](Scanned* l, Scanned* r) {
        auto entry = std::make_unique<DirCompEntry>();
        if (l)
            entry->m_pLeft = std::make_unique<KxDirCompSide>(std::move(l->data));
        if (r)
            entry->m_pRight = std::make_unique<KxDirCompSide>(std::move(r->data));
        entry->m_bFolder = (l ? entry->m_pLeft : entry->m_pRight)->folder;
        level.push_back(std::move(entry));
    };
    size_t li = 0;
    size_t ri = 0;
    while (li < lefts.size() || ri < rights.size()) {
        // The smaller of the two heads names the group. The reference stays valid through the
        // group because add moves only the data and leaves the form in place.
        const QString& form = li < lefts.size() && (ri >= rights.size() || QString::compare(lefts[li].form, rights[ri].form) <= 0)
                                  ? lefts[li].form : rights[ri].form;
        size_t le = li;
        while (le < lefts.size() && lefts[le].form == form)
            ++le;
        size_t re = ri;
        while (re < rights.size() && rights[re].form == form)
            ++re;
        if (le - li == 1 && re - ri == 1) {
            add(&lefts[li], &rights[ri]);
        } else {
            // Example: "A.txt" and "a.txt" on the left, "a.txt" on the right. The two "a.txt"
            // become a pair and "A.txt" stays left only.
            const size_t first = level.size();
            std::vector<bool> rightTaken(re - ri, false);
            for (size_t a = li; a < le; ++a) {
                Scanned* partner = nullptr;
                // The taken flag is tested before the name, because the name of a taken item has
                // already been moved away.
                for (size_t b = ri; b < re; ++b)
                    if (!rightTaken[b - ri] && rights[b].data.name == lefts[a].data.name) {
                        rightTaken[b - ri] = true;
                        partner = &rights[b];
                        break;
                    }
                add(&lefts[a], partner);
            }
            for (size_t b = ri; b < re; ++b)
                if (!rightTaken[b - ri])
                    add(nullptr, &rights[b]);
            // Left and right items were added one after the other; only this group's part is put
            // in name order again.
            std::sort(level.begin() + static_cast<std::ptrdiff_t>(first), level.end(),
                      [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
        }
        li = le;
        ri = re;
    }
    return level;
}

// Walks both trees at once, depth first. An empty path means that the side lacks this folder, so
// everything below becomes one-sided. 0 stops the whole scan.
int KxDirCompare::ScanPair(const QByteArray& left, const QByteArray& right, int parent, int depth,
                           const QString& prefix, KxFeedback& feedback)
{
    if (std::max(left.size(), right.size()) > KxDirCompareScan::kMaxPath)
        return 0;
    if (!feedback.Progress(prefix.isEmpty() ? m_LeftFolder : prefix))
        return 0;
    std::vector<Scanned> lefts;
    std::vector<Scanned> rights;
    if (!left.isEmpty())
        ListFolder(left, lefts);
    if (!right.isEmpty())
        ListFolder(right, rights);
    std::vector<std::unique_ptr<DirCompEntry>> level = MergeLevel(lefts, rights);
    for (auto& entry : level) {
        // The entry's place is fixed before its children are added, so they can name it as parent
        // and lie directly behind it. The loops over RangeEnd depend on this order.
        const int index = GetCount();
        entry->m_nParent = parent;
        entry->m_nDepth = depth;
        entry->m_Key = prefix + entry->Name() + (entry->m_bFolder ? QStringLiteral("/") : QString());
        entry->m_nSubCount = entry->m_bFolder ? 1 : 0;
        const bool folder = entry->m_bFolder;
        // Folder flag, key and paths are taken out first, since the entry is moved into the list
        // before the recursion needs them.
        const QString key = entry->m_Key;
        const QByteArray leftPath = entry->m_pLeft && folder ? KxDirCompareScan::Join(left, entry->m_pLeft->name) : QByteArray();
        const QByteArray rightPath = entry->m_pRight && folder ? KxDirCompareScan::Join(right, entry->m_pRight->name) : QByteArray();
        m_Entries.push_back(std::move(entry));
        if (!folder)
            continue;
        if (!ScanPair(leftPath, rightPath, index, depth + 1, key, feedback))
            return 0;
        // Known only after the recursion: a folder at index 4 with three entries below finds a
        // count of 8 and gets 4, itself included.
        m_Entries[index]->m_nSubCount = GetCount() - index;
    }
    return 1;
}

// The two sides mirror each other for kinds 1 to 4: a file of kind 3 gets 8 on the left and 9 on
// the right, kind 4 the reverse.
void KxDirCompare::SetImages(DirCompEntry& entry, int kind)
{
    if (!entry.m_bFolder) {
        static constexpr int left[] = {-1, 6, 7, 8, 9, 10, 11};
        static constexpr int right[] = {-1, 7, 6, 9, 8, 10, 11};
        entry.m_nLeftImage = kind >= 1 && kind <= 6 ? left[kind] : -1;
        entry.m_nRightImage = kind >= 1 && kind <= 6 ? right[kind] : -1;
        return;
    }
    if (kind == 1 && !entry.m_pRight) {
        entry.m_nLeftImage = 0;
        entry.m_nRightImage = 1;
    } else if (kind == 2 && !entry.m_pLeft) {
        entry.m_nLeftImage = 1;
        entry.m_nRightImage = 0;
    } else if (kind <= 2) {
        // Also reached by a folder present on both sides whose contents are all one-sided; it gets
        // the same image left and right.
        entry.m_nLeftImage = entry.m_nRightImage = 0;
    } else if (kind == 3 || kind == 4) {
        entry.m_nLeftImage = kind == 3 ? 2 : 3;
        entry.m_nRightImage = kind == 3 ? 3 : 2;
    } else {
        entry.m_nLeftImage = entry.m_nRightImage = kind == 6 ? 5 : 4;
    }
}

// Times are in days, and the correction is added to the right side before comparing. Needs at
// least one side to be present.
int KxDirCompare::CompareFile(const DirCompEntry& entry) const
{
    if (!entry.m_pRight)
        return 1;
    if (!entry.m_pLeft)
        return 2;
    const double tL = entry.m_pLeft->time;
    const double tR = entry.m_pRight->time + m_Correction;
    // The small addition, about 0.09 seconds, absorbs rounding in the day numbers, so equal times
    // match with a tolerance of 0. Sizes are whole bytes held as doubles, hence 0.5 as the limit.
    if (m_Tolerance + 0.000001 > std::fabs(tL - tR))
        return std::fabs(entry.m_pLeft->size - entry.m_pRight->size) > 0.5 ? 5 : 6;
    // The older file must also lie at or before the old limit, if one is set. With a limit of
    // 45000 and the left side newer, a right time of 44990 gives 3, but 45010 gives 5.
    if (tL > tR)
        return m_OldLimit < 0.1 || tR <= m_OldLimit ? 3 : 5;
    if (tL < tR)
        return m_OldLimit < 0.1 || tL <= m_OldLimit ? 4 : 5;
    // With a tolerance of zero or more, equal times have returned above; this is left for values
    // that do not compare, such as NaN.
    return 5;
}

int KxDirCompare::CompareEntries(KxFeedback& feedback)
{
    const int count = GetCount();
    // Keeps the progress calls near one hundred: 250 entries give a step of 2 and 125 calls.
    const int step = std::max(1, count / 100);
    for (int i = 0; i < count; ++i) {
        DirCompEntry& entry = *m_Entries[i];
        if (entry.m_bFolder) {
            // Only one-sided folders get their kind here; that of a folder on both sides depends
            // on its visible contents and is set by AggregateKinds.
            if (!entry.m_pRight || !entry.m_pLeft) {
                entry.m_nKind = entry.m_pLeft ? 1 : 2;
                SetImages(entry, entry.m_nKind);
            }
        } else {
            entry.m_nKind = CompareFile(entry);
            SetImages(entry, entry.m_nKind);
            // Kind 2 has no left side, so it must be excluded before the pointer is read. A
            // right-only file is thus never newer.
            entry.m_bNewer = entry.m_nKind != 2 && entry.m_pLeft->time > m_NewerLimit ? 1 : 0;
        }
        if (i % step == 0 && !feedback.Progress(100.0 * i / count))
            return 0;
    }
    return 1;
}

// The kind of higher rank wins: 6 with 3 gives 3, 3 with 5 gives 5. At equal rank a stays, so the
// kind met first decides between 1 and 2 or 3 and 4.
int KxDirCompare::CombineKinds(int a, int b)
{
    auto priority = [](int kind) {
        switch (kind) {
        case 0: return 1;
        case 6: return 2;
        case 1:
        case 2: return 3;
        case 3:
        case 4: return 4;
        case 5: return 5;
        case -1: return 6;
        case -99: return 7;
        default: return 0;
        }
    };
    return priority(a) < priority(b) ? b : a;
}

// Works bottom-up: a folder on both sides gets the combined kind of its contents, and that goes on
// to its parent. Files without a row do not count, so the rows must be set before.
int KxDirCompare::AggregateKinds(int parent)
{
    int result = 0;
    const int start = parent < 0 ? 0 : parent + 1;
    const int end = parent < 0 ? GetCount() : RangeEnd(parent);
    for (int i = start; i < end; i = RangeEnd(i)) {
        DirCompEntry& entry = *m_Entries[i];
        if (!entry.m_bFolder) {
            if (entry.m_bRow)
                result = CombineKinds(result, entry.m_nKind);
            continue;
        }
        int kind = entry.m_pLeft && entry.m_pRight ? AggregateKinds(i) : (entry.m_pLeft ? 1 : 2);
        if (entry.m_pLeft && entry.m_pRight) {
            entry.m_nKind = kind;
            SetImages(entry, kind);
        }
        int present = 0;
        // A one-sided folder without visible files there passes 0 upwards, so hidden contents do
        // not mark the parent; the folder itself keeps its kind.
        if ((kind == 1 && CountVisibleFiles(i, 1, present) == 0) || (kind == 2 && CountVisibleFiles(i, 2, present) == 0))
            kind = 0;
        result = CombineKinds(result, kind);
    }
    return result;
}

// m_Show[1] covers both one-sided kinds, while m_Show[2] is a common switch for 3 to 6 on top of
// their own. Any other kind is hidden.
bool KxDirCompare::IsVisible(const DirCompEntry& entry) const
{
    bool shown = false;
    switch (entry.m_nKind) {
    case 1:
    case 2: shown = m_Show[1] != 0; break;
    case 3:
    case 4:
    case 5:
    case 6: shown = m_Show[2] && m_Show[entry.m_nKind]; break;
    default: break;
    }
    return shown && (!m_NewerOnly || entry.m_bNewer);
}

void KxDirCompare::ApplyRows()
{
    for (auto& entry : m_Entries) {
        if (entry->m_bFolder)
            entry->m_bRow = m_SubDirs != 0;
        else
            entry->m_bRow = (entry->m_nDepth == 0 || m_SubDirs) && IsVisible(*entry);
    }
    // Comes after the loop because the folder kinds are combined from the finished row flags.
    AggregateKinds(-1);
}

// Goes through every depth. present counts all files existing on the side, even those without a
// row; the result counts only visible ones that belong to it.
int KxDirCompare::CountVisibleFiles(int folder, int side, int& present) const
{
    int visible = 0;
    present = 0;
    for (int i = folder + 1; i < RangeEnd(folder); ++i) {
        const DirCompEntry& entry = *m_Entries[i];
        if (entry.m_bFolder)
            continue;
        if (entry.Side(side))
            ++present;
        if (entry.m_bRow && IsVisible(entry) && !(side == 1 && entry.m_nKind == 2) && !(side == 2 && entry.m_nKind == 1))
            ++visible;
    }
    return visible;
}

// Ignores rows and display settings: a hidden file counts too.
int KxDirCompare::HasFilesOnSide(int folder, int side) const
{
    for (int i = folder + 1; i < RangeEnd(folder); ++i)
        if (!m_Entries[i]->m_bFolder && m_Entries[i]->Side(side))
            return 1;
    return 0;
}

// Gathers the time differences of files present on both sides with equal size into groups and
// returns the mean of the largest, in days; 0 without such files. The correction already set is
// not included.
double KxDirCompare::GetProbableCorrection() const
{
    struct Group
    {
        double mean;
        int count;
    };
    std::vector<Group> groups;
    for (const auto& entry : m_Entries) {
        if (entry->m_bFolder || !entry->m_pLeft || !entry->m_pRight ||
            std::fabs(entry->m_pLeft->size - entry->m_pRight->size) > 0.5)
            continue;
        const double d = entry->m_pLeft->time - entry->m_pRight->time;
        auto group = std::find_if(groups.begin(), groups.end(), [d](const Group& g) { return std::fabs(g.mean - d) < kSecond; });
        if (group == groups.end()) {
            groups.push_back({d, 1});
            continue;
        }
        // Running mean: with three members a new value moves the mean by a quarter of its
        // distance.
        group->mean = (d + group->count * group->mean) / (group->count + 1);
        ++group->count;
    }
    const Group* best = nullptr;
    // The strict comparison keeps the earlier group when two are equally large.
    for (const Group& group : groups)
        if (!best || group.count > best->count)
            best = &group;
    return best ? best->mean : 0.0;
}

int KxDirCompare::FindKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    // Built at the first search after the entries changed, so a comparison that is never searched
    // does not pay for it.
    if (m_Index.isEmpty() && !m_Entries.empty()) {
        m_Index.reserve(static_cast<qsizetype>(m_Entries.size()));
        for (int i = 0; i < GetCount(); ++i)
            m_Index.insert(m_Entries[i]->m_Key, i);
    }
    return m_Index.value(key, -1);
}

int KxDirCompare::CountFolders() const
{
    // Relies on ScanPair, which gives a folder at least 1, as it counts itself, and a file 0.
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [](const auto& e) { return e->m_nSubCount > 0; }));
}

QString KxDirCompare::GetEntryPath(int side, int i) const
{
    QStringList names;
    for (int at = i; at >= 0; at = m_Entries[at]->m_nParent) {
        const DirCompEntry& entry = *m_Entries[at];
        const KxDirCompSide* own = entry.Side(side);
        // Where the side lacks an entry, the other side's name stands in, which gives the path of
        // a target still to be created. If the right side has the folder "docs" but the left has
        // "Docs/a.txt", the right path ends in "docs/a.txt".
        names.prepend(own ? own->name : entry.Side(3 - side)->name);
    }
    return GetFolder(side) + names.join(QLatin1Char('/'));
}

QString KxDirCompare::GetEntryFolderPath(int side, int i) const
{
    return GetEntryPath(side, i) + QLatin1Char('/');
}
