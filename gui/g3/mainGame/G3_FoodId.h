#pragma once

/// The kind of food on a dish and on a button. Kind k shows the pictures "g3/<k + 1>.png" (on a
/// dish) and "g3/i<k + 1>.png" (on its button).
enum class G3_FoodId : int { Food1 = 0, Food2, Food3, Food4, Food5 };

namespace g3 {

inline constexpr int kFoodKinds = 5;

/// The picture number of a kind, 1 to 5.
inline constexpr int pictureNumber(G3_FoodId id) {
    return static_cast<int>(id) + 1;
}

} // namespace g3
