#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace keywords {

// Sorts a large vector on two threads. It is split at its median first, so each half sorts on its
// own and nothing is merged after: no second buffer the size of the input. With a total order
// the result is the one a single sort gives.
template <typename T, typename Less> void SortOnTwoCores(std::vector<T>& items, Less less)
{
    constexpr size_t kParallelSize = 100000;
    if (items.size() < kParallelSize || std::thread::hardware_concurrency() < 2) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    const auto middle = items.begin() + std::ptrdiff_t(items.size() / 2);
    std::nth_element(items.begin(), middle, items.end(), less);
    std::thread firstHalf([&] { std::sort(items.begin(), middle, less); });
    std::sort(middle + 1, items.end(), less);
    firstHalf.join();
}

} // namespace keywords
