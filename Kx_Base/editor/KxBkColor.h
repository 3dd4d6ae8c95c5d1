#pragma once
// KxBkColor: the store of the background colouring rules, the data sets of "BkColor.DAT" in the global,
// regional and local folders, keyed by method name, each owning its KxBkColorMethod.
//
// A method is one section: "[METHODnn]" and the four key lines "Name=", "Extensions=", "ColColors=" (the column
// stripes) and "RowColors=" (the line stripes). The file is the user's data: a line longer than kMaxLineChars
// characters, or a periodic stripe without a positive period, is refused with message 3093 and left out.
//
// The programs install the store as the text buffers' rules finder (InstallFinder), so that a file's name picks
// its stripes; without it buffers show only their temporary stripes.

#include "files/KxData.h"
#include "files/KxKeyedSectionReader.h"

#include <QString>
#include <QStringList>

class KxBkColorMethod;
class KxEditBase;
class KxFeedback;

class KxBkColor : public KxData
{
public:
    static constexpr std::int64_t kMaxLineChars = 1 << 20;

    /// With load: the scopes' files named "BkColor.DAT" in the application's folders, read at once.
    explicit KxBkColor(bool load = true);
    ~KxBkColor() override;
    /// Reads the scopes' files "BkColor.DAT" of the application's folders.
    void Load();

    /// The application's store, made and read on first use.
    static KxBkColor& Shared();
    /// From now on every text buffer a window shows finds its rules in the shared store, which reports the faults
    /// of its file to the feedback (the program's).
    static void InstallFinder(KxFeedback& feedback);
    /// Gives the buffer the shared store's finder, when installed, and chooses its rules again.
    static void AttachBuffer(KxEditBase& buffer);

    /// The first visible method in key order whose patterns match the file's name (without folder), or null.
    KxBkColorMethod* FindMethodForFile(const QString& path);
    /// Patterns of the method that other methods use too are removed there after question 3070; 0 when the
    /// user cancels.
    int CheckExtensions(const KxBkColorMethod& method, KxFeedback& feedback);
    /// The messages of what makes the rules unusable (empty when none).
    static QStringList CheckMethod(const KxBkColorMethod& method);

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    void SaveComment(KxFile& file, int scope) override;

private:
    void Refuse(KxFile& file, const QStringList& messages);

    int m_Section = 0;
    KxKeyedSectionReader m_Reader{kMaxLineChars};
};
