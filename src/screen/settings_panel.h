// SettingsPanel: the small settings panel of the dress-up screen, on the object "Settings panel"
// whose child `window` shows while it is open. The button "Settings" by the back button opens it;
// the button hides while an item list is open (the list would take taps on the shade) and in photo
// mode. The sound switch "Settings sound" mutes or unmutes the game (SoundManager, kept for the
// next start) and shows the speaker of the setting in force; "Settings close", a press on the
// shade around it or the back key close it. Taps are a press and a release on the same object,
// ray-cast through the main camera, which draws the panel in front of everything else.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

struct InputState;

class SettingsPanel final : public ComponentBase<SettingsPanel> {
public:
    SceneObject* button = nullptr;    // "Settings", hidden while a list is open or in photo mode
    SceneObject* window = nullptr;    // inactive while closed
    SceneObject* soundOn = nullptr;   // the speaker shown while the game sounds
    SceneObject* soundOff = nullptr;  // ... and while it is muted

    bool isOpen() const;
    void open();
    void close();

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void filterInput(InputState& in);
    std::string nameAt(Vec3 screenPoint) const;
    void tapped(const std::string& name);
    void showSound();

    int filterId_ = 0;
    std::string pressed_;
};

}  // namespace atelier
