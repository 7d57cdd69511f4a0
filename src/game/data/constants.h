/*
 * Gives compile-time names to fixed 32-bit numbers, so other code can write the name instead of
 * the digits. There is no state here and nothing to set up before use.
 */
#pragma once
// Well-known ids that the code names directly; the tables hold rows for every one of them.
#include <cstdint>

namespace game {

struct Constants {
    static constexpr std::int32_t GoldId = 1000100;
    static constexpr std::int32_t DiamondId = 2000400;
    static constexpr std::int32_t IronId = 2000100;
    static constexpr std::int32_t FoodId = 2000700;  // stamina
    static constexpr std::int32_t EssenceId = 2001100;
    static constexpr std::int32_t ExpId = 2000800;
    static constexpr std::int32_t PlayerUnitId = 10001001;
    static constexpr std::int32_t WeakSkillId = 40000100;
    static constexpr std::int32_t WeakBuffId = 4000100;
    static constexpr std::int32_t AbyssTicket = 3001400;
    static constexpr std::int32_t ShopNpcId = 300140105;
    static constexpr std::int32_t SmithNpcId = 300140102;
    static constexpr std::int32_t BandageId = 200000;
    static constexpr std::int32_t ArcherTowerId = 200010;
    static constexpr std::int32_t RoadBlock = 200020;
    static constexpr std::int32_t AnvilId = 200300;
    static constexpr std::int32_t DonkeyId = 300140103;
    // A different number from AnvilId (700100116 against 200300), so the two cannot stand in for
    // each other.
    static constexpr std::int32_t UnitAnvilId = 700100116;
    // A small count, unlike the long id numbers above it.
    static constexpr std::int32_t SkillCount = 4;
};

}  // namespace game
