/*
 * Splits a line into tokens and turns them into colour areas. PrepareTables has to run first,
 * because matching reads only the prepared copies and tables. GetTextLineColors calls Parse again
 * and again until the line ends and passes each result to AddColorArea. A state word links the
 * calls: its low bits go back to the caller and serve as previousState for the next line, while
 * the higher flags matter within one line only.
 */
#include "editor/SynColor.h"

#include "editor/KxColorMethod.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace SynColorNames
{
// These three flags survive the mask 15 on return. A line that closes a carried comment answers 4;
// if it then opens another it answers 1, because a block start clears kClosed.
constexpr unsigned kOpened = 1;
constexpr unsigned kCarried = 2;
constexpr unsigned kClosed = 4;
// The flags from here on lie above the mask 15, so an open string or a line comment ends with its
// line.
constexpr unsigned kLineComment = 0x20;
constexpr unsigned kKeyword = 0x40;
constexpr unsigned kLine1 = 0x80;
constexpr unsigned kHighlight = 0x100;
constexpr unsigned kSingleOpen = 0x200;
constexpr unsigned kSingleClosed = 0x400;
constexpr unsigned kDoubleOpen = 0x800;
constexpr unsigned kDoubleClosed = 0x1000;
constexpr unsigned kInBlock = kOpened | kCarried;
constexpr unsigned kInString = kSingleOpen | kDoubleOpen;
// Once one of these is set, the rest of the line has a single colour and Parse looks for no
// further token.
constexpr unsigned kHighlighted = kLineComment | kLine1 | kHighlight;

// Matching compares plain code units, so tokens are upper-cased here to meet a line that the
// caller has upper-cased as well.
std::u16string Prepared(const QString& text, bool caseSensitive)
{
    QString copy = text;
    if (!caseSensitive) ToUpper(copy);
    return copy.toStdU16String();
}

/// The token stands at the position and fits before the line's end (an empty token never stands).
bool StandsAt(const std::u16string& token, const char16_t* text, std::int64_t length, std::int64_t position)
{
    const auto n = static_cast<std::int64_t>(token.size());
    return n > 0 && position + n <= length && std::equal(token.begin(), token.end(), text + position);
}

/// Keyword against the text: < 0 when the keyword sorts before it, 0 when it stands there, > 0 after it.
int CompareKeyword(const std::u16string& keyword, const char16_t* text, std::int64_t remaining)
{
    // "END" against "ENDIF" gives 0, against a remaining "EN" it gives 1, and "ELSE" against "END"
    // gives -1 because L sorts before N.
    const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(keyword.size()), remaining);
    for (std::int64_t i = 0; i < n; ++i)
        if (keyword[static_cast<size_t>(i)] != text[i]) return keyword[static_cast<size_t>(i)] < text[i] ? -1 : 1;
    return static_cast<std::int64_t>(keyword.size()) <= remaining ? 0 : 1;
}

bool IsWord(const KxColorMethod& method, char16_t c)
{
    // The table has 65536 entries, so any UTF-16 code unit is a valid index.
    return method.m_WordChars[c] != 0;
}

/// A found keyword is refused where a word character joins it on either side.
bool KeywordStandsAlone(const KxColorMethod& method, const char16_t* text, std::int64_t length,
                        std::int64_t position, const std::u16string& keyword)
{
    // An edge is tested only if the keyword itself has a word character there: "IF" is refused in
    // "XIF", but "#IF" stands in "X#IF" because # is no word character.
    if (position > 0 && IsWord(method, keyword.front()) && IsWord(method, text[position - 1])) return false;
    const std::int64_t end = position + static_cast<std::int64_t>(keyword.size());
    return !(end < length && IsWord(method, keyword.back()) && IsWord(method, text[end]));
}

