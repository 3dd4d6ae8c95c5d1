// KxNivFile: the analysis of the sequence of readings of one device file, between the two passes of a converter.
// Two parallel tables hold one kind and one 16-character point name per position (device line or sight). Kinds:
// 0 none, 1/2 back/fore on an ordinary change point, 3 intermediate (before the analysis), 5/6 second back/fore,
// 11/12 back/fore on a marked point, 13 intermediate (after), -9 start of a line, negative: struck. Warnings go to
// the error file with the file name and the 1-based position.

#include "rawfile/KxNivFile.h"

#include "rawfile/KxRawTexts.h"

#include "app/KxReports.h"
#include "files/KxFileName.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cstdlib>

namespace
{
bool SameName(const QString& a, const QString& b)
{
    return KxPointArray::CompareName(a, b) == 0;
}

bool IsBack(int kind)
{
    return kind == 1 || kind == 11;
}

bool IsFore(int kind)
{
    return kind == 2 || kind == 12;
}

/// The next position after `from` whose kind is not 0, or -1.
int NextReading(const std::vector<int>& kinds, int from)
{
    // Struck readings and -9 are not 0 and therefore end the search as well.
    for (int i = from + 1; i < static_cast<int>(kinds.size()); ++i)
        if (kinds[i] != 0)
            return i;
    return -1;
}

template <class T>
void SwapAt(std::vector<T>& table, int a, int b)
{
    std::swap(table[a], table[b]);
}

void StrikeAt(std::vector<int>& kinds, int position)
{
    // The test for a positive kind keeps a second strike from turning -1 back into 1 and leaves 0
    // and -9 alone. Position -1 stands for a sight the set-up does not have.
    if (position >= 0 && kinds[position] > 0)
        kinds[position] = -kinds[position];
}
} // namespace

int KxNivFile::IsMarkedPoint(const QString& name, int mode, const QString& modeText)
{
    switch (mode) {
    case 2:
        return IsChangePoint(name) ? 0 : 1;
    case 3:
    case 4: {
        int error = 0;
        const int64_t number = GetInt(name, 0, 0, &error);
        // A name that is not a number cannot be a numbered change point and counts as marked.
        if (error != 0)
            return 1;
        const int64_t limit = GetInt(modeText);
        // With limit 1000, mode 3 marks 999 and takes 1000 as a change point; mode 4 does the
        // reverse.
        return (mode == 3 ? number < limit : number >= limit) ? 1 : 0;
    }
    case 5:
        // The mask describes change points, so a name that matches it is not marked.
        return StrMatch(modeText.trimmed(), name.trimmed(), 0) ? 0 : 1;
    default:
        return 0;
    }
}

// A line starts where a marked fore sight is followed by a marked back sight. With both names
// marked, kinds 2 0 1 become 2 -9 1, while 2 1 has no free position and stays. Both tables must
// have the same length, as names is read at the positions of kinds.
void KxNivFile::DetectStarts(const KxNivOptions& options, std::vector<int>& kinds, const std::vector<QString>& names)
{
    if (options.changePointMode < 2 || options.changePointMode > 5)
        return;
    int markedFore = -1;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const bool marked = IsMarkedPoint(names[i], options.changePointMode, options.modeText) != 0;
        if (kinds[i] == 1) {
            // A start needs a free position behind the line's last fore sight: a reading is never overwritten.
            if (marked && markedFore >= 0 && markedFore + 1 < i && kinds[markedFore + 1] == 0)
                kinds[markedFore + 1] = -9;
            // Cleared at every back sight, marked or not, so that only the first one after a
            // marked fore sight can open a line.
            markedFore = -1;
        } else if (kinds[i] == 2 && marked) {
            markedFore = i;
        }
    }
}

