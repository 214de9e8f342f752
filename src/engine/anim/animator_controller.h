// AnimatorController: the state machine that an Animator runs, as data. Typed parameters with
// defaults; states that each play one clip; transitions that leave a state (or any state) when all
// their conditions on parameters hold and, when they have an exit time, once the state has played
// to that normalized time. Transitions are immediate: no blending.
//
//   <controller name="intro" default="Shown">
//     <parameter name="Start" type="int" default="0"/>          int | bool | float | trigger
//     <state name="Shown" clip="Anim/intro_shown" speed="1" loop="true"/>
//     <state name="Leave"><clip name="leave" length="1"> ... </clip></state>
//     <transition from="Shown" to="Leave" exitTime="0.9">      from="any": from every state
//       <condition param="Start" mode="equals" value="1"/>
//     </transition>
//   </controller>
//
// Condition modes: equals, notEquals, greater, less (int and float parameters, with a value);
// true, false (bool parameters); trigger (trigger parameters; taking the transition consumes it).
// A transition needs at least one condition or an exit time. A state's loop flag, when given, overrides its
// clip's wrap mode; the default state is the first unless the controller names one.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/data_node.h"
#include "engine/scene/load_context.h"

namespace atelier {

enum class ParameterType { Int, Bool, Float, Trigger };
enum class ConditionMode { Equals, NotEquals, Greater, Less, True, False, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Int;
    float defaultValue = 0;  // bools and triggers as 0 or 1
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::Equals;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // index into the controller's states
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalized time of the state it leaves
};

struct ControllerState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: the state plays nothing
    float speed = 1;
    std::optional<bool> loop;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<ControllerState> states;
    std::vector<AnimatorTransition> transitions;  // checked in this order
    int defaultState = 0;

    int findState(std::string_view stateName) const;          // -1 when there is none
    int findParameter(std::string_view parameterName) const;  // -1 when there is none
};

// Clips named by path come from `context`; a missing one is warned about through it and leaves
// its state without a clip. None, with the element's source and the reason in `error`, on an
// unknown parameter, state, type or mode, or a number that does not parse.
std::shared_ptr<AnimatorController> parseAnimatorController(const DataNode& node, LoadContext& context,
                                                            std::string* error);

}  // namespace atelier
