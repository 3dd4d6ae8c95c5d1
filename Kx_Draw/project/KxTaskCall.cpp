// KxTaskCall: the second project of a task over two projects, through the project's face.

#include "api/KxTaskCall.h"

#include "coorbase/KxCoorBase.h"

KxProject* KxTaskCall::SecondProject() const
{
    return second;
}
