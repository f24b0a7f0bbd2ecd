#pragma once
// The words of the grown-ups' gate and the parents' area, by message id, kept together so
// that they move into the message catalog in one piece.
#include <string>
#include <utility>
#include <vector>

namespace shell {

using TextValues = std::vector<std::pair<std::string, std::string>>;

// The text of `id` with its "{{name}}" placeholders filled; the id itself when unknown.
std::string parentsText(const std::string& id, const TextValues& values = {});

}  // namespace shell
