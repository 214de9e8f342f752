// SavingNotice: when the saved state cannot be written (the data folder is read-only, the home
// folder cannot be written, the disk is full), tells the player once a run, in her language and
// with the reason, that her progress cannot be saved, and keeps trying: every few seconds the
// pending preference changes and an outfit whose write failed are written again, so that nothing
// is lost once the storage takes writes again. The notice waits for the intro screen to go, which
// covers every toast. It sits next to DoOnMainThread on "Main Camera".
#pragma once
#include "engine/scene/component.h"

namespace atelier {

class SavingNotice final : public ComponentBase<SavingNotice> {
public:
    // The texts come from the language file read on the first frame: the notice waits this long.
    static constexpr double kTellAfterSeconds = 1;
    static constexpr double kRetrySeconds = 5;

protected:
    void update() override;

private:
    bool introCovers() const;
    void tell();
    void retry();

    bool told_ = false;
    double nextRetry_ = 0;
};

}  // namespace atelier
