#pragma once
// Oklabi::Fortschrittswaechter: the progress watcher the class library reports to, registered with the
// environment (Umgebung::Registriere). An exception thrown by Melde ends the library's running operation and
// reaches the caller of that operation.

#include "okstra/OklabiText.h"

namespace Oklabi
{
class Fortschrittswaechter
{
public:
    virtual ~Fortschrittswaechter() = default;
    virtual Text ClassNameText() const = 0;
    /// Progress in percent (0..100); non-zero to go on.
    virtual int Melde(int percent) = 0;
};
} // namespace Oklabi
