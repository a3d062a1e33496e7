// Runs a stretch of a test with an ordinary user's file permissions, which root would ignore.
#pragma once

#include <unistd.h>

namespace test_files {

/// While alive, the process acts as the user and group "nobody" when the tests run as root (file modes bind
/// again); otherwise it changes nothing. active() is false when that switch was refused.
class Unprivileged {
public:
    Unprivileged() : wasRoot_(::geteuid() == 0) {
        // The group too: a file of root's group would otherwise be judged by its group bits.
        if (wasRoot_) switched_ = ::setegid(NobodyId) == 0 && ::seteuid(NobodyId) == 0;
    }
    ~Unprivileged() {
        if (wasRoot_) {
            static_cast<void>(::seteuid(0));
            static_cast<void>(::setegid(0));
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    bool active() const { return !wasRoot_ || switched_; }

private:
    static constexpr unsigned NobodyId = 65534; // user and group "nobody"
    bool wasRoot_;
    bool switched_ = false;
};

} // namespace test_files
