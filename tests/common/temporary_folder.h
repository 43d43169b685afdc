#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace halvorn::test {

// A fresh folder under the system's temporary folder, removed with everything in it. The name
// starts with `prefix`, so a folder left by a test that died says which test made it.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "halvorn-test")
        : m_path(std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(std::random_device{}()) + "-" +
                  std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of `name` in the folder, as the readers and writers take it.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

} // namespace halvorn::test
