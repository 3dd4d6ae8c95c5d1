#pragma once
// KxDXFReader: reads the blocks of a DXF file into user-defined symbols of a symbol table (the symbol mode of
// the DXF import), through dxflib's reader.
//
// Only what symbols need is read (through KxDxfParser, up to the end of the BLOCKS section): the BLOCK sections and, inside them, LINE, LWPOLYLINE and POLYLINE (with
// bulges), CIRCLE, ARC, TEXT, INSERT and HATCH (its first boundary loop of straight edges); the layer, colour
// and line type of an entity only by name. Entities outside blocks, the header and all other entity types are
// passed over.
//
// After reading every block becomes a symbol named prefix + block name: moved to its base point, fitted into
// the unit square with auto-fit (coordinates times the unit factor otherwise), references to other blocks
// bound to the imported symbols or to the table's symbols (a reference that is neither becomes a placeholder;
// a reference of a block to itself, also through other blocks, is removed), an empty block gets the
// built-in point symbol. The symbols of the blocks asked for are added to the table in the target scope
// unless the name is taken by a built-in symbol, the temporary scope or a scope above the target. Each
// case is a warning (level 2, module "DxfRead") in the error file. UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

class KxFeedback;
class KxSymbols;

class KxDXFReader
{
public:
    KxDXFReader(const QString& path, KxSymbols* table, int autoFit, double unitFactor, const QString& prefix, int scope,
                int keepLayers);

    /// The block names (as in the file) whose symbols are added to the table.
    void AddBlock(const QString& name) { m_blocks << name; }
    /// Reads the file and adds the symbols; progress per block through the feedback, which may cancel. 1 done,
    /// 0 when the file cannot be read or the user cancelled (the table then unchanged). A file is not readable
    /// when an item count of one of its entities is more than the entity holds (KxDxfParser) or when the
    /// library or the reading cannot get the memory it needs.
    int Execute(KxFeedback& feedback);
    /// A text of the file (Windows-1252, as the writer puts it; Latin-1 when it cannot be converted).
    static QString DecodeText(const std::string& text);
    /// The warnings written to the error file.
    std::int64_t GetWarningCount() const { return m_warnings; }

private:
    /// The malformed lines the reading loop counted, as a warning in the error file.
    void WriteErrorCount(std::int64_t errors);
    /// A warning (level 2, "DxfRead") in the error file, counted.
    void WriteWarning(const QString& text);
    void Warn(unsigned id, const QString& a, const QString& b = QString(), const QString& c = QString());

    QString m_path;
    KxSymbols* m_pTable;
    int m_autoFit;
    double m_unitFactor;
    QString m_prefix;
    int m_scope;
    int m_keepLayers;
    QStringList m_blocks;
    std::int64_t m_warnings = 0;
};
