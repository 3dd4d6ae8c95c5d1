// KxPrintObsFile: the observation file's lines as print records.

#include "KxPrintObsFile.h"

#include "obs/KxObsFileLine.h"

#include <algorithm>

// Opens an observation file for reading and turns one line at a time into a name, a validity mask
// and three values. Read() fetches the text through KxFile, lets KxObsFileLine parse it and fills
// just the outputs whose pointers are not null.
int KxPrintObsFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    return mode == 1 ? KxFile::Open(path, 1, 13, 26) : 0;
}

std::int64_t KxPrintObsFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                                  double* z, tag_OBJINFO* /*info*/, QString* /*text*/)
{
    // Cleared first, so a failed read and a line without a record both leave 0.
    if (validity)
        *validity = 0;
    QString text;
    if (!IsOpen() || line < 1 || KxFile::Read(text, std::uint64_t(line), 0) < 0)
        return -1;
    const KxObsFileRecord record = KxObsFileLine::Parse(text);
    const bool station = record.kind == KxObsFileRecord::Kind::Station || record.kind == KxObsFileRecord::Kind::Refused;
    // The length still tells the caller that the line exists; name and values stay untouched.
    if (!station && record.kind != KxObsFileRecord::Kind::Target)
        return text.size();
    if (name) {
        const QString field = KxObsFileLine::NameField(record.name);
        // The name is padded with blanks or cut to kNameLength; the buffer needs one more
        // character for the terminator.
        std::fill_n(name, kNameLength, u' ');
        std::copy_n(reinterpret_cast<const char16_t*>(field.utf16()), std::min<qsizetype>(field.size(), kNameLength),
                    name);
        name[kNameLength] = 0;
    }
    const KxObsTarget& target = record.target;
    if (x)
        *x = station ? 0.0 : target.e;
    if (y)
        *y = station ? 0.0 : target.hz;
    if (z)
        *z = station ? 0.0 : target.dH;
    if (validity)
        *validity = station ? kxObsStationLine : target.flags & kxObsValueFlags;
    return text.size();
}
