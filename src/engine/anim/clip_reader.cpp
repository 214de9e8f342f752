// parseClip: the <clip> element of a clip file or of a scene file, into an AnimationClip.
#include <algorithm>

#include "engine/anim/animation_clip.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// Builds one clip from its element and stops at the first problem. Each helper returns false once
// it has set the error, and read turns that into a null result, so a partly read clip does not get
// out.
class ClipReader {
public:
    // The string is borrowed and must outlive the reader. It may be null, in which case failures
    // are reported by the null result alone.
    explicit ClipReader(std::string* error) : error_(error) {}

    std::shared_ptr<AnimationClip> read(const DataNode& node) {
        if (node.name != "clip") return fail(node, str("expected <clip>, found <", node.name, ">"));
        auto clip = std::make_shared<AnimationClip>();
        // Read before the rest because later messages quote the name. Without a name attribute,
        // the path "Anim/intro_shown" gives "intro_shown".
        clip->name = node.attributeOr("name", lastPart(node.attributeOr("path", "")));
        if (!readWrap(node, *clip)) return nullptr;
        for (const DataNode& child : node.children) {
            if (!readChild(child, *clip)) return nullptr;
        }
        // Must follow the children, since a missing length is derived from their times, and must
        // precede the event check, which compares against the final length.
        if (!readLength(node, *clip)) return nullptr;
        if (!eventsWithin(node, *clip)) return nullptr;
        return clip;
    }

private:
    static std::string lastPart(std::string_view path) {
        size_t slash = path.rfind('/');
        return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }

    // Returns a null pointer so that read can return the failure directly. Helpers returning bool
    // ignore that value and return false themselves.
    std::nullptr_t fail(const DataNode& node, std::string_view reason) {
        if (error_) *error_ = str(node.source, ": ", reason);
        return nullptr;
    }

    bool readChild(const DataNode& child, AnimationClip& clip) {
        if (child.name == "curve") return readCurve(child, clip);
        if (child.name == "event") return readEvent(child, clip);
        fail(child, str("clip '", clip.name, "': unknown element <", child.name, ">"));
        return false;
    }

    // A required or optional number attribute; false (with the error set) when it does not parse.
    bool number(const DataNode& node, std::string_view key, std::optional<float>& out, bool required) {
        auto text = node.attribute(key);
        if (!text) {
            if (required) fail(node, str("missing '", key, "'"));
            // An absent optional attribute is a success that leaves out empty, so callers must
            // test out to tell it from a given value. A required one that passes is sure to be
            // filled.
            return !required;
        }
        out = parseFloat(*text);
        if (!out) fail(node, str("'", key, "' is not a number: '", *text, "'"));
        return out.has_value();
    }

    bool readWrap(const DataNode& node, AnimationClip& clip) {
        // Lower-casing makes the match ignore case, so "PingPong" and "pingpong" are the same. The
        // error message therefore shows the lower-cased text.
        std::string wrap = toLower(node.attributeOr("wrap", "once"));
        // Three spellings mean the same mode here. Holding the end pose takes "clampforever", not
        // "clamp".
        if (wrap == "once" || wrap == "clamp" || wrap == "default") {
            clip.wrapMode = WrapMode::Once;
        } else if (wrap == "loop") {
            clip.wrapMode = WrapMode::Loop;
        } else if (wrap == "pingpong") {
            clip.wrapMode = WrapMode::PingPong;
        } else if (wrap == "clampforever") {
            clip.wrapMode = WrapMode::ClampForever;
        } else {
            fail(node, str("clip '", clip.name, "': unknown wrap mode '", wrap, "'"));
            return false;
        }
        return true;
    }

    // After the curves and events: without a stated length the clip ends at its last time.
    bool readLength(const DataNode& node, AnimationClip& clip) {
        std::optional<float> length;
        if (!number(node, "length", length, false)) return false;
        // Zero is accepted, so code that divides by the length has to allow for it.
        if (length && *length < 0) {
            fail(node, str("clip '", clip.name, "': negative length"));
            return false;
        }
        // A stated length wins even when it is shorter than the curves: with keys up to 2 and
        // length 1, the clip is 1 long.
        clip.length = length ? *length : lastTime(clip);
        return true;
    }

    // A one-shot playhead never goes past either end, so an event out there would never fire.
    bool eventsWithin(const DataNode& node, const AnimationClip& clip) {
        for (const AnimationEvent& event : clip.events) {
            // Both ends are allowed: in a clip of length 1, an event at 1 passes and one at 1.2
            // fails. When the length was derived, it already covers the latest event, so only a
            // negative time can fail.
            if (event.time >= 0 && event.time <= clip.length) continue;
            fail(node, str("clip '", clip.name, "': event '", event.function, "' at ", event.time,
                           " is outside the clip's length ", clip.length));
            return false;
        }
        return true;
    }

