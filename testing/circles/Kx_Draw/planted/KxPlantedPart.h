#pragma once
// A part of the database.

class KxPlantedPart
{
public:
    int Count() const;
};
