#pragma once
// KxParams: the parameters of a plan-frame sheet. The sheet owns one and deletes it with itself; the members come
// with the operations that set and read them.

class KxParams
{
public:
    virtual ~KxParams() = default;
};
