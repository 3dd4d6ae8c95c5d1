#pragma once
// KxUmformData: the store of line reformatting recipes, the data sets of "EdiUmf.DAT" in the global, regional
// and local folders, keyed by recipe name (case ignored), each owning its CUmformung. Each line after the
// file's comment lines is one recipe, in the field form (first character 127) or the older column form; empty
// lines and lines beginning with "!" are skipped; only the field form is written.
//
// The file is the user's data: a line longer than kMaxLineChars characters is refused with file, line and
// reason and left out; terms are only parsed by KxMathTerm, nothing in the file is ever executed.

#include "files/KxData.h"

#include <QString>
#include <memory>

class CUmformung;

class KxUmformData : public KxData
{
public:
    static constexpr std::int64_t kMaxLineChars = 1 << 16;

    /// With load: the scopes' files "EdiUmf.DAT" of the application's folders, read at once.
    explicit KxUmformData(bool load = true, int codePage = 1);
    ~KxUmformData() override;

    /// The code page every recipe read from now on receives (the encoding of the document it runs on).
    void SetCodePage(int codePage) { m_codePage = codePage; }
    /// The visible recipe of that name, or null.
    CUmformung* FindUmformung(const QString& name);

    int GetModified() const override;
    void SetModified(int modified) override;
    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

private:
    int m_codePage;
    /// The line buffer of kMaxLineChars + 1 characters, made on the first line read and left uninitialised: only
    /// the characters a read hands back are used, and zeroing it cost a table of few recipes most of its reading.
    std::unique_ptr<char16_t[]> m_Line;
};
