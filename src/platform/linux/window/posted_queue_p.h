#pragma once
// PostedQueue: the posted messages in posting order. Posting appends, delivery takes the whole
// queue at once, and the messages of a destroyed window leave in one stable pass; so every
// operation costs amortised constant time a message, and the others keep their order.
#include <algorithm>
#include <deque>
#include <utility>

namespace kelplat {

template <class Message>
class PostedQueue {
 public:
  void Push(const Message& message) { items.push_back(message); }
  bool Empty() const { return items.empty(); }
  // Every message posted so far, oldest first; the queue is left empty for what they post.
  std::deque<Message> TakeAll() {
    std::deque<Message> taken;
    taken.swap(items);
    return taken;
  }
  // The oldest message that `wanted` picks, taken out of the queue when `remove`; false when none.
  template <class Predicate>
  bool TakeFirst(Predicate wanted, bool remove, Message* out) {
    const auto found = std::find_if(items.begin(), items.end(), std::move(wanted));
    if (found == items.end()) return false;
    *out = *found;
    if (remove) items.erase(found);
    return true;
  }
  // Drops the messages that `doomed` picks. A single compaction moves each survivor at most
  // once; erasing each doomed message where it stands would move the tail once per message,
  // quadratic when they are a share of a long queue.
  template <class Predicate>
  void RemoveIf(Predicate doomed) {
    items.erase(std::remove_if(items.begin(), items.end(), std::move(doomed)), items.end());
  }

 private:
  std::deque<Message> items;
};

}  // namespace kelplat
