/*
 * Holds a text as a chain of character blocks with an index of its line ends, and reads, edits and
 * writes it. A single edit runs from SelReplace through ReplaceRange to RemoveChars and
 * InsertChars, then ReindexAfterEdit; marks, form feeds and colours come last, as they need the
 * new line numbers. Bulk edits gather a list of places which ApplyReplaceList applies in one pass.
 * Lines run from 0 to m_LinesInDoc, the count of line ends. Code that changes the blocks must
 * renew block starts, line index and cached line start before the next lookup.
 */
#include "editor/KxEditBase.h"

#include "editor/KxEditColorMethod.h"
#include "editor/KxEditFileReader.h"
#include "editor/KxEditFileWriter.h"
#include "editor/KxEditLockFile.h"
#include "editor/KxEditPageTable.h"
#include "editor/KxEditSearch.h"
#include "editor/KxEditUndo.h"
#include "files/KxFileAPI.h"
#include "framework/CPrintParams.h"
#include "framework/KxEditParams.h"
#include "platform/KxClock.h"
#include "platform/KxTrace.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace KxEditBaseNs
{
const QString kModule = QStringLiteral("EditBase");
constexpr unsigned kHelp = 1100;
constexpr unsigned kMissingEol = 1900;
constexpr unsigned kTooManyChars = 1909;
constexpr unsigned kEmptyText = 1929;
constexpr unsigned kReadOnlyFile = 1933;
constexpr unsigned kLoading = 1941;
constexpr unsigned kSaving = 1942;
constexpr unsigned kNoCodePage = 1946;
constexpr unsigned kEncodingNames = 1148;
constexpr unsigned kChangeEncoding = 1156;
constexpr unsigned kParamBakSave = 1;
constexpr unsigned kParamEolDisplay = 2;
constexpr unsigned kParamEolVisible = 3;
constexpr unsigned kParamBkCurLine = 36;

QString Text(unsigned id)
{
    return kxframework::Text(id);
}

// The names stand in one text, separated by "|", in the order of the encoding values. A value
// outside the list gives an empty name, because value() returns a default string there.
QString EncodingName(int encoding)
{
    return Text(kEncodingNames).split(QLatin1Char('|')).value(encoding);
}

// Without a current KxEditParams the fallback counts, so that an editor can be set up without
// settings; InitEdit then gets 182 as the line end character and 0 for its visibility.
unsigned EditParam(unsigned index, unsigned fallback)
{
    KxEditParams* params = KxEditParams::Current();
    return params ? params->GetEditParam(index) : fallback;
}

// Times in this class are days since the epoch as a double, as Now and FileTime produce them by
// dividing milliseconds by 86400000. The factor here turns them back: 1.5 days are 129600000 ms.
QString TimeText(double days)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(days * 86400000.0))
        .toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

/// The text with the extension replaced by "BAK" (or "BAK" added).
QString BakName(const QString& name)
{
    const QFileInfo info(name);
    const QString file = info.fileName();
    // Only a dot behind the first character starts an extension: "a.txt" gives "a.BAK" and
    // "x.tar.gz" gives "x.tar.BAK", while ".profile" has its dot at 0 and becomes ".profile.BAK".
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? file.left(dot) : file;
    return info.absolutePath() + QLatin1Char('/') + base + QStringLiteral(".BAK");
}
} // namespace KxEditBaseNs

namespace KxEditBaseNs
{
/// The line k in [0, lines) with start(k) <= index < start(k + 1), start(lines) lying beyond the index, from a guess
/// (the sample's, KxEditLineSample). Without one (negative) the guess is interpolated from the average line length
/// and corrected twice by the distance between the index and the start of the guessed line (the lengths of lines
/// vary, so that the first guess in a long text lies many lines off, the corrected one mostly on the line itself).
/// The search then gallops outwards from the guess until the line is bracketed and halves the bracket. Every probe stays near the guess, so that a text of millions of lines costs hardly more
/// per call than a small one (the probes touch a few cache lines of the index, not its whole breadth).
template <class Start>
std::int64_t BracketLine(std::int64_t index, std::int64_t lines, std::int64_t guess, const Start& start)
{
    // These two conditions hold at each step below, so that the bracket can only shrink around the
    // wanted line. They need lines > 0 and 0 <= index < start(lines) on entry, which LineFromIndex
    // establishes before it calls SearchLine.
    std::int64_t low = 0;      // start(low) <= index
    std::int64_t high = lines; // start(high) > index
    // The average length counts the line ends too, since it comes from the start of the last line.
    // With 100 lines and start(100) = 5000 it is 50, and index 1234 gives the first guess 1234 /
    // 50 = 24.
    const double perLine = static_cast<double>(start(high)) / static_cast<double>(high);
    if (guess < 0) {
        guess = std::clamp<std::int64_t>(static_cast<std::int64_t>(static_cast<double>(index) / perLine), 0, high - 1);
        for (int round = 0; round < 2; ++round) {
            const auto step = static_cast<std::int64_t>(static_cast<double>(index - start(guess)) / perLine);
            if (step == 0) break;
            guess = std::clamp<std::int64_t>(guess + step, 0, high - 1);
        }
    }
    if (start(guess) <= index) {
        low = guess;
        for (std::int64_t step = 1; low + step < high; step *= 2) {
            if (start(low + step) > index) {
                high = low + step;
                break;
            }
            low += step;
        }
    } else {
        high = guess;
        for (std::int64_t step = 1; high - step > low; step *= 2) {
            if (start(high - step) <= index) {
                low = high - step;
                break;
            }
            high -= step;
        }
    }
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        if (start(middle) <= index)
            low = middle;
        else
            high = middle;
    }
    return low;
}
} // namespace KxEditBaseNs

KxEditBase::KxEditBase()
{
    kxw::Trace(QStringLiteral("EditBase-Constructor"));
    InitEdit();
}

KxEditBase::~KxEditBase()
{
    kxw::Trace(QStringLiteral("EditBase-Destructor"));
}

// Made on the first request and kept for later ones. The result is null when the memory is
// lacking, so callers have to test it.
CPrintParams* KxEditBase::GetPrintParams()
{
    if (m_pPrintParams) return m_pPrintParams.get();
    m_pPrintParams.reset(new (std::nothrow) CPrintParams);
    if (!m_pPrintParams) return nullptr;
    // The values stay; the settings are bound again only while a print job runs.
    m_pPrintParams->LoadINI(0);
    m_pPrintParams->ReleaseINI();
    return m_pPrintParams.get();
}

std::int64_t KxEditBase::BuildPageTable(CPrintParams& params, std::int64_t selStartColumn, std::int64_t selEndColumn)
{
    if (!m_pPageTable) m_pPageTable = std::make_unique<KxEditPageTable>(*this);
    return m_pPageTable->Build(params, selStartColumn, selEndColumn, Feedback());
}

// Without a feedback object the silent one answers, so the code here can ask and report without
// testing for null. A caller still has to handle each possible answer, as the silent one gives an
// answer as well.
KxFeedback& KxEditBase::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

// Puts the object back to an empty text with one empty element. It does not set m_Encoding or the
// line end type; ReadFile deals with those before and after this call. The result is 0 when the
// first element or the line marks cannot be had.
int KxEditBase::InitEdit()
{
    kxw::Trace(QStringLiteral("EditBase.InitEdit"));
    m_pFile.reset();
    SetEOLDisplay(static_cast<char16_t>(KxEditBaseNs::EditParam(KxEditBaseNs::kParamEolDisplay, 182)),
                  static_cast<int>(KxEditBaseNs::EditParam(KxEditBaseNs::kParamEolVisible, 0)));
    m_DocName.clear();
    m_WriteMode = 4;
    m_DocChanged = 0;
    m_bSaving = 0;
    m_DetectDocChange = 1;
    m_Modified = 0;
    m_Utf8Bom = 1;
    m_Color.Reset();
    // The undo steps of the former text would replay its edits on the new one.
    if (m_pUndo) m_pUndo->Clear(0);
    if (!FirstElement()) return 0;
    m_NotifyUser = 1;
    m_TraceEdit = 0;
    return m_Marks.InitLineMarks(0) ? 1 : 0;
}

// ---- Elements and the line index ---------------------------------------------------------------

bool KxEditBase::NewElement(Element& element, std::int64_t n)
{
    const std::int64_t capacity = ElementCapacity(n);
    // nAlloc and nChars are 32-bit, so a larger block could not be described by its element and is
    // refused.
    if (capacity > INT32_MAX) return false;
    element.pText = m_BlockMemory.Take(capacity);
    if (!element.pText) return false;
    element.nAlloc = static_cast<std::int32_t>(capacity);
    // The element counts as holding n characters although nothing has been written yet. A caller
    // either fills all n at once, as InsertChars does, or sets nChars to 0 and appends.
    element.nChars = static_cast<std::int32_t>(n);
    return true;
}

// The chain holds at least one element even for an empty text. SeekElement, AppendChars and
// ReadBlocks use the first or last element without testing for an empty chain, so code that
// rebuilds the chain has to keep to this as well.
int KxEditBase::FirstElement()
{
    m_Elements.clear();
    Element first;
    if (!NewElement(first, kBlockChars)) return 0;
    first.nChars = 0;
    m_Elements.push_back(std::move(first));
    return InitText(1);
}

// Brings all that depends on the text in line with the elements as they stand. The order matters:
// the cut comes before the index, which sets m_LinesInDoc, and marks and colours are then sized by
// that count. The form feed table is not renewed here; callers that need it run BuildFFTable
// afterwards.
int KxEditBase::InitText(int clearMarks)
{
    CutToMaxChars();
    IndexLines();
    m_Marks.FitLineMarks(m_LinesInDoc);
    if (clearMarks) m_Marks.ClearLineMarks();
    m_Color.Fit(m_LinesInDoc, true);
    return 1;
}

void KxEditBase::CutToMaxChars()
{
    std::int64_t total = 0;
    for (size_t i = 0; i < m_Elements.size(); ++i) {
        Element& element = m_Elements[i];
        if (total + element.nChars <= m_MaxChars) {
            total += element.nChars;
            continue;
        }
        // The element that crosses the limit keeps its first part and the ones behind it go: with
        // a limit of 100 and elements of 60, 60 and 10 characters, the second is cut to 40 and the
        // third dropped. A cut to 0 drops the element too, unless it is the first. m_CharsInDoc is
        // still the old count until the index is rebuilt.
        element.nChars = static_cast<std::int32_t>(m_MaxChars - total);
        Feedback().Ask(KxEditBaseNs::kModule, 0, 1105, 1, KxEditBaseNs::Text(KxEditBaseNs::kTooManyChars), m_MaxChars);
        m_Elements.resize(std::max<size_t>(i + 1, 1));
        if (i > 0 && m_Elements.back().nChars == 0) m_Elements.pop_back();
        return;
    }
}

void KxEditBase::IndexLines()
{
    IndexLinesFrom(0);
}

void KxEditBase::IndexLinesFrom(std::int64_t line)
{
    // The lines before `line` keep their starts and separators; the scan takes up at the line's start.
    line = std::clamp<std::int64_t>(line, 0, static_cast<std::int64_t>(m_LineSeparators.size()));
    ResetLineCache();
    ++m_IndexVersion;
    // Entries from m_PendingLine on may still owe a shift. The ones that stay, starts 0 to line
    // and separators 0 to line - 1, have to be settled before the vectors are cut, because the
    // shift is set to 0 at the end.
    MovePendingShift(line + 1);
    if (line == 0) {
        m_LineStarts.assign(1, 0);
        m_LineSeparators.clear();
        m_MaxLineLen = 0;
    } else {
        m_LineStarts.resize(static_cast<size_t>(line) + 1);
        m_LineSeparators.resize(static_cast<size_t>(line));
    }
    const std::int64_t from = m_LineStarts.back();
    LineScan scan;
    scan.separator = m_EolText[0];
    // A line is measured from the place right behind the previous separator, not from its start.
    // With CR LF the LF therefore counts in: in "ab", CR, LF, "cdef", CR the second line gives 8 -
    // 3 = 5. MoveLines and InstallLineScan measure in the same way, so that the maximum does not
    // depend on the path taken.
    scan.runStart = m_LineSeparators.empty() ? 0 : m_LineSeparators.back() + 1;
    scan.longest = m_MaxLineLen;
    scan.separators = std::move(m_LineSeparators);
    scan.starts = std::move(m_LineStarts);
    // The element starts are collected anew in the same pass. Until the loop is through none of
    // them counts as known, so ElementStart must not be relied on in between.
    m_ElementStart.clear();
    m_StartsKnown = 0;
    std::int64_t base = 0;
    for (const Element& element : m_Elements) {
        m_ElementStart.push_back(base);
        const std::int64_t next = base + element.nChars;
        if (next > from) {
            const std::int64_t skip = std::max<std::int64_t>(0, from - base);
            scan.Scan(element.pText.get() + skip, element.nChars - skip, base + skip);
        }
        base = next;
    }
    m_LineSeparators = std::move(scan.separators);
    m_LineStarts = std::move(scan.starts);
    m_MaxLineLen = scan.longest;
    m_StartsKnown = m_ElementStart.size();
    m_CharsInDoc = base;
    m_LinesInDoc = static_cast<std::int64_t>(m_LineSeparators.size());
    // One behind the index of the last start means that no entry owes anything.
    m_PendingLine = m_LinesInDoc + 1;
    m_PendingShift = 0;
}

// Adds the line ends of one piece of text to the scan. The pieces have to be passed in ascending
// order and without gaps, since skipLf and runStart carry over from one to the next; a CR at the
// end of one piece thus still finds its LF at the beginning of the next. base is the place of
// text[0] in the whole text.
void KxEditBase::LineScan::Scan(const char16_t* text, std::int64_t n, std::int64_t base)
{
    const char16_t* p = text;
    const char16_t* end = text + n;
    while (p < end) {
        // LFs behind a CR belong to its line end, however many follow. For "ab", CR, LF, "cd" the
        // CR at 2 first gives the start 3, then the LF moves it to 4. The first other character
        // ends this state.
        if (skipLf) {
            if (*p == 10) {
                ++p;
                ++starts.back();
                continue;
            }
            skipLf = false;
        }
        p = std::find(p, end, separator);
        if (p == end) break;
        const std::int64_t at = base + (p - text);
        longest = std::max(longest, at - runStart);
        runStart = at + 1;
        separators.push_back(at);
        starts.push_back(at + 1);
        skipLf = separator == 13;
        ++p;
    }
}

// True once the scan has found a line end at or behind the given place. From there on
// InstallLineScan can take over the old line ends instead of scanning further.
bool KxEditBase::LineScan::Reached(std::int64_t from) const
{
    return !separators.empty() && separators.back() >= from;
}

// Begins a scan at a line whose start is already known and takes it up to a place in the present
// text. The line's own start is the first entry, so the result has one start more than separators,
// like the index itself.
KxEditBase::LineScan KxEditBase::StartLineScan(std::int64_t line, std::int64_t to)
{
    LineScan scan;
    scan.separator = m_EolText[0];
    // Right behind the previous separator, which can lie before the line's start, so that this
    // line is measured as in IndexLinesFrom.
    scan.runStart = line > 0 ? SeparatorAt(line - 1) + 1 : 0;
    scan.starts.push_back(StartAt(line));
    // The unchanged text from the line's start up to `to`, where it stands in the present elements.
    for (std::int64_t from = scan.starts.front(); from < to;) {
        const size_t i = SeekElement(from);
        const std::int64_t start = ElementStart(i);
        const std::int64_t n = std::min<std::int64_t>(start + m_Elements[i].nChars, to) - from;
        scan.Scan(m_Elements[i].pText.get() + (from - start), n, from);
        from += n;
    }
    return scan;
}

