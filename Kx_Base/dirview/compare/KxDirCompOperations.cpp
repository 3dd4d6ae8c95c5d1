// KxDirCompOperations: codes, defaults, summaries and menu choices of a directory comparison.

#include "dirview/compare/KxDirCompOperations.h"

#include "dirview/compare/KxDirCompare.h"

#include <QStringList>

namespace KxDirCompOperationsText
{
// The position between the bars is the code, so the empty fields must stay: they hold the places
// of the odd codes 13 to 25, which have no text of their own.
const char* const kCodeTexts =
    "No (visible) file in sub-directory|Various file operations in sub-directory|No file operation|"
    "No file operation (?)|Copy files to the right|Copy files to the left|Move files to the right|"
    "Move files to the left|Delete files on the left|Delete files on the right|Delete files on both sides|"
    "Various directory operations in sub-directory|Copy directory structure to the right||"
    "Copy directory structure to the left||Move directory structure to the right||"
    "Move directory structure to the left||Delete directory structure on the left||"
    "Delete directory structure on the right||Delete directory structure on both sides|";
// The first field belongs to code 2. Each text is padded to 17 characters, which keeps report
// columns aligned.
const char* const kReportTexts = "No operation     |No operation (?) |==> Copy         |<== Copy         |"
                                 "--> Move         |<-- Move         |Delete left      |Delete right     |"
                                 "Delete both      |";

bool IsFileOperation(int code)
{
    return code >= 4 && code <= 10;
}

bool IsStructure(int code)
{
    return code >= 12 && code <= 25;
}
} // namespace KxDirCompOperationsText

QString KxDirCompOperations::CodeText(int code)
{
    static const QStringList texts = QString::fromLatin1(KxDirCompOperationsText::kCodeTexts).split(QLatin1Char('|'));
    return texts.value(code);
}

QString KxDirCompOperations::MenuText(int code)
{
    static const char* const files[] = {"No file operation", "No file operation (?)", "Copy\t==>", "Copy\t<==", "Move\t-->",
                                        "Move\t<--", "Delete left", "Delete right", "Delete both"};
    if (code == 0)
        return QStringLiteral("No directory operation");
    if (code >= 2 && code <= 10)
        return QString::fromLatin1(files[code - 2]);
    // Folder codes reuse the file texts from "Copy" on: 12 gives index 2, "Copy" to the right, and
    // 24 gives index 8, "Delete both".
    if (code >= 12 && code <= 24 && code % 2 == 0)
        return QString::fromLatin1(files[(code - 12) / 2 + 2]);
    return QString();
}

QString KxDirCompOperations::ReportText(int code)
{
    static const QStringList texts = QString::fromLatin1(KxDirCompOperationsText::kReportTexts).split(QLatin1Char('|'));
    // value returns an empty string for an index outside the list, so codes below 2 and folder
    // codes need no test here.
    return texts.value(code - 2);
}

void KxDirCompOperations::SetDefaultOperations(KxDirCompare& compare, const std::array<int, 6>& defaults)
{
    for (int i = 0; i < compare.GetCount(); ++i) {
        DirCompEntry& entry = compare.Entry(i);
        // The 2 is a starting value; AggregateOperations with recurse replaces it in folders that
        // have a row. A file of kind 0 gets code 0.
        if (entry.m_bFolder)
            entry.m_nOperation = 2;
        else
            entry.m_nOperation = entry.m_nKind >= 1 && entry.m_nKind <= 6 ? defaults[entry.m_nKind - 1] : 0;
    }
}

