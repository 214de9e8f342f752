// The play that the kill trials interrupt: input scripts that buy, dress, change the language and
// claim rewards on the game's own scene, from the intro on.
#pragma once
#include <string>
#include <vector>

namespace atelier::crash {

struct PlayScript {
    std::string name;
    std::string text;
};

inline std::vector<PlayScript> playScripts() {
    const std::string intro = "wait 60\ntap \"Interfejs splash ekran_1\"\nwait 90\n";
    // Two taps on a tile buy a paid item and put it on; a free one goes on at the first.
    std::string shop = intro;
    for (int category : {1, 0, 2, 3, 5})
        for (int item = 1; item < 4; ++item)
            shop += "tap \"Category_" + std::to_string(category) + "\"\nwait 40\ntap \"item0_" +
                    std::to_string(item) + "\"\nwait 4\ntap \"item0_" + std::to_string(item) + "\"\nwait 6\n";
    std::string dress = intro;
    for (int round = 0; round < 3; ++round)
        for (int category : {0, 1, 4})
            dress += "tap \"Category_" + std::to_string(category) + "\"\nwait 40\ntap \"item0_" +
                     std::to_string(round) + "\"\nwait 8\n";
    std::string language;
    for (const char* code : {"_de", "_fr", "_en", "_es"})
        language += std::string("wait 30\ntap \"ButtonLanguage\"\nwait 30\ntap \"") + code + "\"\nwait 10\n";
    std::string rewards = intro;
    for (int day = 0; day < 3; ++day)
        rewards += "clock +86460\npause\nresume\nwait 120\ntap \"Claim money_1\"\nwait 90\n";
    return {{"shop", shop + "quit\n"},
            {"dress", dress + "quit\n"},
            {"language", language + "quit\n"},
            {"rewards", rewards + "quit\n"}};
}

}  // namespace atelier::crash
