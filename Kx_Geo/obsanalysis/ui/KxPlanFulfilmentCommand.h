#pragma once
// KxPlanFulfilmentCommand: the command that checks the project's network plan against the observations
// (KxPlanFulfilment) and shows the list.

class KxGeoFacade;

namespace kxw
{
class Wnd;
}

class KxPlanFulfilmentCommand
{
public:
    /// 1 when the list was written and shown; 0 without observations, without a planned network or when the list
    /// could not be written.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);
};
