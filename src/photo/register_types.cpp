/*
 * Fills the registry it is given with three component types, binding text names to member
 * pointers. Members are entered by kind, as a method, a routine or a field, and each chain of
 * calls adds to the type that its add() opened.
 */
#include "photo/register_types.h"

#include "engine/scene/type_registry.h"
#include "photo/blic.h"
#include "photo/okvir_slike.h"
#include "photo/phone_camera.h"

namespace atelier {

void registerPhotoTypes(TypeRegistry& registry) {
    registry.add<PhoneCamera>("PhoneCamera")
        .method("ShowThumb", &PhoneCamera::ShowThumb)
        .method("HideThumb", &PhoneCamera::HideThumb)
        .method("ResizeMaxThumb", &PhoneCamera::ResizeMaxThumb)
        .method("ResizeMinThumb", &PhoneCamera::ResizeMinThumb)
        .method("SwitchCamera", &PhoneCamera::SwitchCamera)
        .routine("StartCamera", &PhoneCamera::StartCamera)
        .routine("StopCamera", &PhoneCamera::StopCamera)
        .routine("TakeSnapshot", &PhoneCamera::TakeSnapshot);
    registry.add<Blic>("Blic").method("opaliBlic", &Blic::opaliBlic).method("startBlic", &Blic::startBlic);
    // The text names stand apart from the member pointers, so renaming a C++ member leaves the
    // name that is looked up unchanged.
    registry.add<OkvirSlike>("OkvirSlike")
        .field("isFirstTime", &OkvirSlike::isFirstTime)
        .method("EndAnimation", &OkvirSlike::EndAnimation)
        .routine("WaitToFinish", &OkvirSlike::WaitToFinish);
}

}  // namespace atelier
