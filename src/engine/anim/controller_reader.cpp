// parseAnimatorController: the <controller> element of a controller file or a scene file.
#include "engine/anim/animator_controller.h"
#include "engine/core/text.h"

namespace atelier {

// Returns the position in states, or -1. Transitions and defaultState store this position, so
// reordering or removing states afterwards would make them point at the wrong one.
int AnimatorController::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

// Conditions store this index in the same way, so the order of parameters must hold once
// conditions have been read.
int AnimatorController::findParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

namespace {

// Letter case is ignored, so "Bool" and "bool" are the same type. An unknown word gives nullopt,
// and the caller reports it with the text as written.
std::optional<ParameterType> parameterType(std::string_view text) {
    std::string type = toLower(text);
    if (type == "int") return ParameterType::Int;
    if (type == "bool") return ParameterType::Bool;
    if (type == "float") return ParameterType::Float;
    if (type == "trigger") return ParameterType::Trigger;
    return std::nullopt;
}

// Recognizes the word only; whether the mode suits the parameter is left to fitsType, which needs
// the parameter's type as well.
std::optional<ConditionMode> conditionMode(std::string_view text) {
    std::string mode = toLower(text);
    if (mode == "equals") return ConditionMode::Equals;
    if (mode == "notequals") return ConditionMode::NotEquals;
    if (mode == "greater") return ConditionMode::Greater;
    if (mode == "less") return ConditionMode::Less;
    if (mode == "true") return ConditionMode::True;
    if (mode == "false") return ConditionMode::False;
    if (mode == "trigger") return ConditionMode::Trigger;
    return std::nullopt;
}

// Ordering and equality tests are for numbers only. A trigger can be tested with True as well as
// Trigger, but not with False, which is for bools alone.
bool fitsType(ConditionMode mode, ParameterType type) {
    bool number = type == ParameterType::Int || type == ParameterType::Float;
    switch (mode) {
        case ConditionMode::Equals:
        case ConditionMode::NotEquals:
        case ConditionMode::Greater:
        case ConditionMode::Less:
            return number;
        case ConditionMode::True:
            return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::False:
            return type == ParameterType::Bool;
        case ConditionMode::Trigger:
            return type == ParameterType::Trigger;
    }
    return false;
}

// These are the same four modes that fitsType limits to numbers. A new comparing mode has to be
// added in both places, or its value would be left unread.
bool needsValue(ConditionMode mode) {
    return mode == ConditionMode::Equals || mode == ConditionMode::NotEquals ||
           mode == ConditionMode::Greater || mode == ConditionMode::Less;
}

// Builds one controller from a <controller> element in two passes over its children, because names
// are turned into indices as soon as they are read. The first failure ends the read: it writes the
// message and travels up as false or null, so a half-built controller is never handed out.
class ControllerReader {
public:
    ControllerReader(LoadContext& context, std::string* error) : context_(context), error_(error) {}

    // Gives null on failure, after fail has had the chance to record why. Elements of an unknown
    // name are refused, not skipped, so a misspelled tag shows up at load.
    std::shared_ptr<AnimatorController> read(const DataNode& node) {
        if (node.name != "controller")
            return fail(node, str("expected <controller>, found <", node.name, ">"));
        auto controller = std::make_shared<AnimatorController>();
        controller->name = node.attributeOr("name", "");
        // Transitions may name states and conditions parameters that come later in the file.
        for (const DataNode& child : node.children) {
            if (child.name == "parameter" && !readParameter(child, *controller)) return nullptr;
            if (child.name == "state" && !readState(child, *controller)) return nullptr;
            bool known = child.name == "parameter" || child.name == "state" || child.name == "transition";
            if (!known) return fail(child, str("unknown element <", child.name, "> in a controller"));
        }
        // All states and parameters are in place by now, so findState and findParameter see the
        // full lists and the indices they give stay valid.
        for (const DataNode& child : node.children)
            if (child.name == "transition" && !readTransition(child, *controller)) return nullptr;
        if (controller->states.empty()) return fail(node, "a controller needs at least one state");
        if (!readDefault(node, *controller)) return nullptr;
        return controller;
    }

private:
    // Returning nullptr_t lets read end with "return fail(...)", as it converts to an empty
    // shared_ptr. The message starts with the node's source, so pass the node nearest the mistake.
    // A null error_ drops the message.
    std::nullptr_t fail(const DataNode& node, std::string_view reason) {
        if (error_) *error_ = str(node.source, ": ", reason);
        return nullptr;
    }
    // The same report for the helpers that answer with a bool.
    bool failed(const DataNode& node, std::string_view reason) {
        fail(node, reason);
        return false;
    }

