#pragma once
// A disk that is full, for the tests of writers: while a FileSizeLimit lives,
// no file may grow past a given size.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace testsupport {

// While it lives, no file may grow past `bytes`: a write beyond fails as on a
// full disk (SIGXFSZ ignored, so the process lives on). The limit and the
// signal are restored however the scope is left.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previous = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
            return;
        struct rlimit small = saved;
        small.rlim_cur = bytes;
        set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (set)
            setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return set; }

private:
    struct rlimit saved {};
    void (*previous)(int) = SIG_DFL;
    bool set = false;
};

} // namespace testsupport
#endif
