// SystemMessaging: short toast messages (a 3D text label brought on screen by the animator state
// "SystemMesage"), and the internet check the game runs before it asks for a rewarded video or the
// free-coins offer. A toast waits for the one on screen to finish. The only toast the game raises is
// "No Connection!", shown by the check itself when it fails. The check runs on a worker thread and
// its answer is taken on the main thread, so a network that never answers does not hold the frame.
//
// The component's first child carries the animator; that child's first child carries the label.
// The probed address is a setting: $ATELIER_CONNECTIVITY_URL, else the build's default.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class Animator;
class TextLabel;

class SystemMessaging final : public ComponentBase<SystemMessaging> {
public:
    TextLabel* systemText = nullptr;
    Animator* systemAnimator = nullptr;
    static inline SystemMessaging* Show = nullptr;

    static constexpr const char* kToastState = "SystemMesage";

    void RegularMessage(const std::string& msgText);
    Routine QueueMessage(std::string msg);
    // Asks whether the network answers and waits for the answer a frame at a time: then runs
    // `whenConnected`, or shows "No Connection!". Started as a routine of the component that acts,
    // so the action never outlives it.
    static Routine CheckForInternetConnection(std::function<void()> whenConnected);
    static std::string connectivityUrl();

protected:
    void start() override;
    void onDestroy() override;
};

}  // namespace atelier
