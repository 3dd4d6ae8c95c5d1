#pragma once
// KxDirDoc: the file manager's document, which owns the left and the right pane model. Each is made when it is
// first asked for; making the right one also makes the left one and tells each the other.

#include <memory>

class KxDirSpace;

class KxDirDoc
{
public:
    KxDirDoc();
    ~KxDirDoc();

    KxDirSpace* GetLeftSpace();
    KxDirSpace* GetRightSpace();
    /// unlink 0: the left pane knows the right one (nothing while there is none); 1: it knows no other pane.
    void LinkSpaces(int unlink);

private:
    std::unique_ptr<KxDirSpace> m_pLeft;
    std::unique_ptr<KxDirSpace> m_pRight;
};
