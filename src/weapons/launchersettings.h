// How the nuke, MIRV and missile weapons read their settings: each has a
// section of its own with the same three keys, and a price in the "Price"
// section. Negative damage would heal and a negative price would pay the
// buyer; such values take the default, as do a negative blast size and
// cooldown.
#pragma once

#include "platform/inifile.h"

// tSettings holds blastSize, cooldownTime, damage and price, with their
// defaults; the keys are read in that order, so their warnings come in it.
template <typename tSettings>
tSettings readLauncherSettings(const cIniFile& file, const char* section, const char* priceKey) {
    constexpr tSettings defaults;
    return {
        .blastSize = file.getNonNegativeFloat(section, "BlastSize", defaults.blastSize),
        .cooldownTime = file.getNonNegativeFloat(section, "CooldownTime", defaults.cooldownTime),
        .damage = file.getNonNegativeFloat(section, "Damage", defaults.damage),
        .price = file.getIntWithin("Price", priceKey, defaults.price, 0, cIniFile::kLargestPrice),
    };
}
