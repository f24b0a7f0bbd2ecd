#pragma once
// Numbers from 10 to 99 written out in words, in each language the game speaks, for the
// grown-ups' gate: a grown-up reads "fifty-three" and types 53; a child who knows digits but
// cannot yet read long words does not.
#include <string>

namespace shell {

// `n` (10..99) in words in the language `lang` ("en", "es", "fr", "de", "pt", "it"); English
// for any other code. Empty outside 10..99.
std::string numberInWords(int n, const std::string& lang);

}  // namespace shell