// Replaces the index from the given line on by the scan, completed with the old line ends of the
// tail. m_Elements must already hold the new text, while the line vectors still hold the old
// index, since the part before the line is kept from them.
void KxEditBase::InstallLineScan(std::int64_t line, LineScan& scan, const IndexTail& tail, size_t firstUnscanned)
{
    // The elements behind the scanned ones are scanned up to the tail's first separator (to the end without one).
    std::int64_t base = 0;
    m_ElementStart.clear();
    for (size_t i = 0; i < m_Elements.size(); ++i) {
        m_ElementStart.push_back(base);
        if (i >= firstUnscanned && (tail.separators.empty() || !scan.Reached(tail.from)))
            scan.Scan(m_Elements[i].pText.get(), m_Elements[i].nChars, base);
        base += m_Elements[i].nChars;
    }
    std::int64_t longest = scan.longest;
    if (!tail.separators.empty() && scan.Reached(tail.from)) {
        // From the tail's first separator on the lines are the old ones, moved.
        const auto k = static_cast<size_t>(
            std::lower_bound(scan.separators.begin(), scan.separators.end(), tail.from) - scan.separators.begin());
        // k is the scan's first separator at or behind the tail, the same one as the tail's first.
        // Of the scan stay the k separators before it and k + 1 starts, the last being the start
        // of the line this separator ends. The tail then adds its separators and the starts behind
        // each of them, so the counts fit again.
        scan.separators.resize(k);
        scan.starts.resize(k + 1);
        scan.separators.insert(scan.separators.end(), tail.separators.begin(), tail.separators.end());
        scan.starts.insert(scan.starts.end(), tail.starts.begin(), tail.starts.end());
        longest = std::max(longest, tail.longest);
    }
    // The lines before keep their lengths: the longest of them as the scan of the whole text measures it.
    MovePendingShift(line + 1);
    for (size_t j = 0; j < static_cast<size_t>(line); ++j)
        longest = std::max(longest, m_LineSeparators[j] - (j == 0 ? 0 : m_LineSeparators[j - 1] + 1));
    ResetLineCache();
    ++m_IndexVersion;
    m_LineSeparators.resize(static_cast<size_t>(line));
    m_LineSeparators.insert(m_LineSeparators.end(), scan.separators.begin(), scan.separators.end());
    m_LineStarts.resize(static_cast<size_t>(line));
    m_LineStarts.insert(m_LineStarts.end(), scan.starts.begin(), scan.starts.end());
    m_MaxLineLen = longest;
    m_StartsKnown = m_ElementStart.size();
    m_CharsInDoc = base;
    m_LinesInDoc = static_cast<std::int64_t>(m_LineSeparators.size());
    // The scan and the tail hold true places and the entries before have been settled above, so
    // nothing is left to owe.
    m_PendingLine = m_LinesInDoc + 1;
    m_PendingShift = 0;
}

// Copies the part of the index that an edit only moves. It has to run while the old index and
// oldEnd still belong together, that is before InstallLineScan. grow is the change in length of
// all the text before oldEnd and may be negative.
KxEditBase::IndexTail KxEditBase::TailOfIndex(std::int64_t oldEnd, std::int64_t grow) const
{
    // The text from oldEnd on is the old one moved by grow: so are its line ends from its first separator on,
    // each with the LFs that follow it, and the lengths of the lines between them.
    IndexTail tail;
    tail.from = oldEnd + grow;
    std::int64_t low = 0;
    std::int64_t high = static_cast<std::int64_t>(m_LineSeparators.size());
    while (low < high) {
        // Halves the range until low is the first line end at or behind oldEnd, or the count of
        // line ends when there is none. The tail is empty in the latter case and the rest is
        // scanned to the end.
        const std::int64_t middle = low + (high - low) / 2;
        if (SeparatorAt(middle) < oldEnd) low = middle + 1;
        else high = middle;
    }
    const auto count = static_cast<size_t>(static_cast<std::int64_t>(m_LineSeparators.size()) - low);
    tail.separators.resize(count);
    tail.starts.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const std::int64_t j = low + static_cast<std::int64_t>(k);
        tail.separators[k] = SeparatorAt(j) + grow;
        tail.starts[k] = StartAt(j + 1) + grow;
        // The first line of the tail is left out, because its beginning may lie in the changed
        // text. The scan measures it when it meets that separator.
        if (k > 0) tail.longest = std::max(tail.longest, tail.separators[k] - tail.separators[k - 1] - 1);
    }
    return tail;
}

// Counts the leading elements that end at or before the place and hold exactly kBlockChars. An
// element of another size stops the count, even a longer one from AppendChars, because the caller
// takes kept * kBlockChars as the place where the kept text ends.
size_t KxEditBase::FullElementsBefore(std::int64_t place) const
{
    size_t kept = 0;
    std::int64_t end = 0;
    while (kept < m_Elements.size() && m_Elements[kept].nChars == kBlockChars && end + kBlockChars <= place) {
        end += kBlockChars;
        ++kept;
    }
    return kept;
}

// Moves the border from which index entries are stored without m_PendingShift. An edit in a long
// text can thus leave the thousands of entries behind it alone; only the ones between the old and
// the new border are touched. Start i is settled below the border and separator j below the border
// - 1, since separator j belongs with start j + 1.
void KxEditBase::MovePendingShift(std::int64_t line)
{
    line = std::clamp<std::int64_t>(line, 1, static_cast<std::int64_t>(m_LineStarts.size()));
    // With nothing owed, the border can be moved freely without touching an entry.
    if (m_PendingShift == 0 || line == m_PendingLine) {
        m_PendingLine = line;
        return;
    }
    // Starts [low, high) and separators [low - 1, high - 1) change sides.
    const std::int64_t low = std::min(line, m_PendingLine);
    const std::int64_t high = std::min(std::max(line, m_PendingLine), static_cast<std::int64_t>(m_LineStarts.size()));
    // A border moving down the text settles the entries it passes, so they take the shift. One
    // moving up hands entries back to the owing side, so the shift is taken off. With border 5 and
    // shift 3, moving to 8 adds 3 to starts 5 to 7 and to separators 4 to 6.
    const std::int64_t shift = line > m_PendingLine ? m_PendingShift : -m_PendingShift;
    for (std::int64_t i = low; i < high; ++i)
        m_LineStarts[static_cast<size_t>(i)] += shift;
    for (std::int64_t j = low - 1; j < high - 1; ++j)
        m_LineSeparators[static_cast<size_t>(j)] += shift;
    m_PendingLine = line;
}

KxEditBase::LineInfo KxEditBase::Line(std::int64_t line)
{
    line = std::clamp<std::int64_t>(line, 0, m_LinesInDoc);
    LineInfo info;
    info.start = CachedStart(line);
    if (line < m_LinesInDoc) {
        const std::int64_t separator = SeparatorAt(line);
        info.length = separator - info.start;
        info.eolLength = StartAt(line + 1) - separator;
    } else {
        info.length = m_CharsInDoc - info.start;
    }
    // The scans measure a line when they meet its separator, so the text behind the last one is
    // not part of the maximum. It is taken in here, when that line is asked for.
    if (info.length > m_MaxLineLen) m_MaxLineLen = info.length + 1;
    return info;
}

// Sums up the element starts only as far as they are needed; m_StartsKnown tells how many are
// valid. After an edit near the front, the rest is thus counted when a lookup first gets there.
std::int64_t KxEditBase::ElementStart(size_t i) const
{
    if (i < m_StartsKnown) return m_ElementStart[i];
    m_ElementStart.resize(m_Elements.size());
    size_t k = m_StartsKnown;
    if (k == 0) m_ElementStart[k++] = 0;
    for (; k <= i; ++k)
        m_ElementStart[k] = m_ElementStart[k - 1] + m_Elements[k - 1].nChars;
    m_StartsKnown = k;
    return m_ElementStart[i];
}

// Element i itself still starts where it did, as a change in it moves only the ones behind. The
// limit by the element count covers elements that have been erased in the meantime.
void KxEditBase::ForgetStartsAfter(size_t i)
{
    m_StartsKnown = std::min({m_StartsKnown, i + 1, m_Elements.size()});
    m_ElementStart.resize(m_Elements.size());
}

size_t KxEditBase::SeekElement(std::int64_t index) const
{
    // The last element that starts at or before the index: among the known starts, else counted on from them.
    size_t last = std::max<size_t>(m_StartsKnown, 1) - 1;
    // Within the known starts a binary search finds the element. Behind them, the loop below goes
    // on from the last known one and thereby makes further starts known for the next call.
    if (index < ElementStart(last) + m_Elements[last].nChars) {
        const auto known = m_ElementStart.begin() + static_cast<std::ptrdiff_t>(last) + 1;
        const auto it = std::upper_bound(m_ElementStart.begin(), known, index);
        return it == m_ElementStart.begin() ? 0 : static_cast<size_t>(it - m_ElementStart.begin() - 1);
    }
    while (last + 1 < m_Elements.size() && ElementStart(last + 1) <= index)
        ++last;
    return last;
}

// Expects an index below m_CharsInDoc; there is no range test. Each call seeks the element, so
// loops over long stretches go through GetText or the elements directly instead.
char16_t KxEditBase::CharAt(std::int64_t index) const
{
    size_t i = SeekElement(index);
    // Passes over elements that end at or before the index, empty ones included.
    while (i + 1 < m_Elements.size() && index - ElementStart(i) >= m_Elements[i].nChars)
        ++i;
    return m_Elements[i].pText[static_cast<size_t>(index - ElementStart(i))];
}

// Fills the last element up to its allocated size, then adds new ones. These can hold more than
// kBlockChars when the text is long. Index, counts and marks are not touched; that is the caller's
// part.
int KxEditBase::AppendChars(const char16_t* text, std::int64_t n)
{
    while (n > 0) {
        Element& last = m_Elements.back();
        const std::int64_t room = std::min<std::int64_t>(last.nAlloc - last.nChars, n);
        if (room > 0) {
            std::memcpy(last.pText.get() + last.nChars, text, static_cast<size_t>(room) * sizeof(char16_t));
            last.nChars += static_cast<std::int32_t>(room);
            text += room;
            n -= room;
            continue;
        }
        Element next;
        // Kept below INT32_MAX so that the rounding up of the capacity has room before
        // NewElement's limit. What is left of a longer text goes into the next element.
        if (!NewElement(next, std::min<std::int64_t>(n, INT32_MAX - 512))) return 0;
        next.nChars = 0;
        m_Elements.push_back(std::move(next));
    }
    return 1;
}

// Adds text at the end without undo. Too long a text is reported and cut to what still fits. The
// result is 0 when nothing could be added. With recount 0 the line index and m_CharsInDoc stay as
// they were, so the lines have to be counted before anyone uses them.
int KxEditBase::AddText(const char16_t* text, std::int64_t count, int recount)
{
    if (count <= 0) return 0;
    if (m_CharsInDoc + count > m_MaxChars) {
        Feedback().Ask(KxEditBaseNs::kModule, 0, 1090, 1, KxEditBaseNs::Text(KxEditBaseNs::kTooManyChars), m_MaxChars);
        count = m_MaxChars - m_CharsInDoc;
        if (count <= 0) return 0;
    }
    // The index is taken up again from the line before the last one: the old text's last separator (a CR whose
    // LF may come with the new text) and its unfinished last line are scanned anew, everything before stays.
    const std::int64_t resume = std::max<std::int64_t>(0, static_cast<std::int64_t>(m_LineSeparators.size()) - 1);
    if (!AppendChars(text, count)) return 0;
    if (!recount) return 1;
    IndexLinesFrom(resume);
    m_Marks.FitLineMarks(m_LinesInDoc);
    m_Marks.ClearLineMarks();
    return 1;
}

// ---- Lines -------------------------------------------------------------------------------------

std::int64_t KxEditBase::LineLength(std::int64_t line, int withEnd)
{
    const LineInfo info = Line(line);
    return info.length + (withEnd ? info.eolLength : 0);
}

std::int64_t KxEditBase::ReducedLineLength(std::int64_t line)
{
    const LineInfo info = Line(line);
    std::int64_t length = info.length;
    // Only blanks (32) are taken off the end; a tab or another control character stops the loop.
    while (length > 0 && CharAt(info.start + length - 1) == 32)
        --length;
    return length;
}

std::int64_t KxEditBase::LineStart(std::int64_t line)
{
    return CachedStart(std::clamp<std::int64_t>(line, 0, m_LinesInDoc));
}

// Remembers the last line asked for, as callers often ask for the same one several times.
// ResetLineCache has to run whenever line starts change, otherwise the old place would be
// returned. The sample answers only when it is exact for the present counts and index version.
std::int64_t KxEditBase::CachedStart(std::int64_t line)
{
    if (line != m_Line) {
        m_LinePos = m_LineSample.Exact(m_LinesInDoc, m_CharsInDoc, m_IndexVersion) ? m_LineSample.Start(line)
                                                                                   : StartAt(line);
        m_Line = line;
    }
    return m_LinePos;
}

std::int64_t KxEditBase::LineFromIndex(std::int64_t index, std::int64_t* column)
{
    std::int64_t line = m_LinesInDoc;
    if (index < 0) {
        line = 0;
    } else if (index < StartAt(m_LinesInDoc)) {
        line = m_LineSample.Exact(m_LinesInDoc, m_CharsInDoc, m_IndexVersion) ? m_LineSample.LineOf(index)
                                                                              : SearchLine(index);
    }
    const std::int64_t start = CachedStart(line);
    if (column) *column = index - start;
    return line;
}

std::int64_t KxEditBase::SearchLine(std::int64_t index)
{
    const auto start = [this](std::int64_t k) { return StartAt(k); };
    const std::int64_t guess = m_LineSample.Guess(index, m_LinesInDoc, m_CharsInDoc, m_IndexVersion, start);
    return KxEditBaseNs::BracketLine(index, m_LinesInDoc, guess, start);
}

// The column of the first character above 32. A line that is empty or has only blanks and control
// characters gives 0, the same as a line without indentation.
std::int64_t KxEditBase::IndentOfLine(std::int64_t line)
{
    const LineInfo info = Line(line);
    for (std::int64_t i = 0; i < info.length; ++i)
        if (CharAt(info.start + i) > 32) return i;
    return 0;
}

// Keeps a column from standing inside a line end. For "ab", CR, LF the column 3 would lie between
// CR and LF and is moved to 4. In the last line, which has no line end, it goes back to 2. The
// result tells that the column was length + 1, not that it changed.
int KxEditBase::AdjustCol(std::int64_t line, std::int64_t* column)
{
    const LineInfo info = Line(line);
    if (*column != info.length + 1) return 0;
    *column = info.length + info.eolLength;
    return 1;
}

// Looks for a kind of character in the text behind the last line end: 1 for character 26, 2 for
// one other than 26, 3 for one above 32. AskBeforeWrite uses kind 2, so an unfinished last line
// that holds nothing but character 26 does not count as missing its line end.
int KxEditBase::TestLastLine(int kind)
{
    const LineInfo info = Line(m_LinesInDoc);
    for (std::int64_t i = 0; i < info.length; ++i) {
        const char16_t c = CharAt(info.start + i);
        if ((kind == 1 && c == 26) || (kind == 2 && c != 26) || (kind == 3 && c > 32)) return 1;
    }
    return 0;
}

// A text without a line end gives 0 even if it has tabs.
int KxEditBase::IsTabFormatted()
{
    if (m_LinesInDoc == 0) return 0;
    for (const Element& element : m_Elements)
        if (std::find(element.pText.get(), element.pText.get() + element.nChars, u'\t') !=
            element.pText.get() + element.nChars)
            return 1;
    return 0;
}

// ---- Characters and text -----------------------------------------------------------------------

int KxEditBase::GetChar(std::int64_t line, std::int64_t column)
{
    if (line < 0 || line > m_LinesInDoc) {
        kxw::Trace(QStringLiteral("EditBase::GetChar: WARNING! Attempt to get a wrong Line=%Id m_LinesInDoc=%Id"), line,
                   m_LinesInDoc);
        line = 0;
    }
    const LineInfo info = Line(line);
    if (column < 0 || column > info.length) {
        kxw::Trace(QStringLiteral("EditBase::GetChar: WARNING! Attempt to get a wrong Column=%Id m_LineLen=%Id"),
                   column, info.length);
        column = 0;
    }
    if (column == info.length) {
        if (line == m_LinesInDoc) return -2;
        if (info.eolLength > 1) return -1;
    }
    if (info.start + column >= m_CharsInDoc) return -3;
    const char16_t c = CharAt(info.start + column);
    const int code = GetCodePageCodePoint(c, m_Encoding, kWcNoBestFitChars);
    // Without a code in the encoding's code page, the character itself is the result, so a
    // negative value keeps its meaning as an end.
    return code < 0 ? c : code;
}

// Copies up to n characters across element borders and returns how many there were; no zero is
// added behind them. A start outside the text gives 0 and leaves the buffer as it was.
std::int64_t KxEditBase::GetText(std::int64_t index, char16_t* buffer, std::int64_t n)
{
    if (index < 0 || index >= m_CharsInDoc || n <= 0) return 0;
    n = std::min(n, m_CharsInDoc - index);
    std::int64_t copied = 0;
    for (size_t i = SeekElement(index); copied < n && i < m_Elements.size(); ++i) {
        const std::int64_t offset = index + copied - ElementStart(i);
        const std::int64_t take = std::min<std::int64_t>(m_Elements[i].nChars - offset, n - copied);
        if (take <= 0) continue;
        std::memcpy(buffer + copied, m_Elements[i].pText.get() + offset, static_cast<size_t>(take) * sizeof(char16_t));
        copied += take;
    }
    return copied;
}

