#pragma once
// Oklabi::Protokollant: the sink the class library writes its messages to, registered with the environment
// (Umgebung::Registriere). The library calls WriteMessage synchronously from inside its operations.

#include "okstra/OklabiText.h"

#include <cstdint>

namespace Oklabi
{
class Protokollant
{
public:
    virtual ~Protokollant() = default;
    virtual Text ClassNameText() const = 0;
    /// One message of the library: its number, its text and its type.
    virtual void WriteMessage(std::uint32_t number, const Text& text, std::uint32_t type) = 0;
};
} // namespace Oklabi
