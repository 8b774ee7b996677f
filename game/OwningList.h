#pragma once
// The enemy and bullet lists: ordered, owning, and walked by index.
// A pass that removes the element at i stays at i, which then holds the next element,
// so nothing is skipped and nothing is visited twice.
#include <cstddef>
#include <memory>
#include <vector>

namespace game {

template <typename T>
using OwningList = std::vector<std::unique_ptr<T>>;

// Appends at the end, so list order is creation order.
template <typename T>
void Append(OwningList<T>& list, std::unique_ptr<T> item) {
  list.push_back(std::move(item));
}

// Releases the record at index and closes the gap, keeping the order of the rest.
template <typename T>
void RemoveAt(OwningList<T>& list, std::size_t index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Releases every record.
template <typename T>
void Empty(OwningList<T>& list) {
  list.clear();
}

}  // namespace game
