#pragma once
// KxParams: the parameters of a plan-frame sheet. The sheet owns one and deletes it with itself; the members come
// with the operations that set and read them.

class KxParams
{
public:
    virtual ~KxParams() = default;
    /// The value of parameter R(index + 1) (R3 and R6 are a frame's horizontal and vertical margins in cm); 0 with
    /// value 0 for a parameter that is not set.
    virtual int GetValue(int /*index*/, double* value) const
    {
        if (value) *value = 0.0;
        return 0;
    }
};
