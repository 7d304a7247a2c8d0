// Test support for the drawings: every test runs in a folder of its own, because the plot files
// are written into the current folder, with fresh program, layout and symbol state.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "annex/nad_record.h"
#include "design/layout_state.h"
#include "printlist/capture.h"
#include "results/view_plot.h"
#include "util/program_state.h"

class PlotFolderTest : public printlist_test::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        char pattern[] = "/tmp/trn74_plots_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        std::snprintf(g_state.component_id, sizeof g_state.component_id, "POS7");
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(folder_);
        WriterTest::TearDown();
    }

    std::filesystem::path folder_, old_;
};