// Writes over existing characters without changing the length; null as text writes blanks. Neither
// index, undo, colours nor form feeds are told, so it must not bring in or remove a line end or a
// form feed. ApplyPositions and OverwriteReplaceList keep to that by what they select.
std::int64_t KxEditBase::SetText(std::int64_t index, const char16_t* text, std::int64_t n)
{
    if (index < 0 || index >= m_CharsInDoc || n <= 0) return 0;
    n = std::min(n, m_CharsInDoc - index);
    std::int64_t written = 0;
    for (size_t i = SeekElement(index); written < n && i < m_Elements.size(); ++i) {
        const std::int64_t offset = index + written - ElementStart(i);
        const std::int64_t take = std::min<std::int64_t>(m_Elements[i].nChars - offset, n - written);
        if (take <= 0) continue;
        char16_t* target = m_Elements[i].pText.get() + offset;
        if (text)
            std::memcpy(target, text + written, static_cast<size_t>(take) * sizeof(char16_t));
        else
            std::fill(target, target + take, u' ');
        written += take;
    }
    return written;
}

std::int64_t KxEditBase::TextOfLine(std::int64_t line, char16_t* buffer, std::int64_t size, std::int64_t startColumn,
                                    int endMode, int upper, int blankMode)
{
    if (line < 0 || line > m_LinesInDoc) {
        // A line outside the text looks like a blank one to callers that want a filled buffer.
        if (endMode <= 0 && blankMode <= 1) std::fill(buffer, buffer + size, u' ');
        return 0;
    }
    const LineInfo info = Line(line);
    // Can be negative when the start column lies behind the line's end; then nothing is copied,
    // and no line end character is shown either.
    const std::int64_t available = info.length - startColumn + (endMode == 1 ? info.eolLength : 0);
    std::int64_t count = 0;
    if (blankMode <= 1) {
        const std::int64_t take = std::min(size, available);
        if (take > 0) count = GetText(info.start + startColumn, buffer, take);
    } else {
        std::fill(buffer, buffer + size, u' ');
    }
    // Converts only the copied characters, before the line end is added, so that its display
    // character stays as it is.
    if (upper == 1)
        for (std::int64_t i = 0; i < count; ++i)
            buffer[i] = ToUpper(buffer[i]);
    if (endMode == 0 && line < m_LinesInDoc && count < size && available >= 0) {
        // With visible line ends, one whose length differs from the text's own type is shown as
        // character 3, for example an LF alone or CR LF LF in a CR LF text. For "ab", CR, LF with
        // 182 as display character and a size of 5, the buffer gets "ab", 182 and two blanks, and
        // the result is 3.
        const bool foreign = m_EolDisplay != 32 && info.eolLength != static_cast<std::int64_t>(m_EolLen);
        buffer[count++] = foreign ? char16_t(3) : m_EolDisplay;
    }
    if (endMode > 0) return count;
    if (blankMode <= 1) std::fill(buffer + count, buffer + size, u' ');
    return count;
}

// Copies a rectangle as rows of width characters, each followed by CR LF. Called with a null
// buffer, it returns just the size needed, so callers ask first and then fill. Three rows of width
// 10 take 3 * 12 + 25 = 61 characters with the header and 36 without it (plain).
std::int64_t KxEditBase::GetColumnText(std::int64_t firstLine, std::int64_t startColumn, std::int64_t lineCount,
                                       std::int64_t width, char16_t* buffer, int nulFill, KxFeedback* progress,
                                       int plain)
{
    const std::int64_t size = lineCount * (width + 2) + (plain ? 0 : 25);
    if (!buffer || width < 1) return size;
    char16_t* out = buffer;
    if (!plain) {
        // The header is 25 characters long: 9 for the mark, 8 for the row count, 1 for the "x", 5
        // for the width and 2 for CR LF. InsertColumn skips the same 25, so both places must be
        // changed together.
        const QString header = QStringLiteral("!#!COL!#!%1x%2\r\n")
                                   .arg(lineCount, 8, 10, QLatin1Char(' '))
                                   .arg(width, 5, 10, QLatin1Char(' '));
        std::memcpy(out, header.utf16(), 25 * sizeof(char16_t));
        out += 25;
    }
    const QChar decimal = QLocale().decimalPoint().at(0);
    for (std::int64_t row = 0; row < lineCount; ++row) {
        const std::int64_t line = firstLine + row;
        // With nulFill, zeros mark the cells behind a line's end. InsertColumn stops at the first
        // one and so does not turn short lines into lines padded with blanks.
        std::fill(out, out + width, nulFill ? u'\0' : u' ');
        if (line <= m_LinesInDoc) {
            const LineInfo info = Line(line);
            const std::int64_t take = std::min(width, info.length - startColumn);
            if (take > 0) GetText(info.start + startColumn, out, take);
        }
        if (plain) {
            QString fields = QString::fromUtf16(out, static_cast<qsizetype>(width));
            QStringList parts = fields.split(QLatin1Char('\t'));
            for (QString& field : parts) {
                int error = 0;
                const QString trimmed = field.trimmed();
                if (trimmed.isEmpty()) continue;
                // A field that reads as a number gets the decimal sign of the locale; other fields
                // stay as they are. Each sign is exchanged for one other, so the row keeps its
                // width and can be copied back over itself.
                GetDouble(trimmed, 0, 0, 1, &error);
                if (error != 0) continue;
                for (QChar& c : field)
                    if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && c != decimal) c = decimal;
            }
            fields = parts.join(QLatin1Char('\t'));
            std::memcpy(out, fields.utf16(), static_cast<size_t>(width) * sizeof(char16_t));
        }
        out[width] = 13;
        out[width + 1] = 10;
        out += width + 2;
        if (progress) progress->Progress(100.0 * static_cast<double>(row) / static_cast<double>(lineCount));
    }
    return size;
}

// The display column of a text column, with tabs widened to their stops. The stops are distances,
// the last one repeating: 4 and 8 put them at 4, 12 and 20; without any they stand every 8. For
// "a", tab, "b" the column 2 gives 8. A column behind the line's end gives the display column of
// that end.
std::int64_t KxEditBase::GetTabbedPos(std::int64_t line, std::int64_t column, const int* stops, int stopCount)
{
    const LineInfo info = Line(line);
    std::int64_t display = 0;
    std::int64_t stop = stopCount > 0 ? stops[0] : 8;
    int next = 1;
    bool afterTab = false;
    for (std::int64_t c = 0;; ++c) {
        if (afterTab) display = stop;
        if (c == column || c >= info.length) return display;
        afterTab = CharAt(info.start + c) == 9;
        ++display;
        // Moves to the next stop only when it has been passed, not when it is reached. After eight
        // plain characters display is 8 and the stop still 8; a tab there raises display to 9,
        // takes the stop to 16 and so jumps to 16.
        if (display > stop) {
            stop += stopCount > 0 ? stops[std::min(next, stopCount - 1)] : 8;
            ++next;
        }
    }
}

// Spells the German umlauts in either case and the sharp s as two capital letters, so that "ä"
// sorts like "AE". The result can be longer than the input, so places in it do not match places in
// the line.
QString KxEditBase::PrepareLexSort(const char16_t* text, std::int64_t n)
{
    QString result;
    result.reserve(static_cast<qsizetype>(n + n / 4));
    for (std::int64_t i = 0; i < n; ++i) {
        switch (text[i]) {
        case 196:
        case 228:
            result += QStringLiteral("AE");
            break;
        case 214:
        case 246:
            result += QStringLiteral("OE");
            break;
        case 220:
        case 252:
            result += QStringLiteral("UE");
            break;
        case 223:
            result += QStringLiteral("SZ");
            break;
        default:
            result += QChar(text[i]);
        }
    }
    return result;
}

// ---- Comparison --------------------------------------------------------------------------------

int KxEditBase::HasEqualText(KxEditBase& other)
{
    if (m_CharsInDoc != other.m_CharsInDoc) return 0;
    std::vector<char16_t> mine(kBlockChars), theirs(kBlockChars);
    for (std::int64_t at = 0; at < m_CharsInDoc; at += kBlockChars) {
        const std::int64_t n = GetText(at, mine.data(), kBlockChars);
        other.GetText(at, theirs.data(), kBlockChars);
        if (!std::equal(mine.begin(), mine.begin() + n, theirs.begin())) return 0;
    }
    return 1;
}

// Both lines are read into buffers kept for the next call (a comparison checks one pair after the other) and
// compared in place: without exact, characters up to the blank are passed over on both sides.
int KxEditBase::IsEqualLine(std::int64_t line, KxEditBase& other, std::int64_t otherLine, int exact, int caseSensitive)
{
    const LineInfo mine = Line(line);
    const LineInfo theirs = other.Line(otherLine);
    if (exact && mine.length != theirs.length) return 0;
    thread_local std::u16string a, b;
    a.resize(static_cast<size_t>(mine.length));
    b.resize(static_cast<size_t>(theirs.length));
    GetText(mine.start, a.data(), mine.length);
    other.GetText(theirs.start, b.data(), theirs.length);
    size_t i = 0, j = 0;
    for (;; ++i, ++j) {
        if (!exact) {
            while (i < a.size() && a[i] <= 32) ++i;
            while (j < b.size() && b[j] <= 32) ++j;
        }
        // Equal only when both sides end together. Without exact, trailing blanks have been passed
        // over just before, so "a b " and "ab" end at the same step and count as equal.
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size() ? 1 : 0;
        const char16_t x = caseSensitive ? a[i] : ToUpper(a[i]);
        const char16_t y = caseSensitive ? b[j] : ToUpper(b[j]);
        if (x != y) return 0;
    }
}

// One hash per line, including the last, from the characters above 32: "a b" and "ab" both give 97
// * 131 + 98 = 12805. This matches IsEqualLine without exact: lines equal there have equal hashes,
// but equal hashes do not prove equal lines. Blank lines give 0. The sum wraps at 64 bits by
// design of the unsigned type.
std::vector<std::uint64_t> KxEditBase::GetHashTable(int caseSensitive)
{
    std::vector<std::uint64_t> hashes(static_cast<size_t>(m_LinesInDoc + 1), 0);
    std::int64_t line = 0;
    std::int64_t nextStart = m_LinesInDoc > 0 ? StartAt(1) : INT64_MAX;
    std::int64_t separator = m_LinesInDoc > 0 ? SeparatorAt(0) : INT64_MAX;
    std::int64_t index = 0;
    std::uint64_t h = 0;
    for (const Element& element : m_Elements) {
        for (std::int32_t i = 0; i < element.nChars; ++i, ++index) {
            // At a new line's first character the finished hash is stored. The last line has no
            // start behind it, so INT64_MAX keeps it open to the end of the text.
            while (index >= nextStart) {
                hashes[static_cast<size_t>(line)] = h;
                h = 0;
                ++line;
                nextStart = line < m_LinesInDoc ? StartAt(line + 1) : INT64_MAX;
                separator = line < m_LinesInDoc ? SeparatorAt(line) : INT64_MAX;
            }
            const char16_t c = element.pText[static_cast<size_t>(i)];
            if (index >= separator || c <= 32) continue;
            h = h * 131 + (caseSensitive ? c : ToUpper(c));
        }
    }
    // Stores the line that was open at the end. When the text ends with a line end, the loop above
    // has not entered the empty last line, and this loop gives it its 0.
    while (line <= m_LinesInDoc) {
        hashes[static_cast<size_t>(line)] = h;
        h = 0;
        ++line;
    }
    return hashes;
}

// ---- Line ends and encoding --------------------------------------------------------------------

int KxEditBase::SetEOLType(char16_t character)
{
    if (m_EolText[0] == character) return 0;
    m_EolText[0] = character;
    m_EolText[1] = character == 13 ? char16_t(10) : char16_t(0);
    m_EolText[2] = 0;
    m_EolLen = character == 13 ? 2 : 1;
    InitText(1);
    return 1;
}

// Copies the characters without a terminating zero; the buffer needs room for two.
unsigned KxEditBase::GetEOLText(char16_t* buffer, int display) const
{
    if (display)
        buffer[0] = m_EolDisplay;
    else
        std::copy(m_EolText, m_EolText + m_EolLen, buffer);
    return m_EolLen;
}

// 32 stands for invisible line ends, which TextOfLine tests, so a blank given as display character
// while they are on is replaced by 182.
void KxEditBase::SetEOLDisplay(char16_t character, int on)
{
    m_EolDisplay = !on ? char16_t(32) : (character == 32 ? char16_t(182) : character);
}

int KxEditBase::AppendEOL()
{
    const std::int64_t last = m_LinesInDoc;
    return SelReplace(last, LineLength(last, 0), last, LineLength(last, 0), m_EolText, m_EolLen, 1);
}

int KxEditBase::RemoveLastEOL()
{
    if (m_LinesInDoc == 0) return 0;
    const std::int64_t line = m_LinesInDoc - 1;
    // Removes from the end of the last line but one up to the start of the last line. Text behind
    // that line end is thus joined to the line before it, and line end characters of any number go
    // as a whole.
    return SelReplace(line, LineLength(line, 0), m_LinesInDoc, 0, nullptr, 0, 1);
}

// source[j] is the line, counted from first, that comes to place j. The block must lie before the
// last line, since lines move together with their line ends and the last one has none; SortLines
// tests this.
bool KxEditBase::ReorderLines(std::int64_t first, std::vector<std::int64_t> source, int withUndo)
{
    // The edit trace marks every line a replacement brings, which the replacement of the block does. A first line
    // of the text that begins with an LF would join the line end before it at a later place, so that the lines
    // are counted anew from the text as the replacement does.
    const bool leadingLf = first == 0 && m_EolText[0] == 13 && m_CharsInDoc > 0 && CharAt(0) == 10;
    if (m_TraceEdit || leadingLf) return ReplaceSortedBlock(first, source, withUndo);
    // Besides giving the place for undo, this puts line first into the line cache. Its start is
    // the same before and after the move, so the cache stays right although MoveLines does not
    // reset it.
    const std::int64_t blockStart = LineStart(first);
    if (!MoveLines(first, source)) return false;
    KxEditUndo* undo = withUndo ? GetUndo() : nullptr;
    if (!undo) {
        // Without an undo record nothing else would show the change; GetModified looks at this
        // flag and at the undo records.
        m_Modified = 1;
        return true;
    }
    auto order = std::make_unique<KxEditLineOrder>();
    order->first = first;
    order->source = std::move(source);
    undo->SaveLineOrder(blockStart, order.release());
    return true;
}

bool KxEditBase::ReplaceSortedBlock(std::int64_t first, const std::vector<std::int64_t>& source, int withUndo)
{
    const auto count = static_cast<std::int64_t>(source.size());
    const std::int64_t blockStart = LineStart(first);
    const std::int64_t blockEnd = LineStart(first + count);
    std::u16string block(static_cast<size_t>(blockEnd - blockStart), u'\0');
    GetText(blockStart, block.data(), blockEnd - blockStart);
    std::u16string sorted;
    sorted.reserve(block.size());
    for (const std::int64_t k : source) {
        const std::int64_t from = LineStart(first + k) - blockStart;
        const std::int64_t to = LineStart(first + k + 1) - blockStart;
        sorted.append(block, size_t(from), size_t(to - from));
    }
    bool done = false;
    if (m_TraceEdit) {
        done = SelReplace(first, 0, first + count, 0, sorted.data(), std::int64_t(sorted.size()), withUndo) != 0;
    } else {
        auto list = std::make_unique<KxEditReplaceList>();
        // The length is read before the block is moved into the list, after which it would be
        // empty.
        list->positions.push_back(blockStart);
        list->lengths.push_back(std::int64_t(block.size()));
        list->former = std::move(block);
        list->replacement = std::move(sorted);
        done = CommitReplaceList(std::move(list), KxEditUndo::kReplaceAll, withUndo, nullptr);
    }
    // The form feeds have moved with their lines and are searched again in the whole text.
    if (done) BuildFFTable();
    return done;
}

// Appends n characters in elements of kBlockChars, so that all but the last are full, which
// FullElementsBefore and the scan in ApplyReplaceList build on. put(target, k) is called once per
// piece and has to advance its own source by k, hence the captures by reference. On failure the
// pieces so far stay in the vector, and the caller drops it.
template <class Put> bool KxEditBase::AppendToElements(std::vector<Element>& text, std::int64_t n, Put put)
{
    while (n > 0) {
        if (text.empty() || text.back().nChars == kBlockChars) {
            Element next;
            if (!NewElement(next, kBlockChars)) return false;
            next.nChars = 0;
            text.push_back(std::move(next));
        }
        Element& element = text.back();
        const std::int64_t take = std::min<std::int64_t>(n, kBlockChars - element.nChars);
        put(element.pText.get() + element.nChars, take);
        element.nChars += static_cast<std::int32_t>(take);
        n -= take;
    }
    return true;
}