// Afterwards the kinds 1 and 2 alternate, beginning with a back and ending with a fore sight; the
// later steps build on this. Of two equal sights in a row the later one stands: 1 1 2 2 becomes -1
// 1 -2 2. Other kinds are passed over.
void KxNivFile::CheckOrder(std::vector<int>& kinds, const QString& fileName)
{
    int openBack = -1;
    int lastFore = -1;
    bool foreSinceBack = false;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        if (kinds[i] == 1) {
            if (openBack >= 0) {
                Warn(6548, {fileName, static_cast<int64_t>(i + 1)});
                kinds[openBack] = -1;
            }
            openBack = i;
            foreSinceBack = false;
        } else if (kinds[i] == 2) {
            if (openBack >= 0) {
                openBack = -1;
                lastFore = i;
                // Stays true while no back sight is open, so the branch for a fore sight without
                // any back sight is reached only ahead of the file's first one.
                foreSinceBack = true;
            } else if (!foreSinceBack) {
                Warn(6550, {fileName, static_cast<int64_t>(i + 1)});
                // Set to 0 rather than struck: the position then counts as holding no reading.
                kinds[i] = 0;
            } else {
                Warn(6549, {fileName, static_cast<int64_t>(i + 1)});
                kinds[lastFore] = -2;
                lastFore = i;
            }
        }
    }
    // A back sight left open at the end has no fore sight and is dropped; the warning gives the
    // table's length as its position.
    if (openBack >= 0) {
        Warn(6551, {fileName, static_cast<int64_t>(kinds.size())});
        kinds[openBack] = 0;
    }
}

// Joins two successive back-fore pairs over the same two points into one set-up: kinds 1 2 1 2
// with names A B A B become 1 2 5 6. It relies on the alternation that CheckOrder leaves.
void KxNivFile::PairRVRV(std::vector<int>& kinds, const std::vector<QString>& names)
{
    int back1 = -1;
    int back2 = -1;
    int fore1 = -1;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        if (kinds[i] == 1) {
            (back1 < 0 ? back1 : back2) = i;
        } else if (kinds[i] == 2 && back1 >= 0) {
            if (fore1 < 0) {
                fore1 = i;
                continue;
            }
            if (back2 >= 0 && SameName(names[back1], names[back2]) && SameName(names[fore1], names[i])) {
                kinds[i] = 6;
                kinds[back2] = 5;
                back1 = back2 = fore1 = -1;
                continue;
            }
            // Not a repeated pair: the next set-up's collection starts at the latest back sight.
            back1 = back2 >= 0 ? back2 : back1;
            // With names A B B C the test fails at position 3. The pair at 2 and 3 becomes the
            // first one, and the next back sight fills back2 again.
            back2 = -1;
            fore1 = i;
        }
    }
}

// Strikes the earlier of two neighbouring set-ups when both measure the same points, so the
// repetition stands. A set-up without a back or fore sight is never compared.
void KxNivFile::CompareStation(const SetUp& previous, const SetUp& current, std::vector<int>& kinds,
                               const std::vector<QString>& names, const QString& fileName)
{
    if (previous.back < 0 || previous.fore < 0 || current.back < 0 || current.fore < 0)
        return;
    if (!SameName(names[previous.back], names[current.back]) || !SameName(names[previous.fore], names[current.fore]))
        return;
    // If either set-up has a second sight, both must have both of them; a single measurement does
    // not replace a double one, nor the reverse.
    const bool seconds = previous.back2 >= 0 || previous.fore2 >= 0 || current.back2 >= 0 || current.fore2 >= 0;
    if (seconds) {
        if (previous.back2 < 0 || previous.fore2 < 0 || current.back2 < 0 || current.fore2 < 0)
            return;
        if (!SameName(names[previous.back2], names[current.back2]) ||
            !SameName(names[previous.fore2], names[current.fore2]))
            return;
    }
    // An intermediate sight between the back and the fore sight keeps the earlier set-up from
    // being struck. The order of the two positions does not matter.
    const int from = std::min(previous.back, previous.fore);
    const int to = std::max(previous.back, previous.fore);
    for (int i = from + 1; i < to; ++i)
        if (kinds[i] == 3)
            return;
    for (int position : {previous.back, previous.fore, previous.back2, previous.fore2})
        StrikeAt(kinds, position);
    Warn(6547, {fileName, static_cast<int64_t>(previous.back + 1)});
}

