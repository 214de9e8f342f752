// The desktop stand-in for the maker's ads and remote-values service. There are no ads on a
// desktop: the stand-in only answers every request the way the service does, with messages to
// "TellmaroCMS", so that the game's side runs its whole path. A rewarded video ("Reward") is
// "watched" at once: input goes off, the video starts, ends and rewards, input comes back. Banners
// and interstitials are never available; remote values come back empty; the server time is the
// local time.
#pragma once
#include <string_view>
#include <vector>

#include "engine/bridge/message_queue.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/date_time.h"

namespace atelier {

// What the service sends when the activity starts.
std::vector<NativeMessage> adsServiceStartMessages();

bool isAdsServiceMethod(std::string_view method);
// The answers to one request, appended to `answers`; a failure, with nothing appended, for a
// method that is not the service's or arguments the method does not take. Numbers may come as
// ints or as decimal texts.
NativeResult answerAdsService(std::string_view method, const std::vector<NativeArg>& args, DateTime now,
                              std::vector<NativeMessage>& answers);

}  // namespace atelier
