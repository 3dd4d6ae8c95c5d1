#pragma once
// KxFileFilter: a list of up to 50 wildcard patterns that decides which files a listing shows.
// Matching follows the Windows rules, on Linux too: case is ignored (ToCompare), "*.*"
// lets every name pass, and a pattern ending in ".*" also matches a name without extension.

#include <QString>
#include <array>

class KxFileFilter
{
public:
    static constexpr int MaxPatterns = 50;

    /// filter: the patterns separated by the delimiters (null: "*.*"); delimiters: null keeps ",; ".
    explicit KxFileFilter(const QString& filter = QString(), const QString& delimiters = QString());
    explicit KxFileFilter(const KxFileFilter* other);

    int SetFilter(const QString& filter, const QString& delimiters = QString());
    /// 1 when the name passes: an inactive or all-files filter passes everything.
    int MatchFile(const QString& name) const;
    /// index < 0: the whole pattern text (patterns joined by ";"); else that pattern, or empty.
    QString GetFilter(int index = -1) const;
    int GetFilterCount() const { return m_Count; }
    int IsAllFilter() const { return m_All; }
    int IsActive() const { return m_Active; }
    void SetActive(int active) { m_Active = active; }
    /// The first pattern's text after its first "."; empty for the all-files filter.
    QString GetExtension() const;
    QString GetDelimiters() const { return m_Delimiters; }

    /// Completes bare words to patterns: "txt dxf" (delimiter " ", nameFlag 0) -> "*.TXT;*.DXF";
    /// with nameFlag 1 a word becomes word ".*".
    static QString AddWildcard(const QString& filter, const QString& delimiters, int nameFlag);

    /// One pattern against one name, both already folded: compared from the right ends, "?" one
    /// character, "*" any run; characters left over at the left of the name must be blanks.
    /// Also used by KxDirectory for its search mask.
    static int MatchPattern(const QString& pattern, const QString& name);

private:
    QString m_Text;                                ///< the patterns joined by ";"
    int m_All = 1;                                 ///< no filter, or a pattern is "*.*"
    std::array<int, MaxPatterns> m_Starts {};      ///< start of each pattern in m_Text
    std::array<int, MaxPatterns> m_Ends {};        ///< end of each pattern in m_Text (exclusive)
    int m_FirstDot = 1;                            ///< first "." in the first pattern (its length when none)
    int m_Count = 0;                               ///< number of patterns
    QString m_Delimiters = QStringLiteral(",; ");  ///< separators of the text given to SetFilter
    int m_Active = 1;                              ///< 0 switches the filter off
};
