// Test support: a writer at the other end of a FIFO.
#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace test_support {

// Writes line into the FIFO at path whenever a reader has it open, until it goes out of scope: a
// reading that waits on the FIFO receives the line (and ends) instead of waiting for ever, and a
// reader that only looks at the FIFO and closes it again finds no writer waiting for it. SIGPIPE
// is ignored meanwhile, since a reader may be gone by the time the line is written.
class FifoWriter {
public:
    FifoWriter(std::string path, std::string line)
        : path_(std::move(path)), line_(std::move(line)), previous_(std::signal(SIGPIPE, SIG_IGN)),
          thread_([this] { run(); }) {}
    ~FifoWriter() {
        stop_ = true;
        thread_.join();
        std::signal(SIGPIPE, previous_);
    }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    void run() {
        while (!stop_) {
            // Without a reader the open fails at once (ENXIO).
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                (void)!::write(fd, line_.data(), line_.size());
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string path_, line_;
    void (*previous_)(int);
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace test_support
