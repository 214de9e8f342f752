// Putting one catalogue item on the doll of a running game, as a tap on its tile does once its
// category is open: the tap pauses the idle animation and starts IzaberiItem, which resumes it.
//
//     const testing::Pick top{0, 1};   // the second item of the first visible category
//     testing::wear(*game, top);
#pragma once
#include <string>

#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "platform/headless/headless_game.h"

namespace atelier::testing {

// An item of the visible catalogue: its category's position and its own within that category.
struct Pick {
    int category = -1;
    int position = -1;
};

// Puts the item on and runs the frames that putting it on takes (a face or skin item finishes on
// the frame after the tap).
inline void wear(HeadlessGame& game, Pick pick) {
    MainClass& main = *findMainClass(game.scene());
    main.currentCategory = pick.category;
    Parser::currentCategory = pick.category;
    main.setAllSpeed(0);
    main.startRoutine("IzaberiItem",
                      main.IzaberiItem("item_" + std::to_string(pick.position), pick.category));
    game.runFrames(2);
}

}  // namespace atelier::testing
