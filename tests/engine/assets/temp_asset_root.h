// A scratch asset folder for tests that change files on disk, removed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace assets_test {

class TempAssetRoot {
public:
    /// An empty folder named after the running test, or a copy of `from` when given.
    explicit TempAssetRoot(const std::filesystem::path& from = {}) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("assets_") + test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        if (!from.empty()) std::filesystem::copy(from, path_, std::filesystem::copy_options::recursive);
    }
    ~TempAssetRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

} // namespace assets_test
