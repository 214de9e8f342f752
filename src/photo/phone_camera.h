// PhoneCamera: the live background of photo mode, on "PhoneCamera", a flat surface behind the doll
// whose renderer shows a device camera. It starts and stops the feed, picks the device (the
// second one when there are two, as phones list the front camera there), switches between two
// devices, stretches the surface to the feed's proportions with the mirroring the devices need,
// and shows or hides the camera button "CameraPlay" through which the player asks for it.
//
// The scene keeps the surface's renderer off outside photo mode; ShowThumb turns it on and
// HideThumb off again, so the shutter, which only works while this renderer is on, works for the
// painted backgrounds and the live one alike. The device cameras are first asked for when photo
// mode opens. With no camera the button shows but can neither be seen nor tapped, and photo mode
// keeps its painted backgrounds.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class CameraFeed;
class SceneObject;
class Texture;

class PhoneCamera final : public ComponentBase<PhoneCamera> {
public:
    std::shared_ptr<CameraFeed> KameraTex;  // the running feed, or none
    std::string deviceName;
    SceneObject* background = nullptr;    // the surface: this component's own object
    int red_brojKamere = 0;               // the device's index in the platform's list, 0 or 1
    SceneObject* changeCamera = nullptr;  // "Interfejs splash ekran_6"
    SceneObject* cameraPlay = nullptr;    // "CameraPlay"
    int scaleFactorX = 1;
    int scaleFactorY = 1;
    Vec3 startScale{1};
    std::shared_ptr<Texture> snap;  // a still frame from TakeSnapshot

    void ShowThumb();       // photo mode starts
    void HideThumb();       // photo mode ends
    void ResizeMaxThumb();  // the live background on
    void ResizeMinThumb();  // the live background off
    void SwitchCamera();

    Routine StartCamera();
    Routine StopCamera();
    // Replaces the live picture by a still frame; nothing in the game asks for it.
    Routine TakeSnapshot();

protected:
    void start() override;
    void update() override;

private:
    void offerCameras();
    void SetScaleFactor();
    void setBackgroundScale();
    int deviceCount() const;
    bool chooseDevice();
    void closeFeed();
    void setSurfaceTexture(std::shared_ptr<Texture> texture);
    void setSurfaceRendererEnabled(bool enabled);
    void releaseUnusedAssets();
    class AnimationPlayer* dollCameraPlayer() const;

    bool camerasOffered_ = false;
};

}  // namespace atelier
