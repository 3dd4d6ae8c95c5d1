#pragma once
// tagPROFBAND: one band of a profile plan - the project whose profiles it shows (null: an empty band), the
// alignment (null: any) and the band's name as the plan writes it. The plan wizards own the records they hand to
// the plans.

#include <QString>

class KxAxis;
class KxProject;

struct tagPROFBAND
{
    KxProject* project = nullptr;
    KxAxis* axis = nullptr;
    QString name;
};