void KxNivFile::StrikeRepeated(std::vector<int>& kinds, const std::vector<QString>& names, const QString& fileName)
{
    SetUp previous;
    SetUp current;
    bool havePrevious = false;
    bool open = false;
    // The set-up just closed becomes the previous one even after a match. Of three equal set-ups
    // the first is struck when the second closes and the second when the third closes, so the last
    // remains.
    auto close = [&]() {
        if (havePrevious)
            CompareStation(previous, current, kinds, names, fileName);
        previous = current;
        havePrevious = true;
        open = false;
    };
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const int kind = kinds[i];
        if (kind == 1) {
            if (open)
                close();
            current = SetUp();
            current.back = i;
            open = true;
        } else if (kind == -9) {
            if (open)
                close();
            // Set-ups on the two sides of a line start are not compared, even over the same
            // points.
            havePrevious = false;
        } else if (open && kind == 2 && current.fore < 0) {
            current.fore = i;
        } else if (open && kind == 5) {
            current.back2 = i;
        } else if (open && kind == 6) {
            current.fore2 = i;
        }
    }
    // No back sight follows the last set-up, so it has to be closed here.
    if (open)
        close();
}

// A set-up must hold both second sights or neither: 1 2 5 followed by another back sight becomes
// -1 -2 -5. Set-ups that StrikeRepeated has struck are negative by now and are not reported again.
void KxNivFile::CheckRVVR(std::vector<int>& kinds, const QString& fileName)
{
    SetUp current;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const int kind = kinds[i];
        if (kind == 1) {
            // The set-up before this back sight ends here; the last one of the file is not checked.
            if (current.back >= 0 && (current.back2 >= 0) != (current.fore2 >= 0)) {
                Warn(6552, {fileName, static_cast<int64_t>(current.back + 1)});
                for (int position : {current.back, current.fore, current.back2, current.fore2})
                    StrikeAt(kinds, position);
            }
            current = SetUp();
            current.back = i;
        } else if (kind == 2 && current.fore < 0) {
            current.fore = i;
        } else if (kind == 5) {
            current.back2 = i;
        } else if (kind == 6) {
            current.fore2 = i;
        }
    }
}

void KxNivFile::MarkLineEnds(std::vector<int>& kinds, const std::vector<QString>& names)
{
    // Starts followed by a fore or intermediate sight before any back sight say nothing.
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        if (kinds[i] != -9)
            continue;
        for (int j = i + 1; j < static_cast<int>(kinds.size()); ++j) {
            const int k = kinds[j];
            // A back sight confirms the start, which then keeps its -9.
            if (IsBack(k))
                break;
            if (k == 2 || k == 3 || k == 12 || k == 13) {
                kinds[i] = 0;
                break;
            }
        }
    }
    // Stands for "no fore sight yet", so the first back sight of a line differs from it and
    // becomes 11.
    const QString unknown(16, u'?');
    QString keptName = unknown;
    int keptPosition = -1;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const int kind = kinds[i];
        if (kind == -9) {
            // The last fore sight before a start closes its line and is therefore a marked point.
            if (keptPosition >= 0)
                kinds[keptPosition] = 12;
            keptName = unknown;
            keptPosition = -1;
        } else if (kind == 1) {
            // A fore sight on B followed by a back sight on B leaves both as a change point, 2 and
            // 1. If the back sight is on C instead, the line breaks there: the fore sight becomes
            // 12 and the back sight 11.
            if (!SameName(names[i], keptName)) {
                kinds[i] = 11;
                if (keptPosition >= 0)
                    kinds[keptPosition] = 12;
            }
        } else if (kind == 2) {
            keptName = names[i];
            keptPosition = i;
        } else if (kind == 3) {
            kinds[i] = 13;
        }
    }
    // The last fore sight of the table has no successor that could close its line.
    if (keptPosition >= 0)
        kinds[keptPosition] = 12;
}

