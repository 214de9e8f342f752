/*
 * Ties string keys to LanguageManager's members through member pointers, so renaming a C++ member
 * is harmless to scenes as long as its quoted key stays the same.
 */
#include "localization/register_types.h"

#include "engine/scene/type_registry.h"
#include "localization/language_manager.h"

namespace atelier {

void registerLocalizationTypes(TypeRegistry& registry) {
    registry.add<LanguageManager>("LanguageManager")
        .field("regularFont", &LanguageManager::regularFont)
        .field("fallBackFont", &LanguageManager::fallBackFont)
        .field("koreanFont", &LanguageManager::koreanFont)
        .method("openLanguages", &LanguageManager::openLanguages)
        .method("closeLanguages", &LanguageManager::closeLanguages);
}

}  // namespace atelier
