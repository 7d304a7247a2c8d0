// Helpers of the annex tests: text files in memory and a temporary environment tree.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "annex/nad_builtin.h"
#include "annex/nad_file.h"
#include "annex/nad_record.h"
#include "util/messages.h"
#include "support/reset_all.h"

namespace nadtest {

// A temporary file holding text, rewound.
inline std::FILE* text_file(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// Everything written to the file so far.
inline std::string contents(std::FILE* f) {
    std::fflush(f);
    long end = std::ftell(f);
    std::rewind(f);
    std::string text(static_cast<std::size_t>(end), '\0');
    if (end > 0 && std::fread(text.data(), 1, text.size(), f) != text.size()) text.clear();
    return text;
}

inline std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void write_all(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The annex file text of a record.
inline std::string written(const NationalAnnex& annex) {
    std::FILE* f = std::tmpfile();
    nad_file_write(f, &annex);
    std::string text = contents(f);
    std::fclose(f);
    return text;
}

// The text of a user annex file: the recommended values under another flag id and name.
inline std::string user_annex(int flag_id, const char* name, int national_rules = 0) {
    NationalAnnex a;
    nad_builtin_standard(&a);
    a.flag_id = flag_id;
    std::snprintf(a.name, sizeof a.name, "%s", name);
    a.national_rules = national_rules;
    return written(a);
}

// A fresh environment tree with DATA, DRAM and EXEC folders; the variables point at it while the
// object lives. The annex state is reset before and after.
class Environment {
public:
    Environment() {
        char pattern[] = "/tmp/trn74_annex_XXXXXX";
        root_ = mkdtemp(pattern);
        data_ = root_ / "DATA";
        dram_ = root_ / "DRAM";
        exec_ = root_ / "EXEC";
        std::filesystem::create_directories(data_ / "NAD");
        std::filesystem::create_directories(dram_);
        std::filesystem::create_directories(exec_);
        setenv("DATA", data_.c_str(), 1);
        setenv("DRAM", dram_.c_str(), 1);
        setenv("EXEC", exec_.c_str(), 1);
        test_support::reset_all_state();
        msg_set_output_mode(MSG_OUT_COLLECT);
    }
    ~Environment() {
        test_support::reset_all_state();
        msg_set_output_mode(MSG_OUT_ENVIRONMENT);
        unsetenv("DATA");
        unsetenv("DRAM");
        unsetenv("EXEC");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Copies the shipped built-in annex files into DATA/NAD.
    void install_builtins() const {
        for (const char* name : {"Standard.NAD", "Deutschland.NAD"})
            std::filesystem::copy_file(shipped(name), data_ / "NAD" / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    static std::filesystem::path shipped(const char* name) {
        return std::filesystem::path(TRN74_DATA) / "DATA" / "NAD" / name;
    }
    const std::filesystem::path& data() const { return data_; }
    const std::filesystem::path& dram() const { return dram_; }
    const std::filesystem::path& exec() const { return exec_; }

    // All collected messages of the message output, one per line.
    static std::string messages() {
        std::string all;
        for (int i = 0; i < msg_group_count(msg_group_current()); ++i) {
            all += msg_group_text(msg_group_current(), i);
            all += '\n';
        }
        return all;
    }

private:
    std::filesystem::path root_, data_, dram_, exec_;
};

} // namespace nadtest
