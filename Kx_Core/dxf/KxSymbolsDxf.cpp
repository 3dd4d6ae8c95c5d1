// KxSymbols: the import of DXF blocks as user-defined symbols.

#include "objects/KxSymbols.h"

#include "dxf/KxDXFReader.h"
#include "objects/KxSymbol.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace
{
constexpr unsigned kSymbolsImportingId = 5356;
} // namespace

std::int64_t KxSymbols::LoadFromDXF(const QString& file, const QStringList* blocks, const QString& prefix, int autoFit,
                                    double unitFactor, int scope, KxFeedback* progress, int replace, int keepLayers)
{
    const QStringList names = blocks ? *blocks : QStringList();
    std::vector<KxSymbol*> removed;
    if (replace) {
        QStringList replaced;
        for (const QString& name : names)
            replaced << prefix + name;
        DeleteSymbolsTillScope(replaced, scope, &removed);
    }
    KxDXFReader reader(file, this, autoFit, unitFactor, prefix, scope, keepLayers);
    // Without a prefix a built-in symbol is never replaced by a block of its name.
    for (const QString& name : names) {
        const KxSymbol* held = GetSymbol(name, 0);
        if (!prefix.isEmpty() || !held || !held->IsInternal()) reader.AddBlock(name);
    }
    KxFeedback& feedback = progress ? *progress : Feedback();
    int done = feedback.Progress(kxw::StringTable::Load(kSymbolsImportingId)) ? 1 : 0;
    if (done) done = reader.Execute(feedback);
    if (!progress) feedback.EndProgress();
    // Symbols that referred to a removed one take the symbol of its name now (a placeholder when none).
    if (!removed.empty()) UpdateSymbolPointers();
    for (KxSymbol* symbol : removed)
        delete symbol;
    return done ? reader.GetWarningCount() : -1;
}
