// ALSA's library prints its own errors to standard error ("ALSA lib confmisc.c:855:(parse_card)
// cannot find card '0'", eight lines of them) when SDL looks for a sound card on a machine without
// one, before SDL falls back to another driver. These lines go to the log at debug level instead.
#pragma once

namespace atelier {

// Sets ALSA's error handler, when ALSA's library is in the process already (SDL links it); does
// nothing otherwise, so the game never loads ALSA only for this. Safe to call more than once.
void routeAlsaMessagesToTheLog();

}  // namespace atelier