// Puts a block of lines into a new order by copying only the elements it touches. The block keeps
// its total length, so the starts behind it, m_CharsInDoc and m_LinesInDoc stay valid. The old
// elements remain until all copies are made; a failure gives back the index entries and leaves the
// text unchanged.
bool KxEditBase::MoveLines(std::int64_t first, const std::vector<std::int64_t>& source)
{
    const auto count = static_cast<std::int64_t>(source.size());
    ++m_IndexVersion;
    // The index entries of the block as the text has them now.
    MovePendingShift(first + count + 1);
    const auto line = [](std::vector<std::int64_t>& index, std::int64_t k) { return index.begin() + k; };
    // Copies, because the loop below writes the new places into the same part of the index while
    // it still needs the old ones. There is one start more than lines, so that each length is the
    // distance to the next start.
    const std::vector<std::int64_t> starts(line(m_LineStarts, first), line(m_LineStarts, first + count + 1));
    const std::vector<std::int64_t> separators(line(m_LineSeparators, first), line(m_LineSeparators, first + count));
    const std::int64_t blockStart = starts.front();
    const std::int64_t blockEnd = starts.back();
    // The elements that hold the block's first and last characters are made anew: their characters before and
    // after the block, and between them the lines in their new order.
    size_t head = 0;
    while (ElementStart(head) + m_Elements[head].nChars <= blockStart)
        ++head;
    size_t tail = head;
    while (ElementStart(tail) + m_Elements[tail].nChars < blockEnd)
        ++tail;
    const std::int64_t headStart = ElementStart(head);
    const std::int64_t tailEnd = ElementStart(tail) + m_Elements[tail].nChars;
    std::vector<Element> middle;
    const auto copy = [this, &middle](std::int64_t from, std::int64_t n) {
        // GetText reads the old elements through the element starts alone, so it works although
        // the line index is half rewritten at this point.
        return AppendToElements(middle, n, [this, &from](char16_t* at, std::int64_t k) {
            GetText(from, at, k);
            from += k;
        });
    };
    bool copied = copy(headStart, blockStart - headStart);
    // The lines are read in their new order, far apart in a large text: the place of a line is asked from the
    // memory two steps ahead of its copy, its text one step ahead, so that the reads overlap instead of waiting one
    // after the other. The index takes the new places as the lines are copied.
    const std::vector<LinePlace> places = LinePlaces(head, starts, separators);
    constexpr size_t kAhead = 16;
    constexpr std::int64_t kCacheLineChars = 32;
    std::int64_t at = blockStart;
    for (size_t j = 0; j < source.size() && copied; ++j) {
        if (j + 2 * kAhead < source.size()) __builtin_prefetch(&places[static_cast<size_t>(source[j + 2 * kAhead])]);
        if (j + kAhead < source.size()) {
            const LinePlace& ahead = places[static_cast<size_t>(source[j + kAhead])];
            // Every cache line of its first characters: a line of a few dozen often touches three (a longer one is
            // read on in order, which the processor foresees by itself).
            const std::int64_t reach = ahead.text ? std::min<std::int64_t>(ahead.length, 4 * kCacheLineChars) : 0;
            for (std::int64_t c = 0; c < reach; c += kCacheLineChars)
                __builtin_prefetch(ahead.text + c);
            if (reach > 0) __builtin_prefetch(ahead.text + reach - 1);
        }
        const auto k = static_cast<size_t>(source[j]);
        const LinePlace& place = places[k];
        std::int64_t length = place.length;
        std::int64_t separator = place.separator;
        if (const char16_t* p = place.text) {
            copied = AppendToElements(middle, length, [&p](char16_t* to, std::int64_t n) {
                std::memcpy(to, p, static_cast<size_t>(n) * sizeof(char16_t));
                p += n;
            });
        } else {
            // This line crosses an element border and has no single place in memory, so it is read
            // through GetText in pieces.
            length = starts[k + 1] - starts[k];
            separator = separators[k] - starts[k];
            copied = copy(starts[k], length);
        }
        // Both entries follow from the running place: with the block at 100 and a first line of 12
        // characters whose separator is its 11th, the separator goes to 110 and the next start to
        // 112.
        m_LineSeparators[size_t(first) + j] = at + separator;
        at += length;
        m_LineStarts[size_t(first) + j + 1] = at;
    }
    if (!copied || !copy(blockEnd, tailEnd - blockEnd)) {
        std::copy(starts.begin(), starts.end(), line(m_LineStarts, first));
        std::copy(separators.begin(), separators.end(), line(m_LineSeparators, first));
        return false;
    }
    std::vector<Element> text;
    text.reserve(m_Elements.size() - (tail - head + 1) + middle.size());
    std::move(m_Elements.begin(), m_Elements.begin() + std::ptrdiff_t(head), std::back_inserter(text));
    std::move(middle.begin(), middle.end(), std::back_inserter(text));
    std::move(m_Elements.begin() + std::ptrdiff_t(tail) + 1, m_Elements.end(), std::back_inserter(text));
    m_Elements = std::move(text);
    // The element at head starts where the old one did; the division of the text behind it may be
    // different now.
    ForgetStartsAfter(head);
    // The longest line as counting the lines from the text gives it (from one separator to the next).
    m_MaxLineLen = 0;
    for (std::int64_t i = 0; i < m_LinesInDoc; ++i)
        m_MaxLineLen = std::max(m_MaxLineLen, SeparatorAt(i) - (i > 0 ? SeparatorAt(i - 1) + 1 : 0));
    m_Color.Fit(m_LinesInDoc, true);
    MoveFFsOfLines(first, source);
    return true;
}

std::vector<KxEditBase::LinePlace> KxEditBase::LinePlaces(size_t element, const std::vector<std::int64_t>& starts,
                                                          const std::vector<std::int64_t>& separators) const
{
    std::vector<LinePlace> places = KxLargeMemory::Filled(starts.size() - 1, LinePlace{});
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const std::int64_t length = starts[k + 1] - starts[k];
        while (ElementStart(element) + m_Elements[element].nChars <= starts[k])
            ++element;
        const std::int64_t offset = starts[k] - ElementStart(element);
        // A line that does not fit in its element, or is too long for the 32-bit length, keeps the
        // empty place with a null text, the sign for MoveLines to copy it the slow way. The
        // element number only goes up, as the starts are ascending.
        if (offset + length > m_Elements[element].nChars || length > std::int64_t(UINT32_MAX)) continue;
        places[k] = {m_Elements[element].pText.get() + offset, std::uint32_t(length),
                     std::uint32_t(separators[k] - starts[k])};
    }
    return places;
}

// Takes the form feed lines along without reading the text again. The table is copied first,
// because it is cleared and filled anew at the end.
void KxEditBase::MoveFFsOfLines(std::int64_t first, const std::vector<std::int64_t>& source)
{
    const auto count = static_cast<std::int64_t>(source.size());
    std::vector<std::int64_t> lines = m_Marks.GetFFTable();
    const auto begin = std::lower_bound(lines.begin(), lines.end(), first);
    const auto end = std::lower_bound(begin, lines.end(), first + count);
    if (begin == end) return;
    std::vector<std::int64_t> place(source.size());
    for (std::int64_t j = 0; j < count; ++j)
        place[size_t(source[size_t(j)])] = j;
    for (auto it = begin; it != end; ++it)
        *it = first + place[size_t(*it - first)];
    std::sort(begin, end);
    m_Marks.ClearFFs();
    for (const std::int64_t line : lines)
        m_Marks.AddFF(line);
}

// Repeats a sort or takes it back, and returns the place of the block or -1. Going back needs the
// inverse order: 2, 0, 1 turns A B C into C A B, and its inverse 1, 2, 0 turns that into A B C
// again.
std::int64_t KxEditBase::ApplyLineOrder(const KxEditLineOrder& order, int forward)
{
    if (forward) return MoveLines(order.first, order.source) ? LineStart(order.first) : -1;
    std::vector<std::int64_t> back(order.source.size());
    for (size_t j = 0; j < order.source.size(); ++j)
        back[size_t(order.source[j])] = std::int64_t(j);
    return MoveLines(order.first, back) ? LineStart(order.first) : -1;
}

// Sorts the lines by an order worked out elsewhere and takes the line marks along. With forward,
// order[j] names the line that comes to place j; without it, order[k] names the place line k goes
// to. Order values must be a permutation of 0 to count - 1. A stop from the progress counts only
// before the text is changed.
int KxEditBase::SortLines(std::int64_t first, const std::vector<std::int64_t>& order, std::int64_t count, int forward,
                          int withUndo, KxFeedback* progress, double start, double span)
{
    if (count < 2) return 1;
    if (first < 0 || first + count > m_LinesInDoc || std::int64_t(order.size()) < count) return 0;
    std::vector<std::int64_t> source(static_cast<size_t>(count));
    for (std::int64_t j = 0; j < count; ++j) {
        if (forward)
            source[size_t(j)] = order[size_t(j)];
        else
            source[size_t(order[size_t(j)])] = j;
    }
    if (progress && !progress->Progress(start + 0.35 * span)) return 0;
    // The marks are read while the lines still stand at their old places and set again after the
    // move, in the new order.
    std::vector<int> marked(static_cast<size_t>(count), 0);
    for (std::int64_t j = 0; j < count; ++j)
        marked[size_t(j)] = m_Marks.GetLineMark(first + source[size_t(j)]);
    if (progress && !progress->Progress(start + 0.7 * span)) return 0;
    if (!ReorderLines(first, std::move(source), withUndo)) return 0;
    for (std::int64_t j = 0; j < count; ++j)
        m_Marks.SetLineMark(first + j, marked[size_t(j)]);
    if (progress) progress->Progress(start + span);
    return 1;
}

// Changes the encoding the text will be written in. An empty text takes it without a question. For
// the two 8-bit code pages the characters are converted at once, so that the user sees what will
// be stored.
int KxEditBase::SetEncoding(int encoding, int ask)
{
    if (m_CharsInDoc == 0 || encoding == m_Encoding) {
        m_Encoding = encoding;
        return 1;
    }
    if (ask && Feedback().Ask(KxEditBaseNs::kModule, KxEditBaseNs::kHelp, 1080, 0,
                              KxEditBaseNs::Text(KxEditBaseNs::kChangeEncoding), KxEditBaseNs::EncodingName(m_Encoding),
                              KxEditBaseNs::EncodingName(encoding)) != 1)
        return 0;
    if (encoding == KxEncAnsi || encoding == KxEncDos) {
        // Through the code page and back; the characters it lacks become "?". Each changed block is one
        // replacement of the same length, all of them one undo step.
        const unsigned codePage = encoding == KxEncAnsi ? kAnsiCodePage : kCodePageDos;
        // Changed blocks are collected before the first replacement, as ReplaceRange alters the
        // elements this loop walks through. Their starts stay right during the second loop because
        // each replacement has the length of what it replaces; a block whose length would change
        // is left out.
        std::vector<std::pair<std::int64_t, QString>> changes;
        for (size_t i = 0; i < m_Elements.size(); ++i) {
            const QStringView view(m_Elements[i].pText.get(), m_Elements[i].nChars);
            QString back = DecodeCodePage(EncodeCodePage(view, codePage, nullptr, '?'), codePage);
            if (back.size() == view.size() && QStringView(back) != view)
                changes.emplace_back(ElementStart(i), std::move(back));
        }
        if (!changes.empty()) {
            StartUndoGroup(static_cast<std::int64_t>(changes.size()));
            for (const auto& [start, text] : changes)
                ReplaceRange(start, start + text.size(), reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                             1);
            CloseUndoGroup();
        }
    }
    if (encoding == KxEncUtf8) m_Utf8Bom = 1;
    m_Modified = 1;
    m_Encoding = encoding;
    return 1;
}

// ---- Reading -----------------------------------------------------------------------------------

double KxEditBase::Now()
{
    return static_cast<double>(kxw::Clock::Current().Now().toMSecsSinceEpoch()) / 86400000.0;
}

// A file that does not exist gives 0, which differs from the remembered time of one that did, so a
// deletion shows up in TestDocChange as a change.
double KxEditBase::FileTime(const QString& name) const
{
    const QFileInfo info(name);
    if (!info.exists()) return 0.0;
    return static_cast<double>(info.lastModified().toMSecsSinceEpoch()) / 86400000.0;
}

// Loads a file. Mode 1 can stop after the first block with the result 1 and leave the reader open;
// mode 2 then reads the rest, and fails with -1 if no reader is open. Result 0 means the reading
// has ended, -1 that it failed.
int KxEditBase::ReadFile(const QString& name, int readMode, double progressStart, double progressSpan)
{
    unsigned char lineEnd = 13;
    GetFileEncoding(name, &lineEnd);
    if (readMode == 2) {
        if (!m_pFile) return -1;
    } else {
        if (!InitEdit()) return -1;
        m_pFile = std::make_unique<KxEditFileReader>(m_Encoding);
        // The time is taken before the file is opened, so that a change made during the reading
        // gives a different time later and is noticed.
        m_PrevTime = m_FileTime = m_LastSave = FileTime(name);
        if (!m_pFile->Open(name)) {
            kxw::Trace(QStringLiteral("EditBase.ReadFile: NotOpened: Name=%s"), name);
            m_pFile.reset();
            InitText(1);
            return -1;
        }
        if (m_Encoding == KxEncUtf8) m_Utf8Bom = m_pFile->HadByteOrderMark() || m_pFile->Size() == 0 ? 1 : 0;
        Feedback().Progress(KxEditBaseNs::Text(KxEditBaseNs::kLoading));
    }
    const int result = ReadBlocks(*m_pFile, readMode, progressStart, progressSpan);
    if (result < 0) {
        m_pFile.reset();
        InitText(1);
        return -1;
    }
    if (result == 0) EndRead();
    // The line end type comes before InitText, since the index looks for its first character.
    // InitText is needed all the same, because SetEOLType does nothing when the type is the one
    // already set.
    SetEOLType(lineEnd);
    InitText(1);
    m_DocName = name;
    m_Modified = 0;
    CheckForSyntaxColor();
    CheckForBkColor();
    // The undo records of a former text, or of the part read first, must not be applied to this
    // one. The form feed table is built last, from the finished index.
    ResetUndoStack();
    BuildFFTable();
    // The lock is taken only when the whole file has been read and the reader is closed.
    if (result == 0 && m_ExclusiveMode) TakeLock(name);
    return result;
}

int KxEditBase::ReadBlocks(KxEditFileReader& reader, int readMode, double progressStart, double progressSpan)
{
    const double size = static_cast<double>(std::max<std::int64_t>(1, reader.Size()));
    std::int64_t total = readMode == 2 ? m_CharsInDoc : 0;
    double progress = readMode == 2 ? static_cast<double>(total) * 100.0 / size : 0.0;
    bool first = readMode != 2;
    for (;;) {
        Element element;
        if (first) {
            // The first block goes into the element InitEdit made. It is put back even if the file
            // is empty, so the chain does not become empty; later elements are kept only if they
            // got characters.
            element = std::move(m_Elements.front());
            m_Elements.clear();
        } else if (!NewElement(element, kBlockChars)) {
            return -1;
        }
        const std::int64_t n = reader.Read(element.pText.get(), kBlockChars);
        element.nChars = static_cast<std::int32_t>(n);
        if (first || n > 0) m_Elements.push_back(std::move(element));
        total += n;
        // A full first block suggests more to come: the lines so far are indexed and the caller
        // can show them. A shorter one goes on to the next read, which finds the end.
        if (first && readMode == 1 && n >= kBlockChars) {
            IndexLines();
            return total < m_MaxChars ? 1 : 0;
        }
        first = false;
        // One block beyond the limit is enough; CutToMaxChars takes off the surplus and reports it
        // when ReadFile calls InitText.
        if (n == 0 || total > m_MaxChars) return 0;
        progress += static_cast<double>(n) * 100.0 / size;
        if (!Feedback().Progress(progressStart + progressSpan / 100.0 * progress)) return 0;
    }
}

void KxEditBase::EndRead()
{
    Feedback().EndProgress();
    m_pFile.reset();
}

void KxEditBase::TakeLock(const QString& name)
{
    m_pLockFile = std::make_unique<KxEditLockFile>();
    // Without a lock the object goes again, so that a non-null m_pLockFile means the lock is held.
    // IsExclusive and TestDocChange rely on that.
    if (!m_pLockFile->Open(name)) m_pLockFile.reset();
}

int KxEditBase::IsExclusive() const
{
    return m_pLockFile ? 1 : 0;
}

// ---- Writing -----------------------------------------------------------------------------------

int KxEditBase::WriteFile(const QString& name, int mode, const QString* header)
{
    if (m_bWriting) return 0;
    m_bWriting = 1;
    if (mode < 0) mode = static_cast<int>(m_WriteMode);
    int result = AskBeforeWrite(name, header);
    if (result) result = WriteText(name, header);
    m_bWriting = 0;
    return result;
}

