#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace keywords {

// Sorts a large vector on two threads. The items are first split around the median of a sample,
// so each part sorts on its own and nothing is merged after: no second buffer the size of the
// input. With a total order the result is the one a single sort gives.
template <typename T, typename Less> void SortOnTwoCores(std::vector<T>& items, Less less)
{
    constexpr size_t kParallelSize = 100000;
    constexpr size_t kSampleSize = 1023;
    if (items.size() < kParallelSize || std::thread::hardware_concurrency() < 2) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<T> sample;
    sample.reserve(kSampleSize);
    for (size_t i = 0; i < kSampleSize; ++i)
        sample.push_back(items[i * items.size() / kSampleSize]);
    const auto median = sample.begin() + kSampleSize / 2;
    std::nth_element(sample.begin(), median, sample.end(), less);
    const T pivot = *median;
    const auto middle =
        std::partition(items.begin(), items.end(), [&](const T& item) { return less(item, pivot); });
    std::thread firstPart([&] { std::sort(items.begin(), middle, less); });
    std::sort(middle, items.end(), less);
    firstPart.join();
}

} // namespace keywords
