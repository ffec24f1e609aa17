// Renames a file to a name that must not exist yet: a screenshot's, or a
// damaged file set aside. Never replaces what is there.
#pragma once

#include <string>

namespace kestrava {

// 0, or the errno of the failure: EEXIST when `to` exists.
int renameWithoutReplacing(const std::string& from, const std::string& to);

} // namespace kestrava
