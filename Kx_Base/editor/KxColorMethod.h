#pragma once
// KxColorMethod: one syntax-colouring method: the file-name patterns it applies to and its tokens
// (keywords with their colours, strings in ' and ", block comments, line comments, the line-1 highlight and
// the further highlights of a text at a column), plus the tables SynColor::PrepareTables builds from them.
// Colours are 0x00BBGGRR values; a keyword colour of -1 means the method's keyword colour.
//
// The eleven values (SetValues/GetValues) are the lines of a method's section in "SynColor.DAT": fields
// separated by TAB, highlight entries by the character 127. SetValues bounds what it takes (at most
// kMaxEntries highlights and keywords) and prepares the method.
//
// As a KxEditColorMethod it hands the text buffer its line states: bits 1, 2 and 4 of SynColor's line state.

#include "editor/KxEditColorMethod.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct tagLINEHIGHLIGHT
{
    QString text;
    std::int64_t column = 0;
    std::uint32_t color = 0;
    bool operator==(const tagLINEHIGHLIGHT& other) const = default;
};

class KxColorMethod : public KxEditColorMethod
{
public:
    static constexpr int kMaxEntries = 10000;
    static constexpr std::uint32_t kDefaultColor = 0x00A00000;
    static constexpr int kValueCount = 11;

    KxColorMethod();
    ~KxColorMethod() override;
    KxColorMethod(const KxColorMethod&) = delete;
    KxColorMethod& operator=(const KxColorMethod&) = delete;

    /// Sets all fields from the eleven values in the file's syntax and prepares the method. 1.
    int SetValues(const QStringList& values);
    /// The eleven values in the file's syntax (keywords in the user's order).
    QStringList GetValues() const;
    /// All eleven values equal (names by the store's key order, the others exactly).
    bool IsEqual(const KxColorMethod& other) const;
    /// The file name (with extension, without folder) matches the patterns; an empty list matches all.
    bool MatchFile(const QString& fileName) const;
    /// The patterns as the file filter takes them: an entry without a dot stands for "*." and the entry; at
    /// most 50.
    QStringList GetPatterns() const;

    const QString& GetName() const { return m_Name; }
    std::int64_t GetMaxTokenLength() const { return m_MaxTokenLength; }
    bool HasBlockComment() const { return m_BlockOn != 0; }

    // KxEditColorMethod
    bool IsCaseSensitive() const override { return m_CaseSensitive != 0; }
    bool HasSpanningTokens() const override { return HasBlockComment(); }
    int LongestSpanningDelimiter() const override { return static_cast<int>(m_MaxTokenLength); }
    bool TestSpanningTokens(std::u16string_view text) const override;
    unsigned LineFlags(std::u16string_view line, unsigned openState) const override;

    // Definition
    QString m_Name;
    QString m_Extensions;
    int m_CaseSensitive = 0;
    int m_Line1On = 0;
    QString m_Line1Text;
    std::uint32_t m_Line1Color = kDefaultColor;
    std::vector<tagLINEHIGHLIGHT> m_Highlights;
    int m_QuotesOn = 0;
    std::uint32_t m_QuoteColor = kDefaultColor;
    int m_BlockOn = 0;
    QString m_BlockStart;
    QString m_BlockEnd;
    std::uint32_t m_BlockColor = kDefaultColor;
    int m_CommentOn = 0;
    QString m_CommentStart;
    std::uint32_t m_CommentColor = kDefaultColor;
    int m_KeywordsOn = 0;
    std::uint32_t m_KeywordColor = kDefaultColor;
    QStringList m_Keywords;
    std::vector<int> m_KeywordColors;

    // Prepared by SynColor::PrepareTables
    std::int64_t m_MaxTokenLength = 0;
    std::vector<unsigned char> m_WordChars;
    std::vector<unsigned char> m_KeywordFirst;
    std::u16string m_PrepLine1;
    std::u16string m_PrepBlockStart;
    std::u16string m_PrepBlockEnd;
    std::u16string m_PrepComment;
    std::vector<tagLINEHIGHLIGHT> m_PrepHighlights;
    std::vector<std::u16string> m_PrepHighlightTexts;
    std::vector<std::u16string> m_PrepKeywords;
    std::vector<int> m_PrepKeywordColors;
};
