#pragma once
// KxProfileSCSCat: the catalogue of standard cross sections ("Regelquerschnitte"), the keyed data-set file
// "SCSProf.DAT" in three scopes - 1 global (data folder), 2 regional (regional folder), 3 local (project folder,
// there named with the language code as its extension: "SCSProf.GER"; a plain "SCSProf.DAT" found there alone is
// renamed to it). Names compare without case. Each data set holds one KxSCS, owned by the catalogue; sections
// handed out are copies.
//
// File layout (columns from 0, lines up to 1024 characters, "!" lines skipped anywhere):
//   "[name]"                 a section; without "]" the rest of the line is the name
//   "HZnn" or "EPnn", 10 blanks, name   a line of the section (longer than 14 characters, upper-case key)
//   any other line longer than 14 characters: a point of the current line - offset in columns 18-31, elevation
//   in columns 46-58, "|" in column 60, the object type from column 61. The station field 33-46 is written as 0
//   and never read: the elevation field begins on its last column.
// Lines of 14 characters or fewer and lines before the first section are ignored; a section without lines is
// dropped, point lines before the first line of a section end that section.
//
// The object types of the points are read with the table handed in (none: the points carry no type).
//
// Writing goes back to the scope that holds each data set (KxData). StoreSCS refuses a scope that cannot be
// written (a read-only global folder) with a message instead of dropping the section unwritten, and a failed write
// leaves the catalogue as it was before the call.

#include "files/KxData.h"

#include <QString>

#include <memory>

class KxFeedback;
class KxObjectTypes;
class KxSCS;
struct PTPROF;

class KxProfileSCSCat : public KxData
{
public:
    /// The module tag of the catalogue's messages.
    static const QString& Module();

    /// The catalogue of the application's folders, loaded from all scopes with the object types `types`.
    KxProfileSCSCat(KxFeedback* feedback, KxObjectTypes* types);
    /// The catalogue of the files "SCSProf.DAT" in the global and regional folder and of the local file in the
    /// project folder given, loaded from all scopes with the object types `types`.
    KxProfileSCSCat(const QString& globalFolder, const QString& regionalFolder, const QString& projectFolder,
                    KxFeedback* feedback, KxObjectTypes* types);
    ~KxProfileSCSCat() override;

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    /// 0 when the two sections are equal, else 1.
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

    /// The section a data set holds (null for none).
    static KxSCS* SectionOf(const KxDataSet* set);
    /// A copy of the data set's section; null without one.
    std::unique_ptr<KxSCS> CopySection(const KxDataSet* set) const;

    /// Adds the section under its name to the default scope (the local one), active. 1, or 0 when that scope
    /// holds a section of the name already (the section is freed then).
    int AddSection(std::unique_ptr<KxSCS> section);
    /// Makes the data set of the name in the scope the active one of its name. 1, or 0 when there is none.
    int Activate(const QString& name, int scope);
    /// Stores a copy of the section under its name in the scope and writes the catalogue. A scope that cannot be
    /// written is refused with a message; a section of the name already stored there is replaced only on the
    /// user's answer. 1 when stored and written; 0 otherwise, the catalogue then as before.
    int StoreSection(const KxSCS& section, int scope);

    /// The point line of a point: offset, station 0 and elevation in their fields, "|" and the object type, without
    /// trailing blanks. `fits` (may be null) is false when a value did not fit its field.
    static QString FormatPointLine(const PTPROF& point, bool* fits = nullptr);

private:
    void Setup(KxFeedback* feedback, KxObjectTypes* types);
    int RefuseScope(const QString& name, int scope);
    int AskReplace(const QString& name);

    KxObjectTypes* m_types = nullptr;
};