// Merges two codes into one summary. The higher priority wins first, then conflicts turn it into 1
// (mixed, with file operations) or 11 (mixed directory operations). For example, 4 with 2 stays 4,
// 4 with 5 gives 1, and 12 with 14 gives 11.
int KxDirCompOperations::CombineOperations(int a, int b)
{
    using namespace KxDirCompOperationsText;
    auto priority = [](int code) {
        // Indexed by code. Code 1 has the highest value, 13, so once a summary is mixed it stays
        // mixed; 0, 2 and 3 have the lowest and give way to real operations.
        static constexpr int table[] = {1, 13, 2, 3, 9, 9, 10, 10, 11, 11, 12, 8, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7};
        return code >= 0 && code <= 25 ? table[code] : 0;
    };
    int r = priority(a) < priority(b) ? b : a;
    if (r == 1)
        return 1;
    if (IsFileOperation(a) && IsFileOperation(b) && a != b)
        return 1;
    if ((a == 11 && IsFileOperation(b)) || (b == 11 && IsFileOperation(a)))
        return 1;
    // A structure code survives only next to an equal one. Even 0 or 2 combined with 12 gives 11,
    // so the folder above a structure operation shows 11 and not 12.
    if (IsStructure(a) && a != b) {
        if (IsFileOperation(b))
            return 1;
        r = 11;
    }
    if (IsStructure(b) && b != a) {
        if (IsFileOperation(a))
            return 1;
        r = 11;
    }
    return r;
}

int KxDirCompOperations::AggregateOperations(KxDirCompare& compare, int folder, bool recurse)
{
    int result = 0;
    const int start = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? compare.GetCount() : compare.RangeEnd(folder);
    // Stepping by RangeEnd jumps over everything below an entry, so the loop visits direct
    // children; deeper levels enter through the folder codes.
    for (int i = start; i < end; i = compare.RangeEnd(i)) {
        DirCompEntry& entry = compare.Entry(i);
        if (!entry.m_bRow)
            continue;
        int code = entry.m_nOperation;
        // With recurse the children's codes are worked out and stored first; without it their
        // stored codes are used and must already be current.
        if (entry.m_bFolder && recurse) {
            code = AggregateOperations(compare, i, true);
            entry.m_nOperation = code;
        }
        result = CombineOperations(result, code);
        // Nothing can change a summary of 1, so the loop may stop. With recurse it has to go on,
        // because the remaining folders still need their own codes stored.
        if (!recurse && result == 1)
            break;
    }
    return result;
}

// Flags are only ever switched on, so the caller passes an array of false values and the recursion
// gathers into it. Flag k stands for code 12 + 2k. A folder found on the left alone, with no files
// there, sets 0, 2 and 4, that is codes 12, 16 and 20; if it has files, just 12 remains.
void KxDirCompOperations::GetFolderOptions(const KxDirCompare& compare, int folder, std::array<bool, 7>& flags, bool deep)
{
    const DirCompEntry& entry = compare.Entry(folder);
    const bool onLeft = compare.HasFilesOnSide(folder, 1) != 0;
    const bool onRight = compare.HasFilesOnSide(folder, 2) != 0;
    if (entry.m_pLeft && !entry.m_pRight) {
        flags[0] = true;
        flags[2] = flags[2] || !onLeft;
    }
    if (entry.m_pRight && !entry.m_pLeft) {
        flags[1] = true;
        flags[3] = flags[3] || !onRight;
    }
    // Structure can be moved or deleted on a side only when HasFilesOnSide reports no files there;
    // copying has no such condition.
    const bool deleteLeft = !onLeft && entry.m_pLeft;
    const bool deleteRight = !onRight && entry.m_pRight;
    flags[4] = flags[4] || deleteLeft;
    flags[5] = flags[5] || deleteRight;
    flags[6] = flags[6] || (deleteLeft && deleteRight);
    if (!deep)
        return;
    for (int i = folder + 1; i < compare.RangeEnd(folder); i = compare.RangeEnd(i)) {
        // With all seven flags set, deeper folders can add nothing.
        if (std::all_of(flags.begin(), flags.end(), [](bool f) { return f; }))
            return;
        if (compare.Entry(i).m_bFolder)
            GetFolderOptions(compare, i, flags, true);
    }
}