// Asks what has to be settled before the file is touched; 0 stops the saving. An empty text is
// written only on the answer -2. A missing last line end is added on 1, left out on -2, and
// another answer stops.
int KxEditBase::AskBeforeWrite(const QString& name, const QString* header)
{
    if (header) return 1;
    if (m_CharsInDoc == 0 && m_NotifyUser &&
        Feedback().Ask(KxEditBaseNs::kModule, KxEditBaseNs::kHelp, 1080, 0,
                       KxEditBaseNs::Text(KxEditBaseNs::kEmptyText)) != -2)
        return 0;
    if (KxFileAPI::IsReadOnly(name)) {
        if (m_NotifyUser && Feedback().Ask(KxEditBaseNs::kModule, KxEditBaseNs::kHelp, 1090, 1,
                                           KxEditBaseNs::Text(KxEditBaseNs::kReadOnlyFile), name) != 1)
            return 0;
        KxFileAPI::SetReadOnly(name, 0, 0, Feedback());
    }
    if (GetModified() && m_NotifyUser && TestLastLine(2)) {
        const std::int64_t answer = Feedback().Ask(KxEditBaseNs::kModule, KxEditBaseNs::kHelp, 1050, 1,
                                                   KxEditBaseNs::Text(KxEditBaseNs::kMissingEol));
        if (answer == 1)
            AppendEOL();
        else if (answer != -2)
            return 0;
    }
    return 1;
}

int KxEditBase::WriteText(const QString& name, const QString* header)
{
    if (m_Encoding == KxEncMixed) {
        Feedback().Note(KxEditBaseNs::kModule, kxw::Format(KxEditBaseNs::Text(KxEditBaseNs::kNoCodePage), name));
        return 0;
    }
    // Our own lock would stand in the way of writing the file, so it is given up first. In
    // exclusive mode it is taken again on the failure path below as well as after the writing.
    m_pLockFile.reset();
    KxEditFileWriter writer(m_Encoding, WritesBom());
    // m_SaveFault can make a stage fail on purpose, to test the paths for a failed open, block or
    // rename.
    if ((m_SaveFault && m_SaveFault(SaveStage::Open, 0)) || !writer.Open(name)) {
        if (m_ExclusiveMode) TakeLock(name);
        return 0;
    }
    kxw::Trace(QStringLiteral("EditBase.WriteFile: Invoke WaitPane - Time=%s"), KxEditBaseNs::TimeText(Now()));
    kxw::Trace(header ? QStringLiteral("EditBase.WriteFile: Start Backup")
                      : QStringLiteral("EditBase.WriteFile: Start"));
    if (!header) Feedback().Progress(KxEditBaseNs::Text(KxEditBaseNs::kSaving));
    // While this is set TestDocChange stays silent, as the file's time changes by our own writing.
    m_bSaving = 1;
    bool written = true;
    kxw::Trace(QStringLiteral("EditBase.WriteFile: Start of writing - Time=%s"), KxEditBaseNs::TimeText(Now()));
    if (header) {
        const QString line = *header + QStringLiteral("\r\n");
        written = writer.Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size());
    }
    double progress = 0.0;
    // A failed write or a stop by the user ends the loop. The writer then discards what it has,
    // and only a complete text reaches Commit.
    for (size_t i = 0; written && i < m_Elements.size(); ++i) {
        const Element& element = m_Elements[i];
        written = writer.Write(element.pText.get(), element.nChars) &&
                  !(m_SaveFault && m_SaveFault(SaveStage::Block, static_cast<std::int64_t>(i)));
        progress += m_CharsInDoc > 0 ? element.nChars * 100.0 / static_cast<double>(m_CharsInDoc) : 100.0;
        if (written && !header && !Feedback().Progress(progress)) written = false;
    }
    kxw::Trace(QStringLiteral("EditBase.WriteFile: End of writing - Time=%s"), KxEditBaseNs::TimeText(Now()));
    if (!header) Feedback().EndProgress();
    if (written) written = !(m_SaveFault && m_SaveFault(SaveStage::Rename, 0)) && writer.Commit();
    if (!written) writer.Discard();
    if (m_ExclusiveMode) TakeLock(name);
    if (!header) {
        kxw::Trace(QStringLiteral("EditBase.WriteFile: Before SaveFileStatus - Time=%s"),
                   KxEditBaseNs::TimeText(Now()));
        m_LastSave = Now();
        // Only saving the document under its own name renews its remembered time; a copy to
        // another name says nothing about the document's file. The names are compared as absolute
        // paths, since one of them may be relative.
        if (written && QFileInfo(name).absoluteFilePath() == QFileInfo(m_DocName).absoluteFilePath())
            m_FileTime = m_PrevTime = FileTime(name);
        kxw::Trace(QStringLiteral("EditBase.WriteFile: After SaveFileStatus - Time=%s"), KxEditBaseNs::TimeText(Now()));
    } else {
        kxw::Trace(QStringLiteral("EditBase.WriteFile: End Backup"));
    }
    m_bSaving = 0;
    if (!written) return 0;
    if (!header) SetModified(0);
    return 1;
}

bool KxEditBase::WritesBom() const
{
    return m_Encoding == KxEncUtf16LE || m_Encoding == KxEncUtf16BE || (m_Encoding == KxEncUtf8 && m_Utf8Bom);
}

// Writes the text to another file without questions, progress or locks, and leaves the modified
// state and the times alone.
int KxEditBase::WriteCopy(const QString& name)
{
    if (m_Encoding == KxEncMixed) return 0;
    KxEditFileWriter copy(m_Encoding, WritesBom());
    if (!copy.Open(name)) return 0;
    bool complete = true;
    for (const Element& element : m_Elements)
        complete = complete && copy.Write(element.pText.get(), element.nChars);
    if (complete && copy.Commit()) return 1;
    copy.Discard();
    return 0;
}

// Copies the file as it is on disk, before it is overwritten. The result is 1 also when there is
// nothing to do: backups are off, or the file is itself a BAK file. The copy gets a temporary name
// first, so that a failed copy does not destroy the former backup.
int KxEditBase::SaveBakFile()
{
    if (KxEditBaseNs::EditParam(KxEditBaseNs::kParamBakSave, 0) == 0) return 1;
    const QString name = QFileInfo(m_DocName).absoluteFilePath();
    if (QFileInfo(name).suffix().compare(QStringLiteral("BAK"), Qt::CaseInsensitive) == 0) return 1;
    const QString bak = KxEditBaseNs::BakName(name);
    const QString temporary = bak + QStringLiteral(".~copy");
    // QFile::copy does not overwrite, so a leftover from an earlier run would make it fail.
    QFile::remove(temporary);
    if (!QFile::copy(name, temporary)) return 0;
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(bak).constData()) != 0) {
        QFile::remove(temporary);
        return 0;
    }
    return 1;
}

// ---- Document name and outside changes ---------------------------------------------------------

void KxEditBase::SetDocName(const QString& name)
{
    const bool renamed = name != m_DocName;
    m_DocName = name;
    m_FileTime = m_PrevTime = FileTime(name);
    m_DocChanged = 0;
    if (!renamed) return;
    CheckForSyntaxColor();
    CheckForBkColor();
}

// ---- Colouring state ---------------------------------------------------------------------------

void KxEditBase::CheckForSyntaxColor()
{
    CheckForSyntaxColor(m_DocName, m_CharsInDoc);
}

void KxEditBase::CheckForSyntaxColor(const QString& fileName, std::int64_t chars)
{
    m_Color.Check(m_ColorMethods ? m_ColorMethods(fileName) : nullptr, chars, m_LinesInDoc);
}

void KxEditBase::CheckForBkColor()
{
    CheckForBkColor(m_DocName, m_CharsInDoc);
}

void KxEditBase::CheckForBkColor(const QString& fileName, std::int64_t)
{
    m_BkColors.Check(m_BkColorMethods ? m_BkColorMethods(fileName) : nullptr);
}

void KxEditBase::SetTempBkLine(std::int64_t line)
{
    m_BkColors.SetTempLine(line, KxEditBaseNs::EditParam(KxEditBaseNs::kParamBkCurLine, 0xFFF0F0));
}

// The line without its line end, in capitals when the method ignores case.
std::u16string KxEditBase::ColorLineText(std::int64_t line)
{
    std::u16string text(static_cast<size_t>(LineLength(line, 0)), u'\0');
    const KxEditColorMethod* method = m_Color.Method();
    TextOfLine(line, text.data(), static_cast<std::int64_t>(text.size()), 0, -1,
               method && !method->IsCaseSensitive() ? 1 : 0, 0);
    return text;
}

unsigned KxEditBase::GetSyntaxColorFlag(std::int64_t line)
{
    return m_Color.Get(line, [this](std::int64_t k) { return ColorLineText(k); });
}

// Decides after an edit whether the colour states have to be worked out again, since that can
// reach far beyond the edited lines. firstLine and lastLine count in the old text; lineDelta takes
// the last one to its new number. Without a method, or with colouring off, nothing is done.
void KxEditBase::RecolourEdit(std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                              std::int64_t lastColumn, std::int64_t count, std::int64_t lineDelta, int* colourChanged)
{
    const KxEditColorMethod* method = m_Color.Method();
    if (!m_Color.IsOn() || !m_Color.HasFlags() || !method) return;
    bool again = (m_Color.Stored(firstLine) & 31) != 0;
    if (!again && lineDelta == 0) {
        // A window around the edit, as long as the longest delimiter reaches, tested for a token that spans lines.
        const std::int64_t reach = method->LongestSpanningDelimiter();
        // With a delimiter of at most 2 characters and one character typed at column 10 of a long
        // line, the window runs from 10 - 2 + 1 = 9 to 10 - 1 + 2 = 11. It is three characters
        // wide and catches a delimiter completed from either side.
        const std::int64_t from = std::max<std::int64_t>(0, firstColumn - reach + 1);
        const std::int64_t n = std::max({std::min(LineLength(lastLine, 0), lastColumn - 1 + reach) - from + 1, count,
                                         std::int64_t{1}});
        const std::u16string text = ColorLineText(firstLine);
        const std::u16string window =
            from < static_cast<std::int64_t>(text.size()) ? text.substr(static_cast<size_t>(from), static_cast<size_t>(n))
                                                          : std::u16string();
        again = method->TestSpanningTokens(window);
    }
    for (std::int64_t line = firstLine; !again && line <= lastLine; ++line)
        again = (m_Color.Stored(line) & 5) != 0;
    if (!again) return;
    if (m_Color.Recolour(firstLine, lastLine + lineDelta, [this](std::int64_t k) { return ColorLineText(k); }) &&
        colourChanged)
        *colourChanged = 1;
}

// Returns 1 when the file's time is a new one that our own saving does not explain. It is not
// tested without a name, during saving, with detection off, or while we hold the lock.
int KxEditBase::TestDocChange()
{
    if (m_DocName.isEmpty() || m_bSaving || !m_DetectDocChange || m_pLockFile) return 0;
    const double now = FileTime(m_DocName);
    const QString phase = now == m_FileTime ? QStringLiteral("(F)") : QStringLiteral("(T)");
    kxw::Trace(QStringLiteral("EditBase.DetectDocChange: %s NewTime   =%s"), phase, KxEditBaseNs::TimeText(now));
    kxw::Trace(QStringLiteral("EditBase.DetectDocChange: %s m_FileTime=%s"), phase, KxEditBaseNs::TimeText(m_FileTime));
    kxw::Trace(QStringLiteral("EditBase.DetectDocChange: %s m_PrevTime=%s"), phase, KxEditBaseNs::TimeText(m_PrevTime));
    if (now == m_FileTime) return 0;
    // The new time is remembered at once, so one change is reported once only. DidDocChange keeps
    // the finding in m_DocChanged until ClearDocChange or a new name resets it.
    m_FileTime = m_PrevTime = now;
    const double current = Now();
    const double seconds = (current - m_LastSave) * 86400.0;
    const bool network = KxFileAPI::IsNetworkDrive(m_DocName) != 0;
    kxw::Trace(QStringLiteral("EditBase.DetectDocChange: (T) m_LastSave=%s"), KxEditBaseNs::TimeText(m_LastSave));
    kxw::Trace(QStringLiteral("EditBase.DetectDocChange: (T) Current   =%s"), KxEditBaseNs::TimeText(current));
    kxw::Trace(network ? QStringLiteral("EditBase.DetectDocChange: (T) nDiff/net =%.2f")
                       : QStringLiteral("EditBase.DetectDocChange: (T) nDiff/loc =%.2f"),
               seconds);
    // A time that differs shortly after our own save is taken as its late effect: 5.5 seconds for
    // a local drive, 30.5 for a network drive. A change seen 10 seconds after saving thus counts
    // locally but not on the network.
    return seconds >= (network ? 30.5 : 5.5) ? 1 : 0;
}

int KxEditBase::DidDocChange()
{
    if (TestDocChange()) m_DocChanged = 1;
    return static_cast<int>(m_DocChanged);
}

void KxEditBase::ClearDocChange()
{
    m_DocChanged = 0;
    m_FileTime = FileTime(m_DocName);
}

// ---- Edits -------------------------------------------------------------------------------------

int KxEditBase::SelReplace(std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                           std::int64_t lastColumn, const char16_t* text, std::int64_t count, int withUndo,
                           int* colourChanged)
{
    firstLine = std::clamp<std::int64_t>(firstLine, 0, m_LinesInDoc);
    lastLine = std::clamp<std::int64_t>(lastLine, firstLine, m_LinesInDoc);
    const LineInfo last = Line(lastLine);
    // A column behind the line's text means its whole line end. For "ab", CR, LF an end column of
    // 3 becomes 4, so that CR and LF are not torn apart.
    if (lastColumn > last.length) lastColumn = last.length + last.eolLength;
    const std::int64_t start = LineStart(firstLine) + std::max<std::int64_t>(0, firstColumn);
    const std::int64_t end = std::max(start, last.start + std::max<std::int64_t>(0, lastColumn));
    const int result = ReplaceRange(start, std::min(end, m_CharsInDoc), text, count, withUndo, colourChanged);
    // With undo the record itself shows the change; without it the flag has to.
    if (result && !withUndo) m_Modified = 1;
    return result;
}

// Replaces the characters from start up to end by count new ones; null as text puts in blanks. The
// order is fixed: what depends on the old text (line numbers, dropped marks, undo) is taken first,
// then the characters change, then index, marks and colours follow. The text must not point into
// this document's elements, which the removal moves.
int KxEditBase::ReplaceRange(std::int64_t start, std::int64_t end, const char16_t* text, std::int64_t count,
                             int withUndo, int* colourChanged)
{
    start = std::clamp<std::int64_t>(start, 0, m_CharsInDoc);
    end = std::clamp<std::int64_t>(end, start, m_CharsInDoc);
    count = std::max<std::int64_t>(count, 0);
    const std::int64_t removed = end - start;
    if (m_CharsInDoc - removed + count > m_MaxChars) {
        Feedback().Ask(KxEditBaseNs::kModule, 0, 1090, 1, KxEditBaseNs::Text(KxEditBaseNs::kTooManyChars), m_MaxChars);
        // The new text is cut to the room left: with a limit of 100, 95 characters present and
        // none removed, 10 new ones become 5. If nothing fits and nothing is removed, there is no
        // edit.
        count = std::max<std::int64_t>(0, m_MaxChars - (m_CharsInDoc - removed));
        if (count == 0 && removed == 0) return 0;
    }
    std::int64_t firstColumn = 0;
    const std::int64_t firstLine = LineFromIndex(start, &firstColumn);
    std::int64_t lastColumn = 0;
    const std::int64_t lastLine = EditEndLine(end, &lastColumn);
    // The first line whose mark moves with the edit. If the range runs from one line start to
    // another, the last line itself is untouched and moves; otherwise it is merged with the edited
    // one and the lines behind it move.
    const std::int64_t markLine = (firstColumn || lastColumn) ? lastLine + 1 : lastLine;
    const std::int64_t created = text ? std::count(text, text + count, m_EolText[0]) : 0;
    std::vector<std::int64_t> traced;
    if (withUndo && m_TraceEdit) {
        // A line marked before the edit is not traced, so that undoing the edit leaves it marked.
        if ((firstColumn || lastColumn) && !m_Marks.GetLineMark(firstLine)) traced.push_back(firstLine);
        for (std::int64_t k = 1; k <= created; ++k)
            traced.push_back(firstLine + k);
    }
    // The lines gained or lost are the separators brought in less the ones removed; the text still
    // holds the latter, so they are counted now.
    const std::int64_t lineDelta = created - CountSeparators(start, end);
    if (lineDelta > 0) m_Color.Fit(m_LinesInDoc + lineDelta, false);
    KxEditUndo* undo = withUndo ? GetUndo() : nullptr;
    if (undo) {
        auto dropped = std::make_unique<KxEditDroppedMarks>();
        // When lines go, their marks go with them. They are put into the undo as a record of their
        // own, so that taking the edit back can restore them.
        if (lineDelta < 0) m_Marks.CollectDropped({{markLine, lineDelta}}, *dropped);
        const bool group = !traced.empty() || !dropped->Empty();
        if (group) undo->StartGroup(static_cast<std::int64_t>(traced.size()) + 2, 0);
        if (!dropped->Empty()) undo->SaveDroppedMarks(start, dropped.release());
        // The record gets only the range, not the characters that are about to go, so it has to be
        // saved while they are still in the text.
        undo->SaveReplacement(start, end, text, count);
        for (std::int64_t line : traced)
            undo->SaveRecord(static_cast<std::uint64_t>(start), line, 0, nullptr, KxEditUndo::kTrace);
        if (group) undo->CloseGroup();
    }
    std::vector<char16_t> blanks;
    if (!text && count > 0) {
        blanks.assign(static_cast<size_t>(count), u' ');
        text = blanks.data();
    }
    // The line before is scanned too, because an edit at a line's start can add an LF to the CR LF
    // in front of it, or take one away.
    const std::int64_t rescanFrom = std::max<std::int64_t>(0, firstLine - 1);
    RemoveChars(start, removed);
    if (!InsertChars(start, text, count)) {
        InitText(0);
        BuildFFTable();
        return 0;
    }
    const std::int64_t oldLines = m_LinesInDoc;
    // The old text behind the edit now begins at start + count, and its places have moved by count
    // - removed.
    ReindexAfterEdit(rescanFrom, start + count, count - removed);
    FollowEdit(firstLine, lastLine, markLine, m_LinesInDoc - oldLines);
    m_Color.Move(markLine, m_LinesInDoc - oldLines);
    RecolourEdit(firstLine, firstColumn, lastLine, lastColumn, count, m_LinesInDoc - oldLines, colourChanged);
    // Set last, as the traced numbers count in the new text and moving the marks would shift them.
    for (std::int64_t line : traced)
        m_Marks.SetLineMark(line, 1);
    return 1;
}