    // A missing attribute is a success that leaves out untouched; only text that does not parse
    // fails. A caller that must have the number has to test out as well, as readCondition does.
    bool optionalNumber(const DataNode& node, std::string_view key, std::optional<float>& out) {
        auto text = node.attribute(key);
        if (!text) return true;
        out = parseFloat(*text);
        return out || failed(node, str("'", key, "' is not a number: '", *text, "'"));
    }

    bool readParameter(const DataNode& node, AnimatorController& controller) {
        AnimatorParameter parameter;
        parameter.name = node.attributeOr("name", "");
        if (parameter.name.empty()) return failed(node, "a parameter needs a name");
        // Lookup by name stops at the first match, so a second parameter of the same name could
        // never be reached by a condition.
        if (controller.findParameter(parameter.name) >= 0)
            return failed(node, str("parameter '", parameter.name, "' is declared twice"));
        std::string typeText = node.attributeOr("type", "");
        auto type = parameterType(typeText);
        if (!type)
            return failed(node, str("parameter '", parameter.name, "': unknown type '", typeText, "'"));
        parameter.type = *type;
        if (!readDefaultValue(node, parameter)) return false;
        controller.parameters.push_back(std::move(parameter));
        return true;
    }

    // Every type keeps its default as a float: an Int "3" becomes 3.0, and a Bool or Trigger
    // "true" becomes 1.0. Without the attribute, the parameter keeps the default it was
    // constructed with.
    bool readDefaultValue(const DataNode& node, AnimatorParameter& parameter) {
        auto text = node.attribute("default");
        if (!text) return true;
        std::optional<float> value;
        // An Int goes through parseInt, not parseFloat, so its text is held to the integer
        // parser's rules before it is widened.
        if (parameter.type == ParameterType::Int) {
            if (auto i = parseInt(*text)) value = float(*i);
        } else if (parameter.type == ParameterType::Float) {
            value = parseFloat(*text);
        } else if (auto b = parseBool(*text)) {
            value = *b ? 1.0f : 0.0f;
        }
        if (!value) return failed(node, str("parameter '", parameter.name, "': bad default '", *text, "'"));
        parameter.defaultValue = *value;
        return true;
    }

    bool readState(const DataNode& node, AnimatorController& controller) {
        ControllerState state;
        state.name = node.attributeOr("name", "");
        if (state.name.empty()) return failed(node, "a state needs a name");
        if (controller.findState(state.name) >= 0)
            return failed(node, str("state '", state.name, "' is declared twice"));
        std::optional<float> speed;
        if (!optionalNumber(node, "speed", speed)) return false;
        state.speed = speed.value_or(1.0f);
        if (auto loop = node.attribute("loop")) {
            // state.loop is an optional, so the test below asks whether the text parsed, not
            // whether it was true: loop="false" passes and stores false. Without the attribute it
            // stays unset, which is distinct from false.
            state.loop = parseBool(*loop);
            if (!state.loop) return failed(node, str("state '", state.name, "': loop is not true or false"));
        }
        if (!readStateClip(node, state)) return false;
        controller.states.push_back(std::move(state));
        return true;
    }