    static float lastTime(const AnimationClip& clip) {
        // Starting at 0 keeps the derived length from going negative. A clip without curves or
        // events gets length 0.
        float last = 0;
        // Taking the last key as the latest relies on readCurve having sorted the keys.
        for (const AnimationCurve& curve : clip.curves)
            if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
        for (const AnimationEvent& event : clip.events)
            last = std::max(last, event.time);
        return last;
    }

    // Fills a local curve and adds it to the clip only at the end, after everything in it has been
    // accepted. A missing path attribute leaves the path empty, which PoseWriter takes as the
    // animated object itself.
    bool readCurve(const DataNode& node, AnimationClip& clip) {
        AnimationCurve curve;
        curve.path = node.attributeOr("path", "");
        std::string propertyText = node.attributeOr("property", "");
        auto property = parseAnimatedProperty(propertyText);
        if (!property) {
            fail(node, str("clip '", clip.name, "': unknown property '", propertyText, "'"));
            return false;
        }
        curve.property = *property;
        if (!readInterpolation(node, curve)) return false;
        for (const DataNode& key : node.children) {
            if (key.name != "key") {
                fail(key, str("clip '", clip.name, "': unknown element <", key.name, "> in a curve"));
                return false;
            }
            std::optional<float> time;
            std::optional<float> value;
            // Both attributes are required, so the two values can be dereferenced below. The
            // second is not read if the first fails, which keeps the first error.
            if (!number(key, "t", time, true) || !number(key, "v", value, true)) return false;
            curve.keys.push_back({*time, *value});
        }
        // Rejecting empty curves here means that every curve in a parsed clip has at least one
        // key.
        if (curve.keys.empty()) {
            fail(node, str("clip '", clip.name, "': the curve of '", propertyText, "' has no keys"));
            return false;
        }
        // Keys may be listed in any order. The sort is stable, so keys sharing a time stay in file
        // order, which fixes which one comes first where a value jumps.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
        clip.curves.push_back(std::move(curve));
        return true;
    }

    bool readInterpolation(const DataNode& node, AnimationCurve& curve) {
        // Set per curve, not per key, and linear when not given.
        std::string mode = toLower(node.attributeOr("interpolation", "linear"));
        if (mode == "linear") {
            curve.interpolation = Interpolation::Linear;
        } else if (mode == "step") {
            curve.interpolation = Interpolation::Step;
        } else if (mode == "smooth") {
            curve.interpolation = Interpolation::Smooth;
        } else {
            fail(node, str("unknown interpolation '", mode, "'"));
            return false;
        }
        return true;
    }

    bool readEvent(const DataNode& node, AnimationClip& clip) {
        AnimationEvent event;
        std::optional<float> time;
        // Only the number itself is checked here. Whether it lies within the clip is decided by
        // eventsWithin, as the length is not known yet.
        if (!number(node, "t", time, true)) return false;
        event.time = *time;
        event.function = node.attributeOr("function", "");
        if (event.function.empty()) {
            fail(node, str("clip '", clip.name, "': an event needs a function"));
            return false;
        }
        if (!readArgument(node, event)) return false;
        clip.events.push_back(std::move(event));
        return true;
    }

    bool readArgument(const DataNode& node, AnimationEvent& event) {
        auto arg = node.attribute("arg");
        // Without an argument the event keeps its default one, and argType is not looked at, even
        // if it is misspelt.
        if (!arg) return true;
        std::string type = toLower(node.attributeOr("argType", "string"));
        if (type == "string") {
            // Copied into a string of its own, so the event does not depend on the parsed node
            // afterwards.
            event.argument = std::string(*arg);
            return true;
        }
        if (type == "int") {
            auto value = parseInt(*arg);
            // The stored type follows argType, not the look of the text: "3" becomes a string by
            // default, an int with "int" and a float with "float".
            if (value) event.argument = *value;
            if (!value) fail(node, str("event argument is not an int: '", *arg, "'"));
            return value.has_value();
        }
        if (type == "float") {
            auto value = parseFloat(*arg);
            if (value) event.argument = *value;
            if (!value) fail(node, str("event argument is not a number: '", *arg, "'"));
            return value.has_value();
        }
        fail(node, str("unknown argType '", type, "'"));
        return false;
    }

    std::string* error_;
};

}  // namespace

// A fresh reader serves each call, so no state passes between clips. On success the error string
// is left as it was, so callers should test the returned pointer instead.
std::shared_ptr<AnimationClip> parseClip(const DataNode& node, std::string* error) {
    return ClipReader(error).read(node);
}

}  // namespace atelier
