// Test support: golden files and the lines of a text.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace test_support {

// The lines of a text, without their line feeds.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The texts between « and » (0xAE, 0xAF) of a print list or plot file, in the order written.
inline std::vector<std::string> texts_of(const std::string& text) {
    std::vector<std::string> texts;
    std::size_t pos = 0;
    while ((pos = text.find('\xAE', pos)) != std::string::npos) {
        std::size_t end = text.find('\xAF', pos);
        if (end == std::string::npos) break;
        texts.push_back(text.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return texts;
}

// How many lines of the text start with prefix.
inline int count_prefix(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : lines_of(text))
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

// Compares byte for byte with the golden file at path. With TRN74_UPDATE_GOLDEN set in the
// environment the file is written instead (review it before committing).
inline void expect_golden_file(const std::string& path, const std::string& bytes) {
    if (std::getenv("TRN74_UPDATE_GOLDEN")) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path;
    EXPECT_EQ(bytes, expected) << "differs from " << path;
}

} // namespace test_support
