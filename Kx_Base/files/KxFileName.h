#pragma once
// KxFileName: the last component of a path (name and extension) as a small value, with masks and the
// copy masks of file copies. Also the free functions IsDirSeparator and IncrementName.
//
// Linux (POSIX) form of the design:
//  - Paths built by these classes use "/" as separator. "/" and "\" are both read as separators, so that
//    Windows-form names from the suite's data files ("C:\data\plan.dxf", "..\x") still split correctly;
//    a Linux file whose name holds a "\" therefore cannot be addressed through these classes (its name is
//    reported invalid).
//  - Names are compared and sorted without case where the design says so (CompareNames, GetMatch, masks
//    and filters: display order and pattern matching, as on Windows). Whether two names lead to the
//    same file is decided with case (KxFullName::IsEqualName), because the file system is case-sensitive.
//  - Valid names (IsValid): the file system refuses only "/" and NUL; the suite also refuses control
//    characters (below U+0020), "\" (read as a separator) and "*", ":", "<", ">", "?", "|", as on
//    Windows: projects travel to Windows machines, shares and archives where such names cannot be
//    written.

#include <QString>

/// 1 for "/" and "\" (both read as folder separators), else 0.
int IsDirSeparator(QChar c);

/// Counts a name up like a counter from its last character backwards (P099 -> P100, ZZ -> AA).
/// Works on the first `length` characters of `buffer`; answers the number of positions changed, the
/// count + 2 when a "-" moved left (" -99" -> "-100"), or the negative count when the name wrapped.
int IncrementName(QChar* buffer, int length);
/// The same on a whole string.
int IncrementName(QString& name);

class KxFileName
{
public:
    /// name: a file name or a path whose last component is taken (null: none). trusted: 1 when the
    /// caller vouches for the name (no trimming, IsValid answers 1 without checking).
    explicit KxFileName(const QString& name = QString(), int trusted = 1);

    /// 1, or 0 for a null argument, an empty name or one longer than 256 characters (stored all the same).
    int SetName(const QString& name, int trusted);
    /// Replaces (append 0) or extends (append 1) the extension; 0 when it is longer than 256 characters.
    int SetExtension(const QString& extension, int append);

    /// The name, without its extension when withExtension is 0; abbreviated with "..." to maxLength
    /// characters when the full name is longer (0: no limit).
    QString GetName(int maxLength = 0, int withExtension = 1);
    /// Text after the last "." (with the "." when withDot is set); empty when there is none.
    QString GetExtension(int withDot = 0);

    int IsValid();
    /// 1 when the name holds "*" or "?".
    int IsMask() const;

    /// Mode 0: the suite's file-name order (case ignored, "." before every other character); mode 1:
    /// logical order (digit runs by value, letters without case); other modes: 0.
    static int CompareNames(const QString& a, const QString& b, unsigned mode);
    /// what 2: the extension against a text; 1: against another name's extension; else the name
    /// against a text. CompareNames mode 0.
    int Compare(const QString& other, int what = 0);
    /// Leading characters equal without case; 999 when the names are equal without case.
    int GetMatch(const QString& other);
    /// 1 when the name matches one of the masks (separated by ";", "," or blanks).
    int MatchMask(const QString& masks);

    /// Copy masks: "*.bak" turns report.txt into report.bak; "??x.*" turns abc.dat into abx.dat.
    int SetCopyMask(const QString& mask);
    QString GetCopyMask() const;
    QString GetCopyName(const QString& source) const;

private:
    void Trim();

    QString m_CopyName;     ///< name part of the copy mask
    QString m_CopyExt;      ///< extension part of the copy mask
    QString m_Name;         ///< the file name, extension included
    int m_Trimmed = 0;
    int m_Valid = 0;
};
