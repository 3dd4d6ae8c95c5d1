#pragma once
// KxConfigData: the settings files read as a KxData store whose data sets are whole INI sections (one
// KxCfgSection each). KxPersistence opens it over the four settings files, scopes:
//   0 Global    the data folder's "CONFIG.INI"
//   1 Regional  the regional "CONFIG.INI" (the data file again when there is none: then disabled)
//   2 Benutzer  "KxUser.INI"
//   3 Lokal     the project's "CONFIG.INI"
// As everywhere in KxData the section of the highest scope is the visible one (project, user, regional,
// data), unlike KxPersistence's reading order, where the user file comes last.
//
// Collections: a section that holds a numbered list of entries ("COUNT=n", then prefix + number + "=" +
// entry text, fields of an entry separated by character 127, the first field its name) is split into one
// data set per entry (index 9999) while loading and merged back into one section when saving.
//
// Writing (where this class differs from a plain KxData store, each to keep the user's data safe):
//  * Loading never writes. Duplicate sections and duplicate keys are dropped (message 1322 once per
//    load) and the store is marked modified; the files are cleaned by the next Save.
//  * Only "KxUser.INI" and the project's "CONFIG.INI" (scopes 2 and 3) are ever written; the data
//    folder's and the regional files are read only.
//  * Save writes a scope only when its sections changed since loading (or duplicates were dropped from
//    it); the bytes are then compared again, so an unchanged file keeps its bytes and time. Writing goes
//    through a temporary file renamed over the target (KxData), a failed save leaves the old file.
//  * A rewritten file keeps its lines that are no section lines: the lines before the first section,
//    comment lines ("!"), short lines and text under a header that is not well formed, each at its place.
//
// UI thread only; nothing here takes a lock.

#include "files/KxData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

class KxCfgSection;

class KxConfigData : public KxData
{
public:
    /// collection: the name of the collection section to split while loading (empty: none).
    explicit KxConfigData(const QString& collection = QString());
    ~KxConfigData() override;

    /// Reads the four files (scopes 0..3, see above) and splits the collection. 1.
    int Load(const QString& dataFile, const QString& regionalFile, const QString& userFile,
             const QString& projectFile);
    /// Merges the collection back and writes the changed user and project files. 1, 0 when the user
    /// cancelled.
    int Save();
    /// The section of the visible data set of that name, or null.
    KxCfgSection* GetCfgSection(const QString& name);
    /// Position of " " + name + "," in the project-settings list text (0 for "AL:Allgemein"); -1 when
    /// the name is not one of the list's entries.
    static int GetIniProjIndex(const QString& name);

    /// Strings 1326 (scope 0), 1327 (1), 1329 (2), 1328 (3) with the file name; empty for other scopes.
    QString GetOriginText(int scope, int maxLength = -1) const override;

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    /// Listed sections (index 0 or more) before the others, listed ones in list order; then name, scope
    /// and with data the lines.
    int CompareDataSet(const KxDataSet* a, const KxDataSet* b, int withData) const override;
    /// Line count, then the lines case-sensitively.
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    /// Keeps the lines before the first section of the scope's file.
    int64_t LoadComment(KxFile& file, int64_t line, int scope) override;
    void SaveComment(KxFile& file, int scope) override;
    /// Message 1322 for the first duplicate of a load, counts it, answers 0 (the second is dropped).
    int ReportEqual(const KxDataSet* existing, KxDataSet* added) override;

private:
    /// Sections of one scope by name, as their lines compare for "changed".
    using ScopeText = std::map<QString, QStringList>;
    /// Lines kept beside a section's key lines: (number of key lines before it, text).
    using KeptLines = QList<std::pair<qsizetype, QString>>;

    void SplitCollection();
    void MergeCollection();
    ScopeText ContentOf(int scope) const;
    QStringList ComparableLines(const QString& name, const KxCfgSection& section) const;
    void KeepLines(int scope, const QStringList& lines);
    const KeptLines* KeptOf(int scope, const QString& name) const;

    QString m_strCollection;
    QString m_strKeyPrefix;
    int m_bLoading = 0;
    QStringList m_preamble[kFileScopeCount];
    std::map<QString, KeptLines> m_kept[kFileScopeCount];
    QString m_lastLoaded[kFileScopeCount];
    ScopeText m_loaded[kFileScopeCount];
    int m_bDirty[kFileScopeCount] = {};
};
