#pragma once
// KxDtmVisAll: whether the export to VIS-All can be offered - VIS-All counts as installed while a provider of its
// automation objects is registered (none on this system).

class KxDtmVisAll
{
public:
    static bool IsInstalled();
};
