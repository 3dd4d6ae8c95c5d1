#pragma once
// KxDatum: the reference system of a sheet's world coordinates (its definition and geoid texts). The sheet owns one
// and deletes it with itself; the members come with the operations that set and read them.

class KxDatum
{
public:
    virtual ~KxDatum() = default;
};
