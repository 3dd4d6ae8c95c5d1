#pragma once
// KxProfileCat: the catalogue of standard profiles ("Regelprofile"), the keyed data-set file "StdProf.DAT" in three
// scopes - 1 global (data folder), 2 regional (regional folder), 3 local (project folder). Names compare without
// case. Each data set holds one cross section (KxProfile, named after the data set), owned by the catalogue;
// profiles handed out are copies. The dialog that picks or saves a standard profile is KxProfileCatDialog.
//
// File layout (columns from 0, lines up to 128 characters):
//   "[name]"           begins a standard profile; without "]" the rest of the line is the name
//   a data line        one point: offset (m, positive right) in columns 0-9, elevation relative to the axis point
//                      (m) in columns 10-19, column 20 blank, the point name from column 21 (16 characters)
// Lines beginning with "!", lines of 10 characters or fewer and lines before the first section are ignored.
// A standard profile with fewer than two points is neither loaded nor written. Writing stores the elevations
// relative to the elevation at offset 0 (AxisElevation), so that every standard profile has its axis point at 0.
//
// Writing goes back to the scope that holds each data set (KxData). StoreProfile refuses a scope that cannot be
// written (a read-only global folder) with a message instead of letting the profile go unwritten.

#include "files/KxData.h"

#include <QString>

#include <memory>

class KxFeedback;
class KxProfile;

class KxProfileCat : public KxData
{
public:
    /// The module tag of the catalogue's messages.
    static const QString& Module();
    /// The file name of every scope.
    static const QString& FileName();

    /// The catalogue of the application's folders, loaded from all scopes.
    explicit KxProfileCat(KxFeedback* feedback);
    /// The catalogue of the files "StdProf.DAT" in the global, the regional and the project folder given, loaded
    /// from all scopes.
    KxProfileCat(const QString& globalFolder, const QString& regionalFolder, const QString& projectFolder,
                 KxFeedback* feedback);
    ~KxProfileCat() override;

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    /// 0 when the two profiles are equal (KxProfile::IsEqual), else 1.
    int CompareData(const void* a, const void* b) const override;
    /// Reads the standard profile from the line on; the line is left on the section line that ends it, or at -1
    /// at the end of the file. 1 when a profile of at least two points was read.
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    /// Writes the section line and one data line per point (nothing for fewer than two points); stops at the first
    /// line that cannot be written.
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

    /// The profile a data set holds (null for none).
    static KxProfile* ProfileOf(const KxDataSet* set);
    /// A copy of the data set's profile; null without one.
    static std::unique_ptr<KxProfile> CopyProfile(const KxDataSet* set);
    /// The elevation (m) of the profile at offset 0: the first point's when its offset is >= 0, the last point's
    /// when all offsets are <= 0, else that of the first point within 0.001 m of the axis or the one interpolated
    /// linearly between the first pair that encloses it, whichever comes first. 0 without points.
    static double AxisElevation(const KxProfile& profile);
    /// The data line of a point: offset and relative elevation (m) in their fields, the name left-aligned from
    /// column 21 (leading blanks dropped), without trailing blanks.
    static QString FormatDataLine(double offset, double elevation, const QString& name);

    /// Makes the data set of the name in the scope the active one of its name (the others of the name inactive);
    /// the data set, or null when there is none.
    KxDataSet* Activate(const QString& name, int scope);
    /// Gives the data set its name and scope (it stays active): a scope that cannot be written is refused with a
    /// message; another data set of the name in that scope is replaced only on the user's answer. The data set in
    /// its new place, or null (the catalogue then as before).
    KxDataSet* StoreProfile(const KxDataSet* set, const QString& name, int scope);
    /// The data set among the catalogue's, by address; null when it is none of them (it was removed).
    KxDataSet* FindDataSet(const void* address);

private:
    void Setup(KxFeedback* feedback);
    int RefuseScope(int scope);
    int AskReplace(const QString& name, int scope);
};
