// Small text helpers the level files and the profile share.
#pragma once

#include <string_view>

// `s` without the white space (space, tab, line breaks, vertical tab, form feed) at either end.
std::string_view Trim(std::string_view s);
