#pragma once
// KxNivServices: what the levelling computations take of the running program, handed in by whoever makes the
// levelling data (the facade, a dialog) and passed on to every line and section: the object types that the point
// codes of the sights are looked up in, and the settings chain that the misclosure rule and the date and time
// orders are read from. A null member means none: codes stay without a type, the defaults of the rules hold.

class KxObjectTypes;
class KxPersistence;

struct KxNivServices
{
    KxObjectTypes* objectTypes = nullptr;
    KxPersistence* settings = nullptr;
};
