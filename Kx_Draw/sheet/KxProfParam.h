#pragma once
// KxProfParam: the parameters of a profile layout template. The sheet owns one and deletes it with itself; the
// members come with the operations that set and read them.

class KxProfParam
{
public:
    virtual ~KxProfParam() = default;
};
