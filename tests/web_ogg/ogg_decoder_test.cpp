// The browser's fallback decoder (for browsers that cannot decode Ogg Vorbis themselves) must
// read every clip the game ships, and refuse what is not a whole Ogg Vorbis stream.
#include "frontends/web/ogg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OggDecoder, DecodesEveryClipTheGameShips) {
  int clips = 0;
  for (const auto& e : fs::recursive_directory_iterator(MM_SOURCE_ASSETS)) {
    if (e.path().extension() != ".ogg") continue;
    ++clips;
    auto bytes = bytesOf(e.path());
    mmweb::Pcm pcm;
    ASSERT_TRUE(mmweb::decodeOgg(bytes.data(), bytes.size(), pcm)) << e.path();
    EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2) << e.path();
    EXPECT_GE(pcm.rate, 8000) << e.path();
    EXPECT_GT(pcm.frames(), static_cast<size_t>(pcm.rate / 20)) << e.path() << ": under 50 ms";
    EXPECT_TRUE(std::any_of(pcm.samples.begin(), pcm.samples.end(), [](short s) { return s != 0; }))
        << e.path() << " decodes to silence";
  }
  EXPECT_GE(clips, 13);
}

TEST(OggDecoder, RefusesWhatIsNotAWholeStream) {
  auto good = bytesOf(fs::path(MM_SOURCE_ASSETS) / "sounds" / "buttonClick.ogg");
  ASSERT_FALSE(good.empty());
  const std::vector<std::vector<unsigned char>> bad = {
      {},
      {'O', 'g', 'g', 'S'},
      std::vector<unsigned char>(good.begin(), good.begin() + 64),
      std::vector<unsigned char>(4096, 0x5a),
  };
  for (const auto& b : bad) {
    mmweb::Pcm pcm;
    EXPECT_FALSE(mmweb::decodeOgg(b.data(), b.size(), pcm)) << b.size() << " bytes";
    EXPECT_TRUE(pcm.samples.empty());
  }
}

}  // namespace
