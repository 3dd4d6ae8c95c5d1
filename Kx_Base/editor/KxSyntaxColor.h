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

#include "editor/KxColorMethod.h"
#include "editor/KxMethodFileStore.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxEditBase;

class KxSyntaxColor : public KxMethodFileStore<KxSyntaxColor, KxColorMethod>
{
public:
    /// With load: the scopes' files named "SynColor.DAT" in the application's folders, read at once.
    explicit KxSyntaxColor(bool load = true);

    /// Gives the buffer the shared store's finder, when installed, and chooses its method again.
    static void AttachBuffer(KxEditBase& buffer);

    /// The first visible method named exactly so, or null.
    KxColorMethod* FindMethodByName(const QString& name);
    /// The messages of what makes the method unusable (empty when none); withNames also checks name, patterns
    /// and an empty keyword list, as the method editor does.
    static QStringList CheckMethod(const KxColorMethod& method, bool withNames);
    /// The method's values in file order.
    static QStringList ValuesOf(const KxColorMethod& method) { return method.GetValues(); }
    static void SetPatterns(KxColorMethod& method, const QStringList& patterns)
    {
        method.m_Extensions = patterns.join(u';');
    }

    void* CopyData(const void* data) const override;
    int LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line) override;
    void SaveDataSet(KxFile& file, const KxDataSet* set) override;

private:
    /// Reads line `line` into text; false at the end of the file; tooLong for a line beyond the bound.
    bool ReadBounded(KxFile& file, int64_t line, QString& text, bool& tooLong);

    std::vector<char16_t> m_Line;
};
