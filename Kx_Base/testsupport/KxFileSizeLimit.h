#pragma once
// KxFileSizeLimit: while it lives, files of this process may grow to `bytes` only (writes beyond fail with EFBIG,
// root's too); the signal SIGXFSZ is ignored meanwhile. For tests of writes that fail half way.

#include <csignal>
#include <sys/resource.h>

class KxFileSizeLimit
{
public:
    explicit KxFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_kept);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_kept;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~KxFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_kept);
        std::signal(SIGXFSZ, m_signal);
    }
    KxFileSizeLimit(const KxFileSizeLimit&) = delete;
    KxFileSizeLimit& operator=(const KxFileSizeLimit&) = delete;

private:
    rlimit m_kept{};
    void (*m_signal)(int) = nullptr;
};
