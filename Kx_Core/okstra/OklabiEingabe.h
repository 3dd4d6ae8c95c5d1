#pragma once
// Oklabi::Eingabe: the file an input converter reads (the library's DateiEingabe).

#include "okstra/OklabiText.h"

#include <utility>

namespace Oklabi
{
class Eingabe
{
public:
    explicit Eingabe(Text path) : m_path(std::move(path)) {}
    const Text& GibPfad() const { return m_path; }

private:
    Text m_path;
};
} // namespace Oklabi
