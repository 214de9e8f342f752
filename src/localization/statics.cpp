/*
 * Clears localization's static state by forwarding to LanguageManager's own reset.
 */
#include "localization/statics.h"

#include "localization/language_manager.h"

namespace atelier {

void resetLocalizationStatics() {
    LanguageManager::reset();
}

}  // namespace atelier
