// The game's own Ogg decoder (the desktop's sounds, and the browser's when it cannot decode Ogg
// Vorbis itself) must read every clip the game ships, and refuse what is not a whole Ogg
// Vorbis stream or plays longer than it may.
#include "engine/ogg_decode.h"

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
    eng::Pcm pcm;
    std::string why;
    ASSERT_TRUE(eng::decodeOgg(bytes.data(), bytes.size(), eng::kMaxClipSeconds, pcm, why))
        << e.path() << ": " << why;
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
    eng::Pcm pcm;
    std::string why;
    EXPECT_FALSE(eng::decodeOgg(b.data(), b.size(), eng::kMaxLoopSeconds, pcm, why))
        << b.size() << " bytes";
    EXPECT_TRUE(pcm.samples.empty());
  }
}

TEST(OggDecoder, StopsAtTheLengthItIsGiven) {
  // The music is 16 s: past a bound of 10 s it is refused, under one of 20 s it plays whole.
  auto music = bytesOf(fs::path(MM_SOURCE_ASSETS) / "sounds" / "bgMusic.ogg");
  eng::Pcm pcm;
  std::string why;
  EXPECT_FALSE(eng::decodeOgg(music.data(), music.size(), 10, pcm, why));
  EXPECT_TRUE(pcm.samples.empty());
  EXPECT_EQ(why, "it plays longer than 10 s");
  ASSERT_TRUE(eng::decodeOgg(music.data(), music.size(), 20, pcm, why)) << why;
  EXPECT_NEAR(static_cast<double>(pcm.frames()) / pcm.rate, 16.0, 0.1);
}

}  // namespace
