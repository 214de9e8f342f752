// HeldFreeCoins: the stand-in for the free-coin credits that the activity holds for the player, in
// units of 300 coins, kept in a small file in the persistent data folder so that they wait across
// runs until the game has applied them and asked for the reset.
//
// File: the number of held units in decimal. A file that does not read holds nothing (logged).
#pragma once
#include <filesystem>
#include <string_view>

namespace atelier {

class HeldFreeCoins {
public:
    static constexpr std::string_view kFileName = "free_coins.txt";

    explicit HeldFreeCoins(std::filesystem::path file);

    int units() const { return units_; }
    // Adds units (a test or a stand-in offer fills the store); negative amounts are ignored.
    void hold(int units);
    // The game applied the credits: nothing is held any more.
    void consume();

private:
    void save() const;

    std::filesystem::path file_;
    int units_ = 0;
};

}  // namespace atelier
