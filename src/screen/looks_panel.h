// LooksPanel: the player's saved looks, on the panel "Looks panel" that the button "Looks" opens.
// Eight places "Look_0" to "Look_7", each with the doll's picture ("Look picture"), a save button
// "LookSave_" + place and a delete button "LookDelete_" + place. A tap on a filled place wears its
// look in one step (an undo step like any other); a tap on an empty place, or on its save button,
// stores the outfit the doll wears with her picture. Replacing and deleting a look ask first, on
// "Look confirm" ("LookYes", "LookNo").
// The places take taps only while the panel is open, not while it slides away after closing.
//
// The picture is the doll drawn whole from the doll camera into an offscreen picture (doll_picture.h),
// ready a frame or so after the tap; the screen shows the panel all along. The looks live in SavedLooks.
#pragma once
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "screen/saved_looks.h"

namespace atelier {

class LooksPanel final : public ComponentBase<LooksPanel> {
public:
    static constexpr const char* kClip = "Looks izlazi";

    void Open();
    void Close();
    bool isOpen() const { return open_; }
    bool asks() const { return asking_ != Asking::Nothing; }
    bool saving() const { return saving_.running(); }

    void TapLook(int place);
    void TapSave(int place);
    void TapDelete(int place);
    void Confirm(bool yes);

    const SavedLooks& looks() const { return *looks_; }

protected:
    void start() override;

private:
    enum class Asking { Nothing, Delete, Replace };

    void refresh();
    void ask(Asking what, int place);
    void save(int place);
    Routine SaveLook(int place);

    std::optional<SavedLooks> looks_;
    bool open_ = false;
    Asking asking_ = Asking::Nothing;
    int askedPlace_ = -1;
    RoutineHandle saving_;
};

}  // namespace atelier
