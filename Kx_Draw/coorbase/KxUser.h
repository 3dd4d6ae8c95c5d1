#pragma once
// KxUser: the optional user extension of a project - the least face the project database needs of it. The library that
// builds the part derives its facade from this class and installs its maker (KxCoorBase::SetFacadeMaker).

#include "coorbase/KxCoorFacade.h"

class KxUser : public KxCoorFacade
{
public:
    /// The number of tasks the extension offers.
    virtual int GetTaskCount() const { return 0; }
};
