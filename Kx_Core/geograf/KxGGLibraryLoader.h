#pragma once
// KxGGLibraryLoader: what loads GEOgraf's library from a file (a program that can reach GEOgraf installs one with
// GGFUNCTIONS::SetLoader; tests a double).

#include "geograf/KxGGLibrary.h"

#include <QString>
#include <memory>

class KxGGLibraryLoader
{
public:
    virtual ~KxGGLibraryLoader() = default;
    virtual bool Exists(const QString& file) const = 0;
    /// The library of the file; null when it cannot be loaded.
    virtual std::unique_ptr<KxGGLibrary> Load(const QString& file) = 0;
};
