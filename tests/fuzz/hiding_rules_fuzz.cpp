// The hiding rules: which body parts each garment model hides.
#include "dressing/hide_part_of_girl.h"
#include "fuzz_support.h"

using namespace atelier;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    HidePartOfGirl::reset();
    HidePartOfGirl::XmlModelsPart(fuzz::asText(data, size));
    return 0;
}
