#pragma once
// Whole-file reads and writes, and the damaged settings files kept aside in a folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void spit(const std::filesystem::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::vector<std::filesystem::path> keptAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
      out.push_back(e.path());
  return out;
}

// Temporary files of settings writes (a write that completed leaves none).
inline std::vector<std::filesystem::path> temporaries(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.json.tmp", 0) == 0) out.push_back(e.path());
  return out;
}

}  // namespace testing_support
