#pragma once
// kxw::WaitCursor: shows the wait cursor for the lifetime of the object (BeginWaitCursor /
// EndWaitCursor), where a GUI application runs; without one (command-line tools, benchmarks) it does
// nothing. Nested objects nest the override cursor.

namespace kxw
{
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_active;
};
} // namespace kxw
