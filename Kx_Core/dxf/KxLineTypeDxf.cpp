// KxLineType: the LTYPE record of a line type, beside the DXF writer.

#include "objects/KxLineType.h"

#include "dxf/KxDXFWriter.h"
#include "objects/KxLineTypes.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <cmath>
#include <vector>

namespace
{
/// The record's flags: the type is referenced by the drawing.
constexpr int kLineTypeDxfFlags = 64;
} // namespace

void KxLineType::WriteToDxf(KxDXFWriter* writer) const
{
    if (!writer || !writer->IsOpen()) return;
    // The built-in types go out with their dash pattern; a type of the user's, whose period may hold symbols and
    // texts a DXF pattern cannot carry, goes out continuous.
    const bool internal = IsInternal() != 0;
    if (internal && (m_number < 1 || m_number > KxLineTypes::kBuiltInCount)) return;
    std::vector<double> pattern = internal ? KxLineTypes::GetDxfPattern(m_number) : std::vector<double>();
    double length = 0.0;
    for (const double dash : pattern)
        length += std::fabs(dash);
    const std::string name = writer->LineTypeName(m_name);
    const char* description = internal ? "ORTELA internal linetype" : "ORTELA custom linetype";
    writer->GetDxf().writeLinetype(writer->GetWriter(),
                                   DL_LinetypeData(name, description, kLineTypeDxfFlags,
                                                   static_cast<int>(pattern.size()), length,
                                                   pattern.empty() ? nullptr : pattern.data()));
}
