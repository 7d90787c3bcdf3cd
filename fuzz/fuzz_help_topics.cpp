#include "FuzzInput.h"

#include "core/app/HelpTopics.h"

// The topics text, a NUL, then the key asked for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto [topics, key] = FuzzTextPair(data, size);
    bool found = false;
    HelpTopicBody(topics, key, &found);
    return 0;
}
