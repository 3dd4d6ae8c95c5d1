#pragma once
// KxListCoreImEx: the import of rows from text files, with a free assignment of the file's elements to the
// columns, and the export of the rows to text files. It holds which of the two the list allows, the first part
// of their settings keys, the separator the export offers first and whether an import is inserting rows. A family
// base of KxListCore: the list owns it and is reached through m_list.

#include <QList>
#include <QString>

class KxFile;
class KxListCore;

class KxListCoreImEx
{
public:
    explicit KxListCoreImEx(KxListCore& list) : m_list(list) {}
    virtual ~KxListCoreImEx() = default;
    KxListCoreImEx(const KxListCoreImEx&) = delete;
    KxListCoreImEx& operator=(const KxListCoreImEx&) = delete;

    /// Allows import (flag 1) and export (flag 2) of text files; name: first part of the settings keys;
    /// separator: the one the export offers first.
    void AllowFileImEx(const QString& name, char16_t separator, unsigned flags);
    unsigned GetImExFlags() const { return m_nImExFlags; }
    /// 1 while a file import is inserting rows.
    int IsInFileImport() const { return m_bInFileImport; }

protected:
    /// Runs the import dialog and inserts one row per data line of the chosen file.
    virtual void ImportFile();
    /// Runs the export dialog over the rows of the list, which writes the file.
    virtual void ExportFile();

    unsigned m_nImExFlags = 0;

private:
    /// Inserts a row from row first for every data line of the open import file; the number inserted.
    int InsertImportLines(KxFile& file, char16_t separator, const QList<int>& assignment, int first);

    KxListCore& m_list;
    QString m_strImExPrefix;
    char16_t m_cImExSeparator = u';';
    int m_bInFileImport = 0;
};
