// KxDrawFont: the STYLE records of the drawing fonts, beside the DXF writer.

#include "objects/KxDrawFont.h"

#include "dxf/KxDXFWriter.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <QFileInfo>

#include <string>

void KxDrawFont::WriteToDxf(KxDXFWriter* writer) const
{
    if (!writer || !writer->IsOpen()) return;
    // Texts name their style by the font number. R12 readers know only shape fonts: every slot is "txt" there.
    const bool trueType = writer->GetVersion() >= KxDXFWriter::k2004;
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string file = "txt";
        std::string family;
        QString path;
        if (trueType && IsDeviceFont(slot) && GetTTFFile(GetName(slot), &path) && !path.isEmpty()) {
            file = KxDXFWriter::ToDxfText(QFileInfo(path).fileName());
            family = KxDXFWriter::ToDxfText(GetName(slot));
        }
        DL_StyleData style(std::to_string(slot), 0, 0.0, 1.0, 0.0, 0, 2.5, file, "");
        writer->GetDxf().writeStyle(writer->GetWriter(), style);
        if (!family.empty()) {
            // The family rides in the extended data of the record, as readers of 2004 and later expect.
            writer->GetWriter().dxfString(1001, "ACAD");
            writer->GetWriter().dxfString(1000, family);
            writer->GetWriter().dxfInt(1071, 0);
        }
    }
}