bool ToggleQuote(const KxColorMethod& method, char16_t c, unsigned& state, SynColor::Token& token)
{
    if (!method.m_QuotesOn || (state & kInBlock)) return false;
    unsigned open = 0, closed = 0, other = 0;
    if (c == u'\'') {
        open = kSingleOpen, closed = kSingleClosed, other = kDoubleOpen;
    } else if (c == u'"') {
        open = kDoubleOpen, closed = kDoubleClosed, other = kSingleOpen;
    } else {
        return false;
    }
    // Inside a string the other kind of quote is plain text: in 'a"b' the double quote changes
    // nothing and the second single quote closes.
    if (state & other) return false;
    if (state & open) {
        state = (state & ~open) | closed;
        token = SynColor::Token::QuoteClosed;
    } else {
        state = (state & ~closed) | open;
        token = SynColor::Token::QuoteOpened;
    }
    return true;
}

bool MatchBlock(const KxColorMethod& method, const char16_t* text, std::int64_t length, std::int64_t position,
                unsigned& state, SynColor::Token& token, std::int64_t& size)
{
    // Delimiters inside a string, or after a line comment, Line1 or highlight, are plain text.
    if (!method.m_BlockOn || (state & (kInString | kHighlighted))) return false;
    if (StandsAt(method.m_PrepBlockStart, text, length, position)) {
        // A start inside an open comment sets the same flag again. There is no depth count, so the
        // first end closes the comment however many starts came before it.
        state = (state & ~kClosed) | kOpened;
        token = SynColor::Token::BlockStart;
        size = static_cast<std::int64_t>(method.m_PrepBlockStart.size());
        return true;
    }
    if (StandsAt(method.m_PrepBlockEnd, text, length, position)) {
        // Both flags go, since the comment may have been opened on this line or carried in from an
        // earlier one.
        state = (state & ~kInBlock) | kClosed;
        token = SynColor::Token::BlockEnd;
        size = static_cast<std::int64_t>(method.m_PrepBlockEnd.size());
        return true;
    }
    return false;
}

bool MatchHighlight(const KxColorMethod& method, const char16_t* text, std::int64_t length, std::int64_t position,
                    unsigned state, std::uint32_t& color, std::int64_t& size)
{
    if (state & (kInString | kInBlock)) return false;
    for (size_t i = 0; i < method.m_PrepHighlights.size(); ++i) {
        // Columns count from 1 and positions from 0, so an entry for column 7 is tested at
        // position 6. The first entry that fits wins.
        if (position + 1 != method.m_PrepHighlights[i].column) continue;
        const std::u16string& token = method.m_PrepHighlightTexts[i];
        // An entry without text matches by its column alone and yields size 0; the kHighlight flag
        // set by Parse then keeps the scan from meeting it again.
        if (!token.empty() && !StandsAt(token, text, length, position)) continue;
        color = method.m_PrepHighlights[i].color;
        size = static_cast<std::int64_t>(token.size());
        return true;
    }
    return false;
}
} // namespace SynColorNames