void KxEditBase::FollowEdit(std::int64_t firstLine, std::int64_t lastLine, std::int64_t markLine,
                            std::int64_t lineDelta)
{
    // The bitmap grows first, so that marks moved beyond its former capacity find their lines.
    m_Marks.FitLineMarks(m_LinesInDoc);
    if (lineDelta != 0) {
        m_Marks.MoveLineMarks(markLine, lineDelta);
        m_Marks.MoveBookMarks(markLine, lineDelta, m_LinesInDoc);
    }
    // The form feed entries of the edited lines are given up and found again by reading just those
    // lines as they are now. Entries behind them only change their number.
    m_Marks.ReplaceFFLines(firstLine, lastLine, lineDelta);
    AddFFsOfLines(firstLine, std::min(lastLine + lineDelta, m_LinesInDoc));
    if (lineDelta != 0 && m_LineMoveListener) m_LineMoveListener(markLine, lineDelta);
}

// Records the lines from first to last that hold a form feed (12). The elements are read directly
// and only a hit asks for its line, so this also serves for the whole text in BuildFFTable. The
// index must be up to date.
void KxEditBase::AddFFsOfLines(std::int64_t first, std::int64_t last)
{
    if (first > last) return;
    const std::int64_t from = LineStart(first);
    const std::int64_t to = last < m_LinesInDoc ? LineStart(last + 1) : m_CharsInDoc;
    for (size_t i = SeekElement(from); i < m_Elements.size() && ElementStart(i) < to; ++i) {
        const Element& element = m_Elements[i];
        const std::int64_t begin = std::max<std::int64_t>(0, from - ElementStart(i));
        const std::int64_t end = std::min<std::int64_t>(element.nChars, to - ElementStart(i));
        for (std::int64_t k = begin; k < end; ++k)
            if (element.pText[static_cast<size_t>(k)] == 12) m_Marks.AddFF(LineFromIndex(ElementStart(i) + k));
    }
}

void KxEditBase::BuildFFTable()
{
    m_Marks.ClearFFs();
    AddFFsOfLines(0, m_LinesInDoc);
}

void KxEditBase::GetFFPosInLine(std::int64_t line, std::vector<std::int64_t>& columns, std::int64_t from,
                                std::int64_t to)
{
    columns.clear();
    if (line < 0 || line > m_LinesInDoc) return;
    const LineInfo info = Line(line);
    if (info.length == 0) return;
    from = std::max<std::int64_t>(0, from);
    // A negative end, or one behind the line, means the last character of the line; both columns
    // are inclusive.
    to = to < 0 || to >= info.length ? info.length - 1 : to;
    if (from > to) return;
    std::u16string text(static_cast<size_t>(to - from + 1), u'\0');
    GetText(info.start + from, text.data(), to - from + 1);
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] == 12) columns.push_back(from + static_cast<std::int64_t>(k));
}

std::int64_t KxEditBase::EditEndLine(std::int64_t end, std::int64_t* column)
{
    const std::int64_t line = LineFromIndex(end, column);
    if (*column <= Line(line).length) return line;
    // An end inside a line end (between CR and LF): what follows it joins the next line's characters.
    *column = 1;
    return line + 1;
}

std::int64_t KxEditBase::CountSeparators(std::int64_t start, std::int64_t end) const
{
    std::int64_t n = 0;
    for (size_t i = SeekElement(start); i < m_Elements.size() && ElementStart(i) < end; ++i) {
        const char16_t* chars = m_Elements[i].pText.get();
        const std::int64_t from = std::max<std::int64_t>(0, start - ElementStart(i));
        const std::int64_t to = std::min<std::int64_t>(m_Elements[i].nChars, end - ElementStart(i));
        if (from < to) n += std::count(chars + from, chars + to, m_EolText[0]);
    }
    return n;
}

// Takes n characters out, element by element. An element left empty is erased, except the first,
// so that the chain keeps one. The line index is not touched.
void KxEditBase::RemoveChars(std::int64_t at, std::int64_t n)
{
    size_t i = SeekElement(at);
    const size_t first = i;
    std::int64_t offset = at - ElementStart(i);
    while (n > 0 && i < m_Elements.size()) {
        Element& element = m_Elements[i];
        if (offset >= element.nChars) {
            offset -= element.nChars;
            ++i;
            continue;
        }
        const std::int64_t take = std::min<std::int64_t>(n, element.nChars - offset);
        char16_t* p = element.pText.get();
        std::memmove(p + offset, p + offset + take,
                     static_cast<size_t>(element.nChars - offset - take) * sizeof(char16_t));
        element.nChars -= static_cast<std::int32_t>(take);
        n -= take;
        // After erasing, the next element has moved to index i, so i stays and the removal goes on
        // at its beginning.
        if (element.nChars == 0 && i > 0) {
            m_Elements.erase(m_Elements.begin() + static_cast<std::ptrdiff_t>(i));
            offset = 0;
            continue;
        }
        if (offset >= element.nChars) {
            offset = 0;
            ++i;
        }
    }
    ForgetStartsAfter(first);
}

// Puts n characters in at a place. The line index is not touched. If there is no memory the result
// is 0 and the elements are as before, because the new ones are made completely before they are
// linked in.
int KxEditBase::InsertChars(std::int64_t at, const char16_t* text, std::int64_t n)
{
    if (n <= 0) return 1;
    // The first element that ends at or after the index: an index at the end of an element goes into it.
    size_t i = SeekElement(at);
    // An index on a border goes to the end of the element before it, where nothing has to be
    // moved; typing on at such a place then stays within one element as long as it has room.
    while (i > 0 && ElementStart(i) >= at)
        --i;
    const std::int64_t offset = at - ElementStart(i);
    ForgetStartsAfter(i);
    Element& element = m_Elements[i];
    char16_t* p = element.pText.get();
    if (element.nAlloc - element.nChars >= n) {
        std::memmove(p + offset + n, p + offset, static_cast<size_t>(element.nChars - offset) * sizeof(char16_t));
        std::memcpy(p + offset, text, static_cast<size_t>(n) * sizeof(char16_t));
        element.nChars += static_cast<std::int32_t>(n);
        return 1;
    }
    // Too little room: the new text and the rest of the element go together into new elements, and
    // the old one is cut at the place. It is kept even with free space left, or removed if nothing
    // remains in it and it is not the first.
    std::vector<char16_t> moved(text, text + n);
    moved.insert(moved.end(), p + offset, p + element.nChars);
    std::vector<Element> chain;
    for (size_t done = 0; done < moved.size();) {
        const auto take = static_cast<std::int64_t>(std::min<size_t>(moved.size() - done, kBlockChars));
        Element next;
        if (!NewElement(next, take)) return 0;
        std::memcpy(next.pText.get(), moved.data() + done, static_cast<size_t>(take) * sizeof(char16_t));
        chain.push_back(std::move(next));
        done += static_cast<size_t>(take);
    }
    m_Elements[i].nChars = static_cast<std::int32_t>(offset);
    const auto where = m_Elements.begin() + static_cast<std::ptrdiff_t>(i) + 1;
    m_Elements.insert(where, std::make_move_iterator(chain.begin()), std::make_move_iterator(chain.end()));
    if (m_Elements[i].nChars == 0 && i > 0) m_Elements.erase(m_Elements.begin() + static_cast<std::ptrdiff_t>(i));
    return 1;
}

// Indexes the changed lines and joins up with the old index as soon as a line start is found again
// that the old text had as well. The elements must already hold the new text. editEnd counts in
// the new text, delta is the change in length, and the result is the change in the number of
// lines.
std::int64_t KxEditBase::ReindexAfterEdit(std::int64_t fromLine, std::int64_t editEnd, std::int64_t delta)
{
    const std::int64_t oldLines = m_LinesInDoc;
    m_CharsInDoc += delta;
    ResetLineCache();
    ++m_IndexVersion;
    const char16_t separator = m_EolText[0];
    const bool crlf = separator == 13;
    // From here on the starts up to the edited line hold their places, the ones after it owe the pending shift.
    MovePendingShift(fromLine + 1);
    const std::int64_t owed = m_PendingShift;
    const auto oldLineAt = [this, fromLine, owed](std::int64_t start) -> std::int64_t {
        // Entries from fromLine + 1 on are stored without the shift they owe, so the wanted place
        // is lowered by it before searching. -1 means that the old text had no line start there.
        const auto it = std::lower_bound(m_LineStarts.begin() + fromLine + 1, m_LineStarts.end(), start - owed);
        return it != m_LineStarts.end() && *it == start - owed ? it - m_LineStarts.begin() : -1;
    };
    std::vector<std::int64_t> starts;
    std::vector<std::int64_t> separators;
    std::int64_t index = m_LineStarts[static_cast<size_t>(fromLine)];
    std::int64_t resume = -1; // old line whose start the scan met again
    bool skipLf = false;
    bool stable = false;
    for (size_t i = SeekElement(index); i < m_Elements.size() && resume < 0; ++i) {
        const Element& element = m_Elements[i];
        for (std::int64_t k = index - ElementStart(i); k < element.nChars; ++k, ++index) {
            const char16_t c = element.pText[static_cast<size_t>(k)];
            if (skipLf && c == 10) {
                ++starts.back();
                continue;
            }
            // With CR LF a line start is certain only when a character other than LF follows; with
            // a single-character line end it is certain at the next character.
            if (skipLf || (stable && !crlf)) {
                skipLf = false;
                if (stable) {
                    resume = oldLineAt(starts.back() - delta);
                    if (resume >= 0) break;
                    stable = false;
                }
            }
            if (c != separator) continue;
            const std::int64_t runStart =
                separators.empty() ? m_LineStarts[static_cast<size_t>(fromLine)] : separators.back() + 1;
            m_MaxLineLen = std::max(m_MaxLineLen, index - runStart);
            separators.push_back(index);
            starts.push_back(index + 1);
            skipLf = crlf;
            // Only a separator that lies in the old text behind the edit can lead back to an old
            // line start.
            stable = index >= editEnd;
        }
    }
    if (resume < 0 && stable && !starts.empty()) {
        // The text ended right after a separator beyond the edit: that start is the old last line's.
        resume = oldLineAt(starts.back() - delta);
    }
    // The scanned lines take the place of the old ones; the lines after them owe delta more, which they take only
    // when a later edit or lookup passes them.
    const auto splice = [resume](std::vector<std::int64_t>& index, std::int64_t first, std::int64_t last,
                                 const std::vector<std::int64_t>& scanned) {
        const auto from = index.begin() + first;
        // The old index was not met again: everything behind fromLine comes from the scan.
        if (resume < 0) {
            index.erase(from, index.end());
            index.insert(index.end(), scanned.begin(), scanned.end());
            return;
        }
        // The number of lines is unchanged, as with ordinary typing, so the entries are
        // overwritten in place and the long rest of the vector does not move.
        if (static_cast<std::int64_t>(scanned.size()) == last - first) {
            std::copy(scanned.begin(), scanned.end(), from);
            return;
        }
        index.insert(index.erase(from, index.begin() + last), scanned.begin(), scanned.end());
    };
    splice(m_LineStarts, fromLine + 1, resume + 1, starts);
    splice(m_LineSeparators, fromLine, resume, separators);
    m_LinesInDoc = static_cast<std::int64_t>(m_LineSeparators.size());
    m_PendingLine = fromLine + 1 + static_cast<std::int64_t>(starts.size());
    // The lines behind the scanned ones owed a shift already and now owe delta more. Without a
    // joining line there are none behind, and nothing is owed.
    m_PendingShift = resume < 0 ? 0 : owed + delta;
    return m_LinesInDoc - oldLines;
}

// ---- Undo --------------------------------------------------------------------------------------

KxEditUndo* KxEditBase::GetUndo()
{
    if (!m_pUndo) {
        m_pUndo.reset(new (std::nothrow) KxEditUndo(*this));
        if (m_pUndo) m_pUndo->SetFeedback(m_pFeedback);
    }
    return m_pUndo.get();
}

// Returns the line of the place undone and its column, or -1 if there was nothing to undo. The
// line is looked up after the undo, in the text as it then is.
std::int64_t KxEditBase::UndoEdit(std::int64_t* column)
{
    if (!m_pUndo || !m_pUndo->CanUndo()) return -1;
    const std::int64_t index = m_pUndo->Undo();
    return index < 0 ? -1 : LineFromIndex(index, column);
}

std::int64_t KxEditBase::RedoEdit(std::int64_t* column)
{
    if (!m_pUndo || !m_pUndo->CanRedo()) return -1;
    const std::int64_t index = m_pUndo->Redo();
    return index < 0 ? -1 : LineFromIndex(index, column);
}

void KxEditBase::SetNotifyUser(unsigned on)
{
    m_NotifyUser = on;
    if (GetUndo()) m_pUndo->NotifyUser(on ? 1 : 0);
}

void KxEditBase::XTrace() const
{
    kxw::Trace(QStringLiteral("EditBase: m_LinesInDoc=%Id m_CharsInDoc=%Id m_LinePos=%Id m_Line=%Id"), m_LinesInDoc,
               m_CharsInDoc, m_LinePos, m_Line);
}

void KxEditBase::ResetUndoStack()
{
    if (GetUndo()) m_pUndo->Clear(0);
}

// Records up to CloseUndoGroup are undone in one step. Without an undo object the result is 1, so
// that the edit itself goes on.
int KxEditBase::StartUndoGroup(std::int64_t expectedRecords)
{
    KxEditUndo* undo = GetUndo();
    return undo ? undo->StartGroup(expectedRecords, 0) : 1;
}

void KxEditBase::CloseUndoGroup()
{
    if (m_pUndo) m_pUndo->CloseGroup();
}

int KxEditBase::CanUndo() const
{
    return m_pUndo ? m_pUndo->CanUndo() : 0;
}

int KxEditBase::CanRedo() const
{
    return m_pUndo ? m_pUndo->CanRedo() : 0;
}

// Two sources count: m_Modified for changes without an undo record, and the undo records for the
// others.
int KxEditBase::GetModified() const
{
    return m_Modified || (m_pUndo && m_pUndo->GetModified(nullptr, 0)) ? 1 : 0;
}

void KxEditBase::SetModified(int modified)
{
    m_Modified = modified ? 1 : 0;
    // Saving clears both. Setting the state to modified touches only the flag and leaves the undo
    // records alone.
    if (!modified && m_pUndo) m_pUndo->SetModified(0, nullptr, 0);
}

// ---- Search ------------------------------------------------------------------------------------

std::int64_t KxEditBase::FindTextW(std::int64_t* line, std::int64_t* column, const char16_t* texts,
                                   const std::int64_t* ends, int count, int forward, int matchCase, int markedOnly,
                                   int joker, std::int64_t* foundLength, std::vector<std::int64_t>* positions,
                                   std::vector<std::int64_t>* lengths)
{
    KxEditSearch search(*this, Feedback(), m_NotifyUser);
    return search.Find(line, column, texts, ends, count, forward, matchCase, markedOnly, joker, foundLength, positions,
                       lengths);
}

