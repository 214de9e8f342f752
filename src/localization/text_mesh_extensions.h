// TextMeshExtensions: fits the text of a 3D text label into the label's own collider. The
// character size grows or shrinks and, when asked, the text breaks into rows until the text as
// measured by the label fits the box. Interface texts change length with the language, and some
// languages write without spaces, so words can also be single characters.
#pragma once
#include <string>
#include <string_view>

namespace atelier {

class SceneObject;
class TextLabel;

class TextMeshExtensions {
public:
    // Puts `text` on the object's label in one row and fits it (nothing without a label).
    static void SetFittedText(SceneObject* object, const std::string& text);
    // Leaves the label alone when it has no collider or a flat one.
    static void AdjustFontSize(TextLabel& label, bool rowSplit, bool hasWhiteSpaces);
    // Fills rows greedily at a trial size, starting again smaller while the rows do not fit.
    static void AdjustFontSize2(TextLabel& label, bool rowSplit, bool hasWhiteSpaces);

    // The position of the `occurence`-th `match` in `s`, searching from position 1 (a match at the
    // very start is never counted); -1 when there are fewer or `occurence` is below 1.
    static int IndexOfOccurence(std::string_view s, std::string_view match, int occurence);
    // `Source` with its n-th `Find` (as IndexOfOccurence counts) replaced by `Replace`.
    static std::string ReplaceNextOccurence(std::string_view Source, std::string_view Find,
                                            std::string_view Replace, int n);
};

}  // namespace atelier