    // An inline <clip> wins over a clip attribute. The two fail differently: an inline clip that
    // does not parse fails the whole controller, while a path with no asset only warns and leaves
    // the state without a clip. A state that names no clip at all is accepted.
    bool readStateClip(const DataNode& node, ControllerState& state) {
        if (const DataNode* inlineClip = node.child("clip")) {
            state.clip = parseClip(*inlineClip, error_);
            // An unnamed inline clip takes the state's name.
            if (state.clip && state.clip->name.empty()) state.clip->name = state.name;
            return state.clip != nullptr;
        }
        std::string path = node.attributeOr("clip", "");
        if (path.empty()) return true;
        state.clip = context_.clip(path);
        if (!state.clip) context_.warn(node.source, str("state '", state.name, "': no clip at '", path, "'"));
        return true;
    }

    bool readTransition(const DataNode& node, AnimatorController& controller) {
        AnimatorTransition transition;
        std::string from = node.attributeOr("from", "");
        std::string to = node.attributeOr("to", "");
        // The word "any" in any letter case is tested before the states, so as a source it means
        // every state even if some state bears that name. As a target it has no special meaning
        // and is looked up like other names.
        transition.from = toLower(from) == "any" ? AnimatorTransition::kAnyState : controller.findState(from);
        transition.to = controller.findState(to);
        // The text is checked again so that this test holds whatever number kAnyState is: -1
        // counts as unknown only when it came from findState.
        if (transition.from == -1 && toLower(from) != "any")
            return failed(node, str("transition from unknown state '", from, "'"));
        if (transition.to < 0) return failed(node, str("transition to unknown state '", to, "'"));
        // exitTime stays unset when the attribute is missing; the check after the conditions
        // relies on that to tell "no exit time" from an exit time of 0.
        if (!optionalNumber(node, "exitTime", transition.exitTime)) return false;
        for (const DataNode& child : node.children) {
            if (child.name != "condition")
                return failed(child, str("unknown element <", child.name, "> in a transition"));
            if (!readCondition(child, controller, transition)) return false;
        }
        // One that always holds would be taken again on every frame.
        if (transition.conditions.empty() && !transition.exitTime)
            return failed(node, "a transition needs a condition or an exit time");
        controller.transitions.push_back(std::move(transition));
        return true;
    }

    // The parameter is resolved before the mode is judged, because fitsType needs its declared
    // type. The condition is appended only once all of it has been accepted.
    bool readCondition(const DataNode& node, const AnimatorController& controller,
                       AnimatorTransition& transition) {
        AnimatorCondition condition;
        std::string param = node.attributeOr("param", "");
        condition.parameter = controller.findParameter(param);
        if (condition.parameter < 0) return failed(node, str("condition on unknown parameter '", param, "'"));
        std::string modeText = node.attributeOr("mode", "");
        auto mode = conditionMode(modeText);
        if (!mode) return failed(node, str("unknown condition mode '", modeText, "'"));
        condition.mode = *mode;
        if (!fitsType(condition.mode, controller.parameters[size_t(condition.parameter)].type))
            return failed(node, str("mode '", modeText, "' does not fit parameter '", param, "'"));
        // Modes that need no value do not read the attribute, so a value given with them has no
        // effect and threshold keeps its initial setting.
        if (needsValue(condition.mode)) {
            std::optional<float> value;
            if (!optionalNumber(node, "value", value)) return false;
            if (!value) return failed(node, str("condition on '", param, "' needs a value"));
            condition.threshold = *value;
        }
        transition.conditions.push_back(condition);
        return true;
    }

    // Needs the finished list of states. Without the attribute, defaultState keeps its initial
    // setting; a name that matches no state is an error, not a reason to fall back on another
    // state.
    bool readDefault(const DataNode& node, AnimatorController& controller) {
        auto name = node.attribute("default");
        if (!name) return true;
        controller.defaultState = controller.findState(*name);
        if (controller.defaultState >= 0) return true;
        return failed(node, str("default state '", *name, "' is not a state of the controller"));
    }

    // Held by reference, so the context has to outlive the reader; parseAnimatorController uses
    // the reader within a single call.
    LoadContext& context_;
    // May be null when the caller wants no message.
    std::string* error_;
};

}  // namespace

std::shared_ptr<AnimatorController> parseAnimatorController(const DataNode& node, LoadContext& context,
                                                            std::string* error) {
    return ControllerReader(context, error).read(node);
}

}  // namespace atelier
