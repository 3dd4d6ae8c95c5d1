// KxProfile: the geometry between profile and plan coordinates along the profile's alignment.

#include "api/KxProfile.h"

int KxProfile::Init()
{
    m_initialised = 0;
    return 0;
}
