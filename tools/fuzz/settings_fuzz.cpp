// libFuzzer target: the stored settings reader, fed any bytes as the settings file.
//
// What must hold whatever the file holds: no crash; a file read without a word is left where
// it was, every value as the file has it; a file with bad values or not read at all is kept
// aside byte for byte or left untouched (never overwritten), and nothing of a file that was not
// read at all is kept; a value written afterwards survives a restart next to everything read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log.h"
#include "engine/settings.h"

namespace fs = std::filesystem;

namespace {
fs::path workDir() {
  static fs::path dir = [] {
    // tmpfs where there is one: the reader fsyncs on every write.
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("mm-fuzz-settings-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

[[noreturn]] void fault(const char* what) {
  fprintf(stderr, "settings fuzz: %s\n", what);
  abort();
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = workDir();
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const fs::path file = dir / eng::Settings::kFileName;
  const std::string content(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }

  eng::Log log;
  eng::Settings s(dir, log);
  const auto lines = log.take();
  const bool read = lines.empty();
  if (read) {
    if (slurp(file) != content) fault("a file that was read was changed");
    // Every value read is the value the file holds, not a wrapped or rounded one.
    auto j = nlohmann::json::parse(content, nullptr, false);
    if (j.is_discarded() || !j.is_object()) fault("a file that is not an object was read");
    if (j.size() != s.values().size()) fault("keys lost or invented in reading");
    for (auto& [k, v] : s.values()) {
      auto it = j.find(k);
      if (it == j.end()) fault("a key that the file does not hold");
      // Compared as text: JSON's own == wraps a huge unsigned number onto a negative one.
      nlohmann::json mine = std::holds_alternative<int>(v)
                                ? nlohmann::json(std::get<int>(v))
                                : nlohmann::json(std::get<std::string>(v));
      bool same = it->dump() == mine.dump();
      if (!same) fault("a value read differs from the file's");
    }
  } else {
    bool kept = false;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
        kept = slurp(e.path()) == content;
    // Good keys of a file with bad values play on, but only once the file is kept aside.
    if (!s.values().empty() && !kept) fault("values kept from a file that was not kept aside");
    if (!kept && (!fs::exists(file) || slurp(file) != content))
      fault("a damaged file was neither kept aside nor left alone");
  }

  auto before = s.values();
  s.SetString("fuzzProbe", "true");
  if (s.persistent()) {
    eng::Log log2;
    eng::Settings again(dir, log2);
    if (!log2.take().empty()) fault("a file we wrote could not be read back");
    before["fuzzProbe"] = std::string("true");
    if (again.values() != before) fault("values changed across a restart");
  }
  return 0;
}
