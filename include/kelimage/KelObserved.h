#pragma once
// kel::Observed<Container>: a standard container (std::list, std::vector) that notes when it may
// have been changed. The library's public lists (CKelZang::rectList, CKelGraphics::spriteList)
// are of this kind: hosts use them as the container they wrap, and the library keeps its
// private bookkeeping over a list (an index, the drawn table) only as long as the list is
// unchanged.
//
// Rule: every access through which the elements or their order could change marks the list:
// every modifier, and every non-const begin, end, front, back, [], at and data, as well as the
// conversion to a non-const reference of the container. Const access never marks. An
// iterator, pointer or reference taken from the list may be written through until the next
// call into the library; take it again after that call (the library's own operations may
// rebuild what it keeps over the list at that call, and may also end or move the entry).
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace kel {

struct ObservedAccess;

/// A standard container that notes every access through which it may have changed, so that
/// what the library keeps over it is rebuilt after a host's edit and trusted otherwise. It
/// offers the container's own operations under their own names; a non-const access marks it.
template <typename Container>
class Observed {
 public:
  using container_type = Container;
  using value_type = typename Container::value_type;
  using allocator_type = typename Container::allocator_type;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using reference = typename Container::reference;
  using const_reference = typename Container::const_reference;
  using pointer = typename Container::pointer;
  using const_pointer = typename Container::const_pointer;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using reverse_iterator = typename Container::reverse_iterator;
  using const_reverse_iterator = typename Container::const_reverse_iterator;

  /// An empty list, which no observer has anything to rebuild from.
  Observed() = default;
  Observed(const Observed& other) : items_(other.items_), changed_(true) {}
  Observed(Observed&& other) : items_(std::move(other.items_)), changed_(true) { other.changed_ = true; }
  Observed(const Container& items) : items_(items), changed_(true) {}
  Observed(Container&& items) : items_(std::move(items)), changed_(true) {}
  Observed(std::initializer_list<value_type> items) : items_(items), changed_(true) {}
  Observed& operator=(const Observed& other) {
    Mark();
    if (this != &other) items_ = other.items_;
    return *this;
  }
  Observed& operator=(Observed&& other) {
    Mark();
    other.Mark();
    if (this != &other) items_ = std::move(other.items_);
    return *this;
  }
  Observed& operator=(const Container& items) {
    Mark();
    items_ = items;
    return *this;
  }
  Observed& operator=(Container&& items) {
    Mark();
    items_ = std::move(items);
    return *this;
  }
  Observed& operator=(std::initializer_list<value_type> items) {
    Mark();
    items_ = items;
    return *this;
  }

  /// The container itself, for what takes one: read-only, no mark.
  operator const Container&() const { return items_; }
  /// The container itself, writable: marks the list.
  operator Container&() { return Marked(); }

  // Reading.
  size_type size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  size_type max_size() const noexcept { return items_.max_size(); }
  allocator_type get_allocator() const { return items_.get_allocator(); }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }
  const_iterator cbegin() const noexcept { return items_.cbegin(); }
  const_iterator cend() const noexcept { return items_.cend(); }
  const_reverse_iterator rbegin() const noexcept { return items_.rbegin(); }
  const_reverse_iterator rend() const noexcept { return items_.rend(); }
  const_reverse_iterator crbegin() const noexcept { return items_.crbegin(); }
  const_reverse_iterator crend() const noexcept { return items_.crend(); }
  const_reference front() const { return items_.front(); }
  const_reference back() const { return items_.back(); }
  const_reference operator[](size_type i) const { return items_[i]; }
  const_reference at(size_type i) const { return items_.at(i); }
  const value_type* data() const noexcept { return items_.data(); }
  size_type capacity() const noexcept { return items_.capacity(); }

  // Access that may write: each marks the list.
  iterator begin() noexcept { return Marked().begin(); }
  iterator end() noexcept { return Marked().end(); }
  reverse_iterator rbegin() noexcept { return Marked().rbegin(); }
  reverse_iterator rend() noexcept { return Marked().rend(); }
  reference front() { return Marked().front(); }
  reference back() { return Marked().back(); }
  reference operator[](size_type i) { return Marked()[i]; }
  reference at(size_type i) { return Marked().at(i); }
  value_type* data() noexcept { return Marked().data(); }

  // Changing: each marks the list.
  void assign(size_type count, const value_type& value) { Marked().assign(count, value); }
  template <typename InputIt, typename = typename std::iterator_traits<InputIt>::iterator_category>
  void assign(InputIt first, InputIt last) {
    Marked().assign(first, last);
  }
  void assign(std::initializer_list<value_type> items) { Marked().assign(items); }
  void clear() noexcept { Marked().clear(); }
  void push_back(const value_type& value) { Marked().push_back(value); }
  void push_back(value_type&& value) { Marked().push_back(std::move(value)); }
  void push_front(const value_type& value) { Marked().push_front(value); }
  void push_front(value_type&& value) { Marked().push_front(std::move(value)); }
  template <typename... Args>
  reference emplace_back(Args&&... args) {
    Marked().emplace_back(std::forward<Args>(args)...);
    return items_.back();
  }
  template <typename... Args>
  reference emplace_front(Args&&... args) {
    Marked().emplace_front(std::forward<Args>(args)...);
    return items_.front();
  }
  void pop_back() { Marked().pop_back(); }
  void pop_front() { Marked().pop_front(); }
  iterator insert(const_iterator position, const value_type& value) { return Marked().insert(position, value); }
  iterator insert(const_iterator position, value_type&& value) { return Marked().insert(position, std::move(value)); }
  iterator insert(const_iterator position, size_type count, const value_type& value) {
    return Marked().insert(position, count, value);
  }
  template <typename InputIt, typename = typename std::iterator_traits<InputIt>::iterator_category>
  iterator insert(const_iterator position, InputIt first, InputIt last) {
    return Marked().insert(position, first, last);
  }
  iterator insert(const_iterator position, std::initializer_list<value_type> items) {
    return Marked().insert(position, items);
  }
  template <typename... Args>
  iterator emplace(const_iterator position, Args&&... args) {
    return Marked().emplace(position, std::forward<Args>(args)...);
  }
  iterator erase(const_iterator position) { return Marked().erase(position); }
  iterator erase(const_iterator first, const_iterator last) { return Marked().erase(first, last); }
  void resize(size_type count) { Marked().resize(count); }
  void resize(size_type count, const value_type& value) { Marked().resize(count, value); }
  void reserve(size_type count) { Marked().reserve(count); }
  void shrink_to_fit() { Marked().shrink_to_fit(); }
  void swap(Observed& other) noexcept {
    other.Mark();
    Marked().swap(other.items_);
  }
  void swap(Container& other) noexcept { Marked().swap(other); }
  // std::list's own operations.
  template <typename... Args>
  void splice(Args&&... args) {
    Marked().splice(std::forward<Args>(args)...);
  }
  template <typename... Args>
  auto remove(Args&&... args) {
    return Marked().remove(std::forward<Args>(args)...);
  }
  template <typename... Args>
  auto remove_if(Args&&... args) {
    return Marked().remove_if(std::forward<Args>(args)...);
  }
  template <typename... Args>
  auto unique(Args&&... args) {
    return Marked().unique(std::forward<Args>(args)...);
  }
  template <typename... Args>
  void merge(Args&&... args) {
    Marked().merge(std::forward<Args>(args)...);
  }
  template <typename... Args>
  void sort(Args&&... args) {
    Marked().sort(std::forward<Args>(args)...);
  }
  void reverse() noexcept { Marked().reverse(); }

 private:
  friend struct ObservedAccess;
  void Mark() noexcept { changed_ = true; }
  Container& Marked() noexcept {
    changed_ = true;
    return items_;
  }

  Container items_;
  bool changed_ = false;  // set by every access that may write; read and cleared by the library
};

