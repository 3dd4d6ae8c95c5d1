// The objects KxDxfParser reports itself instead of handing them to the library: POINT, LINE, TEXT and INSERT
// without extended data. The library stores each value of such an object (the last of each code), and at the next
// group 0 sets the attributes and the extrusion, fills the record from the values and ends the object; the same
// calls are made here from the gathered pairs, as soon as the object is complete. What the library still holds
// is reported first, and the library is left without an object, so that the next group 0 it sees reports nothing
// but the default attributes.

#include "dxf/KxDxfParser.h"

#include "dxf/KxDxfNumber.h"

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
/// The longest value the library's line reader keeps (its buffer holds 1024 bytes with the terminator).
constexpr std::size_t kDxfDirectLibraryValue = 1023;
/// The first code the library treats otherwise than by storing the value (comments, extended data).
constexpr int kDxfDirectFirstSpecialCode = 999;
} // namespace

bool KxDxfParser::ReportsDirectly(int type) const
{
    if (type != kDxfPoint && type != kDxfLine && type != kDxfText && type != kDxfInsert) return false;
    for (std::size_t i = 1; i < m_used; ++i)
        if (m_pairs[i].code < 0 || m_pairs[i].code >= kDxfDirectFirstSpecialCode) return false;
    return true;
}

void KxDxfParser::ReportDirectly(int type)
{
    FlushPending();
    m_pReceiver->sectionName = m_currentSection;
    m_pReceiver->extras = ExtrasOfObject();
    SetLibraryAttributes();
    AddDirectEntity(type);
    m_pReceiver->endSection();
    m_pReceiver->endObject();
}

const std::string* KxDxfParser::LibraryValue(int code)
{
    const std::string* value = Value(code);
    if (!value) return nullptr;
    // The library's line reader ends a value at its buffer's size and at a NUL character.
    const std::size_t size = std::min(value->size(), kDxfDirectLibraryValue);
    const void* nul = std::memchr(value->data(), '\0', size);
    const std::size_t kept = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - value->data()) : size;
    if (kept == value->size()) return value;
    m_cut.assign(*value, 0, kept);
    return &m_cut;
}

double KxDxfParser::LibraryReal(int code, double otherwise)
{
    const std::string* value = LibraryValue(code);
    return value ? KxDxfNumber::Real(*value) : otherwise;
}

int KxDxfParser::LibraryInteger(int code, int otherwise, int base)
{
    const std::string* value = LibraryValue(code);
    return value ? static_cast<int>(std::strtol(value->c_str(), nullptr, base)) : otherwise;
}

std::string KxDxfParser::LibraryText(int code, const char* otherwise)
{
    const std::string* value = LibraryValue(code);
    return value ? *value : std::string(otherwise);
}

void KxDxfParser::SetLibraryAttributes()
{
    // Group 39 stands for the line weight of older writers when 370 is missing; the handle is hexadecimal.
    const int width = Value(370) ? LibraryInteger(370, -1) : LibraryInteger(39, -1);
    DL_Attributes attributes(LibraryText(8, "0"), LibraryInteger(62, 256), LibraryInteger(420, -1), width,
                             LibraryText(6, "BYLAYER"), LibraryInteger(5, -1, 16));
    attributes.setInPaperSpace(LibraryInteger(67, 0) != 0);
    attributes.setLinetypeScale(LibraryReal(48, 1.0));
    m_pReceiver->setAttributes(attributes);
    m_pReceiver->setExtrusion(LibraryReal(210, 0.0), LibraryReal(220, 0.0), LibraryReal(230, 1.0),
                              LibraryReal(30, 0.0));
}

void KxDxfParser::AddDirectEntity(int type)
{
    switch (type) {
    case kDxfPoint:
        m_pReceiver->addPoint(DL_PointData(LibraryReal(10, 0.0), LibraryReal(20, 0.0), LibraryReal(30, 0.0)));
        break;
    case kDxfLine:
        m_pReceiver->addLine(DL_LineData(LibraryReal(10, 0.0), LibraryReal(20, 0.0), LibraryReal(30, 0.0),
                                         LibraryReal(11, 0.0), LibraryReal(21, 0.0), LibraryReal(31, 0.0)));
        break;
    case kDxfText: {
        const double nan = DL_NANDOUBLE;
        // The angle in radians exactly as the library computes it.
        const double angle = (LibraryReal(50, 0.0) * 2 * M_PI) / 360.0;
        m_pReceiver->addText(DL_TextData(LibraryReal(10, 0.0), LibraryReal(20, 0.0), LibraryReal(30, 0.0),
                                         LibraryReal(11, nan), LibraryReal(21, nan), LibraryReal(31, nan),
                                         LibraryReal(40, 2.5), LibraryReal(41, 1.0), LibraryInteger(71, 0),
                                         LibraryInteger(72, 0), LibraryInteger(73, 0), LibraryText(1, ""),
                                         LibraryText(7, ""), angle));
        break;
    }
    case kDxfInsert: {
        const std::string name = LibraryText(2, "");
        if (name.empty()) break;
        m_pReceiver->addInsert(DL_InsertData(name, LibraryReal(10, 0.0), LibraryReal(20, 0.0), LibraryReal(30, 0.0),
                                             LibraryReal(41, 1.0), LibraryReal(42, 1.0), LibraryReal(43, 1.0),
                                             LibraryReal(50, 0.0), LibraryInteger(70, 1), LibraryInteger(71, 1),
                                             LibraryReal(44, 0.0), LibraryReal(45, 0.0)));
        break;
    }
    default:
        break;
    }
}
