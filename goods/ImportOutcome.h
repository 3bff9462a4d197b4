#pragma once

// What a goods import did besides filling the list, for the handler to tell the user.
enum class ImportOutcome {
    Complete,       // every item of the source is in the list
    CutAtCapacity,  // the source held more items than the list takes: the first Capacity are in
};