// Swapping with the container itself, found by argument-dependent lookup (`using std::swap;`).
template <typename C>
void swap(Observed<C>& a, Observed<C>& b) noexcept {
  a.swap(b);
}
template <typename C>
void swap(Observed<C>& a, C& b) noexcept {
  a.swap(b);
}
template <typename C>
void swap(C& a, Observed<C>& b) noexcept {
  b.swap(a);
}

// Comparisons as the container's, with either side observed.
template <typename C>
bool operator==(const Observed<C>& a, const Observed<C>& b) {
  return static_cast<const C&>(a) == static_cast<const C&>(b);
}
template <typename C>
bool operator==(const Observed<C>& a, const C& b) {
  return static_cast<const C&>(a) == b;
}
template <typename C>
bool operator==(const C& a, const Observed<C>& b) {
  return a == static_cast<const C&>(b);
}
template <typename C>
bool operator!=(const Observed<C>& a, const Observed<C>& b) {
  return static_cast<const C&>(a) != static_cast<const C&>(b);
}
template <typename C>
bool operator!=(const Observed<C>& a, const C& b) {
  return static_cast<const C&>(a) != b;
}
template <typename C>
bool operator!=(const C& a, const Observed<C>& b) {
  return a != static_cast<const C&>(b);
}
template <typename C>
bool operator<(const Observed<C>& a, const Observed<C>& b) {
  return static_cast<const C&>(a) < static_cast<const C&>(b);
}
template <typename C>
bool operator<(const Observed<C>& a, const C& b) {
  return static_cast<const C&>(a) < b;
}
template <typename C>
bool operator<(const C& a, const Observed<C>& b) {
  return a < static_cast<const C&>(b);
}
template <typename C>
bool operator<=(const Observed<C>& a, const Observed<C>& b) {
  return static_cast<const C&>(a) <= static_cast<const C&>(b);
}
template <typename C>
bool operator<=(const Observed<C>& a, const C& b) {
  return static_cast<const C&>(a) <= b;
}
template <typename C>
bool operator<=(const C& a, const Observed<C>& b) {
  return a <= static_cast<const C&>(b);
}
template <typename C>
bool operator>(const Observed<C>& a, const Observed<C>& b) {
  return static_cast<const C&>(a) > static_cast<const C&>(b);
}
template <typename C>
bool operator>(const Observed<C>& a, const C& b) {
  return static_cast<const C&>(a) > b;
}
template <typename C>
bool operator>(const C& a, const Observed<C>& b) {
  return a > static_cast<const C&>(b);
}
template <typename C>
bool operator>=(const Observed<C>& a, const Observed<C>& b) {
  return static_cast<const C&>(a) >= static_cast<const C&>(b);
}
template <typename C>
bool operator>=(const Observed<C>& a, const C& b) {
  return static_cast<const C&>(a) >= b;
}
template <typename C>
bool operator>=(const C& a, const Observed<C>& b) {
  return a >= static_cast<const C&>(b);
}

}  // namespace kel
