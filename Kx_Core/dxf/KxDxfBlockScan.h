#pragma once
// KxDxfBlockScan: the names of the block definitions of a DXF file, for choosing blocks before the import reads
// them (KxDXFReader). The file is read pair by pair with dxflib's own line reader (DL_Dxf::getStrippedLine), as
// the library reads it: a BLOCK entity's name is its last group 2, decoded as the reader decodes texts. Nothing of
// the entities is kept, and reading stops at the end of the BLOCKS section, so the scan needs little memory and
// time whatever the counts and entities of the file; a file without that section is read to its end.
//
// Anonymous blocks ("*..."), which the import never makes into symbols, are left out; a name is listed once (letter
// case ignored), at its first definition.

#include <QString>
#include <QStringList>

class KxDxfBlockScan
{
public:
    /// The block names in file order; false (names empty) when the file cannot be opened or read.
    static bool Scan(const QString& path, QStringList* names);
};
