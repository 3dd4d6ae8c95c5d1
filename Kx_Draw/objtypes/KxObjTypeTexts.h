#pragma once
// Texts of the object types and layers dialog, its reports and the object type catalogue.

#include <QString>
#include <cstdint>

namespace kxobjtypetexts
{
/// The marker of a value that differs between the object types of a layer.
inline QString Differ()
{
    return QStringLiteral("***");
}
/// A COLORREF (0x00BBGGRR) as "(RGB) r/g/b".
inline QString ColorText(std::uint32_t color)
{
    return QStringLiteral("(RGB) %1/%2/%3").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}
inline constexpr const char* kModule = "LayerDlg";
} // namespace kxobjtypetexts