void SynColor::PrepareTables(KxColorMethod& method)
{
    const bool exact = method.m_CaseSensitive != 0;
    // Assigning afresh drops the marks of earlier keywords, so the function can be run again after
    // a change.
    method.m_WordChars.assign(65536, 0);
    method.m_KeywordFirst.assign(65536, 0);
    // Adding 32 to a capital gives its small letter, 'A' 65 to 'a' 97. Letters A to Z in both
    // cases and the underscore count as word characters; digits and umlauts do not.
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        method.m_WordChars[c] = method.m_WordChars[c + 32] = 1;
    method.m_WordChars[u'_'] = 1;
    method.m_PrepKeywords.clear();
    for (const QString& keyword : method.m_Keywords) {
        std::u16string prepared = SynColorNames::Prepared(keyword, exact);
        // The first-character table lets FindKeyword turn down most positions with one read.
        // Keywords that begin with a control character get no mark and are therefore never found.
        if (!prepared.empty() && prepared.front() > 31) method.m_KeywordFirst[prepared.front()] = 1;
        method.m_PrepKeywords.push_back(std::move(prepared));
    }
    method.m_PrepLine1 = SynColorNames::Prepared(method.m_Line1Text, exact);
    // m_PrepHighlights and m_PrepHighlightTexts run in parallel by index, so both must be rebuilt
    // together.
    method.m_PrepHighlights = method.m_Highlights;
    method.m_PrepHighlightTexts.clear();
    std::int64_t longest = 0;
    for (const tagLINEHIGHLIGHT& entry : method.m_Highlights) {
        method.m_PrepHighlightTexts.push_back(SynColorNames::Prepared(entry.text, exact));
        longest = std::max<std::int64_t>(longest, entry.text.size());
    }
    method.m_PrepBlockStart = SynColorNames::Prepared(method.m_BlockStart, exact);
    method.m_PrepBlockEnd = SynColorNames::Prepared(method.m_BlockEnd, exact);
    method.m_PrepComment = SynColorNames::Prepared(method.m_CommentStart, exact);
    // Keywords are not part of this maximum; it covers highlights, Line1, the block delimiters and
    // the line comment.
    method.m_MaxTokenLength = std::max<std::int64_t>({longest, static_cast<std::int64_t>(method.m_PrepLine1.size()),
                                                      static_cast<std::int64_t>(method.m_PrepBlockStart.size()),
                                                      static_cast<std::int64_t>(method.m_PrepBlockEnd.size()),
                                                      static_cast<std::int64_t>(method.m_PrepComment.size())});
    // FindKeyword bisects this list, so it must be sorted by code unit. Without case sensitivity
    // "if" and "If" both became "IF" and shrink to one entry.
    std::sort(method.m_PrepKeywords.begin(), method.m_PrepKeywords.end());
    method.m_PrepKeywords.erase(std::unique(method.m_PrepKeywords.begin(), method.m_PrepKeywords.end()),
                                method.m_PrepKeywords.end());
    method.m_PrepKeywordColors.clear();
    // Sorting broke the link to m_Keywords, so each colour is looked up again by word. The first
    // equal entry decides, and -1 stands for the general keyword colour. This must follow the
    // sorting, because colours and keywords share their index.
    for (const std::u16string& prepared : method.m_PrepKeywords) {
        const QString word = QString::fromStdU16String(prepared);
        int color = -1;
        for (qsizetype i = 0; i < method.m_Keywords.size(); ++i) {
            if (StrCompare(word, method.m_Keywords[i], exact ? 1 : 0) != 0) continue;
            color = i < static_cast<qsizetype>(method.m_KeywordColors.size()) ? method.m_KeywordColors[size_t(i)] : -1;
            break;
        }
        method.m_PrepKeywordColors.push_back(color);
    }
}

