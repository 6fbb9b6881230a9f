#pragma once
// The library's side of kel::Observed (KelObserved.h): what an observer of a public list reads
// and writes without marking the list. An observer (the dirty list's index, a surface's scene
// book) keeps its bookkeeping over the list while Changed() is false; when it finds the list
// changed it rebuilds from the list and settles it. Its own changes go to Own(), which does not
// mark: an observer that updates its bookkeeping with the list settles it afterwards (or marks
// it, when it did not).
#include <kelimage/KelObserved.h>

namespace kel {

struct ObservedAccess {
  // The container, for the observer's own changes: no mark.
  template <typename C>
  static C& Own(Observed<C>& list) {
    return list.items_;
  }
  // The container, read-only, for the library's reads (a non-const access would mark).
  template <typename C>
  static const C& View(const Observed<C>& list) {
    return list.items_;
  }
  // True when the list may have changed since it was last settled.
  template <typename C>
  static bool Changed(const Observed<C>& list) {
    return list.changed_;
  }
  // The observer's bookkeeping matches the list as it stands.
  template <typename C>
  static void Settle(Observed<C>& list) {
    list.changed_ = false;
  }
  // The observer's bookkeeping may no longer match the list: rebuild it before trusting it.
  template <typename C>
  static void Mark(Observed<C>& list) {
    list.changed_ = true;
  }
  // A copy of `source` whose bookkeeping was copied with it is as settled as the source.
  template <typename C>
  static void SettleAs(Observed<C>& list, const Observed<C>& source) {
    list.changed_ = source.changed_;
  }
};

}  // namespace kel
