// MethodArg: the one optional argument of a method called by name (delayed calls, routines
// started by name, animation events, native messages).
#pragma once
#include <string>
#include <variant>

namespace atelier {

using MethodArg = std::variant<std::monostate, std::string, int, float>;

std::string describe(const MethodArg& arg);

}  // namespace atelier