int KxEditBase::MatchBrace(std::int64_t line, std::int64_t column, std::int64_t* range)
{
    KxEditSearch search(*this, Feedback(), m_NotifyUser);
    return search.MatchBrace(line, column, range);
}

// ---- Bulk operations ---------------------------------------------------------------------------

std::int64_t KxEditBase::ReplaceAll(std::int64_t line, std::int64_t column, const QString& search,
                                    const QString& replacement, int forward, int matchCase, int markedOnly,
                                    int withUndo, KxFeedback* progress, const int* joker,
                                    const std::function<bool(std::int64_t, std::int64_t)>* inArea)
{
    const std::int64_t ends[] = {search.size()};
    auto list = std::make_unique<KxEditReplaceList>();
    std::int64_t found =
        FindTextW(&line, &column, reinterpret_cast<const char16_t*>(search.utf16()), ends, 1, forward, matchCase,
                  markedOnly, joker ? *joker : 0, nullptr, &list->positions, &list->lengths);
    if (found > 0 && inArea) found = KeepMatches(*list, *inArea);
    if (found <= 0) return found;
    // A search backwards delivers the last match first, but ApplyReplaceList needs the places in
    // ascending order.
    if (!forward) {
        std::reverse(list->positions.begin(), list->positions.end());
        std::reverse(list->lengths.begin(), list->lengths.end());
    }
    list->replacement = replacement.toStdU16String();
    // After a stop, a forward run keeps the places done so far and leaves the others. A backward
    // one goes on to its end without further progress, see StoppedAt.
    list->keepDoneOnStop = forward != 0;
    std::int64_t former = 0;
    for (std::int64_t length : list->lengths)
        former += length;
    // The former texts stand one behind the other in a single string; the lengths tell them apart.
    // They have to be read now, while the matches are still in the text.
    list->former.resize(static_cast<size_t>(former));
    former = 0;
    for (size_t i = 0; i < list->positions.size(); ++i) {
        GetText(list->positions[i], list->former.data() + former, list->lengths[i]);
        former += list->lengths[i];
    }
    std::int64_t done = found;
    return CommitReplaceList(std::move(list), KxEditUndo::kReplaceAll, withUndo, progress, &done) ? done : -1;
}

namespace KxEditBaseNs
{
std::u16string_view Entry(const char16_t* texts, const std::int64_t* ends, std::int64_t i)
{
    // The ends are running totals: with the texts "abcde" and the ends 2 and 5, entry 0 is "ab"
    // and entry 1 is "cde".
    const std::int64_t begin = i == 0 ? 0 : ends[i - 1];
    return std::u16string_view(texts + begin, static_cast<size_t>(ends[i] - begin));
}

QString EntryText(std::u16string_view search, std::u16string_view replacement)
{
    return QString::fromUtf16(search.data(), static_cast<qsizetype>(search.size())) + QLatin1Char('|') +
           QString::fromUtf16(replacement.data(), static_cast<qsizetype>(replacement.size()));
}
} // namespace KxEditBaseNs

// Like ReplaceAll, but for several search texts at once, each with its own replacement. The search
// covers them in one go, so a replacement is not searched again for a later entry.
std::int64_t KxEditBase::ReplaceAllByTable(std::int64_t line, std::int64_t column, const char16_t* searchTexts,
                                           const std::int64_t* searchEnds, const char16_t* replacements,
                                           const std::int64_t* replacementEnds, int count, int forward,
                                           int matchCase, int joker, int markedOnly, int withUndo,
                                           KxFeedback* progress,
                                           const std::function<bool(std::int64_t, std::int64_t)>* inArea)
{
    if (count <= 0) return 0;
    auto list = std::make_unique<KxEditReplaceList>();
    std::vector<int> entries;
    KxEditSearch search(*this, Feedback(), m_NotifyUser);
    search.FindAll(line, column, searchTexts, searchEnds, count, forward, matchCase, markedOnly, joker,
                   list->positions, list->lengths, entries);
    if (inArea) KeepMatches(*list, *inArea, &entries);
    // The entries found are shown before the text is changed, so a stop here returns 0 with
    // nothing replaced.
    for (const int entry : entries) {
        if (!progress) break;
        const QString shown = KxEditBaseNs::EntryText(KxEditBaseNs::Entry(searchTexts, searchEnds, entry),
                                                      KxEditBaseNs::Entry(replacements, replacementEnds, entry));
        if (progress->Progress(shown)) continue;
        progress->EndProgress();
        return 0;
    }
    if (list->positions.empty()) return 0;
    if (!forward) {
        std::reverse(list->positions.begin(), list->positions.end());
        std::reverse(list->lengths.begin(), list->lengths.end());
        // entries tells for each match which table row it came from and must stay in step with
        // positions and lengths, when turned round as well as when filtered.
        std::reverse(entries.begin(), entries.end());
    }
    std::int64_t former = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The replacements are strung together, and replacementEnds marks where the one for each
        // place ends. ReplaceAll leaves the ends empty, as there a single replacement serves all
        // places.
        list->replacement += KxEditBaseNs::Entry(replacements, replacementEnds, entries[i]);
        list->replacementEnds.push_back(static_cast<std::int64_t>(list->replacement.size()));
        former += list->lengths[i];
    }
    list->former.resize(static_cast<size_t>(former));
    former = 0;
    for (size_t i = 0; i < list->positions.size(); ++i) {
        GetText(list->positions[i], list->former.data() + former, list->lengths[i]);
        former += list->lengths[i];
    }
    list->keepDoneOnStop = forward != 0;
    auto found = static_cast<std::int64_t>(list->positions.size());
    const bool applied = CommitReplaceList(std::move(list), KxEditUndo::kReplaceAll, withUndo, progress, &found);
    if (progress) progress->EndProgress();
    if (!applied) return -1;
    return found;
}

// Moves the accepted matches to the front in their order and cuts the rest off. It has to run
// before the former texts are collected, as those are not filtered.
std::int64_t KxEditBase::KeepMatches(KxEditReplaceList& list,
                                     const std::function<bool(std::int64_t, std::int64_t)>& keep,
                                     std::vector<int>* entries)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.positions.size(); ++i) {
        if (!keep(list.positions[i], list.lengths[i])) continue;
        list.positions[kept] = list.positions[i];
        list.lengths[kept] = list.lengths[i];
        if (entries) (*entries)[kept] = (*entries)[i];
        ++kept;
    }
    list.positions.resize(kept);
    list.lengths.resize(kept);
    if (entries) entries->resize(kept);
    return static_cast<std::int64_t>(kept);
}

namespace KxEditBaseNs
{
/// The progress of applying a replacement list at place i (every 4096th place): after a stop nothing more is
/// reported, and a list that keeps what is done keeps the places up to this one (true: the others stay as
/// they are).
bool StoppedAt(KxEditReplaceList& list, size_t i, int forward, KxFeedback** progress, size_t* n)
{
    // Tested at places 0, 4096, 8192 and so on. Place i has been applied already when this is
    // called, hence the i + 1 places kept below.
    if (!*progress || (i & 0xFFF) != 0 ||
        (*progress)->Progress(100.0 * static_cast<double>(i) / static_cast<double>(*n)))
        return false;
    *progress = nullptr;
    if (!forward || !list.keepDoneOnStop) return false;
    list.KeepFirst(i + 1);
    *n = i + 1;
    return true;
}
} // namespace KxEditBaseNs

// The short way for replacements of the same length without line ends or form feeds: the
// characters are written over, and line index, marks and form feeds stay valid. All places are
// tested before the first is written, so false means that the text is unchanged and the general
// way can be taken.
bool KxEditBase::OverwriteReplaceList(KxEditReplaceList& list, int forward, KxFeedback* progress)
{
    const auto plain = [](std::u16string_view chars) {
        return std::none_of(chars.begin(), chars.end(), [](char16_t c) { return c == u'\r' || c == u'\n' || c == 12; });
    };
    size_t n = list.positions.size();
    std::int64_t formerAt = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::u16string_view replacement = list.Replacement(i);
        const auto former = std::u16string_view(list.former).substr(size_t(formerAt), size_t(list.lengths[i]));
        if (std::int64_t(replacement.size()) != list.lengths[i] || !plain(replacement) || !plain(former)) return false;
        formerAt += list.lengths[i];
    }
    formerAt = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::u16string_view put =
            forward ? list.Replacement(i)
                    : std::u16string_view(list.former).substr(size_t(formerAt), size_t(list.lengths[i]));
        // Backwards the same positions are right too, because equal lengths shift nothing.
        SetText(list.positions[i], put.data(), std::int64_t(put.size()));
        formerAt += list.lengths[i];
        if (KxEditBaseNs::StoppedAt(list, i, forward, &progress, &n)) break;
    }
    m_Color.Fit(m_LinesInDoc, true);
    if (forward) list.dropped = KxEditDroppedMarks();
    return true;
}

// Applies a list forwards, or backwards for undo, by building the changed middle part anew; this
// takes one pass, however many places there are. The positions must be ascending and count in the
// text before the replacement. The old elements stay until the new ones are complete, so -1 on a
// lack of memory or room leaves the text as it was.
std::int64_t KxEditBase::ApplyReplaceList(KxEditReplaceList& list, int forward, KxFeedback* progress)
{
    if (!list.positions.empty() && OverwriteReplaceList(list, forward, progress)) return list.positions.front();
    // Places in the present text and what goes there: forwards the matches and the replacement; backwards
    // the replacements where they stand now and the former texts.
    size_t n = list.positions.size();
    std::int64_t grow = 0;
    for (size_t i = 0; i < n; ++i)
        grow += static_cast<std::int64_t>(list.Replacement(i).size()) - list.lengths[i];
    if (!forward) grow = -grow;
    if (m_CharsInDoc + grow > m_MaxChars) {
        Feedback().Ask(KxEditBaseNs::kModule, 0, 1090, 1, KxEditBaseNs::Text(KxEditBaseNs::kTooManyChars), m_MaxChars);
        return -1;
    }
    // The text before the first place stays: its full elements are kept as they are, its lines are not indexed
    // again (from the line before the place's, whose line end an edit right behind it may join).
    const std::int64_t first = n > 0 ? list.positions.front() : m_CharsInDoc;
    const std::int64_t unchangedLines = std::max<std::int64_t>(0, LineFromIndex(first) - 1);
    const size_t kept = FullElementsBefore(first);
    const std::int64_t keptChars = static_cast<std::int64_t>(kept) * kBlockChars;
    // The lines are scanned as the text is put together, while its characters are at hand.
    LineScan scan = StartLineScan(unchangedLines, keptChars);
    // The scan goes on where StartLineScan stopped: at the end of the kept elements, or at the
    // line's start if that lies behind them.
    std::int64_t scanned = std::max(scan.starts.front(), keptChars);
    size_t scanElement = 0;
    std::int64_t scanElementStart = keptChars;
    std::vector<Element> text;
    const auto scanBuilt = [&]() {
        for (; scanElement < text.size(); ++scanElement) {
            // Scans what has been added since the last call. The last element can still grow, so
            // the loop stays at it and scanned remembers how far it has been read.
            const Element& element = text[scanElement];
            const std::int64_t end = scanElementStart + element.nChars;
            if (scanned < end)
                scan.Scan(element.pText.get() + (scanned - scanElementStart), end - scanned, scanned);
            scanned = std::max(scanned, end);
            if (element.nChars < kBlockChars) break; // the last element may take more characters
            scanElementStart = end;
        }
    };
    auto emitOld = [&](std::int64_t from, std::int64_t count) {
        return AppendToElements(text, count, [this, &from](char16_t* at, std::int64_t k) {
            GetText(from, at, k);
            from += k;
        });
    };
    auto emitNew = [&](const char16_t* chars, std::int64_t count) {
        return AppendToElements(text, count, [&chars](char16_t* at, std::int64_t k) {
            std::memcpy(at, chars, static_cast<size_t>(k) * sizeof(char16_t));
            chars += k;
        });
    };
    std::int64_t cursor = keptChars;
    std::int64_t shift = 0;
    std::int64_t formerAt = 0;
    std::int64_t applied = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::u16string_view replacement = list.Replacement(i);
        const auto replacementLength = static_cast<std::int64_t>(replacement.size());
        const std::int64_t length = list.lengths[i];
        // Going back, the places have moved by what the replacements before them added. With
        // places 2 and 6, lengths of 1 and the replacement "xyz", the second one now stands at 6 +
        // 2 = 8; there 3 characters go and 1 comes back.
        const std::int64_t at = forward ? list.positions[i] : list.positions[i] + shift;
        const std::int64_t replaced = forward ? length : replacementLength;
        const char16_t* put = forward ? replacement.data() : list.former.data() + formerAt;
        const std::int64_t putLength = forward ? replacementLength : length;
        // First the unchanged text since the last place, then what goes in; the cursor afterwards
        // passes over what is replaced.
        if (!emitOld(cursor, at - cursor) || !emitNew(put, putLength)) return -1;
        cursor = at + replaced;
        applied += putLength - replaced;
        if (text.size() > scanElement + 1) scanBuilt(); // an element was filled: its lines while it is at hand
        shift += replacementLength - length;
        formerAt += length;
        if (KxEditBaseNs::StoppedAt(list, i, forward, &progress, &n)) break;
    }
    // Behind the last place the rest of its element is copied, the elements after it are kept as they are.
    const std::int64_t rebuiltEnd = cursor;
    const size_t last = SeekElement(std::min(cursor, std::max<std::int64_t>(m_CharsInDoc - 1, 0)));
    const std::int64_t lastEnd = std::max(cursor, ElementStart(last) + m_Elements[last].nChars);
    if (!emitOld(cursor, lastEnd - cursor)) return -1;
    // If the whole text has gone, one empty element keeps the chain from being empty.
    if (kept == 0 && text.empty() && last + 1 == m_Elements.size()) {
        Element empty;
        if (!NewElement(empty, kBlockChars)) return -1;
        empty.nChars = 0;
        text.push_back(std::move(empty));
    }
    // Takes in what the last copy added. From here to the exchange of the elements, the line index
    // still describes the old text, which the line lookups and TailOfIndex below need.
    scanBuilt();
    // The lines after a match move by the line ends the replacement brings in or takes out.
    const char16_t separator = m_EolText[0];
    const auto separators = [separator](const char16_t* chars, std::int64_t count) {
        return static_cast<std::int64_t>(std::count(chars, chars + count, separator));
    };
    std::vector<std::pair<std::int64_t, std::int64_t>> moves;
    shift = 0;
    formerAt = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::u16string_view replacement = list.Replacement(i);
        const auto replacementLength = static_cast<std::int64_t>(replacement.size());
        const std::int64_t inReplacement = separators(replacement.data(), replacementLength);
        const std::int64_t inFormer = separators(list.former.data() + formerAt, list.lengths[i]);
        const std::int64_t delta = forward ? inReplacement - inFormer : inFormer - inReplacement;
        if (delta != 0) {
            // The marks follow from the line after the match's last line, as for a single replacement.
            const std::int64_t at = list.positions[i] + (forward ? 0 : shift);
            std::int64_t firstColumn = 0;
            LineFromIndex(at, &firstColumn);
            std::int64_t lastColumn = 0;
            const std::int64_t lastLine = EditEndLine(at + (forward ? list.lengths[i] : replacementLength), &lastColumn);
            moves.emplace_back((firstColumn || lastColumn) ? lastLine + 1 : lastLine, delta);
        }
        shift += replacementLength - list.lengths[i];
        formerAt += list.lengths[i];
    }
    const IndexTail tail = TailOfIndex(rebuiltEnd, applied);
    // Counted while text holds only the rebuilt middle part. The kept elements are put in front of
    // it just below, and the ones from this index on have not been scanned.
    const size_t firstUnscanned = kept + text.size();
    text.insert(text.begin(), std::make_move_iterator(m_Elements.begin()),
                std::make_move_iterator(m_Elements.begin() + static_cast<std::ptrdiff_t>(kept)));
    text.insert(text.end(), std::make_move_iterator(m_Elements.begin() + static_cast<std::ptrdiff_t>(last) + 1),
                std::make_move_iterator(m_Elements.end()));
    m_Elements = std::move(text);
    InstallLineScan(unchangedLines, scan, tail, firstUnscanned);
    m_Color.Fit(m_LinesInDoc, true);
    if (forward) {
        list.dropped = KxEditDroppedMarks();
        // Marks that will be lost are noted before the marks are moved, so that the way back can
        // restore them with RestoreDropped.
        m_Marks.CollectDropped(moves, list.dropped);
    }
    m_Marks.FitLineMarks(m_LinesInDoc);
    if (!moves.empty()) m_Marks.MoveLines(moves, m_LinesInDoc);
    if (!forward) m_Marks.RestoreDropped(list.dropped);
    // Without a form feed before the edit and none put in, there is none after it: the table stays empty and the
    // text is not read once more for it.
    const std::u16string_view putChars = forward ? std::u16string_view(list.replacement) : list.former;
    if (!m_Marks.GetFFTable().empty() || putChars.find(char16_t(12)) != std::u16string_view::npos) BuildFFTable();
    return n > 0 ? list.positions.front() : -1;
}

