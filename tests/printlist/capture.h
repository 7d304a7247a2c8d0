// Captures what the writers put into a print list, and compares it with golden files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printlist/writer_state.h"
#include "support/golden.h"
#include "support/reset_all.h"

namespace printlist_test {

// Runs the writer on a temporary file and returns the bytes it wrote.
inline std::string capture(const std::function<void(std::FILE*)>& write) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) return {};
    write(file);
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

using test_support::expect_golden_file;
using test_support::lines_of;

inline std::string fixture_path(const std::string& name) {
    return std::string(TRN74_FIXTURES) + "/printlist/" + name;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same with tests/fixtures/printlist/<name>.
inline void expect_golden(const std::string& name, const std::string& bytes) {
    expect_golden_file(fixture_path(name), bytes);
}

// Every test starts from the writer state of program start.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::reset_all_state(); }
    void TearDown() override { test_support::reset_all_state(); }
};

} // namespace printlist_test