void KxNivFile::MarkChangePoints(const KxNivOptions& options, std::vector<int>& kinds,
                                 const std::vector<QString>& names)
{
    // In these modes the name alone decides. Adding 10 turns 1 into 11 and 2 into 12; kinds marked
    // by MarkLineEnds are not 1 or 2 and so are not raised twice.
    if (options.changePointMode != 1) {
        for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
            if ((kinds[i] == 1 || kinds[i] == 2) &&
                IsMarkedPoint(names[i], options.changePointMode, options.modeText))
                kinds[i] += 10;
        return;
    }
    const QString one = QString(15, u' ') + u'1';
    QString expected = one;
    int lastFore = -1;
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        // Includes fore sights that are already 12: they keep that kind, but a fitting number
        // still moves the count on.
        if (IsFore(kinds[i])) {
            char16_t name[16];
            std::fill(std::begin(name), std::end(name), u' ');
            std::copy(names[i].utf16(), names[i].utf16() + std::min<qsizetype>(16, names[i].size()), name);
            KxPointArray::RemoveLeadingZeros(name, 16);
            QString stripped = QString::fromUtf16(name, 16);
            // The number 1 is accepted anywhere, as a new count. For fore sights 1, 2, 7, 3 the 7
            // becomes 12 and leaves the expected 3 unchanged, so the 3 passes as a change point.
            if (!SameName(stripped, one) && !SameName(stripped, expected)) {
                kinds[i] = 12;
            } else {
                IncrementName(stripped);
                expected = stripped;
            }
            lastFore = i;
        } else if (IsBack(kinds[i]) && lastFore >= 0 && kinds[lastFore] == 12 && SameName(names[i], names[lastFore])) {
            // The back sight on the point of a marked fore sight must be marked too, or the two
            // sights would disagree about the same point.
            kinds[i] = 11;
        }
    }
}

// The order of the steps matters: CheckOrder creates the alternation, PairRVRV needs it and
// supplies the second sights that StrikeRepeated and CheckRVVR compare, and the marking comes last
// because it turns 1 and 2 into 11 and 12, which the earlier steps do not look for.
void KxNivFile::InterpreteData(const KxNivOptions& options, std::vector<int>& kinds,
                               const std::vector<QString>& names, const QString& fileName)
{
    // Tables of different length are left as they are, without a message.
    if (kinds.size() != names.size())
        return;
    CheckOrder(kinds, fileName);
    if (options.sightOrderRVRV == 1)
        PairRVRV(kinds, names);
    // Repeated set-ups are struck in change-point mode 1 only, whatever the option says in the
    // others.
    const bool strike = options.strikeRepeated != 0 && options.changePointMode == 1;
    if (strike)
        StrikeRepeated(kinds, names, fileName);
    CheckRVVR(kinds, fileName);
    MarkLineEnds(kinds, names);
    MarkChangePoints(options, kinds, names);
    if (!strike)
        return;
    // Struck back sights before a marked back sight, back to the line's end before it, keep their names.
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        // Kinds -1 11 12 become -11 11 12. The search runs backwards and ends at the nearest 12,
        // so struck back sights of an earlier line are not touched.
        if (kinds[i] != 11)
            continue;
        for (int j = i - 1; j >= 0 && kinds[j] != 12; --j)
            if (kinds[j] == -1)
                kinds[j] = -11;
    }
}

// Exchanges the contents of positions in all three tables, so that reading order, kind and name
// stay together; empty positions in between remain where they are. Kinds 2 1 become 1 2, and 2 1 5
// 6 become 1 2 6 5.
int KxNivFile::ReorderRoteHose(std::vector<int64_t>& readOrder, std::vector<int>& kinds,
                               std::vector<QString>& names)
{
    int swapped = 0;
    // The shortest table sets the limit, as a swap touches all three.
    const int count = static_cast<int>(std::min({readOrder.size(), kinds.size(), names.size()}));
    auto swap = [&](int a, int b) {
        SwapAt(readOrder, a, b);
        SwapAt(kinds, a, b);
        SwapAt(names, a, b);
        swapped = 1;
    };
    for (int i = 0; i < count; ++i) {
        if (!IsFore(kinds[i]))
            continue;
        const int next = NextReading(kinds, i);
        if (next < 0 || next >= count || !IsBack(kinds[next]))
            continue;
        swap(i, next);
        int last = next;
        const int second = NextReading(kinds, next);
        const int third = second >= 0 ? NextReading(kinds, second) : -1;
        if (third >= 0 && third < count && kinds[second] == 5 && kinds[third] == 6) {
            swap(second, third);
            last = third;
        }
        // Continues behind the set-up just turned. Otherwise 2 1 1, now 1 2 1, would have its fore
        // sight swapped again with the next set-up's back sight, giving 1 1 2.
        i = last;
    }
    return swapped;
}
