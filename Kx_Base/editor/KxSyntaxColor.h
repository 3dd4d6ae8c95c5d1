#pragma once
// KxSyntaxColor: the store of the syntax-colouring methods, the data sets of "SynColor.DAT" in the global,
// regional and local folders, keyed by method name, each owning its KxColorMethod.
//
// A method is one section: "[METHODnn]" and the eleven key lines "Name=", "Extensions=", "Case-sensitive=",
// "Line1=", "Lines=", "Quotes=", "Block=", "Comment=", "KeyCount=", "Keywords=", "KeyColors=". The file is
// the user's data: a line longer than kMaxLineChars characters, or a method whose tokens cannot work (a block
// comment without both delimiters or with equal ones, an empty comment start or line-1 text, an empty
// further highlight, keywords with control characters or quotes), is refused with message 2971 and left out;
// nothing in the file is ever executed.
//
// The programs install the store as the text buffers' method finder (InstallFinder), so that a file's name
// picks its method; without it buffers stay uncoloured.

#include "files/KxData.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxColorMethod;
class KxEditBase;
class KxFeedback;

class KxSyntaxColor : public KxData
{
public:
    static constexpr std::int64_t kMaxLineChars = 1 << 20;

    /// With load: the scopes' files named "SynColor.DAT" in the application's folders, read at once.
    explicit KxSyntaxColor(bool load = true);
    ~KxSyntaxColor() override;
    /// Reads the scopes' files "SynColor.DAT" of the application's folders.
    void Load();

    /// The application's store, made and read on first use.
    static KxSyntaxColor& Shared();
    /// From now on every text buffer a window shows finds its method in the shared store, which reports the faults
    /// of its file to the feedback (the program's).
    static void InstallFinder(KxFeedback& feedback);
    /// Gives the buffer the shared store's finder, when installed, and chooses its method again.
    static void AttachBuffer(KxEditBase& buffer);

    /// The first visible method in key order whose patterns match the file's name (without folder), or null.
    KxColorMethod* FindMethodForFile(const QString& path);
    /// The first visible method named exactly so, or null.
    KxColorMethod* FindMethodByName(const QString& name);
    /// Patterns of the method that other methods use too are removed there after question 2973; 0 when the
    /// user cancels.
    int CheckExtensions(const KxColorMethod& method, KxFeedback& feedback);
    /// The messages of what makes the method unusable (empty when none); withNames also checks name, patterns
    /// and an empty keyword list, as the method editor does.
    static QStringList CheckMethod(const KxColorMethod& method, bool withNames);

    void DeleteData(void* data) override;
    void* CopyData(const void* data) const override;
    int CompareData(const void* a, const void* b) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;
    void SaveComment(KxFile& file, int scope) override;

private:
    /// Reads line `line` into text; false at the end of the file; tooLong for a line beyond the bound.
    bool ReadBounded(KxFile& file, int64_t line, QString& text, bool& tooLong);
    void Refuse(KxFile& file, const QStringList& messages);

    int m_Section = 0;
    std::vector<char16_t> m_Line;
};