namespace KxEditBaseNs
{
// Changes the case of A to Z and of the Latin-1 letters from 192 to 222, whose small forms lie 32
// higher: 196 becomes 228 and back. Other characters, such as 223 or 255 when capitals are wanted,
// stay as they are.
char16_t CaseOf(char16_t c, int lower)
{
    if (lower) return (c >= u'A' && c <= u'Z') || (c >= 192 && c <= 222) ? static_cast<char16_t>(c + 32) : c;
    return (c >= u'a' && c <= u'z') || (c >= 224 && c <= 254) ? static_cast<char16_t>(c - 32) : c;
}
} // namespace KxEditBaseNs

// Calls take for each character of a scope. A stream or the whole text is passed through including
// the line ends; the other modes visit only the text of the lines, limited to the columns for a
// block and to marked lines for the marked modes. take must not change the text's length, as the
// places are worked out beforehand.
void KxEditBase::WalkScope(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                           std::int64_t lastColumn, const std::function<void(std::int64_t, char16_t)>& take)
{
    if (mode == kScopeAll || mode == kScopeStream) {
        const std::int64_t from = mode == kScopeAll ? 0 : LineStart(firstLine) + firstColumn;
        const std::int64_t to =
            mode == kScopeAll ? m_CharsInDoc : std::min(m_CharsInDoc, LineStart(lastLine) + lastColumn);
        for (std::int64_t i = from; i < to; ++i)
            take(i, CharAt(i));
        return;
    }
    for (std::int64_t line = std::max<std::int64_t>(0, firstLine); line <= std::min(lastLine, m_LinesInDoc); ++line) {
        if ((mode == kScopeMarked || mode == kScopeMarkedBlock) && !m_Marks.GetLineMark(line)) continue;
        const LineInfo info = Line(line);
        const std::int64_t begin = mode == kScopeMarked ? 0 : std::max<std::int64_t>(0, firstColumn);
        const std::int64_t end = mode == kScopeMarked ? info.length : std::min(info.length, lastColumn);
        for (std::int64_t column = begin; column < end; ++column)
            take(info.start + column, CharAt(info.start + column));
    }
}

void KxEditBase::NothingDone(KxFeedback* progress)
{
    if (!progress) return;
    progress->Ask(KxEditBaseNs::kModule, 0, 1050, 0, kxframework::Text(1004));
}

// Applies a list of single characters and records it for undo. The list must not be empty, as its
// first place is used; LowerUpper and RemoveZeros return before with an empty one. The line
// numbers are the same before and after, since the text keeps its length.
void KxEditBase::CommitPositions(std::unique_ptr<KxEditPositionList> list, unsigned kind, int withUndo)
{
    ApplyPositions(kind, list->positions, list->flag);
    KxEditUndo* undo = withUndo ? GetUndo() : nullptr;
    if (!undo) {
        m_Modified = 1;
        return;
    }
    std::vector<std::int64_t> traced;
    if (m_TraceEdit)
        for (std::int64_t at : list->positions) {
            const std::int64_t line = LineFromIndex(at);
            // The places are ascending, so comparing with the last line noted is enough to take
            // each line once. Lines that were marked before are left out, so that undoing leaves
            // them marked.
            if (!m_Marks.GetLineMark(line) && (traced.empty() || traced.back() < line)) traced.push_back(line);
        }
    // Read before the list is given away two lines below.
    const auto first = static_cast<std::uint64_t>(list->positions.front());
    if (!traced.empty()) undo->StartGroup(static_cast<std::int64_t>(traced.size()) + 1, 0);
    undo->SavePositions(list.release(), kind);
    SaveTrace(first, traced);
}

void KxEditBase::SaveTrace(std::uint64_t pos, const std::vector<std::int64_t>& traced)
{
    // The group is opened by the caller before the edit's own record when there are traced lines.
    if (traced.empty()) return;
    for (std::int64_t line : traced)
        m_pUndo->SaveRecord(pos, line, 0, nullptr, KxEditUndo::kTrace);
    m_pUndo->CloseGroup();
    for (std::int64_t line : traced)
        m_Marks.SetLineMark(line, 1);
}

// The flag alone decides what is written: for the change of case, capitals or small letters;
// otherwise a blank or a "0". Since only characters that really change are listed, the same places
// with the opposite flag give the former text back.
void KxEditBase::ApplyPositions(unsigned kind, const std::vector<std::int64_t>& positions, int flag)
{
    for (std::int64_t at : positions) {
        char16_t c = CharAt(at);
        if (kind == KxEditUndo::kChangeCase)
            c = KxEditBaseNs::CaseOf(c, flag);
        else
            c = flag ? u' ' : u'0';
        SetText(at, &c, 1);
    }
}

int KxEditBase::LowerUpper(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                           std::int64_t lastColumn, int lower, int withUndo, KxFeedback* progress)
{
    auto list = std::make_unique<KxEditPositionList>();
    list->flag = lower ? 1 : 0;
    WalkScope(mode, firstLine, firstColumn, lastLine, lastColumn, [&](std::int64_t at, char16_t c) {
        const char16_t converted = KxEditBaseNs::CaseOf(c, lower);
        if (converted == c) return;
        // Some letters have no counterpart in the DOS code page. These keep their case, so that
        // the text can still be written in its encoding.
        if (m_Encoding == KxEncDos) {
            int missing = 0;
            GetCodePageCodePoint(converted, KxEncDos, kWcNoBestFitChars, nullptr, &missing);
            if (missing) return;
        }
        list->positions.push_back(at);
    });
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    CommitPositions(std::move(list), KxEditUndo::kChangeCase, withUndo);
    return 1;
}

// Works on the run of blanks and zeros from the first column on and stops at the first other
// character of a line: zerosToBlanks makes "0012" into two blanks and "12", and the other way
// round the blanks become zeros. A last column of 0 or less means the line's end.
int KxEditBase::RemoveZeros(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                            std::int64_t lastColumn, int zerosToBlanks, int withUndo, KxFeedback* progress)
{
    auto list = std::make_unique<KxEditPositionList>();
    list->flag = zerosToBlanks ? 1 : 0;
    const bool marked = mode == kScopeMarked || mode == kScopeMarkedBlock;
    for (std::int64_t line = std::max<std::int64_t>(0, firstLine); line <= std::min(lastLine, m_LinesInDoc); ++line) {
        if (marked && !m_Marks.GetLineMark(line)) continue;
        const LineInfo info = Line(line);
        const std::int64_t end = lastColumn > 0 ? std::min(info.length, lastColumn) : info.length;
        for (std::int64_t column = std::max<std::int64_t>(0, firstColumn); column < end; ++column) {
            const char16_t c = CharAt(info.start + column);
            if (c != u' ' && c != u'0') break;
            if (c == (zerosToBlanks ? u'0' : u' ')) list->positions.push_back(info.start + column);
        }
    }
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    CommitPositions(std::move(list), KxEditUndo::kZerosBlanks, withUndo);
    return 1;
}

// Replaces line ends by a character, or removes them if it is negative, and so joins lines. The
// last line of the text has no line end and is skipped, but its mark is still looked at.
int KxEditBase::EolToChar(int mode, std::int64_t firstLine, std::int64_t lastLine, int kind, int character,
                          int withUndo, KxFeedback* progress)
{
    auto list = std::make_unique<KxEditReplaceList>();
    if (character >= 0) list->replacement.assign(1, static_cast<char16_t>(character));
    lastLine = std::min(lastLine, m_LinesInDoc);
    bool markedSeen = false;
    for (std::int64_t line = std::max<std::int64_t>(0, firstLine); line <= lastLine; ++line) {
        const bool marked = m_Marks.GetLineMark(line) != 0;
        markedSeen = markedSeen || marked;
        if (line == m_LinesInDoc) continue;
        bool take = true;
        if (kind == 2) take = line < lastLine && !m_Marks.GetLineMark(line + 1) && markedSeen;
        if (mode == kScopeMarked) take = take && marked;
        if (!take) continue;
        const LineInfo info = Line(line);
        // The length is taken per line, since a line end can have more or fewer characters than
        // the text's own type; the former characters are kept for undo.
        list->positions.push_back(info.start + info.length);
        list->lengths.push_back(info.eolLength);
        std::u16string eol(static_cast<size_t>(info.eolLength), u'\0');
        GetText(info.start + info.length, eol.data(), info.eolLength);
        list->former += eol;
    }
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    return CommitReplaceList(std::move(list), KxEditUndo::kLineEndsToChar, withUndo, progress) ? 1 : 0;
}

// Copies the rectangle to block if wanted and deletes it if deleteFlag is set. The copy comes
// first, as it reads the text that then goes. Lines that end at or before the column have nothing
// to delete; longer ones lose at most width characters.
int KxEditBase::DeleteColumn(std::int64_t firstLine, std::int64_t column, std::int64_t lineCount, std::int64_t width,
                             std::u16string* block, int deleteFlag, int withUndo, KxFeedback* progress)
{
    if (block) {
        block->assign(static_cast<size_t>(GetColumnText(firstLine, column, lineCount, width, nullptr, 1, nullptr, 0)),
                      u'\0');
        GetColumnText(firstLine, column, lineCount, width, block->data(), 1, nullptr, 0);
    }
    if (!deleteFlag) return 1;
    auto list = std::make_unique<KxEditReplaceList>();
    for (std::int64_t line = std::max<std::int64_t>(0, firstLine); line < firstLine + lineCount && line <= m_LinesInDoc;
         ++line) {
        const LineInfo info = Line(line);
        if (info.length <= column) continue;
        const std::int64_t length = std::min(column + width, info.length) - column;
        list->positions.push_back(info.start + column);
        list->lengths.push_back(length);
        std::u16string gone(static_cast<size_t>(length), u'\0');
        GetText(info.start + column, gone.data(), length);
        list->former += gone;
    }
    if (list->positions.empty()) return 1;
    return CommitReplaceList(std::move(list), KxEditUndo::kDeleteColumn, withUndo, progress) ? 1 : 0;
}

// Inserts a block laid out as GetColumnText makes it without plain. With replace the old rectangle
// is deleted first; the undo group makes both one step. Lines too short to reach the column are
// left out, they are not padded.
int KxEditBase::InsertColumn(std::int64_t firstLine, std::int64_t column, std::int64_t lineCount, std::int64_t width,
                             const char16_t* block, int withUndo, int replace, KxFeedback* progress)
{
    if (width <= 0) return 1;
    if (withUndo && !StartUndoGroup(2)) return 0;
    int result = replace ? DeleteColumn(firstLine, column, lineCount, width, nullptr, 1, withUndo, progress) : 1;
    auto list = std::make_unique<KxEditReplaceList>();
    for (std::int64_t row = 0; result && row < lineCount && firstLine + row <= m_LinesInDoc; ++row) {
        const LineInfo info = Line(firstLine + row);
        if (info.length < column) continue;
        // Row 2 of a block of width 10 begins at 25 + 2 * 12 = 49: the header, then rows with
        // their CR LF. A zero ends the row's text early.
        const char16_t* segment = block + 25 + row * (width + 2);
        const std::int64_t length = std::find(segment, segment + width, u'\0') - segment;
        list->positions.push_back(info.start + column);
        list->lengths.push_back(0);
        list->replacement.append(segment, static_cast<size_t>(length));
        // Rows can differ in length, so each place gets the end of its own piece.
        list->replacementEnds.push_back(static_cast<std::int64_t>(list->replacement.size()));
    }
    if (result && !list->positions.empty()) {
        result = CommitReplaceList(std::move(list), KxEditUndo::kInsertColumn, withUndo, progress) ? 1 : 0;
    }
    if (withUndo) CloseUndoGroup();
    return result;
}

// Replaces tabs by the blanks up to their next stop. widths are distances whose last one repeats,
// so it must be above 0, or the stop would no longer advance. For "ab", tab, "c" with width 4 the
// tab stands at display column 2 and becomes two blanks.
int KxEditBase::TabToBlank(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                           std::int64_t lastColumn, const int* widths, int widthCount, int withUndo,
                           KxFeedback* progress)
{
    if (widthCount <= 0) return 0;
    auto list = std::make_unique<KxEditReplaceList>();
    const bool whole = mode == kScopeAll;
    const std::int64_t from = mode == kScopeStream ? LineStart(firstLine) + firstColumn : 0;
    const std::int64_t to = mode == kScopeStream ? LineStart(lastLine) + lastColumn : m_CharsInDoc;
    for (std::int64_t line = whole ? 0 : std::max<std::int64_t>(0, firstLine);
         line <= (whole ? m_LinesInDoc : std::min(lastLine, m_LinesInDoc)); ++line) {
        if (mode == kScopeMarked && !m_Marks.GetLineMark(line)) continue;
        const LineInfo info = Line(line);
        std::int64_t display = 0;
        std::int64_t stop = widths[0];
        int next = 1;
        for (std::int64_t column = 0; column < info.length; ++column) {
            while (stop <= display)
                stop += widths[std::min(next++, widthCount - 1)];
            const std::int64_t at = info.start + column;
            if (CharAt(at) != 9) {
                ++display;
                continue;
            }
            // Tabs outside the scope are not replaced, but still move the display column,
            // otherwise the ones behind them would get the wrong number of blanks.
            const bool inScope =
                mode == kScopeBlock ? column >= firstColumn && column < lastColumn : at >= from && at < to;
            if (inScope) {
                list->positions.push_back(at);
                list->lengths.push_back(1);
                list->former += u'\t';
                list->replacement.append(static_cast<size_t>(stop - display), u' ');
                list->replacementEnds.push_back(static_cast<std::int64_t>(list->replacement.size()));
            }
            display = stop;
        }
    }
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    return CommitReplaceList(std::move(list), KxEditUndo::kTabsToBlanks, withUndo, progress) ? 1 : 0;
}

// Replaces runs of at least two blanks that end at a tab stop by a tab, so that the text behind
// keeps its display column. In "a", three blanks, "b" with width 4 the run from column 1 reaches
// display column 4 and becomes one tab. No ends are set in the list, as the single tab serves for
// all places.
int KxEditBase::BlankToTab(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                           std::int64_t lastColumn, int width, int withUndo, KxFeedback* progress)
{
    if (width <= 0) return 0;
    auto list = std::make_unique<KxEditReplaceList>();
    list->replacement = u"\t";
    const bool whole = mode == kScopeAll;
    for (std::int64_t line = whole ? 0 : std::max<std::int64_t>(0, firstLine);
         line <= (whole ? m_LinesInDoc : std::min(lastLine, m_LinesInDoc)); ++line) {
        if (mode == kScopeMarked && !m_Marks.GetLineMark(line)) continue;
        const LineInfo info = Line(line);
        const bool limitFirst = mode == kScopeBlock || (mode == kScopeStream && line == firstLine);
        const bool limitLast = mode == kScopeBlock || (mode == kScopeStream && line == lastLine);
        const std::int64_t begin = limitFirst ? firstColumn : 0;
        const std::int64_t end = limitLast ? std::min(info.length, lastColumn) : info.length;
        if (end < begin + width) continue;
        std::int64_t display = 0;
        std::int64_t runStart = -1;
        // Begins at column 0 even for a limited scope, because the display column depends on all
        // that comes before in the line.
        for (std::int64_t column = 0; column < end; ++column) {
            const char16_t c = CharAt(info.start + column);
            if (c == 9) {
                display = (display / width + 1) * width;
                runStart = -1;
                continue;
            }
            if (c == u' ') {
                if (runStart < 0) runStart = column;
            } else {
                runStart = -1;
            }
            ++display;
            if (display % width != 0 || runStart < 0) continue;
            const std::int64_t run = column + 1 - runStart;
            if (run >= 2 && display >= begin && runStart >= begin) {
                list->positions.push_back(info.start + runStart);
                list->lengths.push_back(run);
                list->former.append(static_cast<size_t>(run), u' ');
            }
            // A run is closed at each stop, so a longer stretch of blanks becomes one tab per
            // stop; a single blank in front of a stop stays a blank.
            runStart = -1;
        }
    }
    if (list->positions.empty()) {
        NothingDone(progress);
        return 1;
    }
    return CommitReplaceList(std::move(list), KxEditUndo::kBlanksToTabs, withUndo, progress) ? 1 : 0;
}
