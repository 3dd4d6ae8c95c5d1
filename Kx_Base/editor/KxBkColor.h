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

#include "editor/KxBkColorMethod.h"
#include "editor/KxMethodFileStore.h"
#include "files/KxKeyedSectionReader.h"

#include <QString>
#include <QStringList>

class KxEditBase;

class KxBkColor : public KxMethodFileStore<KxBkColor, KxBkColorMethod>
{
public:
    /// With load: the scopes' files named "BkColor.DAT" in the application's folders, read at once.
    explicit KxBkColor(bool load = true);

    /// Gives the buffer the shared store's finder, when installed, and chooses its rules again.
    static void AttachBuffer(KxEditBase& buffer);

    /// The messages of what makes the rules unusable (empty when none).
    static QStringList CheckMethod(const KxBkColorMethod& method);
    /// The method's values in file order.
    static QStringList ValuesOf(const KxBkColorMethod& method);
    static void SetPatterns(KxBkColorMethod& method, const QStringList& patterns);

    void* CopyData(const void* data) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

private:
    KxKeyedSectionReader m_Reader{kMaxLineChars};
};
