#pragma once
// KxTransformations: the stored transformations of the data set "PARAM.DAT", keyed by title (letter
// case ignored), one owned KxTransformation per data set. Read and written in the data, regional and
// project folders; a record is the text record of KxTransformation::Load/Save.

#include "files/KxData.h"

#include <QList>
#include <QStringList>

class KxTransformation;

class KxTransformations : public KxData
{
public:
    /// Outside a suite application no file names are set.
    KxTransformations();
    ~KxTransformations() override;

    /// Adds a data set keyed by the transformation's name in the scope (−1: the default scope), which
    /// takes ownership; KxData::AddDataSet's result.
    int AddTransformation(KxTransformation* transformation, unsigned scope);
    /// The transformation of the first visible data set of the title, or null.
    KxTransformation* GetTransformation(const QString& title);
    std::int64_t GetCountOfType(unsigned type);
    /// The distinct types 0 to 9 of the entries in the order of first appearance with their names.
    std::int64_t GetTypes(QStringList& names, QList<unsigned>& types);
    std::int64_t GetNamesOfType(unsigned type, QStringList& names);

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    /// Whether the record layout holds the transformation (KxTransformation::FormatRecord, which tells the store's
    /// feedback what does not fit): a save would otherwise leave the record out of the file and answer success.
    bool ReadsBackAsSaved(const KxDataSet& set) const override;

private:
    /// Walks the visible data sets.
    template <class F>
    void ForEachVisible(F&& visit);
};
