#pragma once
// tagPROFBAND: one band of a profile plan - the project (its face) and alignment whose profiles it shows (each may be null)
// and its name, which the band table writes as its title. The plan owns its bands; the copies that it hands out
// belong to the caller.

#include <QString>

class KxAxis;
class KxProject;

struct tagPROFBAND
{
    KxProject* pBase = nullptr;
    KxAxis* pAxis = nullptr;
    QString strName;
};