int SynColor::FindKeyword(const KxColorMethod& method, const char16_t* text, std::int64_t remaining)
{
    if (remaining <= 0 || !method.m_KeywordFirst[text[0]]) return -1;
    const std::vector<std::u16string>& keywords = method.m_PrepKeywords;
    // The bisection may land on any keyword that stands at the text, not necessarily the longest;
    // the scan below settles that.
    int low = 0, high = static_cast<int>(keywords.size()) - 1, found = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = SynColorNames::CompareKeyword(keywords[size_t(middle)], text, remaining);
        if (order == 0) {
            found = middle;
            break;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    if (found < 0) return -1;
    int best = found;
    // Longer keywords with the same beginning sort directly behind. With IF, IFA and IFNDEF and
    // the text "IFNDEF", a hit on IF passes over IFA, which shares the beginning but does not
    // stand there, and ends at IFNDEF. The first entry with another beginning stops the scan.
    for (size_t next = size_t(found) + 1; next < keywords.size(); ++next) {
        const std::u16string& current = keywords[size_t(best)];
        const size_t common = std::min(current.size(), keywords[next].size());
        if (!std::equal(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(common), keywords[next].begin()))
            break;
        if (SynColorNames::CompareKeyword(keywords[next], text, remaining) == 0) best = static_cast<int>(next);
    }
    return best;
}

SynColor::Token SynColor::Parse(const KxColorMethod& method, const char16_t* text, std::int64_t length,
                                std::int64_t& position, std::int64_t& reach, unsigned& state, int& keywordColor,
                                std::uint32_t& highlightColor)
{
    using namespace SynColorNames;
    reach = 0;
    if (state & kHighlighted) {
        position = length;
        return Token::EndOfLine;
    }
    // The order of the tests decides who wins at a position: Line1, highlight, quote, block
    // delimiter, line comment, keyword. The colour outputs are written only for a highlight or a
    // keyword.
    for (std::int64_t at = position; at < length; ++at) {
        if (at == 0 && method.m_Line1On && !(state & kInBlock) && StandsAt(method.m_PrepLine1, text, length, 0)) {
            state |= kLine1;
            position = static_cast<std::int64_t>(method.m_PrepLine1.size());
            reach = position;
            return Token::Line1;
        }
        std::int64_t size = 0;
        if (MatchHighlight(method, text, length, at, state, highlightColor, size)) {
            state |= kHighlight;
            position = at + size;
            reach = size;
            return Token::Highlight;
        }
        Token token = Token::EndOfLine;
        if (ToggleQuote(method, text[at], state, token)) {
            position = at + 1;
            // An opening quote reaches back by 1 so that the text before it can be coloured first;
            // a closing quote reaches back 0 because the whole string up to it takes one colour.
            reach = token == Token::QuoteOpened ? 1 : 0;
            return token;
        }
        if (MatchBlock(method, text, length, at, state, token, size)) {
            position = at + size;
            reach = token == Token::BlockStart ? size : 0;
            return token;
        }
        // Inside a string or block only its end matters, so comments and keywords are not looked
        // for.
        if (state & (kInString | kInBlock)) continue;
        if (method.m_CommentOn && StandsAt(method.m_PrepComment, text, length, at)) {
            state |= kLineComment;
            reach = static_cast<std::int64_t>(method.m_PrepComment.size());
            position = at + reach;
            return Token::LineComment;
        }
        if (!method.m_KeywordsOn) continue;
        const int index = FindKeyword(method, text + at, length - at);
        if (index < 0) continue;
        const std::u16string& keyword = method.m_PrepKeywords[size_t(index)];
        // If the longest keyword is joined to a word, no shorter one is tried here; the scan moves
        // on by one character.
        if (!KeywordStandsAlone(method, text, length, at, keyword)) continue;
        state |= kKeyword;
        keywordColor = method.m_PrepKeywordColors[size_t(index)];
        reach = static_cast<std::int64_t>(keyword.size());
        position = at + reach;
        return Token::Keyword;
    }
    position = length;
    return Token::EndOfLine;
}

void SynColor::AddColorArea(std::vector<KxColorArea>& areas, std::int64_t end, std::uint32_t color,
                            std::int64_t first, std::int64_t width, std::int64_t& cursor)
{
    // Text left of the window or already covered adds nothing. With first 10 and width 20, an end
    // of 5 is dropped, 14 gives 4 characters, and a following end of 50 in another colour is cut
    // at 30 and gives 16.
    if (end <= first || end <= cursor) return;
    const std::int64_t windowEnd = first + width;
    if (end >= windowEnd && cursor >= windowEnd) {
        cursor = end;
        return;
    }
    // A neighbour of the same colour is lengthened instead of starting a new area, so the start
    // and the body of a comment become one.
    if (!areas.empty() && areas.back().color == color) {
        areas.back().length += end - cursor;
        cursor = end;
        return;
    }
    const std::int64_t stop = std::min(end, windowEnd);
    areas.push_back({stop - cursor, color});
    cursor = stop;
}

unsigned SynColor::GetTextLineColors(const KxColorMethod& method, const char16_t* text, std::int64_t capacity,
                                     std::int64_t length, std::int64_t, std::int64_t first, std::int64_t width,
                                     std::vector<KxColorArea>& areas, unsigned previousState, unsigned lineState,
                                     std::uint32_t defaultColor)
{
    using namespace SynColorNames;
    const std::int64_t windowEnd = first + width;
    std::int64_t cursor = first;
    const auto add = [&](std::int64_t end, std::uint32_t color) {
        AddColorArea(areas, end, color, first, width, cursor);
    };
    // Shortcut for a line known to lie wholly inside a comment: bit 2 says it began in one, and
    // the absence of bit 8, the answer of TestSpanningTokens, says nothing in it can end that. No
    // parsing is needed.
    if (method.m_BlockOn && (lineState & 2) && !(lineState & 8) && (previousState & kInBlock)) {
        add(windowEnd, method.m_BlockColor);
        return 2;
    }
    // An open comment of the previous line, whether opened there or carried through it, becomes
    // kCarried here; its kClosed is dropped.
    unsigned state = (previousState & kInBlock) ? kCarried : 0;
    unsigned carried = previousState;
    bool startMet = false, endMet = false;
    std::int64_t position = 0;
    // An upper bound on the number of tokens, so the loop ends in any case; normally EndOfLine
    // returns first.
    const std::int64_t maxTokens = 2 * std::max<std::int64_t>(capacity, length + 1);
    for (std::int64_t n = 0; n < maxTokens; ++n) {
        std::int64_t reach = 0;
        int keywordColor = -1;
        std::uint32_t highlightColor = 0;
        const Token token = Parse(method, text, length, position, reach, state, keywordColor, highlightColor);
        // Until the carried comment is closed, all text up to each token takes the block colour.
        // The closing token itself falls through to the switch.
        if ((carried & kInBlock) && !(state & kClosed)) {
            add(position, method.m_BlockColor);
            if (position >= length) return state & 15;
            continue;
        }
        switch (token) {
        // Only the text before the quote is coloured now. The string waits for QuoteClosed, so one
        // that is never closed gets the default colour at the line's end.
        case Token::QuoteOpened: add(position - reach, defaultColor); break;
        case Token::QuoteClosed: add(position, method.m_QuoteColor); break;
        case Token::BlockStart:
            if (!startMet) add(position - reach, defaultColor);
            add(position, method.m_BlockColor);
            carried = 0, startMet = true, endMet = false;
            break;
        case Token::BlockEnd:
            // An end without a comment before it, or a second end after the first, is ordinary
            // text and takes the default colour.
            add(position, !endMet && ((carried & kInBlock) || startMet) ? method.m_BlockColor : defaultColor);
            carried = 0, startMet = false, endMet = true;
            break;
        case Token::LineComment:
            add(position - reach, defaultColor);
            add(windowEnd, method.m_CommentColor);
            break;
        case Token::Keyword:
            add(position - reach, defaultColor);
            add(position, keywordColor < 0 ? method.m_KeywordColor : static_cast<std::uint32_t>(keywordColor));
            break;
        // Highlight and Line1 fill from the cursor to the window's end with no default area first,
        // so text not yet coloured before the token takes their colour too.
        case Token::Highlight: add(windowEnd, highlightColor); break;
        case Token::Line1: add(windowEnd, method.m_Line1Color); break;
        case Token::EndOfLine:
            // kOpened still set means that a comment begun on this line runs on, so the rest of
            // the window belongs to it.
            add(windowEnd, (state & kOpened) ? method.m_BlockColor : defaultColor);
            return state & 15;
        }
    }
    return state & 15;
}

unsigned SynColor::TestSpanningTokens(const KxColorMethod& method, const char16_t* text, std::int64_t length)
{
    using namespace SynColorNames;
    if (method.m_Line1On && StandsAt(method.m_PrepLine1, text, length, 0)) return 8;
    for (std::int64_t at = 0; at < length; ++at) {
        // Highlight texts are searched at every position, whatever their column, so the answer may
        // be 8 where no highlight applies. That costs a full parse but does not change the
        // colours.
        for (const std::u16string& token : method.m_PrepHighlightTexts)
            if (StandsAt(token, text, length, at)) return 8;
        if (method.m_BlockOn &&
            (StandsAt(method.m_PrepBlockStart, text, length, at) || StandsAt(method.m_PrepBlockEnd, text, length, at)))
            return 8;
        if (method.m_CommentOn && StandsAt(method.m_PrepComment, text, length, at)) return 8;
        // A quote counts because it can hide a block delimiter behind it. Keywords are left out,
        // since they change no block state.
        if (method.m_QuotesOn && (text[at] == u'\'' || text[at] == u'"')) return 8;
    }
    return 0;
}
