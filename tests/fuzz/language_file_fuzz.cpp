// A language file: the twenty interface texts, shaped for display when the language is Arabic.
// The first byte picks the language, so that the shaping is fuzzed too.
#include "fuzz_support.h"
#include "localization/language_manager.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    LanguageManager::reset();
    LanguageManager::chosenLanguage = data[0] & 1 ? "_ar" : "_en";
    LanguageManager::ReadTexts(fuzz::asText(data + 1, size - 1),
                               "XML/Language" + LanguageManager::chosenLanguage);
    return 0;
}
