#pragma once
// KxRecordLine: a fixed-column record line of a native file as its readers see it, without a copy:
// `shift` blanks (old-layout lines move 8 columns right), then the characters of the line, then blanks
// for every column past the line's end. Columns count from 0. The characters are not owned; they must
// stay valid while the view is used.

#include <QString>

class KxRecordLine
{
public:
    /// The line of `count` characters at `chars`, standing from column `shift` on.
    KxRecordLine(const char16_t* chars, int count, int shift = 0);

    /// The character of a column; a blank before the shift and past the line's end.
    char16_t At(int column) const
    {
        return column >= m_shift && column < m_end ? m_chars[column - m_shift] : u' ';
    }
    /// The first column past the line's characters.
    int End() const { return m_end; }
    /// The same line ended before its first zero, carriage-return or line-feed character: the native scanner
    /// reads blanks from there. A CR or LF inside a line (a lone CR in a file of LF lines) would end the line of
    /// the CR LF file the native writer makes, so what stands behind it is no part of the record.
    KxRecordLine UpToLineEnd() const;
    /// True when the columns [from, to) are all blank.
    bool IsBlank(int from, int to) const;
    /// `count` columns from `from`: a pointer into the line when they lie inside it, else the columns
    /// copied into `scratch` (room for `count` characters) with blanks past the line's end.
    const char16_t* Columns(int from, int count, char16_t* scratch) const;
    /// `count` columns from `from` as text, blanks past the line's end included.
    QString Text(int from, int count) const;
    /// The same without trailing blanks.
    QString TrimmedText(int from, int count) const;
    /// TrimmedText as a view of the line's characters; when the columns start before the shift, of the text
    /// made in `scratch`.
    QStringView TrimmedView(int from, int count, QString& scratch) const;

private:
    /// The column after the last non-blank one of [from, from + count); `from` when all are blank.
    int TrimmedEnd(int from, int count) const;

    const char16_t* m_chars;
    int m_shift;
    int m_end;
};
