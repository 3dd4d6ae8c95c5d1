#pragma once
// KxPrintObsFile: the observation file (".7") read record by record for the print view. Each line is read by the
// file's own line layout (KxObsFileLine): a station line comes back as a group header (validity 0x20) with the
// station's name, a target line with its name, its value bits and distance, horizontal direction and height
// difference (or zenith angle) as the three values. Comment, invalid and damaged lines come back with validity 0,
// so they print nothing. The record number is the file's line, so that the print margin shows where a record
// stands. The file is printed as it is stored: a reduced station is listed like any other.
#include "stdfile/KxStdFile.h"

class KxPrintObsFile : public KxStdFile
{
public:
    using KxStdFile::Read;
    /// Mode 1 opens the file for reading; 1 when open, 0 when not.
    int Open(const QString& path, int mode) override;
    /// Line `line` (from 1) as a record; its length, or a negative value past the end.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
};
