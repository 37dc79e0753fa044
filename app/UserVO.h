#pragma once

/// The player's coin balance for the whole run. Every change is written at once to the settings
/// store under "gold". Neither writer checks the value: callers check the balance before spending.
class UserVO {
public:
    UserVO() = delete;

    /// The settings-store key of the balance.
    static constexpr const char* kGoldKey = "gold";

    /// Replaces the balance and stores it.
    static void setGold(int value);
    /// Adds delta (negative to spend) and stores the result.
    static void updateGold(int delta);
    static int getGold();

private:
    static inline int gold = 0;
};
