/*
 * Writes a method argument as readable text, with strings in quotes so that "5" differs from the
 * number 5.
 */
#include "engine/scene/method_arg.h"

#include "engine/core/text.h"

namespace atelier {

std::string describe(const MethodArg& arg) {
    if (auto* text = std::get_if<std::string>(&arg)) return "\"" + *text + "\"";
    if (auto* i = std::get_if<int>(&arg)) return toText(*i);
    if (auto* f = std::get_if<float>(&arg)) return toText(*f);
    return "(none)";
}

}  // namespace atelier
