/*
 * The libFuzzer entry point for card markup, run through FuzzMarkup.
 */
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return RunFuzzEntry(FuzzMarkup, data, size);
}
