#pragma once
// The part of --help after the options: the script commands and where progress is kept.
#include <string>

namespace app {

std::string helpFooter();

}  // namespace app
