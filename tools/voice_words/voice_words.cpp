// Lists every word the voice says apart from the instructions and the digits
// (eng::voiceWords): the number words of each language and each currency's names in it, by
// clip id. tools/make_voice.py makes one clip of each.
//
//   mm-voice-words ASSETS_DIR > ASSETS_DIR/voice/words.json
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/spoken_amount.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mm-voice-words ASSETS_DIR > ASSETS_DIR/voice/words.json\n";
    return 2;
  }
  std::string error;
  auto words = eng::voiceWords(argv[1], error);
  if (!error.empty()) {
    std::cerr << "mm-voice-words: " << error << "\n";
    return 1;
  }
  std::cout << nlohmann::json(words).dump(1) << "\n";
  return 0;
}