bool KxDirCompOperations::AllowsCode(int kind, int code)
{
    switch (kind) {
    // A file on the left alone can be copied or moved to the right or deleted on the left; kind 2
    // is the mirror image.
    case 1: return code == 2 || code == 3 || code == 4 || code == 6 || code == 8;
    case 2: return code == 2 || code == 3 || code == 5 || code == 7 || code == 9;
    case 3:
    case 4:
    case 5:
    case 6: return code >= 2 && code <= 10;
    default: return false;
    }
}

std::vector<int> KxDirCompOperations::FileMenuCodes(int kind)
{
    std::vector<int> codes;
    // Kinds other than 1 and 2 get the full range, including kind 0, for which AllowsCode refuses
    // every code. ApplyFileCode checks each file again, so an offered code is not forced on a file
    // that cannot take it.
    for (int code = 2; code <= 10; ++code)
        if (kind < 1 || kind > 2 || AllowsCode(kind, code))
            codes.push_back(code);
    return codes;
}

void KxDirCompOperations::UpdateParents(KxDirCompare& compare, int i)
{
    for (int parent = compare.Entry(i).m_nParent; parent >= 0; parent = compare.Entry(parent).m_nParent) {
        const int code = AggregateOperations(compare, parent, false);
        // A folder's summary depends on its direct children's codes, so when one level stays the
        // same the levels above it do too and the climb can end.
        if (code == compare.Entry(parent).m_nOperation)
            return;
        compare.Entry(parent).m_nOperation = code;
    }
}

bool KxDirCompOperations::ApplyFileCode(KxDirCompare& compare, int i, int code)
{
    DirCompEntry& entry = compare.Entry(i);
    bool changed = false;
    if (!entry.m_bFolder) {
        if (entry.m_nOperation == code || !AllowsCode(entry.m_nKind, code))
            return false;
        entry.m_nOperation = code;
        changed = true;
    } else {
        // This loop visits every level of the range, not just direct children. Given code 6, a
        // left-only file takes it while a right-only file keeps its code.
        for (int at = i + 1; at < compare.RangeEnd(i); ++at) {
            DirCompEntry& file = compare.Entry(at);
            if (file.m_bFolder || !file.m_bRow || !AllowsCode(file.m_nKind, code) || file.m_nOperation == code)
                continue;
            file.m_nOperation = code;
            changed = true;
        }
        // Folders inside the range are summarised again before UpdateParents, which relies on
        // stored child codes.
        entry.m_nOperation = AggregateOperations(compare, i, true);
    }
    UpdateParents(compare, i);
    return changed;
}

bool KxDirCompOperations::ApplyFolderCode(KxDirCompare& compare, int i, int code)
{
    DirCompEntry& entry = compare.Entry(i);
    const bool structure = code >= 12 && code <= 24 && code % 2 == 0;
    // Anything other than an even code from 12 to 24 clears the folder to 0. File codes below are
    // left alone.
    const int newCode = structure ? code : 0;
    const bool changed = entry.m_nOperation != newCode;
    entry.m_nOperation = newCode;
    for (int at = i + 1; at < compare.RangeEnd(i); ++at) {
        DirCompEntry& below = compare.Entry(at);
        if (!below.m_bFolder)
            continue;
        std::array<bool, 7> flags{};
        // The deep flags let a folder carry the code when it or some folder beneath it offers the
        // operation; FolderImage tells these two cases apart.
        GetFolderOptions(compare, at, flags, true);
        // structure is tested before the index is used, since code 0 would give index -6.
        below.m_nOperation = structure && flags[(code - 12) / 2] ? code : 0;
    }
    UpdateParents(compare, i);
    return changed;
}

int KxDirCompOperations::FolderImage(const KxDirCompare& compare, int folder)
{
    const int code = compare.Entry(folder).m_nOperation;
    if (code < 12 || code > 24 || code % 2 != 0)
        return code;
    std::array<bool, 7> own{};
    // Shallow flags describe this folder alone. Code 12 shows image 13 if the folder itself can be
    // copied, and 12 if the operation concerns just folders below it.
    GetFolderOptions(compare, folder, own, false);
    return own[(code - 12) / 2] ? code + 1 : code;
}
